// Pictures of the window for a person to look at: runs only when
// ORV_SHOT_DIR names a folder; the project and the pictures stay there.
// Needs ImageMagick's "import" and a display.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/command_ids.h"
#include "app/project_session.h"
#include "app/ui/about_dialog.h"
#include "app/ui/main_frame.h"
#include "app/ui/style_menu.h"
#include "app/ui/window_dialog.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/system_info_dialog.h"
#include "app/ui/table_name_dialog.h"
#include "app/ui/wx_text.h"
#include "app/ui/wx_prompts.h"
#include "platform/prompts_scripted.h"
#include "tests/app/ui/wx_test_env.h"

namespace {

using wx_test::Pump;

using wx_test::Click;
using wx_test::TopDialog;

void Shot(const std::string& file) {
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(20);
  }
  std::string command = "import -window root '" + file + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Runs the command and pictures the modal dialog it opens, which is then
// closed with the code.
template <typename Dialog>
void ShotOfDialog(CMainFrame* frame, int command, const std::string& file, int endCode = wxID_CANCEL) {
  wxTheApp->CallAfter([file, endCode]() {
    Shot(file);
    TopDialog<Dialog>()->EndModal(endCode);
  });
  frame->SendCommand(command);
}

// Shows the window over the session and makes a new project through the
// system-information dialog, with the tables CUSTOMER (顧客) and ORDERS
// (受注). The dialog is given up when it refuses (a project of that name
// is already there).
void NewProjectWithTables(CMainFrame* frame, CZAppContext& context, CZProjectSession& session,
                          const std::string& folder, const std::string& shortName, const std::string& title) {
  frame->SetSize(0, 0, 1280, 900);
  session.SetProjectTree(frame->GetTree());
  frame->SetHolder(&context.GetSysInput());
  frame->SetProject(&session);
  frame->Show();
  Pump();

  wxTheApp->CallAfter([&]() {
    auto* dlg = TopDialog<CZSysInputDialog>();
    ASSERT_NE(dlg, nullptr);
    dlg->Edit(CZSysInputDialog::kShortNameId)->SetValue(ToWx(shortName));
    dlg->Edit(CZSysInputDialog::kTitleId)->SetValue(ToWx(title));
    dlg->Edit(CZSysInputDialog::kFolderId)->SetValue(ToWx(folder));
    dlg->GetKindList()->SetSelection(1);
    Click(dlg, wxID_OK);
    if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
  });
  frame->SendCommand(ID_FILE_NEW);
  if (!session.IsProjectOpen()) return;
  for (const char* name : {"CUSTOMER", "ORDERS"}) {
    frame->GetTree()->SelectNode(session.GetNodeArray()->FindByKind(NODE_TBL_ROOT));
    wxTheApp->CallAfter([name]() {
      auto* dlg = TopDialog<CZDlgSetTblName>();
      ASSERT_NE(dlg, nullptr);
      dlg->GetPhysicalEdit()->SetValue(name);
      dlg->GetLogicalEdit()->SetValue(ToWx(std::string(name) == "CUSTOMER" ? "顧客" : "受注"));
      Click(dlg, wxID_OK);
    });
    frame->SendCommand(IDA_TBL_NEW);
  }
}

// A window over a session of its own; the pictures go to ORV_SHOT_DIR (the
// test is skipped without it). The project and the window close at the end.
class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ORV_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "ORV_SHOT_DIR not set";
    folder = dir;
    frame = new CMainFrame(nullptr, nullptr);
    session = std::make_unique<CZProjectSession>(context, frame);
  }
  void TearDown() override {
    if (!frame) return;
    session->CloseProject();
    session->SetProjectTree(nullptr);
    frame->SetProject(nullptr);
    frame->Destroy();
    Pump();
  }
  // A new project of that name with the tables CUSTOMER and ORDERS.
  void NewProject(const std::string& shortName, const std::string& title) {
    NewProjectWithTables(frame, context, *session, folder, shortName, title);
    ASSERT_TRUE(session->IsProjectOpen());
  }

  std::string folder;
  ScriptedPrompts prompts;
  CZAppContext context;
  CMainFrame* frame = nullptr;
  std::unique_ptr<CZProjectSession> session;
};

TEST_F(Screenshots, MainWindowSystemInformationAndFixedTableMenu) {
  ASSERT_NO_FATAL_FAILURE(NewProject("販売管理", "販売管理システム"));
  frame->SendCommand(ID_FILE_SAVE);
  frame->ActivateRibbonCategory("編集");
  Shot(folder + "/main-window.png");

  // The system-information dialog in mode 3 (new project).
  CZDlgSysInput& holder = context.GetSysInput();
  holder.SetMode(CZDlgSysInput::kModeNewProject);
  wxTheApp->CallAfter([&]() {
    Shot(folder + "/system-information.png");
    TopDialog<CZSysInputDialog>()->EndModal(wxID_CANCEL);
  });
  frame->RunSysInputDialog(holder);

  // A table's context menu on a fixed version.
  holder.SetVersionFixed(1);
  frame->GetTree()->SelectNode(session->GetNodeArray()->FindByKind(NODE_TBL));
  std::unique_ptr<wxMenu> menu = frame->GetTree()->BuildContextMenu();
  ASSERT_TRUE(menu);
  wxTheApp->CallAfter([&]() {
    Shot(folder + "/fixed-table-menu.png");
    wxUIActionSimulator().Char(WXK_ESCAPE);
  });
  frame->GetTree()->PopupMenu(menu.get(), wxPoint(60, 120));
  holder.SetVersionFixed(0);

}

TEST_F(Screenshots, FixedVersionAndChangeOfVersion) {
  ASSERT_NO_FATAL_FAILURE(NewProject("受注管理", "受注管理システム"));
  frame->SendCommand(IDC_HIST_CREATE);
  frame->GetTree()->SelectNode(session->GetNodeArray()->FindByKind(NODE_TBL));
  frame->ActivateRibbonCategory("編集");
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  Shot(folder + "/open-version-edit.png");
  frame->SendCommand(IDC_HIST_FIX_VER);
  frame->GetTree()->SelectNode(session->GetNodeArray()->FindByKind(NODE_TBL));
  frame->ActivateRibbonCategory("履歴管理");
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  Shot(folder + "/fixed-version-history.png");
  frame->ActivateRibbonCategory("編集");
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  Shot(folder + "/fixed-version-edit.png");

  ShotOfDialog<CZSysInputDialog>(frame, IDC_HIST_CHG_VER, folder + "/change-of-version.png");

}

TEST_F(Screenshots, LooksStyleMenuQuickAccessAboutBoxAndWindowDialog) {
  ASSERT_NO_FATAL_FAILURE(NewProject("在庫管理", "在庫管理システム"));
  CZVRKNodeArray* nodes = session->GetNodeArray();
  // Three screens, the first one in two windows.
  frame->OpenNodeScreen(nodes->FindByKind(NODE_TBL_LIST));
  frame->SendCommand(ID_WINDOW_NEW);
  for (int i = 0; i < nodes->GetSize(); ++i) {
    if (nodes->GetAt(i)->GetKind() == NODE_TBL) frame->OpenNodeScreen(nodes->GetAt(i));
  }
  frame->GetTree()->SelectNode(nodes->FindByKind(NODE_TBL));

  // The black and the light look, each with the スタイル menu open.
  for (int look : {216, 219}) {
    frame->SendCommand(look);
    frame->ActivateRibbonCategory("ホーム");
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // Keys still on their way (an earlier menu's Escape) settle first.
    for (int i = 0; i < 10; ++i) {
      Pump();
      wxMilliSleep(20);
    }
    wxTheApp->CallAfter([&, look]() {
      Shot(folder + "/look-" + std::to_string(look) + "-style-menu.png");
      wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    frame->GetStyleMenu()->ShowMenu();
  }
  frame->SendCommand(215);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  Shot(folder + "/quick-access-bar.png");

  ShotOfDialog<CAboutDlg>(frame, ID_APP_ABOUT, folder + "/about-box.png", wxID_OK);
  ShotOfDialog<CZWindowsDialog>(frame, ID_WINDOW_MANAGER, folder + "/window-dialog.png");

}

TEST_F(Screenshots, RibbonIconsDisabledButtonsAndAJapaneseMessageBox) {
  // A project, its table list open: some commands can run, some not.
  ASSERT_NO_FATAL_FAILURE(NewProject("リボン", "リボンの絵"));
  frame->SetSize(0, 0, 1280, 800);
  frame->GetTree()->SelectNode(session->GetNodeArray()->FindByKind(NODE_TBL));
  frame->OpenNodeScreen(session->GetNodeArray()->FindByKind(NODE_TBL_LIST));
  const std::pair<const char*, const char*> pages[] = {
      {"編集", "ribbon-edit"}, {"ＥＲ図編集", "ribbon-er"}, {"DB操作", "ribbon-db"}, {"ファイル", "ribbon-file"}};
  for (const auto& [category, file] : pages) {
    frame->ActivateRibbonCategory(category);
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Shot(folder + "/" + file + ".png");
  }

  WxPrompts onScreen;
  wxTheApp->CallAfter([&]() {
    Shot(folder + "/message-box.png");
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) d->EndModal(wxID_CANCEL);
  });
  onScreen.Message(CQuillmarkDoc::kCloseQuestion, PromptButtons::kYesNoCancel, PromptIcon::kQuestion, {});
}

}  // namespace
