// The sample project of the program's GUI tests: "Sales" (販売管理) with the
// tables CUSTOMER and ORDERS, one column each, written by the project
// document alone.
#pragma once

#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/project_document.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"

// The path of the project file in `parent`/Sales; empty when it could not
// be written.
inline std::string WriteSampleProject(const std::string& parent, const std::string& version) {
  ScriptedPrompts quiet;
  FakeHost host;
  CZAppContext app;
  app.SetHost(&host);
  CZDlgSysInput& h = app.GetSysInput();
  h.SetShortName("Sales");
  h.SetTitle("販売管理");
  h.SetVersion(version);
  h.SetFolder(parent + "/Sales");
  std::unique_ptr<CQuillmarkDoc> doc = CQuillmarkDoc::NewProject(app);
  if (!doc) return {};
  for (const char* name : {"CUSTOMER", "ORDERS"}) {
    CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
    t->SetPhysicalName(name);
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName("ID");
    a->SetLogicalName("番号");
    a->SetNotNull(1);
  }
  if (!doc->SaveProject()) return {};
  return parent + "/Sales/Sales.wqp";
}
