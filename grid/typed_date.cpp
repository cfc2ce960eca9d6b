/*
 * Reads a typed date as eight characters without a slash, or as one to three fields split at
 * slashes. A month or day left out comes from the shown date. Parsing works on a copy, so out
 * changes only on success.
 */
#include "grid/typed_date.h"

#include <algorithm>
#include <vector>

#include "grid/brisk_string.h"

namespace grid {

namespace {

int DaysIn(int year, int month) {
  int last = 28;
  while (last < 31 && CBriskString::IsDayOfMonth(year, month, last + 1)) ++last;
  return last;
}

// A field of one to `most` digits; false for an empty field or any other
// character.
bool ReadField(std::string_view f, size_t most, int& value) {
  if (f.empty() || f.size() > most) return false;
  // A failure further on can leave a partial number here: "1x" leaves 1.
  value = 0;
  for (char c : f) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool ReadTypedDate(std::string_view text, const CalendarDate& shown, CalendarDate& out) {
  std::vector<std::string_view> fields;
  if (text.find('/') == std::string_view::npos && text.size() == 8) {
    fields = {text.substr(0, 4), text.substr(4, 2), text.substr(6, 2)};
  } else {
    size_t from = 0;
    while (true) {
      const size_t slash = text.find('/', from);
      fields.push_back(text.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
      if (slash == std::string_view::npos) break;
      from = slash + 1;
    }
    // A separator typed last, before the next field was begun.
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  }
  if (fields.empty() || fields.size() > 3) return false;
  CalendarDate d = shown;
  // The year needs exactly four digits, so 24/1/5 is refused.
  if (fields[0].size() != 4 || !ReadField(fields[0], 4, d.year) || d.year < 1900) return false;
  if (fields.size() > 1 && (!ReadField(fields[1], 2, d.month) || d.month < 1 || d.month > 12)) return false;
  if (fields.size() > 2) {
    if (!ReadField(fields[2], 2, d.day) || !CBriskString::IsDayOfMonth(d.year, d.month, d.day)) return false;
  } else {
    // Without a typed month this one comes from shown and has not been checked yet.
    if (d.month < 1 || d.month > 12) return false;
    // With 2024/01/31 shown, typing 2023/2 gives 2023/2/28, whereas a typed day that does not
    // exist is refused.
    d.day = std::clamp(d.day, 1, DaysIn(d.year, d.month));
  }
  out = d;
  return true;
}

}  // namespace grid
