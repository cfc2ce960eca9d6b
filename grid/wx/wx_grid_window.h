// The grid's control window: the host port of an engine. It paints the
// engine through the wx canvas, relays it out when resized, holds the two
// scroll bars (children 100 and 101) and the in-cell editors (102 to 105),
// turns mouse, wheel and scroll-bar events into the engine's operations,
// shows the resize cursors, and takes part in the application-wide keyboard
// filter that hands every key meant for a grid or its editors to the
// engine's pre-translation first.
//
// What a control object built on it uses:
//   - the constructor, Engine() and PaintTo();
//   - SetRightButtonHandler(): the outlet of the right-button event, called
//     after a right press that left no editor open, with the message's key
//     flags (1 left button, 2 right button, 4 Shift, 8 Ctrl, 16 middle
//     button) and the client point;
//   - HandleOf(): the handle a window is known by, as CancelButton takes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/scrolbar.h>
#include <wx/window.h>

#include "grid/lattix.h"
#include "grid/ports.h"
#include "grid/wx/wx_control_pictures.h"
#include "grid/wx/wx_cell_editors.h"
#include "grid/wx/wx_clipboard.h"
#include "grid/wx/wx_text_measurer.h"

namespace gridwx {

class GridWindow : public wxWindow, public grid::HostWindow {
 public:
  // Attaches itself, its measurer and its editors to the engine, which
  // must outlive the window (destroy the window first: a child window's
  // Destroy is immediate, a frame's is not).
  GridWindow(wxWindow* parent, grid::CZLattix& engine, wxWindowID id = wxID_ANY,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~GridWindow() override;

  grid::CZLattix& Engine() { return engine_; }
  WxTextMeasurer& Measurer() { return measurer_; }
  WxCellEditors& Editors() { return *editors_; }
  // Paints the whole grid into the device context as a repaint would.
  void PaintTo(wxDC& dc);
  // How many times the window painted its picture on a paint event.
  int Paints() const { return paints_; }
  // Every event of the window finds the grid's layout settled, and puts
  // made while it is handled are not left owed.
  bool ProcessEvent(wxEvent& event) override;

  using RightButtonHandler = std::function<void(unsigned flags, int x, int y)>;
  void SetRightButtonHandler(RightButtonHandler handler) { rightButton_ = std::move(handler); }

  static int64_t HandleOf(const wxWindow* w) { return reinterpret_cast<intptr_t>(w); }
  // The grid window a window belongs to (itself, or one of its scroll bars
  // or editors); null for any other window.
  static GridWindow* Owning(wxWindow* w);
  // A key event for the grid or one of its editors, before the window it
  // is aimed at sees it; true when it was used up.
  bool FilterKey(wxKeyEvent& e);
  // The filter saw this event and left it: the window's own key handler
  // passes it on untouched.
  void MarkFiltered(const wxKeyEvent& e) { filtered_ = &e; }
  // Escape withheld from the window that has the focus, handed to this
  // grid once the current event is done.
  void QueueEscape();

  bool HasWindow() override { return true; }
  grid::Rect ClientRect() override;
  // The engine asks for a repaint after every change, and so does the
  // window for its own (a paint that nobody asked for is the toolkit's);
  // one queued repaint covers them all until it has run.
  void Invalidate() override {
    if (repaintQueued_) return;
    repaintQueued_ = true;
    Refresh(false);
  }
  void SetFocus() override { wxWindow::SetFocus(); }
  bool HasFocus() override { return wxWindow::HasFocus(); }
  void ShowScrollBar(int bar, bool show) override;
  void SetScrollRange(int bar, int minimum, int maximum, int page, int position) override;
  void SetScrollPos(int bar, int position) override;
  void EnableScrollBar(int bar, bool enable) override;
  void PlaceScrollBar(int bar, const grid::Rect& r) override;
  int ScrollBarThickness(int bar) override;
  void ClientToScreen(int& x, int& y) override { wxWindow::ClientToScreen(&x, &y); }
  void RedrawScrollBars() override;
  intptr_t WindowHandle() override { return HandleOf(this); }
  wxScrollBar* Bar(int bar) { return bar == 0 ? hBar_ : vBar_; }

  // The toolkit-free form of a key event; kOther for keys that have no
  // virtual-key code here, and for characters without a code page 932
  // form.
  static grid::KeyMessage ToKeyMessage(const wxKeyEvent& e, grid::KeyMessage::Kind kind);

  // The cursors shown over a column border (resize mode 1) and a row
  // border (mode 2).
  static const wxCursor& ColumnBorderCursor();
  static const wxCursor& RowBorderCursor();

 private:
  void OnPaint(wxPaintEvent&);
  void OnSize(wxSizeEvent&);
  void OnSetFocus(wxFocusEvent& e);
  void OnKillFocus(wxFocusEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void PressLeft(int flags, int x, int y);
  void RunPendingPress();
  void OnLeftUp(wxMouseEvent& e);
  void OnLeftDClick(wxMouseEvent& e);
  void OnRightDown(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnWheel(wxMouseEvent& e);
  void OnCaptureLost(wxMouseCaptureLostEvent& e);
  void OnScroll(wxScrollEvent& e, int code);
  void UpdateCursor();
  static int KeyFlags(const wxMouseEvent& e);

  grid::CZLattix& engine_;
  WxTextMeasurer measurer_;
  WxClipboard clipboard_;
  std::unique_ptr<WxCellEditors> editors_;
  wxScrollBar* hBar_;
  wxScrollBar* vBar_;
  int minimum_[2] = {0, 0};
  ControlPictures pictures_;  // the themed boxes and buttons, drawn once each
  wxBitmap kept_;  // the last whole picture, drawn over while a border is dragged
  RightButtonHandler rightButton_;
  const wxKeyEvent* filtered_ = nullptr;
  bool repaintQueued_ = false;
  wxSize laidOut_{-1, -1};  // the client size the last size event laid the grid out for
  int paints_ = 0;
  int shownCursor_ = 0;
  int wheel_ = 0;  // wheel rotation not yet turned into rows
  uint32_t notificationsAtIdle_ = 0;
  // GTK reports a double click's second press before the double click
  // itself: a press that may be one waits until the event queue is empty.
  struct Press {
    int flags, x, y;
  };
  std::optional<Press> pendingPress_;
  wxLongLong lastPressTime_ = 0;
  wxPoint lastPressPos_;
};

}  // namespace gridwx
