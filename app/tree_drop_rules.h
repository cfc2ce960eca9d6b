// Dragging a branch of the project tree onto another node: which kinds may
// be dragged, where each may be dropped, where the branch lands, and the
// copy or move of the nodes. The model objects of copied table definitions
// and code tables are copied by the project (BranchObjectCopier).
#pragma once

#include <vector>

#include "model/project_nodes.h"

// Only ER folders and diagrams, table folders and definitions, code folders
// and code tables may be dragged.
bool CanDragKind(int kind);
// Whether a node of the source kind may be dropped on the target kind.
bool CanDropOn(int sourceKind, int targetKind);

// The keys held when the button was released. Only Ctrl alone copies;
// Ctrl with Shift (or another button held) moves.
struct DropKeys {
  bool ctrl = false;
  bool shift = false;
  bool otherButton = false;
};
bool DropCopies(const DropKeys& keys);

// Where a branch dropped on the target lands: under `parent`, at index
// `position` of the parent's children in display order (the dragged node
// still counted where it stands).
struct DropPlace {
  CZVRKNode* parent = nullptr;
  int position = 0;
};
// False when the drop is refused: no source or target, the target is the
// source or lies below it, or the kinds do not fit.
bool PlanDrop(const CZVRKNodeArray& nodes, const CZVRKNode* source, const CZVRKNode* target, DropPlace* place);

// Copies the model object of a copied node; the project implements it.
class BranchObjectCopier {
 public:
  virtual ~BranchObjectCopier() = default;
  // A table definition node (kind 7) was copied.
  virtual void CopyTableObject(CZVRKNode* from, CZVRKNode* to) = 0;
  // A code table node (kind 17) was copied.
  virtual void CopyCodeTableObject(CZVRKNode* from, CZVRKNode* to) = 0;
};

struct DropOutcome {
  bool done = false;
  CZVRKNode* parent = nullptr;  // the new parent
  CZVRKNode* branch = nullptr;  // the moved node, or the copy of it
  // The update hints to send, in order: 20 per copied table definition,
  // 26 per copied code table, then 0.
  std::vector<int> hints;
};

// Carries out the drop on the nodes: the branch is moved (or copied, with
// every node below it) to its new place, the new parent's children are
// renumbered 0, 1, 2, ... in their new order, the moved or copied nodes are
// marked modified and the array is put in tree order. A refused drop
// changes nothing.
DropOutcome DropBranch(CZVRKNodeArray& nodes, CZVRKNode* source, CZVRKNode* target, bool copy,
                       BranchObjectCopier* copier);
