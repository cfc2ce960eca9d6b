// Text extents on a memory device context of the screen's resolution.
//
// A grid measures every cell text it is given, so one measurement must
// cost little: the texts are laid out on one kept Pango layout of the
// context's own cairo context, which gives the very extents the context's
// GetTextExtent gives (that call builds and frees a new layout and
// converts the text twice for every text).
#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "grid/ports.h"
#include "grid/wx/wx_fonts.h"

typedef struct _PangoLayout PangoLayout;

namespace gridwx {

class WxTextMeasurer : public grid::TextMeasurer {
 public:
  WxTextMeasurer();
  ~WxTextMeasurer() override;
  WxTextMeasurer(const WxTextMeasurer&) = delete;
  WxTextMeasurer& operator=(const WxTextMeasurer&) = delete;
  grid::Size MeasureText(const grid::LogFont& font, std::string_view text) override;
  grid::Size AverageCharSize(const grid::LogFont& font) override;
  int PixelsPerInchY() override;
  FontCache& Fonts() { return fonts_; }
  // The extent as the device context measures it, one new layout a text:
  // what MeasureText must agree with.
  grid::Size MeasureWithContext(const grid::LogFont& font, std::string_view text);

 private:
  void Select(const grid::LogFont& font);
  grid::Size LayoutExtent(std::string_view text);
  wxBitmap bitmap_;
  wxMemoryDC dc_;
  FontCache fonts_;
  const wxFont* selected_ = nullptr;  // the font the context holds
  PangoLayout* layout_ = nullptr;     // null: measured by the context
  std::string utf8_;                  // kept to spare an allocation a text
};

}  // namespace gridwx
