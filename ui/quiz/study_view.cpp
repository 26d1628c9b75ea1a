/*
 * Runs the test screen: it asks word questions in three styles, takes answers from buttons, keys
 * and two text boxes, and shows how they were judged. The session decides what is asked, what an
 * input means and which parts are visible; the view passes input to it and acts on the results in
 * ShowAnswer and ShowAsked. LayOut places the texts of the current question. ShowState then shows
 * or hides them, places the signs and the exercise box and sizes the page, so it has to follow
 * each LayOut.
 */
#include "ui/quiz/study_view.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include "base/code_page.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "quiz/quiz_files.h"
#include "ui/controls/badge_label.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/pointers.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/text_fields.h"
#include "ui/controls/window_keys.h"
#include "ui/controls/word_label.h"
#include "ui/controls/word_texts.h"
#include "ui/quiz/print_test_file_dialog.h"
#include "ui/quiz/test_options_dialog.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace {

// Display-font entries of the screen's texts.
namespace entry {
// These numbers index doc_.fonts and, through MakeFonts, fonts_ and colours_. They must stay in
// the order of the document's display fonts: entry 2, for instance, is the row "(Test1) Origin" of
// Font Setup.
constexpr int kTest1Word = 0;
constexpr int kTest1Pronunciation = 1;
constexpr int kTest1Origin = 2;
constexpr int kTest1Meaning = 3;
constexpr int kTest1Meaning2 = 4;
constexpr int kTest2Meaning = 5;
constexpr int kTest2Meaning2 = 6;
constexpr int kTest2Word = 7;
constexpr int kTest2Pronunciation = 8;
constexpr int kTest3Meaning = 9;
constexpr int kTest3Meaning2 = 10;
constexpr int kTest3Answer = 11;
constexpr int kTest3Pronunciation = 12;
constexpr int kTest3Example = 13;
constexpr int kTest3Example2 = 14;
constexpr int kTest3Reference = 15;
}  // namespace entry

constexpr int kPlayableText = CWordLabel::kVoiceWord;
constexpr int kUnpickableText = CWordLabel::kNoPicking;
constexpr int kPlayLabel = CWordLabel::kPlayLabel;

constexpr QRect kQButton(5, 8, 52, 24);
constexpr QRect kIndexBox(14, 40, 38, 15);
constexpr int kChoiceSize = 35;
constexpr int kButtonX = 30;
constexpr int kHolderX = 70;
constexpr int kBelowAnswerBox = 10;  // at least, between the answer box and the answer word
constexpr QSize kAnsSize(57, 27);
constexpr int kAnswerBoxX = 140;
constexpr int kAnswerBoxWidth = 270;
constexpr int kAnsX = 75;
constexpr int kSignSize = 22;
constexpr int kExerciseCharWidth = 13;
constexpr int kExerciseHeight = 20;
constexpr int kPronunciationGap = 25;
constexpr int kRightMargin = 10;
constexpr int kTest2ChoicesTop = 50;
constexpr const char* kClickHere = "Click Here!";

// Typed text leaves Qt as UTF-8 and is turned into the program's own encoding before the session
// judges it.
std::string FromQt(const QString& text) { return FromUtf8OrQuestionMarks(text.toStdString()); }

// Each test names the one display that leaves its line out, so a display of both lines passes both
// tests.
bool ShowsLine1(MeaningDisplay d) { return d != MeaningDisplay::kSecondOnly; }
bool ShowsLine2(MeaningDisplay d) { return d != MeaningDisplay::kMeaningOnly; }

}  // namespace

// Each widget is made once and serves whichever test style is chosen later. All of them have to
// exist before MakeFonts, LayOut and ShowState at the end, which use them without a null check. No
// question is asked here.
CStudyView::CStudyView(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent)
    : QScrollArea(parent),
      doc_(doc),
      windows_(windows),
      session_(doc.MakeStudyContext(), TestScreenOptions(doc.StoredTestOptions())) {
  setObjectName(QStringLiteral("TestScreen"));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // ShowState sizes the page from the laid-out content, so the scroll area must not stretch it to
  // the viewport.
  setWidgetResizable(false);
  page_ = new QWidget;
  page_->setObjectName(QStringLiteral("TestPage"));
  page_->setCursor(ProgramPointer());
  page_->installEventFilter(this);
  // The scroll area takes ownership of the page, and with it of the widgets made as its children.
  setWidget(page_);
  session_.SetVoiceLookup(
      [this](std::string_view spelling) { return HasVoice(std::string(spelling)); });

  qButton = new CSkinButton(QStringLiteral("Q"), page_);
  qButton->SetSkin(skin::kOvalYellow, 0, 2);
  qButton->setGeometry(kQButton);
  // The button takes no focus, so after a click the digit keys and Space still reach
  // keyPressEvent.
  qButton->setFocusPolicy(Qt::NoFocus);
  qButton->setToolTip(QStringLiteral("New Question"));
  connect(qButton, &QAbstractButton::clicked, this, &CStudyView::NewQuestion);

  indexBox = new QLabel(page_);
  indexBox->setGeometry(kIndexBox);
  indexBox->setAlignment(Qt::AlignCenter);
  indexBox->setStyleSheet(
      QStringLiteral("QLabel { background: #fffdf0; color: #000066; border: 1px solid #a08850; "
                     "font: bold 11px; }"));

  for (std::size_t k = 0; k < 4; ++k) {
    choiceButton[k] = new CSkinButton(QString::number(k + 1), page_);
    choiceButton[k]->SetSkin(skin::kCircleYellow, 0, 2);
    choiceButton[k]->resize(kChoiceSize, kChoiceSize);
    choiceButton[k]->setFocusPolicy(Qt::NoFocus);
    choiceButton[k]->installEventFilter(this);
    // Copied into the lambda by value, as k has moved on by the time of a click. The third button
    // has the caption 3 and the number kFirstChoiceButton + 2.
    const int button = kFirstChoiceButton + static_cast<int>(k);
    connect(choiceButton[k], &QAbstractButton::clicked, this, [this, button] {
      ClickAnswer(button, false, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    choiceLine1[k] = MakeLabel();
    choiceLine2[k] = MakeLabel();
    choiceHolder[k] = MakeLabel();
  }
  line1 = MakeLabel();
  line2 = MakeLabel();
  pronunciation = MakeLabel();
  clickHere = MakeLabel();
  answerWord = MakeLabel();
  answerPronunciation = MakeLabel();
  example = MakeLabel();
  example2 = MakeLabel();
  reference = MakeLabel();

  answerBox = MakeLineField(page_, FieldKind::kAnswer);
  answerBox->installEventFilter(this);
  ansButton = new CSkinButton(QStringLiteral("Ans"), page_);
  ansButton->SetSkin(skin::kRoundedYellow, 0, 0);
  ansButton->resize(kAnsSize);
  ansButton->setFocusPolicy(Qt::NoFocus);  // Space is the screen's, not a click
  ansButton->installEventFilter(this);
  // The clicked signal says nothing about Shift, so the keyboard's state is read when the click
  // arrives.
  connect(ansButton, &QAbstractButton::clicked, this, [this] {
    ClickAnswer(kAnswerButton, false, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
  exerciseBox = MakeLineField(page_, FieldKind::kAnswer);
  exerciseBox->installEventFilter(this);

  const int marks[3] = {1, -1, 0};  // right: circle, wrong: cross, neutral: triangle
  // The order right, wrong, neutral is also that of the positions in ShowState, which pairs the
  // two by index.
  for (std::size_t s = 0; s < 3; ++s) {
    sign[s] = new CBadgeLabel(3, page_);
    sign[s]->SetMark(marks[s]);
    sign[s]->resize(kSignSize, kSignSize);
  }
  MakeFonts();
  LayOut();
  ShowState();
}

CStudyView::~CStudyView() = default;

// The label starts hidden because it has no text or place before LayOut. Its sound switch is a
// function, not a copied value, so it reads the document's setting as it stands at the time.
CWordLabel* CStudyView::MakeLabel() {
  auto* label = new CWordLabel(page_);
  label->hide();
  label->SetSoundSwitch([this] { return doc_.soundOn; });
  connect(label, &CWordLabel::notice, this, &CStudyView::OnLabelNotice);
  return label;
}

// Refreshes the cached fonts and colours, but of the widgets only the answer box gets its font
// here. The labels take theirs in PlaceLine and PlaceBox, so a LayOut has to follow before a
// change shows.
void CStudyView::MakeFonts() {
  for (std::size_t i = 0; i < kFontCount; ++i) {
    fonts_[i] = DisplayFont(doc_.fonts[i]);
    colours_[i] = FontColour(doc_.fonts[i]);
  }
  answerBox->setFont(fonts_[entry::kTest3Answer]);
}

// --- IScreen ---------------------------------------------------------------

std::uint16_t CStudyView::ScreenCommand() const { return cmd::kTest; }

// True means that the command belongs to this screen, even when it came to nothing, as with a
// cancelled options dialog. Other commands return false and are left to the caller.
bool CStudyView::OnCommand(std::uint16_t command) {
  using namespace cmd;
  switch (command) {
    case kTestOptions:
    case kScreenOptions:
      TestOptions();
      return true;
    case kPreviousQuestion:
      PreviousQuestion();
      return true;
    case kNextQuestion:
      NextQuestion();
      return true;
    case kCheckMark:
      ToggleCheck();
      return true;
    case kMasterMark:
      ToggleMaster();
      return true;
    case kPrintTest:
      PrintTestFile();
      return true;
    case kPlayVoice:
      PlayVoice(session_.Current().answerWord);
      return true;
    case kVoiceRecorder:
      windows_.OpenVoiceRecorder(session_.Current().answerWord, this);
      return true;
    default:
      return false;
  }
}

bool CStudyView::IsCommandEnabled(std::uint16_t command) const {
  using namespace cmd;
  const Question& q = session_.Current();
  switch (command) {
    case kTestOptions:
    case kScreenOptions:
    case kPrintTest:
      return true;
    case kPreviousQuestion:
      return session_.CanGoPrevious();
    case kNextQuestion:
      return session_.CanGoNext();
    case kCheckMark:
    case kMasterMark:
      return session_.MarksEnabled();
    case kVoiceRecorder:
      return q.active;
    case kPlayVoice: {
      // Never gives the answer away: Test2 only after the answer, Test3 after
      // it or when the voice is the question.
      if (!q.active || !doc_.soundOn || !HasVoice(q.answerWord)) return false;
      switch (session_.Options().style) {
        // Test1 asks with the word itself, so hearing it gives nothing away.
        case TestStyle::kTest1:
          return true;
        case TestStyle::kTest2:
          return q.answered;
        case TestStyle::kTest3:
          return q.answered || session_.Options().voiceFirst;
      }
      return false;
    }
    default:
      return false;
  }
}

bool CStudyView::IsCommandChecked(std::uint16_t command) const {
  const Question& q = session_.Current();
  if (!q.active) return false;
  if (command == cmd::kCheckMark) return q.record.checkMark != 0;
  if (command == cmd::kMasterMark) return q.record.masterMark != 0;
  return false;
}

bool CStudyView::HasCurrentWord() const { return session_.Current().active; }

std::uint32_t CStudyView::CurrentWord() const {
  return HasCurrentWord() ? session_.Current().word : kNoWord;
}

// The order matters: LayOut measures with the fonts just made, and ShowState sizes the page from
// what LayOut placed.
void CStudyView::FontsChanged() {
  MakeFonts();
  LayOut();
  ShowState();
}

// An empty spelling is the sign of a deleted word, and then the screen is always laid out again.
// For a word that still exists this is done only when the session returns true. The command state
// signal is sent either way.
void CStudyView::WordChanged(std::uint32_t number) {
  // A word deleted from the dictionary leaves the words asked (and the
  // screen, when it is the question's).
  if (GetSpelling(number).empty()) {
    session_.RemoveDeletedWord(number);
    LayOut();
    ShowState();
  } else if (session_.WordChanged(number)) {
    LayOut();
    ShowState();
  }
  emit commandStateChanged();
}

// --- Options ---------------------------------------------------------------

void CStudyView::EnterScreen() {
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  TestOptions();
}

// Cancelling returns false and leaves the session, the stored options and the question shown as
// they were.
bool CStudyView::TestOptions() {
  CTestOptionsDialog dialog(session_.Options(), false, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  ApplyTestOptions(dialog.Options());
  return true;
}

// The session must take the options first, because LayOut, ShowState and ShowAsked read the style
// from it. The new question comes last, when the old one is already laid out for the new options.
void CStudyView::ApplyTestOptions(const QuizOptions& options) {
  session_.ApplyOptions(options);
  // The question shown stays when no new one can be made: laid out under the
  // new options, its texts are placed where they show now.
  LayOut();
  ShowState();
  doc_.SetStoredTestOptions(StoredFromTestOptions(options));
  NewQuestion();
}

// --- Questions and answers -------------------------------------------------

void CStudyView::SyncSound() { session_.SetSoundOn(doc_.soundOn); }

bool CStudyView::HasVoice(const std::string& spelling) const {
  return !spelling.empty() && IsVoiceStoreOpen() && CanHearWord(spelling);
}

// The word expected, not what was typed, sets the input mode. A first byte equal to kHiraganaRow
// selects hiragana; an empty word selects katakana. A box without kana input is left in its mode,
// and in each language the box ends up with the focus.
void CStudyView::PrepareInput(QLineEdit* box, const std::string& word) {
  if (Program().languageIndex == kJapanese) {
    // Kana typed as romaji: hiragana for a word of the hiragana row, else
    // katakana.
    if (CKanaEdit* kana = CKanaEdit::Of(box))
      kana->SetMode(!word.empty() && static_cast<unsigned char>(word[0]) == RomajiKana::kHiraganaRow
                        ? KanaMode::kHiragana
                        : KanaMode::kKatakana);
  } else if (Program().languageIndex == kKorean) {
    box->setAttribute(Qt::WA_InputMethodEnabled, true);
    box->setInputMethodHints(Qt::ImhNone);
  }
  box->setFocus();
}

// Does nothing when the sound is off, the spelling is empty or no voice store is open, so callers
// need not test for these themselves.
void CStudyView::PlayVoice(const std::string& spelling) {
  if (doc_.soundOn && !spelling.empty() && IsVoiceStoreOpen()) PlayWordVoice(spelling, 0);
}

void CStudyView::NewQuestion() {
  // The session has its own copy of the sound setting. It is refreshed before a question is asked
  // or an answer judged, as the document's setting may have changed since.
  SyncSound();
  ShowAsked(session_.NewQuestion());
}

// Shared by New Question, Previous, Next and an answer that leads on to another question. Only
// kAsked scrolls back to the top, lays out anew and moves the focus; the other outcomes keep the
// layout and just refresh what is visible.
void CStudyView::ShowAsked(const NewQuestionResult& asked) {
  // Every New Question empties the boxes, whatever it gives, of the romaji
  // still pending too: the toolbar's buttons take no focus, so the typing was
  // not ended, and its kana would go into the box of the question shown next.
  const auto empty = [](QLineEdit* box) {
    // Commit has to come before clear, which then removes the committed kana too. The other way
    // round it would land in the emptied box.
    if (CKanaEdit* kana = CKanaEdit::Of(box)) kana->Commit();
    box->clear();
  };
  empty(exerciseBox);
  if (session_.Options().style == TestStyle::kTest3) empty(answerBox);
  switch (asked.outcome) {
    case NewQuestionOutcome::kFailed:  // the question shown before stays
    case NewQuestionOutcome::kChoicesShown:
      ShowState();
      break;
    case NewQuestionOutcome::kAsked:
      verticalScrollBar()->setValue(0);
      horizontalScrollBar()->setValue(0);
      LayOut();
      ShowState();
      // Test3 is answered by typing, so its box gets the focus. The other styles are answered with
      // digit keys, which the screen itself must receive.
      if (session_.Options().style == TestStyle::kTest3)
        PrepareInput(answerBox, session_.Current().answerWord);
      else
        setFocus();
      if (asked.playVoice) PlayVoice(session_.Current().answerWord);
      break;
  }
  emit commandStateChanged();
}

// A choice button sends the exercise box's text along, the Ans button that of the answer box. Only
// Ans names a box to ShowAnswer, so kKeepFocus puts the focus back there and moves nothing for a
// choice.
void CStudyView::ClickAnswer(int button, bool doubleClick, bool shift) {
  SyncSound();
  const std::string text =
      button == kAnswerButton ? FromQt(answerBox->text()) : FromQt(exerciseBox->text());
  ShowAnswer(session_.Click(button, doubleClick, shift, text),
             button == kAnswerButton ? answerBox : nullptr);
}

void CStudyView::EnterInBox(QLineEdit* box, bool shift) {
  SyncSound();
  // Each box stands for a button number, by which the session tells the two apart.
  const int button = box == answerBox ? kAnswerButton : kExerciseButton;
  ShowAnswer(session_.Enter(button, shift, FromQt(box->text())), box);
}

// Carries out what the session made of a click or key; box may be null and is used only to give
// the focus back. kIgnored returns without a signal because nothing changed, and kNewQuestion
// returns early because ShowAsked sends the signal itself.
void CStudyView::ShowAnswer(const AnswerResult& result, QLineEdit* box) {
  const Question& q = session_.Current();
  switch (result.outcome) {
    case AnswerOutcome::kIgnored:
      return;
    case AnswerOutcome::kRight:
    case AnswerOutcome::kWrong:
      ShowState();
      // An exercise takes the focus before the rules for Test3 are looked at. Its input mode
      // follows the correct choice's word, the one to be typed.
      if (q.exerciseShown) {
        PrepareInput(exerciseBox, q.choiceWord[static_cast<std::size_t>(q.correct)]);
      } else if (session_.Options().style == TestStyle::kTest3) {
        // A wrong spelling keeps the box; a right one leaves it to Space.
        if (result.outcome == AnswerOutcome::kWrong)
          answerBox->setFocus();
        else
          setFocus();
      }
      if (result.playVoice) PlayVoice(q.answerWord);
      break;
    case AnswerOutcome::kNewQuestion:
      ShowAsked(result.next);
      return;
    case AnswerOutcome::kKeepFocus:
      if (box) box->setFocus();
      break;
    case AnswerOutcome::kOpenEditor: {
      // The question word (Test3) or the clicked choice's word.
      std::string spelling = q.answerWord;
      // In Test3 the loop does not run and the question word stays. Otherwise the word number
      // picks the spelling: a result equal to choices[2] gives choiceWord[2]. With no match the
      // question word is kept here too.
      for (std::size_t k = 0; k < 4 && session_.Options().style != TestStyle::kTest3; ++k)
        if (q.choices[k] == result.word) spelling = q.choiceWord[k];
      windows_.OpenWordEditor(spelling, result.word, this);
      break;
    }
    case AnswerOutcome::kShowInDictionary:
      // A later plain click: the clicked choice's word (Test3: the question
      // word) in the dictionary window.
      windows_.ShowInDictionary(result.word);
      break;
  }
  emit commandStateChanged();
}

void CStudyView::PreviousQuestion() {
  SyncSound();
  NewQuestionResult asked;
  // When the session returns false, asked is not read and the screen stays as it is.
  if (session_.PreviousQuestion(&asked)) ShowAsked(asked);
}

void CStudyView::NextQuestion() {
  SyncSound();
  NewQuestionResult asked;
  if (session_.NextQuestion(&asked)) ShowAsked(asked);
}

void CStudyView::ToggleCheck() {
  SyncSound();
  // Tested here as well as in IsCommandEnabled, because the plus key comes straight from
  // keyPressEvent without passing that check.
  if (!session_.MarksEnabled()) return;
  session_.ToggleCheck();
  ShowState();
  emit commandStateChanged();
}

void CStudyView::ToggleMaster() {
  SyncSound();
  if (!session_.MarksEnabled()) return;
  session_.ToggleMaster();
  ShowState();
  emit commandStateChanged();
}

// --- Layout ----------------------------------------------------------------

void CStudyView::PlaceLine(CWordLabel* label, int entry, const std::string& text, int x, int y,
                           int kind, const std::string& word) {
  label->SetFont(fonts_[static_cast<std::size_t>(entry)],
                 colours_[static_cast<std::size_t>(entry)]);
  label->SetTextAt(WordText(text), x, y, kind);
  // The word to play when this label is clicked, looked up in OnLabelNotice. An empty word makes
  // the label silent.
  words_[label] = word;
}

// Gives the label a box from kX0 to the right margin; in a viewport 600 wide the box ends at 590.
// The height passed is a mere 1, and callers read the label's geometry afterwards to find where it
// ends. A very narrow viewport still gives a width of 1.
void CStudyView::PlaceBox(CWordLabel* label, int entry, const std::string& text, int y, int kind,
                          const std::string& word) {
  const int right = viewport()->width() - kRightMargin;
  label->SetFont(fonts_[static_cast<std::size_t>(entry)],
                 colours_[static_cast<std::size_t>(entry)]);
  label->SetTextIn(WordText(text), QRect(kX0, y, std::max(1, right - kX0), 1), kind);
  words_[label] = word;
}

// Sets a label to the right of a word on the same baseline, though their fonts differ. A word at y
// 40 with an ascent of 30 has its baseline at 70, so a label with an ascent of 12 goes to y 58.
// The word must have been placed first, since its position and width are read here.
void CStudyView::PlaceAfter(CWordLabel* label, int entry, const std::string& text,
                            const CWordLabel* word, int wordEntry) {
  const QFontMetrics wordMetrics(fonts_[static_cast<std::size_t>(wordEntry)]);
  const QFontMetrics metrics(fonts_[static_cast<std::size_t>(entry)]);
  const int baseline = word->y() + wordMetrics.ascent();
  PlaceLine(label, entry, text, word->x() + word->width() + kPronunciationGap,
            baseline - metrics.ascent(), kUnpickableText, {});
}

// Places the texts of the current style without regard to what is visible. With no question
// displayed the content height is 0, and ShowState then falls back on the viewport's height. The
// word map is emptied first, so no label keeps the word of an earlier question.
void CStudyView::LayOut() {
  words_.clear();
  int bottom = 0;
  if (session_.Current().displayed) {
    switch (session_.Options().style) {
      case TestStyle::kTest1:
        bottom = LayOutTest1() + 10;
        break;
      case TestStyle::kTest2:
        bottom = LayOutTest2() + 10;
        break;
      case TestStyle::kTest3:
        bottom = LayOutTest3() + 20;
        break;
    }
  }
  contentHeight_ = bottom;
}

int CStudyView::LayOutTest1() {
  const Question& q = session_.Current();
  const MeaningDisplay display = session_.Options().display;
  const std::string word = session_.DisplayedWord(q.line1);
  // The text shown comes from DisplayedWord, while the word played is q.line1 itself.
  PlaceLine(line1, entry::kTest1Word, word, kX0, kY0, kPlayableText, q.line1);
  // Stands at the same spot as line1; the session's visibility flags decide what is seen there.
  PlaceLine(clickHere, entry::kTest1Word, kClickHere, kX0, kY0, kPlayLabel, {});
  PlaceAfter(pronunciation, entry::kTest1Pronunciation, q.pronunciation, line1, entry::kTest1Word);
  // QRect::bottom is the last row inside the rectangle: a label at y 40 with height 20 ends at 59,
  // and + 1 gives the first free row, 60.
  int bottom = line1->geometry().bottom() + 1;
  if (!q.line2.empty()) {
    PlaceBox(line2, entry::kTest1Origin, q.line2, bottom + 7, kPlayableText, q.line2);
    bottom = line2->geometry().bottom() + 1 + 15;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    // With bottom at 100 the choice starts at 110, its button fills rows 132 to 166 and its text
    // starts at 138. If the text is no taller than the button, bottom becomes 167 and the next
    // choice starts at 177.
    const int top = bottom + 10;
    choiceButton[k]->move(kButtonX, top + 22);
    PlaceLine(choiceHolder[k], entry::kTest1Meaning, q.choiceWord[k], kHolderX, top, kPlayableText,
              q.choiceWord[k]);
    // The choice word shown after the answer stands above the choice's lines:
    // in a meaning font taller than their usual gap they start below it.
    int y = std::max(top + 28, choiceHolder[k]->geometry().bottom() + 1);
    // Starts at y, so a choice without any line still has a valid lower edge.
    int textBottom = y;
    if (ShowsLine1(display) && !q.choiceLine1[k].empty()) {
      PlaceBox(choiceLine1[k], entry::kTest1Meaning, q.choiceLine1[k], y, kPlayableText,
               q.choiceLine1[k]);
      textBottom = choiceLine1[k]->geometry().bottom() + 1;
      y = textBottom + 3;
    }
    if (ShowsLine2(display) && !q.choiceLine2[k].empty()) {
      PlaceBox(choiceLine2[k], entry::kTest1Meaning2, q.choiceLine2[k], y, kPlayableText,
               q.choiceLine2[k]);
      textBottom = choiceLine2[k]->geometry().bottom() + 1;
    }
    bottom = std::max(choiceButton[k]->geometry().bottom() + 1, textBottom + 2);
  }
  return bottom;
}

// Here the meaning is the question and the words are the choices, so choiceLine1 carries a word
// and choiceLine2 its pronunciation on the same baseline. When the first meaning line is left out,
// y has not moved and the second line takes its place at the top.
int CStudyView::LayOutTest2() {
  const Question& q = session_.Current();
  const MeaningDisplay display = session_.Options().display;
  int bottom = kY0;
  int y = kY0;
  if (ShowsLine1(display) && !q.line1.empty()) {
    PlaceBox(line1, entry::kTest2Meaning, q.line1, y, kPlayableText, q.line1);
    bottom = line1->geometry().bottom() + 1;
    y = bottom + 3;
  }
  if (ShowsLine2(display) && !q.line2.empty()) {
    PlaceBox(line2, entry::kTest2Meaning2, q.line2, y, kPlayableText, q.line2);
    bottom = line2->geometry().bottom() + 1;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    // The first choice never starts above kTest2ChoicesTop: a question ending at 35 gives max(45,
    // 50) = 50. The later choices follow 10 pixels below the one before.
    const int top = k == 0 ? std::max(bottom + 10, kTest2ChoicesTop) : bottom + 10;
    choiceButton[k]->move(kButtonX, top + 22);
    PlaceLine(choiceLine1[k], entry::kTest2Word, session_.DisplayedWord(q.choiceLine1[k]), kX0,
              top + 28, kPlayableText, q.choiceWord[k]);
    PlaceAfter(choiceLine2[k], entry::kTest2Pronunciation, q.choiceLine2[k], choiceLine1[k],
               entry::kTest2Word);
    bottom =
        std::max(choiceButton[k]->geometry().bottom(), choiceLine1[k]->geometry().bottom()) + 1;
  }
  return bottom;
}

int CStudyView::LayOutTest3() {
  const Question& q = session_.Current();
  const MeaningDisplay display = session_.Options().display;
  PlaceLine(clickHere, entry::kTest3Meaning, kClickHere, kX0, kY0, kPlayLabel, {});
  // Gives the answer box a place below "Click Here!" when neither meaning line is placed;
  // otherwise it would have no question text to go by.
  int bottom = clickHere->geometry().bottom() + 1;
  int y = kY0;
  if (ShowsLine1(display) && !q.line1.empty()) {
    PlaceBox(line1, entry::kTest3Meaning, q.line1, y, kPlayableText, q.line1);
    bottom = line1->geometry().bottom() + 1;
    y = bottom + 5;
  }
  if (ShowsLine2(display) && !q.line2.empty()) {
    PlaceBox(line2, entry::kTest3Meaning2, q.line2, y, kPlayableText, q.line2);
    bottom = line2->geometry().bottom() + 1;
  }
  const QFontMetrics answerMetrics(fonts_[entry::kTest3Answer]);
  // A fifth more than the font's height, in whole pixels, plus its leading: 23 high with no
  // leading gives 23 + 4 = 27.
  const int boxHeight =
      answerMetrics.height() + answerMetrics.height() / 5 + answerMetrics.leading();
  // The box starts 15 below the question and the answer word normally 74 below it. With the 10
  // pixels kept between them, the word is pushed further down only by a box taller than 49.
  answerBox->setGeometry(kAnswerBoxX, bottom + 15, kAnswerBoxWidth, boxHeight);
  ansButton->move(kAnsX, bottom + 20);

  // The answer word shown after the answer goes below the answer box, which
  // a large answer font makes taller than the usual gap.
  const int answerTop = std::max(bottom + 74, answerBox->geometry().bottom() + 1 + kBelowAnswerBox);
  PlaceLine(answerWord, entry::kTest3Answer, q.answerWord, kX0, answerTop, kPlayableText,
            q.answerWord);
  PlaceAfter(answerPronunciation, entry::kTest3Pronunciation, q.pronunciation, answerWord,
             entry::kTest3Answer);
  int textBottom = answerWord->geometry().bottom() + 1;
  const std::pair<CWordLabel*, const std::string*> texts[] = {
      {example, &q.example}, {example2, &q.example2}, {reference, &q.reference}};
  const int entries[] = {entry::kTest3Example, entry::kTest3Example2, entry::kTest3Reference};
  for (std::size_t i = 0; i < 3; ++i) {
    // An empty text takes no room, so the next one moves up. Its label keeps an old text and
    // place, which is why ShowState tests for emptiness again before showing it.
    if (texts[i].second->empty()) continue;
    PlaceBox(texts[i].first, entries[i], *texts[i].second, textBottom + 2, kPlayableText,
             *texts[i].second);
    textBottom = texts[i].first->geometry().bottom() + 1;
  }
  // The answer's texts count even while they are hidden, so the content height does not jump when
  // the answer appears.
  return std::max(
      {textBottom, answerBox->geometry().bottom() + 1, ansButton->geometry().bottom() + 1});
}

// Brings the widgets into line with the session's visibility flags. It can be called as often as
// needed without a new layout, but it relies on the positions set by the last LayOut, from which
// it places the signs and the exercise box.
void CStudyView::ShowState() {
  const TestVisibility v = session_.Visible();
  const Question& q = session_.Current();
  const TestStyle style = session_.Options().style;
  const bool test3 = style == TestStyle::kTest3;
  clickHere->setVisible(v.clickHere);
  line1->setVisible(v.line1);
  line2->setVisible(v.line2);
  // One flag serves two labels: Test1 shows the pronunciation beside the question, Test3 beside
  // the answer word further down.
  pronunciation->setVisible(style == TestStyle::kTest1 && v.pronunciation);
  for (std::size_t k = 0; k < 4; ++k) {
    choiceButton[k]->setVisible(v.choiceButton[k]);
    choiceLine1[k]->setVisible(v.choiceLine1[k]);
    choiceLine2[k]->setVisible(v.choiceLine2[k]);
    choiceHolder[k]->setVisible(v.choiceWordHolder[k]);
  }
  answerBox->setVisible(v.answerBox);
  ansButton->setVisible(v.answerBox);
  answerWord->setVisible(v.answerTexts);
  answerPronunciation->setVisible(test3 && v.pronunciation);
  example->setVisible(v.answerTexts && !q.example.empty());
  example2->setVisible(v.answerTexts && !q.example2.empty());
  reference->setVisible(v.answerTexts && !q.reference.empty());

  // The signs beside their buttons ("Ans" in Test3).
  const int positions[3] = {v.rightSign, v.wrongSign, v.neutralSign};
  for (std::size_t s = 0; s < 3; ++s) {
    const int p = positions[s];
    // A position outside 0 to 3 means that the sign is not shown. In Test3 each valid position
    // leads to the Ans button.
    if (p < 0 || p > 3) {
      sign[s]->hide();
      continue;
    }
    const QWidget* button = test3
                                ? static_cast<QWidget*>(ansButton)
                                : static_cast<QWidget*>(choiceButton[static_cast<std::size_t>(p)]);
    // A sign is 22 wide and starts 25 left of its button, which leaves a gap of 3: for a button at
    // x 30 it covers 5 to 26.
    sign[s]->move(button->x() - 25, button->y() + 1);
    sign[s]->show();
    sign[s]->raise();
  }

  // The exercise box beside the correct choice, 13 pixels per character.
  if (v.exerciseBox && !test3) {
    const auto c = static_cast<std::size_t>(q.correct);
    const QRect anchor =
        style == TestStyle::kTest1 ? choiceHolder[c]->geometry() : choiceButton[c]->geometry();
    const QPoint offset = style == TestStyle::kTest1 ? QPoint(10, -5) : QPoint(15, -13);
    // Counts the characters of the converted text, not the stored bytes. Five characters give 65
    // pixels, and an empty word still gets a box of 13 below.
    const int width = kExerciseCharWidth * static_cast<int>(WordText(q.choiceWord[c]).size());
    exerciseBox->setGeometry(anchor.right() + 1 + offset.x(), anchor.top() + offset.y(),
                             std::max(width, kExerciseCharWidth), kExerciseHeight);
    exerciseBox->show();
    exerciseBox->raise();
  } else {
    exerciseBox->hide();
  }

  indexBox->setVisible(v.studyIndexBox);
  if (v.studyIndexBox) indexBox->setText(QString::fromStdString(session_.StudyIndexText()));
  // One-line texts may run past the right edge: the content then scrolls
  // sideways too.
  const int width = std::max(viewport()->width(), page_->childrenRect().right() + 1 + kRightMargin);
  // childrenRect leaves hidden children out, so the width has to be measured after the visibility
  // has been set above. The page is at least as large as the viewport, so the paper leaves no bare
  // edge.
  page_->resize(width, std::max(contentHeight_, viewport()->height()));
  page_->update();
}

void CStudyView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // The text boxes run to the new right edge.
  LayOut();
  ShowState();
}

void CStudyView::ScrollBy(int dx, int dy) {
  // The scroll bars stop at the content's edges.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
  verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

// --- Input -----------------------------------------------------------------

void CStudyView::keyPressEvent(QKeyEvent* event) {
  SyncSound();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // An Enter a box passed on is the box's (see eventFilter).
      if (!boxEnter_) NewQuestion();
      return;
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
      // Qt's digit key codes are consecutive, so Key_3 gives 3. The 0 is passed on too, and its
      // meaning is left to the session.
      ShowAnswer(session_.Key(event->key() - Qt::Key_0), nullptr);
      return;
    case Qt::Key_Space:
      // Reached when the screen has the focus; in the answer box a space is typed as text. The
      // box's present text goes along to be judged.
      ShowAnswer(session_.Space(FromQt(answerBox->text())), answerBox);
      return;
    case Qt::Key_Plus:
      ToggleCheck();
      return;
    case Qt::Key_Minus:
      ToggleMaster();
      return;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      ScrollBy(0, -kKeyScroll);
      return;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      ScrollBy(0, kKeyScroll);
      return;
    case Qt::Key_Left:
      ScrollBy(-kKeyScroll, 0);
      return;
    case Qt::Key_Right:
      ScrollBy(kKeyScroll, 0);
      return;
    default:
      QScrollArea::keyPressEvent(event);
  }
}

bool CStudyView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_) {
    if (event->type() == QEvent::Paint) {
      // Qt allows painting on a widget only during its own paint event, so it is done right here.
      // Returning true keeps the page's own handler from running afterwards.
      PaintPage();
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      NewQuestion();
      return true;
    }
    return false;
  }
  // The main window's keys (Ctrl+Ins, Ctrl+D, F5 ...) work while an answer is
  // typed: the box's editing of such a key gives way to the command, but the
  // box keeps its own keys (F1 looks up the word at the caret).
  if ((watched == answerBox || watched == exerciseBox) &&
      event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const CKanaEdit* box = CKanaEdit::Of(static_cast<QWidget*>(watched));
    if ((!box || !box->TakesKey(key)) && IsWindowCommandKey(this, key)) {
      // An ignored ShortcutOverride tells Qt that the key is free to act as a shortcut, and
      // returning true keeps the box from claiming it after all.
      event->ignore();
      return true;
    }
  }
  if ((watched == answerBox || watched == exerciseBox) && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (boxEnter_) return false;  // the copy below: for the field itself
    // The field and what is attached to it (kana input commits its pending
    // romaji) take the Enter first; then the answer is judged on its text.
    boxEnter_ = true;
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
    // The copy passes through this filter again and, if the box ignores it, travels on to the
    // parents and keyPressEvent. The flag lets it through here and stops it from asking a new
    // question there. sendEvent returns only after delivery, so the flag can be cleared right
    // away.
    QCoreApplication::sendEvent(watched, &copy);
    boxEnter_ = false;
    EnterInBox(static_cast<QLineEdit*>(watched), key->modifiers() & Qt::ShiftModifier);
    return true;
  }
  // Qt delivers the first press and release before this event, so the plain click has already been
  // handled. Taking the event keeps the button from counting a second one.
  if (event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A double-click on an answered question's button opens the word editor.
    for (std::size_t k = 0; k < 4; ++k)
      if (watched == choiceButton[k]) {
        ClickAnswer(kFirstChoiceButton + static_cast<int>(k), true, false);
        return true;
      }
    if (watched == ansButton) {
      ClickAnswer(kAnswerButton, true, false);
      return true;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

void CStudyView::OnLabelNotice(int code, CWordLabel* label) {
  if (code == CWordLabel::kCodeLookUp) {
    LookUpPickedWord(*label, windows_);
    return;
  }
  if (code != CWordLabel::kCodePlay) return;
  // "Click Here!" is entered in the map with an empty word, so it has to be handled before the
  // lookup; it plays the word asked for.
  if (label == clickHere) {
    PlayVoice(session_.Current().answerWord);
    return;
  }
  // Looked up with find, so a label that this layout did not place stays silent and no entry is
  // added for it.
  const auto it = words_.find(label);
  if (it != words_.end()) PlayVoice(it->second);
}

void CStudyView::PaintPage() {
  // The paper moves with the content.
  QPainter p(page_);
  TileSkin(p, page_->rect(), skin::kYellowPaper);
}

// --- Test files ------------------------------------------------------------

void CStudyView::PrintTestFile() {
  QString chosen;
  // A chooser function, when set, takes the place of the file dialog. Either way an empty name
  // means that nothing was chosen.
  if (chooseTestFile_) {
    chosen = chooseTestFile_();
  } else {
    QFileDialog dialog(this, QStringLiteral("Save a Test File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Test File(*.TST)"));
    dialog.setDefaultSuffix(QStringLiteral("TST"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front();
  }
  if (chosen.isEmpty()) return;

  CPrintTestFileDialog items(QFileInfo(chosen).fileName(), this);
  if (items.exec() != QDialog::Accepted) return;
  // Worked out before the session is reset, so a name that gives no paths leaves the question on
  // the screen.
  const std::optional<TestFilePaths> paths = TestFilePathsFor(chosen.toStdString());
  if (!paths) return;
  SyncSound();
  // The screen is emptied before the writing starts.
  session_.Reset();
  ShowState();
  // repaint draws at once. update would only queue the drawing until control is back in the event
  // loop, which is after the files are written.
  page_->repaint();
  // The writing works with the screen's own session, so the layout and the visible parts are
  // brought up to date from it afterwards.
  WriteTestFiles(session_, *paths, items.Items());
  // The screen stays without a question.
  LayOut();
  ShowState();
  emit commandStateChanged();
}

}  // namespace tallomere
