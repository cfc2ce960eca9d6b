/*
 * Checks how CBriskString splits, classifies, normalizes and validates text that mixes ASCII with
 * double-byte characters, and which rule texts IsInputRuleText accepts. The tests are mostly
 * tables of input and expected result, each row running on a fresh CBriskString. Tokenize comes
 * first because rule texts are comma-separated fields whose quoted messages may hold commas. The
 * MatchRule tables then cover the rules themselves, including the rewriting of an accepted text in
 * place. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/brisk_string.h"

namespace {

std::vector<std::string> Split(const std::string& text, const char* seps) {
  std::vector<std::string> out;
  CBriskString(text).Tokenize(seps, out);
  return out;
}

// A quoted run hides separators and keeps its quotes. Empty input still gives one empty field, and
// a trailing separator adds an empty last one. The separator argument is a set of characters, so
// "|;" splits at either.
TEST(Tokenize, QuotesProtectSeparatorsAndStayInTheField) {
  EXPECT_EQ(Split("a,\"b,c\",d", ","), (std::vector<std::string>{"a", "\"b,c\"", "d"}));
  EXPECT_EQ(Split("x,'y,z'", ","), (std::vector<std::string>{"x", "'y,z'"}));
  EXPECT_EQ(Split("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(Split("a,", ","), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(Split("a;b|c", "|;"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Tokenize, JapaneseListItemSurvives) {
  // "ポ" is 83 7C: its trail byte is "|", which must not split the item.
  std::string item = "ポート";
  // Holds only when the literals are compiled to the double-byte encoding. In UTF-8 the item has
  // no "|" byte, and the split below would pass without testing trail bytes.
  ASSERT_NE(item.find('|'), std::string::npos);
  EXPECT_EQ(Split(item + "|表示", "|"), (std::vector<std::string>{item, "表示"}));
  // "表" is 95 5C and "ソ" 83 5C; neither ends a field at ";".
  EXPECT_EQ(Split("1;表ソ;x", ";"), (std::vector<std::string>{"1", "表ソ", "x"}));
}

// Kind 1 is a number without a decimal point, even with an exponent, and kind 2 has one. An empty
// text, a lone "-" and a lone "." count as numbers, so a true result does not promise a digit.
TEST(BriskString, NumberSyntax) {
  struct Case {
    const char* text;
    bool number;
    int kind;
  } cases[] = {
      {"1e-5", true, 1}, {"1E+5", true, 1}, {"-3", true, 1},  {"50.0", true, 2},
      {"1e", false, 0},  {"1e-", false, 0}, {"1-", false, 0}, {"1.5.2", false, 0},
      {"1e5.0", false, 0}, {"", true, 1},   {"-", true, 1},   {".", true, 2},
      {"１", false, 0},  {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    int kind = 0;
    EXPECT_EQ(CBriskString(c.text).IsNumber(&kind), c.number) << c.text;
    // The kind is compared for accepted texts only; refused rows list 0 as a filler.
    if (c.number) {
      EXPECT_EQ(kind, c.kind) << c.text;
    }
  }
}

TEST(BriskString, ByteWidthClasses) {
  std::string kana = "\xB1\xB2";  // half-width katakana
  // Argument 1 admits half-width katakana, which take one byte each but lie above ASCII; 0 refuses
  // them.
  EXPECT_TRUE(CBriskString("abc" + kana).IsSingleByte(1));
  EXPECT_FALSE(CBriskString("abc" + kana).IsSingleByte(0));
  EXPECT_FALSE(CBriskString("aあ").IsSingleByte(1));
  EXPECT_TRUE(CBriskString("日本").IsDoubleByte());
  EXPECT_FALSE(CBriskString("日本a").IsDoubleByte());
  // An empty text holds no single-byte character, so it passes.
  EXPECT_TRUE(CBriskString("").IsDoubleByte());
}

TEST(BriskString, NumberPieces) {
  EXPECT_EQ(CBriskString("00120.500").NormalizeNumber(), "120.5");
  EXPECT_EQ(CBriskString("3.000").NormalizeNumber(), "3");
  EXPECT_EQ(CBriskString("0.0").NormalizeNumber(), "0");
  EXPECT_EQ(CBriskString(".25").NormalizeNumber(), "0.25");
  EXPECT_EQ(CBriskString("").NormalizeNumber(), "");
  // The exponent is the power of ten of the first nonzero digit: 123.45 is 1.2345 x 10^2, giving
  // 2. Leading zeros do not count, so "0042" gives 1, and "0.005" gives -3.
  EXPECT_EQ(CBriskString("123.45").GetExponent(), 2);
  EXPECT_EQ(CBriskString("0042").GetExponent(), 1);
  EXPECT_EQ(CBriskString("0.5").GetExponent(), -1);
  EXPECT_EQ(CBriskString("0.005").GetExponent(), -3);
  // Counts the digits written between the point and the "e", trailing zero included; the exponent
  // does not shift the count.
  EXPECT_EQ(CBriskString("1.250e3").CountDecimals(), 3);
  EXPECT_EQ(CBriskString("12").CountDecimals(), 0);
  CBriskString s;
  s.FormatDecimals(-2, 2.5);  // decimals are never negative
  // The negative count acts as 0. The tie at 2.5 must give "2", so rounding halves up to "3" would
  // fail here.
  EXPECT_EQ(s, "2");
  s.FormatDecimals(3, 2.5);
  EXPECT_EQ(s, "2.500");
}

TEST(BriskString, DayOfMonthAndLeapYears) {
  EXPECT_TRUE(CBriskString::IsDayOfMonth(2000, 2, 29));
  // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has one.
  EXPECT_FALSE(CBriskString::IsDayOfMonth(1900, 2, 29));
  EXPECT_TRUE(CBriskString::IsDayOfMonth(2024, 2, 29));
  EXPECT_FALSE(CBriskString::IsDayOfMonth(2023, 2, 29));
  EXPECT_FALSE(CBriskString::IsDayOfMonth(2024, 4, 31));
  EXPECT_FALSE(CBriskString::IsDayOfMonth(2024, 13, 1));
  EXPECT_FALSE(CBriskString::IsDayOfMonth(2024, 1, 0));
}

// Accepted pieces keep their digits as written, so "5" is not padded to "05". Success does not
// mean a date was found: "plain" succeeds with six empty pieces, while a partial date such as
// "2024/05" is refused.
TEST(BriskString, DateTimeValueTexts) {
  struct Case {
    const char* text;
    bool ok;
    const char* y = "";
    const char* mo = "";
    const char* d = "";
    const char* h = "";
    const char* mi = "";
    const char* s = "";
  } cases[] = {
      {"2024/5/6", true, "2024", "5", "6", "", "", ""},
      {"2024/05/06 13:05:00", true, "2024", "05", "06", "13", "05", "00"},
      {"13:05:00", true, "", "", "", "13", "05", "00"},
      {"plain", true, "", "", "", "", "", ""},
      {"2024/05", false},
      {"13:05", false},
      {"1899/12/31", false},
      {"2024/2/30", false},
      {"2024/1/1 24:00:00", false},
      {"2024/1/1 10:60:00", false},
      {"24/1/1", false},
      {"2024/1/1x", false},
  };
  for (const auto& c : cases) {
    std::string y, mo, d, h, mi, s;
    bool ok = CBriskString(c.text).SplitDateTime(y, mo, d, h, mi, s);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (!c.ok || !ok) continue;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(mo, c.mo) << c.text;
    EXPECT_EQ(d, c.d) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
    EXPECT_EQ(mi, c.mi) << c.text;
    EXPECT_EQ(s, c.s) << c.text;
  }
}

struct RuleCase {
  // Fields in order: least bytes, most bytes, type code, lower limit, upper limit, decimals,
  // message. An empty field sets no limit.
  const char* rule;
  const char* text;
  bool accepted;
  const char* stored;  // the text after the check (unchanged when refused)
};

// An empty text passes even a least length of 3. Number limits are inclusive, and trailing zeros
// do not count as decimals, so "1.2500" meets a limit of 2 but "1.255" does not. Digits after a
// date code supply the missing parts: MD2024 accepts 2/29, MD2023 does not. In HM15 the minutes
// must be a multiple of 15, so 9:20 is refused, yet 24:00 is accepted.
TEST(MatchRule, RuleTable) {
  const std::string dbl = "あ";  // two bytes
  const RuleCase cases[] = {
      // lengths in bytes
      {"3,,,,,,too short", "", true, ""},
      {"3,,,,,,", "ab", false, "ab"},
      {"3,,,,,,", "abc", true, "abc"},
      {"3,,,,,,", "aあ", true, "aあ"},
      {",2,,,,,", "あ", true, "あ"},
      {",2,,,,,", "aあ", false, "aあ"},
      // whole numbers
      {",,I,10,99,,", "5", false, "5"},
      {",,I,10,99,,", "100", false, "100"},
      {",,I,10,99,,", "50.0", false, "50.0"},
      {",,I,10,99,,", "10", true, "10"},
      {",,I,10,99,,", "99", true, "99"},
      // floating point and decimals
      {",,F,10,99,,", "50.0", true, "50.0"},
      {",,F,10,99,,", "1e1", true, "1e1"},
      {",,F,10,99,,", "9.99", false, "9.99"},
      {",,F,,,2,", "1.25", true, "1.25"},
      {",,F,,,2,", "1.2500", true, "1.2500"},
      {",,F,,,2,", "1.255", false, "1.255"},
      {",,F,,,2,", "abc", false, "abc"},
      // currency
      {",,C,0.5,10,2,", "10.00", true, "10.00"},
      {",,C,0.5,10,2,", "10.01", false, "10.01"},
      {",,c,1,10,,", "1.5", false, "1.5"},
      // widths
      {",,H,,,,", "ab\xB1", true, "ab\xB1"},
      {",,h,,,,", "ab\xB1", false, "ab\xB1"},
      {",,H,,,,", "aあ", false, "aあ"},
      {",,W,,,,", "あい", true, "あい"},
      {",,W,,,,", "あa", false, "あa"},
      // case conversion
      {",,hU,,,,", "abc", true, "ABC"},
      {",,hL,,,,", "AbC", true, "abc"},
      {",,U,,,,", "abc", true, "abc"},
      {",,hX,,,,", "abc", true, "abc"},
      // dates
      {",,YMD,,,,x", "2024/5/6", true, "2024056"},
      {",,YMD,,,,x", "2024/05/06", true, "20240506"},
      {",,YMD,,,,x", "20240506", true, "20240506"},
      {",,YMD,,,,x", "2024512", true, "20240512"},
      {",,YMD,,,,x", "2024/2/30", false, "2024/2/30"},
      {",,YMD,,,,x", "1899/1/1", false, "1899/1/1"},
      {",,YMD,,,,x", "2024/05", false, "2024/05"},
      {",,YMD,,,,x", "202405", false, "202405"},
      {",,YM,,,,", "2024/5", true, "202405"},
      {",,YM,,,,", "20245", true, "202405"},
      {",,YM,,,,", "2024/5/1", false, "2024/5/1"},
      {",,MD2024,,,,", "2/29", true, "0229"},
      {",,MD2023,,,,", "2/29", false, "2/29"},
      {",,MD,,,,", "2/20", false, "2/20"},
      {",,D202402,,,,", "29", true, "29"},
      {",,D202402,,,,", "30", false, "30"},
      {",,D202402,,,,", "2/9", false, "2/9"},
      // times
      {",,HM15,,,,", "9:30", true, "0930"},
      {",,HM15,,,,", "930", true, "0930"},
      {",,HM15,,,,", "24:00", true, "2400"},
      {",,HM15,,,,", "9:20", false, "9:20"},
      {",,HM15,,,,", "25:00", false, "25:00"},
      {",,HM,,,,", "12:34", true, "1234"},
      {",,HM,,,,", "12", false, "12"},
      // fewer fields apply what they have
      {"2", "a", false, "a"},
      {"2", "ab", true, "ab"},
      {",,hU", "abc", true, "ABC"},
      // a quoted message keeps its comma and does not add a field
      {",,I,1,5,,\"1,5\"", "3", true, "3"},
  };
  for (const auto& c : cases) {
    CBriskString text(c.text);
    EXPECT_EQ(text.MatchRule(CBriskString(c.rule)), c.accepted) << c.rule << " / " << c.text;
    // MatchRule may rewrite the text, so it is compared after refusals too, where it must be
    // unchanged.
    EXPECT_EQ(text, c.stored) << c.rule << " / " << c.text;
  }
}

// A rule text must be empty or have exactly seven fields, that is, six commas outside quotes. This
// is stricter than MatchRule, which also applies short rules such as "2".
TEST(MatchRule, OnlySevenFieldRulesAreStored) {
  struct Case {
    const char* rule;
    bool ok;
  } cases[] = {
      {"", true},
      {",,,,,,", true},
      {"1,10,I,0,100,,msg", true},
      {"1,10,I,0,100,msg", false},
      {"1,10,I,0,100,,msg,", false},
      {",,,,,,\"a,b\"", true},
      {",,,,,,'a,b'", true},
      {",,,,,,ポ,", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInputRuleText(c.rule), c.ok) << c.rule;
}

TEST(MatchRule, RuleTextsSplitIntoSevenFields) {
  std::vector<std::string> fields;
  CBriskString("1,10,I,0,100,,\"値は0,100の間\"").Tokenize(",", fields);
  // Stops the test before fields[6] is read from a shorter vector.
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields[6], "\"値は0,100の間\"");
}

}  // namespace
