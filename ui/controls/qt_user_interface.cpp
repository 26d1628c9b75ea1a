#include "ui/controls/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>

#include "base/language.h"
#include "ui/controls/progress_window.h"

namespace tallomere {

namespace {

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

QWidget* QtUserInterface::Parent() const {
  if (QWidget* active = QApplication::activeModalWidget()) return active;
  return mainWindow_.data();
}

void QtUserInterface::ShowMessage(std::string_view text, MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), ToQString(kApplicationTitle), ToQString(text), QMessageBox::Ok,
                  Parent());
  box.exec();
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
  QMessageBox box(ToQtIcon(icon), ToQString(kApplicationTitle), ToQString(text), standard,
                  Parent());
  switch (box.exec()) {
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
  return std::make_unique<ProgressWindow>(mainWindow_.data(), ToQString(title));
}

void QtUserInterface::SetWaitCursor(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace tallomere
