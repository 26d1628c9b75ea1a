/*
 * Tests moving user voices in and out of the store as a pair of files: a VDF text that lists words
 * with byte ranges, and a WAV file that holds the sounds. The fixture builds such a pair, and the
 * tests import it and compare the stored bytes with the originals. The refresh, which rewrites a
 * voice file without its unused sounds, is tested here too, since an import that replaces a voice
 * offers it. VoiceExport goes the other way and runs in a folder of its own.
 */
#include <filesystem>
#include <fstream>

#include "base/code_page.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "testing/file_size_limit.h"
#include "testing/supplied_voices.h"
#include "voice/tests/voice_store_fixture.h"
#include "voice/voice_data_file.h"
#include "voice/voice_extract.h"

namespace tallomere {
namespace {

using testing::ReadBytes;
using testing::SampleBytes;
using testing::ToneSamples;

// A record is four lines and an empty one: word, sequence number, start and end. VdfRecord("pear",
// 2000, 4198, 1) gives "pear", "1", "2000", "4198" and the empty line.
std::string VdfRecord(const std::string& word, std::uint32_t start, std::uint32_t end,
                      int seq = 0) {
  return word + "\n" + std::to_string(seq) + "\n" + std::to_string(start) + "\n" +
         std::to_string(end) + "\n\n";
}

class VoiceDataFile : public testing::VoiceStoreTest {
 protected:
  // The companion WAV file: plain samples of several voices one after another.
  void SetUp() override {
    VoiceStoreTest::SetUp();
    // The voices differ in length and tone, so a mixed-up range or word shows in the comparison of
    // bytes.
    for (unsigned i = 0; i < 4; ++i)
      voices_.push_back(SampleBytes(ToneSamples(1000 + 100 * i, i + 1)));
    std::string all;
    for (const std::string& v : voices_) {
      // Taken before the voice is appended, so it is the voice's first byte, counted from the
      // start of the WAV data and not of the file.
      offsets_.push_back(static_cast<std::uint32_t>(all.size()));
      all += v;
    }
    folder_.WriteFile("import.wav", testing::WaveFile(NormalVoiceFormat(), all));
    wav_ = folder_.Path() + "import.wav";
    vdf_ = folder_.Path() + "import.vdf";
  }

  // The VDF record of voice i: its first byte and the first byte of its last sample.
  std::string Entry(const std::string& word, int i) const {
    // The end names the last sample's first byte, hence the 2 taken off: a voice of 2200 bytes at
    // 2000 fills bytes 2000 to 4199 and gets the end 4198.
    return VdfRecord(word, offsets_[i],
                     offsets_[i] + static_cast<std::uint32_t>(voices_[i].size()) - 2, i);
  }

  // Rewrites the same VDF file on each call, always beside the same WAV file, so one test can
  // import several times.
  int Import(const std::string& vdfText) {
    folder_.WriteFile("import.vdf", vdfText);
    return ImportVoiceData(vdf_, wav_);
  }

  // A word without a playable voice gives a text that no voice's bytes equal, so a comparison
  // fails plainly instead of reading a voice that is not there.
  std::string VoiceOf(const std::string& word) {
    const std::int64_t n = FindPlayableVoice(word);
    return n < 0 ? std::string("<none>") : UserVoiceBytes(static_cast<std::uint32_t>(n));
  }

  static std::string Summary(int count) { return MessagePrintf(msg::kTotalItemsProcessed, count); }

  std::vector<std::string> voices_;
  std::vector<std::uint32_t> offsets_;
  std::string wav_, vdf_;
};

TEST_F(VoiceDataFile, ImportsEveryRecordTrimmedAndLowered) {
  // The extra empty lines between records are skipped, and the spaces and the tab around "pear"
  // are no part of the word.
  ASSERT_EQ(Import(Entry("Apple", 0) + "\n\n" + Entry("  pear\t", 1) + Entry("FIG", 2)), 0);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{Summary(3)});
  EXPECT_EQ(VoiceOf("apple"), voices_[0]);
  EXPECT_EQ(VoiceOf("pear"), voices_[1]);
  EXPECT_EQ(VoiceOf("fig"), voices_[2]);
  EXPECT_EQ(FindVoiceNumber("Apple"), 15000);
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_EQ(ui_.Progress()[0].texts, std::vector<std::string>{caption::kImportingVoiceData});
  EXPECT_EQ(ui_.Progress()[0].buttonCaption, caption::kStop);
  EXPECT_TRUE(ui_.Progress()[0].closed);
}

// As editors of other systems start a text file they write in UTF-8.
TEST_F(VoiceDataFile, AByteOrderMarkAtTheStartIsNoPartOfTheFirstWord) {
  ASSERT_EQ(Import(std::string(kUtf8ByteOrderMark) + Entry("apple", 0) + Entry("pear", 1)), 0);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{Summary(2)});
  EXPECT_EQ(VoiceOf("apple"), voices_[0]);
  EXPECT_EQ(VoiceOf("pear"), voices_[1]);
}

TEST_F(VoiceDataFile, AMalformedRecordEndsTheImportKeepingWhatCameBefore) {
  // The first offset past the WAV data; the last sample begins at size - 2.
  const std::uint32_t size = offsets_.back() + static_cast<std::uint32_t>(voices_.back().size());
  struct Case {
    const char* name;
    std::string bad;
    bool atTheEnd = false;
  };
  // An end equal to size is already too far, because the end names a sample's first byte and no
  // sample begins there.
  const Case cases[] = {
      {"end_zero", VdfRecord("bad", 0, 0)},
      {"start_after_end", VdfRecord("bad", 400, 200)},
      {"start_beyond_the_data", VdfRecord("bad", size, size)},
      {"end_beyond_the_data", VdfRecord("bad", 10, size)},
      {"no_whole_sample", VdfRecord("bad", 11, 11)},
      {"negative_start", "bad\n0\n-4\n100\n\n"},
      {"end_not_a_number", "bad\n0\n10\nabc\n\n"},
      {"missing_lines", "bad\n0\n10", true},
  };
  // The good record before the bad one must stay. The good one after it must not be imported,
  // since the import stops rather than looking for the next record.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.ClearTexts();
    ASSERT_EQ(ReopenVoiceStore(), 0);
    // Nothing may follow the record with missing lines: the next record's word would be read as
    // its end, and the case would test something else.
    ASSERT_EQ(Import(Entry("first", 0) + c.bad + (c.atTheEnd ? "" : Entry("after", 1))), 0);
    EXPECT_EQ(ui_.LastText(), Summary(1));
    EXPECT_EQ(VoiceOf("first"), voices_[0]);
    EXPECT_EQ(FindVoiceNumber("bad"), -1);
    EXPECT_EQ(FindVoiceNumber("after"), -1);
    // Takes the word out again, so that the next case really has to import it.
    DeleteUserVoice("first");
  }
}

TEST_F(VoiceDataFile, UnreadableFilesImportNothing) {
  // A folder exists under its name but cannot be read as a text, which is a different failure from
  // a missing file.
  std::filesystem::create_directory(folder_.Path() + "folder.vdf");
  for (const char* name : {"missing.vdf", "folder.vdf"}) {
    const std::string unreadable = folder_.Path() + name;
    EXPECT_EQ(ImportVoiceData(unreadable, wav_), -1);
    EXPECT_EQ(ui_.LastText(), MessagePrintf(msg::kCantOpenVoiceDataFile, unreadable.c_str()));
  }
  folder_.WriteFile("import.vdf", Entry("apple", 0));
  PcmFormat stereo = NormalVoiceFormat();
  stereo.channels = 2;
  folder_.WriteFile("stereo.wav", testing::WaveFile(stereo, voices_[0]));
  const std::string stereoPath = folder_.Path() + "stereo.wav";
  EXPECT_EQ(ImportVoiceData(vdf_, stereoPath), -1);
  EXPECT_EQ(ui_.LastText(), MessagePrintf(msg::kCantImportWaveFile, stereoPath.c_str()));
  EXPECT_EQ(ImportVoiceData(vdf_, folder_.Path() + "missing.wav"), -1);
  EXPECT_EQ(FindVoiceNumber("apple"), -1);
  // The files are checked before the progress window is opened, so a refused import never shows
  // one.
  EXPECT_TRUE(ui_.Progress().empty());
}

TEST_F(VoiceDataFile, ReplacingAsksForTheRefreshAndNoLeavesTheOldSound) {
  ASSERT_EQ(Import(Entry("apple", 0) + Entry("pear", 1)), 0);
  const auto sizeBefore = std::filesystem::file_size(VoiceFilePath(15000));
  ui_.ClearTexts();
  // The answer to the refresh question that follows the summary. The import itself has succeeded
  // by then, so it still returns 0.
  ui_.QueueAnswers({Answer::kNo});
  ASSERT_EQ(Import(Entry("apple", 2)), 0);
  EXPECT_EQ(ui_.Texts(),
            (std::vector<std::string>{Summary(1), MessageText(msg::kAskRefreshVoiceStore)}));
  EXPECT_EQ(VoiceOf("apple"), voices_[2]);
  EXPECT_EQ(FindVoiceNumber("apple"), 15000);
  // The new sound is added at the end and the record is pointed at it. The old bytes stay in the
  // file, unused, until a refresh.
  EXPECT_EQ(std::filesystem::file_size(VoiceFilePath(15000)), sizeBefore + voices_[2].size());

  // Yes drops the unused sound and moves the rest together.
  ui_.QueueAnswers({Answer::kYes});
  ASSERT_EQ(Import(Entry("pear", 3)), 0);
  EXPECT_EQ(VoiceOf("apple"), voices_[2]);
  EXPECT_EQ(VoiceOf("pear"), voices_[3]);
  // A 44-byte header and the two sounds still in use remain; both replaced sounds are gone.
  EXPECT_EQ(std::filesystem::file_size(VoiceFilePath(15000)),
            44 + voices_[2].size() + voices_[3].size());
  EXPECT_FALSE(FileExists(folder_.Path() + "temp.wav"));
}

TEST_F(VoiceDataFile, ASuppliedWordGetsAUserVoiceWithoutRefresh) {
  testing::InstallSuppliedVoices(2, 1000);
  ASSERT_EQ(Import(Entry("supplied0001", 0)), 0);
  // The supplied sound lies in another file and no user voice was replaced, so nothing became
  // unused and no refresh is offered.
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{Summary(1)});
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 15000);
  EXPECT_EQ(FindPlayableVoice("supplied0000"), 0);
  // Deleting the imported voice gives the word its supplied voice back, as
  // for a recording.
  ASSERT_EQ(DeleteUserVoice("supplied0001"), 0);
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 1);
}

TEST_F(VoiceDataFile, AVoiceWhoseRecordCannotBeWrittenIsNotImported) {
  ASSERT_EQ(Import(Entry("apple", 0)), 0);
  ui_.ClearTexts();
  {
    // The voice table cannot grow (a full disk), while the voice file and the
    // index still can.
    const testing::FileSizeLimit limit(std::filesystem::file_size(VoiceTablePath()));
    ASSERT_TRUE(limit.Set());
    ASSERT_EQ(Import(Entry("pear", 1) + Entry("fig", 2)), 0);
  }
  // One error message for two records: the import ends at the first voice that cannot be
  // registered and does not try "fig".
  EXPECT_EQ(ui_.Texts(),
            (std::vector<std::string>{MessageText(msg::kCantRegisterVoice), Summary(0)}));
  EXPECT_EQ(FindVoiceNumber("pear"), -1);
  EXPECT_EQ(FindVoiceNumber("fig"), -1);
  // The number the failed voice would have had goes to the next voice, which
  // no other word then plays.
  ASSERT_EQ(Import(Entry("plum", 3)), 0);
  EXPECT_EQ(FindVoiceNumber("plum"), 15001);
  EXPECT_EQ(VoiceOf("pear"), "<none>");
  EXPECT_EQ(VoiceOf("apple"), voices_[0]);
}

TEST_F(VoiceDataFile, StopButtonEndsTheImportWhenConfirmed) {
  // The button is pressed at the second poll, after "one" has been imported. A voice taken in
  // before the stop is kept and counted.
  ui_.PressProgressButtonAtPoll(2);
  ui_.QueueAnswers({Answer::kYes});
  ASSERT_EQ(Import(Entry("one", 0) + Entry("two", 1) + Entry("three", 2)), 0);
  EXPECT_EQ(ui_.Texts(),
            (std::vector<std::string>{MessageText(msg::kAskStopProcessing), Summary(1)}));
  EXPECT_EQ(FindVoiceNumber("two"), -1);
}

TEST_F(VoiceDataFile, RefreshKeepsLengthsAndFreeRecords) {
  ASSERT_EQ(Import(Entry("a", 0) + Entry("b", 1) + Entry("c", 2) + Entry("d", 3)), 0);
  ASSERT_EQ(DeleteUserVoice("b"), 0);
  // The word keeps its number 15002, but its sound now lies at the end of the file and the bytes
  // of voices_[2] are unused.
  ASSERT_EQ(RegisterVoiceFromWave("c", WriteWave("c.wav", voices_[0])), 0);  // c re-recorded
  const VoiceRecord before[] = {Record(15000), Record(15002), Record(15003)};
  ui_.ClearTexts();
  ASSERT_EQ(RefreshVoiceStore(), 0);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kAskRefreshVoiceStore)});
  const std::string path = VoiceFilePath(15000);
  ASSERT_EQ(ui_.Progress().size(), 2u);
  EXPECT_EQ(ui_.Progress()[1].texts, std::vector<std::string>{"Refreshing " + path + "..."});
  // Four records, 15000 to 15003, make 40. The free record of "b" counts as well.
  EXPECT_EQ(ui_.Progress()[1].high, 40);  // ten per record of the file below the count
  EXPECT_EQ(ui_.Progress()[1].buttonCaption, "");
  EXPECT_GT(ui_.Progress()[1].polls, 0);  // its text and bar are painted as the file is rewritten

  EXPECT_TRUE(Record(15001).IsFree());
  EXPECT_EQ(FindFreeVoiceNumber(), 15001);
  const VoiceRecord after[] = {Record(15000), Record(15002), Record(15003)};
  // The sounds move when the gaps are closed, so lengths are compared and not offsets.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(after[i].end - after[i].start, before[i].end - before[i].start);
  EXPECT_EQ(VoiceOf("a"), voices_[0]);
  EXPECT_EQ(VoiceOf("c"), voices_[0]);
  EXPECT_EQ(VoiceOf("d"), voices_[3]);
  const std::string file = ReadBytes(path);
  EXPECT_EQ(file.size(), 44 + 2 * voices_[0].size() + voices_[3].size());
  // Bytes 40 to 43 of the header hold the data size, low byte first. It must match the shortened
  // file: everything after the 44 header bytes.
  EXPECT_EQ(file.substr(40, 4), testing::Le32(static_cast<std::uint32_t>(file.size() - 44)));
}

TEST_F(VoiceDataFile, RefreshKeepsOnlyTheBytesADamagedRecordReallyHas) {
  ASSERT_EQ(Import(Entry("a", 0) + Entry("b", 1)), 0);
  VoiceRecord damaged = Record(15001);
  damaged.end = 0xFFFFFF00u;  // far past the end of the voice file
  ASSERT_EQ(WriteVoiceRecord(damaged), 0);
  ASSERT_EQ(RefreshVoiceStore(), 0);
  // The range is cut at the end of the file. As "b" is the last voice there, what is left of its
  // range is exactly its own sound.
  EXPECT_EQ(ReadBytes(VoiceFilePath(15000)).size(), 44 + voices_[0].size() + voices_[1].size());
  EXPECT_EQ(VoiceOf("a"), voices_[0]);
  EXPECT_EQ(VoiceOf("b"), voices_[1]);
}

TEST_F(VoiceDataFile, RefreshFreesNoRecordOfAVoiceWithoutBytes) {
  ASSERT_EQ(Import(Entry("a", 0) + Entry("b", 1)), 0);
  VoiceRecord damaged = Record(15000);
  damaged.start = damaged.end + 100;  // begins after it ends: no byte
  ASSERT_EQ(WriteVoiceRecord(damaged), 0);
  ASSERT_EQ(RefreshVoiceStore(), 0);
  // The index still leads "a" to this record. If it became free, the next voice would get number
  // 15000 and "a" would play that voice's sound.
  EXPECT_FALSE(Record(15000).IsFree());
  EXPECT_EQ(VoiceOf("b"), voices_[1]);
  ASSERT_EQ(RegisterVoiceFromWave("c", WriteWave("c.wav", voices_[2], false), false), 0);
  EXPECT_EQ(FindVoiceNumber("c"), 15002);  // not a's number
  EXPECT_EQ(VoiceOf("c"), voices_[2]);
}

TEST_F(VoiceDataFile, RefreshWithoutUserVoicesTouchesNoFile) {
  const auto before = std::filesystem::last_write_time(VoiceTablePath());
  ASSERT_EQ(RefreshVoiceStore(), 0);
  // With no user voice there is nothing to rewrite, so the refresh succeeds without creating a
  // voice file or touching the table.
  EXPECT_FALSE(FileExists(VoiceFilePath(15000)));
  EXPECT_FALSE(FileExists(folder_.Path() + "temp.wav"));
  EXPECT_EQ(std::filesystem::last_write_time(VoiceTablePath()), before);
  ui_.QueueAnswers({Answer::kNo});
  // A declined refresh returns the same -1 as a failed one.
  EXPECT_EQ(RefreshVoiceStore(), -1);
}

TEST_F(VoiceDataFile, AFailedRefreshLeavesTheVoiceFileAndItsRecords) {
  ASSERT_EQ(Import(Entry("a", 0) + Entry("b", 1)), 0);
  // Leaves unused bytes in front of "b". A refresh that went through would move "b", so its
  // unchanged start below proves that the record was left alone.
  ASSERT_EQ(DeleteUserVoice("a"), 0);
  const std::string file = ReadBytes(VoiceFilePath(15000));
  const VoiceRecord b = Record(15001);
  // A folder that holds the temporary file's name makes creating that file fail.
  std::filesystem::create_directory(folder_.Path() + "temp.wav");  // cannot be created
  ASSERT_EQ(RefreshVoiceStore(), -1);
  EXPECT_EQ(ui_.LastText(), "Voice refresh has failed: '" + VoiceFilePath(15000) +
                                "' could not be rewritten. Its voices are kept as they were.");
  EXPECT_EQ(ReadBytes(VoiceFilePath(15000)), file);
  EXPECT_EQ(Record(15001).start, b.start);
  EXPECT_EQ(VoiceOf("b"), voices_[1]);
  // A temporary file without its note is a refresh never decided: the next
  // open removes it and changes nothing.
  std::filesystem::remove(folder_.Path() + "temp.wav");
  folder_.WriteFile("temp.wav", "half a voice file");
  ASSERT_EQ(ReopenVoiceStore(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "temp.wav"));
  EXPECT_EQ(ReadBytes(VoiceFilePath(15000)), file);
}

// The export reads extract.wlf and writes extract.vdf and extract.wav in the current folder. Each
// test therefore runs inside "out", and the previous folder is restored before the base fixture
// ends.
class VoiceExport : public VoiceDataFile {
 protected:
  void SetUp() override {
    VoiceDataFile::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directories(folder_.Path() + "out");
    std::filesystem::current_path(folder_.Path() + "out");
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    SetShiftKeyQuery(nullptr);
    VoiceDataFile::TearDown();
  }
  std::filesystem::path previous_;
};

TEST_F(VoiceExport, ExportThenImportIntoAFreshStoreGivesTheSameVoices) {
  testing::InstallSuppliedVoices(1, 1000);
  ASSERT_EQ(Import(Entry("apple", 0) + Entry("pear", 1) + Entry("fig", 3)), 0);
  // The unnamed stream closes at the end of the statement, so the list is complete on disk before
  // the export reads it. "none" has no voice and "supplied0000" has no user voice; both are passed
  // over.
  std::ofstream("extract.wlf") << "apple\n  pear \nnone\nsupplied0000\nfig\n";
  ui_.ClearTexts();
  ASSERT_EQ(ExportVoiceData(), 0);
  // One trace message per exported voice: word, voice file, number, start.
  ASSERT_EQ(ui_.Texts().size(), 3u);
  EXPECT_EQ(ui_.Texts()[0], "apple\n" + VoiceFilePath(15000) + "\n15000\n0");
  const std::string vdf = ReadBytes("extract.vdf");
  const auto a = static_cast<std::uint32_t>(voices_[0].size());
  const auto p = static_cast<std::uint32_t>(voices_[1].size());
  // Offsets and sequence numbers are those of the new WAV file: "pear" starts at a, right behind
  // "apple", and "fig" is number 2 although it was imported from voice 3.
  EXPECT_EQ(vdf, VdfRecord("apple", 0, a - 2, 0) + VdfRecord("pear", a, a + p - 2, 1) +
                     VdfRecord("fig", a + p,
                               a + p + static_cast<std::uint32_t>(voices_[3].size()) - 2, 2));
  EXPECT_EQ(ReadBytes("extract.wav"),
            testing::WaveFile(NormalVoiceFormat(), voices_[0] + voices_[1] + voices_[3]));

  // The store is closed before its files are removed, and opening it again makes an empty one, so
  // the voices found below can only come from the exported pair.
  CloseVoiceStore();
  for (const std::string& f : {VoiceTablePath(), VoiceIndexPath(), VoiceFilePath(15000)})
    std::filesystem::remove(f);
  ASSERT_EQ(OpenVoiceStore(), 0);
  ASSERT_EQ(ImportVoiceData("extract.vdf", "extract.wav"), 0);
  EXPECT_EQ(VoiceOf("apple"), voices_[0]);
  EXPECT_EQ(VoiceOf("pear"), voices_[1]);
  EXPECT_EQ(VoiceOf("fig"), voices_[3]);
}

TEST_F(VoiceExport, AByteOrderMarkAtTheStartOfTheListIsNoPartOfTheFirstWord) {
  ASSERT_EQ(Import(Entry("apple", 0)), 0);
  // The line also ends in CR LF; neither the mark nor the CR may reach the exported word.
  std::ofstream("extract.wlf") << kUtf8ByteOrderMark << "apple\r\n";
  ASSERT_EQ(ExportVoiceData(), 0);
  EXPECT_EQ(ReadBytes("extract.vdf"),
            VdfRecord("apple", 0, static_cast<std::uint32_t>(voices_[0].size()) - 2, 0));
}

TEST_F(VoiceExport, ADamagedRecordStopsTheExportAndExtractReadsOnlyWhatIsThere) {
  ASSERT_EQ(Import(Entry("apple", 0)), 0);
  VoiceRecord damaged = Record(15000);
  damaged.end = 0xFFFFFF00u;  // far past the voice file
  ASSERT_EQ(WriteVoiceRecord(damaged), 0);
  std::ofstream("extract.wlf") << "apple\n";
  // The export gives up on a range that runs past the voice file, while the extraction of a single
  // word cuts it to the bytes that exist.
  EXPECT_EQ(ExportVoiceData(), -1);
  ASSERT_EQ(ExtractWordVoice("apple", "apple.wav"), ExtractResult::kExtracted);
  EXPECT_EQ(ReadBytes("apple.wav"), testing::WaveFile(NormalVoiceFormat(), voices_[0]));
}

TEST_F(VoiceExport, ShiftTurnsTheRefreshIntoTheExport) {
  ASSERT_EQ(Import(Entry("apple", 0)), 0);
  std::ofstream("extract.wlf") << "apple\n";
  // Stands in for a held Shift key; TearDown removes it again, so later tests refresh as usual.
  SetShiftKeyQuery([] { return true; });
  ui_.ClearTexts();
  ASSERT_EQ(RefreshVoiceStore(), 0);
  EXPECT_TRUE(FileExists("extract.vdf"));
  EXPECT_EQ(ui_.Texts().size(), 1u);  // the trace, no refresh question
  // Without the word list the export fails and the refresh goes on.
  std::filesystem::remove("extract.wlf");
  ui_.ClearTexts();
  ASSERT_EQ(RefreshVoiceStore(), 0);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kAskRefreshVoiceStore)});
}

}  // namespace
}  // namespace tallomere
