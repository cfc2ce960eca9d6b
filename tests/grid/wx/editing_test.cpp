// The control window driven as a user drives it: clicks, keys and wheels
// through the X server, into real editor windows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "../grid_test_harness.h"
#include "grid/wx/wx_grid_window.h"
#include "grid_wx_env.h"
#include "tests/server_bells.h"
#include "tests/server_keyboard.h"
#include "tests/ui_steps.h"

namespace {

using Log = std::vector<std::string>;
using grid::EditorWindows;

using uitest::Settle;

// Runs the application's own event loop for a while, as a running program
// does: calls queued for later run only when the loop falls idle (a test's
// yields run them at once and so cannot see a loop that never idles).
void RunLoop(int ms) {
  wxGUIEventLoop loop;
  wxTimer stop;
  stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
  stop.StartOnce(ms);
  loop.Run();
}

// A grid of the given size with a header row and column, every cell
// editable, in the screens' font.
void ShapeGrid(gridtest::RecordingLattix& g, int rows, int cols) {
  g.rows = rows;
  g.cols = cols;
  g.headerRows = 1;
  g.headerCols = 1;
  g.InitializeGrid();
  g.SetDefaultFontName("ＭＳ Ｐゴシック");
  g.SetDefaultFontSize(10);
  g.PutEditable(0x1F);
}

// The grid laid out and its frame shown, the focus in the grid.
void ShowWithFocus(gridtest::RecordingLattix& g, wxFrame* frame, wxWindow* window) {
  g.RecalcLayout(15);
  frame->Show();
  frame->Raise();
  Settle();
  window->SetFocus();
  Settle();
}

// A grid of 30 rows and 4 columns with a header row and column, every cell
// editable, and a button after it in the tab order.
struct EditWindow : ::testing::Test {
  gridtest::RecordingLattix g;
  wxFrame* frame = nullptr;
  gridwx::GridWindow* window = nullptr;
  wxButton* next = nullptr;
  wxUIActionSimulator sim;

  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(20, 20), wxSize(560, 400));
    window = new gridwx::GridWindow(frame, g, wxID_ANY, wxPoint(0, 0), wxSize(420, 300));
    next = new wxButton(frame, wxID_ANY, "next", wxPoint(440, 10));
    ShapeGrid(g, 30, 4);
    ShowWithFocus(g, frame, window);
    g.ClearLog();
  }
  void TearDown() override {
    if (window) window->Destroy();
    frame->Destroy();
    Settle(3);
  }
  grid::Rect Cell(int row, int col) { return g.GetCurrentCellRect(g.GetPaintArea(row, col), row, col); }
  wxPoint Screen(int x, int y) { return window->wxWindow::ClientToScreen(wxPoint(x, y)); }
  wxPoint Middle(int row, int col) {
    const grid::Rect r = Cell(row, col);
    return Screen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Click(const wxPoint& screen) {
    sim.MouseMove(screen);
    Settle(5);
    sim.MouseClick();
    Settle();
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    sim.Char(key, modifiers);
    Settle();
  }
  // The notifications of the edit protocol, in order.
  Log EditLog() {
    Log out;
    for (const auto& e : g.Log())
      for (const char* name : {"StartEdit", "ValidateEdit", "EndEdit", "AfterEdit", "FinishEdit", "OpenList"})
        if (e.rfind(name, 0) == 0) out.push_back(e);
    return out;
  }
  gridwx::WxCellEditors& Editors() { return window->Editors(); }
  // A click on a list cell's drop button.
  void DropByButton(int row, int col) {
    const grid::Rect r = Cell(row, col);
    Click(Screen(r.right - 4, (r.top + r.bottom) / 2));
  }
  // The screen point of an item's row in a dropped list (in view): the
  // list editor's unless another is named.
  wxPoint ItemPoint(int item, gridwx::DropListPopup* list = nullptr) {
    if (!list) list = Editors().ListDropDown();
    const int row = item - list->Top();
    return list->GetScreenPosition() + wxPoint(list->GetSize().x / 3, 1 + row * list->RowHeight() + list->RowHeight() / 2);
  }
};

TEST_F(EditWindow, ClickTypeAndEnterStoresTheText) {
  Click(Middle(1, 1));
  ASSERT_EQ(g.currentRow, 1);
  ASSERT_EQ(g.currentCol, 1);
  Key('x');
  ASSERT_EQ(g.editing, 1);
  EXPECT_TRUE(Editors().TextEditor()->IsShown());
  EXPECT_TRUE(Editors().TextEditor()->HasFocus());
  Key(WXK_RETURN);
  EXPECT_EQ(g.GetCellText(1, 1), "x");
  EXPECT_EQ(EditLog(), (Log{"StartEdit 1 1", "ValidateEdit 1 1 x", "EndEdit 1 1 x", "AfterEdit 1 1",
                            "FinishEdit 1 1"}));
  EXPECT_EQ(g.editing, 0);
  EXPECT_FALSE(Editors().TextEditor()->IsShown());
  EXPECT_TRUE(window->HasFocus());
}

TEST_F(EditWindow, EscapeCancelsAndRightAtTheEndCommitsAndMoves) {
  gridtest::PutText(g, 2, 1, "keep");
  g.SelectCell(2, 1);
  Key('y');
  ASSERT_EQ(g.editing, 1);
  Key(WXK_ESCAPE);
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.GetCellText(2, 1), "keep");
  EXPECT_EQ(g.LogOf("FinishEdit"), (Log{"FinishEdit 2 1"}));
  EXPECT_TRUE(g.LogOf("ValidateEdit").empty());
  Key('z');
  Key(WXK_LEFT);  // the caret moves inside the editor
  EXPECT_EQ(g.editing, 1);
  Key(WXK_RIGHT);  // back at the end
  EXPECT_EQ(g.editing, 1);
  Key(WXK_RIGHT);  // past the end: commit and move
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.GetCellText(2, 1), "z");
  EXPECT_EQ(g.currentCol, 2);
}

// Typing quickly after a click: the characters that reach the grid before
// the editor has the focus still land in it, and one Escape cancels.
TEST_F(EditWindow, ClickTypeQuicklyAndEscape) {
  gridtest::PutText(g, 1, 1, "old");
  Click(Middle(1, 1));
  sim.Text("abc");
  Settle();
  ASSERT_EQ(g.editing, 1);
  EXPECT_EQ(Editors().TextEditor()->GetValue(), "abc");
  Key(WXK_ESCAPE);
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.GetCellText(1, 1), "old");
}

// The same steps inside the program's own event loop: the grid must fall
// idle between two keys, with its scroll bar and the open editor standing
// over its picture, or the queued Escape never runs.
TEST_F(EditWindow, EscapeCancelsInsideTheProgramsEventLoop) {
  ASSERT_TRUE(window->Bar(1)->IsShown());
  gridtest::PutText(g, 1, 1, "old");
  int paints = 0;
  window->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    ++paints;
    e.Skip();
  });
  sim.MouseMove(Middle(1, 1));
  RunLoop(100);
  sim.MouseClick();
  RunLoop(200);
  sim.Text("abc");
  RunLoop(300);
  ASSERT_EQ(g.editing, 1);
  ASSERT_TRUE(Editors().TextEditor()->HasFocus());
  paints = 0;
  RunLoop(500);
  EXPECT_LE(paints, 1) << "an idle grid keeps repainting";
  sim.Char(WXK_ESCAPE);
  RunLoop(300);
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.GetCellText(1, 1), "old");
  EXPECT_FALSE(Editors().TextEditor()->IsShown());
}

// Characters typed into the open text editor, and its caret blinking,
// redraw the editor alone: the grid under it is not painted again for them
// (a whole picture per key made typing on a long screen slow).
TEST_F(EditWindow, TypingIntoTheTextEditorLeavesTheGridUnpainted) {
  g.SelectCell(1, 1);
  Key('a');
  ASSERT_EQ(g.editing, 1);
  RunLoop(300);
  const int before = window->Paints();
  for (char ch : std::string("bcdef")) {
    sim.Char(ch);
    RunLoop(40);
  }
  RunLoop(1500);  // the caret blinks
  EXPECT_EQ(Editors().TextEditor()->GetValue(), "abcdef");
  EXPECT_EQ(window->Paints(), before);
  // A change of the grid itself still paints it.
  g.Repaint();
  RunLoop(100);
  EXPECT_GT(window->Paints(), before);
  Key(WXK_RETURN);
  EXPECT_EQ(g.GetCellText(1, 1), "abcdef");
}

TEST_F(EditWindow, TextEditorGrowsAndPlacesTheCaretUnderTheDoubleClick) {
  g.SelectCell(1, 1);
  Key('a');
  wxTextCtrl* ed = Editors().TextEditor();
  const wxRect before = ed->GetRect();
  Key(WXK_RETURN, wxMOD_CONTROL);
  const wxRect two = ed->GetRect();
  wxClientDC dc(ed);
  dc.SetFont(ed->GetFont());
  const int lineHeight = dc.GetTextExtent("a").y;
  EXPECT_EQ(ed->GetValue(), "a\n");
  EXPECT_EQ(two.GetHeight(), std::max(before.GetHeight(), lineHeight + 1) + lineHeight + 1);
  EXPECT_EQ(two.x, before.x);
  EXPECT_EQ(two.y, before.y);
  // A long line widens it to the grid's right edge.
  sim.Text("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww");
  Settle();
  EXPECT_EQ(ed->GetRect().GetRight() + 1, window->GetClientSize().x);
  Key(WXK_ESCAPE);
  ASSERT_EQ(g.editing, 0);

  gridtest::PutText(g, 3, 1, "abcdef");
  g.SelectCell(3, 1);
  Settle();
  // The pointer between "c" and "d": the caret goes there.
  const grid::Rect cell = Cell(3, 1);
  const grid::Rect inner = g.TextEditorRect(cell);
  wxClientDC cdc(window);
  cdc.SetFont(ed->GetFont());
  const int x = inner.left + cdc.GetTextExtent("abc").x + 1;
  sim.MouseMove(Screen(x, (cell.top + cell.bottom) / 2));
  Settle(5);
  sim.MouseDblClick();
  Settle();
  ASSERT_EQ(g.editing, 1);
  EXPECT_EQ(ed->GetValue(), "abcdef");
  long from = -1, to = -1;
  ed->GetSelection(&from, &to);
  EXPECT_EQ(from, 3);
  EXPECT_EQ(to, 3);
  EXPECT_EQ(g.LogOf("DoubleClick"), (Log{"DoubleClick 3 1"}));
}

// The list drops from the cell's own button and an item is picked in it
// with the mouse: closing the list that way ends the edit only with
// ListCloseAction 1; with 0 the editor stays open on the picked item until
// Enter.
TEST_F(EditWindow, ListCommitsAtCloseOnlyWithListCloseAction1) {
  g.SetColComboBox(1, "1;One;Item one|2;Two;Item two");
  for (int action : {1, 0}) {
    const int row = action == 1 ? 2 : 3;
    g.PutListCloseAction(action);
    Click(Middle(row, 1));  // the first click only makes the cell current
    ASSERT_EQ(g.currentRow, row);
    ASSERT_EQ(g.editing, 0);
    DropByButton(row, 1);
    gridwx::DropListPopup* list = Editors().ListDropDown();
    ASSERT_EQ(g.editing, 1);
    ASSERT_TRUE(Editors().ListEditor()->IsShown());
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(list->Items()[0], "Item one");  // the list's own texts
    EXPECT_EQ(list->Items()[1], "Item two");
    Click(ItemPoint(1));
    EXPECT_FALSE(list->IsOpen());
    if (action == 1) {
      EXPECT_EQ(g.editing, 0);
      EXPECT_EQ(g.GetCellText(row, 1), "2");
      EXPECT_EQ(g.GetCellDisplayText(row, 1), "Two");
    } else {
      EXPECT_EQ(g.editing, 1);
      EXPECT_TRUE(Editors().ListEditor()->IsShown());
      EXPECT_TRUE(Editors().ListEditor()->HasFocus());
      EXPECT_EQ(list->Selection(), 1);
      Key(WXK_RETURN);
      EXPECT_EQ(g.editing, 0);
      EXPECT_EQ(g.GetCellText(row, 1), "2");
    }
  }
}

// With the list dropped down the keyboard stays with the grid: typed
// characters choose by their prefix (the bell when none begins with it),
// the list keys move the choice, Enter stores it, Escape cancels the edit,
// and the toggle keys close and drop the list again.
TEST_F(EditWindow, KeysTypedIntoADroppedList) {
  g.SetColComboBox(1, "1;Apple|2;Banana|3;Cherry|4;Blueberry|5;Date");
  struct Case {
    const char* what;
    const char* start;  // the cell's value before
    std::vector<int> keys;
    const char* stored;
    int bells;
    bool editing;  // still after the keys
  } cases[] = {
      {"down down enter", "1", {WXK_DOWN, WXK_DOWN, WXK_RETURN}, "3", 0, false},
      {"end up enter", "1", {WXK_END, WXK_UP, WXK_RETURN}, "4", 0, false},
      {"home enter", "3", {WXK_HOME, WXK_RETURN}, "1", 0, false},
      {"a typed prefix", "1", {'b', 'l', WXK_RETURN}, "4", 0, false},
      {"a prefix no item has", "2", {'q', WXK_RETURN}, "2", 1, false},
      {"escape after a move", "2", {WXK_DOWN, WXK_ESCAPE}, "2", 0, false},
      {"F4 closes, the edit stays", "5", {WXK_F4}, "5", 0, true},
  };
  uitest::ServerBells bells;
  ASSERT_TRUE(bells.Ready());
  for (const Case& c : cases) {
    gridtest::PutText(g, 4, 1, c.start);
    Click(Middle(4, 1));
    ASSERT_EQ(g.editing, 0) << c.what;
    DropByButton(4, 1);
    ASSERT_TRUE(Editors().ListDropDown()->IsOpen()) << c.what;
    const int before = bells.Count();
    for (int key : c.keys) Key(key);
    EXPECT_EQ(g.GetCellText(4, 1), c.stored) << c.what;
    EXPECT_EQ(bells.Count() - before, c.bells) << c.what;
    EXPECT_EQ(g.editing, c.editing ? 1 : 0) << c.what;
    EXPECT_FALSE(Editors().ListDropDown()->IsOpen()) << c.what;
    if (c.editing) {
      // Alt+Down drops it again on the item chosen; Escape then cancels.
      EXPECT_TRUE(Editors().ListEditor()->HasFocus()) << c.what;
      Key(WXK_DOWN, wxMOD_ALT);
      EXPECT_TRUE(Editors().ListDropDown()->IsOpen()) << c.what;
      EXPECT_EQ(Editors().ListDropDown()->Selection(), 4) << c.what;
      Key(WXK_ESCAPE);
      EXPECT_EQ(g.editing, 0) << c.what;
      EXPECT_FALSE(Editors().ListDropDown()->IsOpen()) << c.what;
    }
  }
}

// A list longer than its window scrolls to the chosen item; a press
// outside the list closes it and goes no further.
TEST_F(EditWindow, ALongDroppedListScrollsAndAClickOutsideOnlyClosesIt) {
  std::string spec;
  for (int i = 1; i <= 40; ++i) spec += (i > 1 ? "|" : "") + std::to_string(i);
  g.SetColComboBox(1, spec);
  gridtest::PutText(g, 2, 1, "30");
  Click(Middle(2, 1));
  DropByButton(2, 1);
  gridwx::DropListPopup* list = Editors().ListDropDown();
  ASSERT_TRUE(list->IsOpen());
  ASSERT_LT(list->RowsShown(), 40);
  EXPECT_GT(list->RowsShown(), 3);
  EXPECT_EQ(list->Selection(), 29);
  EXPECT_LE(list->Top(), 29);
  EXPECT_GT(list->Top() + list->RowsShown(), 29);
  // The list lies under the cell.
  const grid::Rect cell = Cell(2, 1);
  EXPECT_GE(list->GetScreenPosition().y, Screen(cell.left, cell.bottom).y - 2);
  Key(WXK_HOME);
  EXPECT_EQ(list->Top(), 0);
  Key(WXK_END);
  EXPECT_EQ(list->Top(), 40 - list->RowsShown());
  Key(WXK_PAGEUP);
  EXPECT_EQ(list->Selection(), 39 - (list->RowsShown() - 1));
  // A click on another cell closes the list and does nothing else.
  Click(Middle(6, 2));
  EXPECT_FALSE(list->IsOpen());
  EXPECT_EQ(g.editing, 1);
  EXPECT_EQ(g.currentRow, 2);
  Key(WXK_RETURN);
  EXPECT_EQ(g.GetCellText(2, 1), std::to_string(40 - (list->RowsShown() - 1)));
}

TEST_F(EditWindow, ComboStoresWhatIsTyped) {
  g.SetColComboBox(2, "|alpha|beta");
  g.SelectCell(2, 2);
  Key('a');
  ASSERT_EQ(g.editing, 1);
  EXPECT_TRUE(Editors().ComboEditor()->IsShown());
  Key('b');
  Key(WXK_RETURN);
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.GetCellText(2, 2), "ab");
}

// The editable combo's list dropped down takes the arrows, while typed
// characters go on into its text; a click on an item puts the item's text
// there.
TEST_F(EditWindow, ADroppedComboListKeepsTheTypedTextAndTheArrows) {
  g.SetColComboBox(2, "|alpha|beta|gamma");
  struct Case {
    const char* what;
    std::vector<int> keys;  // with the list dropped on the cell's text "beta"
    int clickItem;          // -1: none
    const char* stored;
  } cases[] = {
      {"characters go into the text", {WXK_END, 'x', 'y', WXK_RETURN}, -1, "betaxy"},
      {"down chooses the next item's text", {WXK_DOWN, WXK_RETURN}, -1, "gamma"},
      {"up then a character", {WXK_UP, WXK_END, 's', WXK_RETURN}, -1, "alphas"},
      {"a click on an item", {}, 0, "alpha"},
  };
  for (const Case& c : cases) {
    gridtest::PutText(g, 3, 2, "beta");
    Click(Middle(3, 2));
    ASSERT_EQ(g.editing, 0) << c.what;
    DropByButton(3, 2);
    gridwx::DropListPopup* list = Editors().ComboEditor()->List();
    ASSERT_EQ(g.editing, 1) << c.what;
    ASSERT_TRUE(list->IsOpen()) << c.what;
    EXPECT_EQ(list->Selection(), 1) << c.what;
    for (int key : c.keys) Key(key);
    if (c.clickItem >= 0) {
      Click(ItemPoint(c.clickItem, list));
      EXPECT_FALSE(list->IsOpen()) << c.what;
      EXPECT_EQ(g.editing, 1) << c.what;  // ListCloseAction 0: the edit stays open
      Key(WXK_RETURN);
    }
    EXPECT_EQ(g.editing, 0) << c.what;
    EXPECT_EQ(g.GetCellText(3, 2), c.stored) << c.what;
  }
}

// The calendar opens from the date editor's own drop button and a day is
// picked in it with the keyboard: the focus goes to the first day shown,
// then to 1 March, and Space picks it. The calendar closes with the edit,
// and the next click reaches the grid.
TEST_F(EditWindow, DatePickerOpensOnTheCellsDateAndStoresThePickedOne) {
  g.PutColType(3, grid::kCellDate);
  g.PutListCloseAction(1);
  gridtest::PutText(g, 2, 3, "20240229");
  g.SelectCell(2, 3);
  ASSERT_EQ(g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1);
  Settle();
  wxDatePickerCtrl* date = Editors().DateEditor();
  ASSERT_TRUE(date->IsShown());
  EXPECT_EQ(date->GetValue().Format("%Y%m%d"), "20240229");
  wxComboCtrl* drop = Editors().DateDropDown();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetValue(), "2024/02/29");  // year first, as a date is typed
  const wxSize size = drop->GetSize();
  sim.MouseMove(drop->ClientToScreen(wxPoint(size.x - 6, size.y / 2)));
  Settle(5);
  sim.MouseClick();
  Settle();
  ASSERT_TRUE(drop->IsPopupShown());
  // The calendar shows whole weeks from the locale's first weekday, a whole
  // week of January when February begins on it.
  wxDateTime::WeekDay first = wxDateTime::Sun;
  wxDateTime::GetFirstWeekDay(&first);
  int offset = (wxDateTime(1, wxDateTime::Feb, 2024).GetWeekDay() - first + 7) % 7;
  if (offset == 0) offset = 7;
  const int march1 = offset + 29;  // its place among the days shown
  for (int i = 0; i < 6; ++i) sim.Char(WXK_UP);
  for (int i = 0; i < 6; ++i) sim.Char(WXK_LEFT);
  for (int i = 0; i < march1 / 7; ++i) sim.Char(WXK_DOWN);
  for (int i = 0; i < march1 % 7; ++i) sim.Char(WXK_RIGHT);
  sim.Char(WXK_SPACE);
  Settle();
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.GetCellText(2, 3), "20240301");
  EXPECT_FALSE(date->IsShown());
  EXPECT_FALSE(drop->IsPopupShown());
  Click(Middle(4, 1));
  EXPECT_EQ(g.currentRow, 4);
  EXPECT_EQ(g.currentCol, 1);
}

// A date typed on a date cell through the X server's keyboard: the first
// key opens the date editor and begins the date, the others follow it,
// whether the program handles each key as it comes or only after the last
// (all of them then wait behind the one that opens the editor). The date
// is read from the year on, fields not typed kept from the cell's date;
// text that names no date keeps the editor open until Escape, and a key
// that no date holds opens the editor without changing the date.
TEST_F(EditWindow, DateTypedOnADateCellIsStored) {
  const std::u32string keys = U"0123456789/x";
  uitest::ServerKeyboard keyboard(keys);
  ASSERT_TRUE(keyboard.Ready()) << "the X server has too few key codes to spare";
  g.PutColType(3, grid::kCellDate);
  struct Case {
    const char* typed;
    bool busy;
    const char* stored;  // null: refused, the editor stays open
  } cases[] = {
      {"2026/12/17", false, "20261217"},
      {"2026/12/17", true, "20261217"},
      {"20270105", true, "20270105"},
      {"2027", false, "20270228"},  // the year alone: 29 February becomes the 28th
      {"2026/2/30", false, nullptr},
      {"x", false, "20240229"},
  };
  int row = 1;
  for (const Case& c : cases) {
    const std::string what = std::string(c.typed) + (c.busy ? " (busy)" : "");
    const std::u32string typed(c.typed, c.typed + std::strlen(c.typed));
    gridtest::PutText(g, row, 3, "20240229");
    g.SelectCell(row, 3);
    Settle();
    ASSERT_TRUE(keyboard.Type(typed, [&] {
      if (!c.busy) Settle(3);
      else wxMilliSleep(5);
    }));
    Settle();
    ASSERT_EQ(g.editing, 1) << what;
    ASSERT_TRUE(Editors().DateEditor()->IsShown()) << what;
    Key(WXK_RETURN);
    if (c.stored) {
      EXPECT_EQ(g.editing, 0) << what;
      EXPECT_EQ(g.GetCellText(row, 3), c.stored) << what;
    } else {
      EXPECT_EQ(g.editing, 1) << what;
      EXPECT_EQ(Editors().DateDropDown()->GetValue(), c.typed) << what;
      Key(WXK_ESCAPE);
      EXPECT_EQ(g.editing, 0) << what;
      EXPECT_EQ(g.GetCellText(row, 3), "20240229") << what;
    }
    ++row;
  }
  // A date typed and left with a click elsewhere is stored as well.
  g.SelectCell(row, 3);
  Settle();
  ASSERT_TRUE(keyboard.Type(U"2030/1/31", [] { Settle(3); }));
  Settle();
  Click(Middle(row + 2, 1));
  EXPECT_EQ(g.editing, 0);
  EXPECT_EQ(g.GetCellText(row, 3), "20300131");
}

// A typed key that opens an editor on a screen of the definition screen's
// shape (300 rows of a name, a type list, a check box and a date, the grid
// filling its frame through a sizer) paints the grid's picture once, and
// anew only the row of pixels of the cell it opens on (its focus frame or
// drop button goes). The editor's first showing lays the whole frame out
// again, and its caret and focus animation redraw the grid around it:
// none of that paints the picture again.
TEST(OpeningAnEditor, PaintsTheGridOnceAndOnlyTheCellsRow) {
  gridtest::RecordingLattix g;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(20, 20), wxSize(900, 600));
  auto* window = new gridwx::GridWindow(frame, g);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(window, 1, wxEXPAND);
  frame->SetSizer(sizer);
  ShapeGrid(g, 301, 6);
  const int name = 1, type = 2, check = 3, date = 4;
  g.SetColComboBox(type, "VARCHAR2;VARCHAR2;VARCHAR2|NUMBER;NUMBER;NUMBER|DATE;DATE;DATE");
  g.PutColType(check, grid::kCellCheckValue);
  g.PutColType(date, grid::kCellDate);
  for (int r = 1; r < g.rows; ++r) {
    gridtest::PutText(g, r, name, "COL_" + std::to_string(r));
    gridtest::PutText(g, r, type, "VARCHAR2");
    gridtest::PutText(g, r, date, "20240229");
  }
  ShowWithFocus(g, frame, window);
  wxUIActionSimulator sim;
  for (int col : {name, type, date, name}) {
    g.SelectCell(5, col);
    RunLoop(300);
    const int paints = window->Paints(), full = g.fullPaints;
    const int64_t rows = g.paintedRows;
    sim.Char('2');
    RunLoop(100);
    // The main window's sizers, as the toolkit runs them when an editor
    // first shows there, give every window its unchanged size again.
    frame->SendSizeEvent();
    RunLoop(1200);  // the caret blinks meanwhile
    ASSERT_EQ(g.editing, 1) << col;
    EXPECT_EQ(window->Paints() - paints, 1) << col;
    EXPECT_EQ(g.fullPaints, full) << col;
    const grid::Rect cell = g.GetCellRect(g.GetPaintArea(5, col), 5, col);
    EXPECT_GT(g.paintedRows - rows, 0) << col;
    EXPECT_LT(g.paintedRows - rows, 2 * cell.Height()) << col;
    sim.Char(WXK_ESCAPE);
    Settle();
    ASSERT_EQ(g.editing, 0) << col;
  }
  window->Destroy();
  frame->Destroy();
  Settle(3);
}

TEST_F(EditWindow, EnterOnAColourCellShowsTheDialogAndEscapeClosesIt) {
  g.PutColType(2, grid::kCellColor);
  g.PutEnterKeyAction(7);
  g.SelectCell(2, 2);
  bool dialogSeen = false;
  wxTimer timer;
  int tries = 0;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // The timer runs inside the dialog's modal loop: the colour edit is
    // under way (the toolkit's own dialog is no window of ours to find).
    if (g.editing == 1) dialogSeen = true;
    if (dialogSeen || ++tries > 40) {
      timer.Stop();
      wxUIActionSimulator keys;
      keys.Char(WXK_ESCAPE);
    }
  });
  timer.Start(100);
  Key(WXK_RETURN);
  Settle();
  timer.Stop();
  EXPECT_TRUE(dialogSeen);
  EXPECT_EQ(EditLog(), (Log{"StartEdit 2 2", "AfterEdit 2 2"}));
  EXPECT_EQ(g.editing, 0);
}

TEST_F(EditWindow, ColumnBorderDragAndResizeCursor) {
  g.PutAllowUserResize(3);
  const grid::Rect h = Cell(0, 1);
  const int width = g.GetColPixelWidth(1);
  const wxPoint border = Screen(h.right - 1, (h.top + h.bottom) / 2);
  sim.MouseMove(border);
  Settle(10);
  EXPECT_EQ(g.resizeMode, 1);
  EXPECT_TRUE(window->GetCursor().IsSameAs(gridwx::GridWindow::ColumnBorderCursor()));
  uitest::DragBy(sim, border, wxPoint(30, 0));
  EXPECT_EQ(g.GetColPixelWidth(1), width + 30);
  EXPECT_EQ(g.leftButtonDown, 0);
}

TEST_F(EditWindow, WheelAndScrollBarMoveOneRow) {
  ASSERT_EQ(g.topRow, 1);
  for (int i = 0; i < 3; ++i) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -40;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetEventObject(window);
    window->GetEventHandler()->QueueEvent(wheel.Clone());
  }
  Settle();
  EXPECT_EQ(g.topRow, 2);
  wxScrollBar* bar = window->Bar(1);
  ASSERT_TRUE(bar->IsShown());
  wxScrollEvent down(wxEVT_SCROLL_LINEDOWN, bar->GetId(), 0, wxVERTICAL);
  down.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(g.topRow, 3);
  EXPECT_EQ(bar->GetThumbPosition(), g.table.GetRow(3).top);
}

TEST_F(EditWindow, TabLeavesFromTheLastCellAndCtrlCCopies) {
  g.PutTabKeyAction(2);
  g.PutCyclicMove(0);
  gridtest::PutText(g, 29, 3, "last");
  g.SelectCell(29, 3);
  Key('c', wxMOD_CONTROL);
  std::string copied;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) copied = data.GetText().utf8_string();
    wxTheClipboard->Close();
  }
  EXPECT_EQ(copied, "last\r\n");
  EXPECT_EQ(g.editing, 0);
  Key(WXK_TAB);
  EXPECT_TRUE(next->HasFocus());
}

TEST_F(EditWindow, DoubleClickOnACheckBoxTogglesOnce) {
  g.PutColType(2, grid::kCellCheckValue);
  g.SelectCell(2, 2);
  Settle();
  const grid::Rect r = Cell(2, 2);
  const grid::Rect box = g.GetCheckBoxRect(grid::Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 2, 2);
  sim.MouseMove(Screen(box.left + 4, box.top + 4));
  Settle(5);
  sim.MouseDblClick();
  Settle();
  EXPECT_EQ(g.GetCellCheckBox(2, 2), 1);
  EXPECT_EQ(g.LogOf("ValidateEdit").size(), 1u);
}

TEST_F(EditWindow, RightButtonReachesTheOutlet) {
  std::vector<unsigned> flags;
  window->SetRightButtonHandler([&](unsigned f, int, int) { flags.push_back(f); });
  sim.MouseMove(Middle(3, 2));
  Settle(5);
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  Settle();
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_TRUE(flags[0] & 2);
  EXPECT_EQ(g.LogOf("Click"), (Log{"Click 3 2"}));
  EXPECT_EQ(g.currentRow, 3);
  EXPECT_EQ(g.leftButtonDown, 0);
}

// An input method commits a whole word as one character event after
// another, all aimed at the grid window that had the focus when the word
// was begun (as are keys typed before the focus reached a new editor): the
// first opens the cell's editor, and every later one must follow it there,
// whatever kind of editor it is.
TEST_F(EditWindow, InputMethodCommitLandsInTheEditorInOrder) {
  struct Case {
    const char* what;
    int row;
    const char* list;  // the cell's own list text; null: a text cell
    const wchar_t* word;
    const char* stored;
    bool date = false;
  } cases[] = {
      {"text cell", 1, nullptr, L"日本語", "日本語"},
      {"combo cell", 2, "|社員番号|社員名", L"社員名", "社員名"},
      {"list cell", 3, "1;社員番号;社員番号|2;社員名;社員名", L"社員名", "2"},
      {"date cell", 4, nullptr, L"2026/12/17", "20261217", true},
  };
  for (const Case& c : cases) {
    if (c.list) g.SetCellComboBox(c.row, 1, c.list);
    if (c.date) g.PutCellType(c.row, 1, grid::kCellDate);
    g.SelectCell(c.row, 1);
    g.ClearLog();
    for (const wchar_t* ch = c.word; *ch; ++ch) {
      wxKeyEvent e(wxEVT_CHAR);
      e.m_uniChar = *ch;
      e.m_keyCode = WXK_NONE;
      e.SetEventObject(window);
      window->GetEventHandler()->QueueEvent(e.Clone());
    }
    Settle();
    ASSERT_EQ(g.editing, 1) << c.what;
    EXPECT_EQ(g.LogOf("StartEdit").size(), 1u) << c.what;
    Key(WXK_RETURN);
    EXPECT_EQ(g.editing, 0) << c.what;
    EXPECT_EQ(g.GetCellText(c.row, 1), c.stored) << c.what;
  }
}

TEST_F(EditWindow, EscapeStillWorksAfterTheEditingGridIsDestroyed) {
  gridtest::RecordingLattix other;
  auto* second = new gridwx::GridWindow(frame, other, wxID_ANY, wxPoint(0, 310), wxSize(420, 60));
  other.rows = 3;
  other.cols = 3;
  other.InitializeGrid();
  other.PutEditable(0x1F);
  other.RecalcLayout(15);
  g.SelectCell(1, 1);
  ASSERT_EQ(g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  Settle();
  window->Destroy();
  window = nullptr;
  EXPECT_EQ(grid::CZLattix::Session().open, 0);
  EXPECT_EQ(grid::CZLattix::Session().window, nullptr);
  second->SetFocus();
  other.SelectCell(1, 1);
  Settle();
  sim.Char('q');
  Settle();
  ASSERT_EQ(other.editing, 1);
  sim.Char(WXK_ESCAPE);
  Settle();
  EXPECT_EQ(other.editing, 0);
  EXPECT_EQ(other.GetCellText(1, 1), "");
  second->Destroy();
}

}  // namespace
