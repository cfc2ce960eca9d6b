#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingCanvas;
using gridtest::RecordingLattix;

// Same geometry as the layout tests: rows 19 and columns 47 pixels apart.
struct PaintFixture : ::testing::Test {
  RecordingLattix g;
  FakePorts ports;
  RecordingCanvas dc;
  void Make(int rows, int cols, int headerRows = 0, int headerCols = 0, int footerRows = 0,
            int footerCols = 0, int frozenRows = 0, int frozenCols = 0) {
    ports.AttachTo(g);
    LoadGrid(g, rows, cols, headerRows, headerCols, footerRows, footerCols, frozenRows, frozenCols);
    g.RecalcLayout(15);
  }
  int Count(const std::string& prefix) const { return static_cast<int>(dc.Of(prefix).size()); }
};

TEST_F(PaintFixture, NoRowsPaintOnlyTheBackground) {
  Make(3, 3);
  g.borderStyle = 1;
  g.SetRows(0);
  g.DrawGrid(dc);
  EXPECT_EQ(dc.ops, (std::vector<std::string>{
                        "begin 0,0,400,300", "fill 0,0,400,300 " + std::to_string(g.backgroundColor), "end"}));
}

TEST_F(PaintFixture, MergedAreaIsPaintedOnceOverItsWholeRectangle) {
  Make(5, 4);
  g.SetCellText(1, 1, "MERGED");
  g.MergeCells(1, 1, 2, 2, 1);
  g.DrawGrid(dc);
  EXPECT_EQ(Count("text"), 1);
  // The merged cell's inner rectangle runs to the area's last row and
  // column; the other three cells of the area draw nothing.
  EXPECT_EQ(Count("fill 48,20,141,57 "), 1);
  EXPECT_EQ(Count("fill 95,20,"), 0);
  EXPECT_EQ(Count("fill 95,39,"), 0);
  EXPECT_EQ(Count("fill 48,39,"), 0);
  // Its lines follow the outline.
  EXPECT_EQ(Count("line 47,19-141,19 "), 1);
  EXPECT_EQ(Count("line 141,19-141,57 "), 1);
}

TEST_F(PaintFixture, MergedAreaScrolledIntoPaintsAtItsFirstVisibleCell) {
  Make(40, 3);
  g.SetCellText(1, 0, "M");
  g.SetCellText(3, 0, "third");
  g.MergeCells(1, 0, 4, 0, 1);
  g.SetTopRow(3);
  g.DrawGrid(dc);
  auto texts = dc.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(" third "), std::string::npos);
}

TEST_F(PaintFixture, CheckBoxTextStandsAfterTheBox) {
  Make(3, 2);
  g.SetCellText(1, 0, "X");
  g.SetCellText(1, 1, "X");
  g.SetCellCheckBox(1, 1, 1);
  g.DrawGrid(dc);
  auto texts = dc.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  // Text cell: x = inner left 1 + margin 2; check cell one column on,
  // then margin + 12 further.
  EXPECT_EQ(texts[0].substr(0, 7), "text 3,");
  EXPECT_EQ(texts[1].substr(0, 8), "text 64,");
  EXPECT_EQ(dc.Of("check"), (std::vector<std::string>{"check 50,23,62,35 1"}));
}

TEST_F(PaintFixture, FrozenLinesInTheirColourAndStyle) {
  Make(30, 6, 1, 1, 0, 0, 0, 1);
  g.PutFrozenLineColor(grid::Rgb(0, 0, 255));
  g.PutFrozenLineStyle(2);
  g.DrawGrid(dc);
  // After the frozen column (column 1, right at 94), from the top of row
  // HeaderRows to the bottom of the scrolling area.
  const std::string blue = std::to_string(grid::Rgb(0, 0, 255));
  EXPECT_EQ(dc.Of("line 94,19-94,299 " + blue), (std::vector<std::string>{"line 94,19-94,299 " + blue + " 2 1"}));
  // A style outside 0-4 draws solid.
  dc.ops.clear();
  g.PutFrozenLineStyle(-1);
  g.DrawGrid(dc);
  EXPECT_EQ(dc.Of("line 94,19-94,299 " + blue), (std::vector<std::string>{"line 94,19-94,299 " + blue + " 0 1"}));
}

TEST_F(PaintFixture, EachAreaIsClippedAndScrolledRowsOnlyPainted) {
  Make(100000, 3, 1);
  g.DrawGrid(dc);
  // Header area and the scrolling area, each widened by its closing line;
  // the scrolling area gives up the pixel it shares with the header.
  auto clips = dc.Of("clip");
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0], "clip 0,0,142,20");
  EXPECT_EQ(clips[1], "clip 0,20,142,300");
  EXPECT_EQ(clips[2], "clip 0,0,383,300");  // inner rectangle
  // One header row and the 15 rows that fit, three columns each.
  EXPECT_EQ(Count("fill ") - 1, (1 + 15) * 3);
}

TEST_F(PaintFixture, BorderAndCornerBetweenTheBars) {
  Make(40, 20);
  g.PutBorderStyle(1);
  g.PutBorderWidth(2);
  g.PutBorderColor(grid::Rgb(0, 0, 0));
  g.DrawGrid(dc);
  EXPECT_EQ(g.innerLeft, 2);
  EXPECT_EQ(Count("line 1,1-399,1 0 0 2"), 1);
  EXPECT_EQ(Count("line 399,1-399,299 0 0 2"), 1);
  // Inner right 397 - 17 = 380; corner from 381 to 398.
  EXPECT_EQ(Count("fill 381,281,398,298 "), 1);
}

TEST_F(PaintFixture, FocusFrameAndDropButtonOnTheCurrentCell) {
  Make(3, 3);
  g.focus = 1;
  g.editable = 0x13;
  g.SetColComboBox(1, "a|b");
  g.SetCurrentCell(1, 1);
  g.DrawGrid(dc);
  // The drop button at the right of the inner rectangle, a scroll bar wide.
  EXPECT_EQ(dc.Of("drop"), (std::vector<std::string>{"drop 77,20,94,38 0"}));
  EXPECT_EQ(Count("focus "), 1);
  // Focus frame style 2: two-pixel lines in the highlight colour.
  dc.ops.clear();
  g.focusRect = 2;
  g.DrawGrid(dc);
  // The frame stops short of the drop button.
  EXPECT_EQ(Count("line 48,21-75,21 " + std::to_string(g.hilightBackColor) + " 0 2"), 1);
  // No focus frame while SelectMode is 0 or an editor is open.
  dc.ops.clear();
  g.selectMode = 0;
  g.DrawGrid(dc);
  EXPECT_EQ(Count("focus "), 0);
  EXPECT_EQ(Count("line 48,21-"), 0);
}

TEST_F(PaintFixture, TextOriginFollowsTheAlignment) {
  Make(3, 3);
  g.PutColPixels(1, 100);
  g.SetRowPixels(1, 60);
  g.SetCellText(1, 1, "ab\ncd");  // 14 x 29 with one LineSpace
  struct Case {
    int alignment;
    std::string first, second;
  } cases[] = {
      {0, "text 50,22 ab", "text 50,37 cd"},
      {4, "text 91,36 ab", "text 91,51 cd"},
      {8, "text 132,49 ab", "text 132,64 cd"},
  };
  for (const Case& c : cases) {
    dc.ops.clear();
    g.PutCellAlignment(1, 1, c.alignment);
    g.DrawGrid(dc);
    auto t = dc.Of("text");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].substr(0, c.first.size()), c.first) << c.alignment;
    EXPECT_EQ(t[1].substr(0, c.second.size()), c.second) << c.alignment;
  }
}

// A text larger than its cell's room shows its beginning whatever its
// alignment, and its end is cut: it starts at the room's left edge, its
// first line at the room's top (a turned text, read upwards, at the room's
// bottom). Texts that fit stay where their alignment puts them.
TEST_F(PaintFixture, TextLargerThanItsRoomShowsItsBeginning) {
  Make(3, 3);  // cell (1,1): x 47-94, y 19-38; its room 50-92 x 22-36, 6 characters, 1 line
  struct Case {
    const char* text;
    int alignment;
    int vertical;
    std::string first;
  } cases[] = {
      {"10 CHAR", 7, 0, "text 50,22 10 CHAR"},  // right: it would start at x 43
      {"10 CHAR", 4, 0, "text 50,22 10 CHAR"},  // centred: at x 47
      {"10 CHAR", 1, 0, "text 50,22 10 CHAR"},  // left, as before
      {"ab\ncd", 7, 0, "text 78,22 ab"},       // middle: its first line at y 15
      {"ab\ncd", 8, 0, "text 78,22 ab"},       // bottom: at y 7
      {"abc", 8, 0, "text 71,22 abc"},          // fits: right and bottom
      {"abc", 4, 0, "text 61,22 abc"},          // fits: centred
      // Turned (the row grows to a line's height, 42 pixels of room): at the
      // top its start would stand at y 71; three lines across, right
      // aligned, would start at x 48.
      {"10 CHAR", 0, 1, "text 50,64 10 CHAR"},
      {"ab\ncd\nef", 6, 1, "text 50,36 ab"},
  };
  for (const Case& c : cases) {
    dc.ops.clear();
    g.SetCellText(1, 1, c.text);
    g.PutCellAlignment(1, 1, c.alignment);
    g.PutVerticalText(1, 1, c.vertical);
    g.DrawGrid(dc);
    auto t = dc.Of("text");
    ASSERT_FALSE(t.empty()) << c.text;
    EXPECT_EQ(t[0].substr(0, c.first.size()), c.first) << c.text << " aligned " << c.alignment;
  }
}

TEST_F(PaintFixture, TransparentCellsWithoutLinesShowOnlyTheirText) {
  Make(2, 2);
  g.PutLineDraw(0);
  g.PutTransparent(1);
  g.SetCellText(0, 0, "t");
  g.DrawGrid(dc);
  EXPECT_EQ(Count("line"), 0);
  EXPECT_EQ(Count("fill"), 1);  // the background only
  EXPECT_EQ(Count("text"), 1);
}

TEST_F(PaintFixture, HeaderCellsGetTheirRaisedInnerBorder) {
  Make(3, 3, 1);
  g.DrawGrid(dc);
  EXPECT_EQ(Count("edge 1,1,47,19 5"), 1);
}

}  // namespace
