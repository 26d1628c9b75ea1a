#pragma once

// Text helpers of the questions: the word in upper case and the cut of long
// lines in test files.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/code_page.h"

namespace tallomere {

// Upper case by the code page's own letters (Latin-1 and Cyrillic small
// letters too; CP949 changes ASCII only, and never the trail byte of a
// double-byte character).
std::string UpperCasedWord(std::string_view text, CodePage codePage);

// The first maxBytes bytes of the text; one byte fewer when the cut would
// split a double-byte character of CP949.
std::string CutText(std::string_view text, std::size_t maxBytes, CodePage codePage);

}  // namespace tallomere
