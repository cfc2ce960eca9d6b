#include "model/table_definitions.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_set>
#include <utility>

#include "model/bound_lookup.h"
#include "model/column_entry_index.h"
#include "model/file_utilities.h"
#include "model/project_nodes.h"
#include "model/working_files.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace {

// Smallest bytes of a column record (the oldest layout with empty texts and
// the smallest embedded records), for bounding counts read from a file.
constexpr size_t kMinColumnRecord = 4 * 5 + 3 + 4 * 2 + (4 + 4 + 1 + 1) + (4 + 4 + 4 + 1 + 1);
// The largest definition file read. A table holds at most Oracle's 1000
// columns, and a column record is its fixed fields and eight texts (names,
// type, size, remarks, notes) of a designer's length: 16 KiB a column
// leaves room for remarks far longer than any screen shows, and the
// indexes (keys naming those columns) add no more than the columns do.
constexpr uint64_t kMaxDefinitionBytes = uint64_t{1000} * 16 * 1024 * 2;
// Summary record: version, node id, sort number and five texts.
constexpr size_t kMinSummaryRecord = 4 * 3 + 5;

// The name before the last "~" (character-aware), the whole name without.
std::string NameBase(const std::string& name) {
  size_t p = cp932::FindLastChar(name, '~');
  return p == std::string::npos ? name : name.substr(0, p);
}

}  // namespace

// ------------------------------------------------------------------ CZVRKTable

CZVRKTable::CZVRKTable(CZAttrBasicList* basics, CZAttrTitleList* titles, CZAttrTypeList* types)
    : basics_(basics), titles_(titles), types_(types) {}

CZVRKTable::~CZVRKTable() {
  idx_.RemoveAll();
  attrs_.clear();
}

int CZVRKTable::SerializeTableDef(int mode, const std::string& folder) {
  // Whatever was read of a damaged file is not all its file holds: writing
  // it would lose the rest.
  if (mode != Archive::kLoad && readIncomplete_) return 0;
  if (mode != Archive::kLoad) fileName_ = MakeFileName();
  if (folder.empty()) return 0;
  // The file name comes from the table's name or from a file: it must stay
  // one component inside the folder.
  if (!files::IsSafeName(fileName_)) return 0;
  std::string path = files::Join(folder, fileName_);
  // Anything in the file's place is judged (a folder or a device there is
  // named as what it is, not as missing); only nothing there is missing.
  if (mode == Archive::kLoad && !files::Exists(path)) return 0;
  if (mode == Archive::kLoad) {
    NamesChange names(this, true);
    // The summary record's texts are kept when the file fails: what the
    // file gave before its damage cannot be told from the damage.
    const int nodeId = nodeId_;
    const int expectedId = GetNodeId();
    const std::string logical = logicalName_, physical = physicalName_, remarks = remarks_;
    readError_.clear();
    int result = workfile::Exchange(mode, path, "TABLE_ATTRIBUTE",
                                    [this](Archive& ar) { return SerializeRecord(1, ar); }, kMaxDefinitionBytes);
    // A whole definition of another table (a copy or a restore under the
    // wrong name) is not this table's: it is kept as it is, like a damaged
    // one, and none of its columns are taken for this table's.
    if (result && expectedId >= 0 && nodeId_ != expectedId) {
      readError_ = cp932::Format("別のテーブル「%s」の定義ファイルです。", GetLabel().c_str());
      RemoveAttr(nullptr);
      idx_.RemoveAll();
      result = 0;
    }
    readIncomplete_ = result ? 0 : 1;
    if (!result) {
      nodeId_ = nodeId;
      logicalName_ = logical;
      physicalName_ = physical;
      remarks_ = remarks;
      loaded_ = 0;
      modified_ = 0;
    }
    return result;
  }
  int wasModified = modified_;
  int result = workfile::Exchange(mode, path, "TABLE_ATTRIBUTE",
                                  [this](Archive& ar) { return SerializeRecord(1, ar); });
  // A write that did not reach the disk leaves the table unsaved.
  if (!result) modified_ = wasModified;
  return result;
}

int CZVRKTable::SerializeRecord(int form, Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(1);
  } else if (ar.ReadI32() != 1) {
    return 0;
  }
  return SerializeBody(form, ar);
}

int CZVRKTable::SerializeBody(int form, Archive& ar) {
  std::optional<NamesChange> names;
  if (ar.IsStoring()) {
    ar.WriteI32(GetNodeId());
  } else {
    names.emplace(this, true);
    nodeId_ = ar.ReadI32();
  }
  if (form == 0) {
    ar.Exchange(sortNo_);
    ar.Exchange(fileName_);
    ar.Exchange(sqlFileName_);
  }
  ar.Exchange(logicalName_);
  ar.Exchange(physicalName_);
  ar.Exchange(remarks_);
  if (ar.IsLoading()) {
    loaded_ = 0;
    if (form == 0) fromFile_ = 1;
  }

  if (form == 1 && ar.IsStoring()) {
    attrCount_ = GetAttrSize();
    ar.WriteI32(attrCount_);
    ar.WriteI32(lastAttrId_);
    for (auto& a : attrs_)
      if (!a->SerializeRecord(ar, basics_, titles_, types_)) return 0;
    if (!idx_.SerializeRecord(ar)) return 0;
    loaded_ = 1;
  } else if (form == 1) {
    RemoveAttr(nullptr);
    idx_.RemoveAll();
    attrCount_ = ar.ReadI32();
    lastAttrId_ = ar.ReadI32();
    if (attrCount_ < 0) throw ArchiveError("negative count in archive");
    // The columns are read one by one, not judged by their count first: a
    // file cut short keeps every column read whole before the cut. The
    // column the cut runs through goes; those before it stay.
    attrs_.reserve(std::min<size_t>(static_cast<size_t>(attrCount_), ar.Remaining() / kMinColumnRecord));
    for (int i = 0; i < attrCount_; ++i) {
      CZTableAttr* attr = AddAttr(0);
      int ok = 0;
      try {
        ok = attr->SerializeRecord(ar, basics_, titles_, types_);
      } catch (const ArchiveError&) {
        DropLastAttr();
        throw;
      }
      if (!ok) {
        DropLastAttr();
        return 0;
      }
    }
    // Likewise the indexes: those read whole stay, linked to the columns.
    int indexesRead = 0;
    try {
      indexesRead = idx_.SerializeRecord(ar);
    } catch (const ArchiveError&) {
      RelinkKeys();
      throw;
    }
    RelinkKeys();
    if (!indexesRead) return 0;
    loaded_ = 1;
  }
  modified_ = 0;
  return 1;
}

CZTableAttr* CZVRKTable::AddAttr(int withEntries) {
  auto attr = std::make_unique<CZTableAttr>();
  if (withEntries == 1)
    attr->Init(basics_->AddAttr(nullptr), titles_->AddTitle(nullptr), types_->AddType(nullptr));
  else
    attr->Init(nullptr, nullptr, nullptr);
  // Ids from a damaged file may stand at the top of the range.
  if (lastAttrId_ < INT_MAX) ++lastAttrId_;
  attr->SetId(lastAttrId_);
  attrs_.push_back(std::move(attr));
  if (owner_) owner_->ColumnAdded(this, attrs_.back().get());
  return attrs_.back().get();
}

void CZVRKTable::DropLastAttr() {
  if (attrs_.empty()) return;
  attrs_.pop_back();
  // The list's edit index may have taken the column in.
  if (owner_) owner_->ColumnsChanged();
}

CZTableAttr* CZVRKTable::AddAttrCopy(const CZTableAttr& source) {
  CZTableAttr* attr = AddAttr(0);
  attr->CopyFrom(source);
  // The copy links other entries than it was added with.
  if (owner_) owner_->ColumnsChanged();
  return attr;
}

void CZVRKTable::RemoveAttr(CZTableAttr* attr) {
  if (attr == nullptr) {
    for (auto& a : attrs_) idx_.RemoveKeysOfAttr(a.get());
    attrs_.clear();
  } else {
    for (auto it = attrs_.begin(); it != attrs_.end(); ++it) {
      if (it->get() == attr) {
        idx_.RemoveKeysOfAttr(attr);
        attrs_.erase(it);
        break;
      }
    }
  }
  if (owner_) owner_->ColumnsChanged();
  SortAttrs();
}

CZTableAttr* CZVRKTable::FindAttrById(int id) const {
  for (const auto& a : attrs_) {
    ++columnReads_;
    if (a->GetId() == id) return a.get();
  }
  return nullptr;
}

CZTableAttr* CZVRKTable::FindAttrByNo(int no) const {
  for (const auto& a : attrs_) {
    ++columnReads_;
    if (a->GetNo() == no) return a.get();
  }
  return nullptr;
}

CZTableAttr* CZVRKTable::FindAttrByPhysicalName(const std::string& name) const {
  for (const auto& a : attrs_) {
    ++columnReads_;
    if (a->GetPhysicalName() == name) return a.get();
  }
  return nullptr;
}

void CZVRKTable::SortAttrs() {
  size_t n = attrs_.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (attrs_[j]->GetNo() < attrs_[i]->GetNo()) std::swap(attrs_[i], attrs_[j]);
  for (size_t i = 0; i < n; ++i) attrs_[i]->SetNo(static_cast<int>(i) + 1);
  if (n > 0) idx_.RefreshKeys();
}

CZTableAttr* CZVRKTable::GetAttrAt(int i) const {
  if (i < 0 || i >= GetAttrSize()) return nullptr;
  ++columnReads_;
  return attrs_[i].get();
}

int CZVRKTable::IndexOfAttr(const CZTableAttr* attr) const {
  for (size_t i = 0; i < attrs_.size(); ++i) {
    ++columnReads_;
    if (attrs_[i].get() == attr) return static_cast<int>(i);
  }
  return -1;
}

void CZVRKTable::MoveAttr(int from, int to) {
  int n = GetAttrSize();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  std::unique_ptr<CZTableAttr> a = std::move(attrs_[from]);
  attrs_.erase(attrs_.begin() + from);
  attrs_.insert(attrs_.begin() + to, std::move(a));
}

void CZVRKTable::UpdateIdxNames() {
  for (int i = 0; i < idx_.GetSize(); ++i) idx_.GetAt(i)->SetIdxName(physicalName_);
}

int CZVRKTable::RelinkKeys() {
  for (int i = 0; i < idx_.GetSize(); ++i) {
    CZIdxTable* idx = idx_.GetAt(i);
    for (int k = 0; k < idx->GetKeySize();) {
      CZIdxTblKey* key = idx->GetKeyAt(k);
      CZTableAttr* attr = FindAttrByNo(key->GetAttrNo());
      if (attr == nullptr) {
        idx->RemoveKeys(key);
        continue;
      }
      key->SetAttr(attr);
      ++k;
    }
  }
  return 1;
}

int CZVRKTable::CheckIdx() {
  int n = idx_.GetSize();
  for (int i = 0; i < n; ++i) idx_.GetAt(i)->SetDuplicate(0);
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (idx_.GetAt(i)->IsSameKeys(*idx_.GetAt(j))) {
        idx_.GetAt(i)->SetDuplicate(1);
        idx_.GetAt(j)->SetDuplicate(1);
        return 0;
      }
    }
  }
  return 1;
}

CZVRKTable::NamesChange::NamesChange(CZVRKTable* table, bool numberToo)
    : table_(table), took_(table->owner_ != nullptr && table->namesIndexed_) {
  if (!took_) return;
  table_->owner_->IndexNames(table_, -1);
  if (numberToo) table_->owner_->SortNoChanging(table_);
}

CZVRKTable::NamesChange::~NamesChange() {
  if (took_ && table_->owner_ != nullptr) table_->owner_->IndexNames(table_, 1);
}

void CZVRKTable::SetSortNo(int no) {
  if (no == sortNo_) return;
  if (owner_ != nullptr) owner_->SortNoChanging(this);
  sortNo_ = no;
}

void CZVRKTable::SetPhysicalName(const std::string& name) {
  NamesChange names(this);
  physicalName_ = name;
  UpdateNodeText();
  UpdateDocTitle();
}

void CZVRKTable::SetLogicalName(const std::string& name) {
  NamesChange names(this);
  logicalName_ = name;
  UpdateNodeText();
  UpdateDocTitle();
}

std::string CZVRKTable::GetLabel() const { return logicalName_ + " ( " + physicalName_ + " )"; }

std::string CZVRKTable::GetTitleText() const { return logicalName_ + " ( " + physicalName_ + " )"; }

void CZVRKTable::UpdateNodeText() {
  if (node_) node_->SetName(GetLabel());
}

void CZVRKTable::UpdateDocTitle() {
  if (node_ && node_->GetDocument()) node_->GetDocument()->SetDocTitle(GetTitleText());
}

std::string CZVRKTable::MakeFileName() const {
  // The file of a table read incomplete stays where it is, whatever the
  // table is called now.
  if (readIncomplete_ && !fileName_.empty()) return fileName_;
  if (!physicalName_.empty()) return physicalName_;
  if (!logicalName_.empty()) return logicalName_;
  if (!fileName_.empty()) return fileName_;
  if (node_ && !node_->GetFileName().empty()) return node_->GetFileName();
  if (node_ && !node_->GetName().empty()) return node_->GetName();
  return cp932::Format("%d", GetNodeId());
}

int CZVRKTable::CopyFrom(int mode, const CZVRKTable& other) {
  if (mode < 0 || mode > 2) return 1;
  NamesChange names(this, true);
  if (mode == 0) SetNode(other.node_);
  idx_.CopyFrom(other.idx_);
  attrCount_ = other.attrCount_;
  nodeId_ = other.nodeId_;
  sortNo_ = other.sortNo_;
  logicalName_ = other.logicalName_;
  physicalName_ = other.physicalName_;
  remarks_ = other.remarks_;
  fileName_ = other.fileName_;
  sqlFileName_ = other.sqlFileName_;
  modified_ = other.modified_;
  loaded_ = other.loaded_;
  lastAttrId_ = other.lastAttrId_;
  return 1;
}

int CZVRKTable::NextPhysicalSuffix(const std::string& name) const { return MatchNameSuffix(name, physicalName_); }

int CZVRKTable::NextLogicalSuffix(const std::string& name) const { return MatchNameSuffix(name, logicalName_); }

int CZVRKTable::MatchNameSuffix(const std::string& name, const std::string& tableName) {
  return MatchBaseSuffix(NameBase(name), tableName);
}

int CZVRKTable::MatchBaseSuffix(const std::string& base, const std::string& tableName) {
  if (tableName.compare(0, base.size(), base) != 0 || tableName.size() < base.size()) return -1;
  if (tableName.size() == base.size()) return 1;
  if (tableName[base.size()] == '~') {
    int n = cp932::AtoI(tableName.substr(base.size() + 1));
    return n < INT_MAX ? n + 1 : n;
  }
  return -1;
}

std::string CZVRKTable::GetCellText(int field) const {
  switch (field) {
    case kTblSortNo: return cp932::Format("%d", sortNo_);
    case kTblPhysicalName: return physicalName_;
    case kTblLogicalName: return logicalName_;
    case kTblRemarks: return remarks_;
    default: return std::string();
  }
}

void CZVRKTable::SetCellText(int field, const std::string& text) {
  switch (field) {
    case kTblPhysicalName: SetPhysicalName(text); break;
    case kTblLogicalName: SetLogicalName(text); break;
    case kTblRemarks: remarks_ = text; break;
    default: break;
  }
}

void CZVRKTable::SetNode(CZVRKNode* node) {
  if (owner_ != nullptr && node != node_) owner_->NodeChanging(this, node_, node);
  node_ = node;
}

int CZVRKTable::GetNodeId() const { return node_ ? node_->GetId() : nodeId_; }

int CZVRKTable::EnsureDetails(const std::string& projectFolder) {
  // Reading the damaged file again would give no more, and would drop
  // what the table holds.
  if (readIncomplete_) return 0;
  if (loaded_) return 1;
  // A table made in memory has never had a file: reading one that happens
  // to carry its name would give it another table's columns.
  if (!fromFile_) return 1;
  // A file that was missing at the open and is there now (another window
  // saved it) is read as one save left it; a missing one is missing.
  const std::string work = files::Join(projectFolder, kWorkFolder);
  files::ReadHold hold;
  if (owner_ && files::IsSafeName(fileName_) && files::Exists(files::Join(work, fileName_)) &&
      !(hold = owner_->HoldForReading()))
    return 0;
  if (!SerializeTableDef(Archive::kLoad, work)) return 0;
  // The columns read link the entries of their ids, which other tables'
  // columns may use as well.
  if (owner_) {
    CZVRKTableList::EntrySet entries;
    for (const auto& a : attrs_) entries.AddOf(*a);
    owner_->UpdateSharedOf(entries);
  }
  return 1;
}

// -------------------------------------------------------------- CZVRKTableList

CZVRKTableList::CZVRKTableList() = default;

CZVRKTableList::~CZVRKTableList() {
  byNode_.clear();
  tables_.clear();
  basics_.RemoveAttr(nullptr);
  titles_.RemoveTitle(nullptr);
  types_.RemoveType(nullptr);
}

int CZVRKTableList::SerializeTableList(int mode, const std::string& workFolder) {
  CZFileUtil::EnsureFolder(workFolder);
  return workfile::Exchange(mode, files::Join(workFolder, kTableListFile), "TABLE_LIST",
                            [this](Archive& ar) { return SerializeRecord(0, ar); });
}

int CZVRKTableList::SerializeRecord(int form, Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(1);
  } else if (ar.ReadI32() != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZVRKTableList");
    return 0;
  }
  return SerializeBody(form, ar);
}

int CZVRKTableList::SerializeBody(int form, Archive& ar) {
  ar.Exchange(versionText_);
  if (ar.IsStoring()) {
    count_ = GetSize();
    ar.WriteI32(count_);
    for (auto& t : tables_)
      if (!t->SerializeRecord(form, ar)) return 0;
    return 1;
  }
  RemoveTable(nullptr);
  count_ = ar.ReadI32();
  ar.CheckCount(count_, form == 0 ? kMinSummaryRecord : kMinSummaryRecord + kMinColumnRecord);
  tables_.reserve(count_);
  for (int i = 0; i < count_; ++i)
    if (!AddTable()->SerializeRecord(form, ar)) return 0;
  return 1;
}

int CZVRKTableList::SerializeAllDefs(int mode, const std::string& workFolder, std::vector<std::string>* failed,
                                     std::vector<std::string>* failedFiles) {
  int result = 1;
  files::WriteBatch batch;  // one sync for all definition files
  std::vector<char> done;
  auto report = [&](const CZVRKTable& t) {
    if (failed) failed->push_back(t.GetLabel());
    if (failedFiles) failedFiles->push_back(t.GetFileName());
  };
  for (auto& t : tables_) {
    done.push_back(static_cast<char>(t->SerializeTableDef(mode, workFolder)));
    if (!done.back()) {
      result = 0;
      report(*t);
    }
  }
  if (mode == Archive::kStore && !batch.Commit()) {
    for (size_t i = 0; i < tables_.size(); ++i) {
      if (done[i]) {
        tables_[i]->SetModified(1);
        report(*tables_[i]);
      }
    }
    result = 0;
  }
  return result;
}

CZVRKTable* CZVRKTableList::AddTable() {
  tables_.push_back(std::make_unique<CZVRKTable>(&basics_, &titles_, &types_));
  tables_.back()->owner_ = this;
  IndexNames(tables_.back().get(), 1);
  ColumnsChanged();
  return tables_.back().get();
}

CZVRKTable* CZVRKTableList::CreateTableForNode(CZVRKNode* node) {
  if (node == nullptr || node->GetKind() != NODE_TBL) return nullptr;
  if (CZVRKTable* bound = FindByNode(node)) return bound;
  CZVRKTable* table = AddTable();
  table->SetNode(node);
  table->SetNodeId(node->GetId());
  table->SetFileName(node->GetFileName());
  std::string name = node->GetName();
  std::string logical = MakeUniqueLogicalName(name, table);
  std::string physical = MakeUniquePhysicalName(name, table);
  table->SetLogicalName(logical);
  table->SetPhysicalName(physical);
  table->SetModified(1);
  table->SetLoaded(0);
  return table;
}

void CZVRKTableList::RemoveTable(CZVRKTable* table) {
  ColumnsChanged();
  if (table == nullptr) {
    byNode_.clear();
    for (int f = 0; f < 2; ++f) {
      named_[f].clear();
      suffixes_[f].clear();
    }
    numbered_ = 0;
    tables_.clear();
    return;
  }
  for (auto it = tables_.begin(); it != tables_.end(); ++it) {
    if (it->get() == table) {
      Unindex(table);
      numbered_ = std::min(numbered_, static_cast<size_t>(it - tables_.begin()));
      tables_.erase(it);
      return;
    }
  }
}

void CZVRKTableList::IndexNames(CZVRKTable* table, int count) {
  table->namesIndexed_ = count > 0;
  for (int f = 0; f < 2; ++f) {
    const std::string& name = f == 0 ? table->GetPhysicalName() : table->GetLogicalName();
    std::vector<CZVRKTable*>& same = named_[f][name];
    if (count > 0) {
      same.push_back(table);
    } else {
      std::erase(same, table);
      if (same.empty()) named_[f].erase(name);
    }
    for (size_t p = 0; p <= name.size(); ++p) {
      if (p < name.size() && name[p] != '~') continue;
      const std::string base = name.substr(0, p);
      std::map<int, int>& counts = suffixes_[f][base];
      const int suffix = CZVRKTable::MatchBaseSuffix(base, name);
      if ((counts[suffix] += count) <= 0) counts.erase(suffix);
      if (counts.empty()) suffixes_[f].erase(base);
    }
  }
}

void CZVRKTableList::SortNoChanging(const CZVRKTable* table) {
  if (numbered_ == 0) return;
  // The last of the numbered tables (the one a new line was just given)
  // shortens the numbered beginning by one; any other ends it, wherever
  // it stands.
  numbered_ = tables_[numbered_ - 1].get() == table ? numbered_ - 1 : 0;
}

void CZVRKTableList::NodeChanging(CZVRKTable* table, const CZVRKNode* from, const CZVRKNode* to) {
  if (from != nullptr) {
    auto it = byNode_.find(from);
    if (it != byNode_.end()) {
      std::erase(it->second, table);
      if (it->second.empty()) byNode_.erase(it);
    }
  }
  if (to != nullptr) byNode_[to].push_back(table);
}

void CZVRKTableList::Unindex(CZVRKTable* table) {
  NodeChanging(table, table->GetNode(), nullptr);
  if (table->namesIndexed_) IndexNames(table, -1);
  table->owner_ = nullptr;
}

CZVRKTable* CZVRKTableList::FindByNodeId(int id) const { return FindBoundByNodeId(tables_, id, tableReads_); }

CZVRKTable* CZVRKTableList::FindByNode(const CZVRKNode* node) const {
  if (node == nullptr) return nullptr;
  auto it = byNode_.find(node);
  if (it == byNode_.end() || it->second.empty()) return nullptr;
  if (it->second.size() == 1) return it->second.front();
  CZVRKTable* first = it->second.front();
  for (CZVRKTable* t : it->second)
    if (IndexOf(t) < IndexOf(first)) first = t;
  return first;
}

CZVRKTable* CZVRKTableList::FindByName(const std::string& name, int mode) const {
  const std::vector<CZVRKTable*>& named = TablesNamed(name, mode);
  if (named.size() <= 1) return named.empty() ? nullptr : named.front();
  // Several tables of one name (only an old or damaged list has them):
  // the first in list order.
  for (const auto& t : tables_) {
    ++tableReads_;
    const std::string& n = mode == 1 ? t->GetLogicalName() : t->GetPhysicalName();
    if (n == name) return t.get();
  }
  return nullptr;
}

const std::vector<CZVRKTable*>& CZVRKTableList::TablesNamed(const std::string& name, int mode) const {
  static const std::vector<CZVRKTable*> kNone;
  const auto& index = named_[mode == 1 ? 1 : 0];
  auto same = index.find(name);
  return same == index.end() ? kNone : same->second;
}

int CZVRKTableList::SortBySortNo() {
  auto less = [](const auto& a, const auto& b) { return a->GetSortNo() < b->GetSortNo(); };
  size_t n = tables_.size();
  tableReads_ += n;
  if (std::adjacent_find(tables_.begin(), tables_.end(), [](const auto& a, const auto& b) {
        return a->GetSortNo() >= b->GetSortNo();
      }) == tables_.end())
    return static_cast<int>(n);  // already in order, every number distinct
  // The tables change places: none is known to be numbered in place.
  numbered_ = 0;
  std::unordered_set<int> numbers;
  numbers.reserve(n);
  for (const auto& t : tables_) numbers.insert(t->GetSortNo());
  if (numbers.size() == n) {
    // Distinct numbers have one sorted order, whatever the method.
    std::sort(tables_.begin(), tables_.end(), less);
    return static_cast<int>(n);
  }
  // Equal numbers (only an old or damaged list has them) keep the order
  // this exchange sort has always given them.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (less(tables_[j], tables_[i])) std::swap(tables_[i], tables_[j]);
  return static_cast<int>(n);
}

int CZVRKTableList::SortTables() {
  const size_t n = tables_.size();
  // The numbered beginning holds 1 to numbered_ in order: when the rest
  // follow in order above it, the list is in order as it is (the sort
  // would leave it so) and only the rest are numbered.
  size_t from = numbered_;
  for (size_t i = from; i < n && from != 0; ++i) {
    ++tableReads_;
    if (tables_[i]->GetSortNo() <= (i == from ? static_cast<int>(from) : tables_[i - 1]->GetSortNo())) from = 0;
  }
  if (from == 0) SortBySortNo();
  for (size_t i = from; i < n; ++i) {
    ++tableReads_;
    tables_[i]->SetSortNo(static_cast<int>(i) + 1);
  }
  numbered_ = n;
  return static_cast<int>(n);
}

int CZVRKTableList::CopyTable(CZVRKNode* sourceNode, CZVRKNode* targetNode) {
  if (sourceNode == nullptr || targetNode == nullptr) return 0;
  CZVRKTable* source = FindByNode(sourceNode);
  if (source == nullptr) return 0;
  CZVRKTable* target = FindByNode(targetNode);
  if (target == nullptr) target = CreateTableForNode(targetNode);
  if (target == nullptr || target == source) return 0;

  int nodeId = target->GetNodeId();
  int sortNo = target->GetSortNo();
  target->CopyFrom(1, *source);
  target->SetNodeId(nodeId);
  target->SetSortNo(sortNo);

  std::string physical = MakeUniquePhysicalName(source->GetPhysicalName(), target);
  std::string logical = MakeUniqueLogicalName(source->GetLogicalName(), target);
  target->SetPhysicalName(physical);
  target->SetLogicalName(logical);
  target->SetFileName(target->MakeFileName());

  // The copied index keys are not linked yet, so removing the columns
  // leaves them alone. The entries the target's own columns used lose
  // those users.
  EntrySet left;
  for (int i = 0; i < target->GetAttrSize(); ++i) left.AddOf(*target->GetAttrAt(i));
  target->RemoveAttr(nullptr);
  // Each copy links the entries of its source column, which both use from
  // now on: the entries are shared at once, so that the first edit of
  // either table gives that column entries of its own instead of changing
  // the other table with it.
  auto share = [](auto* entry) {
    if (entry) entry->SetShared(1);
  };
  for (int i = 0; i < source->GetAttrSize(); ++i) {
    const CZTableAttr* copy = target->AddAttrCopy(*source->GetAttrAt(i));
    share(copy->GetAttrBasic());
    share(copy->GetAttrTitle());
    share(copy->GetAttrType());
  }
  if (!left.basics.empty()) UpdateSharedOf(left);

  CZIdxTableList& idx = target->GetIdxTableList();
  for (int i = 0; i < idx.GetSize(); ++i) {
    CZIdxTable* index = idx.GetAt(i);
    for (int k = 0; k < index->GetKeySize(); ++k) {
      CZIdxTblKey* key = index->GetKeyAt(k);
      key->SetAttr(target->FindAttrByPhysicalName(key->GetAttrName()));
    }
  }
  return 1;
}

std::string CZVRKTableList::MakeUniquePhysicalName(const std::string& name, const CZVRKTable* leaveOut) const {
  return MakeUniqueName(0, name, leaveOut);
}

std::string CZVRKTableList::MakeUniqueLogicalName(const std::string& name, const CZVRKTable* leaveOut) const {
  return MakeUniqueName(1, name, leaveOut);
}

std::string CZVRKTableList::MakeUniqueName(int field, const std::string& name, const CZVRKTable* leaveOut) const {
  // The highest suffix the other tables' names give the name's base; only
  // one above 0 makes a new name.
  const std::string nameBase = NameBase(name);
  int best = -1;
  auto matched = suffixes_[field].find(nameBase);
  if (matched != suffixes_[field].end()) {
    int own = -1;  // the suffix the table left out gives the base, once
    if (leaveOut != nullptr && leaveOut->owner_ == this && leaveOut->namesIndexed_)
      own = CZVRKTable::MatchBaseSuffix(nameBase, field == 0 ? leaveOut->GetPhysicalName() : leaveOut->GetLogicalName());
    for (auto it = matched->second.rbegin(); it != matched->second.rend(); ++it) {
      if (it->first == own && it->second == 1) continue;
      best = it->first;
      break;
    }
  }
  if (best <= 0) return name;
  size_t p = cp932::FindLastChar(name, '~');
  std::string base = (p != std::string::npos && p > 0) ? name.substr(0, p) : name;
  return cp932::Format("%s~%02d", base.c_str(), best);
}

CZVRKTable* CZVRKTableList::GetAt(int i) const {
  if (i < 0 || i >= GetSize()) return nullptr;
  ++tableReads_;
  return tables_[i].get();
}

int CZVRKTableList::IndexOf(const CZVRKTable* table) const {
  for (size_t i = 0; i < tables_.size(); ++i) {
    ++tableReads_;
    if (tables_[i].get() == table) return static_cast<int>(i);
  }
  return -1;
}
