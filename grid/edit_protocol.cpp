// The edit protocol: opening an editor on the current cell by its type,
// ending the edit with the rule check, the host's validation and the store,
// cancelling it, toggling check and radio cells, keeping an open editor on
// its cell while the grid scrolls, and the rule check of a cell.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "grid/brisk_string.h"
#include "grid/lattix.h"

namespace grid {

namespace {

// Colour cells count here although they run a dialog instead of an editor window. Check and radio
// cells do not: ToggleCheckCell changes those.
bool OpensAnEditor(int type) {
  return type == kCellText || type == kCellCombo || type == kCellList || type == kCellDate ||
         type == kCellColor;
}

// Colour cells would fall to the default, but OpenEditor hands them to RunColorDialog before it
// asks for a kind.
EditorWindows::Kind EditorFor(int type) {
  switch (type) {
    case kCellCombo: return EditorWindows::kCombo;
    case kCellList: return EditorWindows::kList;
    case kCellDate: return EditorWindows::kDate;
    default: return EditorWindows::kText;
  }
}

// As much of a leading decimal number as the characters hold.
int LeadingNumber(const std::string& s, size_t from, size_t count) {
  // Stops at the first character that is no digit, at the end of the text or after `count`
  // characters. Without a digit the result is 0: "20240315" from 4 for 2 gives 3, while "2024"
  // from 4 gives 0.
  int v = 0;
  for (size_t i = from; i < s.size() && i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') break;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

bool IsShowableDate(int year, int month, int day) {
  return year >= 1900 && year <= 9999 && CBriskString::IsDayOfMonth(year, month, day);
}

// What a commit refuses when the editor holds a character that code page
// 932 cannot store.
constexpr const char* kNotStorableMessage = "CP932に変換できない文字が含まれています。";

}  // namespace

// The function's static object is one session shared by all grids, not one for each grid.
CZLattix::EditorSession& CZLattix::Session() {
  static EditorSession session;
  return session;
}

Rect CZLattix::TextEditorRect(const Rect& cell) const {
  return Rect{cell.left + horizontalMargin + 1, cell.top + verticalMargin + 1,
              cell.right - horizontalMargin - 1, cell.bottom - verticalMargin - 1};
}

// Grows to the right and downwards only, up to the client edge. With left 10, right 60 and a
// client edge at 100, a text 80 wide gives 91 and one 120 wide gives 100. The final max calls keep
// a start rectangle that already reaches past the client edge from shrinking.
Rect CZLattix::GrowEditorRect(const Rect& start, const Rect& client, Size text) {
  Rect r = start;
  if (text.cx > start.Width()) r.right = std::min(start.left + text.cx + 1, client.right);
  if (text.cy > start.Height()) r.bottom = std::min(start.top + text.cy + 1, client.bottom);
  r.right = std::max(r.right, start.right);
  r.bottom = std::max(r.bottom, start.bottom);
  return r;
}

// ------------------------------------------------------------ opening

int CZLattix::BeginEdit(int kind, int atPoint, int x, int y, int keepText) {
  // Returns nonzero when an edit is open, including one that was open before the call. The checks
  // run from the cheap ones to the host's notification, so the host is not asked about a cell that
  // cannot be edited.
  if (editing) return 1;
  if (currentRow < 0 || currentCol < 0 || rows <= 0 || cols <= 0) return 0;
  if (!IsValidCell(currentRow, currentCol)) return 0;
  if (!IsCellEditable(currentRow, currentCol, kind)) return 0;
  const int type = GetEffectiveCellType(currentRow, currentCol);
  if (!OpensAnEditor(type)) return 0;
  const int row = currentRow, col = currentCol;
  if (NotifyStartEdit(row, col) != 0) return 0;
  // The host's handler may have moved the current cell or reshaped the table.
  if (row != currentRow || col != currentCol || !IsValidCell(row, col) || editing) return editing;
  if (!ports_.editors) return 0;  // no window to edit in
  if (type == kCellCombo || type == kCellList) {
    std::string list = GetCellListText(row, col);
    if (NotifyOpenList(row, col, list) != 0) return 0;
    // The second notification can move the cell or change the table just as the first can, so the
    // same checks are repeated. listItems is replaced only after them, and a refused opening
    // leaves it alone.
    if (row != currentRow || col != currentCol || !IsValidCell(row, col) || editing) return editing;
    listItems = ParseListSpec(list);
  }
  return OpenEditor(kind, atPoint, x, y, keepText, type);
}

int CZLattix::OpenEditor(int /*kind*/, int atPoint, int x, int y, int keepText, int type) {
  const int row = currentRow, col = currentCol;
  // Set before anything is shown, so a BeginEdit that arrives while the colour dialog or an editor
  // is opening returns at its first check.
  editing = 1;
  editRow = row;
  editCol = col;
  // The colour dialog has finished by the time RunColorDialog returns, and it has cleared
  // `editing` itself. No editor kind, font or session is set up on this path.
  if (type == kCellColor) {
    RunColorDialog(row, col);
    return 1;
  }
  EditorWindows& ed = *ports_.editors;
  editorKind = EditorFor(type);
  const Rect cell = GetCurrentCellRect(GetPaintArea(row, col), row, col);
  editorFont = CreateCellFont(row, col, PixelsPerInch());
  const CZCell& info = std::as_const(table).Cell(row, col);
  switch (type) {
    case kCellText: {
      const Rect r = TextEditorRect(cell);
      ed.SetGrowthLimits(clientRect, r);
      ed.Show(EditorWindows::kText, r, editorFont);
      const std::string text = keepText ? info.Text() : std::string();
      ed.SetText(EditorWindows::kText, text);
      // The caret counts bytes of the text and goes to its end unless a point was given. When the
      // old text is not kept, both limits of the clamp are 0.
      int caret = static_cast<int>(text.size());
      if (atPoint) caret = std::clamp(ed.CharIndexAt(EditorWindows::kText, x, y), 0, caret);
      ed.SetSelection(EditorWindows::kText, caret, caret);
      break;
    }
    case kCellCombo:
    case kCellList: {
      const auto k = editorKind;
      ed.Show(k, Rect{cell.left, cell.top, cell.right, cell.top + 200}, editorFont);
      ed.SetFieldHeight(k, cell.Height() - 6);
      ed.SetItems(k, listItems.texts);
      int sel = -1;
      if (type == kCellCombo) {
        // The system's prefix search: from the second item on, wrapping.
        sel = FindItemByPrefix(listItems.texts, info.Text(), 0);
      } else {
        // Searches from the last item back and stops at the first hit, so among items with equal
        // values the last one is chosen. With no match nothing is selected.
        for (int i = static_cast<int>(listItems.values.size()) - 1; i >= 0 && sel < 0; --i)
          if (listItems.values[i] == info.Text()) sel = i;
      }
      ed.SetCurSel(k, sel);
      // Comes after the selection so that the field ends up with the cell's own text, even when
      // that text is only the start of an item or not in the list.
      if (type == kCellCombo) ed.SetText(k, info.Text());
      listTyping.Reset();
      break;
    }
    case kCellDate: {
      ed.Show(EditorWindows::kDate, cell, editorFont);
      if (!info.Text().empty()) {
        // The text is read as four digits of year, two of month and two of day: "20240305" gives
        // 2024, 3 and 5. Missing digits read as 0.
        const int yy = LeadingNumber(info.Text(), 0, 4), mm = LeadingNumber(info.Text(), 4, 2),
                  dd = LeadingNumber(info.Text(), 6, 2);
        // A text that names no date leaves the date shown last.
        if (IsShowableDate(yy, mm, dd)) ed.SetDate(yy, mm, dd);
      }
      break;
    }
    default:
      break;
  }
  ed.Focus(editorKind);
  if (keepText && (type == kCellCombo || type == kCellList)) ed.DropDown(editorKind, true);
  editorShown = 1;
  // Marks the shared session open once the editor is up; EndEdit and CancelEdit close it again.
  Session().open = 1;
  Session().window = ports_.host;
  Repaint();
  return 1;
}

// The colour lives in the cell's value attribute, not in its text. It is written only if the
// dialog was accepted, the colour differs and the cell still exists after the dialog.
// NotifyAfterEdit goes out in any case, while `editing` is still set.
void CZLattix::RunColorDialog(int row, int col) {
  const Color initial = static_cast<Color>(table.Attrs(row, col).value);
  Color chosen = initial;
  if (ports_.editors->ChooseColor(initial, chosen) && chosen != initial && IsValidCell(row, col))
    table.EditAttrs(row, col).value = static_cast<int32_t>(chosen);
  NotifyAfterEdit(row, col);
  editing = 0;
  Repaint();
}

// ------------------------------------------------------------- ending

void CZLattix::RefuseEnd() {
  // Puts the user back into the editor and leaves the edit state as it is, so the edit simply goes
  // on.
  if (ports_.editors) ports_.editors->Focus(editorKind);
}

// Returns 1 when the caller may go on and 0 when the edit was refused and the editor stays open.
// Mode 2 leaves an open edit untouched; mode 1 hands the focus to the host window afterwards. The
// text passes the rule check, then the host's validation, and is stored only after the editor is
// hidden.
int CZLattix::EndEdit(int mode, intptr_t focusWindow) {
  if (!editing) return 1;
  if (mode == 2) return 1;
  // A host that knows only a handle's low 32 bits still names its button.
  const auto target = static_cast<int64_t>(focusWindow);
  // The low halves are compared only if the stored handle fits in 32 bits. A stored 0x1234 then
  // matches a target of 0x100001234, whose low half is the same.
  const bool lowOnly = cancelButton == static_cast<int64_t>(static_cast<uint32_t>(cancelButton));
  if (target != 0 && cancelButton != 0 &&
      (target == cancelButton ||
       (lowOnly && static_cast<int64_t>(static_cast<uint32_t>(target)) == cancelButton))) {
    CancelEdit(0);
    return 1;
  }
  const int row = editRow, col = editCol;
  // Without the cell there is nowhere to store the text, and without editors nothing to read it
  // from, so the edit is dropped.
  if (!IsValidCell(row, col) || !ports_.editors) {
    CancelEdit(mode == 1);
    return 1;
  }
  EditorWindows& ed = *ports_.editors;
  const int type = GetEffectiveCellType(row, col);
  std::string text, display;
  const bool isList = editorKind == EditorWindows::kList;
  switch (editorKind) {
    case EditorWindows::kText:
    case EditorWindows::kCombo:
      if (!ed.ReadText(editorKind, text)) {
        // The ending flag is up during the message, as it is while MoveEditor hides the editor, so
        // a change of focus is not taken for a new end of the edit.
        ending = 1;
        NotifyEditError(row, col, kNotStorableMessage);
        ending = 0;
        RefuseEnd();
        return 0;
      }
      break;
    case EditorWindows::kList: {
      // With no item chosen both strings stay empty, and the commit then empties the cell.
      const int i = ed.GetCurSel(EditorWindows::kList);
      if (i >= 0 && i < static_cast<int>(listItems.values.size())) {
        text = listItems.values[i];
        display = listItems.displays[i];
      }
      break;
    }
    case EditorWindows::kDate: {
      int yy = 0, mm = 0, dd = 0;
      // Typed text that names no date is neither stored nor taken for an
      // empty date: the editor keeps it for the user to mend or cancel.
      if (!ed.GetDate(yy, mm, dd)) {
        ed.Bell();
        RefuseEnd();
        return 0;
      }
      char buf[32];
      // Pads with zeros, so 2024, 3 and 5 become "20240305", the form OpenEditor reads back.
      std::snprintf(buf, sizeof buf, "%4.4d%2.2d%2.2d", yy, mm, dd);
      text = buf;
      break;
    }
  }
  // An unchanged text skips the check, so a user can leave a cell whose old text breaks its rule.
  // CheckRule works on a copy because it may hand back a changed text, which then replaces the
  // typed one.
  if ((type == kCellText || type == kCellCombo) && text != table.Text(row, col)) {
    std::string checked = text;
    if (!CheckRule(row, col, checked, 1)) {
      RefuseEnd();
      return 0;
    }
    text = checked;
  }
  if (!IsValidCell(row, col) || !editing) return 1;  // the host ended it meanwhile
  ending = 1;
  if (text != table.Text(row, col) && NotifyValidateEdit(row, col, text) == 1) {
    RefuseEnd();  // the ending flag stays set until the next end completes
    return 0;
  }
  if (!editing) return 1;
  // Cleared before the editor is hidden: if hiding it moves the focus and leads to another
  // EndEdit, that call returns at its first check.
  editing = 0;
  editorShown = 0;
  ed.Hide(editorKind);
  // In mode 0 the grid keeps its focus only if the window receiving the focus is the host's own;
  // otherwise the grid is marked as unfocused.
  const bool toControl = mode == 1 || (mode == 0 && ports_.host && focusWindow != 0 &&
                                       focusWindow == ports_.host->WindowHandle());
  if (toControl) {
    if (ports_.host) ports_.host->SetFocus();
  } else {
    focus = 0;
  }
  ending = 0;
  // Compared with the table again, since handlers have run since the last comparison. Each handler
  // below may also remove the cell, hence the check before each step that uses it.
  if (IsValidCell(row, col) && text != table.Text(row, col)) {
    NotifyEndEdit(row, col, text);
    if (textChangeEvent == 1 && IsValidCell(row, col)) NotifyBeforeTextChange(row, col, text);
    if (IsValidCell(row, col)) StoreEditedText(row, col, text, display, isList);
    if (IsValidCell(row, col)) NotifyAfterEdit(row, col);
    if (textChangeEvent == 1 && IsValidCell(row, col)) NotifyAfterTextChange(row, col);
  }
  // Sent for an unchanged text too, so each edit that gets this far is reported as finished.
  NotifyFinishEdit(row, col);
  Session().open = 0;
  Repaint();
  return 1;
}

// Stores and measures the edited cell, copies the result to the rest of its merged area, and then
// does at most one layout for all of them.
void CZLattix::StoreEditedText(int row, int col, const std::string& text, const std::string& display,
                               bool isList) {
  auto store = [&](int r, int c) {
    CZCell& cell = table.Cell(r, c);
    cell.SetText(text);
    if (isList) cell.SetDisplayText(display);
    else RefreshDisplayText(r, c);
  };
  auto measure = [&](int r, int c, int& heightChanged, int& widthChanged) {
    // Read before measuring, because UpdateAutoColWidth is given the earlier width. The |= below
    // calls both functions for each cell whatever came before.
    const int before = CellAutoWidth(r, c);
    MeasureCellOnScreen(r, c);
    heightChanged |= CalcAutoRowHeights(r, r);
    widthChanged |= UpdateAutoColWidth(r, c, before);
  };
  int heightChanged = 0, widthChanged = 0;
  store(row, col);
  measure(row, col, heightChanged, widthChanged);
  int r1, c1, r2, c2;
  // All cells of a merged area carry the same text. The area is clipped to the table, and the
  // edited cell is skipped because it is already stored; the others take over its display text as
  // it stands.
  if (merges.FindArea(row, col, r1, c1, r2, c2)) {
    for (int r = std::max(r1, 0); r <= r2 && r < rows; ++r)
      for (int c = std::max(c1, 0); c <= c2 && c < cols; ++c) {
        if (r == row && c == col) continue;
        CZCell& cell = table.Cell(r, c);
        cell.SetText(text);
        cell.SetDisplayText(table.DisplayText(row, col));
        measure(r, c, heightChanged, widthChanged);
      }
  }
  ApplyAutoMerge(row, col);
  // Value 1 follows widths, 2 heights and 3 both. With 2, a change of width alone causes no
  // layout.
  if (((autoResize == 1 || autoResize == 3) && widthChanged) ||
      ((autoResize == 2 || autoResize == 3) && heightChanged))
    RecalcLayout(7);
}

// Closes the editor without touching the cell's text. As in EndEdit, `editing` is cleared before
// the editor is hidden so that a nested call finds nothing to end. A zero `refocus` leaves the
// focus where it went and marks the grid as unfocused.
void CZLattix::CancelEdit(int refocus) {
  if (!editing) return;
  editing = 0;
  editorShown = 0;
  if (ports_.editors) ports_.editors->Hide(editorKind);
  if (refocus) {
    if (ports_.host) ports_.host->SetFocus();
  } else {
    focus = 0;
  }
  NotifyFinishEdit(editRow, editCol);
  Session().open = 0;
  Repaint();
}

// ------------------------------------------------------------ toggles

int CZLattix::ToggleCheckCell() {
  // Runs a whole edit in one call, with the same notifications as a typed edit but no editor
  // window. Returns 1 only if the value was changed.
  if (currentRow < 0 || currentCol < 0 || rows <= 0 || cols <= 0) return 0;
  const int row = currentRow, col = currentCol;
  if (!IsValidCell(row, col) || !IsCellEditable(row, col, kEditKindAny)) return 0;
  const int type = GetEffectiveCellType(row, col);
  if (type != kCellCheckValue && type != kCellCheckText && type != kCellRadio) return 0;
  // A radio cell that is on cannot be switched off by toggling it; another cell of its group has
  // to be chosen.
  if (type == kCellRadio && table.Attrs(row, col).value == 1) return 0;
  if (NotifyStartEdit(row, col) != 0 || !IsValidCell(row, col)) return 0;
  const int32_t old = table.Attrs(row, col).value;
  // Both 0 and 2 turn into 1, and any other value turns into 0.
  const int32_t value = (old == 0 || old == 2) ? 1 : 0;
  const std::string text = std::to_string(value);
  // Here any nonzero answer refuses, whereas EndEdit refuses only on 1.
  if (NotifyValidateEdit(row, col, text) != 0 || !IsValidCell(row, col)) return 0;
  NotifyEndEdit(row, col, text);
  if (textChangeEvent == 1 && IsValidCell(row, col)) NotifyBeforeTextChange(row, col, text);
  if (!IsValidCell(row, col)) return 0;
  table.EditAttrs(row, col).value = value;
  NotifyAfterEdit(row, col);
  if (textChangeEvent == 1) NotifyAfterTextChange(row, col);
  NotifyFinishEdit(row, col);
  // The rest of the group is cleared after the notifications, and only if the handlers left the
  // cell in place.
  if (type == kCellRadio && IsValidCell(row, col)) ClearRadioGroup(row, col);
  Repaint();
  return 1;
}

// ----------------------------------------------------- buttons and moves

int CZLattix::HitCellButton(int row, int col, int x, int y) const {
  if (!IsValidCell(row, col)) return 0;
  const int type = GetEffectiveCellType(row, col);
  const Rect cell = GetCellRect(GetPaintArea(row, col), row, col);
  // The cell inside its lines, right and bottom exclusive.
  const Rect inner{cell.left + 1, cell.top + 1, cell.right, cell.bottom};
  Rect zone;
  if (type == kCellCombo || type == kCellList || type == kCellColor) {
    // Combo, list and colour cells have a button only while they are the current cell; check boxes
    // and radio buttons can be hit in any cell.
    if (row != currentRow || col != currentCol) return 0;
    // The button takes the right end of the cell: with an inner right edge of 100 and a width of
    // 17, x from 83 to 99 hits it.
    zone = Rect{inner.right - vScrollWidth, inner.top, inner.right, inner.bottom};
  } else if (type == kCellCheckValue || type == kCellCheckText || type == kCellRadio) {
    zone = GetCheckBoxRect(inner, row, col);
  } else {
    return 0;
  }
  return x >= zone.left && x < zone.right && y >= zone.top && y < zone.bottom ? 1 : 0;
}

void CZLattix::MoveEditor() {
  if (!editing || !ports_.editors || !IsValidCell(editRow, editCol)) return;
  EditorWindows& ed = *ports_.editors;
  const Rect cell = GetCurrentCellRect(GetPaintArea(editRow, editCol), editRow, editCol);
  switch (editorKind) {
    case EditorWindows::kText:
      ending = 1;  // hiding the focused editor must not end the edit
      // A text editor is hidden while its cell is partly out of view, but the edit stays open. A
      // later call shows it again with its font and focus once the cell is fully visible.
      if (!IsCellFullyVisible(editRow, editCol)) {
        ed.Hide(EditorWindows::kText);
        editorShown = 0;
      } else {
        const Rect r = TextEditorRect(cell);
        ed.SetGrowthLimits(clientRect, r);
        ed.Show(EditorWindows::kText, r, editorFont);
        ed.Focus(EditorWindows::kText);
        editorShown = 1;
      }
      ending = 0;
      break;
    case EditorWindows::kCombo:
    case EditorWindows::kList:
      ed.Move(editorKind, Rect{cell.left, cell.top, cell.right, cell.top + 100});
      ed.SetFieldHeight(editorKind, cell.Height() - 6);
      break;
    case EditorWindows::kDate:
      ed.Move(EditorWindows::kDate, cell);
      break;
  }
}

// ------------------------------------------------------------ rule check

int CZLattix::CheckRule(int row, int col, std::string& text, int notify) {
  // Returns 1 if the text passes, which includes a missing cell and a cell without a rule. The
  // cell's own rule takes precedence over the column's.
  if (!IsValidCell(row, col)) return 1;
  std::string rule = table.Attrs(row, col).rule;
  if (rule.empty()) rule = table.GetColInfo(col).rule;
  if (rule.empty()) return 1;
  CBriskString work(text);
  if (work.MatchRule(CBriskString(rule))) {
    // The caller gets the text as it stands in `work` after the match, so this is what an edit
    // stores.
    text = work;
    return 1;
  }
  // A rule with fewer than seven fields has no message: the empty text.
  ending = 1;
  // With `notify` zero the check fails silently; otherwise the seventh field of the rule is the
  // message.
  if (notify) {
    std::vector<std::string> fields;
    CBriskString(rule).Tokenize(",", fields);
    NotifyEditError(row, col, fields.size() >= 7 ? fields[6] : std::string());
  }
  ending = 0;
  return 0;
}

}  // namespace grid
