// Steps of a GUI test that drives windows through the X server, as a user
// would, and waits for the toolkit to handle what the server sent back.
#pragma once

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace uitest {

// Rounds of pending events, each followed by a short pause.
inline void Settle(int rounds = 25) {
  for (int i = 0; i < rounds; ++i) {
    wxYield();
    wxMilliSleep(10);
  }
}

// With the pointer already at a point: the left button pressed there, the
// pointer moved by the offset in two steps, the button released.
inline void DragBy(wxUIActionSimulator& sim, const wxPoint& from, const wxPoint& offset) {
  sim.MouseDown();
  Settle(5);
  sim.MouseMove(from + wxPoint(offset.x / 2, offset.y / 2));
  Settle(5);
  sim.MouseMove(from + offset);
  Settle(5);
  sim.MouseUp();
  Settle();
}

// The notebook's tab strip: its child that is no page.
inline wxAuiTabCtrl* TabStrip(wxAuiNotebook* book) {
  for (wxWindow* child : book->GetChildren())
    if (auto* strip = dynamic_cast<wxAuiTabCtrl*>(child); strip && strip->IsShown()) return strip;
  return nullptr;
}

// A click on the label of the front page's tab, clear of its close button,
// as a user gives it: the tab strip takes the focus.
inline void ClickFrontTab(wxAuiNotebook* book) {
  wxAuiTabCtrl* strip = TabStrip(book);
  if (!strip || strip->GetActivePage() < 0) return;
  const wxRect tab = strip->GetPage(static_cast<size_t>(strip->GetActivePage())).rect;
  wxUIActionSimulator sim;
  sim.MouseMove(strip->ClientToScreen(wxPoint(tab.x + 12, tab.y + tab.height / 2)));
  Settle(5);
  sim.MouseClick();
  Settle();
}

}  // namespace uitest
