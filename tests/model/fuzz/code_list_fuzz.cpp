// "CodeData.lst" as read from the working folder.
#include <cstddef>
#include <cstdint>

#include "fuzz_temp_file.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/search_condition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzWriteScratch("CodeData.lst", data, size);
  CZCode_List list;
  // The result only decides about the write at the end; binding, searching and sorting also run on
  // whatever a failed read left in the list.
  const int ok = list.SerializeFile(1, path);
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  list.BindNodes(nodes);
  CZSearchCond cond;
  cond.SetFindText("A");
  cond.SetMatchMode(kMatchPartial);
  // The body is empty because the search itself is the test: a SearchNext that never returned 0
  // would show up as a hang.
  for (int hit = list.SearchFirst(cond); hit; hit = list.SearchNext(cond)) {
  }
  for (int i = 0; i < list.GetSize(); ++i) {
    CZCode_Arry* a = list.GetAt(i);
    for (int hit = a->SearchFirst(cond); hit; hit = a->SearchNext(cond)) {
    }
    a->SortItems();
  }
  list.SortArrys();
  if (ok) list.SerializeFile(0, FuzzScratchPath("CodeData.out"));
  return 0;
}
