// The open project as the window sees it: ProjectPort over the project
// document. It owns the document while a project is open, runs the new and
// open commands with their close question, and lends the document the
// application's screens and dialogs (CZAppHost).
#pragma once

#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/project_document.h"
#include "history/database/data_list_db_ctrl.h"
#include "app/project_ports.h"
#include "app/tree_drop_rules.h"

class CZProjectSession : public ProjectPort, public BranchObjectCopier, private CZAppHost {
 public:
  // The question before a new or opened project replaces the open one.
  static constexpr const char* kCloseOpenProject = "開いているドキュメントがあります、閉じますか";

  // windows: the application's screens and dialogs (not owned; may be null
  // for a session without windows; when given, it must outlive the session
  // or the project must be closed first). The session installs itself as
  // the context's host. New and open need windows->RunSysInputDialog (the
  // system-information dialog: BeginEdit, then CheckAndStore on OK until it
  // stores or the user cancels). NewCodeTableNode sends no hint: its
  // callers send hint 23 once they have placed the code table.
  CZProjectSession(CZAppContext& app, CZAppHost* windows);
  ~CZProjectSession() override;
  CZProjectSession(const CZProjectSession&) = delete;
  CZProjectSession& operator=(const CZProjectSession&) = delete;

  // The tree view registers itself when it is built (null when it goes).
  void SetProjectTree(CZProjectTree* tree) { m_app.GetSysInput().SetProjectView(tree); }
  CQuillmarkDoc* GetDocument() const { return m_doc.get(); }

  // ProjectPort
  bool IsProjectOpen() const override { return m_doc != nullptr; }
  CZVRKNodeArray* GetNodeArray() override { return m_doc ? m_doc->GetNodeArray() : nullptr; }
  bool IsVersionFixed() const override;
  std::string GetProjectTitle() const override;
  bool NewProject() override;
  bool OpenProject(const std::string& path) override;
  bool SaveProject() override;
  bool SaveProjectAs() override;
  bool CheckCloseProject() override;
  void CloseProject() override;
  void MarkModified() override;
  CZVRKNode* AddChildNode(CZVRKNode* target, int kind, const std::string& name) override;
  CZVRKNode* NewTableNode(CZVRKNode* parent) override;
  CZVRKNode* NewCodeTableNode(CZVRKNode* parent) override;
  int CopyNode(CZVRKNode* node) override;
  int MoveNode(CZVRKNode* node, int direction) override;
  int DeleteNode(CZVRKNode* node) override;
  void ApplyNodeLabel(CZVRKNode* node, const std::string& text) override;
  std::unique_ptr<TableNamingTarget> GetTableNaming(CZVRKNode* node) override;
  BranchObjectCopier* GetBranchCopier() override { return m_doc ? this : nullptr; }
  CZVRKTableList* GetTableList() override { return m_doc ? m_doc->GetTableList() : nullptr; }
  CZCode_List* GetCodeList() override { return m_doc ? m_doc->GetCodeList() : nullptr; }
  CZVRKVersionList* GetVersionList() override { return m_doc ? m_doc->GetVersionList() : nullptr; }
  CZDataList* GetDataList() override { return m_doc ? m_doc->GetDataList() : nullptr; }
  CZVRKNode* NewDataSetNode() override { return m_doc ? m_doc->NewDataSetNode() : nullptr; }
  void HoldBranchNumbering(bool hold) override {
    if (m_doc) m_doc->HoldBranchNumbering(hold);
  }
  CZVRKNode* NewDataTableNode(CZVRKNode* folder) override {
    return m_doc && folder ? m_doc->NewDataTableNode(folder) : nullptr;
  }
  CZEntAryList* GetERList() override { return m_doc ? m_doc->GetERList() : nullptr; }
  std::string GetProjectFolder() const override;
  files::ReadHold HoldFolderForReading() override {
    return m_doc ? m_doc->HoldFolderForReading() : files::NoHoldNeeded();
  }
  files::WriteHold HoldFolderForWriting() override {
    return m_doc ? m_doc->HoldFolderForWriting() : files::NoHoldNeeded();
  }
  // Also the database commands of the tree (database_commands.h).
  bool HandleCommand(int id, CZVRKNode* selected) override;
  void ConnectionEdited() override;

  // BranchObjectCopier
  void CopyTableObject(CZVRKNode* from, CZVRKNode* to) override;
  void CopyCodeTableObject(CZVRKNode* from, CZVRKNode* to) override;

 private:
  // CZAppHost: the document's way to the windows.
  void UpdateAllOpenScreens(int hint) override;
  int OpenNodeScreen(CZVRKNode* node) override;
  int InputTableName(CZVRKTable* table, int cancelAllowed, int& openEditor) override;
  int RunSysInputDialog(CZDlgSysInput& holder) override;
  void CloseSearchWindow() override;
  void SetDocumentTitle(const std::string& title) override;
  void AddRecentFile(const std::string& path) override;
  int ExportAllTablesToExcel() override;

  // The close question and close before another project comes; false
  // when the open project stays.
  bool CloseBeforeAnother();
  CZProjectTree* Tree() const { return m_app.GetSysInput().GetProjectView(); }

  CZAppContext& m_app;
  CZAppHost* m_windows;
  std::unique_ptr<CQuillmarkDoc> m_doc;
};
