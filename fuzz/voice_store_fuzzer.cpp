// The voice store on user voice records and a user voice file of any bytes:
// the first two bytes split the rest into the voice table's records from
// voice 15,000 on and the WAV voice file of those voices. The words of a
// fixed voice index are played, the voice refresh runs, and a voice is
// deleted.

#include <filesystem>

#include "dictionary/index_engine.h"
#include "fuzz/fuzz_support.h"
#include "testing/scripted_user_interface.h"
#include "testing/voice_test_environment.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"

namespace {

constexpr const char* kWords[] = {"apple", "go", "pear", "fig", "kiwi"};
// apple, go and pear have user voices in the file; fig's record lies past
// every table; kiwi has a supplied voice whose file is missing.
constexpr std::uint32_t kVoiceNumbers[] = {15000, 15001, 15002, 15999, 7};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  fuzz::ProgramFolder();
  static testing::ScriptedUserInterface ui;  // says yes to the refresh
  static testing::VoiceTestEnvironment sound;
  if (size < 2) return 0;
  const std::string_view input = fuzz::Bytes(data + 2, size - 2);
  const std::size_t split = std::min<std::size_t>(input.size(), data[0] | (data[1] << 8));
  const std::string freeRecords(kFirstUserVoice * kVoiceRecordSize, '\0');
  fuzz::WriteBytes(VoiceTablePath(), freeRecords + std::string(input.substr(0, split)));
  fuzz::WriteBytes(VoiceFilePath(kFirstUserVoice), input.substr(split));
  {
    IndexFile index;
    index.Create(VoiceIndexPath(), false);
    for (std::size_t k = 0; k < std::size(kWords); ++k) {
      IndexEntry entry(kWords[k], kVoiceNumbers[k]);
      (void)index.InsertEntry(entry);
    }
    index.Close();
  }
  if (OpenVoiceStore() != 0) return 0;
  for (const char* word : kWords) {
    PlayWordVoice(word, 1);
    sound.Run(std::chrono::milliseconds(100), std::chrono::milliseconds(20));
    VoiceDevice().ClosePlayback();
    VoiceDevice().CloseCompressed();
  }
  RefreshVoiceStore();
  DeleteUserVoice("go");
  CloseVoiceStore();
  ui.ClearTexts();
  return 0;
}
