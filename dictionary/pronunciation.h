#pragma once

// The pronunciation notation. A pronunciation is stored as character codes of
// the program's own font "Pronun". The user types it with ordinary keys: stress
// is an apostrophe after a vowel symbol or a backquote before it, and each such
// pair becomes one code of the font:
//
//   vowel   a  e  i  o  u  A  O  @  ^  J  E
//   v'      1  2  4  5  6  7  8  9  B  C  D
//   `v      F  G  I  Y  L  M  X  Q  T  V  W
//
// A second pass then gives a (or its stressed 1) its own code only in the
// diphthongs ai and au (elsewhere it becomes A, or 7), a final r becomes R and
// the h of hw becomes H. Every other character is stored unchanged.
//
// Texts of any length are converted and drawn whole: nothing is cut, so a
// stress pair is never split.

#include <string>
#include <string_view>

#include "dictionary/pronunciation_canvas.h"

namespace tallomere {

inline constexpr std::string_view kPronunciationFace = "Pronun";

// Typed notation to stored codes (both passes).
std::string ConvertPronunciation(std::string_view typed);

// The character height for a display size: -(size * 8 / 10), integer division
// (size 18 gives -14).
int PronunciationCharacterHeight(int size);

// Extent of a pronunciation as the callers pass it, between "{" and "}": a text
// of exactly two characters (the braces of an empty pronunciation) measures
// 0 x 0 without selecting a font.
TextExtent MeasurePronunciation(IPronunciationCanvas& canvas, int size, std::string_view text);

// Draws the text in the pronunciation font with its top-left corner at (x, y)
// and returns its extent; a two-character text draws nothing (0 x 0).
TextExtent DrawPronunciation(IPronunciationCanvas& canvas, int x, int y, int size,
                             std::string_view text);

}  // namespace tallomere
