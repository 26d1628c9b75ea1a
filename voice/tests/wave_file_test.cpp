/*
 * Checks the byte rotation of stored samples, the exact layout of the WAV header and the verdicts
 * of CheckWaveFile. Most inputs are assembled in memory from RIFF chunks, so a case can spoil one
 * detail and leave the rest valid; they are then written to a temporary folder and handed to a
 * CWaveDevice. The verdict depends on the file and on the data version in Program(), because that
 * decides which sample format is acceptable.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/language.h"
#include "testing/temp_program_folder.h"
#include "testing/wave_fixture.h"
#include "voice/sample_rotation.h"
#include "voice/wave_device.h"
#include "voice/wave_header.h"

namespace tallomere {
namespace {

using testing::Chunk;
using testing::ChunkWithSize;
using testing::FormatBody;
using testing::Le32;
using testing::RiffWave;

TEST(SampleRotationTest, EveryByteComesBackAndIsMoved) {
  int unchanged = 0;
  // An int counter, as a std::uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    const auto plain = static_cast<std::uint8_t>(b);
    EXPECT_EQ(RotateToPlain(RotateToStored(plain)), plain);
    if (RotateToStored(plain) == plain) ++unchanged;
  }
  // Only 0x00 and 0xFF are fixed points of a rotation that is not a nibble swap.
  EXPECT_EQ(unchanged, 2);
  // A single set bit shows direction and distance: bit 0 has to arrive at bit kSampleRotation, so
  // the stored form is rotated to the left. The round trip above would pass with the directions
  // swapped.
  EXPECT_EQ(RotateToStored(std::uint8_t{0x01}), 1 << kSampleRotation);
}

TEST(WaveHeaderTest, ExactBytesOfTheHeader) {
  WaveHeader header(NormalVoiceFormat());
  header.SetDataSize(1000);
  // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8, plus 1000 data
  // bytes, gives 1036. Sizes are little-endian, and the format record takes 16 bytes.
  const std::string expected = "RIFF" + Le32(1036) + "WAVEfmt " + Le32(16) +
                               FormatBody(NormalVoiceFormat()) + "data" + Le32(1000);
  EXPECT_EQ(std::string(header.Bytes().begin(), header.Bytes().end()), expected);
  EXPECT_EQ(header.Format(), NormalVoiceFormat());
  const PcmFormat old = OldVoiceFormat();
  EXPECT_EQ(old.averageBytesPerSecond, 11025u);
  EXPECT_EQ(old.blockAlign, 1);
  EXPECT_EQ(old.bitsPerSample, 8);
}

// Takes the format by value, so the caller's copy stays valid for the next case. A plain function
// pointer is enough because the lambdas capture nothing.
PcmFormat With(PcmFormat f, void (*change)(PcmFormat&)) {
  change(f);
  return f;
}

// oldFormat sets the data version under which the file is checked, not the format of the file;
// "8bit_in_normal_format" relies on the two being different.
struct CheckCase {
  const char* name;
  std::string bytes;
  bool oldFormat;
  WaveCheck expected;
};

// An even number of bytes, so the same data fits both formats: 100 samples of 16 bits or 200 of 8
// bits.
std::string Samples() { return std::string(200, '\x11'); }

std::vector<CheckCase> CheckCases() {
  const PcmFormat normal = NormalVoiceFormat();
  const PcmFormat old = OldVoiceFormat();
  const std::string fmt = Chunk("fmt ", FormatBody(normal));
  const std::string data = Chunk("data", Samples());
  // kNotReadable stands for a broken structure and kWrongFormat for a readable record with
  // unsuitable values. So a complete fmt chunk of 14 bytes is kWrongFormat, while one cut off
  // after 10 of its 16 bytes is kNotReadable. A size past the end of the file is fatal for fmt but
  // accepted for data.
  return {
      {"plain_16bit", RiffWave(fmt + data), false, WaveCheck::kAccepted},
      {"fmt_of_18_bytes", RiffWave(Chunk("fmt ", FormatBody(normal, true)) + data), false,
       WaveCheck::kAccepted},
      {"fact_and_list_chunks_skipped",
       RiffWave(fmt + Chunk("fact", Le32(100)) + Chunk("LIST", "abc") + data), false,
       WaveCheck::kAccepted},
      {"data_before_fmt", RiffWave(data + fmt), false, WaveCheck::kAccepted},
      {"old_format_8bit", RiffWave(Chunk("fmt ", FormatBody(old)) + data), true,
       WaveCheck::kAccepted},
      {"stereo",
       RiffWave(Chunk("fmt ", FormatBody(With(normal,
                                              [](PcmFormat& f) {
                                                // The dependent fields are adjusted too, 2 channels
                                                // of 2 bytes and 4 * 11025 = 44100, so the record is
                                                // consistent and the channel count alone must cause
                                                // the refusal.
                                                f.channels = 2;
                                                f.blockAlign = 4;
                                                f.averageBytesPerSecond = 44100;
                                              }))) +
                data),
       false, WaveCheck::kWrongFormat},
      {"22050_hz",
       RiffWave(Chunk("fmt ", FormatBody(With(normal,
                                              [](PcmFormat& f) {
                                                // Again consistent in itself: 22050 samples of 2
                                                // bytes make 44100 bytes per second.
                                                f.samplesPerSecond = 22050;
                                                f.averageBytesPerSecond = 44100;
                                              }))) +
                data),
       false, WaveCheck::kWrongFormat},
      {"8bit_in_normal_format", RiffWave(Chunk("fmt ", FormatBody(old)) + data), false,
       WaveCheck::kWrongFormat},
      {"16bit_in_old_format", RiffWave(fmt + data), true, WaveCheck::kWrongFormat},
      {"average_bytes_wrong",
       RiffWave(Chunk("fmt ", FormatBody(With(
                                  normal, [](PcmFormat& f) { f.averageBytesPerSecond = 22000; }))) +
                data),
       false, WaveCheck::kWrongFormat},
      {"block_align_wrong",
       RiffWave(Chunk("fmt ", FormatBody(With(normal,
                                              [](PcmFormat& f) {
                                                // The byte rate matches the changed alignment, 11025
                                                // * 1, so what remains wrong is an alignment of 1
                                                // for 16-bit samples.
                                                f.blockAlign = 1;
                                                f.averageBytesPerSecond = 11025;
                                              }))) +
                data),
       false, WaveCheck::kWrongFormat},
      {"fmt_shorter_than_record", RiffWave(Chunk("fmt ", FormatBody(normal).substr(0, 14)) + data),
       false, WaveCheck::kWrongFormat},
      {"compressed_tag",
       RiffWave(Chunk("fmt ", FormatBody(With(normal, [](PcmFormat& f) { f.formatTag = 2; }))) +
                data),
       false, WaveCheck::kNotPcm},
      {"no_fmt_chunk", RiffWave(data), false, WaveCheck::kNotReadable},
      {"no_data_chunk", RiffWave(fmt), false, WaveCheck::kNotReadable},
      {"not_riff", "RIFX" + RiffWave(fmt + data).substr(4), false, WaveCheck::kNotReadable},
      {"not_wave_form", "RIFF" + Le32(4) + "AVI ", false, WaveCheck::kNotReadable},
      {"empty_file", "", false, WaveCheck::kNotReadable},
      {"truncated_riff_header", "RIFF" + Le32(100), false, WaveCheck::kNotReadable},
      {"truncated_fmt_chunk", RiffWave(fmt).substr(0, 12 + 8 + 10), false, WaveCheck::kNotReadable},
      {"fmt_size_past_the_end", RiffWave(ChunkWithSize("fmt ", 4000, FormatBody(normal))), false,
       WaveCheck::kNotReadable},
      {"data_size_past_the_end", RiffWave(fmt + ChunkWithSize("data", 1'000'000, Samples())), false,
       WaveCheck::kAccepted},
  };
}

TEST(CheckWaveFileTest, ResultCodes) {
  testing::TempProgramFolder folder;
  for (const CheckCase& c : CheckCases()) {
    SCOPED_TRACE(c.name);
    // Program() is global and keeps this value after the test. The last row leaves it at the
    // current version, which the tests below need for their 16-bit files, so rows for the old
    // format belong further up.
    Program().dataVersion = c.oldFormat ? kDataVersionOld : kDataVersionCurrent;
    folder.WriteFile("check.wav", c.bytes);
    // A new device for each case, so IsFileOpen cannot reflect an earlier file.
    CWaveDevice device;
    EXPECT_EQ(device.CheckWaveFile(folder.Path() + "check.wav"), c.expected);
    // An accepted file stays open for use; after any other verdict it must be closed.
    EXPECT_EQ(device.IsFileOpen(), c.expected == WaveCheck::kAccepted);
  }
}

TEST(CheckWaveFileTest, FillsOffsetSizeAndFormatAndClampsDataToTheFile) {
  testing::TempProgramFolder folder;
  CWaveDevice device;
  folder.WriteFile("a.wav", testing::WaveFile(NormalVoiceFormat(), Samples()));
  ASSERT_EQ(device.CheckWaveFile(folder.Path() + "a.wav"), WaveCheck::kAccepted);
  // 12 bytes of RIFF header, 8 + 16 for the fmt chunk and 8 for the head of the data chunk.
  EXPECT_EQ(device.DataOffset(), 44u);
  EXPECT_EQ(device.DataSize(), 200u);
  EXPECT_EQ(device.Format(), NormalVoiceFormat());

  const std::string fmt = Chunk("fmt ", FormatBody(NormalVoiceFormat(), true));
  folder.WriteFile("b.wav", RiffWave(fmt + ChunkWithSize("data", 1'000'000, Samples())));
  ASSERT_EQ(device.CheckWaveFile(folder.Path() + "b.wav"), WaveCheck::kAccepted);
  // The longer fmt record has 18 bytes and moves the data by 2, so the offset must come from
  // walking the chunks and not from a fixed 44.
  EXPECT_EQ(device.DataOffset(), 46u);
  // The chunk claims 1,000,000 bytes but the file holds 200; later reads rely on the smaller
  // number.
  EXPECT_EQ(device.DataSize(), 200u);

  // The same device still has b.wav open from the check before, so this also shows that a failed
  // check lets go of the previous file.
  EXPECT_EQ(device.CheckWaveFile(folder.Path() + "missing.wav"), WaveCheck::kNotReadable);
  EXPECT_FALSE(device.IsFileOpen());
}

TEST(CheckWaveFileTest, WaveVoiceFileLongerThanItsDataSizeIsAccepted) {
  // A WAV voice file: the header counts the voices, while padding and
  // leftovers may follow them.
  testing::TempProgramFolder folder;
  WaveHeader header(NormalVoiceFormat());
  header.SetDataSize(100);
  std::string bytes(header.Bytes().begin(), header.Bytes().end());
  // The leftovers start with the letters of a chunk tag on purpose. A reader that went on after
  // the data would take them for a second fmt chunk with a nonsensical size.
  bytes += std::string(100, '\x22') + "fmt garbage after the voices";
  folder.WriteFile("pronun15.wav", bytes);
  CWaveDevice device;
  ASSERT_EQ(device.CheckWaveFile(folder.Path() + "pronun15.wav"), WaveCheck::kAccepted);
  EXPECT_EQ(device.DataSize(), 100u);
}

}  // namespace
}  // namespace tallomere
