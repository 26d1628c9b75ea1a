/*
 * Turns a typed pronunciation into the character codes of the pronunciation font, and measures or
 * draws such codes on a canvas. ConvertPronunciation runs two passes over one string: stress pairs
 * first collapse to single codes, then the codes that depend on their neighbour are settled in
 * place. The order matters, because the second pass also has to see the stressed a that the first
 * one produces.
 */
#include "dictionary/pronunciation.h"

#include <array>

namespace tallomere {

namespace {

struct StressCodes {
  char vowel;
  char afterApostrophe;  // typed as vowel then '
  char afterBackquote;   // typed as ` then vowel
};

// The eleven vowel symbols of the font that take a stress mark.
constexpr std::array<StressCodes, 11> kStressTable = {{
    {'a', '1', 'F'},
    {'e', '2', 'G'},
    {'i', '4', 'I'},
    {'o', '5', 'Y'},
    {'u', '6', 'L'},
    {'A', '7', 'M'},
    {'O', '8', 'X'},
    {'@', '9', 'Q'},
    {'^', 'B', 'T'},
    {'J', 'C', 'V'},
    {'E', 'D', 'W'},
}};

constexpr char kApostrophe = '\'';
constexpr char kBackquote = '`';

const StressCodes* FindVowel(char c) {
  for (const StressCodes& row : kStressTable)
    if (row.vowel == c) return &row;
  return nullptr;
}

bool IsDiphthongEnd(char c) { return c == 'i' || c == 'u'; }

// First pass: stress pairs to single codes.
std::string ReplaceStressPairs(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    // The vowel before it has already been pushed to out, so its code overwrites that last byte:
    // "a'" leaves "1". An apostrophe that starts the text or follows no vowel is kept as typed.
    if (c == kApostrophe && i > 0) {
      if (const StressCodes* v = FindVowel(in[i - 1]); v && !out.empty()) {
        out.back() = v->afterApostrophe;
        continue;
      }
    } else if (c == kBackquote && i + 1 < in.size()) {
      if (const StressCodes* v = FindVowel(in[i + 1])) {
        out.push_back(v->afterBackquote);
        ++i;  // the vowel is taken by its code
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

// Second pass: codes chosen by the following character.
void ApplyContextCodes(std::string& text) {
  // Works from the left, so next is still the character the first pass left there. A typed "a't"
  // arrives as "1t" and becomes "7t", while "a'i" keeps its 1.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool last = i + 1 == text.size();
    const char next = last ? '\0' : text[i + 1];
    switch (text[i]) {
      case 'a':
      case 'A':
        text[i] = IsDiphthongEnd(next) ? 'a' : 'A';
        break;
      case '1':
      case '7':
        text[i] = IsDiphthongEnd(next) ? '1' : '7';
        break;
      case 'r':
      case 'R':
        if (last) text[i] = 'R';
        break;
      case 'h':
        if (next == 'w') text[i] = 'H';
        break;
      default:
        break;
    }
  }
}

}  // namespace

std::string ConvertPronunciation(std::string_view typed) {
  std::string out = ReplaceStressPairs(typed);
  ApplyContextCodes(out);
  return out;
}

// Multiplying first keeps the fraction: 18 / 10 * 8 would give 8 instead of 14.
int PronunciationCharacterHeight(int size) { return -(size * 8 / 10); }

TextExtent MeasurePronunciation(IPronunciationCanvas& canvas, int size, std::string_view text) {
  if (text.size() == 2) return {};
  canvas.SelectFont(kPronunciationFace, PronunciationCharacterHeight(size));
  const TextExtent extent = canvas.MeasureText(text);
  canvas.RestoreFont();
  return extent;
}

TextExtent DrawPronunciation(IPronunciationCanvas& canvas, int x, int y, int size,
                             std::string_view text) {
  // Leaving before SelectFont keeps each selection paired with one RestoreFont.
  if (text.size() == 2) return {};
  canvas.SelectFont(kPronunciationFace, PronunciationCharacterHeight(size));
  const TextExtent extent = canvas.MeasureText(text);
  canvas.DrawText(x, y, text);
  canvas.RestoreFont();
  return extent;
}

}  // namespace tallomere
