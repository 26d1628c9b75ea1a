/*
 * Ends a guarded run by an exception: while the flag is set, the wrapped _Exit throws, which
 * unwinds the work back to RunUntilProgramEnd.
 */
#include "fuzz/program_end.h"

namespace tallomere::fuzz {

namespace {

struct ProgramEnded {
  int status;
};

bool catchingExit = false;

}  // namespace

bool RunUntilProgramEnd(void (*work)(std::string_view), std::string_view bytes) {
  catchingExit = true;
  bool ended = false;
  try {
    work(bytes);
  } catch (const ProgramEnded&) {
    ended = true;
  }
  // Cleared so that a later exit reaches the real _Exit.
  catchingExit = false;
  return !ended;
}

}  // namespace tallomere::fuzz

extern "C" [[noreturn]] void __real__Exit(int status);

extern "C" [[noreturn]] void __wrap__Exit(int status) {
  if (tallomere::fuzz::catchingExit) throw tallomere::fuzz::ProgramEnded{status};
  __real__Exit(status);
}
