#include "ui/study/wordlist_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/string_table.h"
#include "profile/norl_doc.h"
#include "study/study_actions.h"
#include "study/study_session.h"
#include "testing/file_size_limit.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/print_support.h"
#include "ui/study/print_options_dialog.h"
#include "ui/study/tests/study_shelf.h"

namespace tallomere {

using testing::Spellings;
using testing::StudyShelf;

namespace {

constexpr int kScreenDpi = 96;

// A PDF printer at 300 dots per inch on A4 without margins of its own:
// 2480 x 3508 device units.
void SetUpPdf(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// The text of one page of a PDF (pdftotext from poppler-utils).
QString PdfPage(const QString& path, int page) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                 QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("<failed>");
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  process.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

// Closes the Print options dialog, once it is open, with the column count
// and the button.
void CloseOptionsWith(CPrintOptionsDialog::Choice choice, int columns) {
  QTimer::singleShot(0, [choice, columns] {
    auto* dialog = qobject_cast<CPrintOptionsDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    dialog->columns[static_cast<std::size_t>(PrintColumnSlot(columns))]->setChecked(true);
    dialog->Finish(choice);
  });
}

// Prints to the PDF file through the print dialog's OK button, once it is
// open.
void PrintToFileThroughTheDialog(const QString& path) {
  QTimer::singleShot(50, [path] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(file);
    file->setText(path);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Ok)->click();
  });
}

// The size of the first page of a PDF in points.
QSizeF PdfPageSize(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  process.waitForFinished(30000);
  static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
  const QRegularExpressionMatch match =
      size.match(QString::fromUtf8(process.readAllStandardOutput()));
  return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                          : QSizeF();
}

// The boxes of the words of one PDF page in points (pdftotext -bbox).
struct WordBox {
  QString word;
  QRectF box;
};
std::vector<WordBox> PdfWordBoxes(const QString& path, int page) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                 QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
  process.waitForFinished(30000);
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">([^<]*)<"));
  std::vector<WordBox> boxes;
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    boxes.push_back(
        {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return boxes;
}

// The session over every Desk word in Desk order.
struct Printing {
  StudyShelf shelf;
  StudySession session;
  explicit Printing(const std::vector<std::string>& words)
      : shelf(words), session(shelf.doc.MakeStudyContext()) {
    session.SetSoundOn(false);
    std::vector<WordNumber> desk = shelf.numbers;
    std::uint32_t stored = shelf.doc.studyOptions;
    session.Build(kDefaultStudyOptions, desk, stored);
  }
  QString PdfPath(const char* name) const {
    return QString::fromStdString(shelf.folder.Path()) + name;
  }
};

}  // namespace

class WordlistPrinterTest : public QObject {
  Q_OBJECT

 private slots:
  // 600 entries of a number and a word take two lines each: 29 to a column
  // of one column per page (F 56), 43 of two (F 38), 65 of three and eight
  // (F 25) in the printable 3,272 units between 10 mm margins.
  void pagesAndTheirWordsByColumnCount_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("perColumn");
    QTest::addColumn<int>("pages");
    QTest::addRow("one") << 1 << 29 << 21;
    QTest::addRow("two") << 2 << 43 << 7;
    QTest::addRow("three") << 3 << 65 << 4;
    QTest::addRow("eight") << 8 << 65 << 2;
  }
  void pagesAndTheirWordsByColumnCount() {
    QFETCH(int, columns);
    QFETCH(int, perColumn);
    QFETCH(int, pages);
    Printing p(Spellings(600));
    const std::uint16_t flags = print_item::kNumber | print_item::kWord | PrintColumnBit(columns);
    CWordlistPrinter job(p.shelf.doc, p.session.Words(), false, flags);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = p.PdfPath("list.pdf");
    SetUpPdf(printer, pdf);
    QCOMPARE(job.Print(printer, kScreenDpi), pages);
    QCOMPARE(job.Geometry().height, 3508 - 2 * 118);
    QCOMPARE(job.Breaks().first.at(1), perColumn);
    QCOMPARE(PdfPageCount(pdf), pages);
    // The last page starts with the first entry of its first column.
    const int firstOnLast = (pages - 1) * columns * perColumn;
    const QString last = PdfPage(pdf, pages);
    const auto word = [](int n) { return QString::asprintf("word%02d", n); };
    QVERIFY2(last.contains(word(firstOnLast + 1)), qPrintable(last.left(200)));
    QVERIFY(!QRegularExpression(QStringLiteral("\\b%1\\b").arg(word(firstOnLast)))
                 .match(last)
                 .hasMatch());
    if (pages > 1) QVERIFY(PdfPage(pdf, 1).contains(QStringLiteral("word01")));
    QVERIFY(last.contains(QStringLiteral("Word List Title")));
    QVERIFY(last.contains(QStringLiteral("page %1/%1").arg(pages)));
  }

  void eightColumnsPrintOnlyTheLeftOfTheEntries() {
    Printing p({"apple", "pear"});
    p.shelf.doc.ApplyStudyAction(p.shelf.numbers[1], StudyAction::kToggleCheck);
    CPrintOptionsDialog dialog(p.shelf.doc, nullptr);
    for (QCheckBox* box :
         {dialog.origin, dialog.meaning, dialog.example, dialog.reference, dialog.checkMark})
      box->setChecked(true);
    dialog.columns[3]->setChecked(true);
    QVERIFY(!dialog.meaning->isEnabled() && !dialog.reference->isEnabled());
    dialog.StoreInto(p.shelf.doc);
    // The profile keeps the items for a later choice of fewer columns.
    QVERIFY(p.shelf.doc.printFlags & print_item::kMeaning);
    QVERIFY(p.shelf.doc.printFlags & print_item::kReference);
    QCOMPARE(PrintColumnCount(p.shelf.doc.printFlags), 8);

    CWordlistPrinter job(p.shelf.doc, p.session.Words(), false,
                         WorkingPrintFlags(p.shelf.doc.printFlags));
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = p.PdfPath("eight.pdf");
    SetUpPdf(printer, pdf);
    QCOMPARE(job.Print(printer, kScreenDpi), 1);
    const QString text = PdfPage(pdf, 1);
    QVERIFY(text.contains(QStringLiteral("apple")));
    QVERIFY(text.contains(QStringLiteral("2(i)")));
    QVERIFY(text.contains(QStringLiteral("prpear")));
    QVERIFY(!text.contains(QStringLiteral("meaning of")));
    QVERIFY(!text.contains(QStringLiteral("Old apple")));
    QVERIFY(!text.contains(QStringLiteral("reference of")));

    // Back to two columns: the body is printed again.
    CPrintOptionsDialog again(p.shelf.doc, nullptr);
    QVERIFY(again.meaning->isChecked() && !again.meaning->isEnabled());
    again.columns[1]->setChecked(true);
    QVERIFY(again.meaning->isEnabled());
    QVERIFY(again.sizes[1]->isEnabled() && !again.sizes[3]->isEnabled());
    again.StoreInto(p.shelf.doc);
    CWordlistPrinter two(p.shelf.doc, p.session.Words(), true,
                         WorkingPrintFlags(p.shelf.doc.printFlags));
    QPrinter printer2(QPrinter::HighResolution);
    SetUpPdf(printer2, p.PdfPath("two.pdf"));
    two.Print(printer2, kScreenDpi);
    const QString body = PdfPage(p.PdfPath("two.pdf"), 1);
    QVERIFY(body.contains(QStringLiteral("meaning of apple")));
    QVERIFY(body.contains(QStringLiteral("APPLE")));  // upper case as the study options ask
  }

  void outOfRangeValuesAreReplaced() {
    Printing p({"apple"});
    CPrintOptionsDialog dialog(p.shelf.doc, nullptr);
    dialog.margins[2]->setValue(5);    // top
    dialog.margins[0]->setValue(120);  // left
    dialog.margins[3]->setValue(100);  // bottom, in range
    dialog.sizes[0]->setValue(60);
    dialog.sizes[1]->setValue(40);
    dialog.sizes[3]->setValue(31);
    dialog.header->setText(QStringLiteral("My Fruit"));
    dialog.StoreInto(p.shelf.doc);
    const CNorlDoc& doc = p.shelf.doc;
    QCOMPARE(doc.margins[2], 10);
    QCOMPARE(doc.margins[0], 0);
    QCOMPARE(doc.margins[3], 100);
    QCOMPARE(doc.printFontSizes[0], 18);
    QCOMPARE(doc.printFontSizes[1], 40);
    QCOMPARE(doc.printFontSizes[3], 8);
    QCOMPARE(doc.printHeader, std::string("My Fruit"));
    QVERIFY(doc.printFlags & print_item::kNumber);  // no item of its own: kept
    QVERIFY(doc.IsModified());
    QCOMPARE(dialog.header->maxLength(), 25);
  }

  // The heading is stored in the language's code page: a character it cannot
  // hold is refused as it is typed, so the profile and the page never get a
  // '?' for it; a Japanese heading can be typed in kana.
  void theHeaderTakesOnlyWhatTheCodePageHolds() {
    Printing p({"apple"});
    CPrintOptionsDialog dialog(p.shelf.doc, nullptr);
    dialog.header->setText(QStringLiteral("Fruit"));
    dialog.header->setText(QStringLiteral("Fruit \u4E2D"));  // not in the Western code page
    QCOMPARE(dialog.header->text(), QStringLiteral("Fruit"));
    QVERIFY(CKanaEdit::Of(dialog.header) != nullptr);
    dialog.StoreInto(p.shelf.doc);
    QCOMPARE(p.shelf.doc.printHeader, std::string("Fruit"));
  }

  void longListsAskBeforePreparing() {
    StudyShelf shelf({"apple"});
    QVERIFY(ConfirmPrintPreparation(200));
    QVERIFY(shelf.ui.Texts().empty());
    shelf.ui.QueueAnswers({Answer::kCancel});
    QVERIFY(!ConfirmPrintPreparation(201));
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kAskPreparePrinting));
    QVERIFY(ConfirmPrintPreparation(201));  // OK
  }

  // The command's path: OK only stores; "&Print" on 201 entries asks first,
  // and Cancel there abandons printing before any print dialog opens.
  void printCommandStoresAndAsksBeforePrinting() {
    Printing p(Spellings(201));
    CloseOptionsWith(CPrintOptionsDialog::kStored, 3);
    RunWordlistPrinting(p.shelf.doc, p.session, p.shelf.windows, nullptr);
    QCOMPARE(PrintColumnCount(p.shelf.doc.printFlags), 3);
    QVERIFY(p.shelf.ui.Texts().empty());

    CloseOptionsWith(CPrintOptionsDialog::kPrint, 1);
    p.shelf.ui.QueueAnswers({Answer::kCancel});
    RunWordlistPrinting(p.shelf.doc, p.session, p.shelf.windows, nullptr);
    QCOMPARE(PrintColumnCount(p.shelf.doc.printFlags), 1);
    QCOMPARE(p.shelf.ui.Texts(), std::vector<std::string>{MessageText(msg::kAskPreparePrinting)});
    QVERIFY(p.shelf.windows.printing.empty());

    // Past the question the print dialog opens with printing under way;
    // cancelling it ends that again.
    CloseOptionsWith(CPrintOptionsDialog::kPrint, 2);
    QTimer::singleShot(50, [] {
      QWidget* printDialog = QApplication::activeModalWidget();
      QVERIFY(printDialog && !qobject_cast<CPrintOptionsDialog*>(printDialog));
      if (auto* dialog = qobject_cast<QDialog*>(printDialog)) dialog->reject();
    });
    RunWordlistPrinting(p.shelf.doc, p.session, p.shelf.windows, nullptr);
    QCOMPARE(p.shelf.windows.printing, (std::vector<bool>{true, false}));
  }

  // Pages 2 to 3 of the print dialog's range are the only pages printed,
  // numbered as in the whole printout.
  void onlyThePagesOfTheRangeArePrinted() {
    Printing p(Spellings(600));
    CWordlistPrinter job(p.shelf.doc, p.session.Words(), false,
                         print_item::kNumber | print_item::kWord | print_item::kTwoColumns);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = p.PdfPath("range.pdf");
    SetUpPdf(printer, pdf);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QCOMPARE(job.Print(printer, kScreenDpi), 2);
    QCOMPARE(PdfPageCount(pdf), 2);
    const QString first = PdfPage(pdf, 1);
    QVERIFY2(first.contains(QStringLiteral("page 2/7")), qPrintable(first.left(200)));
    QVERIFY(first.contains(QStringLiteral("word87")));
    QVERIFY(PdfPage(pdf, 2).contains(QStringLiteral("page 3/7")));
  }

  // A PDF file that does not reach the disk whole (the disk fills up) is
  // named in a message; a whole one is not.
  void aPrintToAFileThatCannotBeWrittenSaysSo_data() {
    QTest::addColumn<long>("sizeLimit");  // bytes a file may grow to; 0: no limit
    QTest::addRow("written") << 0L;
    QTest::addRow("full disk") << 20000L;
  }
  void aPrintToAFileThatCannotBeWrittenSaysSo() {
    QFETCH(long, sizeLimit);
    Printing p(Spellings(200));
    const QString pdf = p.PdfPath("list.pdf");
    CloseOptionsWith(CPrintOptionsDialog::kPrint, 2);
    PrintToFileThroughTheDialog(pdf);
    std::optional<testing::FileSizeLimit> limit;
    if (sizeLimit > 0) limit.emplace(static_cast<rlim_t>(sizeLimit));
    RunWordlistPrinting(p.shelf.doc, p.session, p.shelf.windows, nullptr);
    limit.reset();
    if (sizeLimit > 0) {
      QCOMPARE(p.shelf.ui.Texts(),
               std::vector<std::string>{MessageWith(msg::kCantWriteData, pdf.toStdString())});
    } else {
      QVERIFY(p.shelf.ui.Texts().empty());
      QVERIFY(PdfPage(pdf, PdfPageCount(pdf)).contains(QStringLiteral("word200")));
    }
  }

  // A meaning taller than a column goes on in the next columns, on the next
  // page with one column a page: none of its words is lost, and the word
  // after it follows.
  void anEntryTallerThanAColumnGoesOnInTheNext_data() {
    QTest::addColumn<int>("columns");
    QTest::addRow("one") << 1;
    QTest::addRow("three") << 3;
  }
  void anEntryTallerThanAColumnGoesOnInTheNext() {
    QFETCH(int, columns);
    Printing p({"apple", "pear"});
    CNorlVoca longer = testing::TestWord("longer");
    longer.meaning.clear();
    for (int n = 1001; n <= 1900; ++n) longer.meaning += "alpha" + std::to_string(n) + " ";
    const std::int64_t number = RegisterWord(longer);
    QVERIFY(number >= 0);
    const std::vector<WordNumber> words = {p.shelf.numbers[0], static_cast<WordNumber>(number),
                                           p.shelf.numbers[1]};
    using namespace print_item;
    CWordlistPrinter job(p.shelf.doc, words, false,
                         kNumber | kWord | kPronunciation | kMeaning | PrintColumnBit(columns));
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = p.PdfPath("long.pdf");
    SetUpPdf(printer, pdf);
    const int pages = job.Print(printer, kScreenDpi);
    QVERIFY(job.Breaks().first.size() > 3);
    for (int height : job.Heights()) QVERIFY(height <= job.Geometry().height);
    QString text;
    for (int page = 1; page <= pages; ++page) text += PdfPage(pdf, page);
    for (int n = 1001; n <= 1900; ++n)
      QVERIFY2(text.contains(QStringLiteral("alpha%1").arg(n)), qPrintable(QString::number(n)));
    QCOMPARE(text.count(QStringLiteral("prlonger")), 1);
    QVERIFY(text.indexOf(QStringLiteral("alpha1900")) < text.indexOf(QStringLiteral("pear")));
  }

  // Landscape chosen in the Page Setup dialog holds for the print after it.
  void thePageSetupHoldsForTheNextPrint() {
    Printing p(Spellings(20));
    QTimer::singleShot(50, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
      QVERIFY(landscape);
      landscape->click();
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    IPrintSupport* printing = PrintSupport();
    QVERIFY(printing);
    printing->PageSetup(nullptr);
    const QString pdf = p.PdfPath("landscape.pdf");
    CloseOptionsWith(CPrintOptionsDialog::kPrint, 2);
    PrintToFileThroughTheDialog(pdf);
    RunWordlistPrinting(p.shelf.doc, p.session, p.shelf.windows, nullptr);
    const QSizeF size = PdfPageSize(pdf);
    QVERIFY2(size.width() > size.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
  }

  // The preview after a print of pages 2 to 3 shows every page again.
  void thePreviewAfterAPrintOfSomePagesShowsThemAll() {
    Printing p(Spellings(200));
    const QString pdf = p.PdfPath("range.pdf");
    CloseOptionsWith(CPrintOptionsDialog::kPrint, 2);
    QTimer::singleShot(40, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      dialog->findChild<QRadioButton*>(QStringLiteral("printRange"))->click();
      dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
      dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
    });
    PrintToFileThroughTheDialog(pdf);
    RunWordlistPrinting(p.shelf.doc, p.session, p.shelf.windows, nullptr);
    QCOMPARE(PdfPageCount(pdf), 2);

    int previewPages = 0;
    CloseOptionsWith(CPrintOptionsDialog::kPreview, 2);
    QTimer::singleShot(50, [&previewPages] {
      auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(preview);
      previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
      preview->reject();
    });
    RunWordlistPrinting(p.shelf.doc, p.session, p.shelf.windows, nullptr);
    QVERIFY2(previewPages > 3, qPrintable(QString::number(previewPages)));
  }

  // A font too large for the body to fit right of the word puts the body
  // under the word and its pronunciation, its words on lines together: right
  // of the word each word had a line of its own in a box too narrow to show it.
  void aLargeFontPutsTheBodyUnderTheWord_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("size");
    QTest::addRow("one column, 50") << 1 << 50;
    QTest::addRow("two columns, 30") << 2 << 30;
  }
  void aLargeFontPutsTheBodyUnderTheWord() {
    QFETCH(int, columns);
    QFETCH(int, size);
    Printing p({"apple", "pear"});
    p.shelf.doc.printFontSizes[static_cast<std::size_t>(PrintColumnSlot(columns))] = size;
    using namespace print_item;
    CWordlistPrinter job(
        p.shelf.doc, p.session.Words(), false,
        kNumber | kWord | kPronunciation | kOriginPart | kMeaning | PrintColumnBit(columns));
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = p.PdfPath("large.pdf");
    SetUpPdf(printer, pdf);
    QCOMPARE(job.Print(printer, kScreenDpi), 1);
    const QString text = PdfPage(pdf, 1);
    for (const char* line : {"Old apple", "meaning of apple", "meaning of pear"})
      QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
    // Word line, pronunciation line, two body lines and the spacing.
    QCOMPARE(job.Heights()[0], 5 * job.Geometry().fontHeight);
  }

  // Nothing on a page is drawn over anything else, nor past the page's edge:
  // with a large font the page note ran over the heading and the first
  // entries over both, a word longer than its place ran over the body beside
  // it or, in the last column, off the page, and so did a pronunciation; a
  // header without a blank ran off the page.
  void nothingIsDrawnOverAnythingElse_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pronunciation");  // empty: the word's own
    QTest::addColumn<QString>("header");         // empty: the default
    QTest::addColumn<int>("entries");            // the page full
    QTest::addColumn<QString>("shown");          // the start of a word the page shows
    const QString longWord = QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis");
    const QString apple = QStringLiteral("apple");
    const QString none;
    const QString cutPronunciation = QStringLiteral("{pneumono");
    QTest::addRow("one column, 50") << 1 << 50 << apple << none << none << 16 << apple;
    QTest::addRow("two columns, 40") << 2 << 40 << apple << none << none << 30 << apple;
    QTest::addRow("eight columns, 30") << 8 << 30 << apple << none << none << 200 << none;
    QTest::addRow("long word, two columns")
        << 2 << 12 << longWord << none << none << 90 << QStringLiteral("pneumono");
    QTest::addRow("long word, eight columns")
        << 8 << 8 << longWord << none << none << 520 << QStringLiteral("pneumono");
    QTest::addRow("long pronunciation, two columns")
        << 2 << 12 << apple << longWord << none << 90 << cutPronunciation;
    QTest::addRow("long pronunciation, eight columns")
        << 8 << 8 << apple << longWord << none << 520 << cutPronunciation;
    QTest::addRow("header without a blank, 50")
        << 1 << 50 << apple << none << QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW") << 16
        << QStringLiteral("WWWWWWWWWW");
  }
  void nothingIsDrawnOverAnythingElse() {
    QFETCH(int, columns);
    QFETCH(int, size);
    QFETCH(QString, word);
    QFETCH(QString, pronunciation);
    QFETCH(QString, header);
    QFETCH(int, entries);
    QFETCH(QString, shown);
    Printing p({"apple"});
    CNorlVoca entry = testing::TestWord(word.toStdString());
    if (!pronunciation.isEmpty()) entry.pronunciation = pronunciation.toStdString();
    const std::int64_t number = RegisterWord(entry);
    QVERIFY(number >= 0);
    const std::vector<WordNumber> words(static_cast<std::size_t>(entries),
                                        static_cast<WordNumber>(number));
    p.shelf.doc.printFontSizes[static_cast<std::size_t>(PrintColumnSlot(columns))] = size;
    if (!header.isEmpty()) p.shelf.doc.printHeader = header.toStdString();
    using namespace print_item;
    CWordlistPrinter job(p.shelf.doc, words, false,
                         WorkingPrintFlags(kNumber | kWord | kPronunciation | kMeaning | kMeaning2 |
                                           PrintColumnBit(columns)));
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = p.PdfPath("over.pdf");
    SetUpPdf(printer, pdf);
    QVERIFY(job.Print(printer, kScreenDpi) >= 1);
    const std::vector<WordBox> boxes = PdfWordBoxes(pdf, 1);
    QVERIFY(boxes.size() > 10);
    QVERIFY(shown.isEmpty() || std::any_of(boxes.begin(), boxes.end(), [&](const WordBox& box) {
              return box.word.startsWith(shown);
            }));
    const QRectF page(0, 0, 595.3, 841.9);  // A4 in points
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      QVERIFY2(page.contains(boxes[i].box), qPrintable(boxes[i].word));
      // pdftotext's boxes take the whole line height: a small part shared
      // by lines one under the other is no overlap.
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const QRectF common = boxes[i].box.intersected(boxes[j].box);
        QVERIFY2(common.width() < 0.5 || common.height() < 0.3 * boxes[i].box.height(),
                 qPrintable(boxes[i].word + QStringLiteral(" / ") + boxes[j].word));
      }
    }
  }

  // Margins that leave the page no room print on the whole page: the fixed
  // area of a printer reporting none is taller than A5 landscape, so the
  // entries below the paper's edge were never printed.
  void marginsThatLeaveNoRoomPrintOnTheWholePage() {
    Printing p(Spellings(60));
    p.shelf.doc.margins = {10, 10, 80, 80};
    CWordlistPrinter job(p.shelf.doc, p.session.Words(), false,
                         print_item::kNumber | print_item::kWord | print_item::kOneColumn);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = p.PdfPath("a5.pdf");
    SetUpPdf(printer, pdf);
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
    const int pages = job.Print(printer, kScreenDpi);
    QCOMPARE(job.Geometry().height, printer.height());
    QString text;
    for (int page = 1; page <= pages; ++page) text += PdfPage(pdf, page);
    for (int n = 1; n <= 60; ++n)
      QVERIFY2(text.contains(QString::asprintf("word%02d", n)), qPrintable(QString::number(n)));
  }

  // One body line with a pronunciation: the word line, the pronunciation line
  // and the spacing; without pronunciation two lines; a body of three lines
  // four.
  void entryHeightsInLinesOfTheFont() {
    Printing p({"apple"});
    CNorlVoca plain = testing::TestWord("plain");
    plain.pronunciation.clear();
    const std::int64_t plainNumber = RegisterWord(plain);
    CNorlVoca longer = testing::TestWord("longer");
    const std::int64_t longerNumber = RegisterWord(longer);
    QVERIFY(plainNumber >= 0 && longerNumber >= 0);
    const std::vector<WordNumber> words = {p.shelf.numbers[0], static_cast<WordNumber>(plainNumber),
                                           static_cast<WordNumber>(longerNumber)};
    using namespace print_item;
    const std::uint16_t meaningOnly = kWord | kPronunciation | kMeaning | kOneColumn;
    CWordlistPrinter job(p.shelf.doc, words, false, meaningOnly);
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, p.PdfPath("h.pdf"));
    job.Begin(printer, kScreenDpi);
    const int f = job.Geometry().fontHeight;
    QCOMPARE(f, 56);
    QCOMPARE(job.Heights()[0], 3 * f);
    QCOMPARE(job.Heights()[1], 2 * f);
    CWordlistPrinter three(p.shelf.doc, {static_cast<WordNumber>(longerNumber)}, false,
                           kWord | kPronunciation | kMeaning | kMeaning2 | kExample | kOneColumn);
    three.Begin(printer, kScreenDpi);
    QCOMPARE(three.Heights()[0], 4 * f);
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::WordlistPrinterTest)
#include "wordlist_printer_test.moc"
