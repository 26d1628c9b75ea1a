/*
 * Runs a modeless dialog that edits a plain list of words, one per line, and passes single words
 * on to the word editor. The text field holds the only live copy of the list: commands read it as
 * code-page bytes, split it into lines, change or search those, and write the result back or move
 * the caret. Menu entries and the Save button pass through one dispatcher, which first commits
 * pending kana typing so that the command sees it. Line numbers in the byte form are used as
 * paragraph numbers in the field, so each paragraph must hold exactly one line. Opening another
 * file and closing the window both go through the save question, and a failed save stops them.
 */
#include "ui/wordlists/wordlist_editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <new>

#include "base/code_page.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/word_store.h"
#include "ui/controls/enter_key.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/text_fields.h"
#include "ui/controls/word_texts.h"
#include "wordlists/item_path.h"
#include "wordlists/wordlist_editing.h"
#include "wordlists/wordlist_file.h"

namespace tallomere {

namespace {

// The code-page form is reached through UTF-8, which is what toStdString() yields. Offsets into
// the result are bytes and can't be used as QString positions.
std::string ToBytes(const QString& text) { return FromUtf8OrQuestionMarks(text.toStdString()); }

// Characters of a line's start of this many code-page bytes.
int CharactersOf(const std::string& lineBytes, std::size_t bytes) {
  // substr() clamps the length, so a byte count past the end measures the whole line.
  return static_cast<int>(WordText(std::string_view(lineBytes).substr(0, bytes)).size());
}

// Code-page bytes of a line's first characters.
std::size_t BytesOf(const QString& line, int characters) {
  return ToBytes(line.left(characters)).size();
}

struct ButtonPlace {
  const char* caption;
  int y;
};
// The fields span x 10 to 185, so the buttons begin 3 pixels to their right; their y values step
// by 30.
constexpr int kButtonX = 188;
constexpr ButtonPlace kMenuPlace{"&M", 10};
constexpr ButtonPlace kSavePlace{"&S", 40};
constexpr ButtonPlace kEditPlace{"&E", 70};

struct MenuEntry {
  const char* text;
  std::uint16_t command;
};
// Table order is menu order. A new entry also needs a case in RunMenuCommand, whose default branch
// silently ignores a command it doesn't know.
constexpr MenuEntry kMenuEntries[] = {
    {"&Save", cmd::kEditorSave},
    {"Save &As...", cmd::kEditorSaveAs},
    {"&Open...", cmd::kEditorOpen},
    {"&Insert Text File...", cmd::kEditorInsertTextFile},
    {"Sor&t Words in Alphabet Order", cmd::kEditorSort},
    {"&Remove Duplicated Words...", cmd::kEditorRemoveDuplicates},
    {"&Find Unregistered Words", cmd::kEditorFindUnregistered},
    {"E&xit", cmd::kEditorExit},
};

const QString kWordlistFilter = QStringLiteral("Wordlist File (*.wlf)");

}  // namespace

CWordlistEditor::CWordlistEditor(IProgramWindows& windows, QWidget* parent)
    : QDialog(parent),
      windows_(windows),
      findField_(new QComboBox(this)),
      text_(MakeTextField(this, FieldKind::kListEditor)),
      menuButton_(new CSkinButton(QString::fromLatin1(kMenuPlace.caption), this)),
      saveButton_(new CSkinButton(QString::fromLatin1(kSavePlace.caption), this)),
      editButton_(new CSkinButton(QString::fromLatin1(kEditPlace.caption), this)),
      menu_(new QMenu(this)) {
  setObjectName(QStringLiteral("WordlistEditor"));
  setWindowTitle(QStringLiteral("Wordlist Editor"));
  // The object is destroyed once a close is accepted, so a holder of a pointer to it has to let go
  // when closing() is emitted.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setFixedSize(kClientWidth, kClientHeight);

  findField_->setObjectName(QStringLiteral("FindField"));
  findField_->setEditable(true);
  findField_->setLineEdit(MakeLineField(findField_, FieldKind::kComboEdit));
  // The list is filled from history_ alone by FillHistory; the combo box must not add typed text
  // by itself.
  findField_->setInsertPolicy(QComboBox::NoInsert);
  findField_->setGeometry(10, 10, 175, findField_->sizeHint().height());
  // Enter is taken by the field itself: the combo box would hand it back a
  // second time. The keyboard's keys come to the box, which holds the focus
  // for its line edit.
  findField_->installEventFilter(this);
  findField_->lineEdit()->installEventFilter(this);

  text_->setObjectName(QStringLiteral("WordlistText"));
  text_->setGeometry(10, 40, 175, 305);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab goes on to the buttons: a tab typed into a line would become part of its word.
  text_->setTabChangesFocus(true);
  // The title shows the modified state, so it follows the document's flag. This signal fires only
  // when the flag flips, so code that changes path_ calls UpdateTitle itself.
  connect(text_->document(), &QTextDocument::modificationChanged, this,
          &CWordlistEditor::UpdateTitle);
  // A line separator (Shift+Enter, or one in a pasted or dropped text) would
  // break a line inside its paragraph: the line the commands find and edit by
  // its paragraph would then hold two words.
  connect(text_, &QPlainTextEdit::textChanged, this, &CWordlistEditor::SplitAtLineSeparators);
  connect(CKanaEdit::Of(text_), &CKanaEdit::lineDoubleClicked, this,
          &CWordlistEditor::OnLineDoubleClicked);

  if (Program().languageIndex == kMongolian) {
    QFont font(QStringLiteral("Danzan Arial"));
    // A pixel size doesn't vary with the screen's DPI, as a point size would, which suits the
    // fixed window size.
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    text_->setFont(font);
    findField_->setFont(font);
  }

  for (const auto& [button, place] :
       {std::pair{menuButton_, kMenuPlace}, std::pair{saveButton_, kSavePlace},
        std::pair{editButton_, kEditPlace}}) {
    button->move(kButtonX, place.y);
    button->SetSkin(skin::kSquareYellow, 3, 0);
  }
  menuButton_->setObjectName(QStringLiteral("MenuButton"));
  saveButton_->setObjectName(QStringLiteral("SaveButton"));
  editButton_->setObjectName(QStringLiteral("EditButton"));
  menuButton_->setToolTip(QStringLiteral("Menu"));
  saveButton_->setToolTip(QStringLiteral("Save"));
  editButton_->setToolTip(QStringLiteral("Edit Word Data"));

  for (const MenuEntry& entry : kMenuEntries) {
    if (entry.command == cmd::kEditorExit) menu_->addSeparator();
    QAction* action = menu_->addAction(QString::fromLatin1(entry.text));
    action->setData(entry.command);
    const std::uint16_t command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] { RunMenuCommand(command); });
  }
  PressButtonsOnEnter(this, nullptr);  // the button Tab has reached
  // popup() returns at once, and the chosen action arrives later through its own triggered signal.
  // The point is the button's lower left corner.
  connect(menuButton_, &QAbstractButton::clicked, this,
          [this] { menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });
  connect(saveButton_, &QAbstractButton::clicked, this,
          [this] { RunMenuCommand(cmd::kEditorSave); });
  connect(editButton_, &QAbstractButton::clicked, this, [this] {
    // This button doesn't go through RunMenuCommand, so it has to commit pending typing itself
    // before the caret line is read.
    CommitTyping();
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
      FindUnregisteredWords();
    else
      EditWordData();
  });

  // Used only when there is no primary screen. Otherwise the window is centred in the area that
  // task bars and docks leave free.
  QRect area(0, 0, 1024, 768);
  if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  QRect place(0, 0, kClientWidth, kClientHeight);
  place.moveCenter(area.center());
  move(place.topLeft());
}

CWordlistEditor::~CWordlistEditor() = default;

// --- Text --------------------------------------------------------------------------

bool CWordlistEditor::IsModified() const { return text_->document()->isModified(); }

std::string CWordlistEditor::TextBytes() const { return ToBytes(text_->toPlainText()); }

// setPlainText() clears the modified flag, so the flag is saved and put back. It also empties the
// undo history and sends the caret to the start, so a command that depends on the caret line must
// read it before calling this.
void CWordlistEditor::SetTextBytes(const std::string& bytes) {
  const bool modified = IsModified();
  text_->setPlainText(WordText(bytes));
  text_->document()->setModified(modified);
}

void CWordlistEditor::UpdateTitle() {
  // Until a file is opened or saved there is no name to show, and the title set in the constructor
  // stays.
  if (path_.empty()) return;
  // The file name is the disk's (UTF-8), not the language's code page.
  setWindowTitle(QString::fromStdString(WordlistEditorTitle(path_, memoMode_, IsModified())));
}

// Runs on each text change, its own included: that nested call finds no separator left and returns
// at once, which ends the recursion.
void CWordlistEditor::SplitAtLineSeparators() {
  QTextDocument* document = text_->document();
  const QString separator(QChar::LineSeparator);
  QTextCursor found = document->find(separator);
  if (found.isNull()) return;
  // One step with the edit that brought them, for Undo.
  QTextCursor edit(document);
  edit.joinPreviousEditBlock();
  // Each match is a selected separator, and insertBlock() replaces the selection with a paragraph
  // break. The search then goes on from there, so "cat", separator, "dog" becomes two paragraphs.
  for (; !found.isNull(); found = document->find(separator, found)) found.insertBlock();
  edit.endEditBlock();
}

// Puts the tidied lines into the field as well as returning them, so both agree when the caller
// goes on. The text counts as modified afterwards even if tidying altered nothing, and the caret
// is back at the start.
std::vector<std::string> CWordlistEditor::CleanUp() {
  std::vector<std::string> lines = CleanUpLines(TextBytes());
  SetTextBytes(JoinLines(lines));
  text_->document()->setModified(true);
  return lines;
}

// Zero-based, and usable as an index into SplitLines(TextBytes()) because SplitAtLineSeparators
// keeps one line per paragraph.
std::size_t CWordlistEditor::CaretLine() const {
  return static_cast<std::size_t>(text_->textCursor().blockNumber());
}

std::string CWordlistEditor::CaretLineWord() const {
  // Trimming comes before the cut, so leading blanks don't use up part of the allowed length. A
  // blank line gives an empty string, which EditWordData checks for.
  const std::string line = ToBytes(text_->textCursor().block().text().trimmed());
  return std::string(CutAtCharacter(line, kEditorLineLength, CurrentCodePage()));
}

// --- Opening and saving ------------------------------------------------------------

bool CWordlistEditor::OpenFile(const std::string& path) {
  std::string text;
  // The file is read into a local string first, so a failed read leaves the text, path and title
  // as they were.
  if (!ReadEditorText(path, text).opened) return false;
  text_->setPlainText(WordText(text));
  path_ = path;
  memoMode_ = IsMemoPadPath(path);
  text_->document()->setModified(false);
  // Needed even though the flag was just cleared: if it was already clear no signal fires, and the
  // title would keep the old file's name.
  UpdateTitle();
  return true;
}

void CWordlistEditor::FileRenamed(const std::string& path) {
  path_ = path;
  UpdateTitle();
}

bool CWordlistEditor::Save(const std::string& path) {
  const bool inLanguageFolder = LiesInLanguageFolder(path);
  // Tidying marks the text modified, so after a failed write the list still counts as unsaved and
  // the save question will come up again.
  const std::vector<std::string> lines = CleanUp();
  // The field shows what the file holds: each line at most 51 characters.
  const std::vector<std::string> entries = WordlistEntriesToWrite(lines);
  if (!WriteWordlist(path, entries)) {
    // The modified flag and the title stay, and so does the text.
    ShowMessage(MessageWith(msg::kCantWriteData, path), MessageIcon::kExclamation);
    return false;
  }
  SetTextBytes(JoinLines(entries));
  path_ = path;
  // Saving under a wordlist path ends memo mode; saving under another path leaves the mode as it
  // was.
  if (IsWordlistPath(path)) memoMode_ = false;
  text_->document()->setModified(false);
  UpdateTitle();
  // Comes last, so the callback finds the path, mode and modified flag already updated. It is
  // skipped for a memo or for a file outside the language folder.
  if (inLanguageFolder && !memoMode_ && afterSave_) afterSave_();
  return true;
}

bool CWordlistEditor::AskToSave() {
  // True means the caller may go on and drop the text. That holds when nothing is modified, when
  // the answer is anything but Yes, or when Yes led to a successful save; only a failed save gives
  // false.
  return !IsModified() ||
         Ui().Ask(MessageText(msg::kAskSaveChangedWordlist), Buttons::kYesNo,
                  MessageIcon::kQuestion) != Answer::kYes ||
         Save(path_);
}

QString CWordlistEditor::ChooseFile(FileChoice choice) const {
  const QString folder = QFileInfo(QString::fromStdString(path_)).absolutePath();
  // When set, this function replaces the dialog altogether and gets the same starting folder.
  // Either way, an empty result means that nothing was chosen.
  if (chooseFile_) return chooseFile_(choice, folder);
  QFileDialog dialog(const_cast<CWordlistEditor*>(this));
  dialog.setDirectory(folder);
  dialog.setDefaultSuffix(QStringLiteral("wlf"));
  switch (choice) {
    case FileChoice::kSaveAs:
      dialog.setWindowTitle(QStringLiteral("Save As (Wordlist File)"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setNameFilter(kWordlistFilter);
      break;
    case FileChoice::kOpen:
      dialog.setWindowTitle(QStringLiteral("Open Wordlist File"));
      dialog.setFileMode(QFileDialog::ExistingFile);
      dialog.setNameFilter(kWordlistFilter);
      break;
    case FileChoice::kInsert:
      dialog.setWindowTitle(QStringLiteral("Insert a Text File"));
      dialog.setFileMode(QFileDialog::ExistingFile);
      // Clears the wlf suffix set above, which would otherwise be added to a name typed without
      // one, although text files are accepted here too.
      dialog.setDefaultSuffix(QString());
      dialog.setNameFilter(QStringLiteral("Text File or Wordlist File (*.txt *.wlf)"));
      break;
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void CWordlistEditor::SaveAs() {
  const QString chosen = ChooseFile(FileChoice::kSaveAs);
  if (chosen.isEmpty()) return;
  const std::string path = chosen.toStdString();
  // A true result from the check means the name was refused, and nothing is saved. Save switches
  // the editor to the new path only after the write succeeds.
  if (!RefuseNameBookstandCannotShow(path)) Save(path);
}

void CWordlistEditor::OpenOther() {
  // Asked before the file dialog appears, so a failed save ends the command without a choice being
  // made.
  if (!AskToSave()) return;
  const QString chosen = ChooseFile(FileChoice::kOpen);
  if (!chosen.isEmpty()) OpenFile(chosen.toStdString());
}

void CWordlistEditor::InsertTextFile() {
  const QString chosen = ChooseFile(FileChoice::kInsert);
  if (chosen.isEmpty()) return;
  // Works on a copy, so a failed read leaves the field untouched. Trailing blanks and control
  // bytes are dropped and one line break is added: "cat", two line breaks and a space become "cat"
  // and one break. The cast to unsigned keeps bytes from 128 up from counting as negative and
  // being stripped.
  std::string text = TextBytes();
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
  if (!text.empty()) text += '\n';
  if (!ReadEditorText(chosen.toStdString(), text).opened) return;
  SetTextBytes(text);
  text_->document()->setModified(true);
}

// --- Line commands -------------------------------------------------------------------

void CWordlistEditor::SortWords() { ReorderLines(SortLines); }

void CWordlistEditor::RemoveDuplicatedWords() { ReorderLines(RemoveDuplicateLines); }

// Shared frame for sorting and removing duplicates. The reordering works on a local vector, so if
// it runs out of memory the field still holds the tidied list.
void CWordlistEditor::ReorderLines(void (*reorder)(std::vector<std::string>&)) {
  try {
    std::vector<std::string> lines = CleanUp();
    // With fewer than two lines there is nothing to reorder, but the tidying has already been
    // applied and the text is marked modified.
    if (lines.size() < 2) return;
    reorder(lines);
    SetTextBytes(JoinLines(lines));
  } catch (const std::bad_alloc&) {
    ShowMessage(MessageText(msg::kOutOfMemory), MessageIcon::kStop);
  }
}

void CWordlistEditor::FindUnregisteredWords() {
  // The text is split without CleanUp, which would reset the caret and might shift lines. The
  // caret line and the found index therefore both fit the paragraphs as they stand.
  const std::vector<std::string> lines = SplitLines(TextBytes());
  const std::optional<std::size_t> found = FindUnregisteredLine(lines, CaretLine());
  if (!found) {
    ShowMessage(MessageText(msg::kAllWordsRegistered), MessageIcon::kInformation);
    return;
  }
  QTextCursor cursor(text_->document()->findBlockByNumber(static_cast<int>(*found)));
  // The caret moves to the found line, so the next search is given that line as its caret line.
  text_->setTextCursor(cursor);
  text_->ensureCursorVisible();
  const std::string line = ToBytes(cursor.block().text().trimmed());
  windows_.OpenWordEditor(std::string(CutAtCharacter(line, kEditorLineLength, CurrentCodePage())),
                          kNoWord, this);
}

void CWordlistEditor::OpenWordEditorOn(const std::string& spelling) {
  // A negative result means the spelling was not found. The word editor still opens, with the
  // spelling filled in and kNoWord in place of a number.
  const std::int64_t number = FindWord(spelling);
  windows_.OpenWordEditor(spelling, number < 0 ? kNoWord : static_cast<WordNumber>(number), this);
}

void CWordlistEditor::EditWordData() {
  const std::string word = CaretLineWord();
  if (word.empty()) {
    ShowMessage(kNoCaretWord, MessageIcon::kInformation);
    return;
  }
  OpenWordEditorOn(word);
}

void CWordlistEditor::OnLineDoubleClicked(const QString& line) {
  // Uses the line carried by the signal rather than the caret's. A blank line is ignored without a
  // message, unlike in EditWordData.
  const std::string word =
      std::string(CutAtCharacter(ToBytes(line.trimmed()), kEditorLineLength, CurrentCodePage()));
  if (!word.empty()) OpenWordEditorOn(word);
}

void CWordlistEditor::InsertWord(const std::string& spelling) {
  // The new word goes in as a line of its own above the caret line. With the caret on "dog" in
  // cat, dog, inserting "cow" gives cat, cow, dog. This cursor is a copy, and the field's own
  // caret stays with "dog", so words inserted one after another keep their order.
  QTextCursor cursor = text_->textCursor();
  cursor.clearSelection();
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.insertText(WordText(spelling) + QLatin1Char('\n'));
  text_->document()->setModified(true);
}

// --- Find ----------------------------------------------------------------------------

void CWordlistEditor::FillHistory() {
  findField_->clear();
  for (const std::string& entry : history_) findField_->addItem(WordText(entry));
}

void CWordlistEditor::Find() {
  const QString typed = findField_->currentText().trimmed();
  if (typed.isEmpty()) return;
  // The typed text is taken before FillHistory runs, because that empties and refills the combo
  // box. Selecting index 0 then puts the first history entry in the field.
  const std::string needle = ToBytes(typed);
  PushFindHistory(history_, needle);
  FillHistory();
  findField_->setCurrentIndex(0);
  findField_->lineEdit()->selectAll();

  const std::vector<std::string> lines = SplitLines(TextBytes());
  const QTextCursor cursor = text_->textCursor();
  std::optional<LineSpan> selection;
  if (cursor.hasSelection()) {
    const QTextBlock block = text_->document()->findBlock(cursor.selectionStart());
    // Only a selection within one paragraph is passed on, since a LineSpan describes part of a
    // single line. A longer one leaves the search with just the caret line.
    if (block == text_->document()->findBlock(cursor.selectionEnd())) {
      const QString lineText = block.text();
      const int start = cursor.selectionStart() - block.position();
      // Qt counts characters while the search counts bytes. In a code page with two-byte kana,
      // selecting the second of three kana gives characters 1 to 2, hence offset 2, end 4 and
      // length 2.
      const std::size_t offset = BytesOf(lineText, start);
      const std::size_t end = BytesOf(lineText, cursor.selectionEnd() - block.position());
      selection = LineSpan{static_cast<std::size_t>(block.blockNumber()), offset, end - offset};
    }
  }
  const std::optional<LineSpan> found = FindInLines(lines, CaretLine(), needle, selection);
  if (!found) {
    // A selection that is an occurrence stays selected; otherwise nothing was found.
    const CodePage codePage = CurrentCodePage();
    // Both sides are lowered, so with "Cat" selected a search for "cat" that finds no other place
    // ends quietly instead of reporting a failure. The line check guards the index into lines.
    const bool selectionIsOccurrence =
        selection && selection->line < lines.size() &&
        CodePageLowered(
            std::string_view(lines[selection->line]).substr(selection->offset, selection->length),
            codePage) == CodePageLowered(needle, codePage);
    if (!selectionIsOccurrence) {
      ShowMessage(MessageText(msg::kCantFindWord), MessageIcon::kInformation);
      findField_->setFocus();
    }
    return;
  }
  const QTextBlock block = text_->document()->findBlockByNumber(static_cast<int>(found->line));
  const std::string& lineBytes = lines[found->line];
  QTextCursor select(block);
  // The byte offsets are turned back into characters: for two-byte kana, offset 2 and length 2
  // become positions 1 and 2. The first call sets anchor and caret together, and the second moves
  // only the caret, which makes the selection that the next Find starts from.
  select.setPosition(block.position() + CharactersOf(lineBytes, found->offset));
  select.setPosition(block.position() + CharactersOf(lineBytes, found->offset + found->length),
                     QTextCursor::KeepAnchor);
  text_->setTextCursor(select);
  text_->ensureCursorVisible();
}

// --- Menu and window ---------------------------------------------------------------

void CWordlistEditor::RunMenuCommand(std::uint16_t command) {
  CommitTyping();
  switch (command) {
    case cmd::kEditorSave:
      Save(path_);
      break;
    case cmd::kEditorSaveAs:
      SaveAs();
      break;
    case cmd::kEditorOpen:
      OpenOther();
      break;
    case cmd::kEditorInsertTextFile:
      InsertTextFile();
      break;
    case cmd::kEditorSort:
      SortWords();
      break;
    case cmd::kEditorRemoveDuplicates:
      RemoveDuplicatedWords();
      break;
    case cmd::kEditorFindUnregistered:
      FindUnregisteredWords();
      break;
    case cmd::kEditorExit:
      // Leads to closeEvent, so leaving by the menu also asks about unsaved changes.
      close();
      break;
    default:
      break;
  }
}

// Romaji still pending go in first: the buttons take no focus and closing the
// window does not move it, so neither ends the typing the way leaving the
// field does.
void CWordlistEditor::CommitTyping() {
  if (CKanaEdit* kana = CKanaEdit::Of(focusWidget())) kana->Commit();
}

void CWordlistEditor::closeEvent(QCloseEvent* event) {
  // Must come before AskToSave: committing can change the text, and the question is asked only if
  // the text is modified.
  CommitTyping();
  if (!AskToSave()) {
    event->ignore();  // the text that could not be saved stays
    return;
  }
  event->accept();
  // Emitted only for an accepted close, while the object still exists; WA_DeleteOnClose removes it
  // afterwards.
  emit closing();
}

bool CWordlistEditor::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == findField_ || watched == findField_->lineEdit()) &&
      event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Find reads the field's current text, so pending romaji must be turned into text first.
      // Returning true then stops the key from going any further.
      if (CKanaEdit* kana = CKanaEdit::Of(findField_->lineEdit())) kana->Commit();
      Find();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CWordlistEditor::keyPressEvent(QKeyEvent* event) {
  // QDialog itself answers Escape with reject(), so the key is taken here before the base class
  // sees it.
  if (event->key() == Qt::Key_Escape) {
    close();  // through the save question, as the close box
    return;
  }
  QDialog::keyPressEvent(event);
}

void CWordlistEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TileSkin(painter, rect(), skin::kBluePaper);
}

}  // namespace tallomere
