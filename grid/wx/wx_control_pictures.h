// The themed pictures a grid repeats in many cells (check boxes, radio
// buttons, drop buttons): drawing one through the native renderer costs
// hundreds of microseconds, so each state and size is drawn once and then
// copied. A picture keeps the renderer's own translucency (anti-aliased
// corners), so it lands on any cell colour as the renderer would draw it.
#pragma once

#include <functional>
#include <map>
#include <tuple>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/window.h>

namespace gridwx {

class ControlPictures {
 public:
  enum Kind { kCheckBox, kRadioButton, kDropButton };

  // Draws the picture of `kind` in `flags` (wxCONTROL_*) into `rect` of
  // `dc`, rendering it on `window`'s theme the first time.
  void Draw(wxWindow* window, wxDC& dc, const wxRect& rect, Kind kind, int flags);
  // Draws it through the native renderer itself, nothing kept.
  static void DrawNative(wxWindow* window, wxDC& dc, const wxRect& rect, Kind kind, int flags);

  // What `draw` lays down when asked to draw into a rectangle of `size`,
  // as a picture with its coverage: the colours over a transparent ground,
  // cut to the pixels it touched (a renderer may draw past the rectangle it
  // was given). `offset` is where that picture stands from the rectangle's
  // corner.
  static wxBitmap Render(const wxSize& size, const std::function<void(wxDC&, const wxRect&)>& draw,
                         wxPoint* offset);

  // Forgets every picture (the theme changed).
  void Clear() { pictures_.clear(); }
  size_t Size() const { return pictures_.size(); }

 private:
  struct Picture {
    wxBitmap bitmap;  // invalid when the renderer drew nothing
    wxPoint offset;
  };
  std::map<std::tuple<int, int, int, int>, Picture> pictures_;
};

}  // namespace gridwx
