/*
 * Turns the command line and the environment into start options, then brings a language to the
 * point where its profile can be read. ParseStartOptions must run before TakeSeedFromEnvironment,
 * which looks at seedGiven, and both before ApplyStartOptions, which seeds the generator. A -1
 * from ChooseLanguage has to be caught before PrepareLanguageFolder, which stores the index it
 * gets as the process-wide current language. The parsing steps report through an error string, the
 * folder steps through message boxes.
 */
#include "profile/startup.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "base/binary_file.h"
#include "base/file_recovery.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/program_folder_lock.h"
#include "base/random_source.h"
#include "base/user_interface.h"
#include "dictionary/word_store.h"
#include "profile/starter_words.h"
#include "wordlists/backup.h"

namespace tallomere {

namespace {

// A whole decimal number within [low, high].
bool ParseNumber(const std::string& text, long long low, long long high, long long& out) {
  char* end = nullptr;
  // strtoll stops at the first character that is no digit, so "12x" leaves end on 'x' and fails. A
  // number too large for long long comes back as the largest one, which the range check rejects
  // for the limits used here.
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && out >= low && out <= high;
}

constexpr long long kMaxSeed = 0xFFFFFFFFLL;

}  // namespace

bool ParseStartOptions(const std::vector<std::string>& args, StartOptions& options,
                       std::vector<std::string>& rest, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      // Moving i consumes the value, so it is not examined as an option itself: "--home --seed"
      // makes "--seed" the home folder. arg still refers to the option, which keeps later error
      // texts right.
      out = args[++i];
      return true;
    };
    const auto number = [&](long long low, long long high, long long& out) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseNumber(text, low, high, out)) {
        error = "option " + arg + ": bad number '" + text + "'";
        return false;
      }
      return true;
    };
    long long n = 0;
    if (arg == "/oldv" || arg == "--oldv") {
      options.oldVoiceFormat = true;
    } else if (arg == "/mongol" || arg == "--mongol") {
      options.mongolian = true;
    } else if (arg == "--home") {
      if (!value(options.home)) return false;
    } else if (arg == "--language") {
      if (!value(options.languageName)) return false;
    } else if (arg == "--seed") {
      if (!number(0, kMaxSeed, n)) return false;
      options.seedGiven = true;
      options.seed = static_cast<unsigned>(n);
    } else if (arg == "--close-after") {
      // At most 86400000, one day in milliseconds, which fits the int below.
      if (!number(0, 24LL * 3600 * 1000, n)) return false;
      options.closeAfterMs = static_cast<int>(n);
    } else if (arg == "--no-starter") {
      options.noStarter = true;
    } else {
      rest.push_back(arg);
    }
  }
  return true;
}

bool TakeSeedFromEnvironment(StartOptions& options, std::string& error) {
  const char* text = std::getenv("TALLOMERE_SEED");
  // A seed from the command line wins, and the variable is then not even checked. An empty
  // variable counts as unset.
  if (options.seedGiven || text == nullptr || *text == '\0') return true;
  long long n = 0;
  if (!ParseNumber(text, 0, kMaxSeed, n)) {
    error = std::string("TALLOMERE_SEED: bad number '") + text + "'";
    return false;
  }
  options.seedGiven = true;
  options.seed = static_cast<unsigned>(n);
  return true;
}

void ApplyStartOptions(const StartOptions& options) {
  Program().dataVersion = options.oldVoiceFormat ? kDataVersionOld : kDataVersionCurrent;
  Program().mongolianAllowed = options.mongolian;
  // Keeps the low 32 bits of the clock, the ones that differ between two starts.
  const auto clock = static_cast<unsigned>(
      std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFF);
  Random().Seed(options.seedGiven ? options.seed : clock);
}

std::string ProfilePath() { return LanguageFile(".usr"); }

bool HoldProgramFolder() {
  // Only a folder held elsewhere stops the start; any other result of the lock lets it go on.
  if (LockProgramFolder() != ProgramFolderLock::kInUse) return true;
  ShowMessage(MessageWith(msg::kProgramFolderInUse, Program().programFolder), MessageIcon::kStop);
  return false;
}

int ChooseLanguage(const StartOptions& options, int storedIndex, std::string& error) {
  if (options.languageName.empty()) return ClampLanguageIndex(storedIndex, options.mongolian);
  for (int i = 0; i < kLanguageCount; ++i) {
    if (options.languageName != LanguageName(i)) continue;
    // The name must match exactly, and Mongolian is refused here with its own reason, not as an
    // unknown name.
    if (i != kMongolian || options.mongolian) return i;
    error = "language 'Mongolian' needs /mongol (or --mongol)";
    return -1;
  }
  error = "unknown language '" + options.languageName + "'";
  return -1;
}

bool PrepareLanguageFolder(int languageIndex, bool starterWords) {
  // Set first, because the folder and profile paths below depend on the current language. It stays
  // set when a later step fails.
  Program().languageIndex = languageIndex;
  // The lock comes before the cleanup, which could otherwise delete temporaries that another
  // running process is still writing.
  if (!HoldProgramFolder()) return false;
  // A restore that was interrupted leaves its working folders behind; a
  // language folder it had set aside comes back before anything is created.
  // Temporaries of interrupted writes go too.
  RemoveBackupLeftovers();
  RemovePartFiles(LanguageFolder());
  const std::string profile = ProfilePath();
  // Tested only after the cleanup, since a folder put back there may bring its profile with it.
  if (!FileExists(profile)) {
    std::error_code ec;
    std::filesystem::create_directories(LanguageFolder(), ec);  // an error shows below
    if (starterWords && !FileExists(HeaderFilePath(kMainStore)) && HasStarterWords(StarterFolder()))
      MarkStarterWordsPending();
    // Left empty on purpose: CNorlDoc::Deserialize takes zero bytes as all defaults. Once this
    // file exists the block is skipped, so a mark made after it could be missed for good.
    BinaryFile file;
    if (!file.Open(profile, BinaryFile::Mode::kCreate)) {
      ShowMessage(MessageWith(msg::kCantCreateProfile, profile), MessageIcon::kStop);
      return false;
    }
  }
  return true;
}

bool OpenLanguageData(int languageIndex, bool starterWords) {
  // The dictionary is not touched unless the folder is ready; 0 from OpenDictionary means success.
  return PrepareLanguageFolder(languageIndex, starterWords) && OpenDictionary(true) == 0;
}

}  // namespace tallomere
