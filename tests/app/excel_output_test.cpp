/*
 * Checks how a node, or the set of all tables, becomes an Excel output: which export method runs,
 * with which path, and what the user is told on a refusal or failure. The code under test gets an
 * ExcelOutputContext whose makeExport returns a FakeExport, which writes no file but logs the
 * method and path in calls_. The tests compare calls_ and the messages in prompts_ with what they
 * expect.
 */
#include "app/excel_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"

namespace {

// what is a tag chosen by FakeExport for the method called; path is the argument exactly as it was
// received.
struct Call {
  std::string what, path;
};

class FakeExport : public CZExcelExport {
 public:
  // The log is held by reference because the fake belongs to the code under test and may be gone
  // when the test reads the calls. The result is copied and stays fixed for the life of this fake.
  FakeExport(std::vector<Call>& calls, int result) : calls_(calls), result_(result) {}
  int ExportAll(const std::string& p) override { return Record("all", p); }
  int ExportTableList(const std::string& p, CZVRKTableList*) override { return Record("list", p); }
  int ExportTableDefinition(const std::string& p, CZVRKTable*) override { return Record("table", p); }
  int ExportChangeHistory(const std::string& p) override { return Record("history", p); }
  int ExportCodeList(const std::string& p) override { return Record("codes", p); }
  int ExportCodeTable(const std::string& p, CZCode_Arry*) override { return Record("code", p); }

 private:
  int Record(const char* what, const std::string& path) {
    calls_.push_back({what, path});
    return result_;
  }
  std::vector<Call>& calls_;
  int result_;
};

class ExcelOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nodes_.CreateDefaultTree();
    CZVRKNode* root = nodes_.FindByKind(NODE_TBL_ROOT);
    tableNode_ = nodes_.AddNode(NODE_TBL, "顧客", nodes_.GetNextId(), root->GetId());
    table_ = tables_.CreateTableForNode(tableNode_);
    codeNode_ = nodes_.AddNode(NODE_CODE, "区分", nodes_.GetNextId(), nodes_.FindByKind(NODE_CODE_GEN)->GetId());
    CZCode_Arry* code = codes_.AddArry();
    code->SetNode(codeNode_);
    context_.projectFolder = "/p/Sales";
    context_.tables = &tables_;
    context_.codes = &codes_;
    // Reads result_ when an export is made, not when the context is set up, so a test can change
    // it to 0 later and the next fake will fail.
    context_.makeExport = [this]() { return std::make_unique<FakeExport>(calls_, result_); };
  }

  CZVRKNodeArray nodes_;
  CZVRKTableList tables_;
  CZCode_List codes_;
  CZVRKNode *tableNode_, *codeNode_;
  CZVRKTable* table_;
  ExcelOutputContext context_;
  std::vector<Call> calls_;
  int result_ = 1;
  ScriptedPrompts prompts_;
};

TEST_F(ExcelOutputTest, OutputPathByNodeKind) {
  table_->SetPhysicalName("CUSTOMER");
  struct Case {
    CZVRKNode* node;
    const char* what;
    const char* path;
  } cases[] = {
      {nodes_.FindByKind(NODE_TBL_LIST), "list", "/p/Sales/テーブル一覧"},
      {tableNode_, "table", "/p/Sales/CUSTOMER"},
      {nodes_.FindByKind(NODE_CODE_LIST), "codes", "/p/Sales/コード一覧"},
      {codeNode_, "code", "/p/Sales/区分"},
  };
  // The table takes its physical name and the code its node's name, while the two lists have fixed
  // names. The paths carry no file extension.
  for (const Case& c : cases) {
    calls_.clear();
    EXPECT_EQ(ExportNodeToExcel(c.node, context_), 1) << c.what;
    ASSERT_EQ(calls_.size(), 1u) << c.what;
    EXPECT_EQ(calls_[0].what, c.what);
    EXPECT_EQ(calls_[0].path, c.path);
  }
  CZVRKNode* history = nodes_.AddNode(NODE_HISTORY, "変更履歴", nodes_.GetNextId(), 4);
  calls_.clear();
  EXPECT_EQ(ExportNodeToExcel(history, context_), 1);
  EXPECT_EQ(calls_[0].path, "/p/Sales/履歴一覧");
  calls_.clear();
  EXPECT_EQ(ExportAllTablesToExcel(context_), 1);
  EXPECT_EQ(calls_[0].path, "/p/Sales/全テーブル");
  // A node kind without an output gives 0 with no message, so 0 alone does not mean that the user
  // was told something.
  EXPECT_EQ(ExportNodeToExcel(nodes_.FindByKind(NODE_TBL_ROOT), context_), 0);
  EXPECT_TRUE(prompts_.Messages().empty());
}

TEST_F(ExcelOutputTest, TableWithoutPhysicalNameIsNamedAfterItsLogicalName) {
  table_->SetPhysicalName("");
  table_->SetLogicalName("顧客マスタ");
  EXPECT_EQ(ExportNodeToExcel(tableNode_, context_), 1);
  EXPECT_EQ(calls_.at(0).path, "/p/Sales/顧客マスタ");
}

TEST_F(ExcelOutputTest, RefusalsAndFailure) {
  table_->SetPhysicalName("");
  table_->SetLogicalName("");
  // With both names empty there is no further name to fall back on, so the output is refused.
  EXPECT_EQ(ExportNodeToExcel(tableNode_, context_), 0);
  // Joined to /p/Sales this would resolve to /etc/x. The name is refused as it stands, neither
  // shortened nor replaced by the logical name.
  table_->SetPhysicalName("../../etc/x");  // would leave the project folder
  EXPECT_EQ(ExportNodeToExcel(tableNode_, context_), 0);
  // A table node for which no table was created, so the lookup in tables_ finds nothing.
  CZVRKNode* stray = nodes_.AddNode(NODE_TBL, "無し", nodes_.GetNextId(), 4);
  EXPECT_EQ(ExportNodeToExcel(stray, context_), 0);
  // All three refusals come before an export method is called.
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(prompts_.Messages(), (std::vector<std::string>{"名称がセットされていないので作成できません。",
                                                           "名称に使用できない文字が含まれているので作成できません。",
                                                           "テーブルが存在しないので作成できません"}));
  prompts_.Clear();
  // Here the export does run and reports 0, which has to be passed on and shown as a failure.
  result_ = 0;
  EXPECT_EQ(ExportNodeToExcel(nodes_.FindByKind(NODE_TBL_LIST), context_), 0);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"Excel出力に失敗しました。"});
}

}  // namespace
