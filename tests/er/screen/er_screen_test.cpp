// The diagram screen's behaviour without a window: zoom, fit all, zoom to
// an area, scroll bars and scroll codes, cursor and context-menu rules,
// table and text insertion, the relation-symbol toggle, saving, copy and
// paste through a host that records what the window would be asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "er/er_commands.h"
#include "er/screen/er_diagram_document.h"
#include "er/screen/er_screen_controller.h"
#include "tests/app/fake_shell_services.h"
#include "platform/prompts_scripted.h"
#include "tests/er/er_fixture.h"
#include "tests/er/screen/fake_er_screen_host.h"

namespace {

using FakeHost = FakeErScreenHost;

// A canvas whose every line measures the same.
class FixedMeasure : public RecordingCanvas {
 public:
  CZSize MeasureLine(const std::string&, const CZFontSpec&) override { return size; }
  CZSize size{131, 19};
};

// Grid(10, 120, 0, 5, 5) means a grid step of 10, a table width of 120, no measuring and text
// offsets of 5; the expected numbers below rest on these and on the fake host's 800 x 600 view.
class ErScreenControllerTest : public ertest::ErFixture {
 protected:
  ErScreenControllerTest() : ErFixture(Grid(10, 120, 0, 5, 5)) {
    node.SetName("ER");
    doc.AttachNode(&node, &models, "/nonexistent");
    controller = std::make_unique<ErScreenController>(doc, host, &services);
    controller->GetContext().SetCanvas(&canvas);
  }
  CZEREntityArray& Model() { return *doc.GetModel(); }
  // A framed, filled rectangle figure from (x1, y1) to (x2, y2).
  CZEntity* Rect(int x1, int y1, int x2, int y2) {
    // The figure is put together as a drawing tool would hold it, two corner points and the
    // created mark, and then cloned into the diagram. The caller gets the clone; the local tool
    // ends with this call.
    CZEntity tool;
    tool.Create(IDA_ER_FIGRCT_SOL);
    CZPosArray* p = tool.GetPoints();
    p->AddPos(x1, y1);
    p->AddPos(x2, y2);
    tool.GetBasic()->created = 1;
    return Model().CloneEntity(&tool, 0);
  }

  CZVRKNode node;
  CZEntAryList models;
  CZDspERDrowDoc doc;
  FakeHost host;
  FakeShellServices services;
  std::unique_ptr<ErScreenController> controller;
};

// A step is 0.05 and the result is held at 0.25: 0.27 would go to 0.22 and is raised to the limit,
// while 1.0 goes to 0.95.
TEST_F(ErScreenControllerTest, ZoomingOutStopsAtAQuarter) {
  struct Case {
    double from, expected;
  } cases[] = {{0.27, 0.25}, {0.25, 0.25}, {1.0, 0.95}};
  for (const Case& c : cases) {
    controller->SetZoom(c.from);
    controller->RunCommand(IDA_ER_ZOOMOT);
    EXPECT_DOUBLE_EQ(controller->GetZoom(), c.expected) << c.from;
  }
}

TEST_F(ErScreenControllerTest, PresetsZoomAboutTheWindowCentre) {
  controller->SetZoom(1.0);
  controller->SetOrigin(0, 0);
  controller->RunCommand(ID_POPER_ZOOM_50);
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 0.5);
  // The point in the middle of the window stays put. At zoom 1 that is (400, 300); at 0.5 the
  // window shows 1600 x 1200, so the origin is 400 - 800 = -400 and 300 - 600 = -300.
  EXPECT_EQ(controller->GetOrigin().x, -400);
  EXPECT_EQ(controller->GetOrigin().y, -300);
  // The slider's position in percent; without a slider nothing happens.
  controller->RunCommand(IDA_ER_ZOOM_SLID);
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 0.5);
  host.slider = 200;
  controller->RunCommand(IDA_ER_ZOOM_SLID);
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 2.0);
}

// The elements themselves move, not just the view: the figure goes by -90 on both axes and keeps
// its width of 200, so its right edge lands at 210. The modified flag is cleared first so that a
// mark left by the move would show.
TEST_F(ErScreenControllerTest, FitAllMovesTheDiagramToOneGridUnitWithoutMarkingIt) {
  Rect(100, 100, 300, 200);
  Model().SetModified(0);
  controller->SetZoom(0.5);
  controller->SetOrigin(33, 44);
  controller->RunCommand(IDA_ER_ZOOMAL);
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 1.0);
  CZPoint tl, br;
  ASSERT_TRUE(Model().GetBoundRect(tl, br));
  EXPECT_EQ(tl.x, 10);
  EXPECT_EQ(tl.y, 10);
  EXPECT_EQ(br.x, 210);
  EXPECT_EQ(controller->GetOrigin().x, 0);
  EXPECT_EQ(controller->GetOrigin().y, 0);
  EXPECT_EQ(Model().GetModified(), 0);
}

TEST_F(ErScreenControllerTest, FitAllOfAnEmptyDiagramChangesNothing) {
  controller->SetZoom(0.5);
  controller->SetOrigin(33, 44);
  controller->FitAll();
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 0.5);
  EXPECT_EQ(controller->GetOrigin().x, 33);
}

TEST_F(ErScreenControllerTest, ZoomToAnAreaHasNoUpperBoundAndEndsTheTool) {
  host.view = {1000, 500};
  controller->RunCommand(ID_POPER_ZOOM_AREA);
  ASSERT_EQ(controller->GetToolType(), kEntTmpRect);
  controller->OnLButtonDown(100, 100, kMkLButton);
  controller->OnMouseMove(150, 120, kMkLButton);
  controller->OnLButtonUp(150, 120, 0);
  // The area is 50 x 20 in a 1000 x 500 view. The ratios are 20 across and 25 down, and the
  // smaller is taken so that the whole area shows; its top left corner becomes the origin.
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 20.0);
  EXPECT_EQ(controller->GetOrigin().x, 100);
  EXPECT_EQ(controller->GetOrigin().y, 100);
  EXPECT_EQ(controller->GetToolType(), kEntNone);

  // A degenerate area only ends the tool.
  controller->RunCommand(ID_POPER_ZOOM_AREA);
  // Press and release on one point give an area without width or height, from which no ratio can
  // be formed; the zoom stays at the 20 reached before.
  controller->OnLButtonDown(10, 10, kMkLButton);
  controller->OnLButtonUp(10, 10, 0);
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 20.0);
  EXPECT_EQ(controller->GetToolType(), kEntNone);
}

TEST_F(ErScreenControllerTest, ScrollBarsCoverTheDiagramAndTheShownPart) {
  Rect(100, 100, 300, 200);
  controller->SetZoom(1.0);
  controller->SetOrigin(0, 0);
  controller->UpdateScrollBars();
  // The figure lies wholly inside the shown part, so the range is the shown part alone, 0 to 800
  // across and 0 to 600 down, with the view size as the page.
  EXPECT_EQ(host.hbar, (ErScrollAxis{0, 800, 800, 0}));
  EXPECT_EQ(host.vbar, (ErScrollAxis{0, 600, 600, 0}));

  // A line down at the end still moves by one grid unit and widens the range.
  controller->OnScroll(false, ErScrollCode::kLineDown);
  EXPECT_EQ(controller->GetOrigin().y, 10);
  EXPECT_EQ(host.vbar, (ErScrollAxis{10, 610, 600, 10}));
  struct Case {
    ErScrollCode code;
    int thumb, expected;
  } cases[] = {{ErScrollCode::kLineUp, 0, 0},   {ErScrollCode::kPageDown, 0, 50}, {ErScrollCode::kPageUp, 0, 0},
               {ErScrollCode::kThumb, 77, 77},  {ErScrollCode::kTop, 0, 67},     {ErScrollCode::kOther, 0, 67}};
  // Each code starts where the last one left the origin, so the order of the cases matters: a line
  // up from 10 is 0, a page of 50 down and up gives 50 and 0, the thumb sets 77 outright. kTop
  // goes up just one line, to 67, and kOther leaves it there.
  for (const Case& c : cases) {
    controller->OnScroll(false, c.code, c.thumb);
    EXPECT_EQ(controller->GetOrigin().y, c.expected) << int(c.code);
  }
  // The wheel: a notch pages by five grid units; Shift pages sideways; Ctrl
  // zooms.
  controller->OnWheel(false, false, false);
  EXPECT_EQ(controller->GetOrigin().y, 117);
  controller->OnWheel(true, false, true);
  EXPECT_EQ(controller->GetOrigin().x, -50);
  controller->OnWheel(true, true, false);
  EXPECT_DOUBLE_EQ(controller->GetZoom(), 1.05);
}

// The number is the submenu asked of the window: 0 with nothing selected, 2 for one figure, 3 for
// two. The click at (14, 15) lies on the first figure in each case, yet the first case gives 0: a
// right click does not select what is under it.
TEST_F(ErScreenControllerTest, ContextMenuFollowsTheSelection) {
  CZEntity* a = Rect(0, 0, 50, 50);
  CZEntity* b = Rect(100, 0, 150, 50);
  struct Case {
    std::vector<CZEntity*> selected;
    CZEntity* current;
    int expected;
  } cases[] = {{{}, nullptr, 0}, {{a}, a, 2}, {{a, b}, a, 3}};
  for (const Case& c : cases) {
    Model().DeselectAll();
    for (CZEntity* e : c.selected) Model().Select(e);
    Model().SetCurrent(c.current);
    host.menus.clear();
    controller->OnRButtonDown(14, 15);
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus[0], c.expected);
  }
  // The right click's point on the nearer grid point, the larger at a half.
  EXPECT_EQ(controller->GetInsertPoint().x, 10);
  EXPECT_EQ(controller->GetInsertPoint().y, 20);
}

TEST_F(ErScreenControllerTest, ContextMenuOfARelationIsTheSelectedOne) {
  CZVRKTable* d1 = AddDef(11, "A", {{"X", 1}});
  CZVRKTable* d2 = AddDef(12, "B", {{"Y", 1}});
  CZEntity* t1 = AddTableAt(Model(), d1, 0, 0);
  CZEntity* t2 = AddTableAt(Model(), d2, 300, 0);
  CZEntity* rel = Relate(Model(), t1, 0, t2, 0);
  Model().Select(rel);
  Model().SetCurrent(rel);
  controller->OnRButtonDown(500, 500);
  EXPECT_EQ(host.menus.back(), 1);
}

// The cases fix which rule wins. A drawing tool gives 2 even over an element, and Ctrl with a
// selection gives 6 even over empty ground. Shift gives 5 over a selected element that is not the
// current one, and 4 over the current or an unselected one.
TEST_F(ErScreenControllerTest, CursorRules) {
  CZEntity* a = Rect(0, 0, 100, 100);
  CZEntity* b = Rect(200, 0, 300, 100);
  struct Case {
    const char* name;
    std::vector<CZEntity*> selected;
    CZEntity* current;
    int x, y;
    unsigned keys;
    CZPoint delta;
    int tool;
    int expected;
  } cases[] = {
      {"nothing under the mouse", {}, nullptr, 500, 500, 0, {0, 0}, kEntNone, 0},
      {"an element", {}, nullptr, 50, 50, 0, {0, 0}, kEntNone, 3},
      {"drawing tool", {}, nullptr, 50, 50, 0, {0, 0}, kEntRect, 2},
      {"dragging the selection", {a}, a, 50, 50, kMkLButton, {10, 0}, kEntNone, 3},
      {"copy-dragging", {a}, a, 50, 50, kMkLButton | kMkControl, {10, 0}, kEntNone, 6},
      {"shift over the selected current", {a}, a, 50, 50, kMkShift, {0, 0}, kEntNone, 4},
      {"shift over a selected other", {a, b}, a, 250, 50, kMkShift, {0, 0}, kEntNone, 5},
      {"shift over an unselected other", {a}, a, 250, 50, kMkShift, {0, 0}, kEntNone, 4},
      {"ctrl with a selection", {a}, a, 500, 500, kMkControl, {0, 0}, kEntNone, 6},
      {"over the current", {a}, a, 50, 50, 0, {0, 0}, kEntNone, 3},
  };
  // Selection, current element and tool are set afresh for every case, so the cases do not depend
  // on their order. Without the explicit reset the drawing-tool case would leave its tool behind
  // for the next.
  for (const Case& c : cases) {
    Model().DeselectAll();
    for (CZEntity* e : c.selected) Model().Select(e);
    Model().SetCurrent(c.current);
    if (c.tool == kEntNone) {
      controller->GetTool().Reset();
    } else {
      controller->GetTool().Create(c.tool);
    }
    CZERMouseEvent e = Event(c.x, c.y, c.keys);
    e.delta = c.delta;
    controller->UpdateCursor(-1, e);
    EXPECT_EQ(controller->GetCursorType(), c.expected) << c.name;
  }
}

TEST_F(ErScreenControllerTest, ToolsEmptyTheSelectionExceptTheZoomArea) {
  CZEntity* a = Rect(0, 0, 100, 100);
  for (int command : {IDA_ER_RELADD, IDA_ER_FIGLIN, IDA_ER_FIGRCT, ID_POPER_ZOOM_AREA}) {
    Model().Select(a);
    controller->RunCommand(command);
    EXPECT_EQ(Model().HasSelection(), command == ID_POPER_ZOOM_AREA ? 1 : 0) << command;
  }
}

TEST_F(ErScreenControllerTest, TablesStandInOneRowFromTheInsertionPoint) {
  CZVRKTable* d1 = AddDef(11, "A", {{"X", 1}});
  CZVRKTable* d2 = AddDef(12, "B", {{"Y", 1}});
  host.chosen = {d1, d2};
  controller->SetInsertPoint(100, 60);
  controller->RunCommand(ID_POPER_TBLADD);
  ASSERT_EQ(Model().GetSize(), 2);
  EXPECT_EQ(Model().GetAt(0)->GetPoints()->GetPos(0).x, 100);
  // The second table starts 170 further right: the first is 130 wide (table width 120 plus an
  // offset of 5 on each side) and the gap is 40.
  EXPECT_EQ(Model().GetAt(1)->GetPoints()->GetPos(0).x, 270);
  EXPECT_EQ(Model().GetAt(1)->GetPoints()->GetPos(0).y, 60);
  EXPECT_EQ(Model().GetSelection()->GetSize(), 2);
  EXPECT_EQ(node.GetModified(), 1);
}

TEST_F(ErScreenControllerTest, TableDialogWithoutTablesOnlyEmptiesTheSelection) {
  CZEntity* a = Rect(0, 0, 100, 100);
  Model().Select(a);
  node.SetModified(0);
  host.chosen = {};
  controller->RunCommand(ID_POPER_TBLADD);
  EXPECT_EQ(Model().HasSelection(), 0);
  EXPECT_EQ(node.GetModified(), 0);
  // Cancel leaves even the selection.
  Model().Select(a);
  host.chooseOk = false;
  controller->RunCommand(ID_POPER_TBLADD);
  EXPECT_EQ(Model().HasSelection(), 1);
}

TEST_F(ErScreenControllerTest, TextFrameIsTheTextInWholeGridUnitsAtAnyZoom) {
  FixedMeasure measure;
  controller->GetContext().SetCanvas(&measure);
  const CZEntPropData style;
  // 121 x 9 measured, with offsets of 5 on each side 131 x 19: 140 x 20.
  measure.size = {121, 9};
  EXPECT_EQ(controller->TextFrameSize("x", &style).cx, 140);
  EXPECT_EQ(controller->TextFrameSize("x", &style).cy, 20);
  // At zoom 2 the device size 262 x 38 is halved before the grid step.
  controller->SetZoom(2.0);
  // The offsets are added in device pixels and not scaled: 252 + 10 = 262 and 28 + 10 = 38. Scaled
  // by the zoom they would make the height 48, halved 24, and the frame 30 high instead of 20.
  measure.size = {252, 28};
  EXPECT_EQ(controller->TextFrameSize("x", &style).cx, 140);
  EXPECT_EQ(controller->TextFrameSize("x", &style).cy, 20);
}

// The fake property dialog answers false by default, yet the text stays in the diagram, selected
// and current: a dialog left without OK does not take the insertion back.
TEST_F(ErScreenControllerTest, TextCommandPlacesASelectedTextAtTheInsertionPointAndOpensItsProperties) {
  controller->SetInsertPoint(40, 30);
  controller->RunCommand(ID_POPER_FIGTXT_RECT);
  ASSERT_EQ(Model().GetSize(), 1);
  CZEntity* text = Model().GetAt(0);
  ASSERT_NE(text->GetFigText(), nullptr);
  EXPECT_EQ(text->GetFigText()->text, ErScreenController::kNewText);
  EXPECT_EQ(text->GetFigText()->kind, 1);
  EXPECT_EQ(text->GetPoints()->GetPos(0).x, 40);
  EXPECT_EQ(Model().GetCurrent(), text);
  EXPECT_EQ(text->GetEditState(), 1);
  EXPECT_EQ(host.propertyRuns, 1);
  EXPECT_EQ(controller->GetToolType(), kEntNone);
}

TEST_F(ErScreenControllerTest, RelationSymbolsToggleAndMarkDiagramAndNode) {
  Model().SetModified(0);
  node.SetModified(0);
  CommandState state;
  ASSERT_TRUE(controller->QueryCommand(IDA_ER_RELPROP_DISP, state));
  EXPECT_FALSE(state.checked);
  controller->RunCommand(IDA_ER_RELPROP_DISP);
  controller->QueryCommand(IDA_ER_RELPROP_DISP, state);
  EXPECT_TRUE(state.checked);
  EXPECT_EQ(Model().GetModified(), 1);
  EXPECT_EQ(node.GetModified(), 1);
  // The menu's "表示" is the same toggle; "非表示" only hides.
  controller->RunCommand(ID_POPER_RELINFO_DISP);
  // The first command had turned the display on, so the toggle turns it off; hiding what is
  // already hidden keeps 0.
  EXPECT_EQ(doc.GetRelInfoDisp(), 0);
  controller->RunCommand(ID_POPER_RELINFO_HIDE);
  EXPECT_EQ(doc.GetRelInfoDisp(), 0);
}

TEST_F(ErScreenControllerTest, FixedVersionGreysTheEditingCommandsAndRefusesDeleteAndPaste) {
  CZEntity* a = Rect(0, 0, 100, 100);
  Model().Select(a);
  // Copied before the version is fixed, so that the clipboard holds a figure and the paste below
  // has something to refuse.
  controller->CopyToClipboard();
  services.versionFixed = 1;
  for (int id : {IDA_ER_TBLADD_T, IDA_ER_RELADD, IDA_ER_ENTDEL, IDA_ER_FIGLIN, IDA_ER_FIGRCT, IDA_ER_FIGSOL,
                 IDA_ER_FIGRCT_SOL, IDA_ER_FIGPOL, IDA_ER_FIGTXT_T, IDA_ER_FIGTXT_RECT_T, IDA_ER_FIGTXT_BK_T,
                 IDA_ER_FIGTXT_RECBK_T, IDA_ER_ENTCOPY, IDA_ER_ENTPASTE}) {
    CommandState state;
    ASSERT_TRUE(controller->QueryCommand(id, state)) << id;
    EXPECT_FALSE(state.enabled) << id;
  }
  CommandState state;
  controller->QueryCommand(IDA_ER_ENTITY_PROP, state);
  EXPECT_TRUE(state.enabled);
  controller->QueryCommand(IDA_GRID_OUT, state);
  EXPECT_FALSE(state.enabled);
  controller->OnKeyUp(ErKey::kC);
  controller->OnKeyDown(ErKey::kDelete, false);
  controller->OnKeyDown(ErKey::kV, true);
  EXPECT_EQ(Model().GetSize(), 1);
}

TEST_F(ErScreenControllerTest, HeldCtrlCCopiesOnceAndPasteLandsCentredOnTheGrid) {
  Rect(0, 0, 100, 100);
  Model().Select(Model().GetAt(0));
  controller->OnKeyDown(ErKey::kControl, true);
  controller->OnKeyDown(ErKey::kC, true);
  // A second key down without a key up between is what auto-repeat sends for a held key; it must
  // not write the clipboard again.
  controller->OnKeyDown(ErKey::kC, true);
  EXPECT_EQ(host.puts, 1);
  controller->OnKeyUp(ErKey::kC);
  controller->OnKeyDown(ErKey::kC, true);
  EXPECT_EQ(host.puts, 2);

  // Scrolled away: the copy lands centred in the window, on the grid.
  controller->SetOrigin(1000, 2000);
  controller->OnKeyUp(ErKey::kC);
  controller->OnKeyDown(ErKey::kV, true);
  ASSERT_EQ(Model().GetSize(), 2);
  CZPoint tl, br;
  Model().GetAt(1)->GetBoundRect(tl, br);
  // Centre (50, 50) to the window's (1400, 2300): -1350 and -2250, snapped
  // toward zero by the grid formula to -1340 and -2240.
  EXPECT_EQ(tl.x, 1340);
  EXPECT_EQ(tl.y, 2240);
  EXPECT_EQ(Model().IsSelected(Model().GetAt(1)), 1);
  EXPECT_EQ(node.GetModified(), 1);
  // A second paste lies on the first.
  controller->OnKeyUp(ErKey::kV);
  // Clipboard and window have not changed, so the same shift is worked out again; what already
  // lies at that place is not taken into account.
  controller->OnKeyDown(ErKey::kV, true);
  ASSERT_EQ(Model().GetSize(), 3);
  CZPoint tl2, br2;
  Model().GetAt(2)->GetBoundRect(tl2, br2);
  EXPECT_EQ(tl2.x, tl.x);
  EXPECT_EQ(tl2.y, tl.y);
}

// The latch is for a held key: a copy or paste by the ribbon or the menu
// leaves the next Ctrl+C and Ctrl+V free.
TEST_F(ErScreenControllerTest, CtrlCAndCtrlVActAfterACopyOrPasteByCommand) {
  Model().Select(Rect(0, 0, 100, 100));
  for (int command : {IDA_ER_ENTCOPY, IDA_ER_ENTPASTE}) {
    ASSERT_TRUE(controller->RunCommand(command));
    // Read after the command, since a paste has already added an element. In the paste round the
    // size then grows by two, once by the command and once by Ctrl+V; in the copy round only
    // Ctrl+V adds one.
    const int puts = host.puts, size = Model().GetSize();
    controller->OnKeyDown(ErKey::kC, true);
    EXPECT_EQ(host.puts, puts + 1) << command;
    controller->OnKeyUp(ErKey::kC);
    ASSERT_TRUE(controller->RunCommand(command));
    controller->OnKeyDown(ErKey::kV, true);
    EXPECT_EQ(Model().GetSize(), size + (command == IDA_ER_ENTPASTE ? 2 : 1)) << command;
    controller->OnKeyUp(ErKey::kV);
  }
}

// A key released while another window had the keyboard never reaches the
// screen: losing the keyboard releases what the screen holds as down.
TEST_F(ErScreenControllerTest, LosingTheKeyboardReleasesTheKeysHeld) {
  // The figure stands away from the origin and no mouse event is sent, so once Ctrl is released
  // the cursor falls to 0, for empty ground, and not to 3, for an element.
  Model().Select(Rect(200, 200, 300, 300));
  controller->OnKeyDown(ErKey::kControl, true);
  controller->OnKeyDown(ErKey::kC, true);
  ASSERT_EQ(host.puts, 1);
  // Ctrl over nothing with a selection: the copy cursor.
  EXPECT_EQ(controller->GetCursorType(), 6);
  controller->OnFocusLost();
  EXPECT_EQ(controller->GetCursorType(), 0);
  // No key up for C came in between: if losing the keyboard did not release it, this would pass
  // for a repeat and the count would stay at 1.
  controller->OnKeyDown(ErKey::kC, true);
  EXPECT_EQ(host.puts, 2);
}

// A release or a drag whose press went to another window (the double click
// that closed the table dialog) neither clicks nor drops here.
TEST_F(ErScreenControllerTest, AReleaseWhosePressWasElsewhereNeitherSelectsNorMoves) {
  CZEntity* a = Rect(100, 100, 200, 200);
  CZEntity* b = Rect(400, 100, 500, 200);
  struct Case {
    const char* what;
    CZPoint move;  // (0, 0): no move before the release
    CZPoint release;
  } cases[] = {{"release on nothing", {0, 0}, {700, 500}},
               {"release on another element", {0, 0}, {450, 150}},
               {"drag and release", {700, 460}, {700, 460}}};
  for (const Case& c : cases) {
    // A click selects a; the next press lands in a dialog.
    controller->OnLButtonDown(150, 150, kMkLButton);
    controller->OnLButtonUp(150, 150, 0);
    ASSERT_EQ(Model().IsSelected(a), 1) << c.what;
    // The button is reported as held although the screen saw no press for it. Only x tells a move
    // from none, so a case with a move needs an x other than 0.
    if (c.move.x) controller->OnMouseMove(c.move.x, c.move.y, kMkLButton);
    controller->OnLButtonUp(c.release.x, c.release.y, 0);
    EXPECT_EQ(Model().GetSelection()->GetSize(), 1) << c.what;
    EXPECT_EQ(Model().IsSelected(a), 1) << c.what;
    // Had the drag been taken up, the element would have followed the mouse towards 700; its left
    // edge must still be at 100 and no drag offset may remain.
    EXPECT_EQ(a->GetPoints()->GetPos(0).x, 100) << c.what;
    EXPECT_EQ(controller->GetDragOffset().x, 0) << c.what;
  }
  // A click of its own still selects.
  controller->OnLButtonDown(450, 150, kMkLButton);
  controller->OnLButtonUp(450, 150, 0);
  EXPECT_EQ(Model().IsSelected(b), 1);
  EXPECT_EQ(Model().IsSelected(a), 0);
}

TEST_F(ErScreenControllerTest, ClipboardTextOfAnotherFormPastesNothing) {
  // Three ways to miss: the fake reports an empty clipboard as a failed read, plain text is not
  // XML, and the last is well-formed XML whose XML_FORM is another one.
  for (const char* text : {"", "plain text", "<?xml version=\"1.0\"?><ROOT XML_FORM=\"OTHER\"/>"}) {
    host.clipboard = text;
    EXPECT_EQ(controller->CheckClipboard(nullptr), 0) << text;
    EXPECT_EQ(controller->PasteFromClipboard(), 0);
  }
  EXPECT_EQ(Model().GetSize(), 0);
}

TEST_F(ErScreenControllerTest, SaveKeepsTheScrollOriginAndAFailedSaveLeavesTheView) {
  controller->SetOrigin(123, -45);
  services.saveResult = 1;
  controller->RunCommand(ID_FILE_SAVE);
  controller->RunCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(services.saves, 1);
  EXPECT_EQ(services.savesAs, 1);
  EXPECT_EQ(controller->GetOrigin().x, 123);
  EXPECT_EQ(controller->GetOrigin().y, -45);
  // Refused or failed: nothing is redrawn or moved.
  services.saveResult = 0;
  const int renders = host.renders;
  controller->RunCommand(ID_FILE_SAVE);
  EXPECT_EQ(host.renders, renders);
  EXPECT_EQ(controller->GetOrigin().x, 123);
}

TEST_F(ErScreenControllerTest, ExportOfAnEmptyDiagramSaysSo) {
  ScriptedPrompts prompts;
  controller->RunCommand(IDA_ER_BMP_FILE);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{ErScreenController::kNothingToExport}));
  EXPECT_EQ(host.exports, 0);
  Rect(5, 6, 50, 60);
  controller->RunCommand(IDA_ER_BMP_FILE);
  EXPECT_EQ(host.exports, 1);
  EXPECT_EQ(host.exportedTl.x, 5);
  EXPECT_EQ(host.exportedBr.y, 60);
}

TEST_F(ErScreenControllerTest, FirstHintFitsAndLeavesTheNodeUnmodifiedOtherHintsMarkIt) {
  Rect(100, 100, 300, 200);
  // Set beforehand to show that the first hint clears the mark, even though it also moves the
  // diagram to one grid unit.
  node.SetModified(1);
  controller->OnUpdate(1);
  EXPECT_EQ(node.GetModified(), 0);
  CZPoint tl, br;
  Model().GetBoundRect(tl, br);
  EXPECT_EQ(tl.x, 10);
  for (int hint : {5, 6, 7, 8, 21}) {
    node.SetModified(0);
    controller->OnUpdate(hint);
    EXPECT_EQ(node.GetModified(), 1) << hint;
  }
  node.SetModified(0);
  controller->OnUpdate(0);
  EXPECT_EQ(node.GetModified(), 0);
}

TEST_F(ErScreenControllerTest, GridLinesStepByTheZoomedGrid) {
  controller->SetZoom(2.0);
  controller->SetOrigin(15, 0);
  std::vector<int> xs, ys;
  controller->GridLines(60, 30, xs, ys);
  // At zoom 2 the grid of 10 becomes 20 pixels. With the origin at 15 the line at 10 falls on (10
  // - 15) x 2 = -10. The lines run from the last one at or before the left edge to the first
  // beyond the right edge, here 70 for a width of 60.
  EXPECT_EQ(xs, (std::vector<int>{-10, 10, 30, 50, 70}));
  EXPECT_EQ(ys, (std::vector<int>{0, 20, 40}));
  // The lines would lie 2 pixels apart here, too dense to draw, so none come back. The result
  // lists have to be emptied as well, or xs would still hold the lines of the call before.
  controller->GetContext().SetZoom(0.2);
  controller->GridLines(60, 30, xs, ys);
  EXPECT_TRUE(xs.empty());
}

}  // namespace
