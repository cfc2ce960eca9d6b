// The program starts only when it can get the grid control's class: tests
// that start it register the library just built in the class registry of
// their temporary configuration folder, as an installer would.
#pragma once

#include <limits.h>
#include <stdlib.h>

#include <string>

#include "platform/com_server.h"
#include "platform/cp932.h"

inline bool RegisterGridControl(std::string* error) {
  char resolved[PATH_MAX];
  std::string path;
  if (!realpath(LATTIX4_LIBRARY, resolved) || !cp932::FromUtf8(resolved, path)) {
    *error = "the grid control's library was not found";
    return false;
  }
  return com::RegisterServer(path, false, error) == com::S_OK;
}
