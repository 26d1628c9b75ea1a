#pragma once

// What every fuzz target shares: one program folder for the process (English,
// an in-memory settings store, the silent user interface) and a helper that
// puts the input on disk.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallomere::fuzz {

// The program folder of this process, made at the first call; ends with '/'.
const std::string& ProgramFolder();

// Writes the bytes to the path, replacing what is there.
void WriteBytes(const std::string& path, std::string_view bytes);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tallomere::fuzz
