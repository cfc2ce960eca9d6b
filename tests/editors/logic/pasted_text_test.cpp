// A clipboard text with characters code page 932 cannot hold: where the
// first one would land in the pasted block, which it is, and how many
// lines hold one. (The texts are UTF-8, as another program leaves them;
// the characters outside code page 932 are written as bytes.)
#include "editors/logic/pasted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp932.h"

using namespace editors;

namespace {

const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600
const std::string kSnowman = "\xE2\x98\x83";   // U+2603

// Code page 932 text (this file's literals) as UTF-8.
std::string Utf8(const std::string& cp932Text) {
  std::string out;
  EXPECT_TRUE(cp932::ToUtf8(cp932Text, out));
  return out;
}

TEST(PastedText, TheFirstCharacterWithoutACodePage932FormAndTheLinesHoldingOne) {
  struct Case {
    const char* what;
    std::string text;
    int line, column;
    uint32_t codePoint;
    int lines;
  };
  const Case cases[] = {
      {"the third of four column lines", Utf8("ID\tＩＤ\r\nNAME\t名前\r\nBORN\t生") + kGrin + Utf8("日\r\nAGE\t年齢\r\n"), 3, 2,
       0x1F600, 1},
      {"two in one line count it once", "A\t" + kGrin + "B" + kSnowman + "\r\nC\r\nD" + kSnowman + "\r\n", 1, 2, 0x1F600,
       2},
      {"a line feed between quotes does not split", "\"a\nb\"\tc\t" + kSnowman + "\nd\n", 1, 3, 0x2603, 1},
      {"a tab between apostrophes does not split", "'x\ty'\t" + kGrin, 1, 2, 0x1F600, 1},
      {"without carriage returns, in the last line", "a\nb\n\t\t" + kSnowman, 3, 3, 0x2603, 1},
      {"a byte that is not UTF-8", "a\tb\n\xFF\n", 2, 1, 0xFFFD, 1},
      {"a sequence cut off at the end", Utf8("名前\t") + "\xE3\x81", 1, 2, 0xFFFD, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UnpastableCharacter found;
    ASSERT_TRUE(FindUnpastableCharacter(k.text, found));
    EXPECT_EQ(found.line, k.line);
    EXPECT_EQ(found.column, k.column);
    EXPECT_EQ(found.codePoint, k.codePoint);
    EXPECT_EQ(found.lines, k.lines);
  }
}

TEST(PastedText, TextThatCodePage932HoldsHasNone) {
  for (const std::string& text : {std::string(), Utf8("ID\tＩＤ\tNUMBER\r\n名前\t①\r\n"), std::string("plain\tascii\n")}) {
    UnpastableCharacter found;
    EXPECT_FALSE(FindUnpastableCharacter(text, found)) << text;
    EXPECT_EQ(found.lines, 0);
  }
}

// The message names the line, the column and the character, and how many
// lines hold such characters.
TEST(PastedText, TheMessageSaysWhereAndWhat) {
  UnpastableCharacter found;
  ASSERT_TRUE(FindUnpastableCharacter("a\nb\tc" + kGrin + "\n" + kGrin + "\n", found));
  EXPECT_EQ(UnpastableCharacterMessage(found),
            "貼り付ける文字列に、シフトJIS（コードページ932）にない文字があるため、貼り付けできません。\n"
            "最初の文字：2行目の2列目、U+1F600\nこのような文字のある行：2行");
}

}  // namespace
