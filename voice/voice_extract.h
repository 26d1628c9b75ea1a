#pragma once

#include <string>
#include <string_view>

namespace tallomere {

// Writes the word's voice as a plain PCM WAV file (44-byte header), what a user
// would hear: a supplied voice decoded (16-bit), a user voice with its bytes
// turned back to plain (in the current voice format). 0, or -1 when the word has
// no playable voice or a file fails.
int ExtractWordVoice(std::string_view word, const std::string& outPath);

}  // namespace tallomere
