#include "voice/supplied_voice_records.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/coding.h"
#include "base/language.h"
#include "base/scratch_folder.h"
#include "dictionary/index_engine.h"

namespace tallomere {

namespace fs = std::filesystem;

namespace {

// The record of `number` in a voice table's bytes; none past the table's end.
std::optional<VoiceRecord> RecordIn(const std::string& table, std::uint32_t number) {
  const std::size_t offset = std::size_t{number} * kVoiceRecordSize;
  if (offset + kVoiceRecordSize > table.size()) return std::nullopt;
  const auto* p = reinterpret_cast<const std::uint8_t*>(table.data() + offset);
  return VoiceRecord{number, GetLe32(p + 4), GetLe32(p + 8)};
}

}  // namespace

int AddSuppliedVoice(std::string_view word, const VoiceRecord& record) {
  if (record.number >= kFirstUserVoice || WriteVoiceRecord(record) != 0) return -1;
  IndexEntry entry(VoiceKey(word), record.number);
  if (VoiceIndex().SeekKey(entry) == 1) {
    if (entry.value >= kFirstUserVoice || entry.value == record.number) return 0;
    VoiceIndex().RemoveEntry(entry);
    entry = IndexEntry(VoiceKey(word), record.number);
  }
  return VoiceIndex().InsertEntry(entry) == 1 ? 0 : -1;
}

int MergeSuppliedVoices(const std::string& folder) {
  std::error_code error;
  const std::string table = folder + "NorlVoca.pat";
  const std::string index = folder + "NorlVoca.pix";
  if (!IsVoiceStoreOpen() || fs::equivalent(folder, Program().programFolder, error)) return 0;
  std::string records;
  if (!fs::is_regular_file(index, error) || !ReadWholeFile(table, records)) return 0;
  // Only voices whose record is free in the program folder's table are taken,
  // so the walk below keeps nothing of a voice that is there already.
  std::string own;
  if (!ReadWholeFile(VoiceTablePath(), own)) return 0;
  const auto wanted = [&records, &own](std::uint32_t number) {
    const std::optional<VoiceRecord> supplied = RecordIn(records, number);
    const std::optional<VoiceRecord> mine = RecordIn(own, number);
    return number < kFirstUserVoice && supplied && !supplied->IsFree() && mine && mine->IsFree();
  };
  // At nearly every start every supplied voice is there already: the tables
  // alone tell, and the index is not read.
  const auto supplied = static_cast<std::uint32_t>(records.size() / kVoiceRecordSize);
  bool anyWanted = false;
  for (std::uint32_t number = 0; number < supplied && !anyWanted; ++number)
    anyWanted = wanted(number);
  if (!anyWanted) return 0;
  // The index is read from a copy: the installed one may be read-only, and the
  // index engine opens its files for writing.
  const std::string scratch = ScratchFolder();
  if (scratch.empty()) return 0;
  const fs::path copy = fs::path(scratch) / "supplied.pix";
  if (!fs::copy_file(index, copy, fs::copy_options::overwrite_existing, error)) return 0;
  IndexFile source;
  std::vector<std::pair<std::string, VoiceRecord>> found;
  source.Open(copy.string(), false);
  if (source.IsOpen()) {
    source.Walk([&](std::string_view key, std::uint32_t number) {
      if (wanted(number)) found.emplace_back(std::string(key), *RecordIn(records, number));
      return true;
    });
    source.Close();
  }
  fs::remove(copy, error);
  int added = 0;
  for (const auto& [word, record] : found)
    if (AddSuppliedVoice(word, record) == 0) ++added;
  if (added > 0) ReopenVoiceStore();
  return added;
}

}  // namespace tallomere
