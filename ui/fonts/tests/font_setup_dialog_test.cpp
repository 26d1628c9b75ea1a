#include "ui/fonts/font_setup_dialog.h"

#include <QTest>
#include <QTreeWidget>

#include "base/string_table.h"
#include "profile/norl_doc.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere {

class FontSetupDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void listsEveryItemWithFaceAndSize() {
    testing::TempProgramFolder folder;
    CNorlDoc doc;
    doc.fonts[2].pointSize = 105;
    CFontSetupDialog dialog(doc, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Font Setup"));
    QCOMPARE(dialog.List()->topLevelItemCount(), 24);
    QTreeWidgetItem* row = dialog.List()->topLevelItem(2);
    QCOMPARE(row->text(0), QStringLiteral("(Test1) Origin"));
    QCOMPARE(row->text(1), QStringLiteral("Arial"));
    QCOMPARE(row->text(2), QStringLiteral("10"));
    QCOMPARE(dialog.List()->topLevelItem(23)->text(0), QStringLiteral("(Study) Reference"));
  }

  void changeNeedsASelectionAndCancelKeepsTheEntry() {
    testing::TempProgramFolder folder;
    testing::ScriptedUserInterface ui;
    CNorlDoc doc;
    const DisplayFonts before = doc.fonts;
    CFontSetupDialog dialog(doc, nullptr);
    int asked = 0;
    dialog.SetFontChooser([&](const CFontObject&, QWidget*) -> std::optional<CFontObject> {
      ++asked;
      return std::nullopt;
    });
    dialog.Change();
    QCOMPARE(ui.LastText(), std::string(MessageText(msg::kSelectFontItem)));
    QCOMPARE(asked, 0);
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(5));
    dialog.Change();
    QCOMPARE(asked, 1);
    QVERIFY(doc.fonts == before);
    QVERIFY(!doc.IsModified());
  }

  void resetAsksThenWritesTheDefaults() {
    testing::TempProgramFolder folder;
    testing::ScriptedUserInterface ui;
    CNorlDoc doc;
    doc.fonts[16].SetFaceName("Liberation Mono");
    CFontSetupDialog dialog(doc, nullptr);
    int changes = 0;
    connect(&dialog, &CFontSetupDialog::fontsChanged, this, [&] { ++changes; });
    ui.QueueAnswers({Answer::kCancel, Answer::kOk});
    dialog.Reset();
    QCOMPARE(doc.fonts[16].faceName, std::string("Liberation Mono"));
    dialog.Reset();
    QCOMPARE(ui.Texts(), std::vector<std::string>(2, MessageText(msg::kAskResetFonts)));
    QVERIFY(doc.fonts[16] == DefaultDisplayFont(16));
    QCOMPARE(dialog.List()->topLevelItem(16)->text(1), QStringLiteral("Times New Roman"));
    QCOMPARE(changes, 1);
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::FontSetupDialogTest)
#include "font_setup_dialog_test.moc"
