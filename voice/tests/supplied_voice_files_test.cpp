// The supplied voices the build made: three of them, from the first and the
// last voice file, play through the virtual device for as long as their table
// records say.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "voice_store_fixture.h"

namespace tallomere {
namespace {

namespace fs = std::filesystem;

#ifdef TALLOMERE_SUPPLIED_DATA
// The line index is the voice number, so empty lines are kept: dropping one would shift the number
// of every word after it.
std::vector<std::string> SpokenWords() {
  std::vector<std::string> words;
  std::ifstream in(TALLOMERE_SUPPLIED_DATA "/supplied/voice_words.txt");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    words.push_back(line);
  }
  return words;
}
#endif

// Puts the built table, index and voice files into the test's folder before the base SetUp runs,
// so that the store finds them there. Without the supplied data the tests are skipped.
class SuppliedVoiceFiles : public testing::VoiceStoreTest {
 protected:
  void SetUp() override {
#ifndef TALLOMERE_SUPPLIED_DATA
    GTEST_SKIP() << "built without the supplied data";
#else
    const fs::path built(TALLOMERE_SUPPLIED_DATA);
    for (const char* name : {"NorlVoca.pat", "NorlVoca.pix"})
      fs::copy_file(built / name, fs::path(folder_.Path()) / name);
    fs::copy(built / "pronun", fs::path(folder_.Path()) / "pronun");
    testing::VoiceStoreTest::SetUp();
#endif
  }
};

TEST_F(SuppliedVoiceFiles, PlayForTheLengthsOfTheirRecords) {
#ifdef TALLOMERE_SUPPLIED_DATA
  const std::vector<std::string> words = SpokenWords();
  ASSERT_GE(words.size(), 1000u);
  const std::uint32_t last = static_cast<std::uint32_t>(words.size() - 1);
  for (const std::uint32_t n : {0u, 7u, last}) {
    SCOPED_TRACE(words[n]);
    ASSERT_EQ(FindPlayableVoice(words[n]), n);
    const VoiceRecord record = Record(n);
    ASSERT_GT(record.end, record.start);
    // The device collects what it plays, so the bytes of the previous voice must go before this
    // one is measured.
    env_.Audio().ClearPlayed();
    ASSERT_EQ(PlayWordVoice(words[n], 0), n);
    env_.RunUntilIdle();
    // The record holds byte offsets, so their difference is the number of bytes played.
    EXPECT_EQ(Played().size(), record.end - record.start);
    // Speech, not silence: some samples are loud.
    const std::string played = Played();
    std::size_t loud = 0;
    // Joins two bytes, low one first, into a signed sample: 0x30 and 0xF8 give 0xF830, which is
    // -2000 and not yet loud.
    for (std::size_t i = 0; i + 1 < played.size(); i += 2) {
      const auto sample = static_cast<std::int16_t>(
          static_cast<std::uint8_t>(played[i]) | (static_cast<std::uint8_t>(played[i + 1]) << 8));
      if (sample > 2000 || sample < -2000) ++loud;
    }
    EXPECT_GT(loud, 100u);
    EXPECT_FALSE(VoiceDevice().IsPlayingCompressed());
  }
#endif
}

}  // namespace
}  // namespace tallomere
