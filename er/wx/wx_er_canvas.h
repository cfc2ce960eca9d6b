// The diagram canvas on a wx device context (a window's paint context, a
// memory bitmap of the view's back buffer or of an image export). Lines
// and fills are drawn without anti-aliasing so that edges land on whole
// pixels as the drawing context computed them.
#pragma once

#include <map>
#include <string>

#include <wx/dc.h>
#include <wx/font.h>

#include "er/drawing_context.h"

namespace erwx {

// Fonts made from the drawing layer's descriptions, kept by face, pixel
// height and style (painting asks for the same few again and again).
class ErFontCache {
 public:
  const wxFont& Get(const CZFontSpec& spec);
  size_t GetSize() const { return fonts_.size(); }

 private:
  std::map<std::string, wxFont> fonts_;
};

class WxErCanvas : public ErCanvas {
 public:
  WxErCanvas(wxDC& dc, ErFontCache& fonts);

  void Polyline(const std::vector<CZPoint>& points, const CZPen& pen) override;
  void FillRect(const CZRect& r, ColorRef color) override;
  void TextLine(int x, int y, const std::string& text, const CZFontSpec& font, ColorRef color,
                const CZRect* clip) override;
  CZSize MeasureLine(const std::string& text, const CZFontSpec& font) override;
  void ScrollButton(const CZRect& r, bool up) override;

 private:
  wxDC& dc_;
  ErFontCache& fonts_;
};

}  // namespace erwx
