#include "base/atomic_file.h"

#include <filesystem>

#include "base/binary_file.h"

namespace tallomere {

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".part";
  bool ok = false;
  {
    BinaryFile file;
    ok = file.Open(temporary, BinaryFile::Mode::kCreate) &&
         (bytes.empty() || file.Write(bytes.data(), bytes.size())) && file.Sync() && file.Close();
  }
  if (ok) ok = RenameFile(temporary, path);
  if (!ok) {
    RemoveFile(temporary);
    return false;
  }
  const std::string folder = std::filesystem::path(path).parent_path().string();
  SyncPath(folder.empty() ? std::string(".") : folder);  // the rename itself
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  BinaryFile file;
  if (!file.Open(path, BinaryFile::Mode::kReadOnly)) return false;
  const std::int64_t length = file.Length();
  if (length < 0) return false;
  bytes.resize(static_cast<std::size_t>(length));
  return length == 0 || file.Read(bytes.data(), bytes.size()) == length;
}

}  // namespace tallomere
