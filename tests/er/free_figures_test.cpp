/*
 * Checks line, rectangle and text figures from creation through hit testing and dragging to
 * reading their stored records. Entities are created by command id or type, then driven with
 * synthetic mouse and key events or given their corners directly. The fixture snaps events to a
 * grid of 10 and sets a selection range of 10, and many expected numbers follow from those two
 * values. Its drawing context and recording canvas last for one test, so a zoom set at the start
 * also governs the later measurements in that test.
 */
#include "er/free_figures.h"

#include <gtest/gtest.h>

#include <cstring>

#include "er_fixture.h"
#include "tests/test_support.h"

namespace {

using testsupport::I32;
using testsupport::Str;

class FigureTest : public ertest::ErFixture {};

TEST_F(FigureTest, DrawingCommandsCreateTheirFigureAndKind) {
  struct Case {
    const char* label;
    int type, kind;
  } cases[] = {{"線分", 7, 2}, {"枠のみ", 8, 1}, {"背景のみ", 8, 2}, {"枠＋背景", 8, 3},
               {"文字", 9, 4}, {"文字＋枠", 9, 1}, {"文字＋背景", 9, 2}, {"文字＋枠＋背景", 9, 3}};
  for (const Case& c : cases) {
    const ErDrawCommand* cmd = nullptr;
    for (const ErDrawCommand& d : ErDrawCommands())
      if (std::strcmp(d.menuLabel, c.label) == 0) cmd = &d;
    // Ends the test when no menu entry carries the label, because the lines below read through
    // cmd.
    ASSERT_NE(cmd, nullptr) << c.label;
    EXPECT_LT(cmd->id, 32767);
    CZEntity e;
    EXPECT_EQ(e.Create(cmd->id), 1);
    EXPECT_EQ(e.GetType(), c.type);
    const int kind = c.type == 7 ? e.GetFigLine()->kind : c.type == 8 ? e.GetFigRect()->kind : e.GetFigText()->kind;
    EXPECT_EQ(kind, c.kind) << c.label;
  }
  // One entity goes through three Create calls. The temporary rectangle returns 0 although its
  // object exists, and IDA_ER_FIGLIN returns 0 and leaves the type as it was, so a 0 alone does
  // not tell whether the entity holds something.
  CZEntity e;
  EXPECT_EQ(e.Create(kEntTmpRect), 0);
  EXPECT_NE(e.GetTmpRect(), nullptr);
  EXPECT_EQ(e.Create(IDA_ER_FIGLIN), 0);
  EXPECT_EQ(e.GetBasic(), nullptr);
  EXPECT_EQ(e.GetType(), kEntTmpRect);
  EXPECT_EQ(e.Create(kEntLine), 1);
  EXPECT_EQ(e.GetFigLine()->kind, 1);
}

TEST_F(FigureTest, FrameOnlyRectangleIsHitNearItsBorderOnly) {
  struct Case {
    int kind, x, y, hit;
  } cases[] = {{1, 100, 50, 0}, {1, -9, 50, 1}, {1, -10, 50, 0}, {1, 100, 109, 1},
               {2, 100, 50, 1}, {3, 100, 50, 1}, {2, 205, 50, 1}, {2, 100, 115, 0}};
  // With the range of 10, x = -9 is 9 from the left edge and hits, while -10 is exactly 10 away
  // and misses. Kind 1 misses at its centre; kinds 2 and 3 hit there. Kind 2 also hits 5 outside
  // its right edge (205 against 200) but not 15 below the bottom.
  for (const Case& c : cases) {
    CZEntFigRect r;
    r.kind = c.kind;
    r.SetRect(0, 0, 200, 100);
    EXPECT_EQ(r.HitTest(c.x, c.y), c.hit) << c.kind << " " << c.x << "," << c.y;
  }
}

TEST_F(FigureTest, TextHitBoxIsTheMeasuredTextInGridStepsAtTheZoom) {
  dc.SetZoom(0.5);
  CZEntity t;
  t.Create(IDA_ER_FIGTXT_T);
  t.GetFigText()->text = "ABCDEFGHI\r\nA\r\nA";  // 54 x 15 pixels, 58 x 19 with the offsets
  t.GetFigText()->SetRect(1000, 500, 1010, 505);
  struct Case {
    int x, y, hit;
  } cases[] = {{1000, 500, 1}, {1119, 539, 1}, {1120, 500, 0}, {1000, 540, 0}, {999, 520, 0}};
  // The 10 x 5 rectangle set above gives only the top left corner. At zoom 0.5 the 58 x 19 pixels
  // are 116 x 38 logical units, which grid steps of 10 raise to 120 x 40. The box therefore ends
  // before x = 1120 and y = 540.
  for (const Case& c : cases) {
    CZEntAttr* row = nullptr;
    EXPECT_EQ(t.HitTest(Event(c.x, c.y), row), c.hit) << c.x << "," << c.y;
  }
}

TEST_F(FigureTest, LinesAreDrawnByPressMoveAndRelease) {
  CZEntity line;
  line.Create(kEntLine);
  CZERMouseEvent e = Event(12, 17);
  line.OnLButtonDown(e);
  line.OnLButtonUp(e);
  ASSERT_EQ(line.IsCreated(), 1);
  EXPECT_EQ(line.GetFigLine()->GetSize(), 2);
  CZEntAttr* row = nullptr;
  // Press and release both snapped from (12,17) to (10,20), so the line has two equal points. It
  // counts as created but has no length, and is not hit even on its own point.
  EXPECT_EQ(line.HitTest(Event(10, 20), row), 0);

  CZEntity poly;
  poly.Create(IDA_ER_FIGPOL);
  CZERMouseEvent a = Event(0, 0), b = Event(50, 0), c = Event(50, 40);
  poly.OnLButtonDown(a);
  poly.OnLButtonUp(a);
  poly.OnMouseMove(b);
  poly.OnLButtonUp(b);
  poly.OnMouseMove(c);
  // A double click comes after the release of its first click.
  poly.OnLButtonUp(c);
  // The release before it has already placed (50,40); the double click must finish the line
  // without leaving that point in twice, hence three points.
  poly.OnLButtonDblClk(c);
  EXPECT_EQ(poly.IsCreated(), 1);
  ASSERT_EQ(poly.GetFigLine()->GetSize(), 3);
  EXPECT_EQ(poly.GetFigLine()->GetAt(2)->GetPoint(), (CZPoint{50, 40}));

  // Enter right after the first click keeps one point: nothing to draw.
  CZEntity single;
  single.Create(IDA_ER_FIGPOL);
  single.OnLButtonUp(a);
  single.OnKeyDown({kWmKeyDown, kVkReturn});
  EXPECT_EQ(single.IsCreated(), 1);
  EXPECT_EQ(single.GetFigLine()->GetSize(), 1);
  single.MoveBy(0, 0);
  EXPECT_EQ(single.GetBasic()->grips.GetSize(), 0);
  single.Draw(dc, 0, 0, 0, 0, 1);
  EXPECT_TRUE(canvas.calls.empty());

  CZEntity dropped;
  dropped.Create(kEntLine);
  // Escape during drawing sets the mark, where Enter on the unfinished polyline above set the
  // created state.
  dropped.OnLButtonDown(a);
  dropped.OnKeyDown({kWmKeyDown, kVkEscape});
  EXPECT_EQ(dropped.GetMark(), 1);
}

TEST_F(FigureTest, DraggingARectangleCornerMovesItAloneAndItsNeighboursAlongTheSharedAxis) {
  CZEntity rect;
  rect.Create(IDA_ER_FIGRCT_SOL);
  CZEntFigRect* r = rect.GetFigRect();
  r->SetRect(0, 0, 100, 50);
  r->created = 1;
  r->MakeGrips();
  r->editState = 1;
  // The press is one unit off the corner (100,50) on both axes, near enough to take grip 2. The
  // later move counts from the corner, not from the press: 100 + 20 and 50 + 30 give (120,80).
  CZERMouseEvent press = Event(101, 49);
  rect.OnLButtonDown(press);
  ASSERT_EQ(rect.GetActiveGrip(), r->grips.GetAt(2));
  EXPECT_EQ(r->grips.GetAt(0)->GetMoveFlags(), 0);
  EXPECT_EQ(r->grips.GetAt(1)->GetMoveFlags(), 2);
  EXPECT_EQ(r->grips.GetAt(3)->GetMoveFlags(), 1);
  rect.MoveBy(20, 30);
  EXPECT_EQ(r->GetAt(0)->GetPoint(), (CZPoint{0, 0}));
  EXPECT_EQ(r->GetAt(1)->GetPoint(), (CZPoint{120, 80}));
}

TEST_F(FigureTest, TextRecordKeepsTwoCornersAndAbsentKeysReadNothing) {
  CZER_EntFileVerArray v;
  v.SetCurrent();
  const std::string rect = I32(4) + I32(0) + I32(0) + I32(0) + I32(1) + I32(2) + I32(0) + I32(0) + I32(60) + I32(20);
  // A points record is a version, a count and then x,y pairs. This one holds three points, and the
  // text keeps two of them, yet the third must still be consumed or whatever follows in the
  // archive would be read out of step.
  const std::string three = I32(1) + I32(3) + I32(0) + I32(0) + I32(60) + I32(20) + I32(7) + I32(7);
  Archive ar = Archive::ForLoad(Str("メモ") + rect + three);
  CZEntFigText t;
  ASSERT_EQ(t.SerializeV3(ar, v.ToMap()), 1);
  EXPECT_EQ(t.text, "メモ");
  EXPECT_EQ(t.GetSize(), 2);
  EXPECT_TRUE(ar.AtEnd());

  // With version 2 under key 9 the record ends after the text and the rectangle part, so no
  // separate points record may be read.
  v.SetVersion(9, 2);
  Archive v2 = Archive::ForLoad(Str("old") + rect);
  CZEntFigText old;
  ASSERT_EQ(old.SerializeV3(v2, v.ToMap()), 1);
  EXPECT_EQ(old.text, "old");
  EXPECT_TRUE(v2.AtEnd());

  // A key the table lacks leaves the record out without an error.
  CZER_EntFileVerArray none;
  // A read past the end of an archive throws, so a result of 1 on an empty one shows that no read
  // was tried.
  Archive empty = Archive::ForLoad(std::string());
  CZEntFigLine line;
  EXPECT_EQ(line.SerializeV3(empty, none.ToMap()), 1);
  CZEntFigRect r;
  EXPECT_EQ(r.SerializeV3(empty, none.ToMap()), 1);
}

}  // namespace
