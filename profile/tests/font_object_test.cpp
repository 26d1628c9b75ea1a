/*
 * Pins the display fonts down from three sides: the defaults a reset puts into the slots, the
 * bytes a font is stored as, and the forms made for use, a font description and a tab-separated
 * list row. The expected values are written out as literals, so a changed default or record layout
 * fails here, not when a saved profile is read.
 */
#include "profile/font_object.h"

#include <gtest/gtest.h>

namespace tallomere {
namespace {

TEST(FontObjectTest, DefaultsOfTheDisplayItems) {
  DisplayFonts fonts;
  // Set before the reset, so that the check further down can tell a slot left alone from one
  // filled with a default.
  fonts[26].faceName = "Spare";
  ResetDisplayFonts(fonts);
  EXPECT_EQ(fonts[0].faceName, "Times New Roman");
  EXPECT_EQ(fonts[0].height, -35);
  EXPECT_EQ(fonts[0].colour, 0x800000u);  // blue 128
  EXPECT_EQ(fonts[12].faceName, "Pronun");
  EXPECT_EQ(fonts[13].weight, 400);
  EXPECT_EQ(fonts[15].colour, Rgb(0, 128, 128));
  EXPECT_EQ(fonts[16].colour, 0x00FFFFu);  // red and green 255
  EXPECT_EQ(fonts[23].pointSize, 100);
  EXPECT_EQ(fonts[26].faceName, "Spare");  // spare slots keep what they hold
  EXPECT_EQ(fonts[29], CFontObject());
  EXPECT_EQ(CFontObject().height, 12);
}

TEST(FontObjectTest, SerialisedFormRoundTripsAndCutsLongFaces) {
  CFontObject font;
  font.height = -19;
  font.weight = 700;
  font.italic = 1;
  font.underline = 1;
  font.colour = Rgb(1, 2, 3);
  font.faceName = "Arial";
  font.pointSize = 105;
  std::string bytes;
  font.Store(bytes);
  // The numbers are little-endian: -19 is ED FF FF FF, 700 is BC 02 00 00. The colour goes out red
  // first, and the face follows its length byte. The length 24 is passed because the text holds
  // zero bytes, and "\x05" stands apart because the A of Arial would be read as one more hex
  // digit.
  EXPECT_EQ(bytes, std::string("\xED\xFF\xFF\xFF\xBC\x02\x00\x00\x01\x01\x01\x02\x03\x00"
                               "\x05"
                               "Arial\x69\x00\x00\x00",
                               24));
  // Each proper prefix, from no bytes up to 23, has to be refused.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    MemoryByteSource cut(std::string_view(bytes).substr(0, n));
    CFontObject read;
    EXPECT_FALSE(read.Load(cut)) << n;
  }
  MemoryByteSource whole(bytes);
  CFontObject read;
  ASSERT_TRUE(read.Load(whole));
  EXPECT_EQ(read, font);

  font.faceName = std::string(40, 'a');
  bytes.clear();
  font.Store(bytes);
  MemoryByteSource longFace(bytes);
  ASSERT_TRUE(read.Load(longFace));
  EXPECT_EQ(read.faceName, std::string(31, 'a'));
}

TEST(FontObjectTest, DescriptionAndListRow) {
  CFontObject font = DefaultDisplayFont(3);
  font.italic = 1;
  font.pointSize = 105;
  const FontDescription d = MakeFontDescription(font);
  EXPECT_EQ(d.height, -19);
  EXPECT_EQ(d.weight, 700);
  EXPECT_TRUE(d.italic);
  EXPECT_FALSE(d.underline);
  EXPECT_EQ(d.faceName, "Times New Roman");
  EXPECT_EQ(d.width, 0);
  EXPECT_EQ(d.charSet, 1);
  // The point size is in tenths and loses its fraction: 105 shows as 10, and 80 as " 8", padded to
  // two places.
  EXPECT_EQ(FontListRow(3, font), "(Test1) Meaning\tTimes New Roman\t10");
  EXPECT_EQ(FontListRow(0, DefaultDisplayFont(0)), "(Test1) Word\tTimes New Roman\t26");
  font.pointSize = 80;
  EXPECT_EQ(FontListRow(3, font), "(Test1) Meaning\tTimes New Roman\t 8");
}

}  // namespace
}  // namespace tallomere
