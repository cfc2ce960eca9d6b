// Automatic merges of equal display texts along rows and down columns,
// explicit merges, and radio groups.
#include <algorithm>

#include "grid/lattix.h"

namespace grid {

int CZLattix::GetMergeRow(int row) const {
  if (row < 0 || row >= rows) return 0;
  return table.GetRow(row).mergeRow;
}

// Modes outside 0 to 2 and bad rows return 0 with nothing changed. The mode is stored before
// ApplyAutoMerge runs because the rebuild reads it back from the table; the -1 leaves columns
// alone.
int CZLattix::SetMergeRow(int row, int mode) {
  if (row < 0 || row >= rows || mode < 0 || mode > 2) return 0;
  table.GetRow(row).mergeRow = mode;
  ApplyAutoMerge(row, -1);
  return 1;
}

int CZLattix::GetMergeCol(int col) const {
  if (col < 0 || col >= cols) return 0;
  return table.GetColInfo(col).mergeCol;
}

int CZLattix::SetMergeCol(int col, int mode) {
  if (col < 0 || col >= cols || mode < 0 || mode > 2) return 0;
  table.GetColInfo(col).mergeCol = mode;
  ApplyAutoMerge(-1, col);
  return 1;
}

// The runs of one row (alongRow) or one column, band by band across the
// other axis, so that no run crosses a band boundary.
void CZLattix::ApplyLineAutoMerge(bool alongRow, int line) {
  // The line's old runs go first, even for mode 0, so that switching merging off clears them and a
  // rebuild starts from nothing.
  merges.RemoveLineMerges(alongRow ? kMergeRowRun : kMergeColRun, line);
  int mode = alongRow ? table.GetRow(line).mergeRow : table.GetColInfo(line).mergeCol;
  if (mode == 0) return;
  int count = alongRow ? cols : rows;
  int header = alongRow ? headerCols : headerRows;
  int frozen = alongRow ? frozenCols : frozenRows;
  int footer = alongRow ? footerCols : footerRows;
  // Bounds are inclusive. With count 10, header 1, frozen 2 and footer 1 the bands are 0-0, 1-2,
  // 3-8 and 9-9. A band of size zero ends before it starts, such as 0 to -1, and is skipped.
  const int bands[4][2] = {{0, header - 1},
                           {header, header + frozen - 1},
                           {header + frozen, count - footer - 1},
                           {count - footer, count - 1}};
  for (const auto& b : bands)
    if (b[0] <= b[1]) MergeRuns(alongRow, line, mode, b[0], b[1]);
}

void CZLattix::ApplyAutoMerge(int row, int col) {
  if (row >= 0 && row < rows) ApplyLineAutoMerge(true, row);
  if (col >= 0 && col < cols) ApplyLineAutoMerge(false, col);
}

// Compares each cell with its predecessor and adds an area per run of equal texts. It only adds,
// so clearing earlier runs is up to the caller.
void CZLattix::MergeRuns(bool alongRow, int line, int mode, int first, int last) {
  const int kind = alongRow ? kMergeRowRun : kMergeColRun;
  auto textAt = [&](int p) -> const std::string& {
    return alongRow ? table.DisplayText(line, p) : table.DisplayText(p, line);
  };
  // Nesting: a run of mode 2 never crosses a boundary of the runs of the
  // row above (column to the left), when that line merges at all.
  bool nested = mode == 2 && line != 0 &&
                (alongRow ? table.GetRow(line - 1).mergeRow : table.GetColInfo(line - 1).mergeCol) != 0;
  // start stays -1 until a second equal cell turns up, so a lone cell yields no area. Texts A, A,
  // A, B from position 0 give start 0 and end 2, closed when B is reached.
  int start = -1, end = -1;
  auto close = [&] {
    if (start == -1) return;
    if (alongRow) merges.Add(kind, line, start, line, end);
    else merges.Add(kind, start, line, end, line);
    start = end = -1;
  };
  std::string prev;
  for (int p = first; p <= last; ++p) {
    const std::string& text = textAt(p);
    if (p != first) {
      // Empty texts never join, so neighbouring blank cells stay separate.
      bool split = prev.empty() || text.empty() || text != prev;
      if (!split && nested) {
        bool inside = alongRow ? merges.IsInLineMerge(kMergeRowRun, line - 1, p)
                               : merges.IsInLineMerge(kMergeColRun, p, line - 1);
        split = !inside;
      }
      if (split) {
        close();
      } else {
        if (start == -1) start = p - 1;
        end = p;
      }
    }
    prev = text;
  }
  // A run that reaches last meets no split, so it is added here.
  close();
}

// Uses the mode passed in, not the one stored for the row. A range left empty by the clamping adds
// nothing.
void CZLattix::MergeRowRuns(int row, int mode, int firstCol, int lastCol) {
  if (row < 0 || row >= rows) return;
  MergeRuns(true, row, mode, std::max(firstCol, 0), std::min(lastCol, cols - 1));
}

void CZLattix::MergeColRuns(int col, int mode, int firstRow, int lastRow) {
  if (col < 0 || col >= cols) return;
  MergeRuns(false, col, mode, std::max(firstRow, 0), std::min(lastRow, rows - 1));
}

// Mode 2 columns depend on the runs to their left, so the rebuild moves rightwards and stops at
// the first column of another mode.
void CZLattix::RebuildMergesAfterTextChange(int row, int col) {
  ApplyAutoMerge(row, col);
  for (int c = col + 1; c < cols && table.GetColInfo(c).mergeCol == 2; ++c) ApplyAutoMerge(-1, c);
}

// Corners may come in any order: (3,4) and (1,2) become rows 1-3, columns 2-4. Any flag other than
// 1 only removes merges.
void CZLattix::MergeCells(int row1, int col1, int row2, int col2, int flag) {
  if (!IsValidCell(row1, col1) || !IsValidCell(row2, col2)) return;
  int r1 = std::min(row1, row2), r2 = std::max(row1, row2);
  int c1 = std::min(col1, col2), c2 = std::max(col1, col2);
  merges.RemoveCellMerges(r1, c1, r2, c2);
  if (flag == 1) merges.Add(kMergeExplicit, r1, c1, r2, c2);
  if (HasWindow()) Repaint();
}

void CZLattix::Grouping(int row1, int col1, int row2, int col2) {
  if (!IsValidCell(row1, col1) || !IsValidCell(row2, col2)) return;
  radioGroups.Add(0, row1, col1, row2, col2);
}

// Unchecks the first other checked radio cell found in a group containing this cell, then returns,
// relying on there being at most one.
void CZLattix::ClearRadioGroup(int row, int col) {
  for (int g = 0; g < radioGroups.Count(); ++g) {
    // Held by value, so the loop bounds stay fixed even if a handler changes the groups.
    const CZArea area = radioGroups.Area(g);
    if (!area.RectContains(row, col)) continue;
    for (int r = area.row1; r <= area.row2; ++r) {
      for (int c = area.col1; c <= area.col2; ++c) {
        if ((r == row && c == col) || !IsValidCell(r, c)) continue;
        if (GetEffectiveCellType(r, c) != kCellRadio || table.Attrs(r, c).value != 1) continue;
        if (textChangeEvent == 1) NotifyBeforeTextChange(r, c, "0");
        // A host handler may have reshaped the table meanwhile.
        if (IsValidCell(r, c)) table.EditAttrs(r, c).value = 0;
        if (textChangeEvent == 1) NotifyAfterTextChange(r, c);
        return;
      }
    }
  }
}

}  // namespace grid
