/*
 * Judges and changes the sets, data tables and rows of test data on the model alone, with no grid
 * involved. A typed name is first judged by ValidateSetName or ValidateTableChoice, which change
 * nothing; BindDataTable then carries out a table choice and drops old rows without asking again,
 * so the question has to come before it. Sets and data tables are found by number, not by list
 * position. Moves and insertions therefore change the numbers first and sort the list before they
 * return.
 */
#include "editors/logic/test_data_editing.h"

#include <algorithm>

#include "editors/logic/line_numbers.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace editors {

std::string ValidateSetName(const CZDataList& data, const CZDataTableList* rowSet, const std::string& text,
                            const CZVRKNodeArray* nodes) {
  // Only a message goes back, not the trimmed name, so a caller that stores the name has to trim
  // the text itself.
  const std::string name = cp932::Trim(text);
  if (name.empty()) return kEmptySetName;
  // The set's own node goes along so that a row keeping its present name is not taken for a
  // repeat.
  const CZVRKNode* own = rowSet ? rowSet->GetNode() : nullptr;
  if (nodes ? data.IsSetNameUsed(own, name, *nodes) : data.IsSetNameUsed(own, name)) return kSetNameUsed;
  // The set's name is the folder its data files are saved in.
  if (!files::IsSafeName(name)) return kUnsafeSetName;
  return {};
}

namespace {

// The folder node of a set: the parent of its list node.
CZVRKNode* FolderOf(const CZVRKNode* listNode, const CZVRKNodeArray* nodes) {
  if (!listNode || !nodes) return nullptr;
  return nodes->FindById(listNode->GetParentId());
}

// Exchanges the sort keys of two nodes and marks both modified; with either one missing, neither
// changes. a's key is kept aside because the first SetOrder replaces it: with keys 3 and 2, a is
// given 2 and b 3.
void SwapOrders(CZVRKNode* a, CZVRKNode* b) {
  if (!a || !b) return;
  const int order = a->GetSortKey();
  a->SetOrder(b->GetSortKey());
  b->SetOrder(order);
  a->SetModified(1);
  b->SetModified(1);
}

}  // namespace

// With m 3, step 1 exchanges sets 3 and 2, and step -1 sets 3 and 4. At either end of the list the
// partner is not found and nothing is changed.
bool SwapSets(CZDataList& data, const CZVRKNodeArray& nodes, int m, int step) {
  CZDataTableList* a = data.FindSetByNumber(m);
  CZDataTableList* b = data.FindSetByNumber(m - step);
  if (!a || !b) return false;
  // A set points to its list node, but its place in the tree is that of the folder above. A folder
  // that is not found does not stop the exchange of numbers below.
  SwapOrders(FolderOf(a->GetNode(), &nodes), FolderOf(b->GetNode(), &nodes));
  const int number = a->GetNumber();
  a->SetNumber(b->GetNumber());
  b->SetNumber(number);
  data.SortSets();
  return true;
}

std::string TableNameList(const CZVRKTableList& tables) {
  std::string list;
  bool first = true;
  for (int i = 0; i < tables.GetSize(); ++i) {
    const CZVRKTable* table = tables.GetAt(i);
    if (!table) continue;
    // The flag, not an empty list, decides on the separator, so a first table without a name still
    // keeps its place: "" and "B" give "|B".
    if (!first) list += "|";
    list += table->GetPhysicalName();
    first = false;
  }
  return list;
}

std::string FreeTableNameList(const CZDataTableList& set, const CZVRKTableList& tables, int rowNumber) {
  // A number that no data table has leaves the node null, so no table counts as the row's own.
  const CZDataTable* own = set.FindByNumber(rowNumber);
  const CZVRKNode* ownNode = own ? own->GetNode() : nullptr;
  std::string list;
  bool first = true;
  for (int i = 0; i < tables.GetSize(); ++i) {
    const CZVRKTable* table = tables.GetAt(i);
    if (!table || set.IsTableUsed(ownNode, table->GetPhysicalName(), tables)) continue;
    if (!first) list += "|";
    list += table->GetPhysicalName();
    first = false;
  }
  return list;
}

TableChoice ValidateTableChoice(const CZDataTableList& set, const CZVRKTableList& tables, const CZDataTable* rowTable,
                                const std::string& text, const std::string& projectFolder,
                                const files::ReadHoldSource& hold) {
  TableChoice choice;
  const std::string name = cp932::Trim(text);
  if (name.empty()) return choice;
  CZVRKTable* table = tables.FindByName(name, 2);
  if (!table) return {TableChoice::kRefuse, kUnknownTable};
  if (set.IsTableUsed(rowTable ? rowTable->GetNode() : nullptr, name, tables))
    return {TableChoice::kRefuse, kTableUsedTwice};
  // Asked last because it may have to open the data file. The same table again needs no question,
  // while a data table bound to none that still holds rows does get it, as null differs from the
  // table found.
  if (rowTable && rowTable->GetTable() != table && DataTableHasRows(*rowTable, projectFolder, set.GetName(), hold))
    return {TableChoice::kAsk, kRowsWillGo};
  return choice;
}

bool DataTableHasRows(const CZDataTable& table, const std::string& projectFolder, const std::string& setName,
                      const files::ReadHoldSource& hold) {
  // Loaded rows answer before the file does, since edits not yet saved are only in memory.
  if (table.GetRowsLoaded()) return table.GetRowSize() > 0;
  const std::string path = table.GetDataFilePath(projectFolder, setName);
  if (path.empty() || !files::Exists(path)) return false;
  // A file that cannot be read (or not now, while another window's save
  // is under way) may hold rows: count it as holding some, so that the
  // question comes before anything is thrown away.
  const files::ReadHold held = files::HoldForReading(hold);
  if (!held) return true;
  // The file is read into a separate object, so the data table asked about stays as it was, its
  // rows still not loaded.
  CZDataTable probe;
  if (!probe.SerializeFile(1, path)) return true;
  return probe.GetRowSize() > 0;
}

void BindDataTable(CZDataTable& table, const CZVRKTableList& tables, const std::string& name) {
  const std::string trimmed = cp932::Trim(name);
  // An empty name and an unknown one both give null, which never takes the early return below: the
  // rows go in either case.
  CZVRKTable* target = trimmed.empty() ? nullptr : tables.FindByName(trimmed, 2);
  if (target && table.GetTable() == target) {
    // The same table again: fresh snapshots would no longer describe the
    // cells of the rows it holds, so the binding stays as it is.
    table.UpdateNodeText();
    return;
  }
  // The rows belonged to the other table's columns.
  table.RemoveAllRows();
  // The empty list now counts as loaded, so DataTableHasRows answers from it and not from a data
  // file of the former table.
  table.SetRowsLoaded(1);
  table.BindTableByName(trimmed, tables);
  table.SetTable(target);
}

// Works as SwapSets does, except that a data table's own node carries the order, with no folder
// node in between.
bool SwapDataTables(CZDataTableList& set, int m, int step) {
  CZDataTable* a = set.FindByNumber(m);
  CZDataTable* b = set.FindByNumber(m - step);
  if (!a || !b) return false;
  SwapOrders(a->GetNode(), b->GetNode());
  const int number = a->GetNumber();
  a->SetNumber(b->GetNumber());
  b->SetNumber(number);
  set.SortTables();
  return true;
}

int RecordColumnCount(const CZDataTable& table) { return table.GetAttrSDList().CountLiveColumns() + 1; }

std::vector<RecordColumn> RecordColumns(const CZDataTable& table) {
  std::vector<RecordColumn> columns;
  const CZAttrSDList& snapshots = table.GetAttrSDList();
  if (!table.GetTable() || table.GetTable()->IsReadIncomplete()) {
    // No definition to match the snapshots with (none bound, or one not
    // read whole): the columns are those the data file was saved with,
    // under their stored names, in their stored order, each over its own
    // cell position.
    std::vector<int> order;
    for (int j = 0; j < snapshots.GetSize(); ++j)
      if (!snapshots.GetAt(j)->GetDeleted()) order.push_back(j);
    // Snapshots with equal stored numbers keep their list order. Stored numbers 3, 1, 2 of
    // snapshots 0, 1, 2 give the order 1, 2, 0, shown in grid columns 1, 2, 3.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return snapshots.GetAt(a)->GetStoredNo() < snapshots.GetAt(b)->GetStoredNo();
    });
    for (size_t k = 0; k < order.size(); ++k) {
      const CZAttrSD* sd = snapshots.GetAt(order[k]);
      columns.push_back({static_cast<int>(k) + 1, order[k],
                         sd->GetBound() ? sd->GetPhysicalName() : sd->GetStoredPhysicalName()});
    }
    return columns;
  }
  const int count = RecordColumnCount(table);
  for (int j = 0; j < snapshots.GetSize(); ++j) {
    const CZAttrSD* sd = snapshots.GetAt(j);
    if (!sd || sd->GetDeleted()) continue;
    const int c = sd->GetNo();
    // With three live snapshots count is 4, so numbers 1 to 3 are placed and a 7 is left out. The
    // result stays in snapshot order; gridColumn tells where each one goes.
    if (c < 1 || c > count - 1) continue;
    columns.push_back({c, j, sd->GetPhysicalName()});
  }
  return columns;
}

uint32_t RecordRowColour(int status) {
  switch (status) {
    case kRowInserted: return 0xFFDFDF;
    case kRowInsertError: return 0x8080FF;
    default: return kWhite;
  }
}

// The dot is written even when a side is missing: without a set folder the title is ".T", without
// a bound table "S.".
std::string RecordsTitle(const CZVRKNode* setFolder, const CZDataTable& table) {
  std::string title = setFolder ? setFolder->GetName() : std::string();
  title += ".";
  if (const CZVRKTable* bound = table.GetTable()) {
    if (const CZVRKNode* node = bound->GetNode()) title += node->GetName();
  }
  return title;
}

CZDataItemList* InsertRecordRow(CZDataTable& table, int p) {
  const int n = table.GetRowSize();
  if (p < 1 || p > n + 1) p = n + 1;
  // Makes room before the new row exists, so that row is not shifted itself. With rows 1 to 4 and
  // p 2, rows 2 to 4 become 3 to 5; p 0 or 9 becomes 5 and moves none.
  table.ShiftRowNumbers(p, 1);
  CZDataItemList* row = table.AddRow();
  row->SetNumber(p);
  table.SortRows();
  return row;
}

int RecordNumberAfterAll(const CZDataTable& table) {
  return NumberAfterAll(table.GetRowSize(), [&](int i) { return table.GetRowAt(i)->GetNumber(); });
}

CZDataItemList* AppendRecordRow(CZDataTable& table) { return AppendRecordRow(table, RecordNumberAfterAll(table)); }

// k is taken unchecked. A caller adding many lines can count k up itself and spare the walk over
// all rows that RecordNumberAfterAll makes each time.
CZDataItemList* AppendRecordRow(CZDataTable& table, int k) {
  CZDataItemList* row = table.AddRow();
  row->SetNumber(k);
  return row;
}

// Rows are given by pointer, so one sort after the last removal is enough.
void RemoveRecordRows(CZDataTable& table, const std::vector<CZDataItemList*>& rows) {
  for (CZDataItemList* row : rows) table.RemoveRow(row);
  table.SortRows();
}

}  // namespace editors
