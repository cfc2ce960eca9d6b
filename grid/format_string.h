// Display format pictures: numeric ("#,##0.00", "0.00E+00"), date/time
// ("yyyy/mm/dd hh:nn") and text ("@@@", "!&&", ">") pictures that lay out
// a cell's text for display. The stored text never changes.
//
// Pictures are read character by character: a double-byte character is
// always a literal, even when its trail byte equals a code letter ("年" is
// 94 4E and must not become the minute).
#pragma once

#include <string>
#include <string_view>

#include "grid/brisk_string.h"

class CFormatString : public std::string {
 public:
  using std::string::string;
  CFormatString() = default;
  CFormatString(const std::string& s) : std::string(s) {}
  CFormatString(std::string_view s) : std::string(s) {}

  enum Kind { kNone = 0, kNumeric = 1, kDateTime = 2, kText = 3 };

  // The display text of value under this picture; a value that does not fit
  // the picture's kind, and a picture of no kind, give the value unchanged.
  std::string FormatValue(CBriskString value) const;
  int ClassifyFormat() const;

  std::string FormatNumber(const CBriskString& value) const;
  std::string FormatDateTime(const CBriskString& value) const;
  std::string FormatText(const CBriskString& value) const;

  // Number of scale commas of a part picture (the commas right after its
  // first run of digit places); grouping is set when a comma stands between
  // two digit places.
  static int CountScaleCommas(std::string_view part, bool& grouping);
  // A part picture filled with digits: integer mode fills from the right
  // (with optional thousands grouping), fraction mode from the left.
  static std::string FillDigitPattern(std::string_view part, std::string_view digits,
                                      bool grouping, bool integerMode);
};
