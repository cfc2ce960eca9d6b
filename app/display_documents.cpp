/*
 * Implements the documents behind the screens: each ties a tree node to the model data its screen
 * shows and passes changes on to its views. MakeScreenDocument chooses and binds the document by
 * the node's kind. Node and document point at each other, and SetNode, CloseDocument and the
 * destructor keep the two pointers in step. Views are held as plain pointers, so each must be
 * taken out with RemoveView before it is destroyed.
 */
#include "app/display_documents.h"

#include <algorithm>
#include <vector>

#include "app/code_documents.h"
#include "app/command_ids.h"
#include "history/history_list.h"
#include "history/version_list.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/file_ledger.h"

CZDspDocument::~CZDspDocument() {
  // The node is cleared only if it still names this document, since another one may have been
  // attached to it meanwhile. The node must still exist here unless CloseDocument or
  // SetNode(nullptr) has let go of it.
  if (node_ && node_->GetDocument() == this) node_->SetDocument(nullptr);
}

void CZDspDocument::SetNode(CZVRKNode* node) {
  if (node_ && node_->GetDocument() == this) node_->SetDocument(nullptr);
  node_ = node;
  if (node_) node_->SetDocument(this);
}

void CZDspDocument::AddView(CZDspView* view) {
  if (!view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
  // All views are told, not just the new one: the second view turns the first one's title from "A"
  // into "A:1".
  RetitleViews();
}

void CZDspDocument::RemoveView(CZDspView* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  RetitleViews();
}

std::string CZDspDocument::GetViewTitle(const CZDspView* view) const {
  if (views_.size() < 2) return title_;
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return title_;
  // Numbers follow the current positions, so they shift when a view goes: of "A:1", "A:2" and
  // "A:3", removing the first leaves "A:1" and "A:2".
  return title_ + ":" + std::to_string(it - views_.begin() + 1);
}

void CZDspDocument::RetitleViews() {
  // The loop runs over a copy, so a handler may change views_. Unlike UpdateAllViews it does not
  // look whether a view is still listed, so OnTitleChanged must not destroy another view.
  const std::vector<CZDspView*> views = views_;
  for (CZDspView* v : views) v->OnTitleChanged();
}

void CZDspDocument::UpdateAllViews(int hint) {
  // A view may go away while it handles the hint; the others still get it.
  const std::vector<CZDspView*> views = views_;
  for (CZDspView* v : views) {
    if (std::find(views_.begin(), views_.end(), v) != views_.end()) v->OnUpdate(hint);
  }
}

void CZDspDocument::SetDocTitle(const std::string& title) {
  title_ = title;
  RetitleViews();
}

void CZDspDocument::CloseDocument() {
  if (node_ && node_->GetDocument() == this) node_->SetDocument(nullptr);
  node_ = nullptr;
  if (closer_) {
    // Moved to a local because closer_ is a member: the function object would otherwise be
    // destroyed with the document while it is still running. Without a closer the document is only
    // detached and lives on.
    std::function<void()> closer = std::move(closer_);
    closer();  // deletes this document: nothing after it
  }
}

std::string CZDspTblListDoc::CheckAllTables(const std::string& projectFolder) {
  if (!tables_) return {};
  std::vector<std::string> failed;
  tables_->CheckAll(projectFolder, failed);
  std::string joined;
  for (size_t i = 0; i < failed.size(); ++i) {
    // The separator goes before every entry but the first, so there is no trailing newline; an
    // empty result means that nothing failed or that there is no table list.
    if (i) joined += "\n";
    joined += failed[i];
  }
  return joined;
}

void CZDspTblAttrDoc::AttachNode(CZVRKNode* node, CZVRKTableList* tables) {
  SetNode(node);
  table_ = (node && tables) ? tables->FindByNode(node) : nullptr;
}

int CZDspTblAttrDoc::CheckTable(std::string* reason) {
  if (!table_) return 0;
  int ok = table_->CheckDefinition(reason);
  // The views are refreshed whether or not the check passed.
  UpdateAllViews(0);
  return ok ? 1 : 0;
}

void CZDspTblAttrDoc::SetModified(int flag) {
  if (table_) table_->SetModified(flag);
  if (GetNode()) GetNode()->SetModified(flag);
}

CZVRKHistoryList* CZDspTblHistryDoc::GetHistoryList() const {
  return versions_ ? &versions_->GetHistoryList() : nullptr;
}

int CZDspTblHistryDoc::GetDisplayMode() const {
  CZVRKHistoryList* list = GetHistoryList();
  return list ? list->GetDisplayMode() : 0;
}

int CZDspTblHistryDoc::GetUpperLine() const {
  CZVRKHistoryList* list = GetHistoryList();
  return list ? list->GetUpperLine() : 1;
}

int CZDspTblHistryDoc::GetLowerLine() const {
  CZVRKHistoryList* list = GetHistoryList();
  return list ? list->GetLowerLine() : 2;
}

void CZDspTblHistryDoc::SetDisplayMode(int mode, int order) {
  CZVRKHistoryList* list = GetHistoryList();
  if (!list) return;
  list->SetDisplayMode(mode, order);
  UpdateAllViews(30);
}

bool CZDspTblHistryDoc::IsDisplayCommandChecked(int id) const {
  const int mode = GetDisplayMode();
  switch (id) {
    case ID_HIST_DISPNOR: return mode == 0;
    case ID_HIST_DISPSIN: return mode == 1;
    case ID_HIST_DISPDBLBf: return mode == 2 && GetUpperLine() == 1;
    // Both two-line commands share mode 2, and the upper line tells them apart: 1 checks
    // ID_HIST_DISPDBLBf, 2 checks ID_HIST_DISPDBLAf.
    case ID_HIST_DISPDBLAf: return mode == 2 && GetUpperLine() == 2;
    default: return false;
  }
}

void CZDspDTListDoc::AttachNode(CZVRKNode* node, CZDataList* data) {
  SetNode(node);
  set_ = (node && data) ? data->FindSetByNode(node) : nullptr;
}

int CZDspDTAttrDoc::AttachNode(CZVRKNode* node, CZDataList* data, const std::string& projectFolder) {
  SetNode(node);
  return SetDataTable((node && data) ? data->FindTableByNode(node) : nullptr, data, projectFolder);
}

int CZDspDTAttrDoc::SetDataTable(CZDataTable* table, CZDataList* data, const std::string& projectFolder) {
  table_ = table;
  // Having nothing to read counts as success. Rows already in memory are not read again, as that
  // would replace them with the file's state.
  if (!table_ || table_->GetRowsLoaded() || !data) return 1;
  // The rows are read as one save left them, never while another window
  // commits its save.
  const files::ReadHold hold = data->HoldForReading();
  // The table is already set at this point but has no rows, so a caller that gets 0 has to discard
  // the document, as MakeScreenDocument does.
  if (!hold) return 0;
  // The rows become the project's: a save then knows the file as read.
  files::FileLedger::Loading loading;
  table_->SerializeFile(1, table_->GetDataFilePath(projectFolder, data->GetSetNameOfTable(table_)));
  return 1;
}

// The caller owns the result. A null result has three forms: refusal holds a text to show,
// needsNone is true because the kind has no document, or neither is set, as for a null node, an
// unknown kind or rows that were not read.
std::unique_ptr<CZDspDocument> MakeScreenDocument(CZVRKNode* node, const ScreenModels& models,
                                                  std::string* refusal, bool* needsNone) {
  if (needsNone) *needsNone = false;
  if (!node) return nullptr;
  switch (node->GetKind()) {
    case NODE_TBL_LIST: {
      auto doc = std::make_unique<CZDspTblListDoc>();
      doc->SetNode(node);
      doc->SetTableList(models.tables);
      return doc;
    }
    case NODE_TBL: {
      auto doc = std::make_unique<CZDspTblAttrDoc>();
      doc->AttachNode(node, models.tables);
      return doc;
    }
    case NODE_HISTORY: {
      auto doc = std::make_unique<CZDspTblHistryDoc>();
      doc->SetNode(node);
      doc->SetVersionList(models.versions);
      return doc;
    }
    case NODE_DATA_LIST: {
      auto doc = std::make_unique<CZDspDListDoc>();
      doc->AttachNode(node);
      doc->SetDataList(models.data);
      return doc;
    }
    case NODE_DATA_TBL_LIST: {
      auto doc = std::make_unique<CZDspDTListDoc>();
      doc->AttachNode(node, models.data);
      return doc;
    }
    case NODE_DATA_TBL: {
      CZDataTable* table = models.data ? models.data->FindTableByNode(node) : nullptr;
      // Tested before a document is made, so a refused node keeps the document it had.
      if (!table || !table->GetTable()) {
        if (refusal) *refusal = kDataTableNotBound;
        return nullptr;
      }
      // If the rows cannot be read, returning destroys this document, and its destructor takes it
      // off the node again.
      auto doc = std::make_unique<CZDspDTAttrDoc>();
      // Rows not read (the user stopped waiting for another window's save,
      // which was said) open no screen: an empty one would be saved over
      // them.
      if (!doc->AttachNode(node, models.data, models.projectFolder)) return nullptr;
      return doc;
    }
    case NODE_CODE_LIST: {
      auto doc = std::make_unique<CZCodeListDoc>();
      doc->AttachNode(node, models.codes);
      return doc;
    }
    case NODE_CODE: {
      auto doc = std::make_unique<CZCodeArryDoc>();
      doc->AttachNode(node, models.codes);
      return doc;
    }
    case NODE_ER: {
      // The base class is enough here: this document carries only the node, its title and its
      // views.
      auto doc = std::make_unique<CZDspDocument>();
      doc->SetNode(node);
      return doc;
    }
    case NODE_HISTORY_PULL:
      if (needsNone) *needsNone = true;
      return nullptr;
    default:
      return nullptr;
  }
}
