#pragma once

// The display fonts: one CFontObject per display item of the Study and Test
// screens, held by the profile document as an array of 30 (24 items and 6
// spare slots).
//
// Serialised form (little-endian, no class tag), as the profile stores it:
//   i32   height      negative: character height in device units
//   i32   weight      400 normal, 700 bold
//   u8    italic      0 or 1
//   u8    underline   0 or 1
//   u32   colour      0x00BBGGRR
//   text  face name   length-prefixed, no terminator; cut to 31 bytes on loading
//   i32   point size  tenths of a point

#include <array>
#include <cstdint>
#include <string>

#include "dictionary/length_prefixed_text.h"

namespace tallomere {

inline constexpr std::size_t kFaceNameLength = 31;  // a 32-byte field with its terminator
inline constexpr int kDisplayFontCount = 24;        // display items 0..23
inline constexpr int kFontSlotCount = 30;           // 24..29 spare, written back as held

// Colours are 0x00BBGGRR.
constexpr std::uint32_t Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
         (static_cast<std::uint32_t>(blue) << 16);
}

class CFontObject {
 public:
  std::int32_t height = 12;
  std::int32_t weight = 400;
  std::int32_t pointSize = 0;
  std::uint32_t colour = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::string faceName = "Times New Roman";  // at most 31 bytes

  void SetFaceName(std::string_view face);  // keeps the first 31 bytes
  void Store(std::string& out) const;
  // False on a short read (the object is then partly filled).
  bool Load(ByteSource& source);

  bool operator==(const CFontObject&) const = default;
};

using DisplayFonts = std::array<CFontObject, kFontSlotCount>;

// The display items' names as the Font Setup dialog lists them, entry 0..23.
extern const char* const kDisplayItemNames[kDisplayFontCount];

// Writes the 24 defaults into entries 0..23; entries 24..29 keep what they hold.
void ResetDisplayFonts(DisplayFonts& fonts);
// The default of one display item (0..23).
CFontObject DefaultDisplayFont(int item);

// What the screens create a font from: the object's height, weight, italic,
// underline and face, character set "default", every other attribute 0.
struct FontDescription {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = 1;  // the platform's "default character set"
  std::string faceName;
};

FontDescription MakeFontDescription(const CFontObject& font);

// A row of the Font Setup list: "%s\t%s\t%2d" with item name, face, point size / 10.
std::string FontListRow(int item, const CFontObject& font);

}  // namespace tallomere
