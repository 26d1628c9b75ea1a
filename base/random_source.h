#pragma once

#include <cstdint>
#include <random>

namespace tallomere {

// The one random generator of the program, seeded once at start-up from the
// clock, or from --seed / TALLOMERE_SEED for reproducible runs. Every rule that
// draws takes Next() modulo a count.
class RandomSource {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  std::uint32_t Next() { return static_cast<std::uint32_t>(engine_() & 0x7FFFFFFF); }

 private:
  std::mt19937 engine_{5489u};
};

RandomSource& Random();

}  // namespace tallomere
