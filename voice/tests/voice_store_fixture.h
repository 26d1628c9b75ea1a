#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/language.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "voice/pcm_format.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace tallomere::testing {

// A fresh program folder with the voice store open and the virtual devices.
class VoiceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenVoiceStore(), 0); }
  void TearDown() override {
    VoiceDevice().ClosePlayback();
    VoiceDevice().StopRecording();
    CloseVoiceStore();
    SetVoicePlayInterval(0);
    SetVoiceEndedListener(nullptr);
  }

  // A WAV file in the current format holding the plain bytes: as a recording
  // (stored form) or as a user has it (plain).
  std::string WriteWave(const std::string& name, const std::string& plain, bool stored = true) {
    const std::string body = stored && !OldVoiceFormatActive() ? Stored(plain) : plain;
    folder_.WriteFile(name, WaveFile(CurrentVoiceFormat(), body));
    return folder_.Path() + name;
  }

  static VoiceRecord Record(std::uint32_t n) {
    VoiceRecord record{n, 0, 0};
    EXPECT_EQ(ReadVoiceRecord(record), 0);
    return record;
  }

  // The plain sample bytes of a user voice as its file holds them.
  static std::string UserVoiceBytes(std::uint32_t n) {
    const VoiceRecord record = Record(n);
    const std::string file = ReadBytes(VoiceFilePath(n));
    const std::string stored = file.substr(44 + record.start, record.end - record.start);
    return OldVoiceFormatActive() ? stored : Plain(stored);
  }

  std::string Played() {
    return std::string(env_.Audio().Played().begin(), env_.Audio().Played().end());
  }

  TempProgramFolder folder_;
  ScriptedUserInterface ui_;
  VoiceTestEnvironment env_;
};

}  // namespace tallomere::testing
