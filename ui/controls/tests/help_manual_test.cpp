#include <QDir>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "testing/temp_program_folder.h"
#include "ui/controls/help_window.h"
#include "ui/controls/skin.h"

namespace tallomere {

namespace {

QString Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

// The manual built into the program: every page opens, and every link and
// picture inside it leads somewhere.
class HelpManualTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitUiResources(); }

  void contentsAndTopicsOpenTheirPages() {
    testing::TempProgramFolder folder;
    QWidget owner;
    CHelpWindow help(&owner);
    help.ShowContents();
    QCOMPARE(help.Source().fileName(), QStringLiteral("index.html"));
    QCOMPARE(help.PageTitle(), QStringLiteral("Tallomere Help: Contents"));
    help.ShowTopic(3);
    QCOMPARE(help.Source().fileName(), QStringLiteral("topic3.html"));
    QCOMPARE(help.PageTitle(), QStringLiteral("Tallomere Help: How to Record a Voice"));
  }

  // The toolbar's Alt keys: Alt+C goes back to the contents, Alt+B and Alt+F
  // step through the pages seen, as Alt+Left and Alt+Right do, typed in the page.
  void theToolbarKeysTurnThePages() {
    testing::TempProgramFolder folder;
    QWidget owner;
    CHelpWindow help(&owner);
    help.ShowContents();
    help.ShowTopic(3);
    QVERIFY(QTest::qWaitForWindowActive(&help));
    const struct {
      Qt::Key key;
      const char* page;
    } steps[] = {{Qt::Key_C, "index.html"},
                 {Qt::Key_B, "topic3.html"},
                 {Qt::Key_F, "index.html"},
                 {Qt::Key_Left, "topic3.html"},
                 {Qt::Key_Right, "index.html"}};
    auto* browser = help.findChild<QTextBrowser*>();
    browser->setFocus();
    for (const auto& step : steps) {
      QTest::keyClick(browser, step.key, Qt::AltModifier);
      QCOMPARE(help.Source().fileName(), QString::fromLatin1(step.page));
    }
  }

  // Escape closes the window from its page, and a link to a heading further
  // down a long page scrolls the page to it.
  void escapeClosesAndAnchorsScroll() {
    testing::TempProgramFolder folder;
    QWidget owner;
    CHelpWindow help(&owner);
    help.resize(560, 300);
    help.ShowContents();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    auto* browser = help.findChild<QTextBrowser*>();
    browser->setSource(QUrl(QStringLiteral("qrc:/help/wordlists.html#memo")));
    QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
  }

  // F1 or a Help entry brings a minimised manual back, at the page asked for.
  void aMinimisedManualComesBack() {
    testing::TempProgramFolder folder;
    QWidget owner;
    CHelpWindow help(&owner);
    help.ShowContents();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    help.showMinimized();
    QTRY_VERIFY(help.isMinimized());
    help.ShowTopic(3);
    QVERIFY(!help.isMinimized());
    QCOMPARE(help.Source().fileName(), QStringLiteral("topic3.html"));
  }

  void everyLinkOfEveryPageLeadsSomewhere() {
    testing::TempProgramFolder folder;
    const QDir manual(QStringLiteral(":/help"));
    const QStringList pages = manual.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.size() > 2);
    QWidget owner;
    CHelpWindow help(&owner);
    auto* browser = help.findChild<QTextBrowser*>();
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    int links = 0;
    for (const QString& page : pages) {
      const QString html = Read(manual.filePath(page));
      // Each page opens in the help window with a title of its own.
      browser->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
      QVERIFY2(help.PageTitle().startsWith(QStringLiteral("Tallomere Help: ")), qPrintable(page));
      for (auto it = reference.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        const QString where = page + QStringLiteral(" -> ") + target;
        QVERIFY2(!target.startsWith(QStringLiteral("http")), qPrintable(where));
        const QString file = target.section(QLatin1Char('#'), 0, 0);
        const QString anchor = target.section(QLatin1Char('#'), 1);
        const QString targetPage = file.isEmpty() ? page : file;
        QVERIFY2(QFileInfo::exists(manual.filePath(targetPage)), qPrintable(where));
        if (!anchor.isEmpty())
          QVERIFY2(
              Read(manual.filePath(targetPage)).contains(QStringLiteral("id=\"%1\"").arg(anchor)),
              qPrintable(where));
        ++links;
      }
    }
    QVERIFY(links > 0);
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::HelpManualTest)
#include "help_manual_test.moc"
