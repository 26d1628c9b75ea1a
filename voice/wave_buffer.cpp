/*
 * Allocates a zero-filled buffer with its number set; the caller owns it.
 */
#include "voice/wave_buffer.h"

namespace tallomere {

WaveBufferPtr MakeWaveBuffer(std::uint32_t length, std::uint32_t number) {
  auto buffer = std::make_unique<WaveBuffer>();
  buffer->data.resize(length);
  buffer->number = number;
  return buffer;
}

}  // namespace tallomere
