// A date typed into the date editor's field, read the way the stored date
// text and the Japanese short date are written: year, month, day, with "/"
// between them ("2026/12/17"), or the eight digits of the stored form
// ("20261217").
//
// Typing starts at the year, as on a date picker whose first field is the
// year: the fields that were not typed keep the date the editor showed
// ("2027" moves the shown date to 2027, "2027/3" to March 2027). A day
// left from the shown date that the new month lacks becomes the month's
// last day; a typed day must exist.
#pragma once

#include <string_view>

namespace grid {

struct CalendarDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const CalendarDate&) const = default;
};

// False when the text names no date: another character than a digit or
// "/", a year that is not four digits from 1900 on, a month outside 1 to
// 12, a day that the month does not have, more than three fields, or no
// field at all.
bool ReadTypedDate(std::string_view text, const CalendarDate& shown, CalendarDate& out);

}  // namespace grid
