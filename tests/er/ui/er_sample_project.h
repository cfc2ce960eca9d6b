// The project of the diagram screen's GUI tests: "Sales" with the tables
// CUSTOMER (ID, NAME) and ORDERS (ID, CUSTOMER_ID), and a diagram that
// holds both tables and a relation from
// ORDERS.CUSTOMER_ID to CUSTOMER.ID in the new project's ER diagram node
// "ER", written by the project document alone.
#pragma once

#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/project_document.h"
#include "er/diagram_element.h"
#include "er/editing_model.h"
#include "er/er_services.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"

// The project file's path; empty when it could not be written.
inline std::string WriteErSampleProject(const std::string& parent, bool withDiagram = true) {
  ScriptedPrompts quiet;
  FakeHost host;
  CZAppContext app;
  app.SetHost(&host);
  CZDlgSysInput& h = app.GetSysInput();
  h.SetShortName("Sales");
  h.SetTitle("販売管理");
  h.SetVersion("初版");
  h.SetFolder(parent + "/Sales");
  std::unique_ptr<CQuillmarkDoc> doc = CQuillmarkDoc::NewProject(app);
  if (!doc) return {};
  CZVRKTable* defs[2] = {};
  const char* names[2] = {"CUSTOMER", "ORDERS"};
  const char* columns[2][2] = {{"ID", "NAME"}, {"ID", "CUSTOMER_ID"}};
  for (int i = 0; i < 2; ++i) {
    CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
    t->SetPhysicalName(names[i]);
    for (const char* column : columns[i]) {
      CZTableAttr* a = t->AddAttr(1);
      a->SetPhysicalName(column);
      a->SetAlwaysShown(1);
    }
    defs[i] = t;
  }
  CZVRKNode* erNode = doc->GetNodeArray()->FindByKind(NODE_ER);
  if (!erNode) return {};
  if (withDiagram) {
    er::SetProjectTables(doc->GetTableList());
    CZER_DC dc;
    CZEREntityArray* model = doc->GetERList()->AddEntAry(erNode->GetId());
    CZEntity* customer = model->AddTableEntity(&dc, defs[0], 100, 100);
    CZEntity* orders = model->AddTableEntity(&dc, defs[1], 400, 100);
    CZEntity tool;
    tool.Create(kEntRelation);
    CZEntRelation* r = tool.GetRelation();
    CZEntAttr* from = orders->GetTable()->GetRow(1);
    CZEntAttr* to = customer->GetTable()->GetRow(0);
    r->AttachEnd(1, orders->GetTable(), from, from->GetAt(0)->x, from->GetAt(0)->y);
    r->AttachEnd(2, customer->GetTable(), to, to->GetAt(1)->x, to->GetAt(0)->y);
    r->SetMode(1, 2);
    r->created = 1;
    tool.AddLink(orders);
    tool.AddLink(customer);
    model->CloneEntity(&tool, 1);
    model->SetModified(1);
  }
  if (!doc->SaveProject()) return {};
  doc->GetERList()->DeleteAll();
  er::SetProjectTables(nullptr);
  return parent + "/Sales/Sales.wqp";
}
