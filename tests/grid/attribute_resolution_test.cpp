/*
 * Checks how the grid settles a cell's colours, lines, type, format, alignment, font and
 * editability when the grid, a band, the column, the row or the cell itself may carry a setting.
 * Most tests write the fields directly and then call a resolver, which answers from the settings
 * in force at that moment. The display text is different: it is stored with the cell and is
 * refreshed after a format change. Other tests cover a new grid's state, the clamping of loaded
 * counts and the flag held during notifications.
 */
#include <gtest/gtest.h>

#include "grid_test_harness.h"

namespace {

using grid::Color;
using grid::Rgb;
using gridtest::PutText;
using gridtest::RecordingLattix;
using gridtest::LoadGrid;

const Color kHeaderBack = Rgb(1, 1, 1);
const Color kFooterBack = Rgb(2, 2, 2);
const Color kBodyBack = Rgb(3, 3, 3);

// A grid with a header and a footer band on both axes and distinct band
// settings, so that every resolver shows which band it took.
void BandedGrid(RecordingLattix& g) {
  // Of six rows and columns, index 0 is the header band, 5 the footer band and 1 to 4 the body.
  LoadGrid(g, 6, 6, 1, 1, 1, 1);
  g.headerBackColor = kHeaderBack;
  g.footerBackColor = kFooterBack;
  g.backColor = kBodyBack;
  g.headerEdgeStyle = 5;
  g.footerEdgeStyle = 6;
  g.edgeStyle = 0;
  g.headerLineColor = Rgb(10, 0, 0);
  g.footerLineColor = Rgb(20, 0, 0);
  g.lineColor = Rgb(30, 0, 0);
  g.selection.RemoveAllAreas();  // no highlight in these checks
}

TEST(GridModel, NewGridHasOneCurrentSelectedCell) {
  RecordingLattix g;
  g.InitializeGrid();
  EXPECT_EQ(g.table.rows.RowCount(), 1);
  EXPECT_EQ(g.table.cols.ColCount(), 1);
  EXPECT_EQ(g.currentRow, 0);
  EXPECT_EQ(g.currentCol, 0);
  ASSERT_EQ(g.selection.Count(), 1);
  // The third argument is the select mode; with 0 no cell counts as selected.
  EXPECT_TRUE(g.selection.Contains(0, 0, 1));
  EXPECT_EQ(g.topRow, 0);
  EXPECT_EQ(g.leftCol, 0);
  EXPECT_TRUE(g.Log().empty());  // initialisation notifies nothing
}

TEST(GridModel, LoadedCountsAreClampedBeforeSizing) {
  RecordingLattix g;
  // The header is served first, then the footer, then the frozen part. Of 4 rows the header takes
  // 3, the footer's 5 shrinks to the 1 left, and none remains to freeze. Across, 9 header columns
  // are cut to the 3 that exist and -2 becomes 0.
  LoadGrid(g, 4, 3, /*hr*/ 3, /*hc*/ 9, /*fr*/ 5, /*fc*/ -2, /*zr*/ 7, /*zc*/ 1);
  EXPECT_EQ(g.headerRows + g.footerRows + g.frozenRows, 4);
  EXPECT_EQ(g.headerRows, 3);
  EXPECT_EQ(g.footerRows, 1);
  EXPECT_EQ(g.frozenRows, 0);
  EXPECT_EQ(g.headerCols, 3);
  EXPECT_EQ(g.footerCols, 0);
  EXPECT_EQ(g.frozenCols, 0);
  EXPECT_EQ(g.table.rows.RowCount(), 4);
  RecordingLattix n;
  // A negative row count loads as an empty grid, where no row can be current.
  LoadGrid(n, -5, 2);
  EXPECT_EQ(n.rows, 0);
  EXPECT_EQ(n.currentRow, -1);
}

TEST(GridModel, BandsOfCornerCells) {
  RecordingLattix g;
  BandedGrid(g);
  // Areas number the bands row by row: three times the row band plus the column band, with header
  // 0, body 1 and footer 2. Cell (5, 3) is in the footer row and a body column, so 2 * 3 + 1 = 7.
  // Where header and footer cross, at (0, 5) and (5, 0), the header's settings win.
  struct Case {
    int row, col, area;
    Color back;
    int edge;
    Color line;
    int editBit;
  } cases[] = {
      {0, 5, 2, kHeaderBack, 5, Rgb(10, 0, 0), grid::kEditHeader},
      {5, 0, 6, kHeaderBack, 5, Rgb(10, 0, 0), grid::kEditHeader},
      {0, 0, 0, kHeaderBack, 5, Rgb(10, 0, 0), grid::kEditHeader},
      {5, 5, 8, kFooterBack, 6, Rgb(20, 0, 0), grid::kEditFooter},
      {5, 3, 7, kFooterBack, 6, Rgb(20, 0, 0), grid::kEditFooter},
      {3, 5, 5, kFooterBack, 6, Rgb(20, 0, 0), grid::kEditFooter},
      {3, 3, 4, kBodyBack, 0, Rgb(30, 0, 0), grid::kEditBody},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_EQ(g.GetCellArea(c.row, c.col), c.area);
    EXPECT_EQ(g.ResolveBackColor(c.row, c.col), c.back);
    EXPECT_EQ(g.ResolveEdgeStyle(c.row, c.col), c.edge);
    EXPECT_EQ(g.ResolveLineColor(c.row, c.col, grid::kSideTop), c.line);
    g.editable = c.editBit | grid::kEditByTyping;
    EXPECT_EQ(g.IsCellEditable(c.row, c.col, grid::kEditKindKeyboard), 1);
    // Taking only this band's bit out of 0x1F must refuse even the any kind, which shows that the
    // other bands' bits do not help the cell.
    g.editable = 0x1F & ~c.editBit;
    EXPECT_EQ(g.IsCellEditable(c.row, c.col, grid::kEditKindAny), 0);
  }
}

TEST(GridModel, PaintAreasCountFrozenWithTheFixedBands) {
  RecordingLattix g;
  // One header row and two frozen rows make rows 0 to 2 fixed, so scrolling starts at row 3, and
  // likewise for columns. Row 9 is the footer, so (9, 5) gives 2 * 3 + 1 = 7.
  LoadGrid(g, 10, 10, 1, 1, 1, 1, 2, 2);
  EXPECT_EQ(g.GetPaintArea(2, 2), 0);   // frozen: fixed
  EXPECT_EQ(g.GetPaintArea(3, 3), 4);   // scrolls both ways
  EXPECT_EQ(g.GetPaintArea(9, 5), 7);
  EXPECT_EQ(g.GetCellArea(2, 2), 4);    // but frozen cells are body cells
}

TEST(GridModel, BackColorOverrideOrder) {
  RecordingLattix g;
  LoadGrid(g, 8, 3, 1);
  g.selection.RemoveAllAreas();
  g.backColor = Rgb(255, 255, 255);
  g.alterBackColor = Rgb(200, 200, 200);
  g.uneditableBackColor = Rgb(100, 100, 100);
  // Groups of two are counted from the first body row, not from the top of the grid. Row 3 is body
  // row 2, and 2 / 2 = 1 is odd, so it alternates; row 7 is body row 6, and 6 / 2 = 3 is odd
  // again.
  g.alterRowCount = 2;
  // Rows 1-2 plain, 3-4 alternate, 5-6 plain.
  const Color expect[] = {g.headerBackColor, g.backColor,      g.backColor, g.alterBackColor,
                          g.alterBackColor,  g.backColor,      g.backColor, g.alterBackColor};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(g.ResolveBackColor(r, 1), expect[r]) << r;

  // The uneditable colour wins over alternate rows; a column colour wins
  // over both; the cell's own colour over everything.
  g.useUneditableColor = 1;
  // With no bits set the cell is uneditable, and row 3 is also an alternate row, so both colours
  // compete for it.
  g.editable = 0;
  EXPECT_EQ(g.ResolveBackColor(3, 1), g.uneditableBackColor);
  g.table.GetColInfo(1).backSet = 1;
  g.table.GetColInfo(1).backColor = Rgb(0, 0, 99);
  EXPECT_EQ(g.ResolveBackColor(3, 1), Rgb(0, 0, 99));
  EXPECT_EQ(g.ResolveBackColor(4, 1), Rgb(0, 0, 99));
  g.table.GetCell(4, 1).backSet = 1;
  g.table.GetCell(4, 1).backColor = Rgb(7, 7, 7);
  EXPECT_EQ(g.ResolveBackColor(4, 1), Rgb(7, 7, 7));
  // A disabled cell counts as uneditable for the colour.
  g.editable = 0x1F;
  // Column 1 now has a colour of its own that would hide the uneditable one, hence a cell in
  // column 2.
  g.table.GetCell(2, 2).enable = 0;
  EXPECT_EQ(g.ResolveBackColor(2, 2), g.uneditableBackColor);
  EXPECT_EQ(g.ResolveForeColor(2, 2), g.uneditableForeColor);
}

TEST(GridModel, HighlightOfSelectedCells) {
  RecordingLattix g;
  LoadGrid(g, 4, 4, 1);
  g.backColor = Rgb(255, 255, 255);
  g.selection.RemoveAllAreas();
  g.selection.AddArea(grid::kAreaCells, 1, 1);
  g.selection.SetCurrentAreaEnd(grid::kAreaCells, 2, 2);
  // Cell (1, 1) is both selected and current, while (2, 2) is selected only.
  g.currentRow = g.currentCol = 1;
  g.focus = 1;
  // The current cell shows the focus frame instead of the highlight.
  EXPECT_EQ(g.ResolveBackColor(1, 1), g.backColor);
  EXPECT_EQ(g.ResolveBackColor(2, 2), g.hilightBackColor);
  EXPECT_EQ(g.ResolveForeColor(2, 2), g.hilightForeColor);
  // Type 1 no longer uses hilightBackColor: over the white background the highlight comes out
  // black.
  g.hilightColorType = 1;
  EXPECT_EQ(g.ResolveBackColor(2, 2), Rgb(0, 0, 0));
  // Without focus only HilightAlways highlights.
  g.focus = 0;
  g.hilightAlways = 0;
  EXPECT_EQ(g.ResolveBackColor(2, 2), g.backColor);
  // SelectMode 0 highlights nothing.
  g.hilightAlways = 1;
  g.selectMode = 0;
  EXPECT_EQ(g.ResolveBackColor(2, 2), g.backColor);
}

TEST(GridModel, LineSidesFromNeighbours) {
  RecordingLattix g;
  LoadGrid(g, 5, 6);
  // The right side of (2, 3) and the left side of (2, 4) are the same line, so the second cell
  // takes this setting while it has none of its own.
  auto& right = g.table.GetCell(2, 3).sides[grid::kSideRight];
  right.colorSet = 1;
  right.color = Rgb(9, 8, 7);
  right.style = 2;
  EXPECT_EQ(g.ResolveLineColor(2, 4, grid::kSideLeft), Rgb(9, 8, 7));
  EXPECT_EQ(g.ResolveLineStyle(2, 4, grid::kSideLeft), 2);
  // The cell's own side comes before the neighbour's, but colour and style are looked up
  // separately, so setting one does not cut off the other.
  auto& own = g.table.GetCell(2, 4).sides[grid::kSideLeft];
  own.colorSet = 1;
  own.color = Rgb(1, 2, 3);
  EXPECT_EQ(g.ResolveLineColor(2, 4, grid::kSideLeft), Rgb(1, 2, 3));
  EXPECT_EQ(g.ResolveLineStyle(2, 4, grid::kSideLeft), 2);  // the style still from the neighbour
  // Edges of the grid have no neighbour: the band's line.
  g.lineStyle = 4;
  EXPECT_EQ(g.ResolveLineStyle(0, 0, grid::kSideTop), 4);
  EXPECT_EQ(g.ResolveLineColor(4, 5, grid::kSideBottom), g.lineColor);
  EXPECT_EQ(g.ResolveLineStyle(4, 5, grid::kSideRight), 4);
}

TEST(GridModel, EditabilityLevels) {
  RecordingLattix g;
  LoadGrid(g, 3, 3, 1);
  // A level at -1 has no setting. The first level set, in the order row, cell, column, grid,
  // decides alone and its bits are not merged with the others: grid 17 with column 0 allows
  // nothing. Bit 16 opens the body, 1 adds typing and 2 adds the double click. Row value 18 = 16 +
  // 2 therefore gives 0, 1, 1, while 15 lacks the 16 and refuses all three kinds.
  struct Case {
    int grid, col, cell, row;
    int keyboard, dblclick, any;
  } cases[] = {
      {0, -1, -1, -1, 0, 0, 0},   {17, -1, -1, -1, 1, 0, 1}, {19, -1, -1, -1, 1, 1, 1},
      {16, -1, -1, -1, 0, 0, 1},  {0, 17, -1, -1, 1, 0, 1},  {17, 0, -1, -1, 0, 0, 0},
      {0, 0, 19, -1, 1, 1, 1},    {31, 31, 31, 0, 0, 0, 0},  {0, 0, 0, 18, 0, 1, 1},
      {31, -1, -1, 15, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // All four levels are written in each round, so nothing carries over from the case before.
    g.editable = c.grid;
    g.table.GetColInfo(1).colEditable = c.col;
    g.table.GetCell(1, 1).editable = c.cell;
    g.table.GetRow(1).rowEditable = c.row;
    SCOPED_TRACE(std::to_string(c.grid) + "/" + std::to_string(c.col) + "/" +
                 std::to_string(c.cell) + "/" + std::to_string(c.row));
    EXPECT_EQ(g.IsCellEditable(1, 1, grid::kEditKindKeyboard), c.keyboard);
    EXPECT_EQ(g.IsCellEditable(1, 1, grid::kEditKindDoubleClick), c.dblclick);
    EXPECT_EQ(g.IsCellEditable(1, 1, grid::kEditKindAny), c.any);
  }
}

TEST(GridModel, CellTypesListsAndFormats) {
  RecordingLattix g;
  LoadGrid(g, 3, 2, 1);
  g.table.GetColInfo(1).type = grid::kCellCheckValue;
  EXPECT_EQ(g.GetEffectiveCellType(0, 1), grid::kCellText);  // header of a check-box column
  EXPECT_EQ(g.GetEffectiveCellType(1, 1), grid::kCellCheckValue);
  // The header ignores only the column's check-box type; one set on the header cell itself counts.
  g.table.GetCell(0, 1).type = grid::kCellCheckValue;
  EXPECT_EQ(g.GetEffectiveCellType(0, 1), grid::kCellCheckValue);

  g.table.GetColInfo(0).list = "a|b";
  g.table.GetCell(1, 0).list = "x|y";
  EXPECT_EQ(g.GetCellListText(1, 0), "a|b");  // own list ignored while the type is -1
  g.table.GetCell(1, 0).type = grid::kCellList;
  EXPECT_EQ(g.GetCellListText(1, 0), "x|y");

  g.table.GetColInfo(0).format = "#,##0";
  PutText(g, 0, 0, "1234");
  PutText(g, 1, 0, "1234");
  EXPECT_EQ(g.table.GetCell(0, 0).displayText, "1234");  // header: no column format
  EXPECT_EQ(g.table.GetCell(1, 0).displayText, "1,234");
  g.table.GetCell(0, 0).format = "000000";
  // The format was written straight into the field, so the display text has to be rebuilt here.
  g.RefreshDisplayText(0, 0);
  EXPECT_EQ(g.table.GetCell(0, 0).displayText, "001234");
  EXPECT_EQ(g.table.GetCell(0, 0).text, "1234");  // the stored text never changes
}

TEST(GridModel, AlignmentLevels) {
  RecordingLattix g;
  LoadGrid(g, 3, 2, 1, 0, 1);
  g.defaultAlignment = 4;
  EXPECT_EQ(g.ResolveAlignment(1, 0), 4);
  EXPECT_EQ(g.ResolveAlignment(0, 0), 4);  // HeaderAlignment -1
  g.headerAlignment = 7;
  g.footerAlignment = 8;
  EXPECT_EQ(g.ResolveAlignment(0, 0), 7);
  EXPECT_EQ(g.ResolveAlignment(2, 0), 8);
  // Each column setting overrides one band: 2 replaces the header's 7 and 5 the default 4, while
  // the footer keeps its 8.
  g.table.GetColInfo(0).headerColAlignment = 2;
  g.table.GetColInfo(0).colAlignment = 5;
  EXPECT_EQ(g.ResolveAlignment(0, 0), 2);
  EXPECT_EQ(g.ResolveAlignment(1, 0), 5);
  EXPECT_EQ(g.ResolveAlignment(2, 0), 8);
  // 0 is a real alignment and not a missing one, so it overrides the footer's 8.
  g.table.GetCell(2, 0).alignment = 0;
  EXPECT_EQ(g.ResolveAlignment(2, 0), 0);
}

TEST(GridModel, FontLayers) {
  RecordingLattix g;
  LoadGrid(g, 3, 2, 1);
  g.bodyFont.faceName = "Body";
  g.bodyFont.height = -12;
  g.headerFont.faceName = "Head";
  // The header font is filled in but not switched on, so the header cell still gets the body font.
  EXPECT_EQ(g.CreateCellFont(0, 0, 96).faceName, "Body");
  g.useHeaderFont = 1;
  EXPECT_EQ(g.CreateCellFont(0, 0, 96).faceName, "Head");

  auto& colSpec = g.table.GetColInfo(1).bodyFont;
  colSpec.pointSize = 9;
  colSpec.bold = 1;
  EXPECT_EQ(g.CreateCellFont(1, 1, 96).weight, 400);  // set flag clear: ignored
  colSpec.set = 1;
  // The height is negative, as for a character height in LOGFONT: 9 * 96 / 72 = 12. The face name,
  // left empty in the column's spec, comes from the body font.
  grid::LogFont f = g.CreateCellFont(1, 1, 96);
  EXPECT_EQ(f.height, -12);  // 9 pt at 96 dpi
  EXPECT_EQ(f.weight, 700);
  EXPECT_EQ(f.faceName, "Body");
  EXPECT_EQ(g.CreateCellFont(0, 1, 96).weight, 400);  // header cells use the header spec

  // The cell's spec lies over the column's: bold 0 takes the weight from 700 back to 400, while
  // the size it leaves open stays at the column's 9 points, or 9 * 120 / 72 = 15 pixels.
  auto& cell = g.table.GetCell(1, 1);
  cell.font.set = 1;
  cell.font.faceName = "ＭＳ ゴシック";
  cell.font.bold = 0;
  cell.font.italic = 1;
  cell.verticalText = 1;
  f = g.CreateCellFont(1, 1, 120);
  EXPECT_EQ(f.faceName, "ＭＳ ゴシック");
  EXPECT_EQ(f.weight, 400);
  EXPECT_TRUE(f.italic);
  EXPECT_EQ(f.height, -15);  // 9 pt at 120 dpi
  // Escapement counts tenths of a degree, so vertical text is a quarter turn.
  EXPECT_EQ(f.escapement, 900);
}

TEST(GridModel, NotificationsRunInsideTheInEventFlag) {
  RecordingLattix g;
  LoadGrid(g, 4, 4);
  // Starts at a value the flag does not take, so a handler that did not run would be noticed.
  int flagInside = -1;
  g.On("AfterCurChange", [&] { flagInside = g.inEvent; });
  g.AnswerCancel("StartEdit", 3);
  EXPECT_EQ(g.NotifyStartEdit(1, 1), 3);
  EXPECT_EQ(g.NotifyStartEdit(1, 1), 0);  // the script is used up: flag stays 0
  g.SetCurrentCell(2, 2);
  EXPECT_EQ(flagInside, 1);
  EXPECT_EQ(g.inEvent, 0);
  EXPECT_TRUE(g.AllInEvent());
  std::string list = "a|b";
  // The host's replacement comes back through the string passed to the call.
  g.ReplaceListText("c|d");
  g.NotifyOpenList(1, 1, list);
  EXPECT_EQ(list, "c|d");
}

}  // namespace
