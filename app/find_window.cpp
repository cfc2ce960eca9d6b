/*
 * Keeps at most one find window, made on first use and reused until it is closed, and gives the
 * search its access to the project. The host's list getters give null while no project is open, so
 * a search never gets the lists of a closed one. Its other calls forward to the project, the
 * windows or the owner.
 */
#include "app/find_window.h"

#include "app/app_context.h"
#include "app/display_documents.h"
#include "app/document_ports.h"
#include "app/project_ports.h"
#include "app/system_info.h"
#include "app/tree_order.h"
#include "model/project_nodes.h"

int CZFindWindowOwner::ShowSearchDialog(int show, CZVRKNode* node) {
  if (!show) {
    // Cleared first: taking the window down may come back here.
    CZSearchWindowPort* window = window_;
    window_ = nullptr;
    if (window) {
      window->MarkClosing();
      window->DestroyWindow();
    }
    return 0;
  }
  CZVRKNodeArray* nodes = app_.GetProjectNodeArray();
  // Without a node array nothing is shown, and a window already open is left as it is.
  if (!nodes) return 0;
  // The walk follows the tree from top to bottom.
  PutNodesInTreeOrder(*nodes);
  if (!window_) {
    if (!factory_) return 0;
    window_ = factory_();
    if (!window_) return 0;
  }
  // The start node is set on a reused window too, so each call restarts from the given node or the
  // table list.
  window_->SetStartNode(node ? node : nodes->FindByKind(NODE_TBL_LIST));
  window_->ShowAndActivate();
  return 1;
}

CZVRKNodeArray* CZAppSearchHost::GetProjectNodeArray() {
  return project_.IsProjectOpen() ? project_.GetNodeArray() : nullptr;
}

CZVRKTableList* CZAppSearchHost::GetProjectTableList() {
  return project_.IsProjectOpen() ? project_.GetTableList() : nullptr;
}

CZCode_List* CZAppSearchHost::GetProjectCodeList() {
  return project_.IsProjectOpen() ? project_.GetCodeList() : nullptr;
}

CZVRKHistoryList* CZAppSearchHost::GetHistoryPullList() {
  return project_.IsProjectOpen() ? holder_.GetHistoryPullList() : nullptr;
}

// Unlike the list getters, this reads the system information even with no project open.
int CZAppSearchHost::GetDBKind() { return holder_.GetDBInfo()->GetKind(); }

int CZAppSearchHost::IsVersionFixed() { return project_.IsVersionFixed() ? 1 : 0; }

int CZAppSearchHost::OpenNodeScreen(CZVRKNode* node) { return windows_.OpenNodeScreen(node); }

void CZAppSearchHost::UpdateNodeScreen(CZVRKNode* node, int hint) {
  // The cast gives null for a node without a document or with one of another class, and the hint
  // is then dropped.
  if (auto* doc = node ? dynamic_cast<CZDspDocument*>(node->GetDocument()) : nullptr) doc->UpdateAllViews(hint);
}

void CZAppSearchHost::UpdateAllOpenScreens(int hint) { windows_.UpdateAllOpenScreens(hint); }

void CZAppSearchHost::MarkProjectModified() { project_.MarkModified(); }

// Goes through the owner so that its window pointer is cleared as well; with no window open it
// does nothing.
void CZAppSearchHost::CloseSearchWindow() { owner_.ShowSearchDialog(0, nullptr); }
