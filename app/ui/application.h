// The application object: starts the program (profile, main window,
// program folder, settings file, command-line project), carries what every
// screen needs (settings, Excel runner, the open project) and ends it.
#pragma once

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>

#include "app/excel_runner.h"
#include "app/ui/wx_prompts.h"
#include "model/er_drawing_settings.h"

class CMainFrame;
class ProjectPort;
class wxFileHistory;

class CQuillmarkApp : public wxApp {
 public:
  // The profile key under which the settings and recent files are kept.
  static constexpr const char* kProfileKey = "アプリケーション ウィザードで生成されたローカル アプリケーション";

  CQuillmarkApp();
  ~CQuillmarkApp() override;

  bool OnInit() override;
  int OnExit() override;
  bool OnExceptionInMainLoop() override;

  // The running application, or null (tests that build windows alone).
  static CQuillmarkApp* Current();

  // Makes the project the one the window works on (not owned; null: none).
  // The project document installs itself here once it exists.
  void SetProject(ProjectPort* project);
  // A factory the program calls at start to make its project; without one
  // the window starts without a project.
  using ProjectFactory = std::function<std::unique_ptr<ProjectPort>(CQuillmarkApp&)>;
  static void SetProjectFactory(ProjectFactory factory);

  CMainFrame* GetMainFrame() const { return frame_; }
  CZExcelRunner& GetExcelRunner() { return excel_; }
  int IsExcelRunning() const { return excel_.IsExcelRunning(); }
  const std::string& GetProgramFolder() const { return programFolder_; }
  CZVRKProp& GetProp() { return settings_; }
  int GetApplicationLook() const { return look_; }
  // Runs the Excel export program (see CZExcelRunner::RunExcelTool).
  int RunExcelTool(const std::string& dataFile, const std::string& outputPath);
  int ActivateRibbonCategory(const std::string& name);

 private:
  WxPrompts* prompts_ = nullptr;
  CZExcelRunner excel_;
  CZVRKProp settings_;
  std::string programFolder_;
  std::unique_ptr<wxFileHistory> history_;
  std::unique_ptr<ProjectPort> ownedProject_;
  CMainFrame* frame_ = nullptr;
  int look_ = 210;
};
