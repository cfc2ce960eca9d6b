// The project tree: one item per node of the open project, shown in the
// order of the node model, with one icon per kind, a context menu per kind,
// renaming in place with its refusals, the tree commands of the ribbon and
// the menus, and dragging of a branch to another place (Ctrl copies).
//
// The tree follows the node list it shows: whatever adds, copies, moves,
// renames or removes a node, the list tells the tree when the change is
// whole and the tree brings its items in line at once. The update hints
// still come for what they do beyond that (numbering the tables and code
// tables, relabelling data tables).
#pragma once

#include <wx/treectrl.h>

#include <memory>
#include <string>
#include <vector>

#include "app/document_ports.h"
#include "app/update_holds.h"
#include "model/project_nodes.h"

class ProjectPort;
class wxMenu;

class CZVRKTreeCtrl : public wxTreeCtrl, public CZProjectTree, private CZNodeListListener {
 public:
  CZVRKTreeCtrl(wxWindow* parent, wxWindowID id);
  ~CZVRKTreeCtrl() override;

  // The project whose nodes the tree shows and whose operations its
  // commands call (null: none), and the application that gets the hints.
  void SetProject(ProjectPort* project) { project_ = project; }
  void SetHost(CZAppHost* host) { host_ = host; }
  ProjectPort* GetProject() const { return project_; }

  // CZProjectTree
  CZVRKNode* GetSelectedNode() override;
  void SelectNode(CZVRKNode* node) override;
  void EditNodeLabel(CZVRKNode* node) override;
  void OnUpdate(int hint) override;
  void SetNodeItemText(CZVRKNode* node, const std::string& text) override;
  void SortTreeChildren(CZVRKNode* node) override;
  void HoldUpdates(bool hold) override;

  // Deletes every item and shows the nodes again (another project).
  void Rebuild();
  CZVRKNode* NodeOf(const wxTreeItemId& item) const;
  wxTreeItemId ItemOf(const CZVRKNode* node) const;
  CZVRKNodeArray* Nodes() const;

  // The context menu of the node (null: the selected one) with its items
  // enabled by the enabling table for that node; null when the kind has
  // none or there is no node.
  std::unique_ptr<wxMenu> BuildContextMenu(CZVRKNode* node = nullptr) const;
  // A tree command (ribbon, menu or context menu) on the selected node;
  // false when the id is not one of the tree's.
  bool HandleTreeCommand(int id);
  // A command of the tree's enabling table on the selected node, as its
  // menus send it: refused while disabled for that node, run by the tree or
  // (the database commands) by the project for that node, never by the
  // screen that has the focus. False when the id is not in the table.
  bool RunNodeCommand(int id);
  // Drops the branch of `source` on `target` as a drag would.
  bool DropBranchOn(CZVRKNode* source, CZVRKNode* target, bool copy);

  // The image of a node kind in the tree's image list.
  static int ImageOfKind(int kind, bool selected);

 protected:
  // Siblings by their nodes' sort keys; equal keys keep the array's order.
  int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

 private:
  void SortItemChildren(const wxTreeItemId& item);
  // CZNodeListListener: the node list changed.
  void NodesChanged(CZVRKNodeArray& nodes) override;
  void NodeRenamed(CZVRKNodeArray& nodes, CZVRKNode& node) override;
  void NodeListGone(CZVRKNodeArray& nodes) override;
  // Listens to that node list (null: none) instead of the one before.
  void Follow(CZVRKNodeArray* nodes);
  class Changes;
  // Shows the nodes: every item made anew, or only where an item differs
  // from its node (text, icons, place, expansion); the selected node stays
  // selected.
  void ShowNodes(bool anew);
  void SyncChildren(const wxTreeItemId& parentItem, const CZVRKNode* parentNode, Changes& changes);
  void SendHint(int hint);
  bool VersionFixed() const;
  void NameNewOrRenamedTable(CZVRKNode* node, int cancelAllowed);

  void OnBeginLabelEdit(wxTreeEvent& event);
  void OnEndLabelEdit(wxTreeEvent& event);
  void OnBeginDrag(wxTreeEvent& event);
  void OnEndDrag(wxTreeEvent& event);
  void OnItemMenu(wxTreeEvent& event);
  // The item's context menu at that point (client coordinates).
  void ShowItemMenu(const wxTreeItemId& item, const wxPoint& at);
  void OnSelectionChanged(wxTreeEvent& event);
  void OnRightClick(wxTreeEvent& event);
  void OnActivated(wxTreeEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnExpandedOrCollapsed(wxTreeEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnUpdateMenuItem(wxUpdateUIEvent& event);

  ProjectPort* project_ = nullptr;
  CZAppHost* host_ = nullptr;
  wxTreeItemId dragged_;
  bool rebuilding_ = false;
  bool enterPressed_ = false;
  // The node list listened to, and its revision the items show.
  CZVRKNodeArray* followed_ = nullptr;
  unsigned long shownRevision_ = 0;
  // The id of the node whose context menu is up, 0 when none.
  int menuNodeId_ = 0;
  // Set while the rename command runs: only then does a refused rename say
  // why. The toolkit also starts a rename on its own when the selected
  // item is clicked again, as a designer does before each command on the
  // node; that one is refused in silence.
  bool renameAsked_ = false;
  // A refresh of the window's command states is on its way.
  bool uiUpdateQueued_ = false;
  // The holds of the updates with the distinct hints they keep back, and
  // whether the node list changed meanwhile.
  CZUpdateHolds holds_;
  bool nodesChangedMeanwhile_ = false;
};
