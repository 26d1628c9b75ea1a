/*
 * Exercises the voice store on real files in a temporary program folder, from registering a word's
 * voice to finding, playing and deleting it. A word leads through the index to a voice number, the
 * number to a 12-byte table record, and the record's start and end to the bytes in a voice file;
 * the tests look at each of these steps. Numbers below 15000 belong to supplied voices and those
 * from 15000 up to the user's, while a record with start and end both 0 is free. The fixture has
 * already opened the store, so tests needing other files or another format close it, change them
 * and open it again.
 */
#include <filesystem>

#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/index_engine.h"
#include "testing/file_size_limit.h"
#include "testing/ogg_fixture.h"
#include "testing/supplied_voices.h"
#include "voice/tests/voice_store_fixture.h"
#include "voice/wave_header.h"

namespace tallomere {
namespace {

using testing::ReadBytes;
using testing::SampleBytes;
using testing::ToneSamples;

class VoiceStore : public testing::VoiceStoreTest {};

TEST_F(VoiceStore, FreshFolderGetsBothFilesAndTheFirstVoiceIs15000AtStart0) {
  EXPECT_EQ(std::filesystem::file_size(VoiceTablePath()), 15000u * 12);
  EXPECT_TRUE(FileExists(VoiceIndexPath()));
  EXPECT_EQ(VoiceRecordCount(), 15000u);
  const std::string table = ReadBytes(VoiceTablePath());
  // Even an empty record carries its own number in its first four bytes; start and end follow,
  // both 0.
  EXPECT_EQ(table.substr(12 * 14999, 12), testing::Le32(14999) + std::string(8, '\0'));
  // No user record exists yet, so the free number is the one just past the end of the table.
  EXPECT_EQ(FindFreeVoiceNumber(), 15000);

  const std::string plain = SampleBytes(ToneSamples(5000));
  ASSERT_EQ(RegisterVoiceFromWave("apple", WriteWave("rec.wav", plain)), 0);
  EXPECT_EQ(FindVoiceNumber("apple"), 15000);
  EXPECT_EQ(FindPlayableVoice("apple"), 15000);
  // The number divided by 1,000 picks the file: 15000 gives 15, and 1234 gives 01 in the folder of
  // supplied voices.
  EXPECT_EQ(VoiceFilePath(15000), folder_.Path() + "pronun15.wav");
  EXPECT_EQ(VoiceFilePath(1234), folder_.Path() + "pronun/pronun01.vwp");
  const VoiceRecord record = Record(15000);
  EXPECT_EQ(record.start, 0u);
  // 5,000 samples of two bytes each. Offsets count from behind the 44-byte header, and the end is
  // the first byte after the voice.
  EXPECT_EQ(record.end, 10000u);
  EXPECT_EQ(VoiceRecordCount(), 15001u);

  // The WAV voice file: the 44-byte header counting the voice, then its bytes
  // in stored form.
  const std::string file = ReadBytes(VoiceFilePath(15000));
  WaveHeader header(NormalVoiceFormat());
  header.SetDataSize(10000);
  EXPECT_EQ(file.substr(0, 44), std::string(header.Bytes().begin(), header.Bytes().end()));
  EXPECT_EQ(file.substr(44), testing::Stored(plain));
  EXPECT_TRUE(ui_.Texts().empty());
}

// The second bytes of 갂 (0x81 0x41) and 갵 (0x81 0x61) look like A and a,
// yet 가갂 and 가갵 are two words: only the one recorded has a voice.
TEST_F(VoiceStore, AKoreanTrailByteLikeALetterKeepsTwoWordsVoicesApart) {
  Program().languageIndex = kKorean;
  const std::string wave = WriteWave("rec.wav", SampleBytes(ToneSamples(100)));
  // Folding case byte by byte would make 0x61 into 0x41 and give both words one key, so the second
  // byte of a Korean character has to be left alone.
  ASSERT_EQ(RegisterVoiceFromWave("\xB0\xA1\x81\x41", wave), 0);
  EXPECT_EQ(FindVoiceNumber("\xB0\xA1\x81\x41"), 15000);
  EXPECT_EQ(FindVoiceNumber("\xB0\xA1\x81\x61"), -1);
}

TEST_F(VoiceStore, ReRecordingKeepsTheNumberAndLeavesTheOldBytes) {
  const std::string first = SampleBytes(ToneSamples(3001, 1));
  const std::string second = SampleBytes(ToneSamples(2000, 2));
  ASSERT_EQ(RegisterVoiceFromWave("Pear", WriteWave("a.wav", first)), 0);
  ASSERT_EQ(RegisterVoiceFromWave("pear", WriteWave("b.wav", second)), 0);
  EXPECT_EQ(FindVoiceNumber("PEAR"), 15000);
  // New samples are added behind the old ones and the record is moved to them: 3,001 samples take
  // 6,002 bytes, so the second voice starts at 6002. The spelling with a capital finds the same
  // entry.
  EXPECT_EQ(Record(15000).start, first.size());
  EXPECT_EQ(UserVoiceBytes(15000), second);
  const std::string file = ReadBytes(VoiceFilePath(15000));
  EXPECT_EQ(file.substr(44, first.size()), testing::Stored(first));
  EXPECT_EQ(VoiceRecordCount(), 15001u);
}

TEST_F(VoiceStore, RecordingForASuppliedWordGivesItAUserVoice) {
  const testing::SuppliedVoices supplied = testing::InstallSuppliedVoices(3, 2000);
  ASSERT_EQ(FindPlayableVoice("Supplied0001"), 1);
  const VoiceRecord before = Record(1);
  ASSERT_EQ(RegisterVoiceFromWave("supplied0001", WriteWave("r.wav", std::string(400, '\x05'))), 0);
  // The word now leads to the user's voice, while the supplied one stays in its place underneath,
  // ready to come back.
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 15000);
  const VoiceRecord after = Record(1);
  EXPECT_EQ(after.start, before.start);  // the supplied record is never written
  EXPECT_EQ(after.end, before.end);
  EXPECT_EQ(FindPlayableVoice("supplied0002"), 2);

  // Recorded again it keeps its user voice; deleting that brings the supplied
  // voice back, also after the store is opened anew.
  ASSERT_EQ(RegisterVoiceFromWave("supplied0001", WriteWave("r.wav", std::string(200, '\x06'))), 0);
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 15000);
  // Opening anew shows that the way back to the supplied voice is kept on disk and not just in
  // memory.
  ASSERT_EQ(OpenVoiceStore(), 0);
  ASSERT_EQ(DeleteUserVoice("supplied0001"), 0);
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 1);
  ASSERT_EQ(OpenVoiceStore(), 0);
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 1);
  // Only the supplied voice is left, and that cannot be deleted.
  EXPECT_EQ(DeleteUserVoice("supplied0001"), -1);  // and it stays
  EXPECT_EQ(FindPlayableVoice("supplied0001"), 1);
}

TEST_F(VoiceStore, DeletedNumbersAreReusedHighestFirst) {
  const std::string wave = WriteWave("r.wav", std::string(100, '\x07'));
  for (const char* word : {"a", "b", "c"}) ASSERT_EQ(RegisterVoiceFromWave(word, wave), 0);
  EXPECT_EQ(FindVoiceNumber("c"), 15002);
  EXPECT_EQ(DeleteUserVoice("c"), 0);
  EXPECT_EQ(FindVoiceNumber("c"), -1);
  EXPECT_EQ(FindFreeVoiceNumber(), 15002);
  ASSERT_EQ(DeleteUserVoice("a"), 0);
  ASSERT_EQ(DeleteUserVoice("b"), 0);
  // With 15000 to 15002 all free, the highest is taken first, so d gets 15002 and e gets 15001.
  EXPECT_EQ(FindFreeVoiceNumber(), 15002);
  ASSERT_EQ(RegisterVoiceFromWave("d", wave), 0);
  ASSERT_EQ(RegisterVoiceFromWave("e", wave), 0);
  EXPECT_EQ(FindVoiceNumber("d"), 15002);
  EXPECT_EQ(FindVoiceNumber("e"), 15001);
  EXPECT_EQ(DeleteUserVoice("nothing"), -1);
}

// Only the sixth of 2,100 user records is free, so a search from the end must pass 2,094 used ones
// before it meets it. Once that is filled, the next number lies past the table's end; freeing the
// last record brings that one back into use before the table grows.
TEST_F(VoiceStore, TheFreeNumberIsFoundFarBelowTheLastRecord) {
  for (std::uint32_t n = kFirstUserVoice; n < kFirstUserVoice + 2100; ++n)
    ASSERT_EQ(WriteVoiceRecord(VoiceRecord{n, 0, n == kFirstUserVoice + 5 ? 0u : 2u}), 0);
  EXPECT_EQ(FindFreeVoiceNumber(), kFirstUserVoice + 5);
  ASSERT_EQ(WriteVoiceRecord(VoiceRecord{kFirstUserVoice + 5, 0, 2}), 0);
  EXPECT_EQ(FindFreeVoiceNumber(), kFirstUserVoice + 2100);
  ASSERT_EQ(WriteVoiceRecord(VoiceRecord{kFirstUserVoice + 2099, 0, 0}), 0);
  EXPECT_EQ(FindFreeVoiceNumber(), kFirstUserVoice + 2099);
}

TEST_F(VoiceStore, SuppliedVoicesAreNeverDeleted) {
  testing::InstallSuppliedVoices(2, 1000);
  EXPECT_EQ(DeleteUserVoice("supplied0000"), -1);
  // Voice number 0 is the first supplied voice, still playable; it does not mean "none".
  EXPECT_EQ(FindPlayableVoice("supplied0000"), 0);
}

TEST_F(VoiceStore, BadWavesAreRefusedAndLoseNoRegisteredVoice) {
  const std::string good = std::string(300, '\x09');
  ASSERT_EQ(RegisterVoiceFromWave("kept", WriteWave("good.wav", good)), 0);
  // Gives the failures below a supplied voice that could be lost, next to the user's own.
  testing::InstallSuppliedVoices(1, 1000);

  PcmFormat stereo = NormalVoiceFormat();
  stereo.channels = 2;
  folder_.WriteFile("stereo.wav", testing::WaveFile(stereo, std::string(100, '\x01')));
  folder_.WriteFile("empty.wav", testing::WaveFile(NormalVoiceFormat(), ""));
  const std::string stereoPath = folder_.Path() + "stereo.wav";
  ui_.ClearTexts();
  EXPECT_EQ(RegisterVoiceFromWave("kept", stereoPath), -1);
  EXPECT_EQ(ui_.LastText(), MessagePrintf(msg::kCantImportWaveFile, stereoPath.c_str()));
  EXPECT_EQ(RegisterVoiceFromWave("supplied0000", folder_.Path() + "missing.wav"), -1);
  // A wave with a proper header but no samples is refused too, so a voice is never replaced by
  // silence of no length.
  EXPECT_EQ(RegisterVoiceFromWave("supplied0000", folder_.Path() + "empty.wav"), -1);
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kCantRegisterVoice));

  EXPECT_EQ(FindPlayableVoice("kept"), 15000);
  EXPECT_EQ(UserVoiceBytes(15000), good);
  EXPECT_EQ(FindPlayableVoice("supplied0000"), 0);
}

TEST_F(VoiceStore, AWaveWithoutAWholeSampleIsRefusedAndGivesNoWordAnotherWordsVoice) {
  // One byte of a 16-bit sample: as the first voice of a new file its record
  // would be 0 to 0, a free one, which the next recording would take.
  folder_.WriteFile("half.wav", testing::WaveFile(NormalVoiceFormat(), std::string(1, '\x05')));
  EXPECT_EQ(RegisterVoiceFromWave("apple", folder_.Path() + "half.wav"), -1);
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kCantRegisterVoice));
  EXPECT_EQ(FindVoiceNumber("apple"), -1);

  const std::string berry = SampleBytes(ToneSamples(900));
  ASSERT_EQ(RegisterVoiceFromWave("berry", WriteWave("berry.wav", berry)), 0);
  EXPECT_EQ(FindPlayableVoice("berry"), 15000);
  // Had apple kept an index entry for 15000, it would now play berry's voice. The same is tried
  // again after the number has been freed and given to cherry.
  EXPECT_EQ(FindPlayableVoice("apple"), -1);
  ASSERT_EQ(DeleteUserVoice("berry"), 0);
  ASSERT_EQ(RegisterVoiceFromWave("cherry", WriteWave("cherry.wav", berry)), 0);
  EXPECT_EQ(FindPlayableVoice("apple"), -1);
}

TEST_F(VoiceStore, AVoiceWhoseRecordCannotBeWrittenLeavesTheWordWithoutOne) {
  const std::string apple = WriteWave("a.wav", std::string(300, '\x05'));
  const std::string kiwi = WriteWave("k.wav", std::string(200, '\x06'));
  {
    // The voice table cannot grow (a full disk), while the voice file and the
    // index still can.
    const testing::FileSizeLimit limit(std::filesystem::file_size(VoiceTablePath()));
    ASSERT_TRUE(limit.Set());
    EXPECT_EQ(RegisterVoiceFromWave("apple", apple), -1);
  }
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kCantRegisterVoice));
  // No index entry may outlast the failed record: number 15000 is still free and goes to the next
  // word.
  EXPECT_EQ(FindVoiceNumber("apple"), -1);
  // The number apple would have had goes to kiwi, whose voice apple must not
  // play.
  ASSERT_EQ(RegisterVoiceFromWave("kiwi", kiwi), 0);
  EXPECT_EQ(FindVoiceNumber("kiwi"), 15000);
  EXPECT_EQ(FindVoiceNumber("apple"), -1);
}

TEST_F(VoiceStore, PlainWaveIsRotatedOnTheWayIn) {
  const std::string plain = SampleBytes(ToneSamples(700));
  // The file holds plain samples and the last argument says so; the store must convert them
  // itself. UserVoiceBytes converts back, so samples stored unchanged would not match.
  ASSERT_EQ(RegisterVoiceFromWave("plum", WriteWave("p.wav", plain, false), false), 0);
  EXPECT_EQ(UserVoiceBytes(15000), plain);
}

TEST_F(VoiceStore, TheTableIsFilledUpToTheSuppliedRecordsAndKeptBeyond) {
  CloseVoiceStore();
  // A table of just 100 records: opening must add records 100 to 14999, each with its own number,
  // so that user voices start at 15000.
  folder_.WriteFile("NorlVoca.pat", std::string(12 * 100, '\0'));
  ASSERT_EQ(OpenVoiceStore(), 0);
  EXPECT_EQ(VoiceRecordCount(), 15000u);
  EXPECT_EQ(ReadBytes(VoiceTablePath()).substr(12 * 100, 4), testing::Le32(100));
  CloseVoiceStore();
  // Five bytes of an unfinished record at the end are not counted as one. All the records are zero
  // and therefore free, so the highest, 15004, is offered next.
  folder_.WriteFile("NorlVoca.pat", std::string(12 * 15005 + 5, '\0'));
  ASSERT_EQ(OpenVoiceStore(), 0);
  EXPECT_EQ(VoiceRecordCount(), 15005u);
  EXPECT_EQ(FindFreeVoiceNumber(), 15004);
}

TEST_F(VoiceStore, ATableThatCannotBeCreatedStopsTheStart) {
  CloseVoiceStore();
  std::filesystem::remove(VoiceTablePath());
  // A folder standing where the table belongs makes creating the file fail, whatever rights the
  // test runs with.
  std::filesystem::create_directory(VoiceTablePath());
  EXPECT_EQ(OpenVoiceStore(), -1);
  EXPECT_EQ(ui_.LastText(), MessageWith(msg::kCantCreateFile, VoiceTablePath()));
  EXPECT_FALSE(IsVoiceStoreOpen());
  EXPECT_EQ(FindVoiceNumber("x"), -1);
}

TEST_F(VoiceStore, FindPlayableVoiceNeedsARecordAndAFile) {
  ASSERT_EQ(RegisterVoiceFromWave("fig", WriteWave("f.wav", std::string(64, '\x03'))), 0);
  IndexEntry entry(VoiceKey("free"), 15007);
  // The entry points past the table, which ends at 15000. The index alone still answers with the
  // number, but FindPlayableVoice also needs a used record and an existing voice file.
  ASSERT_EQ(VoiceIndex().InsertEntry(entry), 1);
  EXPECT_EQ(FindVoiceNumber("free"), 15007);
  EXPECT_EQ(FindPlayableVoice("free"), -1);  // its record is free
  std::filesystem::remove(VoiceFilePath(15000));
  EXPECT_EQ(FindPlayableVoice("fig"), -1);
  EXPECT_EQ(PlayWordVoice("fig", 0), -1);
  // A voice that cannot be played must not leave the output device open.
  EXPECT_EQ(env_.Audio().OpenOutputCount(), 0);
}

TEST_F(VoiceStore, PlaysUserVoicesWithTheIntervalSilenceInMode1) {
  const std::string plain = SampleBytes(ToneSamples(3000));
  ASSERT_EQ(RegisterVoiceFromWave("melon", WriteWave("m.wav", plain)), 0);
  int ended = 0;
  SetVoiceEndedListener([&] { ++ended; });

  // Mode 0 plays the voice alone: no silence follows it and the listener is not called. Mode 1
  // below does both.
  EXPECT_EQ(PlayWordVoice("Melon", 0), 15000);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(), plain);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(VoiceDevice().IsPlaying());  // closed by the finished notice

  env_.Audio().ClearPlayed();
  SetVoicePlayInterval(3);
  EXPECT_EQ(PlayWordVoice("melon", 1), 15000);
  env_.RunUntilIdle();
  // Each step of the interval is one buffer of 2,204 zero bytes, about 100 ms, so 3 gives 6,612.
  EXPECT_EQ(Played(), plain + std::string(3 * 2204, '\0'));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(PlayWordVoice("nothing", 1), -1);
}

TEST_F(VoiceStore, PlaysSuppliedVoicesFromTheMiddleOfTheCompressedFile) {
  const testing::SuppliedVoices supplied = testing::InstallSuppliedVoices(5, 3000);
  SetVoicePlayInterval(2);
  int ended = 0;
  SetVoiceEndedListener([&] { ++ended; });
  EXPECT_EQ(PlayWordVoice("SUPPLIED0003", 1), 3);
  env_.RunUntilIdle();
  // Each voice has 3,000 samples, so number 3 is samples 9,000 to 11,999 of the decoded file.
  // Starting or stopping one sample off would let a neighbouring voice in and fail.
  const std::vector<std::int16_t> voice(supplied.decoded.begin() + 3 * 3000,
                                        supplied.decoded.begin() + 4 * 3000);
  EXPECT_EQ(Played(), SampleBytes(voice) + std::string(2 * 2204, '\0'));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(VoiceDevice().IsPlayingCompressed());
}

TEST_F(VoiceStore, OldVoiceFormatKeepsPlainEightBitVoices) {
  CloseVoiceStore();
  // Set while the store is closed, so that it opens in the old format.
  Program().dataVersion = kDataVersionOld;
  ASSERT_EQ(OpenVoiceStore(), 0);
  const std::string plain = testing::ByteSamples(1001);
  ASSERT_EQ(RegisterVoiceFromWave("old", WriteWave("o.wav", plain)), 0);
  const std::string file = ReadBytes(VoiceFilePath(15000));
  EXPECT_EQ(WaveHeader(NormalVoiceFormat()).Bytes().size(), 44u);
  std::array<std::uint8_t, 44> headerBytes{};
  std::copy(file.begin(), file.begin() + 44, headerBytes.begin());
  EXPECT_EQ(WaveHeader(headerBytes).Format(), OldVoiceFormat());
  // In the old format the file holds the samples as they are, without the conversion to stored
  // form.
  EXPECT_EQ(file.substr(44, 1001), plain);
  EXPECT_EQ(Record(15000).end, 1001u);

  // A second voice begins on an even offset.
  ASSERT_EQ(RegisterVoiceFromWave("older", WriteWave("o2.wav", plain)), 0);
  // The first voice ends at 1001, an odd offset, so one byte is skipped and the next begins at
  // 1002.
  EXPECT_EQ(Record(15001).start, 1002u);
  EXPECT_EQ(UserVoiceBytes(15001), plain);

  SetVoicePlayInterval(1);
  EXPECT_EQ(PlayWordVoice("older", 1), 15001);
  env_.RunUntilIdle();
  // Silence in unsigned 8-bit samples is the middle value 0x80, not 0. One interval step is 1,102
  // bytes here, half of 2,204, because a sample takes one byte.
  EXPECT_EQ(Played(), plain + std::string(1102, '\x80'));
}

}  // namespace
}  // namespace tallomere
