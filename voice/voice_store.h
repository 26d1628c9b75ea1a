#pragma once

// The voice store: the spoken pronunciation of words, found by the word's text.
//
// Supplied voices, numbers 0 to 14,999, are compressed voice files in the voice
// folder (program folder + "pronun/"); user voices, 15,000 and up, are WAV voice
// files in the program folder. Voice n lives in voice file n / 1000:
//   n <  15,000   <voice folder>pronunNN.vwp    (compressed_decoder.h)
//   n >= 15,000   <program folder>pronunNN.wav  (44-byte header, wave_header.h,
//                 then the sample bytes of up to 1,000 voices one after another,
//                 rotated in the normal voice format, plain in the old one)
//
// Voice table "NorlVoca.pat" in the program folder: 12-byte records,
// little-endian, record n at offset 12 * n:
//   offset  size  field
//   0       4     voice number n
//   4       4     start: offset of the voice's first byte
//   8       4     end: offset at which playing stops (exclusive)
// start = end = 0 marks a free record. Records 0 to 14,999 always exist. For a
// supplied voice the offsets count bytes of the decoded 16-bit sample stream of
// the whole file (sample index * 2); for a user voice they count from the first
// sample byte of the WAV voice file (file offset 44). The program never writes
// records below 15,000: those come with the compressed voice files.
//
// Voice index "NorlVoca.pix" in the program folder: an index file
// (dictionary/index_engine.h) without duplicate keys. Key: the word with its
// ASCII letters lowered, at most 99 bytes; value: the voice number.
//
// The store is process-wide state, opened at start-up and closed at exit.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/binary_file.h"

namespace tallomere {

class CWaveDevice;
class IndexFile;

inline constexpr std::uint32_t kFirstUserVoice = 15000;
inline constexpr std::uint32_t kVoicesPerFile = 1000;
inline constexpr std::size_t kVoiceRecordSize = 12;
// User voices live in voice files 15 to 29, the files the voice refresh
// rewrites; no voice number from 30,000 on is handed out.
inline constexpr std::uint32_t kLastUserVoiceFile = 29;
inline constexpr std::uint32_t kUserVoiceLimit = (kLastUserVoiceFile + 1) * kVoicesPerFile;
// A tenth of a second of 16-bit silence between repetitions, per unit of Interval.
inline constexpr std::uint32_t kSilenceSamplesPerTenth = 1102;

struct VoiceRecord {
  std::uint32_t number = 0;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  bool IsFree() const { return start == 0 && end == 0; }
};

std::string VoiceFolder();  // program folder + "pronun/"
std::string VoiceTablePath();
std::string VoiceIndexPath();
std::string VoiceFilePath(std::uint32_t n);
// The index key of a word: ASCII letters lowered, at most 99 bytes.
std::string VoiceKey(std::string_view word);

// 0, or -1 after message 61219 or 61217 naming the voice table. Completes an
// interrupted voice refresh (FinishVoiceRefresh).
int OpenVoiceStore();
void CloseVoiceStore();
bool IsVoiceStoreOpen();
// Flushes the voice table to the disk; false on failure.
bool SyncVoiceTable();
// Closes and opens the store again, so that both files are on disk.
int ReopenVoiceStore();

std::uint32_t VoiceRecordCount();
IndexFile& VoiceIndex();
// The shared voice device: every word voice and the voice recorder.
CWaveDevice& VoiceDevice();

// The voice number in the index, or -1.
std::int64_t FindVoiceNumber(std::string_view word);
// The voice number when the word is indexed, its record is not free and its
// voice file exists; else -1.
std::int64_t FindPlayableVoice(std::string_view word);
// Plays the word's voice on the shared device; mode 1 (the Study screen) adds
// Interval tenths of a second of silence and reports the end of the voice to
// the listener. A word without a playable voice is spoken by the synthesizer
// while that is on (spoken_word.h). The voice number, kSpokenBySynthesizer, or
// -1 when nothing is played.
inline constexpr std::int64_t kSpokenBySynthesizer = -2;
std::int64_t PlayWordVoice(std::string_view word, int mode);
// Whether PlayWordVoice makes the word heard: it has a playable voice, or the
// synthesizer speaks words without one in the current language.
bool CanHearWord(std::string_view word);
// The voice play interval of the study options, 0 to 50 tenths of a second.
void SetVoicePlayInterval(int tenths);
int VoicePlayMode();  // the mode of the last PlayWordVoice
// Called when a voice played in mode 1 has ended (the main window tells the
// Study screen when it is showing).
void SetVoiceEndedListener(std::function<void()> listener);

// Reads or writes record.number in place; 0, or -1 when that fails. Writing the
// record at the end of the table adds it to the record count.
int ReadVoiceRecord(VoiceRecord& record);
int WriteVoiceRecord(const VoiceRecord& record);

// The user voice number for a new voice: the highest free record from 15,000
// on, else the record count (a new record at the end); -1 when all 15,000 user
// voice numbers are taken.
std::int64_t FindFreeVoiceNumber();

// Appends the source's sample bytes first..last (inclusive, offsets from the
// source's data offset) to the WAV voice file of record.number, creating it
// when missing, and sets record.start and record.end (exclusive). The bytes are
// rotated to stored form unless the run uses the old voice format or the source
// is stored already. 0, or -1 when the range holds no whole sample or the source
// none of it, or when a file cannot be opened, created or written.
int AppendVoiceData(VoiceRecord& record, BinaryFile& source, std::uint32_t sourceDataOffset,
                    std::uint32_t first, std::uint32_t last, bool sourceStored);

// Points the word at the user voice n, whose record is written. A supplied
// voice the word had waits aside, and deleting the user voice brings it back.
// False when the entry cannot be written.
bool PointWordAtUserVoice(std::string_view word, std::uint32_t n);

// Makes the WAV file the word's voice. Recordings are in stored form already;
// a plain WAV file (as users have them) is rotated on the way with
// sourceStored = false. 0, or -1 after message 61254 or 61256.
int RegisterVoiceFromWave(std::string_view word, const std::string& path, bool sourceStored = true);
// Removes the word's user voice; supplied voices are never deleted. 0 when a
// user voice was removed, else -1.
int DeleteUserVoice(std::string_view word);

}  // namespace tallomere
