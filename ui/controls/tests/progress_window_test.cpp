/*
 * Checks a progress window that disables its main window while it exists, shows a percentage and
 * up to two lines of text, and takes a request to stop. The caller sets a range, then calls Step
 * as work goes on and Poll to learn whether the button or Escape was pressed. Poll clears the
 * request as it reports it, so a caller must act on the first true.
 */
#include "ui/controls/progress_window.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QTest>

#include "ui/controls/elided_label.h"

namespace tallomere {

class ProgressWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void disablesTheMainWindowWhileOpen() {
    QMainWindow main;
    main.show();
    {
      // The inner block ends the window's life, and its destructor is what enables the main window
      // again. The empty title gives the default "Processing...".
      ProgressWindow progress(&main, QString());
      QCOMPARE(progress.windowTitle(), QString("Processing..."));
      QVERIFY(!main.isEnabled());
      QVERIFY(!progress.ButtonVisible());
    }
    QVERIFY(main.isEnabled());
  }

  void percentageFollowsTheRange_data() {
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addRow("start") << 0 << 100 << 0 << "0%";
    // Ten steps of 10 make 100 of 400.
    QTest::addRow("quarter") << 0 << 400 << 10 << "25%";
    QTest::addRow("full") << 0 << 100 << 10 << "100%";
    // Eleven steps make 110 of 100, which starts again at 10%; exactly 100 still shows as 100% and
    // not 0%.
    QTest::addRow("past_full_wraps") << 0 << 100 << 11 << "10%";
    // Progress is measured from the low end: five steps cover 50 of the 200 between 100 and 300.
    QTest::addRow("offset_range") << 100 << 300 << 5 << "25%";
  }
  void percentageFollowsTheRange() {
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, steps);
    QFETCH(QString, shown);
    QMainWindow main;
    ProgressWindow progress(&main, "Working");
    progress.SetRange(low, high);
    for (int i = 0; i < steps; ++i) progress.Step();  // default step of 10
    QCOMPARE(progress.PercentText(), shown);
  }

  void negativeRangeHidesTheBarAndARangeHidesTheSecondLine() {
    ProgressWindow progress(nullptr, "Working");
    progress.SetSecondText("second");
    QVERIFY(progress.SecondTextVisible());
    // A negative range means no bar, and it hides the second line even though that has text.
    progress.SetRange(-1, -1);
    QVERIFY(!progress.BarVisible());
    QVERIFY(!progress.SecondTextVisible());
    progress.SetRange(0, 10);
    QVERIFY(progress.BarVisible());
  }

  // A line longer than the window can be (a voice file's long path) is cut in
  // its middle and shows whole as its tooltip; the window stays its width.
  void aLongLineIsCutAndTheWindowKeepsItsWidth() {
    ProgressWindow progress(nullptr, "Working");
    progress.SetText("short");
    // Measured with a short line, as the base for the widest the window may become.
    const int width = progress.sizeHint().width();
    const QString path = "/home/" + QString(300, QLatin1Char('d')) + "/NorlVoca.p01";
    for (const QString& line : {path, QString(300, QLatin1Char('w'))}) {
      progress.SetText(line.toStdString());
      progress.SetSecondText(line.toStdString());
      // Lets the pending layout and resize events run, so the widths read below are the new ones.
      QApplication::processEvents();
      QVERIFY2(progress.width() <= width + CElidedLabel::kWidest, qPrintable(line));
      for (auto* label : progress.findChildren<CElidedLabel*>()) {
        QCOMPARE(label->toolTip(), line);
        QVERIFY(label->text().contains(QChar(0x2026)));
        // "NorlVoca.p01" is 12 characters long, so the cut in the middle leaves the file name
        // whole.
        QVERIFY(label->text().endsWith(line.right(12)));  // a path keeps its file name
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <=
                label->contentsRect().width());
      }
    }
    progress.SetText("short again");
    // The first label is the one SetText fills. Its line fits again, so the old tooltip must be
    // gone.
    QCOMPARE(progress.findChildren<CElidedLabel*>().first()->toolTip(), QString());
  }

  void buttonAndEscapeAreReportedOnceByPoll() {
    ProgressWindow progress(nullptr, "Working");
    progress.SetButtonCaption("Stop");
    QVERIFY(progress.ButtonVisible());
    QVERIFY(!progress.Poll());
    QTest::keyClick(&progress, Qt::Key_Escape);
    QVERIFY(progress.Poll());
    QVERIFY(!progress.Poll());
    progress.SetButtonCaption("");
    QVERIFY(!progress.ButtonVisible());
  }

  void clickingTheButtonCountsOnceAndHidingItShrinksTheWindow() {
    ProgressWindow progress(nullptr, "Working");
    progress.SetText("Backup Processing...");
    progress.SetButtonCaption("Cancel");
    progress.adjustSize();
    // Taken while the button shows, to compare with the height once an empty caption has hidden
    // it.
    const int withButton = progress.sizeHint().height();
    auto* button = progress.findChild<QAbstractButton*>();
    QVERIFY(button);
    QCOMPARE(button->text(), QString("Cancel"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(progress.Poll());
    QVERIFY(!progress.Poll());
    progress.SetButtonCaption("");
    QVERIFY(progress.sizeHint().height() < withButton);
    // Saves a picture for viewing only when the variable names a folder; one step of 10 in 40
    // shows the bar at 25%.
    if (const QByteArray dir = qgetenv("TALLOMERE_RENDER_DIR"); !dir.isEmpty()) {
      progress.SetButtonCaption("Cancel");
      progress.SetRange(0, 40);
      progress.Step();
      progress.adjustSize();
      progress.grab().save(QString::fromLocal8Bit(dir) + "/progress.png");
    }
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::ProgressWindowTest)
#include "progress_window_test.moc"
