#pragma once

// The starter words supplied with the program: the most frequent English words
// with meanings, examples and pronunciations, in "<program folder>starter/":
// the DDF "Starter3000.ddf" and the wordbook folder "Starter 3000" of wordlists
// of 100 words each, in frequency order.

#include <string>
#include <string_view>

namespace tallomere {

inline constexpr std::string_view kStarterWordbook = "Starter 3000";

// "<program folder>starter/".
std::string StarterFolder();
// Whether a folder (ending with '/') holds the starter words.
bool HasStarterWords(const std::string& folder);

// The starter words of a first start are pending from before its profile file
// is made until they and their wordbook are in place: the mark
// "<language folder>Starter 3000.pending" outlives a start that was killed or
// ran out of disk space on the way, so that the next start finishes the work.
void MarkStarterWordsPending();
bool StarterWordsPending();

// Imports the starter words of the folder into the open dictionary, with the progress
// window (new words are registered, words already there only get the items they
// lack), then places the wordbook in the language folder when no wordbook of
// that name is there; an existing one is never changed. The number of words
// imported, the pending mark removed; or -1 when the import failed or the
// wordbook could not be placed (the user was told; nothing of the wordbook is
// left, the mark stays).
int InstallStarterWords(const std::string& folder);

}  // namespace tallomere
