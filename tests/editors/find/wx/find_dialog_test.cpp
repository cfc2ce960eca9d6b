// The find window on screen over the small project of the logic's tests:
// its labels, details shown and hidden with the window fitted, the replace
// controls by mode and version, the condition read from the controls and
// shown again, text that code page 932 cannot hold, and the window made
// again and again under a window manager.
#include "editors/find/wx/find_dialog.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>

#include "app/ui/wx_text.h"
#include "tests/app/ui/wx_test_env.h"
#include "tests/editors/find/find_fixture.h"

namespace {

using namespace findtest;

class FindDialogTest : public FindFixture {
 protected:
  FindDialogTest() { dlg = new CZDlgSearch(nullptr, cond, host); }
  ~FindDialogTest() override {
    if (dlg) dlg->DestroyWindow();
    wx_test::Pump();
  }
  template <typename T>
  T* Control(int id) {
    return dynamic_cast<T*>(dlg->FindWindow(id));
  }
  std::string Label(int id) { return FromWx(dlg->FindWindow(id)->GetLabel()); }

  CZDlgSearch* dlg = nullptr;
};

TEST_F(FindDialogTest, LabelsAndTheMatchList) {
  EXPECT_EQ(FromWx(dlg->GetTitle()), "検索");
  const std::pair<int, const char*> labels[] = {
      {CZDlgSearch::kReplaceLabel, "置換文字列 ："}, {CZDlgSearch::kReplaceModeButton, "置換..."},
      {CZDlgSearch::kScopeButton, "詳細設定..."},   {CZDlgSearch::kScopeTableLists, "テーブル一覧"},
      {CZDlgSearch::kScopeTableDefs, "テーブル定義"}, {CZDlgSearch::kScopeCodeTables, "コード一覧、定義"},
      {CZDlgSearch::kScopeHistoryLists, "履歴一覧"}, {CZDlgSearch::kIncludeRemarks, "備考を含む"},
      {CZDlgSearch::kExcludeRemarks, "備考を含まない"}, {CZDlgSearch::kNextButton, "次へ"},
      {CZDlgSearch::kReplaceButton, "置換"},         {CZDlgSearch::kReplaceAllButton, "全て置換"},
      {CZDlgSearch::kCloseButton, "閉じる"},         {CZDlgSearch::kScopeGroup, "検索範囲"},
      {CZDlgSearch::kOptionGroup, "オプション"},
  };
  for (const auto& [id, text] : labels) EXPECT_EQ(Label(id), text) << id;
  auto* list = Control<wxChoice>(CZDlgSearch::kMatchList);
  ASSERT_EQ(list->GetCount(), 5u);
  EXPECT_EQ(FromWx(list->GetString(0)), "");
  EXPECT_EQ(FromWx(list->GetString(4)), "部分一致");
  EXPECT_EQ(list->GetSelection(), 0);
  // A new condition: table lists and definitions, remarks left out.
  EXPECT_TRUE(Control<wxCheckBox>(CZDlgSearch::kScopeTableLists)->GetValue());
  EXPECT_FALSE(Control<wxCheckBox>(CZDlgSearch::kScopeCodeTables)->GetValue());
  EXPECT_TRUE(Control<wxRadioButton>(CZDlgSearch::kExcludeRemarks)->GetValue());
}

TEST_F(FindDialogTest, DetailsAreHiddenAtFirstAndTheWindowFitsThem) {
  dlg->Show();
  wx_test::Pump();
  const int hidden = dlg->GetSize().GetHeight();
  EXPECT_FALSE(dlg->FindWindow(CZDlgSearch::kScopeTableLists)->IsShown());
  wx_test::Click(dlg, CZDlgSearch::kScopeButton);
  EXPECT_TRUE(dlg->FindWindow(CZDlgSearch::kScopeTableLists)->IsShown());
  EXPECT_EQ(Label(CZDlgSearch::kScopeButton), "詳細隠す");
  EXPECT_GT(dlg->GetSize().GetHeight(), hidden);
  wx_test::Click(dlg, CZDlgSearch::kScopeButton);
  EXPECT_EQ(dlg->GetSize().GetHeight(), hidden);
  EXPECT_EQ(Label(CZDlgSearch::kScopeButton), "詳細設定...");
  // The four buttons share one row in equal widths.
  const int ids[] = {CZDlgSearch::kNextButton, CZDlgSearch::kReplaceButton, CZDlgSearch::kReplaceAllButton,
                     CZDlgSearch::kCloseButton};
  const wxRect first = dlg->FindWindow(ids[0])->GetRect();
  for (int id : ids) {
    EXPECT_EQ(dlg->FindWindow(id)->GetRect().GetWidth(), first.GetWidth()) << id;
    EXPECT_EQ(dlg->FindWindow(id)->GetRect().GetY(), first.GetY()) << id;
  }
}

TEST_F(FindDialogTest, ReplaceControlsFollowTheModeButNeverAFixedVersion) {
  const int replaceIds[] = {CZDlgSearch::kReplaceLabel, CZDlgSearch::kReplaceEdit, CZDlgSearch::kReplaceButton,
                            CZDlgSearch::kReplaceAllButton};
  for (int id : replaceIds) EXPECT_FALSE(dlg->FindWindow(id)->IsEnabled()) << id;
  wx_test::Click(dlg, CZDlgSearch::kReplaceModeButton);
  for (int id : replaceIds) EXPECT_TRUE(dlg->FindWindow(id)->IsEnabled()) << id;
  // The version is fixed while the window is open: the next opening
  // shows the replace controls disabled.
  host.fixed = 1;
  dlg->SetStartNode(nodes.FindById(kEmp));
  for (int id : replaceIds) EXPECT_FALSE(dlg->FindWindow(id)->IsEnabled()) << id;
  EXPECT_FALSE(dlg->FindWindow(CZDlgSearch::kReplaceModeButton)->IsEnabled());
}

TEST_F(FindDialogTest, NextReadsTheControlsAndTheNextWindowShowsThem) {
  dlg->SetStartNode(nodes.FindById(kTableList));
  Control<wxTextCtrl>(CZDlgSearch::kFindEdit)->SetValue(ToWx("EMP"));
  Control<wxChoice>(CZDlgSearch::kMatchList)->SetSelection(kMatchPartial);
  Control<wxCheckBox>(CZDlgSearch::kScopeCodeTables)->SetValue(true);
  Control<wxRadioButton>(CZDlgSearch::kIncludeRemarks)->SetValue(true);
  wx_test::Click(dlg, CZDlgSearch::kNextButton);
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_EQ(host.opened, (std::vector<int>{kTableList}));
  EXPECT_EQ(cond.GetFindText(), "EMP");
  EXPECT_EQ(cond.GetMatchMode(), kMatchPartial);
  EXPECT_EQ(cond.GetScopeCodeTables(), 1);
  EXPECT_EQ(cond.GetIncludeRemarks(), 1);

  CZDlgSearch* second = new CZDlgSearch(nullptr, cond, host);
  EXPECT_EQ(FromWx(dynamic_cast<wxTextCtrl*>(second->FindWindow(CZDlgSearch::kFindEdit))->GetValue()), "EMP");
  EXPECT_EQ(dynamic_cast<wxChoice*>(second->FindWindow(CZDlgSearch::kMatchList))->GetSelection(), kMatchPartial);
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(second->FindWindow(CZDlgSearch::kScopeCodeTables))->GetValue());
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(second->FindWindow(CZDlgSearch::kIncludeRemarks))->GetValue());
  second->DestroyWindow();
}

TEST_F(FindDialogTest, TextWithoutACodePage932FormIsNotSearched) {
  dlg->SetStartNode(nodes.FindById(kTableList));
  Control<wxTextCtrl>(CZDlgSearch::kFindEdit)->SetValue(wxString::FromUTF8("EMP\xF0\x9F\x98\x80"));
  Control<wxChoice>(CZDlgSearch::kMatchList)->SetSelection(kMatchPartial);
  wx_test::Click(dlg, CZDlgSearch::kNextButton);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{kUnconvertibleInputMessage}));
  EXPECT_TRUE(host.opened.empty());
  EXPECT_EQ(cond.GetFindText(), "");
}

// A window manager (openbox) on the test's display for one test, stopped
// again at its end; none when one runs there already.
class WindowManager {
 public:
  WindowManager() {
    char tmpl[] = "/tmp/orv-wm-XXXXXX";
    if (!::mkdtemp(tmpl)) return;
    folder_ = tmpl;
    // openbox runs its start-up command once it manages the display.
    const std::string started = "touch " + folder_ + "/started";
    const char* argv[] = {"openbox", "--sm-disable", "--startup", started.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openbox", &quiet, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&quiet);
    for (int i = 0; pid_ && i < 100 && !wxFileExists(folder_ + "/started"); ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // It gave way to the window manager there already.
        pid_ = 0;
        already_ = true;
        break;
      }
      wxMilliSleep(50);
    }
  }
  ~WindowManager() {
    if (pid_) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
      ::unlink((folder_ + "/started").c_str());
      ::rmdir(folder_.c_str());
    }
    wx_test::Pump();
  }
  bool Running() const { return already_ || (pid_ && wxFileExists(folder_ + "/started")); }

 private:
  std::string folder_;
  pid_t pid_ = 0;
  bool already_ = false;
};

// Lets the window manager frame the shown window and the toolkit hear of it.
void SettleOnScreen() {
  for (int i = 0; i < 40; ++i) {
    wx_test::Pump();
    wxMilliSleep(10);
  }
}

// Escape on the window, then the window system's events without idle time
// for a while: the window, hidden but not yet deleted (that waits for idle
// time), hears the window manager take its frame away, as it may in the
// program's own loop.
void PressEscapeAndLetTheFrameGo(wxWindow* window) {
  wxUIActionSimulator sim;
  sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, 8));
  sim.Char(WXK_ESCAPE);
  wxGUIEventLoop loop;
  for (int i = 0; i < 30; ++i) {
    loop.YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    wxMilliSleep(10);
  }
  wx_test::Pump();
}

// The application's part in closing: at the window's own 閉じる or Escape
// the window is marked and taken down, as the find window's owner does.
struct ClosingHost : RecordingHost {
  CZDlgSearch* window = nullptr;
  void CloseSearchWindow() override {
    CZDlgSearch* closing = window;
    window = nullptr;
    if (!closing) return;
    closing->MarkClosing();
    closing->DestroyWindow();
  }
};

// Under a window manager the toolkit learns a window's frame only once the
// window is on screen, and a closed window's frame is forgotten. Every
// reopening (made anew, as Ctrl+F makes it after Escape) still
// shows the whole window: as high as the first time, its four buttons as
// high as their labels need, inside the window.
TEST_F(FindDialogTest, ReopenedUnderAWindowManagerItComesBackWhole) {
  dlg->DestroyWindow();
  dlg = nullptr;
  wx_test::Pump();
  WindowManager wm;
  ASSERT_TRUE(wm.Running()) << "no window manager could be started (openbox)";
  // The main window it floats on, framed first.
  auto* main = new wxFrame(nullptr, wxID_ANY, "Orvane", wxPoint(0, 0), wxSize(800, 600));
  main->Show();
  SettleOnScreen();
  const int buttons[] = {CZDlgSearch::kNextButton, CZDlgSearch::kReplaceButton, CZDlgSearch::kReplaceAllButton,
                         CZDlgSearch::kCloseButton};
  int firstHeight = 0;
  ClosingHost closing;
  for (int opening = 1; opening <= 4; ++opening) {
    SCOPED_TRACE(opening);
    dlg = new CZDlgSearch(main, cond, closing);
    closing.window = dlg;
    dlg->ShowAndActivate();
    SettleOnScreen();
    const int height = dlg->GetClientSize().GetHeight();
    if (opening == 1) firstHeight = height;
    EXPECT_EQ(height, firstHeight);
    for (int id : buttons) {
      wxWindow* button = dlg->FindWindow(id);
      EXPECT_GE(button->GetSize().GetHeight(), button->GetBestSize().GetHeight()) << Label(id);
      EXPECT_LE(button->GetRect().GetBottom(), height) << Label(id);
    }
    PressEscapeAndLetTheFrameGo(dlg);
    ASSERT_EQ(closing.window, nullptr) << "Escape left the window open";
    dlg = nullptr;
    SettleOnScreen();
  }
  main->Destroy();
}

TEST_F(FindDialogTest, CloseAsksTheApplication) {
  wx_test::Click(dlg, CZDlgSearch::kCloseButton);
  EXPECT_EQ(host.closeRequests, 1);
  EXPECT_EQ(dlg->Logic().GetClosing(), 1);
}

}  // namespace
