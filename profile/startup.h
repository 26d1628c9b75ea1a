#pragma once

#include <string>
#include <vector>

namespace tallomere {

// Command-line options of both programs, whole arguments only: here paths
// contain '/', so "/oldv" inside a folder name must not switch anything.
struct StartOptions {
  std::string home;             // --home DIR
  std::string languageName;     // --language NAME
  bool oldVoiceFormat = false;  // "/oldv" or "--oldv"
  bool mongolian = false;       // "/mongol" or "--mongol"
  bool seedGiven = false;
  unsigned seed = 0;       // --seed N
  int closeAfterMs = -1;   // --close-after MS after the first paint (the desktop program only)
  bool noStarter = false;  // --no-starter: a new English folder starts empty (the desktop program)
};

// Reads the options from the arguments (argv[0] excluded). Arguments the
// options do not know are returned in 'rest', in order. False with a reason in
// 'error' for an option without its value or with a bad number.
bool ParseStartOptions(const std::vector<std::string>& args, StartOptions& options,
                       std::vector<std::string>& rest, std::string& error);

// Without --seed, the seed of the environment variable TALLOMERE_SEED when it
// is set. False with a reason in 'error' for a value that is no number of the
// seed's range, as for --seed.
bool TakeSeedFromEnvironment(StartOptions& options, std::string& error);

// Applies the options that are process-wide state: data version, Mongolian
// permission, and the random generator's seed (the clock, or the given seed).
void ApplyStartOptions(const StartOptions& options);

// Takes the program folder for this process (base/program_folder_lock.h); when
// another process holds it, says so (the desktop program or a tool command
// must end first) and returns false.
bool HoldProgramFolder();

// The language to work on: --language NAME when given (any language but
// Mongolian without /mongol), else the stored index with its range rule.
// -1 with a reason in 'error' for a name that is not one of the languages.
int ChooseLanguage(const StartOptions& options, int storedIndex, std::string& error);

// Steps of opening a language before its profile document is read: makes it the
// current language, takes the program folder (HoldProgramFolder), clears what
// an interrupted restore or write left (putting back a
// language folder it had set aside), and creates the language folder and an empty profile file on
// first start (message 61204 when that fails). With 'starterWords', a first
// start on a folder that holds no dictionary yet marks the starter words
// pending before the profile file is made (profile/starter_words.h). False
// when the start cannot go on (the user was told).
bool PrepareLanguageFolder(int languageIndex, bool starterWords = false);
// PrepareLanguageFolder, then the dictionary opened with the main store only.
bool OpenLanguageData(int languageIndex, bool starterWords = false);

// "<language folder><Language>.usr".
std::string ProfilePath();

}  // namespace tallomere
