// The grid's string class: a code page 932 text with the value parsing that
// input rules, typed cell values and display formats share.
//
// Every length, position and count is in bytes (a double-byte character
// counts 2). Separators and quotes are recognised on character boundaries
// only: the trail byte of a double-byte character is never a separator,
// so "ポ" (83 7C) never splits a list at "|".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CBriskString : public std::string {
 public:
  using std::string::string;
  CBriskString() = default;
  CBriskString(const std::string& s) : std::string(s) {}
  CBriskString(std::string&& s) : std::string(std::move(s)) {}
  CBriskString(std::string_view s) : std::string(s) {}

  // Appends the fields of the text, split at any byte of `separators` that
  // stands outside double or single quotes. Quote bytes stay in the field.
  // n separators outside quotes always give n + 1 fields.
  void Tokenize(std::string_view separators, std::vector<std::string>& out) const;
  // The same split without copies: field is called with each field, as a
  // part of this text, and the separator that ended it ('\0' after the
  // last field).
  void ForEachField(std::string_view separators,
                    const std::function<void(std::string_view, char)>& field) const;

  // Number syntax: signs, digits, one point and exponent letters. kind is 1
  // without a point, 2 with one. The empty text passes.
  bool IsNumber(int* kind = nullptr) const;
  // No double-byte character; half-width katakana only when allow is 1.
  bool IsSingleByte(int allowHalfKana) const;
  // Every even byte position holds a lead byte.
  bool IsDoubleByte() const;

  int ToInt() const;
  double ToDouble() const;

  void SplitDecimal(std::string& integerPart, std::string& fractionPart) const;
  int CountDecimals() const;
  // Decimal exponent of the first significant digit (123.45 -> 2,
  // 0.005 -> -3). A text without a non-zero digit gives 0.
  int GetExponent() const;
  // The text becomes value printed with n decimals (n below 0 counts as 0).
  void FormatDecimals(int decimals, double value);
  // The number without superfluous zeros ("00120.500" -> "120.5").
  std::string NormalizeNumber() const;

  static bool IsDayOfMonth(int32_t year, int32_t month, int32_t day);
  // Reads "yyyy/m/d", "h:m:s" or both joined by a space. A text with
  // neither "/" nor ":" is accepted with every part empty.
  bool SplitDateTime(std::string& year, std::string& month, std::string& day,
                     std::string& hour, std::string& minute, std::string& second) const;
  bool ParseDateTimeFlags(bool& hasDate, bool& hasTime) const;

  // Input rule check (seven comma-separated fields). On acceptance the
  // text may have been rewritten to the rule's normal form; on refusal the
  // text is left as it was.
  bool MatchRule(CBriskString rule);
  // Date and time patterns; on acceptance the text holds the normal form
  // with its "/" or ":" still in it.
  bool CheckDate(const std::string& pattern);
  bool CheckTime(const std::string& pattern);
};

// Whether a text may be stored as a column's or cell's input rule: the
// empty text (no rule) or exactly seven comma-separated fields.
bool IsInputRuleText(std::string_view rule);

// Currency amounts as the rule checker compares them: four decimal places
// in a 64-bit whole number. Texts that do not read as a number give 0;
// amounts beyond the range saturate.
int64_t ParseCurrencyAmount(std::string_view text);
