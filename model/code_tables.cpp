/*
 * Holds a project's code tables in memory, reads and writes them as one file, and searches, sorts,
 * copies and edits them. The list owns its code tables and each code table owns its entries; a
 * back pointer from code table to list lets a change of name or node keep the list's two indexes
 * right. Loading and storing both go from SerializeFile through SerializeBody to the records of
 * the code tables and their entries. The file carries node ids, not nodes, so BindNodes has to
 * follow a load before FindByNode can find the tables read. A search leaves its cursor on the cell
 * it found, and ReplaceCurrent works on that cell.
 */
#include "model/code_tables.h"

#include <algorithm>

#include "model/bound_lookup.h"
#include "model/numbered_sort.h"
#include "model/project_nodes.h"
#include "model/search_condition.h"
#include "model/working_files.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

// Smallest record of an entry (two empty texts and the number) and of a
// code table (count, node id, number and two empty texts); counts read
// from a file are checked against them before anything is allocated.
constexpr size_t kMinItemBytes = 1 + 1 + 4;
constexpr size_t kMinArryBytes = 4 + 4 + 4 + 1 + 1;

// One step of a search cursor over (index, column): columns 1 and 2 of
// each element in turn.
void StepCursor(int& index, int& column) {
  // From the reset state (0, -1) the steps give (0, 1), (0, 2), (1, 1): column -1 leads to column
  // 1 of the same element, so the first one is not skipped.
  if (column == 1) {
    column = 2;
  } else {
    if (column == 2) ++index;
    column = 1;
  }
}

}  // namespace

// ---- CZCodeItem ----

int CZCodeItem::SerializeRecord(Archive& ar, int version) {
  if (version != 1) return 0;
  // The same calls read and write, so their order is the file layout in both directions.
  ar.Exchange(code_);
  ar.Exchange(detail_);
  ar.Exchange(number_);
  return 1;
}

std::string CZCodeItem::GetCellText(int column) const {
  switch (column) {
    case 0: return cp932::Format("%d", number_);
    case 1: return code_;
    case 2: return detail_;
    default: return {};
  }
}

void CZCodeItem::SetCellText(int column, const std::string& text) {
  switch (column) {
    case 0: number_ = cp932::AtoI(text); break;
    case 1: code_ = text; break;
    case 2: detail_ = text; break;
    default: break;
  }
}

void CZCodeItem::CopyFrom(const CZCodeItem* other) {
  if (!other) return;
  code_ = other->code_;
  detail_ = other->detail_;
  number_ = other->number_;
}

// ---- CZCode_Arry ----

int CZCode_Arry::GetNodeId() const { return node_ ? node_->GetId() : nodeId_; }

int CZCode_Arry::SerializeRecord(Archive& ar, int arryVersion, int itemVersion) {
  if (arryVersion != 1) return 0;
  // A bound node's present id goes into the file, even when the stored id differs from it.
  int id = GetNodeId();
  if (ar.IsStoring()) {
    // count_ keeps the count last written or read; GetSize gives the live one.
    count_ = GetSize();
    ar.WriteI32(count_);
    ar.WriteI32(id);
    ar.WriteI32(number_);
    ar.WriteString(name_);
    ar.WriteString(summary_);
    for (auto& item : items_) {
      if (!item->SerializeRecord(ar, itemVersion)) return 0;
    }
    return 1;
  }
  count_ = ar.ReadI32();
  nodeId_ = ar.ReadI32();
  number_ = ar.ReadI32();
  {
    // The list's index takes the name read (and keeps the one before when
    // the read stops).
    struct Reindex {
      CZCode_Arry* arry;
      explicit Reindex(CZCode_Arry* a) : arry(a) {
        if (arry->owner_) arry->owner_->IndexArry(arry, -1);
      }
      ~Reindex() {
        if (arry->owner_) arry->owner_->IndexArry(arry, 1);
      }
    } reindex(this);
    // AddArry counted a new code table under its empty name. The guard takes that count out while
    // name_ still holds the old text, and counts the name read when the block closes.
    name_ = ar.ReadString();
  }
  summary_ = ar.ReadString();
  RemoveItem(nullptr);
  ar.CheckCount(count_, kMinItemBytes);
  for (int i = 0; i < count_; ++i) {
    // The entry joins the table before it is read, so a failed read leaves it there part filled;
    // the 0 returned goes up to SerializeFile, which then leaves loaded_ at 0.
    if (!AddItem(nullptr)->SerializeRecord(ar, itemVersion)) return 0;
  }
  return 1;
}

CZCode_Arry::~CZCode_Arry() {
  if (owner_) owner_->IndexArry(this, -1);
}

// The id is copied so that GetNodeId still has it once the node is unbound. Null unbinds and keeps
// the stored id.
void CZCode_Arry::BindNode(CZVRKNode* node) {
  SetNode(node);
  if (node) nodeId_ = node->GetId();
}

void CZCode_Arry::SetNode(CZVRKNode* node) {
  if (node == node_) return;
  // IndexArry finds the index entries through the present name_ and node_, so the old ones must go
  // before the assignment and the new ones come after it.
  if (owner_) owner_->IndexArry(this, -1);
  node_ = node;
  if (owner_) owner_->IndexArry(this, 1);
}

void CZCode_Arry::SetName(const std::string& s) {
  if (owner_) owner_->IndexArry(this, -1);
  name_ = s;
  if (owner_) owner_->IndexArry(this, 1);
}

std::string CZCode_Arry::GetCellText(int column) const {
  switch (column) {
    case 0: return cp932::Format("%d", number_);
    case 1: return name_;
    case 2: return summary_;
    default: return {};
  }
}

void CZCode_Arry::SetCellText(int column, const std::string& text) {
  switch (column) {
    case 0: number_ = cp932::AtoI(text); break;
    case 1:
      // SetName rather than a plain assignment, so that the list's index of names follows. Whether
      // the name is taken is not checked here; ReplaceCurrent of the list asks that first.
      SetName(text);
      if (node_) node_->SetName(text);
      break;
    case 2: summary_ = text; break;
    default: break;
  }
}

// The entries are held by pointer, so the one returned stays valid while others are added. A new
// entry has number 9999 and so sorts behind lower numbers: after 1 and 2, SortItems makes it 3.
CZCodeItem* CZCode_Arry::AddItem(CZCodeItem* item) {
  if (!item) item = new CZCodeItem();
  items_.emplace_back(item);
  return item;
}

CZCodeItem* CZCode_Arry::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void CZCode_Arry::RemoveItem(CZCodeItem* item) {
  if (!item) {
    items_.clear();
    return;
  }
  auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == item; });
  if (it != items_.end()) items_.erase(it);
}

int CZCode_Arry::SortItems() {
  ExchangeSortByNumber(items_, [](const auto& p) { return p->GetNumber(); });
  int n = 0;
  for (auto& item : items_) item->SetNumber(++n);
  return n;
}

int CZCode_Arry::CopyItemsFrom(const CZCode_Arry& other) {
  // For a copy onto itself, clearing first would destroy the source, so the entries are just
  // sorted.
  if (&other != this) {
    RemoveItem(nullptr);
    for (const auto& src : other.items_) AddItem(nullptr)->CopyFrom(src.get());
  }
  SortItems();
  return 1;
}

void CZCode_Arry::ResetSearch() {
  searchIndex_ = 0;
  searchColumn_ = -1;
}

int CZCode_Arry::SearchFirst(const CZSearchCond& cond) {
  ResetSearch();
  return SearchNext(cond);
}

void CZCode_Arry::AdvanceCursor() { StepCursor(searchIndex_, searchColumn_); }

int CZCode_Arry::SearchNext(const CZSearchCond& cond) {
  while (searchIndex_ < GetSize()) {
    // The cursor moves before the look, so a repeated call goes on behind the last hit.
    AdvanceCursor();
    const CZCodeItem* item = GetAt(searchIndex_);
    // After the last entry's detail the cursor stands one past the end, where GetAt gives null and
    // the loop ends. It stays there: further calls give 0 until ResetSearch, and ReplaceCurrent
    // finds nothing to change.
    if (!item) continue;
    if (cond.Match(item->GetCellText(searchColumn_))) return 1;
  }
  return 0;
}

int CZCode_Arry::ReplaceCurrent(const CZSearchCond& cond) {
  CZCodeItem* item = GetAt(searchIndex_);
  if (!item) return 0;
  const std::string text = item->GetCellText(searchColumn_);
  // The cell is matched again because it may have changed since the search stopped on it. The
  // cursor stays put, so the next search goes on with the following cell and does not look at the
  // replaced text again.
  if (!cond.Match(text)) return 0;
  item->SetCellText(searchColumn_, cond.Replace(text));
  return 1;
}

// ---- CZCode_List ----

int CZCode_List::GetNodeId() const { return node_ ? node_->GetId() : nodeId_; }

int CZCode_List::SerializeFile(int mode, const std::string& path) {
  if (mode == Archive::kLoad) {
    // Projects from before code tables existed have no file.
    if (!files::Exists(path)) {
      // Marked as loaded so that a later store may create the file.
      loaded_ = 1;
      return 1;
    }
    // Cleared before the read and set again only on success, so a failure on the way leaves it 0.
    loaded_ = 0;
    const int ok = workfile::Exchange(Archive::kLoad, path, kCodeListTag, [&](Archive& ar) {
      const int listVersion = ar.ReadI32();
      const int arryVersion = ar.ReadI32();
      const int itemVersion = ar.ReadI32();
      // The other two versions are checked by the records they belong to.
      if (listVersion != 1) return 0;
      return SerializeBody(ar, arryVersion, itemVersion);
    });
    if (ok) loaded_ = 1;
    return ok;
  }
  // A list that was read only in part would lose the rest of its file.
  if (!loaded_) return 0;
  return workfile::Exchange(Archive::kStore, path, kCodeListTag, [&](Archive& ar) {
    ar.WriteI32(1);
    ar.WriteI32(1);
    ar.WriteI32(1);
    return SerializeBody(ar, 1, 1);
  });
}

int CZCode_List::SerializeBody(Archive& ar, int arryVersion, int itemVersion) {
  if (ar.IsStoring()) {
    count_ = GetSize();
    ar.WriteI32(count_);
    ar.WriteI32(GetNodeId());
    for (auto& arry : arrys_) {
      if (!arry->SerializeRecord(ar, arryVersion, itemVersion)) return 0;
    }
    return 1;
  }
  count_ = ar.ReadI32();
  // node_ is not touched, so GetNodeId still answers with a bound node's id until BindNodes runs.
  nodeId_ = ar.ReadI32();
  RemoveArry(nullptr);
  ar.CheckCount(count_, kMinArryBytes);
  for (int i = 0; i < count_; ++i) {
    if (!AddArry(nullptr)->SerializeRecord(ar, arryVersion, itemVersion)) return 0;
  }
  return 1;
}

// Members are destroyed in reverse order of declaration, so the indexes would go before the code
// tables, whose destructors use them through owner_. RemoveArry clears owner_ first.
CZCode_List::~CZCode_List() { RemoveArry(nullptr); }

CZCode_Arry* CZCode_List::AddArry(CZCode_Arry* arry) {
  if (!arry) arry = new CZCode_Arry();
  arrys_.emplace_back(arry);
  arry->owner_ = this;
  // Counts the name and node the code table brings along; with owner_ set, its later changes reach
  // the index by themselves.
  IndexArry(arry, 1);
  return arry;
}

void CZCode_List::RemoveArry(CZCode_Arry* arry) {
  if (!arry) {
    for (auto& a : arrys_) a->owner_ = nullptr;
    names_.clear();
    byNode_.clear();
    arrys_.clear();
    return;
  }
  auto it = std::find_if(arrys_.begin(), arrys_.end(), [&](const auto& p) { return p.get() == arry; });
  if (it != arrys_.end()) {
    IndexArry(arry, -1);
    // Stops the destructor from taking the code table out a second time. With two tables named "A"
    // the count would fall from 2 to 0 and the name would seem free.
    arry->owner_ = nullptr;
    arrys_.erase(it);
  }
}

void CZCode_List::IndexArry(CZCode_Arry* arry, int count) {
  // Two tables named "A" give 2; when one leaves, 1 remains and the name is still used. At 0 the
  // key goes, because IsNameUsed asks just whether the key exists.
  if ((names_[arry->name_] += count) <= 0) names_.erase(arry->name_);
  if (!arry->node_) return;
  std::vector<CZCode_Arry*>& bound = byNode_[arry->node_];
  if (count > 0) {
    bound.push_back(arry);
  } else {
    std::erase(bound, arry);
    if (bound.empty()) byNode_.erase(arry->node_);
  }
}

CZCode_Arry* CZCode_List::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  ++arryReads_;
  return arrys_[static_cast<size_t>(index)].get();
}

CZCode_Arry* CZCode_List::FindByNode(const CZVRKNode* node) const {
  if (!node) return nullptr;
  auto bound = byNode_.find(node);
  if (bound == byNode_.end()) return nullptr;
  // The vector is in order of binding, not list order, so its front is taken as the answer when it
  // stands alone. This way reads no list element and leaves arryReads_ as it was.
  if (bound->second.size() == 1) return bound->second.front();
  // Several code tables of one node (only a damaged list has them): the
  // first in list order.
  for (const auto& a : arrys_) {
    ++arryReads_;
    if (a->GetNode() == node) return a.get();
  }
  return nullptr;
}

CZCode_Arry* CZCode_List::FindByNodeId(int id) const { return FindBoundByNodeId(arrys_, id, arryReads_); }

int CZCode_List::SortArrys() { return SortArrysAfter(0); }

int CZCode_List::SortArrysAfter(int sorted) {
  return SortAndNumberAfter(
      arrys_, sorted, [](const auto& p) { return p->GetNumber(); },
      [](const auto& p, int number) { p->SetNumber(number); }, arryReads_);
}

int CZCode_List::BindNodes(const CZVRKNodeArray& nodes) {
  node_ = nodes.FindByKind(NODE_CODE_LIST);
  if (node_) nodeId_ = node_->GetId();
  for (auto& a : arrys_) {
    // A code table whose node is gone keeps its stored id.
    const int id = a->GetNodeId();
    // The id was fetched first because GetNodeId asks the old node while it is bound; that node
    // must therefore still exist when this runs.
    a->SetNode(nodes.FindById(id));
    a->SetNodeId(id);
  }
  return node_ ? 1 : 0;
}

int CZCode_List::CopyArry(const CZVRKNode* source, CZVRKNode* target) {
  if (!source || !target) return 0;
  CZCode_Arry* src = FindByNodeId(source->GetId());
  CZCode_Arry* dst = FindByNodeId(target->GetId());
  // The target's code table is made even when the source has none; the call then gives 0 and the
  // new table stays empty with number 99999.
  if (!dst) {
    dst = AddArry(nullptr);
    dst->BindNode(target);
    dst->SetName(target->GetName());
  }
  if (!src) return 0;
  dst->CopyItemsFrom(*src);
  // Gives a table made above its place: 99999 sorts behind lower numbers and becomes the next one
  // in sequence.
  SortArrys();
  return 1;
}

void CZCode_List::ResetSearch() {
  searchIndex_ = 0;
  searchColumn_ = -1;
}

int CZCode_List::SearchFirst(const CZSearchCond& cond) {
  ResetSearch();
  return SearchNext(cond);
}

void CZCode_List::AdvanceCursor() { StepCursor(searchIndex_, searchColumn_); }

int CZCode_List::SearchNext(const CZSearchCond& cond) {
  while (searchIndex_ < GetSize()) {
    AdvanceCursor();
    // GetAt counts each cell looked at, so three code tables without a match add 6 to arryReads_.
    const CZCode_Arry* arry = GetAt(searchIndex_);
    if (!arry) continue;
    if (cond.Match(arry->GetCellText(searchColumn_))) return 1;
  }
  return 0;
}

int CZCode_List::ReplaceCurrent(const CZSearchCond& cond) {
  CZCode_Arry* arry = GetAt(searchIndex_);
  if (!arry) return 0;
  const std::string oldText = arry->GetCellText(searchColumn_);
  if (!cond.Match(oldText)) return 0;
  const std::string newText = cond.Replace(oldText);
  // The old name is still in the index here, so a replacement that leaves the name unchanged is
  // refused too. Summaries pass, since IsNameUsed checks column 1 alone.
  if (IsNameUsed(searchColumn_, newText)) {
    Prompts().Message(cp932::Format("コード名の置換に失敗しました\n %s -> %s", oldText.c_str(), newText.c_str()));
    return 0;
  }
  arry->SetCellText(searchColumn_, newText);
  return 1;
}

int CZCode_List::IsNameUsed(int column, const std::string& text) const {
  if (column != 1) return 0;
  if (text.empty()) return 1;
  return names_.count(text) != 0 ? 1 : 0;
}
