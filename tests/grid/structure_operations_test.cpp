/*
 * Runs the operations that change the number, order or bands of rows and columns, and checks that
 * whatever refers to an index stays in step: band counts, current cell, merges, radio groups,
 * selection and an open edit. A test loads a small grid, often numbers its records with Label,
 * applies operations and reads the numbers back through RowOrder or ColOrder, where an inserted
 * record shows as 0. Label has to run before the operation, since it ties a record to its starting
 * index. ExpectConsistent then checks the rules that hold whatever the operation was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "grid_test_harness.h"

namespace {

using gridtest::ColOrder;
using gridtest::FakePorts;
using gridtest::Label;
using gridtest::RecordingLattix;
using gridtest::RowOrder;
using gridtest::LoadGrid;
using Log = std::vector<std::string>;

// Compares the stored table with the grid's counts first, using ASSERT so that a mismatch leaves
// this helper before the later checks; the calling test still goes on. After that the bands must
// fit the table, and merges, radio groups, selected areas and the current cell must lie inside it.
void ExpectConsistent(const RecordingLattix& g) {
  ASSERT_EQ(g.table.rows.RowCount(), g.rows);
  ASSERT_EQ(g.table.rows.ColCount(), g.cols);
  ASSERT_EQ(g.table.cols.ColCount(), g.cols);
  for (int r = 0; r < g.rows; ++r) ASSERT_EQ(g.table.GetRow(r).CellCount(), g.cols);
  EXPECT_LE(g.headerRows + g.frozenRows + g.footerRows, g.rows);
  EXPECT_LE(g.headerCols + g.frozenCols + g.footerCols, g.cols);
  for (const grid::CZMerge* list : {&g.merges, &g.radioGroups}) {
    for (int i = 0; i < list->Count(); ++i) {
      const auto& a = list->Area(i);
      EXPECT_LT(std::max(a.row1, a.row2), g.rows);
      EXPECT_LT(std::max(a.col1, a.col2), g.cols);
    }
  }
  for (int i = 0; i < g.selection.Count(); ++i) {
    const auto& a = g.selection.Area(i);
    EXPECT_LT(std::max(a.row1, a.row2), g.rows);
    EXPECT_LT(std::max(a.col1, a.col2), g.cols);
  }
  if (g.currentRow >= 0) {
    EXPECT_LT(g.currentRow, g.rows);
    EXPECT_LT(g.currentCol, g.cols);
  }
}

TEST(Structure, RowsZeroEmptiesTheTable) {
  RecordingLattix g;
  LoadGrid(g, 10, 3, 2, 0, 1, 0, 1);
  EXPECT_EQ(g.SetRows(0), 1);
  EXPECT_EQ(g.headerRows + g.footerRows + g.frozenRows, 0);
  EXPECT_EQ(g.currentRow, -1);
  EXPECT_EQ(g.selection.Count(), 0);
  EXPECT_EQ(g.Log(), (Log{"BeforeCurChange -1 -1", "AfterCurChange -1 -1", "AfterSelChange"}));
  ExpectConsistent(g);
  EXPECT_EQ(g.SetRows(0), 0);
  EXPECT_EQ(g.SetRows(-1), 0);
}

TEST(Structure, ShrinkingRowsGivesUpBandsInOrder) {
  RecordingLattix g;
  LoadGrid(g, 10, 2, 2, 0, 1, 0, 1);
  Label(g);
  // Header and footer need the three rows left, so the frozen count drops to 0 and rows 2 to 8 go.
  // With one row left, as in the second grid, the footer goes too and the header is cut to one.
  g.SetRows(3);
  EXPECT_EQ(g.frozenRows, 0);
  EXPECT_EQ(g.headerRows, 2);
  EXPECT_EQ(g.footerRows, 1);
  EXPECT_EQ(RowOrder(g), (std::vector<int>{0, 1, 9}));  // both headers and the footer kept
  ExpectConsistent(g);

  RecordingLattix h;
  LoadGrid(h, 10, 2, 2, 0, 1, 0, 1);
  Label(h);
  h.SetRows(1);
  EXPECT_EQ(h.headerRows, 1);
  EXPECT_EQ(h.footerRows, 0);
  EXPECT_EQ(RowOrder(h), (std::vector<int>{0}));  // the first header row alone
  ExpectConsistent(h);
}

TEST(Structure, GrowingRowsInsertsAboveTheFooter) {
  RecordingLattix g;
  LoadGrid(g, 4, 2, 1, 0, 1);
  Label(g);
  // The two new rows go in at index 3, ahead of the footer, so the record labelled 3 ends at row
  // 5. The zeros at rows 3 and 4 are the unlabelled new rows; the first zero is row 0's own label.
  g.SetRows(6);
  EXPECT_EQ(RowOrder(g), (std::vector<int>{0, 1, 2, 0, 0, 3}));
  EXPECT_EQ(g.table.GetCell(5, 1).text, "3:1");
  EXPECT_EQ(g.table.GetCell(3, 1).text, "");
  ExpectConsistent(g);
}

TEST(Structure, ShrinkingColsDeletesTrailingBodyColumns) {
  RecordingLattix g;
  LoadGrid(g, 2, 6, 0, 1, 0, 1);
  Label(g);
  g.SetCols(4);
  EXPECT_EQ(ColOrder(g), (std::vector<int>{0, 1, 2, 5}));
  EXPECT_EQ(g.table.GetCell(1, 3).text, "1:5");
  ExpectConsistent(g);
}

TEST(Structure, CurrentCellRevalidatedWhenItLeavesTheTable) {
  RecordingLattix g;
  LoadGrid(g, 10, 3);
  g.SetCurrentCell(8, 1);
  g.ClearLog();
  g.SetRows(5);
  EXPECT_EQ(g.currentRow, 4);  // upwards from the old row
  EXPECT_EQ(g.currentCol, 1);
  EXPECT_EQ(g.Log(), (Log{"BeforeCurChange 4 1", "AfterCurChange 4 1", "AfterSelChange"}));
  ExpectConsistent(g);
}

TEST(Structure, HeaderRowsLowersFrozenAndTurnsBodyRowsIntoHeaders) {
  RecordingLattix g;
  LoadGrid(g, 10, 2, 0, 0, 6, 0, 2);
  Label(g);
  // The footer takes 6 of the 10 rows, so 3 header rows leave room for 1 frozen row, and scrolling
  // starts at 3 + 1 = 4. Five headers would exceed 10 - 6 = 4 and are refused.
  EXPECT_EQ(g.SetHeaderRows(3), 1);
  EXPECT_EQ(g.frozenRows, 1);
  EXPECT_EQ(g.topRow, 4);
  EXPECT_EQ(g.rows, 10);  // no row inserted
  EXPECT_EQ(RowOrder(g)[0], 0);
  EXPECT_EQ(g.SetHeaderRows(5), 0);  // more than Rows - FooterRows
  EXPECT_EQ(g.SetHeaderRows(-1), 0);
  ExpectConsistent(g);
}

TEST(Structure, BandGrowthMovesAnUnselectableCurrentCell) {
  RecordingLattix g;
  LoadGrid(g, 6, 2);
  EXPECT_EQ(g.currentRow, 0);
  g.SetHeaderRows(2);
  EXPECT_EQ(g.currentRow, 2);  // direction 3: down the column
  // Two header and four footer rows use up the six rows. Once the footer shrinks to one, rows 2 to
  // 4 are body rows again and the current cell returns to the first of them.
  g.SetFooterRows(4);
  EXPECT_EQ(g.currentRow, -1);  // no body row is left
  g.SetFooterRows(1);
  EXPECT_EQ(g.currentRow, 2);
  ExpectConsistent(g);
}

TEST(Structure, FrozenCountsMustFitTheTable) {
  RecordingLattix g;
  LoadGrid(g, 6, 3, 1, 0, 1);
  // The limit is 6 - 1 - 1 = 4 frozen rows. Taking exactly 4 puts topRow at 1 + 4 = 5, the
  // footer's index, because no scrolling row is left.
  EXPECT_EQ(g.SetFrozenRows(5), 0);
  EXPECT_EQ(g.SetFrozenRows(-1), 0);
  EXPECT_EQ(g.frozenRows, 0);
  EXPECT_EQ(g.SetFrozenRows(4), 1);
  EXPECT_EQ(g.topRow, 5);
  EXPECT_EQ(g.SetFrozenCols(4), 0);
  ExpectConsistent(g);
}

TEST(Structure, FrozenPutWithSameValueMovesCurrentCellOn) {
  RecordingLattix g;
  LoadGrid(g, 4, 3);
  g.topRow = 2;
  // A put of the present value is not skipped: it returns 1, sets topRow back to the first
  // scrolling row and moves the current cell on to column 1, with events.
  EXPECT_EQ(g.SetFrozenRows(0), 1);
  EXPECT_EQ(g.topRow, 0);
  EXPECT_EQ(g.Log(), (Log{"BeforeCurChange 0 1", "AfterCurChange 0 1", "AfterSelChange"}));
}

TEST(Structure, AddRowsChangesNothingElse) {
  RecordingLattix g;
  LoadGrid(g, 4, 2, 1, 0, 1);
  Label(g);
  g.SetCurrentCell(2, 1);
  g.ClearLog();
  g.AddRows(2);
  EXPECT_EQ(RowOrder(g), (std::vector<int>{0, 1, 2, 0, 0, 3}));
  EXPECT_EQ(g.currentRow, 2);
  EXPECT_TRUE(g.Log().empty());
  g.AddCols(1);
  EXPECT_EQ(g.cols, 3);
  g.AddRows(0);
  g.AddRows(-3);
  EXPECT_EQ(g.rows, 6);
  ExpectConsistent(g);
}

TEST(Structure, InsertRowsIntoBands) {
  RecordingLattix g;
  LoadGrid(g, 5, 2, 1, 0, 1);
  g.SetCurrentCell(2, 0);
  g.ClearLog();
  g.InsertRows(0, 2, 0);
  EXPECT_EQ(g.headerRows, 3);
  EXPECT_EQ(g.currentRow, 3);  // row 2 became a header row: down to the next selectable
  EXPECT_EQ(g.topRow, 3);
  EXPECT_EQ(g.Log(), (Log{"BeforeCurChange 3 0", "AfterCurChange 3 0", "AfterSelChange"}));
  ExpectConsistent(g);

  RecordingLattix f;
  LoadGrid(f, 4, 2, 0, 0, 1);
  Label(f);
  f.InsertRows(4, 1, 0);  // appended: the new row becomes the footer row
  // The footer count does not grow here, so the record labelled 3 stops being the footer and
  // becomes a body row.
  EXPECT_EQ(f.footerRows, 1);
  EXPECT_EQ(RowOrder(f), (std::vector<int>{0, 1, 2, 3, 0}));
  ExpectConsistent(f);
}

TEST(Structure, InsertRowsWithMoveKeepsTheCurrentRecord) {
  RecordingLattix g;
  LoadGrid(g, 6, 2);
  g.SetCurrentCell(3, 1);
  // With the last argument 1 the current cell follows its record past the insertion: 3 + 2 = 5.
  g.InsertRows(2, 2, 1);
  EXPECT_EQ(g.currentRow, 5);
  g.InsertRows(2, 1, 0);
  EXPECT_EQ(g.currentRow, 5);  // nMove 0: the index stays
  ExpectConsistent(g);
}

TEST(Structure, InsertAndBlockMovesRefuseBadIndexes) {
  RecordingLattix g;
  LoadGrid(g, 4, 3);
  Label(g);
  g.InsertRows(-1, 1, 0);
  g.InsertCols(0, -2, 0);
  g.UpRow(-1, 2);
  g.UpRow(2, 5);     // past the last row
  g.DownRow(2, 0);
  g.MoveLeft(1, 9);  // past the last column
  g.MoveRight(-2, 1);
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.cols, 3);
  EXPECT_EQ(RowOrder(g), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ColOrder(g), (std::vector<int>{0, 1, 2}));
  ExpectConsistent(g);
}

TEST(Structure, RowAndColumnMoves) {
  // index and count name a block that moves by one place, so its neighbour jumps over it: moving
  // rows 1 and 2 down turns 0,1,2,3 into 0,3,1,2. A block already at the edge stays where it is.
  struct Case {
    bool rowsAxis;
    bool down;
    int index, count;
    std::vector<int> order;
  } cases[] = {
      {true, true, 1, 2, {0, 3, 1, 2}},  {true, false, 2, 2, {0, 2, 3, 1}},
      {true, false, 0, 2, {0, 1, 2, 3}}, {true, true, 2, 2, {0, 1, 2, 3}},
      {false, true, 1, 2, {0, 3, 1, 2}}, {false, false, 2, 2, {0, 2, 3, 1}},
      {false, false, 0, 2, {0, 1, 2, 3}}, {false, true, 2, 2, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    RecordingLattix g;
    LoadGrid(g, 4, 4);
    Label(g);
    g.table.GetRow(1).rowEditable = 17;
    g.table.GetColInfo(1).colEditable = 17;
    if (c.rowsAxis) c.down ? g.DownRow(c.index, c.count) : g.UpRow(c.index, c.count);
    else c.down ? g.MoveRight(c.index, c.count) : g.MoveLeft(c.index, c.count);
    auto order = c.rowsAxis ? RowOrder(g) : ColOrder(g);
    EXPECT_EQ(order, c.order) << c.rowsAxis << c.down << c.index;
    // Records carry their attributes and texts with them.
    for (int i = 0; i < 4; ++i) {
      if (c.rowsAxis) {
        EXPECT_EQ(g.table.GetCell(i, 2).text, std::to_string(order[i]) + ":2");
        EXPECT_EQ(g.table.GetRow(i).rowEditable, order[i] == 1 ? 17 : -1);
      } else {
        EXPECT_EQ(g.table.GetCell(2, i).text, "2:" + std::to_string(order[i]));
        EXPECT_EQ(g.table.GetColInfo(i).colEditable, order[i] == 1 ? 17 : -1);
      }
    }
    EXPECT_TRUE(g.Log().empty());
  }
}

TEST(Structure, RemoveRowsInsideOneBandOnly) {
  RecordingLattix g;
  LoadGrid(g, 8, 2, 1, 0, 2);
  Label(g);
  // Body rows are 1 to 5 and footer rows 6 and 7, so a removal of rows 4 to 6 crosses the border
  // and is refused as a whole.
  g.RemoveRows(4, 3, 0);  // body into the footer: nothing
  EXPECT_EQ(g.rows, 8);
  g.RemoveRows(6, 2, 0);
  EXPECT_EQ(g.footerRows, 0);
  EXPECT_EQ(g.rows, 6);
  g.RemoveRows(0, 1, 0);
  EXPECT_EQ(g.headerRows, 0);
  EXPECT_EQ(RowOrder(g), (std::vector<int>{1, 2, 3, 4, 5}));
  ExpectConsistent(g);
}

TEST(Structure, RemoveBodyRowsWithMove) {
  RecordingLattix g;
  LoadGrid(g, 8, 2, 1, 0, 1, 0, 4);
  g.SetCurrentCell(5, 1);
  g.ClearLog();
  // Rows 2 to 4 lie above the current row, so its index falls to 5 - 3 = 2, and the events are
  // raised though the record is the same. Five rows remain, which leaves 5 - 1 - 1 = 3 for the
  // frozen band.
  g.RemoveRows(2, 3, 1);
  EXPECT_EQ(g.currentRow, 2);
  EXPECT_EQ(g.frozenRows, 3);  // header + frozen + footer fit the table again
  EXPECT_EQ(g.Log(), (Log{"BeforeCurChange 2 1", "AfterCurChange 2 1", "AfterSelChange"}));
  ExpectConsistent(g);
}

TEST(Structure, RemovalClipsMergesGroupsAndSelection) {
  RecordingLattix g;
  LoadGrid(g, 8, 6);
  g.multiSelect = 2;
  g.MergeCells(5, 1, 7, 2, 1);
  g.MergeCells(1, 1, 2, 2, 1);
  g.Grouping(6, 0, 7, 0);
  g.Grouping(0, 3, 1, 3);
  g.selection.RemoveAllAreas();
  g.selection.AddArea(grid::kAreaCells, 3, 3);
  g.selection.SetCurrentAreaEnd(grid::kAreaCells, 7, 5);
  g.selection.AddArea(grid::kAreaCells, 7, 0);
  // Rows 4 to 7 go. The selection 3,3-7,5 is cut to row 3, while the merge, the group and the area
  // at (7,0) that lie wholly in those rows disappear.
  g.RemoveRows(4, 4, 0);
  EXPECT_EQ(g.merges.Count(), 1);
  EXPECT_EQ(g.radioGroups.Count(), 1);
  ASSERT_EQ(g.selection.Count(), 1);
  EXPECT_EQ(g.selection.Area(0).row2, 3);
  ExpectConsistent(g);

  // The merge 1,1-2,2 loses just column 2, yet it is dropped rather than cut down to column 1; the
  // selection above was clipped instead.
  g.RemoveCols(2, 4, 0);
  EXPECT_EQ(g.merges.Count(), 0);
  EXPECT_EQ(g.radioGroups.Count(), 0);
  ExpectConsistent(g);
}

TEST(Structure, RemoveColsSearchesAlongTheRow) {
  RecordingLattix g;
  LoadGrid(g, 3, 6, 0, 1, 0, 1);
  g.SetCurrentCell(1, 4);
  // The search goes on to the right from index 4, now the footer, and finds no body column; it
  // does not turn back to column 3.
  g.RemoveCols(4, 1, 0);  // the current column became the footer column
  EXPECT_EQ(g.currentRow, -1);
  RecordingLattix h;
  LoadGrid(h, 3, 6, 0, 1, 0, 1);
  h.SetCurrentCell(1, 2);
  h.RemoveCols(1, 1, 1);
  EXPECT_EQ(h.currentCol, 1);
  ExpectConsistent(h);
}

TEST(Structure, LayoutOnlyWithAWindowUnlessAsked) {
  RecordingLattix g;
  FakePorts ports;
  ports.host.hasWindow = false;
  ports.AttachTo(g);
  LoadGrid(g, 4, 2);
  g.SetRows(5);
  EXPECT_EQ(g.layoutRequests, 0);
  g.AddRows(1);  // relays out even without a window
  EXPECT_EQ(g.lastLayoutFlags, 15);
  ports.host.hasWindow = true;
  int before = ports.host.invalidations;
  // The flags grow from 7 to 15 once a header font is in use, so useHeaderFont has to be set
  // before the second call.
  g.SetHeaderRows(1);
  EXPECT_EQ(g.lastLayoutFlags, 7);
  g.useHeaderFont = 1;
  g.SetHeaderRows(2);
  EXPECT_EQ(g.lastLayoutFlags, 15);
  g.UpRow(2, 1);
  EXPECT_GT(ports.host.invalidations, before);
}

TEST(Structure, StructureChangesCancelAnOpenEdit) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 4, 2);
  g.editing = 1;
  g.editRow = 1;
  g.editCol = 1;
  g.focus = 1;
  // Row 1 survives a growth to six rows, but SetRows ends the edit regardless, unlike the inserts
  // and moves in the next test, which carry it along.
  g.SetRows(6);
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(g.LogOf("FinishEdit"), (Log{"FinishEdit 1 1"}));
  EXPECT_EQ(ports.editors.calls, (Log{"hide 102"}));
}

}  // namespace

namespace {

// An open edit must never end up on another record or outside the table.
TEST(Structure, OpenEditFollowsItsRecord) {
  // The edit starts on record 3. Two rows inserted at 1 push it to 5, two removed at 0 pull it to
  // 1, and moving row 2 down brings it up to 2. Removing rows 2 to 4 takes its record away, and
  // FinishEdit then names the old position.
  struct Case {
    const char* what;
    std::function<void(RecordingLattix&)> op;
    int editRow;  // -1: the edit was cancelled
  } cases[] = {
      {"insert above", [](RecordingLattix& g) { g.InsertRows(1, 2, 0); }, 5},
      {"insert below", [](RecordingLattix& g) { g.InsertRows(4, 1, 0); }, 3},
      {"remove above", [](RecordingLattix& g) { g.RemoveRows(0, 2, 0); }, 1},
      {"remove it", [](RecordingLattix& g) { g.RemoveRows(2, 3, 0); }, -1},
      {"move it down", [](RecordingLattix& g) { g.DownRow(3, 1); }, 4},
      {"move the row above it down", [](RecordingLattix& g) { g.DownRow(2, 1); }, 2},
      {"move it up in a block", [](RecordingLattix& g) { g.UpRow(2, 2); }, 2},
  };
  for (const auto& c : cases) {
    RecordingLattix g;
    LoadGrid(g, 6, 2);
    Label(g);
    g.editing = 1;
    g.editRow = 3;
    g.editCol = 1;
    c.op(g);
    if (c.editRow < 0) {
      EXPECT_EQ(g.editing, 0) << c.what;
      EXPECT_EQ(g.LogOf("FinishEdit"), (Log{"FinishEdit 3 1"})) << c.what;
    } else {
      EXPECT_EQ(g.editing, 1) << c.what;
      EXPECT_EQ(g.editRow, c.editRow) << c.what;
      EXPECT_EQ(g.GetRowLongData(g.editRow), 3) << c.what;  // the same record
    }
  }
}

}  // namespace

namespace {

TEST(Structure, ShrinkingCountsClipAreas) {
  // The merge 3,3-5,5 reaches outside in each case and is dropped whole, even with Rows 4, where
  // its row 3 remains. The group in column 4 spans rows 0 to 3, so it survives Rows 4 but not
  // three columns. The selection 2,2-5,5 is clipped and kept.
  struct Case {
    const char* what;
    std::function<void(RecordingLattix&)> op;
    int merges, groups, selectionAreas;
  } cases[] = {
      {"Rows", [](RecordingLattix& g) { g.SetRows(4); }, 1, 1, 1},
      {"Cols", [](RecordingLattix& g) { g.SetCols(3); }, 1, 0, 1},
      {"reload", [](RecordingLattix& g) {
         g.rows = 3;
         g.cols = 3;
         g.InitializeGrid();
       }, 1, 0, 1},
  };
  for (const auto& c : cases) {
    RecordingLattix g;
    LoadGrid(g, 6, 6);
    g.MergeCells(0, 0, 1, 1, 1);
    g.MergeCells(3, 3, 5, 5, 1);
    g.Grouping(0, 4, 3, 4);
    g.selection.RemoveAllAreas();
    g.selection.AddArea(grid::kAreaCells, 2, 2);
    g.selection.SetCurrentAreaEnd(grid::kAreaCells, 5, 5);
    c.op(g);
    EXPECT_EQ(g.merges.Count(), c.merges) << c.what;
    EXPECT_EQ(g.radioGroups.Count(), c.groups) << c.what;
    EXPECT_EQ(g.selection.Count(), c.selectionAreas) << c.what;
    ExpectConsistent(g);
  }
}

}  // namespace
