// What the shapes, grips and figures draw, recorded as canvas calls.
#include <gtest/gtest.h>

#include "er_fixture.h"

namespace {

class DrawingTest : public ertest::ErFixture {
 protected:
  // The three colours differ so that the recorded calls show which one was used: 0000FF for lines,
  // 00FF00 for fills, FF0000 for text.
  CZEntPropData Record(int style, int weight) {
    CZEntPropData r;
    r.m_lineStyle = style;
    r.m_lineWeight = weight;
    r.m_lineColor = 0x0000FF;
    r.m_backColor = 0x00FF00;
    r.m_foreColor = 0xFF0000;
    r.m_fontSize = 10;
    return r;
  }
};

TEST_F(DrawingTest, FrameIsCutTowardZeroAtTheZoomAndPenWidthIsNotZoomed) {
  dc.SetZoom(0.75);
  CZDrawRect r;
  r.SetRect(0, 0, 13, 13);
  r.frame = 1;
  r.Draw(dc, Record(2, 3), 0, 0, {});
  // 13 * 0.75 is 9.75 and is cut to 9, while the pen keeps its weight of 3.
  EXPECT_EQ(canvas.Text(), "line pen(2,3,0000FF) 0,0 9,0 9,9 0,9 0,0\n");
}

TEST_F(DrawingTest, DraggedCornerFollowsItsMaskInTheFrameOnlyAndLabelIsInset) {
  CZDrawRect r;
  r.SetRect(0, 0, 100, 40);
  // Point 1 is the lower right corner. With mask 1 it follows the offset in x but not in y.
  r.GetAt(1)->mask = 1;
  r.frame = r.fill = 1;
  r.Draw(dc, Record(0, 1), 5, 7, "AB");
  // The frame's lower edge stays at 40, while the fill moves whole and reaches 47. The label
  // starts 2 right of and 2 below the corner, and its clip is 2 in from the sides and 1 from the
  // top.
  EXPECT_EQ(canvas.Text(),
            "fill 5,7-105,47 00FF00\n"
            "line pen(0,1,0000FF) 5,7 105,7 105,40 5,40 5,7\n"
            "text 7,9 \"AB\" h10 FF0000 clip 7,8-103,47\n");
}

TEST_F(DrawingTest, TextFormatAlignsWrapsAndClips) {
  struct Case {
    unsigned format;
    const char* text;
    const char* expected;
  } cases[] = {
      {0, "AB", "text 0,0 \"AB\" h10 000000 clip 0,0-60,30\n"},
      {kDtRight, "AB", "text 48,0 \"AB\" h10 000000 clip 0,0-60,30\n"},
      {kDtCenter | kDtSingleLine | kDtVCenter, "AB", "text 24,10 \"AB\" h10 000000 clip 0,0-60,30\n"},
      {kDtWordBreak, "AAAA BBBB CC", "text 0,0 \"AAAA BBBB\" h10 000000 clip 0,0-60,30\n"
                                      "text 0,10 \"CC\" h10 000000 clip 0,0-60,30\n"},
      {kDtWordBreak, "あいうえおか", "text 0,0 \"あいうえお\" h10 000000 clip 0,0-60,30\n"
                                    "text 0,10 \"か\" h10 000000 clip 0,0-60,30\n"},
      {kDtNoClip, "A\r\nB", "text 0,0 \"A\" h10 000000\ntext 0,10 \"B\" h10 000000\n"},
  };
  // Each Latin letter is 6 wide in this canvas and each kana 12. "AB" is 12 wide, so it starts at
  // 60 - 12 = 48 on the right and at 24 when centred. "AAAA BBBB" takes 54 of the 60 and CC no
  // longer fits; five kana fill the 60 exactly and the sixth wraps without a space.
  for (const Case& c : cases) {
    canvas.Clear();
    dc.DrawText(c.text, {0, 0, 60, 30}, CZER_DC::MakeFont(Record(0, 1), 1.0), 0, c.format);
    EXPECT_EQ(canvas.Text(), c.expected) << c.format;
  }
}

TEST_F(DrawingTest, GripsAreFramesUnlessActive) {
  CZCtrPos grip(CZPos(20, 20));
  grip.SetKind(1);
  grip.Draw(dc, 0, 0);
  grip.SetActive(1);
  grip.Draw(dc, 0, 0);
  // A grip reaches 3 units to each side of its point, so 20 gives 17 to 23. The active one is
  // filled before its frame is drawn, or the fill would cover the frame.
  EXPECT_EQ(canvas.Text(),
            "line pen(0,1,000000) 17,17 23,17 23,23 17,23 17,17\n"
            "fill 17,17-23,23 FFC8C8\n"
            "line pen(0,1,FF0000) 17,17 23,17 23,23 17,23 17,17\n");
}

TEST_F(DrawingTest, RecordsResolveByModeOwnRecordAndKind) {
  CZEntity rel;
  rel.Create(kEntRelation);
  // Addresses are compared here: the result must be the property set's own record and not an equal
  // one.
  EXPECT_EQ(rel.GetRelation()->GetEffectiveEntProp(0, CZVRKProp::kElemRelation), &prop.GetElementAttr(3));
  EXPECT_EQ(prop.GetElementAttr(3).m_lineColor, 0x008000u);
  CZEntPropData own = Record(0, 4);
  rel.SetEntPropPtr(&own);
  EXPECT_EQ(rel.GetRelation()->GetEffectiveEntProp(0, 3)->m_lineWeight, 4);
  // In mode 2 the state record wins over the element's own record, which in mode 0 wins over the
  // default of the kind.
  EXPECT_EQ(rel.GetRelation()->GetEffectiveEntProp(2, 3), &prop.GetStateAttr(2));
  EXPECT_EQ(rel.GetEffectiveEntProp(2), &prop.GetStateAttr(2));
  CZEntity line;
  line.Create(kEntLine);
  EXPECT_EQ(line.GetEffectiveEntProp(0), &prop.GetElementAttr(9));
  // Copying a figure without its own record keeps the target's.
  CZEntityBasic plain;
  // The qualified call runs the base class's copy alone, without the relation's own part.
  rel.GetRelation()->CZEntityBasic::CopyFrom(&plain);
  ASSERT_NE(rel.GetEntProp(), nullptr);
  EXPECT_EQ(rel.GetEntProp()->m_lineWeight, 4);
}

TEST_F(DrawingTest, RelationMarksSitBelowTheEndOnTheLeavingSide) {
  CZEntRelation r;
  r.AddPos(200, 50);
  r.AddPos(100, 50);
  r.AddPos(100, 80);
  r.AddPos(300, 80);
  // nextMode 2 is what makes the mark at the second end read " n ".
  r.nextMode = 2;
  dc.SetRelationFlag(1);
  // Both ends leave to the left, so the marks start at 200 - 18 = 182 and 300 - 18 = 282, at the
  // height of their end.
  r.Draw(dc, 0, 0, 0);
  // " n " is 18 wide: a mark whose line leaves to the left ends at the
  // end point, also when it reads " 1 ".
  EXPECT_EQ(canvas.Text(),
            "text 182,50 \" 1 \" h10 008000\n"
            "text 282,80 \" n \" h10 008000\n"
            "line pen(0,1,008000) 200,50 100,50 100,80 300,80\n");
  canvas.Clear();
  dc.SetRelationFlag(0);
  r.Draw(dc, 0, 0, 0);
  EXPECT_EQ(canvas.Text(), "line pen(0,1,008000) 200,50 100,50 100,80 300,80\n");
}

TEST_F(DrawingTest, TextFigureShowsItsBoxByMode) {
  CZEntity t;
  t.Create(IDA_ER_FIGTXT_T);
  CZEntFigText* text = t.GetFigText();
  text->SetRect(0, 0, 60, 20);
  text->text = "T";
  struct Case {
    int mode, dx;
    const char* expected;
  } cases[] = {
      {0, 0, "text 2,2 \"T\" h10 000080 clip 2,1-58,20\n"},
      {1, 0, "fill 0,0-60,20 FFFFFF\nfill 0,0-60,20 FFFFFF\ntext 2,2 \"T\" h10 000000 clip 2,1-58,20\n"},
      {2, 0, "line pen(0,1,FF0000) 0,0 60,0 60,20 0,20 0,0\n"},
      {0, 10, ""},
  };
  // Mode 0 draws the text alone, mode 1 adds white fills and turns the text black, and mode 2
  // draws only the frame. With an offset in mode 0 nothing is drawn.
  for (const Case& c : cases) {
    canvas.Clear();
    t.Draw(dc, c.mode, c.dx, 0, 0, 1);
    EXPECT_EQ(canvas.Text(), c.expected) << c.mode << " " << c.dx;
  }
}

TEST_F(DrawingTest, HighlightedRectangleKeepsItsHeavierOwnWeight) {
  CZEntity rect;
  rect.Create(IDA_ER_FIGRCT);
  rect.GetFigRect()->SetRect(0, 0, 10, 10);
  CZEntPropData own = Record(0, 3);
  rect.SetEntPropPtr(&own);
  rect.Draw(dc, 2, 0, 0, 0, 1);
  // Colour FF0000 comes from the highlight, but the weight stays at the element's 3, where a
  // highlighted frame otherwise has 1.
  EXPECT_EQ(canvas.Text(), "line pen(0,3,FF0000) 0,0 10,0 10,10 0,10 0,0\n");
}

}  // namespace

namespace {

TEST_F(DrawingTest, ElementsFarOutsideTheVisibleAreaAreLeftOut) {
  CZEREntityArray d;
  for (int x : {0, 5000}) {
    CZEntity* line = d.NewEntity();
    line->Create(kEntLine);
    line->GetFigLine()->SetRect(x, 10, x + 50, 10);
  }
  d.DrawAll(dc, 0, 0, 0, 0, 1);
  // Until a visible size is set nothing is left out, so both lines are drawn.
  EXPECT_EQ(canvas.calls.size(), 2u);
  canvas.Clear();
  dc.SetVisibleSize(800, 600);
  d.DrawAll(dc, 0, 0, 0, 0, 1);
  EXPECT_EQ(canvas.Text(), "line pen(0,1,000080) 0,10 50,10\n");
  // Scrolled to it, the far one shows; a dragged selection is always drawn.
  canvas.Clear();
  // With the origin at 4900 the line at 5000 appears at 100, and the one at 0 falls out of view.
  dc.SetOrigin(4900, 0);
  d.DrawAll(dc, 0, 0, 0, 0, 1);
  EXPECT_EQ(canvas.Text(), "line pen(0,1,000080) 100,10 150,10\n");
  canvas.Clear();
  d.DrawAll(dc, 0, 2, 10, 0, 1);
  EXPECT_EQ(canvas.calls.size(), 2u);
}

}  // namespace
