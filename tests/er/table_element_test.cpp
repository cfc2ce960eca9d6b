/*
 * Checks how a table element turns a table definition into boxes, hits, connection points and
 * drawing calls. A test builds a definition and an element from it, then either sets the cell size
 * by hand and calls LayoutRows, or lets Layout work the size out from the grid settings and the
 * canvas. Row heights depend on the show-all flag, so a test that toggles it lays out again before
 * reading boxes. The fixtures differ in whether text is measured.
 */
#include "er/table_element.h"

#include <gtest/gtest.h>

#include "er_fixture.h"

namespace {

using ertest::ErFixture;

std::string Box(const CZPosArray& p) {
  const CZPos a = p.GetPos(0), b = p.GetPos(1);
  return std::to_string(a.x) + "," + std::to_string(a.y) + "-" + std::to_string(b.x) + "," + std::to_string(b.y);
}

class TableTest : public ErFixture {
 protected:
  // A always shown, B and C not.
  CZEntity* AbcAt100(int dispAll) {
    def = AddDef(7, "EMP", {{"A", 1}, {"B", 0}, {"C", 0}});
    element.CreateTable(def, 100, 100);
    CZEntTable* t = element.GetTable();
    // A cell set by hand keeps measuring out of these tests. The flag must be in place before
    // LayoutRows, which decides from it whether B and C get a height.
    t->cell = {120, 20};
    t->SetDispAll(dispAll);
    t->LayoutRows();
    return &element;
  }
  CZVRKTable* def = nullptr;
  CZEntity element;
};

TEST_F(TableTest, CollapsedRowsHaveNoHeightUntilAllAreShown) {
  CZEntTable* t = AbcAt100(0)->GetTable();
  EXPECT_EQ(Box(*t), "100,100-220,120");
  EXPECT_EQ(Box(*t->GetRow(0)), "100,120-220,140");
  // B is hidden, so its box is flat at 140, where row A ends, and the table's box ends there too.
  EXPECT_EQ(Box(*t->GetRow(1)), "100,140-220,140");
  EXPECT_EQ(Box(*t->GetRow(2)), "100,140-220,140");
  EXPECT_EQ(Box(t->box), "100,100-220,140");
  ASSERT_NE(t->GetButton(), nullptr);
  EXPECT_EQ(Box(*t->GetButton()), "200,100-220,120");

  EXPECT_EQ(t->ToggleDispAll(), 1);
  t->LayoutRows();
  EXPECT_EQ(Box(*t->GetRow(1)), "100,140-220,160");
  EXPECT_EQ(Box(*t->GetRow(2)), "100,160-220,180");
  EXPECT_EQ(Box(t->box), "100,100-220,180");
}

TEST_F(TableTest, HitsSkipTheButtonAndFindTheShownRow) {
  CZEntity* e = AbcAt100(0);
  struct Case {
    int x, y;
    int hit;
    int row;  // index, -1 none
  } cases[] = {{205, 110, 0, -1}, {150, 110, 1, -1}, {150, 130, 1, 0}, {150, 140, 0, -1}, {220, 130, 0, -1}};
  for (const Case& c : cases) {
    // Starts as a pointer that is not null, so a hit test that leaves it untouched is found out:
    // without a row under the point it must become null.
    CZEntAttr* row = reinterpret_cast<CZEntAttr*>(1);
    EXPECT_EQ(e->HitTest(Event(c.x, c.y), row), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row < 0 ? nullptr : e->GetTable()->GetRow(c.row)) << c.x << "," << c.y;
  }
  // Every column always shown: no button, and its place is title bar.
  CZEntity all;
  all.CreateTable(AddDef(8, "DEPT", {{"X", 1}}), 0, 0);
  all.GetTable()->cell = {120, 20};
  all.GetTable()->LayoutRows();
  EXPECT_EQ(all.GetTable()->GetButton(), nullptr);
  CZEntAttr* row = nullptr;
  EXPECT_EQ(all.HitTest(Event(110, 10), row), 1);
}

TEST_F(TableTest, RowsFollowInsertedColumnsInColumnOrder) {
  CZEntTable* t = AbcAt100(1)->GetTable();
  CZTableAttr* z = def->AddAttr(1);
  z->SetPhysicalName("Z");
  def->MoveAttr(3, 0);
  // Z was added as the fourth column and moved to the front. The refresh returns 1 when rows
  // changed and places them itself, with no layout call here; run again it finds nothing to do and
  // returns 0.
  EXPECT_EQ(t->RefreshRows(def), 1);
  ASSERT_EQ(t->GetRowCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t->GetRow(i)->GetAttrDef(), def->GetAttrAt(i)) << i;
  EXPECT_EQ(Box(*t->GetRow(0)), "100,120-220,140");
  EXPECT_EQ(t->RefreshRows(def), 0);
}

TEST_F(TableTest, ConnectPointIsTheNearerSideMiddleRightOnATie) {
  CZEntAttr row;
  row.SetRect(200, 90, 257, 101);
  CZPoint c;
  ASSERT_EQ(row.GetConnectPoint(250, 0, c), 1);
  EXPECT_EQ(c, (CZPoint{257, 95}));
  row.GetConnectPoint(210, 95, c);
  EXPECT_EQ(c, (CZPoint{200, 95}));
  row.GetConnectPoint(228, 95, c);  // 28 from the left, 29 from the right
  EXPECT_EQ(c, (CZPoint{200, 95}));
  row.SetRect(200, 90, 256, 100);
  row.GetConnectPoint(228, 95, c);
  EXPECT_EQ(c, (CZPoint{256, 95}));
}

TEST_F(TableTest, DrawsRowsThenTitleThenButtonAndBox) {
  CZEntTable* t = AbcAt100(0)->GetTable();
  t->Draw(dc, 0, 0, 0, 1);
  EXPECT_EQ(canvas.Text(),
            "fill 100,120-220,140 FFFFFF\n"
            "line pen(0,1,000000) 100,120 220,120 220,140 100,140 100,120\n"
            "text 102,122 \"A\" h10 000000 clip 102,121-218,140\n"
            "fill 100,100-220,120 FFFFFF\n"
            "line pen(0,1,000000) 100,100 220,100 220,120 100,120 100,100\n"
            "text 102,102 \"EMP\" h10 000000 clip 102,101-218,120\n"
            "button 200,100-220,120 down\n"
            "line pen(0,1,000000) 100,100 220,100 220,140 100,140 100,100\n");
  // Drawn 10 further right, the table is only outlines of the title and the whole box, without
  // fills, text or button. The log is cleared first because it gathers everything drawn.
  canvas.Clear();
  t->Draw(dc, 0, 10, 0, 1);
  EXPECT_EQ(canvas.Text(),
            "line pen(0,1,000000) 110,100 230,100 230,120 110,120 110,100\n"
            "line pen(0,1,000000) 110,100 230,100 230,140 110,140 110,100\n");
}

// Measuring on (width override), grid 10, text offsets 2, width 50.
class MeasuredTableTest : public ErFixture {
 protected:
  MeasuredTableTest() : ErFixture(Grid(10, 50, 1, 2, 2)) { canvas.charWidth = 1; }
};

// With a character width of 1 the name's length is its width. The offsets of 2 on each side are
// added before rounding up: 86 + 4 = 90 fits, 87 + 4 = 91 goes to 100. A text of 40 is below the
// table width of 50, which then counts: 54 goes to 60.
TEST_F(MeasuredTableTest, CellWidthTakesWholeGridStepsOfTheWidestText) {
  struct Case {
    int widest, cell;
  } cases[] = {{86, 90}, {87, 100}, {40, 60}};
  int node = 100;
  for (const Case& c : cases) {
    CZVRKTable* def = AddDef(++node, "T", {{"X", 1}});
    def->GetAttrAt(0)->SetPhysicalName(std::string(size_t(c.widest), 'W'));
    CZEntity e;
    e.CreateTable(def, 0, 0);
    e.GetTable()->Layout(&dc);
    EXPECT_EQ(e.GetTable()->cell.cx, c.cell) << c.widest;
    EXPECT_EQ(e.GetTable()->cell.cy, 20) << c.widest;
  }
}

// Measuring off: the table is the width plus both offsets in grid steps.
class WideOffsetTableTest : public ErFixture {
 protected:
  WideOffsetTableTest() : ErFixture(Grid(10, 120, 0, 5, 5)) {}
};

TEST_F(WideOffsetTableTest, CellWidthAddsTheOffsetsToTheTableWidth) {
  CZEntity e;
  e.CreateTable(AddDef(3, "T", {{"A_LONG_COLUMN_NAME_THAT_IS_NOT_MEASURED", 1}}), 0, 0);
  e.GetTable()->Layout(&dc);
  // Rows are twice the vertical offset high, in grid steps.
  EXPECT_EQ(e.GetTable()->cell, (CZSize{130, 10}));
}

}  // namespace
