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
#include "history/history_list.h"
#include "history/version_list.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/prompts_scripted.h"
#include "program/orvane_program.h"
#include "tests/app/project_fakes.h"
#include "tests/app/ui/registered_grid.h"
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
    std::string registering;
    ASSERT_TRUE(RegisterGridControl(&registering)) << registering;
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
    wxApp::SetInstance(NewOrvaneApplication());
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

TEST_F(ExcelExportTest, ChangeHistoryOfTheHistoryNode) {
  ScriptedPrompts prompts;
  InstallWriter(false);
  // The history as the version commands derive it: the first edition of
  // 1.0 from the ribbon, which also puts the history node into the tree...
  frame_->SendCommand(IDC_HIST_CREATE);
  CZVRKNode* node = app_->GetSession()->GetNodeArray()->FindByKind(NODE_HISTORY);
  ASSERT_NE(node, nullptr);
  CZVRKHistoryList& history = app_->GetSession()->GetVersionList()->GetHistoryList();
  ASSERT_EQ(history.GetCount(), 1);
  // ...and a column change of a later version.
  auto change = std::make_unique<CZVRKHistoryData>();
  change->m_kind = kHistoryColumn;
  change->m_subKind = 2;
  change->m_date = "2024/02/01";
  change->m_versionName = "2.0";
  change->m_tableName = "CUSTOMER";
  change->m_tableLogicalName = "顧客";
  for (CZInputHistData* side : {&change->m_oldSnapshot, &change->m_newSnapshot}) {
    side->m_item = "ID";
    side->m_itemLogicalName = "番号";
    side->m_notNullMark = "●";
  }
  change->m_oldSnapshot.m_typeSize = "NUMBER(6)";
  change->m_newSnapshot.m_typeSize = "NUMBER(8)";
  history.Add(std::move(change));
  const std::string today = history.GetAt(0)->GetDate();

  frame_->GetTree()->SelectNode(node);
  frame_->SendCommand(IDA_GRID_OUT);
  ASSERT_TRUE(WaitForTheRun());
  EXPECT_TRUE(prompts.Records().empty()) << prompts.Records().front().text;
  const std::string workbook = files::Join(files::FolderPart(g_env->project), "履歴一覧.xlsx");
  ASSERT_TRUE(files::FileExists(workbook));
  std::string book = ReadBack(workbook);
  const std::vector<std::string> parts = {
      "== 履歴一覧\n", "B4\t" + today + "\n", "E4\t1.0\n", "F4\t初版発行\n", "B5\t2024/02/01\n",
      "E5\t2.0\n", "F5\tバージョン 改定\n", "B6\t1\n", "D6\tCUSTOMER\n", "H6\t顧客\n", "B7\tNo\n",
      "B8\t1-1\n", "C8\t変更前\n", "D8\tID\n", "H8\tNUMBER(6)\n", "C9\t変更後\n", "H9\tNUMBER(8)\n"};
  for (const std::string& part : parts)
    EXPECT_NE(book.find(cp932::ToUtf8OrThrow(part)), std::string::npos) << cp932::ToUtf8OrThrow(part) << book;
  // Only the history sheet; no Not Null mark, since it did not change.
  EXPECT_EQ(book.find("== 表紙"), std::string::npos);
  EXPECT_EQ(book.find("J8\t"), std::string::npos);
  files::DeleteFile(workbook);
}

}  // namespace
