#pragma once

// Batch operations on the voice store: import of a Voice Data File with its
// companion WAV file, the voice refresh that drops sound no record refers to,
// and the voice export.
//
// Voice Data File (".vdf"): text, lines ended by a line feed, records of five
// lines:
//   1  the word (its ASCII letters are lowered on import)
//   2  a sequence number (written 0, 1, 2, ... by the export, ignored on import)
//   3  start: decimal offset of the voice's first byte in the companion WAV
//      file's sample data (counted from the first byte of its 'data' chunk)
//   4  end: decimal offset of the first byte of the voice's last sample
//   5  empty
// Companion WAV file: the VDF's path with ".wav" for its extension, in the
// current voice format, samples plain (not rotated).
//
// The voice export reads its words from "extract.wlf" (one word per line) and
// writes "extract.vdf" and "extract.wav", all in the current folder.

#include <functional>
#include <string>

namespace tallomere {

inline constexpr const char* kExportWordListName = "extract.wlf";
inline constexpr const char* kExportVdfName = "extract.vdf";
inline constexpr const char* kExportWaveName = "extract.wav";

// The companion WAV file of a VDF: the extension of the file name replaced by
// ".wav" (appended when the name has none).
std::string CompanionWavePath(const std::string& vdfPath);
// 0, or -1 after message 61253 (VDF) or 61254 (WAV). Ends with message 61252
// and, when a word's user voice was replaced, the voice refresh.
int ImportVoiceData(const std::string& vdfPath, const std::string& wavePath);
// 0, or -1 when the user declines or the refresh failed (after a message).
// With the Shift key down the export runs instead (and the refresh only when
// the export fails). Each voice file is rewritten into "temp.wav" in the
// program folder; once that is on disk, the note "temp.wav.commit" (the file
// and the records' new offsets) decides the change, which is then carried out:
// the file renamed into place, the records written, the note removed. Stopped
// before the note, nothing has changed; after it, FinishVoiceRefresh at the
// next open completes it.
int RefreshVoiceStore();
// Completes a refresh that was decided but stopped, or removes the temporary
// file of one that was not; OpenVoiceStore calls it. False after a message
// when the refresh cannot be completed (its note stays for the next open).
bool FinishVoiceRefresh();
// 0 or -1.
int ExportVoiceData();

// How the core learns whether Shift is held: the window layer installs a query
// of the keyboard; without one Shift is never down.
void SetShiftKeyQuery(std::function<bool()> query);
bool IsShiftKeyDown();

}  // namespace tallomere
