/*
 * Decides where a dragged tree branch may land, then moves or copies it there. DropBranch asks
 * PlanDrop for the new parent and an index among its children, changes the nodes, then renumbers
 * the children and reorders the array. PlanDrop only reads the nodes, so a refused drop leaves
 * them as they were. CopySubtree does the copying and collects update hints, while model objects
 * are left to the copier. Positions are counted in the display order of app/tree_order.h, not in
 * array order.
 */
#include "app/tree_drop_rules.h"

#include <algorithm>

#include "app/tree_order.h"

namespace {

bool IsErKind(int k) { return k >= 1 && k <= 3; }
bool IsTableTargetKind(int k) { return (k >= 4 && k <= 8) || k == 18; }
bool IsCodeKind(int k) { return k >= 14 && k <= 17; }

int IndexIn(const std::vector<CZVRKNode*>& list, const CZVRKNode* node) {
  auto it = std::find(list.begin(), list.end(), node);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Copies `from` and everything below it under `newParent`; returns the copy.
CZVRKNode* CopySubtree(CZVRKNodeArray& nodes, CZVRKNode* from, CZVRKNode* newParent, BranchObjectCopier* copier,
                       std::vector<int>& hints) {
  // The children are listed before anything is added, so that the copy
  // never meets its own new nodes.
  std::vector<CZVRKNode*> children = ChildrenInDisplayOrder(nodes, from);
  CZVRKNode* copy = nodes.CopyNodeUnder(from, newParent);
  if (copy == nullptr) return nullptr;
  copy->SetOrder(from->GetOrder());
  if (from->GetKind() == NODE_TBL) {
    // Without a copier only the node is copied, yet the hint is still recorded.
    if (copier) copier->CopyTableObject(from, copy);
    hints.push_back(20);
  } else if (from->GetKind() == NODE_CODE) {
    if (copier) copier->CopyCodeTableObject(from, copy);
    hints.push_back(26);
  }
  for (CZVRKNode* child : children) CopySubtree(nodes, child, copy, copier, hints);
  return copy;
}

}  // namespace

bool CanDragKind(int kind) {
  return kind == NODE_ER_FOLDER || kind == NODE_ER || kind == NODE_TBL_FOLDER || kind == NODE_TBL ||
         kind == NODE_CODE_FOLDER || kind == NODE_CODE;
}

bool CanDropOn(int sourceKind, int targetKind) {
  switch (sourceKind) {
    case NODE_ER_FOLDER:
    case NODE_ER:
      return IsErKind(targetKind);
    case NODE_TBL_FOLDER:
    case NODE_TBL:
      return IsTableTargetKind(targetKind);
    case NODE_CODE_FOLDER:
    case NODE_CODE:
      return IsCodeKind(targetKind);
    default:
      return false;
  }
}

bool DropCopies(const DropKeys& keys) { return keys.ctrl && !keys.shift && !keys.otherButton; }

bool PlanDrop(const CZVRKNodeArray& nodes, const CZVRKNode* source, const CZVRKNode* target, DropPlace* place) {
  if (source == nullptr || target == nullptr) return false;
  // Landing inside its own branch would make the source its own ancestor and cut the branch off
  // from the tree.
  if (IsInBranch(nodes, source, target)) return false;
  if (!CanDragKind(source->GetKind()) || !CanDropOn(source->GetKind(), target->GetKind())) return false;
  CZVRKNode* self = nodes.FindById(target->GetId());
  if (self != target) return false;  // not a node of this array
  CZVRKNode* parent = nullptr;
  int position = 0;
  switch (target->GetKind()) {
    case NODE_ER_ROOT:
    case NODE_ER_FOLDER:
    case NODE_TBL_FOLDER:
    case NODE_CODE_GEN:
    case NODE_CODE_FOLDER:
      parent = self;
      position = static_cast<int>(ChildrenInDisplayOrder(nodes, parent).size());
      break;
    case NODE_TBL_ROOT: {
      // Before the change history, so that it stays behind the tables.
      parent = self;
      std::vector<CZVRKNode*> children = ChildrenInDisplayOrder(nodes, parent);
      position = static_cast<int>(children.size());
      for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->GetKind() == NODE_HISTORY) {
          position = static_cast<int>(i);
          break;
        }
      }
      break;
    }
    case NODE_ER:
    case NODE_TBL:
    case NODE_CODE:
    case NODE_TBL_LIST:
    case NODE_CODE_LIST:
    case NODE_HISTORY:
    case NODE_HISTORY_PULL: {
      parent = DisplayParent(nodes, *self);
      // A top node has no parent to land under, so nothing can be dropped beside it.
      if (parent == nullptr) return false;
      std::vector<CZVRKNode*> siblings = ChildrenInDisplayOrder(nodes, parent);
      int at = IndexIn(siblings, self);
      if (target->GetKind() == NODE_TBL_LIST || target->GetKind() == NODE_CODE_LIST) {
        // Behind the list node, so that it stays in front of what is dropped.
        position = at + 1;
      } else if (target->GetKind() == NODE_HISTORY || target->GetKind() == NODE_HISTORY_PULL) {
        position = at > 0 ? at : static_cast<int>(siblings.size());
      } else {
        position = at;
      }
      break;
    }
    default:
      return false;
  }
  if (place) {
    place->parent = parent;
    place->position = position;
  }
  return true;
}

DropOutcome DropBranch(CZVRKNodeArray& nodes, CZVRKNode* source, CZVRKNode* target, bool copy,
                       BranchObjectCopier* copier) {
  DropOutcome out;
  DropPlace place;
  if (!PlanDrop(nodes, source, target, &place)) return out;
  // The new parent's children as the tree shows them, with a gap at the
  // landing place; the dragged node leaves its old place when it moves.
  std::vector<CZVRKNode*> siblings = ChildrenInDisplayOrder(nodes, place.parent);
  // The null marks the place while the dragged node is still counted. With children A, B, C, D and
  // A dropped on C, position is 2: the list becomes A, B, null, C, D, then B, null, C, D, and at
  // last B, A, C, D. Removing A first would make index 2 point behind C.
  siblings.insert(siblings.begin() + place.position, nullptr);
  CZVRKNode* branch = nullptr;
  if (copy) {
    // The sibling list was taken before copying, so the copy enters it only through the gap.
    branch = CopySubtree(nodes, source, place.parent, copier, out.hints);
    if (branch == nullptr) return out;
  } else {
    branch = source;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), source), siblings.end());
    // The tree functions find children by parent id, so the id must change along with the pointer.
    source->SetParent(place.parent);
    source->SetParentId(place.parent->GetId());
    source->SetModified(1);
    nodes.SetModified(1);
  }
  std::replace(siblings.begin(), siblings.end(), static_cast<CZVRKNode*>(nullptr), branch);
  // Numbering comes first, because the array is then sorted by the display order these numbers
  // settle.
  RenumberInOrder(nodes, siblings);
  PutNodesInTreeOrder(nodes);
  out.done = true;
  out.parent = place.parent;
  out.branch = branch;
  out.hints.push_back(0);
  return out;
}
