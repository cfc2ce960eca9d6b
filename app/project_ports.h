// The seams between the window and the open project. The project document
// implements ProjectPort; the tree view implements ProjectTreePort and the
// application ScreenPort, which the document calls back. Until a project
// document is installed, the window runs without a project.
#pragma once

#include <string>

class CZVRKNode;
class CZVRKNodeArray;
class BranchObjectCopier;

class ProjectPort {
 public:
  virtual ~ProjectPort() = default;

  // State the window shows and enables its commands by.
  virtual bool IsProjectOpen() const = 0;
  // The open project's nodes; null while no project is open.
  virtual CZVRKNodeArray* GetNodeArray() = 0;
  virtual bool IsVersionFixed() const = 0;
  // The name the window title shows (the project file's name); CP932.
  virtual std::string GetProjectTitle() const = 0;

  // File commands. Each asks its own questions (the system-information
  // dialog for a new project, the save question) and reports its own
  // failures; true when it did what was asked.
  virtual bool NewProject() = 0;
  virtual bool OpenProject(const std::string& path) = 0;
  virtual bool SaveProject() = 0;
  virtual bool SaveProjectAs() = 0;
  // The close question of a modified project (Yes saves); false when the
  // user cancelled or the save failed, and the project stays open.
  virtual bool CheckCloseProject() = 0;
  // Closes the project (every node screen first) without a question.
  virtual void CloseProject() = 0;

  // Node operations on the nodes of the open project. They keep the order
  // numbers and the array's tree order, mark what they change modified and
  // tell the tree through ProjectTreePort::OnUpdate.
  virtual CZVRKNode* AddChildNode(CZVRKNode* target, int kind, const std::string& name) = 0;
  virtual CZVRKNode* NewTableNode(CZVRKNode* parent) = 0;
  virtual CZVRKNode* NewCodeTableNode(CZVRKNode* parent) = 0;
  virtual int CopyNode(CZVRKNode* node) = 0;
  // direction 1 up, any other down; 1 when moved.
  virtual int MoveNode(CZVRKNode* node, int direction) = 0;
  // Asks its confirmations; 1 when deleted.
  virtual int DeleteNode(CZVRKNode* node) = 0;
  // A label edit in the tree was accepted: the node gets the name (suffix
  // 0), a bound table definition its logical name, a bound code table its
  // name.
  virtual void ApplyNodeLabel(CZVRKNode* node, const std::string& text) = 0;
  // Renames through the table-name dialog when the node has a table
  // definition; false when the tree is to edit the label in place.
  virtual bool RenameWithDialog(CZVRKNode* node) = 0;
  // Copies table definitions and code tables of a Ctrl-dragged branch.
  virtual BranchObjectCopier* GetBranchCopier() = 0;

  // The commands the project handles beyond the above (version commands,
  // system information, database commands, Excel output); false when the
  // id is not one of them.
  virtual bool HandleCommand(int id, CZVRKNode* selected) = 0;
};

// The project tree as the project document sees it.
class ProjectTreePort {
 public:
  virtual ~ProjectTreePort() = default;
  // The node of the selected item, or null.
  virtual CZVRKNode* GetSelectedNode() = 0;
  // Selects the node's item and scrolls it into view.
  virtual void SelectNode(CZVRKNode* node) = 0;
  // Starts editing the node's label in place.
  virtual void EditNodeLabel(CZVRKNode* node) = 0;
  // An update hint: 0 to 5, 11 to 16, 20, 21, 23 to 25 rebuild the tree
  // from the nodes in display order (tree_order.h); others change nothing.
  virtual void OnUpdate(int hint) = 0;
};

// The application as the project document sees it.
class ScreenPort {
 public:
  virtual ~ScreenPort() = default;
  // Opens the node's screen or brings an open one to the front; 1 when a
  // screen was opened or activated (or the kind needs none).
  virtual int OpenNodeScreen(CZVRKNode* node) = 0;
  // Sends the hint to the tree and every open screen.
  virtual void UpdateAllOpenScreens(int hint) = 0;
};
