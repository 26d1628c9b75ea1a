#include "study/wordlist_print_layout.h"

#include <gtest/gtest.h>

namespace tallomere {
namespace {

TEST(WordlistPrintLayout, GeometryFromMarginsAndTheFallbackArea) {
  // A4 at 300 dpi, 10 mm all round, size 12 on a 96-dpi screen, 2 columns.
  const PrintGeometry a4 = ComputePrintGeometry(300, 300, 2480, 3508, {10, 10, 10, 10}, 12, 96, 2);
  EXPECT_EQ(a4.top, 118);
  EXPECT_EQ(a4.left, 118);
  EXPECT_EQ(a4.height, 3508 - 236);
  EXPECT_EQ(a4.width, 2480 - 236);
  EXPECT_EQ(a4.fontHeight, 38);  // 37.5 rounded
  EXPECT_EQ(a4.columnWidth, (2480 - 236) / 2);
  // Margins that leave no room: no margin and the whole page.
  for (const int margin : {60, 30}) {  // wider than the page, and exactly as wide
    const PrintGeometry tiny =
        ComputePrintGeometry(254, 254, 600, 600, {margin, margin, margin, margin}, 12, 96, 8);
    EXPECT_EQ(tiny.top, 0) << margin;
    EXPECT_EQ(tiny.left, 0) << margin;
    EXPECT_EQ(tiny.height, 600) << margin;
    EXPECT_EQ(tiny.width, 600) << margin;
    EXPECT_EQ(tiny.columnWidth, 600 / 8) << margin;
  }
  // A device that reports no area gets the fixed one.
  const PrintGeometry none = ComputePrintGeometry(300, 300, 0, 0, {0, 0, 10, 0}, 12, 96, 1);
  EXPECT_EQ(none.height, kFallbackPrintHeight);
  EXPECT_EQ(none.width, kFallbackPrintWidth);
  // A device too coarse for the size rounds to 0: size x 300 / screen dpi.
  EXPECT_EQ(ComputePrintGeometry(1, 1, 500, 500, {0, 0, 10, 0}, 3, 96, 1).fontHeight, 9);
}

TEST(WordlistPrintLayout, ColumnsBreakBeforeTheEntryThatPassesTheHeight) {
  // A column filled to exactly the height keeps its last entry.
  const ColumnBreaks breaks = MakeColumnBreaks({40, 40, 20, 90, 10, 100}, 100);
  EXPECT_EQ(breaks.first, (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(breaks.last, (std::vector<int>{2, 4, 5}));
  EXPECT_TRUE(MakeColumnBreaks({}, 100).first.empty());
  // An entry taller than the page still gets a column of its own.
  EXPECT_EQ(MakeColumnBreaks({150, 10}, 100).first, (std::vector<int>{0, 1}));
}

TEST(WordlistPrintLayout, EntryHeightsAndPageCounts) {
  EXPECT_EQ(PrintEntryHeight(0, 20, true), 60);    // no body: one line, pronunciation, spacing
  EXPECT_EQ(PrintEntryHeight(29, 20, false), 40);  // 1.45 lines round to one
  EXPECT_EQ(PrintEntryHeight(31, 20, true), 60);   // two lines: the pronunciation fits beside
  struct Case {
    int columns, perPage, pages;
  };
  for (const Case c : {Case{5, 1, 5}, Case{5, 2, 3}, Case{7, 3, 3}, Case{9, 8, 2}, Case{0, 8, 0}})
    EXPECT_EQ(PrintPageCount(c.columns, c.perPage), c.pages) << c.columns << "/" << c.perPage;
}

}  // namespace
}  // namespace tallomere
