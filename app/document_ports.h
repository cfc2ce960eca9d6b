// The two small ports through which the project document reaches the
// screen: the project tree (the tree view implements it) and the
// application's windows and dialogs. Tests use fakes. Every host call has a
// harmless default, so a document works headless without one.
#pragma once

#include <string>

class CZVRKNode;
class CZVRKTable;
class CZDlgSysInput;

// The project tree as the node operations need it. The tree shows the
// nodes in the order the node model gives (tree_order.h) and follows every
// change the node list tells it of (CZNodeListListener); the update hints
// add what they do beyond that. The document keeps the order numbers and
// the node array's tree order itself.
class CZProjectTree {
 public:
  virtual ~CZProjectTree() = default;
  // The node of the selected item, or null.
  virtual CZVRKNode* GetSelectedNode() = 0;
  // Selects the node's item and scrolls it into view.
  virtual void SelectNode(CZVRKNode* node) = 0;
  // Starts editing the node's label in place; the view ends the edit with
  // CQuillmarkDoc::ApplyNodeLabel.
  virtual void EditNodeLabel(CZVRKNode* node) = 0;
  // An update hint to the tree.
  virtual void OnUpdate(int hint) = 0;
  // The text of the node's item; the node's name stays as it is.
  virtual void SetNodeItemText(CZVRKNode* /*node*/, const std::string& /*text*/) {}
  // Orders the items below the node's item (null: the top level), at every
  // depth, by their nodes' sort keys.
  virtual void SortTreeChildren(CZVRKNode* /*node*/) {}
  // While held (holds nest), hints and changes of the node list wait; the
  // last release gives each distinct hint once, in the order first given,
  // and brings the items in line once.
  virtual void HoldUpdates(bool /*hold*/) {}
};

// The application's side: screens, dialogs, window titles.
class CZAppHost {
 public:
  virtual ~CZAppHost() = default;

  // The hint to the project tree and every open screen.
  virtual void UpdateAllOpenScreens(int /*hint*/) {}
  // While held (holds nest), the hints to the tree and the open screens
  // wait, and so does the tree's following of the node list: an edit of
  // many cells that makes an object a line (a list pasted at a screen's
  // new-row line) costs the tree and the other screens one update, not one
  // a line. The last release gives each distinct hint once, in the order
  // first given.
  virtual void HoldUpdates(bool /*hold*/) {}
  // Opens or activates the node's screen; 1 when done.
  virtual int OpenNodeScreen(CZVRKNode* /*node*/) { return 0; }
  // The table-name dialog; openEditor is in/out. 1 when run.
  virtual int InputTableName(CZVRKTable* /*table*/, int /*cancelAllowed*/, int& openEditor) {
    openEditor = 0;
    return 0;
  }
  // The system-information dialog over the holder in the holder's mode
  // (BeginEdit, then CheckAndStore on OK). 1 for OK, 0 for Cancel.
  virtual int RunSysInputDialog(CZDlgSysInput& /*holder*/) { return 0; }
  // Closes the find window when it is open.
  virtual void CloseSearchWindow() {}
  // The project's title in the window frames.
  virtual void SetDocumentTitle(const std::string& /*title*/) {}
  // A project file was read or written: the recent-file list.
  virtual void AddRecentFile(const std::string& /*path*/) {}
  // Starts the Excel output of the whole design into the project folder;
  // 1 when started. A refusal (an output still running) or a failure shows
  // its own message.
  virtual int ExportAllTablesToExcel() { return 0; }
  // The Excel output of one node's content by its kind; 1 when started.
  virtual int ExportNodeToExcel(CZVRKNode* /*node*/) { return 0; }
  // The change history's Excel output under that name: 1 started, 0
  // failed, -1 refused while a run is under way (the refusal was shown).
  virtual int ExportChangeHistory(const std::string& /*outputPath*/) { return 0; }
  // Makes the ribbon category of that exact name the active one; 0.
  virtual int ActivateRibbonCategory(const std::string& /*name*/) { return 0; }
  // 1 while an Excel output runs (the output commands are greyed then).
  virtual int IsExcelRunning() { return 0; }
  // Mode 1 opens the find window (or brings it to the front) with the node
  // (null: the first table-list node) as the start of the search, 1 when
  // shown; mode 0 closes it.
  virtual int ShowSearchDialog(int /*mode*/, CZVRKNode* /*node*/) { return 0; }
};
