/*
 * Gives tables and code tables their numbers from the order the tree shows, and brings data table
 * node names up to date. NumberAfterHint picks the walks by update hint, and both share Walk,
 * which differs only in root, folder kind, leaf kind and the callback that stores the number. Node
 * order must be settled before a walk, since the numbers follow it.
 */
#include "app/tree_numbering.h"

#include <set>

#include "app/tree_order.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "model/test_data.h"

namespace {

// Walks the children of `parent` in display order: folders of the folder
// kind are entered with the same counter, nodes of the leaf kind are
// handed to `number`.
template <typename Number>
void Walk(const CZVRKNodeArray& nodes, const CZVRKNode* parent, int folderKind, int leafKind, int& counter,
          std::set<const CZVRKNode*>& seen, Number number) {
  // Each parent is walked at most once, which bounds the recursion.
  if (!seen.insert(parent).second) return;
  for (CZVRKNode* child : ChildrenInDisplayOrder(nodes, parent)) {
    if (child->GetKind() == folderKind) {
      // The counter is shared by reference: a folder holding A and B, followed by C, gives 1, 2,
      // 3.
      Walk(nodes, child, folderKind, leafKind, counter, seen, number);
    } else if (child->GetKind() == leafKind && number(child, counter)) {
      ++counter;
    }
  }
}

}  // namespace

void NumberTables(const CZVRKNodeArray& nodes, CZVRKTableList& tables) {
  CZVRKNode* root = nodes.FindByKind(NODE_TBL_ROOT);
  if (!root) return;
  int counter = 1;
  std::set<const CZVRKNode*> seen;
  Walk(nodes, root, NODE_TBL_FOLDER, NODE_TBL, counter, seen, [&](CZVRKNode* node, int n) {
    CZVRKTable* table = tables.FindByNode(node);
    if (!table) return false;
    table->SetSortNo(n);
    return true;
  });
}

void NumberCodeTables(const CZVRKNodeArray& nodes, CZCode_List& codes) {
  CZVRKNode* root = nodes.FindByKind(NODE_CODE_GEN);
  if (!root) return;
  int counter = 1;
  std::set<const CZVRKNode*> seen;
  Walk(nodes, root, NODE_CODE_FOLDER, NODE_CODE, counter, seen, [&](CZVRKNode* node, int n) {
    CZCode_Arry* code = codes.FindByNode(node);
    if (!code) return false;
    code->SetNumber(n);
    return true;
  });
  // Sorting must wait until the walk has set the new numbers.
  codes.SortArrys();
}

void RefreshDataTableNodeNames(CZDataList& data) {
  for (int i = 0; i < data.GetSize(); ++i) {
    CZDataTableList* set = data.GetAt(i);
    if (!set) continue;
    for (int j = 0; j < set->GetSize(); ++j) {
      CZDataTable* table = set->GetAt(j);
      if (table && table->GetNode() && table->GetTable() &&
          table->GetNode()->GetName() != table->GetTable()->GetLabel()) {
        table->UpdateNodeText();
      }
    }
  }
}

bool HintNumbersTables(int hint) { return hint >= 0 && hint <= 5; }

bool HintNumbersCodeTables(int hint) { return hint == 0 || hint == 1 || hint == 2 || (hint >= 23 && hint <= 25); }

void NumberAfterHint(int hint, const CZVRKNodeArray& nodes, CZVRKTableList* tables, CZCode_List* codes) {
  if (HintNumbersTables(hint) && tables) NumberTables(nodes, *tables);
  if (HintNumbersCodeTables(hint) && codes) NumberCodeTables(nodes, *codes);
}
