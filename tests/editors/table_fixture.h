// A small project built by code for the table screens' tests:
//   T_EMP "社員": EMP_NO 社員番号 VARCHAR2(10), EMP_NAME 社員名 VARCHAR2(40),
//                 DEPT_CD 部署コード VARCHAR2(20); index 1 (EMP_NO), index 2
//                 (DEPT_CD)
//   T_DEPT "部署": DEPT_CD 部署コード VARCHAR2(20), DEPT_NAME 部署名 VARCHAR2(40)
//   T_PAY "給与": EMP_NO 社員No NUMBER(8)
// all under the table root, sort numbers 1, 2, 3.
#pragma once

#include <string>
#include <vector>

#include "model/project_nodes.h"
#include "model/table_definitions.h"

namespace editors_test {

struct ColumnSpec {
  std::string physical, logical, type, size;
};

class TableFixture {
 public:
  TableFixture() {
    nodes.CreateDefaultTree();
    root = nodes.FindByKind(NODE_TBL_ROOT);
    emp = AddTable("T_EMP", "社員",
                   {{"EMP_NO", "社員番号", "VARCHAR2", "10"},
                    {"EMP_NAME", "社員名", "VARCHAR2", "40"},
                    {"DEPT_CD", "部署コード", "VARCHAR2", "20"}});
    AddIndex(emp, {0});
    AddIndex(emp, {2});
    dept = AddTable("T_DEPT", "部署", {{"DEPT_CD", "部署コード", "VARCHAR2", "20"}, {"DEPT_NAME", "部署名", "VARCHAR2", "40"}});
    pay = AddTable("T_PAY", "給与", {{"EMP_NO", "社員No", "NUMBER", "8"}});
    tables.UpdateSharedFlags();
  }

  CZVRKTable* AddTable(const std::string& physical, const std::string& logical, const std::vector<ColumnSpec>& cols) {
    CZVRKNode* node = nodes.AddNode(NODE_TBL, logical + " ( " + physical + " )", nodes.GetNextId(), root->GetId());
    node->SetOrder(tables.GetSize() + 1);
    CZVRKTable* t = tables.CreateTableForNode(node);
    t->SetPhysicalName(physical);
    t->SetLogicalName(logical);
    t->SetSortNo(tables.GetSize());
    t->SetLoaded(1);
    t->SetModified(0);
    for (const ColumnSpec& c : cols) {
      CZTableAttr* a = t->AddAttr(1);
      a->SetNo(t->GetAttrSize());
      a->SetPhysicalName(c.physical);
      a->SetLogicalName(c.logical);
      a->SetTypeName(1, c.type);
      a->SetSize(c.size);
    }
    return t;
  }
  static void AddIndex(CZVRKTable* t, const std::vector<int>& columns) {
    CZIdxTable* idx = t->GetIdxTableList().AddIdx();
    idx->SetNo(t->GetIdxCount());
    for (int c : columns) idx->AddKey(t->GetAttrAt(c));
    t->GetIdxTableList().SortIdx();
  }

  CZVRKNodeArray nodes;
  CZVRKTableList tables;
  CZVRKNode* root = nullptr;
  CZVRKTable* emp = nullptr;
  CZVRKTable* dept = nullptr;
  CZVRKTable* pay = nullptr;
};

}  // namespace editors_test
