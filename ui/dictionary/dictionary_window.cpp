/*
 * Shows one dictionary word in a tool window of fixed size, with a find box, a list of
 * neighbouring words and buttons for marks, voice and editing. ShowWord loads a record into
 * shown_, from which the text boxes, marks and drawn area are refreshed; CheckVoice and
 * FillWordList then follow it. Find and a pick in the list both end in SelectEntry, which checks
 * the entry against the stored spelling before showing it. The filling_ flag keeps the list's own
 * signals out while it is rebuilt. Work in other windows goes through windows_, and closing only
 * hides the window, so its word and history remain.
 */
#include "ui/dictionary/dictionary_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>

#include "base/language.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/new_word.h"
#include "dictionary/pronunciation.h"
#include "dictionary/word_list_around.h"
#include "profile/norl_doc.h"
#include "study/study_actions.h"
#include "ui/controls/cut_text_tips.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/painter_pronunciation_canvas.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/text_fields.h"
#include "ui/controls/word_texts.h"
#include "voice/voice_recorder.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace {

constexpr int kPronunciationSize = 18;
constexpr const char* kBoxStyle = "background: palette(light);";

// Reads the modifiers as Qt last saw them in an event, which fits its use inside click handlers.
bool ShiftHeld() { return QApplication::keyboardModifiers() & Qt::ShiftModifier; }

const char* SpellingFace() {
  return Program().languageIndex == kMongolian ? "Danzan Times New Roman" : "Times New Roman";
}

}  // namespace

// The drawn word: spelling, "{pronunciation}", the part-of-speech ellipse and
// the origin, at the window's own coordinates. A spelling or origin longer
// than the area is cut there with an ellipsis, and the area's tooltip then
// shows both whole.
class CDictionaryWindow::WordArea final : public QWidget {
 public:
  // In window coordinates, as are the offsets in paintEvent: x runs from 10 to 359 and y from 37
  // to 99.
  static constexpr QRect kArea{10, 37, 350, 63};
  static constexpr int kTextLeft = 13;
  // QRect::right() is the last column inside, 10 + 350 - 1 = 359, so one is added back: 360 - 13
  // leaves 347 pixels for text.
  static constexpr int kTextWidth = kArea.right() + 1 - kTextLeft;

  // Keeps a reference to the window's shown_ instead of a copy. Assigning a new word there is
  // enough to change what is drawn, provided WordShown() is called afterwards.
  WordArea(const CNorlVoca& word, QWidget* parent) : QWidget(parent), word_(word) {
    setGeometry(kArea);
    setObjectName(QStringLiteral("WordArea"));
  }

  // Call after each change of the word. It measures with the same fonts and width as paintEvent,
  // so the tooltip appears exactly when the spelling or the origin is cut there; the pronunciation
  // and the ellipse do not count.
  void WordShown() {
    const QString spelling = WordText(word_.spelling);
    const QString origin = WordText(word_.origin);
    const bool cut = QFontMetrics(SpellingFont()).horizontalAdvance(spelling) > kTextWidth ||
                     QFontMetrics(OriginFont()).horizontalAdvance(origin) > kTextWidth;
    setToolTip(!cut               ? QString()
               : origin.isEmpty() ? spelling
                                  : spelling + QLatin1Char('\n') + origin);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Lets the drawing below use window coordinates: the point (13, 39) lands at (3, 2) in this
    // widget.
    p.translate(-kArea.topLeft());
    p.setPen(Qt::black);
    const QFont spellingFont = SpellingFont();
    const QFontMetrics spellingMetrics(spellingFont);
    p.setFont(spellingFont);
    const QString spelling =
        spellingMetrics.elidedText(WordText(word_.spelling), Qt::ElideRight, kTextWidth);
    // drawText places the baseline, so the ascent is added to put the top of the text at 39.
    p.drawText(kTextLeft, 39 + spellingMetrics.ascent(), spelling);
    // Measured on the text as drawn, after any cut. A spelling 100 pixels wide puts the next part
    // at 13 + 100 + 20 = 133.
    int x = kTextLeft + spellingMetrics.horizontalAdvance(spelling) + 20;
    if (!word_.pronunciation.empty()) {
      CPainterPronunciationCanvas canvas(p);
      // Moving x by the drawn width makes the ellipse follow the pronunciation; without one, the
      // ellipse follows the spelling directly, at 133 + 7 = 140 in the example above.
      x += DrawPronunciation(canvas, x, 43, kPronunciationSize, "{" + word_.pronunciation + "}")
               .width;
    }
    if (word_.partBits != 0) {
      const QRect ellipse(x + 7, 47, 33, 12);
      p.setBrush(Qt::black);
      p.drawEllipse(ellipse);
      p.setPen(Qt::white);
      p.setFont(FaceFont("Arial", -10, QFont::Bold));
      // Only the text's rectangle is raised by two pixels; the ellipse stays where it was drawn.
      p.drawText(ellipse.translated(0, -2), Qt::AlignCenter,
                 QString::fromLatin1(PartsToText(word_.partBits)));
      // The origin below is drawn with this pen and would otherwise come out white.
      p.setPen(Qt::black);
    }
    if (!word_.origin.empty()) {
      const QFont originFont = OriginFont();
      const QFontMetrics originMetrics(originFont);
      p.setFont(originFont);
      p.drawText(kTextLeft, 63 + originMetrics.ascent(),
                 originMetrics.elidedText(WordText(word_.origin), Qt::ElideRight, kTextWidth));
    }
  }

 private:
  static QFont SpellingFont() { return FaceFont(SpellingFace(), -20, QFont::Bold); }
  static QFont OriginFont() { return FaceFont("Arial", -12); }

  const CNorlVoca& word_;
};

// The order matters in places: BuildMenu makes the action that ApplySize checks, and the controls
// must exist before ShowWord fills them. Child widgets belong to the window through their parent.
CDictionaryWindow::CDictionaryWindow(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      doc_(doc),
      windows_(windows),
      findBox_(new QComboBox(this)),
      memo_(new CSkinButton(QStringLiteral("*"), this)),
      register_(new CSkinButton(QStringLiteral("R"), this)),
      menuButton_(new CSkinButton(QStringLiteral("M"), this)),
      voice_(new CSkinButton(QStringLiteral("V"), this)),
      edit_(new CSkinButton(QStringLiteral("E"), this)),
      check_(new CSkinButton(QStringLiteral("i"), this)),
      master_(new CSkinButton(QStringLiteral("m"), this)),
      area_(new WordArea(shown_, this)),
      list_(new QListWidget(this)),
      meanings_(MakeTextField(this)),
      examples_(MakeTextField(this)),
      reference_(MakeLineField(this)),
      chooser_(ChooseFileWithDialog) {
  setObjectName(QStringLiteral("DictionaryWindow"));
  setWindowTitle(QStringLiteral("Dictionary"));
  // The voice recorder opened from here plays nothing at first.
  setProperty(kRecorderOpenerProperty, static_cast<int>(RecorderOpener::kDictionaryWindow));
  InitUiResources();

  findBox_->setObjectName(QStringLiteral("FindBox"));
  findBox_->setEditable(true);
  // Replaces the line edit that setEditable() made, so it has to come before the event filter is
  // installed on lineEdit().
  findBox_->setLineEdit(MakeLineField(findBox_, FieldKind::kComboEdit));
  // Only PutIntoHistory may add entries, because historyKeys_ has to match the box row by row.
  findBox_->setInsertPolicy(QComboBox::NoInsert);
  findBox_->setGeometry(10, 10, 280, 24);
  // Enter is the window's own (the box would also pick a history entry).
  findBox_->lineEdit()->installEventFilter(this);
  // The activated signal comes from a user's pick and not from setCurrentIndex(), so
  // PutIntoHistory does not start another search.
  connect(findBox_, &QComboBox::activated, this, [this] { Find(); });
  setFocusProxy(findBox_);

  // The height also chooses the skin: 24 takes the square one, anything else the lower one of 20
  // pixels.
  struct Placed {
    CSkinButton* button;
    int x, y, height;
    const char* tip;
  };
  for (const Placed& b :
       {Placed{memo_, 295, 10, 24, "Word Memo"},
        Placed{register_, 330, 10, 24, "Register New Word"},
        Placed{menuButton_, 365, 10, 24, "Menu"},
        Placed{voice_, 400, 10, 24, "Voice Pronunciation"}, Placed{edit_, 400, 37, 24, "Edit Data"},
        Placed{check_, 400, 64, 20, "Check Mark"}, Placed{master_, 400, 85, 20, "Master Mark"}}) {
    b.button->move(b.x, b.y);
    if (b.height == 24)
      b.button->SetSkin(skin::kSquareYellow.x, skin::kSquareYellow.y, 33, 24, 3, 2);
    else
      b.button->SetSkin(skin::kColumnYellow.x, skin::kColumnYellow.y, 33, 20, 4, 2);
    b.button->setToolTip(QString::fromLatin1(b.tip));
    b.button->setFocusPolicy(Qt::NoFocus);
  }
  // Works on the text in the find box, which need not be the word shown.
  connect(memo_, &QAbstractButton::clicked, this, [this] {
    const std::string text = FindText();
    if (!text.empty()) windows_.AddWordMemo(text);
  });
  // Passes kNoWord with the find text, even an empty one, while the edit button below passes the
  // shown word with its number.
  connect(register_, &QAbstractButton::clicked, this,
          [this] { windows_.OpenWordEditor(FindText(), kNoWord, this); });
  connect(edit_, &QAbstractButton::clicked, this, [this] {
    if (!shown_.spelling.empty()) windows_.OpenWordEditor(shown_.spelling, shown_.number, this);
  });
  connect(voice_, &QAbstractButton::clicked, this, &CDictionaryWindow::VoiceCommand);
  connect(check_, &QAbstractButton::clicked, this, [this] { ToggleMark(false); });
  connect(master_, &QAbstractButton::clicked, this, [this] { ToggleMark(true); });
  BuildMenu();
  connect(menuButton_, &QAbstractButton::clicked, this,
          [this] { menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });

  list_->setObjectName(QStringLiteral("WordList"));
  list_->setGeometry(440, 10, 150, 175);
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new CCutTextTips(list_));  // a long spelling shows whole on a hover
  // Clearing and filling the list also change the current entry, the former with a null item; both
  // are kept from SelectEntry here.
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (!filling_ && item) SelectEntry(item);
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, &CDictionaryWindow::OpenEntry);
  // Set once at construction, unlike the face of the drawn spelling, which is asked for again at
  // each paint.
  if (Program().languageIndex == kMongolian) {
    findBox_->setFont(FaceFont("Danzan Arial", 14));
    list_->setFont(FaceFont("Danzan Arial", 14));
  }

  meanings_->setObjectName(QStringLiteral("MeaningsBox"));
  examples_->setObjectName(QStringLiteral("ExamplesBox"));
  reference_->setObjectName(QStringLiteral("ReferenceBox"));
  meanings_->setGeometry(10, 112, 420, 73);
  examples_->setGeometry(10, 195, 580, 90);
  reference_->setGeometry(10, 295, 580, 25);
  for (QWidget* box : std::initializer_list<QWidget*>{meanings_, examples_, reference_})
    box->setStyleSheet(QString::fromLatin1(kBoxStyle));
  // Tab moves on from the two boxes of several lines instead of being typed.
  for (QPlainTextEdit* box : {meanings_, examples_}) box->setTabChangesFocus(true);
  ApplySize();
  // CheckVoice returns without touching the button when the sound is off, so the disabled state
  // has to be set first.
  voice_->setEnabled(false);
  ShowWord(0);
  CheckVoice(false);
}

// Finds a button by the caption given in the constructor. Case matters: 'M' is the menu and 'm'
// the master mark. Any other character gives nullptr.
CSkinButton* CDictionaryWindow::Button(char caption) const {
  switch (caption) {
    case '*':
      return memo_;
    case 'R':
      return register_;
    case 'M':
      return menuButton_;
    case 'V':
      return voice_;
    case 'E':
      return edit_;
    case 'i':
      return check_;
    case 'm':
      return master_;
    default:
      return nullptr;
  }
}

void CDictionaryWindow::BuildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("DictionaryMenu"));
  extendedAction_ = menu_->addAction(QStringLiteral("&Extended Size"));
  extendedAction_->setCheckable(true);
  // Uses triggered and not toggled: ApplySize calls setChecked(), which emits only the latter, so
  // the handler does not call itself. The new size comes from doc_, not from the check mark.
  connect(extendedAction_, &QAction::triggered, this,
          [this] { SetExtendedSize(!doc_.dictionaryExtended); });
  connect(menu_->addAction(QStringLiteral("&Refresh Dictionary(DB)...")), &QAction::triggered, this,
          [this] {
            // Only a result of 0 reloads the word and the list; after any other they stay as they
            // are.
            if (RefreshDictionary() == 0) ShowDictionaryWord(shown_.number);
          });
  connect(menu_->addAction(QStringLiteral("&Import *.DDF...")), &QAction::triggered, this, [this] {
    if (CDdfDialog::RunImport(this, chooser_)) AfterImport();
  });
  connect(menu_->addAction(QStringLiteral("E&xport Data to *.DDF...")), &QAction::triggered, this,
          [this] { CDdfDialog::RunExport(this, chooser_); });
}

// Loads the shown word again by its number, since the import may have changed its record and the
// words around it.
void CDictionaryWindow::AfterImport() {
  ShowDictionaryWord(shown_.number);
  windows_.WordsChanged();  // the screen's word may have taken values from the file
}

// The document is marked modified only for a real change, but the size is applied in either case.
void CDictionaryWindow::SetExtendedSize(bool extended) {
  if (doc_.dictionaryExtended != extended) {
    doc_.dictionaryExtended = extended;
    doc_.SetModified();
  }
  ApplySize();
}

// Takes doc_.dictionaryExtended as the one source for the menu check, the two lower boxes and the
// height. ShowWord fills those boxes even while they are hidden, so a change of size needs no
// reload.
void CDictionaryWindow::ApplySize() {
  const bool extended = doc_.dictionaryExtended;
  extendedAction_->setChecked(extended);
  examples_->setVisible(extended);
  reference_->setVisible(extended);
  setFixedSize(kWidth, extended ? kExtendedHeight : kShortHeight);
}

std::string CDictionaryWindow::FindText() {
  // Romaji still pending go in first: the buttons take no focus, so a click on
  // one does not end the typing the way leaving the box does.
  if (CKanaEdit* kana = CKanaEdit::Of(findBox_->lineEdit())) kana->Commit();
  // Text that WordBytes cannot convert becomes an empty string, which Find and the memo button
  // treat as nothing to do.
  return TrimmedSpelling(WordBytes(findBox_->currentText()).value_or(std::string()));
}

// --- Showing a word ---------------------------------------------------------

void CDictionaryWindow::ShowDictionaryWord(WordNumber number, int x, int y, bool play) {
  // A negative coordinate leaves the window where it is; ShowFor passes -1 for both.
  if (x >= 0 && y >= 0) move(x, y);
  ShowWord(number);
  CheckVoice(play);
  // Uses the number in shown_ and not the parameter, because ShowWord may have replaced an
  // unusable number with 0.
  FillWordList(shown_.number, shown_.spelling);
}

// Loads a word and refreshes all that displays it except the list and the voice button, which the
// callers handle. Numbers outside the range, kNoWord included, are shown as word 0.
void CDictionaryWindow::ShowWord(WordNumber number) {
  if (number == kNoWord || number >= kMaxWords) number = 0;
  CNorlVoca word;
  if (word.Load(number) != WordIo::kOk) {
    // A failed load shows an empty word instead of leaving the old one or a half-read record. It
    // keeps its number, so a later WordChanged for that number still reloads it.
    word = CNorlVoca();
    word.number = number;
  }
  shown_ = word;
  ShowMarks();
  // An empty word leaves the history and the find text untouched.
  if (!shown_.spelling.empty()) PutIntoHistory(WordText(shown_.spelling));
  QString meanings = WordText(shown_.meaning);
  // The break goes in only after a first meaning, so a second one standing alone starts on the top
  // line.
  if (!shown_.meaning.empty()) meanings += QStringLiteral("\r\n");
  meanings += WordText(shown_.meaning2);
  meanings_->setPlainText(meanings);
  QString examples;
  for (const std::string* example : {&shown_.example, &shown_.example2})
    if (!example->empty()) examples += WordText(*example) + QStringLiteral("\r\n");
  examples_->setPlainText(examples);
  reference_->setText(WordText(shown_.reference));
  reference_->setCursorPosition(0);  // a long reference from its start, not its end
  // Has to follow the assignment to shown_, which the area reads by reference.
  area_->WordShown();
  if (isMinimized()) showNormal();
}

// Without a spelling or an open record store the default record is used. The buttons are enabled
// by the spelling alone; ToggleMark checks the store again.
void CDictionaryWindow::ShowMarks() {
  const bool hasSpelling = !shown_.spelling.empty();
  StudyRecord record;
  if (hasSpelling && doc_.StudyRecords().IsOpen())
    record = ReadStudyRecord(doc_.StudyRecords(), shown_.number);
  check_->SetToggle(hasSpelling && record.checkMark == 1);
  master_->SetToggle(hasSpelling && record.masterMark == 1);
  check_->setEnabled(hasSpelling);
  master_->setEnabled(hasSpelling);
}

void CDictionaryWindow::PutIntoHistory(const QString& text) {
  // The history grows for the whole run: its entries are compared through
  // their case-folded copies, kept in the box's order.
  const QString key = text.toCaseFolded();
  // An entry that differs only in case is replaced and moves to the top: with "run", "Cat", "dog",
  // adding "cat" removes row 1 and gives "cat", "run", "dog".
  if (const auto it = std::find(historyKeys_.begin(), historyKeys_.end(), key);
      it != historyKeys_.end()) {
    findBox_->removeItem(static_cast<int>(it - historyKeys_.begin()));
    historyKeys_.erase(it);
  }
  // The text and its key both go in at position 0; a change to one list without the other would
  // make the search above remove the wrong row.
  findBox_->insertItem(0, text);
  historyKeys_.insert(historyKeys_.begin(), key);
  // Puts the new entry into the line edit, whose text the selection below measures.
  findBox_->setCurrentIndex(0);
  // Selected from its end back to its start, so that a spelling longer than
  // the box shows from its start.
  QLineEdit* edit = findBox_->lineEdit();
  edit->setSelection(static_cast<int>(edit->text().size()), -static_cast<int>(edit->text().size()));
}

void CDictionaryWindow::CheckVoice(bool play) {
  // With the sound off nothing is played and the voice button keeps its present state.
  if (!doc_.soundOn) return;
  // A word without a voice can still be heard through the synthesizer.
  const bool heard = !shown_.spelling.empty() && CanHearWord(shown_.spelling);
  if (play && heard) PlayWordVoice(shown_.spelling, 0);
  voice_->setEnabled(heard);
}

// Rebuilds the list around a number or, with kNoWord, around a spelling. Both are remembered so
// that WordChanged can build the same list again. The result tells whether the word was found;
// showing it is left to the caller.
bool CDictionaryWindow::FillWordList(WordNumber number, const std::string& spelling) {
  listNumber_ = number;
  listSpelling_ = spelling;
  const WordListAround around = ListWordsAround(number, spelling);
  // Without the flag, clear() and setCurrentRow() would reach SelectEntry in the middle of the
  // filling, which loads a word, plays its voice and may refill the list again.
  filling_ = true;
  list_->clear();
  for (const ListedWord& word : around.words) {
    auto* item = new QListWidgetItem(WordText(word.spelling), list_);
    // The number stays with the text so that SelectEntry can compare the listed spelling with the
    // stored one.
    item->setData(Qt::UserRole, word.number);
  }
  if (around.selected >= 0) list_->setCurrentRow(around.selected);
  filling_ = false;
  return around.found;
}

void CDictionaryWindow::Find() {
  const std::string text = FindText();
  if (text.empty()) return;
  // The text enters the history even when no word is found. If the word then shown differs from it
  // only in case, ShowWord puts the stored spelling in its place.
  PutIntoHistory(WordText(text));
  // SelectEntry is called directly because filling_ has held back the list's signal. When nothing
  // is found, the list moves to the neighbourhood of the text and the shown word stays.
  if (FillWordList(kNoWord, text)) SelectEntry(list_->currentItem());
}

// Changes only the text: no search starts and the history is not touched.
void CDictionaryWindow::SetFindText(const std::string& text) {
  findBox_->setEditText(WordText(text));
}

void CDictionaryWindow::SelectEntry(QListWidgetItem* item) {
  const auto number = static_cast<WordNumber>(item->data(Qt::UserRole).toUInt());
  const std::string listed = WordBytes(item->text()).value_or(std::string());
  // The list is a snapshot, so the number may by now lead to another spelling. Such an entry is
  // handed to RepairEntry and the list is built again, with the shown word left alone.
  if (GetSpelling(number) != listed) {
    RepairEntry(number, listed);
    // This deletes the entry that item points to, so item must not be used afterwards; listed is a
    // copy and stays valid.
    FillWordList(kNoWord, listed);
    return;
  }
  ShowWord(number);
  CheckVoice(true);
}

// Works from the entry itself and not from shown_, so it opens the word that was double-clicked.
void CDictionaryWindow::OpenEntry(QListWidgetItem* item) {
  const auto number = static_cast<WordNumber>(item->data(Qt::UserRole).toUInt());
  const std::string spelling = WordBytes(item->text()).value_or(std::string());
  if (spelling.empty()) return;
  if (ShiftHeld())
    windows_.OpenVoiceRecorder(spelling, findBox_);  // the find box gets the focus back
  else
    windows_.OpenWordEditor(spelling, number, this);
}

// Shift opens the recorder whether or not the sound is on; only playing depends on soundOn.
void CDictionaryWindow::VoiceCommand() {
  if (shown_.spelling.empty()) return;
  if (ShiftHeld())
    windows_.OpenVoiceRecorder(shown_.spelling, findBox_);
  else if (doc_.soundOn)
    PlayWordVoice(shown_.spelling, 0);
}

// The change is made through a study action, and ShowMarks then reads the record back, so the
// buttons show what is stored and not merely what was clicked.
void CDictionaryWindow::ToggleMark(bool master) {
  if (shown_.spelling.empty() || !doc_.StudyRecords().IsOpen()) return;
  StudyContext context = doc_.MakeStudyContext();
  ApplyStudyAction(
      context, shown_.number,
      master ? StudyAction::kToggleMasterFromDictionary : StudyAction::kToggleCheckFromDictionary);
  doc_.SetModified();
  ShowMarks();
}

// --- Showing and hiding -------------------------------------------------------

void CDictionaryWindow::ShowFor(WordNumber currentWord) {
  // The voice is asked for only when there is no current word; with one, the window opens
  // silently.
  ShowDictionaryWord(currentWord, -1, -1, currentWord == kNoWord);
  // Takes up the size held in the document at this moment, since it can differ from the one last
  // applied.
  ApplySize();
  show();
  raise();
  activateWindow();
  findBox_->setFocus();
}

// Brings the window up to date after a word was changed. A hidden window ignores the call, as
// ShowFor loads the word and list again anyway. For another word only the list may change; for the
// shown word the record is reloaded first.
void CDictionaryWindow::WordChanged(WordNumber number) {
  if (!isVisible()) return;
  if (number != shown_.number) {
    // A listed word that changed is listed again with its new spelling, so
    // that picking it does not look like a broken entry.
    for (int row = 0; row < list_->count(); ++row)
      if (list_->item(row)->data(Qt::UserRole).toUInt() == number) {
        // The refill is centred on the shown word, not on the one that changed.
        FillWordList(shown_.number, shown_.spelling);
        return;
      }
    // One registered (or respelt) elsewhere joins the list where it was filled
    // when its place is there; an entry selected there is the shown word's or
    // none. A list it does not join stays as it is, scrolled where it was.
    if (GetSpelling(number).empty()) return;
    // Computed apart from the widget first, so a word that has no place there causes no refill and
    // no jump in scrolling.
    const std::vector<ListedWord> around = ListWordsAround(listNumber_, listSpelling_).words;
    if (std::none_of(around.begin(), around.end(),
                     [number](const ListedWord& word) { return word.number == number; }))
      return;
    const std::string spelling = listSpelling_;
    FillWordList(listNumber_, spelling);
    if (const QListWidgetItem* item = list_->currentItem();
        item && item->data(Qt::UserRole).toUInt() != shown_.number) {
      // Removing the selection is also a change of the current entry, so the flag covers it as it
      // does a filling.
      filling_ = true;
      list_->setCurrentRow(-1);
      filling_ = false;
    }
    return;
  }
  // Copied before ShowWord overwrites shown_. The comparison below rebuilds the list only for a
  // new spelling, so other edits leave it as it stands.
  const std::string before = shown_.spelling;
  ShowWord(number);
  CheckVoice(false);
  if (!shown_.spelling.empty()) {
    if (shown_.spelling != before) FillWordList(number, shown_.spelling);
    return;
  }
  // The shown word was deleted: the list again at the find text, the word
  // found exactly shown.
  if (FillWordList(kNoWord, FindText()) && list_->currentItem()) SelectEntry(list_->currentItem());
}

bool CDictionaryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == findBox_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and the keypad's Enter are separate keys in Qt. Returning true ends the event here,
    // so neither the combo box nor keyPressEvent starts a second search.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Find();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CDictionaryWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  TileSkin(p, rect(), skin::kYellowPaper);
  QWidget::paintEvent(event);
}

// Receives the keys that the focused child did not use. Escape goes through close() and so ends in
// closeEvent, which only hides the window.
void CDictionaryWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Find is the window's default command: an Enter the list or the
      // reference box leaves alone finds the find text.
      Find();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void CDictionaryWindow::closeEvent(QCloseEvent* event) {
  // Refusing the event keeps the window object alive with its history and list; the hidden signal
  // tells listeners that it has gone from the screen.
  event->ignore();
  hide();
  emit hidden();
}

}  // namespace tallomere
