// Dates typed into the date editor's field: year first, the fields not
// typed kept from the date the editor showed.
#include <gtest/gtest.h>

#include "grid/typed_date.h"

namespace {

using grid::CalendarDate;
using grid::ReadTypedDate;

TEST(TypedDate, FieldsTypedFromTheYearOn) {
  const CalendarDate shown{2024, 3, 31};
  struct Case {
    const char* text;
    CalendarDate expected;
  } cases[] = {
      {"2026/12/17", {2026, 12, 17}},
      {"2026/1/2", {2026, 1, 2}},
      {"20261217", {2026, 12, 17}},
      {"2027", {2027, 3, 31}},           // the year alone: month and day as shown
      {"2027/", {2027, 3, 31}},          // its separator typed, the month not begun
      {"2027/2", {2027, 2, 28}},         // the shown day past February's end: its last day
      {"2028/2", {2028, 2, 29}},         // a leap year's
      {"2024/02/29", {2024, 2, 29}},
      {"1900/1/1", {1900, 1, 1}},
  };
  for (const Case& c : cases) {
    CalendarDate out;
    EXPECT_TRUE(ReadTypedDate(c.text, shown, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST(TypedDate, TextsThatNameNoDate) {
  const CalendarDate shown{2024, 3, 31};
  for (const char* text : {"", "/", "2", "202", "20261", "26/12/17", "12/17/2026", "2026/13/01", "2026/0/1",
                           "2026/2/30", "2023/02/29", "2026/12/32", "2026/12/0", "2026//17", "2026/12/17/1",
                           "1899/12/31", "2026-12-17", "2026/1a/2", "２０２６", "202612170"}) {
    CalendarDate out{1, 1, 1};
    EXPECT_FALSE(ReadTypedDate(text, shown, out)) << text;
    EXPECT_EQ(out, (CalendarDate{1, 1, 1})) << text << ": left as it was";
  }
}

}  // namespace
