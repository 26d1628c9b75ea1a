/*
 * Fills string-table messages in two ways: by putting a text in place of "%1", or by printf rules.
 */
#include "base/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace tallomere {

std::string MessageWith(int id, std::string_view replacement) {
  std::string text = MessageText(id);
  std::string result;
  result.reserve(text.size() + replacement.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // One pass over the pattern only, so a "%1" inside the replacement is not replaced again; a
    // '%' before anything else is copied as it is.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
      result.append(replacement);
      ++i;
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

std::string MessagePrintf(int id, ...) {
  const char* pattern = MessageText(id);
  va_list args;
  va_start(args, id);
  va_list copy;
  // Formatting uses up a va_list, so the measuring pass gets a copy and args stays fresh for the
  // second.
  va_copy(copy, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int size = std::vsnprintf(nullptr, 0, pattern, copy);
  va_end(copy);
  std::string result;
  // Zero is an empty message and a negative size a formatting error; both give an empty text.
  if (size > 0) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    result.assign(buffer.data(), static_cast<size_t>(size));
  }
#pragma GCC diagnostic pop
  va_end(args);
  return result;
}

}  // namespace tallomere
