/*
 * Reads and writes values kept as plain text: separated lists, numbers, dates and currency
 * amounts, with the conversions left to the cp932 helpers. Tokenize is a copying layer over
 * ForEachField, and ParseDateTimeFlags reduces the parts cut by SplitDateTime to two flags, with
 * IsDayOfMonth as the calendar check. Apart from FormatDecimals, which replaces the text, the
 * methods leave it alone and answer through return values or reference arguments.
 */
#include "grid/brisk_string.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/cp932.h"

namespace {

// Compares with the ASCII range directly, so a byte that is negative as a signed char is simply
// not a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Spaces inside the text go too, so "1 2" becomes "12".
std::string RemoveSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// An empty text passes, so callers test for emptiness themselves.
bool AllIn(std::string_view s, std::string_view allowed) {
  for (char c : s)
    if (allowed.find(c) == std::string_view::npos) return false;
  return true;
}

}  // namespace

// One pass over the characters, each quote kind toggling its own flag; a separator counts only
// while both are off. "a|'b|c'" split at "|" gives "a" and then "'b|c'". After an unclosed quote,
// the rest is one field. The views point into this text, so the callback must not change it.
void CBriskString::ForEachField(std::string_view separators,
                                const std::function<void(std::string_view, char)>& field) const {
  // One flag per byte value. The casts matter because a plain char may be negative and would index
  // in front of the table.
  bool isSeparator[256] = {};
  for (char c : separators) isSeparator[static_cast<unsigned char>(c)] = true;
  bool inDouble = false;
  bool inSingle = false;
  const std::string& t = *this;
  size_t start = 0, i = 0;
  while (i < t.size()) {
    const size_t len = cp932::CharLength(t, i);
    if (len == 2) {
      // A double-byte character is never a separator or a quote, whatever
      // its trail byte looks like.
      i += 2;
      continue;
    }
    const char c = t[i];
    if (c == '"') {
      inDouble = !inDouble;
    } else if (c == '\'') {
      inSingle = !inSingle;
    } else if (!inDouble && !inSingle && isSeparator[static_cast<unsigned char>(c)]) {
      field(std::string_view(t).substr(start, i - start), c);
      start = i + 1;
    }
    ++i;
  }
  // Runs even when nothing is left: "a|" ends with an empty field, and an empty text gives exactly
  // one.
  field(std::string_view(t).substr(std::min(start, t.size())), '\0');
}

void CBriskString::Tokenize(std::string_view separators, std::vector<std::string>& out) const {
  ForEachField(separators, [&](std::string_view f, char) { out.emplace_back(f); });
}

// Works character by character and leaves range and value to the conversions. "1.5E-3" passes with
// kind 2, "1-5" is refused.
bool CBriskString::IsNumber(int* kind) const {
  const std::string& t = *this;
  int points = 0;
  bool expSeen = false;
  size_t lastExp = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '+' || c == '-') {
      // A sign may stand first or directly behind the latest exponent letter.
      bool afterExp = lastExp != std::string::npos && i == lastExp + 1;
      if (i != 0 && !afterExp) return false;
    } else if (c == '.') {
      if (expSeen) return false;
      ++points;
    } else if (c == 'E' || c == 'e') {
      // An exponent letter needs something after it, and a sign there needs something too: "1e"
      // and "1e+" are both refused.
      if (i + 1 == t.size()) return false;
      if ((t[i + 1] == '+' || t[i + 1] == '-') && i + 2 == t.size()) return false;
      expSeen = true;
      lastExp = i;
    } else if (!IsDigit(c)) {
      return false;
    }
  }
  if (points > 1) return false;
  // Written on success only; a refused text leaves the caller's variable as it was.
  if (kind) *kind = points ? 2 : 1;
  return true;
}

// Testing byte by byte is enough: a lead byte is met before its trail byte and ends the check.
bool CBriskString::IsSingleByte(int allowHalfKana) const {
  for (unsigned char c : *this) {
    if (cp932::IsLeadByte(c)) return false;
    if (allowHalfKana == 0 && cp932::IsHalfKana(c)) return false;
  }
  return true;
}

bool CBriskString::IsDoubleByte() const {
  for (size_t i = 0; i < size(); i += 2)
    if (!cp932::IsLeadByte(static_cast<unsigned char>((*this)[i]))) return false;
  return true;
}

int CBriskString::ToInt() const { return cp932::AtoI(*this); }

double CBriskString::ToDouble() const { return cp932::AtoF(*this); }

// Cuts at the first point, which goes to neither part: "12.50" gives "12" and "50".
void CBriskString::SplitDecimal(std::string& integerPart, std::string& fractionPart) const {
  size_t dot = find('.');
  if (dot == npos) {
    integerPart = *this;
    fractionPart.clear();
  } else {
    integerPart = substr(0, dot);
    fractionPart = substr(dot + 1);
  }
}

// Trailing zeros count, an exponent part does not: in "1.250e3" the point is at 1 and the "e" at
// 5, so 5 - 1 - 1 = 3.
int CBriskString::CountDecimals() const {
  size_t dot = find('.');
  if (dot == npos) return 0;
  size_t end = find_first_of("eE", dot + 1);
  if (end == npos) end = size();
  return static_cast<int>(end - dot - 1);
}

// Looks at the written digits only; an exponent part is not added, so "5e3" gives 0.
int CBriskString::GetExponent() const {
  const std::string& t = *this;
  size_t i = 0;
  while (i < t.size() && !(IsDigit(t[i]) || t[i] == '.')) ++i;  // a sign
  while (i < t.size() && t[i] == '0') ++i;
  if (i < t.size() && IsDigit(t[i])) {
    size_t dot = t.find('.', i);
    size_t end = dot == npos ? t.size() : dot;
    // Stop at anything that is not a digit (an exponent part).
    size_t j = i;
    while (j < end && IsDigit(t[j])) ++j;
    // "123.45" has three digits before the point, hence 3 - 1 = 2.
    return static_cast<int>(j - i) - 1;
  }
  // The integer part is zero or absent. "0.005" has two zeros behind the point, hence -1 - 2 = -3.
  if (i < t.size() && t[i] == '.') {
    size_t j = i + 1;
    int zeros = 0;
    while (j < t.size() && t[j] == '0') {
      ++zeros;
      ++j;
    }
    if (j < t.size() && IsDigit(t[j])) return -1 - zeros;
  }
  return 0;  // no significant digit
}

void CBriskString::FormatDecimals(int decimals, double value) {
  // A printf precision below 0 counts as omitted and would print six decimals.
  if (decimals < 0) decimals = 0;
  assign(cp932::Format("%.*f", decimals, value));
}

std::string CBriskString::NormalizeNumber() const {
  std::string t = *this;
  if (t.empty()) return t;
  // Trailing zeros may go only behind a point; otherwise "100" would shrink to "1".
  if (t.find('.') != npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    while (!t.empty() && t.back() == '.') t.pop_back();
  }
  if (t.empty()) return t;
  size_t i = 0;
  while (i < t.size() && t[i] == '0') ++i;
  t.erase(0, i);
  if (t.empty()) return "0";
  // Gives back the zero that the loop above took from "0.5".
  if (t[0] == '.') t.insert(t.begin(), '0');
  return t;
}

// The 400 rule must come before the 100 rule: 2000 has a 29 February, 1900 has none. The year
// itself is not limited here.
bool CBriskString::IsDayOfMonth(int32_t year, int32_t month, int32_t day) {
  if (month < 1 || month > 12) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = kDays[month - 1];
  if (month == 2) {
    if (year % 400 == 0) days = 29;
    else if (year % 100 == 0) days = 28;
    else if (year % 4 == 0) days = 29;
  }
  return day >= 1 && day <= days;
}

// Cuts the parts first and checks their ranges last. "2024/2/29 12:30:05" has its slashes at 4 and
// 6 and the day's end at 9, so the time is read from 10. After a refusal the arguments may hold
// parts already cut, so use them only when the result is true.
bool CBriskString::SplitDateTime(std::string& year, std::string& month, std::string& day,
                                 std::string& hour, std::string& minute,
                                 std::string& second) const {
  year.clear();
  month.clear();
  day.clear();
  hour.clear();
  minute.clear();
  second.clear();
  const std::string& t = *this;
  size_t timeStart = 0;
  bool hasDate = t.find('/') != npos;
  if (hasDate) {
    size_t s1 = t.find('/');
    size_t s2 = t.find('/', s1 + 1);
    if (s2 == npos) return false;
    std::string_view yv(t.data(), s1);
    std::string_view mv(t.data() + s1 + 1, s2 - s1 - 1);
    if (!AllIn(yv, "0123456789 ") || !AllIn(mv, "0123456789 ")) return false;
    year = RemoveSpaces(yv);
    month = RemoveSpaces(mv);
    if (year.size() != 4) return false;
    if (month.empty() || month.size() > 2) return false;
    size_t p = s2 + 1;
    size_t q = p;
    while (q < t.size() && t[q] == ' ') ++q;
    // The day ends at the first space right behind a digit, so spaces in front of the day do not
    // end it.
    size_t dayEnd = npos;
    for (size_t k = q; k < t.size(); ++k) {
      if (t[k] == ' ' && k > 0 && IsDigit(t[k - 1])) {
        dayEnd = k;
        break;
      }
    }
    if (dayEnd != npos) {
      std::string_view dv(t.data() + p, dayEnd - p);
      if (!AllIn(dv, "0123456789 ")) return false;
      day = RemoveSpaces(dv);
      timeStart = dayEnd + 1;
    } else {
      std::string_view dv(t.data() + p, t.size() - p);
      // With no space behind the day no time can follow, and a colon here refuses the text.
      if (!AllIn(dv, "0123456789 ")) return false;
      day.assign(dv);
      timeStart = 0;
    }
    if (day.empty() || day.size() > 2) return false;
  }
  bool hasTime = t.find(':') != npos;
  if (hasTime) {
    std::string_view rest(t.data() + timeStart, t.size() - timeStart);
    if (!AllIn(rest, "0123456789: ")) return false;
    size_t c1 = rest.find(':');
    if (c1 == std::string_view::npos) return false;
    size_t c2 = rest.find(':', c1 + 1);
    if (c2 == std::string_view::npos) return false;
    hour = RemoveSpaces(rest.substr(0, c1));
    minute = RemoveSpaces(rest.substr(c1 + 1, c2 - c1 - 1));
    std::string_view sv = rest.substr(c2 + 1);
    // Also refuses a third colon, as in "1:2:3:4".
    if (!AllIn(sv, "0123456789 ")) return false;
    second = RemoveSpaces(sv);
    if (hour.size() > 2) return false;
    if (minute.empty() || minute.size() > 2) return false;
    if (second.empty() || second.size() > 2) return false;
  }
  if (hasDate) {
    // The length checks above keep these texts to four and two bytes, so the conversions cannot
    // overflow.
    int y = cp932::AtoI(year);
    if (y < 1900) return false;
    if (!IsDayOfMonth(y, cp932::AtoI(month), cp932::AtoI(day))) return false;
  }
  if (hasTime) {
    int h = cp932::AtoI(hour), m = cp932::AtoI(minute), s = cp932::AtoI(second);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  }
  return true;
}

// True with both flags off means a text with neither "/" nor ":", not a failure.
bool CBriskString::ParseDateTimeFlags(bool& hasDate, bool& hasTime) const {
  std::string y, mo, d, h, mi, s;
  hasDate = hasTime = false;
  if (!SplitDateTime(y, mo, d, h, mi, s)) return false;
  hasDate = !y.empty();
  hasTime = !h.empty();
  return true;
}

// Scales and rounds to the nearest whole number: "1.5" becomes 15000.
int64_t ParseCurrencyAmount(std::string_view text) {
  double v = cp932::AtoF(text);
  if (!std::isfinite(v)) return v < 0 ? std::numeric_limits<int64_t>::min()
                                       : std::numeric_limits<int64_t>::max();
  double scaled = std::round(v * 10000.0);
  // The limit lies just below 2^63 (about 9.22e18), because casting a double outside the int64_t
  // range is undefined. It also catches a product that overflowed to infinity.
  if (scaled >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (scaled <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(scaled);
}
