#include "grid/wx/wx_grid_window.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "grid/wx/wx_grid_canvas.h"
#include "platform/cp932.h"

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
  if (!ports.clipboard) ports.clipboard = &clipboard_;
  engine_.AttachPorts(ports);
  // A new window has seen no key yet.
  engine_.shiftDown = engine_.ctrlDown = 0;
  Bind(wxEVT_PAINT, &GridWindow::OnPaint, this);
  Bind(wxEVT_SIZE, &GridWindow::OnSize, this);
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { OnKey(e, grid::KeyMessage::kKeyDown); });
  Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) { OnKey(e, grid::KeyMessage::kKeyUp); });
  Bind(wxEVT_CHAR, [this](wxKeyEvent& e) { OnKey(e, grid::KeyMessage::kChar); });
  Bind(wxEVT_SET_FOCUS, &GridWindow::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &GridWindow::OnKillFocus, this);
}

GridWindow::~GridWindow() {
  grid::GridPorts ports = engine_.Ports();
  if (ports.host == this) ports.host = nullptr;
  if (ports.measurer == &measurer_) ports.measurer = nullptr;
  if (ports.clipboard == &clipboard_) ports.clipboard = nullptr;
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

grid::KeyMessage GridWindow::ToKeyMessage(const wxKeyEvent& e, grid::KeyMessage::Kind kind) {
  grid::KeyMessage msg;
  if (kind == grid::KeyMessage::kChar) {
    const wxChar ch = e.GetUnicodeKey();
    if (ch == WXK_NONE) return msg;
    std::string chars;
    if (!cp932::FromUtf8(wxString(ch).utf8_string(), chars) || chars.empty()) return msg;
    return grid::KeyMessage::Char(chars);
  }
  int key = 0;
  switch (e.GetKeyCode()) {
    case WXK_BACK: key = grid::kVkBack; break;
    case WXK_TAB: key = grid::kVkTab; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: key = grid::kVkReturn; break;
    case WXK_SHIFT: key = grid::kVkShift; break;
    case WXK_CONTROL: key = grid::kVkControl; break;
    case WXK_ESCAPE: key = grid::kVkEscape; break;
    case WXK_LEFT: key = grid::kVkLeft; break;
    case WXK_UP: key = grid::kVkUp; break;
    case WXK_RIGHT: key = grid::kVkRight; break;
    case WXK_DOWN: key = grid::kVkDown; break;
    case WXK_DELETE: key = grid::kVkDelete; break;
    case 'C': key = grid::kVkC; break;
    case 'V': key = grid::kVkV; break;
    default: return msg;
  }
  msg.kind = kind;
  msg.key = key;
  return msg;
}

void GridWindow::OnKey(wxKeyEvent& e, grid::KeyMessage::Kind kind) {
  grid::KeyMessage msg = ToKeyMessage(e, kind);
  if (msg.kind != grid::KeyMessage::kOther && engine_.PreTranslateMessage(msg)) return;
  if (msg.toControl) {
    // The Tab the grid does not use moves the focus on, as in a dialog.
    Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  e.Skip();
}

void GridWindow::OnSetFocus(wxFocusEvent& e) {
  if (engine_.OnSetFocus()) Refresh(false);
  e.Skip();
}

void GridWindow::OnKillFocus(wxFocusEvent& e) {
  if (!engine_.editing) {
    engine_.focus = 0;
    Refresh(false);
  }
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
