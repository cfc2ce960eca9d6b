/*
 * Turns drawing calls into records and back. PaintRecorder appends one PaintOp per drawing call to
 * a list its caller owns, Replay makes the same calls on another canvas in list order, and SpanOf
 * bounds the pixel rows a list may touch. A new kind of call needs a recorder method and a Replay
 * case, and falls under the themed margin in SpanOf unless it gets a case there.
 */
#include "grid/cell_picture.h"

#include <algorithm>

namespace grid {

namespace {

// Room for what a theme draws past the rectangle it was given.
constexpr int kThemeSlack = 6;

// Fields a call does not use keep their defaults, so they cannot make two equal calls compare as
// different.
PaintOp Op(PaintOp::Kind kind, const Rect& r) {
  PaintOp op;
  op.kind = kind;
  op.r = r;
  return op;
}

}  // namespace

Span SpanOf(const PaintOps& ops) {
  Span s{0, 0};
  // Empty ranges are skipped, and the first real one replaces the start value: 40 to 60 gives {40,
  // 60}, not {0, 60}.
  auto add = [&](int top, int bottom) {
    if (top >= bottom) return;
    if (s.Empty()) s = Span{top, bottom};
    else s = Span{std::min(s.top, top), std::max(s.bottom, bottom)};
  };
  for (const PaintOp& op : ops) {
    switch (op.kind) {
      case PaintOp::kLine: {
        // Both ends included, a thick line centred on its place.
        const int half = op.width / 2 + 1;
        // The ends may come in either order. Width 3 at y = 10 gives half = 2 and the span [8,
        // 13), a pixel more than the stroke on each side.
        add(std::min(op.r.top, op.r.bottom) - half, std::max(op.r.top, op.r.bottom) + half + 1);
        break;
      }
      // The clip bounds the text, so its height need not be known.
      case PaintOp::kText: add(op.clip.top, op.clip.bottom); break;
      case PaintOp::kFill:
      case PaintOp::kEdge: add(op.r.top, op.r.bottom); break;
      // A box from 20 to 33 counts as 14 to 39.
      default: add(op.r.top - kThemeSlack, op.r.bottom + kThemeSlack); break;
    }
  }
  return s;
}

// The style field means something different for each kind; for boxes and buttons it is the state,
// turned back into a bool here.
void Replay(const PaintOps& ops, GridCanvas& dc) {
  for (const PaintOp& op : ops) {
    switch (op.kind) {
      case PaintOp::kFill: dc.FillRect(op.r, op.color); break;
      case PaintOp::kLine: dc.DrawLine(op.r.left, op.r.top, op.r.right, op.r.bottom, op.color, op.style, op.width); break;
      case PaintOp::kText: dc.DrawTextLine(op.r.left, op.r.top, op.text, op.font, op.color, op.clip); break;
      case PaintOp::kEdge: dc.DrawEdge(op.r, op.style); break;
      case PaintOp::kCheckBox: dc.DrawCheckBox(op.r, op.style != 0); break;
      case PaintOp::kRadioButton: dc.DrawRadioButton(op.r, op.style != 0); break;
      case PaintOp::kDropButton: dc.DrawDropButton(op.r, op.style != 0); break;
      case PaintOp::kFocusRect: dc.DrawFocusRect(op.r); break;
    }
  }
}

void PaintRecorder::FillRect(const Rect& r, Color color) {
  PaintOp op = Op(PaintOp::kFill, r);
  op.color = color;
  out_.push_back(std::move(op));
}

void PaintRecorder::DrawLine(int x1, int y1, int x2, int y2, Color color, int style, int width) {
  // The end points are stored unsorted, so right or bottom may be the smaller value.
  PaintOp op = Op(PaintOp::kLine, Rect{x1, y1, x2, y2});
  op.color = color;
  op.style = style;
  op.width = width;
  out_.push_back(std::move(op));
}

void PaintRecorder::DrawTextLine(int x, int y, std::string_view text, const LogFont& font, Color color,
                                 const Rect& clip) {
  // Only the start point is known, so the rectangle is empty. Text and font are copied because the
  // list outlives the call.
  PaintOp op = Op(PaintOp::kText, Rect{x, y, x, y});
  op.color = color;
  op.clip = clip;
  op.text.assign(text);
  op.font = font;
  out_.push_back(std::move(op));
}

void PaintRecorder::DrawEdge(const Rect& r, int edgeStyle) {
  PaintOp op = Op(PaintOp::kEdge, r);
  op.style = edgeStyle;
  out_.push_back(std::move(op));
}

void PaintRecorder::DrawCheckBox(const Rect& r, bool checked) {
  PaintOp op = Op(PaintOp::kCheckBox, r);
  op.style = checked ? 1 : 0;
  out_.push_back(std::move(op));
}

void PaintRecorder::DrawRadioButton(const Rect& r, bool on) {
  PaintOp op = Op(PaintOp::kRadioButton, r);
  op.style = on ? 1 : 0;
  out_.push_back(std::move(op));
}

void PaintRecorder::DrawDropButton(const Rect& r, bool pressed) {
  PaintOp op = Op(PaintOp::kDropButton, r);
  op.style = pressed ? 1 : 0;
  out_.push_back(std::move(op));
}

void PaintRecorder::DrawFocusRect(const Rect& r) { out_.push_back(Op(PaintOp::kFocusRect, r)); }

}  // namespace grid
