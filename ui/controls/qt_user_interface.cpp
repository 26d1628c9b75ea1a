/*
 * Turns the core's messages, questions, progress and wait cursor into Qt windows and calls.
 * Messages and questions are built by MakeMessageBox and run with exec, so the core waits for the
 * user and gets the answer as a return value. A progress window is handed over instead, and goes
 * when the caller destroys it. All of them open over the widget that Parent picks at that moment.
 */
#include "ui/controls/qt_user_interface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "base/language.h"
#include "ui/controls/progress_window.h"

namespace tallomere {

namespace {

// Width of a title bar's icon, buttons and margins besides the title.
constexpr int kTitleBarExtras = 140;

// The length is passed on because a string_view need not end in a null character.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kExclamation:
      return QMessageBox::Warning;
    case MessageIcon::kStop:
      return QMessageBox::Critical;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kInformation:
      break;
  }
  return QMessageBox::Information;
}

}  // namespace

// Null when no dialog is open and the main window is not set or already destroyed; the box or
// window then opens without a parent.
QWidget* QtUserInterface::Parent() const {
  if (QWidget* active = QApplication::activeModalWidget()) return active;
  return mainWindow_.data();
}

std::unique_ptr<QMessageBox> QtUserInterface::MakeMessageBox(MessageIcon icon,
                                                             std::string_view text,
                                                             QMessageBox::StandardButtons buttons,
                                                             QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(ToQtIcon(icon), ToQString(kApplicationTitle),
                                           ToQString(text), buttons, parent);
  // The title bar holds the title, its icon and three buttons.
  const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                             .horizontalAdvance(box->windowTitle()) +
                         kTitleBarExtras;
  // QMessageBox takes its size from its layout, so the width is forced from inside: an empty row
  // across all columns, as wide as the title needs. A title of 100 pixels asks for 240. Without a
  // grid layout the box keeps Qt's width.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
  return box;
}

void QtUserInterface::ShowMessage(std::string_view text, MessageIcon icon) {
  // The temporary box lives to the end of the statement, that is until exec returns.
  MakeMessageBox(icon, text, QMessageBox::Ok, Parent())->exec();
}

Answer QtUserInterface::Ask(std::string_view text, Buttons buttons, MessageIcon icon) {
  QMessageBox::StandardButtons standard = QMessageBox::Ok;
  switch (buttons) {
    case Buttons::kOk:
      standard = QMessageBox::Ok;
      break;
    case Buttons::kOkCancel:
      standard = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case Buttons::kYesNo:
      standard = QMessageBox::Yes | QMessageBox::No;
      break;
    case Buttons::kYesNoCancel:
      standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  // Esc and the close box give the button Qt picks for them: Cancel where there is one, No beside
  // Yes, and Ok when it stands alone.
  switch (MakeMessageBox(icon, text, standard, Parent())->exec()) {
    case QMessageBox::Ok:
      return Answer::kOk;
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}

std::unique_ptr<IProgressWindow> QtUserInterface::OpenProgress(std::string_view title) {
  // Over a modal dialog (the one whose command runs) the window is the
  // dialog's: one of the main window would be blocked by it, its button and
  // Escape doing nothing.
  return std::make_unique<ProgressWindow>(Parent(), ToQString(title));
}

// Qt keeps override cursors on a stack, so each call with true needs its own call with false
// before the former cursor is back.
void QtUserInterface::SetWaitCursor(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace tallomere
