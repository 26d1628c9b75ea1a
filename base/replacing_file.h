#pragma once

#include <string>
#include <string_view>

#include "base/binary_file.h"

namespace tallomere {

// "<file>.part" beside the file. Of a name too long for that, as many bytes are
// kept as leave room for the suffix (not cutting a UTF-8 character), so a file
// whose name is as long as a name may be can be replaced too.
std::string TemporaryPathBeside(const std::string& target);

// What is at the path, through any links, is neither a regular file nor a
// folder (a device, a named pipe, a socket).
bool IsSpecialFile(const std::string& path);
// The path of the file a symbolic link names, followed to its end (where a
// dangling link points); the path itself when it is no link.
std::string FileBehindLinks(const std::string& path);

// A file written from its start to its end that replaces the one at a path
// only once it is whole: the bytes go to "<file>.part", which Commit flushes
// to the disk and renames over the file (see TemporaryPathBeside), so a crash
// or a full disk never leaves half a file. A symbolic link at the path stays
// a link: the file it names (followed to its end; where a dangling link
// points) is the one replaced. A device or a named pipe cannot be replaced by
// a file: it takes the bytes as they are written. The new file keeps the
// permissions of the one it replaces.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();  // without a Commit the temporary file goes
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False when the temporary file (or the device) cannot be opened.
  bool Open(const std::string& path);
  // False when not all bytes were written.
  bool Write(std::string_view bytes);
  // Puts the bytes in place; false (and no temporary file left) on failure.
  bool Commit();

 private:
  void Discard();

  std::string target_;     // the file replaced
  std::string temporary_;  // empty for a device or a named pipe
  BinaryFile file_;        // the temporary file
  int device_ = -1;        // the device or named pipe
  int mode_ = -1;          // the permissions of the file replaced, -1 for none
};

}  // namespace tallomere
