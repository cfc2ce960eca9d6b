// The grid control for a benchmark run: the library this build made
// (LATTIX4_LIBRARY) registered in a class store of the run's own, so the
// screens create it by class id as the program does, and the toolkit
// started.
#pragma once

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include <wx/app.h>

#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"

namespace benchcontrol {

// False (with the reason on stderr) when the library cannot be registered
// or the toolkit not started.
inline bool Start(int& argc, char** argv) {
  char store[] = "/tmp/orv-bench-XXXXXX";
  if (!mkdtemp(store)) return false;
  com::RegistryStore::SetPathOverride(std::string(store) + "/classes.reg");
  char resolved[PATH_MAX];
  std::string error;
  if (!realpath(LATTIX4_LIBRARY, resolved) ||
      com::Failed(com::RegisterServer(cp932::FromUtf8OrThrow(resolved), false, &error))) {
    fprintf(stderr, "cannot register the grid library: %s\n", error.c_str());
    return false;
  }
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return false;
  wxTheApp->CallOnInit();
  return true;
}

}  // namespace benchcontrol
