/*
 * Reads or replaces a whole file in one call, on top of BinaryFile and ReplacingFile.
 */
#include "base/atomic_file.h"

#include "base/binary_file.h"
#include "base/replacing_file.h"

namespace tallomere {

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  ReplacingFile file;
  // The chain stops at the first failure, so Commit runs only after a complete Write.
  return file.Open(path) && file.Write(bytes) && file.Commit();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  BinaryFile file;
  if (!file.Open(path, BinaryFile::Mode::kReadOnly)) return false;
  const std::int64_t length = file.Length();
  if (length < 0) return false;
  bytes.resize(static_cast<std::size_t>(length));
  // An empty file needs no Read; otherwise a count short of the measured length is a failure.
  return length == 0 || file.Read(bytes.data(), bytes.size()) == length;
}

}  // namespace tallomere
