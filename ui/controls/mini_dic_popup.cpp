/*
 * Shows one floating note for a mini-dictionary word and drives it by mouse, keys and a timer.
 * Showing closes any earlier note, looks the word up and copies the current entry into display
 * strings; the layout then sizes and places the note and restarts the timer. The note does not
 * take the focus, so its input comes through an event filter on the application, installed on
 * showing and removed on closing. Paging, looking up again and changing the time move the mini
 * dictionary's current entry first and copy it only on success, so a failure leaves the shown text
 * alone.
 */
#include "ui/controls/mini_dic_popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "base/code_page.h"
#include "dictionary/mini_dic_note.h"
#include "dictionary/mini_dictionary.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/word_texts.h"

namespace tallomere {

namespace {

// Becomes null by itself when the owner deletes the note, so Current() cannot return a dangling
// pointer.
QPointer<CMiniDicPopup> openPopup;

const QColor kNoteColour(255, 255, 128);
// The entry text is drawn from (2, 20), 276 pixels wide, down to the note's
// bottom; the note is 24 pixels higher than the text.
constexpr QPoint kTextTopLeft(2, 20);
// The 20 pixels above the text plus 4 left below it.
constexpr int kTextMargin = 24;
constexpr int kPartsGap = 7;
constexpr int kHeadLeft = 2;
constexpr int kButtonGap = 4;  // between the headword line and the "<" glyph
constexpr int kAboveGap = 2;

QFont NoteFont(bool bold) {
  QFont font(QStringLiteral("MS San Serif"));
  font.setPixelSize(12);
  font.setBold(bold);
  return font;
}

// The keys the note takes, and the modifiers (alone no key press of the
// user's); every other key closes it.
bool KeepsTheNote(int key) {
  // Escape belongs here although it closes the note: closing at the ShortcutOverride would remove
  // the filter, and the key press would then go on to the focused widget. Alt must keep the note
  // open for Alt+F3 and Alt with a click on the star.
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F3:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      return true;
    default:
      return false;
  }
}

}  // namespace

CMiniDicPopup* CMiniDicPopup::ShowMiniDicPopup(IProgramWindows& windows, QWidget* owner,
                                               const std::string& word, const QPoint& anchor,
                                               int lineHeight) {
  // The old note goes even when the new word has no entry. The look-up must come before TakeEntry,
  // which reads whatever entry is current.
  CloseMiniDicPopup();
  if (!IsMiniDicOpen() || !LookUpMiniDic(word)) return nullptr;
  auto* popup = new CMiniDicPopup(windows, owner, anchor, lineHeight);
  openPopup = popup;
  popup->TakeEntry();
  popup->show();
  qApp->installEventFilter(popup);
  return popup;
}

void CMiniDicPopup::CloseMiniDicPopup() {
  if (!openPopup) return;
  CMiniDicPopup* popup = openPopup;
  // Cleared before the rest, so Current() is null at once and a nested call returns early, though
  // the object lives on until deleteLater runs. Deletion is deferred because the call may come
  // from the note's own event filter or timer.
  openPopup.clear();
  qApp->removeEventFilter(popup);
  // The timeout calls the static close, which acts on whichever note is open; left running, this
  // timer could close the next note.
  popup->timer_->stop();
  popup->hide();
  popup->deleteLater();
}

CMiniDicPopup* CMiniDicPopup::Current() { return openPopup; }

CMiniDicPopup::CMiniDicPopup(IProgramWindows& windows, QWidget* owner, const QPoint& anchor,
                             int lineHeight)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint),
      windows_(windows),
      anchor_(anchor),
      lineHeight_(lineHeight),
      regular_(NoteFont(false)),
      bold_(NoteFont(true)),
      timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("MiniDicPopup"));
  // The field keeps the keyboard focus while the note is up, so typing goes on there.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &CMiniDicPopup::CloseMiniDicPopup);
}

CMiniDicPopup::~CMiniDicPopup() {
  qApp->removeEventFilter(this);
  // A closed note may be destroyed after its successor has opened; the test keeps the successor's
  // pointer.
  if (openPopup == this) openPopup.clear();
}

// --- Entry and layout --------------------------------------------------------------

void CMiniDicPopup::TakeEntry(const std::string& extra) {
  const CDicVoca& entry = MiniDicEntry();
  // The code-page bytes are kept beside the display text because later look-ups and the star need
  // them.
  headwordBytes_ = entry.headword;
  headword_ = WordText(entry.headword);
  parts_ = WordText(MiniPartsToText(entry.partFlags));
  text_ = WordText(MiniDicNoteText(entry.entryText) + extra);
  LayOut();
}

void CMiniDicPopup::LayOut() {
  const QFontMetrics metrics(regular_);
  // The height of 100000 is just a bound that leaves the wrapped text room to grow.
  const int textHeight =
      metrics.boundingRect(QRect(0, 0, kTextWidth, 100000), Qt::TextWordWrap, text_).height();
  QRect place(anchor_, QSize(kWidth, textHeight + kTextMargin));
  // Kept inside the work area; below the word, or above it when there is no room.
  QScreen* screen = QGuiApplication::screenAt(anchor_);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    if (place.left() < area.left())
      place.moveLeft(area.left());
    else if (place.right() > area.right())
      place.moveRight(area.right());
    // The anchor lies one line below the word's top, so going up by the line height and the gap
    // clears the word: anchor y 1000 with line height 16 puts the bottom at 982.
    if (place.top() < area.top())
      place.moveTop(area.top());
    else if (place.bottom() > area.bottom())
      place.moveBottom(anchor_.y() - lineHeight_ - kAboveGap);
    // A note taller than the room above the word as well keeps its top line,
    // the headword and the buttons, on the screen.
    if (place.top() < area.top()) place.moveTop(area.top());
  }
  setGeometry(place);
  // Starting a running timer restarts it, so each new entry gets the full display time.
  timer_->start(MiniDicDisplayTime());
  update();
}

// --- Commands ------------------------------------------------------------------------

void CMiniDicPopup::StepEntry(int direction) {
  // Any other result leaves the note and its running timer as they are.
  if (StepMiniDic(direction) == 1) TakeEntry();
}

void CMiniDicPopup::LookUpAgain() {
  if (IsMiniDicOpen() && LookUpMiniDic(headwordBytes_)) TakeEntry();
}

void CMiniDicPopup::ChangeDisplayTime(int deltaMilliseconds) {
  // The new time is set before the reload, so LayOut starts the timer with it; if the reload
  // fails, the setting still changes but the running timer does not.
  const int time = SetMiniDicDisplayTime(MiniDicDisplayTime() + deltaMilliseconds);
  if (ReloadMiniDicEntry(headwordBytes_)) TakeEntry(WithDisplayTimeNotice({}, time));
}

void CMiniDicPopup::Star(bool withAlt) {
  // Everything needed later is copied out first, since closing queues this object for deletion and
  // no member is used after that.
  const std::string headword = headwordBytes_;
  const CDicVoca entry = MiniDicEntry();
  QWidget* owner = parentWidget();
  IProgramWindows& windows = windows_;
  CloseMiniDicPopup();
  windows.SetDictionaryFindText(headword);
  windows.AddWordMemo(headword);
  if (!withAlt) return;
  const MiniDicCopy copy = CopyEntryToDictionary(entry);
  if (copy.number < 0) return;
  const auto number = static_cast<std::uint32_t>(copy.number);
  // The change is announced before the editor opens on the word.
  if (copy.registered) windows.WordChanged(number);
  windows.OpenWordEditor(headword, number, owner);
}

int CMiniDicPopup::ButtonAt(const QPoint& point) {
  // Rows 2 to 12 count, both ends included, while columns stop before left + 10: x 234 is the
  // first button, 235 to 237 lie in a gap and give -1.
  if (point.y() < kButtonTop || point.y() > kButtonTop + kButtonSize) return -1;
  const int lefts[] = {kPreviousX, kNextX, kLookUpAgainX, kStarX};
  for (int i = 0; i < 4; ++i)
    if (point.x() >= lefts[i] && point.x() < lefts[i] + kButtonSize) return i;
  return -1;
}

void CMiniDicPopup::PressButton(int button, bool withAlt) {
  switch (button) {
    case 0:
      StepEntry(-1);
      break;
    case 1:
      StepEntry(1);
      break;
    case 2:
      LookUpAgain();
      break;
    case 3:
      Star(withAlt);
      break;
    default:
      CloseMiniDicPopup();
      break;
  }
}

// --- Painting and events -----------------------------------------------------------

void CMiniDicPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kNoteColour);
  painter.setPen(Qt::black);
  // A headword and parts too long for the room before the buttons are cut
  // there with an ellipsis, the headword keeping at least half of the room.
  const QFontMetrics boldMetrics(bold_);
  const QFontMetrics metrics(regular_);
  // The room is 225 - 4 - 2 = 219 pixels. Parts 60 wide leave the headword 152; parts 150 wide
  // would leave 62, so it gets half, 109, and the parts are cut to the 103 that remain.
  const int room = kPreviousX - kButtonGap - kHeadLeft;
  const int headRoom = std::max(room - kPartsGap - metrics.horizontalAdvance(parts_), room / 2);
  const QString headword = boldMetrics.elidedText(headword_, Qt::ElideRight, headRoom);
  const int partsLeft = kHeadLeft + boldMetrics.horizontalAdvance(headword) + kPartsGap;
  const QString parts =
      metrics.elidedText(parts_, Qt::ElideRight, std::max(kHeadLeft + room - partsLeft, 0));
  painter.setFont(bold_);
  painter.drawText(QPoint(kHeadLeft, 1 + boldMetrics.ascent()), headword);
  painter.setFont(regular_);
  const int top = 2 + metrics.ascent();
  painter.drawText(QPoint(partsLeft, top), parts);
  painter.drawText(QPoint(kPreviousX, top), QStringLiteral("<"));
  painter.drawText(QPoint(kNextX, top), QStringLiteral(">"));
  painter.drawText(QPoint(kStarX, top), QStringLiteral("*"));
  painter.drawText(QRect(kTextTopLeft, QSize(kTextWidth, height() - kTextTopLeft.y())),
                   Qt::TextWordWrap, text_);
}

bool CMiniDicPopup::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;  // the same events reach the widgets next
  const bool aimedHere = watched == this;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click, so fast clicks on a button each
    // count.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && aimedHere) {
        const int button = ButtonAt(mouse->position().toPoint());
        if (button < 0)
          CloseMiniDicPopup();
        else
          PressButton(button, mouse->modifiers() & Qt::AltModifier);
        return true;
      }
      // A click elsewhere closes the note and still reaches its target; one on the note itself is
      // swallowed.
      CloseMiniDicPopup();
      return aimedHere;
    }
    case QEvent::ShortcutOverride:
      // A key that is a shortcut of the window comes as no key press: the
      // note closes here, and the shortcut runs.
      if (!KeepsTheNote(static_cast<QKeyEvent*>(event)->key())) CloseMiniDicPopup();
      return false;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Left:
          StepEntry(-1);
          return true;
        case Qt::Key_Right:
          StepEntry(1);
          return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
          LookUpAgain();
          return true;
        case Qt::Key_F3:
          Star(key->modifiers() & Qt::AltModifier);
          return true;
        case Qt::Key_PageUp:
          ChangeDisplayTime(1000);
          return true;
        case Qt::Key_PageDown:
          ChangeDisplayTime(-1000);
          return true;
        case Qt::Key_Escape:
          CloseMiniDicPopup();
          return true;
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
          return false;  // a modifier alone is no key press of the user's
        default:
          // Closes the note for a press that had no ShortcutOverride before it; the key still goes
          // on.
          CloseMiniDicPopup();
          return false;
      }
    }
    default:
      return false;
  }
}

}  // namespace tallomere
