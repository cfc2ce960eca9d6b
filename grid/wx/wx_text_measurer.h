// Text extents on a memory device context of the screen's resolution.
//
// A grid measures every cell text it is given, so one measurement must
// cost little: the texts are laid out on one kept Pango layout of the
// context's own cairo context, which gives the very extents the context's
// GetTextExtent gives (that call builds and frees a new layout and
// converts the text twice for every text). A batch of texts is shared out
// to the process's measuring threads, which give the same extents.
#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "grid/ports.h"
#include "grid/wx/wx_fonts.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _cairo cairo_t;

namespace gridwx {

class TextMeasuringThreads;

class WxTextMeasurer : public grid::TextMeasurer {
 public:
  WxTextMeasurer();
  ~WxTextMeasurer() override;
  WxTextMeasurer(const WxTextMeasurer&) = delete;
  WxTextMeasurer& operator=(const WxTextMeasurer&) = delete;
  grid::Size MeasureText(const grid::LogFont& font, std::string_view text) override;
  void MeasureTexts(const grid::LogFont& font, const std::vector<std::string_view>& lines, grid::Size* out) override;
  void PrepareFont(const grid::LogFont& font) override;
  grid::Size AverageCharSize(const grid::LogFont& font) override;
  int PixelsPerInchY() override;
  FontCache& Fonts() { return fonts_; }
  // The extent as the device context measures it, one new layout a text:
  // what MeasureText must agree with.
  grid::Size MeasureWithContext(const grid::LogFont& font, std::string_view text);
  // The threads batches go to (null: none; tests give their own).
  TextMeasuringThreads* Threads() const { return threads_; }
  void UseThreads(TextMeasuringThreads* threads) { threads_ = threads; }
  cairo_t* Cairo() const { return cr_; }
  PangoLayout* Layout() const { return layout_; }
  // The Pango description of a font (null without a layout).
  const PangoFontDescription* Description(const grid::LogFont& font);

 private:
  void Select(const grid::LogFont& font);
  wxBitmap bitmap_;
  wxMemoryDC dc_;
  FontCache fonts_;
  const wxFont* selected_ = nullptr;  // the font the context holds
  cairo_t* cr_ = nullptr;
  PangoLayout* layout_ = nullptr;     // null: measured by the context
  TextMeasuringThreads* threads_ = nullptr;
  std::string utf8_;                  // kept to spare an allocation a text
};

}  // namespace gridwx
