/*
 * Supplies cell texts, numbering changes and command states for two grids, one of code entries and
 * one of code tables. Inserting and moving entries rewrite their numbers first and then sort, so
 * that row r is again the entry at index r - 1. A new code table is placed by number in the same
 * way. An existing one moves by exchanging sort keys between tree nodes, which leaves the list
 * order to the caller.
 */
#include "editors/logic/code_table_editing.h"

#include <algorithm>

#include "app/command_ids.h"
#include "editors/logic/line_numbers.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"

namespace editors {

std::string CodeItemCellText(int row, int column, const CZCodeItem* item) {
  if (!item) return {};
  switch (column) {
    case 0: return std::to_string(row);
    case 1: return item->GetCode();
    case 2: return item->GetDetail();
    default: return {};
  }
}

void ApplyCodeItemCell(int column, const std::string& text, CZCodeItem* item) {
  if (!item) return;
  if (column == 1) item->SetCode(text);
  if (column == 2) item->SetDetail(text);
}

CZCodeItem* InsertCodeItem(CZCode_Arry& arry, int k) {
  const int n = arry.GetSize();
  if (k < 1 || k > n + 1) k = n + 1;
  // The shift comes before the new entry joins, so it cannot move that one. With entries 1, 2, 3
  // and k = 2, the old 2 and 3 become 3 and 4, the new entry takes 2, and the sort brings it
  // forward from the end.
  for (int i = 0; i < n; ++i) {
    CZCodeItem* item = arry.GetAt(i);
    if (item->GetNumber() >= k) item->SetNumber(item->GetNumber() + 1);
  }
  CZCodeItem* added = arry.AddItem();
  added->SetNumber(k);
  arry.SortItems();
  return added;
}

int CodeNumberAfterAll(const CZCode_Arry& arry) {
  return NumberAfterAll(arry.GetSize(), [&](int i) { return arry.GetAt(i)->GetNumber(); });
}

CZCodeItem* AppendCodeItem(CZCode_Arry& arry, int k) {
  CZCodeItem* added = arry.AddItem();
  added->SetNumber(k);
  return added;
}

void RemoveCodeItems(CZCode_Arry& arry, const std::vector<CZCodeItem*>& items) {
  for (CZCodeItem* item : items) arry.RemoveItem(item);
  arry.SortItems();
}

// Relies on an entry's number being its row. Moving rows 2 to 3 up turns them into 1 and 2, and
// the neighbour from row 1 takes b = 3; moving them down gives 3 and 4, and the neighbour from row
// 4 takes a = 2.
bool MoveCodeItems(CZCode_Arry& arry, int a, int b, int direction) {
  if (a > b) std::swap(a, b);
  if (a < 1 || b > arry.GetSize()) return false;
  CZCodeItem* neighbour = arry.GetAt(direction < 0 ? a - 2 : b);
  if (!neighbour) return false;
  for (int row = a; row <= b; ++row) {
    CZCodeItem* item = arry.GetAt(row - 1);
    item->SetNumber(item->GetNumber() + direction);
  }
  neighbour->SetNumber(direction < 0 ? b : a);
  arry.SortItems();
  return true;
}

std::string CodeTableCellText(int row, int column, const CZCode_Arry* arry) {
  if (!arry) return {};
  switch (column) {
    case 0: return std::to_string(row);
    case 1: return arry->GetName();
    case 2: return arry->GetSummary();
    default: return {};
  }
}

std::string ValidateCodeTableName(const CZCode_List& list, const std::string& present, const std::string& text) {
  if (text.empty()) return kEmptyCodeTableName;
  // Tested before the list is searched, since the table's own name is among those in use there.
  if (text == present) return {};
  if (list.IsNameUsed(1, text)) return kCodeTableNameUsed;
  return {};
}

void PlaceNewCodeTable(CZCode_List& list, CZCode_Arry* created, int k, bool sortedBefore) {
  if (!created) return;
  // The new table is already in the list and counted in n. With n = 4 and k = 2, the others 1, 2,
  // 3 become 1, 3, 4 before the new one takes 2.
  const int n = list.GetSize();
  if (k < 1 || k > n) k = n;
  // The others numbered 1 to n - 1 and the new one last, numbered n: none
  // moves, and the sort has the new one alone to look at.
  const bool last = sortedBefore && k == n && list.GetAt(n - 1) == created;
  for (int i = 0; !last && i < n; ++i) {
    CZCode_Arry* arry = list.GetAt(i);
    if (arry != created && arry->GetNumber() >= k) arry->SetNumber(arry->GetNumber() + 1);
  }
  created->SetNumber(k);
  list.SortArrysAfter(last ? n - 1 : 0);
}

bool SwapCodeTableOrder(const CZCode_List& list, int first, int direction,
                        const std::vector<CZCode_Arry*>& selected, std::string* refusal) {
  CZCode_Arry* mine = list.GetAt(first - 1);
  CZCode_Arry* partner = list.GetAt(first - 1 + direction);
  if (!mine || !partner || !mine->GetNode() || !partner->GetNode()) return false;
  const int folder = partner->GetNode()->GetParentId();
  // The folder checks run before a node is changed, so a refusal leaves both sort keys as they
  // were.
  for (CZCode_Arry* arry : selected) {
    if (arry && arry->GetNode() && arry->GetNode()->GetParentId() != folder) {
      if (refusal) *refusal = kMoveAcrossFolders;
      return false;
    }
  }
  if (mine->GetNode()->GetParentId() != folder) {
    if (refusal) *refusal = kMoveAcrossFolders;
    return false;
  }
  const int order = mine->GetNode()->GetSortKey();
  mine->GetNode()->SetOrder(partner->GetNode()->GetSortKey());
  partner->GetNode()->SetOrder(order);
  mine->GetNode()->SetModified(1);
  partner->GetNode()->SetModified(1);
  return true;
}

bool CodeLineCommandEnabled(int command, int r, int rows, bool versionFixed, int count) {
  // In a grid of 5 rows, up is open to rows 2 and 3, down to 1 and 2, delete to 1 to 3 and insert
  // to 1 to 4, so insert alone reaches the last row.
  switch (command) {
    case IDA_LINE_UPP: return !versionFixed && r >= 1 && r != 1 && r <= rows - 2;
    case IDA_LINE_DWN: return !versionFixed && r >= 1 && r <= rows - 3;
    case IDA_LINE_INS: return !versionFixed && r >= 1 && r <= rows - 1;
    case IDA_LINE_DEL: return !versionFixed && r >= 1 && r <= rows - 2;
    case IDA_GRID_OUT: return count > 0;
    default: return true;
  }
}

}  // namespace editors
