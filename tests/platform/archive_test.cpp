/*
 * Pins down the archive's byte format with fixed byte strings and checks that damaged input ends
 * in ArchiveError. Texts are written by a storing archive, and its bytes are then handed to a
 * loading one. A text starts with its length, whose form widens from one byte to 16 and then 32
 * bits as the text grows.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shows at most max bytes. The cast keeps bytes from 80 up at two digits; as a negative char they
// would widen to eight and be cut by the small buffer.
std::string Hex(const std::string& s, size_t max = 16) {
  std::string out;
  char b[4];
  for (size_t i = 0; i < s.size() && i < max; ++i) {
    std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned char>(s[i]));
    out += b;
  }
  return out;
}

std::string Stored(const std::string& text) {
  Archive a = Archive::ForStore();
  a.WriteString(text);
  return a.Bytes();
}

struct PrefixCase {
  size_t length;
  std::string prefix;  // expected prefix bytes
};

// Found by GoogleTest when it prints a parameter; the length says more than raw prefix bytes.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.length; }

class ArchiveStringPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(ArchiveStringPrefix, GoldenBytesAndRoundTrip) {
  const auto& c = GetParam();
  std::string text(c.length, 'x');
  std::string bytes = Stored(text);
  ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
  EXPECT_EQ(Hex(bytes.substr(0, c.prefix.size())), Hex(c.prefix));
  Archive in = Archive::ForLoad(bytes);
  EXPECT_EQ(in.ReadString(), text);
  EXPECT_TRUE(in.AtEnd());
}

// The lengths sit on both sides of each change of form. 255 no longer fits one byte because FF
// announces the 16-bit form, and 65534 (FFFE) already takes the 32-bit form because that value
// marks UTF-16 text. Prefixes with zero bytes need an explicit size, or they would end at the
// first zero.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveStringPrefix,
    ::testing::Values(PrefixCase{0, std::string("\x00", 1)}, PrefixCase{254, "\xFE"},
                      PrefixCase{255, std::string("\xFF\xFF\x00", 3)}, PrefixCase{65533, "\xFF\xFD\xFF"},
                      PrefixCase{65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
                      PrefixCase{65535, std::string("\xFF\xFF\xFF\xFF\xFF\x00\x00", 7)}),
    [](const ::testing::TestParamInfo<PrefixCase>& i) { return "len" + std::to_string(i.param.length); });

TEST(Archive, IntegersAreLittleEndian) {
  Archive a = Archive::ForStore();
  a.WriteI32(2);
  a.WriteI32(-1);
  EXPECT_EQ(a.Bytes(), std::string("\x02\x00\x00\x00\xFF\xFF\xFF\xFF", 8));
  Archive in = Archive::ForLoad(a.Bytes());
  int32_t x = 0, y = 0;
  in.Exchange(x);
  in.Exchange(y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, -1);
}

TEST(Archive, SixteenBitTextIsConvertedToCp932) {
  // 0xFF 0xFFFE marks UTF-16; then a one-byte count of 16-bit units.
  // U+8868 and U+884C, little endian.
  std::string bytes = std::string("\xFF\xFE\xFF\x02", 4) + std::string("\x68\x88\x4C\x88", 4);
  Archive in = Archive::ForLoad(bytes);
  EXPECT_EQ(Hex(in.ReadString()), "95 5C 8D 73 ");  // "表行"
  EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, TruncatedStringThrows) {
  std::string bytes = Stored(std::string(300, 'a'));
  // The full form is 3 + 300 bytes; after the cut the prefix still promises 300, but only 197
  // follow.
  bytes.resize(200);
  Archive in = Archive::ForLoad(bytes);
  EXPECT_THROW(in.ReadString(), ArchiveError);
}

TEST(Archive, ForgedHugeLengthThrowsWithoutAllocating) {
  // 0xFF 0xFFFF then 0xFFFFFFF0: a 4 GB text in a 12-byte file.
  std::string bytes("\xFF\xFF\xFF\xF0\xFF\xFF\xFF" "abcde", 12);
  Archive in = Archive::ForLoad(bytes);
  EXPECT_THROW(in.ReadString(), ArchiveError);
  // A wide text whose unit count exceeds what remains.
  Archive wide = Archive::ForLoad(std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10));
  // The unit count here is 0x7FFFFFFF with nothing behind it; each unit takes two bytes, so the
  // byte count would not fit a signed 32-bit number.
  EXPECT_THROW(wide.ReadString(), ArchiveError);
}

// With 8 bytes left, 2 items of 4 just fit and 3 would need 12. Negative counts are refused as
// well.
TEST(Archive, CheckCountBoundsCountsByRemainingBytes) {
  Archive in = Archive::ForLoad(std::string(8, '\0'));
  EXPECT_NO_THROW(in.CheckCount(2, 4));
  EXPECT_THROW(in.CheckCount(3, 4), ArchiveError);
  EXPECT_THROW(in.CheckCount(-1, 4), ArchiveError);
  EXPECT_THROW(in.CheckCount(0x7FFFFFFF, 1), ArchiveError);
}

TEST(Archive, ReadingPastTheEndThrows) {
  Archive in = Archive::ForLoad(std::string("\x01\x02", 2));
  EXPECT_THROW(in.ReadI32(), ArchiveError);
}

TEST(Archive, MissingFileThrows) {
  EXPECT_THROW(Archive::LoadFile("/nonexistent/folder/file.lst"), ArchiveError);
}

}  // namespace
