#include "app/shell/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "app/language.h"

namespace tallomere {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("%1 - %2")
                     .arg(QString::fromLatin1(LanguageName(Program().languageIndex)))
                     .arg(QString::fromUtf8(kApplicationTitle.data(),
                                            static_cast<qsizetype>(kApplicationTitle.size()))));
  auto* marker = new QLabel(QString::fromLatin1(kInstanceMarkerText), this);
  marker->setObjectName(QString::number(kInstanceMarkerId));
  marker->hide();
  setCentralWidget(new QWidget(this));
  resize(800, 600);
}

void CMainFrame::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (QWidget* popup = QApplication::activeModalWidget(); popup && popup != this) {
    popup->raise();
    popup->activateWindow();
  }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (closeHandler_ && !closeHandler_()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tallomere
