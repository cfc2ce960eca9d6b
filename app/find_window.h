// The application's side of the find and replace window: the one window
// of the run, created on first use and brought to the front afterwards,
// and the window's way into the open project and the screens.
#pragma once

#include <functional>
#include <memory>

#include "app/search_host.h"

class CZAppContext;
class CZAppHost;
class CZDlgSysInput;
class ProjectPort;

// Owns the find window while it is open. The condition it searches with is
// the application's (CZAppContext::GetSearchCond), so texts, scope, option
// and mode reappear at the next opening.
class CZFindWindowOwner {
 public:
  // Makes the window (shown by the owner); null when it cannot be made.
  using Factory = std::function<CZSearchWindowPort*()>;

  // The window is not taken down by the owner's end: the application
  // closes it with the project, and a window the toolkit destroys with
  // its parent must not be destroyed twice.
  explicit CZFindWindowOwner(CZAppContext& app) : app_(app) {}
  CZFindWindowOwner(const CZFindWindowOwner&) = delete;
  CZFindWindowOwner& operator=(const CZFindWindowOwner&) = delete;

  void SetFactory(Factory factory) { factory_ = std::move(factory); }

  // show 1: the project's nodes are put into tree order, the window is
  // made (or brought to the front), and the node (the first table-list
  // node when null) becomes origin and current node. Nothing without an
  // open project. show 0: the window is marked closing and taken down.
  // 1 when the window is shown.
  int ShowSearchDialog(int show, CZVRKNode* node);
  CZSearchWindowPort* GetWindow() const { return window_; }

 private:
  CZAppContext& app_;
  Factory factory_;
  CZSearchWindowPort* window_ = nullptr;
};

// The find window's host over the open project (through the project port
// and the application's holder) and the application's windows.
class CZAppSearchHost : public CZSearchHost {
 public:
  CZAppSearchHost(CZDlgSysInput& holder, ProjectPort& project, CZAppHost& windows, CZFindWindowOwner& owner)
      : holder_(holder), project_(project), windows_(windows), owner_(owner) {}

  CZVRKNodeArray* GetProjectNodeArray() override;
  CZVRKTableList* GetProjectTableList() override;
  CZCode_List* GetProjectCodeList() override;
  CZVRKHistoryList* GetHistoryPullList() override;
  int GetDBKind() override;
  int IsVersionFixed() override;
  int OpenNodeScreen(CZVRKNode* node) override;
  void UpdateNodeScreen(CZVRKNode* node, int hint) override;
  void UpdateAllOpenScreens(int hint) override;
  void MarkProjectModified() override;
  void CloseSearchWindow() override;

 private:
  CZDlgSysInput& holder_;
  ProjectPort& project_;
  CZAppHost& windows_;
  CZFindWindowOwner& owner_;
};
