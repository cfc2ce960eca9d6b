/*
 * Checks the hidden flag and the user values that rows, columns and cells carry. Each test loads a
 * small grid, sets flags or values through the grid's setters and reads them back. The last one
 * then moves, removes and inserts rows or columns to see that the data follows its record, not its
 * index.
 */
#include <gtest/gtest.h>

#include "grid_test_harness.h"

namespace {

using grid::GridVariant;
using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;

TEST(HiddenRows, HideAndShowKeepTheRow) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 4, 3);
  PutText(g, 2, 1, "kept");
  g.SetCurrentCell(2, 1);
  g.ClearLog();
  int layouts = g.layoutRequests;
  EXPECT_EQ(g.SetRowHidden(2, 1), 1);
  EXPECT_EQ(g.GetRowHidden(2), 1);
  EXPECT_EQ(g.SetRowHidden(2, 1), 1);  // also when already hidden
  // Both calls asked for a layout, the second one too, though it changed nothing.
  EXPECT_EQ(g.layoutRequests, layouts + 2);
  EXPECT_EQ(g.lastLayoutFlags, 7);
  EXPECT_EQ(g.currentRow, 2);  // hiding moves nothing
  EXPECT_TRUE(g.Log().empty());
  // Only 0 and 1 are taken here: 2 is refused, as is row 9 of a four-row grid.
  EXPECT_EQ(g.SetRowHidden(2, 2), 0);
  EXPECT_EQ(g.SetRowHidden(9, 1), 0);
  EXPECT_EQ(g.GetRowHidden(9), 0);
  EXPECT_EQ(g.SetRowHidden(2, 0), 1);
  EXPECT_EQ(g.GetRowHidden(2), 0);
  EXPECT_EQ(g.table.GetCell(2, 1).text, "kept");
  EXPECT_EQ(g.SetColHidden(1, 1), 1);
  EXPECT_EQ(g.GetColHidden(1), 1);
  EXPECT_EQ(g.GetColHidden(-1), 0);
}

TEST(UserData, LongAndVariantShareOneValue) {
  RecordingLattix g;
  LoadGrid(g, 3, 3);
  EXPECT_EQ(g.SetRowLongData(1, 42), 1);
  EXPECT_EQ(g.GetRowVariantData(1).type(), GridVariant::kI4);
  EXPECT_EQ(g.GetRowVariantData(1).IntegerValue(), 42);
  EXPECT_EQ(g.SetRowVariantData(1, GridVariant::FromString("テキスト")), 1);
  // A text is not converted: read as a long it gives 0, and the next long set replaces it.
  EXPECT_EQ(g.GetRowLongData(1), 0);
  EXPECT_EQ(g.SetRowLongData(1, 7), 1);
  EXPECT_EQ(g.GetRowLongData(1), 7);
  EXPECT_EQ(g.GetRowVariantData(1), GridVariant::FromLong(7));

  EXPECT_TRUE(g.GetCellVariantData(2, 2).IsEmpty());
  EXPECT_TRUE(g.GetCellVariantData(5, 0).IsEmpty());
  EXPECT_EQ(g.SetCellVariantData(5, 0, GridVariant::FromLong(1)), 0);
  EXPECT_EQ(g.SetCellLongData(2, 2, -5), 1);
  EXPECT_EQ(g.GetCellLongData(2, 2), -5);
  EXPECT_EQ(g.SetColVariantData(0, GridVariant::FromDouble(1.5)), 1);
  // 1.5 reads as 0 through the long getter, not truncated to 1, while the variant keeps the real
  // number.
  EXPECT_EQ(g.GetColLongData(0), 0);
  EXPECT_EQ(g.GetColVariantData(0).RealValue(), 1.5);
  EXPECT_EQ(g.GetColLongData(3), 0);
  EXPECT_EQ(g.SetColLongData(3, 1), 0);
}

TEST(UserData, ValuesMoveAndDieWithTheirRecords) {
  RecordingLattix g;
  LoadGrid(g, 3, 4);
  g.SetColVariantData(1, GridVariant::FromString("col one"));
  g.SetCellVariantData(0, 2, GridVariant::FromString("cell"));
  g.SetRowHidden(0, 1);
  // Column 1 goes one place right to index 2 and the old column 2 drops to 1, so the cell value
  // set at (0, 2) is read at (0, 1).
  g.MoveRight(1, 1);
  EXPECT_EQ(g.GetColVariantData(2).StringValue(), "col one");
  EXPECT_TRUE(g.GetColVariantData(1).IsEmpty());
  EXPECT_EQ(g.GetCellVariantData(0, 1).StringValue(), "cell");
  g.RemoveCols(2, 1, 0);
  for (int c = 0; c < g.cols; ++c) EXPECT_NE(g.GetColVariantData(c).StringValue(), "col one");
  g.InsertRows(0, 1, 0);
  EXPECT_EQ(g.GetRowHidden(0), 0);  // a new record is shown
  // The hidden row 0 was pushed down to 1 and took its flag along.
  EXPECT_EQ(g.GetRowHidden(1), 1);
}

}  // namespace
