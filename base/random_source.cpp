/*
 * Every caller draws from the same sequence, which starts with the first call.
 */
#include "base/random_source.h"

namespace tallomere {

RandomSource& Random() {
  static RandomSource source;
  return source;
}

}  // namespace tallomere
