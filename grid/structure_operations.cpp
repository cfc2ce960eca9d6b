// The counts and bands of the table and the operations that add, insert,
// remove and reorder rows and columns. Rows and columns follow the same
// rules, so each operation is written once over an Axis.
//
// Every structure change ends with the merge areas, the radio groups and
// the selection clipped to the table, so that no area points past its end.
#include <algorithm>

#include "grid/lattix.h"
#include "grid/lattix_axis.h"

namespace grid {

void CZLattix::ClipToTable() {
  for (CZMerge* list : {&merges, &radioGroups}) {
    list->TruncateRows(rows);
    list->TruncateCols(cols);
  }
  selection.ClipTo(rows, cols);
}

// Searches from (row, col) along the axis for the next qualifying cell:
// forward = down the column (right along the row), else up (left).
int CZLattix::FindAlong(const Axis& a, bool forward, int row, int col, int& outRow,
                        int& outCol) const {
  if (a.isRow) return forward ? FindCellDown(row, col, 0, outRow, outCol)
                              : FindCellUp(row, col, 0, outRow, outCol);
  return forward ? FindCellRight(row, col, 0, outRow, outCol)
                 : FindCellLeft(row, col, 0, outRow, outCol);
}

// An open edit stays on its own record when lines are inserted or removed
// before it, and is cancelled when its record is removed, so that a later
// commit never writes into another record or outside the table.
void CZLattix::KeepEditOnItsRecord(const Axis& a, int index, int count, bool inserted) {
  if (!editing) return;
  int& at = a.isRow ? editRow : editCol;
  if (inserted) {
    if (index <= at) at += count;
  } else if (at >= index && at < index + count) {
    CancelEdit(0);
  } else if (at >= index + count) {
    at -= count;
  }
}

int CZLattix::SetCount(Axis a, int n) {
  int& count = *a.count;
  int& header = *a.header;
  int& footer = *a.footer;
  int& frozen = *a.frozen;
  if (n < 0 || n == count) return 0;

  int need = header + frozen + footer - n;
  if (need > 0) {
    int dz = std::min(frozen, need);
    frozen -= dz;
    need -= dz;
  }
  if (need > 0) {
    // The footer lines next to the body go first, then the header lines
    // next to the body.
    int df = std::min(footer, need);
    int tableCount = TableLineCount(table, a.isRow);
    if (df > 0) TableRemoveLines(table, a.isRow, tableCount - footer, df);
    footer -= df;
    need -= df;
    if (need > 0) {
      TableRemoveLines(table, a.isRow, header - need, need);
      header -= need;
    }
  }
  int tableCount = TableLineCount(table, a.isRow);
  bool bodyDeleted = false;
  if (tableCount > n) {
    int drop = tableCount - n;
    TableRemoveLines(table, a.isRow, tableCount - footer - drop, drop);
    bodyDeleted = true;
  } else if (tableCount < n) {
    TableInsertLines(table, a.isRow, tableCount - footer, n - tableCount);
  }
  count = n;
  CancelEdit(0);
  if (HasWindow()) RecalcLayout(15);
  ClipToTable();
  if (bodyDeleted) {
    int maxView = a.isRow ? GetMaxTopRow() : GetMaxLeftCol();
    if (*a.view > maxView) *a.view = maxView;
  }
  if (currentRow < 0 || !IsCellSelectable(currentRow, currentCol))
    ValidateCurrentCell(a.StepBackward(), currentRow, currentCol);
  return 1;
}

int CZLattix::SetRows(int n) { return SetCount(RowAxis(), n); }
int CZLattix::SetCols(int n) { return SetCount(ColAxis(), n); }

// Header rows (columns): the band at the start of the axis.
int CZLattix::SetLeadingBand(Axis a, int n) {
  int& header = *a.header;
  if (n < 0 || n > *a.count - *a.footer || n == header) return 0;
  bool grew = n > header;
  if (!grew) {
    if (a.isRow) {
      merges.RemoveRowBandMerges(0, n, header);
      radioGroups.RemoveRowBandMerges(0, n, header);
    } else {
      merges.RemoveColBandMerges(0, n, header);
      radioGroups.RemoveColBandMerges(0, n, header);
    }
  }
  // Header rows close an open edit before the band moves, header columns
  // after it (the host's OnFinishEdit sees the counts accordingly).
  if (a.isRow) CancelEdit(0);
  if (*a.footer + *a.frozen + n > *a.count) *a.frozen = *a.count - *a.footer - n;
  header = n;
  if (!a.isRow) CancelEdit(0);
  if (*a.view < n + *a.frozen) *a.view = n + *a.frozen;
  if (currentRow < 0 || !IsCellSelectable(currentRow, currentCol))
    ValidateCurrentCell(grew ? a.StepForward() : a.StepBackward(), currentRow, currentCol);
  if (HasWindow()) RecalcLayout(*a.useLeadingFont == 1 ? 15 : 7);
  return 1;
}

// Footer rows (columns): the band at the end of the axis.
int CZLattix::SetTrailingBand(Axis a, int n) {
  int& footer = *a.footer;
  const int count = *a.count;
  if (n < 0 || n > count - *a.header || n == footer) return 0;
  bool grew = n > footer;
  if (!grew) {
    if (a.isRow) {
      merges.RemoveRowBandMerges(1, count - footer, count - n);
      radioGroups.RemoveRowBandMerges(1, count - footer, count - n);
    } else {
      merges.RemoveColBandMerges(1, count - footer, count - n);
      radioGroups.RemoveColBandMerges(1, count - footer, count - n);
    }
  }
  if (*a.header + *a.frozen + n > count) *a.frozen = count - *a.header - n;
  footer = n;
  CancelEdit(0);
  if (currentRow < 0 || !IsCellSelectable(currentRow, currentCol))
    ValidateCurrentCell(grew ? a.StepBackward() : a.StepForward(), currentRow, currentCol);
  if (HasWindow()) RecalcLayout(*a.useTrailingFont == 1 ? 15 : 7);
  return 1;
}

int CZLattix::SetHeaderRows(int n) { return SetLeadingBand(RowAxis(), n); }
int CZLattix::SetHeaderCols(int n) { return SetLeadingBand(ColAxis(), n); }
int CZLattix::SetFooterRows(int n) { return SetTrailingBand(RowAxis(), n); }
int CZLattix::SetFooterCols(int n) { return SetTrailingBand(ColAxis(), n); }

int CZLattix::SetFrozen(Axis a, int n) {
  // Accepted only when header, frozen and footer lines fit the table.
  if (n < 0 || *a.header + n + *a.footer > *a.count) return 0;
  *a.frozen = n;
  CancelEdit(0);
  *a.view = *a.header + n;
  ValidateCurrentCell(kStepNextByRow, currentRow, currentCol);
  if (HasWindow()) RecalcLayout(7);
  return 1;
}

int CZLattix::SetFrozenRows(int n) { return SetFrozen(RowAxis(), n); }
int CZLattix::SetFrozenCols(int n) { return SetFrozen(ColAxis(), n); }

void CZLattix::AddLines(Axis a, int count) {
  if (count < 1) return;
  TableInsertLines(table, a.isRow, *a.count - *a.footer, count);
  KeepEditOnItsRecord(a, *a.count - *a.footer, count, true);
  *a.count += count;
  ClipToTable();
  RecalcLayout(15);
  Repaint();
}

void CZLattix::AddRows(int count) { AddLines(RowAxis(), count); }
void CZLattix::AddCols(int count) { AddLines(ColAxis(), count); }

void CZLattix::InsertLines(Axis a, int index, int count, int move) {
  if (index < 0 || count < 1) return;
  int& total = *a.count;
  TableInsertLines(table, a.isRow, std::min(index, total), count);
  KeepEditOnItsRecord(a, index, count, true);
  int target[2] = {currentRow, currentCol};
  const int axisIdx = a.isRow ? 0 : 1;
  bool intoHeader = false;
  if (index < *a.header) {
    *a.header += count;
    intoHeader = true;
    if (*a.view < *a.header + *a.frozen) *a.view = *a.header + *a.frozen;
  } else if (index >= total - *a.footer && index <= total - 1) {
    *a.footer += count;
  } else if (move == 1 && *a.current >= 0 && index <= *a.current) {
    target[axisIdx] = *a.current + count;
  }
  total += count;
  ClipToTable();
  if (currentRow >= 0) {
    if (intoHeader && !IsCellSelectable(currentRow, currentCol)) {
      int r, c;
      if (FindAlong(a, true, currentRow, currentCol, r, c)) {
        target[0] = r;
        target[1] = c;
      } else {
        target[0] = target[1] = -1;
      }
    }
    MoveCurrentTo(target[0], target[1]);
  }
  RecalcLayout(15);
  Repaint();
}

void CZLattix::InsertRows(int row, int count, int move) { InsertLines(RowAxis(), row, count, move); }
void CZLattix::InsertCols(int col, int count, int move) { InsertLines(ColAxis(), col, count, move); }

void CZLattix::RemoveLines(Axis a, int index, int count, int move) {
  if (index < 0 || count < 1) return;
  int& total = *a.count;
  int& header = *a.header;
  int& footer = *a.footer;
  const int axisIdx = a.isRow ? 0 : 1;
  int target[2] = {currentRow, currentCol};
  auto searchFrom = [&](bool forward, int r, int c) {
    int fr, fc;
    if (FindAlong(a, forward, r, c, fr, fc)) {
      target[0] = fr;
      target[1] = fc;
    } else {
      target[0] = target[1] = -1;
    }
  };
  const bool inHeader = index + count <= header;
  const bool inFooter = !inHeader && total - footer <= index && index + count <= total;
  const bool inBody = !inHeader && !inFooter && header <= index && index + count <= total - footer;
  if (!inHeader && !inFooter && !inBody) return;  // the range leaves its band
  KeepEditOnItsRecord(a, index, count, false);
  if (inHeader) {
    TableRemoveLines(table, a.isRow, index, count);
    total -= count;
    header -= count;
    ClipToTable();
    if (currentRow < 0 || !IsCellSelectable(currentRow, currentCol))
      searchFrom(false, currentRow, currentCol);
  } else if (inFooter) {
    TableRemoveLines(table, a.isRow, index, count);
    total -= count;
    footer -= count;
    ClipToTable();
    if (currentRow < 0 || !IsCellSelectable(currentRow, currentCol))
      searchFrom(true, currentRow, currentCol);
  } else {
    TableRemoveLines(table, a.isRow, index, count);
    total -= count;
    if (header + *a.frozen + footer > total) *a.frozen = total - header - footer;
    ClipToTable();
    if (move == 1 && *a.current >= 0 && index <= *a.current)
      target[axisIdx] = std::max(0, *a.current - count);
    if (!IsCellSelectable(target[0], target[1])) searchFrom(true, target[0], target[1]);
  }
  MoveCurrentTo(target[0], target[1]);
  RecalcLayout(7);
  Repaint();
}

void CZLattix::RemoveRows(int row, int count, int move) { RemoveLines(RowAxis(), row, count, move); }
void CZLattix::RemoveCols(int col, int count, int move) { RemoveLines(ColAxis(), col, count, move); }

void CZLattix::MoveLines(Axis a, int index, int count, bool towardEnd) {
  // Blocks that start before the table or reach past its end are refused.
  if (index < 0 || count < 1 || index + count > *a.count) return;
  if (!towardEnd && index == 0) return;
  if (towardEnd && index + count - 1 >= *a.count - 1) return;
  if (editing) {
    // The edit follows its record through the exchange.
    int& at = a.isRow ? editRow : editCol;
    if (at >= index && at < index + count) at += towardEnd ? 1 : -1;
    else if (towardEnd && at == index + count) at = index;
    else if (!towardEnd && at == index - 1) at = index + count - 1;
  }
  if (a.isRow) {
    if (towardEnd) table.rows.MoveRowsDown(index, count);
    else table.rows.MoveRowsUp(index, count);
  } else if (towardEnd) {
    table.rows.MoveColsRight(index, count);
    table.cols.MoveRight(index, count);
  } else {
    table.rows.MoveColsLeft(index, count);
    table.cols.MoveLeft(index, count);
  }
  RecalcLayout(7);
  Repaint();
}

void CZLattix::UpRow(int row, int count) { MoveLines(RowAxis(), row, count, false); }
void CZLattix::DownRow(int row, int count) { MoveLines(RowAxis(), row, count, true); }
void CZLattix::MoveLeft(int col, int count) { MoveLines(ColAxis(), col, count, false); }
void CZLattix::MoveRight(int col, int count) { MoveLines(ColAxis(), col, count, true); }

}  // namespace grid
