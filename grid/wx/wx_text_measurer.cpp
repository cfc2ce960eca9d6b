#include "grid/wx/wx_text_measurer.h"

#include <wx/fontutil.h>
#include <wx/graphics.h>

#if defined(__WXGTK3__)
#include <pango/pangocairo.h>
#endif


namespace gridwx {

WxTextMeasurer::WxTextMeasurer() : bitmap_(1, 1) {
  dc_.SelectObject(bitmap_);
#if defined(__WXGTK3__)
  // The context draws with cairo: a layout made on its cairo context
  // measures as the context does.
  if (wxGraphicsContext* gc = dc_.GetGraphicsContext())
    if (auto* cr = static_cast<cairo_t*>(gc->GetNativeContext())) layout_ = pango_cairo_create_layout(cr);
#endif
}

WxTextMeasurer::~WxTextMeasurer() {
#if defined(__WXGTK3__)
  if (layout_) g_object_unref(layout_);
#endif
}

void WxTextMeasurer::Select(const grid::LogFont& font) {
  // Setting a font makes the graphics context a new native font: cells
  // measured one after another mostly share theirs.
  const wxFont* f = &fonts_.Get(font);
  if (f == selected_) return;
  dc_.SetFont(*f);
  selected_ = f;
#if defined(__WXGTK3__)
  if (layout_) pango_layout_set_font_description(layout_, f->GetNativeFontInfo()->description);
#endif
}

grid::Size WxTextMeasurer::LayoutExtent(std::string_view text) {
#if defined(__WXGTK3__)
  // Measured as it is drawn (undecodable bytes as "?").
  ShownUtf8(text, utf8_);
  pango_layout_set_text(layout_, utf8_.data(), static_cast<int>(utf8_.size()));
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout_, &w, &h);
  return {w, h};
#else
  (void)text;
  return {};
#endif
}

grid::Size WxTextMeasurer::MeasureText(const grid::LogFont& font, std::string_view text) {
  if (!layout_) return MeasureWithContext(font, text);
  Select(font);
  // An empty line still takes a line's height.
  if (text.empty()) return {0, LayoutExtent(" ").cy};
  return LayoutExtent(text);
}

grid::Size WxTextMeasurer::MeasureWithContext(const grid::LogFont& font, std::string_view text) {
  Select(font);
  wxCoord w = 0, h = 0;
  if (text.empty()) {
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
