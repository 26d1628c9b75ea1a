/*
 * Pins the byte layout of the integer helpers, low byte first, for 16-bit and 32-bit values. Each
 * unsigned value goes through appending, writing in place, reading in place and reading from a
 * source, and is held against one hand-written byte string, so a writer and a reader that were
 * wrong in the same way would still fail. Signed values and input that ends too early have tests
 * of their own.
 */
#include "base/coding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tallomere {
namespace {

TEST(CodingTest, SixteenBitValuesRoundTripAsTheirExactBytes) {
  struct Case {
    std::uint16_t value;
    std::string bytes;
  };
  // The explicit length is needed because a std::string built from a bare literal stops at the
  // first zero byte: the bytes of 0x0100 would come out as an empty string.
  const Case cases[] = {{0, std::string("\x00\x00", 2)},      {1, std::string("\x01\x00", 2)},
                        {0x00FF, std::string("\xFF\x00", 2)}, {0x0100, std::string("\x00\x01", 2)},
                        {0x7FFF, std::string("\xFF\x7F", 2)}, {0x8000, std::string("\x00\x80", 2)},
                        {0xFFFF, std::string("\xFF\xFF", 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string appended;
    AppendLe16(appended, c.value);
    EXPECT_EQ(appended, c.bytes);
    char put[2];
    PutLe16(put, c.value);
    EXPECT_EQ(std::string(put, 2), c.bytes);
    EXPECT_EQ(GetLe16(c.bytes.data()), c.value);
    MemoryByteSource source(c.bytes);
    std::uint16_t read = 0;
    ASSERT_TRUE(ReadLe16(source, read));
    EXPECT_EQ(read, c.value);
    // The read must take exactly two bytes, neither leaving one nor asking for more.
    EXPECT_EQ(source.Remaining(), 0u);
  }
}

TEST(CodingTest, ThirtyTwoBitValuesRoundTripAsTheirExactBytes) {
  struct Case {
    std::uint32_t value;
    std::string bytes;
  };
  const Case cases[] = {{0, std::string("\x00\x00\x00\x00", 4)},
                        {1, std::string("\x01\x00\x00\x00", 4)},
                        {0x000000FF, std::string("\xFF\x00\x00\x00", 4)},
                        {0x12345678, std::string("\x78\x56\x34\x12", 4)},
                        {0x7FFFFFFF, std::string("\xFF\xFF\xFF\x7F", 4)},
                        {0x80000000, std::string("\x00\x00\x00\x80", 4)},
                        {0xFFFFFFFF, std::string("\xFF\xFF\xFF\xFF", 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string appended;
    AppendLe32(appended, c.value);
    EXPECT_EQ(appended, c.bytes);
    char put[4];
    PutLe32(put, c.value);
    EXPECT_EQ(std::string(put, 4), c.bytes);
    EXPECT_EQ(GetLe32(c.bytes.data()), c.value);
    MemoryByteSource source(c.bytes);
    std::uint32_t read = 0;
    ASSERT_TRUE(ReadLe32(source, read));
    EXPECT_EQ(read, c.value);
  }
}

TEST(CodingTest, SignedValuesKeepTheirSign) {
  for (const std::int32_t value : {-1, -2, INT32_MIN, INT32_MAX, 0, 1024}) {
    SCOPED_TRACE(value);
    char put[4];
    PutLeI32(put, value);
    EXPECT_EQ(GetLeI32(put), value);
    // The length is passed because the buffer has no terminator and may hold zero bytes, as it
    // does for 0 and 1024.
    MemoryByteSource source(std::string_view(put, 4));
    std::int32_t read = 0;
    ASSERT_TRUE(ReadLeI32(source, read));
    EXPECT_EQ(read, value);
  }
  // The loop above would accept any encoding that reads back correctly; this ties -1 to its two's
  // complement form.
  char minusOne[4];
  PutLeI32(minusOne, -1);
  EXPECT_EQ(std::string(minusOne, 4), std::string("\xFF\xFF\xFF\xFF", 4));
}

// A record of a 16-bit and a 32-bit field: every shorter prefix fails to read,
// and a failed read consumes nothing, so what is left can still be read.
TEST(CodingTest, EveryTruncatedPrefixFailsWithoutConsuming) {
  std::string record;
  AppendLe16(record, 0xBEEF);
  AppendLe32(record, 0xDEADBEEF);
  for (std::size_t n = 0; n < record.size(); ++n) {
    SCOPED_TRACE(n);
    MemoryByteSource source(std::string_view(record).substr(0, n));
    std::uint16_t a = 0;
    std::uint32_t b = 0;
    // With 0 or 1 bytes the first read fails and && skips the second, so the position stays 0.
    // With 2 to 5 bytes the first read takes two, and the second finds at most three of its four
    // and must leave the position at 2.
    const bool whole = ReadLe16(source, a) && ReadLe32(source, b);
    EXPECT_FALSE(whole);
    EXPECT_EQ(source.Position(), n < 2 ? 0u : 2u);
  }
  MemoryByteSource source(record);
  std::uint16_t a = 0;
  std::uint32_t b = 0;
  ASSERT_TRUE(ReadLe16(source, a) && ReadLe32(source, b));
  EXPECT_EQ(a, 0xBEEF);
  EXPECT_EQ(b, 0xDEADBEEFu);
  char more = 0;
  // At the end of the input one more byte is refused, but a request for zero bytes still succeeds.
  EXPECT_FALSE(source.ReadExactly(&more, 1));
  EXPECT_TRUE(source.ReadExactly(&more, 0));
}

}  // namespace
}  // namespace tallomere
