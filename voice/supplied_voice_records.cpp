#include "voice/supplied_voice_records.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/coding.h"
#include "base/language.h"
#include "dictionary/index_engine.h"

namespace tallomere {

namespace fs = std::filesystem;

namespace {

bool IsFree(const VoiceRecord& record) { return record.start == 0 && record.end == 0; }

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
  // The index is read from a copy: the installed one may be read-only, and the
  // index engine opens its files for writing.
  const fs::path copy = fs::temp_directory_path(error) /
                        ("tallomere-supplied-" + std::to_string(::getpid()) + ".pix");
  if (error || !fs::copy_file(index, copy, fs::copy_options::overwrite_existing, error)) return 0;
  IndexFile source;
  std::vector<std::pair<std::string, VoiceRecord>> found;
  source.Open(copy.string(), false);
  if (source.IsOpen()) {
    IndexEntry entry("", 0);
    for (bool more = source.SeekNearest(entry) != Nearest::kNone; more;
         more = source.StepForward(entry) != -2) {
      const std::size_t offset = std::size_t{entry.value} * kVoiceRecordSize;
      if (entry.value >= kFirstUserVoice || offset + kVoiceRecordSize > records.size()) continue;
      const auto* p = reinterpret_cast<const std::uint8_t*>(records.data() + offset);
      const VoiceRecord record{entry.value, GetLe32(p + 4), GetLe32(p + 8)};
      if (!IsFree(record)) found.emplace_back(std::string(entry.Key()), record);
    }
    source.Close();
  }
  fs::remove(copy, error);
  std::string own;
  if (!ReadWholeFile(VoiceTablePath(), own)) return 0;
  int added = 0;
  for (const auto& [word, record] : found) {
    const std::size_t offset = std::size_t{record.number} * kVoiceRecordSize;
    if (offset + kVoiceRecordSize > own.size()) continue;
    const auto* p = reinterpret_cast<const std::uint8_t*>(own.data() + offset);
    if (!IsFree(VoiceRecord{record.number, GetLe32(p + 4), GetLe32(p + 8)})) continue;
    if (AddSuppliedVoice(word, record) == 0) ++added;
  }
  if (added > 0) ReopenVoiceStore();
  return added;
}

}  // namespace tallomere
