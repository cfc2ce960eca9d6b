// The numbering walks the tree view runs after it rebuilt itself: table
// definitions get sort numbers 1, 2, 3, ... and code tables numbers in the
// order the tree shows them.
#pragma once

#include "model/project_nodes.h"

class CZVRKTableList;
class CZCode_List;
class CZDataList;

// From the first table root, through table folders at any depth: every
// table definition node whose table exists gets the next sort number. The
// table list itself is not re-sorted. Nothing without a table root.
void NumberTables(const CZVRKNodeArray& nodes, CZVRKTableList& tables);

// From the first code root, through code folders: every code table node's
// code table gets the next number; then the code list is sorted by number
// and renumbered. Nothing without a code root.
void NumberCodeTables(const CZVRKNodeArray& nodes, CZCode_List& codes);

// Before the tree is rebuilt: every data table node bound to a table
// definition takes the table's label when its name differs.
void RefreshDataTableNodeNames(CZDataList& data);

// Which numbering an update hint asks for (the tree view's rules).
bool HintNumbersTables(int hint);      // 0 to 5
bool HintNumbersCodeTables(int hint);  // 0, 1, 2, 23 to 25

// The numberings the hint asks for, after the tree has shown the nodes:
// the tables (when given), then the code tables (when given).
void NumberAfterHint(int hint, const CZVRKNodeArray& nodes, CZVRKTableList* tables, CZCode_List* codes);
