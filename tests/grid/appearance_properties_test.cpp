/*
 * Checks how a grid's appearance and behaviour properties are set and read: which values are
 * refused, what is stored, what a bad index returns, and how much repainting or layout a change
 * causes. The setters answer 1 when they take a value and 0 when they refuse or skip it. Tests
 * note the fake host's invalidation count and the grid's layout request count, put a value, then
 * compare. Grid-wide properties run through one table against a single grid, so values set by
 * earlier rows stay in force for later ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingLattix;

// Starts each test with a grid of 10 rows and 5 columns that has header, footer and frozen bands.
// The ports are attached before loading, and the layout is calculated once so that tests measure
// changes from a settled state.
struct PropFixture : ::testing::Test {
  RecordingLattix g;
  FakePorts ports;
  void SetUp() override {
    ports.AttachTo(g);
    LoadGrid(g, 10, 5, 1, 1, 1, 0, 1, 0);
    g.RecalcLayout(15);
  }
};

// A grid-wide property: its setter, getter, a value it refuses, a new value
// it takes, whether a put of the present value is skipped, and the layout
// flags a change asks for (0: repaint only, -1: no repaint at all).
struct Setting {
  const char* name;
  std::function<int(grid::CZLattix&, int)> put;
  std::function<int(const grid::CZLattix&)> get;
  // Each of these must return 0 and leave the stored value as it was.
  std::vector<int> refused;
  // Where equal puts are skipped, this must differ from the value the grid holds when its row is
  // reached, or the first put returns 0 and the test fails.
  int taken;
  // False for setters that store without comparing; they answer 1 even when the value is already
  // there.
  bool equalSkipped;
  int layout;
};

// The setter name is pasted together from Name, while the getter reads the field directly, so the
// check doesn't depend on a getter method. The cast to int lets fields of different types share
// one table. Refused lists need their own parentheses at the call, because the preprocessor would
// otherwise split V{-1, 2} at its comma.
#define FIELD_SETTING(Name, field, refused, taken, skipped, layout)                                 \
  Setting {                                                                                         \
    #Name, [](grid::CZLattix& g, int v) { return g.Put##Name(v); },                                 \
        [](const grid::CZLattix& g) { return static_cast<int>(g.field); }, refused, taken, skipped, \
        layout                                                                                      \
  }

TEST_F(PropFixture, GridWideSettings) {
  using V = std::vector<int>;
  // Limits differ between similar properties: LineStyle refuses -1 while FrozenLineStyle takes it
  // and refuses -2, and VerticalMargin takes 0 while IndentPixels refuses it. The layout flags
  // must match exactly, so a setter that starts asking for more or less work needs its row
  // changed.
  const Setting table[] = {
      FIELD_SETTING(HilightColorType, hilightColorType, (V{-1, 2}), 1, true, 0),
      FIELD_SETTING(HilightAlways, hilightAlways, (V{-1, 2}), 0, true, 0),
      FIELD_SETTING(UseUneditableColor, useUneditableColor, (V{2}), 1, true, 0),
      FIELD_SETTING(AlterRowCount, alterRowCount, (V{-1}), 3, true, 0),
      FIELD_SETTING(Transparent, transparent, (V{2}), 1, true, 0),
      FIELD_SETTING(TextChangeEvent, textChangeEvent, (V{-1, 2}), 1, true, -1),
      FIELD_SETTING(BorderStyle, borderStyle, (V{-1, 8}), 7, true, 7),
      FIELD_SETTING(LineStyle, lineStyle, (V{-1, 5}), 4, true, 0),
      FIELD_SETTING(HeaderLineStyle, headerLineStyle, (V{5}), 3, true, 0),
      FIELD_SETTING(FrozenLineStyle, frozenLineStyle, (V{-2, 5}), -1, true, 0),
      FIELD_SETTING(LineDraw, lineDraw, (V{2}), 0, true, 0),
      FIELD_SETTING(EdgeStyle, edgeStyle, (V{-1, 7}), 6, true, 0),
      FIELD_SETTING(ScrollBarMode, scrollBarMode, (V{-1, 3}), 2, true, 7),
      FIELD_SETTING(ScrollBarType, scrollBarType, (V{0, 4}), 2, true, 7),
      FIELD_SETTING(FillSpace, fillSpace, (V{-1, 3}), 2, false, 7),
      FIELD_SETTING(DefaultAlignment, defaultAlignment, (V{-1, 9}), 4, false, 0),
      FIELD_SETTING(HeaderAlignment, headerAlignment, (V{-2, 9}), 7, false, 0),
      FIELD_SETTING(DefaultRowHeight, defaultRowHeight, (V{0}), 2, true, 15),
      FIELD_SETTING(DefaultColWidth, defaultColWidth, (V{0}), 9, true, 15),
      FIELD_SETTING(DefaultRowPixels, defaultRowPixels, (V{-1}), 25, true, 15),
      FIELD_SETTING(DefaultMaxColPixels, defaultMaxColPixels, (V{-1}), 80, true, 15),
      FIELD_SETTING(VerticalMargin, verticalMargin, (V{-1}), 0, true, 15),
      FIELD_SETTING(LineSpace, lineSpace, (V{-1}), 3, true, 15),
      FIELD_SETTING(IndentPixels, indentPixels, (V{0}), 20, true, 31),
      FIELD_SETTING(AutoResize, autoResize, (V{-1, 4}), 3, true, 7),
      FIELD_SETTING(AllowUserResize, allowUserResize, (V{-1, 4}), 2, true, -1),
      FIELD_SETTING(TabKeyAction, tabKeyAction, (V{-1, 3}), 2, true, -1),
      FIELD_SETTING(EnterKeyAction, enterKeyAction, (V{-1, 8}), 7, true, -1),
      FIELD_SETTING(CyclicMove, cyclicMove, (V{2}), 0, true, -1),
      FIELD_SETTING(SkipUneditableCell, skipUneditableCell, (V{2}), 1, true, -1),
      FIELD_SETTING(ListCloseAction, listCloseAction, (V{2}), 1, true, -1),
  };
  for (const Setting& s : table) {
    SCOPED_TRACE(s.name);
    // Read from the live grid, so the table need not repeat the default values.
    const int before = s.get(g);
    for (int v : s.refused) {
      EXPECT_EQ(s.put(g, v), 0) << v;
      EXPECT_EQ(s.get(g), before);
    }
    // Taken after the refused puts, so the counts below measure the accepted put alone.
    const int paints = ports.host.invalidations, layouts = g.layoutRequests;
    EXPECT_EQ(s.put(g, s.taken), 1);
    EXPECT_EQ(s.get(g), s.taken);
    // Compares two truths, not a count: a put that causes a layout may invalidate more than once,
    // but one marked -1 must not invalidate at all.
    EXPECT_EQ(ports.host.invalidations > paints, s.layout >= 0);
    if (s.layout > 0) {
      EXPECT_EQ(g.layoutRequests, layouts + 1);
      EXPECT_EQ(g.lastLayoutFlags, s.layout);
    } else {
      EXPECT_EQ(g.layoutRequests, layouts);
    }
    // The value is now present, so this second put returns 0 where equal values are skipped and 1
    // for FillSpace and the two alignments.
    EXPECT_EQ(s.put(g, s.taken), s.equalSkipped ? 0 : 1);
  }
}

TEST_F(PropFixture, ColoursRepaintOnlyWhereTheyShow) {
  // A second grid with its own ports keeps its repaint count apart from the fixture's.
  RecordingLattix plain;
  FakePorts p;
  p.AttachTo(plain);
  LoadGrid(plain, 5, 3);
  int paints = p.host.invalidations;
  // No header, footer or frozen band, uneditable colour off, no alternate
  // rows: stored and marked, not repainted.
  EXPECT_EQ(plain.PutHeaderBackColor(1), 1);
  EXPECT_EQ(plain.PutFooterForeColor(2), 1);
  EXPECT_EQ(plain.PutFrozenLineColor(3), 1);
  EXPECT_EQ(plain.PutUneditableBackColor(4), 1);
  EXPECT_EQ(plain.SetAlterBackColor(5), 1);
  EXPECT_EQ(plain.PutBorderColor(6), 1);
  EXPECT_EQ(p.host.invalidations, paints);
  // The colour is kept even though nothing was repainted, ready for when a header appears.
  EXPECT_EQ(plain.headerBackColor, 1u);
  EXPECT_EQ(plain.PutHeaderBackColor(1), 0);  // equal: skipped
  // The same on a grid with the bands repaints.
  paints = ports.host.invalidations;
  EXPECT_EQ(g.PutHeaderBackColor(1), 1);
  EXPECT_EQ(g.PutFooterForeColor(2), 1);
  EXPECT_EQ(g.PutFrozenLineColor(3), 1);
  // Exactly one invalidation for each of the three puts.
  EXPECT_EQ(ports.host.invalidations, paints + 3);
}

TEST_F(PropFixture, BorderWidthWaitsForStyleOne) {
  const int layouts = g.layoutRequests;
  // Under the starting border style the width is only stored: it is accepted, yet no layout is
  // requested and the inner area still begins at 0.
  EXPECT_EQ(g.PutBorderWidth(4), 1);
  EXPECT_EQ(g.layoutRequests, layouts);
  EXPECT_EQ(g.innerLeft, 0);
  EXPECT_EQ(g.PutBorderStyle(1), 1);
  // Switching to style 1 brings in the width of 4 stored earlier. The inner edge is already moved
  // when the put returns, with no separate layout call.
  EXPECT_EQ(g.innerLeft, 4);
  // With style 1 active, a new width moves the edge at once, from 4 to 2.
  EXPECT_EQ(g.PutBorderWidth(2), 1);
  EXPECT_EQ(g.innerLeft, 2);
  EXPECT_EQ(g.PutBorderWidth(-1), 0);
}

TEST_F(PropFixture, ColourOverridesAreClearedByTheGridColour) {
  const grid::Color red = grid::Rgb(255, 0, 0), green = grid::Rgb(0, 255, 0);
  g.PutColBackColor(2, green);
  // The cell's own colour wins over its column's, so the cell resolves to red on a green column.
  EXPECT_EQ(g.PutCellBackColor(3, 2, red), 1);
  EXPECT_EQ(g.ResolveBackColor(3, 2), red);
  // Putting the grid's own colour means "no override". The cell therefore falls back to the
  // column's green, and this call can't be used to show the plain grid colour on a coloured
  // column.
  EXPECT_EQ(g.PutCellBackColor(3, 2, g.backColor), 1);
  EXPECT_EQ(g.ResolveBackColor(3, 2), green);  // the column's colour again
  // The getter reports the cell's own setting, or the grid colour if it has none; it doesn't look
  // at the column as ResolveBackColor does.
  EXPECT_EQ(g.GetCellBackColor(3, 2), g.backColor);
  EXPECT_EQ(g.GetColBackColor(2), green);
  // Line colours per side.
  EXPECT_EQ(g.SetCellLineColor(3, 2, grid::kSideTop, red), 1);
  // Repeating the same line colour still answers 1, unlike the grid-wide colours, which skip an
  // equal value.
  EXPECT_EQ(g.SetCellLineColor(3, 2, grid::kSideTop, red), 1);
  EXPECT_EQ(g.table.GetCell(3, 2).sides[grid::kSideTop].colorSet, 1);
  EXPECT_EQ(g.SetCellLineColor(3, 2, grid::kSideTop, g.lineColor), 1);
  // Here too the grid's colour clears the override, seen in the flag going from 1 to 0.
  EXPECT_EQ(g.table.GetCell(3, 2).sides[grid::kSideTop].colorSet, 0);
  EXPECT_EQ(g.SetCellLineColor(3, 2, 4, red), 0);
}

TEST_F(PropFixture, IndexedGettersForBadIndexes) {
  struct Case {
    const char* name;
    std::function<int(const grid::CZLattix&, int, int)> get;
    // The answer to a bad index varies by getter: the grid's colour, -1 or 0. ColWidth gives 0 but
    // ColPixels gives -1, so callers can't use one test for them all.
    int bad;
  } cases[] = {
      {"CellBackColor", [](auto& g, int r, int c) { return (int)g.GetCellBackColor(r, c); }, (int)g.backColor},
      {"CellForeColor", [](auto& g, int r, int c) { return (int)g.GetCellForeColor(r, c); }, (int)g.foreColor},
      {"ColBackColor", [](auto& g, int, int c) { return (int)g.GetColBackColor(c); }, (int)g.backColor},
      {"CellTransparent", [](auto& g, int r, int c) { return g.GetCellTransparent(r, c); }, -1},
      {"CellLineColor", [](auto& g, int r, int c) { return (int)g.GetCellLineColor(r, c, 0); }, (int)g.lineColor},
      {"CellLineStyle", [](auto& g, int r, int c) { return g.GetCellLineStyle(r, c, 0); }, -1},
      {"CellLineDraw", [](auto& g, int r, int c) { return g.GetCellLineDraw(r, c); }, -1},
      {"ColEdgeStyle", [](auto& g, int, int c) { return g.GetColEdgeStyle(c); }, -1},
      {"CellEdgeStyle", [](auto& g, int r, int c) { return g.GetCellEdgeStyle(r, c); }, -1},
      {"ColAlignment", [](auto& g, int, int c) { return g.GetColAlignment(c); }, -1},
      {"CellAlignment", [](auto& g, int r, int c) { return g.GetCellAlignment(r, c); }, -1},
      {"VerticalText", [](auto& g, int r, int c) { return g.GetVerticalText(r, c); }, -1},
      {"RowHeight", [](auto& g, int r, int) { return g.GetRowHeight(r); }, 0},
      {"MinRowPixels", [](auto& g, int r, int) { return g.GetMinRowPixels(r); }, -1},
      {"RowPixels", [](auto& g, int r, int) { return g.GetRowPixels(r); }, -1},
      {"ColWidth", [](auto& g, int, int c) { return g.GetColWidth(c); }, 0},
      {"MinColPixels", [](auto& g, int, int c) { return g.GetMinColPixels(c); }, 0},
      {"MaxColPixels", [](auto& g, int, int c) { return g.GetMaxColPixels(c); }, 0},
      {"ColPixels", [](auto& g, int, int c) { return g.GetColPixels(c); }, -1},
      {"CellIndent", [](auto& g, int r, int c) { return g.GetCellIndent(r, c); }, 0},
      {"RowEditable", [](auto& g, int r, int) { return g.GetRowEditable(r); }, -1},
      {"CellEditable", [](auto& g, int r, int c) { return g.GetCellEditable(r, c); }, -1},
      {"ColType", [](auto& g, int, int c) { return g.GetColType(c); }, 0},
      {"CellType", [](auto& g, int r, int c) { return g.GetCellType(r, c); }, -1},
      {"ColCheckBox", [](auto& g, int, int c) { return g.GetColCheckBox(c); }, 0},
      {"CellCheckBox", [](auto& g, int r, int c) { return g.GetCellCheckBox(r, c); }, 0},
      {"CellEnable", [](auto& g, int r, int c) { return g.GetCellEnable(r, c); }, 0},
      {"CellComboIndex", [](auto& g, int r, int c) { return g.GetCellComboIndex(r, c); }, -1},
      {"CellIntValue", [](auto& g, int r, int c) { return g.GetCellIntValue(r, c); }, 0},
      {"CellColorValue", [](auto& g, int r, int c) { return (int)g.GetCellColorValue(r, c); }, 0},
      {"ColFontSize", [](auto& g, int, int c) { return g.GetColFontSize(0, c); }, 0},
      {"CellFontBold", [](auto& g, int r, int c) { return g.GetCellFontBold(r, c); }, -1},
  };
  for (const Case& c : cases) {
    // Row-only and column-only members ignore the other index.
    for (auto [r, col] : {std::pair{-1, 0}, std::pair{g.rows, 0}, std::pair{0, -1}, std::pair{0, g.cols}}) {
      const std::string n = c.name;
      // Kinds are told apart by the start of the name, with the Min and Max getters listed by
      // hand. A new row-only or column-only getter with another prefix must be added here, or it
      // will be probed with an index that is good for it.
      const bool rowOnly = n.rfind("Row", 0) == 0 || n == "MinRowPixels";
      const bool colOnly = n.rfind("Col", 0) == 0 || n == "MinColPixels" || n == "MaxColPixels";
      // RowHeight asked for 0,-1 is really a valid question about row 0, so that probe is left
      // out; the next line does the same for columns.
      if (rowOnly && r >= 0 && r < g.rows) continue;
      if (colOnly && col >= 0 && col < g.cols) continue;
      EXPECT_EQ(c.get(g, r, col), c.bad) << c.name << " " << r << "," << col;
    }
  }
  // Text and double results don't fit the table's int getters, so they are checked here. Column 5
  // is the first one past the end.
  EXPECT_EQ(g.GetCellText(-1, 0), "");
  EXPECT_EQ(g.GetColFormat(5), "");
  EXPECT_EQ(g.GetColFontName(1, -1), "");
  EXPECT_EQ(g.GetCellDoubleValue(0, 5), 0.0);
}

TEST_F(PropFixture, IndexedSizeSetters) {
  EXPECT_EQ(g.PutCellIndent(3, 2, 300), 1);
  // The indent is kept in one byte: 300 is accepted but stored as 300 - 256 = 44.
  EXPECT_EQ(g.GetCellIndent(3, 2), 44);
  EXPECT_EQ(g.PutCellIndent(3, 2, 44), 0);  // compared with the kept value
  EXPECT_EQ(g.PutCellIndent(3, 2, -1), 0);
  EXPECT_EQ(g.PutRowHeight(3, -1), 0);
  EXPECT_EQ(g.PutRowHeight(3, 2), 1);
  // The height of 2 is already there, so the put is skipped; it stays in force for the pixel check
  // further down.
  EXPECT_EQ(g.PutRowHeight(3, 2), 0);
  EXPECT_EQ(g.PutColWidth(2, -1), 0);
  // A height in pixels overrides the height in lines, so the row is 40 pixels high whatever its
  // line count.
  EXPECT_EQ(g.SetRowPixels(3, 40), 1);
  EXPECT_EQ(g.GetRowPixelHeight(3), 40);
  EXPECT_EQ(g.SetRowPixels(3, -1), 1);  // back to its height in lines
  // With the override gone the two lines set earlier count again: 28 + 1 + 4 = 33 pixels instead
  // of 40.
  EXPECT_EQ(g.GetRowPixelHeight(3), 2 * 14 + 1 + 4);
  // Of the negative values tried, -1 is the reset and -2 is refused.
  EXPECT_EQ(g.SetRowPixels(3, -2), 0);
  // Alignments store without comparing.
  EXPECT_EQ(g.PutColAlignment(1, 4), 1);
  EXPECT_EQ(g.PutColAlignment(1, 4), 1);
  EXPECT_EQ(g.PutColAlignment(1, 9), 0);
  // The refused 9 has left the earlier 4 in place.
  EXPECT_EQ(g.GetColAlignment(1), 4);
}

}  // namespace
