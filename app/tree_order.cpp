#include "app/tree_order.h"

#include <algorithm>

int CompareSortKeys(const CZVRKNode& a, const CZVRKNode& b) {
  const int x = a.GetSortKey(), y = b.GetSortKey();
  return x < y ? -1 : (x > y ? 1 : 0);
}

CZVRKNode* DisplayParent(const CZVRKNodeArray& nodes, const CZVRKNode& node) {
  if (node.GetParentId() == 0) return nullptr;
  CZVRKNode* parent = nodes.FindById(node.GetParentId());
  return parent == &node ? nullptr : parent;
}

std::vector<CZVRKNode*> ChildrenInDisplayOrder(const CZVRKNodeArray& nodes, const CZVRKNode* parent) {
  struct Entry {
    int key;
    int index;
    CZVRKNode* node;
  };
  // Reused from call to call: a parent of thousands of children would
  // otherwise take and give back a large block each time.
  static thread_local std::vector<Entry> entries;
  entries.clear();
  auto add = [&](CZVRKNode* n) {
    entries.push_back({n->GetSortKey(), nodes.IndexOf(n), n});
  };
  if (parent != nullptr) {
    // The nodes that name the parent's id are its children, unless another
    // node of that id stands first (a damaged file) or one names itself.
    if (!nodes.HasChildren(parent) || nodes.FindById(parent->GetId()) != parent) return {};
    nodes.ForEachWithParentId(parent->GetId(), [&](CZVRKNode* n) {
      if (n != parent) add(n);
    });
  } else {
    // Top nodes name no parent, a parent that is not there, or themselves;
    // one look per parent id finds them.
    nodes.ForEachParentId([&](int parentId, const auto& named) {
      CZVRKNode* p = parentId == 0 ? nullptr : nodes.FindById(parentId);
      if (p == nullptr) {
        for (CZVRKNode* n : named) add(n);
      } else if (named.count(p)) {
        add(p);
      }
    });
  }
  // By key, equal keys in array order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.index < b.index;
  });
  std::vector<CZVRKNode*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.node);
  return out;
}

namespace {

// Marks by array index, so that a walk visits each node once even where
// parents form a cycle.
class Visited {
 public:
  explicit Visited(const CZVRKNodeArray& nodes) : nodes_(nodes), seen_(static_cast<size_t>(nodes.GetSize()), 0) {}
  // True the first time a node is given.
  bool First(const CZVRKNode* node) {
    const int i = nodes_.IndexOf(node);
    if (i < 0) return false;
    if (seen_[static_cast<size_t>(i)]) return false;
    seen_[static_cast<size_t>(i)] = 1;
    return true;
  }

 private:
  const CZVRKNodeArray& nodes_;
  std::vector<char> seen_;
};

void CollectPreorder(const CZVRKNodeArray& nodes, const CZVRKNode* parent, Visited& seen,
                     std::vector<CZVRKNode*>& out) {
  for (CZVRKNode* child : ChildrenInDisplayOrder(nodes, parent)) {
    if (!seen.First(child)) continue;
    out.push_back(child);
    CollectPreorder(nodes, child, seen, out);
  }
}

}  // namespace

std::vector<CZVRKNode*> NodesInTreeOrder(const CZVRKNodeArray& nodes) {
  std::vector<CZVRKNode*> out;
  out.reserve(static_cast<size_t>(nodes.GetSize()));
  Visited seen(nodes);
  CollectPreorder(nodes, nullptr, seen, out);
  return out;
}

bool IsInBranch(const CZVRKNodeArray& nodes, const CZVRKNode* branch, const CZVRKNode* node) {
  if (branch == nullptr) return false;
  // Walk up from the node; the step limit guards against parent cycles.
  for (int steps = 0; node != nullptr && steps <= nodes.GetSize(); ++steps) {
    if (node == branch) return true;
    node = DisplayParent(nodes, *node);
  }
  return false;
}

namespace {

void Renumber(const CZVRKNodeArray& nodes, const std::vector<CZVRKNode*>& children, Visited& seen) {
  int order = 0;
  for (CZVRKNode* child : children) {
    child->SetOrder(order++);
    if (seen.First(child)) Renumber(nodes, ChildrenInDisplayOrder(nodes, child), seen);
  }
}

}  // namespace

void RenumberInOrder(const CZVRKNodeArray& nodes, const std::vector<CZVRKNode*>& children) {
  Visited seen(nodes);
  Renumber(nodes, children, seen);
}

void PutNodesInTreeOrder(CZVRKNodeArray& nodes) {
  std::vector<CZVRKNode*> order = NodesInTreeOrder(nodes);
  // Nodes outside the tree (parent cycles) keep their place at the end.
  for (int i = 0; i < nodes.GetSize(); ++i) nodes.GetAt(i)->SetTreePosition(1000000 + i);
  int position = 0;
  for (CZVRKNode* n : order) n->SetTreePosition(++position);
  for (int i = 0; i < nodes.GetSize(); ++i)
    if (nodes.GetAt(i)->GetTreePosition() > position) order.push_back(nodes.GetAt(i));
  nodes.Reorder(order);
  nodes.MarkInTreeOrder();
}

namespace {

// True when the walk from the top of the tree reaches `node`: its parents
// lead up to a top node without a cycle.
bool InTree(const CZVRKNodeArray& nodes, const CZVRKNode* node) {
  for (int steps = 0; steps <= nodes.GetSize(); ++steps) {
    const CZVRKNode* parent = DisplayParent(nodes, *node);
    if (parent == nullptr) return true;
    node = parent;
  }
  return false;
}

}  // namespace

void PutBranchInTreeOrder(CZVRKNodeArray& nodes, CZVRKNode* parent, bool wasInTreeOrder) {
  if (!wasInTreeOrder || parent == nullptr || nodes.IndexOf(parent) < 0 || !InTree(nodes, parent)) {
    PutNodesInTreeOrder(nodes);
    return;
  }
  std::vector<CZVRKNode*> branch{parent};
  Visited seen(nodes);
  seen.First(parent);
  CollectPreorder(nodes, parent, seen, branch);
  // In tree order a branch starts at its parent: no node of it stands
  // before the parent. Only the nodes from the parent on move.
  const int at = nodes.IndexOf(parent);
  const size_t tail = static_cast<size_t>(nodes.GetSize() - at);
  std::vector<char> inBranch(tail, 0);
  for (CZVRKNode* n : branch) {
    if (nodes.IndexOf(n) < at) {
      PutNodesInTreeOrder(nodes);
      return;
    }
    inBranch[static_cast<size_t>(nodes.IndexOf(n) - at)] = 1;
  }
  std::vector<CZVRKNode*> order = std::move(branch);
  order.reserve(tail);
  for (size_t i = 0; i < tail; ++i)
    if (!inBranch[i]) order.push_back(nodes.GetAt(at + static_cast<int>(i)));
  nodes.ReorderFrom(at, order);
  nodes.MarkInTreeOrder();
}
