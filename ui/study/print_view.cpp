/*
 * Shows one word of a study list at a time, with its number, mark, pronunciation and items, and
 * handles stepping, the slide show, marks, saving and printing. The session holds the list and the
 * position: an action changes the session, then Present loads the entry and LayOut places the
 * labels. When the list itself changes, the count and scroll bar are updated before that. The
 * flags running_ and meaningShown_, with the delay switch, decide whether a step uncovers waiting
 * meanings or moves to another word. Settings changed here go straight into the document, which is
 * marked as modified.
 */
#include "ui/study/print_view.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "base/code_page.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "dictionary/pronunciation.h"
#include "profile/norl_doc.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/painter_pronunciation_canvas.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/screen_popup.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_label.h"
#include "ui/controls/word_texts.h"
#include "ui/study/study_bar.h"
#include "ui/study/study_options_dialog.h"
#include "ui/study/wordlist_printer.h"
#include "voice/voice_store.h"
#include "wordlists/desk.h"
#include "wordlists/item_path.h"

namespace tallomere {

namespace {

// The study entries of the display font table, in item order.
constexpr int kWordFont = 16;
constexpr int kPronunciationFont = 17;
// This table, the two below it, the label names in the constructor and the texts in LayOut are all
// indexed by the same item number. A new item needs an entry at the same place in each of them.
constexpr std::array<int, CPrintView::kItemCount> kItemFonts = {18, 19, 20, 21, 22, 23};
constexpr std::array<std::uint16_t, CPrintView::kItemCount> kItemBits = {
    display_item::kOriginPart, display_item::kMeaning,  display_item::kMeaning2,
    display_item::kExample,    display_item::kExample2, display_item::kReference};
// The pixels below each item before the next one.
constexpr std::array<int, CPrintView::kItemCount> kGapAfter = {15, 13, 13, 7, 13, 0};
// The pixels between the meanings and the examples, whichever of them show.
constexpr int kGapBeforeExamples = 7;

// The layout of a word, in pixels from the top-left of the display.
constexpr QPoint kNumberAt{10, 16};
constexpr int kMarkGap = 10;
constexpr QPoint kWordAt{50, 16};
constexpr int kPronunciationGap = 70;
constexpr int kItemLeft = 50;
constexpr int kItemBoxHeight = 100;
constexpr int kRightMargin = 20;
constexpr int kFirstItemBelowWord = 24;
constexpr int kItemsBelowWordWithoutOrigin = 36;

// Red is in the lowest byte and blue in the third, so 0x660000 is a dark blue (0, 0, 102).
QColor FromColourRef(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The reverse of FromColourRef; an alpha value is dropped.
std::uint32_t ToColourRef(const QColor& colour) {
  return Rgb(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
             static_cast<std::uint8_t>(colour.blue()));
}

// The pronunciation size whose character height is the font's height.
int PronunciationSizeFor(const CFontObject& font) {
  // The stored height may be negative, and its sign does not matter here. The division rounds up:
  // height 16 gives 167 / 8 = 20, and 17 gives 177 / 8 = 22.
  const int height = font.height < 0 ? -font.height : font.height;
  return (height * 10 + 7) / 8;
}

// Examples and the reference count as meanings too, so in delay mode the origin is the one item
// shown with the bare word.
bool IsMeaningItem(int item) { return item != CPrintView::kOriginPart; }

}  // namespace

// The document and the windows are kept by reference and must outlive the view.
CPrintView::CPrintView(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent)
    : QWidget(parent), doc_(doc), windows_(windows), session_(doc.MakeStudyContext()) {
  setObjectName(QStringLiteral("StudyScreen"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  // Qt does not clear the background for such a widget, so paintEvent has to fill the whole area.
  setAttribute(Qt::WA_OpaquePaintEvent);

  bar_ = new CStudyBar(this);
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setObjectName(QStringLiteral("StudyScrollBar"));
  scrollBar_->setRange(0, 0);
  // Without focus on the scroll bar, the arrow, Home and End keys reach keyPressEvent here.
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  // actionTriggered reports the user's scrolling but not setValue(), so moving the slider from
  // Present does not step the session again.
  connect(scrollBar_, &QAbstractSlider::actionTriggered, this, &CPrintView::OnScrollAction);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("SlideShowTimer"));
  // One shot at a time, because delay mode alternates between two different periods; whoever
  // handles a timeout must arm the next one.
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &CPrintView::SlideShowTick);

  auto makeLabel = [this](const char* name) {
    auto* label = new CWordLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    // Asks the document each time, so a later change of the sound switch needs no update of the
    // labels.
    label->SetSoundSwitch([this] { return doc_.soundOn; });
    label->hide();
    connect(label, &CWordLabel::notice, this, &CPrintView::OnLabelNotice);
    return label;
  };
  numberLabel_ = makeLabel("NumberLabel");
  markLabel_ = makeLabel("MarkLabel");
  wordLabel_ = makeLabel("WordLabel");
  static constexpr const char* kNames[kItemCount] = {"OriginLabel",        "MeaningLabel",
                                                     "SecondMeaningLabel", "ExampleLabel",
                                                     "SecondExampleLabel", "ReferenceLabel"};
  for (int i = 0; i < kItemCount; ++i) itemLabels_[i] = makeLabel(kNames[i]);
  // Made after the bars, the labels would lie over them: a long word ran over
  // the scroll bar and the lower items over the study bar's buttons.
  scrollBar_->raise();
  bar_->raise();
  // Sets fonts on every label, so it has to follow their creation.
  MakeFonts();

  // The bar's controls.
  connect(bar_->previousButton, &QAbstractButton::clicked, this, [this] {
    StopShowBesideDictionary();
    StepToPrevious();
  });
  connect(bar_->nextButton, &QAbstractButton::clicked, this, &CPrintView::AdvanceByButton);
  connect(bar_->autoButton, &QAbstractButton::clicked, this, &CPrintView::ToggleSlideShow);
  connect(bar_->showPeriodUp, &QAbstractButton::clicked, this, [this] { StepShowPeriod(+2); });
  connect(bar_->showPeriodDown, &QAbstractButton::clicked, this, [this] { StepShowPeriod(-2); });
  connect(bar_->secondPeriodUp, &QAbstractButton::clicked, this, [this] { StepSecondPeriod(+2); });
  connect(bar_->secondPeriodDown, &QAbstractButton::clicked, this,
          [this] { StepSecondPeriod(-2); });
  connect(bar_->delaySwitch, &QAbstractButton::clicked, this, &CPrintView::ToggleDelay);
  for (int i = 0; i < CStudyBar::kItemSwitchCount; ++i) {
    const std::uint16_t bit = CStudyBar::kItemBits[static_cast<std::size_t>(i)];
    connect(bar_->itemSwitches[static_cast<std::size_t>(i)], &QAbstractButton::clicked, this,
            [this, bit] { ToggleItem(bit); });
  }
  connect(bar_->backgroundButton, &QAbstractButton::clicked, this,
          &CPrintView::ChangeBackgroundColour);
  bar_->SetShowPeriod(doc_.showPeriod);
  bar_->SetSecondPeriod(doc_.showPeriod2);
  bar_->SetSwitches(doc_.displaySwitches);
  bar_->SetCount(0);

  SetVoicePlayInterval(doc_.voiceInterval);
  // The listener captures this view, so the destructor must take it away again.
  SetVoiceEndedListener([this] { OnVoiceEnded(); });
  // The options dialog opens once the screen is in place.
  QMetaObject::invokeMethod(this, &CPrintView::RunStudyOptions, Qt::QueuedConnection);
}

// A voice that ends after the view is gone would otherwise call into a destroyed object.
CPrintView::~CPrintView() {
  timer_->stop();
  SetVoiceEndedListener(nullptr);
}

// --- IScreen ----------------------------------------------------------------

std::uint16_t CPrintView::ScreenCommand() const { return cmd::kStudy; }

bool CPrintView::HasCurrentWord() const { return session_.CurrentWord() != kNoWord; }

std::uint32_t CPrintView::CurrentWord() const { return session_.CurrentWord(); }

bool CPrintView::IsCommandEnabled(std::uint16_t command) const {
  using namespace cmd;
  switch (command) {
    case kScreenOptions:
    case kStudyOptions:
      return true;
    case kCheckMark:
    case kMasterMark:
    case kPrintWordlist:
    case kSaveWordlist:
      return !session_.Empty();
    case kWordEditor:
    case kVoiceRecorder:
      return HasCurrentWord();
    // hasVoice_ was worked out by Present for the word on display. It is left alone by HideItems,
    // so the test for a current word must stay.
    case kPlayVoice:
      return doc_.soundOn && HasCurrentWord() && hasVoice_;
    default:
      return false;
  }
}

bool CPrintView::IsCommandChecked(std::uint16_t command) const {
  if (command != cmd::kCheckMark && command != cmd::kMasterMark) return false;
  const StudyRecord record = Session().RecordCopy();
  return command == cmd::kCheckMark ? record.checkMark != 0 : record.masterMark != 0;
}

// Returns whether the command belongs to this screen, not whether it changed anything: a mark
// command on an empty list still returns true.
bool CPrintView::OnCommand(std::uint16_t command) {
  using namespace cmd;
  switch (command) {
    case kScreenOptions:
    case kStudyOptions:
      RunStudyOptions();
      return true;
    case kCheckMark:
      ToggleCheckMark();
      return true;
    case kMasterMark:
      ToggleMasterMark();
      return true;
    case kPlayVoice:
      PlayCurrentVoice();
      return true;
    case kPrintWordlist:
      PrintWordlist();
      return true;
    case kSaveWordlist:
      SaveWordlist();
      return true;
    case kWordEditor:
      // Stopped first, so that the timer does not move on to another word while the editor is
      // open.
      StopSlideShow();
      if (HasCurrentWord()) windows_.OpenWordEditor(entry_.spelling, CurrentWord(), this);
      return true;
    case kVoiceRecorder:
      StopSlideShow();
      if (HasCurrentWord()) windows_.OpenVoiceRecorder(entry_.spelling, this);
      return true;
    default:
      return false;
  }
}

// Label sizes depend on the fonts, hence the new layout. It is skipped without a word because
// LayOut shows the number and word labels.
void CPrintView::FontsChanged() {
  MakeFonts();
  if (HasCurrentWord()) LayOut();
}

void CPrintView::WordChanged(std::uint32_t number) {
  // A word deleted from the dictionary leaves the list.
  if (GetSpelling(number).empty()) {
    session_.SetSoundOn(doc_.soundOn);
    // Read before Remove, which can change the current word. If another word was removed,
    // Present(false) shows the same word again without replaying its voice or hiding its meanings.
    const bool wasCurrent = number == CurrentWord();
    if (session_.Remove(number)) ShowChangedList(wasCurrent);
    return;
  }
  if (number != CurrentWord()) return;
  // A copy, because Present loads entry_ anew and the old spelling would be lost.
  const std::string before = entry_.spelling;
  session_.ShowAt(session_.Position());  // its record copy read again
  Present(false);
  // Respelt: an open voice recorder records for the word as it is spelt now.
  if (entry_.spelling != before) windows_.StudyWordShown(entry_.spelling, this);
}

// --- Options and the list -----------------------------------------------------

bool CPrintView::RunStudyOptions() {
  StopSlideShow();
  // The dialog works on a copy of the settings, so cancelling leaves the document untouched; the
  // list is not rebuilt either.
  StudyOptionsItems items =
      StudyOptionsDialogItems(doc_.studyOptions, doc_.voiceRepeat, doc_.voiceInterval);
  bool ok = false;
  // A runner, if set, takes the place of the dialog: it edits the items in place and returns
  // whether they were accepted.
  if (optionsRunner_) {
    ok = optionsRunner_(items);
  } else {
    CStudyOptionsDialog dialog(items, this);
    ok = dialog.exec() == QDialog::Accepted;
    if (ok) items = dialog.Items();
  }
  if (!ok) return false;
  session_.SetMaximum(StudyMaximumAfterOk(items, session_.Maximum()));
  doc_.voiceRepeat = static_cast<std::uint16_t>(RepeatAfterOk(items));
  doc_.voiceInterval = static_cast<std::uint16_t>(IntervalAfterOk(items));
  SetVoicePlayInterval(doc_.voiceInterval);
  doc_.SetModified();
  BuildStudyWordlist(StudyOptionsWord(items));
  return true;
}

void CPrintView::BuildStudyWordlist(std::uint32_t options) {
  std::vector<WordNumber> deskWords;
  CollectDeskWords(doc_.desk.entries, deskWords);
  session_.SetSoundOn(doc_.soundOn);
  if (session_.Build(options, std::move(deskWords), doc_.studyOptions)) doc_.SetModified();
  // Before Present, which sets the scroll bar to the new position: a slider clamps its value to
  // its range, so with the range of a shorter old list it would stop too early.
  UpdateCountAndScroll();
  if (session_.Empty())
    HideItems();
  else
    Present(true);
}

void CPrintView::UpdateCountAndScroll() {
  bar_->SetCount(session_.Count());
  const QSignalBlocker block(scrollBar_);
  // Positions start at 0, so 12 words give the range 0 to 11; an empty list gives 0 to 0 instead
  // of a negative end.
  scrollBar_->setRange(0, std::max(session_.Count() - 1, 0));
  scrollBar_->setPageStep(session_.PageStep());
  scrollBar_->setSingleStep(1);
  scrollBar_->setValue(std::max(session_.Position(), 0));
}

// --- Showing a word -----------------------------------------------------------

void CPrintView::ShowWordAt(int i) {
  // The session has a sound setting of its own, so the document's present one is handed over
  // before the step.
  session_.SetSoundOn(doc_.soundOn);
  if (session_.Empty()) {
    StopSlideShow();
    HideItems();
    session_.ShowAt(i);  // the document's current word goes, and the user is told
    return;
  }
  // The index is not checked here: stepping back from the first word passes -1 and stepping on
  // from the last passes Count(). The session decides where that leads, and Present shows the word
  // it ends on.
  session_.ShowAt(i);
  Present(true);
}

// With newWord true the word counts as freshly reached: its meanings are held back again, a
// running timer starts over, the other windows are told and the voice plays. With false the same
// word is merely loaded and laid out again, as after an edit or after printing.
void CPrintView::Present(bool newWord) {
  if (session_.CurrentWord() == kNoWord) {
    HideItems();
    return;
  }
  // In delay mode every word comes first without its meanings, also one
  // taking the place of a word dropped or marked while its meanings showed.
  if (newWord) meaningShown_ = false;
  // A running show gives the new word its full time, counted from here, whichever way it was
  // reached.
  if (running_ && newWord) RestartTimer();
  entry_.Load(session_.CurrentWord());
  texts_ = MakeStudyItemTexts(entry_, session_.Uppercase());
  // Kept for IsCommandEnabled, which is why it is set before commandsChanged is emitted.
  hasVoice_ = CanHearWord(entry_.spelling);
  {
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setValue(session_.Position());
  }
  LayOut();
  // An open voice recorder takes the word, and a running slide show stops.
  if (newWord) {
    windows_.StudyWordShown(entry_.spelling, this);
    if (windows_.IsVoiceRecorderShown()) StopSlideShow();
  }
  if (newWord && doc_.soundOn) {
    // Reset before playing, as OnVoiceEnded counts the endings up from here.
    repeatCount_ = 0;
    PlayWordVoice(entry_.spelling, 1);
  }
  emit commandsChanged();
  // The focus stays with a word editor or voice recorder the user works in.
  if (window()->isActiveWindow()) setFocus();
}

void CPrintView::HideItems() {
  for (CWordLabel* label : {numberLabel_, markLabel_, wordLabel_}) label->hide();
  for (CWordLabel* label : itemLabels_) label->hide();
  // The pronunciation is painted, not shown by a label, so hiding the labels would leave it on the
  // screen without this and the update below.
  pronunciationShown_ = false;
  entry_.Clear();
  update();
  emit commandsChanged();
}

int CPrintView::DisplayWidth() const { return width() - scrollBar_->width(); }

// Places everything from the top down; each part starts from the geometry its predecessor took
// once its text was set, so the order matters. The number and word labels are shown
// unconditionally, so callers first make sure that there is a word.
void CPrintView::LayOut() {
  const std::uint16_t switches = doc_.displaySwitches;
  const bool check = session_.RecordCopy().checkMark;
  // A check mark also changes the colour of the number and the mark. This overrides the colour set
  // by MakeFonts.
  const QColor numberColour = FromColourRef(check ? doc_.checkColour : doc_.numberColour);
  numberLabel_->SetFont(numberLabel_->TextFont(), numberColour);
  markLabel_->SetFont(markLabel_->TextFont(), numberColour);
  numberLabel_->SetTextAt(QString::number(session_.Position() + 1), kNumberAt.x(), kNumberAt.y(),
                          CWordLabel::kNoPicking);
  // QRect::right() is the last pixel inside, hence the + 1: a number label at x = 10 and 20 wide
  // ends at 29, and the mark starts at 29 + 1 + 10 = 40.
  markLabel_->SetTextAt(WordText(session_.MarkText()),
                        numberLabel_->geometry().right() + 1 + kMarkGap, kNumberAt.y(),
                        CWordLabel::kNoPicking);
  wordLabel_->SetTextAt(WordText(texts_.word), kWordAt.x(), kWordAt.y(), CWordLabel::kVoiceWord);
  // Written in capitals, the word still plays its own voice.
  wordLabel_->SetSpokenWord(entry_.spelling);
  numberLabel_->show();
  markLabel_->setVisible(!markLabel_->Text().isEmpty());
  wordLabel_->show();
  const int wordBottom = wordLabel_->geometry().bottom() + 1;

  // The pronunciation 70 pixels right of the word, bottom-aligned with it.
  pronunciationShown_ = (switches & display_item::kPronunciation) && !texts_.pronunciation.empty();
  if (pronunciationShown_) {
    // Measuring needs a painter, and one on the widget itself is allowed only during paintEvent,
    // so a one-pixel image serves instead.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter measure(&scratch);
    CPainterPronunciationCanvas canvas(measure);
    const TextExtent extent =
        MeasurePronunciation(canvas, pronunciationSize_, texts_.pronunciation);
    // Kept for paintEvent, which draws from this corner. With the word ending at 40 and a height
    // of 24, the top is 16.
    pronunciationRect_ = QRect(wordLabel_->geometry().right() + 1 + kPronunciationGap,
                               wordBottom - extent.height, extent.width, extent.height);
  }

  // The items one below the other in boxes from x 50 to W.
  const int right = DisplayWidth() - kRightMargin;
  const std::array<const std::string*, kItemCount> texts = {&texts_.originPart, &texts_.meaning,
                                                            &texts_.meaning2,   &texts_.example,
                                                            &texts_.example2,   &texts_.reference};
  // Outside delay mode nothing is held back, whatever meaningShown_ says.
  const bool delayHidden = DelayMode() && !meaningShown_;
  const bool originShown = (switches & display_item::kOriginPart) && !texts_.originPart.empty();
  // With the word ending at 40, the origin starts at 64; without an origin the first item starts
  // lower, at 76.
  int y = wordBottom + (originShown ? kFirstItemBelowWord : kItemsBelowWordWithoutOrigin);
  for (int i = 0; i < kItemCount; ++i) {
    CWordLabel* label = itemLabels_[i];
    // Added even if no example is shown, so a reference standing there alone moves down by it too.
    if (i == kExample) y += kGapBeforeExamples;
    // An item that is switched off or empty takes neither height nor gap, and the items below move
    // up.
    if (!(switches & kItemBits[i]) || texts[i]->empty()) {
      label->hide();
      continue;
    }
    // The width is at least 1, because a very narrow window would make it negative: a display
    // width of 60 gives 40 - 50 = -10.
    label->SetTextIn(WordText(*texts[i]),
                     QRect(kItemLeft, y, std::max(right - kItemLeft, 1), kItemBoxHeight),
                     CWordLabel::kVoiceWord);
    // Held-back meanings are laid out like the others and merely not visible, so nothing moves
    // when they appear.
    label->setVisible(!(IsMeaningItem(i) && delayHidden));
    // Uses the height the label has after taking its text. A meaning whose bottom() is 99 puts the
    // next item at 100 + 13 = 113.
    y = label->geometry().bottom() + 1 + kGapAfter[i];
  }
  // Repaints the view itself, on which the pronunciation is drawn.
  update();
}

void CPrintView::MakeFonts() {
  const QFont numberFont = FaceFont("Times New Roman", 16);
  const QFont markFont = FaceFont("Times New Roman", 12);
  numberLabel_->SetFont(numberFont, FromColourRef(doc_.numberColour));
  markLabel_->SetFont(markFont, FromColourRef(doc_.numberColour));
  const CFontObject& word = doc_.fonts[kWordFont];
  wordLabel_->SetFont(DisplayFont(word), FontColour(word));
  for (int i = 0; i < kItemCount; ++i) {
    const CFontObject& font = doc_.fonts[static_cast<std::size_t>(kItemFonts[i])];
    itemLabels_[i]->SetFont(DisplayFont(font), FontColour(font));
  }
  // No label draws the pronunciation, so its size and colour are kept for LayOut to measure and
  // paintEvent to draw with.
  const CFontObject& pronunciation = doc_.fonts[kPronunciationFont];
  pronunciationSize_ = PronunciationSizeFor(pronunciation);
  pronunciationColour_ = FontColour(pronunciation);
}

// --- Stepping -----------------------------------------------------------------

bool CPrintView::DelayMode() const { return (doc_.displaySwitches & display_item::kDelay) != 0; }

int CPrintView::ShowPeriod() const { return doc_.showPeriod; }

int CPrintView::SecondPeriod() const { return doc_.showPeriod2; }

// In delay mode with no show running, the first step uncovers the meanings and the next one leaves
// the word. During a show the step goes straight to the next word.
void CPrintView::Advance() {
  if (!running_ && DelayMode() && !session_.Empty() && !meaningShown_) {
    meaningShown_ = true;
    LayOut();
    return;
  }
  ShowWordAt(session_.Position() + 1);
}

void CPrintView::StopShowBesideDictionary() {
  if (windows_.IsDictionaryShown()) StopSlideShow();
}

// Used by the bar's button and the Right key. Return, Space, Down and the right mouse button call
// Advance directly, so they do not stop a show beside an open dictionary.
void CPrintView::AdvanceByButton() {
  StopShowBesideDictionary();
  Advance();
}

void CPrintView::StepToPrevious() { ShowWordAt(session_.Position() - 1); }

// Unlike Advance, this leaves the word even while its meanings are still waiting.
void CPrintView::StepToNextWord() { ShowWordAt(session_.Position() + 1); }

void CPrintView::OnScrollAction(int action) {
  if (session_.Empty()) {
    // Goes through the empty branch of ShowWordAt, which stops the show and hides the items.
    ShowWordAt(0);
    return;
  }
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      session_.ScrollBy(1);
      break;
    case QAbstractSlider::SliderSingleStepSub:
      session_.ScrollBy(-1);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      session_.ScrollBy(session_.PageStep());
      break;
    case QAbstractSlider::SliderPageStepSub:
      session_.ScrollBy(-session_.PageStep());
      break;
    case QAbstractSlider::SliderToMinimum:
      session_.First();
      break;
    case QAbstractSlider::SliderToMaximum:
      session_.Last();
      break;
    case QAbstractSlider::SliderMove:
      // During this signal sliderPosition() already has the dragged place, while value() may still
      // be the old one.
      session_.ScrollTo(scrollBar_->sliderPosition());
      break;
    default:
      return;
  }
  Present(true);
  // The slider applies the action after this; it lands where the word is.
  scrollBar_->setSliderPosition(session_.Position());
}

// --- Slide show -----------------------------------------------------------------

void CPrintView::ToggleSlideShow() {
  if (session_.Empty()) {
    StopSlideShow();
    ShowMessage(MessageText(msg::kStudyWordlistEmpty), MessageIcon::kExclamation);
    return;
  }
  // Comes after the check for an empty list, so it sounds for starting and for stopping, but not
  // when the message is shown.
  if (doc_.soundOn) doc_.StudyEvents().PlaySound("PAUSE");
  if (running_) {
    StopSlideShow();
    return;
  }
  // Set before the first step, because Present arms the timer only while running_ is true.
  running_ = true;
  bar_->SetRunning(true);
  // If the current word still waits for its meanings, the show starts by uncovering them and gives
  // them a full show period; otherwise it moves on at once.
  if (DelayMode() && !meaningShown_) {
    meaningShown_ = true;
    LayOut();
    timer_->start(ShowPeriodMilliseconds(ShowPeriod()));
  } else {
    ShowWordAt(session_.Position() + 1);
  }
}

void CPrintView::StopSlideShow() {
  // Does nothing without a running show, so callers need not test for one.
  if (!running_) return;
  running_ = false;
  timer_->stop();
  bar_->SetRunning(false);
}

// Called by Present after meaningShown_ was cleared. In delay mode this first wait is for the bare
// word, in tenths of a second: a second period of 15 waits 1500 ms. SlideShowTick adds the wait
// for the meanings.
void CPrintView::RestartTimer() {
  if (DelayMode()) {
    timer_->start(SecondPeriod() * 100);
  } else {
    timer_->start(ShowPeriodMilliseconds(ShowPeriod()));
  }
  if (!timer_->isActive()) ShowMessage(MessageText(msg::kCantSetTimer), MessageIcon::kExclamation);
}

// One round in delay mode: the bare word for the second period, then its meanings for the show
// period, then the next word. Without delay each timeout moves on.
void CPrintView::SlideShowTick() {
  if (!running_) return;
  if (DelayMode() && !meaningShown_) {
    meaningShown_ = true;
    LayOut();
    timer_->start(ShowPeriodMilliseconds(ShowPeriod()));
    return;
  }
  // Arms the timer again through Present, as running_ is still true.
  ShowWordAt(session_.Position() + 1);
}

// --- Marks and the list -----------------------------------------------------------

void CPrintView::ToggleCheckMark() {
  if (session_.Empty()) return;
  session_.SetSoundOn(doc_.soundOn);
  session_.ToggleCheck();
  // The word stays the same, so a new layout is enough to show the mark and its colour;
  // Present(true) would replay the voice and hide the meanings.
  LayOut();
}

void CPrintView::ToggleMasterMark() {
  if (session_.Empty()) return;
  session_.SetSoundOn(doc_.soundOn);
  // The count tells what the toggle did: if it is unchanged the word is still in the list and only
  // its mark needs drawing.
  const int countBefore = session_.Count();
  session_.ToggleMaster();
  if (session_.Count() == countBefore) {
    LayOut();
    return;
  }
  ShowChangedList(true);  // the word left the list like a dropped word
}

void CPrintView::DropCurrentWord() {
  session_.SetSoundOn(doc_.soundOn);
  // The word now at the session's position is presented as a new one; if nothing was dropped, the
  // screen stays as it is.
  if (session_.DropCurrent()) ShowChangedList(true);
}

void CPrintView::ShowChangedList(bool newWord) {
  // First, so that the scroll bar's range fits the changed list when Present sets its value.
  UpdateCountAndScroll();
  if (session_.Empty()) {
    StopSlideShow();
    HideItems();
  } else {
    Present(newWord);
  }
}

void CPrintView::InsertWord(WordNumber number) {
  if (session_.Insert(number)) ShowChangedList(true);
}

void CPrintView::PlayCurrentVoice() {
  if (!HasCurrentWord() || !doc_.soundOn) return;
  // Starts a new series, so the voice is repeated in full again.
  repeatCount_ = 0;
  PlayWordVoice(entry_.spelling, 1);
}

void CPrintView::OnVoiceEnded() {
  if (!HasCurrentWord() || !doc_.soundOn) return;
  ++repeatCount_;
  // The first playing counts: with voiceRepeat 3 the first and second endings play again and the
  // third stops. Both 0 and 1 give a single playing.
  if (repeatCount_ < doc_.voiceRepeat) PlayWordVoice(entry_.spelling, 1);
}

// --- The bar ------------------------------------------------------------------------

void CPrintView::StepShowPeriod(int delta) {
  // A wait already under way keeps its length; the new period is used when the timer is next
  // started. The same goes for the second period.
  doc_.showPeriod = static_cast<std::uint16_t>(SteppedPeriod(doc_.showPeriod, delta));
  bar_->SetShowPeriod(doc_.showPeriod);
  doc_.SetModified();
}

void CPrintView::StepSecondPeriod(int delta) {
  doc_.showPeriod2 = static_cast<std::uint16_t>(SteppedPeriod(doc_.showPeriod2, delta));
  bar_->SetSecondPeriod(doc_.showPeriod2);
  doc_.SetModified();
}

void CPrintView::ToggleDelay() {
  if (DelayMode()) {
    // Stored before LayOut, which reads the switch to decide what is held back.
    StoreSwitches(doc_.displaySwitches & ~display_item::kDelay);
    meaningShown_ = false;
    if (HasCurrentWord()) LayOut();  // meanings still waiting appear now
  } else {
    StoreSwitches(doc_.displaySwitches | display_item::kDelay);
    // The show period is fitted to the second period for delay mode, so the bar has to be given
    // the result.
    doc_.showPeriod =
        static_cast<std::uint16_t>(ShowPeriodForDelay(doc_.showPeriod, doc_.showPeriod2));
    bar_->SetShowPeriod(doc_.showPeriod);
    meaningShown_ = true;  // the word shown keeps its meanings
  }
}

void CPrintView::ToggleItem(std::uint16_t bit) {
  StoreSwitches(doc_.displaySwitches ^ bit);
  if (HasCurrentWord()) LayOut();
}

// Changes to the display switches in this view go through here, which keeps the document and the
// bar's buttons in step.
void CPrintView::StoreSwitches(std::uint16_t switches) {
  doc_.displaySwitches = switches;
  bar_->SetSwitches(switches);
  doc_.SetModified();
}

void CPrintView::ChangeBackgroundColour() {
  StopSlideShow();
  const QColor current = FromColourRef(doc_.backgroundColour);
  const QColor chosen =
      colourChooser_ ? colourChooser_(current) : QColorDialog::getColor(current, this, QString());
  // An invalid colour means that the choice was cancelled.
  if (!chosen.isValid()) return;
  doc_.backgroundColour = ToColourRef(chosen);
  doc_.SetModified();
  update();
}

// --- Save and print -------------------------------------------------------------------

void CPrintView::SaveWordlist() {
  if (session_.Empty()) return;
  StopSlideShow();
  QString path;
  // The dialog starts at the root of the Bookstand, where the language's
  // wordlists are, not in the folder the program was started from.
  const QString folder = QString::fromStdString(LanguageFolder());
  // A chooser, if set, takes the place of the file dialog and gets the same starting folder.
  if (saveChooser_) {
    path = saveChooser_(folder);
  } else {
    QFileDialog dialog(this, QStringLiteral("Save As (Wordlist File)"), folder,
                       QStringLiteral("Wordlist File (*.wlf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("wlf"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front();
  }
  // Empty after a cancelled dialog; nothing has been written yet, but a running show stays
  // stopped.
  if (path.isEmpty()) return;
  const std::string diskPath = path.toStdString();
  if (RefuseNameBookstandCannotShow(diskPath)) return;
  switch (session_.SaveWordlist(diskPath)) {
    case StudySession::SaveResult::kNotCreated:  // a file that cannot be made: nothing said
      return;
    case StudySession::SaveResult::kWriteFailed:
      ShowMessage(MessageWith(msg::kCantWriteData, diskPath), MessageIcon::kExclamation);
      return;
    case StudySession::SaveResult::kSaved:
      break;
  }
  // Written over a wordlist of the Desk (or a new one in a wordbook of it):
  // the Desk's words are those of its files now.
  if (DeskGathersAnyFile(doc_.desk.entries, {diskPath})) doc_.RebuildDeskWords();
  // Reached after a successful save only, and after the Desk's words were rebuilt.
  windows_.OpenWordlistEditor(diskPath);
}

void CPrintView::PrintWordlist() {
  if (session_.Empty()) return;
  StopSlideShow();
  RunWordlistPrinting(doc_, session_, windows_, this);
  // Loads and lays out the word again after printing, without replaying its voice or hiding its
  // meanings.
  if (HasCurrentWord()) Present(false);
}

// --- Input and painting -----------------------------------------------------------------

void CPrintView::OnLabelNotice(int code, CWordLabel* label) {
  if (code == CWordLabel::kCodePlay)
    PlayLabelVoice(*label, doc_.soundOn);
  else if (code == CWordLabel::kCodeLookUp)
    LookUpPickedWord(*label, windows_);
}

void CPrintView::keyPressEvent(QKeyEvent* event) {
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  // Shift and the keypad flag are ignored, so Shift+Left works like Left. Keys with other
  // modifiers, such as Ctrl+Ins, go to the base class and must not toggle a mark here.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mods != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  // Numpad + and - work as Insert and Delete.
  int key = event->key();
  if (keypad && key == Qt::Key_Plus) key = Qt::Key_Insert;
  if (keypad && key == Qt::Key_Minus) key = Qt::Key_Delete;
  switch (key) {
    case Qt::Key_Left:
      StepToPrevious();
      break;
    case Qt::Key_Right:
      AdvanceByButton();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
      Advance();
      break;
    case Qt::Key_Home:
      ShowWordAt(0);
      break;
    case Qt::Key_End:
      // On an empty list this passes -1, which ShowWordAt catches in its empty branch.
      ShowWordAt(session_.Count() - 1);
      break;
    case Qt::Key_Up:
      PlayCurrentVoice();
      break;
    case Qt::Key_Insert:
      ToggleCheckMark();
      break;
    case Qt::Key_Delete:
      DropCurrentWord();
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void CPrintView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    StepToPrevious();
  else if (event->button() == Qt::RightButton)
    Advance();
  setFocus();
}

// Qt sends this event in place of the second press of a double click, so two quick left clicks
// still go back two words.
void CPrintView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) StepToPrevious();
}

void CPrintView::resizeEvent(QResizeEvent*) {
  // The bars are placed before LayOut, because the width for the items depends on the scroll bar's
  // width.
  const int barTop = height() - CStudyBar::kHeight;
  bar_->setGeometry(0, barTop, width(), CStudyBar::kHeight);
  const int scrollWidth = scrollBar_->sizeHint().width();
  // In a window lower than the study bar barTop is negative, so the height is held at 0.
  scrollBar_->setGeometry(width() - scrollWidth, 0, scrollWidth, std::max(barTop, 0));
  if (HasCurrentWord()) LayOut();
}

void CPrintView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fills everything, as Qt clears nothing here; the pronunciation is drawn on top of it, and the
  // labels are child widgets that paint themselves.
  painter.fillRect(rect(), FromColourRef(doc_.backgroundColour));
  if (!pronunciationShown_ || !HasCurrentWord()) return;
  painter.setPen(pronunciationColour_);
  CPainterPronunciationCanvas canvas(painter);
  DrawPronunciation(canvas, pronunciationRect_.x(), pronunciationRect_.y(), pronunciationSize_,
                    texts_.pronunciation);
}

// --- The popup ------------------------------------------------------------------------------

QMenu* MakeStudyPopup(QWidget* parent, std::function<void(std::uint16_t)> run,
                      std::function<const IScreen*()> screen) {
  using namespace cmd;
  // The last field is true for the two mark commands, the ones IsCommandChecked can answer true
  // for.
  static constexpr PopupEntry kEntries[] = {
      {kCheckMark, "&Check Mark\tCtrl+Ins", "Set or remove the check mark of the current word",
       true},
      {kMasterMark, "&Master Mark\tCtrl+Del", "Set or remove the master mark of the current word",
       true},
      {0, nullptr, nullptr, false},
      {kStudyOptions, "&Study Options...\tAlt+O", "Options of the Study screen", false},
      {0, nullptr, nullptr, false},
      {kPrintWordlist, "&Print Wordlist...", "Print the current wordlist of the 'Study' session",
       false},
      {kSaveWordlist, "Sa&ve Wordlist...", "Save the study wordlist as a wordlist file", false}};
  QMenu* popup = MakeScreenPopup(QStringLiteral("&Study"), kEntries, parent, std::move(run),
                                 std::move(screen));
  popup->setObjectName(QStringLiteral("StudyPopup"));
  return popup;
}

}  // namespace tallomere
