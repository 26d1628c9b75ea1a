#pragma once

// Sample byte rotation. Every byte of sample data in a voice file (compressed
// voice files always, WAV voice files and recordings in the normal voice
// format) is kept rotated: the stored byte is the plain byte rotated left by
// kSampleRotation bits within the byte, and reading rotates it right again.
//
// kSampleRotation is 3. Any value from 1 to 7 would do; 3 was chosen because it
// is odd (a rotation by 4 only swaps the nibbles) and moves the sign bit of the
// high byte of a 16-bit sample into the low half. Every voice file ever written
// depends on this value: it must never change.

#include <cstddef>
#include <cstdint>

namespace tallomere {

inline constexpr int kSampleRotation = 3;

constexpr std::uint8_t RotateToStored(std::uint8_t plain) {
  return static_cast<std::uint8_t>((plain << kSampleRotation) | (plain >> (8 - kSampleRotation)));
}

constexpr std::uint8_t RotateToPlain(std::uint8_t stored) {
  return static_cast<std::uint8_t>((stored >> kSampleRotation) | (stored << (8 - kSampleRotation)));
}

void RotateToStored(std::uint8_t* bytes, std::size_t count);
void RotateToPlain(std::uint8_t* bytes, std::size_t count);

}  // namespace tallomere
