/*
 * Draws a floating panel of ten five-digit numbers, with a lamp on the first nine rows, cutting
 * digits and lamps out of picture strips. UpdateStatisticPanel copies the counts and the current
 * word's bits into members and asks for a repaint; paintEvent works from those members, so no
 * pointer to the Desk is kept. The position goes through the settings store: read on construction,
 * written after a drag and on destruction.
 */
#include "ui/desk/statistic_panel.h"

#include "ui/controls/screen_fit.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "base/settings_store.h"
#include "ui/controls/skin.h"

namespace tallomere {

namespace {
constexpr const char* kSection = "Statistic Panel";
constexpr int kDigitWidth = 6;
constexpr int kDigitHeight = 9;
constexpr int kBlankGlyph = 10;
constexpr int kFirstCellX = 24;  // cells at 24, 30, 36, 42, 48
constexpr int kLampX = 58;
constexpr int kLampSize = 9;

QRect ScreenArea() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry();
  return QRect(0, 0, 1024, 768);
}
}  // namespace

CStatisticPanel::CStatisticPanel(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      face_(LoadProgramPicture(QStringLiteral("lcd_face"))),
      digits_(LoadProgramPicture(QStringLiteral("lcd_digits"))),
      lamps_(LoadProgramPicture(QStringLiteral("lcd_lamps"))) {
  setObjectName(QStringLiteral("StatisticPanel"));
  setWindowTitle(tr("LCD Panel"));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::OpenHandCursor);
  // Comes after setFixedSize because the placement uses size().
  PlaceAtRememberedPosition();
}

CStatisticPanel::~CStatisticPanel() { SavePosition(); }

void CStatisticPanel::PlaceAtRememberedPosition() {
  const QRect screen = ScreenArea();
  const int defaultLeft = screen.width() - 108;
  const int defaultTop = screen.height() / 3;
  int left = Settings().ReadInt(kSection, "LEFT", defaultLeft);
  int top = Settings().ReadInt(kSection, "TOP", defaultTop);
  // A stored value outside the screen's width or height falls back to its default; on a 1024 x 768
  // screen that is left 1024 - 108 = 916 and top 768 / 3 = 256.
  if (left < 0 || left > screen.width()) left = defaultLeft;
  if (top < 0 || top > screen.height()) top = defaultTop;
  move(FitIntoArea(QRect(QPoint(left, top), size()), screen).topLeft());
}

void CStatisticPanel::SavePosition() const {
  Settings().WriteInt(kSection, "LEFT", pos().x());
  Settings().WriteInt(kSection, "TOP", pos().y());
}

void CStatisticPanel::UpdateStatisticPanel(std::uint16_t currentWordBits, const DeskState* desk) {
  mask_ = currentWordBits;
  // Without a Desk the lamps still follow the new word while the counts stay as they were;
  // hasPools_ never goes back to false.
  if (desk) {
    for (int r = 0; r < kDeskPoolCount; ++r)
      counts_[static_cast<std::size_t>(r)] =
          static_cast<unsigned>(desk->pools[static_cast<std::size_t>(r)].size());
    counts_[9] = desk->wordCount;
    hasPools_ = true;
  }
  update();
}

std::array<int, 5> CStatisticPanel::DigitGlyphs(unsigned number) {
  // Cells from right to left; once the number and the digit are both 0, every
  // cell after the first is blank (no leading zeros, 0 shows as one 0).
  std::array<int, 5> glyphs{};
  // 205 gives 5, 0, 2 and then two blanks, so {10, 10, 2, 0, 5}; its middle 0 stays because number
  // is still 2 there. Above 99999 the higher digits drop out: 123456 shows 23456.
  for (int cell = 4; cell >= 0; --cell) {
    const unsigned d = number % 10;
    number /= 10;
    const bool blank = cell < 4 && number == 0 && d == 0;
    glyphs[static_cast<std::size_t>(cell)] = blank ? kBlankGlyph : static_cast<int>(d);
  }
  return glyphs;
}

QString CStatisticPanel::RowText(int row) const {
  if (!hasPools_) return {};
  QString text;
  for (int g : DigitGlyphs(counts_[static_cast<std::size_t>(row)]))
    text += g == kBlankGlyph ? QLatin1Char(' ') : QChar('0' + g);
  return text;
}

void CStatisticPanel::DrawNumber(QPainter& p, unsigned number, int row) const {
  const std::array<int, 5> glyphs = DigitGlyphs(number);
  for (int cell = 0; cell < 5; ++cell)
    p.drawPixmap(kFirstCellX + cell * kDigitWidth, DisplayY(row), digits_,
                 glyphs[static_cast<std::size_t>(cell)] * kDigitWidth, 0, kDigitWidth,
                 kDigitHeight);
}

void CStatisticPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, face_);
  // Until the first Desk arrives the face stays bare, without lamps too, whatever the mask holds.
  if (!hasPools_) return;
  DrawNumber(p, counts_[9], 9);
  for (int r = 0; r < kDeskPoolCount; ++r) {
    DrawNumber(p, counts_[static_cast<std::size_t>(r)], r);
    // Rows 0 to 6 use lamp pictures 0 (unlit) and 1 (lit), rows 7 and 8 pictures 2 and 3; a lit
    // row 8 is cut at x = 3 * 9 = 27.
    const int glyph = (LampLit(r) ? 1 : 0) + (r > 6 ? 2 : 0);
    p.drawPixmap(kLampX, DisplayY(r), lamps_, glyph * kLampSize, 0, kLampSize, kLampSize);
  }
}

// The whole face works as a title bar: dragging anywhere moves the panel, and
// a click does not take the focus from the main window.
void CStatisticPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Keeps the grabbed point under the pointer: a press at (510, 300) on a panel at (500, 280)
  // stores (10, 20), and moving to (600, 400) puts the panel at (590, 380).
  dragOffset_ = event->globalPosition().toPoint() - pos();
  setCursor(Qt::ClosedHandCursor);
}

void CStatisticPanel::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void CStatisticPanel::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  SavePosition();
}

}  // namespace tallomere
