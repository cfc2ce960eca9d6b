// The table definition file reader (columns with their embedded dictionary
// records, indexes and keys), then the check and the DDL text of what it
// read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/sql_scripts.h"
#include "model/table_definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Archive ar = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data), size));
  CZVRKTableList list;
  // A few entries for the stored ids to find.
  list.GetAttrBasicList()->AddAttr(nullptr)->SetName("A");
  list.GetAttrTitleList()->AddTitle(nullptr);
  list.GetAttrTypeList()->AddType(nullptr)->SetTypeCode(2);
  CZVRKTable* t = list.AddTable();
  try {
    ar.ReadString();  // the tag
    t->SerializeRecord(1, ar);
  } catch (const ArchiveError&) {
  }
  t->CheckAttrs();
  t->UpdateIdxNames();
  if (sqlscript::RefusalReason(*t).empty()) sqlscript::BuildTableScript(1, *t);
  t->SortAttrs();
  list.LinkDuplicates();
  list.UseCanonicalEntries();
  list.UpdateSharedFlags();
  Archive out = Archive::ForStore();
  t->SerializeRecord(1, out);
  return 0;
}
