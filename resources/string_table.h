#pragma once

// The program's string table: every message it shows, by number. Numbers from
// 61000 on are the message numbers the program has always used; the few texts
// that never had a number of their own are numbered from 62000 on.

namespace tallomere {

namespace msg {
inline constexpr int kCantCreateProfile = 61204;  // "%1": profile path
inline constexpr int kCantCreateFile = 61217;     // "%1": path
inline constexpr int kCantOpenFile = 61219;       // "%1": path
inline constexpr int kCantWriteData = 61221;      // "%1": detail file path
inline constexpr int kCantReadWordData = 61222;   // "%s" spelling, "%d" word number
inline constexpr int kDictionaryFull = 61268;
inline constexpr int kFailedToRegister = 61269;
inline constexpr int kFailedToDelete = 61271;
inline constexpr int kNoMemoryForSorting = 61273;
inline constexpr int kFatSizeModified = 61274;
inline constexpr int kWriteHeaderOnlyError = 62001;     // "%s": spelling
inline constexpr int kWordAlreadyRegistered = 62002;
inline constexpr int kWordCannotBeRegistered = 62003;
inline constexpr int kRegistrationNotNormal = 62004;
inline constexpr int kAskRefreshDictionary = 62005;
}  // namespace msg

// The text of a message; an empty text for an unknown number.
const char* MessageText(int id);

// Captions and titles the program's own windows use.
namespace caption {
inline constexpr const char* kProcessing = "Processing...";
inline constexpr const char* kArrangingDictionary = "Arranging dictionary...";
inline constexpr const char* kArrangingIndex = "Arranging index file...";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kStop = "Stop";
}  // namespace caption

}  // namespace tallomere
