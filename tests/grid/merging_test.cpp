/*
 * Exercises how a grid joins neighbouring cells into areas, and two features beside it: radio
 * groups and the edit settings. The merging tests load a small grid, put texts in, set merge modes
 * or merge cells explicitly, then compare the resulting list as strings through a shared helper.
 * The leading number in such a string is 1 for a run along a row, 2 for a run down a column and 3
 * for an explicit merge. List order is part of what is compared. The radio tests write cell values
 * directly and then ask the grid to clear the rest of the group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;
using Log = std::vector<std::string>;

// The merge list as "kind:r1,c1-r2,c2" entries in list order.
std::vector<std::string> Areas(const grid::CZMerge& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) {
    const auto& a = list.Area(i);
    out.push_back(std::to_string(a.kind) + ":" + std::to_string(a.row1) + "," +
                  std::to_string(a.col1) + "-" + std::to_string(a.row2) + "," +
                  std::to_string(a.col2));
  }
  return out;
}

void FillRow(RecordingLattix& g, int row, const std::vector<std::string>& texts) {
  for (size_t c = 0; c < texts.size(); ++c) PutText(g, row, static_cast<int>(c), texts[c]);
}
void FillCol(RecordingLattix& g, int col, const std::vector<std::string>& texts) {
  for (size_t r = 0; r < texts.size(); ++r) PutText(g, static_cast<int>(r), col, texts[r]);
}

// A run needs at least two equal, non-empty texts, so the lone "A" after the gap in the second
// case yields no area. The setter still returns 1 when the row produces no area, because the mode
// itself was accepted.
TEST(Merging, RowRunsOfEqualTexts) {
  struct Case {
    std::vector<std::string> texts;
    std::vector<std::string> areas;
  } cases[] = {
      {{"A", "A", "B", "B", "B", "C"}, {"1:0,0-0,1", "1:0,2-0,4"}},
      {{"A", "A", "", "A", "x", "y"}, {"1:0,0-0,1"}},
      {{"", "", "", "", "", ""}, {}},
      {{"a", "A", "a", "A", "a", "A"}, {}},  // case-sensitive
      {{"Q", "Q", "Q", "Q", "Q", "Q"}, {"1:0,0-0,5"}},
  };
  for (const auto& c : cases) {
    RecordingLattix g;
    LoadGrid(g, 1, 6);
    FillRow(g, 0, c.texts);
    EXPECT_EQ(g.SetMergeRow(0, 1), 1);
    EXPECT_EQ(Areas(g.merges), c.areas);
  }
}

TEST(Merging, RunsDoNotCrossBandBoundaries) {
  RecordingLattix g;
  LoadGrid(g, 1, 6, 0, 1, 0, 1, 0, 2);  // header 0, frozen 1-2, scrollable 3-4, footer 5
  // Both pairs that straddle a boundary stay apart: the "A" cells in columns 0 and 1, and the "B"
  // cells in columns 2 and 3. Of the four "B" cells only columns 3 and 4 share a band.
  FillRow(g, 0, {"A", "A", "B", "B", "B", "B"});
  g.SetMergeRow(0, 1);
  EXPECT_EQ(Areas(g.merges), (std::vector<std::string>{"1:0,3-0,4"}));
}

TEST(Merging, NestedColumnRunsFollowTheColumnToTheLeft) {
  RecordingLattix g;
  LoadGrid(g, 5, 2);
  FillCol(g, 0, {"X", "X", "X", "Y", "Y"});
  FillCol(g, 1, {"a", "a", "b", "b", "b"});
  g.SetMergeCol(0, 1);
  // Mode 2 also breaks a run where the column to the left breaks. The "b" cells in rows 2 to 4 are
  // cut between rows 2 and 3, where "X" turns to "Y"; row 2 is then alone and gets no area.
  g.SetMergeCol(1, 2);
  EXPECT_EQ(Areas(g.merges),
            (std::vector<std::string>{"2:0,0-2,0", "2:3,0-4,0", "2:0,1-1,1", "2:3,1-4,1"}));
  // Mode 1 ignores the column to the left.
  g.SetMergeCol(1, 1);
  EXPECT_EQ(Areas(g.merges),
            (std::vector<std::string>{"2:0,0-2,0", "2:3,0-4,0", "2:0,1-1,1", "2:2,1-4,1"}));
}

TEST(Merging, MergeSettersIgnoreBadValues) {
  RecordingLattix g;
  LoadGrid(g, 2, 2);
  // Refused are a mode of 3, a row past the end and a negative column; reading a row outside the
  // grid gives 0.
  EXPECT_EQ(g.SetMergeRow(0, 3), 0);
  EXPECT_EQ(g.SetMergeRow(5, 1), 0);
  EXPECT_EQ(g.SetMergeCol(-1, 1), 0);
  EXPECT_EQ(g.GetMergeRow(0), 0);
  EXPECT_EQ(g.GetMergeRow(9), 0);
  EXPECT_EQ(g.SetMergeCol(1, 2), 1);
  EXPECT_EQ(g.GetMergeCol(1), 2);
}

TEST(Merging, TextChangeRebuildsFollowingNestedColumns) {
  RecordingLattix g;
  LoadGrid(g, 3, 3);
  FillCol(g, 0, {"X", "X", "X"});
  FillCol(g, 1, {"a", "a", "a"});
  FillCol(g, 2, {"k", "k", "k"});
  g.SetMergeCol(0, 1);
  g.SetMergeCol(1, 2);
  g.SetMergeCol(2, 2);
  EXPECT_EQ(Areas(g.merges),
            (std::vector<std::string>{"2:0,0-2,0", "2:0,1-2,1", "2:0,2-2,2"}));
  // "Z" leaves no two equal neighbours in column 0. Column 1 depends on column 0 and column 2 on
  // column 1, so both lose their areas although their own texts are unchanged.
  PutText(g, 1, 0, "Z");
  g.RebuildMergesAfterTextChange(1, 0);
  EXPECT_TRUE(Areas(g.merges).empty());
}

TEST(Merging, ExplicitMergesReplaceEachOther) {
  RecordingLattix g;
  LoadGrid(g, 5, 5);
  g.MergeCells(1, 1, 2, 2, 1);
  g.MergeCells(3, 3, 2, 2, 1);  // corners in either order; the first area had a corner inside
  EXPECT_EQ(Areas(g.merges), (std::vector<std::string>{"3:2,2-3,3"}));
  g.MergeCells(0, 0, 1, 1, 0);  // no explicit corner inside: nothing
  EXPECT_EQ(Areas(g.merges).size(), 1u);
  g.MergeCells(0, 0, 9, 9, 1);  // a corner outside the table: ignored
  EXPECT_EQ(Areas(g.merges).size(), 1u);
  // With a last argument of 0 the call removes areas instead of adding one. The range 3,3 to 4,4
  // holds the corner (3,3) of the remaining area, which is enough to drop it whole.
  g.MergeCells(3, 3, 4, 4, 0);
  EXPECT_TRUE(Areas(g.merges).empty());
}

TEST(Merging, CellsUnderAMergeAreNotShownAndNotSelectable) {
  RecordingLattix g;
  LoadGrid(g, 4, 4);
  g.MergeCells(1, 1, 2, 2, 1);
  int r1, c1, r2, c2;
  ASSERT_TRUE(g.merges.FindArea(2, 2, r1, c1, r2, c2));
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(c2, 2);
  // The drawn marks must be reset before a pass, since the first cell marked in an area decides
  // the answer for its other cells.
  g.merges.ResetDrawn();
  EXPECT_FALSE(g.merges.MarkDrawn(1, 1));  // drawn here
  EXPECT_TRUE(g.merges.MarkDrawn(2, 1));   // already drawn
  EXPECT_TRUE(g.merges.IsShownCell(1, 1));
  EXPECT_FALSE(g.merges.IsShownCell(2, 2));
  EXPECT_EQ(g.IsCellSelectable(2, 2), 0);
  EXPECT_EQ(g.IsCellSelectable(1, 1), 1);
  int r, c;
  g.SetCurrentCell(3, 2);
  // Going up from row 3 in column 2, rows 2 and 1 both lie under the merge without being its first
  // cell, so the search ends at row 0.
  ASSERT_TRUE(g.FindCellUp(3, 2, 0, r, c));
  EXPECT_EQ(r, 0);  // passes over the covered cells
}

TEST(Merging, LineMergeQueries) {
  RecordingLattix g;
  LoadGrid(g, 2, 5);
  FillRow(g, 0, {"A", "A", "A", "B", "B"});
  g.SetMergeRow(0, 1);
  EXPECT_FALSE(g.merges.IsInLineMerge(1, 0, 0));  // first cell of the run
  EXPECT_TRUE(g.merges.IsInLineMerge(1, 0, 2));
  // Column 4 belongs to the second run, columns 3 to 4, and is not its first cell.
  EXPECT_TRUE(g.merges.IsInLineMerge(1, 0, 4));
  // The first argument selects the kind, so a row run is not found when asking for kind 2.
  EXPECT_FALSE(g.merges.IsInLineMerge(2, 0, 2));
}

TEST(Merging, BandChangesDropTheirAreas) {
  RecordingLattix g;
  LoadGrid(g, 8, 3, 3, 0, 3);
  g.MergeCells(0, 0, 1, 1, 1);
  g.MergeCells(1, 1, 2, 2, 1);  // replaces the first: its last corner is inside
  // This range holds no corner of the area 1,1 to 2,2, so both stay in the list until the header
  // shrinks.
  g.MergeCells(0, 0, 0, 1, 1);
  g.Grouping(6, 0, 7, 0);
  g.SetHeaderRows(2);  // areas ending in row 2 go
  EXPECT_EQ(Areas(g.merges), (std::vector<std::string>{"3:0,0-0,1"}));
  // The footer held rows 5 to 7 and now keeps only row 7. The radio group starting in row 6 is
  // dropped by the same rule as merged areas.
  g.SetFooterRows(1);  // areas starting in rows 5-6 go
  EXPECT_EQ(g.radioGroups.Count(), 0);
}

TEST(Merging, InsertedRowsLeaveAreasOnTheirNumbers) {
  RecordingLattix g;
  LoadGrid(g, 4, 3);
  g.MergeCells(1, 0, 2, 1, 1);
  // The area keeps rows 1 to 2 after the insertion rather than moving down with the cells it
  // covered.
  g.InsertRows(0, 1, 0);
  EXPECT_EQ(Areas(g.merges), (std::vector<std::string>{"3:1,0-2,1"}));
}

TEST(RadioGroups, TurningOnClearsTheOtherCellOfTheGroup) {
  RecordingLattix g;
  LoadGrid(g, 4, 3);
  for (int r = 0; r < 4; ++r) g.table.GetCell(r, 1).type = grid::kCellRadio;
  g.Grouping(0, 1, 1, 1);
  g.Grouping(3, 1, 0, 1);  // corners in either order
  g.Grouping(0, 0, 9, 9);  // outside: ignored
  EXPECT_EQ(g.radioGroups.Count(), 2);
  // Cell (0, 1) is in both groups. Its first group, rows 0 to 1, has no other cell on, so the
  // search goes on to the second, rows 0 to 3, and finds row 2.
  g.table.GetCell(2, 1).value = 1;
  g.textChangeEvent = 1;
  g.table.GetCell(0, 1).value = 1;  // turned on by the toggle
  g.ClearRadioGroup(0, 1);
  EXPECT_EQ(g.table.GetCell(2, 1).value, 0);
  EXPECT_EQ(g.Log(), (Log{"BeforeTextChange 2 1 0", "AfterTextChange 2 1"}));

  g.ClearLog();
  // With the event switched off the cell is still cleared, but nothing is logged.
  g.textChangeEvent = 0;
  g.table.GetCell(1, 1).value = 1;
  g.table.GetCell(3, 1).value = 1;
  g.ClearRadioGroup(1, 1);  // the first group holding it has cell (0, 1) on
  EXPECT_EQ(g.table.GetCell(0, 1).value, 0);
  // Clearing stops at the first group with another cell on, so row 3 stays on although the second
  // group also holds it.
  EXPECT_EQ(g.table.GetCell(3, 1).value, 1);
  EXPECT_TRUE(g.Log().empty());
}

TEST(RadioGroups, OnlyRadioCellsInForceAreCleared) {
  RecordingLattix g;
  LoadGrid(g, 3, 2, 1);
  g.table.GetColInfo(0).type = grid::kCellRadio;
  // The cell's own type overrides the column's radio type, while row 2 has none set and takes the
  // column's.
  g.table.GetCell(1, 0).type = grid::kCellCheckValue;
  g.table.GetCell(1, 0).value = 1;
  g.table.GetCell(2, 0).value = 1;
  g.Grouping(0, 0, 2, 0);
  g.ClearRadioGroup(0, 0);
  EXPECT_EQ(g.table.GetCell(1, 0).value, 1);  // a check box, not a radio cell
  EXPECT_EQ(g.table.GetCell(2, 0).value, 0);
}

}  // namespace

namespace {

TEST(EditMembers, AutoEditAndCancelButton) {
  gridtest::RecordingLattix g;
  // A setter returns 1 only when the stored value changes: 2 is refused, and setting 1 again gives
  // 0.
  EXPECT_EQ(g.SetAutoEdit(2), 0);
  EXPECT_EQ(g.SetAutoEdit(1), 1);
  EXPECT_EQ(g.SetAutoEdit(1), 0);
  EXPECT_EQ(g.SetCancelButton(0x1'8000'0001LL), 1);  // a pointer-sized handle, kept whole
  EXPECT_EQ(g.GetCancelButton(), 0x1'8000'0001LL);
  EXPECT_EQ(g.SetCancelButton(0x1'8000'0001LL), 0);
  EXPECT_EQ(g.SetCancelButton(0x8000'0001LL), 1);  // the same low bits, another handle
  EXPECT_EQ(g.Editting(), 0);
}

}  // namespace
