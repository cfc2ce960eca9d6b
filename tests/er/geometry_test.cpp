/*
 * Pins down the arithmetic under the diagram elements: snapping, conversion between device and
 * logical units, distances, rectangles, grips, text size and the stored forms of a point array.
 * The first three tests need no settings and build their own values; the others use the fixture,
 * whose selection range of 10 decides the hit tests. Ranges are strict, so a distance of exactly
 * 10 is a miss. Division results are cut toward zero rather than rounded down, which shows only
 * with negative coordinates.
 */
#include "er/geometry.h"

#include <gtest/gtest.h>

#include "er_fixture.h"
#include "tests/test_support.h"

namespace {

using ertest::ErFixture;
using testsupport::I32;

TEST(DrawingContext, SnapsEachCoordinateTowardTheGrid) {
  struct Case {
    int unit, x, y, sx, sy;
  } cases[] = {
      {10, 14, 15, 10, 20}, {10, -7, -16, 0, -10}, {10, 0, 5, 0, 10}, {20, 29, 30, 20, 40},
      // A unit below 1 counts as 10.
      {0, 14, 15, 10, 20}, {-3, 14, 15, 10, 20},
  };
  // The results equal adding half a unit and then cutting to a multiple toward zero. For unit 10,
  // 14 + 5 = 19 gives 10 and 15 + 5 = 20 gives 20, but -7 + 5 = -2 gives 0 and -16 + 5 = -11 gives
  // -10, not the nearer -20.
  for (const Case& c : cases) {
    CZER_DC dc;
    dc.SetSnapUnit(c.unit);
    EXPECT_EQ(dc.SnapToGrid(c.x, c.y), (CZPoint{c.sx, c.sy})) << c.unit << " " << c.x << "," << c.y;
  }
}

TEST(DrawingContext, MapsBetweenDeviceAndLogicalCuttingTowardZero) {
  CZER_DC dc;
  dc.SetZoom(0.5);
  dc.SetOrigin(100, 40);
  // 30 / 0.5 + 100 = 160 and 11 / 0.5 + 40 = 62: the zoom is undone before the origin is added.
  EXPECT_EQ(dc.DeviceToLogical(30, 11), (CZPoint{160, 62}));
  CZER_DC q;
  q.SetZoom(0.75);
  // 13 * 0.75 = 9.75 becomes 9, and -9.75 becomes -9 where rounding down would give -10. A value
  // too large for an int stops at the largest int instead of overflowing.
  EXPECT_EQ(q.ToDeviceX(13), 9);
  EXPECT_EQ(q.ToDeviceY(-13), -9);
  EXPECT_EQ(q.ToDeviceX(2e12), 2147483647);
}

TEST(Geometry, SegmentsHitStrictlyInsideTheRange) {
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {
      {50, 9.99, true}, {50, 10.0, false}, {50, -9.99, true},
      // Beyond an end the distance is to the end point, not the line.
      {109.99, 0, true}, {110, 0, false}, {107, 8, false},
  };
  // The point (107,8) lies only 8 from the endless line, but 7 beyond the end, so its distance is
  // the root of 49 + 64, about 10.6, and it misses.
  for (const Case& c : cases) {
    const double d = CZDblPoint::SegmentDistance({0, 0}, {100, 0}, {c.x, c.y});
    EXPECT_EQ(d < 10.0, c.hit) << c.x << "," << c.y << " d=" << d;
  }
}

class GeometryTest : public ErFixture {};

TEST_F(GeometryTest, ZeroLengthSegmentsAreNeverHit) {
  CZPosArray line;
  line.AddPos(5, 5);
  line.AddPos(5, 5);
  // The point lies exactly on both ends, but a segment without length is skipped. The third point
  // adds a real segment, which is 4 away from (20,9) and exactly 10 away from (20,15).
  EXPECT_EQ(line.HitTestSegments(5, 5), 0);
  line.AddPos(50, 5);
  EXPECT_EQ(line.HitTestSegments(20, 9), 1);
  EXPECT_EQ(line.HitTestSegments(20, 15), 0);
}

TEST_F(GeometryTest, RectanglesAreHalfOpenWhicheverCornerComesFirst) {
  struct Case {
    int x, y, in;
  } cases[] = {{10, 20, 1}, {29, 39, 1}, {30, 25, 0}, {15, 40, 0}, {9, 25, 0}};
  CZPosArray a, b;
  a.SetRect(10, 20, 30, 40);
  b.SetRect(30, 40, 10, 20);
  for (const Case& c : cases) {
    EXPECT_EQ(a.ContainsPoint(c.x, c.y), c.in) << c.x << "," << c.y;
    EXPECT_EQ(b.ContainsPoint(c.x, c.y), c.in) << c.x << "," << c.y;
  }
  // An array without points counts as inside whatever rectangle is asked about, so callers that
  // need real content must check the size themselves.
  CZPosArray empty;
  EXPECT_EQ(empty.IsInRect(0, 0, 1, 1), 1);
  // Top and bottom are both 0, and no y is at least 0 and also less than 0, so a flat rectangle
  // contains nothing, not even a point on its line.
  CZPosArray flat;
  flat.SetRect(0, 0, 10, 0);
  EXPECT_EQ(flat.ContainsPoint(5, 0), 0);
}

TEST_F(GeometryTest, RightAnglePointsAlternateStartingHorizontal) {
  CZPosArray p;
  p.AddRightAnglePos(3, 4);
  EXPECT_EQ(p.GetLastPos().GetPoint(), (CZPoint{3, 4}));
  // The first point is taken as given. After it, one call takes only the new x and the next only
  // the new y, so 60 and then 70 are dropped.
  p.AddRightAnglePos(50, 60);
  EXPECT_EQ(p.GetLastPos().GetPoint(), (CZPoint{50, 4}));
  p.AddRightAnglePos(70, 80);
  EXPECT_EQ(p.GetLastPos().GetPoint(), (CZPoint{50, 80}));
}

TEST_F(GeometryTest, GripsHitStrictlyInsideTheRangeAndTheFirstWins) {
  CZCtrPosArray grips;
  CZCtrPos* first = grips.AddCtrPos(CZPos(0, 0));
  grips.AddCtrPos(CZPos(0, 0));
  EXPECT_EQ(grips.HitTest(0, 9, 0, 0), first);
  EXPECT_EQ(first->HitTest(0, 10, 0, 0), 0);
  EXPECT_EQ(first->HitTest(7, 7, 0, 0), 1);  // 9.899...
  EXPECT_EQ(first->HitTest(0, 10, 0, 3), 1);  // the offset moves the grip
  CZPos same(0, 5), vertical(0, 9), horizontal(3, 5), neither(1, 1);
  // The result is made of bits: 1 for equal x, 2 for equal y, 3 for both. A null position counts
  // as equal on both axes.
  EXPECT_EQ(CZCtrPos::CompareAxes(&same, &same), 3);
  EXPECT_EQ(CZCtrPos::CompareAxes(&same, &vertical), 1);
  EXPECT_EQ(CZCtrPos::CompareAxes(&same, &horizontal), 2);
  EXPECT_EQ(CZCtrPos::CompareAxes(&same, &neither), 0);
  EXPECT_EQ(CZCtrPos::CompareAxes(nullptr, &same), 3);
}

TEST_F(GeometryTest, PointsRecordRoundTripsAndRefusesOtherVersionsAndFarPoints) {
  CZPosArray p;
  p.AddPos(1, 2)->mask = 1;
  p.AddPos(-3, 4);
  p.AddPos(5, -6);
  Archive st = Archive::ForStore();
  ASSERT_EQ(p.SerializePoints(st), 1);
  // The mask set on the first point is not part of the record: after version 1 and count 3 come
  // only coordinates. Points read back therefore carry mask 3, not the 1 that was set.
  EXPECT_EQ(st.Bytes(), I32(1) + I32(3) + I32(1) + I32(2) + I32(-3) + I32(4) + I32(5) + I32(-6));
  Archive ld = Archive::ForLoad(st.Bytes());
  CZPosArray back;
  ASSERT_EQ(back.SerializePoints(ld), 1);
  ASSERT_EQ(back.GetSize(), 3);
  EXPECT_EQ(back.GetAt(0)->mask, 3);
  EXPECT_EQ(back.GetAt(2)->GetPoint(), (CZPoint{5, -6}));

  struct Bad {
    std::string bytes;
    bool throws;
  } bad[] = {
      {I32(2) + I32(0), false},
      {I32(1) + I32(1) + I32(100000001) + I32(0), false},
      {I32(1) + I32(2) + I32(0) + I32(0), true},
      {I32(1) + I32(0x7FFFFFFF), true},
  };
  // An unknown version or a coordinate that is too far out returns 0, while a count that promises
  // more points than the bytes hold throws, so a caller has to handle both ways of failing.
  for (const Bad& b : bad) {
    Archive a = Archive::ForLoad(b.bytes);
    CZPosArray r;
    if (b.throws)
      EXPECT_THROW(r.SerializePoints(a), ArchiveError);
    else
      EXPECT_EQ(r.SerializePoints(a), 0);
  }
}

TEST_F(GeometryTest, XmlWithoutPointsEmptiesTheArray) {
  CZXmlDoc doc;
  ASSERT_TRUE(doc.Create());
  ASSERT_TRUE(doc.LoadXml("<?xml version=\"1.0\"?><E><POS_ARRAY><POS X=\"7\" Y=\"x\"/><POS X=\"99999999999\" Y=\"-4\"/>"
                          "</POS_ARRAY></E>"));
  CZPosArray p;
  ASSERT_EQ(p.ReadXml(doc, doc.GetRoot()), 1);
  ASSERT_EQ(p.GetSize(), 2);
  // Text that is no number, or a number too large for an int, reads as 0. The 200000000 further
  // down does fit an int but lies too far out, and makes the whole read return 0.
  EXPECT_EQ(p.GetAt(0)->GetPoint(), (CZPoint{7, 0}));
  EXPECT_EQ(p.GetAt(1)->GetPoint(), (CZPoint{0, -4}));
  ASSERT_TRUE(doc.LoadXml("<?xml version=\"1.0\"?><E/>"));
  EXPECT_EQ(p.ReadXml(doc, doc.GetRoot()), 1);
  EXPECT_EQ(p.GetSize(), 0);
  ASSERT_TRUE(doc.LoadXml("<?xml version=\"1.0\"?><E><POS_ARRAY><POS X=\"200000000\" Y=\"0\"/></POS_ARRAY></E>"));
  EXPECT_EQ(p.ReadXml(doc, doc.GetRoot()), 0);
}

TEST_F(GeometryTest, MeasuringALineBreakDoublesTheHeight) {
  CZEntPropData rec;
  rec.m_fontSize = 12;
  const CZSize one = dc.GetZoomedTextSize("ABC", &rec);
  const CZSize two = dc.GetZoomedTextSize("ABC\r\nDE", &rec);
  // The recorded width is 6 for a character, so the three letters of the longer line give 18;
  // lines add to the height only.
  EXPECT_EQ(one, (CZSize{18, 12}));
  EXPECT_EQ(two, (CZSize{18, 24}));
  // A font never becomes less than one pixel high.
  dc.SetZoom(0.01);
  EXPECT_EQ(dc.GetZoomedTextSize("A", &rec).cy, 1);
}

}  // namespace
