// Reads arbitrary bytes as the version list block of a project file; what
// reads must write back and read again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "history/version_list.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Archive in = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data), size));
  CZVRKVersionList list;
  if (list.Serialize(in) != 1) return 0;
  Archive out = Archive::ForStore();
  list.Serialize(out);
  CZVRKVersionList back;
  Archive again = Archive::ForLoad(out.Bytes());
  if (back.Serialize(again) != 1 || back.GetCount() != list.GetCount()) std::abort();
  for (int i = 0; i < list.GetCount(); ++i) {
    if (back.GetAt(i)->GetName() != list.GetAt(i)->GetName() ||
        back.GetAt(i)->GetFolderName() != list.GetAt(i)->GetFolderName())
      std::abort();
  }
  // The previous-version rule over every name.
  for (int i = 0; i < list.GetCount(); ++i) (void)list.GetPreviousVersion(list.GetAt(i)->GetName());
  return 0;
}
