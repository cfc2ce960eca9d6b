// The diagram screen in the main window over a real project: opening
// fitted, mouse and keys through the toolkit, the clipboard, the fixed
// version, the ribbon slider, relation symbols, saving, image export and
// the context menu.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/timer.h>
#include <wx/textctrl.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/screen_pages.h"
#include "app/ui/wx_prompts.h"
#include "app/ui/wx_text.h"
#include "er/editing_model.h"
#include "er/er_commands.h"
#include "model/table_definitions.h"
#include "er/ui/er_diagram_view.h"
#include "er/ui/er_dialogs.h"
#include "er/ui/er_screen_registration.h"
#include "model/er_drawing_settings.h"
#include "platform/prompts_scripted.h"
#include "tests/er/ui/er_sample_project.h"
#include "tests/app/ui/wx_test_env.h"
#include "tests/ui_steps.h"

namespace {

using wx_test::Pump;


// A mouse event of the toolkit sent to the view as the window system would.
void Mouse(wxWindow* view, wxEventType type, wxPoint at, bool left, bool ctrl = false, bool shift = false) {
  wxMouseEvent e(type);
  e.SetPosition(at);
  e.m_leftDown = left;
  e.m_controlDown = ctrl;
  e.m_shiftDown = shift;
  e.SetEventObject(view);
  view->GetEventHandler()->ProcessEvent(e);
}

void Click(wxWindow* view, wxPoint at, bool ctrl = false, bool shift = false) {
  Mouse(view, wxEVT_LEFT_DOWN, at, true, ctrl, shift);
  Mouse(view, wxEVT_LEFT_UP, at, false, ctrl, shift);
}

void Drag(wxWindow* view, wxPoint from, wxPoint to, bool ctrl = false) {
  Mouse(view, wxEVT_LEFT_DOWN, from, true, ctrl);
  Mouse(view, wxEVT_MOTION, (from + to) / 2, true, ctrl);
  Mouse(view, wxEVT_MOTION, to, true, ctrl);
  Mouse(view, wxEVT_LEFT_UP, to, false, ctrl);
}

void Key(wxWindow* view, wxEventType type, int code, bool ctrl = false) {
  wxKeyEvent e(type);
  e.m_keyCode = code;
  e.m_controlDown = ctrl;
  e.SetEventObject(view);
  view->GetEventHandler()->ProcessEvent(e);
}

std::string ClipboardText() {
  wxClipboardLocker lock;
  wxTextDataObject data;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data)) return {};
  return FromWx(data.GetText());
}

void SetClipboardText(const std::string& text) {
  wxClipboardLocker lock;
  if (!!lock) wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
}

void ClearClipboard() { SetClipboardText(""); }

// Real input through the X server, as a user gives it, in steps: each is
// sent once its condition has held for five checks of a 20 ms timer, so
// that steps also run inside a dialog's own loop (the toolkit's choosers
// included). A step only sends input; the loops handle it.
class InputScript : public wxTimer {
 public:
  struct Step {
    std::function<bool()> ready;  // null: at once
    std::function<void()> act;
    // When set, the input is sent again every second until it holds (a
    // window of the toolkit that takes keys only once it is fully up).
    std::function<bool()> until = nullptr;
  };
  explicit InputScript(std::vector<Step> steps) : steps_(std::move(steps)) { Start(20); }
  bool Finished() const { return next_ == steps_.size(); }
  // Lets the loops run until every step was sent and handled, or 10 s.
  bool Run() {
    for (int i = 0; i < 500 && !Finished(); ++i) uitest::Settle(1);
    uitest::Settle();
    return Finished();
  }
  void Notify() override {
    if (Finished()) return Stop();
    const Step& step = steps_[next_];
    if (acted_) {
      if (step.until()) {
        acted_ = false;
        ++next_;
      } else if (++held_ % 50 == 0) {
        step.act();
      }
      return;
    }
    held_ = step.ready && !step.ready() ? 0 : held_ + 1;
    if (held_ < 5) return;
    held_ = 0;
    if (step.until) acted_ = true;
    else ++next_;
    step.act();
  }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  int held_ = 0;
  bool acted_ = false;
};

void PointerTo(const wxPoint& screen) { wxUIActionSimulator().MouseMove(screen); }
void ClickAt(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT) {
  PointerTo(screen);
  wxUIActionSimulator().MouseClick(button);
}
// Without a window manager the keys go to the window under the pointer:
// the top of the window, or its middle (where a chooser of the toolkit
// opened over it lies).
void KeyTo(wxWindow* window, int key, int modifiers = wxMOD_NONE, bool middle = false) {
  const wxRect r = window->GetScreenRect();
  PointerTo(middle ? r.GetPosition() + r.GetSize() / 2 : r.GetPosition() + wxPoint(r.width / 2, 8));
  wxUIActionSimulator().Char(key, modifiers);
}

// The modal dialog of the class is up; none is.
template <typename Dialog>
std::function<bool()> Up() {
  return []() { return wx_test::TopDialog<Dialog>() != nullptr; };
}
template <typename Dialog>
std::function<bool()> Gone() {
  return []() { return wx_test::TopDialog<Dialog>() == nullptr; };
}
// The middle of a child window of a dialog, on the screen.
wxPoint Middle(wxWindow* w) { return w->GetScreenRect().GetPosition() + w->GetSize() / 2; }

class ErScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = WriteErSampleProject(tmp.Path());
    ASSERT_FALSE(path.empty());
    // The writer's own prompts have gone: these answer from now on.
    prompts = std::make_unique<ScriptedPrompts>();
    prop.LoadPropPath(std::string(ORV_SOURCE_DIR) + "/resources/propaty.prp", 1);
    prop.ReadDrawSettings();
    er::SetSettings(&prop);
    RegisterErScreen();
    frame = new CMainFrame(nullptr, nullptr);
    frame->SetSize(0, 0, 1200, 820);
    session.SetProjectTree(frame->GetTree());
    frame->SetHolder(&context.GetSysInput());
    frame->SetProject(&session);
    ASSERT_TRUE(session.OpenProject(path));
    frame->SetProject(&session);
    services = std::make_unique<CZAppShellServices>(context, session, *frame, prop, programFolder);
    frame->SetShellServices(services.get());
    frame->Show();
    Pump();
  }
  void TearDown() override {
    session.CloseProject();
    session.SetProjectTree(nullptr);
    frame->SetShellServices(nullptr);
    frame->SetProject(nullptr);
    frame->Destroy();
    Pump();
    UnregisterScreenPage(NODE_ER);
    er::SetSettings(nullptr);
  }

  CZVRKNode* ErNode() { return session.GetNodeArray()->FindByKind(NODE_ER); }
  // The element's box in window pixels.
  static wxRect Box(CZDspERDrowView* view, CZEntity* e) {
    CZPoint tl, br;
    e->GetBoundRect(tl, br);
    const CZER_DC& dc = view->GetController().GetContext();
    return wxRect(wxPoint(dc.ToDeviceX(tl.x), dc.ToDeviceY(tl.y)), wxPoint(dc.ToDeviceX(br.x), dc.ToDeviceY(br.y)));
  }
  // The table element of a definition.
  static CZEntity* TableNamed(CZEREntityArray* model, const char* name) {
    for (int i = 0; i < model->GetSize(); ++i) {
      CZEntTable* t = model->GetAt(i)->GetTable();
      if (t && t->GetTableDef() && t->GetTableDef()->GetPhysicalName() == name) return model->GetAt(i);
    }
    return nullptr;
  }
  // The middle of a table's row in window pixels.
  static wxPoint RowPoint(CZDspERDrowView* view, CZEntity* table, int row) {
    CZEntAttr* r = table->GetTable()->GetRow(row);
    const CZER_DC& dc = view->GetController().GetContext();
    const int x = (r->GetAt(0)->x + r->GetAt(1)->x) / 2, y = (r->GetAt(0)->y + r->GetAt(1)->y) / 2;
    return wxPoint(dc.ToDeviceX(x), dc.ToDeviceY(y));
  }
  bool Enabled(int id) {
    bool enabled = false, checked = false;
    frame->QueryCommand(id, &enabled, &checked);
    return enabled;
  }
  bool Checked(int id) {
    bool enabled = false, checked = false;
    frame->QueryCommand(id, &enabled, &checked);
    return checked;
  }
  CZDspERDrowView* Open() {
    frame->OpenNodeScreen(ErNode());
    Pump();
    return dynamic_cast<CZDspERDrowView*>(frame->GetNotebook()->GetCurrentPage());
  }
  // The middle of a button of the diagram's ribbon tab, on the screen.
  wxPoint RibbonButton(int id) {
    wxRibbonBar* bar = frame->GetRibbonBar();
    wxRibbonPage* page = bar->GetPage(bar->GetActivePage());
    for (wxWindow* panel : page->GetChildren()) {
      for (wxWindow* child : panel->GetChildren()) {
        auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child);
        if (!buttons || !buttons->GetItemById(id)) continue;
        const wxRect r = buttons->GetItemRect(id);
        return buttons->ClientToScreen(r.GetPosition() + r.GetSize() / 2);
      }
    }
    ADD_FAILURE() << "no button " << id << " on the ribbon's front tab";
    return {};
  }
  // The window on the screen, the view's picture in front and the pointer
  // resting over it.
  CZDspERDrowView* OpenForRealInput() {
    CZDspERDrowView* view = Open();
    if (!view) return nullptr;
    frame->Raise();
    frame->ActivateRibbonCategory("ＥＲ図編集");
    PointerTo(view->ClientToScreen(wxPoint(700, 500)));
    uitest::Settle();
    return view;
  }
  // A point of a table's title on the screen.
  static wxPoint TitleOf(CZDspERDrowView* view, CZEntity* table) {
    return view->ClientToScreen(Box(view, table).GetTopLeft() + wxPoint(30, 4));
  }
  static void Shot(const std::string& name) {
    const char* dir = std::getenv("ORV_SHOT_DIR");
    if (!dir) return;
    for (int i = 0; i < 20; ++i) {
      wxYield();
      wxMilliSleep(20);
    }
    const std::string command = "import -window root '" + std::string(dir) + "/" + name + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  TempFolder tmp;
  std::unique_ptr<ScriptedPrompts> prompts;
  CZAppContext context;
  CZVRKProp prop;
  std::string programFolder = "/opt/orvane";
  CMainFrame* frame = nullptr;
  CZProjectSession session{context, nullptr};
  std::unique_ptr<CZAppShellServices> services;
};

TEST_F(ErScreenTest, OpensFittedWithTheTopLeftElementAtOneGridUnit) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetSize(), 3);
  CZPoint tl, br;
  ASSERT_TRUE(model->GetBoundRect(tl, br));
  EXPECT_EQ(tl.x, 10);
  EXPECT_EQ(tl.y, 10);
  EXPECT_EQ(view->GetController().GetOrigin().x, 0);
  EXPECT_EQ(ErNode()->GetModified(), 0);
  // The top-left element at one grid unit in window pixels, grid and all.
  const wxRect box = Box(view, TableNamed(model, "CUSTOMER"));
  EXPECT_EQ(box.GetTopLeft(), wxPoint(10, 10));
  Shot("er-screen.png");
}

TEST_F(ErScreenTest, ClickShiftClickDragCtrlDragAndRubberBand) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  CZEntity* customer = TableNamed(model, "CUSTOMER");
  CZEntity* orders = TableNamed(model, "ORDERS");
  const wxPoint c = Box(view, customer).GetTopLeft() + wxPoint(30, 4);
  const wxPoint o = Box(view, orders).GetTopLeft() + wxPoint(30, 4);

  Click(view, c);
  EXPECT_EQ(model->GetSelection()->GetSize(), 1);
  EXPECT_TRUE(model->IsSelected(customer));
  Click(view, o, false, true);
  EXPECT_EQ(model->GetSelection()->GetSize(), 2);

  // A click on nothing leaves nothing selected; a drag moves by whole grid
  // units.
  Click(view, wxPoint(700, 500));
  EXPECT_EQ(model->HasSelection(), 0);
  const wxRect before = Box(view, customer);
  Click(view, c);
  Drag(view, c, c + wxPoint(52, 41));
  // (40, 14) snaps to (40, 10), (92, 55) to (90, 60).
  EXPECT_EQ(Box(view, customer).GetTopLeft(), before.GetTopLeft() + wxPoint(50, 50));
  EXPECT_EQ(ErNode()->GetModified() + model->GetModified() > 0, true);

  // Ctrl-drag copies the selection.
  const int count = model->GetSize();
  const wxPoint moved = Box(view, customer).GetTopLeft() + wxPoint(30, 4);
  Drag(view, moved, moved + wxPoint(0, 150), true);
  EXPECT_EQ(model->GetSize(), count + 1);

  // A band from empty space around both original tables selects what lies
  // wholly inside.
  Click(view, wxPoint(700, 500));
  const wxRect ob = Box(view, orders);
  Drag(view, ob.GetTopLeft() - wxPoint(5, 5), ob.GetBottomRight() + wxPoint(5, 5));
  EXPECT_EQ(model->GetSelection()->GetSize(), 1);
  EXPECT_TRUE(model->IsSelected(orders));
  Shot("er-screen-dragged.png");
}

TEST_F(ErScreenTest, RelationDrawnByClicksOnTwoRowsStaysSelectedWithItsGrips) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  CZEntity* customer = TableNamed(model, "CUSTOMER");
  CZEntity* orders = TableNamed(model, "ORDERS");
  const int count = model->GetSize();
  frame->SendCommand(IDA_ER_RELADD);
  EXPECT_EQ(view->GetController().GetToolType(), kEntRelation);
  Click(view, RowPoint(view, customer, 1));
  Mouse(view, wxEVT_MOTION, RowPoint(view, orders, 0), false);
  Click(view, RowPoint(view, orders, 0));
  ASSERT_EQ(model->GetSize(), count + 1);
  CZEntity* added = model->GetCurrent();
  ASSERT_NE(added, nullptr);
  ASSERT_NE(added->GetRelation(), nullptr);
  EXPECT_EQ(added->GetRelation()->GetTable(1), customer->GetTable());
  EXPECT_EQ(added->GetRelation()->GetTable(2), orders->GetTable());
  EXPECT_EQ(added->GetEditState(), 1);
  EXPECT_TRUE(model->IsSelected(added));
  EXPECT_EQ(view->GetController().GetToolType(), kEntNone);
}

TEST_F(ErScreenTest, PolylineEndsWithARealDoubleClick) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  const int count = model->GetSize();
  frame->SendCommand(IDA_ER_FIGPOL);
  frame->Raise();
  Pump();
  wxUIActionSimulator sim;
  auto at = [view](int x, int y) { return view->ClientToScreen(wxPoint(x, y)); };
  // The pointer settles over the window before the first press.
  sim.MouseMove(at(200, 400));
  for (int i = 0; i < 5; ++i) {
    Pump();
    wxMilliSleep(20);
  }
  frame->SendCommand(IDA_ER_FIGPOL);
  // What the toolkit delivered, for the failure message.
  std::string seen;
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK})
    view->Bind(type, [&seen](wxMouseEvent& e) {
      seen += e.GetEventType() == wxEVT_LEFT_DOWN ? "D" : e.GetEventType() == wxEVT_LEFT_UP ? "U" : "C";
      seen += std::to_string(e.GetX()) + "," + std::to_string(e.GetY()) + " ";
      e.Skip();
    });
  sim.MouseClick();
  Pump();
  sim.MouseMove(at(400, 400));
  sim.MouseClick();
  Pump();
  sim.MouseMove(at(400, 500));
  sim.MouseDblClick();
  Pump();
  wxMilliSleep(50);
  Pump();
  ASSERT_EQ(model->GetSize(), count + 1) << seen << " " << view->GetScreenPosition().x << "," << view->GetScreenPosition().y;
  CZEntity* line = model->GetCurrent();
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->GetFigLine(), nullptr);
  EXPECT_GE(line->GetPoints()->GetSize(), 3);
  EXPECT_EQ(view->GetController().GetToolType(), kEntNone);
}

TEST_F(ErScreenTest, DeleteKeyAndHeldCtrlCAndPasteCentredAfterScrolling) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  CZEntity* customer = TableNamed(model, "CUSTOMER");
  Click(view, Box(view, customer).GetTopLeft() + wxPoint(30, 4));

  // Two key-downs of a held Ctrl+C copy once.
  ClearClipboard();
  Key(view, wxEVT_KEY_DOWN, WXK_CONTROL, true);
  Key(view, wxEVT_KEY_DOWN, 'C', true);
  EXPECT_NE(ClipboardText().find("KRN_ER"), std::string::npos);
  ClearClipboard();
  Key(view, wxEVT_KEY_DOWN, 'C', true);
  EXPECT_EQ(ClipboardText(), "");
  Key(view, wxEVT_KEY_UP, 'C', true);
  Key(view, wxEVT_KEY_DOWN, 'C', true);
  EXPECT_NE(ClipboardText().find("KRN_ER"), std::string::npos);
  Key(view, wxEVT_KEY_UP, 'C', true);

  // Scrolled far away, Ctrl+V lands the copy in the window's middle.
  for (int i = 0; i < 30; ++i) view->GetController().OnScroll(true, ErScrollCode::kPageDown);
  const int count = model->GetSize();
  Key(view, wxEVT_KEY_DOWN, 'V', true);
  Key(view, wxEVT_KEY_UP, 'V', true);
  ASSERT_EQ(model->GetSize(), count + 1);
  CZEntity* copy = model->GetSelection()->GetAt(0);
  const wxRect box = Box(view, copy);
  const wxSize client = view->GetClientSize();
  EXPECT_NEAR(box.GetLeft() + box.GetWidth() / 2, client.x / 2, 10);
  EXPECT_NEAR(box.GetTop() + box.GetHeight() / 2, client.y / 2, 10);
  CZPoint tl, br;
  copy->GetBoundRect(tl, br);
  EXPECT_EQ(tl.x % 10, customer->GetPoints()->GetPos(0).x % 10);

  // Delete removes the selection.
  Key(view, wxEVT_KEY_DOWN, WXK_DELETE);
  EXPECT_EQ(model->GetSize(), count);
  Key(view, wxEVT_KEY_UP, WXK_CONTROL);
}

// Ctrl+C copies the selection after a copy or paste by the ribbon or the
// context menu. (The latch that stops a held Ctrl+C from copying twice was
// also set by the commands, and only a released C or V cleared it, so the
// next Ctrl+C was dropped and Ctrl+V pasted the older copy.)
TEST_F(ErScreenTest, CtrlCCopiesAfterACopyOrPasteByRibbonOrMenu) {
  CZDspERDrowView* view = OpenForRealInput();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  const wxPoint empty = view->ClientToScreen(wxPoint(700, 500));
  // The context menu's コピー and ペースト are its fourth and fifth items.
  auto menuItem = [](int downs) {
    return [downs]() {
      for (int i = 0; i < downs; ++i) wxUIActionSimulator().Char(WXK_DOWN);
      wxUIActionSimulator().Char(WXK_RETURN);
    };
  };
  auto menuUp = [view]() { return view->GetShownMenu() != nullptr; };
  struct Case {
    const char* how;
    bool paste;
    bool byMenu;
  } cases[] = {{"ribbon copy", false, false}, {"ribbon paste", true, false},
               {"menu copy", false, true}, {"menu paste", true, true}};
  for (const Case& c : cases) {
    const int size = model->GetSize();
    std::vector<InputScript::Step> steps;
    steps.push_back({nullptr, [&]() { ClickAt(TitleOf(view, TableNamed(model, "CUSTOMER"))); }});
    if (c.paste)
      steps.push_back({nullptr, [&]() { SetClipboardText(model->WriteClipboardXml(ErNode()->GetName())); }});
    if (c.byMenu) {
      steps.push_back({nullptr, [&]() { ClickAt(empty, wxMOUSE_BTN_RIGHT); }});
      steps.push_back({menuUp, menuItem(c.paste ? 5 : 4)});
    } else {
      steps.push_back({nullptr, [&]() { ClickAt(RibbonButton(c.paste ? IDA_ER_ENTPASTE : IDA_ER_ENTCOPY)); }});
    }
    steps.push_back({nullptr, [&]() { ClickAt(TitleOf(view, TableNamed(model, "ORDERS"))); }});
    steps.push_back({nullptr, [&]() { ClearClipboard(); }});
    steps.push_back({nullptr, [&]() { KeyTo(view, 'c', wxMOD_CONTROL); }});
    InputScript script(std::move(steps));
    ASSERT_TRUE(script.Run()) << c.how;
    EXPECT_EQ(model->GetSize(), size + (c.paste ? 1 : 0)) << c.how;
    ASSERT_EQ(model->GetSelection()->GetSize(), 1) << c.how;
    ASSERT_TRUE(model->IsSelected(TableNamed(model, "ORDERS"))) << c.how;
    const std::string copied = ClipboardText();
    EXPECT_NE(copied.find("KRN_ER"), std::string::npos) << c.how;
    EXPECT_EQ(copied, model->WriteClipboardXml(ErNode()->GetName())) << c.how;
  }
}

// The program's real dialogs, with a save path given instead of asked for
// when one is set (a folder that does not exist makes the export fail
// aloud). The toolkit's file chooser is no window of the toolkit's list:
// whether it is up is known here.
class TrackedPrompts : public WxPrompts {
 public:
  bool ChooseSaveFile(const std::string& title, const std::string& filter, std::string& path) override {
    if (!saveTo.empty()) {
      path = saveTo;
      return true;
    }
    choosing = true;
    const bool chosen = WxPrompts::ChooseSaveFile(title, filter, path);
    choosing = false;
    return chosen;
  }
  std::string saveTo;
  bool choosing = false;
};

// Every dialog of the view, opened and closed by mouse and keys as a user
// does: afterwards the view has the keyboard and Delete deletes what the
// dialog left selected. (The release of a double click that inserted a
// table arrived in the view after the table dialog had gone and emptied
// the selection, or moved the new table with the pointer, so Delete did
// nothing until the diagram was clicked.)
TEST_F(ErScreenTest, AfterEachDialogTheViewHasTheKeyboardAndDeleteDeletesTheSelection) {
  CZDspERDrowView* view = OpenForRealInput();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  const wxPoint empty = view->ClientToScreen(wxPoint(700, 500));
  // The left list's row of ORDERS; a button of the dialog up.
  auto ordersRow = []() {
    wxListBox* list = wx_test::TopDialog<CZDlgSelectTbl>()->GetAllList();
    for (int y = 0; y < list->GetClientSize().y; ++y)
      if (list->HitTest(wxPoint(20, y)) == 1) return list->ClientToScreen(wxPoint(20, y + 5));
    ADD_FAILURE() << "no row of ORDERS";
    return wxPoint();
  };
  auto button = [](int id) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->FindWindow(id)) return Middle(d->FindWindow(id));
    ADD_FAILURE() << "no dialog with button " << id;
    return wxPoint();
  };
  auto ribbon = [this](int id) { return [this, id]() { ClickAt(RibbonButton(id)); }; };
  using Steps = std::vector<InputScript::Step>;
  struct Case {
    const char* how;
    Steps steps;  // from the opening of the dialog to its closing
    bool leavesNewElement;  // else the element selected before stays so
    bool realPrompts = false;
  };
  const std::string missing = tmp.Path() + "/missing/diagram.png";
  wxPoint row;
  std::unique_ptr<TrackedPrompts> real;
  std::vector<Case> cases = {
      {"table dialog: a click moves ORDERS, OK clicked",
       {{nullptr, ribbon(IDA_ER_TBLADD_T)},
        {Up<CZDlgSelectTbl>(), [&]() { ClickAt(ordersRow()); }},
        {nullptr, [&]() { ClickAt(button(wxID_OK)); }}},
       true},
      {"table dialog: double click released after the dialog went",
       {{nullptr, ribbon(IDA_ER_TBLADD_T)},
        {Up<CZDlgSelectTbl>(),
         [&]() {
           PointerTo(ordersRow());
           wxUIActionSimulator sim;
           sim.MouseClick();
           sim.MouseDown();
         }},
        {Gone<CZDlgSelectTbl>(), []() { wxUIActionSimulator().MouseUp(); }}},
       true},
      {"table dialog: double click dragged after the dialog went",
       {{nullptr, ribbon(IDA_ER_TBLADD_T)},
        {Up<CZDlgSelectTbl>(),
         [&]() {
           row = ordersRow();
           PointerTo(row);
           wxUIActionSimulator sim;
           sim.MouseClick();
           sim.MouseDown();
         }},
        {Gone<CZDlgSelectTbl>(), [&]() { PointerTo(row + wxPoint(90, 70)); }},
        {nullptr, []() { wxUIActionSimulator().MouseUp(); }}},
       true},
      {"table dialog from the context menu, Escape",
       {{nullptr, [&]() { ClickAt(empty, wxMOUSE_BTN_RIGHT); }},
        {[view]() { return view->GetShownMenu() != nullptr; },
         []() {
           wxUIActionSimulator().Char(WXK_DOWN);
           wxUIActionSimulator().Char(WXK_RETURN);
         }},
        {Up<CZDlgSelectTbl>(), []() { KeyTo(wx_test::TopDialog<CZDlgSelectTbl>(), WXK_ESCAPE); }}},
       false},
      {"properties: Enter",
       {{nullptr, ribbon(IDA_ER_ENTITY_PROP)},
        {Up<CZDlgERProp>(), []() { KeyTo(wx_test::TopDialog<CZDlgERProp>(), WXK_RETURN); }}},
       false},
      {"text figure: its properties, OK clicked",
       {{nullptr, ribbon(IDA_ER_FIGTXT_T)}, {Up<CZDlgERProp>(), [&]() { ClickAt(button(wxID_OK)); }}},
       true},
      {"image export: the file chooser closed by Escape",
       {{nullptr, ribbon(IDA_ER_BMP_FILE)},
        {[&]() { return real && real->choosing; }, [this]() { KeyTo(frame, WXK_ESCAPE, wxMOD_NONE, true); },
         [&]() { return !real->choosing; }}},
       false, true},
      {"image export: the message of a failed write, Enter",
       {{nullptr, ribbon(IDA_ER_BMP_FILE)},
        {Up<wxGenericMessageDialog>(), []() { KeyTo(wx_test::TopDialog<wxGenericMessageDialog>(), WXK_RETURN); }}},
       false, true},
  };
  for (Case& c : cases) {
    // A rectangle of its own, selected by a click: the view has the keyboard.
    CZEntity tool;
    tool.Create(IDA_ER_FIGRCT_SOL);
    tool.GetPoints()->AddPos(100, 250);
    tool.GetPoints()->AddPos(200, 320);
    tool.GetBasic()->created = 1;
    CZEntity* rect = model->CloneEntity(&tool, 1);
    view->GetController().Refresh();
    ClickAt(view->ClientToScreen(Box(view, rect).GetTopLeft() + wxPoint(50, 35)));
    uitest::Settle();
    ASSERT_TRUE(model->IsSelected(rect)) << c.how;
    const int size = model->GetSize();
    if (c.realPrompts) {
      real = std::make_unique<TrackedPrompts>();
      if (std::string(c.how).find("message") != std::string::npos) real->saveTo = missing;
    }
    InputScript script(std::move(c.steps));
    const bool ran = script.Run();
    real.reset();
    SetPrompts(prompts.get());
    ASSERT_TRUE(ran) << c.how;
    ASSERT_EQ(model->GetSize(), size + (c.leavesNewElement ? 1 : 0)) << c.how;
    CZEntity* expected = c.leavesNewElement ? model->GetAt(model->GetSize() - 1) : rect;
    EXPECT_EQ(model->GetSelection()->GetSize(), 1) << c.how;
    EXPECT_TRUE(model->IsSelected(expected)) << c.how;
    if (c.leavesNewElement && expected->GetTable()) {
      const CZPos at = expected->GetPoints()->GetPos(0);
      EXPECT_EQ(at.x, view->GetController().GetInsertPoint().x) << c.how;
      EXPECT_EQ(at.y, view->GetController().GetInsertPoint().y) << c.how;
    }
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_EQ(focus, view) << c.how << ": the keyboard went to " << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing");
    KeyTo(view, WXK_DELETE);
    uitest::Settle();
    EXPECT_EQ(model->GetSize(), size + (c.leavesNewElement ? 1 : 0) - 1) << c.how;
    // What the case left is taken away by the model.
    model->DeselectAll();
    for (int i = model->GetSize() - 1; i >= 3; --i) model->Select(model->GetAt(i));
    model->DeleteSelected();
    model->SetCurrent(nullptr);
    view->GetController().Refresh();
    uitest::Settle(5);
  }
}

TEST_F(ErScreenTest, FixedVersionGreysEditingAndIgnoresDeleteAndPaste) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  Click(view, Box(view, TableNamed(model, "CUSTOMER")).GetTopLeft() + wxPoint(30, 4));
  Key(view, wxEVT_KEY_DOWN, 'C', true);
  Key(view, wxEVT_KEY_UP, 'C', true);
  context.GetSysInput().SetVersionFixed(1);
  const int count = model->GetSize();
  Key(view, wxEVT_KEY_DOWN, WXK_DELETE);
  Key(view, wxEVT_KEY_DOWN, 'V', true);
  EXPECT_EQ(model->GetSize(), count);
  for (int id : {IDA_ER_TBLADD_T, IDA_ER_RELADD, IDA_ER_ENTDEL, IDA_ER_FIGLIN, IDA_ER_FIGPOL, IDA_ER_ENTCOPY,
                 IDA_ER_ENTPASTE, IDA_ER_FIGTXT_T})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(IDA_ER_ENTITY_PROP));
  EXPECT_FALSE(Enabled(IDA_GRID_OUT));
  context.GetSysInput().SetVersionFixed(0);
  EXPECT_TRUE(Enabled(IDA_ER_ENTDEL));
}

TEST_F(ErScreenTest, SliderSymbolsAndSaveKeepingTheOrigin) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  auto* slider = dynamic_cast<wxSlider*>(wxWindow::FindWindowById(IDA_ER_ZOOM_SLID, frame));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetMin(), 25);
  EXPECT_EQ(slider->GetMax(), 400);
  // 75 pixels wide, beside the zoom buttons; "拡大/縮小" is one panel's label.
  frame->SetSize(0, 0, std::min(wxGetClientDisplayRect().width, 1280), 820);
  frame->ActivateRibbonCategory("ＥＲ図編集");
  uitest::Settle();
  EXPECT_EQ(slider->GetSize().x, 75);
  auto* panel = dynamic_cast<wxRibbonPanel*>(slider->GetParent());
  ASSERT_NE(panel, nullptr);
  int zoomPanels = 0;
  for (wxWindow* sibling : panel->GetParent()->GetChildren())
    if (auto* p = dynamic_cast<wxRibbonPanel*>(sibling); p && FromWx(p->GetLabel()) == "拡大/縮小") ++zoomPanels;
  EXPECT_EQ(zoomPanels, 1);
  slider->SetValue(200);
  wxCommandEvent moved(wxEVT_SLIDER, IDA_ER_ZOOM_SLID);
  moved.SetEventObject(slider);
  slider->GetEventHandler()->ProcessEvent(moved);
  EXPECT_DOUBLE_EQ(view->GetController().GetZoom(), 2.0);
  frame->SendCommand(ID_POPER_ZOOM_ORG);
  EXPECT_DOUBLE_EQ(view->GetController().GetZoom(), 1.0);

  CZEREntityArray* model = view->GetController().GetModel();
  EXPECT_FALSE(Checked(IDA_ER_RELPROP_DISP));
  frame->SendCommand(IDA_ER_RELPROP_DISP);
  EXPECT_TRUE(Checked(IDA_ER_RELPROP_DISP));
  EXPECT_EQ(model->GetModified(), 1);
  EXPECT_EQ(ErNode()->GetModified(), 1);
  Pump();
  Shot("er-screen-symbols.png");

  view->GetController().OnScroll(true, ErScrollCode::kPageDown);
  view->GetController().OnScroll(false, ErScrollCode::kLineDown);
  const CZPoint origin = view->GetController().GetOrigin();
  frame->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(view->GetController().GetOrigin().x, origin.x);
  EXPECT_EQ(view->GetController().GetOrigin().y, origin.y);
  EXPECT_EQ(model->GetModified(), 0);
}

TEST_F(ErScreenTest, ExportingAnEmptyDiagramSaysSo) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  for (int i = 0; i < model->GetSize(); ++i) model->Select(model->GetAt(i));
  frame->SendCommand(IDA_ER_ENTDEL);
  ASSERT_EQ(model->GetSize(), 0);
  prompts->Clear();
  frame->SendCommand(IDA_ER_BMP_FILE);
  EXPECT_EQ(prompts->Messages(), (std::vector<std::string>{"出力する要素がありません。"}));
}

// The chooser of the image export starts in the project's folder (it
// started in whatever folder the program was started from); the picture
// goes where the user chose.
TEST_F(ErScreenTest, ImageExportChooserStartsInTheProjectFolder) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  const std::string chosen = tmp.Path() + "/diagram.png";
  prompts->Clear();
  prompts->QueueChoice(chosen);
  frame->SendCommand(IDA_ER_BMP_FILE);
  ASSERT_EQ(prompts->Records().size(), 1u);
  EXPECT_EQ(prompts->Records()[0].kind, ScriptedPrompts::Record::kSaveFile);
  EXPECT_EQ(prompts->Records()[0].start, session.GetProjectFolder());
  EXPECT_EQ(session.GetProjectFolder(), tmp.Path() + "/Sales");
  wxImage written;
  EXPECT_TRUE(written.LoadFile(wxString::FromUTF8(chosen), wxBITMAP_TYPE_PNG));
}

TEST_F(ErScreenTest, ContextMenuOfASelectedRelation) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  std::unique_ptr<wxMenu> menu = view->MakeContextMenu(1);
  std::vector<std::string> labels;
  for (wxMenuItem* item : menu->GetMenuItems()) labels.push_back(item->IsSeparator() ? "|" : FromWx(item->GetItemLabel()));
  EXPECT_EQ(labels, (std::vector<std::string>{"テーブル追加", "リレーション追加", "図形追加", "|", "コピー", "ペースト", "|",
                                               "削除", "プロパティ", "|", "リレーション記号", "|", "拡大", "縮小",
                                               "倍率", "範囲拡大", "全体表示"}));
  // Nothing selected: copy grey; the symbols hidden: "非表示" checked.
  EXPECT_FALSE(menu->IsEnabled(IDA_ER_ENTCOPY));
  EXPECT_TRUE(menu->IsChecked(ID_POPER_RELINFO_HIDE));
  EXPECT_FALSE(menu->IsChecked(ID_POPER_RELINFO_DISP));
  std::unique_ptr<wxMenu> many = view->MakeContextMenu(3);
  EXPECT_EQ(FromWx(many->GetMenuItems().front()->GetItemLabel()), "コピー");
  std::unique_ptr<wxMenu> figure = view->MakeContextMenu(2);
  EXPECT_EQ(figure->FindItem(ID_POPER_RELINFO_DISP), nullptr);
}

// The context menu as it shows: copy greyed while nothing is selected,
// paste unless the clipboard holds copied elements. (The main window's
// answer for the ribbon once re-enabled both just before the menu showed.)
TEST_F(ErScreenTest, ContextMenuGreysCopyAndPasteAsItShows) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  const wxPoint customer = Box(view, TableNamed(model, "CUSTOMER")).GetTopLeft() + wxPoint(30, 4);
  struct Case {
    bool select;
    const char* clipboard;  // "elements": a copy of the selection
    bool copy, paste;
    const char* shot;
  } cases[] = {
      {false, "CUST_NO", false, false, "er-context-menu-greyed.png"},
      {true, "CUST_NO", true, false, nullptr},
      {false, "elements", false, true, nullptr},
      {true, "elements", true, true, "er-context-menu-enabled.png"},
  };
  for (const Case& c : cases) {
    Click(view, customer);
    if (std::string(c.clipboard) == "elements") frame->SendCommand(IDA_ER_ENTCOPY);
    else SetClipboardText(c.clipboard);
    if (!c.select) Click(view, wxPoint(700, 500));
    ASSERT_EQ(model->HasSelection() != 0, c.select);
    bool shown = false, copy = false, paste = false;
    wxTheApp->CallAfter([&]() {
      wxMenu* menu = view->GetShownMenu();
      if (menu) {
        shown = true;
        copy = menu->IsEnabled(IDA_ER_ENTCOPY);
        paste = menu->IsEnabled(IDA_ER_ENTPASTE);
        if (c.shot) Shot(c.shot);
      }
      wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    Mouse(view, wxEVT_RIGHT_DOWN, wxPoint(600, 400), false);
    Pump();
    const std::string what = std::string(c.select ? "selection" : "none") + ", " + c.clipboard;
    ASSERT_TRUE(shown) << what;
    EXPECT_EQ(copy, c.copy) << what;
    EXPECT_EQ(paste, c.paste) << what;
  }
}

// A real double click on a table of the left list inserts that table alone.
// Its first press moves the table across, so the second lands on whatever
// lies under the pointer then: the next table, or no row at all.
TEST_F(ErScreenTest, DoubleClickInTheTableSelectionInsertsTheTableClicked) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  auto count = [model](const std::string& name) {
    int n = 0;
    for (int i = 0; i < model->GetSize(); ++i) {
      CZEntTable* t = model->GetAt(i)->GetTable();
      if (t && t->GetTableDef() && t->GetTableDef()->GetPhysicalName() == name) ++n;
    }
    return n;
  };
  struct Case {
    int row;
    const char* clicked;
    const char* other;
  } cases[] = {{0, "CUSTOMER", "ORDERS"}, {1, "ORDERS", "CUSTOMER"}};
  for (const Case& c : cases) {
    const int clicked = count(c.clicked), other = count(c.other);
    bool closedByTheDoubleClick = false;
    wxTheApp->CallAfter([&]() {
      auto* dlg = wx_test::TopDialog<CZDlgSelectTbl>();
      ASSERT_NE(dlg, nullptr);
      wxListBox* list = dlg->GetAllList();
      wxPoint at(-1, -1);
      for (int y = 0; y < list->GetClientSize().y && at.y < 0; ++y)
        if (list->HitTest(wxPoint(20, y)) == c.row) at = wxPoint(20, y + 5);
      ASSERT_GE(at.y, 0);
      wxUIActionSimulator sim;
      sim.MouseMove(list->ClientToScreen(at));
      uitest::Settle(5);
      sim.MouseDblClick();
      for (int i = 0; i < 40 && wx_test::TopDialog<CZDlgSelectTbl>(); ++i) uitest::Settle(1);
      if (auto* open = wx_test::TopDialog<CZDlgSelectTbl>())
        open->EndModal(wxID_CANCEL);
      else
        closedByTheDoubleClick = true;
    });
    frame->SendCommand(IDA_ER_TBLADD_T);
    Pump();
    EXPECT_TRUE(closedByTheDoubleClick) << c.clicked;
    EXPECT_EQ(count(c.clicked), clicked + 1) << c.clicked;
    EXPECT_EQ(count(c.other), other) << c.clicked;
  }
}

// Tables deleted through the tree's command: ORDERS while the diagram is
// open, CUSTOMER while it is closed. Each leaves the diagram at once with
// its relation, the window paints what is left, and a table added after
// the save is not shown when the diagram opens again.
TEST_F(ErScreenTest, TablesDeletedFromTheTreeLeaveTheDiagramOpenOrClosed) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  auto deleteTable = [this](const char* name) {
    CZVRKTable* t = session.GetTableList()->FindByName(name, 2);
    ASSERT_NE(t, nullptr) << name;
    frame->GetTree()->SelectNode(t->GetNode());
    EXPECT_TRUE(frame->GetTree()->HandleTreeCommand(IDA_LINE_DEL)) << name;
    Pump();
  };
  deleteTable("ORDERS");
  EXPECT_EQ(model->GetSize(), 1);
  EXPECT_NE(TableNamed(model, "CUSTOMER"), nullptr);
  EXPECT_EQ(ErNode()->GetModified(), 1);

  ErNode()->GetDocument()->CloseDocument();
  Pump();
  deleteTable("CUSTOMER");
  EXPECT_EQ(model->GetSize(), 0);
  ASSERT_TRUE(session.SaveProject());
  CZVRKNode* added = session.NewTableNode(nullptr);
  ASSERT_NE(added, nullptr);
  view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetController().GetModel()->GetSize(), 0);
}

// The diagram renamed in the tree, as the user ends the label edit with
// Enter: its open screen's tab shows the new name at once.
TEST_F(ErScreenTest, RenamedInTheTreeTheTabShowsTheNewName) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  wxAuiNotebook* book = frame->GetNotebook();
  auto tab = [&] { return FromWx(book->GetPageText(static_cast<size_t>(book->GetPageIndex(view)))); };
  ASSERT_EQ(tab(), ErNode()->GetName());
  CZVRKTreeCtrl* tree = frame->GetTree();
  tree->SelectNode(ErNode());
  tree->EditLabel(tree->ItemOf(ErNode()));
  Pump();
  ASSERT_NE(tree->GetEditControl(), nullptr);
  tree->GetEditControl()->SetValue(ToWx("受注の関連"));
  tree->EndEditLabel(tree->ItemOf(ErNode()), false);
  Pump();
  EXPECT_EQ(ErNode()->GetName(), "受注の関連");
  EXPECT_EQ(tab(), "受注の関連");
  EXPECT_TRUE(prompts->Messages().empty());
}

// Ctrl+C and Ctrl+V typed after a click on the diagram's tab copy and paste
// as they do in the diagram (the ribbon's commands already take the tab's
// focus as the diagram's); the diagram then has the keyboard, and the keys
// act once however long they are held.
TEST_F(ErScreenTest, CtrlCAndCtrlVOnTheTabCopyAndPasteTheDiagramsSelection) {
  CZDspERDrowView* view = OpenForRealInput();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  wxUIActionSimulator sim;
  ClickAt(TitleOf(view, TableNamed(model, "CUSTOMER")));
  uitest::Settle();
  ASSERT_EQ(model->GetSelection()->GetSize(), 1);
  ClearClipboard();
  wxAuiNotebook* book = frame->GetNotebook();
  uitest::ClickFrontTab(book);
  ASSERT_EQ(wxWindow::FindFocus(), uitest::TabStrip(book));
  sim.Char('c', wxMOD_CONTROL);
  uitest::Settle();
  EXPECT_EQ(ClipboardText(), model->WriteClipboardXml(ErNode()->GetName()));
  EXPECT_EQ(wxWindow::FindFocus(), view);

  const int size = model->GetSize();
  uitest::ClickFrontTab(book);
  ASSERT_EQ(wxWindow::FindFocus(), uitest::TabStrip(book));
  sim.Char('v', wxMOD_CONTROL);
  uitest::Settle();
  EXPECT_EQ(model->GetSize(), size + 1);
  EXPECT_EQ(view->GetController().GetClipboardLatch(), 0) << "the key's release did not reach the diagram";
  // The diagram's own Ctrl+V pastes once more.
  sim.Char('v', wxMOD_CONTROL);
  uitest::Settle();
  EXPECT_EQ(model->GetSize(), size + 2);
  EXPECT_TRUE(prompts->Messages().empty());
}

}  // namespace

namespace {

// Pictures for the eye, into ORV_SHOT_DIR: the ribbon's diagram tab with
// its slider and a selected relation, the table selection dialog and every
// property page.
TEST_F(ErScreenTest, Screenshots) {
  if (!std::getenv("ORV_SHOT_DIR")) GTEST_SKIP() << "ORV_SHOT_DIR not set";
  // Wide enough for every panel of the diagram's ribbon tab on a large
  // screen.
  const wxRect screen = wxGetClientDisplayRect();
  frame->SetSize(0, 0, std::min(screen.width, 1700), std::min(screen.height, 1000));
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  frame->SendCommand(ID_POPER_RELINFO_DISP);
  CZEntity* relation = nullptr;
  for (int i = 0; i < model->GetSize(); ++i)
    if (model->GetAt(i)->GetRelation()) relation = model->GetAt(i);
  ASSERT_NE(relation, nullptr);
  model->Select(relation);
  model->SetCurrent(relation);
  view->GetController().Refresh();
  Pump();
  Shot("er-ribbon-and-selected-relation.png");

  // The property dialog: one shot per page.
  wxTheApp->CallAfter([this]() {
    auto* dlg = wx_test::TopDialog<CZDlgERProp>();
    ASSERT_NE(dlg, nullptr);
    for (size_t i = 0; i < dlg->GetTabs()->GetPageCount(); ++i) {
      dlg->GetTabs()->SetSelection(i);
      Shot("er-property-relation-page-" + std::to_string(i) + ".png");
    }
    dlg->EndModal(wxID_CANCEL);
  });
  frame->SendCommand(IDA_ER_ENTITY_PROP);

  // A new text figure opens the dialog on its text page.
  wxTheApp->CallAfter([this]() {
    auto* dlg = wx_test::TopDialog<CZDlgERProp>();
    ASSERT_NE(dlg, nullptr);
    for (size_t i = 0; i < dlg->GetTabs()->GetPageCount(); ++i) {
      dlg->GetTabs()->SetSelection(i);
      Shot("er-property-text-page-" + std::to_string(i) + ".png");
    }
    dlg->GetTextEdit()->SetValue(ToWx("顧客と受注\nの関連"));
    wx_test::Click(dlg, wxID_OK);
  });
  frame->SendCommand(IDA_ER_FIGTXT_RECT_T);
  Pump();

  // The table selection dialog with one table chosen.
  wxTheApp->CallAfter([this]() {
    auto* dlg = wx_test::TopDialog<CZDlgSelectTbl>();
    ASSERT_NE(dlg, nullptr);
    // Shown with the focus in it, the left list still offers both.
    EXPECT_EQ(dlg->GetAllList()->GetCount(), 2u);
    dlg->ChooseAt(1);
    Shot("er-table-selection.png");
    dlg->EndModal(wxID_OK);
  });
  frame->SendCommand(IDA_ER_TBLADD_T);
  Pump();
  Shot("er-after-insertions.png");

  frame->SendCommand(IDA_ER_RELPROP_DISP);
  Pump();
  Shot("er-symbols-hidden.png");
}

}  // namespace
