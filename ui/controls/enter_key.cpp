#include "ui/controls/enter_key.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace tallomere {

namespace {

// Sees the Enter key presses that reach the window: those typed on the window
// itself and those its controls let pass.
class EnterKeyFilter final : public QObject {
 public:
  EnterKeyFilter(QWidget* window, QAbstractButton* defaultButton)
      : QObject(window), window_(window), defaultButton_(defaultButton) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QAbstractButton* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // A check box or radio button is a choice, not a command: Enter is the default's.
    if (!button || button->isCheckable() || !window_->isAncestorOf(button)) button = defaultButton_;
    if (button && button->isEnabled() && button->isVisible()) button->click();
    return true;
  }

 private:
  QWidget* window_;
  QPointer<QAbstractButton> defaultButton_;
};

}  // namespace

void PressButtonsOnEnter(QWidget* window, QAbstractButton* defaultButton) {
  window->installEventFilter(new EnterKeyFilter(window, defaultButton));
}

}  // namespace tallomere
