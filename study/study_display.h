#pragma once

// What the Study screen shows of a word and the rules of its study bar.
//
// Display item switches (16-bit, kept in the user profile; default 0x067F):
//   bit 0 meaning, 1 2nd meaning, 2 origin & part, 3 pronunciation,
//   4 example, 5 2nd example, 6 reference, 8 delay meaning-show.

#include <cstdint>
#include <string>

#include "dictionary/norl_voca.h"

namespace tallomere {

namespace display_item {
inline constexpr std::uint16_t kMeaning = 0x0001;
inline constexpr std::uint16_t kMeaning2 = 0x0002;
inline constexpr std::uint16_t kOriginPart = 0x0004;
inline constexpr std::uint16_t kPronunciation = 0x0008;
inline constexpr std::uint16_t kExample = 0x0010;
inline constexpr std::uint16_t kExample2 = 0x0020;
inline constexpr std::uint16_t kReference = 0x0040;
inline constexpr std::uint16_t kDelay = 0x0100;
}  // namespace display_item

// Slide-show periods in tenths of a second: the buttons step by 2 within
// 4..200; a step never waits less than 0.5 s.
inline constexpr int kPeriodStep = 2;
inline constexpr int kPeriodLow = 4;
inline constexpr int kPeriodHigh = 200;
inline constexpr int kShortestShowPeriod = 5;

// The period after a +2 / -2 button (delta +2 or -2), held within 4..200.
int SteppedPeriod(int period, int delta);
// The timer of one slide-show step in milliseconds: at least 0.5 s.
int ShowPeriodMilliseconds(int tenths);
// Turning delay mode on raises a show period shorter than the 2nd period to it.
int ShowPeriodForDelay(int showPeriod, int secondPeriod);

// The texts of the display items of one word. The pronunciation is "{...}" and
// empty when the word has none; origin & part is the part-of-speech
// abbreviations in the order n. a. v. e., two blanks and the origin, or only
// the origin without part bits.
struct StudyItemTexts {
  std::string word;
  std::string pronunciation;
  std::string originPart;
  std::string meaning;
  std::string meaning2;
  std::string example;
  std::string example2;
  std::string reference;
};

std::string OriginAndPartText(const CNorlVoca& voca);
// The word in upper case when the study options ask for it (the code page's
// own capitals).
StudyItemTexts MakeStudyItemTexts(const CNorlVoca& voca, bool uppercase);

}  // namespace tallomere
