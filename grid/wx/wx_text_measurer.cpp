#include "grid/wx/wx_text_measurer.h"

namespace gridwx {

WxTextMeasurer::WxTextMeasurer() : bitmap_(1, 1) { dc_.SelectObject(bitmap_); }

grid::Size WxTextMeasurer::MeasureText(const grid::LogFont& font, std::string_view text) {
  dc_.SetFont(fonts_.Get(font));
  wxCoord w = 0, h = 0;
  if (text.empty()) {
    // An empty line still takes a line's height.
    dc_.GetTextExtent(" ", &w, &h);
    return {0, h};
  }
  dc_.GetTextExtent(Text(text), &w, &h);
  return {w, h};
}

grid::Size WxTextMeasurer::AverageCharSize(const grid::LogFont& font) {
  dc_.SetFont(fonts_.Get(font));
  return {dc_.GetCharWidth(), dc_.GetCharHeight()};
}

int WxTextMeasurer::PixelsPerInchY() {
  int ppi = dc_.GetPPI().y;
  return ppi > 0 ? ppi : 96;
}

}  // namespace gridwx
