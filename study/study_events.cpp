/*
 * Supplies one shared do-nothing listener, created on the first call and reused.
 */
#include "study/study_events.h"

namespace tallomere {

IStudyEvents& NoStudyEvents() {
  static IStudyEvents none;
  return none;
}

}  // namespace tallomere
