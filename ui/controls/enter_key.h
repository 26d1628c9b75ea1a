#pragma once

class QAbstractButton;
class QWidget;

namespace tallomere {

// Enter in a window or screen where Qt finds no default push button: one
// whose buttons are skin buttons (no push buttons), or a dialog embedded in
// another whose buttons lie outside it. Enter presses the push-type button that has
// the focus (Tab moved it there), and elsewhere the default button, when one
// is given and enabled. A control that takes Enter itself (a multi-line text
// box) keeps it.
void PressButtonsOnEnter(QWidget* window, QAbstractButton* defaultButton);

}  // namespace tallomere
