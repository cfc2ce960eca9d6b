// A canvas that writes down what is drawn, one line per call, so that
// tests can compare a drawing as text. Texts are measured as 6 pixels per
// byte wide and the font's height high.
#pragma once

#include <string>
#include <vector>

#include "er/drawing_context.h"

class RecordingCanvas : public ErCanvas {
 public:
  void Polyline(const std::vector<CZPoint>& points, const CZPen& pen) override;
  void FillRect(const CZRect& r, ColorRef color) override;
  void TextLine(int x, int y, const std::string& text, const CZFontSpec& font, ColorRef color,
                const CZRect* clip) override;
  CZSize MeasureLine(const std::string& text, const CZFontSpec& font) override;
  void ScrollButton(const CZRect& r, bool up) override;

  // Pixels per byte of a measured text.
  int charWidth = 6;
  std::vector<std::string> calls;
  std::string Text() const;
  void Clear() { calls.clear(); }
};
