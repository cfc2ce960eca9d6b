/*
 * Lays out a cell's text under a display picture. FormatValue classifies the picture, checks that
 * the value fits that kind and hands it to the number, date or text formatter. The number path
 * splits the picture at its point and exponent letter, rounds and scales the magnitude, and has
 * FillDigitPattern put the digits into each part. Scans that tell codes from literals use a byte
 * map from SingleByteMap; it is indexed by position, so it must be built from the very string
 * being scanned. Nothing is kept between calls.
 */
#include "grid/format_string.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cp932.h"

namespace {

// single[i] is true when byte i is a single-byte character; the bytes of a
// double-byte character are literals and never codes.
std::vector<bool> SingleByteMap(std::string_view s) {
  std::vector<bool> map(s.size(), false);
  size_t i = 0;
  while (i < s.size()) {
    size_t len = cp932::CharLength(s, i);
    if (len == 1) map[i] = true;
    // A length of 0 still advances one byte, so the loop always ends.
    i += len ? len : 1;
  }
  return map;
}

// The three places differ only where no digit is shown: '0' writes a zero, '?' a space and '#'
// nothing.
bool IsDigitPlace(char c) { return c == '#' || c == '0' || c == '?'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// First position of any byte of `set` that is a single-byte character.
size_t FindCode(std::string_view s, const std::vector<bool>& map, std::string_view set,
                size_t from = 0) {
  for (size_t i = from; i < s.size(); ++i)
    if (map[i] && set.find(s[i]) != std::string_view::npos) return i;
  return std::string::npos;
}

bool HasCode(std::string_view s, const std::vector<bool>& map, char c) {
  return FindCode(s, map, std::string_view(&c, 1)) != std::string::npos;
}

// A value rounded to a whole number (halves away from zero for the positive
// values that reach here) and printed; 64-bit with a range check.
std::string WholeNumberText(double x) {
  double r = std::trunc(x + 0.5);
  // Beyond this bound the cast to long long could overflow (its limit is about 9.22e18), so larger
  // values are printed from the double itself.
  if (std::fabs(r) < 9.0e18) return cp932::Format("%lld", static_cast<long long>(r));
  return cp932::Format("%.0f", r);
}

std::string DigitsOf(std::string_view s) {
  std::string out;
  for (char c : s)
    if (IsDigitChar(c)) out += c;
  return out;
}

}  // namespace

// The first unquoted, unescaped code fixes the kind, and a code of another kind makes the whole
// picture kNone: "0 @" is neither number nor text. E and e are only remembered, since they matter
// just when the rest proves numeric.
int CFormatString::ClassifyFormat() const {
  const std::string& p = *this;
  if (p.empty()) return kNone;
  auto map = SingleByteMap(p);
  int kind = kNone;
  bool quoted = false;
  size_t expPos = npos;
  for (size_t i = 0; i < p.size(); ++i) {
    if (!map[i]) continue;
    char c = p[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == '\\') {
      // One less than the next position, because the loop's ++i adds it back.
      i = cp932::NextChar(p, i + 1) - 1;  // pass over the next character
      continue;
    }
    int k = kNone;
    if (c == '#' || c == '0' || c == '?') k = kNumeric;
    else if (std::string_view("!&<>@").find(c) != std::string_view::npos) k = kText;
    else if (std::string_view("DGHMNSYdghmnsy").find(c) != std::string_view::npos) k = kDateTime;
    else if (c == 'E' || c == 'e') expPos = i;
    if (k == kNone) continue;
    if (kind == kNone) kind = k;
    else if (kind != k) return kNone;
  }
  if (kind == kNumeric && expPos != npos) {
    // An exponent letter needs a sign and a digit place after it: "0.00E+00" has its E at 4, '+'
    // at 5 and '0' at 6 and passes, while "0E+" is too short and gives kNone.
    if (expPos + 2 >= p.size()) return kNone;
    char s = p[expPos + 1], d = p[expPos + 2];
    if (!((s == '+' || s == '-') && (d == '#' || d == '0'))) return kNone;
  }
  return kind;
}

// Commas are counted provisionally: a later digit place turns them into grouping and restarts the
// count. "#,##0" gives 0 with grouping set, "0,," gives 2 without it, and "#,##0," gives 1 with
// it. Commas ahead of the first place are ignored.
int CFormatString::CountScaleCommas(std::string_view part, bool& grouping) {
  grouping = false;
  auto map = SingleByteMap(part);
  bool quoted = false;
  bool placeSeen = false;
  int count = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    if (!map[i]) {
      if (placeSeen) break;
      continue;
    }
    char c = part[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == '\\') {
      i = cp932::NextChar(part, i + 1) - 1;
      continue;
    }
    if (IsDigitPlace(c)) {
      if (placeSeen && count > 0) grouping = true;
      placeSeen = true;
      count = 0;
    } else if (c == ',') {
      if (placeSeen) ++count;
    } else if (placeSeen) {
      break;
    }
  }
  return count;
}

std::string CFormatString::FillDigitPattern(std::string_view part, std::string_view digits,
                                            bool grouping, bool integerMode) {
  auto map = SingleByteMap(part);
  std::string out;
  if (integerMode) {
    size_t first = FindCode(part, map, "#0?");
    if (first == npos) {
      // No digit place: the digits follow the picture's own bytes.
      return std::string(part) + std::string(digits);
    }
    // Built backwards, then reversed once.
    std::string rev;
    long idx = static_cast<long>(digits.size()) - 1;
    int shown = 0;
    // Runs from the last byte down to the first digit place, so units meet the rightmost place.
    // "#,##0" with "1234" and grouping collects "432,1", which reverses to "1,234". The final
    // reversal also puts the bytes of double-byte literals back in order.
    for (size_t k = part.size(); k-- > first;) {
      char c = part[k];
      if (map[k] && IsDigitPlace(c)) {
        if (idx >= 0) {
          char d = digits[idx--];
          // A zero as the leftmost digit counts as no digit, so the place decides: "0" under '#'
          // shows nothing, under '0' a zero.
          if (d == '0' && idx < 0) {
            if (c == '0') rev += '0';
            else if (c == '?') rev += ' ';
          } else {
            rev += d;
          }
          ++shown;
          // The test on idx keeps a comma from leading the number when the digits run out at a
          // multiple of three. Padding gets no commas either: "0,000" with "12" gives "0012".
          if (grouping && shown % 3 == 0 && idx >= 0) rev += ',';
        } else {
          if (c == '0') rev += '0';
          else if (c == '?') rev += ' ';
        }
      } else if (map[k] && c == ',') {
        // dropped
      } else {
        rev += c;
      }
    }
    // Digits beyond the places are never cut off: "0" with "1234" still shows all four, ahead of
    // what the places took.
    while (idx >= 0) {
      rev += digits[idx--];
      ++shown;
      if (grouping && shown % 3 == 0 && idx >= 0) rev += ',';
    }
    out.assign(part.substr(0, first));
    out.append(rev.rbegin(), rev.rend());
    return out;
  }
  // Fraction digits pair with places from the left, and places left over pad by their own kind:
  // "00" with "5" gives "50", "0#" with "5" gives "5".
  size_t idx = 0;
  for (size_t k = 0; k < part.size(); ++k) {
    char c = part[k];
    if (map[k] && IsDigitPlace(c)) {
      if (idx < digits.size()) {
        char d = digits[idx++];
        // Here the last digit is the insignificant one when it is zero, so the place decides
        // whether it shows.
        if (d == '0' && idx == digits.size()) {
          if (c == '0') out += '0';
          else if (c == '?') out += ' ';
        } else {
          out += d;
        }
      } else {
        if (c == '0') out += '0';
        else if (c == '?') out += ' ';
      }
    } else if (map[k] && c == ',') {
      // dropped
    } else {
      out += c;
    }
  }
  if (idx < digits.size()) out.append(digits.substr(idx));
  return out;
}

std::string CFormatString::FormatNumber(const CBriskString& valueIn) const {
  const std::string& p = *this;
  auto map = SingleByteMap(p);
  size_t dot = FindCode(p, map, ".");
  size_t exp = FindCode(p, map, "eE");
  if (dot != npos && exp != npos && dot > exp) dot = npos;  // a point in the exponent is literal
  int places = 0;
  if (dot != npos) {
    size_t end = exp == npos ? p.size() : exp;
    for (size_t i = dot + 1; i < end; ++i)
      if (map[i] && IsDigitPlace(p[i])) ++places;
  }
  std::string intPic, fracPic, expPic;
  if (dot != npos) intPic = p.substr(0, dot);
  else if (exp != npos) intPic = p.substr(0, exp);
  else intPic = p;
  if (dot != npos) fracPic = exp == npos ? p.substr(dot + 1) : p.substr(dot + 1, exp - dot - 1);
  char expSign = '\0';
  if (exp != npos) {
    if (exp + 1 < p.size()) expSign = p[exp + 1];
    expPic = exp + 2 <= p.size() ? p.substr(exp + 2) : std::string();
  }

  bool grouping = false, fracGrouping = false;
  // Each scale comma stands for a division by 1000, kept as a power of ten: "0,," gives 6. When
  // both parts have such commas the larger power is used, not the sum.
  int s = 3 * CountScaleCommas(intPic, grouping);
  if (!fracPic.empty()) {
    int fs = 3 * CountScaleCommas(fracPic, fracGrouping);
    if (fs > s) s = fs;
  }

  // Negative values are laid out as their magnitude with the sign in front,
  // so that grouping, digit places and rounding treat them as positive.
  CBriskString v = valueIn;
  bool negative = false;
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
    negative = v[0] == '-';
    v.erase(0, 1);
  }
  int d = v.CountDecimals();
  // The small addition lifts a value that binary storage left a hair below a half, so that it
  // rounds up.
  double x = v.ToDouble() + 0.000001;
  // Returns valueIn, not v, because v has already lost its sign.
  if (!std::isfinite(x)) return valueIn;
  // Asks for no more decimals than the value has; the picture pads the rest, so 1.5 under "0.00"
  // is taken with one decimal and shown as "1.50".
  if (!fracPic.empty()) v.FormatDecimals(std::min(places, d), x);
  else v.assign(WholeNumberText(x));

  int e = s;
  // An exponent picture replaces the comma scale. The exponent is read from the text already
  // rounded above, so 9.6 under "0E+0" is seen as 10.
  if (!expPic.empty()) e = v.GetExponent();
  if (e != 0) {
    double y = v.ToDouble() / std::pow(10.0, e);
    if (!std::isfinite(y)) return valueIn;
    if (!fracPic.empty()) v.FormatDecimals(e > 0 ? std::min(places, e) : places, y);
    else v.assign(WholeNumberText(y));
  }
  // Trailing zeros go so that the picture alone decides which ones show. The test for a point
  // protects whole numbers such as 100.
  if (v.find('.') != npos)
    while (!v.empty() && v.back() == '0') v.pop_back();
  std::string intDigits, fracDigits;
  v.SplitDecimal(intDigits, fracDigits);

  std::string result = FillDigitPattern(intPic, intDigits, grouping, true);
  if (!fracPic.empty()) {
    result += '.';
    result += FillDigitPattern(fracPic, fracDigits, false, false);
  }
  if (!expPic.empty()) {
    result += 'E';
    if (expSign == '+') result += e >= 0 ? '+' : '-';
    else if (expSign == '-' && e < 0) result += '-';
    // The sign is already written, so only the magnitude is passed; widening first keeps the
    // negation from overflowing.
    result += FillDigitPattern(expPic, std::to_string(e < 0 ? -static_cast<long long>(e) : e),
                               false, true);
  }
  // The sign returns only if a nonzero digit survived rounding, so a tiny negative shows as plain
  // zero. It goes before leading literals too: -5 under "$0" gives "-$5".
  if (negative && DigitsOf(intDigits + fracDigits).find_first_not_of('0') != npos)
    result.insert(result.begin(), '-');
  return result;
}

namespace {

// Replaces every run of the code byte in w by the part, year style (y/Y) or
// number style; a run is a stretch of equal single-byte characters.
void ApplyDateCode(std::string& w, char code, const std::string& part) {
  size_t from = 0;
  while (true) {
    size_t pos = cp932::FindChar(w, code, from);
    if (pos == std::string::npos) return;
    size_t end = pos;
    while (end < w.size() && w[end] == code) ++end;
    size_t run = end - pos;
    std::string rep;
    if (code == 'y' || code == 'Y') {
      if (run <= 2) rep = part.size() > 2 ? part.substr(2) : std::string();
      else rep = part;
    } else {
      int n = cp932::AtoI(part);
      rep = run == 1 ? cp932::Format("%d", n) : cp932::Format("%2.2d", n);
    }
    w.replace(pos, run, rep);
    // Continues after the inserted text, so a replacement is never scanned for the same code.
    from = pos + rep.size();
  }
}

}  // namespace

std::string CFormatString::FormatDateTime(const CBriskString& v) const {
  std::string year, month, day, hour, minute, second;
  if (v.find('/') == npos && v.find(':') == npos) {
    if (*this == "HH:NN" || *this == "hh:nn") {
      // Bare digits are split only for an hour-minute picture: "930" gives 9 and 30, "0930" gives
      // 09 and 30.
      size_t h = v.size() == 3 ? 1 : 2;
      hour = v.substr(0, std::min(h, v.size()));
      minute = v.size() > h ? v.substr(h) : std::string();
    }
  } else {
    v.SplitDateTime(year, month, day, hour, minute, second);
  }
  std::string w = *this;
  const char codes[] = {'y', 'm', 'd', 'h', 'n', 's', 'Y', 'M', 'D', 'H', 'N', 'S'};
  const std::string* parts[] = {&year, &month, &day, &hour, &minute, &second};
  // Both cases of a letter share a part, since codes six apart have the same i % 6. The month is m
  // and the minute is n.
  for (int i = 0; i < 12; ++i) ApplyDateCode(w, codes[i], *parts[i % 6]);
  return w;
}

std::string CFormatString::FormatText(const CBriskString& value) const {
  const std::string& p = *this;
  auto map = SingleByteMap(p);
  std::string v = value;
  if (HasCode(p, map, '<')) v = cp932::ToLowerAscii(v);
  // Runs after the lowering, so a picture with both '<' and '>' gives capitals.
  if (HasCode(p, map, '>')) v = cp932::ToUpperAscii(v);

  // Without '!' the value fills from the right: "@@@@" with "ab" gives two spaces and "ab", and
  // "@@-@@" with "12345" gives "123-45". A picture of just ">" has no places, so the whole value
  // passes through as surplus.
  if (!HasCode(p, map, '!')) {
    size_t first = FindCode(p, map, "@&<>");
    if (first == npos) return v;
    std::string rev;
    long idx = static_cast<long>(v.size()) - 1;
    for (size_t k = p.size(); k-- > first;) {
      char c = p[k];
      if (map[k] && (c == '@' || c == '&')) {
        if (idx >= 0) rev += v[idx--];
        else if (c == '@') rev += ' ';
      } else if (map[k] && (c == '!' || c == '<' || c == '>')) {
        // shows nothing
      } else {
        rev += c;
      }
    }
    while (idx >= 0) rev += v[idx--];
    std::string out = p.substr(0, first);
    out.append(rev.rbegin(), rev.rend());
    return out;
  }
  // The '!' found above guarantees that last is set, so the loop bound below is a real position.
  size_t last = npos;
  for (size_t k = 0; k < p.size(); ++k)
    if (map[k] && (p[k] == '@' || p[k] == '&' || p[k] == '!')) last = k;
  std::string out;
  size_t idx = 0;
  for (size_t k = 0; k <= last; ++k) {
    char c = p[k];
    if (map[k] && (c == '@' || c == '&')) {
      if (idx < v.size()) out += v[idx++];
      else if (c == '@') out += ' ';
    } else if (map[k] && (c == '!' || c == '<' || c == '>')) {
      // shows nothing
    } else {
      out += c;
    }
  }
  // Surplus characters go in after the last place but before the trailing literals: "!@@)" with
  // "abc" gives "abc)".
  if (idx < v.size()) out.append(v, idx, npos);
  out.append(p, last + 1, npos);
  return out;
}

std::string CFormatString::FormatValue(CBriskString value) const {
  // An empty value shows nothing, not even the picture's literals.
  if (value.empty()) return std::string();
  switch (ClassifyFormat()) {
    case kNumeric:
      if (!value.IsNumber()) return value;
      return FormatNumber(value);
    case kDateTime: {
      bool hasDate = false, hasTime = false;
      // Only the success of the parse counts here; the two flags are not used further.
      if (!value.ParseDateTimeFlags(hasDate, hasTime)) return value;
      return FormatDateTime(value);
    }
    case kText:
      return FormatText(value);
    default:
      return value;
  }
}
