/*
 * Checks CFormatString, which sorts a picture into a kind and lays a value out by it. Numbers,
 * dates and texts each have their own codes, and a value that does not fit the picture's kind
 * comes back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "grid/format_string.h"

namespace {

std::string Fmt(const std::string& picture, const std::string& value) {
  return CFormatString(picture).FormatValue(CBriskString(value));
}

TEST(FormatPictures, WorkedExamples) {
  // A comma after the last digit place divides by 1000: 1234567 with "#,##0.0," becomes 1234.567
  // and shows as 1,234.6. For a digit that is absent, "0" shows a zero, "?" a space and "#"
  // nothing. Text places fill from the right, so "abc" in five gets its spaces in front, unless
  // "!" turns that round.
  struct Case {
    const char* picture;
    const char* value;
    const char* shown;
  } cases[] = {
      {"#,##0", "1234567", "1,234,567"},
      {"#,##0.00", "1234.5", "1,234.50"},
      {"#,##0.0,", "1234567", "1,234.6"},
      {"#,##0,,", "1234567", "1"},
      {"000", "5", "005"},
      {"00", "12345", "12345"},
      {"0", "1234.5", "1235"},
      {"#", "0", ""},
      {"0", "0", "0"},
      {"#.##", "0.5", ".5"},
      {"0.##", "0.5", "0.5"},
      {"?.##", "0.5", " .5"},
      {"0.##", "5", "5."},
      {"0.00", "2.345", "2.35"},
      {"0.00E+00", "12345", "1.23E+04"},
      {"0.00E+00", "1.5", "1.50E+00"},
      {"0.00", "abc", "abc"},
      {"yyyy/mm/dd hh:nn", "2024/5/6 13:05:00", "2024/05/06 13:05"},
      {"yy/m/d", "2024/5/6", "24/5/6"},
      {"HH:NN", "930", "09:30"},
      {"yyyy/mm/dd", "13:05:00", "/00/00"},
      {"yyyy/mm/dd", "2024/13/01", "2024/13/01"},
      {"@@@@@", "abc", "  abc"},
      {"!@@@@@", "abc", "abc  "},
      {"&&", "abc", "abc"},
      {">", "abc", "ABC"},
      {"(@@@)", "ab", "( ab)"},
      {"!(@@@)", "ab", "(ab )"},
      {"<@@", "AB", "ab"},
      {"0\"pcs\"", "5", "5\"pcs\""},
      {"0.00", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Fmt(c.picture, c.value), c.shown) << c.picture << " / " << c.value;
}

// Kind 1 is a number, 2 a date or time, 3 a text and 0 none of them. Codes of two kinds in one
// picture, as in "0yy" or "@0", give 0, but an escaped letter does not count: "\y0" is still a
// number.
TEST(FormatPictures, Kinds) {
  struct Case {
    const char* picture;
    int kind;
  } cases[] = {
      {"0.00", 1},      {"#,##0", 1}, {"##0.0#", 1}, {"0.00E+00", 1}, {"yyyy/mm/dd", 2},
      {"hh:nn", 2},     {"Yy", 2},    {"@@@", 3},    {"&", 3},        {">", 3},
      {"0yy", 0},       {"0.0E5", 0}, {"abc", 0},    {"", 0},         {"0\"pcs\"", 1},
      {"\\y0", 1},      {"@0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CFormatString(c.picture).ClassifyFormat(), c.kind) << c.picture;
}

TEST(FormatPictures, JapanesePicturesStayIntact) {
  // "年" is 94 4E: its trail byte is "N", the minute code.
  EXPECT_EQ(Fmt("yyyy年mm月dd日", "2024/5/6"), "2024年05月06日");
  EXPECT_EQ(Fmt("#,##0円", "1234"), "1,234円");
  // "表" is 95 5C (a backslash trail byte) and must not escape the code after it.
  EXPECT_EQ(Fmt("表0", "7"), "表7");
  EXPECT_EQ(CFormatString("表0").ClassifyFormat(), 1);
}

// The sign takes no part in the grouping, and a value that rounds to zero loses it: -0.2 shows as
// "0".
TEST(FormatPictures, NegativeValuesKeepTheirSignInFront) {
  EXPECT_EQ(Fmt("#,##0", "-1234567"), "-1,234,567");
  EXPECT_EQ(Fmt("0.00", "-2.345"), "-2.35");
  EXPECT_EQ(Fmt("0", "-0.2"), "0");
}

TEST(FormatPictures, LargeValuesAndScientificBelowOne) {
  // Whole-number rounding is 64-bit with a range check; no overflow.
  EXPECT_EQ(Fmt("0", "12345678901"), "12345678901");
  // A one followed by 300 zeros has 301 digits, all written out.
  EXPECT_EQ(Fmt("0", "1e300").size(), 301u);
  EXPECT_EQ(Fmt("0.00E+00", "0.05"), "5.00E-02");
  EXPECT_EQ(Fmt("0.00E+00", "0"), "0.00E+00");
  EXPECT_EQ(Fmt("0.00", "1e999"), "1e999");  // not a finite number: unchanged
}

TEST(FormatPictures, PictureWithoutIntegerPlaces) {
  // With no place before the point the whole part is still shown, so the 3 is not lost.
  EXPECT_EQ(Fmt("$.00", "3.5"), "$3.50");
}

}  // namespace
