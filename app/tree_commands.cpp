/*
 * Decides from node kinds where a new object goes, which sub-folder fits a branch, and which nodes
 * copy, move and delete act on, without changing a node.
 */
#include "app/tree_commands.h"

#include "app/command_ids.h"

CZVRKNode* NewObjectTarget(const CZVRKNodeArray& nodes, int command, CZVRKNode* selected) {
  // No selection becomes -1, which matches no kind below, so the branch's root is looked up.
  int kind = selected ? selected->GetKind() : -1;
  switch (command) {
    case IDA_TBL_NEW:
      if ((kind >= 4 && kind <= 8) || kind == 18) return selected;
      return nodes.FindByKind(NODE_TBL_ROOT);
    case IDA_ER_NEW:
      if (kind == NODE_ER_ROOT || kind == NODE_ER_FOLDER) return selected;
      if (kind == NODE_ER) {
        // A new diagram goes beside the selected one, under its parent; with parent id 0 or an
        // unknown parent the selected node itself is the answer.
        CZVRKNode* parent = selected->GetParentId() ? nodes.FindById(selected->GetParentId()) : nullptr;
        return parent ? parent : selected;
      }
      return nodes.FindByKind(NODE_ER_ROOT);
    case IDA_CODE_NEW:
      if (kind == NODE_CODE_GEN || kind == NODE_CODE_FOLDER) return selected;
      return nodes.FindByKind(NODE_CODE_GEN);
    default:
      return nullptr;
  }
}

bool FolderForKind(int kind, int* folderKind, std::string* folderName) {
  if (kind >= 1 && kind <= 3) {
    *folderKind = NODE_ER_FOLDER;
    *folderName = "ER図ｻﾌﾞﾌｫﾙﾀﾞ";
  } else if ((kind >= 4 && kind <= 8) || kind == 18) {
    *folderKind = NODE_TBL_FOLDER;
    *folderName = "TBLｻﾌﾞﾌｫﾙﾀﾞ";
  } else if (kind >= 14 && kind <= 17) {
    *folderKind = NODE_CODE_FOLDER;
    *folderName = "CODE ｻﾌﾞﾌｫﾙﾀﾞ";
  } else {
    // Both outputs stay untouched here, so read them only after true.
    return false;
  }
  return true;
}

bool CopyActsOn(int kind) { return kind == NODE_ER || kind == NODE_TBL || kind == NODE_CODE; }

bool MoveActsOn(int kind) {
  switch (kind) {
    case 2: case 3: case 5: case 7: case 11: case 12: case 13: case 15: case 16: case 17:
      return true;
    default:
      return false;
  }
}

// A kind added to MoveActsOn becomes deletable as well.
bool DeleteActsOn(int kind) { return MoveActsOn(kind) || kind == NODE_HISTORY_PULL; }
