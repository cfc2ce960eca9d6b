// The grid's keyboard front end: the pre-translation of key-down, key-up
// and character messages, the arrow, Tab, Enter and Delete keys, the
// focus gain and the automatic edit.
#include <algorithm>

#include "grid/lattix.h"

namespace grid {

namespace {
bool IsCheckOrRadio(int type) {
  return type == kCellCheckValue || type == kCellCheckText || type == kCellRadio;
}
}  // namespace

int CZLattix::PreTranslateMessage(KeyMessage& msg) {
  switch (msg.kind) {
    case KeyMessage::kKeyDown: return OnKeyDownMessage(msg);
    case KeyMessage::kKeyUp: return OnKeyUpMessage(msg);
    case KeyMessage::kChar: return OnCharMessage(msg);
    default: return 0;
  }
}

int CZLattix::OnKeyDownMessage(KeyMessage& msg) {
  switch (msg.key) {
    case kVkBack:
      if (editing) return 0;  // the editor deletes
      BeginEdit(kEditKindKeyboard, 0, 0, 0, 0);
      return 1;
    case kVkTab:
      if (ctrlDown) return 1;
      if (HandleTabKey()) return 1;
      msg.toControl = true;  // the host's dialog navigation takes it as the control's
      return 0;
    case kVkReturn: return HandleEnterKey();
    case kVkShift: shiftDown = 1; return 0;
    case kVkControl: ctrlDown = 1; return 0;
    case kVkEscape:
      CancelEdit(1);
      StartAutoEdit();
      return 1;
    case kVkLeft: return HandleLeftKey();
    case kVkUp: return HandleUpKey();
    case kVkRight: return HandleRightKey();
    case kVkDown: return HandleDownKey();
    case kVkDelete:
      if (editing) return 0;  // the editor deletes
      HandleDeleteKey();
      return 1;
    default: return 0;  // Home, End, Page keys, F2, Ctrl+X reach the focused window
  }
}

// Copy and paste happen when C or V is released while Ctrl is still down.
int CZLattix::OnKeyUpMessage(const KeyMessage& msg) {
  switch (msg.key) {
    case kVkShift: shiftDown = 0; return 0;
    case kVkControl: ctrlDown = 0; return 0;
    case kVkC:
      if (!ctrlDown || editing || enableCopy == 0) return 0;
      CopyToClipboard();
      return 1;
    case kVkV:
      if (!ctrlDown || editing || enablePaste == 0) return 0;
      PasteFromClipboard();
      return 1;
    default: return 0;
  }
}

// A typed character starts an edit of the current cell and goes to the new
// editor. Control characters start none: Ctrl+C and Ctrl+V arrive as the
// characters 3 and 22 before the key-up that copies or pastes, and an
// editor opened by them would swallow the copy. Every later character
// typed into an open list editor is the list's type-ahead; the other
// editors take theirs themselves.
int CZLattix::OnCharMessage(const KeyMessage& msg) {
  if (msg.chars.empty() || static_cast<unsigned char>(msg.chars[0]) < 0x20) return 0;
  if (editing) return editorKind == EditorWindows::kList ? TypeIntoList(msg.chars, msg.time) : 0;
  if (!BeginEdit(kEditKindKeyboard, 0, 0, 0, 0)) return 0;
  if (!ports_.editors) return 1;
  switch (editorKind) {
    case EditorWindows::kText: {
      const int caret = static_cast<int>(msg.chars.size());
      ports_.editors->SetText(EditorWindows::kText, msg.chars);
      ports_.editors->SetSelection(EditorWindows::kText, caret, caret);
      break;
    }
    case EditorWindows::kList:
      TypeIntoList(msg.chars, msg.time);
      break;
    case EditorWindows::kCombo:
    case EditorWindows::kDate:
      ports_.editors->SendChar(editorKind, msg.chars);
      break;
  }
  return 1;  // a colour cell's dialog has run inside BeginEdit already
}

int CZLattix::TypeIntoList(const std::string& chars, int64_t time) {
  if (!editing || editorKind != EditorWindows::kList || !ports_.editors) return 0;
  EditorWindows& ed = *ports_.editors;
  // The prefix is matched against the display texts: they are what a list
  // cell shows once the item is stored.
  const int item = listTyping.Type(chars, listItems.displays, ed.GetCurSel(EditorWindows::kList), time);
  if (item < 0) ed.Bell();
  else ed.SetCurSel(EditorWindows::kList, item);
  return 1;
}

// ------------------------------------------------------------ arrow keys

int CZLattix::HandleLeftKey() { return HandleSideKey(kStepLeft); }
int CZLattix::HandleRightKey() { return HandleSideKey(kStepRight); }
int CZLattix::HandleUpKey() { return HandleUpDownKey(kStepUp); }
int CZLattix::HandleDownKey() { return HandleUpDownKey(kStepDown); }

// Left and Right first belong to an open text, combo or date editor while
// its caret can still move.
bool CZLattix::KeyBelongsToEditor(int direction) {
  if (!IsValidCell(editRow, editCol) || !ports_.editors) return false;
  const int type = GetEffectiveCellType(editRow, editCol);
  if (type == kCellDate) return true;
  if (type != kCellText && type != kCellCombo) return false;
  const auto kind = type == kCellText ? EditorWindows::kText : EditorWindows::kCombo;
  int start = 0, end = 0;
  ports_.editors->GetSelection(kind, start, end);
  if (direction == kStepLeft) return !(start == 0 && end == 0);
  return start < static_cast<int>(ports_.editors->GetText(kind).size());
}

int CZLattix::HandleSideKey(int direction) {
  if (editing) {
    if (KeyBelongsToEditor(direction)) return 0;
    if (!EndEdit(1)) return 1;
  }
  if (currentRow >= 0 && currentCol >= 0) MoveCurrentCell(direction);
  if (!shiftDown && !ctrlDown) StartAutoEdit();
  return 1;
}

int CZLattix::HandleUpDownKey(int direction) {
  if (editing) {
    // An open list moves its own selection.
    const int type = IsValidCell(editRow, editCol) ? GetEffectiveCellType(editRow, editCol) : -1;
    if (type == kCellCombo || type == kCellList) return 0;
    if (!EndEdit(1)) return 1;
  }
  if (currentRow >= 0 && currentCol >= 0) MoveCurrentCell(direction);
  if (!shiftDown && !ctrlDown) StartAutoEdit();
  return 1;
}

void CZLattix::ReplaceSelectionByCell(int row, int col) {
  selection.RemoveAllAreas();
  if (row >= 0 && col >= 0) selection.AddArea(kAreaCells, row, col);
}

void CZLattix::MoveCurrentCell(int direction) {
  const bool horizontal = direction == kStepLeft || direction == kStepRight;
  const bool vertical = direction == kStepUp || direction == kStepDown;
  const bool hasArea = selection.currentArea >= 0 && selection.currentArea < selection.Count();
  if (shiftDown && multiSelect != 0 && (selectCellType & 4) && hasArea && (horizontal || vertical)) {
    // Shift extends the current area by one column (or row) between the
    // first and last line that may hold it; the current cell stays.
    const int count = horizontal ? cols : rows;
    const int header = horizontal ? headerCols : headerRows;
    const int footer = horizontal ? footerCols : footerRows;
    const int first = (selectCellType & 1) ? 0 : header;
    const int last = (selectCellType & 2) ? count - 1 : count - footer - 1;
    int r, c;
    if (selection.ExtendCurrentArea(direction, currentRow, currentCol, first, last, r, c))
      EnsureCellVisible(r, c);
    Repaint();
    return;
  }
  int r, c;
  if (FindNextCell(currentRow, currentCol, direction, 0, ctrlDown, r, c) && SetCurrentCell(r, c)) {
    ReplaceSelectionByCell(r, c);
    NotifyAfterSelChange();
    EnsureCellVisible(r, c);
  }
  Repaint();
}

// ------------------------------------------------------------ Enter, Tab

void CZLattix::MoveToStepResult(int row, int col, bool keepMultiCell) {
  if (SetCurrentCell(row, col) && !(keepMultiCell && selection.IsMultiCell())) {
    ReplaceSelectionByCell(row, col);
    NotifyAfterSelChange();
  }
  EnsureCellVisible(row, col);
  Repaint();
}

int CZLattix::HandleEnterKey() {
  if (editing) {
    if (ctrlDown) return 0;  // a line break in the multi-line editor
    if (!EndEdit(1)) return 1;
  } else if (IsValidCell(currentRow, currentCol)) {
    if (IsCheckOrRadio(GetEffectiveCellType(currentRow, currentCol))) {
      if (enterKeyAction & 4) ToggleCheckCell();
    } else if ((enterKeyAction & 2) && BeginEdit(kEditKindKeyboard, 0, 0, 0, 1)) {
      return 1;
    }
  }
  if (!(enterKeyAction & 1)) return 1;
  if (currentRow >= 0 && currentCol >= 0) {
    if (ctrlDown) return 0;
    int r, c;
    const int direction = shiftDown ? kStepPrevByCol : kStepNextByCol;
    if (FindNextCell(currentRow, currentCol, direction, cyclicMove, 0, r, c))
      MoveToStepResult(r, c, true);
  }
  if (!shiftDown && !ctrlDown) StartAutoEdit();
  return 1;
}

int CZLattix::HandleTabKey() {
  if (ctrlDown) return 0;
  if (editing && !EndEdit(1)) return 1;
  if (tabKeyAction == 0) return 0;
  if (currentRow >= 0 && currentCol >= 0) {
    int r, c;
    const int direction = shiftDown ? kStepPrevByRow : kStepNextByRow;
    if (!FindNextCell(currentRow, currentCol, direction, cyclicMove, 0, r, c))
      return tabKeyAction == 1 ? 1 : 0;  // with 2 the focus leaves the grid
    MoveToStepResult(r, c, true);
  }
  if (!shiftDown && !ctrlDown) StartAutoEdit();
  return 1;
}

// ---------------------------------------------------------------- Delete

void CZLattix::HandleDeleteKey() {
  // The areas as they stand now: a host's handler may change the selection.
  struct Box {
    int top, left, bottom, right;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < selection.Count(); ++i) {
    const CZArea& a = selection.Area(i);
    const bool allRows = a.kind == kAreaCols || a.kind == kAreaAll;
    const bool allCols = a.kind == kAreaRows || a.kind == kAreaAll;
    boxes.push_back(Box{allRows ? 0 : std::min(a.row1, a.row2), allCols ? 0 : std::min(a.col1, a.col2),
                        allRows ? rows - 1 : std::max(a.row1, a.row2),
                        allCols ? cols - 1 : std::max(a.col1, a.col2)});
  }
  // Areas may overlap (one enclosing another): a cell that an earlier area
  // holds was done with it, and its host asked once.
  auto doneBefore = [&boxes](size_t i, int r, int c) {
    for (size_t j = 0; j < i; ++j)
      if (r >= boxes[j].top && r <= boxes[j].bottom && c >= boxes[j].left && c <= boxes[j].right) return true;
    return false;
  };
  // Each emptied cell re-measures itself; the automatic sizes of the lines
  // touched follow once, before one relayout, as after a paste: emptying
  // a column's widest cells one after another would read the whole column
  // again, and lay the grid out again, for each.
  BeginDeferredSizes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    for (int r = b.top; r <= b.bottom; ++r)
      for (int c = b.left; c <= b.right; ++c) {
        if (doneBefore(i, r, c)) continue;
        if (!IsValidCell(r, c) || !IsCellEditable(r, c, kEditKindAny)) continue;
        if (NotifyDeleteKey(r, c) != 0) continue;
        if (!IsValidCell(r, c)) continue;  // the handler changed the table
        if (!table.Text(r, c).empty() || !table.DisplayText(r, c).empty())
          table.Cell(r, c).SetTextAsDisplay(std::string());
        UpdateAfterTextChange(r, c);
        if (textChangeEvent == 1) NotifyAfterTextChange(r, c);
      }
  }
  if (EndDeferredSizes()) RelayoutAfterPut();
}

// ------------------------------------------------- focus and auto edit

int CZLattix::OnSetFocus() {
  if (focus) return 0;
  buttonPressed = 0;
  shiftDown = ctrlDown = 0;
  focus = 1;
  if (initializeCurrent == 1 && !leftButtonDown && !inEvent) {
    int r, c;
    if (FindNextCellByRow(0, -1, 1, r, c)) MoveToStepResult(r, c, true);
  }
  if (!leftButtonDown && !inEvent) StartAutoEdit();
  return 1;
}

int CZLattix::StartAutoEdit() {
  if (!IsValidCell(currentRow, currentCol) || autoEdit == 0 ||
      GetEffectiveCellType(currentRow, currentCol) != kCellText)
    return 0;
  const bool hadFocus = focus != 0;
  const int opened = BeginEdit(kEditKindAny, 0, 0, 0, 1);
  if (opened && !hadFocus) {
    buttonPressed = 0;
    shiftDown = ctrlDown = 0;
    focus = 1;
  }
  leftButtonDown = 0;
  return opened;
}

}  // namespace grid
