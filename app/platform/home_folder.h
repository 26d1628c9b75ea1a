#pragma once

namespace tallomere {

// Qt takes the home folder from HOME alone: without it the settings file and
// the per-user data folder would be looked for below "/", where a user may
// not write, and every setting would be lost without a word. A HOME that is
// unset or empty is therefore set to the home folder of the user's account,
// as a login sets it. Called first thing, before any path is asked for.
void TakeHomeFromAccountWhenUnset();

}  // namespace tallomere
