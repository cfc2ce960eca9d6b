// The grid's mouse side: which cell and border lie under a point, the
// left and right presses, the drag (selecting or resizing), the release,
// the double click, the wheel and the two scroll bars.
#include <algorithm>

#include "grid/lattix.h"

namespace grid {

namespace {

// Screen areas in the order the hit test visits them: the corners, the
// top and bottom bands, the left and right bands, the body.
constexpr int kVisitOrder[9] = {0, 2, 6, 8, 1, 7, 3, 5, 4};

bool IsCheckOrRadio(int type) {
  return type == kCellCheckValue || type == kCellCheckText || type == kCellRadio;
}

}  // namespace

// ------------------------------------------------------------- hit tests

int CZLattix::HitTestBorder(int x, int y, const Rect& r, int& side) {
  // The rectangle is half-open: a point on r.right or r.bottom is a miss, so adjoining cells never
  // both claim it. A miss returns before side is written.
  if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return 0;
  // Each border zone is 3 pixels deep: with left 10 and right 50, x from 10 to 12 is the left side
  // and 47 to 49 the right. Later tests overwrite earlier ones, so in a corner the top or bottom
  // wins over the left or right; -1 remains for the interior.
  side = -1;
  if (x <= r.left + 2) side = kSideLeft;
  if (x >= r.right - 3) side = kSideRight;
  if (y <= r.top + 2) side = kSideTop;
  if (y >= r.bottom - 3) side = kSideBottom;
  return 1;
}

// Returns 1 at the first shown cell that holds the point. On 0 the three outputs are left
// unwritten, so callers may read them only after a hit.
int CZLattix::HitTest(int x, int y, int& row, int& col, int& side) const {
  if (rows <= 0 || cols <= 0) return 0;
  int rowFrom[3], rowTo[3], colFrom[3], colTo[3];
  // Painting takes its cell ranges from the same bands, which keeps the hit test in step with the
  // cells on screen.
  GetShownBands(rowFrom, rowTo, colFrom, colTo);
  for (int area : kVisitOrder) {
    if (!areaFlag[area]) continue;
    const Rect& a = areaRect[area];
    // A cell is hit only where its area shows it.
    if (x < a.left || x > a.right || y < a.top || y > a.bottom) continue;
    // Areas are numbered row by row in a 3 by 3 layout: area 5 gives row band 1 and column band 2.
    const int rb = area / 3, cb = area % 3;
    for (int r = std::max(rowFrom[rb], 0); r <= rowTo[rb] && r < rows; ++r) {
      if (!table.GetRow(r).shown) continue;
      bool rowBelowPoint = false;
      for (int c = std::max(colFrom[cb], 0); c <= colTo[cb] && c < cols; ++c) {
        if (!table.GetColInfo(c).shown) continue;
        const Rect cell = GetCurrentCellRect(area, r, c);
        if (cell.top > y) {
          rowBelowPoint = true;  // rows lie top to bottom: no later one holds it
          break;
        }
        if (cell.left > x) break;
        if (HitTestBorder(x, y, cell, side)) {
          row = r;
          col = c;
          return 1;
        }
      }
      if (rowBelowPoint) break;
    }
  }
  return 0;
}

// --------------------------------------------------------------- presses

int CZLattix::OnLButtonDown(int keyFlags, int x, int y) {
  // A refused EndEdit drops the press before any mouse state changes, and the editor stays open.
  if (editing && !EndEdit(1)) return 0;
  buttonPressed = 0;
  mouseDownRow = mouseDownCol = -1;
  int result = 0;
  int row, col, side;
  if (rows > 0 && cols > 0 && HitTest(x, y, row, col, side)) {
    int r1, c1, r2, c2;
    // A press anywhere in a merged area counts as one on its top-left cell.
    if (merges.FindArea(row, col, r1, c1, r2, c2)) {
      row = r1;
      col = c1;
    }
    NotifyClick(row, col);
    // With Shift the cell need not be enabled; a plain press requires it.
    if (IsValidCell(row, col) && ((keyFlags & kMkShift) || IsCellEnabled(row, col) == 1)) {
      const int oldRow = currentRow, oldCol = currentCol;
      result = SelectCellArea(row, col, keyFlags, 1);
      if (row == currentRow && col == currentCol) {
        // A Shift press with multiSelect on only extends the range, so it neither presses a cell
        // button nor toggles a box.
        if (!((keyFlags & kMkShift) && multiSelect != 0)) {
          buttonPressed = HitCellButton(row, col, x, y);
          const int type = GetEffectiveCellType(row, col);
          if (buttonPressed && IsCheckOrRadio(type)) ToggleCheckCell();
          const bool moved = oldRow != currentRow || oldCol != currentCol;
          // The drop button is painted only in the current cell. A press that has just made the
          // cell current therefore only selects it, and the release will not open the editor.
          if (moved && (type == kCellCombo || type == kCellList)) buttonPressed = 0;
        }
        EnsureCellVisible(row, col);
        result = 1;
      }
      mouseDownRow = row;
      mouseDownCol = col;
    }
  }
  // Set even when no cell was hit. A resize armed by OnMouseMove while hovering becomes a drag
  // through this flag alone.
  leftButtonDown = 1;
  return result;
}

bool CZLattix::OnRButtonDown(int x, int y, int& repaint) {
  // The right press selects like a left press without Shift. Clearing leftButtonDown afterwards
  // keeps later moves from extending the range or resizing.
  repaint = OnLButtonDown(0, x, y);
  leftButtonDown = 0;
  return !editing;
}

int CZLattix::OnLButtonUp(int x, int y) {
  leftButtonDown = 0;
  mouseDownRow = mouseDownCol = -1;
  // The press only recorded the cell button; the editor opens here, on release, and a pending
  // resize is not applied.
  if (buttonPressed) {
    BeginEdit(kEditKindDoubleClick, 0, 0, 0, 1);
    buttonPressed = 0;
    return 1;
  }
  if (resizeMode != 0) {
    const int mode = resizeMode;
    const int index = mode == 1 ? resizeCol : resizeRow;
    const int size = ClampResizeSize(mode, index, x, y);
    // A size that is not positive leaves the column or row as it was, but the drag still ends.
    if (size > 0) {
      if (mode == 1 && index >= 0 && index < cols) table.GetColInfo(index).colPixels = size;
      if (mode == 2 && index >= 0 && index < rows) table.GetRow(index).rowPixels = size;
      RecalcLayout(7);
    }
    resizeMode = 0;
    return 1;
  }
  return 0;
}

// ------------------------------------------------------------------ moves

int CZLattix::OnMouseMove(int x, int y) {
  if (leftButtonDown) {
    if (resizeMode != 0) {
      // During the drag only the tracking line moves; the size is stored by OnLButtonUp. With the
      // origin's left at 100 and a clamped size of 40, the line stands at x 140.
      const int size = ClampResizeSize(resizeMode, resizeMode == 1 ? resizeCol : resizeRow, x, y);
      trackX = x;
      trackY = y;
      if (resizeMode == 1) trackX = resizeOrigin.left + size;
      else trackY = resizeOrigin.top + size;
      return 1;
    }
    if (multiSelect == 0 || rows <= 0 || cols <= 0) return 0;
    const bool before = x < 0 || y < 0;
    const bool after = x > clientRect.right || y > clientRect.bottom;
    // Outside the client rectangle each move event shifts the range's end by at most one cell per
    // axis and scrolls to it. It stays within the scrolling cells: with 10 columns and 1 footer
    // column, it stops at column 8.
    if (before || after) {
      int r, c;
      if (!selection.GetCurrentAreaEnd(r, c)) return 0;
      const int r0 = r, c0 = c;
      if (before) {
        if (x < 0 && c > headerCols + frozenCols) --c;
        if (y < 0 && r > headerRows + frozenRows) --r;
      } else {
        if (x > clientRect.right && c < cols - footerCols - 1) ++c;
        if (y > clientRect.bottom && r < rows - footerRows - 1) ++r;
      }
      if (r == r0 && c == c0) return 0;
      SelectCellArea(r, c, kMkShift, 1);
      EnsureCellVisible(r, c);
      return 1;
    }
    int row, col, side;
    if (!HitTest(x, y, row, col, side)) return 0;
    int endRow, endCol;
    if (selection.Count() == 0 || !selection.GetCurrentAreaEnd(endRow, endCol)) return 0;
    // The range already ends at this cell, so moves within it cause no repaint.
    if (endRow == row && endCol == col) return 0;
    if (row == mouseDownRow && col == mouseDownCol) return 0;
    SelectCellArea(row, col, kMkShift, 1);
    EnsureCellVisible(row, col);
    return 1;
  }
  // Hovering: a header or footer border arms a resize.
  resizeMode = 0;
  if (allowUserResize == 0) return 0;
  int row, col, side;
  if (!HitTest(x, y, row, col, side) || side < 0) return 0;
  if (side == kSideLeft || side == kSideRight) {
    // Column borders react only in header and footer rows: with 10 rows, 1 header and 1 footer,
    // rows 1 to 8 are refused.
    if (row >= headerRows && row < rows - footerRows) return 0;
    // A left border belongs to the column before it, so the line between columns 2 and 3 resizes
    // column 2 from either side. Column 0 has no such neighbour.
    const int c = side == kSideRight ? col : col - 1;
    if (c < 0) return 0;
    resizeMode = 1;
    resizeRow = row;
    resizeCol = c;
  } else {
    if (col >= headerCols && col < cols - footerCols) return 0;
    const int r = side == kSideBottom ? row : row - 1;
    if (r < 0) return 0;
    resizeMode = 2;
    resizeRow = r;
    resizeCol = col;
  }
  // Kept from the moment of hovering, because the drag measures the tracking line from this
  // rectangle's left or top.
  resizeOrigin = GetCurrentCellRect(GetPaintArea(resizeRow, resizeCol), resizeRow, resizeCol);
  return 0;
}

// ----------------------------------------------------------- double click

int CZLattix::OnLButtonDblClk(int x, int y) {
  int row, col, side;
  if (!HitTest(x, y, row, col, side)) return 0;
  if (allowUserResize != 0 && side >= 0) {
    if (side == kSideLeft || side == kSideRight) {
      if (row >= headerRows && row < rows - footerRows) return 0;
      const int c = side == kSideRight ? col : col - 1;
      if (c < 0) return 0;
      // The fitted width is computed only while autoResize is 0; otherwise, or when the fit is 0,
      // -1 is stored instead of a pixel count.
      const int fit = autoResize == 0 ? ColAutoWidth(c) : 0;
      table.GetColInfo(c).colPixels = fit != 0 ? fit : -1;
    } else {
      if (col >= headerCols && col < cols - footerCols) return 0;
      const int r = side == kSideBottom ? row : row - 1;
      if (r < 0) return 0;
      const int fit = autoResize == 0 ? RowAutoHeight(r) : 0;
      table.GetRow(r).rowPixels = fit != 0 ? fit : -1;
    }
    // Disarmed so that the release following the double click does not overwrite the fitted size
    // in OnLButtonUp.
    resizeMode = 0;
    RecalcLayout(7);
    return 1;
  }
  NotifyDoubleClick(row, col);
  // Only the current cell opens its editor, and the point is passed along with the request.
  if (rows > 0 && cols > 0 && row == currentRow && col == currentCol)
    BeginEdit(kEditKindDoubleClick, 1, x, y, 1);
  return 0;
}

// ------------------------------------------------------ wheel, scroll bars

int CZLattix::OnMouseWheel(int delta) {
  if (rows <= 0 || cols <= 0 || shownScrollRows == 0) return 0;
  int top = topRow;
  // Only the sign of delta counts: -120 and -360 both advance one row, up to maxTopRow.
  if (delta < 0) {
    if (top < maxTopRow) ++top;
  } else if (top > firstTopRow) {
    --top;
  }
  if (top == topRow) return 0;
  ScrollToTopRow(top);
  MoveEditor();
  return 1;
}

int CZLattix::OnVScroll(int code, int position) { return Scroll(true, code, position); }
int CZLattix::OnHScroll(int code, int position) { return Scroll(false, code, position); }

// Both bars share this code. Codes 0 and 1 step by one, 2 and 3 by a page, 4 and 5 go to a
// position, 6 and 7 to the ends; others do nothing.
int CZLattix::Scroll(bool vertical, int code, int position) {
  if (rows <= 0 || cols <= 0 || (vertical ? shownScrollRows : shownScrollCols) == 0) return 0;
  const int least = vertical ? firstTopRow : firstLeftCol;
  const int greatest = vertical ? maxTopRow : maxLeftCol;
  const int first = vertical ? topRow : leftCol;
  const int last = vertical ? bottomRow : rightCol;
  const int cut = vertical ? bottomRowCut : rightColCut;
  int next = first;
  switch (code) {
    case 0:
      if (first > least) next = first - 1;
      break;
    case 1:
      if (first < greatest) next = first + 1;
      break;
    case 2:
      next = std::max(vertical ? GetPageUpRow(first - 1) : GetPageLeftCol(first - 1), least);
      break;
    case 3:
      // A partly cut last row becomes the first of the next page so that it can be read whole:
      // with last 14, the page starts at 14 if cut, else at 15.
      next = std::min(cut ? last : last + 1, greatest);
      break;
    case 4:
    case 5:
      // The position is compared with the layout coordinates of shown rows or columns, and the one
      // whose first half holds it is taken: a row from 100 to 120 takes 100 to 110. Without a
      // match next stays at first.
      for (int i = least; i <= greatest; ++i) {
        const bool shown = vertical ? table.GetRow(i).shown : table.GetColInfo(i).shown;
        if (!shown) continue;
        const int start = vertical ? table.GetRow(i).top : table.GetColInfo(i).left;
        const int end = vertical ? table.GetRow(i).bottom : table.GetColInfo(i).right;
        if (start <= position && position <= (start + end) / 2) {
          next = i;
          break;
        }
      }
      break;
    case 6: next = least; break;
    case 7: next = greatest; break;
    default: break;
  }
  // std::clamp requires its lower bound not to exceed the upper one; the inner max ensures that
  // when greatest is below least, and the result is then least.
  next = std::clamp(next, least, std::max(least, greatest));
  if (next == first) return 0;
  if (vertical) ScrollToTopRow(next);
  else ScrollToLeftCol(next);
  // An open editor is a window of its own over the picture, so it has to be moved after the
  // scroll.
  MoveEditor();
  return 1;
}

}  // namespace grid
