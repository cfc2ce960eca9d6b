// The table list screen over the fake grid: its layout, the edits with
// their refusals and the trailing row that adds a table through the
// project, moves within a folder, the commands' checks and messages.
#include "editors/table_list_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "app/project_ports.h"
#include "app/table_naming.h"
#include "tests/editors/screen_fixture.h"
#include "tests/editors/table_fixture.h"
#include "tests/test_support.h"

using editors::CZ_TblListView;
using fakegrid::FakeGrid;

namespace {

// The project's node operations the table list uses, over the fixture.
class FixtureProject : public ProjectPort {
 public:
  explicit FixtureProject(editors_test::TableFixture& f) : f_(f) {}
  std::vector<std::string> calls;
  std::vector<CZVRKNode*> made;
  CZVRKNode* NewTableNode(CZVRKNode* parent) override {
    calls.push_back("new");
    CZVRKNode* node = f_.nodes.AddNode(NODE_TBL, "新TBL_定義", f_.nodes.GetNextId(), (parent ? parent : f_.root)->GetId());
    node->SetOrder(99);
    made.push_back(node);
    f_.tables.CreateTableForNode(node)->SetLoaded(1);
    f_.tables.SortTables();
    return node;
  }
  int DeleteNode(CZVRKNode* node) override {
    calls.push_back("delete " + node->GetName());
    f_.tables.RemoveTable(f_.tables.FindByNode(node));
    return 1;
  }
  bool IsProjectOpen() const override { return true; }
  CZVRKNodeArray* GetNodeArray() override { return &f_.nodes; }
  bool IsVersionFixed() const override { return false; }
  std::string GetProjectTitle() const override { return {}; }
  bool NewProject() override { return false; }
  bool OpenProject(const std::string&) override { return false; }
  bool SaveProject() override { return false; }
  bool SaveProjectAs() override { return false; }
  bool CheckCloseProject() override { return true; }
  void CloseProject() override {}
  CZVRKNode* AddChildNode(CZVRKNode*, int, const std::string&) override { return nullptr; }
  CZVRKNode* NewCodeTableNode(CZVRKNode*) override { return nullptr; }
  int CopyNode(CZVRKNode*) override { return 0; }
  int MoveNode(CZVRKNode*, int) override { return 0; }
  void ApplyNodeLabel(CZVRKNode*, const std::string&) override {}
  std::unique_ptr<TableNamingTarget> GetTableNaming(CZVRKNode*) override { return nullptr; }
  BranchObjectCopier* GetBranchCopier() override { return nullptr; }
  CZVRKTableList* GetTableList() override { return &f_.tables; }
  CZCode_List* GetCodeList() override { return nullptr; }
  CZVRKVersionList* GetVersionList() override { return nullptr; }
  CZDataList* GetDataList() override { return nullptr; }
  std::string GetProjectFolder() const override { return "/nonexistent"; }
  bool HandleCommand(int, CZVRKNode*) override { return false; }

 private:
  editors_test::TableFixture& f_;
};

class TableListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listNode_ = f_.nodes.FindByKind(NODE_TBL_LIST);
    if (!listNode_) listNode_ = f_.nodes.AddNode(NODE_TBL_LIST, "テーブル一覧", f_.nodes.GetNextId(), f_.root->GetId());
    doc_.SetNode(listNode_);
    doc_.SetTableList(&f_.tables);
    h_.services().tables = &f_.tables;
    h_.services().project = &project_;
    h_.services().projectFolder = tmp_.Path();
    files::CreateFolderTree(tmp_.Path() + "/_work");
    screen_ = std::make_unique<CZ_TblListView>(h_.Context(&doc_));
    screen_->BindGridEvents();
    h_.window().route = screen_.get();
    screen_->OnUpdate(1);
  }
  FakeGrid& g() { return h_.fake(); }

  testsupport::TempFolder tmp_;
  editors_test::ScreenHarness h_;
  editors_test::TableFixture f_;
  FixtureProject project_{f_};
  CZVRKNode* listNode_ = nullptr;
  CZDspTblListDoc doc_;
  std::unique_ptr<CZ_TblListView> screen_;
};

TEST_F(TableListTest, Layout) {
  EXPECT_EQ(g().cols, 4);
  EXPECT_EQ(g().rows, 5);
  EXPECT_EQ(g().RowText(0), "No|物理名|名称|備考");
  EXPECT_EQ(g().RowText(1), "1|T_EMP|社員|");
  EXPECT_EQ(g().RowText(3), "3|T_PAY|給与|");
  EXPECT_EQ(g().RowText(4), "|||");
  EXPECT_EQ(g().Widths(fakegrid::kMinColPixels), "25,150,150,375");
  for (int id : {fakegrid::kAutoResize}) EXPECT_EQ(g().Prop(id), 3);
  for (int id : {fakegrid::kSelectMode, fakegrid::kMultiSelect, fakegrid::kPackSelect}) EXPECT_EQ(g().Prop(id), 1);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellAlignment, 2, 0), 7);
}

TEST_F(TableListTest, RefusalsOfEdits) {
  struct Case {
    int row, col;
    const char* text;
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {1, 2, "  ", "名称の空白はシステムで認められていません。"},
      {1, 1, "T_DEPT", "同じ内容が他のテーブルにセットされています。\n重複は認められません。"},
      {1, 2, "部署", "同じ内容が他のテーブルにセットされています。\n重複は認められません。"},
      {1, 1, "../T_X", "この名前はファイル名またはフォルダ名に使えません。\n別の名前を入力してください。"},
      {4, 2, "a/b", "この名前はファイル名またはフォルダ名に使えません。\n別の名前を入力してください。"},
      {2, 2, "部/署", nullptr},  // the physical name names the file, not this
      {2, 3, "部署の一覧", nullptr},
      {1, 1, "", nullptr},  // an empty physical name is accepted
      {1, 2, "社/員", "この名前はファイル名またはフォルダ名に使えません。\n別の名前を入力してください。"},
  };
  for (const Case& c : cases) {
    h_.prompts().Clear();
    const bool accepted = g().Edit(c.row, c.col, c.text);
    if (c.message) {
      EXPECT_FALSE(accepted) << c.text;
      EXPECT_EQ(h_.prompts().LastText(), c.message) << c.text;
    } else {
      EXPECT_TRUE(accepted) << c.text;
      EXPECT_TRUE(h_.prompts().Messages().empty()) << c.text;
    }
  }
}

TEST_F(TableListTest, EditsStoreTrimmedTextRelabelAndRenameTheFile) {
  ASSERT_TRUE(g().Edit(2, 1, " M_DEPT "));
  EXPECT_EQ(f_.dept->GetPhysicalName(), "M_DEPT");
  EXPECT_EQ(f_.dept->GetFileName(), "M_DEPT");
  EXPECT_EQ(g().Text(2, 1), "M_DEPT");
  EXPECT_EQ(h_.services().relabelled, (std::vector<CZVRKTable*>{f_.dept}));
  EXPECT_EQ(listNode_->GetModified(), 1);
  EXPECT_EQ(h_.services().hints.back(), 8);
  // Delete on the remarks empties the model's text too.
  f_.dept->SetRemarks("古い");
  screen_->OnUpdate(0);
  g().Select(2, 3, 2, 3);
  g().DeleteKey();
  EXPECT_EQ(f_.dept->GetRemarks(), "");
  // On the name the Delete key is refused, said once after the key.
  h_.window().RunPending();
  h_.prompts().Clear();
  g().Select(2, 2, 3, 2);
  g().DeleteKey();
  EXPECT_EQ(f_.dept->GetLogicalName(), "部署");
  EXPECT_TRUE(h_.prompts().Messages().empty());
  h_.window().RunPending();
  EXPECT_EQ(h_.prompts().Messages(), std::vector<std::string>{"名称の空白はシステムで認められていません。"});
}

// A paste stores every cell as it comes and sends hint 8 (which refills
// every open screen, this list with the project's tables among them) once,
// after its last cell.
TEST_F(TableListTest, APasteHintsOnceAfterItsLastCell) {
  h_.services().hints.clear();
  g().Paste(1, 3, {{"備考1"}, {" 備考2 "}, {"備考3"}});
  EXPECT_EQ(f_.emp->GetRemarks(), "備考1");
  EXPECT_EQ(f_.dept->GetRemarks(), "備考2");
  EXPECT_EQ(f_.pay->GetRemarks(), "備考3");
  EXPECT_EQ(g().Text(2, 3), "備考2");
  EXPECT_TRUE(h_.services().hints.empty());
  h_.window().RunPending();
  EXPECT_EQ(h_.services().hints, std::vector<int>{8});
  ASSERT_TRUE(g().Edit(1, 3, "備考"));
  EXPECT_EQ(h_.services().hints, (std::vector<int>{8, 8}));
}

// A list of tables pasted at the new-row line, or from a table above it
// past the last row, makes the tables it needs after the last one, each
// from its own line whichever row is current; hint 8 once after it.
TEST_F(TableListTest, AListOfTablesPastedAtTheNewRowLineMakesItsTables) {
  struct Case {
    const char* name;
    int row;    // the corner, in 物理名
    int lines;  // of the block
    std::vector<std::string> physical;
  };
  const Case cases[] = {
      {"three lines at the new-row line", 4, 3, {"T_EMP", "T_DEPT", "T_PAY", "N_1", "N_2", "N_3"}},
      {"past the last row from the last table", 3, 3, {"T_EMP", "T_DEPT", "N_1", "N_2", "N_3"}},
      {"one line at the new-row line", 4, 1, {"T_EMP", "T_DEPT", "T_PAY", "N_1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The tables of the last case go.
    while (f_.tables.GetSize() > 3) f_.tables.RemoveTable(f_.tables.GetAt(3));
    f_.pay->SetPhysicalName("T_PAY");
    f_.pay->SetLogicalName("給与");
    screen_->OnUpdate(0);
    h_.services().hints.clear();
    std::vector<std::vector<std::string>> block;
    for (int i = 1; i <= k.lines; ++i) block.push_back({"N_" + std::to_string(i), "表" + std::to_string(i), "備考"});
    g().Paste(k.row, 1, block);
    h_.window().RunPending();
    std::vector<std::string> physical;
    for (int i = 0; i < f_.tables.GetSize(); ++i) physical.push_back(f_.tables.GetAt(i)->GetPhysicalName());
    EXPECT_EQ(physical, k.physical);
    const int n = f_.tables.GetSize();
    EXPECT_EQ(f_.tables.GetAt(n - 1)->GetLogicalName(), "表" + std::to_string(k.lines));
    EXPECT_EQ(g().rows, n + 2);
    EXPECT_EQ(g().RowText(n), std::to_string(n) + "|N_" + std::to_string(k.lines) + "|表" + std::to_string(k.lines) + "|備考");
    EXPECT_EQ(g().RowText(n + 1), "|||");
    EXPECT_EQ(h_.services().hints, std::vector<int>{8});
    EXPECT_TRUE(h_.prompts().Messages().empty());
  }
}

// A list of tables pasted at the new-row line costs each line the same
// however many tables the project has: the names are checked and made
// unique in the lists' indexes of names, and the new table is numbered
// after the last without a pass over the others. Lines 21 to 60 of a paste
// read as many tables and nodes with 600 more tables in the list; the
// refill after the paste is left out.
TEST_F(TableListTest, APastedLineCostsTheSameHoweverManyTablesCameBefore) {
  struct Work {
    uint64_t tables = 0, nodes = 0;
  };
  int made = 0;
  auto paste = [&](int lines) {
    screen_->OnUpdate(0);
    std::vector<std::vector<std::string>> block;
    for (int i = 0; i < lines; ++i) {
      ++made;
      block.push_back({"P_" + std::to_string(made), "表" + std::to_string(made), "備考"});
    }
    const int before = f_.tables.GetSize();
    const uint64_t tables = f_.tables.GetTableReads(), nodes = f_.nodes.GetNodeReads();
    g().Paste(g().rows - 1, 1, block);
    const Work w{f_.tables.GetTableReads() - tables, f_.nodes.GetNodeReads() - nodes};
    h_.window().RunPending();
    EXPECT_EQ(f_.tables.GetSize(), before + lines);
    EXPECT_TRUE(h_.prompts().Messages().empty());
    return w;
  };
  const Work few20 = paste(20), few60 = paste(60);
  for (int i = 0; i < 600; ++i) {
    CZVRKTable* t = f_.tables.FindByNode(project_.NewTableNode(nullptr));
    t->SetPhysicalName("OLD_" + std::to_string(i));
    t->SetLogicalName("旧" + std::to_string(i));
  }
  const Work many20 = paste(20), many60 = paste(60);
  EXPECT_EQ(many60.tables - many20.tables, few60.tables - few20.tables);
  EXPECT_EQ(many60.nodes - many20.nodes, few60.nodes - few20.nodes);
  // A few reads a line; the list is read once a paste (the number after
  // the last).
  EXPECT_LE(few60.tables - few20.tables, 40u * 8 + 40);
  EXPECT_LE(many20.tables - few20.tables, 600u + 80);
  // Every line made its table and node under the pasted names, numbered in
  // order, each node named after its table.
  const int n = f_.tables.GetSize();
  ASSERT_EQ(n, 3 + 20 + 60 + 600 + 20 + 60);
  for (int i = 0; i < n; ++i) {
    const CZVRKTable* t = f_.tables.GetAt(i);
    EXPECT_EQ(t->GetSortNo(), i + 1);
    EXPECT_EQ(t->GetNode()->GetName(), t->GetLabel());
  }
  EXPECT_EQ(f_.tables.GetAt(n - 1)->GetPhysicalName(), "P_160");
  EXPECT_EQ(f_.tables.GetAt(n - 81)->GetPhysicalName(), "OLD_599");
}

// The unique names of new tables and nodes come from the indexes of names
// as they came from a pass over every table and node: the highest suffix
// of the name's base (or the name itself) among the others, through every
// rename, read and removal.
TEST_F(TableListTest, UniqueNamesFollowEveryRename) {
  CZVRKTableList& list = f_.tables;
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP", nullptr), "T_EMP~01");
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP", f_.emp), "T_EMP");
  EXPECT_EQ(list.MakeUniquePhysicalName("T_NEW", nullptr), "T_NEW");
  f_.dept->SetPhysicalName("T_EMP~07");
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP", nullptr), "T_EMP~08");
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP~03", nullptr), "T_EMP~08");
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP", f_.dept), "T_EMP~01");
  f_.pay->SetPhysicalName("T_EMP~07");
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP", f_.dept), "T_EMP~08");
  f_.dept->SetPhysicalName("T_DEPT");
  f_.pay->SetPhysicalName("T_PAY");
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP", nullptr), "T_EMP~01");
  EXPECT_EQ(list.MakeUniqueLogicalName("社員", nullptr), "社員~01");
  list.RemoveTable(f_.emp);
  EXPECT_EQ(list.MakeUniquePhysicalName("T_EMP", nullptr), "T_EMP");
  EXPECT_EQ(list.MakeUniqueLogicalName("社員", nullptr), "社員");
  EXPECT_EQ(list.FindByName("T_EMP", 2), nullptr);
  EXPECT_EQ(list.FindByName("T_PAY", 2), f_.pay);
  // Two tables of one name (an old list): the first in list order.
  f_.dept->SetPhysicalName("T_PAY");
  EXPECT_EQ(list.FindByName("T_DEPT", 2), nullptr);
  EXPECT_EQ(list.FindByName("T_PAY", 2), f_.dept);
  EXPECT_EQ(list.TablesNamed("T_PAY", 2).size(), 2u);
  EXPECT_EQ(list.MakeUniquePhysicalName("T_PAY", f_.dept), "T_PAY~01");
  // Nodes: the highest suffix of the kind's nodes of that name.
  CZVRKNodeArray& nodes = f_.nodes;
  EXPECT_EQ(nodes.GetMaxNameSuffix(NODE_TBL, "新TBL_定義"), -1);
  CZVRKNode* a = nodes.AddNode(NODE_TBL, "新TBL_定義", nodes.GetNextId(), f_.root->GetId());
  CZVRKNode* b = nodes.AddNode(NODE_TBL, "新TBL_定義", nodes.GetNextId(), f_.root->GetId());
  EXPECT_EQ(b->GetName(), "新TBL_定義~01");
  EXPECT_EQ(nodes.GetMaxNameSuffix(NODE_TBL, "新TBL_定義"), 1);
  EXPECT_EQ(nodes.GetMaxNameSuffix(NODE_ER, "新TBL_定義"), -1);
  b->SetName("別");
  EXPECT_EQ(nodes.GetMaxNameSuffix(NODE_TBL, "新TBL_定義"), 0);
  a->SetKind(NODE_ER);
  EXPECT_EQ(nodes.GetMaxNameSuffix(NODE_TBL, "新TBL_定義"), -1);
  EXPECT_EQ(nodes.GetMaxNameSuffix(NODE_ER, "新TBL_定義"), 0);
  nodes.RemoveNode(a);
  EXPECT_EQ(nodes.GetMaxNameSuffix(NODE_ER, "新TBL_定義"), -1);
  EXPECT_EQ(nodes.NodesNamed("別"), std::vector<CZVRKNode*>{b});
}

// The Delete key over a block of remarks and physical names empties them
// in the tables as it goes and sends hint 8 once, after the key.
TEST_F(TableListTest, TheDeleteKeyOverABlockHintsOnceAfterIt) {
  for (CZVRKTable* t : {f_.emp, f_.dept, f_.pay}) t->SetRemarks("備考");
  screen_->OnUpdate(0);
  h_.services().hints.clear();
  g().Select(1, 3, 3, 3);
  g().DeleteKey();
  for (CZVRKTable* t : {f_.emp, f_.dept, f_.pay}) EXPECT_EQ(t->GetRemarks(), "") << t->GetLogicalName();
  EXPECT_TRUE(h_.services().hints.empty());
  h_.window().RunPending();
  EXPECT_EQ(h_.services().hints, std::vector<int>{8});
  g().Select(2, 1, 3, 1);
  g().DeleteKey();
  EXPECT_EQ(f_.dept->GetPhysicalName(), "");
  EXPECT_EQ(f_.pay->GetPhysicalName(), "");
  EXPECT_EQ(f_.emp->GetPhysicalName(), "T_EMP");
  h_.window().RunPending();
  EXPECT_EQ(h_.services().hints, (std::vector<int>{8, 8}));
}

TEST_F(TableListTest, TrailingRowAddsATableThroughTheProject) {
  ASSERT_TRUE(g().Edit(4, 1, "T_NEW"));
  EXPECT_EQ(project_.calls, (std::vector<std::string>{"new"}));
  ASSERT_EQ(f_.tables.GetSize(), 4);
  CZVRKTable* fresh = f_.tables.GetAt(3);
  EXPECT_EQ(fresh->GetPhysicalName(), "T_NEW");
  EXPECT_EQ(fresh->GetSortNo(), 4);
  EXPECT_EQ(g().RowText(4).substr(0, 8), "4|T_NEW|");
  EXPECT_EQ(g().rows, 6);
  EXPECT_EQ(fresh->GetNode()->GetModified(), 1);
  // The line command inserts before the current row.
  g().Click(2, 1);
  screen_->OnCommand(IDA_LINE_INS);
  EXPECT_EQ(f_.tables.GetAt(1)->GetNode(), project_.made.back());
  EXPECT_EQ(f_.tables.GetAt(2)->GetPhysicalName(), "T_DEPT");
  EXPECT_EQ(f_.tables.GetAt(2)->GetSortNo(), 3);
}

TEST_F(TableListTest, MovesStayWithinOneFolder) {
  g().Select(2, 1, 3, 1);
  screen_->OnCommand(IDA_LINE_UPP);
  EXPECT_EQ(f_.dept->GetNode()->GetOrder(), 1);
  EXPECT_EQ(f_.pay->GetNode()->GetOrder(), 2);
  EXPECT_EQ(f_.emp->GetNode()->GetOrder(), 3);
  EXPECT_EQ(h_.services().hints.back(), 5);
  EXPECT_EQ(h_.services().sorted, (std::vector<CZVRKNode*>{f_.root}));
  EXPECT_EQ(g().row, 1);
  // A table in another folder cannot pass.
  CZVRKNode* folder = f_.nodes.AddNode(NODE_TBL_FOLDER, "マスタ", f_.nodes.GetNextId(), f_.root->GetId());
  f_.pay->GetNode()->SetParentId(folder->GetId());
  screen_->OnUpdate(0);
  g().Select(3, 1, 3, 1);
  screen_->OnCommand(IDA_LINE_UPP);
  EXPECT_EQ(h_.prompts().LastText(), "異なるフォルダに移動することはできません。");
}

TEST_F(TableListTest, CommandsChecksAndMessages) {
  struct Case {
    const char* name;
    int row;
    int command;
    std::vector<std::string> messages;
    // The icon of the last message: success is no stop sign.
    PromptIcon icon = PromptIcon::kDefault;
  };
  const Case cases[] = {
      {"check all", 1, IDA_DATA_CHK_ALL, {"エラーはありませんでした。"}, PromptIcon::kWarning},
      {"single database command in the trailing row", 4, IDA_DB_TBLINS, {}},
      {"drop all of an empty list", 1, IDA_DB_TBLDEL_ALL, {}},
  };
  for (const Case& c : cases) {
    h_.prompts().Clear();
    g().Click(c.row, 1);
    screen_->OnCommand(c.command);
    EXPECT_EQ(h_.prompts().Messages(), c.messages) << c.name;
    if (!c.messages.empty()) EXPECT_EQ(h_.prompts().Records().back().icon, c.icon) << c.name;
  }
  // Disabled in the trailing row; run anyway, it names what is missing.
  CommandState s;
  g().Click(4, 1);
  screen_->QueryCommand(IDA_DB_TBLINS, s);
  EXPECT_FALSE(s.enabled);
  screen_->OnDbCommand(IDA_DB_TBLINS);
  EXPECT_EQ(h_.prompts().LastText(), "カレントの行が特定できません。");
  f_.emp->GetAttrAt(0)->SetSize("");
  screen_->OnCommand(IDA_DATA_CHK_ALL);
  EXPECT_EQ(h_.prompts().LastText(), "以下のテーブルにエラーがあります。\n社員");
  // A table the SQL output would refuse is named with the reason.
  f_.dept->RemoveAttr(nullptr);
  f_.pay->SetPhysicalName("T_PAY~01");
  screen_->OnCommand(IDA_DATA_CHK_ALL);
  EXPECT_EQ(h_.prompts().LastText(),
            "以下のテーブルにエラーがあります。\n社員\n部署：テーブル T_DEPT に項目が存在しません。\n"
            "給与：テーブル名 T_PAY~01 はSQLの名前として使えません。");
  while (f_.tables.GetSize()) f_.tables.RemoveTable(f_.tables.GetAt(0));
  screen_->OnUpdate(0);
  screen_->OnDbCommand(IDA_DB_TBLDEL_ALL);
  EXPECT_EQ(h_.prompts().LastText(), "対象となるテーブルが存在しませんでした。");
  CZDspTblListDoc none;
  CZ_TblListView bare(h_.Context(&none));
  bare.OnDbCommand(IDA_DB_DEL_ALL);
  EXPECT_EQ(h_.prompts().LastText(), "予期せぬエラーが発生しました（テーブルリスト消失）");
}

TEST_F(TableListTest, OpeningDeletingAndTheMenu) {
  g().Click(2, 2);
  screen_->OnCommand(IDA_SUB_OPEN);
  EXPECT_EQ(h_.services().opened, (std::vector<CZVRKNode*>{f_.dept->GetNode()}));
  g().Select(2, 1, 4, 1);
  screen_->OnCommand(IDA_LINE_DEL);
  EXPECT_EQ(project_.calls.size(), 2u);
  EXPECT_EQ(f_.tables.GetSize(), 1);
  screen_->OnUpdate(0);
  g().RightClick(2, 1);  // the trailing row now
  for (int id : {IDA_LINE_UPP, IDA_LINE_DWN, IDA_LINE_INS, IDA_LINE_DEL, IDA_SUB_OPEN})
    EXPECT_FALSE(h_.window().MenuItemEnabled(id)) << id;
  EXPECT_TRUE(h_.window().MenuItemEnabled(IDA_DATA_CHK_ALL));
  g().RightClick(1, 1);  // row 1, the last data row too
  EXPECT_TRUE(h_.window().MenuItemEnabled(IDA_LINE_UPP));
  EXPECT_FALSE(h_.window().MenuItemEnabled(IDA_LINE_DWN));
}

TEST_F(TableListTest, SearchHitAndFixedVersion) {
  f_.tables.SetSearchIndex(1);
  f_.tables.SetSearchField(2);
  screen_->OnUpdate(31);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 2, 2), 0xFF8000);
  EXPECT_EQ(g().calls.back(), "157(2,2,1)");
  h_.services().versionFixed = 1;
  screen_->OnUpdate(0);
  EXPECT_EQ(g().Prop(fakegrid::kEditable), 0);
  CommandState s;
  screen_->QueryCommand(IDA_LINE_INS, s);
  EXPECT_FALSE(s.enabled);
}

}  // namespace
