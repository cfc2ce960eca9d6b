/*
 * Checks the calls that write and read a cell's content as text, list item, number or colour. The
 * stored text and the shown text are kept apart: a list or a format changes what is displayed and
 * leaves the text alone. The fixture connects the grid to fake ports, so the tests can also see
 * which events and repaints a write causes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingLattix;
using Log = std::vector<std::string>;

struct ContentFixture : ::testing::Test {
  RecordingLattix g;
  FakePorts ports;
  void SetUp() override {
    ports.AttachTo(g);
    // Row 0 is the header and row 5 the footer, so the cells in row 2 are body cells.
    LoadGrid(g, 6, 5, 1, 0, 1, 0);
    g.RecalcLayout(15);
  }
};

TEST_F(ContentFixture, SetCellTextEventsAndNoChangeRule) {
  g.textChangeEvent = 1;
  EXPECT_EQ(g.SetCellText(2, 3, "a"), 1);
  g.ClearLog();
  // Storing an equal text must cause no repaint, so the count is taken before the call.
  const int paints = ports.host.invalidations;
  EXPECT_EQ(g.SetCellText(2, 3, "a"), 0);
  EXPECT_TRUE(g.Log().empty());
  EXPECT_EQ(ports.host.invalidations, paints);
  std::string seen;
  g.On("BeforeTextChange", [&] { seen = g.table.GetCell(2, 3).text; });
  EXPECT_EQ(g.SetCellText(2, 3, "b"), 1);
  EXPECT_EQ(seen, "a");  // the event comes before the store
  EXPECT_EQ(g.TakeLog(), (Log{"BeforeTextChange 2 3 b", "AfterTextChange 2 3"}));
  // Rows run from 0 to 5, so row 6 is outside the grid and the call returns 0.
  EXPECT_EQ(g.SetCellText(6, 0, "x"), 0);
  // The text is measured for the layout.
  EXPECT_EQ(g.table.GetCell(2, 3).measuredWidth, 7);
}

TEST_F(ContentFixture, ListCellsShowTheirItemsDisplay) {
  // Each item is a value and its display. A text that matches no value, like C, is kept and shown
  // as it is, with index -1.
  g.SetColComboBox(1, "A;Apple|B;Banana");
  struct Case {
    std::string text, display;
    int index;
  } cases[] = {{"B", "Banana", 1}, {"C", "C", -1}, {"A", "Apple", 0}};
  for (const Case& c : cases) {
    g.SetCellText(2, 1, c.text);
    EXPECT_EQ(g.GetCellText(2, 1), c.text);
    EXPECT_EQ(g.GetCellDisplayText(2, 1), c.display);
    EXPECT_EQ(g.GetCellComboIndex(2, 1), c.index);
  }
  g.textChangeEvent = 1;
  g.ClearLog();
  EXPECT_EQ(g.SetCellComboIndex(2, 1, 1), 1);
  EXPECT_EQ(g.GetCellDisplayText(2, 1), "Banana");
  EXPECT_TRUE(g.Log().empty());  // no text-change events
  // -1 clears the choice and the text; with items 0 and 1, both 2 and -2 are refused.
  EXPECT_EQ(g.SetCellComboIndex(2, 1, -1), 1);
  EXPECT_EQ(g.GetCellText(2, 1), "");
  EXPECT_EQ(g.SetCellComboIndex(2, 1, 2), 0);
  EXPECT_EQ(g.SetCellComboIndex(2, 1, -2), 0);
  // No list in force: -1 and nothing set.
  EXPECT_EQ(g.GetCellComboIndex(2, 2), -1);
  EXPECT_EQ(g.SetCellComboIndex(2, 2, 0), 0);
}

TEST_F(ContentFixture, ListSpecItems) {
  // A single field serves as value, display and list text, and two fields give the value and then
  // the other two. An empty first field makes C both value and display, with its own list text.
  // The item with four fields is left out.
  auto items = grid::CZLattix::ParseListSpec("a|b;B|;C;list|x;y;z;w|表;表示");
  EXPECT_EQ(items.values, (std::vector<std::string>{"a", "b", "C", "表"}));
  EXPECT_EQ(items.displays, (std::vector<std::string>{"a", "B", "C", "表示"}));
  EXPECT_EQ(items.texts, (std::vector<std::string>{"a", "B", "list", "表示"}));
}

TEST_F(ContentFixture, TypedValues) {
  struct Case {
    double value;
    std::string text;
  } cases[] = {{2.5, "2.5"}, {3.0, "3"}, {0.25, "0.25"}, {0.0, "0"}, {-0.5, "-0.5"}, {100.0, "100"}};
  for (const Case& c : cases) {
    g.SetCellDoubleValue(2, 0, c.value);
    EXPECT_EQ(g.GetCellText(2, 0), c.text) << c.value;
  }
  // Leading digits are read and the rest ignored; without any the value is 0.
  for (auto [text, value] : {std::pair{"12abc", 12}, std::pair{"", 0}, std::pair{"abc", 0}}) {
    g.SetCellText(2, 0, text);
    EXPECT_EQ(g.GetCellIntValue(2, 0), value) << text;
  }
  EXPECT_EQ(g.SetCellIntValue(2, 0, -7), 1);
  EXPECT_EQ(g.GetCellText(2, 0), "-7");
}

TEST_F(ContentFixture, ColourValueOnlyOnColourCells) {
  g.textChangeEvent = 1;
  EXPECT_EQ(g.SetCellColorValue(2, 0, 255), 0);
  g.PutCellType(2, 0, grid::kCellColor);
  g.ClearLog();
  EXPECT_EQ(g.SetCellColorValue(2, 0, 255), 1);
  EXPECT_EQ(g.TakeLog(), (Log{"BeforeTextChange 2 0 ", "AfterTextChange 2 0"}));
  EXPECT_EQ(g.SetCellColorValue(2, 0, 255), 0);
  EXPECT_EQ(g.GetCellColorValue(2, 0), 255u);
}

TEST_F(ContentFixture, FormatsReachBodyCellsOnly) {
  g.SetCellText(0, 2, "1234");  // header
  g.SetCellText(2, 2, "1234");
  EXPECT_EQ(g.SetColFormat(2, "#,##0"), 1);
  EXPECT_EQ(g.GetCellDisplayText(2, 2), "1,234");
  EXPECT_EQ(g.GetCellDisplayText(0, 2), "1234");
  EXPECT_EQ(g.SetColFormat(2, "#,##0"), 0);
  // A cell's own format on a list cell replaces the display until the text
  // is set again.
  g.SetColComboBox(3, "5;five");
  g.SetCellText(2, 3, "5");
  EXPECT_EQ(g.GetCellDisplayText(2, 3), "five");
  // The format works on the stored 5, not on the list's display.
  EXPECT_EQ(g.SetCellFormat(2, 3, "0.00"), 1);
  EXPECT_EQ(g.GetCellDisplayText(2, 3), "5.00");
  EXPECT_EQ(g.GetCellFormat(2, 3), "0.00");
}

}  // namespace
