// The data file of a data table: snapshots and rows, re-matched with a
// table, pruned and written again.
#include <cstddef>
#include <cstdint>

#include "fuzz_temp_file.h"
#include "model/table_definitions.h"
#include "model/test_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzWriteScratch("T.dat", data, size);
  CZVRKTableList tables;
  CZVRKTable* t = tables.AddTable();
  t->SetPhysicalName("T");
  for (const char* name : {"CODE", "PRICE", "NOTE"}) t->AddAttr(1)->SetPhysicalName(name);
  t->GetAttrAt(2)->SetId(7);
  CZDataTable dt;
  dt.SetTable(t);
  const int ok = dt.SerializeFile(1, path);
  dt.MatchColumns();
  dt.PruneDeletedColumns();
  dt.SortRows();
  if (ok) dt.SerializeFile(0, FuzzScratchPath("T.out"));
  return 0;
}
