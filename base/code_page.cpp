#include "base/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "base/language.h"

namespace tallomere {

namespace {

const char* IconvName(CodePage codePage) {
  switch (codePage) {
    case CodePage::kWindows1252:
      return "CP1252";
    case CodePage::kCp949:
      return "CP949";
    case CodePage::kWindows1251:
      return "CP1251";
  }
  return "CP1252";
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {

// Decodes one UTF-8 character at text[pos]; returns false on a malformed sequence.
bool NextUtf8(std::string_view text, size_t& pos, char32_t& cp) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(pos);
  int extra = 0;
  if (first < 0x80) {
    cp = first;
  } else if ((first & 0xE0) == 0xC0) {
    cp = first & 0x1F;
    extra = 1;
  } else if ((first & 0xF0) == 0xE0) {
    cp = first & 0x0F;
    extra = 2;
  } else if ((first & 0xF8) == 0xF0) {
    cp = first & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (pos + extra >= text.size() && extra > 0) return false;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return true;
}

// A single-byte code page as two tables built once through iconv.
struct SingleByteTable {
  std::array<char32_t, 256> toUnicode{};
  std::unordered_map<char32_t, unsigned char> fromUnicode;

  explicit SingleByteTable(CodePage codePage) {
    iconv_t cd = iconv_open("UTF-32LE", IconvName(codePage));
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      unsigned char outBytes[8] = {};
      char* inPtr = &in;
      char* outPtr = reinterpret_cast<char*>(outBytes);
      size_t inLeft = 1;
      size_t outLeft = sizeof outBytes;
      char32_t cp = static_cast<char32_t>(b);  // undefined bytes keep their own value
      if (cd != reinterpret_cast<iconv_t>(-1) &&
          iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
          outLeft == sizeof outBytes - 4) {
        cp = outBytes[0] | (outBytes[1] << 8) | (outBytes[2] << 16) |
             (static_cast<char32_t>(outBytes[3]) << 24);
      }
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
      toUnicode[b] = cp;
      fromUnicode.emplace(cp, static_cast<unsigned char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    if (codePage == CodePage::kWindows1251) PlaceMongolianLetters();
  }

  // Mongolian writes Windows-1251 with its two extra letters where the
  // Mongolian faces draw them: Ө ө at the places of Є є (0xAA, 0xBA), Ү ү at
  // those of Ї ї (0xAF, 0xBF).
  void PlaceMongolianLetters() {
    constexpr std::pair<unsigned char, char32_t> kLetters[] = {
        {0xAA, U'\u04E8'}, {0xBA, U'\u04E9'}, {0xAF, U'\u04AE'}, {0xBF, U'\u04AF'}};
    for (const auto& [byte, letter] : kLetters) {
      fromUnicode.erase(toUnicode[byte]);
      toUnicode[byte] = letter;
      fromUnicode[letter] = byte;
    }
  }
};

// Each table is built at its first use, so a language that writes one code
// page never loads the other's converter.
const SingleByteTable& TableFor(CodePage codePage) {
  if (codePage == CodePage::kWindows1251) {
    static const SingleByteTable cyrillic(CodePage::kWindows1251);
    return cyrillic;
  }
  static const SingleByteTable western(CodePage::kWindows1252);
  return western;
}

// A byte of 0x80 or above that forms no CP949 character (a lone lead byte, a
// byte of another code page) is shown as a private-use character, from which
// it is written back: the code page has none of these.
constexpr char32_t kStrayCp949Bytes = 0xF700;

std::string Cp949ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  iconv_t cd = iconv_open("UTF-8", "CP949");
  size_t pos = 0;
  while (pos < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[pos]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++pos;
      continue;
    }
    char outBytes[8];
    char* inPtr = const_cast<char*>(bytes.data() + pos);
    char* outPtr = outBytes;
    size_t inLeft = (pos + 1 < bytes.size() && IsLeadByte(c)) ? 2 : 1;
    size_t outLeft = sizeof outBytes;
    const size_t taken = inLeft;
    if (cd != reinterpret_cast<iconv_t>(-1) &&
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0) {
      out.append(outBytes, sizeof outBytes - outLeft);
      pos += taken;
    } else {
      AppendUtf8(out, kStrayCp949Bytes + c);
      ++pos;
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return out;
}

// Appends the UTF-8 text as CP949; false when a character has no code there.
bool AppendCp949(std::string& out, std::string_view utf8, iconv_t cd) {
  if (utf8.empty()) return true;
  std::string converted(utf8.size() * 2 + 4, '\0');
  char* inPtr = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* outPtr = converted.data();
  size_t outLeft = converted.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return false;
  out.append(converted.data(), converted.size() - outLeft);
  return true;
}

std::optional<std::string> Utf8ToCp949(std::string_view utf8) {
  iconv_t cd = iconv_open("CP949", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  bool ok = true;
  size_t from = 0;  // start of the text not yet converted
  for (size_t pos = 0; ok && pos < utf8.size();) {
    const size_t at = pos;
    char32_t cp = 0;
    if (!NextUtf8(utf8, pos, cp)) {
      ok = false;
    } else if (cp >= kStrayCp949Bytes + 0x80 && cp <= kStrayCp949Bytes + 0xFF) {
      ok = AppendCp949(out, utf8.substr(from, at - from), cd);
      out.push_back(static_cast<char>(cp - kStrayCp949Bytes));
      from = pos;
    }
  }
  ok = ok && AppendCp949(out, utf8.substr(from), cd);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

CodePage LanguageCodePage(int languageIndex) {
  switch (languageIndex) {
    case kJapanese:
    case kKorean:
      return CodePage::kCp949;
    case kMongolian:
      return CodePage::kWindows1251;
    default:
      return CodePage::kWindows1252;
  }
}

CodePage CurrentCodePage() { return LanguageCodePage(Program().languageIndex); }

std::string ToUtf8(std::string_view bytes, CodePage codePage) {
  if (codePage == CodePage::kCp949) return Cp949ToUtf8(bytes);
  const SingleByteTable& table = TableFor(codePage);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) AppendUtf8(out, table.toUnicode[static_cast<unsigned char>(c)]);
  return out;
}

std::string ToUtf8(std::string_view bytes) { return ToUtf8(bytes, CurrentCodePage()); }

std::optional<std::string> FromUtf8(std::string_view utf8, CodePage codePage) {
  if (codePage == CodePage::kCp949) return Utf8ToCp949(utf8);
  const SingleByteTable& table = TableFor(codePage);
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!NextUtf8(utf8, pos, cp)) return std::nullopt;
    const auto it = table.fromUnicode.find(cp);
    if (it == table.fromUnicode.end()) return std::nullopt;
    out.push_back(static_cast<char>(it->second));
  }
  return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  return FromUtf8(utf8, CurrentCodePage());
}

bool IsUtf8(std::string_view text) {
  char32_t cp = 0;
  for (std::size_t pos = 0; pos < text.size();)
    if (!NextUtf8(text, pos, cp)) return false;
  return true;
}

std::string FromUtf8OrQuestionMarks(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    char32_t cp = 0;
    if (!NextUtf8(utf8, pos, cp)) {
      out.push_back('?');
      pos = start + 1;
      continue;
    }
    const auto converted = FromUtf8(utf8.substr(start, pos - start));
    out += converted ? *converted : std::string("?");
  }
  return out;
}

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiLowered(std::string_view text) {
  std::string out(text);
  AsciiLowerCopy(out, out.data());
  return out;
}

namespace {

// Changes the letters of the code page to one case; CP949 changes ASCII only
// and never the trail byte of a double-byte character.
std::string ChangeCase(std::string_view text, CodePage codePage, bool upper) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    unsigned char changed = static_cast<unsigned char>(upper ? AsciiUpper(static_cast<char>(c))
                                                             : AsciiLower(static_cast<char>(c)));
    switch (codePage) {
      case CodePage::kWindows1252:
        // Capitals 0xC0-0xDE (not 0xD7) pair with 0xE0-0xFE (not 0xF7);
        // Š Œ Ž (0x8A 0x8C 0x8E) with 0x9A 0x9C 0x9E; Ÿ (0x9F) with ÿ (0xFF).
        if (!upper && c >= 0xC0 && c <= 0xDE && c != 0xD7)
          changed = c + 0x20;
        else if (upper && c >= 0xE0 && c <= 0xFE && c != 0xF7)
          changed = c - 0x20;
        else if (!upper && (c == 0x8A || c == 0x8C || c == 0x8E))
          changed = c + 0x10;
        else if (upper && (c == 0x9A || c == 0x9C || c == 0x9E))
          changed = c - 0x10;
        else if (!upper && c == 0x9F)
          changed = 0xFF;
        else if (upper && c == 0xFF)
          changed = 0x9F;
        break;
      case CodePage::kWindows1251:
        // Capitals 0xC0-0xDF pair with 0xE0-0xFF; Ё Ө Ү (0xA8, 0xAA, 0xAF)
        // with ё ө ү (0xB8, 0xBA, 0xBF).
        if (!upper && c >= 0xC0 && c <= 0xDF)
          changed = c + 0x20;
        else if (upper && c >= 0xE0)
          changed = c - 0x20;
        else if (!upper && (c == 0xA8 || c == 0xAA || c == 0xAF))
          changed = c + 0x10;
        else if (upper && (c == 0xB8 || c == 0xBA || c == 0xBF))
          changed = c - 0x10;
        break;
      case CodePage::kCp949:
        if (IsLeadByte(c) && i + 1 < out.size()) {
          ++i;  // leave the double-byte character whole
          continue;
        }
        break;
    }
    out[i] = static_cast<char>(changed);
  }
  return out;
}

}  // namespace

std::string CodePageLowered(std::string_view text, CodePage codePage) {
  return ChangeCase(text, codePage, false);
}

std::string AsciiLowered(std::string_view text, CodePage codePage) {
  // In CP949 the code page's own lowering is the ASCII one that keeps
  // double-byte characters whole.
  return codePage == CodePage::kCp949 ? CodePageLowered(text, codePage) : AsciiLowered(text);
}

std::string CodePageUppered(std::string_view text, CodePage codePage) {
  return ChangeCase(text, codePage, true);
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes, CodePage codePage) {
  const std::size_t limit = std::min(text.size(), maxBytes);
  if (codePage != CodePage::kCp949) return text.substr(0, limit);
  std::size_t i = 0;
  while (i < limit) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return text.substr(0, i);
}

int CompareIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace tallomere
