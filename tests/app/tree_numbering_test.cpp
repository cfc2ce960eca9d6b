/*
 * Checks the numbers and labels that tables take from the project tree, and where new objects go
 * in it. The numbering cases add nodes out of their shown order to a default tree, bind tables to
 * them and expect numbers that follow a walk by sort key, with a folder's contents counted in
 * place. Others look at decisions instead: which hints renumber, which node a command targets, and
 * when a table name needs a question. Each case builds its own nodes and lists, so none depends on
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/table_naming.h"
#include "app/tree_commands.h"
#include "app/tree_numbering.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"

namespace {

// Sets the parent both as an id and as a pointer, so no linking pass is needed afterwards. The
// parent's id is read at once, so the parent must not be null.
CZVRKNode* Add(CZVRKNodeArray& nodes, int kind, const std::string& name, CZVRKNode* parent, int order) {
  CZVRKNode* n = nodes.AddNode(kind, name, nodes.GetNextId(), parent->GetId());
  n->SetParent(parent);
  n->SetOrder(order);
  return n;
}

TEST(TreeNumbering, TablesAreNumberedInTreeOrderThroughFolders) {
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  CZVRKNode* root = nodes.FindByKind(NODE_TBL_ROOT);
  // Shown as: list, B, folder (C, D), A; history last.
  CZVRKNode* a = Add(nodes, NODE_TBL, "A", root, 101);
  CZVRKNode* b = Add(nodes, NODE_TBL, "B", root, 1);
  CZVRKNode* folder = Add(nodes, NODE_TBL_FOLDER, "F", root, 100);
  // D is added before C but has the higher key, so numbering by array order would swap them.
  CZVRKNode* d = Add(nodes, NODE_TBL, "D", folder, 1);
  CZVRKNode* c = Add(nodes, NODE_TBL, "C", folder, 0);
  CZVRKNode* orphan = Add(nodes, NODE_TBL, "no table", root, 2);  // no table bound: passed over
  (void)orphan;
  CZVRKTableList tables;
  // A's table is created first, yet A must end up with number 4: creation order plays no part.
  for (CZVRKNode* n : {a, b, c, d}) tables.CreateTableForNode(n);
  NumberTables(nodes, tables);
  // The count runs on through the folder. The node without a table stands between B and the
  // folder, so C would get 3 if that node used up a number.
  EXPECT_EQ(tables.FindByNode(b)->GetSortNo(), 1);
  EXPECT_EQ(tables.FindByNode(c)->GetSortNo(), 2);
  EXPECT_EQ(tables.FindByNode(d)->GetSortNo(), 3);
  EXPECT_EQ(tables.FindByNode(a)->GetSortNo(), 4);
}

TEST(TreeNumbering, CodeTablesAreNumberedAndTheListSorted) {
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  CZVRKNode* root = nodes.FindByKind(NODE_CODE_GEN);
  CZVRKNode* folder = Add(nodes, NODE_CODE_FOLDER, "F", root, 2);
  CZVRKNode* first = Add(nodes, NODE_CODE, "first", root, 1);
  CZVRKNode* inner = Add(nodes, NODE_CODE, "inner", folder, 0);
  CZCode_List codes;
  // The list starts as inner, first with 99999 in both, so the swap and the numbers 1 and 2 must
  // both come from the call.
  for (CZVRKNode* n : {inner, first}) {
    CZCode_Arry* arry = codes.AddArry();
    arry->SetNode(n);
    arry->SetNodeId(n->GetId());
    arry->SetName(n->GetName());
    arry->SetNumber(99999);
  }
  NumberCodeTables(nodes, codes);
  ASSERT_EQ(codes.GetSize(), 2);
  EXPECT_EQ(codes.GetAt(0)->GetName(), "first");
  EXPECT_EQ(codes.GetAt(0)->GetNumber(), 1);
  EXPECT_EQ(codes.GetAt(1)->GetName(), "inner");
  EXPECT_EQ(codes.GetAt(1)->GetNumber(), 2);
}

TEST(TreeNumbering, DataTableNodesTakeTheirTablesLabel) {
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  CZVRKNode* tableNode = Add(nodes, NODE_TBL, "顧客", nodes.FindByKind(NODE_TBL_ROOT), 1);
  CZVRKTableList tables;
  CZVRKTable* table = tables.CreateTableForNode(tableNode);
  CZVRKNode* dataNode = Add(nodes, NODE_DATA_TBL, "DATA_TBL_", nodes.FindByKind(NODE_DATA_GEN), 0);
  CZVRKNode* loose = Add(nodes, NODE_DATA_TBL, "DATA_TBL_", nodes.FindByKind(NODE_DATA_GEN), 1);
  CZDataList data;
  CZDataTableList* set = data.AddSet();
  CZDataTable* bound = set->AddTable();
  bound->SetNode(dataNode);
  bound->SetTable(table);
  // This data table has a node but no table, so there is no label to take and its node keeps its
  // name.
  set->AddTable()->SetNode(loose);
  // A name that differs from the label shows that the refresh really writes it.
  dataNode->SetName("old");
  RefreshDataTableNodeNames(data);
  EXPECT_EQ(dataNode->GetName(), table->GetLabel());
  EXPECT_EQ(loose->GetName(), "DATA_TBL_");
}

TEST(TreeNumbering, HintsThatNumber) {
  for (int hint = 0; hint <= 31; ++hint) {
    // Hint 4, for example, renumbers tables but not code tables, and hint 24 does the reverse.
    EXPECT_EQ(HintNumbersTables(hint), hint <= 5) << hint;
    EXPECT_EQ(HintNumbersCodeTables(hint), hint <= 2 || (hint >= 23 && hint <= 25)) << hint;
  }
}

TEST(TreeCommands, WhereNewObjectsGo) {
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  CZVRKNode* tblRoot = nodes.FindByKind(NODE_TBL_ROOT);
  CZVRKNode* erRoot = nodes.FindByKind(NODE_ER_ROOT);
  CZVRKNode* er = nodes.FindByKind(NODE_ER);
  CZVRKNode* codeRoot = nodes.FindByKind(NODE_CODE_GEN);
  CZVRKNode* history = Add(nodes, NODE_HISTORY, "変更履歴", tblRoot, 0);
  CZVRKNode* dataRoot = nodes.FindByKind(NODE_DATA_GEN);
  struct Case {
    int command;
    CZVRKNode* selected;
    CZVRKNode* target;
  } cases[] = {
      {IDA_TBL_NEW, history, history},      // the history node itself is passed on
      {IDA_TBL_NEW, dataRoot, tblRoot},     // elsewhere: the table root
      {IDA_TBL_NEW, nullptr, tblRoot},
      {IDA_ER_NEW, er, erRoot},             // a diagram: its parent
      {IDA_ER_NEW, erRoot, erRoot},
      {IDA_ER_NEW, tblRoot, erRoot},
      {IDA_CODE_NEW, nodes.FindByKind(NODE_CODE_LIST), codeRoot},
      {IDA_CODE_NEW, codeRoot, codeRoot},
      {IDA_FOLDER_ADD, er, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(NewObjectTarget(nodes, c.command, c.selected), c.target) << c.command;

  int kind = 0;
  std::string name;
  ASSERT_TRUE(FolderForKind(NODE_HISTORY, &kind, &name));
  EXPECT_EQ(kind, NODE_TBL_FOLDER);
  EXPECT_EQ(name, "TBLｻﾌﾞﾌｫﾙﾀﾞ");
  ASSERT_TRUE(FolderForKind(NODE_CODE, &kind, &name));
  EXPECT_EQ(name, "CODE ｻﾌﾞﾌｫﾙﾀﾞ");
  ASSERT_TRUE(FolderForKind(NODE_ER, &kind, &name));
  EXPECT_EQ(name, "ER図ｻﾌﾞﾌｫﾙﾀﾞ");
  EXPECT_FALSE(FolderForKind(NODE_DATA_SET, &kind, &name));
  EXPECT_FALSE(FolderForKind(NODE_TABLE_GEN, &kind, &name));
}

class ListNaming : public TableNamingTarget {
 public:
  std::string GetPhysicalName() const override { return {}; }
  std::string GetLogicalName() const override { return {}; }
  std::string GetRemarks() const override { return {}; }
  // Only "T" counts as taken here, and only "表" below. Other names come back unchanged, which
  // leaves the question empty.
  std::string MakeUniquePhysicalName(const std::string& n) const override { return n == "T" ? "T~01" : n; }
  std::string MakeUniqueLogicalName(const std::string& n) const override { return n == "表" ? "表~01" : n; }
  void ApplyNames(const std::string&, const std::string&, const std::string&) override {}
};

TEST(TableNaming, QuestionOnlyWhenANameHadToChange) {
  ListNaming list;
  TableNameDecision fresh = DecideTableNames(list, "U", "新");
  EXPECT_TRUE(fresh.question.empty());
  EXPECT_EQ(fresh.physical, "U");
  TableNameDecision taken = DecideTableNames(list, "U", "表");
  EXPECT_EQ(taken.logical, "表~01");
  // Only the logical name clashed, but the question lists both, with the physical name U as it was
  // given.
  EXPECT_EQ(taken.question,
            "同じ物理名、論理名で設定されているテーブルがありました\n物理名： U\n論理名： 表~01\nで設定します、よろしいですか？");
}

}  // namespace
