// The application object: starts the program (component layer, profile,
// main window, program folder, settings file, command-line project),
// carries what every screen needs (settings, Excel runner, the open
// project) and ends it.
#pragma once

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/excel_runner.h"
#include "app/user_settings.h"
#include "app/ui/wx_prompts.h"
#include "model/er_drawing_settings.h"
#include "platform/com_server.h"

class CMainFrame;
class CZAppSearchHost;
class CZSearchCond;
class CZSearchHost;
class CZSearchWindowPort;
class wxWindow;
class CZFindWindowOwner;
class CZProjectSession;
class CZShellServices;
class PromptService;
class ProjectPort;
class wxFileHistory;

// What the program's start puts into the application beyond the shell
// itself: the component classes the program cannot run without (the grid
// control's), the find window it opens, and who is handed the drawing
// settings once they are read. The shell knows none of them by name.
struct ProgramParts {
  std::vector<com::Guid> requiredClasses;
  // Makes the find and replace window over the condition and the host;
  // null when it cannot be made. Empty: the program has no find window.
  std::function<CZSearchWindowPort*(wxWindow* parent, CZSearchCond& cond, CZSearchHost& host)> findWindow;
  // Called after the settings file is read (the object lives as long as
  // the application).
  std::function<void(CZVRKProp& settings)> settingsRead;
};

class CQuillmarkApp : public wxApp {
 public:
  // The profile key under which the settings and recent files are kept.
  static constexpr const char* kProfileKey = ::kProfileKey;

  // prompts: the service the program asks and tells the user through
  // (not owned); null for the on-screen message boxes and choosers.
  explicit CQuillmarkApp(PromptService* prompts = nullptr, ProgramParts parts = {});
  ~CQuillmarkApp() override;

  bool OnInit() override;
  int OnExit() override;
  bool OnExceptionInMainLoop() override;

  // The running application, or null (tests that build windows alone).
  static CQuillmarkApp* Current();

  // What the project reaches the application through: its own holder,
  // the current holder, the open project's nodes.
  CZAppContext& GetContext() { return context_; }
  CZProjectSession* GetSession() const { return session_.get(); }

  CMainFrame* GetMainFrame() const { return frame_; }
  CZExcelRunner& GetExcelRunner() { return excel_; }
  int IsExcelRunning() const { return excel_.IsExcelRunning(); }
  const std::string& GetProgramFolder() const { return programFolder_; }
  CZVRKProp& GetProp() { return settings_; }
  int GetApplicationLook() const { return look_; }
  // The look kept in the profile (the default when none is kept).
  static int ReadStoredLook();
  // The services the node screens are given.
  CZShellServices* GetShellServices() const { return services_.get(); }
  // Runs the Excel export program (see CZExcelRunner::RunExcelTool).
  int RunExcelTool(const std::string& dataFile, const std::string& outputPath);
  int ActivateRibbonCategory(const std::string& name);

 private:
  // Writes the look and the recent files into the user's settings file.
  void SaveSettings();
  // Takes the windows down after a start-up that ended early.
  void EndStartUp();

  PromptService* givenPrompts_ = nullptr;
  ProgramParts parts_;
  WxPrompts* prompts_ = nullptr;
  CZExcelRunner excel_;
  CZVRKProp settings_;
  std::string programFolder_;
  std::string settingsPath_;
  std::unique_ptr<wxFileHistory> history_;
  CZAppContext context_;
  std::unique_ptr<CZProjectSession> session_;
  std::unique_ptr<CZShellServices> services_;
  std::unique_ptr<CZFindWindowOwner> findOwner_;
  std::unique_ptr<CZAppSearchHost> searchHost_;
  // The grid control's class, kept from the start to the end of the run.
  com::ComponentLayer components_;
  CMainFrame* frame_ = nullptr;
  int look_ = 210;
};
