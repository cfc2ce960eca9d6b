// The drawing context of the diagram editor and the mouse event record.
//
// CZER_DC is a pure transform (zoom, scroll origin, snap unit and the
// rendering flags) in front of a canvas port. Elements keep logical
// diagram units; a logical point p is drawn at (p - origin) × zoom, cut
// toward zero, and a window point d is the logical point d / zoom + origin.
// Everything drawn goes through ErCanvas in device pixels; the wx canvas
// (er/wx) and the recording canvas of the tests implement it. Without a
// canvas nothing is drawn and texts measure (0, 0).
#pragma once

#include <string>
#include <vector>

#include "er/er_types.h"
#include "model/drawing_attributes.h"

// Text format bits (the ENT_FORMAT of a drawing-attribute record).
enum ErTextFormat : unsigned {
  kDtCenter = 1,
  kDtRight = 2,
  kDtVCenter = 4,
  kDtBottom = 8,
  kDtWordBreak = 16,
  kDtSingleLine = 32,
  kDtNoClip = 256,
};

// The canvas port. Coordinates are device pixels.
class ErCanvas {
 public:
  virtual ~ErCanvas() = default;
  // Lines from each point to the next (the last point itself is not
  // painted, as with move-to / line-to).
  virtual void Polyline(const std::vector<CZPoint>& points, const CZPen& pen) = 0;
  // A solid rectangle; left and top inside, right and bottom outside.
  virtual void FillRect(const CZRect& r, ColorRef color) = 0;
  // One line of text with its top-left corner at (x, y) on a transparent
  // background, clipped to the rectangle when one is given.
  virtual void TextLine(int x, int y, const std::string& text, const CZFontSpec& font, ColorRef color,
                        const CZRect* clip) = 0;
  // The extent of one line of text; the height is the font's line height,
  // also for an empty text.
  virtual CZSize MeasureLine(const std::string& text, const CZFontSpec& font) = 0;
  // The display-all button of a table: a framed square with a triangle
  // pointing up or down.
  virtual void ScrollButton(const CZRect& r, bool up) = 0;
};

class CZER_DC {
 public:
  explicit CZER_DC(ErCanvas* canvas = nullptr) : canvas_(canvas) {}

  ErCanvas* GetCanvas() const { return canvas_; }
  void SetCanvas(ErCanvas* canvas) { canvas_ = canvas; }

  double GetZoom() const { return zoom_; }
  void SetZoom(double zoom) { zoom_ = zoom; }
  CZPoint GetOrigin() const { return origin_; }
  void SetOrigin(int x, int y) { origin_ = {x, y}; }
  int GetGridFlag() const { return gridFlag_; }
  void SetGridFlag(int v) { gridFlag_ = v; }
  int GetBackgroundFlag() const { return backFlag_; }
  void SetBackgroundFlag(int v) { backFlag_ = v; }
  int GetRelationFlag() const { return relationFlag_; }
  void SetRelationFlag(int v) { relationFlag_ = v; }
  // A snap unit below 1 counts as 10.
  int GetSnapUnit() const { return snapUnit_ < 1 ? 10 : snapUnit_; }
  void SetSnapUnit(int unit) { snapUnit_ = unit; }
  // The device area that is shown (0 x 0: unknown, everything is drawn).
  // Elements that lie wholly outside it need not be drawn.
  void SetVisibleSize(int w, int h) { visible_ = {w, h}; }
  CZSize GetVisibleSize() const { return visible_; }
  // 1 when the logical box, widened by a margin for marks and pens, may
  // show in the visible area.
  int MayShow(CZPoint topLeft, CZPoint bottomRight) const;

  // Each coordinate v becomes (v + u/2) / u × u, the divisions cutting
  // toward zero: 14 -> 10, 15 -> 20, -7 -> 0, -16 -> -10 for u = 10.
  CZPoint SnapToGrid(int x, int y) const;
  // (int)(x / zoom + origin x), (int)(y / zoom + origin y).
  CZPoint DeviceToLogical(int x, int y) const;
  // trunc((v - origin) × zoom), held within the int range.
  int ToDeviceX(double x) const { return Trunc((x - origin_.x) * zoom_); }
  int ToDeviceY(double y) const { return Trunc((y - origin_.y) * zoom_); }
  static int Trunc(double v);

  // The record's font for a zoom, at least one pixel high.
  static CZFontSpec MakeFont(const CZEntPropData& prop, double zoom);
  // A text measured in the record's font at the current zoom; line breaks
  // give several lines (device pixels).
  CZSize GetZoomedTextSize(const std::string& text, const CZEntPropData* prop) const;
  // The same measurement with a given font.
  CZSize GetTextSize(const std::string& text, const CZFontSpec& font) const;

  // Drawing in device pixels (nothing without a canvas).
  void Polyline(const std::vector<CZPoint>& points, const CZPen& pen) const;
  void FillRect(const CZRect& r, ColorRef color) const;
  // Text into a rectangle by the format bits: left, centred or right
  // aligned; vertical centre or bottom only for a single line; word break
  // wraps at blanks or, inside a run without blanks, between characters;
  // clipped to the rectangle (or to `clip` when given) unless kDtNoClip;
  // transparent background.
  void DrawText(const std::string& text, const CZRect& r, const CZFontSpec& font, ColorRef color, unsigned format,
                const CZRect* clip = nullptr) const;
  void ScrollButton(const CZRect& r, bool up) const;

  // The lines a text breaks into for a width and format (exposed for tests).
  std::vector<std::string> BreakLines(const std::string& text, int width, const CZFontSpec& font,
                                      unsigned format) const;

 private:
  ErCanvas* canvas_ = nullptr;
  double zoom_ = 1.0;
  CZPoint origin_;
  int gridFlag_ = 1;
  int backFlag_ = 1;
  int relationFlag_ = 0;
  int snapUnit_ = 10;
  CZSize visible_;
};

// The key flags of a mouse message.
enum ErMouseKeyFlag : unsigned { kMkLButton = 1, kMkShift = 4, kMkControl = 8 };

struct CZERMouseEvent {
  CZER_DC* dc = nullptr;
  CZPoint point;      // logical, not snapped
  CZPoint snapped;    // logical, snapped to the grid
  CZPoint dragStart;  // snapped point of the last press
  int ctrl = 0;
  int shift = 0;
  int left = 0;
  CZPoint delta;  // drag offset

  // ctrl, shift and left button from the bits 8, 4 and 1.
  void SetKeyFlags(unsigned flags) {
    ctrl = (flags & kMkControl) ? 1 : 0;
    shift = (flags & kMkShift) ? 1 : 0;
    left = (flags & kMkLButton) ? 1 : 0;
  }
};

// A key message that the view forwards to its tool element.
inline constexpr unsigned kWmKeyDown = 0x0100;
inline constexpr unsigned kVkBack = 8;
inline constexpr unsigned kVkReturn = 13;
inline constexpr unsigned kVkEscape = 27;
struct CZKeyMessage {
  unsigned message = 0;
  unsigned key = 0;
};
