// The program's entry point: the node screens are known to the shell
// before its window opens one, then the composed application runs.
#include <wx/app.h>

#include "app/ui/application.h"
#include "program/orvane_program.h"

namespace {

wxAppConsole* CreateOrvane() {
  wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "orvane");
  RegisterNodeScreens();
  return NewOrvaneApplication();
}

wxAppInitializer orvaneInitializer(CreateOrvane);

}  // namespace

wxIMPLEMENT_WXWIN_MAIN
