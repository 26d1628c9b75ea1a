/*
 * Rotates buffers in place through the single-byte overloads: plain 0x81 is stored as 0x0C, and
 * back.
 */
#include "voice/sample_rotation.h"

namespace tallomere {

void RotateToStored(std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = RotateToStored(bytes[i]);
}

void RotateToPlain(std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = RotateToPlain(bytes[i]);
}

}  // namespace tallomere
