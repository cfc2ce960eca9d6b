// The "スタイル" menu at the right of the ribbon's tab row: the looks 215 to
// 219, of which the current one is checked, and the about command. Its items are sent on as menu
// commands to the main window, which checks the current look through the
// update-UI events.
#pragma once

#include <wx/window.h>

#include <memory>

#include "app/ui/tab_row_colours.h"

class wxMenu;

class StyleMenuButton : public wxWindow {
 public:
  explicit StyleMenuButton(wxWindow* parent);

  // The menu the button opens, with its items checked and enabled as the
  // main window answers now.
  std::unique_ptr<wxMenu> BuildMenu();
  // Opens the menu below the button (returns when it closed).
  void ShowMenu();
  // The colours of the ribbon's tab row it stands in.
  void SetColours(const TabRowColours& colours);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);

  wxString label_;
  bool hovered_ = false;
  TabRowColours colours_;
};
