#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/renderer.h>

#include "grid/wx/wx_control_pictures.h"
#include "grid_wx_env.h"

namespace {

using gridwx::ControlPictures;

// A 40 x 40 picture of the ground colour with `draw` run on it.
wxImage Drawn(const wxColour& ground, const std::function<void(wxDC&)>& draw) {
  wxBitmap bitmap(40, 40, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(ground));
    dc.Clear();
    draw(dc);
  }
  return bitmap.ConvertToImage();
}

int LargestDifference(const wxImage& a, const wxImage& b) {
  int worst = 0;
  const unsigned char* p = a.GetData();
  const unsigned char* q = b.GetData();
  for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; ++i) worst = std::max(worst, std::abs(p[i] - q[i]));
  return worst;
}

bool Uniform(const wxImage& image, const wxColour& ground) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) != ground.Red() || image.GetGreen(x, y) != ground.Green() ||
          image.GetBlue(x, y) != ground.Blue())
        return false;
  return true;
}

// A picture drawn once and copied must look as the renderer draws it, on
// every cell colour the screens use (white, the error and header colours,
// a dark one), in each state and at the sizes the grid asks for.
TEST(ControlPictures, CopiesLookAsTheRendererDrawsThemOnAnyGround) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pictures");
  frame->Show();
  ControlPictures pictures;
  wxRendererNative& renderer = wxRendererNative::Get();
  struct Case {
    ControlPictures::Kind kind;
    int flags;
    wxSize size;
  };
  const Case cases[] = {
      {ControlPictures::kCheckBox, wxCONTROL_FLAT, {12, 12}},
      {ControlPictures::kCheckBox, wxCONTROL_FLAT | wxCONTROL_CHECKED, {12, 12}},
      {ControlPictures::kCheckBox, wxCONTROL_FLAT | wxCONTROL_CHECKED, {16, 16}},
      {ControlPictures::kRadioButton, 0, {12, 12}},
      {ControlPictures::kRadioButton, wxCONTROL_CHECKED, {12, 12}},
      {ControlPictures::kDropButton, 0, {17, 20}},
      {ControlPictures::kDropButton, wxCONTROL_PRESSED, {17, 20}},
  };
  const wxColour grounds[] = {*wxWHITE, wxColour(255, 128, 128), wxColour(192, 192, 192), wxColour(20, 40, 90)};
  for (const Case& c : cases)
    for (const wxColour& ground : grounds) {
      const wxRect rect(wxPoint(11, 9), c.size);
      const wxImage direct = Drawn(ground, [&](wxDC& dc) {
        switch (c.kind) {
          case ControlPictures::kCheckBox: renderer.DrawCheckBox(frame, dc, rect, c.flags); break;
          case ControlPictures::kRadioButton: renderer.DrawRadioBitmap(frame, dc, rect, c.flags); break;
          case ControlPictures::kDropButton: renderer.DrawComboBoxDropButton(frame, dc, rect, c.flags); break;
        }
      });
      // Twice: the first draws the picture, the second copies it.
      for (int round = 0; round < 2; ++round) {
        const wxImage copied = Drawn(ground, [&](wxDC& dc) { pictures.Draw(frame, dc, rect, c.kind, c.flags); });
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flags " << c.flags << " size " << c.size.x
                                        << " ground " << ground.GetAsString().utf8_string() << " round " << round);
        ASSERT_FALSE(Uniform(direct, ground));  // the renderer drew something to compare with
        EXPECT_LE(LargestDifference(direct, copied), 2);
      }
    }
  frame->Destroy();
}

// A drawing that covers part of a pixel keeps that coverage: the picture
// is cut to what was drawn, including what lies outside the rectangle.
TEST(ControlPictures, RenderKeepsCoverageAndWhatFallsOutsideTheRectangle) {
  wxPoint offset;
  const wxBitmap picture = ControlPictures::Render(
      wxSize(10, 10),
      [](wxDC& dc, const wxRect& r) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(200, 0, 0)));
        dc.DrawRectangle(r.x - 3, r.y + 2, 4, 4);  // starts 3 pixels left of the rectangle
      },
      &offset);
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(offset, wxPoint(-3, 2));
  EXPECT_EQ(picture.GetSize(), wxSize(4, 4));
  const wxImage image = picture.ConvertToImage();
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.GetAlpha(0, 0), 255);
  EXPECT_EQ(image.GetRed(0, 0), 200);
  EXPECT_EQ(image.GetGreen(0, 0), 0);

  const wxBitmap nothing = ControlPictures::Render(wxSize(10, 10), [](wxDC&, const wxRect&) {}, &offset);
  EXPECT_FALSE(nothing.IsOk());
}

}  // namespace
