// The main window: the ribbon with its file page and six categories, and
// below it the project tree (200 pixels) beside a notebook of node screens.
// Ribbon clicks are sent on as menu commands to the active pane (the tree
// or the front screen), from where they travel up to the frame and the
// application; the ribbon asks for its enabled state through update-UI
// events, which the frame answers from the enabling table.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_enabling.h"
#include "app/document_ports.h"
#include "app/update_holds.h"
#include "app/excel_output.h"
#include "app/ui/screen_host.h"

class CZDspDocument;
class CZScreenWindow;
class CZExcelExport;
class CZShellServices;
class QuickAccessBar;
class StyleMenuButton;
class wxBookCtrlEvent;
class CZExcelRunner;
class CZFindWindowOwner;
class CZVRKTreeCtrl;
class ProjectPort;
class wxFileHistory;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxRibbonBar;
class wxRibbonButtonBarEvent;
class wxRibbonPage;
class wxSplitterWindow;

// Where the first window goes on a screen whose usable area is the given
// one: its preferred size, made smaller where the screen is, centred.
wxRect FirstWindowRect(const wxRect& screenArea);

class CMainFrame : public wxFrame, public CZAppHost, public CZScreenHost {
 public:
  // Ctrl+F4: closes the front screen.
  static constexpr int kCloseScreenCommand = 30160;

  // The runner and the history are the application's (may be null).
  CMainFrame(CZExcelRunner* excel, wxFileHistory* history);
  ~CMainFrame() override;

  void SetProject(ProjectPort* project);
  // The application's holder of the open project (its connection record
  // is what the connection dialog edits).
  void SetHolder(CZDlgSysInput* holder) { holder_ = holder; }
  // Makes the controller of one Excel export run (the export program's
  // side); without one the output commands go to the project.
  void SetExcelExportFactory(std::function<std::unique_ptr<CZExcelExport>()> factory) {
    makeExport_ = std::move(factory);
  }
  ProjectPort* GetProject() const { return project_; }

  wxRibbonBar* GetRibbonBar() const { return ribbon_; }
  CZVRKTreeCtrl* GetTree() const { return tree_; }
  wxAuiNotebook* GetNotebook() const { return notebook_; }
  wxSplitterWindow* GetSplitter() const { return splitter_; }

  // The category whose label equals the name exactly, or null.
  wxRibbonPage* FindRibbonCategory(const std::string& name) const;
  // Makes that category the active one; result 0.
  int ActivateRibbonCategory(const std::string& name) override;

  // The application look (205 to 219): the ribbon's style and colours,
  // carried to the tree and the screens, with a wait cursor and a full
  // redraw; the store is told the new look. False, and nothing changes,
  // for any other id.
  bool ApplyApplicationLook(int id);
  int GetApplicationLook() const { return look_; }
  void SetLookStore(std::function<void(int)> store) { lookStore_ = std::move(store); }
  QuickAccessBar* GetQuickAccessBar() const { return quickAccess_; }
  StyleMenuButton* GetStyleMenu() const { return styleMenu_; }

  // The services the node screens are given (the application's; may be
  // null).
  void SetShellServices(CZShellServices* services) { services_ = services; }
  CZShellServices* GetShellServices() const override { return services_; }
  // The screens' side of the shell: the notebook and this window.
  wxBookCtrlBase* GetPageBook() const override;
  wxWindow* GetShellWindow() override { return this; }
  // The application's owner of the find window (may be null).
  void SetFindWindowOwner(CZFindWindowOwner* owner) { findOwner_ = owner; }

  // The window dialog over the open screens.
  void ShowWindowsDialog();
  // A second window of the front screen; false when the tree is in front.
  bool OpenNewWindow();

  // The screen window in front that holds the commands, or null when the
  // tree does.
  CZScreenWindow* FrontScreen() const;

  // The state the commands are enabled by.
  CommandContext CurrentContext() const;
  // Sends a command to the active pane as a menu command (what a ribbon
  // click does).
  void SendCommand(int id);
  // Whether the ribbon shows the command enabled and checked now.
  void QueryCommand(int id, bool* enabled, bool* checked);

  // CZAppHost
  void UpdateAllOpenScreens(int hint) override;
  void HoldUpdates(bool hold) override;
  int OpenNodeScreen(CZVRKNode* node) override;
  void SetDocumentTitle(const std::string& title) override;
  int RunSysInputDialog(CZDlgSysInput& holder) override;
  int InputTableName(CZVRKTable* table, int cancelAllowed, int& openEditor) override;
  void AddRecentFile(const std::string& path) override;
  int ExportAllTablesToExcel() override;
  int ExportNodeToExcel(CZVRKNode* node) override;
  int ExportChangeHistory(const std::string& outputPath) override;
  int IsExcelRunning() override;
  int ShowSearchDialog(int mode, CZVRKNode* node) override;
  void CloseSearchWindow() override;

 private:
  void BuildRibbon();
  void UpdateTitle();
  void OpenProjectPath(const std::string& path);
  // What an Excel output of the open project needs.
  ExcelOutputContext ExcelContext() const;

  void OnRibbonButton(wxRibbonButtonBarEvent& event);
  void OnRecentDropdown(wxRibbonButtonBarEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnChildFocus(wxChildFocusEvent& event);
  // Ctrl+C and Ctrl+V on the notebook's tab strip go to the screen in front.
  void OnCharHook(wxKeyEvent& event);
  // The notebook's tab strip (a child of the notebook that is no page).
  bool IsTabStrip(const wxWindow* window) const;
  void OnDropFiles(wxDropFilesEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  // A screen's tab was asked to close (its button, Ctrl+F4): its document
  // is closed, which removes the page and frees the node's screen.
  void OnPageClose(wxAuiNotebookEvent& event);
  void CloseScreen(wxWindow* page);
  // Closes one window of a screen at once.
  void ClosePage(wxWindow* page);
  // The connection dialog; a changed record marks the project modified.
  void EditConnection();
  // The front screen takes the commands and shows its ribbon category.
  void ScreenActivated();
  // The document of the screen that holds the commands now, or null when
  // the tree does.
  CZDspDocument* ActiveScreenDocument() const;
  // A new window of the document by its node kind's registered maker (the
  // name-only page without one), the notebook's front page.
  CZScreenWindow* MakeScreenWindow(std::shared_ptr<CZDspDocument> doc);

  ProjectPort* project_ = nullptr;
  CZDlgSysInput* holder_ = nullptr;
  std::function<std::unique_ptr<CZExcelExport>()> makeExport_;
  CZExcelRunner* excel_;
  wxFileHistory* history_;
  wxRibbonBar* ribbon_ = nullptr;
  wxSplitterWindow* splitter_ = nullptr;
  CZVRKTreeCtrl* tree_ = nullptr;
  wxAuiNotebook* notebook_ = nullptr;
  wxWindow* activePane_ = nullptr;
  std::string documentTitle_;
  QuickAccessBar* quickAccess_ = nullptr;
  StyleMenuButton* styleMenu_ = nullptr;
  int look_ = 0;
  std::function<void(int)> lookStore_;
  CZShellServices* services_ = nullptr;
  CZFindWindowOwner* findOwner_ = nullptr;
  // The holds of the updates with the distinct hints they keep back.
  CZUpdateHolds updateHolds_;
};
