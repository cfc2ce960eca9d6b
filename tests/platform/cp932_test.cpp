#include "platform/cp932.h"

#include <clocale>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const std::string& s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    out += b;
  }
  return out;
}

TEST(Cp932, LiteralsAreCp932AtRunTime) {
  EXPECT_EQ(Hex("( なし )"), "28 20 82 C8 82 B5 20 29 ");
  EXPECT_EQ(Hex("表"), "95 5C ");
}

TEST(Cp932, ByteClasses) {
  EXPECT_TRUE(cp932::IsLeadByte(0x81));
  EXPECT_TRUE(cp932::IsLeadByte(0x9F));
  EXPECT_TRUE(cp932::IsLeadByte(0xE0));
  EXPECT_TRUE(cp932::IsLeadByte(0xFC));
  EXPECT_FALSE(cp932::IsLeadByte(0x80));
  EXPECT_FALSE(cp932::IsLeadByte(0xA0));
  EXPECT_FALSE(cp932::IsLeadByte(0xFD));
  EXPECT_TRUE(cp932::IsHalfKana(0xA1));
  EXPECT_TRUE(cp932::IsHalfKana(0xDF));
  EXPECT_FALSE(cp932::IsHalfKana(0xE0));
}

TEST(Cp932, TrailBytesAreNeverSeparators) {
  // "表" ends in 5C ("\"), "ポ" in 7C ("|").
  std::string t = "表|ポ|x";
  EXPECT_EQ(cp932::FindChar(t, '|'), 2u);
  EXPECT_EQ(cp932::FindChar(t, '|', 3), 5u);
  EXPECT_EQ(cp932::FindChar("表", '\\'), std::string::npos);
  EXPECT_EQ(cp932::FindLastChar("a\\表", '\\'), 1u);
  EXPECT_EQ(cp932::ReplaceAll("表\\", "\\", "/"), "表/");
  // A match that would start on a trail byte is not a match.
  EXPECT_EQ(cp932::FindText("表\\", "\\\\"), std::string::npos);
  EXPECT_EQ(cp932::ReplaceAll("abc", "", "x"), "abc");
}

TEST(Cp932, CharacterStepping) {
  std::string t = "a表ｱ";  // 1 + 2 + 1 (half-width katakana) bytes
  EXPECT_EQ(cp932::NextChar(t, 0), 1u);
  EXPECT_EQ(cp932::NextChar(t, 1), 3u);
  EXPECT_EQ(cp932::NextChar(t, 3), 4u);
  EXPECT_EQ(cp932::PrevChar(t, 3), 1u);
  EXPECT_EQ(cp932::CharCount(t), 3u);
  EXPECT_FALSE(cp932::IsCharBoundary(t, 2));
  // A lone lead byte at the end counts as one character.
  EXPECT_EQ(cp932::CharLength(std::string("a\x95", 2), 1), 1u);
}

TEST(Cp932, TrimAndFormat) {
  EXPECT_EQ(cp932::Trim(" \t\r\n\v\fabc \t"), "abc");
  EXPECT_EQ(cp932::TrimLeft("  a "), "a ");
  EXPECT_EQ(cp932::TrimRight("  a "), "  a");
  EXPECT_EQ(cp932::Format("%s~%02d", "T", 3), "T~03");
  EXPECT_EQ(cp932::Format("%s", std::string(5000, 'z').c_str()).size(), 5000u);
}

struct NumCase {
  const char* text;
  int i;
  double f;
};

TEST(Cp932, NumbersIgnoreTheLocale) {
  // A comma-decimal locale must not change how "1.5" reads.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const NumCase cases[] = {{"  42abc", 42, 42.0}, {"-7", -7, -7.0},   {"+3.75", 3, 3.75},
                           {"abc", 0, 0.0},       {"1.5e2", 1, 150.0}, {"", 0, 0.0},
                           {".5", 0, 0.5},        {"12e", 12, 12.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(cp932::AtoI(c.text), c.i) << c.text;
    EXPECT_DOUBLE_EQ(cp932::AtoF(c.text), c.f) << c.text;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(cp932::AtoI("99999999999999999999"), 2147483647);
  EXPECT_EQ(cp932::AtoI("-99999999999999999999"), -2147483647 - 1);
  EXPECT_EQ(cp932::AtoL("-12"), -12L);
}

TEST(Cp932, ConversionsReportFailure) {
  std::string u, c;
  ASSERT_TRUE(cp932::ToUtf8("表", u));
  EXPECT_EQ(u, "\xE8\xA1\xA8");
  ASSERT_TRUE(cp932::FromUtf8(u, c));
  EXPECT_EQ(c, "表");
  // A lone lead byte is not CP932; an emoji has no CP932 form.
  EXPECT_FALSE(cp932::ToUtf8(std::string("\x95", 1), u));
  EXPECT_FALSE(cp932::FromUtf8("\xF0\x9F\x98\x80", c));
  EXPECT_THROW(cp932::FromUtf8OrThrow("\xF0\x9F\x98\x80"), cp932::ConversionError);
  // Odd-length UTF-16 is refused.
  EXPECT_FALSE(cp932::FromUtf16LE(std::string("\x41", 1), c));
  EXPECT_TRUE(cp932::FromUtf16LE(std::string("\x41\x00", 2), c));
  EXPECT_EQ(c, "A");
}

TEST(Cp932, ToUtf8CharacterByCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"ソ\\表", "\xE3\x82\xBD\\\xE8\xA1\xA8"},  // trail bytes 5C and a real backslash
      {"\xB1", "\xEF\xBD\xB1"},                   // half-width katakana
      {"\x87\x40", "\xE2\x91\xA0"},               // NEC special: circled 1
      {"\xFA\x40", "\xE2\x85\xB0"},               // IBM extension: small roman 1
      {"abc", "abc"},
  };
  for (const auto& [in, expected] : cases) {
    std::string u;
    ASSERT_TRUE(cp932::ToUtf8(in, u)) << Hex(in);
    EXPECT_EQ(Hex(u), Hex(expected)) << Hex(in);
  }
  // Each double-byte code converts alone as it does inside a text.
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; trail += 7) {
      std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      std::string alone, inside;
      const bool ok = cp932::ToUtf8(code, alone);
      EXPECT_EQ(cp932::ToUtf8("a" + code + "b", inside), ok) << Hex(code);
      if (ok) {
        EXPECT_EQ(inside, "a" + alone + "b");
      }
    }
  }
  std::string u;
  EXPECT_FALSE(cp932::ToUtf8("\x81\x7F", u));  // 7F is no trail byte
  EXPECT_FALSE(cp932::ToUtf8("\x85\x40", u));  // an unassigned row
}

TEST(Cp932, AsciiCaseLeavesDoubleByteCharactersAlone) {
  // "ａ" full-width and the trail byte 0x61 in "ｱ"? Use a lead byte whose
  // trail is a lower-case ASCII letter: "ア" is 83 41, "ビ" is 83 72.
  std::string t = "abビ";
  EXPECT_EQ(Hex(cp932::ToUpperAscii(t)), Hex(std::string("AB") + "ビ"));
}

}  // namespace
