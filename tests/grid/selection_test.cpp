/*
 * Checks how clicks, host calls and changed settings affect the selected areas, the current cell
 * and the events a grid reports. A test builds a RecordingLattix, loads it with LoadGrid, drives
 * it through calls such as SelectCellArea or SelectCells, and reads the outcome back through
 * Current and Areas as plain values. Event checks compare the log, so it is cleared after set-up
 * calls that would add to it. Order matters for settings too, because changing SelectMode or
 * MultiSelect resets the selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingLattix;
using Cell = std::pair<int, int>;

Cell Current(const grid::CZLattix& g) { return {g.currentRow, g.currentCol}; }

// The areas as GetSelectedAreas reports them: "top,left-bottom,right kind".
std::vector<std::string> Areas(const grid::CZLattix& g) {
  const int n = g.GetSelectedAreaCount();
  std::vector<int32_t> r1(n), c1(n), r2(n), c2(n), kind(n);
  EXPECT_EQ(g.GetSelectedAreas(r1.data(), c1.data(), r2.data(), c2.data(), kind.data(), n), n);
  std::vector<std::string> out;
  // The trailing kind is 0 for a block of cells, 1 for whole rows, 2 for whole columns and 3 for
  // the whole table, as the cases below show.
  for (int i = 0; i < n; ++i)
    out.push_back(std::to_string(r1[i]) + "," + std::to_string(c1[i]) + "-" + std::to_string(r2[i]) +
                  "," + std::to_string(c2[i]) + " " + std::to_string(kind[i]));
  return out;
}

// 6 x 6: one header row and column, one footer row and column, body
// rows and columns 1 to 4.
void LoadBanded(grid::CZLattix& g, int packSelect) {
  LoadGrid(g, 6, 6, 1, 1, 1, 1);
  g.PutMultiSelect(1);
  g.PutPackSelect(packSelect);
}

TEST(ClickRule, HeaderFooterAndCornerClicks) {
  struct Case {
    const char* name;
    int packSelect;
    Cell click;
    int selected;
    std::string area;  // when selected
    Cell current;
  };
  // PackSelect works as two bits: 1 lets header clicks select, 2 footer clicks, and a corner where
  // a header meets a footer needs both. The area of a whole column includes its header and footer,
  // but the current cell goes to a body cell: clicking (0,3) gives current (1,3), while the footer
  // (5,2) gives (4,2). The bottom-left corner (5,0) leads to (4,4), not to column 1.
  const Case cases[] = {
      {"column header, PackSelect 1", 1, {0, 3}, 1, "0,3-5,3 2", {1, 3}},
      {"column header, PackSelect 0", 0, {0, 3}, 0, "", {2, 2}},
      {"row header, PackSelect 1", 1, {3, 0}, 1, "3,0-3,5 1", {3, 1}},
      {"top-left corner, PackSelect 1", 1, {0, 0}, 1, "0,0-5,5 3", {1, 1}},
      {"top-right corner, PackSelect 1", 1, {0, 5}, 0, "", {2, 2}},
      {"top-right corner, PackSelect 3", 3, {0, 5}, 1, "0,0-5,5 3", {1, 4}},
      {"bottom-left corner, PackSelect 1", 1, {5, 0}, 0, "", {2, 2}},
      {"bottom-left corner, PackSelect 3", 3, {5, 0}, 1, "0,0-5,5 3", {4, 4}},
      {"bottom-right corner, PackSelect 2", 2, {5, 5}, 1, "0,0-5,5 3", {4, 4}},
      {"row footer, PackSelect 2", 2, {3, 5}, 1, "3,0-3,5 1", {3, 4}},
      {"column footer, PackSelect 2", 2, {5, 2}, 1, "0,2-5,2 2", {4, 2}},
      {"column header, PackSelect 2", 2, {0, 3}, 0, "", {2, 2}},
      {"body cell", 1, {4, 4}, 1, "4,4-4,4 0", {4, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordingLattix g;
    LoadBanded(g, k.packSelect);
    // Starting at (2,2), which no case clicks, makes a refused click visible: area and current
    // cell stay there and the log stays empty.
    g.SelectCell(2, 2);
    g.ClearLog();
    EXPECT_EQ(g.SelectCellArea(k.click.first, k.click.second, 0, 1), k.selected);
    EXPECT_EQ(Current(g), k.current);
    if (k.selected) {
      EXPECT_EQ(Areas(g), std::vector<std::string>{k.area});
      EXPECT_EQ(g.LogOf("AfterSelChange").size(), 1u);
    } else {
      EXPECT_EQ(Areas(g), std::vector<std::string>{"2,2-2,2 0"});
      EXPECT_TRUE(g.Log().empty());
    }
  }
}

TEST(ClickRule, HeaderClickNeedsMultiSelectAndBodyCells) {
  // SelectCellType is a bit set in which 4 admits body cells and 1 header cells. The pair {0, 4}
  // takes away MultiSelect; {1, 5} keeps it but lets the header cell (0,3) be current itself, so
  // the current cell does not drop to (1,3).
  for (auto [multi, cellType] : {std::pair{0, 4}, std::pair{1, 5}}) {
    RecordingLattix g;
    LoadBanded(g, 1);
    g.PutMultiSelect(multi);
    g.PutSelectCellType(cellType);
    g.SelectCell(2, 2);
    // With header cells selectable the header cell itself becomes current
    // and its column is selected; without MultiSelect the click selects
    // nothing.
    const int selected = g.SelectCellArea(0, 3, 0, 1);
    if (cellType & 1) {
      EXPECT_EQ(selected, 1);
      EXPECT_EQ(Current(g), Cell(0, 3));
      EXPECT_EQ(Areas(g), std::vector<std::string>{"0,3-5,3 2"});
    } else {
      EXPECT_EQ(selected, 0);
      EXPECT_EQ(Current(g), Cell(2, 2));
    }
  }
}

TEST(ClickRule, SelectModeTurnsCellClicksIntoRowsOrColumns) {
  RecordingLattix g;
  LoadGrid(g, 5, 4);
  g.PutSelectMode(2);
  g.SelectCell(2, 1);
  EXPECT_EQ(Areas(g), std::vector<std::string>{"2,0-2,3 1"});
  g.PutSelectMode(3);
  g.SelectCell(3, 2);
  EXPECT_EQ(Areas(g), std::vector<std::string>{"0,2-4,2 2"});
}

TEST(ClickRule, CtrlClicksAddAreasUnderMultiSelect2) {
  RecordingLattix g;
  LoadGrid(g, 6, 6);
  g.PutMultiSelect(2);
  g.SelectCellArea(1, 1, 0, 1);
  g.SelectCellArea(2, 3, grid::kMkControl, 1);
  g.SelectCellArea(4, 0, grid::kMkControl, 1);
  EXPECT_EQ(g.GetSelectedAreaCount(), 3);
  EXPECT_EQ(Areas(g), (std::vector<std::string>{"1,1-1,1 0", "2,3-2,3 0", "4,0-4,0 0"}));
  EXPECT_EQ(Current(g), Cell(4, 0));
  // Shift extends the last one.
  g.SelectCellArea(5, 2, grid::kMkShift, 1);
  // The last area keeps its start (4,0) and its end moves to the clicked (5,2), so the current
  // cell stays put.
  EXPECT_EQ(Areas(g)[2], "4,0-5,2 0");
  EXPECT_EQ(Current(g), Cell(4, 0));
  // Under MultiSelect 1 Ctrl adds nothing.
  g.PutMultiSelect(1);
  g.SelectCellArea(1, 1, 0, 1);
  g.SelectCellArea(2, 3, grid::kMkControl, 1);
  EXPECT_EQ(Areas(g), std::vector<std::string>{"2,3-2,3 0"});

  // A reader that passes room for one area gets one, never more.
  g.PutMultiSelect(2);
  g.SelectCellArea(4, 4, grid::kMkControl, 1);
  // The -7 in the second slot is a marker: two areas are selected but room for one is passed, so a
  // write past that room would overwrite it.
  int32_t r1[2] = {-7, -7}, c1[2], r2[2], c2[2], kind[2];
  EXPECT_EQ(g.GetSelectedAreas(r1, c1, r2, c2, kind, 1), 1);
  EXPECT_EQ(r1[0], 2);
  EXPECT_EQ(r1[1], -7);
}

TEST(ClickRule, ShiftClick) {
  // MultiSelect 0: the clicked cell becomes a new area, the current cell
  // stays; with no area at all Shift acts as a plain click.
  RecordingLattix g;
  LoadGrid(g, 5, 5);
  g.SelectCell(1, 1);
  EXPECT_EQ(g.SelectCellArea(3, 3, grid::kMkShift, 1), 1);
  EXPECT_EQ(Current(g), Cell(1, 1));
  EXPECT_EQ(Areas(g), std::vector<std::string>{"3,3-3,3 0"});
  g.PutMultiSelect(1);
  // Emptying the list directly leaves the current cell at (1,1) but gives Shift no area to extend,
  // so the click moves the current cell as a plain one would.
  g.selection.RemoveAllAreas();
  EXPECT_EQ(g.SelectCellArea(2, 4, grid::kMkShift, 1), 1);
  EXPECT_EQ(Current(g), Cell(2, 4));
  EXPECT_EQ(Areas(g), std::vector<std::string>{"2,4-2,4 0"});
}

TEST(HostSelection, SelectCellsMakesOneAreaWithOneNotification) {
  RecordingLattix g;
  LoadGrid(g, 6, 5);
  g.PutMultiSelect(1);
  g.ClearLog();
  // The last argument 1 replaces the present areas, 0 adds to them. The current cell becomes the
  // first corner given, (2,1).
  g.SelectCells(2, 1, 4, 3, 1);
  EXPECT_EQ(Areas(g), std::vector<std::string>{"2,1-4,3 0"});
  EXPECT_EQ(Current(g), Cell(2, 1));
  EXPECT_EQ(g.LogOf("AfterSelChange").size(), 1u);
  // Adding an area needs MultiSelect 2; with 0 nothing happens at all.
  g.SelectCells(0, 0, 0, 1, 0);
  EXPECT_EQ(g.GetSelectedAreaCount(), 1);
  g.PutMultiSelect(2);
  g.SelectCells(2, 1, 4, 3, 1);
  g.SelectCells(0, 4, 1, 4, 0);
  EXPECT_EQ(Areas(g), (std::vector<std::string>{"2,1-4,3 0", "0,4-1,4 0"}));
  g.PutMultiSelect(0);
  g.ClearLog();
  g.SelectCells(1, 1, 2, 2, 1);
  EXPECT_TRUE(g.Log().empty());
}

TEST(HostSelection, SelectCellMinusOneClearsAndMinusOneMinusOneDoesNothing) {
  RecordingLattix g;
  LoadGrid(g, 3, 3);
  g.SelectCell(1, 1);
  g.ClearLog();
  g.SelectCell(-1, -1);
  EXPECT_EQ(Current(g), Cell(1, 1));
  EXPECT_EQ(g.GetSelectedAreaCount(), 1);
  EXPECT_TRUE(g.Log().empty());
  // A -1 for the row alone is enough to clear: both parts of the current cell become -1 and the
  // areas go with it, with the two current-cell events before the selection event.
  g.SelectCell(-1, 1);
  EXPECT_EQ(Current(g), Cell(-1, -1));
  EXPECT_EQ(g.GetSelectedAreaCount(), 0);
  EXPECT_EQ(g.Log(), (std::vector<std::string>{"BeforeCurChange -1 -1", "AfterCurChange -1 -1",
                                               "AfterSelChange"}));
  EXPECT_TRUE(g.AllInEvent());
  // Unselect with nothing selected still reports the selection.
  g.ClearLog();
  g.Unselect();
  EXPECT_EQ(g.Log(), std::vector<std::string>{"AfterSelChange"});
}

TEST(SelectionSettings, ModeChangesResetToTheCurrentCellWithoutEvents) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 5, 5);
  g.PutMultiSelect(2);
  g.SelectCells(1, 1, 2, 2, 1);
  g.ClearLog();
  EXPECT_EQ(g.PutSelectMode(1), 0);  // unchanged
  EXPECT_EQ(g.GetSelectedAreaCount(), 1);
  EXPECT_TRUE(g.selection.IsMultiCell());
  EXPECT_EQ(g.PutSelectMode(4), 0);  // out of range
  EXPECT_EQ(g.PutSelectMode(2), 1);
  // The block 1,1-2,2 shrinks to the current cell, reported as kind 0 although SelectMode 2 stands
  // for whole rows.
  EXPECT_EQ(Areas(g), std::vector<std::string>{"1,1-1,1 0"});
  g.SelectCells(1, 1, 2, 2, 1);
  EXPECT_EQ(g.PutMultiSelect(1), 1);
  EXPECT_EQ(Areas(g), std::vector<std::string>{"1,1-1,1 0"});
  EXPECT_EQ(g.PutMultiSelect(3), 0);
  EXPECT_TRUE(g.LogOf("AfterSelChange").size() == 1);  // from SelectCells only

  // A colour put while no underline is shown is accepted without a repaint. Showing the underline
  // and then changing its colour invalidate once each, which makes the two counted below.
  const int before = ports.host.invalidations;
  EXPECT_EQ(g.PutUnderLineColor(grid::Rgb(1, 2, 3)), 1);
  EXPECT_EQ(ports.host.invalidations, before);  // no underline shown
  EXPECT_EQ(g.PutShowUnderLine(1), 1);
  EXPECT_EQ(g.PutUnderLineColor(grid::Rgb(3, 2, 1)), 1);
  EXPECT_EQ(ports.host.invalidations, before + 2);
  EXPECT_EQ(g.PutShowUnderLine(2), 0);
  EXPECT_EQ(g.PutFocusRect(5), 0);
  EXPECT_EQ(g.PutFocusRect(4), 1);
  EXPECT_EQ(g.PutPackSelect(4), 0);
  EXPECT_EQ(g.PutInitializeCurrent(1), 1);
  EXPECT_EQ(g.PutInitializeCurrent(1), 0);
}

TEST(SelectionSettings, SelectCellTypeMovesACurrentCellThatNoLongerQualifies) {
  RecordingLattix g;
  LoadGrid(g, 4, 4, 1, 1);
  g.SelectCell(2, 2);
  g.ClearLog();
  // 5 is 4 plus 1, body and header cells. Dropping the 4 next leaves the body cell (2,2)
  // unselectable, which forces the move and its events.
  EXPECT_EQ(g.PutSelectCellType(5), 1);  // (2,2) still qualifies
  EXPECT_EQ(Current(g), Cell(2, 2));
  EXPECT_TRUE(g.Log().empty());
  EXPECT_EQ(g.PutSelectCellType(1), 1);  // headers only: from (0,0) itself
  EXPECT_EQ(Current(g), Cell(0, 0));
  EXPECT_EQ(g.Log(), (std::vector<std::string>{"BeforeCurChange 0 0", "AfterCurChange 0 0",
                                               "AfterSelChange"}));
}

}  // namespace
