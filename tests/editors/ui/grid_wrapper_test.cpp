// The grid wrapper as the screens use it: the control created by class id
// through the class registry inside a host window, the screens' common
// set-up through the wrapper's methods, its event sink and the points where
// the grid's own rules hold.
#include <limits.h>
#include <stdlib.h>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "editors/grid_wrapper.h"
#include "platform/com_persist.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"
#include "tests/grid/wx/grid_wx_env.h"
#include "tests/test_support.h"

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

}  // namespace
