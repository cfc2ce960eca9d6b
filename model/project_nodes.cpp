/*
 * Holds the project tree as one owning list of nodes, with indexes by id, by parent id and by name
 * beside it. The setters for id, parent id, kind and name have the owning array move the node's
 * index entries and then run Changed. Changed raises the revision and tells the listener at once,
 * or leaves the news pending while a ChangeBatch is open or the listener is being told. Parent
 * pointers stand apart from the parent ids and are set by LinkParents or SetParent. A load appends
 * blank nodes and fills them in place, so the indexes follow there too.
 */
#include "model/project_nodes.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "model/file_utilities.h"
#include "platform/cp932.h"

bool NodeKindHasScreen(int kind) {
  switch (kind) {
    case NODE_ER: case NODE_TBL_LIST: case NODE_TBL: case NODE_HISTORY: case NODE_DATA_LIST:
    case NODE_DATA_TBL_LIST: case NODE_DATA_TBL: case NODE_CODE_LIST: case NODE_CODE:
      return true;
    default:
      return false;
  }
}

// Not the reverse of NodeKindHasScreen: NODE_HISTORY_PULL is a leaf without a screen, and
// NODE_DATA_LIST has a screen but may hold children.
bool NodeKindIsLeaf(int kind) {
  switch (kind) {
    case NODE_ER: case NODE_TBL_LIST: case NODE_TBL: case NODE_HISTORY: case NODE_CODE_LIST:
    case NODE_CODE: case NODE_HISTORY_PULL:
      return true;
    default:
      return false;
  }
}

// ------------------------------------------------------------------ CZVRKNode

CZVRKNode::~CZVRKNode() {
  if (document_ != nullptr) {
    CZNodeDocument* doc = document_;
    doc->CloseDocument();
    // A document that did not go away on closing is deleted here.
    if (document_ != nullptr) delete document_;
    document_ = nullptr;
  }
}

void CZVRKNode::SetId(int id) {
  if (id == id_) return;
  if (owner_ != nullptr) owner_->IdChanging(this, id_, id);
  id_ = id;
  // Told after the field is set, so a listener that reads the node sees the new id.
  if (owner_ != nullptr) owner_->Changed();
}

void CZVRKNode::SetParentId(int id) {
  if (id == parentId_) return;
  if (owner_ != nullptr) owner_->ParentIdChanging(this, parentId_, id);
  parentId_ = id;
  if (owner_ != nullptr) owner_->Changed();
}

void CZVRKNode::SetKind(int kind) {
  if (kind == kind_) return;
  // IndexName reads the kind from the node itself, so the old entry has to go while kind_ still
  // holds the old value.
  if (owner_ != nullptr) owner_->IndexName(this, -1);
  kind_ = kind;
  if (owner_ != nullptr) {
    owner_->IndexName(this, 1);
    owner_->treeOrdered_ = false;
    owner_->Changed();
  }
}

void CZVRKNode::SetOrder(int v) {
  if (v == order_) return;
  order_ = v;
  if (owner_ != nullptr) {
    owner_->treeOrdered_ = false;
    owner_->Changed();
  }
}

void CZVRKNode::SetName(const std::string& name) {
  std::string stored = name.empty() ? std::string("未設定") : name;
  if (stored == name_) return;
  if (owner_ != nullptr) owner_->IndexName(this, -1);
  name_ = std::move(stored);
  if (owner_ != nullptr) owner_->IndexName(this, 1);
  if (owner_ != nullptr) owner_->Changed(this);
  // The bound document hears of the name at once, even inside a ChangeBatch that holds back the
  // listener.
  if (document_ != nullptr) document_->NodeRenamed(name_);
}

void CZVRKNode::SetNameSuffix(int v) {
  // Only the name index follows the suffix; neither the revision nor the listener does.
  if (v == nameSuffix_) return;
  if (owner_ != nullptr) owner_->IndexName(this, -1);
  nameSuffix_ = v;
  if (owner_ != nullptr) owner_->IndexName(this, 1);
}

int CZVRKNode::GetSortKey() const {
  // The two history kinds sort behind their siblings as long as ordinary orders stay below 99998.
  if (kind_ == NODE_HISTORY) return 99998;
  if (kind_ == NODE_HISTORY_PULL) return 99999;
  return order_;
}

int CZVRKNode::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    // Every node carries its own version number ahead of its fields, apart from the one the array
    // writes.
    ar.WriteI32(2);
    return SerializeV2(ar);
  }
  int version = ar.ReadI32();
  if (version == 1) return SerializeV1(ar);
  if (version == 2) return SerializeV2(ar);
  CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZVRKNode");
  return 0;
}

int CZVRKNode::SerializeV1(Archive& ar) {
  // The kind, the name and the suffix are read straight into the node:
  // the owner's index of names takes them once they are all there (or the
  // read stopped).
  struct Reindex {
    CZVRKNode* node;
    CZVRKNodeArray* owner;
    Reindex(CZVRKNode* n, CZVRKNodeArray* o) : node(n), owner(o) {
      if (owner != nullptr) owner->IndexName(node, -1);
    }
    // Runs on each way out of the read, an exception included, so the node is back in the index
    // under whatever fields it then has.
    ~Reindex() {
      if (owner != nullptr) owner->IndexName(node, 1);
    }
  } reindex(this, ar.IsLoading() ? owner_ : nullptr);
  ar.Exchange(kind_);
  ar.Exchange(name_);
  ar.Exchange(fileName_);
  // Read ids go through the setters, so that the owner's indexes follow.
  int id = id_, parentId = parentId_;
  ar.Exchange(id);
  ar.Exchange(parentId);
  // When storing, the copies equal the fields and both setters return at once.
  SetId(id);
  SetParentId(parentId);
  ar.Exchange(order_);
  ar.Exchange(nameSuffix_);
  return 1;
}

int CZVRKNode::SerializeV2(Archive& ar) {
  // Version 2 is the version 1 record with the expanded flag behind it; a version 1 node keeps the
  // flag it had, which is 1 for a new node.
  SerializeV1(ar);
  ar.Exchange(expanded_);
  return 1;
}

// ------------------------------------------------------------- CZVRKNodeArray

CZVRKNodeArray::~CZVRKNodeArray() {
  if (CZNodeListListener* listener = listener_) {
    // Cleared before the call, so the removals below no longer reach a listener that has been told
    // the array is going.
    listener_ = nullptr;
    listener->NodeListGone(*this);
  }
  RemoveNode(nullptr);
}

CZVRKNodeArray::ChangeBatch::ChangeBatch(CZVRKNodeArray* nodes) : nodes_(nodes) {
  if (nodes_ != nullptr) ++nodes_->batchDepth_;
}

CZVRKNodeArray::ChangeBatch::~ChangeBatch() {
  // Only the outermost batch gets past this line; an inner one just lowers the depth.
  if (nodes_ == nullptr || --nodes_->batchDepth_ > 0) return;
  // While the listener is being told, the loop in Tell picks up the pending change instead. A
  // rename made inside a batch arrives as NodesChanged, because the batch does not keep which node
  // it was.
  if (nodes_->pending_ && !nodes_->telling_) nodes_->Tell(nullptr);
}

void CZVRKNodeArray::Changed(CZVRKNode* renamed) {
  // Counted before the listener is looked at, so the revision also grows when there is none.
  ++revision_;
  if (listener_ == nullptr) return;
  // Holding back while telling_ is set keeps the listener from being called again from inside its
  // own call.
  if (batchDepth_ > 0 || telling_) {
    pending_ = true;
    return;
  }
  Tell(renamed);
}

void CZVRKNodeArray::Tell(CZVRKNode* renamed) {
  pending_ = false;
  if (listener_ == nullptr) return;
  telling_ = true;
  if (renamed != nullptr) {
    listener_->NodeRenamed(*this, *renamed);
  } else {
    listener_->NodesChanged(*this);
  }
  // What the listener's own calls changed is told as well.
  while (pending_ && listener_ != nullptr) {
    pending_ = false;
    listener_->NodesChanged(*this);
  }
  telling_ = false;
}

namespace {

// The key of the index of names: the kind's number, then the name.
std::string NameKey(int kind, std::string_view name) {
  std::string key = std::to_string(kind);
  // The tab ends the number, so the digits of a kind cannot run into a name that starts with
  // digits.
  key += '\t';
  key += name;
  return key;
}

}  // namespace

void CZVRKNodeArray::IndexName(const CZVRKNode* node, int count) {
  const std::string& name = node->name_;
  // The lookup creates a missing entry; on a removal it is dropped again below when it is left
  // empty.
  std::vector<CZVRKNode*>& same = named_[name];
  if (count > 0) {
    same.push_back(const_cast<CZVRKNode*>(node));
  } else {
    std::erase(same, node);
    if (same.empty()) named_.erase(name);
  }
  // Visits the whole name and each beginning that a "~" follows: "A~01~02" is counted under "A",
  // "A~01" and "A~01~02", each time with the node's one suffix.
  for (size_t p = 0; p <= name.size(); ++p) {
    if (p < name.size() && name[p] != '~') continue;
    const std::string key = NameKey(node->kind_, std::string_view(name).substr(0, p));
    std::map<int, int>& counts = suffixes_[key];
    // Suffixes that fall to zero nodes are erased, because GetMaxNameSuffix takes the last key of
    // the map as the highest in use.
    if ((counts[node->nameSuffix_] += count) <= 0) counts.erase(node->nameSuffix_);
    if (counts.empty()) suffixes_.erase(key);
  }
}

void CZVRKNodeArray::Adopt(CZVRKNode* node) {
  treeOrdered_ = false;
  node->owner_ = this;
  IndexName(node, 1);
  std::vector<CZVRKNode*>& same = byId_[node->GetId()];
  // sharedIds_ grows for each node beyond the first on an id: three nodes with id 5 add 2.
  // MarkInTreeOrder relies on it being 0 when ids are unique.
  if (!same.empty()) ++sharedIds_;
  same.push_back(node);
  byParent_[node->GetParentId()].insert(node);
}

void CZVRKNodeArray::Release(CZVRKNode* node) {
  treeOrdered_ = false;
  IndexName(node, -1);
  auto same = byId_.find(node->GetId());
  if (same != byId_.end()) {
    if (same->second.size() > 1) --sharedIds_;
    std::erase(same->second, node);
    if (same->second.empty()) byId_.erase(same);
  }
  auto siblings = byParent_.find(node->GetParentId());
  if (siblings != byParent_.end()) {
    siblings->second.erase(node);
    if (siblings->second.empty()) byParent_.erase(siblings);
  }
  // Looked up after the node has left byId_, so an id that another node still has does not lower
  // the hint. With ids 1 to 3 in use and the hint at 4, releasing 2 sets it to 2.
  if (node->GetId() >= 1 && node->GetId() < freeIdHint_ && byId_.find(node->GetId()) == byId_.end())
    freeIdHint_ = node->GetId();
  // From here on the node's setters change its fields alone and touch no index.
  node->owner_ = nullptr;
  node->index_ = -1;
}

void CZVRKNodeArray::IdChanging(CZVRKNode* node, int from, int to) {
  treeOrdered_ = false;
  auto same = byId_.find(from);
  if (same != byId_.end()) {
    if (same->second.size() > 1) --sharedIds_;
    std::erase(same->second, node);
    if (same->second.empty()) byId_.erase(same);
  }
  // The id given up may now be the lowest free one; the hint must not stay above it, or GetNextId
  // would pass it over.
  if (from >= 1 && from < freeIdHint_ && byId_.find(from) == byId_.end()) freeIdHint_ = from;
  std::vector<CZVRKNode*>& now = byId_[to];
  if (!now.empty()) ++sharedIds_;
  now.push_back(node);
}

void CZVRKNodeArray::ParentIdChanging(CZVRKNode* node, int from, int to) {
  treeOrdered_ = false;
  auto siblings = byParent_.find(from);
  if (siblings != byParent_.end()) {
    siblings->second.erase(node);
    if (siblings->second.empty()) byParent_.erase(siblings);
  }
  byParent_[to].insert(node);
}

void CZVRKNodeArray::RenumberIndexes(size_t from) {
  treeOrdered_ = false;
  // Places before `from` are taken as right, so callers pass the lowest index whose node moved.
  for (size_t i = from; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
}

CZVRKNode* CZVRKNodeArray::NewNode(CZVRKNode* node) {
  if (node == nullptr) node = new CZVRKNode();
  // The array owns the node from here, so it must not belong to another owner. A node put back
  // after TakeNode lands at the end, not at its old place.
  items_.emplace_back(node);
  node->index_ = static_cast<int>(items_.size()) - 1;
  // Enters the node under the id, parent id, kind and name it has now; later setter calls move it
  // from there.
  Adopt(node);
  node->SetModified(1);
  modified_ = 1;
  Changed();
  return node;
}

CZVRKNode* CZVRKNodeArray::AddNode(int kind, const std::string& name, int id, int parentId) {
  // Keeps the listener from seeing the node while its name, kind and ids are still being filled
  // in.
  ChangeBatch batch(this);
  int suffix = 0;
  // Data tables keep the given name even when it repeats.
  if (kind != NODE_DATA_TBL) {
    int highest = GetMaxNameSuffix(kind, name);
    // With no such name the highest is -1 and the suffix 0, which leaves the name plain; an
    // existing plain "ORDER" has 0, so the next is "ORDER~01". At INT_MAX the number stays, since
    // adding 1 would overflow.
    suffix = highest < INT_MAX ? highest + 1 : highest;
  }
  CZVRKNode* node = NewNode(nullptr);
  node->SetName(suffix != 0 ? cp932::Format("%s~%02d", name.c_str(), suffix) : name);
  node->SetNameSuffix(suffix);
  node->SetKind(kind);
  node->SetId(id);
  node->SetParentId(parentId);
  return node;
}

int CZVRKNodeArray::IndexOf(const CZVRKNode* node) const {
  if (node == nullptr || node->owner_ != this) return -1;
  return node->index_;
}

CZVRKNode* CZVRKNodeArray::FindById(int id) const {
  auto same = byId_.find(id);
  if (same == byId_.end() || same->second.empty()) return nullptr;
  // The nodes sharing an id are listed in the order they got it, not in array order, so the lowest
  // index is searched for.
  CZVRKNode* first = same->second.front();
  for (CZVRKNode* n : same->second)
    if (n->index_ < first->index_) first = n;
  return first;
}

CZVRKNode* CZVRKNodeArray::FindByKind(int kind) const {
  for (const auto& n : items_) {
    ++nodeReads_;
    if (n->GetKind() == kind) return n.get();
  }
  return nullptr;
}

CZVRKNode* CZVRKNodeArray::FindByTreeItem(CZTreeItem item) const {
  // Nodes not shown have a null handle, so without this test null would match the first of them.
  if (item == nullptr) return nullptr;
  for (const auto& n : items_) {
    ++nodeReads_;
    if (n->GetTreeItem() == item) return n.get();
  }
  return nullptr;
}

int CZVRKNodeArray::HasChildren(const CZVRKNode* node) const {
  if (node == nullptr) return 0;
  auto children = byParent_.find(node->GetId());
  return children != byParent_.end() && !children->second.empty() ? 1 : 0;
}

std::vector<CZVRKNode*> CZVRKNodeArray::NodesWithParentId(int parentId) const {
  std::vector<CZVRKNode*> out;
  auto children = byParent_.find(parentId);
  if (children == byParent_.end()) return out;
  out.assign(children->second.begin(), children->second.end());
  // The set has no order of its own; sorting by index_ restores the array order.
  std::sort(out.begin(), out.end(), [](const CZVRKNode* a, const CZVRKNode* b) { return a->index_ < b->index_; });
  return out;
}

int CZVRKNodeArray::GetNextId() const {
  // Goes up from the hint and leaves it on the id returned. The id is not claimed: a second call
  // before a node takes it gives the same number.
  if (freeIdHint_ < 1) freeIdHint_ = 1;
  while (byId_.find(freeIdHint_) != byId_.end() || reserved_.count(freeIdHint_)) ++freeIdHint_;
  return freeIdHint_;
}

void CZVRKNodeArray::ReserveId(int id) {
  // Ids below 1 are not handed out anyway.
  if (id >= 1) reserved_.insert(id);
}

int CZVRKNodeArray::GetMaxNameSuffix(int kind, const std::string& name) const {
  auto named = suffixes_.find(NameKey(kind, name));
  // The last key is the highest suffix; emptied maps are erased by IndexName, so there is one to
  // read.
  return named == suffixes_.end() ? -1 : named->second.rbegin()->first;
}

const std::vector<CZVRKNode*>& CZVRKNodeArray::NodesNamed(const std::string& name) const {
  static const std::vector<CZVRKNode*> kNone;
  auto same = named_.find(name);
  // The reference leads into the live index, so copy the list before renaming, adding or removing
  // nodes while going through it.
  return same == named_.end() ? kNone : same->second;
}

CZVRKNode* CZVRKNodeArray::CopyNodeUnder(const CZVRKNode* node, CZVRKNode* newParent) {
  if (node == nullptr || newParent == nullptr) return nullptr;
  ChangeBatch batch(this);
  // Copies this one node without its children, order or file name. The full name is the base for
  // the new suffix: a copy of "A" becomes "A~01", and a copy of "A~01" with suffix 1 becomes
  // "A~01~02".
  CZVRKNode* copy = AddNode(node->GetKind(), node->GetName(), GetNextId(), newParent->GetId());
  copy->SetParent(newParent);
  copy->SetExpanded(node->GetExpanded());
  copy->SetModified(1);
  return copy;
}

std::string CZVRKNodeArray::MakeFileName(const CZVRKNode* node) const {
  if (node == nullptr) return std::string();
  switch (node->GetKind()) {
    case NODE_TBL:
      return node->GetName();
    case NODE_ER:
    case NODE_TBL_LIST: {
      std::string candidate = node->GetName();
      int counter = 0;
      for (const auto& n : items_) {
        ++nodeReads_;
        // Compares against the candidate as it stands now, with nodes of any kind: others named
        // "ER" and then "ER~01" move it first to "ER~01" and then to "ER~02".
        if (n.get() == node || n->GetName() != candidate) continue;
        ++counter;
        candidate = cp932::Format("%s~%02d", node->GetName().c_str(), counter);
      }
      return candidate;
    }
    case NODE_HISTORY:
      return "HISTORY_DATA.lst";
    case NODE_HISTORY_PULL:
      return "HISTORY_PULL.lst";
    default:
      return std::string();
  }
}

int CZVRKNodeArray::CreateDefaultTree() {
  struct Row {
    int id, kind;
    const char* name;
    int parent, order;
  };
  // The tree is announced once, after the last row.
  ChangeBatch batch(this);
  static const Row kRows[] = {
      {1, NODE_TABLE_GEN, "テーブル生成", 0, 0}, {2, NODE_DATA_GEN, "データ生成", 0, 1},
      {3, NODE_ER_ROOT, "ER図", 1, 0},           {4, NODE_TBL_ROOT, "テーブル定義", 1, 1},
      {6, NODE_ER, "ER", 3, 0},                  {7, NODE_TBL_LIST, "テーブル一覧", 4, 0},
      {8, NODE_DATA_LIST, "データ一覧", 2, 0},   {9, NODE_CODE_GEN, "コード生成", 1, 2},
      {10, NODE_CODE_LIST, "コード一覧", 9, 0},
  };
  // Parents are given by id alone; the pointers stay null until LinkParents runs.
  for (const Row& r : kRows) AddNode(r.kind, r.name, r.id, r.parent)->SetOrder(r.order);
  return 1;
}

void CZVRKNodeArray::AddMissingRoots() {
  ChangeBatch batch(this);
  auto idOfKind = [this](int kind, int fallback) {
    CZVRKNode* n = FindByKind(kind);
    return n ? n->GetId() : fallback;
  };
  auto add = [this](int kind, const char* name, int id, int parentId, int order) {
    if (FindByKind(kind) != nullptr) return;
    // The standard id may already belong to another node of an old file;
    // ids stay unique.
    if (FindById(id) != nullptr) id = GetNextId();
    AddNode(kind, name, id, parentId)->SetOrder(order);
  };
  // A parent is added before the nodes under it, so idOfKind finds its real id even when the
  // standard one was taken. NODE_ER is not among them: a project without a diagram stays without
  // one.
  add(NODE_TABLE_GEN, "テーブル生成", 1, 0, 0);
  add(NODE_DATA_GEN, "データ生成", 2, 0, 1);
  add(NODE_ER_ROOT, "ER図", 3, idOfKind(NODE_TABLE_GEN, 1), 0);
  add(NODE_TBL_ROOT, "テーブル定義", 4, idOfKind(NODE_TABLE_GEN, 1), 1);
  add(NODE_TBL_LIST, "テーブル一覧", 7, idOfKind(NODE_TBL_ROOT, 4), 0);
  add(NODE_DATA_LIST, "データ一覧", 8, idOfKind(NODE_DATA_GEN, 2), 0);
  add(NODE_CODE_GEN, "コード生成", 9, idOfKind(NODE_TABLE_GEN, 1), 2);
  add(NODE_CODE_LIST, "コード一覧", 10, idOfKind(NODE_CODE_GEN, 1), 0);
}

int CZVRKNodeArray::LinkParents() {
  // A parent id that no node has gives a null parent. Neither SetParentId nor a removal corrects
  // these pointers, so run this again after such changes.
  for (auto& n : items_) n->SetParent(FindById(n->GetParentId()));
  return 1;
}

void CZVRKNodeArray::ClearModified() {
  for (auto& n : items_) n->SetModified(0);
  modified_ = 0;
}

void CZVRKNodeArray::ClearSearchMarks() {
  for (auto& n : items_) n->SetSearchMark(0);
}

void CZVRKNodeArray::SortByTreePosition() {
  auto before = [](const auto& a, const auto& b) { return a->GetTreePosition() < b->GetTreePosition(); };
  // An array already in order is left alone, so the revision does not grow and the listener is not
  // told.
  if (std::is_sorted(items_.begin(), items_.end(), before)) return;
  // Nodes with equal positions keep their order; those still at the initial -1 come before
  // positions from 0 up.
  std::stable_sort(items_.begin(), items_.end(), before);
  RenumberIndexes(0);
  Changed();
}

void CZVRKNodeArray::Reorder(const std::vector<CZVRKNode*>& order) {
  // Anything but a permutation of the nodes leaves the array as it is.
  if (order.size() != items_.size()) return;
  std::vector<char> seen(items_.size(), 0);
  bool same = true;
  for (size_t i = 0; i < order.size(); ++i) {
    CZVRKNode* n = order[i];
    // The count in seen catches a node listed twice. All entries are checked before anything
    // moves, because stopping halfway would leave empty slots in items_.
    if (n == nullptr || n->owner_ != this || seen[n->index_]++) return;
    same = same && n->index_ == static_cast<int>(i);
  }
  if (same) return;
  std::vector<std::unique_ptr<CZVRKNode>> next(items_.size());
  // index_ still holds the old place here and says which slot to take from; it is renewed only
  // after the swap.
  for (size_t i = 0; i < order.size(); ++i) next[i] = std::move(items_[order[i]->index_]);
  items_.swap(next);
  RenumberIndexes(0);
  Changed();
}

void CZVRKNodeArray::ReorderFrom(int first, const std::vector<CZVRKNode*>& order) {
  // Anything but a permutation of the range leaves the array as it is.
  if (first < 0 || static_cast<size_t>(first) + order.size() != items_.size()) return;
  std::vector<char> seen(order.size(), 0);
  bool same = true;
  for (size_t i = 0; i < order.size(); ++i) {
    CZVRKNode* n = order[i];
    if (n == nullptr || n->owner_ != this || n->index_ < first || seen[static_cast<size_t>(n->index_ - first)]++) return;
    same = same && n->index_ == first + static_cast<int>(i);
  }
  if (same) return;
  std::vector<std::unique_ptr<CZVRKNode>> next(order.size());
  for (size_t i = 0; i < order.size(); ++i) next[i] = std::move(items_[static_cast<size_t>(order[i]->index_)]);
  // The slots written to were emptied by the loop above, so no node is deleted by this move.
  std::move(next.begin(), next.end(), items_.begin() + first);
  RenumberIndexes(static_cast<size_t>(first));
  Changed();
}

int CZVRKNodeArray::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(1);
  } else if (ar.ReadI32() != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZVRKNodeArray");
    return 0;
  }
  return SerializeV1(ar);
}

int CZVRKNodeArray::SerializeV1(Archive& ar) {
  if (ar.IsStoring()) {
    count_ = GetSize();
    ar.WriteI32(count_);
    for (auto& n : items_)
      if (!n->Serialize(ar)) return 0;
    return 1;
  }
  ChangeBatch batch(this);
  count_ = ar.ReadI32();
  // version, kind, two texts, id, parent id, order, suffix
  ar.CheckCount(count_, 4 * 6 + 2);
  for (int i = 0; i < count_; ++i) {
    // The node joins the array before it is read, so that its setters reach the indexes. A failed
    // read leaves it there, along with the nodes before it. NewNode also marks node and array
    // modified, which lasts until ClearModified.
    CZVRKNode* node = NewNode(nullptr);
    if (!node->Serialize(ar)) return 0;
  }
  return 1;
}

CZVRKNode* CZVRKNodeArray::GetAt(int i) const {
  if (i < 0 || i >= GetSize()) return nullptr;
  return items_[i].get();
}

void CZVRKNodeArray::RemoveNode(CZVRKNode* node) {
  ChangeBatch batch(this);
  if (node == nullptr) {
    // Delete one at a time so that a closing screen still finds the array
    // intact.
    while (!items_.empty()) {
      std::unique_ptr<CZVRKNode> last = std::move(items_.back());
      items_.pop_back();
      // The node is out of the list and the indexes before it is deleted at the end of the round.
      // Taking from the back spares renumbering the others.
      Release(last.get());
      Changed();
    }
    return;
  }
  // A node of another array is not found and stays untouched. Children of the removed node remain
  // and go on naming its id.
  TakeNode(node);  // deleted here
}

std::unique_ptr<CZVRKNode> CZVRKNodeArray::TakeNode(CZVRKNode* node) {
  const int at = IndexOf(node);
  if (at < 0) return nullptr;
  std::unique_ptr<CZVRKNode> owned = std::move(items_[at]);
  items_.erase(items_.begin() + at);
  Release(owned.get());
  // Until this line the nodes behind the gap still carry their old index_, one too high.
  RenumberIndexes(static_cast<size_t>(at));
  Changed();
  return owned;
}

void CZVRKNodeArray::MoveNode(int from, int to) {
  int n = GetSize();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  std::unique_ptr<CZVRKNode> node = std::move(items_[from]);
  items_.erase(items_.begin() + from);
  // `to` is the place in the finished list: moving 0 to 2 in A, B, C, D gives B, C, A, D.
  items_.insert(items_.begin() + to, std::move(node));
  // Nodes before the lower of the two places did not move and keep their index.
  RenumberIndexes(static_cast<size_t>(std::min(from, to)));
  Changed();
}
