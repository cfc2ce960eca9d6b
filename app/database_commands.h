// The "DB操作" commands of the ribbon and the tree menus on the selected
// tree node: which database operation runs, on what. Resolving is apart
// from running so that the choice can be checked without a database.
#pragma once

#include <string>
#include <vector>

class CZVRKNode;
class CZVRKNodeArray;
class CZVRKTable;
class CZVRKTableList;
class CZDataList;
class CZDataListDBCtrl;
class CZDataTable;
class CZDataTableList;

enum class DbOperation {
  kNone,                 // the command does nothing on this node
  kNoDataTable,          // "カレントのデータテーブルが特定できません。"
  kCreateTable,          // table
  kCreateTables,         // tables
  kCreateDataSetTables,  // set
  kDropTables,           // tables
  kDropDataSetTables,    // set
  kDeleteTableData,      // table
  kDeleteTablesData,     // tables
  kDeleteDataSetData,    // set
  kInsertTableData,      // dataTable
  kInsertDataSetData,    // set
};

struct DbCommandTarget {
  DbOperation operation = DbOperation::kNone;
  CZVRKTable* table = nullptr;
  std::vector<CZVRKTable*> tables;  // refers to the project's tables, owns none
  CZDataTableList* set = nullptr;
  CZDataTable* dataTable = nullptr;
};

inline constexpr const char* kNoCurrentDataTable = "カレントのデータテーブルが特定できません。";

// The tables under a node, in tree order: table folders and data-tables
// nodes are entered, table nodes give their definition and data-table
// nodes the definition of their data table.
std::vector<CZVRKTable*> CollectTables(const CZVRKNodeArray& nodes, const CZVRKTableList& tables,
                                       const CZDataList& data, const CZVRKNode* node);

// What the command does on the node (null: nothing).
DbCommandTarget ResolveDbCommand(int command, const CZVRKNode* node, const CZVRKNodeArray& nodes,
                                 CZVRKTableList& tables, const CZDataList& data);

// Runs it; the operation reports to the user itself. 1 or 0 as the
// operation gave.
int RunDbCommand(CZDataListDBCtrl& db, const DbCommandTarget& target);

// True for the eight table and data commands.
bool IsDbOperationCommand(int command);
