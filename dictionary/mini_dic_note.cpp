/*
 * Prepares the text a mini-dictionary note shows and keeps its display time in range. The time is
 * clamped on reading as well as on storing, so a setting of 500 is still used as 2000. Texts are
 * cut by byte count, with CutAtCharacter settling the final boundary.
 */
#include "dictionary/mini_dic_note.h"

#include <algorithm>
#include <cctype>

#include "base/code_page.h"
#include "base/settings_store.h"
#include "dictionary/mini_dictionary.h"

namespace tallomere {

int ClampMiniDicTime(int milliseconds) {
  return std::clamp(milliseconds, kMiniDicShortestTime, kMiniDicLongestTime);
}

int MiniDicDisplayTime() {
  return ClampMiniDicTime(
      Settings().ReadInt(kMiniDicSection, kMiniDicTimerKey, kMiniDicDefaultTime));
}

int SetMiniDicDisplayTime(int milliseconds) {
  const int time = ClampMiniDicTime(milliseconds);
  Settings().WriteInt(kMiniDicSection, kMiniDicTimerKey, time);
  return time;
}

std::string MiniDicNoteText(std::string_view entryText) {
  if (entryText.empty()) return "[empty]";
  if (entryText.size() <= kMiniDicLongText) return std::string(entryText);
  // The text has at least 1,101 bytes here, so each index exists. A mark at index 1,004 gives a
  // limit of 1,005.
  for (std::size_t i = kMiniDicCutFrom; i < kMiniDicLongText; ++i)
    if (std::ispunct(static_cast<unsigned char>(entryText[i])))
      return std::string(CutAtCharacter(entryText, i + 1, CurrentCodePage()));
  return std::string(CutAtCharacter(entryText, kMiniDicLongText + 1, CurrentCodePage()));
}

std::string WithDisplayTimeNotice(std::string_view text, int milliseconds) {
  // Integer division drops the fraction: 7999 shows 7.
  return std::string(text) + "\n(" + std::to_string(milliseconds / 1000) + " sec.)";
}

}  // namespace tallomere
