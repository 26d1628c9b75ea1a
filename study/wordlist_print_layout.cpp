/*
 * Turns the print options and the printer's measurements into a page layout. The flags give a
 * column count, which picks a font size slot and divides the page width; the font height then
 * serves as the line height that entry heights are rounded to, and those heights decide where
 * columns break and how many pages result. The functions keep no state, so the caller carries each
 * result to the next step.
 */
#include "study/wordlist_print_layout.h"

#include <cmath>

#include "study/study_display.h"

namespace tallomere {

// The lowest column bit wins if several are set. The default flags 575 = 0x023F have only bit 9 of
// the four, so they give 2 columns.
int PrintColumnCount(std::uint16_t flags) {
  if (flags & print_item::kOneColumn) return 1;
  if (flags & print_item::kTwoColumns) return 2;
  if (flags & print_item::kThreeColumns) return 3;
  return 8;
}

int PrintColumnSlot(int columns) {
  switch (columns) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return 3;
  }
}

// The inverse of PrintColumnCount for 1, 2, 3 and 8; other counts end up as eight columns.
std::uint16_t PrintColumnBit(int columns) {
  switch (columns) {
    case 1:
      return print_item::kOneColumn;
    case 2:
      return print_item::kTwoColumns;
    case 3:
      return print_item::kThreeColumns;
    default:
      return print_item::kEightColumns;
  }
}

namespace {
// Both bounds are allowed values. A value outside gets the replacement, not the nearest bound: a
// one-column size of 51 becomes 18, not 50.
int Within(int value, int low, int high, int replacement) {
  return value < low || value > high ? replacement : value;
}
}  // namespace

std::array<int, 4> ReplacedPrintFontSizes(const std::array<int, 4>& sizes) {
  return {Within(sizes[0], 3, 50, 18), Within(sizes[1], 3, 40, 12), Within(sizes[2], 3, 40, 8),
          Within(sizes[3], 3, 30, 8)};
}

std::array<int, 4> ReplacedPrintMargins(const std::array<int, 4>& margins) {
  return {Within(margins[0], 0, 100, 0), Within(margins[1], 0, 100, 0),
          Within(margins[2], 10, 100, 10), Within(margins[3], 0, 100, 0)};
}

PrintGeometry ComputePrintGeometry(int dpiX, int dpiY, int pageWidth, int pageHeight,
                                   const std::array<int, 4>& margins, int fontSize, int screenDpiY,
                                   int columns) {
  PrintGeometry g;
  // Cuts the fraction off: 10 mm at 300 dpi is 118.11, so 118 units.
  const auto mm = [](int dpi, int millimetres) {
    return static_cast<int>(dpi * millimetres / 25.4);
  };
  g.top = mm(dpiY, margins[2]);
  g.left = mm(dpiX, margins[0]);
  // The two margins are added before conversion, so only one fraction is lost: 6 + 6 mm at 300 dpi
  // take 141 units, not 70 + 70.
  g.height = pageHeight - mm(dpiY, margins[2] + margins[3]);
  g.width = pageWidth - mm(dpiX, margins[0] + margins[1]);
  // Margins that leave no room are dropped and the whole page is used; the
  // fixed area, taller than small paper, is for a device reporting none.
  if (g.height <= 0) {
    g.top = 0;
    g.height = pageHeight;
  }
  if (g.width <= 0) {
    g.left = 0;
    g.width = pageWidth;
  }
  // Only a device that reports no size can still be at or below 0 here, because margins that were
  // too wide have just been dropped.
  if (g.height <= 0) g.height = kFallbackPrintHeight;
  if (g.width <= 0) g.width = kFallbackPrintWidth;
  const int screenDpi = screenDpiY > 0 ? screenDpiY : 96;
  g.fontHeight = static_cast<int>(std::lround(static_cast<double>(fontSize) * dpiY / screenDpi));
  if (g.fontHeight == 0) g.fontHeight = fontSize * 300 / screenDpi;
  g.columns = columns;
  // The column count must not be 0. The remainder stays unused at the right: 2338 / 3 gives 779
  // and leaves 1 unit.
  g.columnWidth = g.width / columns;
  return g;
}

int PrintEntryHeight(int bodyHeight, int lineHeight, bool pronunciationUnderWord) {
  if (lineHeight <= 0) return 0;
  int lines = static_cast<int>(std::lround(static_cast<double>(bodyHeight) / lineHeight));
  if (bodyHeight < 10 || lines < 1) lines = 1;
  int height = lines * lineHeight;
  if (pronunciationUnderWord && lines <= 1) height += lineHeight;
  return height + lineHeight;
}

ColumnBreaks MakeColumnBreaks(const std::vector<int>& heights, int printableHeight) {
  ColumnBreaks breaks;
  // Starting one past the limit makes the first entry open a column even if its height is 0. The
  // wider type keeps the + 1 and the sums from overflowing.
  long long running = static_cast<long long>(printableHeight) + 1;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    running += heights[i];
    // Heights 40, 40, 20, 90 with a limit of 100: the sum reaches exactly 100 and stays, then 190
    // closes the column at entry 2 and opens one at entry 3 with a sum of 90.
    if (running > printableHeight) {
      if (i > 0) breaks.last.push_back(static_cast<int>(i) - 1);
      breaks.first.push_back(static_cast<int>(i));
      running = heights[i];
    }
  }
  // The loop closes a column only when the next one opens, so the last is closed here and both
  // lists keep the same length.
  if (!heights.empty()) breaks.last.push_back(static_cast<int>(heights.size()) - 1);
  return breaks;
}

int PrintPageCount(int columnCount, int columnsPerPage) {
  // Rounds up: 5 columns at 2 to a page give (5 + 1) / 2 = 3 pages, and 0 columns give 0.
  return (columnCount + columnsPerPage - 1) / columnsPerPage;
}

std::string PrintEntryBody(const CNorlVoca& voca, std::uint16_t flags) {
  std::string body;
  const auto add = [&](std::uint16_t bit, const std::string& text, bool lineBreak) {
    // A skipped item adds no line break either, so empty fields leave no blank lines.
    if (!(flags & bit) || text.empty()) return;
    body += text;
    if (lineBreak) body += "\r\n";
  };
  add(print_item::kOriginPart, OriginAndPartText(voca), true);
  add(print_item::kMeaning, voca.meaning, true);
  add(print_item::kMeaning2, voca.meaning2, true);
  add(print_item::kExample, voca.example, true);
  add(print_item::kExample2, voca.example2, true);
  add(print_item::kReference, voca.reference, false);
  return body;
}

}  // namespace tallomere
