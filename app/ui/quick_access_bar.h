// The quick-access bar beside the ribbon's tabs: small buttons for new,
// open, save, direct print and help. A click is sent on as the command it
// stands for; each button is enabled by the same update-UI answer the
// ribbon gets, and a command nobody answers (print, help) stays disabled.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>
#include <vector>

#include "app/ui/tab_row_colours.h"

class QuickAccessBar : public wxWindow {
 public:
  static constexpr int kButtonSize = 22;

  // onCommand receives the command id of a clicked, enabled button.
  QuickAccessBar(wxWindow* parent, std::function<void(int)> onCommand);

  // The buttons' commands, left to right.
  std::vector<int> GetCommands() const;
  bool IsCommandEnabled(int id) const;
  // Asks for the buttons' state now (the toolkit also does so when idle).
  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
  // Clicks the button of the command as the mouse would.
  void ClickCommand(int id);
  // The colours of the ribbon's tab row it stands in.
  void SetColours(const TabRowColours& colours);

 private:
  struct Button {
    int id;
    wxBitmap bitmap;
    wxBitmap disabled;
    wxString tip;
    bool enabled = false;
  };
  int ButtonAt(const wxPoint& p) const;
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);

  std::function<void(int)> onCommand_;
  std::vector<Button> buttons_;
  int hovered_ = -1;
  int pressed_ = -1;
  TabRowColours colours_;
};
