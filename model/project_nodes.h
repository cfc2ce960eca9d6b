// The project tree as a model: one node per root, folder, table definition,
// ER diagram, code table, data set and data table, held in one flat list in
// which every node names its parent by id. The tree control shows it; this
// side knows nothing of the screen beyond two opaque handles.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/archive.h"

// Node kinds; the numbers are stored in the project file.
enum NodeKind {
  NODE_TABLE_GEN = 0,
  NODE_ER_ROOT = 1,
  NODE_ER_FOLDER = 2,
  NODE_ER = 3,
  NODE_TBL_ROOT = 4,
  NODE_TBL_FOLDER = 5,
  NODE_TBL_LIST = 6,
  NODE_TBL = 7,
  NODE_HISTORY = 8,
  NODE_DATA_GEN = 9,
  NODE_DATA_LIST = 10,
  NODE_DATA_SET = 11,
  NODE_DATA_TBL_LIST = 12,
  NODE_DATA_TBL = 13,
  NODE_CODE_GEN = 14,
  NODE_CODE_FOLDER = 15,
  NODE_CODE_LIST = 16,
  NODE_CODE = 17,
  NODE_HISTORY_PULL = 18,
};

// True for the kinds that have a screen of their own.
bool NodeKindHasScreen(int kind);
// True for the kinds that hold no children (a node added at one goes to
// its parent instead).
bool NodeKindIsLeaf(int kind);

// The document of a node's open screen, as the model sees it.
class CZNodeDocument {
 public:
  virtual ~CZNodeDocument() = default;
  // Sets the title of the screen.
  virtual void SetDocTitle(const std::string& title) = 0;
  // The node was renamed, whichever way: a screen titled by the node's name
  // shows the new one at once (a screen that builds its title otherwise
  // keeps its own).
  virtual void NodeRenamed(const std::string& name) { SetDocTitle(name); }
  // Closes the screen; the document deletes itself and clears the node's
  // binding on its way out.
  virtual void CloseDocument() = 0;
};

// The tree control's handle of a node's item; null while not shown.
using CZTreeItem = void*;

class CZVRKNodeArray;
class CZVRKNode;

// A view of the nodes (the project tree) that follows every change it
// shows, whichever command made it: the array tells it once the change is
// whole, so that no command has to remember to.
class CZNodeListListener {
 public:
  // Nodes were added or removed, or an id, parent id, kind, order or the
  // array's order changed (once for all the changes of a ChangeBatch).
  virtual void NodesChanged(CZVRKNodeArray& nodes) = 0;
  // Only the name of that node changed since the last call.
  virtual void NodeRenamed(CZVRKNodeArray& nodes, CZVRKNode& /*node*/) { NodesChanged(nodes); }
  // The array is being destroyed; it tells nothing more.
  virtual void NodeListGone(CZVRKNodeArray& nodes) = 0;

 protected:
  ~CZNodeListListener() = default;
};

class CZVRKNode {
 public:
  CZVRKNode() = default;
  // Closes a bound screen document first.
  ~CZVRKNode();
  CZVRKNode(const CZVRKNode&) = delete;
  CZVRKNode& operator=(const CZVRKNode&) = delete;

  // An empty name is stored as "未設定". The owner's listener and the
  // bound screen document are told of a new name.
  void SetName(const std::string& name);
  const std::string& GetName() const { return name_; }
  // 99998 for the change history, 99999 for the history extract, else the
  // order.
  int GetSortKey() const;

  // One element of the node list; writes version 2, reads 1 and 2.
  int Serialize(Archive& ar);
  int SerializeV1(Archive& ar);
  int SerializeV2(Archive& ar);

  int GetId() const { return id_; }
  // The array that owns the node keeps its id and parent indexes with
  // these two.
  void SetId(int id);
  int GetKind() const { return kind_; }
  // The kind and the order decide where a node stands among its siblings.
  void SetKind(int kind);
  CZTreeItem GetTreeItem() const { return treeItem_; }
  void SetTreeItem(CZTreeItem item) { treeItem_ = item; }
  CZNodeDocument* GetDocument() const { return document_; }
  void SetDocument(CZNodeDocument* doc) { document_ = doc; }
  const std::string& GetFileName() const { return fileName_; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  CZVRKNode* GetParent() const { return parent_; }
  void SetParent(CZVRKNode* parent) { parent_ = parent; }
  int GetParentId() const { return parentId_; }
  void SetParentId(int id);
  int GetModified() const { return modified_; }
  void SetModified(int v) { modified_ = v; }
  int GetOrder() const { return order_; }
  void SetOrder(int v);
  int GetNameSuffix() const { return nameSuffix_; }
  // The owner's index of names follows this, the name and the kind.
  void SetNameSuffix(int v);
  int GetExpanded() const { return expanded_; }
  void SetExpanded(int v) { expanded_ = v; }
  int GetSearchMark() const { return searchMark_; }
  void SetSearchMark(int v) { searchMark_ = v; }
  int GetTreePosition() const { return treePosition_; }
  void SetTreePosition(int v) { treePosition_ = v; }

 private:
  friend class CZVRKNodeArray;
  CZVRKNodeArray* owner_ = nullptr;
  int index_ = -1;  // place in the owner's array
  int id_ = 0;
  int kind_ = 0;
  std::string name_;
  CZTreeItem treeItem_ = nullptr;
  CZNodeDocument* document_ = nullptr;
  std::string fileName_;
  CZVRKNode* parent_ = nullptr;
  int parentId_ = 0;
  int modified_ = 0;
  int order_ = 0;
  int nameSuffix_ = 0;
  int expanded_ = 1;
  int searchMark_ = 0;
  int treePosition_ = -1;
};

class CZVRKNodeArray {
 public:
  CZVRKNodeArray() = default;
  // Tells the listener it goes before a node does.
  ~CZVRKNodeArray();
  CZVRKNodeArray(const CZVRKNodeArray&) = delete;
  CZVRKNodeArray& operator=(const CZVRKNodeArray&) = delete;

  // Appends the given node (taking ownership) or a new one; marks it and
  // the array modified.
  CZVRKNode* NewNode(CZVRKNode* node = nullptr);
  // A new node with a name made unique among the nodes of its kind.
  CZVRKNode* AddNode(int kind, const std::string& name, int id, int parentId);
  int IndexOf(const CZVRKNode* node) const;
  CZVRKNode* FindById(int id) const;
  CZVRKNode* FindByKind(int kind) const;
  CZVRKNode* FindByTreeItem(CZTreeItem item) const;
  int HasChildren(const CZVRKNode* node) const;
  // Every node whose parent id is `parentId`, in array order.
  std::vector<CZVRKNode*> NodesWithParentId(int parentId) const;
  // Each parent id that some node names, with the nodes that name it.
  template <typename Visit>
  void ForEachParentId(Visit visit) const {
    for (const auto& [parentId, children] : byParent_) visit(parentId, children);
  }
  // The same in no particular order, for callers that sort them anyway.
  template <typename Visit>
  void ForEachWithParentId(int parentId, Visit visit) const {
    auto children = byParent_.find(parentId);
    if (children == byParent_.end()) return;
    for (CZVRKNode* n : children->second) visit(n);
  }
  // The lowest id from 1 up that no node has and that is not reserved.
  int GetNextId() const;
  // Keeps the id from being handed out again while the project is open:
  // something may still name it (a diagram file naming a deleted table,
  // a copied diagram element), and a new node under that id would be
  // taken for the object it named.
  void ReserveId(int id);
  // The highest name suffix of the nodes of the kind named `name` or
  // `name` followed by "~" and anything, -1 for none; from the index of
  // names, in the same time however many nodes there are.
  int GetMaxNameSuffix(int kind, const std::string& name) const;
  // How many nodes the array's searches have looked at (a pass over the
  // list counts each node): the work counted for the tests that hold a long
  // edit (a list pasted line by line, each line a node) to the same cost
  // for every line.
  uint64_t GetNodeReads() const { return nodeReads_; }
  // Every node of that name, of any kind, in no particular order (from the
  // index of names).
  const std::vector<CZVRKNode*>& NodesNamed(const std::string& name) const;
  CZVRKNode* CopyNodeUnder(const CZVRKNode* node, CZVRKNode* newParent);
  std::string MakeFileName(const CZVRKNode* node) const;
  int CreateDefaultTree();
  void AddMissingRoots();
  int LinkParents();
  void ClearModified();
  void ClearSearchMarks();
  void SortByTreePosition();

  // The node list record of the project file.
  int Serialize(Archive& ar);
  int SerializeV1(Archive& ar);

  int GetSize() const { return static_cast<int>(items_.size()); }
  CZVRKNode* GetAt(int i) const;
  // Removes the node from the array and deletes it; null deletes all.
  void RemoveNode(CZVRKNode* node = nullptr);
  // Takes the node out of the array without deleting it (its screen stays
  // bound), for a change that may still be undone: NewNode puts it back.
  // Null for a node of another array.
  std::unique_ptr<CZVRKNode> TakeNode(CZVRKNode* node);
  // Moves a node to another index (for callers that rebuild tree order).
  void MoveNode(int from, int to);
  // Puts the nodes in the given order; `order` holds every node once.
  void Reorder(const std::vector<CZVRKNode*>& order);
  // The same for the nodes from index `first` to the end alone: `order`
  // holds each of them once. Costs what the range holds.
  void ReorderFrom(int first, const std::vector<CZVRKNode*>& order);

  int GetModified() const { return modified_; }
  void SetModified(int v) { modified_ = v; }
  int GetCount() const { return count_; }

  // The one listener (null: none), told of every change a view shows. It
  // may read the array while it is told, but not change it.
  void SetListener(CZNodeListListener* listener) { listener_ = listener; }
  CZNodeListListener* GetListener() const { return listener_; }
  // Grows with every change the listener is told of, batched or not.
  unsigned long GetRevision() const { return revision_; }

  // Holds the listener's news while it lives (they nest): an operation of
  // many steps is told once, when the outermost batch ends, and never in a
  // half-done state. A null array is allowed and does nothing.
  class ChangeBatch {
   public:
    explicit ChangeBatch(CZVRKNodeArray* nodes);
    ~ChangeBatch();
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

   private:
    CZVRKNodeArray* nodes_;
  };

  // True while the array is known to be in tree order: set by whoever put
  // it so, cleared by every change that can move a node in the tree (a node
  // added or removed, an id, parent id, kind or order changed, the array
  // reordered). Lets an operation that changed one branch re-sort that
  // branch alone. Never set while two nodes share an id: which of them has
  // the children depends on the array order, so sorting can change the tree.
  bool IsInTreeOrder() const { return treeOrdered_; }
  void MarkInTreeOrder() { treeOrdered_ = sharedIds_ == 0; }

 private:
  friend class CZVRKNode;
  // Index upkeep: the node's id or parent id changes from `from` to `to`.
  void IdChanging(CZVRKNode* node, int from, int to);
  void ParentIdChanging(CZVRKNode* node, int from, int to);
  // Adds (count 1) or takes out (-1) the node's name, kind and suffix in
  // the index of names: before and after each change of one of them.
  void IndexName(const CZVRKNode* node, int count);
  void Adopt(CZVRKNode* node);
  void Release(CZVRKNode* node);
  void RenumberIndexes(size_t from);
  // A change a view shows is complete; renamed: the node, when its name is
  // all that changed.
  void Changed(CZVRKNode* renamed = nullptr);
  void Tell(CZVRKNode* renamed);

  std::vector<std::unique_ptr<CZVRKNode>> items_;
  // Nodes by id (a damaged file may give two nodes one id: the first in
  // array order counts, as a scan would find it) and by parent id. They
  // make finding a node or the children of a parent cost the same at any
  // project size.
  std::unordered_map<int, std::vector<CZVRKNode*>> byId_;
  std::unordered_map<int, std::unordered_set<CZVRKNode*>> byParent_;
  // The name suffixes by kind and name: a node is under its whole name and
  // under every beginning of it that a "~" follows (byte by byte, as the
  // names are compared), each suffix with the count of nodes that have it.
  std::unordered_map<std::string, std::map<int, int>> suffixes_;
  std::unordered_map<std::string, std::vector<CZVRKNode*>> named_;
  mutable uint64_t nodeReads_ = 0;
  // Every id below it is in use or reserved.
  mutable int freeIdHint_ = 1;
  std::unordered_set<int> reserved_;
  int modified_ = 0;
  int count_ = 0;
  bool treeOrdered_ = false;
  int sharedIds_ = 0;  // nodes whose id an earlier node has already
  CZNodeListListener* listener_ = nullptr;
  unsigned long revision_ = 0;
  int batchDepth_ = 0;
  bool pending_ = false;  // a change not told yet
  bool telling_ = false;
};
