/*
 * Keeps test data as sets of data tables, which hold rows of cells, and moves it between memory
 * and files. Cell i of a row belongs to column snapshot i of its data table, so a change of
 * columns has to touch both. The list file stores sets, data tables and ids, while each bound data
 * table keeps its rows in its own file. A load yields only ids, which Relink turns into node and
 * table pointers. Two indexes, byTable_ and setNodes_, follow the changes of binding and node and
 * serve the name checks.
 */
#include "model/test_data.h"

#include <algorithm>

#include "model/numbered_sort.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/working_files.h"
#include "platform/files.h"

namespace {

// Smallest records, for checking counts read from a file before anything
// is allocated: a cell (two empty texts), a row (number, two empty texts,
// status, cell count), a snapshot block, a data-table entry of version 1
// and a data set.
constexpr size_t kMinCellBytes = 2;
// 14 bytes, in the order in which CZDataItemList::SerializeRecord exchanges the fields. A new
// field there has to be weighed here too.
constexpr size_t kMinRowBytes = 4 + 1 + 1 + 4 + 4;
constexpr size_t kMinBlockBytes = 3 * 4;
// Version 1 lacks the reserved number, so this is 29 bytes; counting that number as well would
// give 33 and could turn away valid version 1 entries.
constexpr size_t kMinEntryBytes = 4 + 4 + 4 + 4 + 1 + kMinBlockBytes;
// Version, node id, number, empty remarks and table count, 17 bytes in all.
constexpr size_t kMinSetBytes = 4 + 4 + 4 + 1 + 4;

// Gives null for an index out of range, which the GetAt methods pass on to their callers. The
// vector keeps ownership.
template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& v, int index) {
  if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
  return v[static_cast<size_t>(index)].get();
}

}  // namespace

// ---- CZDataItem ----

int CZDataItem::SerializeRecord(Archive& ar, int version) {
  if (version != 1) return 0;
  ar.Exchange(value_);
  ar.Exchange(text2_);
  return 1;
}

// ---- CZDataItemList ----

CZDataItem* CZDataItemList::AddItem() {
  cells_.push_back(std::make_unique<CZDataItem>());
  return cells_.back().get();
}

// Gives a new row one empty cell per column snapshot, so that cell i and snapshot i start out
// paired.
int CZDataItemList::AddItems(const CZAttrSDList& snapshots) {
  for (int i = 0; i < snapshots.GetSize(); ++i) AddItem();
  return snapshots.GetSize();
}

// Pads a short row with empty cells first, so the new cell really lands at the index. A row of 2
// cells asked for index 5 gets 3 cells of padding and then the new one, 6 in all.
CZDataItem* CZDataItemList::InsertItemAt(int index) {
  if (index < 0) return nullptr;
  while (GetSize() < index) AddItem();
  auto it = cells_.insert(cells_.begin() + index, std::make_unique<CZDataItem>());
  return it->get();
}

void CZDataItemList::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  cells_.erase(cells_.begin() + index);
}

CZDataItem* CZDataItemList::GetAt(int index) const { return At(cells_, index); }

std::string CZDataItemList::GetValue(int index) const {
  const CZDataItem* c = GetAt(index);
  return c ? c->GetValue() : std::string();
}

void CZDataItemList::SetValue(int index, const std::string& value) {
  if (CZDataItem* c = GetAt(index)) c->SetValue(value);
}

// One body serves both directions, as Exchange reads or writes depending on the archive. The
// versions come from the caller because a row record carries none of its own.
int CZDataItemList::SerializeRecord(Archive& ar, int rowVersion, int cellVersion) {
  if (rowVersion != 1) return 0;
  int cellCount = GetSize();
  ar.Exchange(number_);
  ar.Exchange(text1_);
  ar.Exchange(text2_);
  ar.Exchange(status_);
  ar.Exchange(cellCount);
  if (ar.IsLoading()) {
    // The row may already have cells from AddRow, so it is only topped up. With 3 snapshots, a
    // stored count of 5 grows the row to 5 cells, while a stored count of 2 leaves the third cell
    // empty.
    ar.CheckCount(cellCount, kMinCellBytes);
    while (GetSize() < cellCount) AddItem();
  }
  for (int i = 0; i < cellCount; ++i) {
    if (!cells_[static_cast<size_t>(i)]->SerializeRecord(ar, cellVersion)) return 0;
  }
  return 1;
}

// ---- CZDataTable ----

CZDataItemList* CZDataTable::AddRow() {
  rows_.push_back(std::make_unique<CZDataItemList>());
  rows_.back()->AddItems(snapshots_);
  return rows_.back().get();
}

// Destroys the row, so the caller's pointer is dead afterwards. A row that is not in this table
// changes nothing.
void CZDataTable::RemoveRow(CZDataItemList* row) {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& p) { return p.get() == row; });
  if (it != rows_.end()) rows_.erase(it);
}

CZDataItemList* CZDataTable::GetRowAt(int index) const { return At(rows_, index); }

// A linked node knows its current id; the stored one serves between a load and Relink.
int CZDataTable::GetNodeId() const { return node_ ? node_->GetId() : nodeId_; }

int CZDataTable::GetTableNodeId() const { return table_ ? table_->GetNodeId() : tableNodeId_; }

std::string CZDataTable::GetTablePhysicalName() const { return table_ ? table_->GetPhysicalName() : std::string(); }

CZDataTable::~CZDataTable() {
  // The owner's index holds a plain pointer to this object, which has to go before the object
  // does.
  if (owner_ && table_) owner_->BindingChanging(this, table_, nullptr);
}

// The owner is told while table_ still holds the old binding, so it can move the index entry from
// the old table to the new one. Binding the same table again skips that step, which would list it
// twice, but still rebuilds the snapshots. Existing rows are not touched.
void CZDataTable::SetTable(CZVRKTable* table) {
  if (owner_ && table != table_) owner_->BindingChanging(this, table_, table);
  table_ = table;
  if (table) {
    snapshots_.BuildFromTable(table);
    UpdateNodeText();
  } else {
    // Forgets the stored id as well, or GetTableNodeId would go on reporting the former table.
    tableNodeId_ = -1;
  }
}

void CZDataTable::SetNode(CZVRKNode* node) {
  node_ = node;
  UpdateNodeText();
}

void CZDataTable::UpdateNodeText() {
  if (node_ && table_) node_->SetName(table_->GetLabel());
}

int CZDataTable::BindTableByName(const std::string& physicalName, const CZVRKTableList& tables) {
  // The old name and binding go first, so a name that is not found returns 0 and leaves the data
  // table unbound with an empty node name. An empty name is a plain request to unbind and returns
  // 1.
  if (node_) node_->SetName("");
  SetTable(nullptr);
  if (physicalName.empty()) return 1;
  CZVRKTable* table = tables.FindByName(physicalName, 2);
  if (!table) return 0;
  SetTable(table);
  if (node_) {
    node_->SetName(physicalName);
    // The node ends up with both names, such as "ORDERS (Order list)".
    const std::string label = table->GetPhysicalName() + " (" + table->GetLogicalName() + ")";
    if (node_->GetName() != label) node_->SetName(label);
  }
  return 1;
}

// A stored file name takes precedence over the one built from the names, but only while a table is
// bound.
std::string CZDataTable::GetDataFilePath(const std::string& projectFolder, const std::string& setName) const {
  if (table_ && !storedFile_.empty()) return files::Join(projectFolder, storedFile_);
  return MakeDataFilePath(projectFolder, setName);
}

std::string CZDataTable::MakeDataFilePath(const std::string& projectFolder, const std::string& setName) const {
  // Without a table there is no file name; a name that could leave the
  // working folder (or make no name at all) is not used as one.
  if (!table_) return {};
  const std::string physical = table_->GetPhysicalName();
  if (!files::IsSafeName(setName) || !files::IsSafeName(physical)) return {};
  // Set "Set1" and table "ORDERS" give _work/Set1/ORDERS.dat below the project folder.
  return files::Join(files::Join(files::Join(projectFolder, "_work"), setName), physical + ".dat");
}

int CZDataTable::SerializeRecord(Archive& ar) {
  int version = 2;
  if (ar.IsStoring()) {
    // Storing changes the object: deleted columns go from the snapshots and the rows together.
    // Without loaded rows they stay, because the rows in the file still have cells for them.
    if (rowsLoaded_) PruneDeletedColumns();
    ar.WriteI32(version);
    ar.WriteI32(GetNodeId());
    ar.WriteI32(GetTableNodeId());
    ar.WriteI32(number_);
    ar.WriteString(remarks_);
    ar.WriteI32(reserved_);
  } else {
    version = ar.ReadI32();
    if (version != 1 && version != 2) return 0;
    nodeId_ = ar.ReadI32();
    tableNodeId_ = ar.ReadI32();
    number_ = ar.ReadI32();
    remarks_ = ar.ReadString();
    // Version 1 records end before this number, so reading it there would eat into the snapshots.
    reserved_ = version == 2 ? ar.ReadI32() : 0;
  }
  return snapshots_.SerializeRecord(ar) ? 1 : 0;
}

int CZDataTable::SerializeFile(int mode, const std::string& path) {
  if (mode == Archive::kLoad) {
    if (path.empty() || !files::Exists(path)) {
      // No file: the data table counts as loaded with what it has.
      rowsLoaded_ = 1;
      return 0;
    }
    // Cleared until the whole file has been read, so that after a failed load the store branch
    // refuses to write.
    rowsLoaded_ = 0;
    const int ok = workfile::Exchange(Archive::kLoad, path, kDataListTag, [&](Archive& ar) {
      const int fileVersion = ar.ReadI32();
      const int rowVersion = ar.ReadI32();
      const int cellVersion = ar.ReadI32();
      if (fileVersion != 1) return 0;
      // The snapshots have to come before the rows, since AddRow sizes each row by them. They
      // describe the columns as they were when the rows were stored; MatchColumns brings them in
      // line with the definition.
      if (!snapshots_.SerializeRecord(ar)) return 0;
      const int count = ar.ReadI32();
      ar.CheckCount(count, kMinRowBytes);
      RemoveAllRows();
      for (int i = 0; i < count; ++i) {
        if (!AddRow()->SerializeRecord(ar, rowVersion, cellVersion)) return 0;
      }
      return 1;
    });
    if (ok) rowsLoaded_ = 1;
    return ok;
  }
  // An unbound data table has no file of its own (its name would be
  // empty and shared with every other unbound one).
  if (!table_) return 1;
  // Rows never loaded (or read only in part) must not replace the file.
  if (!rowsLoaded_ || path.empty()) return 0;
  files::EnsureFolder(files::FolderPart(path));
  return workfile::Exchange(Archive::kStore, path, kDataListTag, [&](Archive& ar) {
    // File, row and cell version, in the order the load reads them; the row and cell versions must
    // agree with the arguments passed to the rows below.
    ar.WriteI32(1);
    ar.WriteI32(1);
    ar.WriteI32(1);
    if (!snapshots_.SerializeRecord(ar)) return 0;
    ar.WriteI32(GetRowSize());
    for (auto& row : rows_) {
      if (!row->SerializeRecord(ar, 1, 1)) return 0;
    }
    return 1;
  });
}

void CZDataTable::PruneDeletedColumns() {
  // Cells go first, while the snapshots still tell which positions are deleted. Going backwards
  // keeps the lower positions valid: with columns 1 and 3 of four deleted, cell 3 goes and then
  // cell 1, and cells 0 and 2 remain.
  for (int n = snapshots_.GetSize() - 1; n >= 0; --n) {
    if (snapshots_.GetAt(n)->GetDeleted())
      for (auto& row : rows_) row->RemoveAt(n);
  }
  for (int n = snapshots_.GetSize() - 1; n >= 0; --n) {
    if (snapshots_.GetAt(n)->GetDeleted() == 1) snapshots_.RemoveAt(n);
  }
}

void CZDataTable::MatchColumns() {
  // Against a definition read only in part, the columns it lacks would
  // count as deleted, and their cells would go at the next save.
  if (!table_ || table_->IsReadIncomplete()) return;
  snapshots_.Rematch(table_);
  // Ascending order matters, as each insertion moves the later cells into place. Snapshots A, new,
  // B and a row "a", "b" give "a", empty, "b".
  for (int k = 0; k < snapshots_.GetSize(); ++k) {
    if (snapshots_.GetAt(k)->GetNew() != 1) continue;
    // The new snapshot's cell goes to its own position, so that cell i
    // stays with snapshot i even in a row read with surplus cells.
    for (auto& row : rows_) row->InsertItemAt(k);
  }
}

// Closes gaps in the numbering: rows numbered 5, 2, 9 come out in the order 2, 5, 9 and are then
// numbered 1, 2, 3.
int CZDataTable::SortRows() {
  ExchangeSortByNumber(rows_, [](const auto& r) { return r->GetNumber(); });
  int n = 0;
  for (auto& r : rows_) r->SetNumber(++n);
  return n;
}

// Opens a gap for rows to be inserted: from 3 with delta 1 turns 1, 2, 3, 4 into 1, 2, 4, 5. The
// rows keep their places in the vector, and the result is the row count, not the number of rows
// changed.
int CZDataTable::ShiftRowNumbers(int from, int delta) {
  for (auto& r : rows_)
    if (r->GetNumber() >= from) r->SetNumber(r->GetNumber() + delta);
  return GetRowSize();
}

int CZDataTable::HasErrorRows() const {
  for (const auto& r : rows_)
    if (r->GetStatus() == kRowInsertError) return 1;
  return 0;
}

int CZDataTable::ResetAllStatus() {
  for (auto& r : rows_) r->SetStatus(kRowToInsert);
  return GetRowSize();
}

// Puts only the failed rows back in line for insertion; ResetAllStatus does so for the whole
// table.
int CZDataTable::ResetErrorStatus() {
  for (auto& r : rows_)
    if (r->GetStatus() == kRowInsertError) r->SetStatus(kRowToInsert);
  return GetRowSize();
}

// ---- CZDataTableList ----

CZDataTableList::~CZDataTableList() {
  // Cuts the way back first, so the data tables do not call BindingChanging on a list that is
  // being destroyed.
  for (auto& t : tables_) t->owner_ = nullptr;
  SetNode(nullptr);
}

CZDataTable* CZDataTableList::AddTable() {
  tables_.push_back(std::make_unique<CZDataTable>());
  tables_.back()->owner_ = this;
  return tables_.back().get();
}

// Keeps byTable_ as a map from a table to the data tables bound to it. An entry that runs empty is
// dropped, so a key exists only while something is bound to it. The table pointers serve as keys
// and are not dereferenced.
void CZDataTableList::BindingChanging(CZDataTable* table, const CZVRKTable* from, const CZVRKTable* to) {
  if (from) {
    auto bound = byTable_.find(from);
    if (bound != byTable_.end()) {
      std::erase(bound->second, table);
      if (bound->second.empty()) byTable_.erase(bound);
    }
  }
  if (to) byTable_[to].push_back(table);
}

void CZDataTableList::SetNode(CZVRKNode* node) {
  if (node == node_) return;
  if (owner_) {
    // A count and not a flag, because two sets can hold the same node for a while. If both do, the
    // first to leave takes the count from 2 to 1 and the node stays known.
    if (node_ && --owner_->setNodes_[node_] <= 0) owner_->setNodes_.erase(node_);
    if (node) ++owner_->setNodes_[node];
  }
  node_ = node;
}

CZDataTable* CZDataTableList::FindByNode(const CZVRKNode* node) const {
  // Data tables without a node hold null too, so a null argument would otherwise find the first of
  // those.
  if (!node) return nullptr;
  for (const auto& t : tables_) {
    ++tableReads_;
    if (t->GetNode() == node) return t.get();
  }
  return nullptr;
}

CZDataTable* CZDataTableList::FindByNumber(int number) const {
  for (const auto& t : tables_) {
    ++tableReads_;
    if (t->GetNumber() == number) return t.get();
  }
  return nullptr;
}

void CZDataTableList::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  // Destroys the data table, whose destructor takes it out of byTable_; the rest are then
  // renumbered.
  tables_.erase(tables_.begin() + index);
  SortTables();
}

void CZDataTableList::RemoveTable(CZDataTable* table) {
  for (int i = 0; i < GetSize(); ++i) {
    if (tables_[static_cast<size_t>(i)].get() == table) {
      RemoveAt(i);
      return;
    }
  }
}

void CZDataTableList::RemoveAll() {
  tables_.clear();
  SortTables();
}

CZDataTable* CZDataTableList::GetAt(int index) const {
  ++tableReads_;
  return At(tables_, index);
}

int CZDataTableList::GetNodeId() const { return node_ ? node_->GetId() : nodeId_; }

std::string CZDataTableList::GetName() const { return node_ ? node_->GetName() : std::string(); }

void CZDataTableList::SetName(const std::string& name) {
  if (node_) node_->SetName(name);
}

// Swaps ids for pointers after a load or when the tree has been rebuilt. The ids are read through
// the current pointers where these are set, so the old nodes and tables must still exist during
// the call. Without a table list every data table becomes unbound and loses its table id.
void CZDataTableList::Relink(const CZVRKNodeArray* nodes, const CZVRKTableList* tables) {
  if (!nodes) return;
  SetNode(nodes->FindById(GetNodeId()));
  for (auto& t : tables_) {
    t->SetNode(nodes->FindById(t->GetNodeId()));
    t->SetTable(tables ? tables->FindByNodeId(t->GetTableNodeId()) : nullptr);
  }
}

int CZDataTableList::SerializeRecord(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(1);
    ar.WriteI32(GetNodeId());
    ar.WriteI32(number_);
    ar.WriteString(remarks_);
    ar.WriteI32(GetSize());
    for (auto& t : tables_) {
      if (!t->SerializeRecord(ar)) return 0;
    }
    return 1;
  }
  if (ar.ReadI32() != 1) return 0;
  nodeId_ = ar.ReadI32();
  number_ = ar.ReadI32();
  remarks_ = ar.ReadString();
  const int count = ar.ReadI32();
  ar.CheckCount(count, kMinEntryBytes);
  // Loaded entries are appended to what the set already holds, and those read before a failure
  // stay in it.
  for (int i = 0; i < count; ++i) {
    if (!AddTable()->SerializeRecord(ar)) return 0;
  }
  return 1;
}

int CZDataTableList::SortTables() { return SortTablesAfter(0); }

int CZDataTableList::SortTablesAfter(int sorted) {
  // Their nodes are ordered with them.
  return SortAndNumberAfter(
      tables_, sorted, [](const auto& t) { return t->GetNumber(); },
      [](const auto& t, int number) {
        t->SetNumber(number);
        if (CZVRKNode* node = t->GetNode()) node->SetOrder(number);
      },
      tableReads_);
}

int CZDataTableList::ShiftNumbers(int from, int delta) {
  for (auto& t : tables_)
    if (t->GetNumber() >= from) t->SetNumber(t->GetNumber() + delta);
  return GetSize();
}

// Compares names one by one. Data tables without a node do not count, and neither does the one at
// the excluded node, so an entry being edited does not clash with itself.
int CZDataTableList::IsTableUsed(const CZVRKNode* excluded, const std::string& physicalName) const {
  for (const auto& t : tables_) {
    ++tableReads_;
    if (t->GetNode() && t->GetNode() != excluded && t->GetTablePhysicalName() == physicalName) return 1;
  }
  return 0;
}

int CZDataTableList::IsTableUsed(const CZVRKNode* excluded, const std::string& physicalName,
                                 const CZVRKTableList& tables) const {
  // An empty name is also that of every unbound data table.
  if (physicalName.empty()) return IsTableUsed(excluded, physicalName);
  // Goes from the name to the tables that bear it and then through byTable_ to their data tables,
  // instead of reading every entry. This relies on bindings changing through SetTable alone.
  for (const CZVRKTable* table : tables.TablesNamed(physicalName, 2)) {
    auto bound = byTable_.find(table);
    if (bound == byTable_.end()) continue;
    for (const CZDataTable* t : bound->second)
      if (t->GetNode() && t->GetNode() != excluded) return 1;
  }
  return 0;
}

// ---- CZDataList ----

CZDataList::~CZDataList() {
  // Without an owner the sets' destructors leave setNodes_ alone while this list is being
  // destroyed.
  for (auto& s : sets_) s->owner_ = nullptr;
}

CZDataTableList* CZDataList::AddSet() {
  sets_.push_back(std::make_unique<CZDataTableList>());
  sets_.back()->owner_ = this;
  return sets_.back().get();
}

CZDataTableList* CZDataList::FindSetByNode(const CZVRKNode* node) const {
  if (!node) return nullptr;
  for (const auto& s : sets_) {
    ++setReads_;
    if (s->GetNode() == node) return s.get();
  }
  return nullptr;
}

CZDataTableList* CZDataList::FindSetByNumber(int number) const {
  for (const auto& s : sets_) {
    ++setReads_;
    if (s->GetNumber() == number) return s.get();
  }
  return nullptr;
}

CZDataTable* CZDataList::FindTableByNode(const CZVRKNode* node) const {
  for (const auto& s : sets_)
    if (CZDataTable* t = s->FindByNode(node)) return t;
  return nullptr;
}

// Unlike the removal of a data table, this does not renumber; the gap stays until SortSets is
// called.
void CZDataList::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  sets_.erase(sets_.begin() + index);
}

void CZDataList::RemoveSet(CZDataTableList* set) {
  for (int i = 0; i < GetSize(); ++i) {
    if (sets_[static_cast<size_t>(i)].get() == set) {
      RemoveAt(i);
      return;
    }
  }
}

// Offers the table to each set; those that do not hold it ignore the call. The result is the
// number of sets.
int CZDataList::RemoveTable(CZDataTable* table) {
  for (auto& s : sets_) s->RemoveTable(table);
  return GetSize();
}

void CZDataList::ShiftNumbers(int from, int delta) {
  for (auto& s : sets_)
    if (s->GetNumber() >= from) s->SetNumber(s->GetNumber() + delta);
}

CZDataTableList* CZDataList::GetAt(int index) const {
  ++setReads_;
  return At(sets_, index);
}

std::string CZDataList::GetListFilePath(const std::string& folder) { return files::Join(folder, kDataListFile); }

int CZDataList::SerializeFile(int mode, const std::string& path) {
  if (mode == Archive::kLoad) {
    if (!files::Exists(path)) {
      // A missing file counts as loaded, so a new project can be saved, though the result is still
      // 0.
      loaded_ = 1;
      return 0;
    }
    loaded_ = 0;
    const int ok = workfile::Exchange(Archive::kLoad, path, kDataListTag, [&](Archive& ar) {
      if (ar.ReadI32() != 1) return 0;
      rootNodeId_ = ar.ReadI32();
      const int count = ar.ReadI32();
      ar.CheckCount(count, kMinSetBytes);
      for (int i = 0; i < count; ++i) {
        if (!AddSet()->SerializeRecord(ar)) return 0;
      }
      return 1;
    });
    if (ok) loaded_ = 1;
    return ok;
  }
  // A list that was read only in part would lose the rest of its file.
  if (!loaded_) return 0;
  return workfile::Exchange(Archive::kStore, path, kDataListTag, [&](Archive& ar) {
    ar.WriteI32(1);
    // The stored root id is written back when no root node has been linked.
    ar.WriteI32(rootNode_ ? rootNode_->GetId() : rootNodeId_);
    ar.WriteI32(GetSize());
    for (auto& s : sets_) {
      if (!s->SerializeRecord(ar)) return 0;
    }
    return 1;
  });
}

int CZDataList::PruneDeletedColumns() {
  for (auto& s : sets_) {
    for (int i = 0; i < s->GetSize(); ++i) {
      CZDataTable* t = s->GetAt(i);
      // Tables whose rows are not in memory keep their deleted snapshots, which still describe the
      // cells in their files.
      if (t->GetRowsLoaded()) t->PruneDeletedColumns();
    }
  }
  return GetSize();
}

int CZDataList::SortSets() { return SortSetsAfter(0); }

int CZDataList::SortSetsAfter(int sorted) {
  // Their folders are ordered with them.
  return SortAndNumberAfter(
      sets_, sorted, [](const auto& s) { return s->GetNumber(); },
      [](const auto& s, int number) {
        s->SetNumber(number);
        // The number goes to the parent of the set's node, not to the node itself.
        if (CZVRKNode* node = s->GetNode())
          if (CZVRKNode* parent = node->GetParent()) parent->SetOrder(number);
      },
      setReads_);
}

int CZDataList::IsSetNameUsed(const CZVRKNode* excluded, const std::string& name) const {
  for (const auto& s : sets_) {
    ++setReads_;
    if (s->GetNode() && s->GetNode() != excluded && s->GetName() == name) return 1;
  }
  return 0;
}

int CZDataList::IsSetNameUsed(const CZVRKNode* excluded, const std::string& name, const CZVRKNodeArray& nodes) const {
  // Other nodes in the tree can bear the same name, so only those that setNodes_ lists as the node
  // of a set count.
  for (const CZVRKNode* node : nodes.NodesNamed(name))
    if (node != excluded && setNodes_.count(node) != 0) return 1;
  return 0;
}

// Empty when no set holds the table, and also when its set has no node to take a name from.
std::string CZDataList::GetSetNameOfTable(const CZDataTable* table) const {
  for (const auto& s : sets_) {
    for (int i = 0; i < s->GetSize(); ++i)
      if (s->GetAt(i) == table) return s->GetName();
  }
  return {};
}
