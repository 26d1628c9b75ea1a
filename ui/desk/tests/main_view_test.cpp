/*
 * Runs the Desk & Bookstand screen and the study record dialog against real files in a temporary
 * program folder. Each test builds a Shelf, sets the Desk entries it needs, and only then creates
 * the view, which reads the disk and the profile while it is built. Actions go through the view's
 * commands, buttons or simulated keys and clicks. Results are checked in the tree, the Desk list,
 * the profile's entries and word count, and on disk. Message boxes are answered from a script,
 * where queued answers have to be set before the command that asks.
 */
#include "ui/desk/main_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "study/study_actions.h"
#include "testing/qt/item_tooltip.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/skin_button.h"
#include "ui/desk/bookstand_tree.h"
#include "ui/desk/initialize_study_record_dialog.h"

namespace tallomere {

namespace fs = std::filesystem;
using testing::ScriptedUserInterface;
using testing::TempProgramFolder;

namespace {

// A language folder with a dictionary, a profile and a few Bookstand items:
//   English\Basic\a.wlf, English\Basic\b.wlf, English\Basic2\c.wlf, English\Other.wlf
struct Shelf {
  // Declared first so that it is destroyed last: the profile object and the scripted interface go
  // before the folder they were used with.
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  CNorlDoc doc;

  explicit Shelf(bool withItems = true) {
    if (!OpenLanguageData(kEnglish)) qFatal("the language could not be opened");
    // These are the three spellings the wordlists below are made of, so the word counts in the
    // tests can be worked out by hand from the file contents.
    for (const char* spelling : {"apple", "pear", "plum"}) {
      CNorlVoca word;
      word.spelling = spelling;
      if (RegisterWord(word) < 0) qFatal("could not register a word");
    }
    if (withItems) {
      fs::create_directories(folder.LanguagePath() + "Basic");
      fs::create_directories(folder.LanguagePath() + "Basic2");
      folder.WriteFile("English/Basic/a.wlf", "apple\r\n");
      folder.WriteFile("English/Basic/b.wlf", "pear\r\n");
      folder.WriteFile("English/Basic2/c.wlf", "plum\r\n");
      folder.WriteFile("English/Other.wlf", "apple\r\nplum\r\n");
    }
    if (!doc.Open(ProfilePath())) qFatal("the profile could not be opened");
  }
  // The destructor's body runs before the members are destroyed, so the dictionary is closed while
  // the temporary folder object still exists.
  ~Shelf() { CloseDictionary(true); }
  bool Exists(const std::string& relative) const { return fs::exists(folder.Path() + relative); }
};

// Keeps the list's order, so comparing the result also checks the order of the Desk entries.
QStringList DeskLabels(const CMainView& view) {
  QStringList labels;
  for (int i = 0; i < view.DeskList()->count(); ++i) labels << view.DeskList()->item(i)->text();
  return labels;
}

void Select(CMainView& view, const QString& path) {
  QTreeWidgetItem* item = view.FindTreeItem(path);
  // By default a failed check returns from this helper only; the test is marked as failed but its
  // next lines still run.
  QVERIFY2(item, qPrintable(path));
  view.Tree()->setCurrentItem(item);
}

// Types a label into the editor New and Rename open, and ends it with Enter.
void TypeLabel(CMainView& view, const QString& text) {
  auto* editor = view.Tree()->findChild<QLineEdit*>();
  QVERIFY(editor);
  editor->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  // Qt's item delegate commits the text through a queued call after Return, so the rename has not
  // happened until the events are processed.
  QApplication::processEvents();
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with the _data ending fills the table for the
// slot of the same name, which then runs once per row, each time with a new Shelf.
class MainViewTest : public QObject {
  Q_OBJECT

 private slots:
  void buildsTheTreeAndOpensTheRoot() {
    Shelf shelf;
    CMainView view(shelf.doc);
    QTreeWidgetItem* root = view.Tree()->topLevelItem(0);
    QCOMPARE(root->text(0), QString("English"));
    QVERIFY(root->isExpanded());
    // Only the root is opened at the start, so a wordbook below it shows the closed book.
    QCOMPARE(CBookstandTree::ItemImage(view.FindTreeItem("English\\Basic")),
             int(CBookstandTree::kClosedBook));
    QCOMPARE(CBookstandTree::ItemImage(view.FindTreeItem("English\\Other.wlf")),
             int(CBookstandTree::kWordlist));
  }

  void emptyLanguageFolderShowsOnlyTheRoot() {
    Shelf shelf(false);
    CMainView view(shelf.doc);
    QCOMPARE(view.Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = view.Tree()->topLevelItem(0);
    QVERIFY(!root->isExpanded());
    // The language folder holds the dictionary and profile files, no wordlists.
    QCOMPARE(root->childCount(), 0);
  }

  void layoutFollowsTheScreenAndItsMinimum_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("tree");
    QTest::addColumn<QRect>("desk");
    QTest::addColumn<QPoint>("unload");
    // Both lists share the width left after 15 at each side and a gap of 80: (800 - 30 - 80) / 2 =
    // 345. The height is what remains below y = 40 and above a margin of 15: 500 - 40 - 15 = 445.
    QTest::addRow("large") << QSize(800, 500) << QRect(15, 40, 345, 445) << QRect(440, 40, 345, 445)
                           << QPoint(374, 100);
    QTest::addRow("low_gap") << QSize(600, 220) << QRect(15, 40, 245, 165)
                             << QRect(340, 40, 245, 165) << QPoint(274, 100);
    // The layout stops at the minimum client area of 414 x 208, not at the window's 300 x 150:
    // (414 - 30 - 80) / 2 = 152 wide and 208 - 40 - 15 = 153 high. The unload button moves up from
    // 100 to 96 here.
    QTest::addRow("below_minimum") << QSize(300, 150) << QRect(15, 40, 152, 153)
                                   << QRect(247, 40, 152, 153) << QPoint(181, 96);
  }
  void layoutFollowsTheScreenAndItsMinimum() {
    QFETCH(QSize, size);
    QFETCH(QRect, tree);
    QFETCH(QRect, desk);
    QFETCH(QPoint, unload);
    Shelf shelf;
    CMainView view(shelf.doc);
    view.resize(size);
    view.show();
    // Lets the pending resize and show events reach the view before its geometry is read.
    QApplication::processEvents();
    QCOMPARE(view.Tree()->geometry(), tree);
    QCOMPARE(view.DeskList()->geometry(), desk);
    // QRect::right() is x + width - 1, hence the + 1. For the large row this gives 15 + 345 + 40 -
    // 26 = 374, the same x as the unload button.
    QCOMPARE(view.LoadButton()->geometry(), QRect(tree.right() + 1 + 40 - 26, 40, 56, 40));
    QCOMPARE(view.UnloadButton()->pos(), unload);
  }

  // A hover over a Bookstand or Desk item whose name is cut at the view's
  // edge shows the whole name; one that shows whole has no tooltip.
  void aCutNameShowsWholeOnAHover() {
    Shelf shelf;
    const std::string longName(120, 'n');
    shelf.folder.WriteFile("English/" + longName + ".wlf", "apple\r\n");
    shelf.doc.desk.entries = {"English\\" + longName + ".wlf", "English\\Other.wlf"};
    CMainView view(shelf.doc);
    // At this width each list is (620 - 30 - 80) / 2 = 255 pixels wide, far too narrow for 120
    // letters but wide enough for "Other".
    view.resize(620, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString name = QString::fromStdString(longName);
    QTreeWidget* tree = view.Tree();
    const QModelIndex cutInTree = tree->indexFromItem(
        view.FindTreeItem(QString::fromStdString("English\\" + longName + ".wlf")));
    QCOMPARE(testing::ItemToolTip(tree, cutInTree), name);
    QCOMPARE(
        testing::ItemToolTip(tree, tree->indexFromItem(view.FindTreeItem("English\\Other.wlf"))),
        QString());
    QListWidget* desk = view.DeskList();
    // The Desk list follows the order of the entries, so row 0 is the long name and row 1 the
    // short one.
    QCOMPARE(testing::ItemToolTip(desk, desk->model()->index(0, 0)), name);
    QCOMPARE(testing::ItemToolTip(desk, desk->model()->index(1, 0)), QString());
  }

  void newWordbookTakesTheNextFreeNameAndItsLabel() {
    Shelf shelf;
    fs::create_directories(shelf.folder.LanguagePath() + "New Wordbook");
    fs::create_directories(shelf.folder.LanguagePath() + "New Wordbook(1)");
    CMainView view(shelf.doc);
    view.show();
    Select(view, "English\\Other.wlf");  // a wordlist: into its wordbook
    // The folder is made on disk at once under the first free default name; the plain name and (1)
    // exist already, which leaves (2). The label typed afterwards is an ordinary rename of that
    // folder.
    view.NewWordbook();
    QVERIFY(shelf.Exists("English/New Wordbook(2)"));
    QCOMPARE(view.Tree()->currentItem()->text(0), QString("New Wordbook(2)"));
    TypeLabel(view, "Nouns");
    QVERIFY(shelf.Exists("English/Nouns"));
    QVERIFY(!shelf.Exists("English/New Wordbook(2)"));
    QVERIFY(view.FindTreeItem("English\\Nouns"));
  }

  void newWordlistAndARefusedRename() {
    Shelf shelf;
    CMainView view(shelf.doc);
    view.show();
    Select(view, "English\\Basic");
    view.NewWordlist();
    QVERIFY(shelf.Exists("English/Basic/New Wordlist 1.wlf"));
    // Connected after the new wordlist is made, so the single note counted below can only come
    // from the refused rename.
    QSignalSpy notes(&view, &CMainView::statusNote);
    // The typed label has no extension, yet it collides with a.wlf in the same wordbook: the
    // comparison is made with the wordlist's file name.
    TypeLabel(view, "a");  // taken: the label stays as it was, a note says why
    QVERIFY(shelf.Exists("English/Basic/New Wordlist 1.wlf"));
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.at(0).at(0).toString(), QString("That name is taken here."));
    QVERIFY(view.FindTreeItem("English\\Basic\\New Wordlist 1.wlf"));
  }

  void renameFollowsTheDeskEntry() {
    Shelf shelf;
    shelf.doc.desk.entries = {"English\\Other.wlf"};
    CMainView view(shelf.doc);
    view.show();
    Select(view, "English\\Other.wlf");
    view.RenameSelected();
    // Only the label is typed; the rename keeps the .wlf extension on disk and in the Desk entry,
    // while the Desk list shows the name without it.
    TypeLabel(view, "Fruit");
    QVERIFY(shelf.Exists("English/Fruit.wlf"));
    QCOMPARE(shelf.doc.desk.entries, std::vector<std::string>({"English\\Fruit.wlf"}));
    QCOMPARE(DeskLabels(view), QStringList({"Fruit"}));
  }

  // A label being edited keeps what was typed when its item's picture changes
  // before the editing ends: a new item made inside the wordbook opens it, a
  // load takes its mark off. The typed name was put back to the old one.
  void aLabelBeingEditedKeepsItsTextThroughAPictureChange_data() {
    QTest::addColumn<bool>("load");
    QTest::addRow("new_wordbook_inside") << false;
    QTest::addRow("load_of_the_marked_item") << true;
  }
  void aLabelBeingEditedKeepsItsTextThroughAPictureChange() {
    QFETCH(bool, load);
    Shelf shelf;
    CMainView view(shelf.doc);
    view.show();
    // Label editing depends on keyboard focus, so the window has to be active before the editor
    // opens.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    Select(view, "English\\Basic2");
    // The mark has to be there before the editing starts, because the load is what takes it off
    // and changes the picture under the open editor.
    if (load) view.Tree()->ToggleMark(view.Tree()->currentItem());
    view.RenameSelected();
    auto* editor = view.Tree()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Veg");
    if (load)
      view.LoadButton()->click();
    else
      view.NewWordbook();
    if (load) {
      // The load ran while the label was still being edited, so the entry has the old name; after
      // Return it must follow the rename to Veg.
      QCOMPARE(shelf.doc.desk.entries, std::vector<std::string>({"English\\Basic2"}));
      QTest::keyClick(editor, Qt::Key_Return);  // ends the editing
      QApplication::processEvents();
    }
    // In the new wordbook row no Return is sent: making the new item must itself have ended the
    // editing with the typed name, and the new folder must lie inside Veg.
    QVERIFY(shelf.Exists("English/Veg/c.wlf"));
    QVERIFY(view.FindTreeItem("English\\Veg"));
    if (load) {
      QCOMPARE(shelf.doc.desk.entries, std::vector<std::string>({"English\\Veg"}));
      QCOMPARE(DeskLabels(view), QStringList({"Veg"}));
    } else {
      QVERIFY(shelf.Exists("English/Veg/New Wordbook"));
    }
  }

  void renameRefusals() {
    Shelf shelf;
    CMainView view(shelf.doc);
    view.show();
    view.RenameSelected();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kSelectBeforeRenaming));
    // The root stands for the language folder and can't be renamed. A hidden editor left in the
    // tree is accepted; a visible one would mean that editing had started.
    Select(view, "English");
    view.RenameSelected();
    QVERIFY(!view.Tree()->findChild<QLineEdit*>() ||
            !view.Tree()->findChild<QLineEdit*>()->isVisible());
  }

  void deleteMessagesAndDeskEntries() {
    Shelf shelf;
    shelf.doc.desk.entries = {"English\\Basic", "English\\Basic2\\c.wlf"};
    CMainView view(shelf.doc);
    view.DeleteSelected();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kSelectBeforeDeleting));
    Select(view, "English");
    view.DeleteSelected();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kCantDeleteBaseWordbook));

    Select(view, "English\\Basic");
    // Answering No must leave both the files and the Desk entries untouched.
    shelf.ui.QueueAnswers({Answer::kNo});
    view.DeleteSelected();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kAskDeleteWordbook));
    QVERIFY(shelf.Exists("English/Basic/a.wlf"));

    Select(view, "English\\Basic");
    shelf.ui.QueueAnswers({Answer::kYes});
    // Cleared just before the deletion, so the modified flag checked at the end must have been set
    // by it.
    shelf.doc.SetModified(false);
    view.DeleteSelected();
    QVERIFY(!shelf.Exists("English/Basic"));
    QVERIFY(!view.FindTreeItem("English\\Basic"));
    // "English\Basic" is also the beginning of "English\Basic2\c.wlf". That entry has to survive,
    // so entries must be matched by whole path components and not by a plain text prefix.
    QCOMPARE(shelf.doc.desk.entries, std::vector<std::string>({"English\\Basic2\\c.wlf"}));
    QCOMPARE(DeskLabels(view), QStringList({"c"}));
    QVERIFY(shelf.doc.IsModified());
  }

  // An item deleted inside a wordbook on the Desk takes its words off the
  // Desk at once, as one deleted from the Desk itself does: they stayed
  // counted and studied until the next load.
  void deletingInsideAWordbookOnTheDeskTakesItsWordsOff_data() {
    // With Sub added, Basic holds apple, pear and plum. Deleting a.wlf takes apple and leaves 2,
    // deleting Sub takes plum and leaves 2; Basic2 holds only c.wlf, so nothing is left there.
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("wordsLeft");
    QTest::addRow("wordlist") << "English\\Basic\\a.wlf" << 2;
    QTest::addRow("wordbook") << "English\\Basic\\Sub" << 2;
    QTest::addRow("last_wordlist") << "English\\Basic2\\c.wlf" << 0;
  }
  void deletingInsideAWordbookOnTheDeskTakesItsWordsOff() {
    QFETCH(QString, deleted);
    QFETCH(int, wordsLeft);
    Shelf shelf;
    fs::create_directories(shelf.folder.LanguagePath() + "Basic/Sub");
    shelf.folder.WriteFile("English/Basic/Sub/d.wlf", "plum\r\n");
    // The closing separator matters: without it a path in Basic2 would count as one in Basic.
    const bool inBasic = deleted.startsWith("English\\Basic\\");
    shelf.doc.desk.entries = {inBasic ? "English\\Basic" : "English\\Basic2"};
    // Makes the view rebuild the Desk's words while it is created; the counts checked before the
    // deletion come from that.
    shelf.doc.desk.reloadNeeded = true;
    CMainView view(shelf.doc);
    view.show();
    QCOMPARE(shelf.doc.desk.wordCount, inBasic ? 3 : 1);
    // Made after the view is built, so exactly one signal has to come from the deletion.
    QSignalSpy deskChanged(&view, &CMainView::deskChanged);
    view.FindTreeItem(inBasic ? "English\\Basic" : "English\\Basic2")->setExpanded(true);
    Select(view, deleted);
    shelf.ui.QueueAnswers({Answer::kYes});
    view.DeleteSelected();
    QVERIFY(!view.FindTreeItem(deleted));
    QCOMPARE(shelf.doc.desk.wordCount, wordsLeft);
    QCOMPARE(shelf.doc.desk.HasPooledWords(), wordsLeft > 0);
    QCOMPARE(deskChanged.size(), 1);
    // The wordbook itself is still on the Desk, even when its last wordlist and so all its words
    // are gone.
    QCOMPARE(DeskLabels(view), QStringList({inBasic ? "Basic" : "Basic2"}));
  }

  void marksChooseWhatIsLoaded() {
    Shelf shelf;
    CMainView view(shelf.doc);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The item needs a visible rectangle for the clicks below, and a collapsed wordbook would hide
    // it.
    view.FindTreeItem("English\\Basic")->setExpanded(true);
    QApplication::processEvents();
    // Ctrl+click marks a wordlist without loading anything.
    QTreeWidgetItem* a = view.FindTreeItem("English\\Basic\\a.wlf");
    QTest::mouseClick(view.Tree()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view.Tree()->visualItemRect(a).center());
    QVERIFY(CBookstandTree::IsMarked(a));
    QCOMPARE(view.DeskList()->count(), 0);
    // Two quick ones on the selected wordlist unmark and mark it, and load nothing.
    QTest::mouseClick(view.Tree()->viewport(), Qt::LeftButton, {},
                      view.Tree()->visualItemRect(a).center());
    // The double click toggles the mark twice, so it ends as it began. Waiting one double-click
    // interval first keeps the plain click before it from being taken as part of the pair.
    QTest::mouseDClick(view.Tree()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                       view.Tree()->visualItemRect(a).center(),
                       QApplication::doubleClickInterval());
    QVERIFY(CBookstandTree::IsMarked(a));
    QCOMPARE(view.DeskList()->count(), 0);
    // Insert marks the selected item and moves on.
    view.Tree()->setFocus();
    Select(view, "English\\Basic");
    QTest::keyClick(view.Tree(), Qt::Key_Insert);
    QVERIFY(CBookstandTree::IsMarked(view.FindTreeItem("English\\Basic")));
    // The marked form of a picture is the next one in the image list, here the open book because
    // Basic is expanded.
    QCOMPARE(CBookstandTree::ItemImage(view.FindTreeItem("English\\Basic")),
             int(CBookstandTree::kOpenBook) + 1);
    // The next visible item below the expanded Basic is its first wordlist.
    QCOMPARE(view.Tree()->currentItem(), a);
    Select(view, "English\\Other.wlf");  // the last visible item, by the keypad's Ins
    QTest::keyClick(view.Tree(), Qt::Key_Insert, Qt::KeypadModifier);
    // There is no item below the last one, so the current item stays where it is.
    QCOMPARE(view.Tree()->currentItem(), view.FindTreeItem("English\\Other.wlf"));

    view.LoadButton()->click();
    // a.wlf was marked too, but it lies inside the marked Basic and gets no entry of its own.
    QCOMPARE(shelf.doc.desk.entries,
             std::vector<std::string>({"English\\Basic", "English\\Other.wlf"}));
    QCOMPARE(DeskLabels(view), QStringList({"Basic", "Other"}));
    for (QTreeWidgetItemIterator it(view.Tree()); *it; ++it)
      QVERIFY2(!CBookstandTree::IsMarked(*it), qPrintable((*it)->text(0)));
    // Basic gives apple and pear, Other gives apple and plum; apple is counted once, so there are
    // 3 words and not 4.
    QCOMPARE(shelf.doc.desk.wordCount, 3);
  }

  void loadingAndUnloadingTheSelection() {
    Shelf shelf;
    CMainView view(shelf.doc);
    // Nothing is marked or selected yet, so both commands only show their message.
    view.LoadOntoDesk();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kSelectBeforeLoading));
    view.UnloadFromDesk();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kSelectDeskItemBeforeUnloading));

    Select(view, "English\\Other.wlf");
    view.LoadOntoDesk();
    Select(view, "English\\Basic2");
    view.LoadOntoDesk();
    // A double click loads the clicked wordlist.
    emit view.Tree()->itemDoubleClicked(view.FindTreeItem("English\\Basic\\b.wlf"), 0);
    // With nothing marked the load takes the selected item and adds it at the end, so the list
    // shows the order of loading, not the order of the tree.
    QCOMPARE(DeskLabels(view), QStringList({"Other", "Basic2", "b"}));
    QCOMPARE(shelf.doc.desk.wordCount, 3);

    view.DeskList()->item(0)->setSelected(true);
    view.DeskList()->item(2)->setSelected(true);
    view.UnloadButton()->click();
    QCOMPARE(DeskLabels(view), QStringList({"Basic2"}));
    QCOMPARE(shelf.doc.desk.entries, std::vector<std::string>({"English\\Basic2"}));
    // Only c.wlf in Basic2 remains, with plum. Pear went with b.wlf and apple with Other, while
    // plum stays although Other held it too.
    QCOMPARE(shelf.doc.desk.wordCount, 1);
  }

  void editWordlistChecks() {
    Shelf shelf;
    shelf.doc.desk.entries = {"English\\Basic"};
    CMainView view(shelf.doc);
    QVERIFY(!view.IsCommandEnabled(32896));  // no Wordlist Editor yet
    std::string opened;
    // The opener only records the path, so an empty string later proves that none of the refused
    // edits reached it.
    view.SetWordlistEditorOpener([&](const std::string& path) { opened = path; });
    QVERIFY(view.IsCommandEnabled(32896));
    view.EditWordlist();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kSelectBeforeEditing));
    Select(view, "English\\Basic2");
    view.EditWordlist();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kCanEditWordlistOnly));
    view.FindTreeItem("English\\Basic")->setExpanded(true);
    // The Desk holds the wordbook, not this file, yet the file counts as being on the Desk because
    // its wordbook is.
    Select(view, "English\\Basic\\a.wlf");
    view.EditWordlist();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kCantEditWordlistOnDesk));
    QVERIFY(opened.empty());
    Select(view, "English\\Other.wlf");
    view.EditWordlist();
    // The opener gets a path on disk under the language folder, not the Bookstand path used to
    // select the item.
    QCOMPARE(opened, shelf.folder.LanguagePath() + "Other.wlf");
  }

  void initializeStudyRecordDialogRunsAndStaysOpen() {
    Shelf shelf;
    WriteStudyRecord(shelf.doc.StudyRecords(), 0, StudyRecord{20, 10, 1, 1});
    CInitializeStudyRecordDialog dialog(shelf.doc, nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Initialize Study Record"));
    QVERIFY(dialog.allWords->isChecked() && dialog.clearIndices->isChecked());
    dialog.show();
    // A picture of the dialog is saved only when this environment variable names a folder; the
    // test's result does not depend on it.
    if (const QByteArray dir = qgetenv("TALLOMERE_RENDER_DIR"); !dir.isEmpty())
      dialog.grab().save(QString::fromLocal8Bit(dir) + "/initialize.png");
    // The indices are the only choice set at the start, so taking it off leaves the dialog with
    // nothing to do.
    dialog.clearIndices->setChecked(false);
    dialog.changeButton->click();
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kNoInitializeChoice));
    QCOMPARE(dialog.LastResult(), InitializeResult::kNoChoice);

    dialog.clearMasterMarks->setChecked(true);  // only the master mark goes
    dialog.changeButton->click();
    QCOMPARE(dialog.LastResult(), InitializeResult::kDone);
    // Of {20, 10, 1, 1} only the last field is cleared; the other three show that the unchecked
    // choices were left alone.
    QCOMPARE(ReadStudyRecord(shelf.doc.StudyRecords(), 0), (StudyRecord{20, 10, 1, 0}));
    QVERIFY(dialog.isVisible());
    // The change has been made already; clearing the flag here shows that closing with OK marks
    // the profile as changed.
    shelf.doc.SetModified(false);
    dialog.okButton->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(shelf.doc.IsModified());
  }

  void backupAndRestoreThroughTheirDialogs() {
    Shelf shelf;
    shelf.doc.desk.entries = {"English\\Other.wlf"};
    CMainView view(shelf.doc);
    const std::string archive = shelf.folder.Path() + "saved.VBK";
    bool cancelled = true;
    // An empty path stands for a cancelled dialog. The flag is captured by reference, so changing
    // it below changes the answer of the same chooser.
    view.SetBackupFileChooser(
        [&](bool) { return cancelled ? QString() : QString::fromStdString(archive); });
    view.BackupData();  // cancelled dialog: nothing happens
    QVERIFY(!fs::exists(archive));

    cancelled = false;
    view.BackupData();
    QVERIFY(fs::exists(archive));
    QCOMPARE(shelf.ui.LastText(), MessageText(msg::kBackupDone));
    // Other.wlf holds apple and plum, which makes 2.
    QCOMPARE(shelf.doc.desk.wordCount, 2);  // the Desk was built anew

    // The file is removed behind the view's back, so the tree shows it until the refresh reads the
    // disk again.
    fs::remove(shelf.folder.LanguagePath() + "Other.wlf");
    view.RefreshBookstand();
    QVERIFY(!view.FindTreeItem("English\\Other.wlf"));
    view.RestoreData();
    // Compares only the beginning, since the message may go on after the fixed text.
    QVERIFY(shelf.ui.LastText().starts_with(MessageText(msg::kRestoreDone)));
    QVERIFY(shelf.Exists("English/Other.wlf"));
    QVERIFY(view.FindTreeItem("English\\Other.wlf"));
    QCOMPARE(DeskLabels(view), QStringList({"Other"}));
    QCOMPARE(shelf.doc.desk.wordCount, 2);
  }
};

}  // namespace tallomere

// Creates the QApplication that the widgets need before the tests run. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tallomere::MainViewTest)
#include "main_view_test.moc"
