/*
 * Answers which cells an area covers and keeps two owning lists of areas, one for merges and one
 * for the selection. CZMerge stores its corners sorted, so its lookups compare them directly, and
 * where areas overlap the first in list order decides for a cell. CZSelection keeps corners as an
 * anchor and a moving end, so its readers go through min and max or the edge getters. The grid's
 * counts are copied into each selection area when it is added and refreshed by ClipTo, because
 * whole-row and whole-column areas take their far edge from them.
 */
#include "grid/areas.h"

#include <algorithm>

namespace grid {

namespace {
bool Between(int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); }
}  // namespace

bool CZArea::Contains(int row, int col) const {
  switch (kind) {
    case kAreaCells: return Between(row, row1, row2) && Between(col, col1, col2);
    case kAreaRows: return Between(row, row1, row2);
    case kAreaCols: return Between(col, col1, col2);
    case kAreaAll: return true;
    default: return false;
  }
}

// Merge kinds reuse the numbers 1 to 3, so Contains would treat an explicit merge (3) as kAreaAll
// and accept each cell. Merge lookups therefore need this test, which ignores the kind.
bool CZArea::RectContains(int row, int col) const {
  return Between(row, row1, row2) && Between(col, col1, col2);
}

int CZArea::GetTopRow() const {
  return (kind == kAreaCols || kind == kAreaAll) ? 0 : std::min(row1, row2);
}
int CZArea::GetBottomRow() const {
  // Uses the area's own copy of the count, so a stale copy gives a stale edge. A count of 0 gives
  // -1.
  return (kind == kAreaCols || kind == kAreaAll) ? rowCount - 1 : std::max(row1, row2);
}
int CZArea::GetLeftCol() const {
  return (kind == kAreaRows || kind == kAreaAll) ? 0 : std::min(col1, col2);
}
int CZArea::GetRightCol() const {
  return (kind == kAreaRows || kind == kAreaAll) ? colCount - 1 : std::max(col1, col2);
}

// ---------------------------------------------------------------- CZMerge

void CZMerge::Add(int kind, int row1, int col1, int row2, int col2) {
  auto a = std::make_unique<CZArea>();
  a->kind = kind;
  // Corners (5,2) and (3,4) are stored as rows 3 to 5 and columns 2 to 4.
  a->row1 = std::min(row1, row2);
  a->row2 = std::max(row1, row2);
  a->col1 = std::min(col1, col2);
  a->col2 = std::max(col1, col2);
  areas_.push_back(std::move(a));
}

template <typename Pred>
void CZMerge::RemoveIf(Pred pred) {
  // The areas that stay keep their order, which FirstHolding depends on. Removed ones are
  // destroyed here, so references to them end.
  areas_.erase(std::remove_if(areas_.begin(), areas_.end(),
                              [&](const std::unique_ptr<CZArea>& a) { return pred(*a); }),
               areas_.end());
}

bool CZMerge::RemoveLineMerges(int kind, int index) {
  size_t before = areas_.size();
  RemoveIf([&](const CZArea& a) {
    if (a.kind != kind) return false;
    // A row run is found by its row and a column run by its column. Other kinds match nothing, so
    // explicit merges stay.
    return kind == kMergeRowRun ? a.row1 == index : (kind == kMergeColRun && a.col1 == index);
  });
  return areas_.size() != before;
}

bool CZMerge::RemoveCellMerges(int row1, int col1, int row2, int col2) {
  CZArea rect;
  rect.row1 = row1;
  rect.col1 = col1;
  rect.row2 = row2;
  rect.col2 = col2;
  // Goes from the newest area back and stops at the first match, so one call removes at most one
  // merge.
  for (size_t i = areas_.size(); i-- > 0;) {
    const CZArea& a = *areas_[i];
    if (a.kind != kMergeExplicit) continue;
    if (rect.RectContains(a.row1, a.col1) || rect.RectContains(a.row2, a.col2)) {
      areas_.erase(areas_.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

void CZMerge::TruncateRows(int n) {
  // An area reaching past the end goes whole instead of being cut: with n = 10, rows 8 to 10 are
  // dropped and rows 8 to 9 stay.
  RemoveIf([&](const CZArea& a) { return std::max(a.row1, a.row2) >= n; });
}

void CZMerge::TruncateCols(int n) {
  RemoveIf([&](const CZArea& a) { return std::max(a.col1, a.col2) >= n; });
}

void CZMerge::RemoveRowBandMerges(int testFirstRow, int lower, int upper) {
  RemoveIf([&](const CZArea& a) {
    int r = testFirstRow ? a.row1 : a.row2;
    // The upper bound is exclusive: lower 2 and upper 5 match rows 2, 3 and 4.
    return r >= lower && r < upper;
  });
}

void CZMerge::RemoveColBandMerges(int testFirstCol, int lower, int upper) {
  RemoveIf([&](const CZArea& a) {
    int c = testFirstCol ? a.col1 : a.col2;
    return c >= lower && c < upper;
  });
}

bool CZMerge::IsInLineMerge(int kind, int row, int col) const {
  for (const auto& p : areas_) {
    const CZArea& a = *p;
    if (a.kind != kind) continue;
    // The run's first cell does not count as inside: for columns 2 to 5 this is true for 3, 4 and
    // 5 only.
    if (kind == kMergeRowRun && a.row1 == row && a.col1 < col && a.col2 >= col) return true;
    if (kind == kMergeColRun && a.col1 == col && a.row1 < row && a.row2 >= row) return true;
  }
  return false;
}

const CZArea* CZMerge::FirstHolding(int row, int col) const {
  for (const auto& p : areas_)
    if (p->RectContains(row, col)) return p.get();
  return nullptr;
}

bool CZMerge::FindArea(int row, int col, int& row1, int& col1, int& row2, int& col2) const {
  const CZArea* a = FirstHolding(row, col);
  if (!a) return false;
  row1 = a->row1;
  col1 = a->col1;
  row2 = a->row2;
  col2 = a->col2;
  return true;
}

// The first call for an area records the cell and returns false; later calls return true until
// ResetDrawn, even for the same cell. A cell in no area gives false too.
bool CZMerge::MarkDrawn(int row, int col) {
  CZArea* a = const_cast<CZArea*>(FirstHolding(row, col));
  if (!a) return false;
  if (a->drawn) return true;
  a->drawn = 1;
  a->drawnRow = row;
  a->drawnCol = col;
  return false;
}

bool CZMerge::IsShownCell(int row, int col) const {
  const CZArea* a = FirstHolding(row, col);
  // Cells outside the merges, and those of an area not yet marked by MarkDrawn, count as shown.
  if (!a || !a->drawn) return true;
  return a->drawnRow == row && a->drawnCol == col;
}

void CZMerge::ResetDrawn() {
  for (auto& p : areas_) p->drawn = 0;
}

// ------------------------------------------------------------ CZSelection

void CZSelection::AddArea(int kind, int row, int col) {
  auto a = std::make_unique<CZArea>();
  a->kind = kind;
  // A new area starts as a single cell and becomes the current one; SetCurrentAreaEnd then moves
  // its last corner.
  a->row1 = a->row2 = row;
  a->col1 = a->col2 = col;
  a->rowCount = rowCount;
  a->colCount = colCount;
  areas_.push_back(std::move(a));
  currentArea = Count() - 1;
}

void CZSelection::RemoveAllAreas() {
  areas_.clear();
  currentArea = -1;
}

bool CZSelection::Contains(int row, int col, int selectMode) const {
  // Mode 0 hides the selection without clearing its areas.
  if (selectMode == 0) return false;
  for (const auto& a : areas_)
    if (a->Contains(row, col)) return true;
  return false;
}

void CZSelection::SetCurrentAreaEnd(int kind, int row, int col) {
  if (currentArea < 0 || currentArea >= Count()) return;
  CZArea& a = *areas_[currentArea];
  // The kind may change while the anchor stays. Only the coordinates that matter to the new kind
  // move, so kAreaAll moves none.
  a.kind = kind;
  if (kind == kAreaCells) {
    a.row2 = row;
    a.col2 = col;
  } else if (kind == kAreaRows) {
    a.row2 = row;
  } else if (kind == kAreaCols) {
    a.col2 = col;
  }
}

bool CZSelection::GetCurrentAreaEnd(int& row, int& col) const {
  if (currentArea < 0 || currentArea >= Count()) return false;
  row = areas_[currentArea]->row2;
  col = areas_[currentArea]->col2;
  return true;
}

bool CZSelection::IsMultiCell() const {
  if (Count() > 1) return true;
  if (Count() == 1) {
    const CZArea& a = *areas_[0];
    return a.row1 != a.row2 || a.col1 != a.col2;
  }
  return false;
}

bool CZSelection::ExtendCurrentArea(int direction, int row, int col, int first, int last,
                                    int& outRow, int& outCol) {
  if (currentArea < 0 || currentArea >= Count()) return false;
  const bool horizontal = direction == 0 || direction == 2;
  if (!horizontal && direction != 1 && direction != 3) return false;
  const bool forward = direction == 2 || direction == 3;
  CZArea& a = *areas_[currentArea];
  int& anchor = horizontal ? a.col1 : a.row1;
  int& end = horizontal ? a.col2 : a.row2;
  const int current = horizontal ? col : row;
  int* moved;
  // With anchor 2, end 5 and the current cell on 2, moving right gives end 6 and moving left gives
  // end 4.
  if (current == anchor) moved = &end;
  else if (current == end) moved = &anchor;
  else if (forward) moved = anchor >= end ? &anchor : &end;
  else moved = anchor <= end ? &anchor : &end;
  if (forward && *moved < last) ++*moved;
  if (!forward && *moved > first) --*moved;
  outRow = horizontal ? row : *moved;
  outCol = horizontal ? *moved : col;
  return true;
}

bool CZSelection::GetCopyBounds(int& top, int& left, int& bottom, int& right) const {
  if (areas_.empty()) return false;
  const CZArea& first = *areas_[0];
  top = first.GetTopRow();
  bottom = first.GetBottomRow();
  left = first.GetLeftCol();
  right = first.GetRightCol();
  for (int i = 1; i < Count(); ++i) {
    const CZArea& a = *areas_[i];
    // The outputs may already be partly filled when this returns false, so callers must not use
    // them then.
    if (a.GetTopRow() != top || a.GetBottomRow() != bottom) return false;
    const int l = a.GetLeftCol(), r = a.GetRightCol();
    if ((l >= left && l <= right) || (r >= left && r <= right)) return false;
    left = std::min(left, l);
    right = std::max(right, r);
  }
  return true;
}

bool CZSelection::GetPasteTargets(int blockRows, int blockCols) const {
  int top, left, bottom, right;
  if (!GetCopyBounds(top, left, bottom, right)) return false;
  if (blockRows <= 0 || blockCols <= 0) return false;
  if (blockRows == 1 && blockCols == 1) return true;
  for (const auto& p : areas_) {
    const int height = p->GetBottomRow() - p->GetTopRow() + 1;
    const int width = p->GetRightCol() - p->GetLeftCol() + 1;
    // A height of 6 takes a block of 3 rows, a height of 4 does not, and a height of 1 takes any.
    if (blockRows != 1 && height != 1 && height % blockRows != 0) return false;
    if (blockCols != 1 && width != 1 && width % blockCols != 0) return false;
  }
  return true;
}

void CZSelection::ClipTo(int rows, int cols) {
  rowCount = rows;
  colCount = cols;
  int kept = 0;
  int newCurrent = -1;
  std::vector<std::unique_ptr<CZArea>> out;
  for (int i = 0; i < Count(); ++i) {
    CZArea& a = *areas_[i];
    bool rowsMatter = a.kind == kAreaCells || a.kind == kAreaRows;
    bool colsMatter = a.kind == kAreaCells || a.kind == kAreaCols;
    bool outside = rows <= 0 || cols <= 0 ||
                   (rowsMatter && std::min(a.row1, a.row2) >= rows) ||
                   (colsMatter && std::min(a.col1, a.col2) >= cols);
    if (outside) continue;
    // The test above has ensured that rows and cols are at least 1; clamp needs its upper bound
    // not to be below the lower.
    a.row1 = std::clamp(a.row1, 0, rows - 1);
    a.row2 = std::clamp(a.row2, 0, rows - 1);
    a.col1 = std::clamp(a.col1, 0, cols - 1);
    a.col2 = std::clamp(a.col2, 0, cols - 1);
    a.rowCount = rows;
    a.colCount = cols;
    // Follows the current area, or the nearest kept one before it. If none before it is kept, the
    // first kept area becomes current.
    if (i <= currentArea) newCurrent = kept;
    out.push_back(std::move(areas_[i]));
    ++kept;
  }
  areas_ = std::move(out);
  currentArea = areas_.empty() ? -1 : std::max(newCurrent, 0);
}

}  // namespace grid
