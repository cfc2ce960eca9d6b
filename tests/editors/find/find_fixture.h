// A small project for the find and replace window: a table list with two
// table definitions, the change history (outside every scope), a code list
// with one code table and the edited history, over a host that records
// which screens it opened and which hints it sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/find/find_replace.h"
#include "history/history_list.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/search_condition.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"

namespace findtest {

// A screen's document that only records its hints through the host.
class FakeScreen : public CZNodeDocument {
 public:
  explicit FakeScreen(CZVRKNode* node) : node_(node) { node->SetDocument(this); }
  void SetDocTitle(const std::string&) override {}
  void CloseDocument() override {
    if (node_) node_->SetDocument(nullptr);
    node_ = nullptr;
  }

 private:
  CZVRKNode* node_;
};

// (node id, hint); node id 0 for a hint to every screen.
using Hint = std::pair<int, int>;

class RecordingHost : public CZSearchHost {
 public:
  CZVRKNodeArray* GetProjectNodeArray() override { return nodes; }
  CZVRKTableList* GetProjectTableList() override { return tables; }
  CZCode_List* GetProjectCodeList() override { return codes; }
  CZVRKHistoryList* GetHistoryPullList() override { return history; }
  int GetDBKind() override { return 1; }
  int IsVersionFixed() override { return fixed; }
  int OpenNodeScreen(CZVRKNode* node) override {
    opened.push_back(node->GetId());
    // The edited history has no screen of its own.
    if (node->GetKind() != NODE_HISTORY_PULL) OpenScreen(node);
    return 1;
  }
  void UpdateNodeScreen(CZVRKNode* node, int hint) override { hints.emplace_back(node->GetId(), hint); }
  void UpdateAllOpenScreens(int hint) override { hints.emplace_back(0, hint); }
  void MarkProjectModified() override { ++projectModified; }
  void CloseSearchWindow() override { ++closeRequests; }

  void OpenScreen(CZVRKNode* node) { screens.push_back(std::make_unique<FakeScreen>(node)); }

  CZVRKNodeArray* nodes = nullptr;
  CZVRKTableList* tables = nullptr;
  CZCode_List* codes = nullptr;
  CZVRKHistoryList* history = nullptr;
  int fixed = 0;
  std::vector<int> opened;
  std::vector<Hint> hints;
  int projectModified = 0;
  int closeRequests = 0;
  std::vector<std::unique_ptr<FakeScreen>> screens;
};

// Node ids of the fixture, in array order.
enum : int {
  kTableRoot = 1,
  kTableList = 2,
  kEmp = 3,
  kDept = 4,
  kHistory = 5,
  kCodeList = 6,
  kCode = 7,
  kEdited = 8,
};

class FindFixture : public ::testing::Test {
 protected:
  FindFixture() {
    host.nodes = &nodes;
    host.tables = &tables;
    host.codes = &codes;
    host.history = &history;
    nodes.AddNode(NODE_TBL_ROOT, "テーブル", kTableRoot, 0);
    nodes.AddNode(NODE_TBL_LIST, "テーブル一覧", kTableList, kTableRoot);
    emp = AddTable(kEmp, "T_EMP", "社員");
    AddColumn(emp, "EMP_NO", "社員番号", "");
    AddColumn(emp, "EMP_NAME", "氏名", "EMPの名前");
    dept = AddTable(kDept, "T_DEPT", "部署");
    AddColumn(dept, "DEPT_NO", "部署番号", "");
    AddColumn(dept, "MGR_EMP", "管理者", "");
    nodes.AddNode(NODE_HISTORY, "変更履歴", kHistory, kTableRoot);
    codes.SetNode(nodes.AddNode(NODE_CODE_LIST, "コード一覧", kCodeList, 0));
    code = codes.AddArry();
    code->BindNode(nodes.AddNode(NODE_CODE, "EMP区分", kCode, kCodeList));
    code->SetName("EMP区分");
    CZCodeItem* item = code->AddItem();
    item->SetCode("1");
    item->SetDetail("EMP正社員");
    nodes.AddNode(NODE_HISTORY_PULL, "履歴抽出", kEdited, 0);
    CZVRKHistoryData* record = history.Add(history.NewRecord(nullptr));
    record->m_kind = kHistoryColumn;
    record->m_subKind = 2;
    record->EnsureRow(CZVRKHistoryData::kRowNormal)->m_detail = "EMP_NO 桁数変更";
    for (int i = 0; i < nodes.GetSize(); ++i) nodes.GetAt(i)->SetModified(0);
    emp->SetModified(0);
    dept->SetModified(0);
    window.SetSearchCond(&cond);
  }

  CZVRKTable* AddTable(int id, const char* physical, const char* logical) {
    CZVRKNode* node = nodes.AddNode(NODE_TBL, physical, id, kTableRoot);
    CZVRKTable* t = tables.CreateTableForNode(node);
    t->SetPhysicalName(physical);
    t->SetLogicalName(logical);
    return t;
  }

  static CZTableAttr* AddColumn(CZVRKTable* t, const char* physical, const char* logical, const char* remarks) {
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName(physical);
    a->SetLogicalName(logical);
    a->SetRemarks(remarks);
    a->SetNo(t->GetAttrSize());
    return a;
  }

  // Controls with the find text, partial match, the three scopes of the
  // table lists, definitions and code tables, remarks left out.
  static CZSearchControls Controls(const std::string& find, const std::string& replace = {}) {
    CZSearchControls c;
    c.findText = find;
    c.replaceText = replace;
    c.matchMode = kMatchPartial;
    c.scopeTableLists = 1;
    c.scopeTableDefs = 1;
    c.scopeCodeTables = 1;
    return c;
  }

  void StartAt(int nodeId) {
    window.SetOriginNode(nodes.FindById(nodeId));
    window.SetCurrentNode(nodes.FindById(nodeId));
  }
  int CurrentId() const {
    CZVRKNode* n = window.GetCurrentNode();
    return n ? n->GetId() : -1;
  }
  // One "次へ"; the node of the hit, or -1 when the step found none.
  int Next(const CZSearchControls& c) {
    const size_t shown = prompts.Messages().size();
    window.OnNext(c);
    return prompts.Messages().size() > shown ? -1 : CurrentId();
  }

  ScriptedPrompts prompts;
  RecordingHost host;
  CZSearchCond cond;
  CZVRKNodeArray nodes;
  CZVRKTableList tables;
  CZCode_List codes;
  CZVRKHistoryList history;
  CZVRKTable* emp = nullptr;
  CZVRKTable* dept = nullptr;
  CZCode_Arry* code = nullptr;
  CZFindReplace window{host};
};

}  // namespace findtest
