// The program as the user starts it: the application object with a project
// file on its command line opens the project and shows its tree, with the
// settings file read from the program folder and no message on the way; a
// project that cannot be read, or a grid control that cannot be had, ends
// the start with a failure status; the look chosen is the look of the next
// start.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/command_ids.h"
#include "app/project_document.h"
#include "app/project_session.h"
#include "app/ui/application.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/style_menu.h"
#include "app/ui/wx_text.h"
#include "app/application_looks.h"
#include "program/orvane_program.h"
#include "tests/test_support.h"
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/registry_store.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"
#include "tests/app/ui/registered_grid.h"
#include "tests/app/ui/sample_project.h"
#include "tests/app/ui/tree_texts.h"

// The toolkit's libraries keep caches for the life of the process; leaks
// whose allocation passed through them are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libgtk\nleak:libgdk\n"
         "leak:libdbus\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libatk\nleak:libatspi\n"
         "leak:libX11\nleak:libxkbcommon\nleak:libepoxy\n";
}

namespace {

TEST(ProgramStart, ProjectOnTheCommandLineIsOpenedAndItsTreeShown) {
  TempFolder tmp;
  std::string registering;
  ASSERT_TRUE(RegisterGridControl(&registering)) << registering;
  ::setenv("HOME", tmp.Path().c_str(), 1);  // the profile goes there
  const std::string project = WriteSampleProject(tmp.Path(), "初版");
  ASSERT_FALSE(project.empty());
  // The program folder holds the settings file the program ships with.
  SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");

  std::string utf8;
  ASSERT_TRUE(cp932::ToUtf8(project, utf8));
  static char name[] = "orvane";
  std::vector<char> arg(utf8.begin(), utf8.end());
  arg.push_back('\0');
  char* argv[] = {name, arg.data(), nullptr};
  int argc = 2;
  wxApp::SetInstance(NewOrvaneApplication());
  ASSERT_TRUE(wxEntryStart(argc, argv));
  // Any message box on the way would wait for a click: the test's time
  // limit ends it as a failure.
  ASSERT_TRUE(wxTheApp->CallOnInit());

  auto* app = CQuillmarkApp::Current();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(app->GetSession()->GetDocument(), nullptr);
  std::vector<std::string> texts = TreeTexts(app->GetMainFrame()->GetTree());
  for (const char* expected : {"テーブル生成", "ER図", "テーブル定義", "テーブル一覧", "コード生成", "データ生成"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  auto has = [&](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("CUSTOMER"));
  EXPECT_TRUE(has("ORDERS"));
  // The settings file beside the program was read.
  EXPECT_EQ(app->GetProp().GetGridSize(), 10);

  app->GetMainFrame()->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  SetProgramFolder("");
}

// The arguments of a start: the program's name and, when given, a project
// (or the words given, in code page 932).
struct CommandLine {
  explicit CommandLine(const std::string& project = {})
      : CommandLine(project.empty() ? std::vector<std::string>{} : std::vector<std::string>{project}) {}
  explicit CommandLine(const std::vector<std::string>& words) {
    args.push_back(std::vector<char>{'o', 'r', 'v', 'a', 'n', 'e', '\0'});
    for (const std::string& word : words) {
      std::string utf8;
      EXPECT_TRUE(cp932::ToUtf8(word, utf8));
      args.push_back(std::vector<char>(utf8.begin(), utf8.end()));
      args.back().push_back('\0');
    }
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    argc = static_cast<int>(args.size());
  }
  std::vector<std::vector<char>> args;
  std::vector<char*> argv;
  int argc = 0;
};

TEST(ProgramStart, ProjectThatCannotBeReadEndsTheStartWithAFailureStatus) {
  TempFolder tmp;
  std::string registering;
  ASSERT_TRUE(RegisterGridControl(&registering)) << registering;
  ::setenv("HOME", tmp.Path().c_str(), 1);
  SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");
  // The tag is right, the body breaks off.
  const std::string corrupt = tmp / "Broken.wqp";
  ASSERT_TRUE(files::WriteFileAtomic(corrupt, testsupport::Str("VRK_MainFile") + testsupport::I32(2)));

  ScriptedPrompts prompts;
  CommandLine line(corrupt);
  wxApp::SetInstance(NewOrvaneApplication(&prompts));
  // The whole run as the program's entry point makes it: start, message
  // loop, end.
  const int status = wxEntry(line.argc, line.argv.data());
  EXPECT_NE(status, 0);
  // The read failure alone, naming the file on the line after its first.
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].rfind("ファイル読み込みに失敗しました。\n" + corrupt + "\n", 0), 0u);
  SetProgramFolder("");
}

// The component layer cannot get the grid control's class: not
// registered, or registered with a library that is gone. The start ends
// with the layer's message, naming the cause, before any window.
TEST(ProgramStart, AGridControlThatCannotBeHadEndsTheStartWithAFailureStatus) {
  const std::string kText = "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。\n\n";
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "library gone" : "not registered");
    TempFolder tmp;
    ::setenv("HOME", tmp.Path().c_str(), 1);
    SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");
    std::string cause = "{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}";
    if (registered) {
      com::RegistryStore store;
      cause = tmp.File("lib/liblattix4.so");
      store.SetValue("CLSID\\{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}\\InprocServer32", "", cause);
      ASSERT_TRUE(store.Save());
    }
    const std::string project = WriteSampleProject(tmp.Path(), "初版");
    ScriptedPrompts prompts;
    CommandLine line(project);
    wxApp::SetInstance(NewOrvaneApplication(&prompts));
    const int status = wxEntry(line.argc, line.argv.data());
    EXPECT_NE(status, 0);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].rfind(kText, 0), 0u);
    EXPECT_NE(prompts.Messages()[0].find(cause), std::string::npos);
    SetProgramFolder("");
  }
}

// Starts the program without a project; false when the start failed.
bool StartProgram(CommandLine& line, PromptService* prompts) {
  wxApp::SetInstance(NewOrvaneApplication(prompts));
  if (!wxEntryStart(line.argc, line.argv.data())) return false;
  return wxTheApp->CallOnInit();
}

void EndProgram() {
  CQuillmarkApp::Current()->GetMainFrame()->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
}

// The forms of the command line, run from the folder that holds a project
// in the folder "-設計 一": nothing, a project, "--" before a project whose
// path starts with "-" (the toolkit keeps that "--", as it drops a lone one
// only when no later argument starts with "-"), "--" alone, and a project
// that is not there, plain or after "--". A project that cannot be read ends
// the start with one message naming it, and never an internal name.
TEST(ProgramStart, DoubleDashEndsTheOptionsAndTheNameAfterItIsTheProject) {
  TempFolder tmp;
  std::string registering;
  ASSERT_TRUE(RegisterGridControl(&registering)) << registering;
  ::setenv("HOME", tmp.Path().c_str(), 1);
  SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");
  const std::string dashed = "-設計 一";
  ASSERT_TRUE(files::EnsureFolder(tmp / dashed));
  ASSERT_FALSE(WriteSampleProject(tmp / dashed, "初版").empty());
  const std::string project = dashed + "/Sales/Sales.wqp";
  char here[PATH_MAX];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(::chdir(tmp.Path().c_str()), 0);
  struct Case {
    const char* what;
    std::vector<std::string> words;
    bool opened;          // the start goes on with the project open
    std::string failing;  // else, when not empty: the start ends naming it
  } cases[] = {
      {"nothing", {}, false, ""},
      {"a project", {project}, true, ""},
      {"-- and a project starting with -", {"--", project}, true, ""},
      {"-- alone", {"--"}, false, ""},
      {"a project that is not there", {"無い.wqp"}, false, "無い.wqp"},
      {"-- and a project starting with - that is not there", {"--", "-無い/P1.wqp"}, false, "-無い/P1.wqp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPrompts prompts;
    CommandLine line(c.words);
    if (!c.failing.empty()) {
      wxApp::SetInstance(NewOrvaneApplication(&prompts));
      EXPECT_NE(wxEntry(line.argc, line.argv.data()), 0);
      ASSERT_EQ(prompts.Messages().size(), 1u);
      const std::string message = prompts.Messages()[0];
      EXPECT_EQ(message.rfind("ファイル読み込みに失敗しました。\n" + c.failing + "\n", 0), 0u) << message;
      EXPECT_EQ(message.find("CQuillmark"), std::string::npos) << message;
      continue;
    }
    ASSERT_TRUE(StartProgram(line, &prompts));
    CQuillmarkApp* app = CQuillmarkApp::Current();
    EXPECT_EQ(app->GetSession()->GetDocument() != nullptr, c.opened);
    if (c.opened) EXPECT_EQ(app->GetSession()->GetDocument()->GetTableList()->GetSize(), 2);
    EXPECT_TRUE(prompts.Messages().empty()) << prompts.LastText();
    EndProgram();
  }
  EXPECT_EQ(::chdir(here), 0);
  SetProgramFolder("");
}

// The looks the スタイル menu shows checked.
std::vector<int> CheckedStyles(CMainFrame* frame) {
  std::unique_ptr<wxMenu> menu = frame->GetStyleMenu()->BuildMenu();
  std::vector<int> checked;
  for (const StyleMenuLook& look : StyleMenuLooks()) {
    wxMenuItem* item = menu->FindItem(look.id);
    if (item && item->IsChecked()) checked.push_back(look.id);
  }
  return checked;
}

TEST(ProgramStart, ChosenLookIsTheLookOfTheNextStart) {
  TempFolder tmp;
  std::string registering;
  ASSERT_TRUE(RegisterGridControl(&registering)) << registering;
  ::setenv("HOME", tmp.Path().c_str(), 1);  // no profile yet
  SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");
  ScriptedPrompts prompts;

  CommandLine first;
  ASSERT_TRUE(StartProgram(first, &prompts));
  CMainFrame* frame = CQuillmarkApp::Current()->GetMainFrame();
  EXPECT_EQ(frame->GetApplicationLook(), kLookDefault);
  EXPECT_TRUE(CheckedStyles(frame).empty());
  // The black look, chosen from the menu.
  wxCommandEvent choose(wxEVT_MENU, kLookBlack);
  choose.SetEventObject(frame->GetStyleMenu());
  frame->GetStyleMenu()->GetEventHandler()->ProcessEvent(choose);
  EXPECT_EQ(frame->GetApplicationLook(), kLookBlack);
  EXPECT_EQ(CheckedStyles(frame), std::vector<int>{kLookBlack});
  EXPECT_EQ(CQuillmarkApp::ReadStoredLook(), kLookBlack);  // kept at once
  EndProgram();

  CommandLine second;
  ASSERT_TRUE(StartProgram(second, &prompts));
  frame = CQuillmarkApp::Current()->GetMainFrame();
  EXPECT_EQ(frame->GetApplicationLook(), kLookBlack);
  EXPECT_EQ(CheckedStyles(frame), std::vector<int>{kLookBlack});
  wxColour primary, secondary, tertiary;
  frame->GetRibbonBar()->GetArtProvider()->GetColourScheme(&primary, &secondary, &tertiary);
  EXPECT_EQ(primary, wxColour(88, 88, 88));
  EXPECT_TRUE(prompts.Messages().empty());
  EndProgram();
  SetProgramFolder("");
}

// アプリケーションの終了 as the user gives it: the main window closes, the
// toolkit frees it in its message loop, and the end of the run that
// follows must not reach for the window any more.
TEST(ProgramStart, QuitCommandEndsTheRunWithoutReachingTheFreedWindow) {
  TempFolder tmp;
  std::string registering;
  ASSERT_TRUE(RegisterGridControl(&registering)) << registering;
  ::setenv("HOME", tmp.Path().c_str(), 1);
  SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");
  const std::string project = WriteSampleProject(tmp.Path(), "初版");
  ScriptedPrompts prompts;
  CommandLine line(project);
  ASSERT_TRUE(StartProgram(line, &prompts));
  CMainFrame* frame = CQuillmarkApp::Current()->GetMainFrame();
  wxTheApp->CallAfter([frame]() {
    wxCommandEvent quit(wxEVT_MENU, ID_APP_EXIT);
    frame->GetEventHandler()->ProcessEvent(quit);
  });
  // The loop ends once the window is gone; the end of the run follows.
  EXPECT_EQ(wxTheApp->OnRun(), 0);
  EXPECT_EQ(CQuillmarkApp::Current()->GetMainFrame(), nullptr);
  wxTheApp->OnExit();
  wxEntryCleanup();
  EXPECT_TRUE(prompts.Messages().empty());
  SetProgramFolder("");
}

}  // namespace
