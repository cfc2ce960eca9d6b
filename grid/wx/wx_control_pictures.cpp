#include "grid/wx/wx_control_pictures.h"

#include <algorithm>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/renderer.h>

namespace gridwx {

namespace {

// The renderer draws opaque into a memory picture; what it covers is found
// by drawing once on black and once on white: a pixel the drawing covers
// with coverage a shows c*a on black and c*a + (1-a) on white.
wxImage DrawOn(const wxSize& size, const wxColour& ground,
               const std::function<void(wxDC&, const wxRect&)>& draw) {
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(ground));
    dc.Clear();
    draw(dc, wxRect(size));
  }
  return bitmap.ConvertToImage();
}

}  // namespace

wxBitmap ControlPictures::Render(const wxSize& size, const std::function<void(wxDC&, const wxRect&)>& draw,
                                 wxPoint* offset) {
  // Room around the rectangle for what a theme draws beyond it.
  const int pad = std::max(8, std::max(size.x, size.y) / 2);
  const wxSize whole(size.x + 2 * pad, size.y + 2 * pad);
  const auto drawPadded = [&](wxDC& dc, const wxRect&) { draw(dc, wxRect(wxPoint(pad, pad), size)); };
  const wxImage black = DrawOn(whole, *wxBLACK, drawPadded);
  const wxImage white = DrawOn(whole, *wxWHITE, drawPadded);
  const unsigned char* b = black.GetData();
  const unsigned char* w = white.GetData();
  std::vector<unsigned char> alpha(static_cast<size_t>(whole.x * whole.y));
  int left = whole.x, top = whole.y, right = -1, bottom = -1;
  for (int y = 0; y < whole.y; ++y)
    for (int x = 0; x < whole.x; ++x) {
      const int i = y * whole.x + x;
      // The ground shows through by (white - black); the channels agree
      // for grey anti-aliasing, the largest gap is taken where they do not.
      int shown = 0;
      for (int k = 0; k < 3; ++k) shown = std::max(shown, w[3 * i + k] - b[3 * i + k]);
      const int a = std::clamp(255 - shown, 0, 255);
      alpha[static_cast<size_t>(i)] = static_cast<unsigned char>(a);
      if (a == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  if (right < 0) {
    *offset = wxPoint(0, 0);
    return wxNullBitmap;
  }
  const int cw = right - left + 1, ch = bottom - top + 1;
  wxImage out(cw, ch);
  out.InitAlpha();
  unsigned char* rgb = out.GetData();
  unsigned char* outAlpha = out.GetAlpha();
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      const int i = (y + top) * whole.x + (x + left), o = y * cw + x;
      const int a = alpha[static_cast<size_t>(i)];
      outAlpha[o] = static_cast<unsigned char>(a);
      // Black ground: the drawn colour times its coverage.
      for (int k = 0; k < 3; ++k)
        rgb[3 * o + k] = a == 0 ? 0 : static_cast<unsigned char>(std::min(255, (b[3 * i + k] * 255 + a / 2) / a));
    }
  *offset = wxPoint(left - pad, top - pad);
  return wxBitmap(out, 32);
}

void ControlPictures::DrawNative(wxWindow* window, wxDC& dc, const wxRect& rect, Kind kind, int flags) {
  wxRendererNative& renderer = wxRendererNative::Get();
  switch (kind) {
    case kCheckBox: renderer.DrawCheckBox(window, dc, rect, flags); break;
    case kRadioButton: renderer.DrawRadioBitmap(window, dc, rect, flags); break;
    case kDropButton: renderer.DrawComboBoxDropButton(window, dc, rect, flags); break;
  }
}

void ControlPictures::Draw(wxWindow* window, wxDC& dc, const wxRect& rect, Kind kind, int flags) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const auto key = std::make_tuple(static_cast<int>(kind), flags, rect.width, rect.height);
  auto found = pictures_.find(key);
  if (found == pictures_.end()) {
    Picture picture;
    picture.bitmap = Render(
        rect.GetSize(), [&](wxDC& into, const wxRect& r) { DrawNative(window, into, r, kind, flags); },
        &picture.offset);
    found = pictures_.emplace(key, picture).first;
  }
  const Picture& p = found->second;
  if (p.bitmap.IsOk()) dc.DrawBitmap(p.bitmap, rect.x + p.offset.x, rect.y + p.offset.y, true);
}

}  // namespace gridwx
