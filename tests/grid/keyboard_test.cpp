#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;
using grid::KeyMessage;
using Cell = std::pair<int, int>;

// A key pressed and released; 1 when the grid consumed either message.
int Press(grid::CZLattix& g, int key) {
  KeyMessage down = KeyMessage::Down(key), up = KeyMessage::Up(key);
  const int consumed = g.PreTranslateMessage(down);
  return g.PreTranslateMessage(up) | consumed;
}

// A key pressed while a modifier (Shift or Ctrl) is held.
int PressWith(grid::CZLattix& g, int modifier, int key) {
  KeyMessage down = KeyMessage::Down(modifier), up = KeyMessage::Up(modifier);
  g.PreTranslateMessage(down);
  const int consumed = Press(g, key);
  g.PreTranslateMessage(up);
  return consumed;
}

Cell Current(const grid::CZLattix& g) { return {g.currentRow, g.currentCol}; }

void SelectBlock(grid::CZLattix& g, int r1, int c1, int r2, int c2) {
  g.selection.RemoveAllAreas();
  g.selection.AddArea(grid::kAreaCells, r1, c1);
  g.selection.SetCurrentAreaEnd(grid::kAreaCells, r2, c2);
}

TEST(Keys, CtrlRightJumpsToTheEdgesOfFilledRuns) {
  RecordingLattix g;
  LoadGrid(g, 1, 5);
  const char* texts[] = {"a", "b", "", "c", "d"};
  for (int c = 0; c < 5; ++c) PutText(g, 0, c, texts[c]);
  std::vector<int> stops;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PressWith(g, grid::kVkControl, grid::kVkRight), 1);
    stops.push_back(g.currentCol);
  }
  EXPECT_EQ(stops, (std::vector<int>{1, 3, 4, 4}));

  g.SelectCell(0, 0);
  g.ClearLog();
  EXPECT_EQ(PressWith(g, grid::kVkControl, grid::kVkLeft), 1);  // consumed, nothing moves
  EXPECT_EQ(Current(g), Cell(0, 0));
  EXPECT_TRUE(g.Log().empty());
}

TEST(Keys, ArrowMoveReportsAndReplacesTheSelection) {
  RecordingLattix g;
  LoadGrid(g, 4, 4);
  SelectBlock(g, 0, 0, 1, 1);
  g.ClearLog();
  EXPECT_EQ(Press(g, grid::kVkDown), 1);
  EXPECT_EQ(g.Log(), (std::vector<std::string>{"BeforeCurChange 1 0", "AfterCurChange 1 0",
                                               "AfterSelChange"}));
  ASSERT_EQ(g.selection.Count(), 1);
  EXPECT_FALSE(g.selection.IsMultiCell());
  EXPECT_TRUE(g.AllInEvent());
  // The grid's edge: nothing moves, nothing is reported, the key is used.
  g.SelectCell(3, 0);
  g.ClearLog();
  EXPECT_EQ(Press(g, grid::kVkDown), 1);
  EXPECT_EQ(Press(g, grid::kVkLeft), 1);
  EXPECT_TRUE(g.Log().empty());
}

// With SkipUneditableCell 1 every plain step passes an uneditable cell;
// Ctrl steps test selectability only.
TEST(Keys, SkipUneditableCellPassesUneditableCellsExceptWithCtrl) {
  struct Case {
    const char* name;
    Cell start;
    int modifier;  // 0 none
    int key;
    Cell expected;
  };
  const Case cases[] = {
      {"Right", {1, 0}, 0, grid::kVkRight, {1, 2}},
      {"Left", {1, 2}, 0, grid::kVkLeft, {1, 0}},
      {"Down", {0, 1}, 0, grid::kVkDown, {2, 1}},
      {"Up", {2, 1}, 0, grid::kVkUp, {0, 1}},
      {"Tab", {1, 0}, 0, grid::kVkTab, {1, 2}},
      {"Shift+Tab", {1, 2}, grid::kVkShift, grid::kVkTab, {1, 0}},
      {"Enter", {0, 1}, 0, grid::kVkReturn, {2, 1}},
      {"Shift+Enter", {2, 1}, grid::kVkShift, grid::kVkReturn, {0, 1}},
      {"Ctrl+Right", {1, 0}, grid::kVkControl, grid::kVkRight, {1, 1}},
      {"Ctrl+Down", {0, 1}, grid::kVkControl, grid::kVkDown, {1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordingLattix g;
    LoadGrid(g, 3, 3);
    g.PutEditable(0x1F);
    g.PutSkipUneditableCell(1);
    g.PutCellEditable(1, 1, 0);  // the middle cell: no band bit
    PutText(g, 1, 1, "x");
    g.SelectCell(k.start.first, k.start.second);
    EXPECT_EQ(k.modifier ? PressWith(g, k.modifier, k.key) : Press(g, k.key), 1);
    EXPECT_EQ(Current(g), k.expected);
  }
}

TEST(Keys, TabAtTheEndOfARow) {
  struct Case {
    const char* name;
    int cyclic, tabAction;
    Cell start;
    int consumed;
    Cell expected;
    bool toControl;
  };
  const Case cases[] = {
      {"stays without CyclicMove", 0, 1, {0, 2}, 1, {0, 2}, false},
      {"leaves the grid with TabKeyAction 2", 0, 2, {0, 2}, 0, {0, 2}, true},
      {"goes to the next row with CyclicMove", 1, 1, {0, 2}, 1, {1, 0}, false},
      {"bottom-right stays", 1, 1, {2, 2}, 1, {2, 2}, false},
      {"bottom-right leaves with TabKeyAction 2", 1, 2, {2, 2}, 0, {2, 2}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordingLattix g;
    LoadGrid(g, 3, 3);
    g.PutCyclicMove(k.cyclic);
    g.PutTabKeyAction(k.tabAction);
    g.SelectCell(k.start.first, k.start.second);
    KeyMessage tab = KeyMessage::Down(grid::kVkTab);
    EXPECT_EQ(g.PreTranslateMessage(tab), k.consumed);
    EXPECT_EQ(tab.toControl, k.toControl);
    EXPECT_EQ(Current(g), k.expected);
  }
}

TEST(Keys, TabWithoutTabKeyActionAndCtrlTab) {
  RecordingLattix g;
  LoadGrid(g, 3, 3);
  g.PutTabKeyAction(0);
  KeyMessage tab = KeyMessage::Down(grid::kVkTab);
  EXPECT_EQ(g.PreTranslateMessage(tab), 0);
  EXPECT_TRUE(tab.toControl);
  EXPECT_EQ(Current(g), Cell(0, 0));
  g.PutTabKeyAction(1);
  EXPECT_EQ(PressWith(g, grid::kVkControl, grid::kVkTab), 1);  // swallowed, no move
  EXPECT_EQ(Current(g), Cell(0, 0));
}

TEST(Keys, TabWalksInsideASelectionAndEndsWhenNothingQualifies) {
  RecordingLattix g;
  LoadGrid(g, 5, 5);
  g.PutCyclicMove(0);  // plays no part inside a selection
  g.SelectCell(1, 1);
  SelectBlock(g, 1, 1, 2, 2);
  g.ClearLog();
  std::vector<Cell> seen;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Press(g, grid::kVkTab), 1);
    seen.push_back(Current(g));
  }
  EXPECT_EQ(seen, (std::vector<Cell>{{1, 2}, {2, 1}, {2, 2}, {1, 1}}));
  EXPECT_TRUE(g.LogOf("AfterSelChange").empty());  // the selection stays
  EXPECT_TRUE(g.selection.IsMultiCell());
  EXPECT_EQ(Press(g, grid::kVkReturn), 1);  // Enter walks column-wise
  EXPECT_EQ(Current(g), Cell(2, 1));

  // Body cells may not become current any more: the walk ends.
  g.selectCellType = 1;
  g.ClearLog();
  EXPECT_EQ(Press(g, grid::kVkTab), 1);
  EXPECT_EQ(Current(g), Cell(2, 1));
  EXPECT_TRUE(g.Log().empty());
}

TEST(Keys, ShiftArrowsExtendTheCurrentAreaWithoutMovingTheCurrentCell) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 6, 6);
  g.RecalcLayout(15);
  g.PutMultiSelect(1);
  g.SelectCell(2, 2);
  g.ClearLog();
  auto area = [&] {
    const grid::CZArea& a = g.selection.Area(0);
    return std::vector<int>{a.GetTopRow(), a.GetLeftCol(), a.GetBottomRow(), a.GetRightCol()};
  };
  const int paintsBefore = ports.host.invalidations;
  EXPECT_EQ(PressWith(g, grid::kVkShift, grid::kVkRight), 1);
  EXPECT_EQ(area(), (std::vector<int>{2, 2, 2, 3}));
  EXPECT_EQ(Current(g), Cell(2, 2));
  EXPECT_GT(ports.host.invalidations, paintsBefore);
  EXPECT_EQ(PressWith(g, grid::kVkShift, grid::kVkLeft), 1);
  EXPECT_EQ(area(), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(PressWith(g, grid::kVkShift, grid::kVkLeft), 1);
  EXPECT_EQ(area(), (std::vector<int>{2, 1, 2, 2}));
  // Up and Down extend by rows in the same way.
  EXPECT_EQ(PressWith(g, grid::kVkShift, grid::kVkDown), 1);
  EXPECT_EQ(PressWith(g, grid::kVkShift, grid::kVkDown), 1);
  EXPECT_EQ(area(), (std::vector<int>{2, 1, 4, 2}));
  EXPECT_EQ(PressWith(g, grid::kVkShift, grid::kVkUp), 1);
  EXPECT_EQ(area(), (std::vector<int>{2, 1, 3, 2}));
  EXPECT_EQ(Current(g), Cell(2, 2));
  EXPECT_TRUE(g.Log().empty());  // no current-cell or selection events
  // Never past the last body column.
  for (int i = 0; i < 8; ++i) PressWith(g, grid::kVkShift, grid::kVkRight);
  EXPECT_EQ(area(), (std::vector<int>{2, 2, 3, 5}));
}

TEST(Keys, ShiftArrowsMoveWhenTheyCannotExtend) {
  // MultiSelect 0, or no area to extend: Shift+Right moves like Right.
  for (int multi : {0, 1}) {
    SCOPED_TRACE(multi);
    RecordingLattix g;
    LoadGrid(g, 3, 3);
    g.PutMultiSelect(multi);
    if (multi) g.selection.RemoveAllAreas();
    EXPECT_EQ(PressWith(g, grid::kVkShift, grid::kVkRight), 1);
    EXPECT_EQ(Current(g), Cell(0, 1));
    EXPECT_EQ(g.selection.Count(), 1);
  }
}

TEST(Keys, StepsPassOverHiddenRowsAndColumns) {
  RecordingLattix g;
  LoadGrid(g, 4, 4);
  g.SetRowHidden(1, 1);
  g.SetColHidden(1, 1);
  EXPECT_EQ(Press(g, grid::kVkDown), 1);
  EXPECT_EQ(Current(g), Cell(2, 0));
  EXPECT_EQ(Press(g, grid::kVkRight), 1);
  EXPECT_EQ(Current(g), Cell(2, 2));
  EXPECT_EQ(Press(g, grid::kVkTab), 1);
  EXPECT_EQ(Press(g, grid::kVkTab), 1);  // past the row's end, over column 1
  EXPECT_EQ(Current(g), Cell(3, 0));
  EXPECT_EQ(Press(g, grid::kVkUp), 1);
  EXPECT_EQ(Current(g), Cell(2, 0));
}

TEST(Keys, EnterMovesByEnterKeyAction) {
  struct Case {
    const char* name;
    int enterAction;
    int modifier;
    int consumed;
    Cell expected;
  };
  const Case cases[] = {
      {"moves down", 1, 0, 1, {2, 1}},
      {"Shift moves up", 1, grid::kVkShift, 1, {0, 1}},
      {"without the move bit stays", 2, 0, 1, {1, 1}},
      {"Ctrl is left to the host", 1, grid::kVkControl, 0, {1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordingLattix g;
    LoadGrid(g, 3, 3);
    g.PutEnterKeyAction(k.enterAction);
    g.SelectCell(1, 1);
    EXPECT_EQ(k.modifier ? PressWith(g, k.modifier, grid::kVkReturn) : Press(g, grid::kVkReturn),
              k.consumed);
    EXPECT_EQ(Current(g), k.expected);
  }
}

TEST(Keys, DeleteEmptiesEditableCellsOfTheSelection) {
  for (int textChangeEvent : {0, 1}) {
    SCOPED_TRACE(textChangeEvent);
    RecordingLattix g;
    LoadGrid(g, 3, 3);
    g.PutEditable(0x1F);
    g.PutTextChangeEvent(textChangeEvent);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) PutText(g, r, c, "t");
    g.PutCellEditable(0, 1, 0);
    SelectBlock(g, 0, 0, 1, 1);  // (0,0) (0,1) (1,0) (1,1)
    g.AnswerCancel("DeleteKey", 0);
    g.AnswerCancel("DeleteKey", 1);  // the host keeps (1,0)
    g.ClearLog();
    EXPECT_EQ(Press(g, grid::kVkDelete), 1);
    EXPECT_EQ(g.LogOf("DeleteKey"), (std::vector<std::string>{"DeleteKey 0 0", "DeleteKey 1 0",
                                                              "DeleteKey 1 1"}));
    EXPECT_EQ(g.GetCellText(0, 0), "");
    EXPECT_EQ(g.GetCellText(0, 1), "t");  // uneditable
    EXPECT_EQ(g.GetCellText(1, 0), "t");  // cancelled
    EXPECT_EQ(g.GetCellText(1, 1), "");
    EXPECT_EQ(g.GetCellDisplayText(1, 1), "");
    EXPECT_EQ(g.GetCellText(2, 2), "t");  // outside the selection
    const auto after = textChangeEvent ? std::vector<std::string>{"AfterTextChange 0 0",
                                                                  "AfterTextChange 1 1"}
                                       : std::vector<std::string>{};
    EXPECT_EQ(g.LogOf("AfterTextChange"), after);
    EXPECT_TRUE(g.LogOf("BeforeTextChange").empty());
    EXPECT_TRUE(g.LogOf("EndEdit").empty());
  }
}

// Areas of a multiple selection may overlap (one enclosing another): the
// host is asked once for each cell, so a handler that toggles on the event
// (an index membership) is not toggled back.
TEST(Keys, DeleteAsksOnceForACellOfOverlappingAreas) {
  RecordingLattix g;
  LoadGrid(g, 2, 5);
  g.PutEditable(0x1F);
  g.PutMultiSelect(2);
  g.SelectCells(1, 2, 1, 3, 1);
  g.SelectCells(1, 1, 1, 4, 0);
  ASSERT_EQ(g.GetSelectedAreaCount(), 2);
  g.ClearLog();
  EXPECT_EQ(Press(g, grid::kVkDelete), 1);
  EXPECT_EQ(g.LogOf("DeleteKey"), (std::vector<std::string>{"DeleteKey 1 2", "DeleteKey 1 3",
                                                            "DeleteKey 1 1", "DeleteKey 1 4"}));
}

TEST(Keys, DeleteOverAWholeColumnUsesThePresentRowCount) {
  RecordingLattix g;
  LoadGrid(g, 3, 2, 1);
  g.PutEditable(0x11);  // body cells only
  g.PutMultiSelect(1);
  g.PutPackSelect(1);
  for (int r = 0; r < 3; ++r) PutText(g, r, 1, "v");
  ASSERT_EQ(g.SelectCellArea(0, 1, 0, 0), 1);  // the column header selects column 1
  g.AddRows(1);
  PutText(g, 3, 1, "new");
  EXPECT_EQ(Press(g, grid::kVkDelete), 1);
  EXPECT_EQ(g.GetCellText(0, 1), "v");  // header band: no body bit there
  EXPECT_EQ(g.GetCellText(2, 1), "");
  EXPECT_EQ(g.GetCellText(3, 1), "");
}

// Emptying many cells with one key settles the automatic sizes of the
// lines it touched once, before one layout, as a paste does: a column
// whose widest cells go one after another is not read whole again and
// laid out for each. The sizes are those that emptying the cells one by
// one gives, for columns that narrow and rows that lose a second line.
TEST(Keys, DeleteOverManyCellsLaysOutOnceWithTheSizesOfOneByOne) {
  class CountingHost : public gridtest::FakeHostWindow {
   public:
    int ranges = 0;
    void SetScrollRange(int bar, int minimum, int maximum, int page, int position) override {
      ++ranges;
      FakeHostWindow::SetScrollRange(bar, minimum, maximum, page, position);
    }
  };
  struct Sample {
    RecordingLattix g;
    CountingHost host;
    gridtest::FakeMeasurer measurer;
    gridtest::FakeEditors editors;
    Sample() {
      grid::GridPorts p;
      p.host = &host;
      p.measurer = &measurer;
      p.editors = &editors;
      g.AttachPorts(p);
      LoadGrid(g, 12, 4, 1, 1);
      g.PutEditable(0x1F);
      g.PutAutoResize(3);
      // Column 1 narrows with every row emptied from the top; column 2
      // holds a second line in every other row.
      for (int r = 1; r < 12; ++r) {
        g.SetCellText(r, 1, std::string(static_cast<size_t>(40 - r), 'w'));
        g.SetCellText(r, 2, r % 2 ? "a\nb" : "c");
        g.SetCellText(r, 3, "kept");
      }
      g.RecalcLayout(15);
    }
  } deleted, emptied;
  // One layout's calls, to compare the key's with.
  const int before = deleted.host.ranges;
  deleted.g.RecalcLayout(7);
  const int perLayout = deleted.host.ranges - before;
  ASSERT_GT(perLayout, 0);
  SelectBlock(deleted.g, 1, 1, 11, 2);
  const int beforeKey = deleted.host.ranges;
  EXPECT_EQ(Press(deleted.g, grid::kVkDelete), 1);
  EXPECT_LE(deleted.host.ranges - beforeKey, perLayout);
  for (int r = 1; r < 12; ++r)
    for (int c = 1; c <= 2; ++c) emptied.g.SetCellText(r, c, "");
  EXPECT_EQ(deleted.g.GetCellText(11, 1), "");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(deleted.g.table.GetColInfo(i).autoWidth, emptied.g.table.GetColInfo(i).autoWidth) << i;
    EXPECT_EQ(deleted.g.GetColPixelWidth(i), emptied.g.GetColPixelWidth(i)) << i;
  }
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(deleted.g.table.GetRow(r).autoHeight, emptied.g.table.GetRow(r).autoHeight) << r;
    EXPECT_EQ(deleted.g.GetRowPixelHeight(r), emptied.g.GetRowPixelHeight(r)) << r;
  }
  EXPECT_EQ(deleted.g.cellsRight, emptied.g.cellsRight);
}

TEST(Keys, CopyOnReleaseOfCUnderCtrlAndControlCharactersOpenNothing) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 2, 2);
  g.PutEditable(0x1F);
  PutText(g, 0, 0, "abc");
  g.ClearLog();
  // What the toolkit delivers for Ctrl+C: Ctrl down, C down, character 3,
  // C up, Ctrl up.
  KeyMessage ctrlDown = KeyMessage::Down(grid::kVkControl), cDown = KeyMessage::Down(grid::kVkC);
  KeyMessage ch = KeyMessage::Char("\x03"), cUp = KeyMessage::Up(grid::kVkC);
  KeyMessage ctrlUp = KeyMessage::Up(grid::kVkControl);
  EXPECT_EQ(g.PreTranslateMessage(ctrlDown), 0);
  EXPECT_EQ(g.PreTranslateMessage(cDown), 0);
  EXPECT_EQ(g.PreTranslateMessage(ch), 0);
  EXPECT_TRUE(g.LogOf("StartEdit").empty());
  EXPECT_EQ(g.PreTranslateMessage(cUp), 1);
  EXPECT_EQ(g.PreTranslateMessage(ctrlUp), 0);
  EXPECT_EQ(ports.clipboard.text, "abc\r\n");
  EXPECT_EQ(g.Log(), std::vector<std::string>{"CopyCell"});
  // C released without Ctrl, or with EnableCopy 0, copies nothing.
  ports.clipboard.text.clear();
  KeyMessage up = KeyMessage::Up(grid::kVkC);
  EXPECT_EQ(g.PreTranslateMessage(up), 0);
  g.PutEnableCopy(0);
  EXPECT_EQ(PressWith(g, grid::kVkControl, grid::kVkC), 0);
  EXPECT_EQ(ports.clipboard.text, "");
  // A printable character asks to start an edit of the current cell.
  KeyMessage a = KeyMessage::Char("a");
  g.PreTranslateMessage(a);
  EXPECT_EQ(g.LogOf("StartEdit"), std::vector<std::string>{"StartEdit 0 0"});
}

TEST(Keys, PasteOnReleaseOfVUnderCtrl) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 2, 2);
  g.PutEditable(0x1F);
  ports.clipboard.text = "p\r\n";
  EXPECT_EQ(PressWith(g, grid::kVkControl, grid::kVkV), 1);
  EXPECT_EQ(g.GetCellText(0, 0), "p");
  g.PutEnablePaste(0);
  ports.clipboard.text = "q\r\n";
  EXPECT_EQ(PressWith(g, grid::kVkControl, grid::kVkV), 0);
  EXPECT_EQ(g.GetCellText(0, 0), "p");
}

TEST(Keys, ModifierFlagsFollowTheMessagesAndResetOnFocus) {
  RecordingLattix g;
  LoadGrid(g, 3, 3);
  KeyMessage shift = KeyMessage::Down(grid::kVkShift);
  EXPECT_EQ(g.PreTranslateMessage(shift), 0);  // passes on
  EXPECT_EQ(g.shiftDown, 1);
  // Shift released while the focus was elsewhere: the grid never saw it.
  g.focus = 0;
  EXPECT_EQ(g.OnSetFocus(), 1);
  EXPECT_EQ(g.shiftDown, 0);
  EXPECT_EQ(g.OnSetFocus(), 0);  // already focused
  for (int key : {33, 34, 35, 36, 113}) {  // Page Up/Down, End, Home, F2
    KeyMessage m = KeyMessage::Down(key);
    EXPECT_EQ(g.PreTranslateMessage(m), 0) << key;
  }
}

TEST(Keys, FocusGainWithInitializeCurrentGoesToTheFirstQualifyingCell) {
  RecordingLattix g;
  LoadGrid(g, 4, 4, 1, 1);
  g.PutInitializeCurrent(1);
  g.PutCellEnable(1, 1, 0);
  g.SelectCell(3, 3);
  g.ClearLog();
  EXPECT_EQ(g.OnSetFocus(), 1);
  EXPECT_EQ(Current(g), Cell(1, 2));
  EXPECT_EQ(g.Log(), (std::vector<std::string>{"BeforeCurChange 1 2", "AfterCurChange 1 2",
                                               "AfterSelChange"}));

  // From inside a host's handler the focus returns without moving anything.
  g.focus = 0;
  g.SelectCell(3, 3);
  g.inEvent = 1;
  EXPECT_EQ(g.OnSetFocus(), 1);
  g.inEvent = 0;
  EXPECT_EQ(Current(g), Cell(3, 3));
  EXPECT_EQ(g.focus, 1);
}

TEST(Keys, DownArrowScrollsTheCurrentCellIntoView) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 100, 3, 1);
  g.RecalcLayout(15);
  const int shown = g.bottomRow;
  for (int i = 0; i < shown + 5; ++i) Press(g, grid::kVkDown);
  EXPECT_EQ(g.currentRow, shown + 6);
  EXPECT_EQ(g.IsCellFullyVisible(g.currentRow, 0), 1);
  EXPECT_GT(g.topRow, 1);
}

}  // namespace
