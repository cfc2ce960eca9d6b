// The database commands in the window, on an SQLite file beside the
// project: the connection dialog hands its record to the operations, "DB へ
// テーブルを生成" on a table node creates the table, and "DB へ データ投入"
// on a data-table node inserts its rows, one of which breaks Not Null.
// With ORV_SHOT_DIR set, the same run on screen with the real dialogs is
// photographed there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>  // after msgdlg.h, which it builds on
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/app_context.h"
#include "app/command_ids.h"
#include "app/project_session.h"
#include "app/ui/main_frame.h"
#include "app/ui/message_dialogs.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/system_info_dialog.h"
#include "app/ui/wx_prompts.h"
#include "app/ui/wx_text.h"
#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"
#include "tests/app/ui/wx_test_env.h"

namespace {

using wx_test::Pump;

using wx_test::Click;
using wx_test::TopDialog;

class DatabaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orv-dbwin-XXXXXX";
    folder_ = ::mkdtemp(tmpl);
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    frame_ = new CMainFrame(nullptr, nullptr);
    frame_->SetSize(0, 0, 1200, 800);
    session_ = std::make_unique<CZProjectSession>(context_, frame_);
    session_->SetProjectTree(frame_->GetTree());
    frame_->SetHolder(&context_.GetSysInput());
    frame_->SetProject(session_.get());
    frame_->Show();
    Pump();
  }
  void TearDown() override {
    session_->SetProjectTree(nullptr);
    frame_->SetProject(nullptr);
    session_.reset();
    frame_->Destroy();
    Pump();
    files::DeleteTree(folder_);
  }

  // A new project "Sales" whose connection is the SQLite file "sales.db",
  // set through the connection dialog; a table CUSTOMER with a key and a
  // Not Null column; a data set with CUSTOMER's data table and two rows,
  // the second without a NAME.
  void MakeProject() {
    wxTheApp->CallAfter([this]() {
      CZSysInputDialog* dlg = TopDialog<CZSysInputDialog>();
      ASSERT_NE(dlg, nullptr);
      dlg->Edit(CZSysInputDialog::kShortNameId)->SetValue("Sales");
      dlg->Edit(CZSysInputDialog::kFolderId)->SetValue(ToWx(folder_));
      dlg->GetKindList()->SetSelection(1);
      Click(dlg, wxID_OK);
    });
    frame_->SendCommand(ID_FILE_NEW);
    ASSERT_TRUE(session_->IsProjectOpen());
    wxTheApp->CallAfter([]() {
      auto* dlg = TopDialog<CZDlgDBInfo>();
      ASSERT_NE(dlg, nullptr);
      dlg->GetHostEdit()->SetValue("sales.db");
      Click(dlg, wxID_OK);
    });
    frame_->SendCommand(IDA_DB_CHG);
    CQuillmarkDoc* doc = session_->GetDocument();
    ASSERT_EQ(doc->GetDataList()->GetDBInfo().GetHostString(), "sales.db");

    CZVRKTable* table = AddCustomerTable(*doc);
    ASSERT_NE(table, nullptr);
    tableNode_ = table->GetNode();
    data_ = AddDataSetWithTable(*doc, table);
    dataNode_ = data_->GetNode();
    data_->SetRowsLoaded(1);
    CZDataItemList* good = data_->AddRow();
    good->SetValue(0, "1");
    good->SetValue(1, "山田商店");
    CZDataItemList* bad = data_->AddRow();
    bad->SetValue(0, "2");
    frame_->GetTree()->Rebuild();
    Pump();
  }

  std::string folder_;
  CZAppContext context_;
  CMainFrame* frame_ = nullptr;
  std::unique_ptr<CZProjectSession> session_;
  CZVRKNode* tableNode_ = nullptr;
  CZVRKNode* dataNode_ = nullptr;
  CZDataTable* data_ = nullptr;
};

TEST_F(DatabaseWindowTest, CreateTableAndInsertDataFromTheTree) {
  ScriptedPrompts prompts;
  MakeProject();
  frame_->GetTree()->SelectNode(tableNode_);
  frame_->SendCommand(IDA_DB_TBLINS);
  EXPECT_EQ(prompts.LastText(), "テーブル(CUSTOMER)を生成しました。\n");
  // The file lies in the project folder.
  EXPECT_TRUE(files::FileExists(context_.GetSysInput().GetFolder() + "/sales.db")) << context_.GetSysInput().GetFolder();

  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kNo);  // the clear question
  frame_->GetTree()->SelectNode(dataNode_);
  frame_->SendCommand(IDA_DB_INS);
  ASSERT_EQ(prompts.Records().size(), 3u);
  const ScriptedPrompts::Record& error = prompts.Records()[1];
  EXPECT_EQ(error.kind, ScriptedPrompts::Record::kInsertError);
  EXPECT_EQ(error.text, "エラーが発生しました続行しますか？");
  EXPECT_EQ(error.errorNumber, 1299);
  EXPECT_NE(error.errorText.find("CUSTOMER.NAME"), std::string::npos) << error.errorText;
  EXPECT_EQ(prompts.LastText(), "テーブル(CUSTOMER)のデータ投入で 1件 のエラーがありました。\n");
  EXPECT_EQ(data_->GetRowAt(0)->GetStatus(), kRowInserted);
  EXPECT_EQ(data_->GetRowAt(1)->GetStatus(), kRowInsertError);

  // The data-table node's "DB より データ削除" empties the table.
  prompts.Clear();
  frame_->SendCommand(IDA_DB_DEL);
  EXPECT_EQ(prompts.LastText(), "テーブル(CUSTOMER)の全データを削除しました。\n");
}

// ---------------------------------------------------------------- pictures

void Shot(const std::string& file) {
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(20);
  }
  std::string command = "import -window root '" + file + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Runs fn about `rounds` × 20 ms later from a timer, which fires in
// whatever event loop runs then (a dialog's own as well).
void Later(int rounds, std::function<void()> fn) {
  auto* timer = new wxTimer();
  timer->Bind(wxEVT_TIMER, [timer, fn](wxTimerEvent&) {
    // fn may run the event loop, which may delete the timer with this
    // handler: keep a copy.
    std::function<void()> run = fn;
    timer->Stop();
    wxTheApp->CallAfter([timer]() { delete timer; });
    run();
  });
  timer->StartOnce(20 * rounds);
}

// Answers the program's message box on screen (its own dialog, so that its
// buttons read in Japanese whatever the locale); false when none is up.
bool AnswerMessageBox(int answer) {
  for (wxWindow* w : wxTopLevelWindows) {
    if (auto* box = dynamic_cast<wxGenericMessageDialog*>(w); box && box->IsModal()) {
      box->EndModal(answer);
      return true;
    }
  }
  return false;
}

// Takes the picture once the message box is up, then answers it.
void ShootThenAnswer(const std::string& file, int response) {
  Later(25, [file, response]() {
    Shot(file);
    EXPECT_TRUE(AnswerMessageBox(response)) << file;
  });
}

TEST_F(DatabaseWindowTest, Screenshots) {
  const char* dir = std::getenv("ORV_SHOT_DIR");
  if (!dir) GTEST_SKIP() << "ORV_SHOT_DIR not set";
  const std::string shots = dir;
  {
    ScriptedPrompts quiet;
    MakeProject();
    frame_->GetTree()->SelectNode(tableNode_);
    frame_->SendCommand(IDA_DB_TBLINS);
  }
  // The real dialogs, but "No" to the clear question without showing it.
  struct Prompts : WxPrompts {
    PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptIcon icon,
                         const std::string& caption) override {
      if (text == CZDataListDBCtrl::kClearQuestion) return PromptAnswer::kNo;
      return WxPrompts::Message(text, buttons, icon, caption);
    }
  } prompts;
  frame_->ActivateRibbonCategory("DB操作");
  // The insert: the error dialog, then the result.
  frame_->GetTree()->SelectNode(dataNode_);
  wxTheApp->CallAfter([shots]() {
    auto* dlg = TopDialog<CZDlgInsMsg>();
    ASSERT_NE(dlg, nullptr);
    Shot(shots + "/insert-error.png");
    dlg->EndModal(wxID_OK);
    ShootThenAnswer(shots + "/insert-result.png", wxID_OK);
  });
  frame_->SendCommand(IDA_DB_INS);
  // The drop question of the table root, then its summary.
  frame_->GetTree()->SelectNode(session_->GetNodeArray()->FindByKind(NODE_TBL_ROOT));
  Later(25, [shots]() {
    Shot(shots + "/drop-question.png");
    EXPECT_TRUE(AnswerMessageBox(wxID_YES));
    ShootThenAnswer(shots + "/drop-summary.png", wxID_OK);
  });
  frame_->SendCommand(IDA_DB_TBLDEL_ALL);
}

}  // namespace
