#include "grid/wx/wx_text_measurer.h"

#include <wx/fontutil.h>
#include <wx/graphics.h>

#if defined(__WXGTK3__)
#include <pango/pangocairo.h>

#include "grid/wx/wx_text_measuring_threads.h"
#endif


namespace gridwx {

WxTextMeasurer::WxTextMeasurer() : bitmap_(1, 1) {
  dc_.SelectObject(bitmap_);
#if defined(__WXGTK3__)
  // The context draws with cairo: a layout made on its cairo context
  // measures as the context does.
  if (wxGraphicsContext* gc = dc_.GetGraphicsContext())
    if (auto* cr = static_cast<cairo_t*>(gc->GetNativeContext())) {
      cr_ = cr;
      layout_ = pango_cairo_create_layout(cr);
    }
  if (layout_) {
    // The first grid starts the threads and has them load the system's
    // font while the program goes on.
    threads_ = TextMeasuringThreads::Shared(cr_, layout_, {Description(grid::LogFont{})});
    if (threads_ && !threads_->Matches(cr_, layout_)) threads_ = nullptr;
  }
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

const PangoFontDescription* WxTextMeasurer::Description(const grid::LogFont& font) {
#if defined(__WXGTK3__)
  if (layout_) return fonts_.Get(font).GetNativeFontInfo()->description;
#endif
  (void)font;
  return nullptr;
}

grid::Size WxTextMeasurer::MeasureText(const grid::LogFont& font, std::string_view text) {
  if (!layout_) return MeasureWithContext(font, text);
  Select(font);
#if defined(__WXGTK3__)
  // Measured as it is drawn (undecodable bytes as "?").
  return MeasureOnLayout(layout_, text, utf8_);
#else
  return {};
#endif
}

void WxTextMeasurer::MeasureTexts(const grid::LogFont& font, const std::vector<std::string_view>& lines,
                                  grid::Size* out) {
#if defined(__WXGTK3__)
  if (layout_ && threads_) {
    Select(font);
    threads_->Measure(Description(font), lines, out, layout_, utf8_);
    return;
  }
#endif
  TextMeasurer::MeasureTexts(font, lines, out);
}

void WxTextMeasurer::PrepareFont(const grid::LogFont& font) {
#if defined(__WXGTK3__)
  if (threads_) threads_->Prepare(Description(font));
#else
  (void)font;
#endif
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
