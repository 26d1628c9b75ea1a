#pragma once

class QAbstractButton;
class QDialog;

namespace tallomere {

// Enter in a dialog whose buttons are skin buttons. Those are no push buttons,
// so QDialog finds no default among them and Enter did nothing. From now on
// Enter presses the push-type button that has the focus (Tab moved it there),
// and elsewhere the default button, when one is given and enabled. A control
// that takes Enter itself (a multi-line text box) keeps it.
void PressButtonsOnEnter(QDialog* dialog, QAbstractButton* defaultButton);

}  // namespace tallomere
