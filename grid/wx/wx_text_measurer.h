// Text extents measured with wx on a memory device context of the screen's
// resolution.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "grid/ports.h"
#include "grid/wx/wx_fonts.h"

namespace gridwx {

class WxTextMeasurer : public grid::TextMeasurer {
 public:
  WxTextMeasurer();
  grid::Size MeasureText(const grid::LogFont& font, std::string_view text) override;
  grid::Size AverageCharSize(const grid::LogFont& font) override;
  int PixelsPerInchY() override;
  FontCache& Fonts() { return fonts_; }

 private:
  void Select(const grid::LogFont& font);
  wxBitmap bitmap_;
  wxMemoryDC dc_;
  FontCache fonts_;
  const wxFont* selected_ = nullptr;  // the font the context holds
};

}  // namespace gridwx
