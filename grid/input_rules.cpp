// The input rule language: seven comma-separated fields (minimum length,
// maximum length, type and pattern, minimum value, maximum value, decimals,
// message) and the date and time pattern checkers.
#include <string>
#include <vector>

#include "grid/brisk_string.h"
#include "platform/cp932.h"

namespace {

// A text shorter than the prefix gives false, since compare clamps the length it takes.
bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

std::string RemoveByte(const std::string& s, char c) {
  std::string out;
  for (char b : s)
    if (b != c) out += b;
  return out;
}

// An empty text passes, so CheckDate and CheckTime refuse short input before they call this.
bool OnlyBytes(const std::string& s, std::string_view allowed) {
  for (char c : s)
    if (allowed.find(c) == std::string_view::npos) return false;
  return true;
}

// Compares the text with a limit field by the type letter; returns -1, 0
// or 1, or 0 when the letter does not compare.
int CompareByType(char type, const CBriskString& text, const CBriskString& limit) {
  switch (type) {
    case 'I': {
      int a = text.ToInt(), b = limit.ToInt();
      return a < b ? -1 : (a > b ? 1 : 0);
    }
    case 'F': {
      double a = text.ToDouble(), b = limit.ToDouble();
      return a < b ? -1 : (a > b ? 1 : 0);
    }
    case 'C':
    case 'c': {
      int64_t a = ParseCurrencyAmount(text), b = ParseCurrencyAmount(limit);
      return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Equal means neither limit can refuse, so minimum and maximum have no effect on text, date
    // and time types.
    default:
      return 0;
  }
}

// Looks only at the first letter of the pattern. An HM pattern therefore also has to pass the
// single-byte test for H, while the D, M and Y patterns fall to the default and are judged later
// by CheckDate.
bool CharacterTest(char type, const CBriskString& t) {
  int kind = 0;
  switch (type) {
    case 'C':
    case 'F':
      return t.IsNumber(&kind);
    case 'I':
    case 'c':
      return t.IsNumber(&kind) && kind == 1;
    case 'H':
      return t.IsSingleByte(1);
    case 'h':
      return t.IsSingleByte(0);
    case 'W':
      return t.IsDoubleByte();
    default:
      return true;
  }
}

}  // namespace

// Stricter than MatchRule, which also takes a rule with fewer fields. An empty rule counts as
// valid.
bool IsInputRuleText(std::string_view rule) {
  if (rule.empty()) return true;
  std::vector<std::string> fields;
  CBriskString(rule).Tokenize(",", fields);
  return fields.size() == 7;
}

// An empty text passes whatever the rule, even one with a minimum length. The checks run in field
// order on a copy, and a rule that ends early accepts what has passed so far. The text itself
// changes only on success, when it takes the normalized copy; a refusal leaves it as it was.
bool CBriskString::MatchRule(CBriskString rule) {
  if (empty()) return true;
  std::vector<std::string> fields;
  rule.Tokenize(",", fields);
  CBriskString work = *this;
  auto accept = [&]() {
    assign(work);
    return true;
  };

  if (fields.size() < 1) return accept();
  // Lengths are bytes of the text as given, before separators go: 2024/03/05 counts as 10 although
  // it is stored as 8.
  if (!fields[0].empty() && static_cast<long long>(work.size()) < CBriskString(fields[0]).ToInt())
    return false;
  if (fields.size() < 2) return accept();
  if (!fields[1].empty() && static_cast<long long>(work.size()) > CBriskString(fields[1]).ToInt())
    return false;
  if (fields.size() < 3) return accept();

  const std::string& p = fields[2];
  char type = p.empty() ? '\0' : p[0];
  if (!p.empty()) {
    if (!CharacterTest(type, work)) return false;
    if (p.size() == 2) {
      if (p[1] == 'U') work.assign(cp932::ToUpperAscii(work));
      else if (p[1] == 'L') work.assign(cp932::ToLowerAscii(work));
    }
    // CheckDate puts the slashes in and they are taken out again, so 2024/3/05 becomes 2024/03/05
    // and is stored as 20240305.
    if (p == "YMD" || p == "YM") {
      if (!work.CheckDate(p)) return false;
      work.assign(RemoveByte(work, '/'));
    } else if (StartsWith(p, "D")) {
      if (!work.CheckDate(p)) return false;
    } else if (StartsWith(p, "MD")) {
      if (!work.CheckDate(p)) return false;
      work.assign(RemoveByte(work, '/'));
    } else if (StartsWith(p, "HM")) {
      if (!work.CheckTime(p)) return false;
      work.assign(RemoveByte(work, ':'));
    }
  }
  if (fields.size() < 4) return accept();
  if (!fields[3].empty() && CompareByType(type, work, CBriskString(fields[3])) < 0) return false;
  if (fields.size() < 5) return accept();
  if (!fields[4].empty() && CompareByType(type, work, CBriskString(fields[4])) > 0) return false;
  if (fields.size() < 6) return accept();
  // Trailing zeros don't count: the fraction 500 shrinks to 5 and fits a limit of one decimal.
  if (!fields[5].empty() && (type == 'F' || type == 'C')) {
    std::string ip, fp;
    work.SplitDecimal(ip, fp);
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
    if (static_cast<long long>(fp.size()) > CBriskString(fields[5]).ToInt()) return false;
  }
  return accept();
}

// Splits the text into year, month and day by the pattern, then rewrites it with slashes. A shape
// that fits no branch leaves a part empty and is refused by the one test after the branches,
// before the text is touched.
bool CBriskString::CheckDate(const std::string& pattern) {
  const std::string& t = *this;
  if (t.empty()) return false;
  if (!OnlyBytes(t, "0123456789/ ")) return false;
  int slashes = 0;
  for (char c : t)
    if (c == '/') ++slashes;

  std::string year, month, day;
  int kind = 0;  // 1 D, 2 MD, 3 YMD, 4 YM
  if (StartsWith(pattern, "D")) {
    kind = 1;
    if (slashes) return false;
    // The pattern supplies the year and month: with D20242 the text 29 is checked against February
    // 2024 and passes. A pattern without both is refused.
    year = pattern.substr(1, 4);
    month = pattern.size() > 5 ? pattern.substr(5) : std::string();
    day = t;
  } else if (StartsWith(pattern, "MD")) {
    kind = 2;
    if (slashes > 1) return false;
    // The year comes from the pattern because it decides whether 29 February exists.
    year = pattern.substr(2);
    if (slashes == 1) {
      size_t s = t.find('/');
      month = t.substr(0, s);
      day = t.substr(s + 1);
    } else if (t.size() == 3) {
      month = t.substr(0, 1);
      day = t.substr(1);
    } else if (t.size() == 4) {
      month = t.substr(0, 2);
      day = t.substr(2);
    }
  } else if (pattern == "YMD" || pattern == "YM") {
    kind = pattern == "YMD" ? 3 : 4;
    if (t.size() < 5) return false;
    if (kind == 4 && slashes) {
      if (slashes > 1) return false;
      size_t s = t.find('/');
      year = t.substr(0, s);
      month = t.substr(s + 1);
      // A year and month alone need some day for IsDayOfMonth; the first exists in each month, and
      // it is not written back.
      day.assign(1, '1');  // not a literal assignment: GCC 12 warns falsely on it
    } else if (kind == 3 && slashes) {
      if (slashes > 2) return false;
      size_t s1 = t.find('/');
      size_t s2 = t.find('/', s1 + 1);
      year = t.substr(0, s1);
      // With a single slash the month and day stay empty, which refuses the text.
      if (s2 != npos) {
        month = t.substr(s1 + 1, s2 - s1 - 1);
        day = t.substr(s2 + 1);
      }
    } else if (kind == 4) {
      if (t.size() <= 6) {
        year = t.substr(0, 4);
        month = t.substr(4);
        day.assign(1, '1');  // not a literal assignment: GCC 12 warns falsely on it
      }
    } else {
      // Seven digits mean a one-digit month: 2024305 is read as 2024, 3, 05.
      if (t.size() == 7) {
        year = t.substr(0, 4);
        month = t.substr(4, 1);
        day = t.substr(5);
      } else if (t.size() == 8) {
        year = t.substr(0, 4);
        month = t.substr(4, 2);
        day = t.substr(6);
      }
    }
  }
  if (year.empty() || month.empty() || day.empty()) return false;
  int y = cp932::AtoI(year);
  // This also refuses two-digit years, as 24 is below 1900.
  if (y < 1900) return false;
  if (!IsDayOfMonth(y, cp932::AtoI(month), cp932::AtoI(day))) return false;
  if (month.size() == 1) month.insert(month.begin(), '0');
  switch (kind) {
    case 1: assign(day); break;
    case 2: assign(month + "/" + day); break;
    case 3: assign(year + "/" + month + "/" + day); break;
    case 4: assign(year + "/" + month); break;
    default: return false;
  }
  return true;
}

// Takes hours and minutes with or without a colon and rewrites them with one, so 930 becomes
// 09:30. The text stays unchanged on refusal.
bool CBriskString::CheckTime(const std::string& pattern) {
  const std::string& t = *this;
  if (t.size() <= 2) return false;
  if (!OnlyBytes(t, "0123456789: ")) return false;
  size_t colons = 0;
  for (char c : t)
    if (c == ':') ++colons;
  if (colons > 1) return false;
  std::string hour, minute;
  if (colons == 1) {
    size_t c = t.find(':');
    hour = t.substr(0, c);
    minute = t.substr(c + 1);
  } else if (t.size() == 3) {
    hour = t.substr(0, 1);
    minute = t.substr(1);
  } else if (t.size() == 4) {
    hour = t.substr(0, 2);
    minute = t.substr(2);
  } else {
    return false;
  }
  if (hour.empty() || minute.empty()) return false;
  int h = cp932::AtoI(hour), m = cp932::AtoI(minute);
  if (h > 24 || m > 59) return false;
  // Digits after HM set a minute step: HM15 takes 9:30 but refuses 9:20, as 20 leaves 5. Without
  // digits the step is 0, which must skip the modulo to avoid dividing by zero.
  int step = pattern.size() > 2 ? cp932::AtoI(std::string_view(pattern).substr(2)) : 0;
  if (step != 0 && m % step != 0) return false;
  if (hour.size() == 1) hour.insert(hour.begin(), '0');
  assign(hour + ":" + minute);
  return true;
}
