/*
 * Tests the Font Setup list and the font chooser on real widgets, with a document made in a
 * temporary program folder. Where the list asks the user something, a fake chooser or queued
 * answers reply instead. The chooser itself is run as the modal dialog it is: a zero-delay timer
 * is started before the blocking call, fires inside the dialog's event loop, works on the active
 * modal widget and ends it so that the call returns. The weight test counts on DejaVu Sans having
 * an extra-light face on the machine.
 */
#include "ui/fonts/font_setup_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "base/language.h"
#include "base/string_table.h"
#include "profile/norl_doc.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/font_faces.h"
#include "ui/fonts/display_font_chooser.h"

namespace tallomere {

class FontSetupDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void listsEveryItemWithFaceAndSize() {
    testing::TempProgramFolder folder;
    CNorlDoc doc;
    // 105 tenths are 10.5 points; the size column is expected to drop the half and show 10.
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

  // A face name is text of the language's code page, as a profile of a Korean
  // or Mongolian system holds it: the list showed its bytes as Latin-1, and
  // the font asked for a family of that garbled name.
  void faceNamesAreTextOfTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("face");
    QTest::newRow("korean") << int(kKorean) << QByteArray("\xB1\xBC\xB8\xB2")
                            << QStringLiteral("\uAD74\uB9BC");
    QTest::newRow("mongolian") << int(kMongolian) << QByteArray("\xC0\xF0\xE8\xE0\xEB")
                               << QStringLiteral("\u0410\u0440\u0438\u0430\u043B");
  }
  void faceNamesAreTextOfTheLanguage() {
    QFETCH(int, language);
    QFETCH(QByteArray, stored);
    QFETCH(QString, face);
    testing::TempProgramFolder folder(language);
    CNorlDoc doc;
    doc.fonts[3].SetFaceName(stored.toStdString());
    CFontSetupDialog dialog(doc, nullptr);
    // The same stored bytes must lead to the same face on three paths: the list's text, the family
    // lookup and the font made for drawing.
    QCOMPARE(dialog.List()->topLevelItem(3)->text(1), face);
    QCOMPARE(FamiliesForFace(stored.toStdString(), language).value(0), face);
    QCOMPARE(DisplayFont(doc.fonts[3]).families().value(0), face);
  }

  void changeNeedsASelectionAndCancelKeepsTheEntry() {
    testing::TempProgramFolder folder;
    testing::ScriptedUserInterface ui;
    CNorlDoc doc;
    const DisplayFonts before = doc.fonts;
    CFontSetupDialog dialog(doc, nullptr);
    int asked = 0;
    // Counts its calls and cancels each time, so the count shows whether Change got as far as
    // asking.
    dialog.SetFontChooser([&](const CFontObject&, QWidget*) -> std::optional<CFontObject> {
      ++asked;
      return std::nullopt;
    });
    // No row is selected yet, so Change must end at its message without reaching the chooser.
    dialog.Change();
    QCOMPARE(ui.LastText(), std::string(MessageText(msg::kSelectFontItem)));
    QCOMPARE(asked, 0);
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(5));
    dialog.Change();
    QCOMPARE(asked, 1);
    // Cancelling must leave the document unmodified as well as the entry unchanged.
    QVERIFY(doc.fonts == before);
    QVERIFY(!doc.IsModified());
  }

  void theChooserReturnsWhatWasChosenAndKeepsAnUntouchedFace() {
    testing::TempProgramFolder folder;
    const CFontObject start = DefaultDisplayFont(19);  // Times New Roman, 16 points
    struct Case {
      const char* name;
      bool changeFace;
    };
    QStringList effects;  // the switches the font part offers
    for (const Case c : {Case{"new_face", true}, Case{"same_face", false}}) {
      // The captures by reference hold because the timer fires while ChooseDisplayFont is still
      // running, before this pass of the loop ends.
      QTimer::singleShot(0, [&] {
        auto* fonts = QApplication::activeModalWidget()->findChild<QFontDialog*>();
        // Read while the dialog is open, since the check below counts visible boxes and none is
        // visible once it has closed.
        effects.clear();
        for (auto* box : fonts->findChildren<QCheckBox*>())
          if (box->isVisible()) effects << box->text();
        QFont chosen = fonts->currentFont();
        if (c.changeFace) chosen.setFamily(QStringLiteral("Liberation Mono"));
        chosen.setPointSize(20);
        chosen.setStyleName(QString());  // the style list then follows the weight
        chosen.setBold(true);
        fonts->setCurrentFont(chosen);
        qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept();
      });
      const std::optional<CFontObject> result = ChooseDisplayFont(start, nullptr);
      QVERIFY2(result.has_value(), c.name);
      QCOMPARE(result->faceName, std::string(c.changeFace ? "Liberation Mono" : "Times New Roman"));
      // Sizes are stored in tenths of a point, so the 20 points set above come back as 200.
      QCOMPARE(result->pointSize, 200);
      QCOMPARE(result->weight, 700);
      // At 96 dpi the height is 20 * 96 / 72 = 26.7, stored as -27. The bounds leave room for
      // other resolutions and also prove the negative sign.
      QVERIFY2(result->height < -20 && result->height > -40, c.name);  // pixels at the screen's dpi
      QCOMPARE(result->colour, start.colour);
      // Of the effects only underline is offered: strike-out is not kept.
      QCOMPARE(effects, QStringList({"&Underline"}));
    }
  }

  // OK on the chooser as it opened keeps the entry's weight: it opens on the
  // face of that weight, not on the normal one.
  void theChooserOpensOnTheStoredWeight() {
    testing::TempProgramFolder folder;
    CFontObject start = DefaultDisplayFont(20);
    start.SetFaceName("DejaVu Sans");
    start.weight = 200;  // its extra-light face
    QTimer::singleShot(0,
                       [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept(); });
    const std::optional<CFontObject> result = ChooseDisplayFont(start, nullptr);
    QVERIFY(result.has_value());
    QCOMPARE(result->faceName, std::string("DejaVu Sans"));
    QCOMPARE(result->weight, 200);
  }

  // The keys of the font part end the whole chooser: Escape cancels, Enter in
  // the family list or the size box is OK.
  void theChooserEndsOnTheKeysOfItsFontPart() {
    testing::TempProgramFolder folder;
    const CFontObject start = DefaultDisplayFont(19);
    struct Case {
      const char* name;
      bool inSizeBox;
      Qt::Key key;
      bool chosen;
    };
    for (const Case c : {Case{"escape", false, Qt::Key_Escape, false},
                         Case{"enter_in_the_family_list", false, Qt::Key_Return, true},
                         Case{"enter_in_the_size_box", true, Qt::Key_Return, true}}) {
      bool leftOpen = false;
      QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* fonts = chooser->findChild<QFontDialog*>();
        QWidget* target = fonts->findChild<QListView*>();  // the family list comes first
        if (c.inSizeBox) {
          for (auto* edit : fonts->findChildren<QLineEdit*>())
            if (edit->validator()) target = edit;  // the one box that takes numbers
          static_cast<QLineEdit*>(target)->setText(QStringLiteral("20"));
        }
        target->setFocus();
        QTest::keyClick(target, c.key);
        leftOpen = chooser->isVisible();
        // A chooser that the key did not end is closed here, so that the blocking call returns and
        // the test fails instead of hanging.
        if (leftOpen) chooser->reject();
      });
      const std::optional<CFontObject> result = ChooseDisplayFont(start, nullptr);
      // Tested before the result: a chooser closed by the reject above returns nothing too, which
      // the escape case would otherwise take for success.
      QVERIFY2(!leftOpen, c.name);
      QCOMPARE(result.has_value(), c.chosen);
      if (c.inSizeBox) QCOMPARE(result->pointSize, 200);
    }
  }

  void resetAsksThenWritesTheDefaults() {
    testing::TempProgramFolder folder;
    testing::ScriptedUserInterface ui;
    CNorlDoc doc;
    // Entry 16 gets a face other than its default, so that both a refused and a granted reset can
    // be told from the stored name.
    doc.fonts[16].SetFaceName("Liberation Mono");
    CFontSetupDialog dialog(doc, nullptr);
    int changes = 0;
    connect(&dialog, &CFontSetupDialog::fontsChanged, this, [&] { ++changes; });
    // The answers are used in order: the first Reset is refused, the second is confirmed.
    ui.QueueAnswers({Answer::kCancel, Answer::kOk});
    dialog.Reset();
    QCOMPARE(doc.fonts[16].faceName, std::string("Liberation Mono"));
    dialog.Reset();
    QCOMPARE(ui.Texts(), std::vector<std::string>(2, MessageText(msg::kAskResetFonts)));
    QVERIFY(doc.fonts[16] == DefaultDisplayFont(16));
    QCOMPARE(dialog.List()->topLevelItem(16)->text(1), QStringLiteral("Times New Roman"));
    // Two questions but one signal: the refused reset must not announce a change.
    QCOMPARE(changes, 1);
  }
};

}  // namespace tallomere

// The tests open widgets, so the main made here needs the full QApplication. The class with
// Q_OBJECT stands in a source file, which is why its moc output is included below.
QTEST_MAIN(tallomere::FontSetupDialogTest)
#include "font_setup_dialog_test.moc"
