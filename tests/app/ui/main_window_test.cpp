// The main window under a display: ribbon, tree, commands and the small
// dialogs, driven through a fake project.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

#include <algorithm>
#include <clocale>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "history/history_list.h"
#include "history/version_list.h"
#include "app/project_ports.h"
#include "app/table_naming.h"
#include "app/tree_drop_rules.h"
#include "app/tree_order.h"
#include "app/ui/main_frame.h"
#include "app/ui/message_dialogs.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/ribbon_icons.h"
#include "app/ui/system_info_dialog.h"
#include "history/db_connection_block.h"
#include "app/ui/table_name_dialog.h"
#include "app/ui/wx_prompts.h"
#include "app/ui/wx_text.h"
#include "model/project_nodes.h"
#include "platform/cp932.h"
#include "platform/prompts_scripted.h"
#include "tests/app/ui/wx_test_env.h"

namespace {

using wx_test::Pump;
using wx_test::TypeInto;

// A project of the default tree with a few tables; node operations are
// carried out on the nodes directly and recorded.
class FakeProject : public ProjectPort, public BranchObjectCopier {
 public:
  // Starts from the default tree and hangs two tables below the table root, where the default
  // "テーブル一覧" node already lies. The tests rely on that result: list, "顧客", "受注", in this order.
  FakeProject() {
    nodes.CreateDefaultTree();
    nodes.LinkParents();
    CZVRKNode* root = nodes.FindByKind(NODE_TBL_ROOT);
    Add(NODE_TBL, "顧客", root);
    Add(NODE_TBL, "受注", root);
    PutNodesInTreeOrder(nodes);
  }
  // Adds a node as the last child of its parent. The children are counted after the new node is in
  // the array, so the count includes it: below the table root, "顧客" finds the list and itself and
  // gets order 2, and "受注" gets 3. The tree control is not told; a caller that wants the node on
  // screen calls OnUpdate or goes through AddChildNode.
  CZVRKNode* Add(int kind, const std::string& name, CZVRKNode* parent) {
    CZVRKNode* n = nodes.AddNode(kind, name, nodes.GetNextId(), parent->GetId());
    n->SetParent(parent);
    n->SetOrder(static_cast<int>(ChildrenInDisplayOrder(nodes, parent).size()));
    return n;
  }

  bool IsProjectOpen() const override { return true; }
  CZVRKNodeArray* GetNodeArray() override { return &nodes; }
  bool IsVersionFixed() const override { return fixed; }
  std::string GetProjectTitle() const override { return "販売管理.wqp"; }
  bool NewProject() override { return true; }
  bool OpenProject(const std::string&) override { return true; }
  bool SaveProject() override { return true; }
  bool SaveProjectAs() override { return true; }
  bool CheckCloseProject() override { return true; }
  void CloseProject() override {}
  // Used by the tree for its "new" commands. A leaf cannot hold children, so with a leaf as target
  // the new node becomes its sibling, below the leaf's parent. The parent must be in the node
  // array, because Add reads its id without a check.
  CZVRKNode* AddChildNode(CZVRKNode* target, int kind, const std::string& name) override {
    CZVRKNode* parent = NodeKindIsLeaf(target->GetKind()) ? nodes.FindById(target->GetParentId()) : target;
    CZVRKNode* n = Add(kind, name, parent);
    // The pointer is null until the fixture hands over the frame's tree, so nodes can also be
    // added before there is a window.
    if (tree) tree->OnUpdate(0);
    return n;
  }
  CZVRKNode* NewTableNode(CZVRKNode* parent) override { return AddChildNode(parent, NODE_TBL, "新TBL_定義"); }
  CZVRKNode* NewCodeTableNode(CZVRKNode* parent) override { return AddChildNode(parent, NODE_CODE, "Code_定義"); }
  // Copy, move and delete report success with 1 and leave the nodes as they are. A change of order
  // that a test sees after a drag therefore comes from the tree's own handling, not from here.
  int CopyNode(CZVRKNode*) override { return 1; }
  int MoveNode(CZVRKNode*, int) override { return 1; }
  int DeleteNode(CZVRKNode*) override { return 1; }
  // The text is recorded as well as applied, so a test can tell a rename that reached the project
  // from one the tree refused: after a refusal the list is still empty.
  void ApplyNodeLabel(CZVRKNode* node, const std::string& text) override {
    labels.push_back(text);
    node->SetName(text);
  }
  std::unique_ptr<TableNamingTarget> GetTableNaming(CZVRKNode*) override { return nullptr; }
  // The project is its own copier, so the object copies that go with a dropped branch arrive at
  // CopyTableObject below.
  BranchObjectCopier* GetBranchCopier() override { return this; }
  CZVRKVersionList* GetVersionList() override { return &versions; }
  // This project has no model lists: screens open unbound, nothing is
  // numbered.
  CZVRKTableList* GetTableList() override { return nullptr; }
  CZCode_List* GetCodeList() override { return nullptr; }
  CZDataList* GetDataList() override { return nullptr; }
  std::string GetProjectFolder() const override { return {}; }
  // Accepts each command and notes its id. An id in the list shows that the command was passed on
  // to the project; one that the tree carried out itself does not appear.
  bool HandleCommand(int id, CZVRKNode*) override {
    handled.push_back(id);
    return true;
  }
  // Notes the name of the copy, not of the source, which shows the name the tree gave it, such as
  // "顧客~01".
  void CopyTableObject(CZVRKNode*, CZVRKNode* to) override { copiedTables.push_back(to->GetName()); }
  void CopyCodeTableObject(CZVRKNode*, CZVRKNode*) override {}

  CZVRKNodeArray nodes;
  CZVRKVersionList versions;
  // Read anew at each IsVersionFixed call, so a test may flip it at any point and the next query
  // follows, with no notification needed.
  bool fixed = false;
  // Not owned: the tree belongs to the frame and is set by the fixture once the frame exists.
  CZVRKTreeCtrl* tree = nullptr;
  std::vector<std::string> labels;
  std::vector<int> handled;
  std::vector<std::string> copiedTables;
};

// Puts a real main frame on top of the fake project. The project and the scripted prompts are
// members of the fixture, so they exist before the frame is made in SetUp and are still there when
// TearDown has destroyed it. Messages of the program land in prompts_ and open no box.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new CMainFrame(nullptr, nullptr);
    project_.tree = frame_->GetTree();
    frame_->SetProject(&project_);
    frame_->Show();
    Pump();
  }
  // The frame lets go of the project first, while both exist. Destroy() merely marks a top-level
  // window for deletion, and the Pump afterwards lets the event loop carry that out before the
  // fixture's members go.
  void TearDown() override {
    frame_->SetProject(nullptr);
    frame_->Destroy();
    Pump();
  }

  CZVRKTreeCtrl* Tree() { return frame_->GetTree(); }
  // Takes the node that FindByKind returns for the kind. Of the two tables this is "顧客", as the
  // copy test below shows by the name of its copy.
  void Select(int kind) { Tree()->SelectNode(project_.nodes.FindByKind(kind)); }
  // Whether the ribbon shows the command enabled: the update-UI event a
  // ribbon button bar sends, answered on its way up.
  bool Enabled(int id) {
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame_->GetRibbonBar());
    frame_->GetRibbonBar()->ProcessWindowEvent(event);
    // GetEnabled() means something only when a handler has called Enable(). GetSetEnabled() tells
    // whether one did, so a command nobody answers for counts as disabled.
    return event.GetSetEnabled() && event.GetEnabled();
  }
  // Walks the items depth first, each parent before its children, and leaves out the root item
  // itself. The nesting is lost in the flat list; the hint test below uses a walk of its own that
  // keeps it.
  std::vector<std::string> TreeTexts() {
    std::vector<std::string> out;
    // A std::function, because the lambda has to call itself. Each level has its own cookie, since
    // GetNextChild continues from the cookie of the same parent.
    std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId parent) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = Tree()->GetFirstChild(parent, cookie); c.IsOk(); c = Tree()->GetNextChild(parent, cookie)) {
        out.push_back(FromWx(Tree()->GetItemText(c)));
        walk(c);
      }
    };
    walk(Tree()->GetRootItem());
    return out;
  }

  CMainFrame* frame_ = nullptr;
  FakeProject project_;
  ScriptedPrompts prompts_;
};

// Collects the button ids from each page, panel and button bar, then checks them against the
// command table. The check runs one way: a command without a button fails, while a button without
// an entry in the table would pass.
TEST_F(MainWindowTest, RibbonHoldsTheFilePageTheSixCategoriesAndEveryCommand) {
  wxRibbonBar* bar = frame_->GetRibbonBar();
  std::vector<std::string> labels;
  std::set<int> ids;
  for (size_t i = 0; i < bar->GetPageCount(); ++i) {
    wxRibbonPage* page = bar->GetPage(static_cast<int>(i));
    labels.push_back(FromWx(page->GetLabel()));
    for (wxWindow* panel : page->GetChildren()) {
      for (wxWindow* child : panel->GetChildren()) {
        auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child);
        if (!buttons) continue;
        for (size_t b = 0; b < buttons->GetButtonCount(); ++b) ids.insert(buttons->GetItemId(buttons->GetItem(b)));
      }
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"ファイル", "ホーム", "編集", "ＥＲ図編集", "履歴管理", "ツール", "DB操作"}));
  for (const CommandInfo& c : AllCommands()) EXPECT_TRUE(ids.count(c.id)) << c.name;
  EXPECT_NE(frame_->FindRibbonCategory("ＥＲ図編集"), nullptr);
  EXPECT_EQ(frame_->FindRibbonCategory("ER図編集"), nullptr);  // exact names only
  frame_->ActivateRibbonCategory("DB操作");
  // Pages are counted from zero, so the last of the seven labels above has index 6.
  EXPECT_EQ(bar->GetActivePage(), 6);
}

// Compares the icons within one button bar by their pixels. Two different bars may share a
// picture.
TEST_F(MainWindowTest, ButtonsOfAPanelHaveDistinctIconsAndDisabledOnesAreGrey) {
  wxRibbonBar* bar = frame_->GetRibbonBar();
  int panels = 0;
  for (size_t i = 0; i < bar->GetPageCount(); ++i) {
    for (wxWindow* panel : bar->GetPage(static_cast<int>(i))->GetChildren()) {
      for (wxWindow* child : panel->GetChildren()) {
        auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child);
        // With fewer than two buttons there is nothing to tell apart, and such a bar must not
        // count towards the minimum below.
        if (!buttons || buttons->GetButtonCount() < 2) continue;
        ++panels;
        std::set<std::string> faces;
        for (size_t b = 0; b < buttons->GetButtonCount(); ++b) {
          const wxImage image = RibbonIcon(buttons->GetItemId(buttons->GetItem(b))).ConvertToImage();
          ASSERT_TRUE(image.IsOk());
          // Three bytes per pixel, red, green and blue. The length is given explicitly because the
          // pixel data may contain zero bytes, at which a plain C string would end.
          std::string face(reinterpret_cast<const char*>(image.GetData()), image.GetWidth() * image.GetHeight() * 3);
          // The alpha plane is appended, so two icons that differ just in their transparency still
          // count as distinct.
          if (image.HasAlpha())
            face.append(reinterpret_cast<const char*>(image.GetAlpha()), image.GetWidth() * image.GetHeight());
          faces.insert(face);
        }
        // A set drops duplicates, so its size equals the number of buttons exactly when no two
        // faces are the same.
        EXPECT_EQ(faces.size(), buttons->GetButtonCount()) << FromWx(static_cast<wxRibbonPanel*>(panel)->GetLabel());
      }
    }
  }
  // Guards the loop itself: if the walk found no bars, the comparisons above would never run and
  // the test would pass without checking anything.
  EXPECT_GE(panels, 15);
  wxRibbonArtProvider* art = bar->GetArtProvider();
  EXPECT_NE(art->GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR),
            art->GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR));
}

TEST_F(MainWindowTest, TreeShowsTheNodesBesideTheScreensAt200Pixels) {
  EXPECT_EQ(frame_->GetSplitter()->GetSashPosition(), 200);
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"テーブル生成", "ER図", "ER", "テーブル定義", "テーブル一覧", "顧客",
                                                   "受注", "コード生成", "コード一覧", "データ生成", "データ一覧"}));
  EXPECT_EQ(frame_->GetTitle(), ToWx("販売管理.wqp - Orvane"));
}

// Each call to Enabled asks again, so the change of the fixed flag in the middle needs no refresh.
// Fixing the version turns off creating a table, keeps opening a screen, and swaps the pair "fix
// version" and "change version", of which one is enabled at a time.
TEST_F(MainWindowTest, RibbonCommandsAreEnabledBySelectionAndFixedVersion) {
  Select(NODE_TBL);
  EXPECT_TRUE(Enabled(IDA_TBL_NEW));
  EXPECT_TRUE(Enabled(IDA_SUB_OPEN));
  EXPECT_TRUE(Enabled(IDA_GRID_OUT));
  EXPECT_FALSE(Enabled(IDA_ER_NEW));
  EXPECT_TRUE(Enabled(IDC_HIST_FIX_VER));
  EXPECT_FALSE(Enabled(IDC_HIST_CHG_VER));
  project_.fixed = true;
  EXPECT_FALSE(Enabled(IDA_TBL_NEW));
  EXPECT_TRUE(Enabled(IDA_SUB_OPEN));
  EXPECT_FALSE(Enabled(IDC_HIST_FIX_VER));
  EXPECT_TRUE(Enabled(IDC_HIST_CHG_VER));
  Select(NODE_TABLE_GEN);
  EXPECT_FALSE(Enabled(IDA_SUB_OPEN));
}

TEST_F(MainWindowTest, TableContextMenuOnAFixedVersionGreysAllButOpen) {
  project_.fixed = true;
  Select(NODE_TBL);
  // Built after the version was fixed and the table selected, since the state of the items depends
  // on both.
  std::unique_ptr<wxMenu> menu = Tree()->BuildContextMenu();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->GetMenuItemCount(), 14u);
  for (wxMenuItem* item : menu->GetMenuItems()) {
    EXPECT_EQ(item->IsEnabled(), item->GetId() == IDA_SUB_OPEN) << FromWx(item->GetItemLabelText());
  }
  EXPECT_EQ(FromWx(menu->FindItemByPosition(0)->GetItemLabelText()), "開く");
  Select(NODE_DATA_GEN);
  // A node kind that has no context menu gives a null pointer, not an empty menu.
  EXPECT_FALSE(Tree()->BuildContextMenu());
}

TEST_F(MainWindowTest, RibbonClickTravelsFromTheTreeToTheProject) {
  Select(NODE_TBL_ROOT);
  frame_->SendCommand(IDA_FOLDER_ADD);
  std::vector<CZVRKNode*> kids = ChildrenInDisplayOrder(project_.nodes, project_.nodes.FindByKind(NODE_TBL_ROOT));
  // The table list, the two tables and the new folder, which goes to the end and becomes the
  // selection.
  ASSERT_EQ(kids.size(), 4u);
  EXPECT_EQ(kids.back()->GetName(), "TBLｻﾌﾞﾌｫﾙﾀﾞ");
  EXPECT_EQ(Tree()->GetSelectedNode(), kids.back());
  // Commands the tree does not own go on to the project.
  frame_->SendCommand(IDC_HIST_CREATE);
  // The list holds this one id, which also shows that the folder command before it was carried out
  // by the tree and did not reach HandleCommand.
  EXPECT_EQ(project_.handled, std::vector<int>{IDC_HIST_CREATE});
}

TEST_F(MainWindowTest, LabelEditMessagesAndRebuildComeAfterTheEditHandler) {
  CZVRKNode* er = project_.nodes.FindByKind(NODE_ER);
  wxTreeEvent end(wxEVT_TREE_END_LABEL_EDIT, Tree(), Tree()->ItemOf(er));
  end.SetLabel(ToWx("顧客"));  // a table has that name
  Tree()->GetEventHandler()->ProcessEvent(end);
  // The edit is vetoed inside the handler, but the message box has to wait until the handler has
  // returned. That is why the messages are still empty on the next line and filled after Pump().
  EXPECT_FALSE(end.IsAllowed());  // the control keeps its own text
  EXPECT_TRUE(prompts_.Messages().empty());
  Pump();
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"既に同じ名称がセットされています。\n元に戻します。"});
  // The refused name must not have got as far as ApplyNodeLabel.
  EXPECT_TRUE(project_.labels.empty());

  // Node and item are looked up again, because the work done in Pump() may have rebuilt the tree,
  // and an item id from before would then be stale.
  er = project_.nodes.FindByKind(NODE_ER);
  wxTreeEvent good(wxEVT_TREE_END_LABEL_EDIT, Tree(), Tree()->ItemOf(er));
  good.SetLabel(ToWx("全体図"));
  Tree()->GetEventHandler()->ProcessEvent(good);
  Pump();
  EXPECT_EQ(project_.labels, std::vector<std::string>{"全体図"});
  // The control was not allowed to keep the typed text, so what it shows here was taken from the
  // node after ApplyNodeLabel had renamed it.
  EXPECT_EQ(FromWx(Tree()->GetItemText(Tree()->ItemOf(project_.nodes.FindByKind(NODE_ER)))), "全体図");

  // A rename the toolkit starts on its own is refused in silence; the
  // rename command says why.
  prompts_.Clear();
  wxTreeEvent begin(wxEVT_TREE_BEGIN_LABEL_EDIT, Tree(), Tree()->ItemOf(project_.nodes.FindByKind(NODE_TBL_LIST)));
  Tree()->GetEventHandler()->ProcessEvent(begin);
  EXPECT_FALSE(begin.IsAllowed());
  Pump();
  EXPECT_TRUE(prompts_.Messages().empty());
  Select(NODE_TBL_LIST);
  // The same refusal as above, but asked for by the user through the command, so this time the
  // reason is shown.
  Tree()->HandleTreeCommand(ID_POP_NODE_RENAME);
  Pump();
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"固定名称です、名称の変更は出来ません"});
}

// Runs the event loop for that many milliseconds of real time (timers
// fire).
void PumpFor(int ms) {
  // Measured by the clock and not by a number of rounds, because the callers wait for toolkit
  // timers. The short sleep keeps the loop from taking the whole processor; the wait may run over
  // by the length of one round.
  const wxLongLong end = wxGetLocalTimeMillis() + ms;
  while (wxGetLocalTimeMillis() < end) {
    Pump();
    wxMilliSleep(10);
  }
}

// A designer clicks the selected node again before each command on it. The
// toolkit takes that second click for a rename; on a node that keeps its
// name it must neither say anything nor stand in the command's way.
TEST_F(MainWindowTest, SecondClickOnASelectedNodeThatKeepsItsNameSaysNothing) {
  CZVRKNode* set = project_.Add(NODE_DATA_SET, "新DATA_定義", project_.nodes.FindByKind(NODE_DATA_GEN));
  CZVRKNode* data = project_.Add(NODE_DATA_TBL, "社員 ( EMP )", set);
  // Add() changes the nodes alone, so the tree must be brought up to date before ItemOf can find
  // the two new items.
  Tree()->OnUpdate(0);
  // Each node with a command the ribbon offers on it.
  const std::pair<CZVRKNode*, int> cases[] = {{data, IDA_DB_INS},
                                              {project_.nodes.FindByKind(NODE_TBL_LIST), IDA_DB_TBLINS_ALL}};
  for (const auto& [node, command] : cases) {
    const wxTreeItemId item = Tree()->ItemOf(node);
    ASSERT_TRUE(item.IsOk());
    // GetBoundingRect fails for an item that is scrolled away or lies in a collapsed branch, so
    // the item is brought into view first.
    Tree()->EnsureVisible(item);
    Pump();
    wxRect rect;
    ASSERT_TRUE(Tree()->GetBoundingRect(item, rect, true));
    wxUIActionSimulator sim;
    // The rectangle covers the label alone and is in client coordinates, while the simulator moves
    // the real pointer in screen coordinates. The aim is the middle of the label.
    sim.MouseMove(Tree()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    Pump();
    sim.MouseClick();  // selects the node
    // Long enough that the next click is not joined with this one into a double click, which would
    // open the node's screen.
    PumpFor(800);
    ASSERT_EQ(Tree()->GetSelectedNode(), node);
    prompts_.Clear();
    sim.MouseClick();  // the same node once more, no double click
    PumpFor(1500);     // past the toolkit's rename delay
    EXPECT_TRUE(prompts_.Messages().empty()) << node->GetName();
    // Emptied for each case, so the comparison below sees this command alone and not the one of
    // the case before.
    project_.handled.clear();
    frame_->SendCommand(command);
    EXPECT_EQ(project_.handled, std::vector<int>{command});
  }
}

// Every hint that changes the tree leaves it showing the nodes as a rebuild
// would (names, order, icons, expansion, the selection), while the items
// of nodes that did not change are the same items as before: the tree
// measures each new item's label, so a hint must not make them all anew.
TEST_F(MainWindowTest, TreeFollowsItsNodesAtEachHintAndKeepsTheItemsOfUnchangedNodes) {
  CZVRKNodeArray& nodes = project_.nodes;
  CZVRKNode* codeRoot = nodes.FindByKind(NODE_CODE_GEN);
  std::vector<CZVRKNode*> tables = ChildrenInDisplayOrder(nodes, nodes.FindByKind(NODE_TBL_ROOT));
  ASSERT_EQ(tables.size(), 3u);  // list, 顧客, 受注
  CZVRKNode* customer = tables[1];
  CZVRKNode* orders = tables[2];
  // Each item's text, icon and expansion, by nesting.
  auto shown = [&]() {
    // One line per item: a ">" for each level, the text, "#" with the icon index, and "+" when
    // expanded. An expanded item one level down with icon 4 would read ">name#4+". Two equal lists
    // mean the same nesting, order, icons and expansion.
    std::vector<std::string> out;
    std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId parent, int depth) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = Tree()->GetFirstChild(parent, cookie); c.IsOk(); c = Tree()->GetNextChild(parent, cookie)) {
        out.push_back(std::string(static_cast<size_t>(depth), '>') + FromWx(Tree()->GetItemText(c)) + "#" +
                      std::to_string(Tree()->GetItemImage(c)) + (Tree()->IsExpanded(c) ? "+" : ""));
        walk(c, depth + 1);
      }
    };
    walk(Tree()->GetRootItem(), 0);
    return out;
  };
  CZVRKNode* added = nullptr;
  // The steps run in this order and build on one another: the first one sets `added`, which the
  // third turns into a folder and the last removes. Moving or dropping a step can leave a later
  // one with a null or deleted node.
  struct Step {
    const char* what;
    int hint;
    std::function<void()> change;
    std::vector<const CZVRKNode*> moved;  // nodes whose items may be made anew
  } steps[] = {
      {"a code table added", 23, [&] { added = project_.Add(NODE_CODE, "区分", codeRoot); }, {}},
      {"a table renamed", 25, [&] { customer->SetName("得意先"); }, {}},
      {"a code table turned into a folder (its icon)", 0, [&] { added->SetKind(NODE_CODE_FOLDER); }, {}},
      {"two tables swap places", 3,
       [&] {
         // A plain swap by way of a saved value. With the orders from Add(), "顧客" goes from 2 to 3
         // and "受注" from 3 to 2. Both may get new items, hence their place in the step's `moved`
         // list.
         const int order = customer->GetOrder();
         customer->SetOrder(orders->GetOrder());
         orders->SetOrder(order);
       },
       {customer, orders}},
      {"the code root collapsed by its flag", 0, [&] { codeRoot->SetExpanded(0); }, {}},
      {"the code root expanded by its flag", 0, [&] { codeRoot->SetExpanded(1); }, {}},
      {"the added code table deleted", 21, [&] { nodes.RemoveNode(added); }, {}},
  };
  CZVRKNode* er = nodes.FindByKind(NODE_ER);
  // A node that no step touches, so the selection has to survive each of them.
  Tree()->SelectNode(er);
  for (const Step& step : steps) {
    std::map<int, void*> before;
    // Taken anew at each step, because the Rebuild() that ends the previous step may have replaced
    // the items. The key is the node's id, so nothing points to a node the step deletes.
    for (int i = 0; i < nodes.GetSize(); ++i) before[nodes.GetAt(i)->GetId()] = nodes.GetAt(i)->GetTreeItem();
    step.change();
    Tree()->OnUpdate(step.hint);
    for (int i = 0; i < nodes.GetSize(); ++i) {
      const CZVRKNode* n = nodes.GetAt(i);
      const bool moved = std::find(step.moved.begin(), step.moved.end(), n) != step.moved.end();
      // A node added by the step has no earlier item and is skipped by the count() test. For the
      // rest, the same pointer means the item was kept and not made again with the same text.
      if (before.count(n->GetId()) && !moved) EXPECT_EQ(n->GetTreeItem(), before[n->GetId()]) << step.what << ": " << n->GetName();
    }
    EXPECT_EQ(Tree()->GetSelectedNode(), er) << step.what;
    // What a tree made anew shows.
    const std::vector<std::string> now = shown();
    Tree()->Rebuild();
    EXPECT_EQ(now, shown()) << step.what;
  }
}

TEST_F(MainWindowTest, CtrlDroppedTableIsCopiedAndShown) {
  CZVRKNode* first = project_.nodes.FindByKind(NODE_TBL);
  // The last argument asks for a copy, as holding Ctrl does. Dropped on the list node, the copy
  // lands directly behind it and so ahead of the original.
  ASSERT_TRUE(Tree()->DropBranchOn(first, project_.nodes.FindByKind(NODE_TBL_LIST), true));
  EXPECT_EQ(project_.copiedTables, std::vector<std::string>{"顧客~01"});
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"テーブル生成", "ER図", "ER", "テーブル定義", "テーブル一覧",
                                                   "顧客~01", "顧客", "受注", "コード生成", "コード一覧", "データ生成",
                                                   "データ一覧"}));
  // A table does not belong below the code root, so the drop is refused with false, even as a
  // copy.
  EXPECT_FALSE(Tree()->DropBranchOn(first, project_.nodes.FindByKind(NODE_CODE_GEN), true));
}

TEST_F(MainWindowTest, DraggedTableMovesThroughTheTreesEvents) {
  std::vector<CZVRKNode*> tables = ChildrenInDisplayOrder(project_.nodes, project_.nodes.FindByKind(NODE_TBL_ROOT));
  ASSERT_EQ(tables.size(), 3u);  // list, 顧客, 受注
  wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, Tree(), Tree()->ItemOf(tables[2]));
  Tree()->GetEventHandler()->ProcessEvent(begin);
  EXPECT_TRUE(begin.IsAllowed());
  // Dropping "受注" on "顧客" puts it in front of that table. Afterwards the parent of the two is
  // selected, not the table that was moved.
  wxTreeEvent end(wxEVT_TREE_END_DRAG, Tree(), Tree()->ItemOf(tables[1]));
  Tree()->GetEventHandler()->ProcessEvent(end);
  Pump();
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"テーブル生成", "ER図", "ER", "テーブル定義", "テーブル一覧", "受注",
                                                   "顧客", "コード生成", "コード一覧", "データ生成", "データ一覧"}));
  EXPECT_EQ(Tree()->GetSelectedNode(), project_.nodes.FindByKind(NODE_TBL_ROOT));
}

TEST_F(MainWindowTest, DoubleClickOpensAScreenAndEnterDoesNot) {
  CZVRKNode* list = project_.nodes.FindByKind(NODE_TBL_LIST);
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  // The toolkit sends the same activation event for Enter and for a double click. The tree tells
  // them apart by the key press that came just before, so the first activation opens nothing. The
  // second one, with no key before it, counts as the mouse.
  Tree()->GetEventHandler()->ProcessEvent(enter);
  wxTreeEvent byKey(wxEVT_TREE_ITEM_ACTIVATED, Tree(), Tree()->ItemOf(list));
  Tree()->GetEventHandler()->ProcessEvent(byKey);
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 0u);
  wxTreeEvent byMouse(wxEVT_TREE_ITEM_ACTIVATED, Tree(), Tree()->ItemOf(list));
  Tree()->GetEventHandler()->ProcessEvent(byMouse);
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 1u);
  EXPECT_EQ(list->GetDocument() != nullptr, true);
}

TEST_F(MainWindowTest, OpeningAnOpenScreenBringsItToTheFront) {
  CZVRKNode* list = project_.nodes.FindByKind(NODE_TBL_LIST);
  CZVRKNode* table = project_.nodes.FindByKind(NODE_TBL);
  // The return value is 1 both for a screen newly opened and for one brought to the front, so the
  // page count tells the two apart. A node without a screen, such as the table root below, gives 0
  // and adds no page.
  EXPECT_EQ(frame_->OpenNodeScreen(list), 1);
  EXPECT_EQ(frame_->OpenNodeScreen(table), 1);
  EXPECT_EQ(frame_->OpenNodeScreen(list), 1);
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 2u);
  EXPECT_EQ(frame_->GetNotebook()->GetSelection(), 0);
  EXPECT_EQ(frame_->OpenNodeScreen(project_.nodes.FindByKind(NODE_TBL_ROOT)), 0);
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 2u);
  // A node that goes away closes its screen.
  project_.nodes.RemoveNode(table);
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 1u);
}


// Where the front tab's close button is, in screen coordinates.
bool FindCloseButton(wxAuiNotebook* book, wxPoint& at) {
  book->Update();
  Pump();
  for (wxWindow* child : book->GetChildren()) {
    auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
    if (!tabs || !tabs->IsShown()) continue;
    const wxSize size = tabs->GetClientSize();
    // The tab control can say what lies at a point but is not asked for a rectangle, so its area
    // is searched pixel by pixel, row by row. A hit needs the close button and the current page's
    // tab at the same point, since other tabs may carry a button too.
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        wxAuiTabContainerButton* hit = nullptr;
        wxWindow* page = nullptr;
        if (tabs->ButtonHitTest(x, y, &hit) && hit && hit->id == wxAUI_BUTTON_CLOSE && tabs->TabHitTest(x, y, &page) &&
            page == book->GetCurrentPage()) {
          // The search meets the button at its upper edge, so two pixels right and down move the
          // click off the border. For a hit at (50, 4) the pointer goes to (52, 6), turned into
          // screen coordinates.
          at = tabs->ClientToScreen(wxPoint(x + 2, y + 2));
          return true;
        }
      }
    }
  }
  // No button found: `at` keeps its old value and must not be used.
  return false;
}

TEST_F(MainWindowTest, ScreenClosesByItsTabButtonAndByCtrlF4) {
  CZVRKNode* list = project_.nodes.FindByKind(NODE_TBL_LIST);
  CZVRKNode* table = project_.nodes.FindByKind(NODE_TBL);
  ASSERT_EQ(frame_->OpenNodeScreen(list), 1);
  ASSERT_EQ(frame_->OpenNodeScreen(table), 1);
  ASSERT_EQ(frame_->GetNotebook()->GetPageCount(), 2u);
  ASSERT_EQ(frame_->GetNotebook()->GetSelection(), 1);

  // A click on the front tab's close button.
  wxPoint button;
  ASSERT_TRUE(FindCloseButton(frame_->GetNotebook(), button));
  wxUIActionSimulator sim;
  sim.MouseMove(button);
  Pump();
  sim.MouseClick();
  // A simulated click comes back through the window system, so it may take several rounds to
  // arrive. The loop stops as soon as the page is gone and gives up after 20 rounds, leaving the
  // failure to the check below.
  for (int i = 0; i < 20 && frame_->GetNotebook()->GetPageCount() != 1; ++i) Pump();
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 1u);
  // The node's screen is released: opening it again makes a new one.
  EXPECT_EQ(table->GetDocument(), nullptr);
  EXPECT_NE(list->GetDocument(), nullptr);

  // Ctrl+F4 closes the screen in front.
  Tree()->SetFocus();
  // The focus was put on the tree just before, so the key must work for the window as a whole and
  // not just inside the screen.
  TypeInto(frame_, WXK_F4, wxMOD_CONTROL);
  for (int i = 0; i < 20 && frame_->GetNotebook()->GetPageCount() != 0; ++i) Pump();
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 0u);
  EXPECT_EQ(list->GetDocument(), nullptr);
  EXPECT_EQ(frame_->OpenNodeScreen(table), 1);
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 1u);
}

TEST_F(MainWindowTest, ConnectionDialogTakesEnterAsOkAndEscapeAsCancel) {
  CZDBConnectionInfo info;
  info.SetHostString("orcl");
  // The cases share `info` and depend on their order. Enter stores "orcl2"; Escape then leaves
  // with "other" in the field, and the record must still hold "orcl2" from the case before.
  struct Case {
    int key;
    int result;
    const char* host;
  } cases[] = {{WXK_RETURN, wxID_OK, "orcl2"}, {WXK_ESCAPE, wxID_CANCEL, "orcl2"}};
  for (const Case& c : cases) {
    CZDlgDBInfo dlg(frame_, &info);
    // Queued now and run by the dialog's own event loop, since ShowModal() does not return until
    // the dialog closes. For the same reason the locals may be captured by reference. The other
    // dialog tests here work the same way.
    wxTheApp->CallAfter([&]() {
      dlg.GetHostEdit()->SetFocus();
      dlg.GetHostEdit()->ChangeValue(c.key == WXK_RETURN ? "orcl2" : "other");
      TypeInto(&dlg, c.key);
    });
    EXPECT_EQ(dlg.ShowModal(), c.result) << c.key;
    EXPECT_EQ(info.GetHostString(), c.host) << c.key;
    EXPECT_EQ(dlg.Changed(), c.result == wxID_OK) << c.key;
  }
}

// The window wants 1200 x 820, is cut to the work area and centred in what is left. On 1920 x 1080
// that gives x = (1920 - 1200) / 2 = 360 and y = (1080 - 820) / 2 = 130. On 1280 x 773 starting at
// y = 27 the height is cut to 773 and the top stays at 27, below the panel.
TEST(FirstWindow, FitsTheScreen) {
  struct Case {
    wxRect area;
    wxRect expected;
  } cases[] = {
      {wxRect(0, 0, 1280, 800), wxRect(40, 0, 1200, 800)},
      {wxRect(0, 27, 1280, 773), wxRect(40, 27, 1200, 773)},
      {wxRect(0, 0, 1920, 1080), wxRect(360, 130, 1200, 820)},
      {wxRect(0, 0, 1024, 600), wxRect(0, 0, 1024, 600)},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstWindowRect(c.area), c.expected) << c.area.width << "x" << c.area.height;
}

TEST_F(MainWindowTest, HistoryScreenTakesTheDisplayModesAndItsCategory) {
  // Goes through AddChildNode and not Add, so the tree already shows the node when its screen is
  // opened.
  CZVRKNode* history = project_.AddChildNode(project_.nodes.FindByKind(NODE_TBL_ROOT), NODE_HISTORY, "変更履歴");
  EXPECT_FALSE(Enabled(ID_HIST_DISPSIN));  // the tree holds the commands
  ASSERT_EQ(frame_->OpenNodeScreen(history), 1);
  Pump();
  // Opening the screen has switched the ribbon to its category; no test code activated the page.
  EXPECT_EQ(FromWx(frame_->GetRibbonBar()->GetPage(frame_->GetRibbonBar()->GetActivePage())->GetLabel()), "履歴管理");
  bool enabled = false, checked = false;
  frame_->QueryCommand(ID_HIST_DISPNOR, &enabled, &checked);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(checked);
  // The command reaches the history list of the project's versions, and the display modes behave
  // like a radio group: the new mode is checked and the normal one loses its mark.
  frame_->SendCommand(ID_HIST_DISPDBLAf);
  EXPECT_EQ(project_.versions.GetHistoryList().GetDisplayMode(), 2);
  EXPECT_EQ(project_.versions.GetHistoryList().GetUpperLine(), 2);
  frame_->QueryCommand(ID_HIST_DISPDBLAf, &enabled, &checked);
  EXPECT_TRUE(checked);
  frame_->QueryCommand(ID_HIST_DISPNOR, &enabled, &checked);
  EXPECT_FALSE(checked);
  // On this screen system information follows the version's state.
  project_.fixed = true;
  frame_->QueryCommand(IDC_SYSINFO, &enabled, &checked);
  EXPECT_FALSE(enabled);
}

TEST_F(MainWindowTest, DroppedProjectIsRefusedWhileOneIsOpen) {
  auto* names = new wxString[1];  // the event deletes them
  names[0] = "/tmp/other.wqp";
  wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, names);
  frame_->GetEventHandler()->ProcessEvent(drop);
  // The fake would accept the file and records no opening, so the message is what shows the
  // refusal.
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"開いているドキュメントがあります、\n閉じてからファイルを開いてください、"});
}

TEST(WxText, DamagedNamesAreShownNotDropped) {
  EXPECT_EQ(ToWxShown("顧客"), ToWx("顧客"));
  // A lead byte without its trail byte, and a byte CP932 leaves undefined.
  EXPECT_EQ(ToWxShown(std::string("A\xA0") + "表" + "\x81"), ToWx("A") + "\\xA0" + ToWx("表") + "\\x81");
  // The strict conversion throws on damaged text; writing the bad byte out as "\x81" is left to
  // the variant meant for display.
  EXPECT_THROW(ToWx("A\x81"), cp932::ConversionError);
  std::string back;
  EXPECT_FALSE(TryFromWx(wxString::FromUTF8("\xF0\x9F\x98\x80"), back));  // no such character in CP932
}

// The closing "||" of the Windows filter form has to go, but not by looking at single bytes: "ポ"
// is 83 7C in CP932, and 7C is also "|". Cutting it off would leave half a character behind.
TEST(WxPrompts, FileFilterBecomesTheToolkitsWildcard) {
  EXPECT_EQ(FilterToWildcard("WQP File (*.wqp)|*.wqp||"), "WQP File (*.wqp)|*.wqp");
  // The last character is a double-byte one ending in the byte of "|".
  EXPECT_EQ(FromWx(FilterToWildcard("ポ|*.x|ポ")), "ポ|*.x|ポ");
  EXPECT_EQ(FilterToWildcard(""), wxFileSelectorDefaultWildcardStr);
}

// Stands in for the table being named. "CUSTOMER" is the one name already taken and comes back as
// "CUSTOMER~01"; other names come back unchanged, which tells the dialog that they are free.
class FakeNaming : public TableNamingTarget {
 public:
  std::string GetPhysicalName() const override { return "T_NEW"; }
  std::string GetLogicalName() const override { return "新TBL_定義"; }
  std::string GetRemarks() const override { return ""; }
  std::string MakeUniquePhysicalName(const std::string& n) const override { return n == "CUSTOMER" ? n + "~01" : n; }
  std::string MakeUniqueLogicalName(const std::string& n) const override { return n; }
  void ApplyNames(const std::string& p, const std::string& l, const std::string& r) override {
    applied = {p, l, r};
  }
  std::vector<std::string> applied;
};

TEST(TableNameDialog, TakenNameIsAppliedWithItsSuffixOnlyAfterYes) {
  ScriptedPrompts prompts;
  // Answers are used up in the order they are queued: the first click gets No, the second Yes.
  prompts.QueueAnswer(PromptAnswer::kNo);
  prompts.QueueAnswer(PromptAnswer::kYes);
  FakeNaming naming;
  CZDlgSetTblName dlg(nullptr, &naming, 0, 1);
  EXPECT_EQ(FromWx(dlg.GetPhysicalEdit()->GetValue()), "T_NEW");
  bool stillOpenAfterNo = false;
  wxTheApp->CallAfter([&]() {
    dlg.GetPhysicalEdit()->SetValue("CUSTOMER");
    dlg.GetLogicalEdit()->SetValue(ToWx("顧客"));
    dlg.GetRemarksEdit()->SetValue(ToWx("備考"));
    wxCommandEvent click(wxEVT_BUTTON, CZDlgSetTblName::kEditorButtonId);
    dlg.GetEventHandler()->ProcessEvent(click);  // answered No: stays open
    // Recorded between the two clicks, because after ShowModal() returns the dialog is closed and
    // the names are applied, and the state after No can no longer be seen.
    stillOpenAfterNo = dlg.IsModal() && naming.applied.empty();
    dlg.GetEventHandler()->ProcessEvent(click);  // answered Yes
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_TRUE(stillOpenAfterNo);
  // What is applied is the name offered in the question, with its suffix, and not the one typed.
  EXPECT_EQ(naming.applied, (std::vector<std::string>{"CUSTOMER~01", "顧客", "備考"}));
  EXPECT_EQ(dlg.GetOpenEditor(), 1);
  ASSERT_EQ(prompts.Messages().size(), 2u);
  EXPECT_EQ(prompts.Messages()[0],
            "同じ物理名、論理名で設定されているテーブルがありました\n物理名： CUSTOMER~01\n論理名： 顧客\nで設定します、よろしいですか？");
}

TEST(MessageBoxes, ShowTheSystemsJapaneseButtonsWhateverTheLocale) {
  // In the "C" locale the toolkit would label its stock buttons in English, so Japanese labels
  // here must come from the program.
  std::setlocale(LC_ALL, "C");
  WxPrompts prompts;
  struct Case {
    PromptButtons buttons;
    std::vector<std::string> labels;
    int press;
    PromptAnswer answer;
  } cases[] = {
      {PromptButtons::kYesNo, {"はい(Y)", "いいえ(N)"}, wxID_NO, PromptAnswer::kNo},
      {PromptButtons::kYesNoCancel, {"はい(Y)", "いいえ(N)", "キャンセル"}, wxID_YES, PromptAnswer::kYes},
      {PromptButtons::kOkCancel, {"OK", "キャンセル"}, wxID_CANCEL, PromptAnswer::kCancel},
      {PromptButtons::kOk, {"OK"}, wxID_OK, PromptAnswer::kOk},
  };
  for (const Case& c : cases) {
    std::vector<std::string> labels;
    wxTheApp->CallAfter([&]() {
      wxDialog* box = nullptr;
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxGenericMessageDialog*>(w); d && d->IsModal()) box = d;
      ASSERT_NE(box, nullptr);
      // The buttons may sit inside nested windows of the box, so the children are searched at each
      // depth.
      std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
          if (auto* b = dynamic_cast<wxButton*>(child)) labels.push_back(FromWx(b->GetLabelText()));
          collect(child);
        }
      };
      collect(box);
      wxCommandEvent click(wxEVT_BUTTON, c.press);
      // The event carries the id and the button it comes from, as a real click would. Sent to the
      // button, it travels up to the dialog, which ends with that id.
      click.SetEventObject(box->FindWindow(c.press));
      box->FindWindow(c.press)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(prompts.Message("保存して終了しますか？", c.buttons, PromptIcon::kQuestion, {}), c.answer);
    // The order of the buttons is a matter of the platform's layout, so both lists are sorted and
    // just the set of labels is compared.
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> expected = c.labels;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(labels, expected);
  }
}

TEST(TableNameDialog, EnterIsOk) {
  ScriptedPrompts prompts;
  FakeNaming naming;
  CZDlgSetTblName dlg(nullptr, &naming, 1, 0);
  wxTheApp->CallAfter([&]() {
    dlg.GetPhysicalEdit()->SetFocus();
    dlg.GetPhysicalEdit()->ChangeValue("EMP");
    TypeInto(&dlg, WXK_RETURN);
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  // The logical name and the remarks were not edited, so they are applied as FakeNaming supplied
  // them when the dialog was filled.
  EXPECT_EQ(naming.applied, (std::vector<std::string>{"EMP", "新TBL_定義", ""}));
}

TEST(MessageDialogs, InsertErrorDialogDefaultsAndAskAgain) {
  CZDlgInsMsg dlg(nullptr);
  EXPECT_EQ(dlg.GetMessageText(), "エラーが発生しました継続しますか？");
  EXPECT_EQ(dlg.GetErrorCodeText(), "エラーコード：(不明)");
  EXPECT_EQ(dlg.GetErrorContentText(), "エラー内容：(不明)");
  dlg.SetErrorNumber(942);
  dlg.SetErrorContent("ORA-00942");
  // An index the dialog does not know. The two checks below also show that neither text was
  // overwritten by it.
  dlg.SetText(7, "ignored");
  EXPECT_EQ(dlg.GetErrorCodeText(), "エラーコード：942");
  EXPECT_EQ(dlg.GetErrorContentText(), "エラー内容：ORA-00942");
  wxTheApp->CallAfter([&]() {
    dlg.GetCheckBox()->SetValue(true);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    dlg.GetEventHandler()->ProcessEvent(click);
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  // The box has the opposite sense of the getter: ticked means the question is not to be asked
  // again, so the result is 0.
  EXPECT_EQ(dlg.GetAskAgain(), 0);
}

TEST(MessageDialogs, LongTextShowsCrLfAsLines) {
  CZDlgMssageBox dlg(nullptr);
  int lines = 0;
  wxTheApp->CallAfter([&]() {
    // Read while the dialog is still up. Each CR LF pair must count as one break: three lines of
    // text give 3, where a break for each of the two characters would give 5.
    lines = dlg.GetTextBox()->GetNumberOfLines();
    dlg.EndModal(wxID_OK);
  });
  dlg.ShowText("一行目\r\n二行目\r\n三行目");
  EXPECT_EQ(lines, 3);
}

}  // namespace

