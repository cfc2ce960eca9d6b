// What painting lays down, kept as a list of drawing calls: a cell's
// calls are recorded, compared with those of the last paint and replayed
// onto the real canvas. Equal lists draw equal pixels, so a repaint can
// leave every cell whose list did not change as the last picture holds it.
#pragma once

#include <string>
#include <vector>

#include "grid/grid_types.h"
#include "grid/ports.h"

namespace grid {

struct PaintOp {
  enum Kind { kFill, kLine, kText, kEdge, kCheckBox, kRadioButton, kDropButton, kFocusRect };
  Kind kind = kFill;
  Rect r;               // the rectangle; for a line its two end points (left, top) and (right, bottom)
  Color color = 0;
  int style = 0;        // line style, edge style, or the box's or button's state
  int width = 0;        // line width
  Rect clip;            // a text line's clip
  std::string text;
  LogFont font;
  bool operator==(const PaintOp&) const = default;
};

using PaintOps = std::vector<PaintOp>;

// The rows of pixels [top, bottom) that the calls may touch (a themed box
// or button is given room to draw a little past its rectangle); empty
// (top >= bottom) when there are none.
struct Span {
  int top = 0, bottom = 0;
  bool Empty() const { return top >= bottom; }
  bool Meets(const Span& o) const { return !Empty() && !o.Empty() && top < o.bottom && o.top < bottom; }
};
Span SpanOf(const PaintOps& ops);

// Draws the recorded calls in their order.
void Replay(const PaintOps& ops, GridCanvas& dc);

// A canvas that only records the drawing calls made on it. Clips and the
// picture calls stay with the real canvas: here they do nothing.
class PaintRecorder final : public GridCanvas {
 public:
  explicit PaintRecorder(PaintOps& out) : out_(out) {}
  void BeginPicture(const Rect&) override {}
  void EndPicture() override {}
  void FillRect(const Rect& r, Color color) override;
  void DrawLine(int x1, int y1, int x2, int y2, Color color, int style, int width) override;
  void DrawTextLine(int x, int y, std::string_view text, const LogFont& font, Color color,
                    const Rect& clip) override;
  void DrawEdge(const Rect& r, int edgeStyle) override;
  void DrawCheckBox(const Rect& r, bool checked) override;
  void DrawRadioButton(const Rect& r, bool on) override;
  void DrawDropButton(const Rect& r, bool pressed) override;
  void DrawFocusRect(const Rect& r) override;
  void SetClip(const Rect&) override {}
  void ResetClip() override {}
  Color ButtonFaceColor() override { return 0; }

 private:
  PaintOps& out_;
};

}  // namespace grid
