// The main window's shell over a real project: looks, the quick-access bar,
// the about box, the window dialog, second windows of a screen and the
// services the screens are given, on the real tree.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "app/application_looks.h"
#include "app/command_ids.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/ui/about_dialog.h"
#include "app/ui/main_frame.h"
#include "app/ui/node_screen_page.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/quick_access_bar.h"
#include "app/ui/style_menu.h"
#include "app/ui/window_dialog.h"
#include "app/ui/wx_text.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts_scripted.h"
#include "tests/app/ui/sample_project.h"
#include "tests/app/ui/tree_texts.h"
#include "tests/app/ui/wx_test_env.h"

namespace {

using wx_test::Click;
using wx_test::Pump;
using wx_test::TopDialog;

// Looks at the direct children alone, in the window's child order; a label nested inside a panel
// would not be found.
std::vector<std::string> StaticTexts(wxWindow* parent) {
  std::vector<std::string> out;
  for (wxWindow* w : parent->GetChildren()) {
    if (auto* t = dynamic_cast<wxStaticText*>(w)) out.push_back(FromWx(t->GetLabel()));
  }
  return out;
}

// Opens a sample project with the tables CUSTOMER and ORDERS in a real main frame and checks the
// shell around it. The project is written to disk without a window first, then loaded through the
// session, so each test starts from a saved, unchanged document. The tests send commands to the
// frame and compare the frame, the tree, the screen pages and the nodes of that one session.
class ShellWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = WriteSampleProject(tmp.Path(), "初版");
    // An empty path is how the writer reports failure; the fatal assertion in SetUp keeps the test
    // body from running without a project.
    ASSERT_FALSE(path.empty());
    frame = new CMainFrame(nullptr, nullptr);
    frame->SetSize(0, 0, 1200, 820);
    // The session gets the tree before the project is opened, and the frame gets the session again
    // afterwards, now with the project loaded.
    session.SetProjectTree(frame->GetTree());
    frame->SetHolder(&context.GetSysInput());
    frame->SetProject(&session);
    ASSERT_TRUE(session.OpenProject(path));
    frame->SetProject(&session);
    frame->Show();
    Pump();
  }
  void TearDown() override {
    // The project is closed while tree and frame still exist; then the links are cut, and the
    // frame goes last, with a pump for its deferred deletion.
    session.CloseProject();
    session.SetProjectTree(nullptr);
    frame->SetProject(nullptr);
    frame->Destroy();
    Pump();
  }

  CZVRKTreeCtrl* Tree() { return frame->GetTree(); }
  wxBookCtrlBase* Screens() { return frame->GetNotebook(); }
  CZVRKNodeArray& Nodes() { return *session.GetNodeArray(); }
  // Gives the first table with that physical name, or null when there is none. The tests use the
  // result without a check, so they must ask for a name the project holds at that moment.
  CZVRKTable* Table(const char* physical) {
    CZVRKTableList* tables = session.GetTableList();
    for (int i = 0; i < tables->GetSize(); ++i) {
      if (tables->GetAt(i)->GetPhysicalName() == physical) return tables->GetAt(i);
    }
    return nullptr;
  }
  bool Checked(int id) {
    bool enabled = false, checked = false;
    frame->QueryCommand(id, &enabled, &checked);
    return checked;
  }

  // Declared first and so destroyed last, after the session and the context that worked on the
  // files in it.
  TempFolder tmp;
  ScriptedPrompts prompts;
  CZAppContext context;
  CMainFrame* frame = nullptr;
  // Must stay below context, to which it is bound at construction. The second argument is null
  // because the frame does not exist until SetUp.
  CZProjectSession session{context, nullptr};
};

TEST_F(ShellWindowTest, LookCommandsRestyleTheWindowAndOtherIdsChangeNothing) {
  EXPECT_EQ(frame->GetApplicationLook(), kLookDefault);
  EXPECT_FALSE(Tree()->UseBgCol());
  std::vector<int> stored;
  // The store is called with the id of each look that is applied; the list compared further down
  // shows that refused ids do not reach it.
  frame->SetLookStore([&](int look) { stored.push_back(look); });

  frame->SendCommand(kLookLight);
  EXPECT_EQ(frame->GetApplicationLook(), kLookLight);
  EXPECT_NE(dynamic_cast<wxRibbonAUIArtProvider*>(frame->GetRibbonBar()->GetArtProvider()), nullptr);
  EXPECT_EQ(Tree()->GetBackgroundColour(), wxColour(255, 255, 255));

  frame->SendCommand(kLookAqua);
  // The provider is fetched again after the command because the ribbon bar owns its art provider
  // and deletes the old one when it is replaced.
  wxRibbonArtProvider* art = frame->GetRibbonBar()->GetArtProvider();
  // The AUI provider derives from the MSW one, so the next cast alone would also accept the light
  // look's provider; this line rules that out first.
  EXPECT_EQ(dynamic_cast<wxRibbonAUIArtProvider*>(art), nullptr);
  ASSERT_NE(dynamic_cast<wxRibbonMSWArtProvider*>(art), nullptr);
  wxColour primary, secondary, tertiary;
  art->GetColourScheme(&primary, &secondary, &tertiary);
  EXPECT_EQ(primary, wxColour(168, 222, 230));
  // Disabled commands stay grey in every look.
  EXPECT_NE(art->GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR),
            art->GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR));
  EXPECT_EQ(Screens()->GetBackgroundColour(), wxColour(230, 246, 248));
  // The looks behave like a radio group: across the whole range, ends included, exactly the
  // current one is checked.
  for (int id = kLookBlue; id <= kLookLight; ++id) EXPECT_EQ(Checked(id), id == kLookAqua) << id;

  EXPECT_FALSE(frame->ApplyApplicationLook(204));
  EXPECT_FALSE(frame->ApplyApplicationLook(220));
  frame->SendCommand(220);
  EXPECT_EQ(frame->GetApplicationLook(), kLookAqua);
  // Two entries for two applied looks; the refused 204 and 220 left no trace, whether they were
  // applied directly or sent as a command.
  EXPECT_EQ(stored, (std::vector<int>{kLookLight, kLookAqua}));

  // A look of the toolkit's own gives the panes the system's colours back.
  frame->SendCommand(208);
  EXPECT_FALSE(Tree()->UseBgCol());
  for (int id = kLookBlue; id <= kLookLight; ++id) EXPECT_FALSE(Checked(id)) << id;

  // The tab row keeps the quick-access bar at its left end and the menu at
  // its right end, above the pages.
  Pump();
  // The positions are compared within the ribbon bar's client area. With a width of 1200 the menu
  // has to begin beyond 1050 and end at 1200 or before.
  const int width = frame->GetRibbonBar()->GetClientSize().x;
  const wxRect bar = frame->GetQuickAccessBar()->GetRect();
  const wxRect style = frame->GetStyleMenu()->GetRect();
  EXPECT_LT(bar.x, 10);
  EXPECT_GT(style.x, width - 150);
  EXPECT_LE(style.GetRight(), width);
  // Neither control may reach 4 pixels or more below the top of the page: with the page at y = 24,
  // a bottom edge of 27 still passes and 28 fails.
  EXPECT_LT(std::max(bar.GetBottom(), style.GetBottom()), frame->GetRibbonBar()->GetPage(1)->GetPosition().y + 4);
}

TEST_F(ShellWindowTest, QuickAccessBarFollowsTheRibbonsEnablingAndLeavesPrintAndHelpGrey) {
  QuickAccessBar* bar = frame->GetQuickAccessBar();
  ASSERT_EQ(bar->GetCommands(),
            (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT_DIRECT, ID_HELP}));
  // Run once with a project and once without. UpdateWindowUI makes the buttons take their state
  // now and not at the next idle time; Save is the one command here whose expected state follows
  // the project.
  auto check = [&](bool projectOpen) {
    bar->UpdateWindowUI();
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE}) {
      bool enabled = false, checked = false;
      frame->QueryCommand(id, &enabled, &checked);
      EXPECT_EQ(bar->IsCommandEnabled(id), enabled) << id;
    }
    EXPECT_EQ(bar->IsCommandEnabled(ID_FILE_SAVE), projectOpen);
    EXPECT_TRUE(bar->IsCommandEnabled(ID_FILE_NEW));
    EXPECT_FALSE(bar->IsCommandEnabled(ID_FILE_PRINT_DIRECT));
    EXPECT_FALSE(bar->IsCommandEnabled(ID_HELP));
  };
  check(true);

  // Save from the bar saves the project.
  session.GetDocument()->SetModifiedFlag(1);
  bar->ClickCommand(ID_FILE_SAVE);
  EXPECT_EQ(session.GetDocument()->IsModified(), 0);
  bar->ClickCommand(ID_FILE_PRINT_DIRECT);  // greyed: nothing happens
  bar->ClickCommand(ID_HELP);
  EXPECT_TRUE(prompts.Messages().empty());

  session.CloseProject();
  // The session closed the project without a window command, so the frame is given the session
  // again before the enabling is checked.
  frame->SetProject(&session);
  check(false);
}

TEST_F(ShellWindowTest, AboutBoxOpensFromTheRibbonAndTheStyleMenuAndClosesWithOk) {
  std::vector<std::vector<std::string>> seen;
  // Queued once before each of the two ways in, because one CallAfter serves one dialog. The texts
  // are copied out while the box is up, since its labels go away with it.
  auto closeWithOk = [&]() {
    auto* about = TopDialog<CAboutDlg>();
    ASSERT_NE(about, nullptr);
    seen.push_back(StaticTexts(about));
    Click(about, wxID_OK);
  };
  wxTheApp->CallAfter(closeWithOk);
  frame->SendCommand(ID_APP_ABOUT);
  wxTheApp->CallAfter(closeWithOk);
  // Sends the menu's own event to the style button, as picking the entry would. The box is modal,
  // so ProcessEvent returns after the queued OK.
  wxCommandEvent fromMenu(wxEVT_MENU, ID_APP_ABOUT);
  frame->GetStyleMenu()->GetEventHandler()->ProcessEvent(fromMenu);

  // Also proves that both ways opened the box: a callback that found no dialog would have added
  // nothing.
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& texts : seen) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Orvane"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Orvane バージョン 0.1"), texts.end());
  }
  EXPECT_EQ(TopDialog<CAboutDlg>(), nullptr);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ShellWindowTest, WindowDialogListsActivatesAndClosesTheScreens) {
  CZVRKNode* list = Nodes().FindByKind(NODE_TBL_LIST);
  CZVRKNode* customer = Table("CUSTOMER")->GetNode();
  CZVRKNode* orders = Table("ORDERS")->GetNode();
  // The order of opening fixes the row numbers used below: 0 is the table list, 1 is CUSTOMER, 2
  // is ORDERS.
  for (CZVRKNode* n : {list, customer, orders}) ASSERT_EQ(frame->OpenNodeScreen(n), 1);
  session.GetDocument()->SetModifiedFlag(1);

  std::vector<std::string> listed, afterClose;
  // The whole sequence runs in one callback because the dialog stays up through saving and closing
  // a window. The activation at the end is what lets SendCommand return.
  wxTheApp->CallAfter([&]() {
    auto* dlg = TopDialog<CZWindowsDialog>();
    ASSERT_NE(dlg, nullptr);
    wxListBox* box = dlg->GetList();
    for (unsigned i = 0; i < box->GetCount(); ++i) listed.push_back(FromWx(box->GetString(i)));
    Click(dlg, CZWindowsDialog::kSaveId);
    // Clears the earlier selection so that exactly one row, ORDERS, is closed.
    box->DeselectAll();
    box->SetSelection(2);
    Click(dlg, CZWindowsDialog::kCloseWindowsId);
    // Lets the closing of the page finish before the list is read again.
    Pump();
    for (unsigned i = 0; i < box->GetCount(); ++i) afterClose.push_back(FromWx(box->GetString(i)));
    box->DeselectAll();
    box->SetSelection(1);
    Click(dlg, CZWindowsDialog::kActivateId);
  });
  frame->SendCommand(ID_WINDOW_MANAGER);
  Pump();

  EXPECT_EQ(listed, (std::vector<std::string>{list->GetName(), customer->GetName(), orders->GetName()}));
  EXPECT_EQ(afterClose, (std::vector<std::string>{list->GetName(), customer->GetName()}));
  EXPECT_EQ(session.GetDocument()->IsModified(), 0);  // saved
  EXPECT_EQ(Screens()->GetPageCount(), 2u);
  EXPECT_EQ(Screens()->GetSelection(), 1);
  EXPECT_EQ(orders->GetDocument(), nullptr);
  EXPECT_NE(customer->GetDocument(), nullptr);
}

TEST_F(ShellWindowTest, SecondWindowFollowsEveryHintAndOutlivesTheFirst) {
  bool enabled = true, checked = false;
  frame->QueryCommand(ID_WINDOW_NEW, &enabled, &checked);
  EXPECT_FALSE(enabled);  // the tree is in front
  CZVRKNode* customer = Table("CUSTOMER")->GetNode();
  ASSERT_EQ(frame->OpenNodeScreen(customer), 1);
  frame->QueryCommand(ID_WINDOW_NEW, &enabled, &checked);
  EXPECT_TRUE(enabled);
  frame->SendCommand(ID_WINDOW_NEW);

  auto* doc = dynamic_cast<CZDspDocument*>(customer->GetDocument());
  ASSERT_NE(doc, nullptr);
  // Both windows share one document, and the pages are found through it. These are plain pointers,
  // so an entry must not be used once its page is deleted.
  std::vector<NodeScreenPage*> pages = NodeScreenPage::PagesOf(Screens(), doc);
  ASSERT_EQ(pages.size(), 2u);
  const std::string name = customer->GetName();
  // The suffixes :1 and :2 are there while the screen has two windows; after one is closed, the
  // remaining tab carries the plain name.
  EXPECT_EQ(FromWx(Screens()->GetPageText(0)), name + ":1");
  EXPECT_EQ(FromWx(Screens()->GetPageText(1)), name + ":2");
  EXPECT_EQ(Screens()->GetSelection(), 1);

  // A new name is every window's title at once.
  customer->SetName("得意先");
  EXPECT_EQ(FromWx(Screens()->GetPageText(0)), "得意先:1");
  EXPECT_EQ(FromWx(Screens()->GetPageText(1)), "得意先:2");
  // The tabs took the new name from SetName itself, while the text inside the pages is checked
  // after this update has gone to the open screens.
  frame->UpdateAllOpenScreens(0);
  for (NodeScreenPage* p : pages) EXPECT_EQ(FromWx(p->GetShownText()), "得意先");

  // Closing one window keeps the other with the screen's document.
  Screens()->DeletePage(0);
  EXPECT_EQ(customer->GetDocument(), doc);
  EXPECT_EQ(FromWx(Screens()->GetPageText(0)), "得意先");
  customer->SetName("顧客");
  frame->UpdateAllOpenScreens(5);
  EXPECT_EQ(FromWx(pages[1]->GetShownText()), "顧客");
  // The document goes with its last window.
  Screens()->DeletePage(0);
  EXPECT_EQ(customer->GetDocument(), nullptr);

  // A node that goes away takes every window of its screen along.
  ASSERT_EQ(frame->OpenNodeScreen(customer), 1);
  frame->SendCommand(ID_WINDOW_NEW);
  ASSERT_EQ(Screens()->GetPageCount(), 2u);
  // Deletes through the session and not through the notebook, to show that the windows follow the
  // node. The customer pointer is not used after this.
  ASSERT_EQ(session.DeleteNode(customer), 1);
  EXPECT_EQ(Screens()->GetPageCount(), 0u);
}

TEST_F(ShellWindowTest, ServicesRelabelAndSortTheTreesItems) {
  CZVRKProp prop;
  std::string programFolder = "/opt/orvane";
  CZAppShellServices services(context, session, *frame, prop, programFolder);
  CQuillmarkDoc* doc = session.GetDocument();
  CZVRKTable* customer = Table("CUSTOMER");
  // Two data sets with a data table of the customer table each.
  std::vector<CZVRKNode*> dataNodes;
  // The data sets are added straight to the document, so the tree has to be rebuilt before its
  // items can be looked up by node.
  for (int i = 0; i < 2; ++i) dataNodes.push_back(AddDataSetWithTable(*doc, customer)->GetNode());
  Tree()->Rebuild();

  customer->SetPhysicalName("CLIENT");
  // Takes the table's new label to its own node and to the data-table nodes made from it, in the
  // node names as well as in the tree's items.
  services.RefreshTableNodeNames(customer);
  const std::string label = customer->GetLabel();
  for (CZVRKNode* n : {customer->GetNode(), dataNodes[0], dataNodes[1]}) {
    EXPECT_EQ(n->GetName(), label);
    EXPECT_EQ(FromWx(Tree()->GetItemText(Tree()->ItemOf(n))), label);
  }

  // Orders that changed on a screen are shown after a sort of the items.
  CZVRKNode* orders = Table("ORDERS")->GetNode();
  // One order is kept aside for the swap; without it both nodes would end up with the same order
  // and the sort would have nothing to decide.
  const int customerOrder = customer->GetNode()->GetOrder();
  customer->GetNode()->SetOrder(orders->GetOrder());
  orders->SetOrder(customerOrder);
  // With null no parent is named, and the tables' level is still expected to be sorted.
  services.SortTreeChildren(nullptr);
  std::vector<std::string> texts = TreeTexts(Tree());
  // Gives the position of the first match, or the list's size when the text is missing, so a lost
  // ORDERS item fails the comparison. The label occurs three times, and the first one counts.
  auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at(orders->GetName()), at(label));
  // One item for each node: the sort neither lost nor doubled an entry.
  EXPECT_EQ(texts.size(), static_cast<size_t>(Nodes().GetSize()));
}

}  // namespace
