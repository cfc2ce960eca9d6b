// A diagram drawn into a bitmap through the wx canvas: the picture a
// view's back buffer or an image export holds. The background is filled
// white and every element is drawn in its plain state, last element
// first, with the display-all buttons.
#pragma once

#include <wx/bitmap.h>

#include "er/diagram_model.h"
#include "er/wx/wx_er_canvas.h"

namespace erwx {

// Draws into the bitmap (which keeps its size) at the zoom and origin.
void RenderDiagram(CZEntityArray& diagram, wxBitmap& bitmap, double zoom, CZPoint origin, ErFontCache& fonts);

}  // namespace erwx
