// The toolkit for a grid GUI test executable: started once before the
// tests and ended after them; a failed toolkit check fails the test instead
// of opening a dialog. Include from exactly one file of each executable.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>

namespace gridwx_test {

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "grid_wx_test";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp());
    ASSERT_TRUE(wxEntryStart(argc, argv));
    wxTheApp->CallOnInit();
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                          const wxString& msg) {
      ADD_FAILURE() << "wx check failed: " << file.utf8_str().data() << ":" << line << " "
                    << cond.utf8_str().data() << " " << msg.utf8_str().data();
    });
  }
  void TearDown() override { wxEntryCleanup(); }
};
inline const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace gridwx_test

// The toolkit's libraries keep caches for the life of the process; leaks
// whose allocation passed through them are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libgtk\nleak:libgdk\n"
         "leak:libdbus\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libatk\nleak:libatspi\n"
         "leak:libX11\nleak:libxkbcommon\nleak:libepoxy\nleak:libXext\nleak:swrast_dri\n";
}
