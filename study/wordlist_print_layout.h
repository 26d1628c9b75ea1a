#pragma once

// The layout of a printed study wordlist: the print item flags, the values the
// Print dialog replaces when they are out of range, the page geometry in the
// printer's device units, the entry heights and the column breaks.
//
// Print item flags (16-bit, kept in the user profile; default 575):
//   bit 0 word, 1 origin & part, 2 pronunciation, 3 meaning, 4 2nd meaning,
//   5 entry number, 7 check mark, 8-11 column count (8: 1, 9: 2, 10: 3,
//   11: 8 columns), 12 example, 13 2nd example, 14 reference.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/norl_voca.h"

namespace tallomere {

namespace print_item {
inline constexpr std::uint16_t kWord = 0x0001;
inline constexpr std::uint16_t kOriginPart = 0x0002;
inline constexpr std::uint16_t kPronunciation = 0x0004;
inline constexpr std::uint16_t kMeaning = 0x0008;
inline constexpr std::uint16_t kMeaning2 = 0x0010;
inline constexpr std::uint16_t kNumber = 0x0020;
inline constexpr std::uint16_t kCheckMark = 0x0080;
inline constexpr std::uint16_t kOneColumn = 0x0100;
inline constexpr std::uint16_t kTwoColumns = 0x0200;
inline constexpr std::uint16_t kThreeColumns = 0x0400;
inline constexpr std::uint16_t kEightColumns = 0x0800;
inline constexpr std::uint16_t kColumnBits = 0x0F00;
inline constexpr std::uint16_t kExample = 0x1000;
inline constexpr std::uint16_t kExample2 = 0x2000;
inline constexpr std::uint16_t kReference = 0x4000;
// What an eight-column printout leaves out: everything right of the word.
inline constexpr std::uint16_t kBodyItems =
    kOriginPart | kMeaning | kMeaning2 | kExample | kExample2 | kReference;
}  // namespace print_item

// A list longer than this asks before the printing is prepared.
inline constexpr std::size_t kPrintQuestionLimit = 200;
// The printable area of a printer that reports none.
inline constexpr int kFallbackPrintHeight = 3382;
inline constexpr int kFallbackPrintWidth = 2338;

// 1, 2, 3 or 8 (none of bits 8-10: 8 columns) and its slot among the four
// font sizes (0..3).
int PrintColumnCount(std::uint16_t flags);
int PrintColumnSlot(int columns);
std::uint16_t PrintColumnBit(int columns);

// The dialog's numbers, replaced when out of range: sizes for 1 column outside
// 3..50 by 18, for 2 and 3 columns outside 3..40 by 12 and 8, for 8 columns
// outside 3..30 by 8; left, right and bottom margins outside 0..100 by 0, the
// top margin outside 10..100 by 10. Margins are left, right, top, bottom.
std::array<int, 4> ReplacedPrintFontSizes(const std::array<int, 4>& sizes);
std::array<int, 4> ReplacedPrintMargins(const std::array<int, 4>& margins);

// The page geometry in device units.
struct PrintGeometry {
  int top = 0;         // T
  int left = 0;        // Lm
  int height = 0;      // H, the printable height
  int width = 0;       // W, the printable width
  int fontHeight = 0;  // F
  int columns = 1;
  int columnWidth = 0;
};

// page width and height: the device's printable area; margins in mm (left,
// right, top, bottom); font size in screen pixels. Margins that leave no room
// are dropped; a device without an area gets the fixed one.
PrintGeometry ComputePrintGeometry(int dpiX, int dpiY, int pageWidth, int pageHeight,
                                   const std::array<int, 4>& margins, int fontSize, int screenDpiY,
                                   int columns);

// The height of one entry from its measured body: rounded to whole lines of F
// (a body below 10 units counts as one line), one more line for the
// pronunciation under the word when the body takes at most one line, and one
// line of spacing.
int PrintEntryHeight(int bodyHeight, int lineHeight, bool pronunciationUnderWord);

// The first and the last entry of each column: a column ends where the next
// entry would pass the printable height.
struct ColumnBreaks {
  std::vector<int> first;
  std::vector<int> last;
};
ColumnBreaks MakeColumnBreaks(const std::vector<int>& heights, int printableHeight);

// The pages that hold that many columns, columnsPerPage to a page.
int PrintPageCount(int columnCount, int columnsPerPage);

// The entry's body: each enabled, non-empty item followed by a line break:
// origin & part, meaning, 2nd meaning, example, 2nd example, and the
// reference without a line break after it.
std::string PrintEntryBody(const CNorlVoca& voca, std::uint16_t flags);

}  // namespace tallomere
