// Which database operation a "DB操作" command runs on which tree node.
#include "app/database_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "app/command_ids.h"
#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"

namespace {

// Table root > folder F > T1; table root > list L > T2; table root > T0
// (a node without its definition); data list > set S > data tables S >
// D1 (of T2), D2 (unbound); data list > set Orphan (no data set).
class Project {
 public:
  // Ids are given by hand because SetNode and the expected texts rely on them: 8 is the data
  // tables node, 9 and 10 are D1 and D2. The incomplete cases come from steps left out: T0 gets no
  // table, D2 no SetTable and Orphan no data tables node.
  Project() {
    Add(NODE_TBL_ROOT, "テーブル", 1, -1);
    Add(NODE_TBL_FOLDER, "F", 2, 1);
    Table(Add(NODE_TBL, "T1", 3, 2));
    Add(NODE_TBL_LIST, "L", 4, 1);
    t2_ = Table(Add(NODE_TBL, "T2", 5, 4));
    Add(NODE_TBL, "T0", 11, 1);
    Add(NODE_DATA_LIST, "データ", 6, -1);
    Add(NODE_DATA_SET, "S", 7, 6);
    CZDataTableList* set = data_.AddSet();
    // The set is bound to node 8, not to its parent 7, so a command on the data set node has to
    // find the set through its child.
    set->SetNode(Add(NODE_DATA_TBL_LIST, "S", 8, 7));
    CZDataTable* d1 = set->AddTable();
    d1->SetTable(t2_);
    d1->SetNode(Add(NODE_DATA_TBL, "D1", 9, 8));
    set->AddTable()->SetNode(Add(NODE_DATA_TBL, "D2", 10, 8));
    Add(NODE_DATA_SET, "Orphan", 12, 6);
  }
  // By the name given at creation (a data table's node shows its table's
  // name once bound).
  CZVRKNode* Node(const std::string& name) { return byName_.count(name) ? byName_[name] : nullptr; }
  // Looked up by id because Add keeps this node out of byName_.
  CZVRKNode* SetNode() { return nodes_.FindById(8); }

  // The resolved target as text: operation, then its argument.
  std::string Describe(int command, const CZVRKNode* node) {
    DbCommandTarget t = ResolveDbCommand(command, node, nodes_, tables_, data_);
    // Indexed by the number of the DbOperation value, so the strings must stay in the order of the
    // enumerators; one added there without a string here would read past the array.
    static const char* kNames[] = {"none",       "no data table", "CreateTable",       "CreateTables",
                                   "CreateSet",  "DropTables",    "DropSet",           "DeleteTableData",
                                   "DeleteTablesData", "DeleteSet", "InsertTableData", "InsertSet"};
    std::string out = kNames[static_cast<int>(t.operation)];
    if (t.table) out += " " + t.table->GetPhysicalName();
    // The three list operations print their brackets even without tables, so an empty list shows
    // as "[ ]" in a failure instead of vanishing.
    if (!t.tables.empty() || t.operation == DbOperation::kCreateTables || t.operation == DbOperation::kDropTables ||
        t.operation == DbOperation::kDeleteTablesData) {
      out += " [";
      for (CZVRKTable* x : t.tables) out += " " + x->GetPhysicalName();
      out += " ]";
    }
    if (t.set) out += " set " + t.set->GetName();
    // Printed by node id, since an unbound data table such as D2 has no table name to show.
    if (t.dataTable) out += " data " + std::to_string(t.dataTable->GetNode()->GetId());
    return out;
  }

 private:
  CZVRKNode* Add(int kind, const std::string& name, int id, int parent) {
    CZVRKNode* node = nodes_.AddNode(kind, name, id, parent);
    // The data set and its data tables node are both named "S"; storing the second would overwrite
    // the first in the map.
    if (kind != NODE_DATA_TBL_LIST) byName_[name] = node;
    return node;
  }
  CZVRKTable* Table(CZVRKNode* node) {
    CZVRKTable* t = tables_.AddTable();
    t->SetPhysicalName(node->GetName());
    t->SetNode(node);
    return t;
  }
  // Members are destroyed in reverse order, so data_ goes first, then tables_, then nodes_: the
  // nodes outlive the tables and data tables that were bound to them.
  CZVRKNodeArray nodes_;
  CZVRKTableList tables_;
  CZDataList data_;
  CZVRKTable* t2_ = nullptr;
  std::map<std::string, CZVRKNode*> byName_;
};

TEST(DatabaseCommands, DispatchByNodeKind) {
  Project p;
  struct Case {
    int command;
    const char* node;  // "S*" is the data-tables node of set S
    const char* expected;
  };
  // L holds just T2 but resolves to the same tables as the root, T1 and T2, while folder F gives
  // only its own T1. T0 has no definition and is left out of the lists. Creating from T1 yields a
  // single table, dropping it a list of one. D2 can be resolved for inserting although it has no
  // table, but not for creating.
  const Case cases[] = {
      {IDA_DB_TBLINS, "テーブル", "CreateTables [ T1 T2 ]"},
      {IDA_DB_TBLINS_ALL, "L", "CreateTables [ T1 T2 ]"},
      {IDA_DB_TBLINS, "F", "CreateTables [ T1 ]"},
      {IDA_DB_TBLINS, "S", "CreateTables [ T2 ]"},
      {IDA_DB_TBLINS, "T1", "CreateTable T1"},
      {IDA_DB_TBLINS, "T0", "none"},
      {IDA_DB_TBLINS_ALL, "S*", "CreateSet set S"},
      {IDA_DB_TBLINS, "D1", "CreateTable T2"},
      {IDA_DB_TBLINS, "D2", "none"},
      {IDA_DB_TBLDEL, "テーブル", "DropTables [ T1 T2 ]"},
      {IDA_DB_TBLDEL_ALL, "F", "DropTables [ T1 ]"},
      {IDA_DB_TBLDEL, "T1", "DropTables [ T1 ]"},
      {IDA_DB_TBLDEL, "D1", "DropTables [ T2 ]"},
      {IDA_DB_TBLDEL_ALL, "S*", "DropSet set S"},
      {IDA_DB_INS, "D1", "InsertTableData data 9"},
      {IDA_DB_INS, "D2", "InsertTableData data 10"},
      {IDA_DB_INS, "T1", "none"},
      {IDA_DB_DEL, "D1", "DeleteTableData T2"},
      {IDA_DB_DEL, "T1", "DeleteTableData T1"},
      {IDA_DB_INS_ALL, "S*", "InsertSet set S"},
      {IDA_DB_INS_ALL, "S", "InsertSet set S"},
      {IDA_DB_INS_ALL, "Orphan", "no data table"},
      {IDA_DB_DEL_ALL, "S", "DeleteSet set S"},
      {IDA_DB_DEL_ALL, "L", "DeleteTablesData [ T1 T2 ]"},
      {IDA_DB_DEL_ALL, "F", "DeleteTablesData [ T1 ]"},
      {IDA_DB_DEL_ALL, "T1", "none"},
      {IDA_DB_CHG, "T1", "none"},
  };
  for (const Case& c : cases) {
    const std::string name = c.node;
    CZVRKNode* node = name == "S*" ? p.SetNode() : p.Node(name);
    // A mistyped name has to fail here: a null node resolves to "none" and could pass for an
    // expected result.
    ASSERT_NE(node, nullptr) << name;
    EXPECT_EQ(p.Describe(c.command, node), c.expected) << CommandLabel(c.command) << " on " << name;
  }
  EXPECT_EQ(p.Describe(IDA_DB_TBLINS, nullptr), "none");
}

TEST(DatabaseCommands, MissingDataTableIsReported) {
  ScriptedPrompts prompts;
  CZDataListDBCtrl db;
  DbCommandTarget target;
  target.operation = DbOperation::kNoDataTable;
  // prompts is not passed in; having been constructed is what lets it collect the message, so it
  // must be alive before this call. db is left as constructed, so the case must need no setup of
  // the database.
  EXPECT_EQ(RunDbCommand(db, target), 0);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"カレントのデータテーブルが特定できません。"});
}

}  // namespace
