// Where the tree's new-object commands put their node, and which kinds the
// copy, move and delete commands act on.
#pragma once

#include <string>

#include "model/project_nodes.h"

// The node a new table definition, ER diagram or code table is added at
// (IDA_TBL_NEW, IDA_ER_NEW, IDA_CODE_NEW), from the selected node (may be
// null); null when the command adds nothing.
CZVRKNode* NewObjectTarget(const CZVRKNodeArray& nodes, int command, CZVRKNode* selected);

// The folder the folder command adds under a node of that kind:
// false when the kind gets none.
bool FolderForKind(int kind, int* folderKind, std::string* folderName);

// The kinds the handlers act on (a second check behind the enabling).
bool CopyActsOn(int kind);    // 3, 7, 17
bool MoveActsOn(int kind);    // 2, 3, 5, 7, 11, 12, 13, 15, 16, 17
bool DeleteActsOn(int kind);  // the move kinds and 18
