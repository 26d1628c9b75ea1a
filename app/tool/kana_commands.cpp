// kana type

#include <iostream>

#include "app/tool/tool_command.h"
#include "base/code_page.h"
#include "dictionary/romaji_kana.h"

namespace tallomere::tool {

namespace {

// KEYS as typed: "\b" is the Backspace key, "\\" a backslash.
std::string KeyBytes(const std::string& utf8) {
  // Keys are handled as CP949 bytes. Looking for '\' byte by byte cannot hit half a character,
  // since no CP949 trail byte has that value.
  const auto bytes = FromUtf8(utf8, CodePage::kCp949);
  if (!bytes) throw UsageError("KEYS: '" + utf8 + "' holds characters that cannot be typed");
  std::string keys;
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    // The keys ka\b become k, a, Backspace, while \\b becomes a backslash and the letter b,
    // because ++i steps over the second character of a pair. A backslash at the end, or before any
    // other character, is kept as typed.
    if ((*bytes)[i] == '\\' && i + 1 < bytes->size()) {
      const char next = (*bytes)[i + 1];
      if (next == 'b' || next == '\\') {
        keys.push_back(next == 'b' ? RomajiKana::kBackspace : '\\');
        ++i;
        continue;
      }
    }
    keys.push_back((*bytes)[i]);
  }
  return keys;
}

int KanaType(ArgList& args) {
  const auto pos = args.Positional(2, 2);
  KanaMode mode;
  if (pos[0] == "hiragana")
    mode = KanaMode::kHiragana;
  else if (pos[0] == "katakana")
    mode = KanaMode::kKatakana;
  else
    throw UsageError("the mode is hiragana or katakana");
  // The kana edit works in CP949 bytes, so its content is turned back into UTF-8 for the terminal.
  std::cout << ToUtf8(TypeKanaKeys(mode, KeyBytes(pos[1])), CodePage::kCp949) << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"kana type", "hiragana|katakana KEYS",
                          "print what a kana edit holds after the keys (\\b is Backspace)",
                          KanaType}),
};

}  // namespace

}  // namespace tallomere::tool
