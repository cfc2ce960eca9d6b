// The window with the real project: a new project through the
// system-information dialog, a table through the table-name dialog, save,
// reopen, and the close question.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/command_ids.h"
#include "app/project_session.h"
#include "app/system_info.h"
#include "history/db_connection_block.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/system_info_dialog.h"
#include "app/ui/table_name_dialog.h"
#include "app/ui/wx_text.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/app/ui/wx_test_env.h"

namespace {

using wx_test::Pump;
using wx_test::TypeInto;

using wx_test::Click;
using wx_test::TopDialog;

// Drives a real main frame and project session over one temporary folder, with message boxes
// answered by a script. A command that opens a modal dialog does not return until the dialog
// closes, so a test first queues the dialog's answer with CallAfter and then sends the command;
// the queued function runs inside the dialog's event loop. Results are read afterwards from the
// session, the tree, the recorded messages and the files on disk.
class ProjectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the template must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/orv-window-XXXXXX";
    folder_ = ::mkdtemp(tmpl);
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    // A wx top-level window is released through Destroy(), so the frame is a raw pointer while the
    // session has an owning one. The frame comes first because the session's constructor takes it.
    frame_ = new CMainFrame(nullptr, nullptr);
    session_ = std::make_unique<CZProjectSession>(context_, frame_);
    session_->SetProjectTree(frame_->GetTree());
    frame_->SetHolder(&context_.GetSysInput());
    frame_->SetProject(session_.get());
    frame_->Show();
    Pump();
  }
  // The links between session and frame are cut on both sides before either goes away. The session
  // is freed while the frame it was built with still exists, and the folder is deleted last.
  void TearDown() override {
    session_->SetProjectTree(nullptr);
    frame_->SetProject(nullptr);
    session_.reset();
    frame_->Destroy();
    // Destroy() on a top-level window leaves the deletion to idle time. Pumping here lets it
    // happen while context_, whose system-information holder the frame was given, is still alive.
    Pump();
    files::DeleteTree(folder_);
  }

  // Fills the system-information dialog once it is up and presses OK;
  // `then` runs after OK (the dialog may still be up after a refusal).
  void AnswerSysInput(const std::string& shortName, int kind, std::function<void(CZSysInputDialog*)> then = {}) {
    // Must be called before the command that opens the dialog. The captures are copies because
    // this function has returned by the time the callback runs; references to the parameters would
    // dangle.
    wxTheApp->CallAfter([this, shortName, kind, then]() {
      CZSysInputDialog* dlg = TopDialog<CZSysInputDialog>();
      ASSERT_NE(dlg, nullptr);
      dlg->Edit(CZSysInputDialog::kShortNameId)->SetValue(ToWx(shortName));
      dlg->Edit(CZSysInputDialog::kFolderId)->SetValue(ToWx(folder_));
      dlg->GetKindList()->SetSelection(kind);
      Click(dlg, wxID_OK);
      if (then) then(dlg);
    });
  }

  // Returns the item texts depth first, each parent before its children, without the root's own
  // text. A root holding A (with child B) and C gives A, B, C; a tree without a root gives an
  // empty list.
  std::vector<std::string> TreeTexts() {
    std::vector<std::string> out;
    CZVRKTreeCtrl* tree = frame_->GetTree();
    // A std::function held by name lets the lambda call itself. Each level has its own cookie, so
    // the walk through the siblings goes on correctly after the children of one item were visited.
    std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId parent) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie)) {
        out.push_back(FromWx(tree->GetItemText(c)));
        walk(c);
      }
    };
    if (tree->GetRootItem().IsOk()) walk(tree->GetRootItem());
    return out;
  }

  std::string folder_;
  // Declared before session_, which is built on it: members are destroyed in reverse order, so the
  // context outlasts the session.
  CZAppContext context_;
  CMainFrame* frame_ = nullptr;
  std::unique_ptr<CZProjectSession> session_;
  ScriptedPrompts prompts_;
};

// Kind 2 is refused with a message and leaves the dialog up; the follow-up then picks kind 1 and
// presses OK again in the same callback. SendCommand therefore returns after both attempts, with
// the project open.
TEST_F(ProjectWindowTest, NewProjectTableSaveReopen) {
  // Access is refused; then Oracle is taken.
  AnswerSysInput("Sales", 2, [](CZSysInputDialog* dlg) {
    dlg->GetKindList()->SetSelection(1);
    Click(dlg, wxID_OK);
  });
  frame_->SendCommand(ID_FILE_NEW);
  ASSERT_TRUE(session_->IsProjectOpen());
  std::vector<std::string> messages = prompts_.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "現在はORACLEのみです。"), messages.end());
  // The exact comparison pins the nine names a new project starts with and their order, so an
  // extra, missing or moved node fails here.
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"テーブル生成", "ER図", "ER", "テーブル定義", "テーブル一覧",
                                                   "コード生成", "コード一覧", "データ生成", "データ一覧"}));

  // A table through the table-name dialog.
  frame_->GetTree()->SelectNode(session_->GetNodeArray()->FindByKind(NODE_TBL_ROOT));
  wxTheApp->CallAfter([]() {
    CZDlgSetTblName* dlg = TopDialog<CZDlgSetTblName>();
    ASSERT_NE(dlg, nullptr);
    dlg->GetPhysicalEdit()->SetValue("CUSTOMER");
    // The Japanese name goes through ToWx because wxString converts a plain narrow literal by the
    // current locale; the ASCII name above does not depend on that.
    dlg->GetLogicalEdit()->SetValue(ToWx("顧客"));
    Click(dlg, wxID_OK);
  });
  frame_->SendCommand(IDA_TBL_NEW);
  CZVRKNode* table = session_->GetNodeArray()->FindByKind(NODE_TBL);
  ASSERT_NE(table, nullptr);
  // A copy is taken because the node belongs to the project that is closed below; after reopening,
  // the table can be recognised by its text but not by the old pointer.
  const std::string tableName = table->GetName();
  EXPECT_EQ(frame_->GetTree()->GetSelectedNode(), table);

  frame_->SendCommand(ID_FILE_SAVE);
  // The short name gives both the subfolder and the file name: "Sales" becomes Sales/Sales.wqp
  // under the chosen folder.
  const std::string path = folder_ + "/Sales/Sales.wqp";
  ASSERT_TRUE(files::FileExists(path));
  frame_->SendCommand(ID_FILE_CLOSE);
  EXPECT_FALSE(session_->IsProjectOpen());
  EXPECT_TRUE(TreeTexts().empty());

  ASSERT_TRUE(session_->OpenProject(path));
  // The project was opened through the session and not through a window command, so the frame is
  // given the session again before its tree and title are checked.
  frame_->SetProject(session_.get());
  std::vector<std::string> texts = TreeTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), tableName), texts.end());
  EXPECT_EQ(frame_->GetTitle(), ToWx("Sales - Orvane"));
}

// The tree's new code table: shown, selected, and numbered after the code
// tables before it by the hint the tree sends once the node is made.
TEST_F(ProjectWindowTest, NewCodeTableFromTheTreeIsShownSelectedAndNumbered) {
  AnswerSysInput("Sales", 1);
  frame_->SendCommand(ID_FILE_NEW);
  ASSERT_TRUE(session_->IsProjectOpen());
  CZVRKNode* root = session_->GetNodeArray()->FindByKind(NODE_CODE_GEN);
  for (int i = 0; i < 2; ++i) {
    // The root is selected anew in each round, since the code table made in the round before has
    // taken the selection.
    frame_->GetTree()->SelectNode(root);
    frame_->SendCommand(IDA_CODE_NEW);
    CZVRKNode* made = frame_->GetTree()->GetSelectedNode();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetKind(), NODE_CODE);
    CZCode_Arry* arry = session_->GetCodeList()->FindByNodeId(made->GetId());
    ASSERT_NE(arry, nullptr);
    // The numbers start at 1: the first round (i = 0) expects 1, the second expects 2.
    EXPECT_EQ(arry->GetNumber(), i + 1);
    EXPECT_EQ(FromWx(frame_->GetTree()->GetItemText(frame_->GetTree()->ItemOf(made))), made->GetName());
    // A label editor may be open on the new item. Passing true discards its text, so the node
    // keeps its given name and the next round starts without an edit in progress.
    if (frame_->GetTree()->GetEditControl()) frame_->GetTree()->EndEditLabel(frame_->GetTree()->ItemOf(made), true);
    Pump();
  }
}

TEST_F(ProjectWindowTest, SecondProjectOfTheSameNameIsRefusedAndCloseAsksOnce) {
  AnswerSysInput("Sales", 1);
  frame_->SendCommand(ID_FILE_NEW);
  ASSERT_TRUE(session_->IsProjectOpen());
  // A change, so that closing asks.
  CZVRKNode* er = session_->GetNodeArray()->FindByKind(NODE_ER_ROOT);
  frame_->GetTree()->SelectNode(er);
  frame_->SendCommand(IDA_FOLDER_ADD);
  // Drops the messages recorded while the project was made, so the count below covers just the
  // second New command.
  prompts_.Clear();

  // The question to close comes first (OK), then the close question
  // (No: not saved), then the dialog refuses the same name and is
  // cancelled.
  prompts_.QueueAnswer(PromptAnswer::kOk);
  prompts_.QueueAnswer(PromptAnswer::kNo);
  AnswerSysInput("Sales", 1, [](CZSysInputDialog* dlg) {
    // The refused dialog is still modal and would keep SendCommand from returning. EndModal is
    // valid only for a dialog that is being shown modally, hence the check.
    if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
  });
  frame_->SendCommand(ID_FILE_NEW);
  std::vector<std::string> messages = prompts_.Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "保存されていないドキュメントがあります。\n保存して終了しますか？"), 1);
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "指定されたフォルダ内に同じシステムがすでに登録されています。\nシステム名を変更してください。"),
            messages.end());
}

TEST_F(ProjectWindowTest, ConnectionDialogMasksThePasswordAndStoresTheRecord) {
  AnswerSysInput("Sales", 1);
  frame_->SendCommand(ID_FILE_NEW);
  ASSERT_TRUE(session_->IsProjectOpen());
  bool masked = false;
  // Capturing locals by reference works here because SendCommand below stays in this function
  // until the dialog is closed. The password flag has to be read inside the callback, while the
  // edit control still exists.
  wxTheApp->CallAfter([&]() {
    auto* dlg = TopDialog<CZDlgDBInfo>();
    ASSERT_NE(dlg, nullptr);
    masked = dlg->GetPasswordEdit()->HasFlag(wxTE_PASSWORD);
    dlg->GetHostEdit()->SetValue("ORCL");
    dlg->GetUserEdit()->SetValue("scott");
    dlg->GetPasswordEdit()->SetValue("tiger");
    Click(dlg, wxID_OK);
  });
  frame_->SendCommand(IDA_DB_CHG);
  EXPECT_TRUE(masked);
  // The record is read from the same holder that SetUp gave to the frame, which shows that OK
  // wrote the fields back into the context.
  CZDBConnectionInfo* info = context_.GetSysInput().GetDBInfo();
  EXPECT_EQ(info->GetHostString(), "ORCL");
  EXPECT_EQ(info->GetUser(), "scott");
  EXPECT_EQ(info->GetPassword(), "tiger");
}


TEST_F(ProjectWindowTest, EnterAcceptsTheSystemInformationDialog) {
  wxTheApp->CallAfter([this]() {
    CZSysInputDialog* dlg = TopDialog<CZSysInputDialog>();
    ASSERT_NE(dlg, nullptr);
    // ChangeValue sets the text without sending a text event, unlike SetValue, so the dialog has
    // to read the boxes when it is accepted.
    dlg->Edit(CZSysInputDialog::kFolderId)->ChangeValue(ToWx(folder_));
    dlg->GetKindList()->SetSelection(1);
    // A typed key goes to the control with the focus, so Return is tried from inside a text box
    // and not from the OK button.
    dlg->Edit(CZSysInputDialog::kShortNameId)->SetFocus();
    dlg->Edit(CZSysInputDialog::kShortNameId)->ChangeValue("Sales");
    TypeInto(dlg, WXK_RETURN);
    // Refused: end it, so the test fails instead of waiting.
    if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
  });
  frame_->SendCommand(ID_FILE_NEW);
  EXPECT_TRUE(session_->IsProjectOpen());
  // No save command was sent: making the project already writes its file.
  EXPECT_TRUE(files::FileExists(folder_ + "/Sales/Sales.wqp"));
}

TEST_F(ProjectWindowTest, ChangedConnectionAsksOnCloseAndTheTitleGoesWithTheProject) {
  AnswerSysInput("Sales", 1);
  frame_->SendCommand(ID_FILE_NEW);
  ASSERT_TRUE(session_->IsProjectOpen());
  EXPECT_EQ(frame_->GetTitle(), ToWx("Sales - Orvane"));
  wxTheApp->CallAfter([&]() {
    auto* dlg = TopDialog<CZDlgDBInfo>();
    ASSERT_NE(dlg, nullptr);
    dlg->GetHostEdit()->SetValue("ORCL2");
    Click(dlg, wxID_OK);
  });
  frame_->SendCommand(IDA_DB_CHG);
  prompts_.Clear();
  prompts_.QueueAnswer(PromptAnswer::kYes);
  frame_->SendCommand(ID_FILE_CLOSE);
  // Comparing the whole list shows that the changed host alone makes the project count as unsaved,
  // and that closing asks once and shows nothing else.
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"保存されていないドキュメントがあります。\n保存して終了しますか？"});
  EXPECT_FALSE(session_->IsProjectOpen());
  // Without a project the title is the program's alone.
  EXPECT_EQ(frame_->GetTitle(), "Orvane");

  // The edit was saved with the answer Yes.
  ASSERT_TRUE(session_->OpenProject(folder_ + "/Sales/Sales.wqp"));
  EXPECT_EQ(context_.GetSysInput().GetDBInfo()->GetHostString(), "ORCL2");
}

TEST_F(ProjectWindowTest, VersionCommandsFromTheRibbon) {
  AnswerSysInput("Sales", 1);
  frame_->SendCommand(ID_FILE_NEW);
  ASSERT_TRUE(session_->IsProjectOpen());
  // Both flags start as false, so a command for which QueryCommand sets nothing counts as
  // disabled.
  auto enabled = [this](int id) {
    bool on = false, checked = false;
    frame_->QueryCommand(id, &on, &checked);
    return on;
  };

  frame_->SendCommand(IDC_HIST_CREATE);
  std::vector<std::string> texts = TreeTexts();
  EXPECT_EQ(texts, (std::vector<std::string>{"テーブル生成", "ER図", "ER", "テーブル定義", "テーブル一覧", "変更履歴",
                                             "コード生成", "コード一覧", "データ生成", "データ一覧"}));

  frame_->GetTree()->SelectNode(session_->GetNodeArray()->FindByKind(NODE_TBL_ROOT));
  // Checked before the version is fixed, with the same node selected, so that the refusal further
  // down can be put down to the fixing.
  EXPECT_TRUE(enabled(IDA_TBL_NEW));
  frame_->SendCommand(IDC_HIST_FIX_VER);
  EXPECT_TRUE(session_->IsVersionFixed());
  // Fixing writes a copy named after short name and version, "Sales" and "初版" giving Sales_初版. The
  // test typed no version, so this is the one a new project starts with.
  EXPECT_TRUE(files::FileExists(folder_ + "/Sales/Sales_初版/Sales_初版.wqp"));
  EXPECT_FALSE(enabled(IDA_TBL_NEW));
  EXPECT_FALSE(enabled(IDA_FOLDER_ADD));
  EXPECT_FALSE(enabled(IDC_HIST_FIX_VER));
  EXPECT_FALSE(enabled(IDC_HIST_CREATE));
  EXPECT_TRUE(enabled(IDC_HIST_CHG_VER));

  // The change of version opens the dialog for a new version.
  bool versionBox = false, shortNameBox = true;
  // The two flags start with the opposite of what is expected, so the checks below also fail when
  // this callback did not get as far as reading the boxes.
  wxTheApp->CallAfter([&]() {
    CZSysInputDialog* dlg = TopDialog<CZSysInputDialog>();
    ASSERT_NE(dlg, nullptr);
    versionBox = dlg->Edit(CZSysInputDialog::kVersionId)->IsEnabled();
    shortNameBox = dlg->Edit(CZSysInputDialog::kShortNameId)->IsEnabled();
    dlg->Edit(CZSysInputDialog::kVersionId)->SetValue("1.1");
    Click(dlg, wxID_OK);
  });
  frame_->SendCommand(IDC_HIST_CHG_VER);
  EXPECT_TRUE(versionBox);
  EXPECT_FALSE(shortNameBox);
  EXPECT_EQ(context_.GetSysInput().GetMode(), CZDlgSysInput::kModeNewVersion);
  EXPECT_EQ(context_.GetSysInput().GetVersion(), "1.1");
  EXPECT_FALSE(session_->IsVersionFixed());
  EXPECT_TRUE(enabled(IDA_TBL_NEW));
  EXPECT_TRUE(enabled(IDC_HIST_CREATE));
}

}  // namespace
