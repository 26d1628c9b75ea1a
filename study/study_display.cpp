/*
 * Works out display periods and builds the texts shown for a word. Periods are held to their
 * limits, and the item texts are taken from the word with light formatting.
 */
#include "study/study_display.h"

#include <algorithm>

#include "base/code_page.h"

namespace tallomere {

int SteppedPeriod(int period, int delta) {
  return std::clamp(period + delta, kPeriodLow, kPeriodHigh);
}

// One tenth of a second is 100 ms; the lower limit is applied in tenths, before the conversion.
int ShowPeriodMilliseconds(int tenths) { return std::max(tenths, kShortestShowPeriod) * 100; }

int ShowPeriodForDelay(int showPeriod, int secondPeriod) {
  return std::max(showPeriod, secondPeriod);
}

// The two spaces go in only when there are parts, so an origin alone starts without a gap.
std::string OriginAndPartText(const CNorlVoca& voca) {
  const std::string parts = PartsToText(voca.partBits);
  if (parts.empty()) return voca.origin;
  return parts + "  " + voca.origin;
}

StudyItemTexts MakeStudyItemTexts(const CNorlVoca& voca, bool uppercase) {
  StudyItemTexts texts;
  texts.word = uppercase ? CodePageUppered(voca.spelling, CurrentCodePage()) : voca.spelling;
  if (!voca.pronunciation.empty()) texts.pronunciation = "{" + voca.pronunciation + "}";
  texts.originPart = OriginAndPartText(voca);
  texts.meaning = voca.meaning;
  texts.meaning2 = voca.meaning2;
  texts.example = voca.example;
  texts.example2 = voca.example2;
  texts.reference = voca.reference;
  return texts;
}

}  // namespace tallomere
