/*
 * Passes a screen's requests on to the open project, the application's windows or the registered
 * project tree, and keeps only references, no state of its own. Saving, holding the folder, and
 * creating or deleting nodes first ask IsProjectOpen, so without a project they do nothing and
 * give a neutral result. Tree calls go through Tree(), and a missing tree costs only the display:
 * the model is still updated.
 */
#include "app/shell_services.h"

#include "history/database/data_list_db_ctrl.h"

#include "app/app_context.h"
#include "app/document_ports.h"
#include "app/project_ports.h"
#include "app/tree_numbering.h"
#include "model/table_definitions.h"
#include "model/test_data.h"

CZAppShellServices::CZAppShellServices(CZAppContext& app, ProjectPort& project, CZAppHost& windows, CZVRKProp& prop,
                                       const std::string& programFolder)
    : app_(app), project_(project), windows_(windows), prop_(prop), programFolder_(programFolder) {}

// Looked up anew on each call, so a view registered or withdrawn later is noticed. It may be null,
// and the callers test for that.
CZProjectTree* CZAppShellServices::Tree() const { return app_.GetSysInput().GetProjectView(); }

void CZAppShellServices::RefreshTableNodeNames(CZVRKTable* table) {
  if (!table) return;
  const std::string label = table->GetLabel();
  CZProjectTree* tree = Tree();
  if (CZVRKNode* node = table->GetNode()) {
    // The node's own text changes even without a tree; only the visible item depends on one.
    table->UpdateNodeText();
    if (tree) tree->SetNodeItemText(node, label);
  }
  CZDataList* data = project_.GetDataList();
  if (!data) return;
  for (int i = 0; i < data->GetSize(); ++i) {
    CZDataTableList* set = data->GetAt(i);
    for (int j = 0; set && j < set->GetSize(); ++j) {
      CZDataTable* dataTable = set->GetAt(j);
      // Tables are matched by pointer, not by label, so another table with the same label is left
      // alone. A data table without a node has nothing to relabel.
      if (!dataTable || dataTable->GetTable() != table || !dataTable->GetNode()) continue;
      dataTable->UpdateNodeText();
      if (tree) tree->SetNodeItemText(dataTable->GetNode(), label);
    }
  }
}

void CZAppShellServices::SortTreeChildren(CZVRKNode* node) {
  // A null node is passed on, because it stands for the top level; SetNodeItemText drops null
  // instead.
  if (CZProjectTree* tree = Tree()) tree->SortTreeChildren(node);
}

void CZAppShellServices::SetNodeItemText(CZVRKNode* node, const std::string& text) {
  if (CZProjectTree* tree = Tree(); tree && node) tree->SetNodeItemText(node, text);
}

void CZAppShellServices::NumberCodeTables() {
  CZVRKNodeArray* nodes = project_.GetNodeArray();
  CZCode_List* codes = project_.GetCodeList();
  // The leading :: picks the free function; without it the name would find this member, which
  // takes no arguments.
  if (nodes && codes) ::NumberCodeTables(*nodes, *codes);
}

// The result is forced to 0 or 1 because UpdateVersionCmdUI compares it with a given value: a flag
// of 2 would differ from 1 although both mean fixed. Without a project it is 0.
int CZAppShellServices::IsVersionFixed() const { return project_.IsProjectOpen() && project_.IsVersionFixed() ? 1 : 0; }

CZVRKTableList* CZAppShellServices::GetProjectTableList() { return project_.GetTableList(); }

CZCode_List* CZAppShellServices::GetProjectCodeList() { return project_.GetCodeList(); }

int CZAppShellServices::SaveProject() { return project_.IsProjectOpen() && project_.SaveProject() ? 1 : 0; }

files::WriteHold CZAppShellServices::HoldProjectFolderForWriting() {
  // Without a project this is NoHoldNeeded and not a null hold, since null tells the caller that
  // nothing is to be written.
  return project_.IsProjectOpen() ? project_.HoldFolderForWriting() : files::NoHoldNeeded();
}

int CZAppShellServices::SaveProjectAs() { return project_.IsProjectOpen() && project_.SaveProjectAs() ? 1 : 0; }

void CZAppShellServices::UpdateAllOpenScreens(int hint) { windows_.UpdateAllOpenScreens(hint); }

// The window hold encloses the numbering hold: taken first, let go last. A call with true needs
// its call with false, or the tree and the screens stay held.
void CZAppShellServices::HoldScreenUpdates(bool hold) {
  // The branches are numbered before the tree and the screens are told.
  if (hold) {
    windows_.HoldUpdates(true);
    project_.HoldBranchNumbering(true);
  } else {
    project_.HoldBranchNumbering(false);
    windows_.HoldUpdates(false);
  }
}

int CZAppShellServices::OpenNodeScreen(CZVRKNode* node) { return node ? windows_.OpenNodeScreen(node) : 0; }

int CZAppShellServices::InputTableName(CZVRKTable* table, int cancelAllowed, int& openEditor) {
  if (!table) {
    // openEditor is cleared as well, so the caller does not act on the value it passed in.
    openEditor = 0;
    return 0;
  }
  return windows_.InputTableName(table, cancelAllowed, openEditor);
}

int CZAppShellServices::ActivateRibbonCategory(const std::string& name) { return windows_.ActivateRibbonCategory(name); }

int CZAppShellServices::ExportNodeToExcel(CZVRKNode* node) { return node ? windows_.ExportNodeToExcel(node) : 0; }

int CZAppShellServices::ExportAllTablesToExcel() { return windows_.ExportAllTablesToExcel(); }

CZVRKNodeArray* CZAppShellServices::GetNodeArray() { return project_.GetNodeArray(); }

CZVRKVersionList* CZAppShellServices::GetProjectVersionList() { return project_.GetVersionList(); }

CZVRKNode* CZAppShellServices::NewCodeTableNode() {
  return project_.IsProjectOpen() ? project_.NewCodeTableNode(nullptr) : nullptr;
}

CZVRKNode* CZAppShellServices::NewDataSetNode() { return project_.IsProjectOpen() ? project_.NewDataSetNode() : nullptr; }

CZVRKNode* CZAppShellServices::NewDataTableNode(CZVRKNode* folder) {
  return project_.IsProjectOpen() && folder ? project_.NewDataTableNode(folder) : nullptr;
}

int CZAppShellServices::DeleteNode(CZVRKNode* node) {
  return project_.IsProjectOpen() && node ? project_.DeleteNode(node) : 0;
}

int CZAppShellServices::ExportChangeHistory(const std::string& outputPath) {
  return windows_.ExportChangeHistory(outputPath);
}

int CZAppShellServices::IsExcelRunning() { return windows_.IsExcelRunning(); }

int CZAppShellServices::ShowSearchDialog(int mode, CZVRKNode* node) { return windows_.ShowSearchDialog(mode, node); }

std::string CZAppShellServices::GetProjectFolder() {
  return project_.IsProjectOpen() ? project_.GetProjectFolder() : std::string();
}

int CZAppShellServices::GetDatabaseKind() { return app_.GetCurrentSysInput().GetDBInfo()->GetKind(); }

CZDataListDBCtrl* CZAppShellServices::GetDatabase() {
  // The project's data list is the one with the database operations.
  return project_.IsProjectOpen() ? dynamic_cast<CZDataListDBCtrl*>(project_.GetDataList()) : nullptr;
}

// Null doubles as the sign that no project is open, so ask again for each use instead of keeping
// the pointer.
ProjectPort* CZAppShellServices::GetProjectPort() { return project_.IsProjectOpen() ? &project_ : nullptr; }
