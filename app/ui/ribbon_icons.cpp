/*
 * Makes the bitmap for a command id at a requested square size. RibbonIcon looks the id up in
 * SpecOf; an id without a theme name is drawn by Glyph, the others come from the art provider
 * through ThemeIcon. A plain theme icon is returned as it is, while a stacked or badged one is put
 * together on a transparent image by Paste, from back to front. Nothing is cached here, so each
 * call builds its picture again.
 */
#include "app/ui/ribbon_icons.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "app/command_ids.h"

namespace {

// The small sign laid over the lower right quarter of an icon, plus for kAdd and minus for
// kRemove.
enum class Badge { kNone, kAdd, kRemove };

// How to build one command's icon. SpecOf fills it by position, so the order of the fields
// matters; fields left out keep the defaults given here.
struct IconSpec {
  const char* theme = nullptr;  // icon name of the theme; null: a drawn glyph
  Badge badge = Badge::kNone;
  bool stacked = false;  // "all": a second copy behind the first
  wxArtID fallback = wxART_NORMAL_FILE;
};

// The last value in a row is a stock art id for a theme that lacks the named icon. Commands can
// look alike then: IDA_LINE_INS and IDA_ER_ZOOMUP both fall back to wxART_PLUS.
IconSpec SpecOf(int id) {
  switch (id) {
    case ID_FILE_NEW: return {"document-new", Badge::kNone, false, wxART_NEW};
    case ID_FILE_OPEN: return {"document-open", Badge::kNone, false, wxART_FILE_OPEN};
    case ID_FILE_SAVE: return {"document-save", Badge::kNone, false, wxART_FILE_SAVE};
    case ID_FILE_SAVE_AS: return {"document-save-as", Badge::kNone, false, wxART_FILE_SAVE_AS};
    case ID_FILE_CLOSE: return {"window-close", Badge::kNone, false, wxART_CLOSE};
    case ID_APP_EXIT: return {"application-exit", Badge::kNone, false, wxART_QUIT};
    case ID_FILE_MRU_FILE1: return {"document-open-recent", Badge::kNone, false, wxART_FILE_OPEN};
    case ID_EDIT_PASTE: case IDA_ER_ENTPASTE: return {"edit-paste", Badge::kNone, false, wxART_PASTE};
    case ID_EDIT_CUT: return {"edit-cut", Badge::kNone, false, wxART_CUT};
    case ID_EDIT_COPY: case IDA_NODE_COPY: case IDA_ER_ENTCOPY: return {"edit-copy", Badge::kNone, false, wxART_COPY};
    case IDA_ER_ENTDEL: return {"edit-delete", Badge::kNone, false, wxART_DELETE};
    case IDC_HIST_FIX_VER: return {"changes-prevent", Badge::kNone, false, wxART_TICK_MARK};
    case IDC_HIST_CHG_VER: return {"changes-allow", Badge::kNone, false, wxART_REDO};
    case IDC_HIST_CREATE: return {"appointment-new", Badge::kNone, false, wxART_NEW};
    case IDC_SYSINFO: return {"document-properties", Badge::kNone, false, wxART_INFORMATION};
    case ID_WINDOW_MANAGER: return {"preferences-system-windows", Badge::kNone, false, wxART_LIST_VIEW};
    case ID_APP_ABOUT: return {"help-about", Badge::kNone, false, wxART_HELP};
    case IDA_SUB_OPEN: return {"go-jump", Badge::kNone, false, wxART_GO_FORWARD};
    case IDA_FOLDER_ADD: return {"folder-new", Badge::kNone, false, wxART_NEW_DIR};
    case IDA_ER_NEW: return {"x-office-drawing", Badge::kAdd, false, wxART_NEW};
    case IDA_TBL_NEW: return {"x-office-spreadsheet", Badge::kAdd, false, wxART_NEW};
    case IDA_CODE_NEW: return {"accessories-dictionary", Badge::kAdd, false, wxART_NEW};
    case ID_POP_NODE_RENAME: return {"insert-text", Badge::kNone, false, wxART_EDIT};
    case IDA_LINE_UPP: return {"go-up", Badge::kNone, false, wxART_GO_UP};
    case IDA_LINE_DWN: return {"go-down", Badge::kNone, false, wxART_GO_DOWN};
    case IDA_LINE_INS: return {"list-add", Badge::kNone, false, wxART_PLUS};
    case IDA_LINE_DEL: return {"list-remove", Badge::kNone, false, wxART_MINUS};
    case IDA_INDX_INS: return {"format-indent-more", Badge::kNone, false, wxART_PLUS};
    case IDA_INDX_DEL: return {"format-indent-less", Badge::kNone, false, wxART_MINUS};
    case IDA_LINK_SET: return {"system-search", Badge::kNone, false, wxART_FIND};
    case IDA_SEARCH_STR: return {"edit-find-replace", Badge::kNone, false, wxART_FIND_AND_REPLACE};
    case IDA_ER_ENTITY_PROP: return {"preferences-desktop-theme", Badge::kNone, false, wxART_INFORMATION};
    case IDA_ER_RELPROP_DISP: return {"dialog-information", Badge::kNone, false, wxART_INFORMATION};
    case IDA_ER_BMP_FILE: return {"image-x-generic", Badge::kNone, false, wxART_REPORT_VIEW};
    case IDA_ER_TBLADD_T: return {"insert-object", Badge::kNone, false, wxART_PLUS};
    case IDA_ER_RELADD: return {"insert-link", Badge::kNone, false, wxART_PLUS};
    case IDA_ER_ZOOMAL: return {"zoom-fit-best", Badge::kNone, false, wxART_FULL_SCREEN};
    case IDA_ER_ZOOMUP: return {"zoom-in", Badge::kNone, false, wxART_PLUS};
    case IDA_ER_ZOOMOT: return {"zoom-out", Badge::kNone, false, wxART_MINUS};
    case ID_POPER_ZOOM_AREA: return {"edit-select-all", Badge::kNone, false, wxART_FIND};
    case ID_POPER_ZOOM_ORG: return {"zoom-original", Badge::kNone, false, wxART_GOTO_FIRST};
    case ID_HIST_DISPNOR: return {"format-justify-left", Badge::kNone, false, wxART_LIST_VIEW};
    case ID_HIST_DISPSIN: return {"format-justify-fill", Badge::kNone, false, wxART_LIST_VIEW};
    case ID_HIST_DISPDBLBf: return {"view-sort-ascending", Badge::kNone, false, wxART_GO_UP};
    case ID_HIST_DISPDBLAf: return {"view-sort-descending", Badge::kNone, false, wxART_GO_DOWN};
    case IDA_ALL__OUT: return {"x-office-spreadsheet", Badge::kNone, true, wxART_REPORT_VIEW};
    case IDA_GRID_OUT: return {"x-office-spreadsheet", Badge::kNone, false, wxART_REPORT_VIEW};
    case IDA_SQL__OUT: return {"text-x-script", Badge::kNone, false, wxART_EXECUTABLE_FILE};
    case IDA_DATA_CHK: return {"tools-check-spelling", Badge::kNone, false, wxART_TICK_MARK};
    case IDA_DATA_CHK_ALL: return {"tools-check-spelling", Badge::kNone, true, wxART_TICK_MARK};
    case IDA_DB_CHG: return {"preferences-system-network", Badge::kNone, false, wxART_HARDDISK};
    // In these eight rows the badge tells INS from DEL, the stacking marks the _ALL ids, and the
    // base picture separates the TBL commands from the others.
    case IDA_DB_TBLINS: return {"network-server", Badge::kAdd, false, wxART_HARDDISK};
    case IDA_DB_TBLDEL: return {"network-server", Badge::kRemove, false, wxART_HARDDISK};
    case IDA_DB_TBLINS_ALL: return {"network-server", Badge::kAdd, true, wxART_HARDDISK};
    case IDA_DB_TBLDEL_ALL: return {"network-server", Badge::kRemove, true, wxART_HARDDISK};
    case IDA_DB_INS: return {"drive-harddisk", Badge::kAdd, false, wxART_HARDDISK};
    case IDA_DB_DEL: return {"drive-harddisk", Badge::kRemove, false, wxART_HARDDISK};
    case IDA_DB_INS_ALL: return {"drive-harddisk", Badge::kAdd, true, wxART_HARDDISK};
    case IDA_DB_DEL_ALL: return {"drive-harddisk", Badge::kRemove, true, wxART_HARDDISK};
    // RibbonIcon takes the null theme as the sign to call Glyph and does not read the other
    // fields. An id that Glyph does not know either gets its plain tile.
    default: return {nullptr};  // the figure tools, drawn
  }
}

wxBitmap Blank(int size) {
  wxImage image(size, size);
  image.InitAlpha();
  unsigned char* alpha = image.GetAlpha();
  // InitAlpha makes the new image opaque, so the channel is cleared by hand; it holds one byte per
  // pixel.
  std::fill(alpha, alpha + size * size, 0);
  return wxBitmap(image);
}

// The figure tools: what each one puts on the diagram.
wxBitmap Glyph(int id, int size) {
  wxBitmap bmp = Blank(size);
  wxMemoryDC dc(bmp);
  const wxColour ink(50, 60, 80), fill(150, 190, 235);
  dc.SetPen(wxPen(ink, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // Margin and drawing width in whole pixels: at size 32, m is 5 and w is 22, so the box starts at
  // (5, 8) and is 22 wide and 14 high.
  const int m = size / 6, w = size - 2 * m;
  const wxRect box(m, m + w / 6, w, w * 2 / 3);
  // Draws the letter A, on a box if asked. With back the box is filled and frame decides on its
  // outline; with frame alone the pen and transparent brush set above give just the outline. The
  // box goes first, as a filled one would cover the letter.
  auto text = [&](bool frame, bool back) {
    if (back) {
      dc.SetPen(frame ? wxPen(ink, 2) : *wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(fill));
      dc.DrawRectangle(box);
    } else if (frame) {
      dc.DrawRectangle(box);
    }
    wxFont font(wxFontInfo(size / 2).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(ink);
    const wxSize t = dc.GetTextExtent("A");
    dc.DrawText("A", (size - t.x) / 2, (size - t.y) / 2);
  };
  switch (id) {
    case IDA_ER_FIGLIN: dc.DrawLine(m, size - m, size - m, m); break;
    case IDA_ER_FIGPOL: {
      // A zigzag from lower left to upper right; at size 32 the points are (5, 27), (10, 7), (21,
      // 25) and (27, 5).
      const wxPoint points[] = {{m, size - m}, {size / 3, m + 2}, {size * 2 / 3, size - m - 2}, {size - m, m}};
      dc.DrawLines(4, points);
      break;
    }
    case IDA_ER_FIGRCT: dc.DrawRectangle(box); break;
    case IDA_ER_FIGSOL:
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(fill));
      dc.DrawRectangle(box);
      break;
    case IDA_ER_FIGRCT_SOL:
      dc.SetBrush(wxBrush(fill));
      dc.DrawRectangle(box);
      break;
    case IDA_ER_FIGTXT_T: text(false, false); break;
    case IDA_ER_FIGTXT_RECT_T: text(true, false); break;
    case IDA_ER_FIGTXT_BK_T: text(false, true); break;
    case IDA_ER_FIGTXT_RECBK_T: text(true, true); break;
    default:
      // A plain tile, so that a button always has a face.
      dc.SetPen(wxPen(wxColour(90, 110, 150)));
      dc.SetBrush(wxBrush(wxColour(225, 232, 245)));
      dc.DrawRectangle(m, m, w, w);
      break;
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

wxBitmap ThemeIcon(const IconSpec& spec, int size) {
  wxBitmap bmp = wxArtProvider::GetBitmap(wxString::FromUTF8(spec.theme), wxART_TOOLBAR, wxSize(size, size));
  // The result can still be invalid when the fallback is missing too, so RibbonIcon tests it.
  if (!bmp.IsOk()) bmp = wxArtProvider::GetBitmap(spec.fallback, wxART_TOOLBAR, wxSize(size, size));
  return bmp;
}

// Draws src scaled to size at (x, y) on the image dst, over what is there.
void Paste(wxImage& dst, wxImage src, int x, int y, int size) {
  // src is passed by value, so these changes stay off the caller's image. It needs an alpha
  // channel because GetAlpha is read below; a mask, if it has one, becomes transparency.
  if (!src.HasAlpha()) src.InitAlpha();
  src.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      const int dx = x + i, dy = y + j;
      // Pixels that fall outside dst are dropped, so src may reach over its edge.
      if (dx < 0 || dy < 0 || dx >= dst.GetWidth() || dy >= dst.GetHeight()) continue;
      const int a = src.GetAlpha(i, j);
      if (a == 0) continue;
      const int b = dst.GetAlpha(dx, dy);
      auto mix = [&](unsigned char s, unsigned char d) { return static_cast<unsigned char>((s * a + d * (255 - a)) / 255); };
      dst.SetRGB(dx, dy, mix(src.GetRed(i, j), dst.GetRed(dx, dy)), mix(src.GetGreen(i, j), dst.GetGreen(dx, dy)),
                 mix(src.GetBlue(i, j), dst.GetBlue(dx, dy)));
      // The sum cannot pass 255: a = 128 over b = 128 gives 128 + 128 * 127 / 255 = 191, an opaque
      // pixel stays 255, and a fully transparent one takes a itself.
      dst.SetAlpha(dx, dy, static_cast<unsigned char>(a + b * (255 - a) / 255));
    }
  }
}

}  // namespace

wxBitmap RibbonIcon(int commandId, int size) {
  const IconSpec spec = SpecOf(commandId);
  if (!spec.theme) return Glyph(commandId, size);
  wxBitmap base = ThemeIcon(spec, size);
  // Neither the theme nor the fallback gave a picture, and an invalid bitmap must not reach
  // ConvertToImage below.
  if (!base.IsOk()) return Glyph(0, size);
  if (!spec.stacked && spec.badge == Badge::kNone) return base;
  // Paste reads the target's alpha, so the target must have one; starting transparent keeps the
  // parts that no copy covers see-through.
  wxImage out = Blank(size).ConvertToImage();
  const wxImage face = base.ConvertToImage();
  if (spec.stacked) {
    // Two of them: the one behind shows "all".
    const int small = size * 3 / 4;
    // At size 32 small is 24, with the back copy at (8, 0) and the front one at (0, 8). The back
    // copy goes first, since Paste draws over what is there.
    Paste(out, face, size - small, 0, small);
    Paste(out, face, 0, size - small, small);
  } else {
    Paste(out, face, 0, 0, size);
  }
  if (spec.badge != Badge::kNone) {
    // The badge is pasted last to lie on top: at size 32 it is 16 pixels square at (16, 16). If no
    // picture for it can be found, the icon goes out without one.
    wxBitmap badge = wxArtProvider::GetBitmap(spec.badge == Badge::kAdd ? "list-add" : "list-remove", wxART_TOOLBAR,
                                              wxSize(size / 2, size / 2));
    if (!badge.IsOk()) badge = wxArtProvider::GetBitmap(spec.badge == Badge::kAdd ? wxART_PLUS : wxART_MINUS,
                                                        wxART_TOOLBAR, wxSize(size / 2, size / 2));
    if (badge.IsOk()) Paste(out, badge.ConvertToImage(), size / 2, size / 2, size / 2);
  }
  return wxBitmap(out);
}
