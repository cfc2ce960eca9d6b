// The node list record of the project file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/project_nodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Archive ar = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data), size));
  CZVRKNodeArray nodes;
  try {
    // A refused or damaged record ends the run here; the steps below see only lists read whole.
    if (!nodes.Serialize(ar)) return 0;
  } catch (const ArchiveError&) {
    return 0;
  }
  nodes.LinkParents();
  nodes.AddMissingRoots();
  // Runs after AddMissingRoots, so the roots added there get file names too.
  for (int i = 0; i < nodes.GetSize(); ++i) nodes.MakeFileName(nodes.GetAt(i));
  nodes.GetNextId();
  Archive out = Archive::ForStore();
  nodes.Serialize(out);
  return 0;
}
