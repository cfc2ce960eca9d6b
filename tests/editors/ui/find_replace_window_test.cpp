// The find and replace window in the running program, as a user drives it:
// Ctrl+F on the table list, a search that colours the hit in the list and
// then opens the definition with its hit coloured and selected, replace
// all, save, and the names replaced after the project is opened again.
// With ORV_SHOT_DIR set, pictures of the window are left there.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/project_document.h"
#include "app/project_session.h"
#include "app/ui/application.h"
#include "app/ui/main_frame.h"
#include "app/ui/wx_text.h"
#include "editors/find/wx/find_dialog.h"
#include "editors/ui/grid_screen_page.h"
#include "editors/ui/screen_registration.h"
#include "model/table_definitions.h"
#include "platform/com_dispatch.h"
#include "platform/com_server.h"
#include "platform/com_variant.h"
#include "platform/cp932.h"
#include "platform/program_folder.h"
#include "platform/prompts_scripted.h"
#include "platform/registry_store.h"
#include "program/orvane_program.h"
#include "tests/app/project_fakes.h"
#include "tests/app/ui/sample_project.h"

// The test runs the whole application inside one test body: it writes a small project to a scratch
// folder, passes its path as a command-line argument, and starts and ends wxWidgets by hand. The
// fixture prepares the class registry, grid server and resources before the application exists,
// and its helpers then look up the live frame, document, pages and find window through the current
// application. Input is posted or sent as events, so the helpers pump the event loop before
// anything is checked. The suppression hook is read by LeakSanitizer itself and lists toolkit
// libraries whose leaks are not reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libgtk\nleak:libgdk\n"
         "leak:libdbus\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libatk\nleak:libatspi\n"
         "leak:libX11\nleak:libxkbcommon\nleak:libepoxy\nleak:libXext\nleak:swrast_dri\n";
}

namespace {

constexpr uint32_t kHitColor = 0xFF8000;

// Runs the event loop in short rounds because simulated keys come back through the display server
// a little later. One pass could miss them; the default 10 rounds wait at least 100 ms.
void Pump(int rounds = 10) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxMilliSleep(10);
  }
}

// "Staff": T_EMP (EMP_NO, EMP_NAME) and T_DEPT (DEPT_NO, MGR_EMP).
std::string WriteProject(const std::string& parent) {
  ScratchProject project(parent, "Staff", "人事", "1.0");
  CQuillmarkDoc* doc = project.doc.get();
  // The empty path returned here is what the test's first assertion catches.
  if (!doc) return {};
  struct Table {
    const char* physical;
    const char* logical;
    std::vector<std::pair<const char*, const char*>> columns;
  };
  const Table tables[] = {{"T_EMP", "社員", {{"EMP_NO", "社員番号"}, {"EMP_NAME", "氏名"}}},
                          {"T_DEPT", "部署", {{"DEPT_NO", "部署番号"}, {"MGR_EMP", "管理者"}}}};
  for (const Table& t : tables) {
    CZVRKTable* table = doc->GetTableList()->FindByNode(doc->NewTableNode());
    table->SetPhysicalName(t.physical);
    table->SetLogicalName(t.logical);
    for (auto [physical, logical] : t.columns) {
      CZTableAttr* a = table->AddAttr(1);
      a->SetPhysicalName(physical);
      a->SetLogicalName(logical);
      a->SetTypeName(1, "VARCHAR2");
      a->SetSize("10");
      // Set after AddAttr, so the size already counts the new column: the first gets 1, the second
      // 2.
      a->SetNo(table->GetAttrSize());
    }
  }
  return project.Save();
}

// Holds a writable argv for wxEntryStart. The pointers refer to this object's own args, so it must
// outlive the application, and a copy would still point into the original.
struct CommandLine {
  explicit CommandLine(const std::string& project) {
    std::string utf8 = cp932::ToUtf8OrThrow(project);
    args = {std::vector<char>{'o', 'r', 'v', 'a', 'n', 'e', '\0'}, std::vector<char>(utf8.begin(), utf8.end())};
    args[1].push_back('\0');
    // Pointers are taken only once both strings are complete, since the push_back above may move
    // the characters.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
  }
  std::vector<std::vector<char>> args;
  std::vector<char*> argv;
  // Counts the program name and the project path, not the closing null pointer. It stays non-const
  // because wxEntryStart takes it by reference.
  int argc = 2;
};

class FindReplaceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("HOME", tmp.Path().c_str(), 1);
    // Must come before RegisterServer, so that the registration goes into the scratch file.
    com::RegistryStore::SetPathOverride(tmp.Path() + "/classes.reg");
    char resolved[PATH_MAX];
    // realpath gives null when the library does not exist, which stops the set-up here rather than
    // at a later grid creation.
    ASSERT_TRUE(realpath(LATTIX4_LIBRARY, resolved));
    std::string error;
    ASSERT_EQ(com::RegisterServer(cp932::FromUtf8OrThrow(resolved), false, &error), com::S_OK) << error;
    editors::RegisterScreenPages();
    SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");
  }
  void TearDown() override {
    com::RegistryStore::SetPathOverride("");
    SetProgramFolder("");
  }

  // Valid only once the application has been started. Frame and Doc are looked up afresh on each
  // call, so Doc also serves after the project is closed and opened again.
  CMainFrame* Frame() { return CQuillmarkApp::Current()->GetMainFrame(); }
  CQuillmarkDoc* Doc() { return CQuillmarkApp::Current()->GetSession()->GetDocument(); }
  // The name matches as a substring, and an empty one accepts the first node of that kind. Null
  // means no match.
  CZVRKNode* NodeOfKind(int kind, const std::string& name = {}) {
    CZVRKNodeArray* nodes = Doc()->GetNodeArray();
    for (int i = 0; i < nodes->GetSize(); ++i) {
      CZVRKNode* n = nodes->GetAt(i);
      if (n->GetKind() == kind && (name.empty() || n->GetName().find(name) != std::string::npos)) return n;
    }
    return nullptr;
  }
  // Null while the node has no open grid page; the search loop in the test uses this as its stop
  // condition.
  editors::GridScreenPage* PageOf(const CZVRKNode* node) {
    wxAuiNotebook* book = Frame()->GetNotebook();
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
      auto* page = dynamic_cast<editors::GridScreenPage*>(book->GetPage(i));
      if (page && page->Document() && page->Document()->GetNode() == node) return page;
    }
    return nullptr;
  }
  // Skips a dialog already marked for deletion, because wxWidgets destroys top-level windows
  // later, at idle time. Without this, a closed find window could still be found.
  CZDlgSearch* FindWindow() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CZDlgSearch*>(w); d && !d->IsBeingDeleted()) return d;
    return nullptr;
  }
  // Starts at row 1 because row 0 holds the titles. A miss gives -1, so callers assert that the
  // result is above 0.
  static int RowWithText(editors::CLattix4ctrl1* grid, int col, const std::string& text) {
    for (int r = 1; r < grid->GetRows(); ++r)
      if (grid->GetCellText(r, col) == text) return r;
    return -1;
  }
  static uint32_t BackColor(editors::CLattix4ctrl1* grid, int row, int col) {
    com::Variant v;
    com::InvokeGet(grid->Dispatch(), 45, {com::Variant::Long(row), com::Variant::Long(col)}, v);
    uint32_t color = 0;
    com::ToColor(v, color);
    return color;
  }
  // Sends the click event straight to the button without the mouse, which is why the enabled state
  // is asserted first. A failed assertion leaves only this helper, and the test goes on.
  void Press(CZDlgSearch* dlg, int id) {
    auto* button = dynamic_cast<wxButton*>(dlg->FindWindow(id));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled()) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    Pump();
  }
  // Types into the control with the keyboard.
  void Type(wxTextCtrl* control, const char* text) {
    control->Clear();
    // The simulator types into whatever has the focus, so the focus change must be pumped through
    // before the first key.
    control->SetFocus();
    Pump();
    wxUIActionSimulator keys;
    keys.Text(text);
    Pump();
  }
  void Shot(const char* name) {
    const char* dir = std::getenv("ORV_SHOT_DIR");
    if (!dir || !*dir) return;
    Pump(20);
    const std::string command = std::string("import -window root '") + dir + "/" + name + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }

  TempFolder tmp;
};

TEST_F(FindReplaceWindow, CtrlFFindsReplacesAllAndTheSavedProjectKeepsIt) {
  const std::string project = WriteProject(tmp.Path());
  ASSERT_FALSE(project.empty());
  ScriptedPrompts prompts;
  CommandLine line(project);
  // The instance must be set before wxEntryStart, which otherwise tries to create an application
  // of its own.
  wxApp::SetInstance(NewOrvaneApplication(&prompts));
  ASSERT_TRUE(wxEntryStart(line.argc, line.argv.data()));
  // The project named on the command line is open after this; the test never opens it explicitly
  // before its first node lookup.
  ASSERT_TRUE(wxTheApp->CallOnInit());
  Frame()->SetSize(0, 0, 680, 700);
  Pump();

  // The table list's screen, and Ctrl+F in its grid.
  CZVRKNode* listNode = NodeOfKind(NODE_TBL_LIST);
  ASSERT_NE(listNode, nullptr);
  ASSERT_EQ(Frame()->OpenNodeScreen(listNode), 1);
  Pump();
  editors::GridScreenPage* list = PageOf(listNode);
  ASSERT_NE(list, nullptr);
  list->Grid()->ControlWindow()->SetFocus();
  Pump();
  {
    wxUIActionSimulator keys;
    keys.Char('F', wxMOD_CONTROL);
  }
  Pump();
  CZDlgSearch* dlg = FindWindow();
  ASSERT_NE(dlg, nullptr) << "Ctrl+F opened no find window";
  EXPECT_TRUE(dlg->IsShown());

  // EMP, 部分一致, 次へ: the list's T_EMP physical name is the hit.
  auto* findEdit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CZDlgSearch::kFindEdit));
  Type(findEdit, "EMP");
  ASSERT_EQ(FromWx(findEdit->GetValue()), "EMP");
  auto* match = dynamic_cast<wxChoice*>(dlg->FindWindow(CZDlgSearch::kMatchList));
  // Index 4 is the fifth entry. SetSelection raises no choice event, so the dialog has to read the
  // selection when the search runs.
  match->SetSelection(4);
  Press(dlg, CZDlgSearch::kNextButton);
  EXPECT_TRUE(prompts.Messages().empty());
  const int empRow = RowWithText(list->Grid(), 1, "T_EMP");
  ASSERT_GT(empRow, 0);
  EXPECT_EQ(BackColor(list->Grid(), empRow, 1), kHitColor);
  dlg->Move(Frame()->GetRect().GetRight() + 8, 160);
  Shot("find-window-list-hit.png");

  // 次へ until T_EMP's definition opens with EMP_NO coloured and selected.
  CZVRKNode* empNode = NodeOfKind(NODE_TBL, "T_EMP");
  ASSERT_NE(empNode, nullptr);
  // The number of hits left in the list before the definition is not fixed here: pressing stops
  // once the page exists, and after five presses at the latest.
  for (int i = 0; i < 5 && !PageOf(empNode); ++i) Press(dlg, CZDlgSearch::kNextButton);
  editors::GridScreenPage* def = PageOf(empNode);
  ASSERT_NE(def, nullptr) << "the definition's screen was not opened";
  // The physical name is in column 2 of the definition grid, but in column 1 of the table list.
  const int noRow = RowWithText(def->Grid(), 2, "EMP_NO");
  ASSERT_GT(noRow, 0);
  EXPECT_EQ(BackColor(def->Grid(), noRow, 2), kHitColor);
  EXPECT_EQ(def->Grid()->GetRow(), noRow);
  EXPECT_EQ(def->Grid()->GetCol(), 2);

  // 置換..., the details, then a picture beside the coloured hit.
  Press(dlg, CZDlgSearch::kReplaceModeButton);
  Press(dlg, CZDlgSearch::kScopeButton);
  auto* replaceEdit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CZDlgSearch::kReplaceEdit));
  Type(replaceEdit, "STAFF");
  ASSERT_EQ(FromWx(replaceEdit->GetValue()), "STAFF");
  dlg->Move(Frame()->GetRect().GetRight() + 8, 160);
  Shot("find-window-details-replace.png");

  // 全て置換: T_EMP, EMP_NO, EMP_NAME and MGR_EMP.
  Press(dlg, CZDlgSearch::kReplaceAllButton);
  // Compares the whole message list, so it also proves that no other prompt appeared since the
  // start. T_DEPT and DEPT_NO do not contain EMP and are not counted.
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{"4 件の変更を行いました。"}));
  Press(dlg, CZDlgSearch::kScopeButton);
  Shot("find-window-details-hidden.png");

  // Save (Ctrl+S), close, open again: the names are replaced.
  Frame()->SetFocus();
  Pump();
  Frame()->SendCommand(ID_FILE_SAVE);
  Pump();
  EXPECT_EQ(Doc()->IsModified(), 0);
  ASSERT_TRUE(CQuillmarkApp::Current()->GetSession()->CheckCloseProject());
  CQuillmarkApp::Current()->GetSession()->CloseProject();
  Pump();
  EXPECT_EQ(FindWindow(), nullptr) << "closing the project leaves the find window open";
  // Opening from the file again makes the checks below read what was saved, not what was left in
  // memory.
  ASSERT_TRUE(CQuillmarkApp::Current()->GetSession()->OpenProject(project));
  CZVRKTableList* tables = Doc()->GetTableList();
  CZVRKTable* staff = tables->FindByName("T_STAFF", 0);
  ASSERT_NE(staff, nullptr);
  EXPECT_EQ(staff->GetAttrAt(0)->GetPhysicalName(), "STAFF_NO");
  EXPECT_EQ(staff->GetAttrAt(1)->GetPhysicalName(), "STAFF_NAME");
  CZVRKTable* dept = tables->FindByName("T_DEPT", 0);
  ASSERT_NE(dept, nullptr);
  // MGR_EMP becoming MGR_STAFF shows that the replacement changes just the matched part and
  // reaches a table whose definition this test never opened.
  EXPECT_EQ(dept->GetAttrAt(1)->GetPhysicalName(), "MGR_STAFF");

  // The frame goes at the next idle time, after the application's end.
  Frame()->Close(true);
  // Called by hand because the test does not go through wxEntry, which would run OnExit before the
  // cleanup.
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace
