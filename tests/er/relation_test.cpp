/*
 * Follows a relation line from its first attached row through bends, keys and grip drags to its
 * stored record. Attaching end 1 starts the route, mouse moves and releases shape it, and
 * attaching end 2 completes it into the next row, so the calls have to come in that order. Routes
 * are compared as text, one "x,y" for each point. The shared row `from` puts the start at (100,45)
 * wherever it is attached.
 */
#include "er/relation_element.h"

#include <gtest/gtest.h>

#include "er_fixture.h"
#include "tests/test_support.h"

namespace {

std::string Route(const CZPosArray& p) {
  std::string s;
  for (int i = 0; i < p.GetSize(); ++i)
    s += (i ? " " : "") + std::to_string(p.GetAt(i)->x) + "," + std::to_string(p.GetAt(i)->y);
  return s;
}

class RelationTest : public ertest::ErFixture {
 protected:
  RelationTest() {
    from.SetRect(40, 40, 100, 50);  // connect height 45, right side at 100
  }
  CZEntAttr from;
  CZEntRelation rel;
};

TEST_F(RelationTest, NextEndRoutesThroughTheGridCutMiddle) {
  struct Case {
    int left, right;  // the next row's x span at height 90-100
    int rx;           // where the button was released
    const char* route;
  } cases[] = {
      {200, 257, 250, "100,45 170,45 170,95 200,95"},
      // A negative distance is cut toward the from end: m = 70.
      {0, 33, 30, "100,45 70,45 70,95 33,95"},
  };
  for (const Case& c : cases) {
    CZEntAttr next;
    next.SetRect(c.left, 90, c.right, 100);
    // Attaching end 1 discards the old route and leaves two equal points, the second to follow the
    // mouse. That is why one relation can serve both cases.
    rel.AttachEnd(1, nullptr, &from, 100, 45);
    EXPECT_EQ(Route(rel), "100,45 100,45");
    rel.AttachEnd(2, nullptr, &next, c.rx, 95);
    // The middle comes from the release point, not from the row's edge: (250 - 100) / 2 = 75 is
    // cut to 70, giving x = 170. For 30 the half distance -35 is cut to -30, giving 70. The line
    // then ends on the side of the row that faces the middle, 200 or 33.
    EXPECT_EQ(Route(rel), c.route);
  }
}

TEST_F(RelationTest, PlacedBendKeepsItsXIntoTheNextRow) {
  CZEntAttr next;
  next.SetRect(200, 90, 257, 100);
  rel.AttachEnd(1, nullptr, &from, 100, 45);
  rel.OnMouseMove(Event(150, 60));
  // The moving point keeps the height 45, since the first stretch is horizontal; the release then
  // adds a point that runs vertically to 60.
  EXPECT_EQ(Route(rel), "100,45 150,45");
  EXPECT_EQ(rel.OnLButtonUp(Event(150, 60)), 1);
  EXPECT_EQ(Route(rel), "100,45 150,45 150,60");
  // Released over the next row: the point the release added is taken back.
  rel.OnLButtonUp(Event(250, 95));
  rel.RemoveLast();
  // With a bend already placed, no middle is computed. The last bend keeps x = 150, its y moves
  // from 60 to the row's 95, and the end point is added at the left edge.
  rel.AttachEnd(2, nullptr, &next, 250, 95);
  EXPECT_EQ(Route(rel), "100,45 150,45 150,95 200,95");
}

TEST_F(RelationTest, BackspaceTakesBendsBackThenAbandons) {
  const CZKeyMessage back{kWmKeyDown, kVkBack};
  rel.AttachEnd(1, nullptr, &from, 100, 45);
  rel.OnKeyDown(back);
  // A route of two points has no bend to give back, so the key sets the mark and leaves the points
  // alone.
  EXPECT_EQ(rel.mark, 1);
  EXPECT_EQ(rel.GetSize(), 2);

  CZEntRelation four;
  for (int i = 0; i < 4; ++i) four.AddPos(i * 10, 0);
  four.OnKeyDown({kWmKeyDown, 13});
  EXPECT_EQ(four.GetSize(), 4);
  four.OnKeyDown(back);
  EXPECT_EQ(four.GetSize(), 3);
  EXPECT_EQ(four.mark, 0);
  // Once the relation is created, the same key no longer changes its points.
  four.created = 1;
  four.OnKeyDown(back);
  EXPECT_EQ(four.GetSize(), 3);
}

TEST_F(RelationTest, FlatLinesOfMoreThanThreePointsAreRebuiltIntoFour) {
  CZEntTable moved;
  struct Case {
    int points;
    const char* route;
  } cases[] = {
      {5, "0,50 40,50 40,50 95,50"},
      {3, "0,50 47,50 95,50"},
  };
  for (const Case& c : cases) {
    CZEntRelation r;
    r.AddPos(0, 50);
    for (int i = 1; i < c.points - 1; ++i) r.AddPos(47, 50);
    r.AddPos(95, 50);
    // Five points at one height are replaced by four whose bends lie at 40, the middle of 0 and 95
    // cut to the grid. Three points stay as they are, with 47 off the grid. Both cases return 1.
    EXPECT_EQ(r.Reroute(&moved), 1);
    EXPECT_EQ(Route(r), c.route) << c.points;
  }
}

TEST_F(RelationTest, EitherBendGripMovesBothBendsSideways) {
  CZEntAttr next;
  next.SetRect(200, 90, 257, 100);
  for (int grip = 0; grip < 2; ++grip) {
    CZEntRelation r;
    r.AttachEnd(1, nullptr, &from, 100, 45);
    r.AttachEnd(2, nullptr, &next, 250, 95);
    r.created = 1;
    r.editState = 1;
    r.MakeGrips();
    ASSERT_EQ(r.grips.GetSize(), 2);
    const CZPos at = r.grips.GetAt(grip)->pos;
    r.OnLButtonDown(Event(at.x + 2, at.y - 2));
    EXPECT_EQ(r.GetActiveGrip(), r.grips.GetAt(grip));
    // Whichever grip was pressed, both bends go from x = 170 to 180, which keeps the middle
    // stretch vertical. The 10 downward has no effect, as the heights belong to the rows.
    r.MoveBy(10, 10);
    EXPECT_EQ(Route(r), "100,45 180,45 180,95 200,95") << grip;
  }
}

TEST_F(RelationTest, StoredRecordsRoundTripInTheCurrentFormAndOldOnesAreRead) {
  rel.fromTableNo = 1, rel.nextTableNo = 2, rel.fromRowNo = 3, rel.nextRowNo = 4, rel.nextMode = 2;
  rel.AddPos(0, 0);
  rel.AddPos(10, 0);
  CZER_EntFileVerArray v;
  v.SetCurrent();
  Archive st = Archive::ForStore();
  ASSERT_EQ(rel.SerializeV3(st, v.ToMap()), 1);
  Archive ld = Archive::ForLoad(st.Bytes());
  CZEntRelation back;
  ASSERT_EQ(back.SerializeV3(ld, v.ToMap()), 1);
  EXPECT_EQ(back.nextMode, 2);
  EXPECT_EQ(back.GetAttrNo(1), 3);
  EXPECT_EQ(back.created, 1);
  // The bytes are the ones just read successfully; with version 2 under key 1 they are refused
  // with 0.
  v.SetVersion(1, 2);
  Archive again = Archive::ForLoad(st.Bytes());
  EXPECT_EQ(back.SerializeV3(again, v.ToMap()), 0);

  using testsupport::I32;
  const std::string points = I32(1) + I32(2) + I32(0) + I32(0) + I32(10) + I32(0);
  Archive v1 = Archive::ForLoad(I32(1) + I32(5) + I32(6) + I32(7) + I32(8) + points);
  CZEntRelation old;
  // Sets both modes to 2 beforehand so that the 1 found after the read cannot be left over: a
  // version 1 record has no modes.
  old.fromMode = old.nextMode = 2;
  old.Reset();
  ASSERT_EQ(old.SerializeRecord(v1), 1);
  EXPECT_EQ(old.GetTableId(2), 6);
  EXPECT_EQ(old.nextMode, 1);
  // Version 2 puts the two modes between the four numbers and the points. Version 3 is refused as
  // soon as its number is read.
  Archive v2 = Archive::ForLoad(I32(2) + I32(5) + I32(6) + I32(7) + I32(8) + I32(2) + I32(2) + points);
  ASSERT_EQ(old.SerializeRecord(v2), 1);
  EXPECT_EQ(old.fromMode, 2);
  Archive v3 = Archive::ForLoad(I32(3));
  EXPECT_EQ(old.SerializeRecord(v3), 0);
}

}  // namespace
