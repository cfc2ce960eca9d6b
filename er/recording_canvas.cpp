/*
 * Turns each drawing call into one line of text in calls, in drawing order, which Text joins with
 * newlines. Coordinates, colours and clip rectangles are written as given; nothing is clipped
 * here.
 */
#include "er/recording_canvas.h"

#include "platform/cp932.h"

void RecordingCanvas::Polyline(const std::vector<CZPoint>& points, const CZPen& pen) {
  // A pen (0,1,0xFF) through two points gives "line pen(0,1,0000FF) 10,20 30,20".
  std::string s = cp932::Format("line pen(%d,%d,%06X)", pen.style, pen.width, pen.color);
  for (const CZPoint& p : points) s += cp932::Format(" %d,%d", p.x, p.y);
  calls.push_back(s);
}

void RecordingCanvas::FillRect(const CZRect& r, ColorRef color) {
  calls.push_back(cp932::Format("fill %d,%d-%d,%d %06X", r.left, r.top, r.right, r.bottom, color));
}

void RecordingCanvas::TextLine(int x, int y, const std::string& text, const CZFontSpec& font, ColorRef color,
                               const CZRect* clip) {
  std::string s = cp932::Format("text %d,%d \"%s\" h%d %06X", x, y, text.c_str(), font.height, color);
  if (clip) s += cp932::Format(" clip %d,%d-%d,%d", clip->left, clip->top, clip->right, clip->bottom);
  calls.push_back(s);
}

// Counts bytes, so a double-byte character is 12 wide at the default charWidth. Measuring adds no
// line to calls.
CZSize RecordingCanvas::MeasureLine(const std::string& text, const CZFontSpec& font) {
  return {static_cast<int>(text.size()) * charWidth, font.height};
}

void RecordingCanvas::ScrollButton(const CZRect& r, bool up) {
  calls.push_back(cp932::Format("button %d,%d-%d,%d %s", r.left, r.top, r.right, r.bottom, up ? "up" : "down"));
}

std::string RecordingCanvas::Text() const {
  std::string s;
  for (const std::string& c : calls) s += c + "\n";
  return s;
}
