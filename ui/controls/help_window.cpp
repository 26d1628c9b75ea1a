/*
 * Shows HTML help pages in a text browser under a small toolbar. ShowContents and ShowTopic find
 * their page with TopicUrl and pass it to Open, which sets the source and brings the window
 * forward, while Back and Forward move inside the browser. Either way the source change updates
 * the window title from the page.
 */
#include "ui/controls/help_window.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/language.h"
#include "ui/controls/skin.h"

namespace tallomere {

CHelpWindow::CHelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
  InitUiResources();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("Tallomere Help"));
  auto* bar = new QToolBar(this);
  bar->addAction(tr("&Contents"), this, &CHelpWindow::ShowContents);
  QAction* back = bar->addAction(tr("&Back"), browser_, &QTextBrowser::backward);
  QAction* forward = bar->addAction(tr("&Forward"), browser_, &QTextBrowser::forward);
  // Set before the loop below, which appends each Alt key to the shortcuts already there;
  // setShortcut afterwards would replace them.
  back->setShortcut(QKeySequence::Back);
  forward->setShortcut(QKeySequence::Forward);
  // A toolbar makes no keys of its entries' mnemonics: each gets its Alt key here.
  for (QAction* action : bar->actions())
    action->setShortcuts(action->shortcuts() << QKeySequence::mnemonic(action->text()));
  // Escape puts the manual away, as it does the program's other windows.
  auto* closing = new QAction(this);
  closing->setShortcut(Qt::Key_Escape);
  connect(closing, &QAction::triggered, this, &QWidget::close);
  addAction(closing);
  // No history exists yet; the browser's signals connected below enable each entry once it has
  // somewhere to go.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(PageTitle().isEmpty() ? tr("Tallomere Help") : PageTitle()); });
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(browser_);
  resize(560, 640);
}

QUrl CHelpWindow::TopicUrl(int topic) {
  const QString name =
      topic <= 0 ? QStringLiteral("index.html") : QStringLiteral("topic%1.html").arg(topic);
  // The folder is joined without a separator, so programFolder must end with one.
  const QString onDisk = QString::fromStdString(Program().programFolder) + "help/" + name;
  if (QFileInfo::exists(onDisk)) return QUrl::fromLocalFile(onDisk);
  const QString built = QStringLiteral(":/help/") + name;
  // File checks take the ":/" form but a URL needs the qrc scheme: topic 12 becomes
  // "qrc:/help/topic12.html".
  if (QFileInfo::exists(built)) return QUrl(QStringLiteral("qrc") + built);
  // A topic with no page in either place opens the built-in contents.
  return QUrl(QStringLiteral("qrc:/help/index.html"));
}

void CHelpWindow::Open(const QUrl& url) {
  browser_->setSource(url);
  // A minimised manual comes back as it was, maximised or not.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  // Showing a window that is already visible does not bring it to the front.
  raise();
  activateWindow();
}

void CHelpWindow::ShowContents() { Open(TopicUrl(0)); }
void CHelpWindow::ShowTopic(int topic) { Open(TopicUrl(topic)); }
QUrl CHelpWindow::Source() const { return browser_->source(); }
QString CHelpWindow::PageTitle() const { return browser_->documentTitle(); }

}  // namespace tallomere
