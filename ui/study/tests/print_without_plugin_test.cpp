// Printing when the printing plug-in cannot be loaded: a test of its own, as
// the plug-in is loaded once for the whole process.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "base/messages.h"
#include "base/string_table.h"
#include "study/study_session.h"
#include "ui/study/print_options_dialog.h"
#include "ui/study/tests/study_shelf.h"
#include "ui/study/wordlist_printer.h"

namespace tallomere {

class PrintWithoutPluginTest : public QObject {
  Q_OBJECT

 private slots:
  // Each Print says that printing is not available: after the first message
  // the next Print did nothing at all.
  void everyPrintSaysThePluginIsMissing() {
    testing::StudyShelf shelf({"apple", "pear"});
    shelf.folder.WriteFile("plugins/libtallomere_print.so", "not a library");
    const QByteArray saved = qgetenv("TALLOMERE_PLUGIN_DIR");
    qputenv("TALLOMERE_PLUGIN_DIR", QByteArray::fromStdString(shelf.folder.Path() + "plugins"));
    StudySession session(shelf.doc.MakeStudyContext());
    session.SetSoundOn(false);
    std::vector<WordNumber> desk = shelf.numbers;
    std::uint32_t stored = shelf.doc.studyOptions;
    session.Build(kDefaultStudyOptions, desk, stored);

    const std::string missing = MessageText(msg::kPrintingPartMissing);
    const std::string opening = missing.substr(0, missing.find("%1"));
    for (int print = 1; print <= 2; ++print) {
      QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CPrintOptionsDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->Finish(CPrintOptionsDialog::kPrint);
      });
      RunWordlistPrinting(shelf.doc, session, shelf.windows, nullptr);
      QCOMPARE(shelf.ui.Texts().size(), static_cast<std::size_t>(print));
      QVERIFY2(shelf.ui.LastText().rfind(opening, 0) == 0, shelf.ui.LastText().c_str());
    }
    qputenv("TALLOMERE_PLUGIN_DIR", saved);
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::PrintWithoutPluginTest)
#include "print_without_plugin_test.moc"
