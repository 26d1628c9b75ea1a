#include "dictionary/ddf_header_reader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/word_line_reader.h"

namespace tallomere {

namespace {

bool Contains(const std::string& line, std::string_view tag) {
  return line.find(tag) != std::string::npos;
}

// Reads lines up to one containing the tag; false (message shown) at the end.
bool SkipToTag(WordLineReader& reader, std::string_view tag) {
  std::string line;
  while (ReadWordLine(kDdfHeaderBuffer, reader, line))
    if (Contains(line, tag)) return true;
  ShowMessage(MessageWith(msg::kDdfTagNotFound, tag), MessageIcon::kExclamation);
  return false;
}

// The leading decimal number of a line (0 when there is none), capped to int.
long LeadingNumber(const std::string& line) {
  errno = 0;
  const long value = std::strtol(line.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  return value;
}

}  // namespace

int ReadDdfHeader(const std::string& path, DdfFieldMap& fieldMap) {
  fieldMap.items.clear();
  WordLineReader reader;
  if (!reader.Open(path)) {
    ShowMessage(MessageWith(msg::kCantOpenFile, path), MessageIcon::kExclamation);
    return -1;
  }
  if (!SkipToTag(reader, kDdfHeaderBegin) || !SkipToTag(reader, kDdfHeaderCount)) return -1;

  std::string line;
  long count = 0;
  while (count < 1) {
    if (!ReadWordLine(kDdfHeaderBuffer, reader, line)) {
      ShowMessage(MessageText(msg::kDdfNoWordCount), MessageIcon::kExclamation);
      return -1;
    }
    count = LeadingNumber(line);
  }

  if (!SkipToTag(reader, kDdfHeaderField)) return -1;
  bool ended = false;
  while (!ended) {
    // A line of item names is read whole: a name cut off at the end of the
    // header buffer would leave its line of every record unmapped, and each
    // value after it would go into the item before.
    if (!ReadWordLine(kDdfRecordBuffer, reader, line)) {
      fieldMap.items.clear();
      ShowMessage(MessageWith(msg::kDdfTagNotFound, kDdfHeaderEnd), MessageIcon::kExclamation);
      return -1;
    }
    ended = Contains(line, kDdfHeaderEnd);
    for (const int item : FindDdfItemsInLine(line))
      if (fieldMap.items.size() < kDdfItemCount) fieldMap.items.push_back(item);
  }
  if (fieldMap.items.empty()) {
    ShowMessage(MessageText(msg::kDdfNoItems), MessageIcon::kExclamation);
    return -1;
  }
  return static_cast<int>(count);
}

}  // namespace tallomere
