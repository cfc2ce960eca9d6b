// The table list file reader ("TBL_LIST.lst"), then the operations that use
// what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/table_definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Archive ar = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data), size));
  CZVRKTableList list;
  try {
    ar.ReadString();  // the tag
    if (!list.SerializeRecord(0, ar)) return 0;
  } catch (const ArchiveError&) {
    return 0;
  }
  list.SortTables();
  for (int i = 0; i < list.GetSize(); ++i) {
    CZVRKTable* t = list.GetAt(i);
    t->MakeFileName();
    list.MakeUniquePhysicalName(t->GetPhysicalName(), t);
    list.MakeUniqueLogicalName(t->GetLogicalName(), nullptr);
  }
  Archive out = Archive::ForStore();
  list.SerializeRecord(0, out);
  return 0;
}
