#include "grid/wx/wx_grid_window.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "grid/wx/wx_grid_canvas.h"

namespace gridwx {

GridWindow::GridWindow(wxWindow* parent, grid::CZLattix& engine, wxWindowID id, const wxPoint& pos,
                       const wxSize& size)
    : wxWindow(parent, id, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE), engine_(engine) {
  // The engine paints every pixel itself: no erase before a paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  hBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  vBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  hBar_->Hide();
  vBar_->Hide();
  grid::GridPorts ports = engine_.Ports();
  ports.host = this;
  ports.measurer = &measurer_;
  engine_.AttachPorts(ports);
  Bind(wxEVT_PAINT, &GridWindow::OnPaint, this);
  Bind(wxEVT_SIZE, &GridWindow::OnSize, this);
}

GridWindow::~GridWindow() {
  grid::GridPorts ports = engine_.Ports();
  if (ports.host == this) ports.host = nullptr;
  if (ports.measurer == &measurer_) ports.measurer = nullptr;
  engine_.AttachPorts(ports);
}

grid::Rect GridWindow::ClientRect() {
  wxSize s = GetClientSize();
  return grid::Rect{0, 0, s.x, s.y};
}

void GridWindow::PaintTo(wxDC& dc) {
  WxGridCanvas canvas(dc, this, measurer_.Fonts());
  engine_.DrawGrid(canvas);
}

void GridWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PaintTo(dc);
}

void GridWindow::OnSize(wxSizeEvent& e) {
  engine_.RecalcLayout(7);
  Refresh(false);
  e.Skip();
}

void GridWindow::ShowScrollBar(int bar, bool show) { Bar(bar)->Show(show); }

void GridWindow::SetScrollRange(int bar, int minimum, int maximum, int page, int position) {
  minimum_[bar & 1] = minimum;
  const int range = std::max(0, maximum - minimum + 1);
  Bar(bar)->SetScrollbar(std::max(0, position - minimum), std::max(page, 1), range, std::max(page, 1));
}

void GridWindow::SetScrollPos(int bar, int position) {
  Bar(bar)->SetThumbPosition(std::max(0, position - minimum_[bar & 1]));
}

void GridWindow::EnableScrollBar(int bar, bool enable) { Bar(bar)->Enable(enable); }

void GridWindow::PlaceScrollBar(int bar, const grid::Rect& r) {
  Bar(bar)->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int GridWindow::ScrollBarThickness(int bar) {
  int v = wxSystemSettings::GetMetric(bar == 0 ? wxSYS_HSCROLL_Y : wxSYS_VSCROLL_X, this);
  return v > 0 ? v : 16;
}

}  // namespace gridwx
