// Steps of a GUI test that drives windows through the X server, as a user
// would, and waits for the toolkit to handle what the server sent back.
#pragma once

#include <wx/app.h>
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

}  // namespace uitest
