// Arbitrary rules, pictures and values for the value parsers: the input is
// split at NUL bytes into a rule (also used as a date/time pattern), a
// picture and a value. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/brisk_string.h"
#include "grid/format_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string parts[3];
  size_t k = 0;
  for (char c : input) {
    if (c == '\0' && k < 2) ++k;
    else parts[k] += c;
  }
  const std::string& rule = parts[0];
  const std::string& picture = parts[1];
  const std::string& value = parts[2];

  CBriskString text(value);
  std::vector<std::string> fields;
  text.Tokenize(",|;\t", fields);
  int kind = 0;
  text.IsNumber(&kind);
  text.IsSingleByte(0);
  text.IsDoubleByte();
  (void)text.ToInt();
  (void)text.ToDouble();
  (void)text.GetExponent();
  (void)text.CountDecimals();
  (void)text.NormalizeNumber();
  bool hasDate = false, hasTime = false;
  text.ParseDateTimeFlags(hasDate, hasTime);

  CBriskString ruled(value);
  ruled.MatchRule(CBriskString(rule));
  CBriskString dated(value);
  dated.CheckDate(rule);
  CBriskString timed(value);
  timed.CheckTime(rule);

  CFormatString fmt(picture);
  (void)fmt.ClassifyFormat();
  (void)fmt.FormatValue(CBriskString(value));
  // Every kind's layout, whether or not the value fits the kind.
  (void)fmt.FormatText(CBriskString(value));
  (void)fmt.FormatDateTime(CBriskString(value));
  if (CBriskString(value).IsNumber()) (void)fmt.FormatNumber(CBriskString(value));
  return 0;
}
