#pragma once

// Little-endian coding of the 16- and 32-bit integers every stored file uses,
// and a reader that never runs past the end of its bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallomere {

inline std::uint16_t GetLe16(const void* at) {
  const auto* p = static_cast<const std::uint8_t*>(at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t GetLe32(const void* at) {
  const auto* p = static_cast<const std::uint8_t*>(at);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t GetLeI32(const void* at) { return static_cast<std::int32_t>(GetLe32(at)); }

inline void PutLe16(void* at, std::uint16_t value) {
  auto* p = static_cast<std::uint8_t*>(at);
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(void* at, std::uint32_t value) {
  auto* p = static_cast<std::uint8_t*>(at);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutLeI32(void* at, std::int32_t value) {
  PutLe32(at, static_cast<std::uint32_t>(value));
}

inline void AppendLe16(std::string& out, std::uint16_t value) {
  char b[2];
  PutLe16(b, value);
  out.append(b, 2);
}

inline void AppendLe32(std::string& out, std::uint32_t value) {
  char b[4];
  PutLe32(b, value);
  out.append(b, 4);
}

// Something to read bytes from: returns false when fewer than size bytes came.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  [[nodiscard]] virtual bool ReadExactly(void* buffer, std::size_t size) = 0;
};

// Reads from bytes in memory; a read that would pass the end reads nothing.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
  [[nodiscard]] bool ReadExactly(void* buffer, std::size_t size) override;
  std::size_t Remaining() const { return bytes_.size() - position_; }
  std::size_t Position() const { return position_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

[[nodiscard]] bool ReadLe16(ByteSource& source, std::uint16_t& value);
[[nodiscard]] bool ReadLe32(ByteSource& source, std::uint32_t& value);
[[nodiscard]] bool ReadLeI32(ByteSource& source, std::int32_t& value);

}  // namespace tallomere
