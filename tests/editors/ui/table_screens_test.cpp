// The table screens in the main window on the real grid control, driven
// like a user: clicks into cells, typed keys and Enter through the X
// server; messages answered by the scripted prompts. With ORV_SHOT_DIR set
// the screens are also pictured into that folder.
#include <limits.h>
#include <stdlib.h>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/checklst.h>
#include <wx/clipbrd.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_context.h"
#include "app/command_ids.h"
#include "app/project_document.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "editors/table_definition_screen.h"
#include "editors/table_list_screen.h"
#include "editors/ui/grid_screen_page.h"
#include "editors/ui/item_search_dialogs.h"
#include "app/ui/wx_text.h"
#include "editors/ui/screen_registration.h"
#include "grid/wx/wx_drop_list.h"
#include "model/code_tables.h"
#include "model/er_drawing_settings.h"
#include "model/search_results.h"
#include "model/table_definitions.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/prompts_scripted.h"
#include "platform/registry_store.h"
#include "tests/app/project_fakes.h"
#include "tests/app/ui/wx_test_env.h"
#include "tests/server_bells.h"
#include "tests/server_keyboard.h"
#include "tests/test_support.h"
#include "tests/ui_steps.h"
// Last: the X headers define names the others use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using editors::CLattix4ctrl1;
using editors::GridScreenPage;

void Settle(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) {
    wxYield();
    wxMilliSleep(10);
  }
}

struct Col {
  const char *physical, *logical, *type, *size;
};

// A project with T_EMP (社員: EMP_NO, EMP_NAME, DEPT_CD; indexes on EMP_NO
// and DEPT_CD) and T_DEPT (部署), written by the project document; the
// path of its project file. With `wideColumns`, T_WIDE (広い表) of that many
// columns besides.
std::string WriteTableProject(const std::string& parent, bool moreItems = false, int wideColumns = 0) {
  FakeHost host;
  CZAppContext app;
  app.SetHost(&host);
  CZDlgSysInput& h = app.GetSysInput();
  h.SetShortName("Staff");
  h.SetTitle("人事管理");
  h.SetVersion("初版");
  h.SetFolder(parent + "/Staff");
  std::unique_ptr<CQuillmarkDoc> doc = CQuillmarkDoc::NewProject(app);
  if (!doc) return {};
  CZVRKTableList* tables = doc->GetTableList();
  auto add = [&](const char* physical, const char* logical, std::vector<Col> cols) {
    CZVRKTable* t = tables->FindByNode(doc->NewTableNode());
    t->SetPhysicalName(physical);
    t->SetLogicalName(logical);
    for (const Col& c : cols) {
      CZTableAttr* a = t->AddAttr(1);
      a->SetNo(t->GetAttrSize());
      for (auto [field, text] : {std::pair<int, const char*>{2, c.physical}, {3, c.logical}, {4, c.type}, {5, c.size}}) {
        CZResultTableList results;
        tables->ApplyAttrEdit(field, text, 1, a, results);
      }
    }
    return t;
  };
  CZVRKTable* emp = add("T_EMP", "社員",
                        {{"EMP_NO", "社員番号", "VARCHAR2", "10"},
                         {"EMP_NAME", "社員名", "VARCHAR2", "40"},
                         {"DEPT_CD", "部署コード", "VARCHAR2", "20"}});
  for (int c : {0, 2}) {
    CZIdxTable* idx = emp->GetIdxTableList().AddIdx();
    idx->SetNo(emp->GetIdxCount());
    idx->AddKey(emp->GetAttrAt(c));
  }
  emp->GetIdxTableList().SortIdx();
  emp->UpdateIdxNames();
  add("T_DEPT", "部署", {{"DEPT_CD", "部署コード", "VARCHAR2", "20"}, {"DEPT_NAME", "部署名", "VARCHAR2", "40"}});
  if (moreItems) {
    // EMP_NO elsewhere: 社員番号 once more, 社員コード in two types.
    add("T_HIST", "履歴", {{"EMP_NO", "社員番号", "VARCHAR2", "10"}});
    add("T_A", "甲", {{"EMP_NO", "社員コード", "VARCHAR2", "10"}});
    add("T_B", "乙", {{"EMP_NO", "社員コード", "CHAR", "8"}});
  }
  if (wideColumns > 0) {
    std::vector<std::string> names;
    for (int i = 0; i < wideColumns; ++i) names.push_back(cp932::Format("COL_%03d", i));
    std::vector<Col> cols;
    for (const std::string& n : names) cols.push_back({n.c_str(), n.c_str(), "VARCHAR2", "10"});
    add("T_WIDE", "広い表", cols);
  }
  if (!doc->SaveProject()) return {};
  return parent + "/Staff/Staff.wqp";
}

class TableScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    com::RegistryStore::SetPathOverride(tmp.Path() + "/classes.reg");
    char resolved[PATH_MAX];
    ASSERT_TRUE(realpath(LATTIX4_LIBRARY, resolved));
    std::string error;
    ASSERT_EQ(com::RegisterServer(cp932::FromUtf8OrThrow(resolved), false, &error), com::S_OK) << error;
    editors::RegisterScreenPages();
    path = WriteTableProject(tmp.Path(), MoreItems(), WideColumns());
    ASSERT_FALSE(path.empty());
    frame = new CMainFrame(nullptr, nullptr);
    frame->SetSize(0, 0, 1200, 820);
    sessionHolder = std::make_unique<CZProjectSession>(context, frame);
    session().SetProjectTree(frame->GetTree());
    frame->SetHolder(&context.GetSysInput());
    services = std::make_unique<CZAppShellServices>(context, session(), *frame, prop, programFolder);
    frame->SetShellServices(services.get());
    ASSERT_TRUE(session().OpenProject(path));
    frame->SetProject(&session());
    frame->Show();
    frame->Raise();
    Settle();
  }
  void TearDown() override {
    session().CloseProject();
    session().SetProjectTree(nullptr);
    frame->SetShellServices(nullptr);
    frame->SetProject(nullptr);
    frame->Destroy();
    Settle(5);
    sessionHolder.reset();
    com::RegistryStore::SetPathOverride("");
  }

  virtual bool MoreItems() const { return false; }
  virtual int WideColumns() const { return 0; }
  CZProjectSession& session() { return *sessionHolder; }
  CZVRKNode* NodeOf(const char* physical) {
    CZVRKTable* t = session().GetTableList()->FindByName(physical, 0);
    return t ? t->GetNode() : nullptr;
  }
  // Opens the screen of a node on the real grid control.
  void OpenScreen(CZVRKNode* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(frame->OpenNodeScreen(node), 1);
    Settle();
    ASSERT_NE(Front(), nullptr);
    ASSERT_TRUE(Grid().HasControl()) << Front()->GridError();
  }
  // Opens the definition screen of a table.
  void OpenDefinition(const char* physical) { OpenScreen(NodeOf(physical)); }
  GridScreenPage* Front() { return dynamic_cast<GridScreenPage*>(frame->GetNotebook()->GetCurrentPage()); }
  CLattix4ctrl1& Grid() { return *Front()->Grid(); }
  // A cell's edges on the screen, as the grid reports the cell.
  wxRect CellOnScreen(int row, int col) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    com::InvokeMethod(Grid().Dispatch(), 187,
                      {com::Variant::Long(row), com::Variant::Long(col), com::Variant::ByRef(com::VT_I4, &l),
                       com::Variant::ByRef(com::VT_I4, &t), com::Variant::ByRef(com::VT_I4, &r),
                       com::Variant::ByRef(com::VT_I4, &b)});
    return wxRect(wxPoint(l, t), wxPoint(r, b));
  }
  // The screen point of a cell's middle.
  wxPoint Middle(int row, int col, bool checkBox = false) {
    const wxRect cell = CellOnScreen(row, col);
    const int l = cell.GetLeft(), r = cell.GetRight(), t = cell.GetTop(), b = cell.GetBottom();
    // A check box sits at the cell's left edge.
    return wxPoint(checkBox ? l + 8 : (l + r) / 2, (t + b) / 2);
  }
  // A click on the drop button at the right edge of the current cell.
  void ClickDropButton(int row, int col) {
    const wxRect cell = CellOnScreen(row, col);
    sim.MouseMove(wxPoint(cell.GetRight() - 6, (cell.GetTop() + cell.GetBottom()) / 2));
    Settle(5);
    sim.MouseClick();
    Settle(30);
  }
  // The pixels of a part of the screen as the X server holds them, read
  // over a connection of the test's own once the program's drawing has
  // reached the server (the toolkit's screen device context may give an
  // older picture). Empty when it cannot be read.
  static wxImage ScreenPixels(const wxRect& r) {
    Settle(5);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return wxImage();
    wxImage out;
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), r.x, r.y, static_cast<unsigned>(r.width),
                                  static_cast<unsigned>(r.height), AllPlanes, ZPixmap)) {
      out.Create(r.width, r.height);
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
          const unsigned long p = XGetPixel(image, x, y);
          out.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
      XDestroyImage(image);
    }
    XCloseDisplay(display);
    return out;
  }
  // The list dropped from the focused field, once it is down.
  static gridwx::DropListPopup* Dropped() {
    wxWindow* field = wxWindow::FindFocus();
    if (!field) return nullptr;
    for (wxWindow* child : field->GetChildren())
      if (auto* list = dynamic_cast<gridwx::DropListPopup*>(child); list && list->IsOpen()) return list;
    return nullptr;
  }
  // Puts the text (UTF-8, as another program leaves it) on the clipboard.
  static void PutOnClipboardUtf8(const std::string& utf8) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
    wxTheClipboard->Close();
  }
  // The same for a text of this program's own (code page 932).
  static void PutOnClipboard(const std::string& cp932Text) {
    std::string utf8;
    ASSERT_TRUE(cp932::ToUtf8(cp932Text, utf8));
    PutOnClipboardUtf8(utf8);
  }
  void ClickCell(int row, int col, bool checkBox = false) {
    sim.MouseMove(Middle(row, col, checkBox));
    Settle(5);
    sim.MouseClick();
    Settle();
  }
  // Letters, digits and "_" as typed on the keyboard (capitals and "_"
  // with Shift), `pauseRounds` rounds of Settle (10 ms and more each)
  // between two keys.
  void Type(const std::string& ascii, int pauseRounds = 2) {
    for (char ch : ascii) {
      if (ch >= 'A' && ch <= 'Z') {
        sim.Char(ch - 'A' + 'a', wxMOD_SHIFT);
      } else if (ch == '_') {
        sim.Char('-', wxMOD_SHIFT);
      } else {
        sim.Char(ch);
      }
      Settle(pauseRounds);
    }
    Settle();
  }
  void Key(int key) {
    sim.Char(key);
    Settle();
  }
  void Shot(const std::string& name) {
    const char* dir = std::getenv("ORV_SHOT_DIR");
    if (!dir) return;
    Settle(30);
    const std::string command = std::string("import -window root '") + dir + "/" + name + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }

  testsupport::TempFolder tmp;
  ScriptedPrompts prompts;
  CZAppContext context;
  CZVRKProp prop;
  std::string programFolder = "/opt/orvane";
  CMainFrame* frame = nullptr;
  std::unique_ptr<CZProjectSession> sessionHolder;
  std::unique_ptr<CZAppShellServices> services;
  std::string path;
  wxUIActionSimulator sim;
};

TEST_F(TableScreensTest, DefinitionScreenTypedIntoLikeAUserAndSaved) {
  ASSERT_NO_FATAL_FAILURE(OpenDefinition("T_EMP"));
  EXPECT_EQ(Grid().GetCols(), 11);
  EXPECT_EQ(Grid().GetRows(), 5);
  // The grid fills the page less 4 pixels each way.
  EXPECT_EQ(Grid().GetSize(), Front()->GetClientSize() - wxSize(4, 4));

  // A new column typed into the trailing row's 物理名.
  ClickCell(4, 2);
  Type("NEW_COL");
  Key(WXK_RETURN);
  EXPECT_EQ(Grid().GetCellText(4, 2), "NEW_COL");
  EXPECT_EQ(Grid().GetCellText(4, 0), "4");
  EXPECT_EQ(Grid().GetRows(), 6);
  EXPECT_EQ(Grid().GetCellText(5, 0), "");

  // Another column's name is refused with the message; the editor stays.
  ClickCell(2, 2);
  Type("EMP_NO");
  Key(WXK_RETURN);
  EXPECT_EQ(prompts.LastText(), "同一テーブル内で同じ物理名、名称は入力できません。");
  EXPECT_EQ(Grid().GetCellText(2, 2), "EMP_NAME");
  Key(WXK_ESCAPE);

  // Index 1 ticked on the new column, then a third index.
  ClickCell(4, 8, true);
  EXPECT_EQ(Grid().GetCellCheckBox(4, 8), 1);
  Front()->Screen()->OnCommand(IDA_INDX_INS);
  Settle();
  EXPECT_EQ(Grid().GetCellText(0, 10), "3");
  EXPECT_EQ(Grid().GetCellText(0, 11), "備考");
  Shot("definition-screen.png");

  // コピー and 貼り付け from the ribbon act on the grid's cells at once.
  ClickCell(1, 3);
  frame->SendCommand(ID_EDIT_COPY);
  Settle();
  ClickCell(4, 11);
  frame->SendCommand(ID_EDIT_PASTE);
  Settle();
  EXPECT_EQ(Grid().GetCellText(4, 11), "社員番号");

  ASSERT_TRUE(session().SaveProject());
  session().CloseProject();
  ASSERT_TRUE(session().OpenProject(path));
  CZVRKTable* emp = session().GetTableList()->FindByName("T_EMP", 0);
  ASSERT_NE(emp, nullptr);
  emp->EnsureDetails(session().GetProjectFolder());
  ASSERT_EQ(emp->GetAttrSize(), 4);
  EXPECT_EQ(emp->GetAttrAt(3)->GetPhysicalName(), "NEW_COL");
  ASSERT_EQ(emp->GetIdxCount(), 3);
  EXPECT_TRUE(emp->GetIdxTable(0)->HasKeyNo(4));
  EXPECT_EQ(emp->GetAttrAt(3)->GetRemarks(), "社員番号");
}

// The 型 cell is a drop-down list: a type name typed into it picks the
// item it names, whatever the speed a person types at, and a name that no
// type begins with leaves the type alone.
TEST_F(TableScreensTest, TypeNamesTypedIntoTheTypeCellAreStoredWhole) {
  ASSERT_NO_FATAL_FAILURE(OpenDefinition("T_EMP"));
  struct Case {
    int row;
    const char* typed;
    int pauseRounds;  // between two keys
    const char* stored;
  } cases[] = {
      {1, "NUMBER", 12, "NUMBER"},
      {1, "NUMBER", 1, "NUMBER"},  // over NUMBER, quickly
      {2, "CHAR", 6, "CHAR"},
      {3, "DATE", 3, "DATE"},
      {3, "VARCHAR2", 1, "VARCHAR2"},
      {2, "BINARY_FLOAT", 2, "BINARY_FLOAT"},
      {2, "QZ", 3, "BINARY_FLOAT"},  // no type begins with it
  };
  CZVRKTable* emp = session().GetTableList()->FindByName("T_EMP", 0);
  ASSERT_NE(emp, nullptr);
  for (const Case& c : cases) {
    ClickCell(c.row, 4);
    ASSERT_EQ(Grid().GetRow(), c.row);
    Type(c.typed, c.pauseRounds);
    Key(WXK_RETURN);
    EXPECT_EQ(Grid().GetCellText(c.row, 4), c.stored) << c.typed << " at row " << c.row;
    EXPECT_EQ(emp->GetAttrAt(c.row - 1)->GetTypeName(1), c.stored) << c.typed;
  }
  Shot("definition-screen-typed-types.png");
}

// The 型 cell's list dropped down, by a double click or by the cell's own
// button, keeps the keyboard in the program: a typed type name picks its
// type, a name that no type begins with rings the bell and keeps the type,
// the arrows move the choice, Enter stores it, Escape keeps the type, and a
// click on an item picks it.
TEST_F(TableScreensTest, TheDroppedTypeListTakesTypedNamesKeysAndClicks) {
  ASSERT_NO_FATAL_FAILURE(OpenDefinition("T_EMP"));
  CZVRKTable* emp = session().GetTableList()->FindByName("T_EMP", 0);
  ASSERT_NE(emp, nullptr);
  uitest::ServerBells bells;
  ASSERT_TRUE(bells.Ready());
  auto dropped = [this] { return Dropped(); };
  auto dropByDoubleClick = [&](int row) {
    ClickCell(row, 5);  // another cell current first: the double click then opens the editor
    sim.MouseMove(Middle(row, 4));
    Settle(5);
    sim.MouseDblClick();
    Settle(30);
  };
  auto dropByButton = [&](int row) {
    ClickCell(row, 4);
    ClickDropButton(row, 4);
  };
  auto typeOf = [&](int row) { return emp->GetAttrAt(row - 1)->GetTypeName(1); };

  // Typed into the list dropped by a double click: DATE over VARCHAR2, then
  // VARCHAR2 back (past VARCHAR, which its first seven letters name too).
  dropByDoubleClick(2);
  ASSERT_NE(dropped(), nullptr);
  Type("DATE");
  EXPECT_EQ(FromWx(dropped()->Items()[dropped()->Selection()]), "DATE");
  Shot("definition-screen-type-list-typed.png");
  Key(WXK_RETURN);
  EXPECT_EQ(Grid().GetCellText(2, 4), "DATE");
  EXPECT_EQ(typeOf(2), "DATE");
  dropByDoubleClick(2);
  ASSERT_NE(dropped(), nullptr);
  Type("VARCHAR2");
  Key(WXK_RETURN);
  EXPECT_EQ(typeOf(2), "VARCHAR2");

  // A name no type begins with: the bell, and the type stays.
  dropByButton(3);
  ASSERT_NE(dropped(), nullptr);
  const int before = bells.Count();
  Type("QZ");
  EXPECT_GE(bells.Count() - before, 1);
  EXPECT_EQ(FromWx(dropped()->Items()[dropped()->Selection()]), "VARCHAR2");
  Key(WXK_RETURN);
  EXPECT_EQ(typeOf(3), "VARCHAR2");

  // Down, Down, Enter: the type two below (VARCHAR2, NUMBER, DATE).
  dropByButton(1);
  ASSERT_NE(dropped(), nullptr);
  Key(WXK_DOWN);
  Key(WXK_DOWN);
  Key(WXK_RETURN);
  EXPECT_EQ(typeOf(1), "DATE");

  // Escape after a move keeps the type.
  dropByDoubleClick(3);
  ASSERT_NE(dropped(), nullptr);
  Key(WXK_DOWN);
  Key(WXK_ESCAPE);
  EXPECT_EQ(dropped(), nullptr);
  EXPECT_EQ(typeOf(3), "VARCHAR2");

  // A click on the third row of the list (dropped with VARCHAR2 on its
  // first row) picks DATE; Enter stores it.
  dropByButton(3);
  gridwx::DropListPopup* list = dropped();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(FromWx(list->Items()[list->Top()]), "VARCHAR2");
  sim.MouseMove(list->GetScreenPosition() + wxPoint(list->GetSize().x / 3, 1 + list->RowHeight() * 5 / 2));
  Settle(5);
  sim.MouseClick();
  Settle();
  EXPECT_EQ(dropped(), nullptr);
  Key(WXK_RETURN);
  EXPECT_EQ(typeOf(3), "DATE");
}

// A size of "10 CHAR" in the 50-pixel サイズ column is drawn whole: its
// column widens to it, and its ink is as wide as the same text's in the
// wide remarks column, inside its cell. So are the titles "常表示" and
// "Not Null" over their narrow columns.
TEST_F(TableScreensTest, ASizeWiderThanItsColumnIsDrawnWhole) {
  ASSERT_NO_FATAL_FAILURE(OpenDefinition("T_EMP"));
  const int remarks = 10;  // after the two index columns
  ASSERT_EQ(Grid().GetCellText(0, remarks), "備考");
  ClickCell(1, 5);
  Type("10 CHAR");
  Key(WXK_RETURN);
  ASSERT_EQ(Grid().GetCellText(1, 5), "10 CHAR");
  // The same texts where there is room: the remarks.
  const struct {
    int row, col;
    const char* text;
  } drawn[] = {{1, 5, "10 CHAR"}, {0, 1, "常表示"}, {0, 6, "Not Null"}};
  for (int i = 0; i < 3; ++i) Grid().SetCellText(i + 1, remarks, drawn[i].text);
  ClickCell(3, 2);  // the current cell away from them
  Settle(10);
  // The first and last columns of a cell's picture (the cell with its
  // lines) that hold text: inside the lines and edges, dark pixels in some
  // of its rows but not all.
  struct Ink {
    int first = -1, last = -1, width = 0;
  };
  auto inkOf = [&](int row, int col) {
    const wxRect cell = CellOnScreen(row, col);
    const wxImage picture = ScreenPixels(cell);
    Ink ink;
    ink.width = cell.width;
    const int rows = cell.height - 4;
    for (int x = 2; x < cell.width - 2; ++x) {
      int dark = 0;
      for (int y = 2; y < 2 + rows; ++y) {
        const unsigned char* p = picture.GetData() + (y * picture.GetWidth() + x) * 3;
        if (std::min({p[0], p[1], p[2]}) < 128) ++dark;
      }
      if (dark == 0 || dark == rows) continue;
      if (ink.first < 0) ink.first = x;
      ink.last = x;
    }
    return ink;
  };
  for (int i = 0; i < 3; ++i) {
    const Ink shown = inkOf(drawn[i].row, drawn[i].col), room = inkOf(i + 1, remarks);
    ASSERT_GE(room.first, 0) << drawn[i].text;
    EXPECT_EQ(shown.last - shown.first, room.last - room.first) << drawn[i].text << " is not drawn whole";
  }
  Shot("definition-screen-wide-size.png");
}

// The 型 list dropped from its 92-pixel column is as wide as its longest
// type: BINARY_DOUBLE, chosen, is drawn whole on its row, its ink as wide
// as the name measured in the list's font and ending before the list's
// right edge (or its scroll bar).
TEST_F(TableScreensTest, TheDroppedTypeListShowsTheLongestTypeWhole) {
  ASSERT_NO_FATAL_FAILURE(OpenDefinition("T_EMP"));
  ClickCell(1, 4);
  ClickDropButton(1, 4);
  gridwx::DropListPopup* list = Dropped();
  ASSERT_NE(list, nullptr);
  Type("BINARY_D");
  ASSERT_EQ(FromWx(list->Items()[list->Selection()]), "BINARY_DOUBLE");
  const wxRect onScreen = list->GetScreenRect();
  EXPECT_GT(onScreen.width, CellOnScreen(1, 4).width);
  int contentRight = onScreen.width - 1;  // the right border
  for (wxWindow* child : list->GetChildren())
    if (dynamic_cast<wxScrollBar*>(child) && child->IsShown()) contentRight = child->GetPosition().x;
  const int top = 1 + (list->Selection() - list->Top()) * list->RowHeight();
  // The columns where the chosen row's text has ink (other than its
  // highlight), read from the screen once the list shows the choice there
  // (its drawing may reach the screen a little after the key).
  int first = -1, last = -1;
  for (int tries = 0; tries < 20 && first < 0; ++tries) {
    const wxImage picture = ScreenPixels(onScreen);
    ASSERT_TRUE(picture.IsOk());
    auto at = [&](int x, int y) { return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)); };
    const wxColour highlight = at(1, top + 1);
    if (highlight != wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)) continue;
    for (int x = 1; x < contentRight; ++x) {
      for (int y = top; y < top + list->RowHeight(); ++y) {
        if (at(x, y) == highlight) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  wxClientDC dc(list);
  dc.SetFont(list->GetFont());
  const int measured = dc.GetTextExtent("BINARY_DOUBLE").x;
  ASSERT_GE(first, 0) << "no text on the chosen row";
  EXPECT_GE(last - first + 1, measured - 3) << "the name is cut";
  EXPECT_LT(last, contentRight - 1) << "the name runs into the list's edge";
  Shot("definition-screen-type-list-wide.png");
  Key(WXK_ESCAPE);
}

TEST_F(TableScreensTest, TableListAddsATableFromItsTrailingRow) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen(session().GetNodeArray()->FindByKind(NODE_TBL_LIST)));
  EXPECT_EQ(Grid().GetRows(), 4);
  ClickCell(3, 1);
  Type("T_NEW");
  Key(WXK_RETURN);
  CZVRKTable* fresh = session().GetTableList()->FindByName("T_NEW", 0);
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh->GetNode(), nullptr);
  EXPECT_EQ(fresh->GetSortNo(), 3);
  EXPECT_NE(fresh->GetNode()->GetTreeItem(), nullptr);
  EXPECT_EQ(Grid().GetCellText(3, 1), "T_NEW");
  EXPECT_EQ(Grid().GetRows(), 5);
  Shot("table-list.png");
  // Commands of the front screen reach it through the main window.
  bool enabled = false, checked = false;
  ClickCell(1, 1);
  frame->QueryCommand(IDA_SUB_OPEN, &enabled, &checked);
  EXPECT_TRUE(enabled);
  frame->SendCommand(IDA_SUB_OPEN);
  Settle();
  ASSERT_NE(Front(), nullptr);
  EXPECT_NE(dynamic_cast<editors::CZ_TblAttrView*>(Front()->Screen()), nullptr);
}

// Table lines (物理名, 名称, 備考) pasted at the table list's new-row line,
// with another screen open, make their tables: numbered after the last,
// each with its item in the tree (which follows them once, after the
// paste) showing its node's name.
TEST_F(TableScreensTest, TableLinesPastedAtTheTableListMakeTheirTablesAndNodes) {
  ASSERT_NO_FATAL_FAILURE(OpenDefinition("T_EMP"));
  ASSERT_NO_FATAL_FAILURE(OpenScreen(session().GetNodeArray()->FindByKind(NODE_TBL_LIST)));
  ASSERT_NO_FATAL_FAILURE(PutOnClipboard("T_A\t甲\t一\r\nT_B\t乙\t二\r\nT_C\t丙\t三\r\n"));
  ClickCell(3, 1);
  sim.Char('v', wxMOD_CONTROL);
  Settle(40);
  EXPECT_TRUE(prompts.Messages().empty());
  std::string names;
  for (const char* physical : {"T_A", "T_B", "T_C"}) {
    CZVRKTable* t = session().GetTableList()->FindByName(physical, 0);
    ASSERT_NE(t, nullptr) << physical;
    ASSERT_NE(t->GetNode(), nullptr);
    const wxTreeItemId item = frame->GetTree()->ItemOf(t->GetNode());
    ASSERT_TRUE(item.IsOk()) << physical;
    names += std::to_string(t->GetSortNo()) + ":" + t->GetLogicalName() + ":" + t->GetRemarks() + " ";
    EXPECT_EQ(FromWx(frame->GetTree()->GetItemText(item)), t->GetNode()->GetName());
  }
  EXPECT_EQ(names, "3:甲:一 4:乙:二 5:丙:三 ");
  EXPECT_EQ(Grid().GetRows(), 7);
  EXPECT_EQ(Grid().GetCellText(5, 1), "T_C");
}

// A column list copied from a spreadsheet (物理名, 名称, 型, サイズ) and
// pasted at the new-row line of a new table's definition, by Ctrl+V, the
// ribbon's 貼り付け and Shift+Insert: each makes the three columns, and the
// screen shows them with a new trailing row; the list pasted once more
// over the same table says once why its names are refused.
TEST_F(TableScreensTest, AColumnListPastedIntoANewTableMakesItsColumns) {
  const std::string list = "ID\tＩＤ\tNUMBER\t10\r\nNAME\t名前\tVARCHAR2\t40\r\nBORN\t生年月日\tDATE\t\r\n";
  struct Case {
    const char* name;
    std::function<void()> paste;
  };
  const Case cases[] = {
      {"Ctrl+V", [&] { sim.Char('v', wxMOD_CONTROL); }},
      {"the ribbon's 貼り付け", [&] { frame->SendCommand(ID_EDIT_PASTE); }},
      {"Shift+Insert", [&] { sim.Char(WXK_INSERT, wxMOD_SHIFT); }},
  };
  int made = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CZVRKTable* table = session().GetTableList()->FindByNode(session().NewTableNode(nullptr));
    ASSERT_NE(table, nullptr);
    table->SetPhysicalName("T_LIST" + std::to_string(++made));
    ASSERT_NO_FATAL_FAILURE(OpenScreen(table->GetNode()));
    ASSERT_EQ(Grid().GetRows(), 2);
    ASSERT_NO_FATAL_FAILURE(PutOnClipboard(list));
    ClickCell(1, 2);
    k.paste();
    Settle(40);
    ASSERT_EQ(table->GetAttrSize(), 3);
    EXPECT_EQ(table->GetAttrAt(0)->GetPhysicalName(), "ID");
    EXPECT_EQ(table->GetAttrAt(1)->GetLogicalName(), "名前");
    EXPECT_EQ(table->GetAttrAt(1)->GetTypeSizeText(1), "VARCHAR2(40)");
    EXPECT_EQ(table->GetAttrAt(2)->GetTypeName(1), "DATE");
    EXPECT_EQ(Grid().GetRows(), 5);
    EXPECT_EQ(Grid().GetCellText(3, 0), "3");
    EXPECT_EQ(Grid().GetCellText(3, 3), "生年月日");
    EXPECT_EQ(Grid().GetCellText(4, 0), "");
    EXPECT_TRUE(prompts.Messages().empty());
  }
  Shot("definition-pasted-list.png");
  // Once more from the new-row line: every name is the table's already,
  // and only the types and sizes land, as typed into new lines.
  CZVRKTable* last = session().GetTableList()->FindByName("T_LIST3", 0);
  ClickCell(4, 2);
  sim.Char('v', wxMOD_CONTROL);
  Settle(40);
  ASSERT_EQ(last->GetAttrSize(), 6);
  EXPECT_EQ(last->GetAttrAt(3)->GetPhysicalName() + last->GetAttrAt(3)->GetTypeSizeText(1), "NUMBER(10)");
  std::string refused = "貼り付けできなかったセルが6個あります。";
  for (int row : {4, 5, 6})
    for (const char* title : {"物理名", "名称"})
      refused += cp932::Format("\n%d行目「%s」：同一テーブル内で同じ物理名、名称は入力できません。", row, title);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{refused});
}

// A spreadsheet's column list (物理名, 名称, 型, サイズ, Not Null, キー,
// 備考) whose unticked flags are empty cells, pasted by Ctrl+V at a new
// table's new-row line: every line lands with its flags, and nothing is
// said. The same lines with "○" for a ticked Not Null: those cells are
// refused, each listed with the check column's rule.
TEST_F(TableScreensTest, ColumnLinesWithEmptyFlagCellsPasteSilently) {
  const std::string lines =
      "ID\tＩＤ\tNUMBER\t10\t1\t1\t\r\nNAME\t名前\tVARCHAR2\t40\t\t\t氏名\r\nBORN\t生年月日\tDATE\t\t1\t\t\r\n"
      "MEMO\tメモ\tVARCHAR2\t200\t\t\t\r\n";
  CZVRKTable* table = session().GetTableList()->FindByNode(session().NewTableNode(nullptr));
  ASSERT_NE(table, nullptr);
  table->SetPhysicalName("T_FLAGS");
  ASSERT_NO_FATAL_FAILURE(OpenScreen(table->GetNode()));
  ASSERT_NO_FATAL_FAILURE(PutOnClipboard(lines));
  ClickCell(1, 2);
  sim.Char('v', wxMOD_CONTROL);
  Settle(40);
  EXPECT_TRUE(prompts.Messages().empty());
  ASSERT_EQ(table->GetAttrSize(), 4);
  std::string flags;
  for (int i = 0; i < 4; ++i)
    flags += std::to_string(table->GetAttrAt(i)->GetNotNull()) + std::to_string(table->GetAttrAt(i)->GetPrimaryKey());
  EXPECT_EQ(flags, "11001000");
  EXPECT_EQ(table->GetAttrAt(1)->GetRemarks(), "氏名");
  EXPECT_EQ(Grid().GetCellCheckBox(2, 6), 0);
  EXPECT_EQ(Grid().GetCellCheckBox(3, 6), 1);

  ASSERT_NO_FATAL_FAILURE(PutOnClipboard("KANA\tカナ\tVARCHAR2\t40\t○\r\nTEL\t電話\tVARCHAR2\t20\t○\r\n"));
  ClickCell(5, 2);
  sim.Char('v', wxMOD_CONTROL);
  Settle(40);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{
                "貼り付けできなかったセルが2個あります。\n"
                "5行目「Not Null」：チェック欄に貼り付けられるのは 1（オン）、0 または空欄（オフ）だけです。\n"
                "6行目「Not Null」：チェック欄に貼り付けられるのは 1（オン）、0 または空欄（オフ）だけです。"});
  ASSERT_EQ(table->GetAttrSize(), 6);
  EXPECT_EQ(table->GetAttrAt(5)->GetPhysicalName() + table->GetAttrAt(5)->GetTypeSizeText(1), "TELVARCHAR2(20)");
  EXPECT_EQ(table->GetAttrAt(5)->GetNotNull(), 0);
}

// Column lines whose third holds a character code page 932 cannot hold
// (an emoji): nothing is pasted, and the message names the line, the
// column and the character, and how many lines hold such characters.
TEST_F(TableScreensTest, APasteRefusedForACharacterSaysWhereItIs) {
  std::string utf8;
  ASSERT_TRUE(cp932::ToUtf8("ID\tＩＤ\tNUMBER\t10\r\nNAME\t名前\tVARCHAR2\t40\r\nBORN\t生年", utf8));
  utf8 += "\xF0\x9F\x98\x80";
  std::string rest;
  ASSERT_TRUE(cp932::ToUtf8("月日\tDATE\t\r\nAGE\t年齢\tNUMBER\t3\r\n", rest));
  utf8 += rest;
  ASSERT_NO_FATAL_FAILURE(PutOnClipboardUtf8(utf8));
  CZVRKTable* table = session().GetTableList()->FindByNode(session().NewTableNode(nullptr));
  ASSERT_NE(table, nullptr);
  table->SetPhysicalName("T_EMOJI");
  ASSERT_NO_FATAL_FAILURE(OpenScreen(table->GetNode()));
  ClickCell(1, 2);
  sim.Char('v', wxMOD_CONTROL);
  Settle(40);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"貼り付ける文字列に、シフトJIS（コードページ932）にない文字があるため、貼り付けできません。\n"
                                     "最初の文字：3行目の2列目、U+1F600\nこのような文字のある行：1行"});
  EXPECT_EQ(table->GetAttrSize(), 0);
  EXPECT_EQ(Grid().GetRows(), 2);
}

// A code table's name typed into the code list's trailing row, then Tab or
// Enter and the next text typed by another client of the X server at 20 ms
// a key, as a person or a typing tool does, without waiting for the
// program: the key makes the code table while the text arrives, and the
// text is kept whole (after Tab in the new row's summary, after Enter as
// the next code table's name). The keyboard keeps its keymap while it
// types, so Japanese text shows what the program does with it.
TEST_F(TableScreensTest, TextTypedAtSpeedRightAfterTheKeyThatMakesACodeRowIsKeptWhole) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen(session().GetNodeArray()->FindByKind(NODE_CODE_LIST)));
  CZCode_List* codes = session().GetCodeList();
  auto named = [&](const std::string& name) -> CZCode_Arry* {
    for (int i = 0; i < codes->GetSize(); ++i)
      if (codes->GetAt(i)->GetName() == name) return codes->GetAt(i);
    return nullptr;
  };
  struct Case {
    const char* name;     // typed first, at a person's pace
    char32_t key;         // Tab or Enter
    std::u32string then;  // typed at 20 ms a key right after the key
    std::string stored;
    bool summary;  // stored as the new code table's summary, else as the next one's name
  } cases[] = {
      {"SEX", U'\t', U"GENDER_KBN", "GENDER_KBN", true},
      {"AREA", U'\r', U"PREF_CD", "PREF_CD", false},
      {"KIND", U'\t', U"男女の区分", "男女の区分", true},
  };
  std::u32string keys = U"\t\r";
  for (const Case& c : cases) keys += c.then;
  uitest::ServerKeyboard keyboard(keys);
  ASSERT_TRUE(keyboard.Ready()) << "the X server has too few key codes to spare";
  Settle();
  for (const Case& c : cases) {
    const int trailing = Grid().GetRows() - 1;
    ClickCell(trailing, 1);
    ASSERT_EQ(Grid().GetRow(), trailing);
    Type(c.name);
    bool typed = false;
    std::atomic<bool> done{false};
    std::thread typist([&] {
      typed = keyboard.Type(std::u32string(1, c.key) + c.then, [] { wxMilliSleep(20); });
      done = true;
    });
    while (!done) {
      wxYield();
      wxMilliSleep(1);
    }
    typist.join();
    ASSERT_TRUE(typed);
    Settle(40);
    Key(WXK_RETURN);
    CZCode_Arry* made = named(c.name);
    ASSERT_NE(made, nullptr) << c.name;
    if (c.summary) {
      EXPECT_EQ(made->GetSummary(), c.stored) << c.name;
    } else {
      EXPECT_NE(named(c.stored), nullptr) << c.stored << " after " << c.name;
    }
  }
  Shot("code-list-typed-at-speed.png");
}

// Ctrl+V and Ctrl+C typed after a click on the tab of the screen in front
// (which gives the tab strip the focus) paste into that screen and copy
// from it, as the ribbon's 貼り付け and コピー do on the definition screen
// (and Shift+Insert and Ctrl+Insert, its keys, there too) and as the keys
// do in the grid of every screen: lines pasted at the new-row line make
// columns or tables, the current cell is copied, and the grid has the
// keyboard afterwards.
TEST_F(TableScreensTest, CtrlVAndCtrlCOnTheTabStripActOnTheScreenInFront) {
  auto clipboard = [] {
    wxTextDataObject data;
    if (!wxTheClipboard->Open()) return std::string();
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return got ? FromWx(data.GetText()) : std::string();
  };
  auto newTable = [&](const char* physical) {
    CZVRKTable* table = session().GetTableList()->FindByNode(session().NewTableNode(nullptr));
    if (table) table->SetPhysicalName(physical);
    return table;
  };
  CZVRKTable* byCtrl = newTable("T_TAB");
  CZVRKTable* byInsert = newTable("T_INS");
  ASSERT_TRUE(byCtrl && byInsert);
  const char* columns = "ID\tＩＤ\tNUMBER\t10\r\nNAME\t名前\tVARCHAR2\t40\r\n";
  auto twoColumns = [](CZVRKTable* t) {
    return [t] { return t->GetAttrSize() == 2 && t->GetAttrAt(1)->GetLogicalName() == "名前"; };
  };
  const std::function<void()> ctrlV = [&] { sim.Char('v', wxMOD_CONTROL); };
  const std::function<void()> ctrlC = [&] { sim.Char('c', wxMOD_CONTROL); };
  struct Case {
    const char* screen;
    CZVRKNode* node;
    int row, col;       // the new-row line's cell the paste starts at
    const char* lines;  // pasted there
    std::function<bool()> pasted;
    const char* copied;  // the text of that cell afterwards
    std::function<void()> paste, copy;
  } cases[] = {
      {"a table's definition", byCtrl->GetNode(), 1, 2, columns, twoColumns(byCtrl), "ID", ctrlV, ctrlC},
      {"a table's definition by Shift+Insert and Ctrl+Insert", byInsert->GetNode(), 1, 2, columns,
       twoColumns(byInsert), "ID", [&] { sim.Char(WXK_INSERT, wxMOD_SHIFT); },
       [&] { sim.Char(WXK_INSERT, wxMOD_CONTROL); }},
      {"the table list", session().GetNodeArray()->FindByKind(NODE_TBL_LIST), 5, 1, "T_ONE\t一表\r\nT_TWO\t二表\r\n",
       [&] { return session().GetTableList()->FindByName("T_TWO", 0) != nullptr; }, "T_ONE", ctrlV, ctrlC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ASSERT_NO_FATAL_FAILURE(OpenScreen(c.node));
    ASSERT_EQ(Grid().GetRows() - 1, c.row) << "the new-row line";
    ClickCell(c.row, c.col);
    ASSERT_NO_FATAL_FAILURE(PutOnClipboard(c.lines));
    uitest::ClickFrontTab(frame->GetNotebook());
    ASSERT_EQ(wxWindow::FindFocus(), uitest::TabStrip(frame->GetNotebook()));
    c.paste();
    Settle(40);
    EXPECT_TRUE(c.pasted());
    EXPECT_EQ(Grid().GetCellText(c.row, c.col), c.copied);
    EXPECT_EQ(Grid().GetRows() - 1, c.row + 2);
    EXPECT_EQ(wxWindow::FindFocus(), Front()->Grid()->ControlWindow());

    ClickCell(c.row, c.col);
    ASSERT_NO_FATAL_FAILURE(PutOnClipboard(""));
    uitest::ClickFrontTab(frame->GetNotebook());
    ASSERT_EQ(wxWindow::FindFocus(), uitest::TabStrip(frame->GetNotebook()));
    c.copy();
    Settle();
    EXPECT_EQ(clipboard().rfind(c.copied, 0), 0u) << clipboard();
  }
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.LastText();
}

// The project with EMP_NO in five tables, for the item search.
class ItemSearchScreensTest : public TableScreensTest {
 protected:
  bool MoreItems() const override { return true; }
};

TEST_F(ItemSearchScreensTest, ItemSearchRenamesTickedColumnsWithTheChosenType) {
  ASSERT_EQ(frame->OpenNodeScreen(NodeOf("T_EMP")), 1);
  Settle();
  ASSERT_TRUE(Grid().HasControl());
  // A failed check paints the cell pink; the shared names are blue.
  session().GetTableList()->FindByName("T_EMP", 0)->GetAttrAt(1)->SetSize("");
  frame->SendCommand(IDA_DATA_CHK);
  Settle();
  EXPECT_EQ(prompts.LastText(), "エラーの項目があります。再入力してください。");
  // A physical name that T_DEPT uses, typed into the trailing row: the
  // name cell then offers T_DEPT's name for it.
  ClickCell(4, 2);
  Type("DEPT_NAME");
  Key(WXK_RETURN);
  EXPECT_EQ(Grid().GetCellText(4, 2), "DEPT_NAME");
  // The name cell is a drop-down now: its button opens the list.
  ClickCell(4, 3);
  ClickDropButton(4, 3);
  Shot("definition-screen-combo.png");
  Key(WXK_ESCAPE);
  Key(WXK_ESCAPE);

  // 項目検索 from EMP_NO's 名称 cell.
  ClickCell(1, 3);
  bool enabled = false, checked = false;
  frame->QueryCommand(IDA_LINK_SET, &enabled, &checked);
  ASSERT_TRUE(enabled);
  bool sawSearch = false, sawTypes = false;
  std::vector<std::string> names, labels;
  wxTheApp->CallAfter([&]() {
    auto* dlg = wx_test::TopDialog<editors::CZDlgSearchAttr>();
    ASSERT_NE(dlg, nullptr);
    sawSearch = true;
    names = dlg->Search().Names();
    EXPECT_EQ(dlg->Tables()->GetCount(), 2u);  // T_EMP and T_HIST carry 社員番号
    EXPECT_TRUE(dlg->Tables()->IsChecked(0));
    wx_test::Click(dlg, editors::CZDlgSearchAttr::kCheckAllId);
    dlg->NewName()->SetValue(ToWx("社員コード"));
    Shot("item-search.png");
    wxTheApp->CallAfter([&]() {
      auto* types = wx_test::TopDialog<editors::CZDlgTypeSizeList>();
      ASSERT_NE(types, nullptr);
      sawTypes = true;
      for (unsigned i = 0; i < types->TypeChoice()->GetCount(); ++i) labels.push_back(FromWx(types->TypeChoice()->GetString(i)));
      types->TypeChoice()->SetStringSelection("CHAR(8)");
      Shot("batch-type-change.png");
      wx_test::Click(types, wxID_OK);
    });
    wx_test::Click(dlg, editors::CZDlgSearchAttr::kReplaceId);
  });
  frame->SendCommand(IDA_LINK_SET);
  Settle();
  ASSERT_TRUE(sawSearch);
  ASSERT_TRUE(sawTypes);
  EXPECT_EQ(names, (std::vector<std::string>{"社員番号", "社員コード"}));
  EXPECT_EQ(labels, (std::vector<std::string>{"VARCHAR2(10)", "CHAR(8)"}));
  EXPECT_EQ(prompts.LastText(), "同じ名称、項目で型（サイズ）が異なるものがあります。\nどちらか選択しますか？");
  EXPECT_EQ(Grid().GetCellText(1, 3), "社員コード");
  EXPECT_EQ(Grid().GetCellText(1, 4), "CHAR");

  ASSERT_TRUE(session().SaveProject());
  session().CloseProject();
  ASSERT_TRUE(session().OpenProject(path));
  for (const char* name : {"T_EMP", "T_HIST"}) {
    CZVRKTable* t = session().GetTableList()->FindByName(name, 0);
    ASSERT_NE(t, nullptr) << name;
    t->EnsureDetails(session().GetProjectFolder());
    EXPECT_EQ(t->GetAttrAt(0)->GetLogicalName(), "社員コード") << name;
    EXPECT_EQ(t->GetAttrAt(0)->GetTypeSizeText(1), "CHAR(8)") << name;
  }
}

}  // namespace

namespace {

// A table of 300 columns beside the others: its definition screen holds
// 300 rows.
class WideTableScreensTest : public TableScreensTest {
 protected:
  int WideColumns() const override { return 300; }
};

// Forty characters, kanji, kana, full-width letters and ASCII (with "表"
// and "ソ", whose second bytes are "\"), typed 30 ms apart into the
// remarks cell of the 300-row definition screen: once while the program
// handles each key as it comes, once while it is busy and only handles
// them after the last one (the first key then opens the editor with all
// the others waiting behind it). Each time the cell keeps every character.
TEST_F(WideTableScreensTest, FortyCharactersTypedAtSpeedAreKeptWhole) {
  ASSERT_NO_FATAL_FAILURE(OpenDefinition("T_WIDE"));
  ASSERT_EQ(Grid().GetRows(), 302);
  const int remarks = 8;  // no index: the remarks follow the key column
  ASSERT_EQ(Grid().GetCellText(0, remarks), "備考");
  const std::u32string typed = U"社員の氏名はＡＢＣ表示ソフトemp_Name_01です。カナ漢字テスト入力確認文";
  const std::string expected = "社員の氏名はＡＢＣ表示ソフトemp_Name_01です。カナ漢字テスト入力確認文";
  ASSERT_EQ(typed.size(), 40u);
  uitest::ServerKeyboard keyboard(typed);
  ASSERT_TRUE(keyboard.Ready()) << "the X server has too few key codes to spare";
  Settle();
  struct Mode {
    const char* what;
    int row;
    bool busy;
  } modes[] = {{"handled as they come", 2, false}, {"handled after a busy spell", 3, true}};
  CZVRKTable* wide = session().GetTableList()->FindByName("T_WIDE", 0);
  ASSERT_NE(wide, nullptr);
  for (const Mode& m : modes) {
    ClickCell(m.row, remarks);
    ASSERT_EQ(Grid().GetRow(), m.row);
    ASSERT_TRUE(keyboard.Type(typed, [&] {
      wxStopWatch watch;
      while (watch.Time() < 30) {
        if (!m.busy) wxYield();
        wxMilliSleep(m.busy ? 30 : 2);
      }
    }));
    Settle(40);
    Key(WXK_RETURN);
    EXPECT_EQ(Grid().GetCellText(m.row, remarks), expected) << m.what;
    EXPECT_EQ(wide->GetAttrAt(m.row - 1)->GetRemarks(), expected) << m.what;
  }
  Shot("definition-screen-typed-remarks.png");
}

}  // namespace
