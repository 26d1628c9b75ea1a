#include "voice/audio_plugin.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/string_table.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "voice/wave_device.h"

namespace tallomere {
namespace {

// Without the plug-in the program goes on without sound: every open fails,
// there is no input, and the learner is told once, not at every sound.
TEST(PluginAudioSystem, WithoutThePluginNothingOpensAndTheMessageComesOnce) {
  testing::TempProgramFolder folder;
  folder.WriteFile("libtallomere_audio.so", "not a library");
  ASSERT_EQ(setenv("TALLOMERE_PLUGIN_DIR", folder.Path().c_str(), 1), 0);
  testing::ScriptedUserInterface ui;
  CWaveDevice device;
  testing::TestNotifyWindow window(device);

  PluginAudioSystem audio;
  EXPECT_FALSE(audio.HasInput());
  EXPECT_EQ(audio.OpenOutput(NormalVoiceFormat(), &window), nullptr);
  EXPECT_EQ(audio.OpenInput(NormalVoiceFormat(), &window), nullptr);
  EXPECT_EQ(AudioPlugin(), nullptr);

  const std::vector<std::string> texts = ui.Texts();
  ASSERT_EQ(texts.size(), 1u);
  const std::string text = MessageText(msg::kSoundPartMissing);
  EXPECT_EQ(texts[0].substr(0, text.find("%1")), text.substr(0, text.find("%1")));
  EXPECT_NE(texts[0].find(folder.Path() + "libtallomere_audio.so"), std::string::npos) << texts[0];
  unsetenv("TALLOMERE_PLUGIN_DIR");
}

}  // namespace
}  // namespace tallomere
