// The grid's own window: the host port of an engine. It paints the engine
// through the wx canvas, relays it out when resized, holds the two scroll
// bars the layout places, hands its key messages to the engine's
// pre-translation and reports gaining the focus.
#pragma once

#include <wx/scrolbar.h>
#include <wx/window.h>

#include "grid/lattix.h"
#include "grid/ports.h"
#include "grid/wx/wx_clipboard.h"
#include "grid/wx/wx_text_measurer.h"

namespace gridwx {

class GridWindow : public wxWindow, public grid::HostWindow {
 public:
  // Attaches itself and its measurer to the engine, which must outlive
  // the window (destroy the window first: a child window's Destroy is
  // immediate, a frame's is not).
  GridWindow(wxWindow* parent, grid::CZLattix& engine, wxWindowID id = wxID_ANY,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~GridWindow() override;

  grid::CZLattix& Engine() { return engine_; }
  WxTextMeasurer& Measurer() { return measurer_; }
  // Paints the whole grid into the device context as a repaint would.
  void PaintTo(wxDC& dc);

  bool HasWindow() override { return true; }
  grid::Rect ClientRect() override;
  void Invalidate() override { Refresh(false); }
  void SetFocus() override { wxWindow::SetFocus(); }
  bool HasFocus() override { return wxWindow::HasFocus(); }
  void ShowScrollBar(int bar, bool show) override;
  void SetScrollRange(int bar, int minimum, int maximum, int page, int position) override;
  void SetScrollPos(int bar, int position) override;
  void EnableScrollBar(int bar, bool enable) override;
  void PlaceScrollBar(int bar, const grid::Rect& r) override;
  int ScrollBarThickness(int bar) override;
  void ClientToScreen(int& x, int& y) override { wxWindow::ClientToScreen(&x, &y); }
  wxScrollBar* Bar(int bar) { return bar == 0 ? hBar_ : vBar_; }

  // The toolkit-free form of a key event; kOther for keys that have no
  // virtual-key code here, and for characters without a code page 932
  // form.
  static grid::KeyMessage ToKeyMessage(const wxKeyEvent& e, grid::KeyMessage::Kind kind);

 private:
  void OnPaint(wxPaintEvent&);
  void OnSize(wxSizeEvent&);
  void OnKey(wxKeyEvent& e, grid::KeyMessage::Kind kind);
  void OnSetFocus(wxFocusEvent& e);
  void OnKillFocus(wxFocusEvent& e);

  grid::CZLattix& engine_;
  WxTextMeasurer measurer_;
  WxClipboard clipboard_;
  wxScrollBar* hBar_;
  wxScrollBar* vBar_;
  int minimum_[2] = {0, 0};
};

}  // namespace gridwx
