#include "app/tree_order.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/cp932.h"

std::string SortKeyText(const CZVRKNode& node) { return cp932::Format("%03d", node.GetSortKey()); }

CZVRKNode* DisplayParent(const CZVRKNodeArray& nodes, const CZVRKNode& node) {
  if (node.GetParentId() == 0) return nullptr;
  CZVRKNode* parent = nodes.FindById(node.GetParentId());
  return parent == &node ? nullptr : parent;
}

std::vector<CZVRKNode*> ChildrenInDisplayOrder(const CZVRKNodeArray& nodes, const CZVRKNode* parent) {
  struct Entry {
    std::string key;
    CZVRKNode* node;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < nodes.GetSize(); ++i) {
    CZVRKNode* n = nodes.GetAt(i);
    if (n != nullptr && DisplayParent(nodes, *n) == parent) entries.push_back({SortKeyText(*n), n});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::strcmp(a.key.c_str(), b.key.c_str()) < 0;
  });
  std::vector<CZVRKNode*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.node);
  return out;
}

namespace {

void CollectPreorder(const CZVRKNodeArray& nodes, const CZVRKNode* parent, std::set<const CZVRKNode*>& seen,
                     std::vector<CZVRKNode*>& out) {
  for (CZVRKNode* child : ChildrenInDisplayOrder(nodes, parent)) {
    if (!seen.insert(child).second) continue;
    out.push_back(child);
    CollectPreorder(nodes, child, seen, out);
  }
}

}  // namespace

std::vector<CZVRKNode*> NodesInTreeOrder(const CZVRKNodeArray& nodes) {
  std::vector<CZVRKNode*> out;
  std::set<const CZVRKNode*> seen;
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

void Renumber(const CZVRKNodeArray& nodes, const std::vector<CZVRKNode*>& children,
              std::set<const CZVRKNode*>& seen) {
  int order = 0;
  for (CZVRKNode* child : children) {
    child->SetOrder(order++);
    if (seen.insert(child).second) Renumber(nodes, ChildrenInDisplayOrder(nodes, child), seen);
  }
}

}  // namespace

void RenumberInOrder(const CZVRKNodeArray& nodes, const std::vector<CZVRKNode*>& children) {
  std::set<const CZVRKNode*> seen;
  Renumber(nodes, children, seen);
}

void PutNodesInTreeOrder(CZVRKNodeArray& nodes) {
  std::vector<CZVRKNode*> order = NodesInTreeOrder(nodes);
  // Nodes outside the tree (parent cycles) keep their place at the end.
  for (int i = 0; i < nodes.GetSize(); ++i) nodes.GetAt(i)->SetTreePosition(1000000 + i);
  int position = 0;
  for (CZVRKNode* n : order) n->SetTreePosition(++position);
  nodes.SortByTreePosition();
}
