// The window of an ER diagram screen: a plain window with its own scroll
// bars over a back buffer. The back buffer holds the background, the grid
// and every element drawn plainly and is re-rendered only after a change;
// a paint copies it and composes the selection, the dragged image, the
// highlighted rows, the grips and the tool figure on top, then puts the
// result on the window at once. Mouse, keys, wheel and scroll bars go to
// the screen's controller; commands are answered and run by it.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

#include <array>
#include <memory>

#include "app/ui/screen_window.h"
#include "er/screen/er_diagram_document.h"
#include "er/screen/er_screen_controller.h"
#include "er/wx/wx_er_canvas.h"

class CZScreenHost;
class wxMenu;

class CZDspERDrowView : public wxWindow, public CZScreenWindow, public ErScreenHost {
 public:
  // Adds itself to the host's notebook as the front page.
  CZDspERDrowView(CZScreenHost& host, std::shared_ptr<CZDspDocument> doc);
  ~CZDspERDrowView() override;

  CZDspERDrowDoc* GetErDocument() const { return static_cast<CZDspERDrowDoc*>(Document()); }
  ErScreenController& GetController() { return controller_; }
  const wxBitmap& GetBackBuffer() const { return backBuffer_; }
  // The window's picture as the next paint puts it on screen.
  wxBitmap ComposeFrame();
  // The context menu of a sub-menu (0-3), built for the state now.
  std::unique_ptr<wxMenu> MakeContextMenu(int subMenu);
  // The context menu while it is shown, else null.
  wxMenu* GetShownMenu() const { return shownMenu_; }
  // The cursor of a type, null for 0 and unknown types.
  const wxCursor* CursorOfType(int type) const;
  // The scroll bars' ranges as last set (logical units).
  const ErScrollAxis& GetScrollAxis(bool horizontal) const { return horizontal ? hbar_ : vbar_; }

  // CZDspView
  void OnUpdate(int hint) override;
  // CZScreenWindow
  bool QueryScreenCommand(int id, CommandState& state) override { return controller_.QueryCommand(id, state); }
  bool OnScreenCommand(int id) override { return controller_.RunCommand(id); }
  bool OnTabClipboardKey(bool paste) override;

  // ErScreenHost
  CZSize GetViewSize() const override;
  void RenderBackBuffer() override;
  void Invalidate() override;
  void SetScrollBars(const ErScrollAxis& horizontal, const ErScrollAxis& vertical) override;
  void ShowContextMenu(int subMenu) override;
  void ApplyCursor(int type) override;
  bool PutClipboardText(const std::string& text) override;
  bool GetClipboardText(std::string& text) override;
  bool ChooseTables(std::vector<CZVRKTable*>& chosen) override;
  bool EditProperties(CZEREntityArray& model) override;
  int GetZoomSliderPosition() const override;
  void ExportImage(CZPoint topLeft, CZPoint bottomRight) override;

  // The background colour of the grid style.
  static wxColour BackgroundColour();

 private:
  void InitBackBuffer();
  unsigned KeyFlags(const wxMouseEvent& event) const;
  void AfterMouse();

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnUpdateMenuItem(wxUpdateUIEvent& event);

  CZScreenHost& host_;
  ErScreenController controller_;
  wxBitmap backBuffer_;
  wxMemoryDC backDC_;
  erwx::ErFontCache fonts_;
  std::unique_ptr<erwx::WxErCanvas> backCanvas_;
  ErScrollAxis hbar_, vbar_;
  int wheelRotation_ = 0;
  std::array<wxCursor, 8> cursors_;
  wxMenu* shownMenu_ = nullptr;
};
