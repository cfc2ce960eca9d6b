/*
 * Checks the geometry of a single area, then the bookkeeping of a selection that holds several.
 * The area cases put one rectangle through several kinds and compare which cells it covers and
 * where its edges fall. The selection test is one sequence, so its expectations depend on the
 * calls made before them.
 */
#include <gtest/gtest.h>

#include "grid/areas.h"

namespace {

using grid::CZArea;
using grid::CZSelection;

CZArea MakeArea(int kind, int r1, int c1, int r2, int c2) {
  CZArea a;
  a.kind = kind;
  a.row1 = r1;
  a.col1 = c1;
  a.row2 = r2;
  a.col2 = c2;
  // Kinds that cover whole rows or columns take their far edge from these counts: bottom row 9,
  // right column 7.
  a.rowCount = 10;
  a.colCount = 8;
  return a;
}

TEST(Areas, ContainsAndBoundsByKind) {
  struct Case {
    int kind;
    bool inside, rowOnly, colOnly;
    int top, bottom, left, right;
  } cases[] = {
      {0, true, false, false, 2, 4, 1, 3},
      {1, true, true, false, 2, 4, 0, 7},
      {2, true, false, true, 0, 9, 1, 3},
      {3, true, true, true, 0, 9, 0, 7},
      {5, false, false, false, 2, 4, 1, 3},
  };
  for (const auto& c : cases) {
    CZArea a = MakeArea(c.kind, 4, 3, 2, 1);  // corners in reverse order
    EXPECT_EQ(a.Contains(3, 2), c.inside) << c.kind;
    EXPECT_EQ(a.Contains(3, 6), c.rowOnly) << c.kind;
    EXPECT_EQ(a.Contains(8, 2), c.colOnly) << c.kind;
    EXPECT_EQ(a.GetTopRow(), c.top) << c.kind;
    EXPECT_EQ(a.GetBottomRow(), c.bottom) << c.kind;
    EXPECT_EQ(a.GetLeftCol(), c.left) << c.kind;
    EXPECT_EQ(a.GetRightCol(), c.right) << c.kind;
  }
}

TEST(Areas, SelectionBasics) {
  CZSelection s;
  s.rowCount = 5;
  s.colCount = 5;
  EXPECT_FALSE(s.IsMultiCell());
  s.AddArea(0, 1, 1);
  EXPECT_FALSE(s.IsMultiCell());
  EXPECT_TRUE(s.Contains(1, 1, 1));
  EXPECT_FALSE(s.Contains(1, 1, 0));  // select mode 0 highlights nothing
  s.SetCurrentAreaEnd(1, 3, 4);       // whole rows: only the end row moves
  EXPECT_EQ(s.Area(0).col2, 1);
  EXPECT_TRUE(s.Contains(2, 4, 1));
  EXPECT_TRUE(s.IsMultiCell());
  s.AddArea(0, 4, 4);
  EXPECT_EQ(s.currentArea, 1);
  // The area at (4, 4) lies outside 3 by 3 and is dropped, so the current index falls from 1 to 0.
  s.ClipTo(3, 3);
  ASSERT_EQ(s.Count(), 1);
  EXPECT_EQ(s.currentArea, 0);
  EXPECT_EQ(s.Area(0).row2, 2);
  EXPECT_EQ(s.Area(0).rowCount, 3);
  s.ClipTo(0, 3);
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.currentArea, -1);
}

}  // namespace
