/*
 * The integer readers fill a local buffer first and assign the caller's value only once every byte
 * has arrived, so a failed read leaves it unchanged.
 */
#include "base/coding.h"

#include <cstring>

namespace tallomere {

bool MemoryByteSource::ReadExactly(void* buffer, std::size_t size) {
  // Compared with what remains, since position_ + size could wrap round for a huge size.
  if (size > Remaining()) return false;
  // A read of no bytes succeeds even at the end.
  if (size > 0) std::memcpy(buffer, bytes_.data() + position_, size);
  position_ += size;
  return true;
}

bool ReadLe16(ByteSource& source, std::uint16_t& value) {
  std::uint8_t b[2];
  if (!source.ReadExactly(b, sizeof b)) return false;
  value = GetLe16(b);
  return true;
}

bool ReadLe32(ByteSource& source, std::uint32_t& value) {
  std::uint8_t b[4];
  if (!source.ReadExactly(b, sizeof b)) return false;
  value = GetLe32(b);
  return true;
}

bool ReadLeI32(ByteSource& source, std::int32_t& value) {
  std::uint32_t u = 0;
  if (!ReadLe32(source, u)) return false;
  value = static_cast<std::int32_t>(u);
  return true;
}

}  // namespace tallomere
