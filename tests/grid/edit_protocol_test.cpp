/*
 * Takes a cell through in-place editing, from BeginEdit to EndEdit or CancelEdit, on a recording
 * grid whose editor windows and host are fakes. A test prepares the current cell, opens its
 * editor, changes the fake editor's fields as a user would, ends the edit, and then compares the
 * notification log, the stored text and the state of the editor. The log and the fakes' call list
 * grow until they are taken or cleared, so where a test clears them decides what the next
 * comparison covers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;
using grid::EditorWindows;
using grid::KeyMessage;
using Log = std::vector<std::string>;

// A 4 x 3 grid, every cell editable by any means, the current cell (1,1).
struct EditGrid {
  RecordingLattix g;
  FakePorts ports;
  EditGrid() {
    ports.AttachTo(g);
    LoadGrid(g, 4, 3);
    g.PutEditable(0x1F);
    g.RecalcLayout(15);
    g.SelectCell(1, 1);
    // Empties the log last, so that the logs compared in the tests hold nothing raised by this
    // setup.
    g.ClearLog();
  }
  // Hands out a reference into the fake's own array, so one taken before an edit also shows what
  // later openings put there.
  gridtest::FakeEditors::State& Editor(EditorWindows::Kind k) { return ports.editors.editors[k]; }
  // Replaces the editor's whole text rather than appending to it, and sends no key messages.
  void Type(const std::string& text) {
    Editor(EditorWindows::kText).text = text;
  }
};

// An edit of a text cell holding "abc", ended by a commit.
TEST(EditProtocol, CommitOrdersTheNotifications) {
  // The rule is applied before the host is asked: a text it refuses raises EditError without a
  // ValidateEdit, and one it rewrites reaches the host already rewritten ("xy" arrives as "XY"). A
  // text equal to the stored one skips validation and storing and raises FinishEdit alone.
  struct Case {
    const char* what;
    std::function<void(EditGrid&)> setup;
    std::string typed;
    int result;          // of EndEdit
    Log log;             // after the opening's StartEdit
    std::string stored;  // the cell's text afterwards
  } cases[] = {
      {"changed", nullptr, "x", 1,
       {"ValidateEdit 1 1 x", "EndEdit 1 1 x", "AfterEdit 1 1", "FinishEdit 1 1"}, "x"},
      {"unchanged", nullptr, "abc", 1, {"FinishEdit 1 1"}, "abc"},
      {"with text-change events",
       [](EditGrid& t) { t.g.PutTextChangeEvent(1); }, "x", 1,
       {"ValidateEdit 1 1 x", "EndEdit 1 1 x", "BeforeTextChange 1 1 x", "AfterEdit 1 1",
        "AfterTextChange 1 1", "FinishEdit 1 1"},
       "x"},
      {"rule refuses", [](EditGrid& t) { t.g.SetColRule(1, "0,2,,,,,too long"); }, "abcd", 0,
       {"EditError 1 1 too long"}, "abc"},
      {"rule normalises", [](EditGrid& t) { t.g.SetColRule(1, ",,AU,,,,"); }, "xy", 1,
       {"ValidateEdit 1 1 XY", "EndEdit 1 1 XY", "AfterEdit 1 1", "FinishEdit 1 1"}, "XY"},
      {"host answers 2: stored", [](EditGrid& t) { t.g.AnswerCancel("ValidateEdit", 2); }, "x", 1,
       {"ValidateEdit 1 1 x", "EndEdit 1 1 x", "AfterEdit 1 1", "FinishEdit 1 1"}, "x"},
      {"host answers 1: refused", [](EditGrid& t) { t.g.AnswerCancel("ValidateEdit", 1); }, "x", 0,
       {"ValidateEdit 1 1 x"}, "abc"},
      {"a character code page 932 cannot hold",
       [](EditGrid& t) { t.ports.editors.unconvertible = true; }, "x", 0,
       {"EditError 1 1 CP932に変換できない文字が含まれています。"}, "abc"},
  };
  for (const Case& c : cases) {
    // A grid for each case, so that a rule or a host answer set by one case cannot reach the next.
    EditGrid t;
    PutText(t.g, 1, 1, "abc");
    if (c.setup) c.setup(t);
    ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1) << c.what;
    // TakeLog also empties the log, which is why the expected logs above start after StartEdit.
    EXPECT_EQ(t.g.TakeLog(), Log{"StartEdit 1 1"}) << c.what;
    EXPECT_EQ(t.Editor(EditorWindows::kText).text, "abc") << c.what;
    t.Type(c.typed);
    // Pretends the focus has already left the editor; the refused cases can then show that EndEdit
    // gave it back.
    t.ports.editors.focusedKind = 0;
    EXPECT_EQ(t.g.EndEdit(1), c.result) << c.what;
    EXPECT_EQ(t.g.Log(), c.log) << c.what;
    EXPECT_EQ(t.g.GetCellText(1, 1), c.stored) << c.what;
    EXPECT_TRUE(t.g.AllInEvent()) << c.what;
    if (c.result == 0) {
      // Refused: the editor stays open with the user's text and the focus.
      EXPECT_EQ(t.g.editing, 1) << c.what;
      EXPECT_TRUE(t.Editor(EditorWindows::kText).shown) << c.what;
      EXPECT_EQ(t.Editor(EditorWindows::kText).text, c.typed) << c.what;
      EXPECT_EQ(t.ports.editors.focusedKind, EditorWindows::kText) << c.what;
      EXPECT_EQ(grid::CZLattix::Session().open, 1) << c.what;
      // Closes the refused edit, so that the session count below is back at 0 for both outcomes.
      // The session is reached through the class, not through this grid, so an edit left open
      // would also show in later cases.
      t.g.CancelEdit(1);
    } else {
      EXPECT_EQ(t.g.editing, 0) << c.what;
      EXPECT_FALSE(t.Editor(EditorWindows::kText).shown) << c.what;
      EXPECT_EQ(t.g.ending, 0) << c.what;
    }
    EXPECT_EQ(grid::CZLattix::Session().open, 0) << c.what;
  }
}

TEST(EditProtocol, TextEditorOpensInsideTheMarginsWithTheCaretWhereAsked) {
  EditGrid t;
  PutText(t.g, 1, 1, "abcdef");
  const grid::Rect cell = t.g.GetCurrentCellRect(t.g.GetPaintArea(1, 1), 1, 1);
  // A typed start: empty text, caret at its end.
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  const auto& ed = t.Editor(EditorWindows::kText);
  // A copy, unlike ed: the click position below is worked out from the first opening even after
  // the editor has been opened again.
  const grid::Rect r = ed.rect;
  EXPECT_EQ(r.left, cell.left + t.g.horizontalMargin + 1);
  EXPECT_EQ(r.right, cell.right - t.g.horizontalMargin - 1);
  EXPECT_EQ(r.top, cell.top + t.g.verticalMargin + 1);
  EXPECT_EQ(r.bottom, cell.bottom - t.g.verticalMargin - 1);
  EXPECT_EQ(ed.text, "");
  EXPECT_EQ(t.ports.editors.growthStart.left, r.left);
  EXPECT_EQ(t.ports.editors.growthClient.right, 400);
  EXPECT_EQ(t.ports.editors.focusedKind, EditorWindows::kText);
  EXPECT_EQ(t.g.editorShown, 1);
  t.g.CancelEdit(1);
  // A double click on the middle of the text: the caret under the pointer.
  const int x = r.left + 3 * t.ports.editors.charWidth;
  EXPECT_EQ(t.g.OnLButtonDblClk(x, (cell.top + cell.bottom) / 2), 0);
  ASSERT_EQ(t.g.editing, 1);
  EXPECT_EQ(ed.text, "abcdef");
  EXPECT_EQ(ed.selStart, 3);
  EXPECT_EQ(ed.selEnd, 3);
}

// A toggle is a whole edit in one call: it raises the full run of notifications from StartEdit to
// FinishEdit without an editor being typed into. The new value travels as the text of the events,
// while the cell's own text stays as it was.
TEST(EditProtocol, ToggleCheckAndRadioCells) {
  EditGrid t;
  t.g.PutTextChangeEvent(1);
  t.g.PutCellType(1, 1, grid::kCellCheckValue);
  t.g.table.GetCell(1, 1).value = 2;  // the third state goes to on
  EXPECT_EQ(t.g.ToggleCheckCell(), 1);
  EXPECT_EQ(t.g.TakeLog(), (Log{"StartEdit 1 1", "ValidateEdit 1 1 1", "EndEdit 1 1 1",
                                "BeforeTextChange 1 1 1", "AfterEdit 1 1", "AfterTextChange 1 1",
                                "FinishEdit 1 1"}));
  EXPECT_EQ(t.g.GetCellCheckBox(1, 1), 1);
  EXPECT_EQ(t.g.GetCellText(1, 1), "");  // the text is not the value
  // Any cancel answer refuses a toggle, 2 included.
  t.g.AnswerCancel("ValidateEdit", 2);
  // The same answer 2 lets a text commit through in CommitOrdersTheNotifications; here it leaves
  // the value at 1.
  EXPECT_EQ(t.g.ToggleCheckCell(), 0);
  EXPECT_EQ(t.g.GetCellCheckBox(1, 1), 1);
  t.g.ClearLog();

  // Radio cells (1,0) and (1,1) in one group; (1,0) is on.
  t.g.PutCellType(1, 0, grid::kCellRadio);
  t.g.PutCellType(1, 1, grid::kCellRadio);
  // Written straight into the table, so the starting state is exact and raises no events.
  t.g.table.GetCell(1, 0).value = 1;
  t.g.table.GetCell(1, 1).value = 0;
  t.g.Grouping(1, 0, 1, 1);
  EXPECT_EQ(t.g.ToggleCheckCell(), 1);
  EXPECT_EQ(t.g.table.GetCell(1, 1).value, 1);
  EXPECT_EQ(t.g.table.GetCell(1, 0).value, 0);
  const Log log = t.g.TakeLog();
  // Guards the step back by two from the end of the log, which needs at least two entries.
  ASSERT_GE(log.size(), 2u);
  // The cell switched off by its group reports last, after the events of the cell that was
  // toggled, and with its new value 0.
  EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"BeforeTextChange 1 0 0", "AfterTextChange 1 0"}));
  // A radio cell that is on ignores the toggle.
  EXPECT_EQ(t.g.ToggleCheckCell(), 0);
  EXPECT_TRUE(t.g.Log().empty());
}

// The dialog runs inside BeginEdit, so nothing is left open when it returns. Cancelling it (second
// case) keeps 0x123456 although a colour had been picked, and the notifications are the same
// whether or not the colour changed.
TEST(EditProtocol, ColourCellRunsTheDialogAndAlwaysReportsAfterEdit) {
  struct Case {
    bool confirmed;
    grid::Color chosen;
    grid::Color stored;
  } cases[] = {{true, 0x0000FF, 0x0000FF}, {false, 0x0000FF, 0x123456}, {true, 0x123456, 0x123456}};
  for (const Case& c : cases) {
    EditGrid t;
    t.g.PutCellType(1, 1, grid::kCellColor);
    t.g.table.GetCell(1, 1).value = 0x123456;
    // The answer must be queued before BeginEdit, which asks for it during the call.
    t.ports.editors.colorAnswers.push_back({c.confirmed, c.chosen});
    EXPECT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1);
    EXPECT_EQ(t.g.Log(), (Log{"StartEdit 1 1", "AfterEdit 1 1"}));
    EXPECT_EQ(t.ports.editors.calls, (Log{"color " + std::to_string(0x123456)}));
    EXPECT_EQ(static_cast<grid::Color>(t.g.table.GetCell(1, 1).value), c.stored);
    EXPECT_EQ(t.g.editing, 0);
  }
}

// Items are separated by "|" and their fields by ";": the value stored, the text displayed, the
// text shown in the dropped list. An item with an empty value stores its display text, so
// ";Two;Item two" gives "Two" for both. Ending with no item selected (-1) stores an empty text.
TEST(EditProtocol, ListCellStoresTheValueAndShowsTheDisplayText) {
  struct Case {
    std::string list;
    int pick;
    std::string value, display;
  } cases[] = {
      {"1;One;Item one|2;Two;Item two", 1, "2", "Two"},
      {";Two;Item two", 0, "Two", "Two"},
      {"1;One;Item one|2;Two;Item two", -1, "", ""},
      {"a;A", 0, "a", "A"},
  };
  for (const Case& c : cases) {
    EditGrid t;
    t.g.SetCellComboBox(1, 1, c.list);
    ASSERT_EQ(t.g.GetEffectiveCellType(1, 1), grid::kCellList);
    ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
    EXPECT_EQ(t.g.Log(), (Log{"StartEdit 1 1", "OpenList 1 1 " + c.list}));
    auto& ed = t.Editor(EditorWindows::kList);
    EXPECT_FALSE(ed.dropped);  // only a kept-text start drops the list
    // Stands for the user's pick; EndEdit reads the index from the editor.
    ed.curSel = c.pick;
    EXPECT_EQ(t.g.EndEdit(1), 1);
    EXPECT_EQ(t.g.GetCellText(1, 1), c.value) << c.list;
    EXPECT_EQ(t.g.GetCellDisplayText(1, 1), c.display) << c.list;
  }
  // Opened again on "2": the second item is selected and the list drops.
  EditGrid t;
  t.g.SetCellComboBox(1, 1, "1;One;Item one|2;Two;Item two");
  PutText(t.g, 1, 1, "2");
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindDoubleClick, 0, 0, 0, 1), 1);
  // The list shows the third field, while the stored "2" is looked up by value and finds index 1.
  EXPECT_EQ(t.Editor(EditorWindows::kList).items, (Log{"Item one", "Item two"}));
  EXPECT_EQ(t.Editor(EditorWindows::kList).curSel, 1);
  EXPECT_TRUE(t.Editor(EditorWindows::kList).dropped);
}

TEST(EditProtocol, OpenListTakesTheHostsListAndItsCancel) {
  EditGrid t;
  t.g.SetCellComboBox(1, 1, "|x|y");  // a combo cell
  PutText(t.g, 1, 1, "B");
  // Swaps the list while OpenList is being raised: the editor fills from this one, not from the
  // cell's own "x|y".
  t.g.ReplaceListText("a;A;Alpha|b;B;beta");
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  auto& ed = t.Editor(EditorWindows::kCombo);
  EXPECT_EQ(ed.items, (Log{"Alpha", "beta"}));
  // "B" matches the start of "beta", the second item, so the index is 1.
  EXPECT_EQ(ed.curSel, 1);    // prefix search ignores case
  EXPECT_EQ(ed.text, "B");    // the combo's field holds the cell's text exactly
  ed.text = "ab";             // a combo stores what its field holds
  EXPECT_EQ(t.g.EndEdit(1), 1);
  EXPECT_EQ(t.g.GetCellText(1, 1), "ab");
  t.g.ClearLog();
  t.g.AnswerCancel("OpenList", 1);
  // A cancelled OpenList makes BeginEdit return 0 after StartEdit has gone out, and no FinishEdit
  // follows. The event carries the cell's list without the leading bar that made it a combo.
  EXPECT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 0);
  EXPECT_EQ(t.g.editing, 0);
  EXPECT_EQ(t.g.Log(), (Log{"StartEdit 1 1", "OpenList 1 1 x|y"}));
}

TEST(EditProtocol, DateCellReadsAndWritesEightDigits) {
  EditGrid t;
  t.g.PutCellType(1, 1, grid::kCellDate);
  PutText(t.g, 1, 1, "20240229");
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1);
  EXPECT_EQ(t.ports.editors.calls, (Log{"show 105", "date 2024-2-29"}));
  EXPECT_EQ(t.g.EndEdit(1), 1);
  EXPECT_EQ(t.g.Log(), (Log{"StartEdit 1 1", "FinishEdit 1 1"}));  // unchanged
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1);
  // Only month and day change; the year is still the 2024 loaded at the opening. Month 3 and day 1
  // are padded to two digits, giving "20240301".
  t.ports.editors.month = 3;
  t.ports.editors.day = 1;
  EXPECT_EQ(t.g.EndEdit(1), 1);
  EXPECT_EQ(t.g.GetCellText(1, 1), "20240301");
  // An empty text or one that names no date keeps the date shown last.
  for (const char* text : {"", "2024", "20241341"}) {
    PutText(t.g, 1, 1, text);
    // Cleared for each text, so that a missing "date" entry proves this opening set no date.
    t.ports.editors.calls.clear();
    ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1);
    EXPECT_EQ(t.ports.editors.calls, (Log{"show 105"})) << text;
    t.g.CancelEdit(1);
  }
}

// Text typed into the date editor that names no date: the commit is
// refused with the bell, nothing is stored (not even an empty date) and
// the editor keeps the focus; once it holds a date again the commit goes
// through.
TEST(EditProtocol, DateEditorHoldingNoDateRefusesTheCommit) {
  EditGrid t;
  t.g.PutCellType(1, 1, grid::kCellDate);
  PutText(t.g, 1, 1, "20240229");
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  // The fake now reports that its field holds no date, and the focus is taken away so that its
  // return can be seen.
  t.ports.editors.hasDate = false;
  t.ports.editors.focusedKind = 0;
  EXPECT_EQ(t.g.EndEdit(1), 0);
  EXPECT_EQ(t.g.editing, 1);
  EXPECT_EQ(t.ports.editors.bells, 1);
  EXPECT_EQ(t.ports.editors.focusedKind, EditorWindows::kDate);
  EXPECT_EQ(t.g.GetCellText(1, 1), "20240229");
  // The refusal comes before the host is consulted, so a host sees no event for it.
  EXPECT_TRUE(t.g.LogOf("ValidateEdit").empty());
  t.ports.editors.hasDate = true;
  t.ports.editors.year = 2026;
  t.ports.editors.month = 12;
  t.ports.editors.day = 17;
  EXPECT_EQ(t.g.EndEdit(1), 1);
  EXPECT_EQ(t.g.editing, 0);
  EXPECT_EQ(t.g.GetCellText(1, 1), "20261217");
}

TEST(EditProtocol, MergedAreaStoresIntoEveryCell) {
  EditGrid t;
  // The current cell (1,1) is the top left of the merged two by two block.
  t.g.MergeCells(1, 1, 2, 2, 1);
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  t.Type("m");
  EXPECT_EQ(t.g.EndEdit(1), 1);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(t.g.GetCellText(r, c), "m") << r << "," << c;
  // The cell just above the block shows that the store stops at its edge.
  EXPECT_EQ(t.g.GetCellText(0, 1), "");
}

TEST(EditProtocol, FocusToTheCancelButtonCancels) {
  EditGrid t;
  PutText(t.g, 1, 1, "abc");
  t.g.SetCancelButton(0x7F0012345678);
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1);
  t.Type("changed");
  t.g.ClearLog();
  // Only the whole handle counts: a window sharing its low 32 bits is not it.
  EXPECT_EQ(t.g.EndEdit(1, 0x12345678), 1);
  EXPECT_EQ(t.g.GetCellText(1, 1), "changed");
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 1), 1);
  t.Type("again");
  t.g.ClearLog();
  // Returns 1 like a commit: the result says that the edit has ended, not that anything was
  // stored. The text "again" is dropped, and only FinishEdit is raised.
  EXPECT_EQ(t.g.EndEdit(0, 0x7F0012345678), 1);
  EXPECT_EQ(t.g.Log(), (Log{"FinishEdit 1 1"}));
  EXPECT_EQ(t.g.GetCellText(1, 1), "changed");
  EXPECT_EQ(t.g.focus, 0);
}

// The first argument says how the edit is being ended, the second which window receives the focus.
// With 2 and no window the editor stays open, yet the call still returns 1; with 0 the text is
// stored and the edit closes.
TEST(EditProtocol, FocusLossEndsByMode) {
  EditGrid t;
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  t.Type("v");
  EXPECT_EQ(t.g.EndEdit(2), 1);  // the focus went to no window: stays open
  EXPECT_EQ(t.g.editing, 1);
  t.g.focus = 1;
  EXPECT_EQ(t.g.EndEdit(0, 42), 1);  // another window: stored, focus flag cleared
  EXPECT_EQ(t.g.GetCellText(1, 1), "v");
  EXPECT_EQ(t.g.focus, 0);
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  t.Type("w");
  const int focusBefore = t.ports.host.focusRequests;
  // When the focus goes to the control's own window, the grid asks the host for the focus once
  // more, where another window merely clears the flag.
  EXPECT_EQ(t.g.EndEdit(0, t.ports.host.WindowHandle()), 1);  // to the control itself
  EXPECT_EQ(t.ports.host.focusRequests, focusBefore + 1);
}

TEST(EditProtocol, EscapeWithAutoEditReopensWithTheStoredText) {
  EditGrid t;
  PutText(t.g, 1, 1, "abc");
  t.g.SetAutoEdit(1);
  t.g.focus = 1;
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  t.Type("zzz");
  t.g.ClearLog();
  KeyMessage esc = KeyMessage::Down(grid::kVkEscape);
  // Escape cancels the edit, and automatic editing then starts a new one, which is why FinishEdit
  // comes before StartEdit. The reopened editor holds the stored "abc", not the empty text of a
  // typed start.
  EXPECT_EQ(t.g.PreTranslateMessage(esc), 1);
  EXPECT_EQ(t.g.Log(), (Log{"FinishEdit 1 1", "StartEdit 1 1"}));
  EXPECT_EQ(t.g.editing, 1);
  EXPECT_EQ(t.Editor(EditorWindows::kText).text, "abc");
  EXPECT_EQ(t.g.GetCellText(1, 1), "abc");
}

// Scrolling moves or hides an open editor without ending the edit, so the typed text must survive
// until the row returns.
TEST(EditProtocol, ScrolledOutEditorHidesAndReturnsFocused) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 100, 2, 1);
  g.PutEditable(0x1F);
  g.RecalcLayout(15);
  g.SelectCell(2, 0);
  ASSERT_EQ(g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  auto& ed = ports.editors.editors[EditorWindows::kText];
  ed.text = "typed";
  const int top = ed.rect.top;
  EXPECT_EQ(g.OnMouseWheel(-120), 1);  // row 2 now stands where row 1 stood
  EXPECT_TRUE(ed.shown);
  EXPECT_LT(ed.rect.top, top);
  EXPECT_EQ(g.OnMouseWheel(-120), 1);  // row 2 scrolled out of view
  EXPECT_FALSE(ed.shown);
  EXPECT_EQ(g.editing, 1);
  EXPECT_EQ(g.editorShown, 0);
  // Drops the focus while the editor is hidden, so that the check below proves scrolling back
  // restores it.
  ports.editors.focusedKind = 0;
  EXPECT_EQ(g.OnVScroll(6, 0), 1);  // back to the top
  EXPECT_TRUE(ed.shown);
  EXPECT_EQ(ed.rect.top, top);
  EXPECT_EQ(ports.editors.focusedKind, EditorWindows::kText);
  EXPECT_EQ(ed.text, "typed");
  EXPECT_EQ(g.ending, 0);
  // Hiding must not count as finishing: no commit or cancel may be reported along the way.
  EXPECT_TRUE(g.LogOf("FinishEdit").empty());
}

TEST(EditProtocol, EditorGrowsRightAndDownWithinTheClientArea) {
  // Width and height grow separately and never drop below the starting size. A text 500 wide would
  // end at 10 + 500 + 1 = 511 and is held at 200; one 29 high ends at 20 + 29 + 1 = 50.
  const grid::Rect start{10, 20, 60, 36};  // 50 x 16
  const grid::Rect client{0, 0, 200, 100};
  struct Case {
    grid::Size text;
    grid::Rect expected;
  } cases[] = {
      {{30, 14}, start},                   // fits: the starting size
      {{80, 14}, {10, 20, 91, 36}},        // wider: left + width + 1
      {{500, 14}, {10, 20, 200, 36}},      // no further than the client's edge
      {{30, 29}, {10, 20, 60, 50}},        // a second line: one line + 1 pixel more
      {{30, 400}, {10, 20, 60, 100}},
  };
  for (const Case& c : cases) {
    const grid::Rect r = grid::CZLattix::GrowEditorRect(start, client, c.text);
    EXPECT_EQ(gridtest::RecordingCanvas::R(r), gridtest::RecordingCanvas::R(c.expected))
        << c.text.cx << "x" << c.text.cy;
  }
}

TEST(EditProtocol, PaintRedrawsTheOpenEditorAfterTheGrid) {
  EditGrid t;
  ASSERT_EQ(t.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0), 1);
  gridtest::RecordingCanvas canvas;
  // Forgets the calls made by the opening, so the redraw is the only one expected from DrawGrid.
  t.ports.editors.calls.clear();
  t.g.DrawGrid(canvas);
  EXPECT_EQ(t.ports.editors.calls, (Log{"redraw 102"}));
  // No focus frame while the editor is open.
  EXPECT_TRUE(canvas.Of("focus").empty());
}

}  // namespace
