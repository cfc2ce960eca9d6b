#include "app/tree_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <charconv>

#include "platform/cp932.h"

std::string SortKeyText(const CZVRKNode& node) { return cp932::Format("%03d", node.GetSortKey()); }

namespace {

// The sort key text of SortKeyText written into a small buffer: the tree
// sorts thousands of siblings, and a string per node would cost more than
// the sorting.
struct KeyText {
  char text[16];
};

KeyText MakeKeyText(int key) {
  KeyText out{};
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, key);
  (void)ec;
  const size_t len = static_cast<size_t>(end - digits);
  const size_t sign = key < 0 ? 1 : 0;
  // "%03d": zeros after the sign up to three characters in all.
  const size_t pad = len < 3 ? 3 - len : 0;
  size_t p = 0;
  if (sign) out.text[p++] = '-';
  for (size_t i = 0; i < pad; ++i) out.text[p++] = '0';
  std::memcpy(out.text + p, digits + sign, len - sign);
  out.text[p + len - sign] = '\0';
  return out;
}

}  // namespace

CZVRKNode* DisplayParent(const CZVRKNodeArray& nodes, const CZVRKNode& node) {
  if (node.GetParentId() == 0) return nullptr;
  CZVRKNode* parent = nodes.FindById(node.GetParentId());
  return parent == &node ? nullptr : parent;
}

std::vector<CZVRKNode*> ChildrenInDisplayOrder(const CZVRKNodeArray& nodes, const CZVRKNode* parent) {
  struct Entry {
    // The key text's first eight bytes, big-endian, so that comparing the
    // numbers compares the texts; keys of more than eight characters are
    // compared as whole texts where these bytes agree.
    uint64_t packed;
    int key;
    int index;
    CZVRKNode* node;
  };
  auto pack = [](const KeyText& t) {
    uint64_t packed = 0;
    for (int i = 0; i < 8; ++i) packed = (packed << 8) | static_cast<unsigned char>(t.text[i]);
    return packed;
  };
  // Reused from call to call: a parent of thousands of children would
  // otherwise take and give back a large block each time.
  static thread_local std::vector<Entry> entries;
  entries.clear();
  auto add = [&](CZVRKNode* n) {
    const int key = n->GetSortKey();
    entries.push_back({pack(MakeKeyText(key)), key, nodes.IndexOf(n), n});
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
  // By key text, equal keys in array order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.packed != b.packed) return a.packed < b.packed;
    if (a.key != b.key) return std::strcmp(MakeKeyText(a.key).text, MakeKeyText(b.key).text) < 0;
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
