/*
 * Checks how the current cell moves through a small grid and what is left when no cell can be
 * current. Step wraps FindNextCell, which only looks for a target, so the walks leave the grid's
 * current cell alone. ValidateCurrentCell, in the last test, does change it, along with the
 * selection and the recorded events.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;
using Cell = std::pair<int, int>;

// Returns (-9, -9) when there is no next cell, a pair that neither a real cell nor the "no current
// cell" value -1 can equal.
Cell Step(RecordingLattix& g, Cell from, int dir, int cyclic, int ctrl = 0) {
  int r, c;
  if (!g.FindNextCell(from.first, from.second, dir, cyclic, ctrl, r, c)) return {-9, -9};
  return {r, c};
}

TEST(Steps, RowWiseWrapsOnlyWhenCyclic) {
  RecordingLattix g;
  LoadGrid(g, 3, 3);
  EXPECT_EQ(Step(g, {0, 2}, grid::kStepNextByRow, 0), Cell(-9, -9));
  EXPECT_EQ(Step(g, {0, 2}, grid::kStepNextByRow, 1), Cell(1, 0));
  EXPECT_EQ(Step(g, {2, 2}, grid::kStepNextByRow, 1), Cell(-9, -9));  // no wrap to the first cell
  EXPECT_EQ(Step(g, {1, 0}, grid::kStepPrevByRow, 1), Cell(0, 2));
  // Stepping by column runs down first: from the bottom of column 0 it goes on at the top of
  // column 1.
  EXPECT_EQ(Step(g, {2, 0}, grid::kStepNextByCol, 1), Cell(0, 1));
  EXPECT_EQ(Step(g, {0, 1}, grid::kStepPrevByCol, 1), Cell(2, 0));
}

TEST(Steps, TabInsideASelectionCycles) {
  RecordingLattix g;
  LoadGrid(g, 5, 5);
  g.selection.RemoveAllAreas();
  g.selection.AddArea(grid::kAreaCells, 1, 1);
  g.selection.SetCurrentAreaEnd(grid::kAreaCells, 2, 2);
  Cell at{1, 1};
  std::vector<Cell> seen;
  // Each step starts from the cell the last one found. The walk stays inside rows and columns 1 to
  // 2 and returns to (1, 1) even with cyclic 0.
  for (int i = 0; i < 4; ++i) seen.push_back(at = Step(g, at, grid::kStepNextByRow, 0));
  EXPECT_EQ(seen, (std::vector<Cell>{{1, 2}, {2, 1}, {2, 2}, {1, 1}}));
  // No qualifying cell in the selection: the walk ends.
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) g.table.GetCell(r, c).enable = 0;
  EXPECT_EQ(Step(g, {1, 1}, grid::kStepNextByRow, 1), Cell(-9, -9));
}

TEST(Steps, SkipUneditableAndCtrlRuns) {
  RecordingLattix g;
  LoadGrid(g, 1, 5);
  const char* texts[] = {"a", "b", "", "c", "d"};
  for (int c = 0; c < 5; ++c) PutText(g, 0, c, texts[c]);
  EXPECT_EQ(Step(g, {0, 0}, grid::kStepRight, 0, 1), Cell(0, 1));
  // With Ctrl, a step goes to the end of the filled run, or over a gap to the next filled cell:
  // from "b" in column 1 it passes the empty column 2 and stops at "c" in column 3.
  EXPECT_EQ(Step(g, {0, 1}, grid::kStepRight, 0, 1), Cell(0, 3));
  EXPECT_EQ(Step(g, {0, 3}, grid::kStepRight, 0, 1), Cell(0, 4));
  EXPECT_EQ(Step(g, {0, 4}, grid::kStepRight, 0, 1), Cell(-9, -9));
  EXPECT_EQ(Step(g, {0, 0}, grid::kStepLeft, 0, 1), Cell(-9, -9));

  g.skipUneditableCell = 1;
  g.editable = 0x1F;
  g.table.GetCell(0, 1).editable = 0;
  EXPECT_EQ(Step(g, {0, 0}, grid::kStepRight, 0), Cell(0, 2));
  EXPECT_EQ(Step(g, {0, 0}, grid::kStepRight, 0, 1), Cell(0, 1));  // Ctrl ignores editability
}

TEST(Steps, ValidateWithoutCellsClearsTheSelection) {
  RecordingLattix g;
  LoadGrid(g, 3, 3);
  g.selectCellType = 1;  // headers only, and there are none
  g.ValidateCurrentCell(grid::kStepNextByRow, g.currentRow, g.currentCol);
  EXPECT_EQ(g.currentRow, -1);
  EXPECT_EQ(g.selection.Count(), 0);
  EXPECT_EQ(g.Log(), (std::vector<std::string>{"BeforeCurChange -1 -1", "AfterCurChange -1 -1",
                                               "AfterSelChange"}));
  g.selectCellType = 4;
  g.ClearLog();
  // The direction is up, but with no current cell there is nothing to step from, so (0, 0) itself
  // is tried and taken.
  g.ValidateCurrentCell(grid::kStepUp, -1, -1);  // no current cell: from (0, 0) itself
  EXPECT_EQ(g.currentRow, 0);
  EXPECT_EQ(g.currentCol, 0);
  EXPECT_EQ(g.selection.Count(), 1);
}

}  // namespace
