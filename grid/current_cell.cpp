// Which cells may become current, the step searches that find the next
// one in a direction, and the moves of the current cell.
#include <algorithm>

#include "grid/lattix.h"

namespace grid {

// The range test comes first because the later lookups take the indexes as they are. The cell's
// area then decides which bits of selectCellType are needed.
int CZLattix::IsCellSelectable(int row, int col) const {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return 0;
  if (!IsCellEnabled(row, col)) return 0;
  if (!merges.IsShownCell(row, col)) return 0;
  int need;
  switch (GetCellArea(row, col)) {
    case 0: case 1: case 3: need = 1; break;
    case 4: need = 4; break;
    case 5: case 7: case 8: need = 2; break;
    default: need = 3; break;  // header rows with footer columns and the reverse
  }
  // All needed bits must be set, not just one. With selectCellType 1, an area needing 3 gives 1 &
  // 3 = 1 and is refused; with 5, areas 0, 1, 3 and 4 pass.
  return (selectCellType & need) == need ? 1 : 0;
}

// Adds visibility to selectability: a cell in a hidden row can be selectable, yet the searches
// pass over it. IsCellSelectable has to stay first, as it keeps bad indexes away from the table.
bool CZLattix::IsCellReachable(int row, int col) const {
  return IsCellSelectable(row, col) && table.GetRow(row).shown && table.GetColInfo(col).shown;
}

// The test for an ordinary step. Editability counts only while skipUneditableCell is nonzero.
bool CZLattix::IsCellQualifying(int row, int col) const {
  if (!IsCellReachable(row, col)) return false;
  return skipUneditableCell == 0 || IsCellEditable(row, col, kEditKindAny);
}

// An edge is a filled cell with an empty neighbour on the chosen axis; a neighbour outside the
// table counts as empty. If rows 2 to 5 of a column are filled, 2 and 5 are edges. A filled cell
// standing alone is one too.
int CZLattix::IsDataEdgeCell(int row, int col, bool vertical) const {
  auto emptyAt = [&](int r, int c) {
    if (!IsValidCell(r, c)) return true;
    return table.DisplayText(r, c).empty();
  };
  if (emptyAt(row, col)) return 0;
  if (vertical) return (emptyAt(row - 1, col) || emptyAt(row + 1, col)) ? 1 : 0;
  return (emptyAt(row, col - 1) || emptyAt(row, col + 1)) ? 1 : 0;
}

// Exactly one of dRow and dCol is nonzero, as the four callers below pass them. The outputs start
// as the given cell, so a failed search reports no movement.
int CZLattix::FindArrow(int dRow, int dCol, int row, int col, int ctrl, int& outRow,
                        int& outCol) const {
  outRow = row;
  outCol = col;
  if (!ctrl) {
    // A start outside the table (a current cell whose rows were just
    // removed) steps back into it; the far edge ends the search.
    int r = row + dRow, c = col + dCol;
    // Only the edge being approached stops the loop. With 10 rows and a start at row 12 going up,
    // rows 11 and 10 fail the cell test and row 9 is the first that can succeed.
    while (!((dRow < 0 && r < 0) || (dRow > 0 && r >= rows) || (dCol < 0 && c < 0) ||
             (dCol > 0 && c >= cols))) {
      if (IsCellQualifying(r, c)) {
        outRow = r;
        outCol = c;
        return 1;
      }
      r += dRow;
      c += dCol;
    }
    return 0;
  }
  // Ctrl: jump to the edge of a run of filled cells, at most to the
  // farthest selectable cell in the direction.
  bool vertical = dRow != 0;
  int pos = vertical ? row : col;
  int size = vertical ? rows : cols;
  int step = vertical ? dRow : dCol;
  auto cellAt = [&](int p, int& r, int& c) {
    r = vertical ? p : row;
    c = vertical ? col : p;
  };
  // Nothing lies beyond the first or last position, so there is no jump.
  if ((step < 0 && pos <= 0) || (step > 0 && pos >= size - 1)) return 0;
  int boundary = -1;
  if (step < 0) {
    // Scans from the far end back toward the start, so the first hit is the farthest reachable
    // cell. The test is reachability, so skipUneditableCell plays no part in Ctrl jumps.
    for (int p = 0; p < pos; ++p) {
      int r, c;
      cellAt(p, r, c);
      if (IsCellReachable(r, c)) {
        boundary = p;
        break;
      }
    }
  } else {
    for (int p = size - 1; p > pos; --p) {
      int r, c;
      cellAt(p, r, c);
      if (IsCellReachable(r, c)) {
        boundary = p;
        break;
      }
    }
  }
  if (boundary < 0) return 0;
  int found = boundary;
  // The boundary lies ahead of the start, so the walk is sure to meet it. With cells 3 to 5
  // filled, boundary 9 and a start at 0, repeated jumps land on 3, 5 and 9.
  for (int p = pos + step; p != boundary; p += step) {
    int r, c;
    cellAt(p, r, c);
    if (IsDataEdgeCell(r, c, vertical) && IsCellReachable(r, c)) {
      found = p;
      break;
    }
  }
  cellAt(found, outRow, outCol);
  return 1;
}

int CZLattix::FindCellLeft(int row, int col, int ctrl, int& outRow, int& outCol) const {
  return FindArrow(0, -1, row, col, ctrl, outRow, outCol);
}
int CZLattix::FindCellUp(int row, int col, int ctrl, int& outRow, int& outCol) const {
  return FindArrow(-1, 0, row, col, ctrl, outRow, outCol);
}
int CZLattix::FindCellRight(int row, int col, int ctrl, int& outRow, int& outCol) const {
  return FindArrow(0, 1, row, col, ctrl, outRow, outCol);
}
int CZLattix::FindCellDown(int row, int col, int ctrl, int& outRow, int& outCol) const {
  return FindArrow(1, 0, row, col, ctrl, outRow, outCol);
}

// Row-wise (byRow) or column-wise steps. pos[0] is the row, pos[1] the
// column; the minor axis is the one that moves first.
int CZLattix::FindLinear(bool byRow, bool forward, int row, int col, int cyclic, int& outRow,
                         int& outCol, bool inSelection) {
  outRow = row;
  outCol = col;
  // A selection of several cells confines the walk to itself, and cyclic is then ignored.
  if (inSelection && selection.IsMultiCell())
    return FindInSelection(byRow, forward, row, col, outRow, outCol);
  int pos[2] = {row, col};
  const int size[2] = {rows, cols};
  const int minor = byRow ? 1 : 0;
  const int major = 1 - minor;
  while (true) {
    pos[minor] += forward ? 1 : -1;
    if (forward && pos[minor] >= size[minor]) {
      // Here cyclic means carrying on into the next line, not wrapping from the last cell to the
      // first. In a table of 3 rows and 4 columns, by row, (0,3) leads to (1,0), but (2,3) ends
      // the search.
      if (!cyclic || pos[major] >= size[major] - 1) return 0;
      ++pos[major];
      pos[minor] = 0;
    } else if (!forward && pos[minor] < 0) {
      if (!cyclic || pos[major] <= 0) return 0;
      --pos[major];
      pos[minor] = size[minor] - 1;
    }
    if (pos[0] >= 0 && IsCellQualifying(pos[0], pos[1])) {
      outRow = pos[0];
      outCol = pos[1];
      return 1;
    }
  }
}

int CZLattix::FindInSelection(bool byRow, bool forward, int row, int col, int& outRow,
                              int& outCol) {
  int n = selection.Count();
  if (n == 0) return 0;
  // The stored index may no longer fit the number of areas, so it is forced into range before use.
  int area = std::clamp(selection.currentArea, 0, n - 1);
  auto bounds = [&](int i, int lo[2], int hi[2]) {
    const CZArea& a = selection.Area(i);
    lo[0] = a.GetTopRow();
    hi[0] = a.GetBottomRow();
    lo[1] = a.GetLeftCol();
    hi[1] = a.GetRightCol();
  };
  // Every cell of the selection is tried at most once; a walk that finds
  // none ends there and leaves the current cell where it was.
  long long budget = 1;
  // Sums the cells of the areas on top of the initial 1: an area of 2 by 3 and a single cell give
  // 8 tries. Overlaps count twice. The product is taken in 64 bits so that large areas do not
  // overflow.
  for (int i = 0; i < n; ++i) {
    int lo[2], hi[2];
    bounds(i, lo, hi);
    budget += static_cast<long long>(std::max(0, hi[0] - lo[0] + 1)) *
              std::max(0, hi[1] - lo[1] + 1);
  }
  const int minor = byRow ? 1 : 0;
  const int major = 1 - minor;
  int pos[2] = {row, col};
  for (long long k = 0; k < budget; ++k) {
    int lo[2], hi[2];
    bounds(area, lo, hi);
    // An area of rows 1 to 2 and columns 3 to 4 is walked by row as (1,3), (1,4), (2,3), (2,4),
    // then on to the top left of the next area. A sole area follows itself.
    if (forward) {
      if (pos[minor] < hi[minor]) {
        ++pos[minor];
      } else if (pos[major] < hi[major]) {
        ++pos[major];
        pos[minor] = lo[minor];
      } else {
        area = (area + 1) % n;
        bounds(area, lo, hi);
        pos[0] = lo[0];
        pos[1] = lo[1];
      }
    } else {
      if (pos[minor] > lo[minor]) {
        --pos[minor];
      } else if (pos[major] > lo[major]) {
        --pos[major];
        pos[minor] = hi[minor];
      } else {
        // Adding n first keeps the remainder from going negative: from area 0 of 3 this gives 2.
        area = (area + n - 1) % n;
        bounds(area, lo, hi);
        pos[0] = hi[0];
        pos[1] = hi[1];
      }
    }
    if (pos[0] >= 0 && IsCellQualifying(pos[0], pos[1])) {
      // Remembered only on success, so that the next step carries on in the same area even where
      // areas overlap.
      selection.currentArea = area;
      outRow = pos[0];
      outCol = pos[1];
      return 1;
    }
  }
  return 0;
}

int CZLattix::FindPrevCellByRow(int row, int col, int cyclic, int& outRow, int& outCol) {
  return FindLinear(true, false, row, col, cyclic, outRow, outCol);
}
int CZLattix::FindPrevCellByCol(int row, int col, int cyclic, int& outRow, int& outCol) {
  return FindLinear(false, false, row, col, cyclic, outRow, outCol);
}
int CZLattix::FindNextCellByRow(int row, int col, int cyclic, int& outRow, int& outCol) {
  return FindLinear(true, true, row, col, cyclic, outRow, outCol);
}
int CZLattix::FindNextCellByCol(int row, int col, int cyclic, int& outRow, int& outCol) {
  return FindLinear(false, true, row, col, cyclic, outRow, outCol);
}

// The arrow directions use ctrl and ignore cyclic; the row and column walks do the opposite. An
// unknown direction returns 0 with the starting cell in the outputs.
int CZLattix::FindNextCell(int row, int col, int direction, int cyclic, int ctrl, int& outRow,
                           int& outCol) {
  switch (direction) {
    case kStepLeft: return FindCellLeft(row, col, ctrl, outRow, outCol);
    case kStepUp: return FindCellUp(row, col, ctrl, outRow, outCol);
    case kStepRight: return FindCellRight(row, col, ctrl, outRow, outCol);
    case kStepDown: return FindCellDown(row, col, ctrl, outRow, outCol);
    case kStepPrevByRow: return FindPrevCellByRow(row, col, cyclic, outRow, outCol);
    case kStepPrevByCol: return FindPrevCellByCol(row, col, cyclic, outRow, outCol);
    case kStepNextByRow: return FindNextCellByRow(row, col, cyclic, outRow, outCol);
    case kStepNextByCol: return FindNextCellByCol(row, col, cyclic, outRow, outCol);
    default:
      outRow = row;
      outCol = col;
      return 0;
  }
}

// The first notification runs while the old cell is still current, the second after the change.
// Setting the same cell again returns 0 and notifies nobody. Indexes are not checked here; -1, -1
// stands for no current cell.
int CZLattix::SetCurrentCell(int row, int col) {
  if (row == currentRow && col == currentCol) return 0;
  NotifyBeforeCurChange(row, col);
  currentRow = row;
  currentCol = col;
  NotifyAfterCurChange(row, col);
  return 1;
}

// Collapses the selection to the new cell, or to nothing when there is none. If the cell does not
// change, the selection is left alone.
void CZLattix::MoveCurrentTo(int row, int col) {
  if (!SetCurrentCell(row, col)) return;
  selection.RemoveAllAreas();
  if (row >= 0 && col >= 0) selection.AddArea(kAreaCells, row, col);
  NotifyAfterSelChange();
}

// Looks for a usable current cell from the given position and settles on -1, -1 if the table is
// empty or the search fails.
void CZLattix::ValidateCurrentCell(int direction, int row, int col) {
  int r = -1, c = -1;
  if (rows > 0 && cols > 0) {
    if (row < 0 || col < 0) {
      // A negative position makes the search start at the top left, where left and up would leave
      // the table at once, so they are turned round.
      if (direction == kStepLeft) direction = kStepRight;
      if (direction == kStepUp) direction = kStepDown;
      // The searches begin one step past their start, so cell (0,0) has to be tested separately.
      if (IsCellQualifying(0, 0)) {
        r = c = 0;
      } else if (!FindNextCell(0, 0, direction, 1, 0, r, c)) {
        r = c = -1;
      }
    } else if (!FindNextCell(row, col, direction, 1, 0, r, c)) {
      // A failed search has left the starting cell in r and c, which must not be taken for a
      // result.
      r = c = -1;
    }
  }
  MoveCurrentTo(r, c);
}

}  // namespace grid
