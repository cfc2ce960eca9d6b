// A table definition file read as the open reads it: through the file
// (judged by what it is, its size and its tag first), into a table of a
// list bound to its node id, keeping what was read whole before any
// damage. A table not read whole must never be written over its file; one
// read whole must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_temp_file.h"
#include "model/table_definitions.h"

namespace {

std::string Bytes(const std::string& path) {
  std::string bytes;
  files::ReadFile(path, bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzWriteScratch("EMP", data, size);
  const std::string folder = files::FolderPart(path);
  const std::string input(reinterpret_cast<const char*>(data), size);
  CZVRKTableList list;
  // A few entries for the stored ids to find.
  list.GetAttrBasicList()->AddAttr(nullptr)->SetName("A");
  list.GetAttrTitleList()->AddTitle(nullptr);
  list.GetAttrTypeList()->AddType(nullptr)->SetTypeCode(2);
  CZVRKTable* t = list.AddTable();
  t->SetNodeId(11);  // the seed's table
  t->SetPhysicalName("EMP");
  t->SetFileName("EMP");
  const int read = t->SerializeTableDef(1, folder);
  t->CheckAttrs();
  t->UpdateIdxNames();
  t->SortAttrs();
  list.LinkDuplicates();
  list.UseCanonicalEntries();
  list.UpdateSharedFlags();
  if (!read) {
    // What was read is not all the file holds: the file stays as it is.
    if (!t->IsReadIncomplete() || t->SerializeTableDef(0, folder) != 0 || Bytes(path) != input) std::abort();
    if (t->GetPhysicalName() != "EMP" || t->GetNodeId() != 11) std::abort();
    return 0;
  }
  t->SetModified(1);
  // The name read may be no file name the folder takes (the writer refuses).
  if (!t->SerializeTableDef(0, folder)) return 0;
  CZVRKTableList again;
  CZVRKTable* back = again.AddTable();
  back->SetNodeId(11);
  back->SetFileName(t->GetFileName());
  if (!back->SerializeTableDef(1, folder) || back->GetAttrSize() != t->GetAttrSize()) std::abort();
  return 0;
}
