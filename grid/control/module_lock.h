// The count of the grid library's live objects, class-factory references
// and server locks: while it is above 0 the library must stay loaded.
#pragma once

#include "platform/com_server.h"

namespace lattix4 {

com::ServerLock& ModuleLock();

// Held by every object the library hands out, for the object's lifetime.
class ModuleObjectCount {
 public:
  ModuleObjectCount() { ModuleLock().Lock(); }
  ~ModuleObjectCount() { ModuleLock().Unlock(); }
  ModuleObjectCount(const ModuleObjectCount&) = delete;
  ModuleObjectCount& operator=(const ModuleObjectCount&) = delete;
};

}  // namespace lattix4
