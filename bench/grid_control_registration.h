// Registers the built grid control library (LATTIX4_LIBRARY, compiled in)
// in a class store of its own under /tmp, as an installer would, so that a
// benchmark can create the control by class id. The store's path is set
// for the process, and child processes inherit it.
#pragma once

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"

// False (with the reason printed) when the library could not be registered.
inline bool RegisterGridControlForBenchmark() {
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
  return true;
}
