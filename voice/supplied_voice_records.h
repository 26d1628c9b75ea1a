#pragma once

// The records and index entries of the supplied voices (voice numbers below
// 15,000), which come with the compressed voice files. The program never
// changes them once they are in a program folder; these functions put them
// there: the build's voice generator, and a program folder that received the
// supplied voice files after its voice store was made.

#include <string>
#include <string_view>

#include "voice/voice_store.h"

namespace tallomere {

// Gives the word the supplied voice of the record in the open store: writes the
// record and points the word's index entry at it, unless the word has a user
// voice, which wins. 0, or -1 when the record cannot be written.
int AddSuppliedVoice(std::string_view word, const VoiceRecord& record);

// Adds to the open store the supplied voices of the voice table and index in
// another program folder (ending with '/') whose records are free here: a
// folder whose store was made before it received the supplied voice files gets
// their records. Neither folder's files are changed otherwise. The number of
// voices added; 0 when the folder has no voice store.
int MergeSuppliedVoices(const std::string& folder);

}  // namespace tallomere
