#include "app/ui/application.h"

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>

#include <exception>

#include "app/application_looks.h"
#include "app/command_ids.h"
#include "app/excel_project_export.h"
#include "app/find_window.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/user_settings.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/toolkit_language.h"
#include "app/ui/wx_text.h"
#include "platform/cp932.h"
#include "platform/program_folder.h"

namespace {

wxString ProfileGroup(const char* sub) {
  return "/" + wxString::FromUTF8(cp932::ToUtf8OrThrow(CQuillmarkApp::kProfileKey)) + "/" + sub;
}

// Settings that an earlier start kept in "~/.orvane" (the toolkit's own
// file) are read once and moved to the settings file.
void MoveOldSettings(const std::string& path) {
  const wxString old = wxFileConfig::GetLocalFileName("orvane");
  if (path.empty() || !wxFileExists(old) || wxFileExists(wxString::FromUTF8(path))) return;
  UserSettings settings;
  {
    wxFileConfig config("orvane", wxEmptyString, old, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.SetPath(ProfileGroup("Settings"));
    settings.look = static_cast<int>(config.ReadLong("ApplicationLook", settings.look));
    config.SetPath(ProfileGroup("Recent File List"));
    for (size_t i = 1; i <= UserSettings::kRecentFiles; ++i) {
      const wxString file = config.Read(wxString::Format("file%d", static_cast<int>(i)), wxString());
      if (!file.empty()) settings.recentFiles.push_back(file.utf8_string());
    }
  }
  if (SaveUserSettings(path, settings)) wxRemoveFile(old);
}

}  // namespace

CQuillmarkApp::CQuillmarkApp(PromptService* prompts, ProgramParts parts)
    : givenPrompts_(prompts), parts_(std::move(parts)) {}

CQuillmarkApp::~CQuillmarkApp() { delete prompts_; }

CQuillmarkApp* CQuillmarkApp::Current() { return dynamic_cast<CQuillmarkApp*>(wxTheApp); }

bool CQuillmarkApp::OnInit() {
  SetAppName("orvane");
  SetAppDisplayName("Orvane");
  UseJapaneseToolkitTexts();
  if (givenPrompts_) {
    SetPrompts(givenPrompts_);
  } else {
    prompts_ = new WxPrompts();
  }

  // The component layer: every grid screen creates the grid control by its
  // class id, so a class that is not registered, or whose library cannot
  // be loaded, ends the start here, with the reason after the message.
  std::string why;
  if (!components_.Start(parts_.requiredClasses, &why)) {
    Prompts().Message(
        "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。\n\n" + why);
    return false;
  }

  // The profile: the application look and four recent files, in the
  // user's settings file (never the toolkit's own "~/.orvane").
  wxConfigBase::DontCreateOnDemand();
  settingsPath_ = UserSettingsPath();
  MoveOldSettings(settingsPath_);
  UserSettings settings;
  LoadUserSettings(settingsPath_, settings);
  look_ = StoredLookOrDefault(settings.look);
  history_ = std::make_unique<wxFileHistory>(UserSettings::kRecentFiles, ID_FILE_MRU_FILE1);
  // The newest file is added last, so it stands first.
  for (auto it = settings.recentFiles.rbegin(); it != settings.recentFiles.rend(); ++it)
    history_->AddFileToHistory(wxString::FromUTF8(*it));

  frame_ = new CMainFrame(&excel_, history_.get());
  SetTopWindow(frame_);
  // The toolkit frees the closed window in its message loop, before the
  // end of the run: from then on the application no longer has it.
  frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame_) frame_ = nullptr;
    event.Skip();
  });
  // The end of an Excel run arrives on the worker thread; the busy state
  // is cleared on this thread.
  excel_.SetPoster([this](std::function<void()> task) { CallAfter(std::move(task)); });

  // The one project session; the document reaches the windows through it.
  session_ = std::make_unique<CZProjectSession>(context_, frame_);
  session_->SetProjectTree(frame_->GetTree());
  frame_->SetHolder(&context_.GetSysInput());
  frame_->SetProject(session_.get());
  // The Excel output of the open project: one export per command, its data
  // file handed to the runner, which starts the workbook writer beside the
  // program.
  frame_->SetExcelExportFactory([this]() -> std::unique_ptr<CZExcelExport> {
    CQuillmarkDoc* doc = session_ ? session_->GetDocument() : nullptr;
    if (!doc) return nullptr;
    return MakeProjectExcelExport(*doc, context_.GetSysInput(), excel_, programFolder_);
  });
  services_ = std::make_unique<CZAppShellServices>(context_, *session_, *frame_, settings_, programFolder_);
  frame_->SetShellServices(services_.get());
  // The one find window of the run, over the application's condition.
  findOwner_ = std::make_unique<CZFindWindowOwner>(context_);
  searchHost_ = std::make_unique<CZAppSearchHost>(context_.GetSysInput(), *session_, *frame_, *findOwner_);
  if (parts_.findWindow) {
    findOwner_->SetFactory([this]() -> CZSearchWindowPort* {
      return frame_ ? parts_.findWindow(frame_, context_.GetSearchCond(), *searchHost_) : nullptr;
    });
  }
  frame_->SetFindWindowOwner(findOwner_.get());
  // The stored look; a look chosen later is kept at once.
  frame_->SetLookStore([this](int look) {
    look_ = look;
    SaveSettings();
  });
  frame_->ApplyApplicationLook(look_);

  // The command line: a project file is opened; without one the program
  // starts without a project. A project that cannot be opened ends the
  // start after its message, and the program exits with a failure status.
  // "--" ends the options (the toolkit has taken its own by now) and the
  // name after it is the project's, whatever it begins with: the toolkit
  // drops a lone "--" itself only when no later argument starts with "-".
  int project = 1;
  if (argc > 1 && argv[1] == "--") project = 2;
  if (argc > project) {
    std::string path;
    if (!TryFromWx(argv[project], path)) {
      Prompts().Message("ファイル名にこのシステムで扱えない文字が含まれています。");
      EndStartUp();
      return false;
    }
    if (!session_->OpenProject(path)) {
      EndStartUp();
      return false;
    }
    frame_->SetProject(session_.get());
  }
  frame_->Show();

  // The program folder and the settings file in it.
  programFolder_ = ProgramFolder();
  settings_.LoadPropFile("propaty.prp", 1);
  settings_.ReadDrawSettings();
  if (parts_.settingsRead) parts_.settingsRead(settings_);
  return true;
}

void CQuillmarkApp::EndStartUp() {
  // The toolkit calls no OnExit after a failed start: the windows go here.
  frame_->SetShellServices(nullptr);
  frame_->SetLookStore(nullptr);
  frame_->SetProject(nullptr);
  frame_->CloseSearchWindow();
  frame_->SetFindWindowOwner(nullptr);
  session_->SetProjectTree(nullptr);
  services_.reset();
  session_.reset();
  delete frame_;
  frame_ = nullptr;
  SetTopWindow(nullptr);
  components_.End();
}

int CQuillmarkApp::ReadStoredLook() {
  UserSettings settings;
  LoadUserSettings(UserSettingsPath(), settings);
  return StoredLookOrDefault(settings.look);
}

void CQuillmarkApp::SaveSettings() {
  UserSettings settings;
  settings.look = look_;
  if (history_) {
    for (size_t i = 0; i < history_->GetCount(); ++i) settings.recentFiles.push_back(history_->GetHistoryFile(i).utf8_string());
  }
  SaveUserSettings(settingsPath_, settings);
}

int CQuillmarkApp::OnExit() {
  SaveSettings();
  if (frame_) frame_->SetShellServices(nullptr);
  services_.reset();
  if (session_) session_->SetProjectTree(nullptr);
  session_.reset();
  // After the project closed and the screens with their grids are gone.
  components_.End();
  return wxApp::OnExit();
}

bool CQuillmarkApp::OnExceptionInMainLoop() {
  // A text that could not be converted for the screen, or another error of
  // one command: reported, and the program goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    wxMessageBox(wxString::FromUTF8(e.what()), GetAppDisplayName(), wxOK | wxICON_ERROR);
  } catch (...) {
    wxMessageBox("unexpected error", GetAppDisplayName(), wxOK | wxICON_ERROR);
  }
  return true;
}

int CQuillmarkApp::RunExcelTool(const std::string& dataFile, const std::string& outputPath) {
  return excel_.RunExcelTool(programFolder_, dataFile, outputPath);
}

int CQuillmarkApp::ActivateRibbonCategory(const std::string& name) {
  return frame_ ? frame_->ActivateRibbonCategory(name) : 0;
}
