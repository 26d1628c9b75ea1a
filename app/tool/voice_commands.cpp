// wav check; voice find | register | delete | import | refresh | export | extract

#include <iostream>

#include "app/tool/tool_command.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "profile/startup.h"
#include "voice/voice_data_file.h"
#include "voice/voice_extract.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace tallomere::tool {

namespace {

// The voice store open for one command (the program opens it at start-up).
class OpenStore {
 public:
  // The && keeps the voice store from being opened when the program folder could not be held.
  OpenStore() : ok_(HoldProgramFolder() && OpenVoiceStore() == 0) {}
  // Closes the store on each way out of a command, early returns and exceptions included, and also
  // after a failed open.
  ~OpenStore() { CloseVoiceStore(); }
  OpenStore(const OpenStore&) = delete;
  OpenStore& operator=(const OpenStore&) = delete;
  explicit operator bool() const { return ok_; }

 private:
  bool ok_;
};

// Checks the file alone, without opening the voice store. The result code is printed for a
// rejected file too; the exit status only separates accepted from not.
int WavCheck(ArgList& args) {
  const std::string path = args.Positional(1, 1)[0];
  CWaveDevice device;
  const WaveCheck result = device.CheckWaveFile(path);
  std::cout << static_cast<int>(result) << '\n';
  return result == WaveCheck::kAccepted ? 0 : 1;
}

// As in the other voice commands, arguments are checked before the store is opened, so a usage
// error never touches it.
int VoiceFind(ArgList& args) {
  const std::string word = TextArg(args.Positional(1, 1)[0], "WORD");
  OpenStore store;
  if (!store) return 1;
  const std::int64_t n = FindPlayableVoice(word);
  // Only a negative number means no playable voice; 0 is a valid result and is printed.
  if (n < 0) return 1;
  std::cout << n << '\n';
  return 0;
}

int VoiceRegister(ArgList& args) {
  const auto pos = args.Positional(2, 2);
  const std::string word = TextArg(pos[0], "WORD");
  OpenStore store;
  if (!store) return 1;
  // A WAV file as users have it: plain samples, rotated on the way in.
  if (RegisterVoiceFromWave(word, pos[1], false) != 0) return 1;
  // The number is looked up again after registering, so what is printed is what the store now
  // holds for the word.
  std::cout << FindVoiceNumber(word) << '\n';
  return 0;
}

// Looks the number up first so that a missing voice and a supplied one each get their own message,
// and only a user voice reaches DeleteUserVoice.
int VoiceDelete(ArgList& args) {
  const std::string word = TextArg(args.Positional(1, 1)[0], "WORD");
  OpenStore store;
  if (!store) return 1;
  const std::int64_t n = FindVoiceNumber(word);
  // This must come before the comparison with kFirstUserVoice: a negative "not found" is also
  // below that limit and would be reported as a supplied voice.
  if (n < 0) {
    std::cerr << "'" << Printable(word) << "' has no voice\n";
    return 1;
  }
  // Numbers below kFirstUserVoice belong to the supplied voices, which are not to be deleted. The
  // cast keeps the comparison signed, like n.
  if (n < static_cast<std::int64_t>(kFirstUserVoice)) {
    ShowMessage(MessageText(msg::kCantDeleteSuppliedVoice));
    return 1;
  }
  return DeleteUserVoice(word) == 0 ? 0 : 1;
}

int VoiceImport(ArgList& args) {
  const std::string vdf = args.Positional(1, 1)[0];
  OpenStore store;
  if (!store) return 1;
  // Only the .vdf file is named by the user; the path of the sound file is derived from it.
  return ImportVoiceData(vdf, CompanionWavePath(vdf)) == 0 ? 0 : 1;
}

int VoiceRefresh(ArgList& args) {
  // Called for its check alone: with no arguments allowed, it throws on a stray word or option.
  args.Positional(0, 0);
  OpenStore store;
  if (!store) return 1;
  return RefreshVoiceStore() == 0 ? 0 : 1;
}

int VoiceExport(ArgList& args) {
  args.Positional(0, 0);
  OpenStore store;
  if (!store) return 1;
  // Takes no file names, as the export works with fixed names in the current folder; the message
  // lists them because the result does not tell which one failed.
  if (ExportVoiceData() != 0) {
    std::cerr << "cannot open " << kExportWordListName << ", " << kExportVdfName << " or "
              << kExportWaveName << " in the current folder\n";
    return 1;
  }
  return 0;
}

int VoiceExtract(ArgList& args) {
  const auto pos = args.Positional(2, 2);
  const std::string word = TextArg(pos[0], "WORD");
  OpenStore store;
  if (!store) return 1;
  // Success returns from inside the switch; the other results print their reason and share the
  // return of 1 below. The word is converted to the code page for the lookup, while the output
  // path is used as it was given.
  switch (ExtractWordVoice(word, pos[1])) {
    case ExtractResult::kExtracted:
      return 0;
    case ExtractResult::kNoVoice:
      std::cerr << "'" << Printable(word) << "' has no playable voice\n";
      break;
    case ExtractResult::kNotCreated:
      ShowMessage(MessageWith(msg::kCantCreateFile, pos[1]), MessageIcon::kExclamation);
      break;
    case ExtractResult::kWriteFailed:
      ShowMessage(MessageWith(msg::kCantWriteData, pos[1]), MessageIcon::kExclamation);
      break;
  }
  return 1;
}

// Each registrar adds its command when it is constructed at start-up. The objects are not used
// again, but removing one takes its command out of the tool and its help.
const ToolCommandRegistrar kWavCheck(
    {"wav check", "FILE", "prints the WAV check result: 0 acceptable, -1, 1 (not PCM) or -2",
     WavCheck});
const ToolCommandRegistrar kVoiceFind({"voice find", "WORD",
                                       "prints the word's playable voice number (exit 1 when none)",
                                       VoiceFind});
const ToolCommandRegistrar kVoiceRegister(
    {"voice register", "WORD FILE.wav",
     "makes a plain PCM WAV file (mono 11,025 Hz, 16-bit; 8-bit with --oldv) the word's voice",
     VoiceRegister});
const ToolCommandRegistrar kVoiceDelete({"voice delete", "WORD", "removes the word's user voice",
                                         VoiceDelete});
const ToolCommandRegistrar kVoiceImport({"voice import", "FILE.vdf",
                                         "imports a Voice Data File with the WAV file beside it",
                                         VoiceImport});
const ToolCommandRegistrar kVoiceRefresh({"voice refresh", "",
                                          "drops unused sound from the user voice files",
                                          VoiceRefresh});
const ToolCommandRegistrar kVoiceExport(
    {"voice export", "",
     "writes the user voices of the words in extract.wlf to extract.vdf and extract.wav "
     "(current folder)",
     VoiceExport});
const ToolCommandRegistrar kVoiceExtract({"voice extract", "WORD OUT.wav",
                                          "writes the word's voice as a plain PCM WAV file",
                                          VoiceExtract});

}  // namespace

}  // namespace tallomere::tool
