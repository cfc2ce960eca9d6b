// A real project (EMP, DEPT with three columns and test data, SALGRADE)
// opened with the bytes as DEPT's definition file: the project opens
// whatever the file holds; when DEPT is not read whole, the other tables
// are edited and saved, DEPT's file keeps its bytes through the save, and
// the project opens again with the edits. Every input starts from a fresh
// copy of the project, so no input's save changes what the next reads.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/project_document.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

struct Setup {
  std::string root;
  ScriptedPrompts prompts;
  FakeHost host;
  std::string Template() const { return root + "/template"; }
  std::string Run() const { return root + "/run"; }
  // The clean-up runs as a static destructor, converting names at exit.
  ~Setup() { files::DeleteTree(root); }
  Setup() {
    char tmpl[] = "/tmp/orv-definition-fuzz-XXXXXX";
    root = ::mkdtemp(tmpl);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    Require(files::EnsureFolder(Template()));
    CZAppContext app;
    app.SetHost(&host);
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("1.0");
    h.SetFolder(Template() + "/Sales");
    auto doc = CQuillmarkDoc::NewProject(app);
    Require(doc != nullptr);
    auto add = [&](const std::string& name) {
      CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
      t->SetPhysicalName(name);
      t->SetLogicalName(name + "名");
      return t;
    };
    fixture::AddColumn(*add("EMP"), "EMPNO", "社員番号", "NUMBER", "4", 1, 1);
    CZVRKTable* dept = add("DEPT");
    fixture::AddColumn(*dept, "DEPTNO", "部署番号", "NUMBER", "2", 1, 1);
    fixture::AddColumn(*dept, "DNAME", "部署名", "VARCHAR2", "14");
    fixture::AddColumn(*dept, "LOC", "所在地", "VARCHAR2", "13");
    fixture::AddColumn(*add("SALGRADE"), "GRADE", "等級", "NUMBER", "1");
    CZDataTable* data = AddDataSetWithTable(*doc, dept);
    data->SetRowsLoaded(1);
    data->MatchColumns();
    CZDataItemList* row = data->AddRow();
    for (int i = 0; i < 3; ++i) row->SetValue(i, "v" + std::to_string(i));
    Require(doc->SaveProject() == 1);
  }
};

std::string Bytes(const std::string& path) {
  std::string bytes;
  files::ReadFile(path, bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  files::DeleteTree(setup.Run());
  std::filesystem::copy(setup.Template(), setup.Run(), std::filesystem::copy_options::recursive);
  const std::string project = setup.Run() + "/Sales/Sales.wqp";
  const std::string deptFile = setup.Run() + "/Sales/_work/DEPT";
  const std::string input(reinterpret_cast<const char*>(data), size);
  Require(files::WriteFileAtomic(deptFile, input));
  setup.prompts.Clear();
  CZAppContext app;
  app.SetHost(&setup.host);
  auto doc = CQuillmarkDoc::OpenProject(app, project);
  Require(doc != nullptr);
  CZVRKTableList* tables = doc->GetTableList();
  CZVRKTable* dept = nullptr;
  for (int i = 0; i < tables->GetSize(); ++i)
    if (tables->GetAt(i)->GetFileName() == "DEPT") dept = tables->GetAt(i);
  Require(dept != nullptr);
  if (!dept->IsReadIncomplete()) return 0;
  // Not read whole: the other tables edit and save, DEPT's file stays.
  CZVRKTable* emp = tables->FindByName("EMP", 2);
  Require(emp != nullptr);
  fixture::AddColumn(*emp, "ENAME", "氏名", "VARCHAR2", "10");
  emp->SetModified(1);
  Require(doc->SaveProject() == 1);
  Require(Bytes(deptFile) == input);
  Require(doc->CheckCloseProject() == 1);
  doc.reset();
  doc = CQuillmarkDoc::OpenProject(app, project);
  Require(doc != nullptr);
  emp = doc->GetTableList()->FindByName("EMP", 2);
  Require(emp != nullptr && emp->GetAttrSize() == 2);
  Require(doc->GetTableList()->FindByName("SALGRADE", 2)->GetAttrSize() == 1);
  Require(Bytes(deptFile) == input);
  return 0;
}
