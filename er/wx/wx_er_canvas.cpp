/*
 * Carries out the diagram's drawing calls on a wx device context. Lines and fills go straight to
 * the context, while text is first rendered to a transparent picture by the font cache and then
 * blended in. Measuring uses the same cached fonts as those pictures, so measured and drawn sizes
 * agree. The cache is handed in by reference and must outlive the canvas, which keeps a pointer to
 * the font it last selected.
 */
#include "er/wx/wx_er_canvas.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "grid/wx/wx_fonts.h"

namespace erwx {

namespace {

// The classic pen patterns of the line styles, in pixels on and off.
wxDash kDash[] = {18, 6};
wxDash kDot[] = {3, 3};
wxDash kDashDot[] = {9, 6, 3, 6};
wxDash kDashDotDot[] = {9, 3, 3, 3, 3, 3};

wxPen MakePen(const CZPen& p) {
  if (p.style == 5) return *wxTRANSPARENT_PEN;
  // A weight from a file is the user's; anything past a screen is a fault.
  const int width = std::clamp(p.width, 1, 1000);
  wxPen pen(gridwx::ToWx(p.color), width);
  // Butt caps end a line at its end point; wider caps would also grow into the gaps of the dashes.
  pen.SetCap(wxCAP_BUTT);
  switch (p.style) {
    // wxPen keeps the pointer and not a copy of the pattern, so the arrays must outlive every pen
    // made here.
    case 1: pen.SetDashes(2, kDash); break;
    case 2: pen.SetDashes(2, kDot); break;
    case 3: pen.SetDashes(4, kDashDot); break;
    case 4: pen.SetDashes(6, kDashDotDot); break;
    // Style 0 and unknown styles leave as solid pens, before the user dash style is set.
    default: return pen;
  }
  pen.SetStyle(wxPENSTYLE_USER_DASH);
  return pen;
}

void NoAntialias(wxDC& dc) {
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

}  // namespace

std::string ErFontCache::Key(const CZFontSpec& f) {
  // The height is clamped as in Get, so heights 0 and 1 share one entry. The separator keeps a
  // face name from running into the digits after it.
  return f.faceName + "\x01" + std::to_string(std::max(1, f.height)) + "," + std::to_string(f.weight) + "," +
         (f.italic ? "i" : "") + (f.underline ? "u" : "") + (f.strikeOut ? "s" : "");
}

// The returned reference holds until a later call empties the full map, so it is to be drawn at
// once and not stored.
const wxBitmap& ErFontCache::TextPicture(const CZFontSpec& spec, const std::string& text, ColorRef color) {
  std::string key = Key(spec) + "\x01" + std::to_string(color) + "\x01" + text;
  auto it = pictures_.find(key);
  if (it != pictures_.end()) return it->second;
  // Kept bounded: a long session of editing makes new texts all the time.
  if (pictures_.size() >= 8192) pictures_.clear();
  const wxFont& font = Get(spec);
  const wxString s = gridwx::Text(text);
  wxBitmap ink;
  {
    // Text can be measured only with a bitmap selected, and the final size is not known yet, so a
    // one-pixel bitmap serves for the measuring.
    wxBitmap probe(1, 1, 24);
    wxMemoryDC mdc(probe);
    mdc.SetFont(font);
    wxCoord w = 0, h = 0;
    mdc.GetTextExtent(s, &w, &h);
    mdc.SelectObject(wxNullBitmap);
    // An empty text has no width, and a bitmap with a zero side would be invalid.
    ink = wxBitmap(std::max(1, w), std::max(1, h), 24);
    mdc.SelectObject(ink);
    mdc.SetBackground(*wxBLACK_BRUSH);
    mdc.Clear();
    mdc.SetFont(font);
    mdc.SetTextForeground(*wxWHITE);
    mdc.DrawText(s, 0, 0);
    mdc.SelectObject(wxNullBitmap);
  }
  // White ink on black becomes the coverage of the colour.
  wxImage img = ink.ConvertToImage();
  img.InitAlpha();
  const wxColour c = gridwx::ToWx(color);
  unsigned char* rgb = img.GetData();
  unsigned char* alpha = img.GetAlpha();
  const int n = img.GetWidth() * img.GetHeight();
  for (int i = 0; i < n; ++i) {
    // The strongest channel counts, which also covers text smoothed per subpixel: (200, 120, 40)
    // gives alpha 200. It has to be read before the colour overwrites the pixel.
    alpha[i] = std::max({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
    rgb[3 * i] = c.Red();
    rgb[3 * i + 1] = c.Green();
    rgb[3 * i + 2] = c.Blue();
  }
  return pictures_.emplace(std::move(key), wxBitmap(img, 32)).first->second;
}

// Nothing erases from this map and its nodes do not move, so a returned font keeps its address;
// UseFont relies on that.
const wxFont& ErFontCache::Get(const CZFontSpec& f) {
  // A height of 16 asks for 16 * 7 / 8 = 14 pixels.
  const int height = std::max(1, f.height);
  const std::string key = Key(f);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // The height is the cell height; the characters take about seven eighths.
  wxFontInfo info(wxSize(0, std::max(1, height * 7 / 8)));
  info.FaceName(gridwx::Text(f.faceName))
      .Weight(f.weight > 0 ? f.weight : 400)
      .Italic(f.italic)
      .Underlined(f.underline)
      .Strikethrough(f.strikeOut);
  wxFont font(info);
  // The substitute is stored under the requested key, so a face that fails is not tried again.
  if (!font.IsOk()) font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  return fonts_.emplace(key, font).first->second;
}

WxErCanvas::WxErCanvas(wxDC& dc, ErFontCache& fonts) : dc_(dc), fonts_(fonts) { NoAntialias(dc_); }

void WxErCanvas::Polyline(const std::vector<CZPoint>& points, const CZPen& pen) {
  if (points.size() < 2 || pen.style == 5) return;
  std::vector<wxPoint> pts;
  pts.reserve(points.size());
  for (const CZPoint& p : points) pts.emplace_back(p.x, p.y);
  dc_.SetPen(MakePen(pen));
  dc_.SetBrush(*wxTRANSPARENT_BRUSH);
  dc_.DrawLines(int(pts.size()), pts.data());
}

void WxErCanvas::FillRect(const CZRect& r, ColorRef color) {
  // Right and bottom are exclusive: {0, 0, 10, 5} is 10 wide and 5 high. Empty or reversed
  // rectangles draw nothing.
  if (r.right <= r.left || r.bottom <= r.top) return;
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(gridwx::ToWx(color)));
  dc_.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void WxErCanvas::TextLine(int x, int y, const std::string& text, const CZFontSpec& font, ColorRef color,
                          const CZRect* clip) {
  const wxBitmap& pic = fonts_.TextPicture(font, text, color);
  wxRect area(x, y, pic.GetWidth(), pic.GetHeight());
  if (clip) {
    area.Intersect(wxRect(clip->left, clip->top, std::max(0, clip->right - clip->left),
                          std::max(0, clip->bottom - clip->top)));
    if (area.IsEmpty()) return;
  }
  if (area.GetWidth() == pic.GetWidth() && area.GetHeight() == pic.GetHeight()) {
    dc_.DrawBitmap(pic, x, y, true);
    return;
  }
  // Cuts the visible part out of the picture: 50 pixels of text at x 10 with a clip from 20 to 40
  // draw 20 pixels, starting 10 into the picture.
  dc_.DrawBitmap(pic.GetSubBitmap(wxRect(area.x - x, area.y - y, area.width, area.height)), area.x, area.y, true);
}

void WxErCanvas::UseFont(const CZFontSpec& font) {
  const wxFont* f = &fonts_.Get(font);
  // Comparing addresses is enough because the cache holds one font per key. A font set on the
  // context past this method would go unnoticed.
  if (f == current_) return;
  dc_.SetFont(*f);
  current_ = f;
}

CZSize WxErCanvas::MeasureLine(const std::string& text, const CZFontSpec& font) {
  UseFont(font);
  // An empty line still takes the height of a line.
  if (text.empty()) return {0, dc_.GetCharHeight()};
  wxCoord w = 0, h = 0;
  dc_.GetTextExtent(gridwx::Text(text), &w, &h);
  return {w, std::max(h, dc_.GetCharHeight())};
}

void WxErCanvas::ScrollButton(const CZRect& r, bool up) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w < 2 || h < 2) return;
  FillRect(r, gridwx::FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  const ColorRef light = 0xFFFFFF, shadow = 0x808080, dark = 0x404040;
  Polyline({{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}}, {0, 1, light});
  Polyline({{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}}, {0, 1, dark});
  Polyline({{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top}}, {0, 1, shadow});
  // A triangle a third of the box wide, pointing up or down.
  const int half = std::max(1, w / 6);
  const int cx = r.left + w / 2, cy = r.top + h / 2;
  // For a box 18 wide, half is 3: the upward triangle has its base from cx - 3 to cx + 3 at cy + 1
  // and its tip at cy - 2.
  wxPoint tri[3];
  if (up)
    tri[0] = {cx - half, cy + half / 2}, tri[1] = {cx + half, cy + half / 2}, tri[2] = {cx, cy - half / 2 - 1};
  else
    tri[0] = {cx - half, cy - half / 2}, tri[1] = {cx + half, cy - half / 2}, tri[2] = {cx, cy + half / 2 + 1};
  dc_.SetPen(wxPen(*wxBLACK));
  dc_.SetBrush(*wxBLACK_BRUSH);
  dc_.DrawPolygon(3, tri);
}

}  // namespace erwx
