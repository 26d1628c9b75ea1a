#include "voice/supplied_voice_records.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/supplied_voices.h"
#include "voice_store_fixture.h"

namespace tallomere {
namespace {

namespace fs = std::filesystem;

using SuppliedVoiceRecords = testing::VoiceStoreTest;

TEST_F(SuppliedVoiceRecords, AUserVoiceWinsOverASuppliedOne) {
  const std::string plain = testing::SampleBytes(testing::ToneSamples(300));
  ASSERT_EQ(RegisterVoiceFromWave("apple", WriteWave("a.wav", plain)), 0);
  ASSERT_EQ(AddSuppliedVoice("Apple", VoiceRecord{3, 100, 200}), 0);
  EXPECT_EQ(FindVoiceNumber("apple"), 15000);
  EXPECT_EQ(Record(3).end, 200u);  // the record is written all the same
  ASSERT_EQ(AddSuppliedVoice("pear", VoiceRecord{4, 0, 50}), 0);
  ASSERT_EQ(AddSuppliedVoice("pear", VoiceRecord{5, 0, 60}), 0);
  EXPECT_EQ(FindVoiceNumber("PEAR"), 5);  // a supplied entry is replaced
  EXPECT_EQ(AddSuppliedVoice("plum", VoiceRecord{15001, 0, 10}), -1);
}

// A folder whose voice store was made before it received the supplied voice
// files gets their records from the folder the program was installed with.
TEST_F(SuppliedVoiceRecords, AreMergedIntoAStoreThatLacksThem) {
  const std::string here = folder_.Path();
  const std::string installed = here + "installed/";
  CloseVoiceStore();
  fs::create_directories(installed);
  Program().programFolder = installed;
  ASSERT_EQ(OpenVoiceStore(), 0);
  testing::InstallSuppliedVoices(3, 1000);
  CloseVoiceStore();
  Program().programFolder = here;
  ASSERT_EQ(OpenVoiceStore(), 0);
  fs::create_directories(here + "pronun");
  fs::copy_file(installed + "pronun/pronun00.vwp", here + "pronun/pronun00.vwp");
  const std::string plain = testing::SampleBytes(testing::ToneSamples(300));
  ASSERT_EQ(RegisterVoiceFromWave("supplied0001", WriteWave("s.wav", plain)), 0);

  EXPECT_EQ(MergeSuppliedVoices(installed), 3);
  EXPECT_EQ(FindPlayableVoice("supplied0000"), 0);
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 15000);  // the user's own voice stays
  EXPECT_EQ(FindPlayableVoice("supplied0002"), 2);
  EXPECT_EQ(Record(2).end, 2u * 3 * 1000);
  EXPECT_EQ(MergeSuppliedVoices(installed), 0);  // nothing is free any more
  EXPECT_EQ(MergeSuppliedVoices(here), 0);       // a folder never merges into itself
  EXPECT_EQ(MergeSuppliedVoices(here + "absent/"), 0);
}

}  // namespace
}  // namespace tallomere
