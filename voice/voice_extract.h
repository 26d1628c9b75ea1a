#pragma once

#include <string>
#include <string_view>

namespace tallomere {

enum class ExtractResult {
  kExtracted,
  kNoVoice,      // the word has no playable voice, or its voice cannot be read
  kNotCreated,   // the output file cannot be created
  kWriteFailed,  // the output file cannot be written whole (a full disk)
};

// Writes the word's voice as a plain PCM WAV file (44-byte header), what a user
// would hear: a supplied voice decoded (16-bit), a user voice with its bytes
// turned back to plain (in the current voice format). The file is replaced
// only once it is whole: on a failure whatever was at the path stays.
ExtractResult ExtractWordVoice(std::string_view word, const std::string& outPath);

}  // namespace tallomere
