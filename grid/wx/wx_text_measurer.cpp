#include "grid/wx/wx_text_measurer.h"

namespace gridwx {

WxTextMeasurer::WxTextMeasurer() : bitmap_(1, 1) { dc_.SelectObject(bitmap_); }

void WxTextMeasurer::Select(const grid::LogFont& font) {
  // Setting a font makes the graphics context a new native font: cells
  // measured one after another mostly share theirs.
  const wxFont* f = &fonts_.Get(font);
  if (f == selected_) return;
  dc_.SetFont(*f);
  selected_ = f;
}

grid::Size WxTextMeasurer::MeasureText(const grid::LogFont& font, std::string_view text) {
  Select(font);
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
  Select(font);
  return {dc_.GetCharWidth(), dc_.GetCharHeight()};
}

int WxTextMeasurer::PixelsPerInchY() {
  int ppi = dc_.GetPPI().y;
  return ppi > 0 ? ppi : 96;
}

}  // namespace gridwx
