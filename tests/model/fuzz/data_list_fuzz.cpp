// "DataList.lst" as read from the working folder, then relinked and
// written again as the project does.
#include <cstddef>
#include <cstdint>

#include "fuzz_temp_file.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzWriteScratch("DataList.lst", data, size);
  CZDataList list;
  const int ok = list.SerializeFile(1, path);
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  CZVRKTableList tables;
  CZVRKTable* t = tables.AddTable();
  // Gives the table a node from the default tree, so that stored sets have something to relink to.
  t->SetNode(nodes.FindById(7));
  t->AddAttr(1)->SetPhysicalName("A");
  for (int i = 0; i < list.GetSize(); ++i) {
    CZDataTableList* set = list.GetAt(i);
    // Relinking comes before MatchColumns, which pairs columns with the table a data table is
    // linked to. Both run even when the read failed; only the write depends on it.
    set->Relink(&nodes, &tables);
    for (int j = 0; j < set->GetSize(); ++j) set->GetAt(j)->MatchColumns();
    set->SortTables();
  }
  list.SortSets();
  if (ok) list.SerializeFile(0, FuzzScratchPath("DataList.out"));
  return 0;
}
