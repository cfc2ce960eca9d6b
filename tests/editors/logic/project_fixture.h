// A new project made by the project document alone, with the tables the
// screens' tests choose from: T_EMP (EMP_NO, EMP_NAME, DEPT_CD) and T_DEPT
// (DEPT_CD), in that order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/project_document.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"

// Base class for tests that need a live project without windows. The constructor describes the
// project in the application context, creates the document from it and adds two tables. The
// helpers then add tables, columns, code tables and data sets, tying each model object to a tree
// node, and number them from 1 in the order of the calls.
class ProjectFixture : public ::testing::Test {
 protected:
  ProjectFixture() {
    // The host, names, version and folder have to be in place before NewProject, which is given
    // nothing but the context.
    app.SetHost(&host);
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetTitle("販売管理");
    h.SetVersion("1.0");
    h.SetFolder(tmp.Path() + "/Sales");
    doc = CQuillmarkDoc::NewProject(app);
    AddTable("T_EMP", "社員", {"EMP_NO", "EMP_NAME", "DEPT_CD"});
    AddTable("T_DEPT", "部門", {"DEPT_CD"});
  }

  CZVRKTable* AddTable(const std::string& name, const std::string& logical, const std::vector<std::string>& columns) {
    CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
    t->SetPhysicalName(name);
    t->SetLogicalName(logical);
    for (const std::string& c : columns) AddColumn(t, c);
    return t;
  }
  static CZTableAttr* AddColumn(CZVRKTable* t, const std::string& name) {
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName(name);
    a->SetLogicalName(name + "名");
    // The size is read after the column was added, so the first column gets 1.
    a->SetNo(t->GetAttrSize());
    t->SortAttrs();
    return a;
  }
  CZVRKTable* Table(const std::string& name) { return doc->GetTableList()->FindByName(name, 2); }

  // A code table named as given, with the entries' codes.
  CZCode_Arry* AddCodeTable(const std::string& name, const std::vector<std::string>& codes = {}) {
    CZVRKNode* node = doc->NewCodeTableNode();
    CZCode_Arry* arry = doc->GetCodeList()->FindByNode(node);
    arry->SetCellText(1, name);
    doc->GetCodeList()->SortArrys();
    for (size_t i = 0; i < codes.size(); ++i) {
      CZCodeItem* item = arry->AddItem();
      item->SetCode(codes[i]);
      item->SetNumber(static_cast<int>(i) + 1);
    }
    return arry;
  }

  // A data set named as given, numbered after the others.
  CZDataTableList* AddSet(const std::string& name) {
    CZVRKNode* listNode = doc->NewDataSetNode();
    CZDataTableList* set = doc->GetDataList()->AddSet();
    set->SetNumber(doc->GetDataList()->GetSize());
    set->SetNode(listNode);
    set->SetName(name);
    // The folder above the set's node takes the set's name too; RecordsTitle is given such a
    // folder and must start with that name.
    if (CZVRKNode* folder = doc->GetNodeArray()->FindById(listNode->GetParentId())) folder->SetName(name);
    return set;
  }
  CZDataTable* AddDataTable(CZDataTableList* set, const std::string& table) {
    CZVRKNode* folder = doc->GetNodeArray()->FindById(set->GetNode()->GetParentId());
    CZDataTable* dt = set->AddTable();
    dt->SetNumber(set->GetSize());
    dt->SetNode(doc->NewDataTableNode(folder));
    // Marked as loaded, a data table without rows counts as empty and no data file is consulted.
    dt->SetRowsLoaded(1);
    if (!table.empty()) dt->BindTableByName(table, *doc->GetTableList());
    return dt;
  }
  std::string Folder() const { return tmp.Path() + "/Sales"; }

  // Members are destroyed in reverse order, so doc goes first while the context, host and folder
  // it was made with still exist. Keep it last.
  TempFolder tmp;
  ScriptedPrompts prompts;
  FakeHost host;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
};
