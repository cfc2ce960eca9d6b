// The diagram canvas on a wx device context (a window's paint context, a
// memory bitmap of the view's back buffer or of an image export). Lines
// and fills are drawn without anti-aliasing so that edges land on whole
// pixels as the drawing context computed them.
#pragma once

#include <map>
#include <string>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>

#include "er/drawing_context.h"

namespace erwx {

// Fonts made from the drawing layer's descriptions, kept by face, pixel
// height and style (painting asks for the same few again and again), and
// the pictures of drawn text lines: a diagram repeats its column names,
// and a picture is blended far faster than a text is laid out again.
class ErFontCache {
 public:
  const wxFont& Get(const CZFontSpec& spec);
  size_t GetSize() const { return fonts_.size(); }
  // One line of text in the font and colour on a transparent background.
  const wxBitmap& TextPicture(const CZFontSpec& spec, const std::string& text, ColorRef color);

 private:
  static std::string Key(const CZFontSpec& spec);
  std::map<std::string, wxFont> fonts_;
  std::map<std::string, wxBitmap> pictures_;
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
  // Selects the font unless it is the one selected last.
  void UseFont(const CZFontSpec& font);

  wxDC& dc_;
  ErFontCache& fonts_;
  const wxFont* current_ = nullptr;
};

}  // namespace erwx
