#pragma once

#include <string>

#include "dictionary/ddf_format.h"

namespace tallomere {

// Reads the header of a DDF: the word count and the field map. A line matches
// a tag when it contains the tag anywhere. The field lines are every line
// after "[DDF HEADER FIELD]" up to and including the one with
// "[DDF HEADER END]"; each adds the items named in it (an item named on two
// lines is mapped twice), nine at most.
//
// The word count (1 or more), or -1 after one of the messages: the file cannot
// be opened (61219), a tag is missing (61287), no count (61288), no item
// (61289).
int ReadDdfHeader(const std::string& path, DdfFieldMap& fieldMap);

}  // namespace tallomere
