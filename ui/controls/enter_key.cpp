#include "ui/controls/enter_key.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

namespace tallomere {

namespace {

// Sees the Enter key presses that reach the dialog: those typed on the dialog
// and those its controls let pass.
class EnterKeyFilter final : public QObject {
 public:
  EnterKeyFilter(QDialog* dialog, QAbstractButton* defaultButton)
      : QObject(dialog), dialog_(dialog), defaultButton_(defaultButton) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != dialog_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QAbstractButton* button = qobject_cast<QAbstractButton*>(dialog_->focusWidget());
    // A check box or radio button is a choice, not a command: Enter is the default's.
    if (!button || button->isCheckable() || button->window() != dialog_) button = defaultButton_;
    if (button && button->isEnabled() && button->isVisible()) button->click();
    return true;
  }

 private:
  QDialog* dialog_;
  QPointer<QAbstractButton> defaultButton_;
};

}  // namespace

void PressButtonsOnEnter(QDialog* dialog, QAbstractButton* defaultButton) {
  dialog->installEventFilter(new EnterKeyFilter(dialog, defaultButton));
}

}  // namespace tallomere
