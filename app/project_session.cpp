/*
 * Passes the window's commands on to the one open document, and the document's requests back to
 * the application's windows. Without a document the commands give a neutral result (false, null, 0
 * or nothing), and without windows the requests do the same. New and open first go through
 * CloseBeforeAnother, then put the new document into m_doc and only then send the tree its
 * first-display hint. Table naming, object copies and database commands work on the document's
 * lists directly.
 */
#include "app/project_session.h"

#include "app/command_ids.h"
#include "app/database_commands.h"
#include "app/table_naming.h"
#include "history/database/data_list_db_ctrl.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "platform/prompts.h"

namespace {

// The table-name dialog's view of one table of the project.
class TableNaming : public TableNamingTarget {
 public:
  TableNaming(CZVRKTable* table, CZVRKTableList* list, CZAppHost& host) : table_(table), list_(list), host_(host) {}
  std::string GetPhysicalName() const override { return table_->GetPhysicalName(); }
  std::string GetLogicalName() const override { return table_->GetLogicalName(); }
  std::string GetRemarks() const override { return table_->GetRemarks(); }
  std::string MakeUniquePhysicalName(const std::string& name) const override {
    return list_->MakeUniquePhysicalName(name, table_);
  }
  std::string MakeUniqueLogicalName(const std::string& name) const override {
    return list_->MakeUniqueLogicalName(name, table_);
  }
  // Stores the three texts as given, without checking uniqueness again. The hint goes out last, so
  // that a screen refreshing on it reads the new names.
  void ApplyNames(const std::string& physical, const std::string& logical, const std::string& remarks) override {
    table_->SetPhysicalName(physical);
    table_->SetLogicalName(logical);
    table_->SetRemarks(remarks);
    table_->SetModified(1);
    // A table may have no node; then only the table itself is marked.
    if (table_->GetNode()) table_->GetNode()->SetModified(1);
    host_.UpdateAllOpenScreens(kHintTableListChanged);
  }

 private:
  // None of the three is owned: table and list come from the open document, host is the session.
  // The object must not be used after the project closes.
  CZVRKTable* table_;
  CZVRKTableList* list_;
  CZAppHost& host_;
};

}  // namespace

CZProjectSession::CZProjectSession(CZAppContext& app, CZAppHost* windows) : m_app(app), m_windows(windows) {
  // The context gets the session, not windows, as its host, so requests pass through the overrides
  // below, which allow for null windows.
  m_app.SetHost(this);
}

CZProjectSession::~CZProjectSession() {
  // Members are destroyed only after this body, when the host is already null. Resetting here lets
  // the document go while its host is still set.
  m_doc.reset();
  m_app.SetHost(nullptr);
}

bool CZProjectSession::IsVersionFixed() const { return m_app.GetSysInput().IsVersionFixed() != 0; }

std::string CZProjectSession::GetProjectTitle() const {
  // The holder belongs to the context and outlives the document, so m_doc decides whether its file
  // name counts.
  return m_doc ? m_app.GetSysInput().GetFileName() : std::string();
}

std::string CZProjectSession::GetProjectFolder() const {
  return m_doc ? m_app.GetSysInput().GetFolder() : std::string();
}

bool CZProjectSession::CloseBeforeAnother() {
  if (!m_doc) return true;
  if (Prompts().Message(kCloseOpenProject, PromptButtons::kOkCancel) != PromptAnswer::kOk)
    return false;
  if (!m_doc->OnCloseDocument()) return false;
  // From here on there is no project: if the caller's dialog is cancelled or its open fails, the
  // old one does not come back.
  m_doc.reset();
  return true;
}

bool CZProjectSession::NewProject() {
  if (!CloseBeforeAnother()) return false;
  CZDlgSysInput& holder = m_app.GetSysInput();
  holder.SetMode(CZDlgSysInput::kModeNewProject);
  if (!RunSysInputDialog(holder)) return false;
  m_doc = CQuillmarkDoc::NewProject(m_app);
  if (!m_doc) return false;
  if (CZProjectTree* tree = Tree()) tree->OnUpdate(kHintFirstDisplay);
  return true;
}

bool CZProjectSession::OpenProject(const std::string& path) {
  if (!CloseBeforeAnother()) return false;
  m_doc = CQuillmarkDoc::OpenProject(m_app, path);
  if (!m_doc) return false;
  if (CZProjectTree* tree = Tree()) tree->OnUpdate(kHintFirstDisplay);
  return true;
}

bool CZProjectSession::SaveProject() { return m_doc && m_doc->SaveProject(); }

bool CZProjectSession::SaveProjectAs() { return m_doc && m_doc->SaveProjectAs(); }

// With no project nothing stands in the way of closing, so this is true where the save commands
// give false.
bool CZProjectSession::CheckCloseProject() { return !m_doc || m_doc->CheckCloseProject(); }

void CZProjectSession::CloseProject() {
  m_doc.reset();
  // The window shows the program alone again.
  SetDocumentTitle({});
}

void CZProjectSession::MarkModified() {
  if (m_doc) m_doc->SetModifiedFlag(1);
}

CZVRKNode* CZProjectSession::AddChildNode(CZVRKNode* target, int kind, const std::string& name) {
  return m_doc ? m_doc->AddChildNode(target, kind, name) : nullptr;
}

CZVRKNode* CZProjectSession::NewTableNode(CZVRKNode* parent) { return m_doc ? m_doc->NewTableNode(parent) : nullptr; }

CZVRKNode* CZProjectSession::NewCodeTableNode(CZVRKNode* parent) {
  return m_doc ? m_doc->NewCodeTableNode(parent) : nullptr;
}

int CZProjectSession::CopyNode(CZVRKNode* node) { return (m_doc && node) ? m_doc->CopyNode(node) : 0; }

int CZProjectSession::MoveNode(CZVRKNode* node, int direction) {
  // The document takes the direction first and the node second, the reverse of this method.
  return (m_doc && node) ? m_doc->MoveNode(direction, node) : 0;
}

int CZProjectSession::DeleteNode(CZVRKNode* node) {
  if (!m_doc || !node) return 0;
  // A data-tables node stands for its data set.
  if (node->GetKind() == NODE_DATA_TBL_LIST) {
    // If node 12 is the data-tables node under folder 11, node 11 is what gets deleted. When the
    // parent is not found, the node itself is passed on.
    CZVRKNode* parent = m_doc->GetNodeArray()->FindById(node->GetParentId());
    if (parent) node = parent;
  }
  return m_doc->DeleteNode(node);
}

void CZProjectSession::ApplyNodeLabel(CZVRKNode* node, const std::string& text) {
  if (m_doc) m_doc->ApplyNodeLabel(node, text);
}

std::unique_ptr<TableNamingTarget> CZProjectSession::GetTableNaming(CZVRKNode* node) {
  if (!m_doc || !node) return nullptr;
  CZVRKTable* table = m_doc->GetTableList()->FindByNode(node);
  if (!table) return nullptr;
  // CZAppHost is a private base, so the conversion has to happen inside this class; make_unique
  // could not do it from a plain *this.
  CZAppHost& host = *this;
  return std::make_unique<TableNaming>(table, m_doc->GetTableList(), host);
}

bool CZProjectSession::HandleCommand(int id, CZVRKNode* selected) {
  if (!m_doc) return false;
  if (IsDbOperationCommand(id)) {
    DbCommandTarget target =
        ResolveDbCommand(id, selected, *m_doc->GetNodeArray(), *m_doc->GetTableList(), *m_doc->GetDataList());
    RunDbCommand(*m_doc->GetDataList(), target);
    // True means the id was recognised, not that the command succeeded; the save results below are
    // dropped too.
    return true;
  }
  switch (id) {
    case ID_FILE_SAVE:
      m_doc->SaveProject();
      return true;
    case ID_FILE_SAVE_AS:
      m_doc->SaveProjectAs();
      return true;
    case IDC_SYSINFO:
      m_doc->OnSysinfo();
      return true;
    case IDC_HIST_CHG_VER:
      m_doc->OnHistChgVer();
      return true;
    case IDC_HIST_CREATE:
      m_doc->OnHistCreate();
      return true;
    case IDC_HIST_FIX_VER:
      m_doc->OnHistFixVer();
      return true;
    default:
      return false;
  }
}

void CZProjectSession::ConnectionEdited() {
  // Without a project the edited record stays in the holder alone.
  if (m_doc) m_doc->GetDataList()->SetDBInfo(*m_app.GetSysInput().GetDBInfo());
}

void CZProjectSession::CopyTableObject(CZVRKNode* from, CZVRKNode* to) {
  if (m_doc) m_doc->GetTableList()->CopyTable(from, to);
}

void CZProjectSession::CopyCodeTableObject(CZVRKNode* from, CZVRKNode* to) {
  if (m_doc) m_doc->GetCodeList()->CopyArry(from, to);
}

void CZProjectSession::UpdateAllOpenScreens(int hint) {
  if (m_windows) m_windows->UpdateAllOpenScreens(hint);
}

int CZProjectSession::OpenNodeScreen(CZVRKNode* node) { return m_windows ? m_windows->OpenNodeScreen(node) : 0; }

int CZProjectSession::InputTableName(CZVRKTable* table, int cancelAllowed, int& openEditor) {
  if (m_windows) return m_windows->InputTableName(table, cancelAllowed, openEditor);
  // Sets the output even without windows, so the caller never reads an unset value.
  openEditor = 0;
  return 0;
}

int CZProjectSession::RunSysInputDialog(CZDlgSysInput& holder) {
  // The 0 given without windows makes NewProject stop before it creates a document.
  return m_windows ? m_windows->RunSysInputDialog(holder) : 0;
}

void CZProjectSession::CloseSearchWindow() {
  if (m_windows) m_windows->CloseSearchWindow();
}

void CZProjectSession::SetDocumentTitle(const std::string& title) {
  if (m_windows) m_windows->SetDocumentTitle(title);
}

void CZProjectSession::AddRecentFile(const std::string& path) {
  if (m_windows) m_windows->AddRecentFile(path);
}

int CZProjectSession::ExportAllTablesToExcel() { return m_windows ? m_windows->ExportAllTablesToExcel() : 0; }
