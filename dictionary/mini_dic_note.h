#pragma once

// The rules of the note that shows a mini-dictionary entry: the text it shows
// and its display time.

#include <string>
#include <string_view>

namespace tallomere {

// The display time in milliseconds, kept in the settings ("MiniDic"/"Timer"),
// always within 2 to 20 seconds.
inline constexpr std::string_view kMiniDicTimerKey = "Timer";
inline constexpr int kMiniDicDefaultTime = 7000;
inline constexpr int kMiniDicShortestTime = 2000;
inline constexpr int kMiniDicLongestTime = 20000;

// Longer entry texts are cut after the first punctuation mark from character
// 1,000 on, or after character 1,101 when there is none before 1,100.
inline constexpr std::size_t kMiniDicLongText = 1100;
inline constexpr std::size_t kMiniDicCutFrom = 1000;

int ClampMiniDicTime(int milliseconds);
// The display time the settings hold, clamped.
int MiniDicDisplayTime();
// Clamps and stores it; returns the stored time.
int SetMiniDicDisplayTime(int milliseconds);

// The text the note shows for an entry text: "[empty]" for an empty one,
// long ones cut (never inside a double-byte character). Code-page bytes.
std::string MiniDicNoteText(std::string_view entryText);
// The entry text with the display-time notice "\n(%d sec.)" appended.
std::string WithDisplayTimeNotice(std::string_view text, int milliseconds);

}  // namespace tallomere
