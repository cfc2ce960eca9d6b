// The code, test-data and history screens in the program's window on the
// real grid control, driven as a user drives them: keys and Enter in the
// grid, a double click on a row number, the ribbon's commands, save and
// reopen. Messages go to scripted prompts. With ORV_SCREENSHOT_DIR set,
// each screen is also saved as a picture there.
#include <limits.h>
#include <stdlib.h>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/combo.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/command_ids.h"
#include "app/project_document.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/table_naming.h"
#include "model/er_drawing_settings.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/wx_text.h"
#include "editors/ui/grid_screen_page.h"
#include "editors/ui/screen_registration.h"
#include "grid/wx/wx_drop_list.h"
#include "history/history_list.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "history/db_connection_block.h"
#include "platform/com_dispatch.h"
#include "platform/com_variant.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "platform/registry_store.h"
#include "tests/app/project_fakes.h"
#include "tests/grid/wx/grid_wx_env.h"

namespace {

void Settle(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) {
    wxYield();
    wxMilliSleep(8);
  }
}

// The project the tests open: T_EMP (EMP_NO, EMP_NAME, DEPT_CD) and the
// automatic history of version 1.1 with a changed column (two lines) and
// an added table.
std::string WriteProject(const std::string& parent) {
  ScriptedPrompts quiet;
  FakeHost host;
  CZAppContext app;
  app.SetHost(&host);
  CZDlgSysInput& h = app.GetSysInput();
  h.SetShortName("Sales");
  h.SetTitle("販売管理");
  h.SetVersion("1.1");
  h.SetFolder(parent + "/Sales");
  std::unique_ptr<CQuillmarkDoc> doc = CQuillmarkDoc::NewProject(app);
  if (!doc) return {};
  CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
  t->SetPhysicalName("T_EMP");
  t->SetLogicalName("社員");
  int no = 0;
  for (const char* name : {"EMP_NO", "EMP_NAME", "DEPT_CD"}) {
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName(name);
    a->SetLogicalName(std::string(name) + "名");
    a->SetNo(++no);
  }
  t->SortAttrs();
  CZVRKHistoryList& list = doc->GetVersionList()->GetHistoryList();
  auto changed = std::make_unique<CZVRKHistoryData>();
  changed->m_date = "2026/12/17";
  changed->m_versionName = "1.1";
  changed->m_kind = kHistoryColumn;
  changed->m_subKind = 2;
  changed->m_tableName = "T_EMP";
  changed->m_tableLogicalName = "社員";
  changed->m_oldItem = changed->m_newItem = "EMP_NAME";
  changed->m_oldDetail = "VARCHAR2(10)";
  changed->m_newDetail = "VARCHAR2(20)";
  list.Add(std::move(changed));
  auto added = std::make_unique<CZVRKHistoryData>();
  added->m_date = "2026/12/17";
  added->m_versionName = "1.1";
  added->m_kind = kHistoryTable;
  added->m_subKind = 1;
  added->m_tableName = added->m_newName = "T_DEPT";
  added->m_tableLogicalName = added->m_newLogicalName = "部門";
  list.Add(std::move(added));
  doc->EnsureHistoryNode();
  if (!doc->SaveProject()) return {};
  return parent + "/Sales/Sales.wqp";
}

class DataScreensWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orv-data-screens-XXXXXX";
    folder_ = ::mkdtemp(tmpl);
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    com::RegistryStore::SetPathOverride(folder_ + "/classes.reg");
    char resolved[PATH_MAX];
    ASSERT_TRUE(realpath(LATTIX4_LIBRARY, resolved));
    std::string error;
    ASSERT_EQ(com::RegisterServer(cp932::FromUtf8OrThrow(resolved), false, &error), com::S_OK) << error;
    editors::RegisterScreenPages();
    path_ = WriteProject(folder_);
    ASSERT_FALSE(path_.empty());
    frame_ = new CMainFrame(nullptr, nullptr);
    frame_->SetSize(wxRect(0, 0, 1200, 800));
    session_ = std::make_unique<CZProjectSession>(context_, frame_);
    session_->SetProjectTree(frame_->GetTree());
    frame_->SetHolder(&context_.GetSysInput());
    frame_->SetProject(session_.get());
    services_ = std::make_unique<CZAppShellServices>(context_, *session_, *frame_, prop_, programFolder_);
    frame_->SetShellServices(services_.get());
    frame_->Show();
    frame_->Raise();
    Settle();
    Reopen();
  }
  void TearDown() override {
    session_->CloseProject();
    session_->SetProjectTree(nullptr);
    frame_->SetShellServices(nullptr);
    frame_->SetProject(nullptr);
    services_.reset();
    session_.reset();
    frame_->Destroy();
    Settle(5);
    com::RegistryStore::SetPathOverride("");
    files::DeleteTree(folder_);
  }
  void Reopen() {
    if (session_->IsProjectOpen()) session_->CloseProject();
    ASSERT_TRUE(session_->OpenProject(path_));
    frame_->GetTree()->Rebuild();
    Settle();
  }
  CZVRKNode* NodeOfKind(int kind) { return session_->GetNodeArray()->FindByKind(kind); }

  // Opens the node's screen and gives back its page.
  editors::GridScreenPage* Open(CZVRKNode* node) {
    EXPECT_EQ(frame_->OpenNodeScreen(node), 1);
    Settle();
    return PageOf(node);
  }
  static editors::GridScreenPage* PageOf(CZVRKNode* node) {
    auto* doc = node ? dynamic_cast<CZDspDocument*>(node->GetDocument()) : nullptr;
    if (!doc) return nullptr;
    for (CZDspView* v : doc->GetViews())
      if (auto* page = dynamic_cast<editors::GridScreenPage*>(v)) return page;
    return nullptr;
  }
  // Types into the cell and presses Enter.
  void Type(editors::GridScreenPage* page, int row, int col, const std::string& text) {
    wxWindow* control = page->Grid()->ControlWindow();
    const wxSize size = control->GetClientSize();
    // The pointer rests over the grid, where the keys go.
    sim_.MouseMove(control->ClientToScreen(wxPoint(size.x - 10, size.y - 10)));
    page->Grid()->SelectCell(row, col);
    page->FocusGrid();
    Settle(3);
    // The first key opens the editor; the text goes in as an input
    // method puts it there (the simulator's keyboard map knows no
    // Japanese and no shifted keys).
    sim_.Char('x');
    Settle(3);
    wxWindow* focus = wxWindow::FindFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(focus)) {
      edit->SetValue(ToWx(text));
      edit->SetInsertionPointEnd();
    } else if (auto* list = dynamic_cast<gridwx::DropListField*>(focus)) {
      // A drop-down list: its item of that text chosen, as a click on it
      // would choose it.
      const int item = list->List()->Items().Index(ToWx(text));
      ASSERT_GE(item, 0) << text;
      list->List()->Select(item);
      list->SetValue(ToWx(text));
    } else {
      ADD_FAILURE() << "no editor opened at " << row << "," << col;
    }
    Settle(3);
    sim_.Char(WXK_RETURN);
    Settle();
  }
  // The screen point of a row's number, found as a user finds a row: by
  // clicking down the grid (alternating between two cells, so that no
  // click lands on the current cell and starts an edit).
  wxPoint RowNumberPoint(editors::GridScreenPage* page, int row) {
    wxWindow* control = page->Grid()->ControlWindow();
    int i = 0;
    for (int y = 4; y < 400; y += 3, ++i) {
      sim_.MouseMove(control->ClientToScreen(wxPoint(i % 2 ? 60 : 160, y)));
      Settle(2);
      sim_.MouseClick();
      Settle(3);
      // The first point inside the row lies at its top border: a little lower.
      if (page->Grid()->GetRow() == row) return control->ClientToScreen(wxPoint(10, y + 8));
    }
    ADD_FAILURE() << "row " << row << " not found";
    return {};
  }
  CZVRKTreeCtrl* Tree() { return frame_->GetTree(); }
  int CountOfKind(int kind) {
    CZVRKNodeArray* nodes = session_->GetNodeArray();
    int n = 0;
    for (int i = 0; i < nodes->GetSize(); ++i) n += nodes->GetAt(i)->GetKind() == kind ? 1 : 0;
    return n;
  }
  // The last node of that kind in the array.
  CZVRKNode* NewestOfKind(int kind) {
    CZVRKNodeArray* nodes = session_->GetNodeArray();
    CZVRKNode* last = nullptr;
    for (int i = 0; i < nodes->GetSize(); ++i)
      if (nodes->GetAt(i)->GetKind() == kind && (!last || nodes->GetAt(i)->GetId() > last->GetId())) last = nodes->GetAt(i);
    return last;
  }
  // The tree's items as their texts, indented by depth.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId parent, int depth) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = Tree()->GetFirstChild(parent, cookie); c.IsOk(); c = Tree()->GetNextChild(parent, cookie)) {
        out.push_back(std::string(static_cast<size_t>(depth), '>') + FromWx(Tree()->GetItemText(c)));
        walk(c, depth + 1);
      }
    };
    if (Tree()->GetRootItem().IsOk()) walk(Tree()->GetRootItem(), 0);
    return out;
  }
  // Every node has its item with its name, and the tree shows what a tree
  // made anew from the nodes shows.
  void ExpectTreeShowsEveryNode(const std::string& what) {
    CZVRKNodeArray* nodes = session_->GetNodeArray();
    for (int i = 0; i < nodes->GetSize(); ++i) {
      CZVRKNode* n = nodes->GetAt(i);
      const wxTreeItemId item = Tree()->ItemOf(n);
      ASSERT_TRUE(item.IsOk()) << what << ": no item for " << n->GetName();
      EXPECT_EQ(Tree()->NodeOf(item), n) << what;
      EXPECT_EQ(FromWx(Tree()->GetItemText(item)), n->GetName()) << what;
    }
    const std::vector<std::string> now = Shown();
    Tree()->Rebuild();
    EXPECT_EQ(now, Shown()) << what;
  }
  // A command picked from the tree's context menu reaches the tree so.
  void PickFromTreeMenu(int id) {
    wxCommandEvent pick(wxEVT_MENU, id);
    pick.SetEventObject(Tree());
    Tree()->GetEventHandler()->ProcessEvent(pick);
  }

  void Shot(const std::string& name) {
    const char* dir = getenv("ORV_SCREENSHOT_DIR");
    if (!dir) return;
    frame_->Refresh();
    frame_->Update();
    Settle(15);
    const std::string command = "import -window root '" + std::string(dir) + "/" + name + ".png'";
    EXPECT_EQ(system(command.c_str()), 0) << command;
  }

  std::string folder_, path_;
  CZAppContext context_;
  CMainFrame* frame_ = nullptr;
  std::unique_ptr<CZProjectSession> session_;
  CZVRKProp prop_;
  std::string programFolder_ = "/tmp";
  std::unique_ptr<CZAppShellServices> services_;
  ScriptedPrompts prompts_;
  wxUIActionSimulator sim_;
};

TEST_F(DataScreensWindow, CodeTablesTypedInTheListAndOpenedByTheirNumber) {
  editors::GridScreenPage* list = Open(NodeOfKind(NODE_CODE_LIST));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->GridError().empty()) << list->GridError();
  Type(list, 1, 1, "CD_KBN");
  CZVRKNode* code = NodeOfKind(NODE_CODE);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->GetName(), "CD_KBN");
  EXPECT_EQ(list->Grid()->GetRows(), 3);
  Shot("code_list");

  const wxPoint number = RowNumberPoint(list, 1);
  sim_.MouseMove(number);
  Settle(2);
  sim_.MouseDblClick();
  Settle();
  editors::GridScreenPage* table = PageOf(code);
  ASSERT_NE(table, nullptr);
  Type(table, 1, 1, "1");
  Type(table, 1, 2, "男");
  Type(table, 2, 1, "2");
  Type(table, 2, 2, "女");
  EXPECT_EQ(table->Grid()->GetCellText(2, 2), "女");
  Shot("code_table");

  frame_->SendCommand(ID_FILE_SAVE);
  Reopen();
  CZCode_Arry* arry = session_->GetCodeList()->FindByNode(NodeOfKind(NODE_CODE));
  ASSERT_NE(arry, nullptr);
  EXPECT_EQ(arry->GetName(), "CD_KBN");
  ASSERT_EQ(arry->GetSize(), 2);
  EXPECT_EQ(arry->GetAt(0)->GetDetail(), "男");
  EXPECT_EQ(arry->GetAt(1)->GetCode(), "2");
}

TEST_F(DataScreensWindow, DataSetTableAndRecordsTypedSavedAndReadBack) {
  editors::GridScreenPage* sets = Open(NodeOfKind(NODE_DATA_LIST));
  ASSERT_NE(sets, nullptr);
  Type(sets, 1, 1, "SET2");
  CZVRKNode* listNode = NodeOfKind(NODE_DATA_TBL_LIST);
  ASSERT_NE(listNode, nullptr);
  EXPECT_EQ(listNode->GetName(), "SET2");
  EXPECT_EQ(session_->GetNodeArray()->FindById(listNode->GetParentId())->GetName(), "SET2");
  Shot("data_sets");

  sets->Grid()->SelectCell(1, 1);
  frame_->SendCommand(IDA_SUB_OPEN);
  Settle();
  editors::GridScreenPage* tables = PageOf(listNode);
  ASSERT_NE(tables, nullptr);
  Type(tables, 1, 1, "T_EMP");
  CZDataTableList* set = session_->GetDataList()->FindSetByNode(listNode);
  ASSERT_EQ(set->GetSize(), 1);
  CZDataTable* emp = set->GetAt(0);
  ASSERT_NE(emp->GetTable(), nullptr);
  EXPECT_EQ(tables->Grid()->GetCellText(1, 1), "T_EMP");
  if (getenv("ORV_SCREENSHOT_DIR")) {
    // The drop-down of the row's free tables, open.
    tables->Grid()->SelectCell(1, 1);
    tables->FocusGrid();
    sim_.Char('T');
    Settle(5);
    if (auto* combo = dynamic_cast<wxComboCtrl*>(wxWindow::FindFocus()->GetParent())) combo->Popup();
    if (auto* combo = dynamic_cast<wxComboCtrl*>(wxWindow::FindFocus())) combo->Popup();
    Settle(10);
    Shot("data_tables");
    sim_.Char(WXK_ESCAPE);
    Settle(3);
    sim_.Char(WXK_ESCAPE);
    Settle();
  }

  tables->Grid()->SelectCell(1, 1);
  frame_->SendCommand(IDA_SUB_OPEN);
  Settle();
  editors::GridScreenPage* records = PageOf(emp->GetNode());
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(records->Grid()->GetCellText(0, 1), "EMP_NO");
  EXPECT_EQ(records->Grid()->GetCellText(0, 2), "EMP_NAME");
  EXPECT_EQ(records->Grid()->GetCellText(0, 3), "DEPT_CD");
  Type(records, 1, 1, "001");
  Type(records, 1, 2, "山田");
  Type(records, 1, 3, "D01");
  ASSERT_EQ(emp->GetRowSize(), 1);
  EXPECT_EQ(emp->GetRowAt(0)->GetStatus(), 0);
  EXPECT_EQ(records->Grid()->GetRows(), 3);
  if (getenv("ORV_SCREENSHOT_DIR")) {
    // Two more rows, as an insert would leave them: one in, one failed.
    Type(records, 2, 1, "002");
    Type(records, 3, 1, "003");
    emp->GetRowAt(1)->SetStatus(kRowInserted);
    emp->GetRowAt(2)->SetStatus(kRowInsertError);
    records->OnUpdate(0);
    Settle();
    Shot("records");
    records->Grid()->SelectCell(2, 1);
    frame_->SendCommand(IDA_LINE_DEL);
    records->Grid()->SelectCell(2, 1);
    frame_->SendCommand(IDA_LINE_DEL);
    Settle();
  }

  frame_->SendCommand(ID_FILE_SAVE);
  const std::string dataFile = folder_ + "/Sales/_work/SET2/T_EMP.dat";
  ASSERT_TRUE(files::Exists(dataFile));
  Reopen();
  CZDataTable stored;
  ASSERT_EQ(stored.SerializeFile(1, dataFile), 1);
  ASSERT_EQ(stored.GetRowSize(), 1);
  EXPECT_EQ(stored.GetRowAt(0)->GetStatus(), 0);
  EXPECT_EQ(stored.GetRowAt(0)->GetValue(1), "山田");
}

// The colour of each data row of a records screen, read from the grid
// control: the back colour its data cells share, or 1 when they differ.
std::vector<uint32_t> RowColours(editors::GridScreenPage* page) {
  editors::CLattix4ctrl1* grid = page->Grid();
  std::vector<uint32_t> out;
  for (int32_t r = 1; r < grid->GetRows() - 1; ++r) {
    std::vector<uint32_t> cells;
    for (int32_t c = 1; c < grid->GetCols(); ++c) {
      com::Variant v;
      EXPECT_EQ(com::InvokeGet(grid->Dispatch(), 45, {com::Variant::Long(r), com::Variant::Long(c)}, v), com::S_OK);
      cells.push_back(0);
      com::ToColor(v, cells.back());
    }
    const bool same = std::all_of(cells.begin(), cells.end(), [&](uint32_t x) { return x == cells[0]; });
    out.push_back(same && !cells.empty() ? cells[0] : 1);
  }
  return out;
}

// A records screen stays open while its rows are inserted from elsewhere:
// from the tree's data-table node, from the tree's set node and from the
// data-set list screen, and from its own ribbon. After each run it shows
// that run's colours: every row inserted, every row failed (no names, which
// are Not Null), rows 1 and 3 in and row 2 failed, every row in again.
TEST_F(DataScreensWindow, RecordsShowTheColoursOfTheInsertRunJustMade) {
  // The fixture's prompts gave way to the project writer's.
  ScriptedPrompts prompts;
  constexpr uint32_t kWhite = 0xFFFFFF, kBlue = 0xFFDFDF, kRed = 0x8080FF;
  CQuillmarkDoc* doc = session_->GetDocument();
  CZDBConnectionInfo* connection = context_.GetSysInput().GetDBInfo();
  connection->SetKind(kDBKindOracle);
  connection->SetHostString("sales.db");
  session_->ConnectionEdited();
  CZVRKTable* table = AddCustomerTable(*doc);
  ASSERT_NE(table, nullptr);
  CZVRKNode* tableNode = table->GetNode();
  CZDataTable* data = AddDataSetWithTable(*doc, table);
  CZVRKNode* dataNode = data->GetNode();
  data->SetRowsLoaded(1);
  const char* names[3] = {"山田", "佐藤", "鈴木"};
  for (int i = 0; i < 3; ++i) {
    CZDataItemList* row = data->AddRow();
    row->SetValue(0, std::to_string(i + 1));
    row->SetValue(1, names[i]);
  }
  frame_->GetTree()->Rebuild();
  Settle();
  // The tree's commands: the tree holds the focus and the node is chosen.
  auto fromTree = [&](CZVRKNode* node, int command) {
    frame_->GetTree()->SetFocus();
    Settle(3);
    frame_->GetTree()->SelectNode(node);
    frame_->SendCommand(command);
    Settle();
  };
  fromTree(tableNode, IDA_DB_TBLINS);
  ASSERT_EQ(prompts.LastText(), "テーブル(CUSTOMER)を生成しました。\n");

  editors::GridScreenPage* records = Open(dataNode);
  ASSERT_NE(records, nullptr);
  ASSERT_TRUE(records->GridError().empty()) << records->GridError();
  EXPECT_EQ(RowColours(records), (std::vector<uint32_t>{kWhite, kWhite, kWhite}));

  // Every row in.
  prompts.QueueAnswer(PromptAnswer::kNo);  // no clearing
  fromTree(dataNode, IDA_DB_INS);
  ASSERT_EQ(prompts.LastText(), "テーブル(CUSTOMER)のデータ投入を終了しました。\n");
  EXPECT_EQ(RowColours(records), (std::vector<uint32_t>{kBlue, kBlue, kBlue}));
  Shot("records_all_inserted");

  // Every row failed: the names typed away, the table cleared first.
  for (int r = 1; r <= 3; ++r) Type(records, r, 2, "");
  prompts.QueueAnswer(PromptAnswer::kYes);  // clearing
  prompts.QueueInsertError(InsertErrorAnswer::kContinue, true);
  fromTree(NodeOfKind(NODE_DATA_SET), IDA_DB_INS_ALL);
  ASSERT_EQ(prompts.LastText().rfind("データ投入されたテーブルはありません。\n", 0), 0u) << prompts.LastText();
  EXPECT_EQ(RowColours(records), (std::vector<uint32_t>{kRed, kRed, kRed}));

  // Rows 1 and 3 named again and only the failed rows sent, from the
  // data-set list screen's ribbon.
  Type(records, 1, 2, names[0]);
  Type(records, 3, 2, names[2]);
  editors::GridScreenPage* sets = Open(NodeOfKind(NODE_DATA_LIST));
  ASSERT_NE(sets, nullptr);
  sets->Grid()->SelectCell(1, 1);
  sets->FocusGrid();
  Settle(3);
  prompts.QueueAnswer(PromptAnswer::kNo);   // no clearing
  prompts.QueueAnswer(PromptAnswer::kYes);  // the failed rows only
  prompts.QueueInsertError(InsertErrorAnswer::kContinue);
  frame_->SendCommand(IDA_DB_INS_ALL);
  Settle();
  EXPECT_EQ(data->GetRowAt(1)->GetStatus(), kRowInsertError);
  EXPECT_EQ(RowColours(records), (std::vector<uint32_t>{kBlue, kRed, kBlue}));
  frame_->OpenNodeScreen(dataNode);
  Settle();
  Shot("records_mixed");

  // And from the records screen's own ribbon, the table cleared first.
  Type(records, 2, 2, names[1]);
  prompts.QueueAnswer(PromptAnswer::kYes);
  frame_->SendCommand(IDA_DB_INS);
  Settle();
  ASSERT_EQ(prompts.LastText(), "テーブル(CUSTOMER)のデータ投入を終了しました。\n");
  EXPECT_EQ(RowColours(records), (std::vector<uint32_t>{kBlue, kBlue, kBlue}));
}

TEST_F(DataScreensWindow, HistoryModesAndTheAdoptionOfATwoLineRecord) {
  editors::GridScreenPage* history = Open(NodeOfKind(NODE_HISTORY));
  ASSERT_NE(history, nullptr);
  const int cols[4][2] = {{ID_HIST_DISPNOR, 6}, {ID_HIST_DISPSIN, 10}, {ID_HIST_DISPDBLAf, 11}, {ID_HIST_DISPDBLBf, 11}};
  for (const auto& c : cols) {
    frame_->SendCommand(c[0]);
    Settle(5);
    EXPECT_EQ(history->Grid()->GetCols(), c[1]) << c[0];
  }
  ASSERT_EQ(history->Grid()->GetRows(), 4);
  EXPECT_EQ(history->Grid()->GetCellText(1, 7), "変更前");
  for (int row : {1, 2}) {
    history->Grid()->SelectCell(row, 1);
    history->FocusGrid();
    Settle(3);
    sim_.Char(WXK_SPACE);
    Settle(5);
    if (history->Grid()->GetCellCheckBox(row, 1) != 1) history->Grid()->SetCellCheckBox(row, 1, 1);
  }
  frame_->SendCommand(ID_HIST_ADOPT);
  Settle();
  CZVRKHistoryList& pulled = session_->GetVersionList()->GetPullHistoryList();
  EXPECT_EQ(pulled.GetCount(), 1);
  EXPECT_EQ(session_->GetVersionList()->GetHistoryList().GetAt(0)->m_adopted, 1);
  EXPECT_EQ(history->Grid()->GetCellCheckBox(1, 1), 0);
  Shot("history");
  frame_->SendCommand(ID_FILE_SAVE);
  CZVRKHistoryList read;
  ASSERT_EQ(read.SerializeFile(1, folder_ + "/Sales", CZVRKHistoryList::kEdited), 1);
  EXPECT_EQ(read.GetCount(), 1);
}

// Every command that adds a node, by every way it is given, shows the node
// in the tree at once (selected where the command selects it), and a
// second one gives one more node, never a hidden duplicate. The rows run in
// order: the tree's own first, then those with a screen in front.
TEST_F(DataScreensWindow, EveryCommandThatAddsANodeShowsItInTheTreeAtOnce) {
  ScriptedPrompts prompts;
  CZVRKNodeArray* nodes = session_->GetNodeArray();
  CZVRKNode* codeTable = nullptr;
  auto select = [&](int kind) { Tree()->SelectNode(NodeOfKind(kind)); };
  auto endLabelEdit = [&] {
    if (Tree()->GetEditControl()) Tree()->EndEditLabel(Tree()->GetSelection(), true);
    Settle(3);
  };
  // A screen opened on its first row, and its 行追加 from the ribbon.
  auto openOnFirstRow = [&](std::function<CZVRKNode*()> node) {
    return [this, node] { Open(node())->Grid()->SelectCell(1, 1); };
  };
  auto insertLine = [&] {
    frame_->SendCommand(IDA_LINE_INS);
    Settle(3);
  };
  struct Row {
    const char* what;
    std::function<void()> setUp;
    std::function<void()> command;
    int kind;
    int added;      // nodes of the kind each command adds
    bool selected;  // the command selects its new node
  } rows[] = {
      {"フォルダ追加 on テーブル定義 from the tree's menu", [&] { select(NODE_TBL_ROOT); },
       [&] { PickFromTreeMenu(IDA_FOLDER_ADD); }, NODE_TBL_FOLDER, 1, true},
      {"フォルダ追加 on コード生成 from the ribbon", [&] { select(NODE_CODE_GEN); },
       [&] { frame_->SendCommand(IDA_FOLDER_ADD); }, NODE_CODE_FOLDER, 1, true},
      {"ER図新規作成 from the ribbon", [&] { select(NODE_ER_ROOT); },
       [&] {
         frame_->SendCommand(IDA_ER_NEW);
         EXPECT_NE(Tree()->GetEditControl(), nullptr);  // its name is edited at once
         endLabelEdit();
       },
       NODE_ER, 1, true},
      {"コード定義作成 from the tree's menu", [&] { select(NODE_CODE_GEN); },
       [&] {
         PickFromTreeMenu(IDA_CODE_NEW);
         endLabelEdit();
       },
       NODE_CODE, 1, true},
      {"コード定義コピー from the tree's menu",
       [&] {
         codeTable = NewestOfKind(NODE_CODE);
         Tree()->SelectNode(codeTable);
       },
       [&] { PickFromTreeMenu(IDA_NODE_COPY); }, NODE_CODE, 1, false},
      {"テーブル定義コピー from the ribbon", [&] { select(NODE_TBL); },
       [&] { frame_->SendCommand(IDA_NODE_COPY); }, NODE_TBL, 1, false},
      {"a code table Ctrl-dragged onto コード生成", [] {},
       [&] { Tree()->DropBranchOn(codeTable, NodeOfKind(NODE_CODE_GEN), true); }, NODE_CODE, 1, false},
      {"変更履歴作成 from the ribbon after the change history was deleted",
       [&] { session_->DeleteNode(NodeOfKind(NODE_HISTORY)); },
       [&] {
         prompts.QueueAnswer(PromptAnswer::kYes);  // the records of 1.1 are made again
         frame_->SendCommand(IDC_HIST_CREATE);
       },
       NODE_HISTORY, -1, false},
      {"フォルダ追加 on ER図 from the ribbon with a screen in front",
       [&] {
         Open(NodeOfKind(NODE_CODE_LIST));
         select(NODE_ER_ROOT);
       },
       [&] { frame_->SendCommand(IDA_FOLDER_ADD); }, NODE_ER_FOLDER, 1, true},
      {"a data set's name typed into データ一覧's last row", [] {},
       [&] {
         editors::GridScreenPage* page = Open(NodeOfKind(NODE_DATA_LIST));
         Type(page, page->Grid()->GetRows() - 1, 1, "SET" + std::to_string(CountOfKind(NODE_DATA_SET) + 1));
       },
       NODE_DATA_SET, 1, false},
      {"a data set's 行追加 of its data tables", openOnFirstRow([&] { return NewestOfKind(NODE_DATA_TBL_LIST); }),
       insertLine, NODE_DATA_TBL, 1, false},
      {"コード一覧's 行追加", openOnFirstRow([&] { return NodeOfKind(NODE_CODE_LIST); }), insertLine, NODE_CODE, 1,
       false},
      {"テーブル一覧's 行追加", openOnFirstRow([&] { return NodeOfKind(NODE_TBL_LIST); }), insertLine, NODE_TBL, 1,
       false},
  };
  for (const Row& row : rows) {
    row.setUp();
    Settle(3);
    ExpectTreeShowsEveryNode(std::string(row.what) + ", before");
    for (int time = 1; time <= 2; ++time) {
      const std::string what = std::string(row.what) + ", time " + std::to_string(time);
      const int before = CountOfKind(row.kind);
      row.command();
      // The change history is made once: the second time finds it there.
      const int added = row.added >= 0 ? row.added : (time == 1 ? 1 : 0);
      EXPECT_EQ(CountOfKind(row.kind), before + added) << what;
      CZVRKNode* made = NewestOfKind(row.kind);
      ASSERT_NE(made, nullptr) << what;
      if (!Tree()->ItemOf(made).IsOk()) {
        ADD_FAILURE() << what << ": " << made->GetName() << " not shown";
        Tree()->Rebuild();  // the rows after it start from a tree that shows every node
        continue;
      }
      if (row.selected) {
        EXPECT_EQ(Tree()->GetSelectedNode(), made) << what;
      }
      ExpectTreeShowsEveryNode(what);
    }
  }
  EXPECT_GT(nodes->GetSize(), 20);
}

// The tree's context menu is enabled for the node it is opened on, not by
// the grid that has the focus: with the code list's grid on its first row
// (where the grid's own 上へ is greyed), a right click on a code table
// offers 開く, 削除, 上へ and 下へ; the menu key opens it for the node
// selected in the tree.
TEST_F(DataScreensWindow, TreeContextMenuIsEnabledForItsNodeWhateverGridHasTheFocus) {
  CZVRKNode* first = session_->NewCodeTableNode(nullptr);
  CZVRKNode* second = session_->NewCodeTableNode(nullptr);
  ASSERT_TRUE(first && second);
  session_->ApplyNodeLabel(first, "商品区分");
  session_->ApplyNodeLabel(second, "会員種別");
  frame_->UpdateAllOpenScreens(23);
  Tree()->Rebuild();
  editors::GridScreenPage* list = Open(NodeOfKind(NODE_CODE_LIST));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Grid()->GetCellText(2, 1), "会員種別");
  list->Grid()->SelectCell(1, 1);
  list->FocusGrid();
  Settle(3);
  bool enabled = true, checked = false;
  frame_->QueryCommand(IDA_LINE_UPP, &enabled, &checked);
  ASSERT_FALSE(enabled) << "the grid's 上へ on its first row";

  // The items of each menu once it is up (the toolkit asks for their states
  // while it shows the menu), then Escape closes it.
  std::vector<std::map<int, bool>> menus;
  auto record = [&](wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (!menu) return;
    wxTheApp->CallAfter([this, menu, &menus] {
      std::map<int, bool> items;
      for (wxMenuItem* item : menu->GetMenuItems()) items[item->GetId()] = item->IsEnabled();
      menus.push_back(items);
      sim_.Char(WXK_ESCAPE);
    });
  };
  Tree()->Bind(wxEVT_MENU_OPEN, record);
  auto pointAt = [&](CZVRKNode* node) {
    wxRect rect;
    EXPECT_TRUE(Tree()->GetBoundingRect(Tree()->ItemOf(node), rect, true));
    return Tree()->ClientToScreen(wxPoint(rect.x + 4, rect.y + rect.height / 2));
  };
  // What the tree control sends on a right click, within the button's
  // press: the focus (and with it the pane that takes the ribbon's
  // commands) moves only when the window system says so, after the menu.
  wxTreeEvent rightClick(wxEVT_TREE_ITEM_MENU, Tree(), Tree()->ItemOf(second));
  rightClick.SetPoint(Tree()->ScreenToClient(pointAt(second)));
  Tree()->GetEventHandler()->ProcessEvent(rightClick);
  Settle();
  ASSERT_EQ(menus.size(), 1u) << "no menu on the right click";
  EXPECT_EQ(Tree()->GetSelectedNode(), second);
  for (int id : {IDA_SUB_OPEN, IDA_CODE_NEW, IDA_NODE_COPY, IDA_FOLDER_ADD, IDA_LINE_DEL, IDA_LINE_UPP, IDA_LINE_DWN,
                 ID_POP_NODE_RENAME})
    EXPECT_TRUE(menus[0][id]) << "right click, command " << id;
  EXPECT_EQ(list->Grid()->GetRow(), 1);

  // From the keyboard: the tree's focus, another node, the menu key.
  sim_.MouseMove(pointAt(first));
  Settle(2);
  sim_.MouseClick();
  Settle();
  ASSERT_EQ(Tree()->GetSelectedNode(), first);
  sim_.Char(WXK_MENU);
  Settle();
  ASSERT_EQ(menus.size(), 2u) << "no menu on the menu key";
  for (int id : {IDA_SUB_OPEN, IDA_LINE_DEL, IDA_LINE_UPP, IDA_LINE_DWN})
    EXPECT_TRUE(menus[1][id]) << "menu key, command " << id;
  // Shift+F10 does what the menu key does.
  sim_.Char(WXK_F10, wxMOD_SHIFT);
  Settle();
  Tree()->Unbind(wxEVT_MENU_OPEN, record);
  ASSERT_EQ(menus.size(), 3u) << "no menu on Shift+F10";
  EXPECT_EQ(menus[2], menus[1]);
}

// A click on the tab of the screen in front gives the focus to the
// notebook's tab strip: the ribbon still answers for that screen, and its
// row commands (上へ, 下へ, 行削除, コピー) never act on the tree's node,
// also on a screen that has no rows to move, delete or copy.
TEST_F(DataScreensWindow, RowCommandsOfTheScreenInFrontNeverReachTheTreesNode) {
  ScriptedPrompts prompts;
  CZVRKTable* customer = AddCustomerTable(*session_->GetDocument());
  ASSERT_NE(customer, nullptr);
  const int customerId = customer->GetNodeId();
  Tree()->Rebuild();
  auto tables = [&] { return session_->GetDocument()->GetTableList()->GetSize(); };
  const int before = tables();
  wxAuiNotebook* book = frame_->GetNotebook();
  auto focusTabStrip = [&] {
    wxWindow* strip = nullptr;
    for (wxWindow* child : book->GetChildren())
      if (book->GetPageIndex(child) == wxNOT_FOUND) strip = child;
    ASSERT_NE(strip, nullptr);
    strip->SetFocus();
    Settle(3);
  };
  auto enabled = [&](int id) {
    bool on = false, checked = false;
    frame_->QueryCommand(id, &on, &checked);
    return on;
  };

  editors::GridScreenPage* definition = Open(NodeOfKind(NODE_TBL));  // T_EMP
  ASSERT_NE(definition, nullptr);
  Tree()->SelectNode(session_->GetNodeArray()->FindById(customerId));
  focusTabStrip();
  EXPECT_TRUE(enabled(IDA_LINE_INS)) << "the definition's 行追加";
  EXPECT_TRUE(enabled(IDA_INDX_INS)) << "the definition's インデックス追加";
  const int columns = customer->GetAttrSize();
  frame_->SendCommand(IDA_LINE_INS);
  Settle();
  EXPECT_EQ(tables(), before);
  EXPECT_NE(session_->GetNodeArray()->FindById(customerId), nullptr);
  EXPECT_EQ(customer->GetAttrSize(), columns);

  // The change history has no row commands: they are greyed and do nothing.
  ASSERT_NE(Open(NodeOfKind(NODE_HISTORY)), nullptr);
  Tree()->SelectNode(session_->GetNodeArray()->FindById(customerId));
  focusTabStrip();
  EXPECT_TRUE(enabled(ID_HIST_DISPNOR)) << "the history's display modes";
  for (int id : {IDA_LINE_DEL, IDA_NODE_COPY, IDA_LINE_UPP, IDA_LINE_DWN}) {
    EXPECT_FALSE(enabled(id)) << id;
    frame_->SendCommand(id);
    Settle();
  }
  EXPECT_EQ(tables(), before);
  EXPECT_NE(session_->GetNodeArray()->FindById(customerId), nullptr);
  EXPECT_TRUE(prompts.Messages().empty());
}

// A node renamed in any of the ways the program offers is shown under its
// new name at once by its open screen's tab, and by every window of it
// (numbered while there are two); a data table's screen, titled by its
// data set and its table, follows a rename of either. Each row renames one
// node and then checks every screen that is open.
TEST_F(DataScreensWindow, OpenScreensTakeTheNewNameOfTheirNodeAtOnce) {
  ScriptedPrompts prompts;
  CQuillmarkDoc* doc = session_->GetDocument();
  CZVRKTable* emp = doc->GetTableList()->FindByName("T_EMP", 0);
  ASSERT_NE(emp, nullptr);
  CZDataTable* data = AddDataSetWithTable(*doc, emp);
  CZVRKNode* setNode = data->GetNode() ? session_->GetNodeArray()->FindById(data->GetNode()->GetParentId()) : nullptr;
  ASSERT_NE(setNode, nullptr);
  CZVRKNode* code = session_->NewCodeTableNode(nullptr);
  session_->ApplyNodeLabel(code, "CD1");
  frame_->UpdateAllOpenScreens(23);
  Tree()->Rebuild();
  Settle();
  wxAuiNotebook* book = frame_->GetNotebook();
  auto tabs = [&](CZVRKNode* node) {
    std::vector<std::string> out;
    auto* screen = node ? dynamic_cast<CZDspDocument*>(node->GetDocument()) : nullptr;
    if (!screen) return out;
    for (CZDspView* view : screen->GetViews())
      if (auto* page = dynamic_cast<editors::GridScreenPage*>(view))
        out.push_back(FromWx(book->GetPageText(static_cast<size_t>(book->GetPageIndex(page)))));
    return out;
  };
  using Tabs = std::vector<std::string>;

  ASSERT_NE(Open(emp->GetNode()), nullptr);
  ASSERT_NE(Open(setNode), nullptr);
  ASSERT_NE(Open(data->GetNode()), nullptr);
  ASSERT_NE(Open(code), nullptr);
  ASSERT_TRUE(frame_->OpenNewWindow());  // the code table's second window
  Settle();
  editors::GridScreenPage* sets = Open(NodeOfKind(NODE_DATA_LIST));
  editors::GridScreenPage* tableList = Open(NodeOfKind(NODE_TBL_LIST));
  editors::GridScreenPage* codeList = Open(NodeOfKind(NODE_CODE_LIST));
  ASSERT_TRUE(sets && tableList && codeList);
  ASSERT_EQ(tabs(code), (Tabs{"CD1:1", "CD1:2"}));
  ASSERT_EQ(tabs(emp->GetNode()), Tabs{"社員 ( T_EMP )"});

  // The tree's own label edit, as the user ends it with Enter.
  auto editInTree = [&](CZVRKNode* node, const std::string& text) {
    Tree()->SelectNode(node);
    Tree()->EditLabel(Tree()->ItemOf(node));
    Settle(3);
    wxTextCtrl* edit = Tree()->GetEditControl();
    ASSERT_NE(edit, nullptr) << "no label editor";
    edit->SetValue(ToWx(text));
    Tree()->EndEditLabel(Tree()->ItemOf(node), false);
    Settle();
  };
  struct Row {
    const char* what;
    std::function<void()> rename;
    CZVRKNode* node;
    Tabs tabs;
  } rows[] = {
      {"a data set in データ一覧's name cell", [&] { Type(sets, 1, 1, "DS2"); }, setNode, {"DS2"}},
      {"a code table in コード一覧's name cell", [&] { Type(codeList, 1, 1, "CD2"); }, code, {"CD2:1", "CD2:2"}},
      {"a code table in the tree", [&] { editInTree(code, "CD3"); }, code, {"CD3:1", "CD3:2"}},
      {"a table's logical name in テーブル一覧", [&] { Type(tableList, 1, 2, "従業員"); }, emp->GetNode(),
       {"従業員 ( T_EMP )"}},
      {"a table by the table-name dialog's names",
       [&] { session_->GetTableNaming(emp->GetNode())->ApplyNames("T_STAFF", "職員", ""); }, emp->GetNode(),
       {"職員 ( T_STAFF )"}},
  };
  for (const Row& row : rows) {
    row.rename();
    Settle();
    EXPECT_EQ(tabs(row.node), row.tabs) << row.what;
    // Every screen open shows its node as it is named now.
    EXPECT_EQ(tabs(setNode), Tabs{setNode->GetName()}) << row.what;
    EXPECT_EQ(tabs(code), (Tabs{code->GetName() + ":1", code->GetName() + ":2"})) << row.what;
    EXPECT_EQ(tabs(emp->GetNode()), Tabs{emp->GetNode()->GetName()}) << row.what;
    EXPECT_EQ(tabs(data->GetNode()), Tabs{setNode->GetName() + "." + emp->GetNode()->GetName()}) << row.what;
  }
  EXPECT_EQ(setNode->GetName(), "DS2");
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.LastText();
}

// A database command picked from the tree's menu runs for the node the
// menu was opened on, also while a table definition screen, which has the
// same command for its own table, is in front.
TEST_F(DataScreensWindow, DatabaseCommandFromTheTreesMenuRunsForItsNode) {
  ScriptedPrompts prompts;
  context_.GetSysInput().GetDBInfo()->SetHostString("sales.db");
  session_->ConnectionEdited();
  CZVRKTable* customer = AddCustomerTable(*session_->GetDocument());
  ASSERT_NE(customer, nullptr);
  ASSERT_NE(Open(NodeOfKind(NODE_TBL)), nullptr);  // T_EMP's definition in front

  Tree()->SelectNode(customer->GetNode());  // as the right click on it does
  PickFromTreeMenu(IDA_DB_TBLINS);
  Settle();
  EXPECT_EQ(prompts.LastText(), "テーブル(CUSTOMER)を生成しました。\n");
}

}  // namespace
