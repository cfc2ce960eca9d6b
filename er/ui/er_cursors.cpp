/*
 * Draws each cursor into a bitmap filled with a key colour, then converts it to an image in which
 * that colour is the mask. The arrow is drawn first and the sign for the type goes over it. The
 * hot spot travels as image options, which wxCursor reads when it is built from the image. A type
 * without a picture gives an empty image and, from that, an invalid cursor.
 */
#include "er/ui/er_cursors.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

// No pen or brush below may use this colour, as its pixels turn transparent.
const wxColour kMask(255, 0, 255);

void FourWayCross(wxDC& dc, int cx, int cy) {
  // DrawLine leaves out its end point, so with cx = 22 the line covers 16 to 28.
  dc.DrawLine(cx - 6, cy, cx + 7, cy);
  dc.DrawLine(cx, cy - 6, cx, cy + 7);
  const wxPoint heads[4][3] = {{{cx - 6, cy}, {cx - 3, cy - 3}, {cx - 3, cy + 3}},
                               {{cx + 6, cy}, {cx + 3, cy - 3}, {cx + 3, cy + 3}},
                               {{cx, cy - 6}, {cx - 3, cy - 3}, {cx + 3, cy - 3}},
                               {{cx, cy + 6}, {cx - 3, cy + 3}, {cx + 3, cy + 3}}};
  for (const auto& head : heads) dc.DrawPolygon(3, head);
}

}  // namespace

wxImage ErCursorImage(int type) {
  if (type < 3 || type > 7) return wxImage();
  wxBitmap bitmap(32, 32, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kMask));
    dc.Clear();
    // The arrow: white inside a black outline, its tip on the hot spot.
    const wxPoint arrow[] = {{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10, 19}, {7, 12}, {12, 12}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawPolygon(WXSIZEOF(arrow), arrow);
    dc.SetBrush(*wxBLACK_BRUSH);
    switch (type) {
      case 3:
        FourWayCross(dc, 22, 22);
        break;
      case 5:
        dc.DrawRectangle(15, 21, 11, 3);
        break;
      case 6:
        dc.DrawRectangle(13, 16, 9, 2);
        dc.DrawRectangle(16, 13, 2, 9);
        FourWayCross(dc, 24, 24);
        break;
      case 7:
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(14, 14, 7, 7);
        dc.DrawLine(21, 21, 29, 29);
        dc.SetBrush(*wxBLACK_BRUSH);
        {
          const wxPoint head[] = {{29, 29}, {24, 29}, {29, 24}};
          dc.DrawPolygon(3, head);
        }
        break;
      default:
        break;
    }
  }
  // The inner block has ended, so the memory DC has released the bitmap before it is read.
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(kMask.Red(), kMask.Green(), kMask.Blue());
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 1);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 1);
  return image;
}

wxCursor MakeErCursor(int type) {
  wxImage image = ErCursorImage(type);
  return image.IsOk() ? wxCursor(image) : wxCursor();
}
