// The window's seam to the open project: the main window and the tree view
// call the project only through ProjectPort, which an adapter over the
// project document implements. The other direction (the document reaching
// the tree view and the application) is document_ports.h. Until a project
// is installed, the window runs without one.
#pragma once

#include <memory>
#include <string>

#include "platform/folder_transaction.h"

class CZVRKNode;
class CZVRKNodeArray;
class BranchObjectCopier;
class TableNamingTarget;
class CZVRKTableList;
class CZCode_List;
class CZVRKVersionList;
class CZDataList;
class CZEntAryList;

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
  // A change that belongs to no tree node (the connection record) was
  // made: closing asks to save.
  virtual void MarkModified() {}

  // Node operations on the nodes of the open project. They keep the order
  // numbers and the array's tree order and mark what they change modified;
  // the tree shows the change as the node list tells it, and the update
  // hints go to the screens.
  virtual CZVRKNode* AddChildNode(CZVRKNode* target, int kind, const std::string& name) = 0;
  virtual CZVRKNode* NewTableNode(CZVRKNode* parent) = 0;
  // A new code table also sorts the code list and sends hint 23.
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
  // The table definition bound to the node, for the table-name dialog
  // (new table, rename); null when the node has none, and then a rename
  // edits the label in place.
  virtual std::unique_ptr<TableNamingTarget> GetTableNaming(CZVRKNode* node) = 0;
  // Copies table definitions and code tables of a Ctrl-dragged branch.
  virtual BranchObjectCopier* GetBranchCopier() = 0;

  // The project's table definitions and code tables, which the tree
  // numbers in tree order after it rebuilt itself (tree_numbering.h);
  // null while no project is open.
  virtual CZVRKTableList* GetTableList() = 0;
  virtual CZCode_List* GetCodeList() = 0;
  // What the node screens are bound to (display_documents.h); null or
  // empty while no project is open.
  virtual CZVRKVersionList* GetVersionList() = 0;
  virtual CZDataList* GetDataList() = 0;
  // A data set's folder node with its data-tables node (returned), and a
  // data-table node under a set's folder node; null without a project.
  virtual CZVRKNode* NewDataSetNode() { return nullptr; }
  virtual CZVRKNode* NewDataTableNode(CZVRKNode* /*folder*/) { return nullptr; }
  // Holds (true) and releases (false) the numbering of the branches nodes
  // are added to (CQuillmarkDoc::HoldBranchNumbering).
  virtual void HoldBranchNumbering(bool /*hold*/) {}
  // The project's ER diagram models (null while no project is open).
  virtual CZEntAryList* GetERList() { return nullptr; }
  virtual std::string GetProjectFolder() const = 0;
  // Holds the project folder while a screen reads a file of the project
  // that the open did not (CQuillmarkDoc::HoldFolderForReading); null when
  // the user stopped waiting for another window's save (said).
  virtual files::ReadHold HoldFolderForReading() { return files::NoHoldNeeded(); }
  // Holds the project folder alone while a command writes into it outside
  // a save (CQuillmarkDoc::HoldFolderForWriting); null when nothing is to
  // be written (said once the null hold is let go).
  virtual files::WriteHold HoldFolderForWriting() { return files::NoHoldNeeded(); }

  // The commands the project handles beyond the above (version commands,
  // system information, database commands, Excel output); false when the
  // id is not one of them.
  virtual bool HandleCommand(int id, CZVRKNode* selected) = 0;
  // The connection dialog ran over the holder's connection record: the
  // database operations take it over (whatever the dialog's outcome).
  virtual void ConnectionEdited() {}
};
