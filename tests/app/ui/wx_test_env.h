// The toolkit for a GUI test executable: started once before the tests,
// ended after them. Include from exactly one file of each test executable.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

namespace wx_test {

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "gui_test";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp());
    ASSERT_TRUE(wxEntryStart(argc, argv));
    wxTheApp->CallOnInit();
  }
  void TearDown() override { wxEntryCleanup(); }
};
inline const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Environment);

// Runs what is queued (CallAfter and pending events).
inline void Pump() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
  }
}

// Moves the pointer over the window (where a display without a window
// manager sends the keys) and types the key there.
inline void TypeInto(wxWindow* window, int key, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator sim;
  sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, 8));
  Pump();
  sim.Char(key, modifiers);
  Pump();
}

// The modal dialog of that class on top, once it is shown; null before.
template <typename Dialog>
Dialog* TopDialog() {
  for (wxWindow* w : wxTopLevelWindows) {
    if (auto* d = dynamic_cast<Dialog*>(w); d && d->IsModal()) return d;
  }
  return nullptr;
}

// A click on the dialog's button of that id.
inline void Click(wxWindow* dialog, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(click);
}

}  // namespace wx_test

// The toolkit's libraries keep caches for the life of the process; leaks
// whose allocation passed through them are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libgtk\nleak:libgdk\n"
         "leak:libdbus\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libatk\nleak:libatspi\n"
         "leak:libX11\nleak:libxkbcommon\nleak:libepoxy\n"
         // Windows that host the grid control load these and keep them.
         "leak:libXext\nleak:swrast_dri\n";
}
