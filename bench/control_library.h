// The grid control for a benchmark run: the library this build made
// (LATTIX4_LIBRARY) registered in a class store of the run's own, so the
// screens create it by class id as the program does, and the toolkit
// started.
#pragma once

#include <wx/app.h>

#include "bench/grid_control_registration.h"

namespace benchcontrol {

// False (with the reason on stderr) when the library cannot be registered
// or the toolkit not started.
inline bool Start(int& argc, char** argv) {
  if (!RegisterGridControlForBenchmark()) return false;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return false;
  wxTheApp->CallOnInit();
  return true;
}

}  // namespace benchcontrol
