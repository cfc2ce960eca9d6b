// Renaming a node in place in the project tree: which kinds may be renamed
// there, and whether a new label is taken.
#pragma once

#include <string>
#include <vector>

#include "model/project_nodes.h"

struct LabelEditStart {
  bool allowed = false;
  std::string message;  // shown when not empty
};
// Whether editing the label of a node of that kind may begin; kind -1
// stands for an item without a node. Table definitions are refused without
// a message (they are named through the table-name dialog).
LabelEditStart CheckLabelEditStart(int kind);

struct LabelEditEnd {
  bool accepted = false;
  // One message for every other node that already has the name.
  std::vector<std::string> messages;
};
// Whether `text` becomes the label of `node`: not empty, and no other node
// of any kind has exactly that name (the node's own name is fine).
LabelEditEnd CheckLabelEditEnd(const CZVRKNodeArray& nodes, const CZVRKNode* node, const std::string& text);
