/*
 * Translates a database command and the selected tree node into an operation with its target, then
 * runs that operation. ResolveDbCommand picks the operation and fills the field of DbCommandTarget
 * that goes with it, gathering tables from the tree or the table list where several are meant.
 * RunDbCommand reads that same field, so the two switches have to agree on which field belongs to
 * which operation. The target only points into the project's models and must be used before they
 * change.
 */
#include "app/database_commands.h"

#include "app/command_ids.h"
#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts.h"

namespace {

// Walks the subtree depth first by scanning the whole node array for children at each level, so
// siblings come out in array order. The parent itself is not collected. Parent ids must not form a
// cycle, or the recursion would not end.
void Collect(const CZVRKNodeArray& nodes, const CZVRKTableList& tables, const CZDataList& data,
             const CZVRKNode* parent, std::vector<CZVRKTable*>& out) {
  for (int i = 0; i < nodes.GetSize(); ++i) {
    const CZVRKNode* n = nodes.GetAt(i);
    if (!n || n->GetParentId() != parent->GetId()) continue;
    switch (n->GetKind()) {
      case NODE_TBL_FOLDER:
      case NODE_DATA_TBL_LIST:
        Collect(nodes, tables, data, n, out);
        break;
      case NODE_TBL:
        if (CZVRKTable* t = tables.FindByNode(n)) out.push_back(t);
        break;
      case NODE_DATA_TBL:
        // Duplicates are kept: two data tables with the same definition put it into the list
        // twice.
        if (CZDataTable* d = data.FindTableByNode(n); d && d->GetTable()) out.push_back(d->GetTable());
        break;
      default:
        break;
    }
  }
}

// The data set of a data-set node: the one whose node has its name.
CZDataTableList* SetOfDataSetNode(const CZDataList& data, const CZVRKNode* node) {
  for (int i = 0; i < data.GetSize(); ++i) {
    CZDataTableList* set = data.GetAt(i);
    // The match is by name and the first one wins, so two sets with equal names cannot be told
    // apart from here.
    if (set && set->GetNode() && set->GetNode()->GetName() == node->GetName()) return set;
  }
  return nullptr;
}

std::vector<CZVRKTable*> AllTables(CZVRKTableList& tables) {
  std::vector<CZVRKTable*> out;
  // Goes by the table list and not by the tree, so the order is the list's and a table without a
  // node is included.
  for (int i = 0; i < tables.GetSize(); ++i) out.push_back(tables.GetAt(i));
  return out;
}

}  // namespace

std::vector<CZVRKTable*> CollectTables(const CZVRKNodeArray& nodes, const CZVRKTableList& tables,
                                       const CZDataList& data, const CZVRKNode* node) {
  std::vector<CZVRKTable*> out;
  // Only what lies below the node is gathered; a table node passed here does not give its own
  // definition, which is why ResolveDbCommand handles NODE_TBL separately.
  if (node) Collect(nodes, tables, data, node, out);
  return out;
}

bool IsDbOperationCommand(int command) {
  switch (command) {
    case IDA_DB_TBLINS:
    case IDA_DB_TBLINS_ALL:
    case IDA_DB_TBLDEL:
    case IDA_DB_TBLDEL_ALL:
    case IDA_DB_INS:
    case IDA_DB_DEL:
    case IDA_DB_INS_ALL:
    case IDA_DB_DEL_ALL:
      return true;
    default:
      return false;
  }
}

DbCommandTarget ResolveDbCommand(int command, const CZVRKNode* node, const CZVRKNodeArray& nodes,
                                 CZVRKTableList& tables, const CZDataList& data) {
  DbCommandTarget t;
  if (!node) return t;
  const int kind = node->GetKind();
  // Looked up once for the cases below that act on a data-table node; for other kinds both
  // pointers stay null.
  CZDataTable* dataTable = kind == NODE_DATA_TBL ? data.FindTableByNode(node) : nullptr;
  CZVRKTable* dataTableDef = dataTable ? dataTable->GetTable() : nullptr;
  auto tablesOf = [&](DbOperation op) {
    // The operation is set even if no table is found: an empty folder gives kCreateTables with an
    // empty list, not kNone.
    t.operation = op;
    if (kind == NODE_TBL_ROOT || kind == NODE_TBL_LIST) {
      t.tables = AllTables(tables);
    } else {
      t.tables = CollectTables(nodes, tables, data, node);
    }
  };
  switch (command) {
    case IDA_DB_TBLINS:
    case IDA_DB_TBLINS_ALL:
      // The node's kind decides between one table and many, not the command: IDA_DB_TBLINS and
      // IDA_DB_TBLINS_ALL give the same result on the same node.
      switch (kind) {
        case NODE_TBL_ROOT:
        case NODE_TBL_LIST:
        case NODE_TBL_FOLDER:
        case NODE_DATA_SET:
          tablesOf(DbOperation::kCreateTables);
          break;
        case NODE_TBL:
          // The assignment inside the condition is intended: without a definition the operation
          // stays kNone and the command does nothing.
          if ((t.table = tables.FindByNode(node))) t.operation = DbOperation::kCreateTable;
          break;
        case NODE_DATA_TBL_LIST:
          if ((t.set = data.FindSetByNode(node))) t.operation = DbOperation::kCreateDataSetTables;
          break;
        case NODE_DATA_TBL:
          if ((t.table = dataTableDef)) t.operation = DbOperation::kCreateTable;
          break;
        default:
          break;
      }
      break;
    case IDA_DB_TBLDEL:
    case IDA_DB_TBLDEL_ALL:
      switch (kind) {
        case NODE_TBL_ROOT:
        case NODE_TBL_LIST:
        case NODE_TBL_FOLDER:
        case NODE_DATA_SET:
          tablesOf(DbOperation::kDropTables);
          break;
        case NODE_TBL:
          if (CZVRKTable* table = tables.FindByNode(node)) {
            t.operation = DbOperation::kDropTables;
            // DbOperation has no drop for a single table, so one table travels as a list of one.
            t.tables = {table};
          }
          break;
        case NODE_DATA_TBL_LIST:
          if ((t.set = data.FindSetByNode(node))) t.operation = DbOperation::kDropDataSetTables;
          break;
        case NODE_DATA_TBL:
          if (dataTableDef) {
            t.operation = DbOperation::kDropTables;
            t.tables = {dataTableDef};
          }
          break;
        default:
          break;
      }
      break;
    case IDA_DB_INS:
      if (kind == NODE_DATA_TBL) {
        t.dataTable = dataTable;
        // A data-table node without its data table gives kNoDataTable, which tells the user; on
        // other kinds the operation stays kNone and nothing is said.
        t.operation = dataTable ? DbOperation::kInsertTableData : DbOperation::kNoDataTable;
      }
      break;
    case IDA_DB_DEL:
      if (kind == NODE_DATA_TBL) {
        t.table = dataTableDef;
        t.operation = dataTable ? DbOperation::kDeleteTableData : DbOperation::kNoDataTable;
      } else if (kind == NODE_TBL) {
        // Enabled on table nodes too: empties the node's table.
        if ((t.table = tables.FindByNode(node))) t.operation = DbOperation::kDeleteTableData;
      }
      break;
    case IDA_DB_INS_ALL:
    case IDA_DB_DEL_ALL: {
      const bool insert = command == IDA_DB_INS_ALL;
      if (kind == NODE_DATA_TBL_LIST || kind == NODE_DATA_SET) {
        // The two kinds need different lookups: a data-tables node is found directly as the set's
        // node, a data-set node only through the shared name.
        t.set = kind == NODE_DATA_TBL_LIST ? data.FindSetByNode(node) : SetOfDataSetNode(data, node);
        t.operation = !t.set   ? DbOperation::kNoDataTable
                      : insert ? DbOperation::kInsertDataSetData
                               : DbOperation::kDeleteDataSetData;
      } else if (!insert && (kind == NODE_TBL_ROOT || kind == NODE_TBL_LIST || kind == NODE_TBL_FOLDER)) {
        // Enabled on the table kinds too: empties their tables.
        tablesOf(DbOperation::kDeleteTablesData);
      }
      break;
    }
    default:
      break;
  }
  return t;
}

int RunDbCommand(CZDataListDBCtrl& db, const DbCommandTarget& t) {
  // The switch has no default, so a compiler can warn when a new DbOperation is not handled here.
  switch (t.operation) {
    case DbOperation::kNone: return 0;
    case DbOperation::kNoDataTable:
      Prompts().Message(kNoCurrentDataTable);
      return 0;
    case DbOperation::kCreateTable: return db.CreateTable(t.table);
    case DbOperation::kCreateTables: return db.CreateTables(t.tables);
    case DbOperation::kCreateDataSetTables: return db.CreateDataSetTables(t.set);
    case DbOperation::kDropTables: return db.DropTables(t.tables);
    case DbOperation::kDropDataSetTables: return db.DropDataSetTables(t.set);
    case DbOperation::kDeleteTableData: return db.DeleteTableData(t.table);
    case DbOperation::kDeleteTablesData: return db.DeleteTablesData(t.tables);
    case DbOperation::kDeleteDataSetData: return db.DeleteDataSetData(t.set);
    case DbOperation::kInsertTableData: return db.InsertTableData(t.dataTable);
    case DbOperation::kInsertDataSetData: return db.InsertDataSetData(t.set);
  }
  return 0;
}
