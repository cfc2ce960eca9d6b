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

// A new project in `parent`/<shortName>, made by the project document alone
// (no window, no message shown); doc is null when it could not be written.
struct ScratchProject {
  ScratchProject(const std::string& parent, const std::string& shortName, const std::string& title,
                 const std::string& version) {
    app.SetHost(&host);
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName(shortName);
    h.SetTitle(title);
    h.SetVersion(version);
    h.SetFolder(parent + "/" + shortName);
    doc = CQuillmarkDoc::NewProject(app);
  }
  // The project file once saved; empty when the save failed.
  std::string Save() { return doc && doc->SaveProject() ? doc->GetPathName() : std::string(); }

  ScriptedPrompts quiet;
  FakeHost host;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
};

// The path of the project file in `parent`/Sales; empty when it could not
// be written.
inline std::string WriteSampleProject(const std::string& parent, const std::string& version) {
  ScratchProject project(parent, "Sales", "販売管理", version);
  CQuillmarkDoc* doc = project.doc.get();
  if (!doc) return {};
  for (const char* name : {"CUSTOMER", "ORDERS"}) {
    CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
    t->SetPhysicalName(name);
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName("ID");
    a->SetLogicalName("番号");
    a->SetNotNull(1);
  }
  if (project.Save().empty()) return {};
  return parent + "/Sales/Sales.wqp";
}
