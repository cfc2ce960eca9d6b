// The colours of the ribbon's tab row, for the small controls that stand in
// it: the row is a vertical gradient, which each control paints over its
// own part so that it sits in the row seamlessly.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>

struct TabRowColours {
  wxColour top;        // the row's colour at its top
  wxColour bottom;     // and at its bottom
  wxColour text;       // labels
  wxColour highlight;  // a hovered control
  int rowHeight = 0;   // the row's height
  int controlTop = 0;  // where in the row the control stands
};

// Paints the part of the row behind a control of the given size.
inline void PaintTabRow(wxDC& dc, const wxSize& size, const TabRowColours& c) {
  const int height = c.rowHeight > 0 ? c.rowHeight : size.y;
  dc.SetBackground(wxBrush(c.top));
  dc.Clear();
  if (c.top.IsOk() && c.bottom.IsOk())
    dc.GradientFillLinear(wxRect(0, -c.controlTop, size.x, height), c.top, c.bottom, wxSOUTH);
}
