// What a node screen asks of the application shell, in one port that every
// screen receives: the project tree (relabelling, sorting, item texts,
// numbering the code tables), the open project's lists and its version
// state with the shared update handlers, the settings and the program
// folder, and the application's windows (hints, opening a node's screen,
// the table-name dialog, the ribbon category, Excel output, saving).
// CZAppShellServices is the shell's own; the screens' tests use a fake.
#pragma once

#include <string>

#include "platform/folder_transaction.h"

class CZAppContext;
class CZAppHost;
class CZCode_List;
class CZDataListDBCtrl;
class CZVRKNodeArray;
class CZVRKVersionList;
class CZProjectTree;
class CZVRKNode;
class CZVRKProp;
class CZVRKTable;
class CZVRKTableList;
class ProjectPort;

// What an update handler sets for one command.
struct CommandState {
  bool enabled = true;
  bool checked = false;
};

class CZShellServices {
 public:
  virtual ~CZShellServices() = default;

  // ---- the project tree

  // The table's node and every data-table node that uses the table are
  // named with the table's label (CZVRKTable::GetLabel), their tree items
  // too. Nothing for null.
  virtual void RefreshTableNodeNames(CZVRKTable* table) = 0;
  // Orders the items below the node's item (null: the top level), at every
  // depth, by their nodes' sort keys.
  virtual void SortTreeChildren(CZVRKNode* node) = 0;
  // The text of the node's tree item; the node's name stays as it is.
  virtual void SetNodeItemText(CZVRKNode* node, const std::string& text) = 0;
  // Numbers the code tables 1, 2, ... in tree order under the first code
  // root, then sorts and renumbers the code list.
  virtual void NumberCodeTables() = 0;

  // ---- the open project (null lists and 0 while none is open)

  virtual int IsVersionFixed() const = 0;
  // The open project's folder (empty while none is open).
  virtual std::string GetProjectFolder() { return {}; }
  // The database kind of the project's connection record.
  virtual int GetDatabaseKind() { return 1; }
  // The project's test data with the database operations (null while no
  // project is open).
  virtual CZDataListDBCtrl* GetDatabase() { return nullptr; }
  // The open project's node operations (null while none is open).
  virtual ProjectPort* GetProjectPort() { return nullptr; }
  virtual CZVRKTableList* GetProjectTableList() = 0;
  virtual CZCode_List* GetProjectCodeList() = 0;
  // Saves the project; 0 when refused or failed (the message was shown).
  virtual int SaveProject() = 0;
  // Holds the project folder alone for a command that writes into it
  // outside a save (checked copies, SQL scripts), this window's saves
  // within it included: no other window or program reads or saves the
  // folder meanwhile. Null when nothing is to be written (the user stopped
  // waiting for another window; said once the null hold is let go). Holds
  // nothing without a project.
  virtual files::WriteHold HoldProjectFolderForWriting() { return files::NoHoldNeeded(); }
  // Saves the project under a name the user chooses; 0 when cancelled,
  // refused or failed.
  virtual int SaveProjectAs() = 0;

  // ---- the application

  // The ER drawing settings read at start-up; never null.
  virtual CZVRKProp& GetProp() = 0;
  // The folder of the program file, without a trailing "/".
  virtual std::string GetProgramFolder() const = 0;
  // The hint to the project tree first, then to every open screen.
  virtual void UpdateAllOpenScreens(int hint) = 0;
  // Opens or brings to the front the node's screen; 1 when done.
  virtual int OpenNodeScreen(CZVRKNode* node) = 0;
  // The table-name dialog for the table; openEditor is in/out. 0 without a
  // table.
  virtual int InputTableName(CZVRKTable* table, int cancelAllowed, int& openEditor) = 0;
  // Makes the ribbon category of that exact name the active one.
  virtual int ActivateRibbonCategory(const std::string& name) = 0;
  // Excel output of one node by its kind, and of the whole design; 1 when
  // started (refusals and failures show their messages).
  virtual int ExportNodeToExcel(CZVRKNode* node) = 0;
  virtual int ExportAllTablesToExcel() = 0;
  // 1 while an Excel output runs.
  virtual int IsExcelRunning() { return 0; }
  // The find window, opened in the mode (1: from a screen) at the node.
  virtual int ShowSearchDialog(int /*mode*/, CZVRKNode* /*node*/) { return 0; }

  // ---- the project as the code, test-data and history screens use it
  // (the defaults do nothing, for screens tested without a project)

  virtual CZVRKNodeArray* GetNodeArray() { return nullptr; }
  virtual CZVRKVersionList* GetProjectVersionList() { return nullptr; }
  // A code-table node with its code table under the first code root.
  virtual CZVRKNode* NewCodeTableNode() { return nullptr; }
  // A data set's folder node with its data-tables node; returns the latter.
  virtual CZVRKNode* NewDataSetNode() { return nullptr; }
  // A data-table node under the set's folder node.
  virtual CZVRKNode* NewDataTableNode(CZVRKNode* /*folder*/) { return nullptr; }
  // Holds (true) and releases (false) the updates of the tree and the open
  // screens (CZAppHost::HoldUpdates) for the length of a multi-cell edit.
  virtual void HoldScreenUpdates(bool /*hold*/) {}
  // Deletes the node with its sub-tree and model objects after the
  // project's questions; 1 when deleted.
  virtual int DeleteNode(CZVRKNode* /*node*/) { return 0; }
  // The change history's Excel output under that name: 1 started, 0
  // failed, -1 refused while a run is under way (the refusal was shown).
  virtual int ExportChangeHistory(const std::string& /*outputPath*/) { return 0; }

  // ---- the update handlers the screens share

  // The editing commands: enabled unless the version is fixed.
  void OnUpdateEditCommands(CommandState& state) const { state.enabled = IsVersionFixed() == 0; }
  // The version commands: a given state is enabled exactly when the
  // version-fixed flag differs from value; returns the flag.
  int UpdateVersionCmdUI(CommandState* state, int value) const {
    const int fixed = IsVersionFixed();
    if (state) state->enabled = fixed != value;
    return fixed;
  }
};

// The shell's services over the open project, the application's windows
// and its settings. The tree is the one registered with the application's
// holder (absent: tree calls change the model only).
class CZAppShellServices : public CZShellServices {
 public:
  // Nothing is owned; all must outlive the services. programFolder is read
  // when asked (the application fills it during start-up).
  CZAppShellServices(CZAppContext& app, ProjectPort& project, CZAppHost& windows, CZVRKProp& prop,
                     const std::string& programFolder);

  void RefreshTableNodeNames(CZVRKTable* table) override;
  void SortTreeChildren(CZVRKNode* node) override;
  void SetNodeItemText(CZVRKNode* node, const std::string& text) override;
  void NumberCodeTables() override;
  int IsVersionFixed() const override;
  std::string GetProjectFolder() override;
  int GetDatabaseKind() override;
  CZDataListDBCtrl* GetDatabase() override;
  ProjectPort* GetProjectPort() override;
  CZVRKTableList* GetProjectTableList() override;
  CZCode_List* GetProjectCodeList() override;
  int SaveProject() override;
  files::WriteHold HoldProjectFolderForWriting() override;
  int SaveProjectAs() override;
  CZVRKProp& GetProp() override { return prop_; }
  std::string GetProgramFolder() const override { return programFolder_; }
  void UpdateAllOpenScreens(int hint) override;
  int OpenNodeScreen(CZVRKNode* node) override;
  int InputTableName(CZVRKTable* table, int cancelAllowed, int& openEditor) override;
  int ActivateRibbonCategory(const std::string& name) override;
  int ExportNodeToExcel(CZVRKNode* node) override;
  int ExportAllTablesToExcel() override;
  CZVRKNodeArray* GetNodeArray() override;
  CZVRKVersionList* GetProjectVersionList() override;
  CZVRKNode* NewCodeTableNode() override;
  CZVRKNode* NewDataSetNode() override;
  CZVRKNode* NewDataTableNode(CZVRKNode* folder) override;
  void HoldScreenUpdates(bool hold) override;
  int DeleteNode(CZVRKNode* node) override;
  int ExportChangeHistory(const std::string& outputPath) override;
  int IsExcelRunning() override;
  int ShowSearchDialog(int mode, CZVRKNode* node) override;

 private:
  CZProjectTree* Tree() const;

  CZAppContext& app_;
  ProjectPort& project_;
  CZAppHost& windows_;
  CZVRKProp& prop_;
  const std::string& programFolder_;
};
