#include "grid/wx/wx_grid_canvas.h"

#include <algorithm>

#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#if defined(__WXGTK3__)
#include <pango/pangocairo.h>
#endif

namespace gridwx {

namespace {

// The classic pen patterns of the five line styles, in pixels on and off.
const wxDash kDash[] = {18, 6};
const wxDash kDot[] = {3, 3};
const wxDash kDashDot[] = {9, 6, 3, 6};
const wxDash kDashDotDot[] = {9, 3, 3, 3, 3, 3};

wxRect ToRect(const grid::Rect& r) {
  return wxRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}

grid::Rect Intersect(const grid::Rect& a, const grid::Rect& b) {
  return grid::Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}

}  // namespace

WxGridCanvas::WxGridCanvas(wxDC& target, wxWindow* window, FontCache& fonts, wxBitmap* kept,
                           ControlPictures* pictures)
    : target_(target), window_(window), fonts_(fonts), kept_(kept), pictures_(pictures) {}

WxGridCanvas::~WxGridCanvas() {
#if defined(__WXGTK3__)
  if (layout_) g_object_unref(layout_);
#endif
}

wxDC& WxGridCanvas::Dc() { return memory_ ? static_cast<wxDC&>(*memory_) : target_; }

void WxGridCanvas::BeginPicture(const grid::Rect& client) {
  ForgetDrawingState();
  origin_ = wxPoint(client.left, client.top);
  const int w = std::max(1, client.right - client.left), h = std::max(1, client.bottom - client.top);
  if (kept_ && kept_->IsOk() && kept_->GetWidth() == w && kept_->GetHeight() == h &&
      kept_->GetDepth() == 24) {
    // The last whole picture's bitmap is painted over whole (the picture
    // starts with the background): no fresh bitmap and its pages per paint.
    // Taken over alone, so that the memory context does not copy it.
    picture_ = *kept_;
    *kept_ = wxNullBitmap;
  } else {
    picture_ = wxBitmap(w, h, 24);
  }
  memory_ = std::make_unique<wxMemoryDC>(picture_);
  memory_->SetDeviceOrigin(-client.left, -client.top);
  clipped_ = false;
  overKept_ = false;
}

bool WxGridCanvas::BeginPictureOverLast(const grid::Rect& client) {
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (!kept_ || !kept_->IsOk() || kept_->GetWidth() != w || kept_->GetHeight() != h || kept_->GetDepth() != 24)
    return false;
  ForgetDrawingState();
  origin_ = wxPoint(client.left, client.top);
  picture_ = *kept_;  // taken over, as in BeginPicture, and kept again at the end
  *kept_ = wxNullBitmap;
  memory_ = std::make_unique<wxMemoryDC>(picture_);
  memory_->SetDeviceOrigin(-client.left, -client.top);
  clipped_ = false;
  overKept_ = false;
  return true;
}

bool WxGridCanvas::BeginKeptPicture(const grid::Rect& client) {
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (!kept_ || !kept_->IsOk() || kept_->GetWidth() != w || kept_->GetHeight() != h) return false;
  origin_ = wxPoint(client.left, client.top);
  picture_ = kept_->GetSubBitmap(wxRect(0, 0, w, h));  // a copy: the kept one stays clean
  memory_ = std::make_unique<wxMemoryDC>(picture_);
  memory_->SetDeviceOrigin(-client.left, -client.top);
  clipped_ = false;
  overKept_ = true;
  ForgetDrawingState();
  return true;
}

void WxGridCanvas::EndPicture() {
  if (!memory_) return;
  ForgetDrawingState();
  memory_->DestroyClippingRegion();
  memory_->SetDeviceOrigin(0, 0);
  target_.Blit(origin_.x, origin_.y, picture_.GetWidth(), picture_.GetHeight(), memory_.get(), 0, 0);
  memory_.reset();
  if (kept_ && !overKept_) *kept_ = picture_;
}

void WxGridCanvas::FillRect(const grid::Rect& r, grid::Color color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  wxDC& dc = Dc();
  if (!fillSet_ || fillColor_ != color) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWx(color)));
    fillSet_ = true;
    fillColor_ = color;
  }
  dc.DrawRectangle(ToRect(r));
}

void WxGridCanvas::DrawLine(int x1, int y1, int x2, int y2, grid::Color color, int style, int width) {
  // Lines are laid down as runs of whole pixels: the toolkit's pens are
  // anti-aliased and would leave half-covered pixels at the ends and at
  // every dash. The runs follow the classic pen patterns from the start
  // point; a thick line is a solid bar centred on it.
  const int off = width > 1 ? width / 2 : 0;
  const int thickness = std::max(width, 1);
  const bool vertical = x1 == x2;
  const int from = vertical ? std::min(y1, y2) : std::min(x1, x2);
  const int to = vertical ? std::max(y1, y2) : std::max(x1, x2);
  auto run = [&](int a, int b) {  // pixels a to b inclusive along the line
    if (vertical) FillRect(grid::Rect{x1 - off, a, x1 - off + thickness, b + 1}, color);
    else FillRect(grid::Rect{a, y1 - off, b + 1, y1 - off + thickness}, color);
  };
  const wxDash* dashes = nullptr;
  int count = 0;
  if (width <= 1) {
    switch (style) {
      case 1: dashes = kDash; count = 2; break;
      case 2: dashes = kDot; count = 2; break;
      case 3: dashes = kDashDot; count = 4; break;
      case 4: dashes = kDashDotDot; count = 6; break;
      default: break;
    }
  }
  if (!dashes) {
    run(from, to);
    return;
  }
  int pos = from, i = 0;
  while (pos <= to) {
    const int len = dashes[i % count];
    if (i % 2 == 0) run(pos, std::min(pos + len - 1, to));
    pos += len;
    ++i;
  }
}

void WxGridCanvas::DrawTextLine(int x, int y, std::string_view text, const grid::LogFont& font,
                                grid::Color color, const grid::Rect& clip) {
  if (text.empty()) return;
  wxDC& dc = Dc();
  grid::Rect c = clipped_ ? Intersect(clip, clip_) : clip;
  if (c.right <= c.left || c.bottom <= c.top) return;
  dc.DestroyClippingRegion();
  dc.SetClippingRegion(ToRect(c));
  const wxFont& f = fonts_.Get(font);
  if (font.escapement == 0 && DrawOnLayout(dc, x, y, text, f, color)) {
    ApplyClip();
    return;
  }
  if (!textSet_ || textFont_ != &f || textColor_ != color) {
    dc.SetFont(f);
    dc.SetTextForeground(ToWx(color));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    textSet_ = true;
    textFont_ = &f;
    textColor_ = color;
  }
  if (font.escapement != 0) dc.DrawRotatedText(Text(text), x, y, font.escapement / 10.0);
  else dc.DrawText(Text(text), x, y);
  ApplyClip();
}

bool WxGridCanvas::DrawOnLayout(wxDC& dc, int x, int y, std::string_view text, const wxFont& font,
                                grid::Color color) {
#if defined(__WXGTK3__)
  // The context's DrawText makes, fills and frees a layout for every text
  // and then measures the text once more for its bounding box: a grid
  // draws hundreds of texts a paint. The same Pango calls on one kept
  // layout of the same cairo context give the same pixels.
  if (font.GetUnderlined() || font.GetStrikethrough()) return false;  // drawn with attributes of their own
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return false;
  if (layout_ && layoutCairo_ == cr) {
    pango_cairo_update_layout(cr, layout_);  // the context's transformation or options may have moved
  } else {
    if (layout_) g_object_unref(layout_);
    layout_ = pango_cairo_create_layout(cr);
    layoutCairo_ = cr;
    layoutFont_ = nullptr;
  }
  if (layoutFont_ != &font) {
    pango_layout_set_font_description(layout_, font.GetNativeFontInfo()->description);
    layoutFont_ = &font;
  }
  ShownUtf8(text, utf8_);
  pango_layout_set_text(layout_, utf8_.data(), static_cast<int>(utf8_.size()));
  const wxColour c = ToWx(color);
  cairo_set_source_rgba(cr, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0, c.Alpha() / 255.0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout_);
  return true;
#else
  (void)dc, (void)x, (void)y, (void)text, (void)font, (void)color;
  return false;
#endif
}

void WxGridCanvas::Frame(const grid::Rect& r, const wxColour& topLeft, const wxColour& bottomRight) {
  const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  if (rr < l || b < t) return;
  wxDC& dc = Dc();
  fillSet_ = false;  // the pen changes
  dc.SetPen(wxPen(topLeft));
  dc.DrawLine(l, t, rr, t);
  dc.DrawLine(l, t, l, b);
  dc.SetPen(wxPen(bottomRight));
  dc.DrawLine(l, b, rr + 1, b);
  dc.DrawLine(rr, t, rr, b);
}

void WxGridCanvas::DrawEdge(const grid::Rect& r, int edgeStyle) {
  const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
  const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
  const grid::Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  // Outer and inner borders as the classic desktop draws them.
  auto raisedOuter = [&](const grid::Rect& x) { Frame(x, light, dark); };
  auto sunkenOuter = [&](const grid::Rect& x) { Frame(x, shadow, highlight); };
  auto raisedInner = [&](const grid::Rect& x) { Frame(x, highlight, shadow); };
  auto sunkenInner = [&](const grid::Rect& x) { Frame(x, dark, light); };
  switch (edgeStyle) {
    case 1: raisedOuter(r); sunkenInner(inner); break;
    case 2: sunkenOuter(r); raisedInner(inner); break;
    case 3: raisedOuter(r); raisedInner(inner); break;
    case 4: sunkenOuter(r); sunkenInner(inner); break;
    case 5: raisedInner(r); break;
    case 6: sunkenInner(r); break;
    default: break;
  }
}

void WxGridCanvas::DrawControl(const grid::Rect& r, ControlPictures::Kind kind, int flags) {
  if (!window_) return;
  ForgetDrawingState();  // the renderer sets what it needs
  if (pictures_) pictures_->Draw(window_, Dc(), ToRect(r), kind, flags);
  else ControlPictures::DrawNative(window_, Dc(), ToRect(r), kind, flags);
}

void WxGridCanvas::DrawCheckBox(const grid::Rect& r, bool checked) {
  DrawControl(r, ControlPictures::kCheckBox, wxCONTROL_FLAT | (checked ? static_cast<int>(wxCONTROL_CHECKED) : 0));
}

void WxGridCanvas::DrawRadioButton(const grid::Rect& r, bool on) {
  DrawControl(r, ControlPictures::kRadioButton, on ? static_cast<int>(wxCONTROL_CHECKED) : 0);
}

void WxGridCanvas::DrawDropButton(const grid::Rect& r, bool pressed) {
  DrawControl(r, ControlPictures::kDropButton, pressed ? static_cast<int>(wxCONTROL_PRESSED) : 0);
}

void WxGridCanvas::DrawFocusRect(const grid::Rect& r) {
  if (!window_) return;
  ForgetDrawingState();  // the renderer sets what it needs
  wxRendererNative::Get().DrawFocusRect(window_, Dc(), ToRect(r), 0);
}

void WxGridCanvas::SetClip(const grid::Rect& r) {
  clip_ = r;
  clipped_ = true;
  ApplyClip();
}

void WxGridCanvas::ResetClip() {
  clipped_ = false;
  Dc().DestroyClippingRegion();
}

void WxGridCanvas::ApplyClip() {
  wxDC& dc = Dc();
  dc.DestroyClippingRegion();
  if (clipped_) dc.SetClippingRegion(ToRect(clip_));
}

grid::Color WxGridCanvas::ButtonFaceColor() {
  return FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

}  // namespace gridwx
