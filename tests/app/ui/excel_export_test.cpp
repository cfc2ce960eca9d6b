// Excel output as the user runs it: the program with a project open, the
// ribbon command "全帳票一式出力", and the workbook writer beside the
// program (the real one, a slow stand-in, or none).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>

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
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"
#include "tests/app/ui/sample_project.h"
#include "tests/test_support.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libgtk\nleak:libgdk\n"
         "leak:libdbus\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libatk\nleak:libatspi\n"
         "leak:libX11\nleak:libxkbcommon\nleak:libepoxy\n";
}

namespace {

using testsupport::TempFolder;

// The program, started once for the tests with the project on its command
// line and its program folder in a folder of the test's own.
class ProgramEnvironment : public ::testing::Environment {
 public:
  void Start() {
    tmp = std::make_unique<TempFolder>();
    ::setenv("HOME", tmp->Path().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", tmp->File("run").c_str(), 1);
    ::mkdir(tmp->File("run").c_str(), 0700);
    project = WriteSampleProject(tmp->Path(), "1.0");
    ASSERT_FALSE(project.empty());
    programFolder = tmp->File("bin");
    ASSERT_TRUE(files::EnsureFolder(programFolder));
    // The settings file the program ships with, beside it.
    ASSERT_TRUE(files::CopyFile(std::string(ORV_SOURCE_DIR) + "/resources/propaty.prp",
                                files::Join(programFolder, "propaty.prp")));
    SetProgramFolder(programFolder);
    static std::string utf8 = cp932::ToUtf8OrThrow(project);
    static char name[] = "orvane";
    static std::vector<char> arg(utf8.begin(), utf8.end() + 1);
    static char* argv[] = {name, arg.data(), nullptr};
    static int argc = 2;
    wxApp::SetInstance(new CQuillmarkApp());
    ASSERT_TRUE(wxEntryStart(argc, argv));
    ASSERT_TRUE(wxTheApp->CallOnInit());
  }
  void TearDown() override {
    if (!tmp) return;
    if (auto* app = CQuillmarkApp::Current()) {
      app->GetMainFrame()->Destroy();
      wxTheApp->OnExit();
    }
    wxEntryCleanup();
    SetProgramFolder("");
    tmp.reset();
  }

  std::unique_ptr<TempFolder> tmp;
  std::string project;
  std::string programFolder;
};
ProgramEnvironment* const g_env =
    static_cast<ProgramEnvironment*>(::testing::AddGlobalTestEnvironment(new ProgramEnvironment));

class ExcelExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_env->tmp) g_env->Start();
    app_ = CQuillmarkApp::Current();
    ASSERT_NE(app_, nullptr);
    frame_ = app_->GetMainFrame();
    files::DeleteFile(Program());
    files::DeleteFile(Workbook());
  }
  std::string Program() const { return files::Join(g_env->programFolder, "Excel_Quillmark.exe"); }
  std::string Workbook() const { return files::Join(files::FolderPart(g_env->project), "全テーブル.xlsx"); }

  // The writer beside the program: the real one, run through a script
  // that first waits for the file "go" when `wait` is set.
  void InstallWriter(bool wait) {
    std::string script = "#!/bin/sh\n";
    if (wait) script += "while [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.02; done\n";
    script += "exec \"" ORV_EXCEL_WRITER "\" \"$@\"\n";
    ASSERT_TRUE(files::WriteFileAtomic(Program(), script));
    ASSERT_EQ(::chmod(cp932::ToUtf8OrThrow(Program()).c_str(), 0755), 0);
  }

  // Clicks the ribbon button, as the user does.
  void ClickExportAll() {
    frame_->GetTree()->SelectNode(app_->GetSession()->GetNodeArray()->FindByKind(NODE_TBL_ROOT));
    frame_->SendCommand(IDA_ALL__OUT);
  }

  // Runs the event loop until the run ended (its end event arrives from the
  // worker thread).
  bool WaitForTheRun() {
    for (int i = 0; i < 3000 && app_->IsExcelRunning(); ++i) {
      wxTheApp->ProcessPendingEvents();
      wxYield();
      ::usleep(20000);
    }
    return !app_->IsExcelRunning();
  }

  // The workbook read back by the read-back script, as UTF-8 lines.
  static std::string ReadBack(const std::string& workbook) {
    std::string cmd = "python3 \"" ORV_READBACK "\" dump \"" + cp932::ToUtf8OrThrow(workbook) + "\"";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      ::pclose(p);
    }
    return out;
  }

  CQuillmarkApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

TEST_F(ExcelExportTest, WholeDocumentIsWrittenIntoTheProjectFolder) {
  ScriptedPrompts prompts;
  InstallWriter(false);
  ClickExportAll();
  ASSERT_TRUE(WaitForTheRun());
  EXPECT_TRUE(prompts.Records().empty()) << prompts.Records().front().text;
  ASSERT_TRUE(files::FileExists(Workbook()));
  std::string book = ReadBack(Workbook());
  for (const char* part : {"== 表紙\n", "== 目次\n", "== テーブル一覧\n", "== CUSTOMER\n", "== ORDERS\n",
                           "C4\t1. テーブル一覧\t-> 'テーブル一覧'!A1\n", "B3\t2.1. CUSTOMER\n",
                           "E13\t販売管理\n", "G25\t第 1.0 版\n"})
    EXPECT_NE(book.find(cp932::ToUtf8OrThrow(part)), std::string::npos) << cp932::ToUtf8OrThrow(part) << book;
  // The run's data file is gone with the run.
  EXPECT_TRUE(files::List(files::Join(cp932::FromUtf8OrThrow(::getenv("XDG_RUNTIME_DIR")), "orvane")).empty());
}

TEST_F(ExcelExportTest, SecondClickDuringTheRunIsRefused) {
  ScriptedPrompts prompts;
  InstallWriter(true);
  ClickExportAll();
  EXPECT_EQ(app_->IsExcelRunning(), 1);
  // The ribbon greys the button while the run is under way...
  bool enabled = true, checked = false;
  frame_->QueryCommand(IDA_ALL__OUT, &enabled, &checked);
  EXPECT_FALSE(enabled);
  // ...and a click that still reaches the command is refused.
  ClickExportAll();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"現在出力中です、実行できません。"});
  ASSERT_TRUE(files::WriteFileAtomic(files::Join(g_env->programFolder, "go"), ""));
  ASSERT_TRUE(WaitForTheRun());
  files::DeleteFile(files::Join(g_env->programFolder, "go"));
  EXPECT_TRUE(files::FileExists(Workbook()));
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(ExcelExportTest, MissingProgramIsNamedThenTheExportFails) {
  ScriptedPrompts prompts;
  ClickExportAll();
  EXPECT_EQ(app_->IsExcelRunning(), 0);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{
                                    "帳票出力エラー \n\n実行フォルダ = " + g_env->programFolder +
                                        " に以下のファイルが存在しません。\nモジュール ( Excel_Quillmark.exe )\n",
                                    "Excel出力に失敗しました。"}));
  EXPECT_FALSE(files::Exists(Workbook()));
}

}  // namespace
