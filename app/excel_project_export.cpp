/*
 * Adapts the window's export interface to the export controller. The constructor fills one
 * environment from the open document, the system information and the runner; each command then
 * builds a new controller over that environment and forwards its arguments. The controller reaches
 * the external program only through the environment's two callbacks.
 */
#include "app/excel_project_export.h"

#include "app/excel_runner.h"
#include "app/project_document.h"
#include "app/system_info.h"
#include "history/excel/excel_export.h"

namespace {

class ProjectExcelExport : public CZExcelExport {
 public:
  ProjectExcelExport(CQuillmarkDoc& doc, CZDlgSysInput& holder, CZExcelRunner& runner, std::string programFolder) {
    env_.nodes = doc.GetNodeArray();
    env_.tables = doc.GetTableList();
    env_.codes = doc.GetCodeList();
    env_.history = holder.GetHistoryList();
    env_.title = holder.GetTitle();
    env_.subName = holder.GetSubName();
    env_.author = holder.GetAuthor();
    env_.version = doc.GetVersion();
    env_.dbKind = holder.GetDBInfo()->GetKind();
    // The runner is captured by reference, so it must outlive this object and its controllers.
    env_.isRunning = [&runner] { return runner.IsExcelRunning(); };
    // The folder is captured by value because the constructor's parameter is gone by the time the
    // callback runs.
    env_.runTool = [&runner, programFolder](const std::string& dataFile, const std::string& outputPath) {
      return runner.RunExcelTool(programFolder, dataFile, outputPath);
    };
  }

  int ExportAll(const std::string& path) override { return Controller().ExportAll(path); }
  // The table list argument is ignored; the controller has the document's list from env_.tables.
  int ExportTableList(const std::string& path, CZVRKTableList*) override { return Controller().ExportTableList(path); }
  int ExportTableDefinition(const std::string& path, CZVRKTable* table) override {
    return Controller().ExportTableDefinition(path, table);
  }
  int ExportChangeHistory(const std::string& path) override { return Controller().ExportChangeHistory(path); }
  int ExportCodeList(const std::string& path) override { return Controller().ExportCodeList(path); }
  int ExportCodeTable(const std::string& path, CZCode_Arry* code) override {
    return Controller().ExportCodeTable(path, code);
  }

 private:
  // One controller per command, as the commands expect.
  CZVRKExcelCtrl& Controller() {
    // Replaces the controller of the previous command, so the returned reference holds only until
    // the next call.
    ctrl_ = std::make_unique<CZVRKExcelCtrl>(env_);
    return *ctrl_;
  }

  // Declared before ctrl_ so that it is destroyed after the controller built over it.
  CZExcelEnvironment env_;
  std::unique_ptr<CZVRKExcelCtrl> ctrl_;
};

}  // namespace

std::unique_ptr<CZExcelExport> MakeProjectExcelExport(CQuillmarkDoc& doc, CZDlgSysInput& holder,
                                                      CZExcelRunner& runner, const std::string& programFolder) {
  return std::make_unique<ProjectExcelExport>(doc, holder, runner, programFolder);
}
