// What the find and replace window needs of the open project and of the
// application's windows, in one small port. The application implements it
// over the project document and its screens; tests record what it is
// asked. Every call finds the project as it is now: the window keeps no
// pointer into the project between two steps.
#pragma once

class CZCode_List;
class CZVRKHistoryList;
class CZVRKNode;
class CZVRKNodeArray;
class CZVRKTableList;

class CZSearchHost {
 public:
  virtual ~CZSearchHost() = default;

  // The open project's lists; null while no project is open.
  virtual CZVRKNodeArray* GetProjectNodeArray() = 0;
  virtual CZVRKTableList* GetProjectTableList() = 0;
  virtual CZCode_List* GetProjectCodeList() = 0;
  // The edited history (the history extract list).
  virtual CZVRKHistoryList* GetHistoryPullList() = 0;
  // The database kind of the project's connection record.
  virtual int GetDBKind() = 0;
  virtual int IsVersionFixed() = 0;

  // Opens the node's screen; 1 when done (a node that needs no screen of
  // its own counts as done and stays without one).
  virtual int OpenNodeScreen(CZVRKNode* node) = 0;
  // The hint to the node's open screen; nothing when it has none.
  virtual void UpdateNodeScreen(CZVRKNode* node, int hint) = 0;
  // The hint to the project tree and every open screen.
  virtual void UpdateAllOpenScreens(int hint) = 0;
  // A change that belongs to no node (the edited history) marks the
  // project document modified.
  virtual void MarkProjectModified() = 0;
  // Closes and deletes the find window (the application's
  // ShowSearchDialog with 0).
  virtual void CloseSearchWindow() = 0;
};

// The find window as the application that owns it sees it.
class CZSearchWindowPort {
 public:
  virtual ~CZSearchWindowPort() = default;
  // Makes the node both the origin and the current node of the search.
  virtual void SetStartNode(CZVRKNode* node) = 0;
  // Shows the window and makes it the active window.
  virtual void ShowAndActivate() = 0;
  // Marks it as being closed by the application, so that its own close
  // handling does not ask the application a second time.
  virtual void MarkClosing() = 0;
  // Takes the window down; the object is gone afterwards.
  virtual void DestroyWindow() = 0;
};
