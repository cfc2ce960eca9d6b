/*
 * Connects the grid control to wxWidgets through a set of functions handed to SetControlUi. One
 * function makes a WxControlWindow, which wraps a GridWindow child and forwards moves and paints
 * to it. Another draws with no control window: it lends the grid a temporary host and text
 * measurer, lays it out, draws, and puts the earlier ports back. The remaining two run the dialogs
 * modally. The void pointers passed in must really be wxWindow or wxDC objects, as they are cast
 * back unchecked.
 */
#include "grid/control/wx/control_window.h"

#include <memory>

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/weakref.h>

#include "grid/control/lattix4_control.h"
#include "grid/control/wx/control_dialogs.h"
#include "grid/wx/wx_grid_canvas.h"
#include "grid/wx/wx_grid_window.h"
#include "grid/wx/wx_text_measurer.h"

namespace lattix4wx {

namespace {

class WxControlWindow final : public lattix4::ControlWindow {
 public:
  WxControlWindow(lattix4::CLattix4Ctrl& c, wxWindow* parent, const com::ControlRect& r, int32_t id) : ctrl_(c) {
    // The rectangle holds edges while wxWidgets wants a position and a size: left 10 and right 110
    // give a width of 100.
    window_ = new gridwx::GridWindow(parent, c, id, wxPoint(r.left, r.top),
                                     wxSize(r.right - r.left, r.bottom - r.top));
    // The right button: the window runs the press as a plain left click
    // first (commit, OnClick, the move) and calls this only when no editor
    // stayed open.
    window_->SetRightButtonHandler([&c](unsigned flags, int x, int y) { c.FireRButtonDown(flags, x, y); });
  }
  ~WxControlWindow() override {
    // A parent that went first took the window with it.
    if (window_) window_->Destroy();
  }
  // Converted to wxWindow before it becomes a void pointer, so that a cast back to wxWindow yields
  // the right address. Null once the window is gone.
  void* Handle() override { return static_cast<wxWindow*>(window_.get()); }
  void Move(const com::ControlRect& r) override {
    if (window_) window_->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  void PaintTo(void* dc) override {
    if (window_) window_->PaintTo(*static_cast<wxDC*>(dc));
  }

 private:
  lattix4::CLattix4Ctrl& ctrl_;
  // Empties itself when the window is destroyed, whoever destroys it; the methods test it for that
  // reason.
  wxWeakRef<gridwx::GridWindow> window_;
};

// A host port for drawing into a given rectangle when the control has no
// window: the layout sees the rectangle as its client area.
class BoundsHost final : public grid::HostWindow {
 public:
  explicit BoundsHost(const com::ControlRect& r) : r_(r) {}
  bool HasWindow() override { return true; }
  // Starts at zero whatever the position of the rectangle; DrawWithoutWindow adds the offset
  // through the device origin.
  grid::Rect ClientRect() override { return {0, 0, r_.right - r_.left, r_.bottom - r_.top}; }
  void Invalidate() override {}
  void SetFocus() override {}
  bool HasFocus() override { return false; }
  void ShowScrollBar(int, bool) override {}
  void SetScrollRange(int, int, int, int, int) override {}
  void SetScrollPos(int, int) override {}
  void EnableScrollBar(int, bool) override {}
  void PlaceScrollBar(int, const grid::Rect&) override {}
  int ScrollBarThickness(int) override { return 16; }
  void ClientToScreen(int&, int&) override {}

 private:
  com::ControlRect r_;
};

// Returns false, with the control untouched, when there is no application or top window to give
// the canvas.
bool DrawWithoutWindow(lattix4::CLattix4Ctrl& c, void* dcp, const com::ControlRect& bounds) {
  wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (!top) return false;
  wxDC& dc = *static_cast<wxDC*>(dcp);
  BoundsHost host(bounds);
  gridwx::WxTextMeasurer measurer;
  // A copy, because the grid must get its own ports back before host and measurer, which live on
  // this stack, go away.
  const grid::GridPorts saved = c.Ports();
  grid::GridPorts ports = saved;
  ports.host = &host;
  ports.measurer = &measurer;
  c.AttachPorts(ports);
  // Must follow AttachPorts, so that the layout works with the temporary rectangle and measurer.
  c.RecalcLayout(15);
  {
    gridwx::WxGridCanvas canvas(dc, top, measurer.Fonts());
    // Shifts the grid's zero-based coordinates into the bounds: with left at 40, x = 10 lands at
    // 50.
    dc.SetDeviceOrigin(bounds.left, bounds.top);
    c.DrawGrid(canvas);
    dc.SetDeviceOrigin(0, 0);
  }
  c.AttachPorts(saved);
  return true;
}

}  // namespace

void InstallControlUi() {
  lattix4::ControlUi ui;
  ui.createWindow = [](lattix4::CLattix4Ctrl& c, void* parent, const com::ControlRect& r,
                       int32_t id) -> std::unique_ptr<lattix4::ControlWindow> {
    return std::make_unique<WxControlWindow>(c, static_cast<wxWindow*>(parent), r, id);
  };
  ui.drawWithoutWindow = DrawWithoutWindow;
  ui.showAbout = [](void* parent) {
    // ShowModal returns only after the dialog is closed, so the pointer can delete it at the end
    // of the function.
    std::unique_ptr<wxDialog> dlg(MakeAboutDialog(static_cast<wxWindow*>(parent)));
    dlg->ShowModal();
  };
  ui.showProperties = [](void* parent) {
    std::unique_ptr<wxDialog> dlg(MakePropertySheet(static_cast<wxWindow*>(parent)));
    dlg->ShowModal();
  };
  lattix4::SetControlUi(ui);
}

}  // namespace lattix4wx
