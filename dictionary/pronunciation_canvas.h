#pragma once

#include <string_view>

namespace tallomere {

// The width and height of a drawn or measured text, in pixels.
struct TextExtent {
  int width = 0;
  int height = 0;
  friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// What drawing a pronunciation needs of a device context; the windows implement
// it on their painter, tests with a recording fake. Texts are the font's
// character codes (bytes).
class IPronunciationCanvas {
 public:
  virtual ~IPronunciationCanvas() = default;
  // Selects the face with the given character height (negative: the height of
  // the characters themselves, without internal leading) in the default
  // character set, remembering the font it replaces.
  virtual void SelectFont(std::string_view face, int characterHeight) = 0;
  // Extent of the text in the selected font.
  virtual TextExtent MeasureText(std::string_view text) = 0;
  // Draws the text with its top-left corner at (x, y) in the selected font.
  virtual void DrawText(int x, int y, std::string_view text) = 0;
  // Puts back the font that SelectFont replaced.
  virtual void RestoreFont() = 0;
};

}  // namespace tallomere
