// The wx canvas draws what the drawing context computed, pixel for pixel.
#include "er/wx/wx_er_canvas.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "er/wx/diagram_bitmap.h"
#include "tests/er/er_fixture.h"
#include "tests/grid/wx/grid_wx_env.h"

namespace {

// Tests draw off screen and read single pixels back, so a shift of one pixel or a blended colour
// shows up as a failure.
class WxCanvasTest : public ertest::ErFixture {
 protected:
  // Draws into a white 100 x 60 bitmap and returns its pixels.
  template <class F>
  wxImage Paint(F draw) {
    wxBitmap bmp(100, 60, 24);
    {
      // The inner scope ends the canvas and the device context, and the bitmap is deselected,
      // before the pixels are converted; wx wants a bitmap free of any memory DC by then.
      wxMemoryDC mdc(bmp);
      mdc.SetBackground(*wxWHITE_BRUSH);
      mdc.Clear();
      erwx::WxErCanvas canvas(mdc, fonts);
      CZER_DC wdc(&canvas);
      draw(wdc);
      mdc.SelectObject(wxNullBitmap);
    }
    return bmp.ConvertToImage();
  }
  static bool White(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 255;
  }
  static bool Rgb(const wxImage& img, int x, int y, int r, int g, int b) {
    return img.GetRed(x, y) == r && img.GetGreen(x, y) == g && img.GetBlue(x, y) == b;
  }
  erwx::ErFontCache fonts;
};

TEST_F(WxCanvasTest, FramesAndFillsLandOnWholePixels) {
  CZEntPropData rec;
  rec.m_lineColor = 0x0000FF;  // red
  rec.m_backColor = 0x00FF00;  // green
  const wxImage img = Paint([&](CZER_DC& dc) {
    CZDrawRect r;
    r.SetRect(10, 10, 50, 30);
    r.fill = 1;
    r.DrawFill(dc, rec, 0, 0);
    r.SetRect(60, 10, 90, 30);
    r.DrawFrame(dc, rec, 0, 0);
  });
  // The fill leaves out its right and bottom edges: 49,29 is green while 50,20 and 30,30 stay
  // white. The frame includes them, so 90,20 and 75,30 are red. Its inside stays white although
  // r.fill is still 1.
  struct Case {
    int x, y;
    int r, g, b;
  } cases[] = {
      {10, 10, 0, 255, 0},   {49, 29, 0, 255, 0},  {50, 20, 255, 255, 255}, {30, 30, 255, 255, 255},
      {9, 20, 255, 255, 255}, {60, 10, 255, 0, 0}, {75, 10, 255, 0, 0},     {60, 20, 255, 0, 0},
      {90, 20, 255, 0, 0},   {75, 30, 255, 0, 0},  {75, 20, 255, 255, 255}, {75, 11, 255, 255, 255},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Rgb(img, c.x, c.y, c.r, c.g, c.b))
        << c.x << "," << c.y << " is " << int(img.GetRed(c.x, c.y)) << "," << int(img.GetGreen(c.x, c.y)) << ","
        << int(img.GetBlue(c.x, c.y));
}

TEST_F(WxCanvasTest, DottedPenLeavesGapsAndWidthIsKept) {
  const wxImage img = Paint([&](CZER_DC& dc) {
    dc.Polyline({{0, 10}, {99, 10}}, {2, 1, 0});
    dc.Polyline({{0, 40}, {99, 40}}, {0, 5, 0});
  });
  int dark = 0;
  // A solid line would give 99 dark pixels and a missing one 0, so the bounds accept a broken line
  // without fixing its dash pattern. The end point at x 99 is not scanned.
  for (int x = 0; x < 99; ++x) dark += White(img, x, 10) ? 0 : 1;
  EXPECT_GT(dark, 30);
  EXPECT_LT(dark, 70);
  int thick = 0;
  for (int y = 30; y < 50; ++y) thick += White(img, 50, y) ? 0 : 1;
  EXPECT_EQ(thick, 5);
}

TEST_F(WxCanvasTest, TextStaysInsideItsClipAndFontsAreKept) {
  CZEntPropData rec;
  rec.m_fontSize = 16;
  rec.m_foreColor = 0;
  const CZFontSpec font = CZER_DC::MakeFont(rec, 1.0);
  const wxImage img = Paint([&](CZER_DC& dc) {
    dc.DrawText("表示テーブル WWWWWWWWWW", {10, 10, 40, 40}, font, 0, kDtSingleLine);
  });
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool in = x >= 10 && x < 40 && y >= 10 && y < 40;
      if (!White(img, x, y)) ++(in ? inside : outside);
    }
  // Without this check a canvas that drew no text at all would pass the clip test below.
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  erwx::ErFontCache cache;
  // The reference is read again after a second font has been added, so the cache must not move or
  // drop earlier fonts when it grows.
  const wxFont& a = cache.Get(font);
  cache.Get(font);
  EXPECT_EQ(cache.GetSize(), 1u);
  CZFontSpec bigger = font;
  bigger.height *= 2;
  const wxFont& b = cache.Get(bigger);
  EXPECT_EQ(cache.GetSize(), 2u);
  EXPECT_GT(b.GetPixelSize().GetHeight(), a.GetPixelSize().GetHeight());
  // A measured line break doubles the height here too.
  wxBitmap bmp(10, 10, 24);
  wxMemoryDC mdc(bmp);
  erwx::WxErCanvas canvas(mdc, cache);
  CZER_DC dc(&canvas);
  // CR LF has to count as one break; counted as two, it would give three lines.
  EXPECT_EQ(dc.GetTextSize("AB\r\nCD", font).cy, 2 * dc.GetTextSize("AB", font).cy);
}

TEST_F(WxCanvasTest, TableWithItsButtonAndRelationIsDrawn) {
  CZVRKTable* def = AddDef(7, "EMP", {{"ID", 1}, {"NAME", 0}});
  CZEREntityArray d;
  CZEntity* t = AddTableAt(d, def, 10, 10);
  t->GetTable()->SetDispAll(0);
  t->GetTable()->LayoutRows();
  // Nothing clears this bitmap first, so the white expected at 60,35 has to come from
  // RenderDiagram itself.
  wxBitmap bmp(200, 100, 24);
  erwx::RenderDiagram(d, bmp, 1.0, {0, 0}, fonts);
  const wxImage img = bmp.ConvertToImage();
  // Frame corners of the title bar (130 wide, 10 high) and the button face.
  EXPECT_FALSE(White(img, 10, 10));
  EXPECT_FALSE(White(img, 139, 10));
  EXPECT_TRUE(White(img, 60, 35));
  const CZPos b = t->GetTable()->GetButton()->GetPos(0);
  int darkInButton = 0;
  // Scans the 8 x 8 pixels one in from the button's corner, so the outermost left and top lines
  // don't count towards the total.
  for (int y = b.y + 1; y < b.y + 9; ++y)
    for (int x = b.x + 1; x < b.x + 9; ++x) darkInButton += White(img, x, y) ? 0 : 1;
  EXPECT_GT(darkInButton, 10);
}

}  // namespace
