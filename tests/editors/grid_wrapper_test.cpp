// The grid wrapper as the screens use it: the control created by class id
// through the class registry inside a host window, the screens' common
// set-up through the wrapper's methods, its event sink and the points where
// the grid's own rules hold; a user's edit and right click as a screen
// hears them.
#include <limits.h>
#include <stdlib.h>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "editors/grid_wrapper.h"
#include "platform/com_persist.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"
#include "tests/grid/wx/grid_wx_env.h"
#include "tests/test_support.h"
#include "tests/ui_steps.h"

using editors::CLattix4ctrl1;
using namespace com;

namespace {

// Hears what a screen binds.
class Handler : public editors::GridEventHandler {
 public:
  void OnGridAfterCurChange(int32_t row, int32_t col) override { moves.push_back({row, col}); }
  void OnGridBeforeCurChange(int32_t, int32_t) override { ++before; }
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override {
    deletes.push_back({row, col});
    if (col == 2) *cancel = 1;
  }
  std::vector<std::pair<int32_t, int32_t>> moves, deletes;
  int before = 0;
};

// Hears the events of a user's edit and clicks, in order; while the value
// is being stored it reads the cell back through the grid, as a screen
// may. validateAnswer is written back into OnValidateEdit's cancel flag.
class Recorder : public editors::GridEventHandler {
 public:
  explicit Recorder(CLattix4ctrl1& g) : g_(g) {}
  void OnGridStartEdit(int32_t row, int32_t col, int32_t*) override { Add("StartEdit", row, col); }
  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override {
    Add("ValidateEdit", row, col, text);
    *cancel = validateAnswer;
  }
  void OnGridEndEdit(int32_t row, int32_t col, const std::string& text) override {
    Add("EndEdit", row, col, text + ", cell " + g_.GetCellText(row, col));
  }
  void OnGridAfterEdit(int32_t row, int32_t col) override { Add("AfterEdit", row, col, "cell " + g_.GetCellText(row, col)); }
  void OnGridFinishEdit(int32_t row, int32_t col) override { Add("FinishEdit", row, col); }
  void OnGridEditError(int32_t row, int32_t col, const std::string& message) override { Add("EditError", row, col, message); }
  void OnGridClick(int32_t row, int32_t col) override { Add("Click", row, col); }
  void OnGridRButtonDown(uint32_t flags, int32_t x, int32_t y, int32_t* cancel) override {
    log.push_back("RButtonDown " + std::to_string(flags) + " " + std::to_string(x) + " " + std::to_string(y));
    *cancel = 1;  // read by nobody
  }
  static std::vector<int32_t> Events() {
    return {editors::kGridStartEdit, editors::kGridEditError,  editors::kGridValidateEdit, editors::kGridEndEdit,
            editors::kGridClick,     editors::kGridAfterEdit, editors::kGridRButtonDown,  editors::kGridFinishEdit};
  }
  std::vector<std::string> log;
  int32_t validateAnswer = 0;

 private:
  void Add(const char* name, int32_t row, int32_t col, const std::string& more = {}) {
    log.push_back(std::string(name) + " " + std::to_string(row) + " " + std::to_string(col) +
                  (more.empty() ? "" : " " + more));
  }
  CLattix4ctrl1& g_;
};

using uitest::Settle;

class GridWrapper : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryStore::SetPathOverride(tmp_.Path() + "/classes.reg");
    char resolved[PATH_MAX];
    ASSERT_TRUE(realpath(LATTIX4_LIBRARY, resolved));
    std::string error;
    ASSERT_EQ(RegisterServer(cp932::FromUtf8OrThrow(resolved), false, &error), S_OK) << error;
    frame_ = new wxFrame(nullptr, wxID_ANY, "screen", wxPoint(0, 0), wxSize(640, 400));
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    RegistryStore::SetPathOverride("");
  }
  CLattix4ctrl1* MakeGrid(const std::string& stored = {}) {
    auto* g = new CLattix4ctrl1;
    std::string error;
    EXPECT_TRUE(g->Create(frame_, CLattix4ctrl1::kScreenGridId, wxPoint(0, 0), wxSize(600, 360), stored, &error)) << error;
    return g;
  }
  // The screens' common set-up, with n objects shown.
  static void SetupGrid(CLattix4ctrl1& g, int n) {
    g.SetCols(4);
    g.SetRows(n + 2);
    g.SetFillSpace(1);
    g.SetAllowUserResize(3);
    g.SetDefaultFontName("ＭＳ Ｐゴシック");
    g.SetDefaultFontSize(10);
    g.SetHeaderFontSize(10);
    g.SetHeaderRows(1);
    g.SetHeaderCols(1);
    g.SetHeaderBackColor(0xC0C0C0);
    g.SetShowUnderLine(1);
    g.SetEditable(19);
    const char* titles[] = {"No", "物理名", "論理名", "備考"};
    for (int c = 0; c < 4; ++c) {
      g.SetCellText(0, c, titles[c]);
      g.SetCellAlignment(0, c, 1);
    }
    for (int r = 1; r <= n; ++r) {
      g.SetCellText(r, 0, std::to_string(r));
      g.SetCellText(r, 1, "TBL_" + std::to_string(r));
      g.SetCellText(r, 2, "表" + std::to_string(r));
      g.SetRowLongData(r, 1000 + r);
    }
    g.SetRowLongData(n + 1, 0);
  }
  testsupport::TempFolder tmp_;
  wxFrame* frame_ = nullptr;
};

TEST_F(GridWrapper, CommonSetUpThroughTheWrapper) {
  CLattix4ctrl1* g = MakeGrid();
  ASSERT_TRUE(g->HasControl());
  ASSERT_NE(g->ControlWindow(), nullptr);
  EXPECT_EQ(g->ControlWindow()->GetId(), CLattix4ctrl1::kScreenGridId);
  SetupGrid(*g, 3);
  EXPECT_EQ(g->GetRows(), 5);
  EXPECT_EQ(g->GetCols(), 4);
  EXPECT_EQ(g->GetCellText(2, 2), "表2");
  EXPECT_EQ(g->GetCellText(4, 1), "");  // the trailing empty row
  EXPECT_EQ(g->GetRowLongData(3), 1003);
  EXPECT_EQ(g->GetRowLongData(4), 0);
  Variant back;
  ASSERT_EQ(InvokeGet(g->Dispatch(), 10, {}, back), S_OK);
  EXPECT_EQ(back.ulVal, 0xC0C0C0u);
  Variant face;
  ASSERT_EQ(InvokeGet(g->Dispatch(), 70, {}, face), S_OK);
  EXPECT_EQ(BstrView(face.bstrVal), u"ＭＳ Ｐゴシック");
  // Row 0 and column 0 are header cells: current is the first body cell.
  g->SelectCell(2, 1);
  EXPECT_EQ(g->GetRow(), 2);
  int32_t r1 = -1, c1 = -1, r2 = -1, c2 = -1, kind = -1;
  g->GetSelectedAreas(&r1, &c1, &r2, &c2, &kind);
  EXPECT_EQ((std::vector<int32_t>{r1, c1, r2, c2, kind}), (std::vector<int32_t>{2, 1, 2, 1, 0}));
}

TEST_F(GridWrapper, TheGridsOwnRulesHoldThroughTheWrapper) {
  CLattix4ctrl1* g = MakeGrid();
  SetupGrid(*g, 30);
  g->SelectCell(2, 1);
  // Jump scrolls without moving the current cell.
  g->Jump(28, 1, 1);
  EXPECT_EQ(g->GetRow(), 2);
  EXPECT_EQ(g->GetCol(), 1);
  // A check-box put leaves the cell's text as it was.
  g->SetCellType(3, 3, 3);
  g->SetCellText(3, 3, "memo");
  g->SetCellCheckBox(3, 3, 1);
  EXPECT_EQ(g->GetCellCheckBox(3, 3), 1);
  EXPECT_EQ(g->GetCellText(3, 3), "memo");
}

TEST_F(GridWrapper, EventsReachOnlyTheBoundHandlersAndCancelFlowsBack) {
  CLattix4ctrl1* g = MakeGrid();
  SetupGrid(*g, 3);
  g->SetMultiSelect(1);
  Handler h;
  g->BindEvents(&h, {editors::kGridAfterCurChange, editors::kGridDeleteKey});
  g->SelectCell(2, 1);
  EXPECT_EQ(h.moves, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
  EXPECT_EQ(h.before, 0);  // not bound
  // The Delete key over (1,1)-(1,3): the handler keeps column 2.
  ASSERT_EQ(InvokeMethod(g->Dispatch(), 145, {Variant::Long(1), Variant::Long(1), Variant::Long(1), Variant::Long(3),
                                              Variant::Long(1)}),
            S_OK);
  wxKeyEvent del(wxEVT_KEY_DOWN);
  del.m_keyCode = WXK_DELETE;
  del.SetEventObject(g->ControlWindow());
  g->ControlWindow()->GetEventHandler()->ProcessEvent(del);
  wxKeyEvent up(wxEVT_KEY_UP);
  up.m_keyCode = WXK_DELETE;
  g->ControlWindow()->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(h.deletes.size(), 3u);
  EXPECT_EQ(g->GetCellText(1, 1), "");
  EXPECT_EQ(g->GetCellText(1, 2), "表1");
  const size_t heard = h.moves.size();
  g->BindEvents(nullptr, {});
  g->SelectCell(3, 1);
  EXPECT_EQ(h.moves.size(), heard);
}

TEST_F(GridWrapper, CreatesFromAStoredPropertySet) {
  // A stored set made by another grid: 5 rows, one header row.
  CLattix4ctrl1* first = MakeGrid();
  first->SetRows(5);
  first->SetHeaderRows(1);
  ComPtr<IPersistStreamInit> p;
  ComPtr<IDispatch>(first->Dispatch()).As(IID_IPersistStreamInit, p);
  ComPtr<MemoryStream> s = MemoryStream::Create();
  ASSERT_EQ(p->Save(s.Get(), true), S_OK);
  CLattix4ctrl1* second = MakeGrid(s->Bytes());
  EXPECT_EQ(second->GetRows(), 5);
  EXPECT_EQ(second->GetRow(), 1);
}

TEST_F(GridWrapper, AnUnregisteredGridFailsNamingItsClassId) {
  RegistryStore::SetPathOverride(tmp_.Path() + "/empty.reg");
  auto* g = new CLattix4ctrl1;
  std::string error;
  EXPECT_FALSE(g->Create(frame_, CLattix4ctrl1::kDialogGridId, wxPoint(0, 0), wxSize(100, 100), {}, &error));
  EXPECT_FALSE(g->HasControl());
  EXPECT_NE(error.find("{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}"), std::string::npos);
  // Calls on a wrapper without a grid do nothing.
  g->SetRows(3);
  EXPECT_EQ(g->GetRows(), 0);
}

// Cells of 80 x 24 pixels (the last column fills the rest): a user's
// pointer and keys go through the X server to the control's window.
class UserInput : public GridWrapper {
 protected:
  void SetUp() override {
    GridWrapper::SetUp();
    g = MakeGrid();
    SetupGrid(*g, 3);
    g->SetEditable(0x1F);
    for (int c = 0; c < 4; ++c) g->SetColPixels(c, 80);
    for (int r = 0; r < 5; ++r) ASSERT_EQ(InvokePut(g->Dispatch(), 140, {Variant::Long(r)}, Variant::Long(24)), S_OK);
    frame_->Raise();
    Settle();
    // A new frame may still be on its way to the screen: clicks sent
    // before it stands there land nowhere.
    for (int i = 0; i < 100 && !g->ControlWindow()->IsShownOnScreen(); ++i) Settle(1);
    g->ControlWindow()->SetFocus();
    Settle();
  }
  // The middle of a cell, in the control window's own coordinates.
  static wxPoint Middle(int row, int col) { return wxPoint(80 * col + 40, 24 * row + 12); }
  void Click(const wxPoint& at, int button = wxMOUSE_BTN_LEFT) {
    sim.MouseMove(g->ControlWindow()->ClientToScreen(at));
    Settle(5);
    sim.MouseClick(button);
    Settle();
  }
  void Type(const char* text) {
    sim.Text(text);
    Settle();
  }
  void Key(int key) {
    sim.Char(key);
    Settle();
  }
  CLattix4ctrl1* g = nullptr;
  wxUIActionSimulator sim;
};

TEST_F(UserInput, AnEditReachesTheScreenInOrderAroundTheStore) {
  Recorder r(*g);
  g->BindEvents(&r, Recorder::Events());
  Click(Middle(1, 2));
  ASSERT_EQ(g->GetRow(), 1);
  ASSERT_EQ(g->GetCol(), 2);
  Type("x");
  Key(WXK_RETURN);
  EXPECT_EQ(g->GetCellText(1, 2), "x");
  EXPECT_EQ(r.log, (std::vector<std::string>{"Click 1 2", "StartEdit 1 2", "ValidateEdit 1 2 x",
                                             "EndEdit 1 2 x, cell 表1", "AfterEdit 1 2 cell x", "FinishEdit 1 2"}));
  g->BindEvents(nullptr, {});
}

// A screen that writes 1 back into OnValidateEdit's flag keeps the old
// text and the editor open; a right click then neither moves nor reaches
// the screen. Once the edit ends, a right click is a left click first and
// the right-button event last, once.
TEST_F(UserInput, ARefusedValueKeepsTheEditorAndARightClickWaitsForIt) {
  Recorder r(*g);
  r.validateAnswer = 1;
  g->BindEvents(&r, Recorder::Events());
  Click(Middle(2, 2));
  Type("y");
  Key(WXK_RETURN);
  EXPECT_EQ(g->GetCellText(2, 2), "表2");
  EXPECT_EQ(r.log, (std::vector<std::string>{"Click 2 2", "StartEdit 2 2", "ValidateEdit 2 2 y"}));
  r.log.clear();
  Click(Middle(3, 1), wxMOUSE_BTN_RIGHT);
  EXPECT_EQ(r.log, (std::vector<std::string>{"ValidateEdit 2 2 y"}));
  EXPECT_EQ(g->GetRow(), 2);
  EXPECT_EQ(g->GetCol(), 2);
  r.log.clear();
  Key(WXK_ESCAPE);
  EXPECT_EQ(r.log, (std::vector<std::string>{"FinishEdit 2 2"}));
  EXPECT_EQ(g->GetCellText(2, 2), "表2");
  r.log.clear();
  // Elsewhere than the last press: the same place within the double-click
  // time would be a double click.
  const wxPoint at = Middle(1, 1);
  Click(at, wxMOUSE_BTN_RIGHT);
  EXPECT_EQ(r.log, (std::vector<std::string>{
                       "Click 1 1", "RButtonDown 2 " + std::to_string(at.x) + " " + std::to_string(at.y)}));
  EXPECT_EQ(g->GetRow(), 1);
  EXPECT_EQ(g->GetCol(), 1);
  g->BindEvents(nullptr, {});
}

// The control's window is the grid's own window: its resize cursor,
// mouse capture and the application-wide key filter work in a host too.
TEST_F(UserInput, AHeaderBorderShowsTheResizeCursorAndDragsToANewWidth) {
  wxWindow* w = g->ControlWindow();
  // Inside the 3 pixels left of the line after column 1 (80 pixels wide,
  // after the outer border and column 0 with its line).
  const wxPoint border = w->ClientToScreen(wxPoint(161, 12));
  sim.MouseMove(border);
  Settle(10);
  EXPECT_TRUE(w->GetCursor().IsOk());
  uitest::DragBy(sim, border, wxPoint(30, 0));
  Variant width;
  ASSERT_EQ(InvokeGet(g->Dispatch(), 141, {Variant::Long(1)}, width), S_OK);
  EXPECT_NEAR(width.lVal, 110, 2);  // as far as the press was from the line
  sim.MouseMove(w->ClientToScreen(Middle(2, 2)));
  Settle(10);
  EXPECT_FALSE(w->GetCursor().IsOk());
}

}  // namespace
