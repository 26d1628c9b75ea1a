#pragma once

#include <string_view>

namespace tallomere::fuzz {

// The index engine ends the program when it finds a damaged file (after a line
// naming it): its deliberate answer, not a fault. A target linked with
// program_end.cpp and -Wl,--wrap=_Exit runs the engine through this, which
// turns that end into a false result so the next input can run; any other
// exit passes through.
bool RunUntilProgramEnd(void (*work)(std::string_view), std::string_view bytes);

}  // namespace tallomere::fuzz
