/*
 * Holds the built-in look of every display item and turns font objects into the forms the rest of
 * the program needs. One table, indexed by display item, feeds both the item names and the
 * defaults, so its row order is the numbering that callers use. Store and Load are a pair: they
 * must handle the same fields in the same order, since the stored form has no tags to
 * resynchronise on. The remaining functions derive a screen font description and a list row from a
 * font object without changing it.
 */
#include "profile/font_object.h"

#include <cstdio>
#include <cstring>

#include "base/coding.h"

namespace tallomere {

namespace {

struct DefaultFont {
  const char* name;
  const char* face;
  std::int32_t height;
  std::int32_t weight;
  std::uint32_t colour;
  std::int32_t pointSize;
};

// Height and point size are set separately and neither is worked out from the other: 180 goes with
// -24 in one row and with -21 or -19 in others. Change both when resizing a default.
constexpr DefaultFont kDefaults[kDisplayFontCount] = {
    {"(Test1) Word", "Times New Roman", -35, 700, Rgb(0, 0, 128), 260},
    {"(Test1) Pronun.", "Pronun", -19, 700, Rgb(0, 0, 128), 140},
    {"(Test1) Origin", "Arial", -16, 700, Rgb(0, 128, 0), 120},
    {"(Test1) Meaning", "Times New Roman", -19, 700, Rgb(128, 0, 0), 140},
    {"(Test1) 2nd Meaning", "Arial", -16, 700, Rgb(128, 0, 0), 140},
    {"(Test2) Meaning", "Times New Roman", -24, 700, Rgb(0, 0, 128), 180},
    {"(Test2) 2nd Meaning", "Arial", -21, 700, Rgb(0, 0, 128), 180},
    {"(Test2) Word", "Times New Roman", -21, 700, Rgb(128, 0, 0), 160},
    {"(Test2) Pronun.", "Pronun", -16, 700, Rgb(128, 0, 0), 120},
    {"(Test3) Meaning", "Times New Roman", -24, 700, Rgb(0, 0, 128), 180},
    {"(Test3) 2nd Meaning", "Arial", -19, 700, Rgb(0, 0, 128), 180},
    {"(Test3) Answer", "Times New Roman", -24, 700, Rgb(0, 0, 0), 180},
    {"(Test3) Pronun.", "Pronun", -16, 700, Rgb(128, 0, 0), 120},
    {"(Test3) Example", "Times New Roman", -19, 400, Rgb(128, 0, 0), 140},
    {"(Test3) 2nd Example", "Arial", -16, 700, Rgb(128, 0, 0), 140},
    {"(Test3) Reference", "Arial", -15, 700, Rgb(0, 128, 128), 110},
    {"(Study) Word", "Times New Roman", -35, 700, Rgb(255, 255, 0), 260},
    {"(Study) Pronun.", "Pronun", -19, 700, Rgb(255, 255, 0), 140},
    {"(Study) Origin", "Arial", -13, 400, Rgb(0, 255, 255), 100},
    {"(Study) Meaning", "Times New Roman", -19, 400, Rgb(255, 255, 255), 160},
    {"(Study) 2nd Meaning", "Arial", -16, 400, Rgb(255, 255, 255), 160},
    {"(Study) Example", "Times New Roman", -15, 400, Rgb(192, 192, 192), 110},
    {"(Study) 2nd Example", "Arial", -13, 400, Rgb(192, 192, 192), 110},
    {"(Study) Reference", "Arial", -13, 400, Rgb(192, 192, 192), 100},
};

}  // namespace

// Raising kDisplayFontCount needs a new entry here as well as a table row, because a missing entry
// would be a null pointer, which FontListRow cannot turn into a string.
const char* const kDisplayItemNames[kDisplayFontCount] = {
    kDefaults[0].name,  kDefaults[1].name,  kDefaults[2].name,  kDefaults[3].name,
    kDefaults[4].name,  kDefaults[5].name,  kDefaults[6].name,  kDefaults[7].name,
    kDefaults[8].name,  kDefaults[9].name,  kDefaults[10].name, kDefaults[11].name,
    kDefaults[12].name, kDefaults[13].name, kDefaults[14].name, kDefaults[15].name,
    kDefaults[16].name, kDefaults[17].name, kDefaults[18].name, kDefaults[19].name,
    kDefaults[20].name, kDefaults[21].name, kDefaults[22].name, kDefaults[23].name,
};

void CFontObject::SetFaceName(std::string_view face) {
  // The limit counts bytes, not characters; a shorter name is kept whole.
  faceName.assign(face.substr(0, kFaceNameLength));
}

void CFontObject::Store(std::string& out) const {
  AppendLe32(out, static_cast<std::uint32_t>(height));
  AppendLe32(out, static_cast<std::uint32_t>(weight));
  // The flag bytes go out as held, not reduced to 0 or 1, so a loaded 2 is stored as 2 again.
  out.push_back(static_cast<char>(italic));
  out.push_back(static_cast<char>(underline));
  AppendLe32(out, colour);
  AppendLengthPrefixed(out, faceName);
  AppendLe32(out, static_cast<std::uint32_t>(pointSize));
}

bool CFontObject::Load(ByteSource& source) {
  if (!ReadLeI32(source, height) || !ReadLeI32(source, weight)) return false;
  if (!source.ReadExactly(&italic, 1) || !source.ReadExactly(&underline, 1)) return false;
  if (!ReadLe32(source, colour)) return false;
  // The whole name is read before it is cut, so the source stands at the point size afterwards: a
  // 40-byte name uses up all 40 bytes, though only 31 are kept.
  std::string face;
  if (!ReadLengthPrefixed(source, face)) return false;
  SetFaceName(face);
  return ReadLeI32(source, pointSize);
}

CFontObject DefaultDisplayFont(int item) {
  // The item indexes the table unchecked, so it must be 0 to 23.
  const DefaultFont& d = kDefaults[item];
  CFontObject font;
  // Set directly, without SetFaceName's cut, so a face added to the table must itself fit in 31
  // bytes. Italic and underline keep the class's initial 0.
  font.faceName = d.face;
  font.height = d.height;
  font.weight = d.weight;
  font.colour = d.colour;
  font.pointSize = d.pointSize;
  return font;
}

void ResetDisplayFonts(DisplayFonts& fonts) {
  for (int i = 0; i < kDisplayFontCount; ++i)
    fonts[static_cast<std::size_t>(i)] = DefaultDisplayFont(i);
}

FontDescription MakeFontDescription(const CFontObject& font) {
  // Colour and point size have no place in the description; a caller that needs them must take
  // them from the font object.
  FontDescription d;
  d.height = font.height;
  d.weight = font.weight;
  d.italic = font.italic != 0;
  d.underline = font.underline != 0;
  d.faceName = font.faceName;
  return d;
}

std::string FontListRow(int item, const CFontObject& font) {
  char size[16];
  // Integer division drops tenths of a point: 260 gives "26", and 95 gives " 9", padded to two
  // places. The buffer holds any 32-bit value divided by ten, at most ten characters and the
  // terminator.
  std::snprintf(size, sizeof size, "%2d", font.pointSize / 10);
  return std::string(kDisplayItemNames[item]) + '\t' + font.faceName + '\t' + size;
}

}  // namespace tallomere
