/*
 * Paints a diagram into the caller's bitmap through a canvas on a memory device context.
 */
#include "er/wx/diagram_bitmap.h"

#include <wx/dcmemory.h>

namespace erwx {

void RenderDiagram(CZEntityArray& diagram, wxBitmap& bitmap, double zoom, CZPoint origin, ErFontCache& fonts) {
  wxMemoryDC mdc(bitmap);
  mdc.SetBackground(*wxWHITE_BRUSH);
  mdc.Clear();
  WxErCanvas canvas(mdc, fonts);
  CZER_DC dc(&canvas);
  dc.SetZoom(zoom);
  dc.SetOrigin(origin.x, origin.y);
  dc.SetRelationFlag(diagram.GetShowRelationInfo());
  dc.SetVisibleSize(bitmap.GetWidth(), bitmap.GetHeight());
  diagram.DrawAll(dc, 0, 0, 0, 0, 1);
  // Released here so that the caller can use the bitmap in another context.
  mdc.SelectObject(wxNullBitmap);
}

}  // namespace erwx
