// The order of the project tree as the tree shows it. Siblings are sorted
// by their sort key as a number, so that the change history (99998) and
// the history extract (99999) stand last. (Compared as texts written
// "%03d", order numbers of 1000 and more would fall among the three-digit
// ones, 1000 between 100 and 101: a branch of a thousand nodes numbered
// again in the order it shows would then show another order, and nodes
// added after the last would land among the others.)
#pragma once

#include <vector>

#include "model/project_nodes.h"

// -1, 0 or 1 as `a` stands before, level with or after `b` among their
// siblings by sort key alone (the array order decides between equal keys).
int CompareSortKeys(const CZVRKNode& a, const CZVRKNode& b);

// The parent a node is shown under: the node of its parent id, or null for
// a top node (parent id 0 or a parent that is not in the array).
CZVRKNode* DisplayParent(const CZVRKNodeArray& nodes, const CZVRKNode& node);

// The children of `parent` (null: the top level) in the order the tree
// shows them; nodes with equal keys keep their array order.
std::vector<CZVRKNode*> ChildrenInDisplayOrder(const CZVRKNodeArray& nodes, const CZVRKNode* parent);

// Every node in the tree's pre-order (a parent before its children,
// siblings in display order). Nodes caught in a parent cycle are left out.
std::vector<CZVRKNode*> NodesInTreeOrder(const CZVRKNodeArray& nodes);

// True when `node` is `branch` or lies below it.
bool IsInBranch(const CZVRKNodeArray& nodes, const CZVRKNode* branch, const CZVRKNode* node);

// Gives `children`, in that order, the order numbers 0, 1, 2, ... and each
// of their sub-trees the same in display order.
void RenumberInOrder(const CZVRKNodeArray& nodes, const std::vector<CZVRKNode*>& children);

// Numbers the nodes 1, 2, 3, ... in tree pre-order as their tree positions
// and sorts the array by them, so that it is saved in tree order.
void PutNodesInTreeOrder(CZVRKNodeArray& nodes);

// The same after a change below `parent` alone (nodes added under it, the
// order of its descendants changed) in an array that was in tree order
// before it (`wasInTreeOrder`, as IsInTreeOrder said then): only the
// branch is sorted again and moved to where the parent stands, so an
// operation costs what its branch holds, not the whole project. Falls back
// to PutNodesInTreeOrder where the array was not in tree order or the
// parent is not in the tree.
void PutBranchInTreeOrder(CZVRKNodeArray& nodes, CZVRKNode* parent, bool wasInTreeOrder);
