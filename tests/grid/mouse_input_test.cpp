#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;
using grid::EditorWindows;
using grid::Rect;
using Log = std::vector<std::string>;

// A grid with a header row and a header column, every cell editable.
struct MouseGrid {
  RecordingLattix g;
  FakePorts ports;
  explicit MouseGrid(int rows = 6, int cols = 4) {
    ports.AttachTo(g);
    LoadGrid(g, rows, cols, 1, 1);
    g.PutEditable(0x1F);
    g.RecalcLayout(15);
    g.ClearLog();
  }
  Rect CellRect(int row, int col) {  // right and bottom exclusive
    return g.GetCurrentCellRect(g.GetPaintArea(row, col), row, col);
  }
  // The middle of a cell, or a point given from its left and top.
  int MidX(int row, int col) { return (CellRect(row, col).left + CellRect(row, col).right) / 2; }
  int MidY(int row, int col) { return (CellRect(row, col).top + CellRect(row, col).bottom) / 2; }
  void Click(int x, int y, int flags = 0) {
    g.OnLButtonDown(flags, x, y);
    g.OnLButtonUp(x, y);
  }
};

TEST(Mouse, BorderSidesLaterTestsWin) {
  const Rect r{10, 20, 60, 40};  // exclusive: right 60, bottom 40
  struct Case {
    int x, y, side;
  } cases[] = {
      {30, 30, -1}, {12, 30, 0}, {13, 30, -1}, {57, 30, 2},  {56, 30, -1}, {30, 22, 1},
      {30, 23, -1}, {30, 37, 3}, {30, 36, -1}, {12, 22, 1},  {57, 22, 1},  {12, 37, 3},
      {57, 37, 3},
  };
  for (const Case& c : cases) {
    int side = 99;
    ASSERT_EQ(grid::CZLattix::HitTestBorder(c.x, c.y, r, side), 1) << c.x << "," << c.y;
    EXPECT_EQ(side, c.side) << c.x << "," << c.y;
  }
  int side = 99;
  EXPECT_EQ(grid::CZLattix::HitTestBorder(60, 30, r, side), 0);
  EXPECT_EQ(grid::CZLattix::HitTestBorder(30, 40, r, side), 0);
  EXPECT_EQ(grid::CZLattix::HitTestBorder(9, 30, r, side), 0);
}

TEST(Mouse, HitTestFindsTheCellAndAMergedAreasFirstCell) {
  MouseGrid t;
  t.g.MergeCells(2, 2, 3, 3, 1);
  int row, col, side;
  ASSERT_EQ(t.g.HitTest(t.MidX(1, 2), t.MidY(1, 2), row, col, side), 1);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(side, -1);
  ASSERT_EQ(t.g.HitTest(t.MidX(3, 3), t.MidY(3, 3), row, col, side), 1);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 2);
  // A click inside the merged area reports and selects its first cell.
  t.g.OnLButtonDown(0, t.MidX(3, 3), t.MidY(3, 3));
  EXPECT_EQ(t.g.LogOf("Click"), (Log{"Click 2 2"}));
  EXPECT_EQ(t.g.currentRow, 2);
  EXPECT_EQ(t.g.currentCol, 2);
  // Beside the cells there is nothing.
  EXPECT_EQ(t.g.HitTest(399, 299, row, col, side), 0);
}

TEST(Mouse, CheckBoxTogglesOnPressLeftOrRight) {
  for (bool right : {false, true}) {
    MouseGrid t;
    t.g.PutCellType(2, 2, grid::kCellCheckValue);
    t.g.SelectCell(2, 2);
    t.g.ClearLog();
    const Rect r = t.CellRect(2, 2);
    const Rect box = t.g.GetCheckBoxRect(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 2, 2);
    const int x = box.left + 3, y = box.top + 3;
    int repaint = 0;
    if (right) {
      EXPECT_TRUE(t.g.OnRButtonDown(x, y, repaint));
      EXPECT_EQ(t.g.leftButtonDown, 0);  // no drag starts
    } else {
      t.g.OnLButtonDown(0, x, y);
    }
    EXPECT_EQ(t.g.GetCellCheckBox(2, 2), 1) << right;
    t.g.OnLButtonUp(x, y);  // the release opens nothing on a check cell
    EXPECT_EQ(t.g.GetCellCheckBox(2, 2), 1) << right;
    EXPECT_EQ(t.g.LogOf("StartEdit").size(), 1u) << right;
    // A click elsewhere in the cell only selects it.
    t.Click(r.right - 4, y);
    EXPECT_EQ(t.g.GetCellCheckBox(2, 2), 1) << right;
  }
}

TEST(Mouse, ComboDropButtonFirstMakesCurrentThenOpensOnRelease) {
  MouseGrid t;
  t.g.SetCellComboBox(2, 2, "|one|two");
  t.g.SelectCell(1, 1);
  const Rect r = t.CellRect(2, 2);
  const int x = r.right - 4, y = t.MidY(2, 2);
  t.g.OnLButtonDown(0, x, y);
  EXPECT_EQ(t.g.buttonPressed, 0);
  t.g.OnLButtonUp(x, y);
  EXPECT_EQ(t.g.currentRow, 2);
  EXPECT_EQ(t.g.editing, 0);
  t.g.OnLButtonDown(0, x, y);
  EXPECT_EQ(t.g.buttonPressed, 1);
  EXPECT_EQ(t.g.editing, 0);
  t.g.OnLButtonUp(x, y);
  EXPECT_EQ(t.g.editing, 1);
  EXPECT_TRUE(t.ports.editors.editors[EditorWindows::kCombo].dropped);
  EXPECT_EQ(t.g.buttonPressed, 0);
}

TEST(Mouse, PressWhileARefusedCommitKeepsTheEditorDoesNothing) {
  MouseGrid t;
  t.g.SelectCell(1, 1);
  t.g.SetColRule(1, "0,1,,,,,short");
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  t.ports.editors.editors[EditorWindows::kText].text = "long";
  t.g.ClearLog();
  int repaint = 1;
  EXPECT_FALSE(t.g.OnRButtonDown(t.MidX(3, 2), t.MidY(3, 2), repaint));
  EXPECT_EQ(repaint, 0);
  EXPECT_EQ(t.g.Log(), (Log{"EditError 1 1 short"}));
  EXPECT_EQ(t.g.currentRow, 1);
  EXPECT_EQ(t.g.leftButtonDown, 0);
}

TEST(Mouse, ColumnBorderDragResizesAndDrawsTheTrackingLine) {
  MouseGrid t;
  t.g.PutAllowUserResize(3);
  const Rect h = t.CellRect(0, 2);
  const int width = t.g.GetColPixelWidth(2);
  // Hover over the header's right border arms the resize of column 2.
  EXPECT_EQ(t.g.OnMouseMove(h.right - 2, t.MidY(0, 2)), 0);
  ASSERT_EQ(t.g.resizeMode, 1);
  EXPECT_EQ(t.g.resizeCol, 2);
  // The left border of the next header arms the same column.
  t.g.OnMouseMove(t.CellRect(0, 3).left + 1, t.MidY(0, 3));
  EXPECT_EQ(t.g.resizeCol, 2);
  // The same border in a body row arms nothing.
  t.g.OnMouseMove(h.right - 2, t.MidY(2, 2));
  EXPECT_EQ(t.g.resizeMode, 0);
  // Pressed on the line itself and dragged 30 pixels right.
  const int line = h.right - 1;
  t.g.OnMouseMove(line, t.MidY(0, 2));
  t.g.OnLButtonDown(0, line, t.MidY(0, 2));
  EXPECT_EQ(t.g.OnMouseMove(line + 30, 5), 1);
  EXPECT_EQ(t.g.trackX, line + 30 - 1);
  gridtest::RecordingCanvas canvas;
  canvas.hasKept = true;
  t.g.PutBackgroundColor(grid::Rgb(230, 100, 0));
  t.g.DrawGrid(canvas);
  const std::string x = std::to_string(t.g.trackX);
  EXPECT_EQ(canvas.ops, (Log{"kept 0,0,400,300",
                            "line " + x + ",0-" + x + ",300 " + std::to_string(grid::Rgb(255, 140, 40)) +
                                " 2 3",
                            "end"}));
  EXPECT_EQ(t.g.OnLButtonUp(line + 30, 5), 1);
  EXPECT_EQ(t.g.GetColPixelWidth(2), width + 30);
  EXPECT_EQ(t.g.resizeMode, 0);
  // A drag to a size of 0 or less leaves the width as it was.
  t.g.OnMouseMove(t.CellRect(0, 2).right - 2, t.MidY(0, 2));
  t.g.OnLButtonDown(0, t.CellRect(0, 2).right - 2, t.MidY(0, 2));
  t.g.OnLButtonUp(t.CellRect(0, 2).left - 5, 5);
  EXPECT_EQ(t.g.GetColPixelWidth(2), width + 30);
}

TEST(Mouse, RowBorderDragInTheHeaderColumn) {
  MouseGrid t;
  t.g.PutAllowUserResize(1);
  const Rect h = t.CellRect(2, 0);
  const int height = t.g.GetRowPixelHeight(2);
  t.g.OnMouseMove(t.MidX(2, 0), h.bottom - 2);
  ASSERT_EQ(t.g.resizeMode, 2);
  EXPECT_EQ(t.g.resizeRow, 2);
  t.g.OnLButtonDown(0, t.MidX(2, 0), h.bottom - 1);
  t.g.OnMouseMove(t.MidX(2, 0), h.bottom - 1 + 10);
  t.g.OnLButtonUp(t.MidX(2, 0), h.bottom - 1 + 10);
  EXPECT_EQ(t.g.GetRowPixelHeight(2), height + 10);
  // The top border of row 0 arms nothing.
  t.g.OnMouseMove(t.MidX(0, 0), t.CellRect(0, 0).top + 1);
  EXPECT_EQ(t.g.resizeMode, 0);
}

TEST(Mouse, DoubleClickOnBorders) {
  struct Case {
    const char* what;
    int autoResize;
    int row;  // where the border is double-clicked
    int result;
    int colPixels;  // of column 2 afterwards (-2: the measured width)
  } cases[] = {
      {"header, AutoResize 0: fitted", 0, 0, 1, -2},
      {"header, AutoResize 1: back to automatic", 1, 0, 1, -1},
      {"body border: nothing", 0, 2, 0, 90},
  };
  for (const Case& c : cases) {
    MouseGrid t;
    t.g.PutAllowUserResize(3);
    t.g.PutAutoResize(c.autoResize);
    t.g.SetCellText(2, 2, "a rather long text");
    t.g.PutColPixels(2, 90);
    t.g.SelectCell(c.row, 2);
    t.g.ClearLog();
    const Rect r = t.CellRect(c.row, 2);
    EXPECT_EQ(t.g.OnLButtonDblClk(r.right - 1, t.MidY(c.row, 2)), c.result) << c.what;
    const int expected = c.colPixels == -2 ? t.g.table.GetColInfo(2).autoWidth : c.colPixels;
    EXPECT_EQ(t.g.GetColPixels(2), expected) << c.what;
    EXPECT_TRUE(t.g.Log().empty()) << c.what;  // no OnDoubleClick, no editor
    EXPECT_EQ(t.g.editing, 0) << c.what;
  }
}

TEST(Mouse, DragSelectsWithMultiSelectOnly) {
  for (int multi : {0, 1}) {
    MouseGrid t;
    t.g.PutMultiSelect(multi);
    t.g.OnLButtonDown(0, t.MidX(1, 1), t.MidY(1, 1));
    EXPECT_EQ(t.g.OnMouseMove(t.MidX(3, 2), t.MidY(3, 2)), multi);
    t.g.OnLButtonUp(t.MidX(3, 2), t.MidY(3, 2));
    int32_t r1, c1, r2, c2, kind;
    ASSERT_EQ(t.g.GetSelectedAreas(&r1, &c1, &r2, &c2, &kind, 1), 1);
    EXPECT_EQ(r2, multi ? 3 : 1);
    EXPECT_EQ(c2, multi ? 2 : 1);
    EXPECT_EQ(t.g.currentRow, 1);
  }
}

TEST(Mouse, ScrollBarCodesMoveTheTopRow) {
  // 60 rows of which about 20 fit; the least top row is 1 (under the header).
  struct Case {
    int start, code, position, expected;
  } cases[] = {
      {5, 0, 0, 4}, {1, 0, 0, 1}, {5, 1, 0, 6}, {5, 6, 0, 1}, {5, 8, 0, 5},
  };
  for (const Case& c : cases) {
    MouseGrid t(60, 3);
    t.g.SetTopRow(c.start);
    EXPECT_EQ(t.g.OnVScroll(c.code, c.position), c.expected != c.start ? 1 : 0) << c.code;
    EXPECT_EQ(t.g.topRow, c.expected) << c.code;
  }
  MouseGrid t(60, 3);
  const int greatest = t.g.maxTopRow;
  ASSERT_GT(greatest, 5);
  EXPECT_EQ(t.g.OnVScroll(7, 0), 1);
  EXPECT_EQ(t.g.topRow, greatest);
  EXPECT_EQ(t.g.OnVScroll(1, 0), 0);
  EXPECT_EQ(t.ports.host.scrollRange[1][3], t.g.table.GetRow(greatest).top);
  // Page down goes to the row after the last whole one.
  t.g.SetTopRow(1);
  const int next = t.g.bottomRowCut ? t.g.bottomRow : t.g.bottomRow + 1;
  EXPECT_EQ(t.g.OnVScroll(3, 0), 1);
  EXPECT_EQ(t.g.topRow, next);
  EXPECT_EQ(t.g.OnVScroll(2, 0), 1);
  EXPECT_EQ(t.g.topRow, 1);
  // The thumb: a position in the upper half of row 10 puts it on top; one
  // in its lower half leaves the top row where it was.
  const auto& row10 = t.g.table.GetRow(10);
  EXPECT_EQ(t.g.OnVScroll(5, row10.top + 1), 1);
  EXPECT_EQ(t.g.topRow, 10);
  EXPECT_EQ(t.g.OnVScroll(4, row10.bottom - 1), 0);
  EXPECT_EQ(t.g.topRow, 10);
  // The wheel: one row a message, whatever the delta.
  EXPECT_EQ(t.g.OnMouseWheel(-360), 1);
  EXPECT_EQ(t.g.topRow, 11);
  EXPECT_EQ(t.g.OnMouseWheel(1), 1);
  EXPECT_EQ(t.g.topRow, 10);
  EXPECT_TRUE(t.g.LogOf("Change").empty());
}

}  // namespace
