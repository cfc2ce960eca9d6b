// The click rule that turns a cell (clicked, or named by the host) into a
// current cell and an area, the host's selection methods and the
// selection settings.
#include <algorithm>
#include <functional>

#include "grid/lattix.h"
#include "grid/setter_helpers.h"

namespace grid {

// The kind of the area a click makes and, for a clicked cell that may not
// become current, the substitute current cell. A header or footer click
// selects whole rows, whole columns or everything when PackSelect allows
// it for that band, MultiSelect is on and body cells may become current.
bool CZLattix::ClickKindAndCandidate(int row, int col, int& kind, int& candRow, int& candCol) {
  const int band = GetCellArea(row, col);
  const bool selectable = IsCellSelectable(row, col) != 0;
  const bool pack = multiSelect != 0 && (selectCellType & 4);
  const bool H = pack && (packSelect == 1 || packSelect == 3);
  const bool F = pack && (packSelect == 2 || packSelect == 3);
  const bool B = pack && packSelect == 3;
  const int firstBodyRow = frozenRows > 0 ? headerRows : topRow;
  const int firstBodyCol = frozenCols > 0 ? headerCols : leftCol;
  candRow = row;
  candCol = col;
  if (selectable) {
    static const int wholeKind[9] = {3, 2, 3, 1, 0, 1, 3, 2, 3};
    const bool allowed[9] = {H, H, H, H, false, F, B, F, F};
    kind = allowed[band] ? wholeKind[band] : kAreaCells;
    return true;
  }
  using Search = std::function<int(int, int, int&, int&)>;
  // A substitute search starts on the cell it names, which is tried first;
  // when nothing qualifies that cell stays the candidate.
  auto from = [&](int r, int c, const Search& search) {
    candRow = r;
    candCol = c;
    if (IsCellSelectable(r, c)) return;
    int fr, fc;
    if (search(r, c, fr, fc)) {
      candRow = fr;
      candCol = fc;
    }
  };
  // Row-wise searches run over the whole grid, not inside the selection
  // that the click is about to replace.
  const Search nextByRow = [this](int r, int c, int& fr, int& fc) {
    return FindLinear(true, true, r, c, 1, fr, fc, false);
  };
  const Search prevByRow = [this](int r, int c, int& fr, int& fc) {
    return FindLinear(true, false, r, c, 1, fr, fc, false);
  };
  const Search down = [this](int r, int c, int& fr, int& fc) { return FindCellDown(r, c, 0, fr, fc); };
  const Search right = [this](int r, int c, int& fr, int& fc) { return FindCellRight(r, c, 0, fr, fc); };
  // The nearest qualifying cell to the left (above), else the clicked cell.
  auto nearest = [&](const Search& search) {
    int fr, fc;
    if (search(row, col, fr, fc)) {
      candRow = fr;
      candCol = fc;
    }
  };
  switch (band) {
    case 0:
      if (!H) return false;
      kind = kAreaAll;
      from(firstBodyRow, firstBodyCol, nextByRow);
      return true;
    case 1:
      if (!H) return false;
      kind = kAreaCols;
      from(firstBodyRow, col, down);
      return true;
    case 2:
      if (!B) return false;
      kind = kAreaAll;
      from(firstBodyRow, col, prevByRow);
      return true;
    case 3:
      if (!H) return false;
      kind = kAreaRows;
      from(row, firstBodyCol, right);
      return true;
    case 5:
      if (!F) return false;
      kind = kAreaRows;
      nearest([this](int r, int c, int& fr, int& fc) { return FindCellLeft(r, c, 0, fr, fc); });
      return true;
    case 6:
      if (!B) return false;
      kind = kAreaAll;
      from(row, firstBodyCol, prevByRow);
      return true;
    case 7:
      if (!F) return false;
      kind = kAreaCols;
      nearest([this](int r, int c, int& fr, int& fc) { return FindCellUp(r, c, 0, fr, fc); });
      return true;
    case 8:
      if (!F) return false;
      kind = kAreaAll;
      from(row, col, prevByRow);
      return true;
    default:
      return false;  // a body cell that may not become current
  }
}

int CZLattix::SelectCellArea(int row, int col, int keyFlags, int notify) {
  if (!IsValidCell(row, col)) return 0;
  int kind = kAreaCells, candRow, candCol;
  if (!ClickKindAndCandidate(row, col, kind, candRow, candCol)) return 0;
  if (!IsValidCell(candRow, candCol)) return 0;  // no body line to stand on
  // Shift with no area to extend acts as a plain click.
  const bool hasArea = selection.currentArea >= 0 && selection.currentArea < selection.Count();
  const bool shift = (keyFlags & kMkShift) && hasArea;
  if (!shift && IsCellSelectable(candRow, candCol)) SetCurrentCell(candRow, candCol);
  if (kind == kAreaCells && selectMode == 2) kind = kAreaRows;
  if (kind == kAreaCells && selectMode == 3) kind = kAreaCols;
  if (shift && multiSelect != 0) {
    selection.SetCurrentAreaEnd(kind, candRow, candCol);
  } else {
    if (!((keyFlags & kMkControl) && multiSelect == 2)) selection.RemoveAllAreas();
    selection.AddArea(kind, candRow, candCol);
  }
  if (notify) NotifyAfterSelChange();
  return 1;
}

void CZLattix::UpdateSelection(int kind, int clear, int extend, int notify, int row, int col) {
  if (clear) selection.RemoveAllAreas();
  if (row != -1 && col != -1) {
    if (extend) selection.SetCurrentAreaEnd(kind, row, col);
    else selection.AddArea(kind, row, col);
  }
  if (notify) NotifyAfterSelChange();
}

void CZLattix::SelectCell(int row, int col) {
  if (!EndEdit(1)) return;
  if (row == -1 && col == 1) {
    Unselect();
    return;
  }
  SelectCellArea(row, col, 0, 1);
  Repaint();
}

void CZLattix::SelectCells(int row1, int col1, int row2, int col2, int clear) {
  if (multiSelect == 0 || (multiSelect == 1 && clear == 0)) return;
  if (!EndEdit(1)) return;
  if (!SelectCellArea(row1, col1, clear ? 0 : kMkControl, 0)) return;
  SelectCellArea(row2, col2, kMkShift, 1);
  Repaint();
}

void CZLattix::Unselect() {
  if (!EndEdit(1)) return;
  if (currentRow != -1 || currentCol != -1) {
    NotifyBeforeCurChange(-1, -1);
    currentRow = currentCol = -1;
    NotifyAfterCurChange(-1, -1);
  }
  selection.RemoveAllAreas();
  NotifyAfterSelChange();
  Repaint();
}

int CZLattix::GetSelectedAreas(int32_t* minRow, int32_t* minCol, int32_t* maxRow, int32_t* maxCol,
                               int32_t* flag, int capacity) const {
  const int n = std::min(selection.Count(), std::max(capacity, 0));
  for (int i = 0; i < n; ++i) {
    const CZArea& a = selection.Area(i);
    if (minRow) minRow[i] = a.GetTopRow();
    if (minCol) minCol[i] = a.GetLeftCol();
    if (maxRow) maxRow[i] = a.GetBottomRow();
    if (maxCol) maxCol[i] = a.GetRightCol();
    if (flag) flag[i] = a.kind;
  }
  return n;
}

// ------------------------------------------------------------ settings

int CZLattix::PutSelectMode(int v) {
  if (!StoreInRange(selectMode, v, 3)) return 0;
  ReplaceSelectionByCell(currentRow, currentCol);
  Repaint();
  return 1;
}

int CZLattix::PutMultiSelect(int v) {
  if (!StoreInRange(multiSelect, v, 2)) return 0;
  ReplaceSelectionByCell(currentRow, currentCol);
  Repaint();
  return 1;
}

int CZLattix::PutFocusRect(int v) {
  if (!StoreInRange(focusRect, v, 4)) return 0;
  Repaint();
  return 1;
}

int CZLattix::PutShowUnderLine(int v) {
  if (!StoreInRange(showUnderLine, v, 1)) return 0;
  Repaint();
  return 1;
}

int CZLattix::PutUnderLineColor(Color c) {
  if (!StoreIfDifferent(underLineColor, c)) return 0;
  if (showUnderLine != 0) Repaint();
  return 1;
}

int CZLattix::PutSelectCellType(int v) {
  if (!StoreIfDifferent(selectCellType, v)) return 0;
  if (currentRow < 0 || currentCol < 0 || !IsCellSelectable(currentRow, currentCol))
    ValidateCurrentCell(kStepNextByRow, -1, -1);
  Repaint();
  return 1;
}

int CZLattix::PutPackSelect(int v) {
  return StoreInRange(packSelect, v, 3) ? 1 : 0;
}

int CZLattix::PutInitializeCurrent(int v) {
  return StoreInRange(initializeCurrent, v, 1) ? 1 : 0;
}

}  // namespace grid
