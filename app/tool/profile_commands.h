#pragma once

// Helpers shared by the tool commands that work on the user profile document.

#include <string>

#include "profile/norl_doc.h"

namespace tallomere::tool {

// Opens the current language's data and its profile document; false when that
// failed (the message has been printed). Without the dictionary, the language
// folder is made ready (PrepareLanguageFolder) and the dictionary left closed.
bool OpenProfile(CNorlDoc& doc, bool withDictionary = true);

// Saves the profile document; false (with a line on stderr) when it failed.
bool SaveProfile(CNorlDoc& doc);

// An item path argument: UTF-8 to code-page bytes, '/' taken for '\'.
std::string ItemPathArg(const std::string& utf8);

}  // namespace tallomere::tool
