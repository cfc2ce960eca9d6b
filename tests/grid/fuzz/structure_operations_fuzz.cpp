// Arbitrary sequences of structure, band, merge and current-cell operations
// on a small grid. After every operation the table must be exactly Rows x
// Cols, the bands must fit, and no merge area, radio group, selection area
// current cell or open edit may point outside the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "grid/lattix.h"

namespace {

// Drives one grid without attaching ports, so structure changes are exercised apart from any
// window or painting. Reader turns the bytes into small signed numbers, the entry point maps each
// group of four to one operation, and CheckConsistent inspects the grid's public state after setup
// and after each step. Operands mostly go in unfiltered, so negative and oversized arguments are
// part of the test; the cases that touch a cell directly are guarded. Merges, selection, current
// cell and edit state carry over between steps, so later removals and moves have to keep them
// valid.
struct Reader {
  const uint8_t* p;
  size_t n;
  int Next() {
    if (n == 0) return 0;
    --n;
    return static_cast<int8_t>(*p++) % 24;  // small, sometimes negative
  }
  bool More() const { return n > 0; }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckConsistent(const grid::CZLattix& g) {
  Check(g.table.rows.RowCount() == g.rows);
  Check(g.table.rows.ColCount() == g.cols);
  Check(g.table.cols.ColCount() == g.cols);
  // The counts above can agree while a single row has kept its old length, so each row's cells are
  // counted too.
  for (int r = 0; r < g.rows; ++r) Check(g.table.GetRow(r).CellCount() == g.cols);
  Check(g.headerRows >= 0 && g.footerRows >= 0 && g.frozenRows >= 0);
  Check(g.headerCols >= 0 && g.footerCols >= 0 && g.frozenCols >= 0);
  // Header, frozen and footer rows share the same table rows: 2 + 2 + 1 fits in 5 rows, one more
  // aborts. As the bands cannot be negative, this also rules out a negative row count.
  Check(g.headerRows + g.frozenRows + g.footerRows <= g.rows);
  Check(g.headerCols + g.frozenCols + g.footerCols <= g.cols);
  for (const grid::CZMerge* list : {&g.merges, &g.radioGroups})
    for (int i = 0; i < list->Count(); ++i) {
      const auto& a = list->Area(i);
      // The corners of an area may be stored in either order, so the larger one is tested against
      // the size and the smaller against zero.
      Check(std::max(a.row1, a.row2) < g.rows && std::max(a.col1, a.col2) < g.cols);
      Check(std::min(a.row1, a.row2) >= 0 && std::min(a.col1, a.col2) >= 0);
    }
  for (int i = 0; i < g.selection.Count(); ++i) {
    const auto& a = g.selection.Area(i);
    Check(std::max(a.row1, a.row2) < g.rows && std::max(a.col1, a.col2) < g.cols);
  }
  // Having no current cell is written as -1 in both fields; one set without the other aborts.
  Check((g.currentRow == -1) == (g.currentCol == -1));
  if (g.currentRow >= 0) Check(g.IsValidCell(g.currentRow, g.currentCol));
  // The edit position counts only while editing is set, so old values may remain after an edit
  // ends.
  if (g.editing) Check(g.IsValidCell(g.editRow, g.editCol));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  grid::CZLattix g;
  // These fields are filled directly and may be negative or too large for each other;
  // InitializeGrid has to bring them into line before the first check.
  g.rows = in.Next();
  g.cols = in.Next();
  g.headerRows = in.Next();
  g.footerRows = in.Next();
  g.frozenCols = in.Next();
  g.InitializeGrid();
  CheckConsistent(g);
  int steps = 0;
  while (in.More() && ++steps < 400) {
    int op = in.Next();
    int a = in.Next(), b = in.Next(), c = in.Next();
    // The magnitude reaches 23, which wraps to 0, so SetRows is chosen by both 0 and 23.
    switch ((op < 0 ? -op : op) % 23) {
      case 0: g.SetRows(a); break;
      case 1: g.SetCols(a); break;
      case 2: g.SetHeaderRows(a); break;
      case 3: g.SetHeaderCols(a); break;
      case 4: g.SetFooterRows(a); break;
      case 5: g.SetFooterCols(a); break;
      case 6: g.SetFrozenRows(a); break;
      case 7: g.SetFrozenCols(a); break;
      case 8: g.AddRows(a); break;
      case 9: g.AddCols(a); break;
      case 10: g.InsertRows(a, b, c & 1); break;
      case 11: g.InsertCols(a, b, c & 1); break;
      case 12: g.RemoveRows(a, b, c & 1); break;
      case 13: g.RemoveCols(a, b, c & 1); break;
      case 14: (c & 1) ? g.DownRow(a, b) : g.UpRow(a, b); break;
      case 15: (c & 1) ? g.MoveRight(a, b) : g.MoveLeft(a, b); break;
      // A negative c puts the second corner above and left of the first: a 5, b 3, c -2 passes (5,
      // 3) and (3, 1).
      case 16: g.MergeCells(a, b, a + c, b + c, c & 1); break;
      case 17: g.Grouping(a, b, a + c, b); break;
      case 18:
        if (g.IsValidCell(a, b)) {
          // With just two texts, neighbouring cells often match. The text is written straight into
          // the table, so the display text is refreshed before the merges are rebuilt. For c 13
          // the text is "A", the row mode 1 and the column mode 3.
          g.table.GetCell(a, b).text = (c & 1) ? "A" : "B";
          g.RefreshDisplayText(a, b);
          g.SetMergeRow(a, c & 3);
          g.SetMergeCol(b, (c >> 2) & 3);
          g.RebuildMergesAfterTextChange(a, b);
        }
        break;
      case 19:
        if (g.IsValidCell(a, b)) g.SetCurrentCell(a, b);
        break;
      case 20:
        if (g.currentRow >= 0) {
          // Old areas go first, so the new one, anchored at the current cell, is the one whose end
          // is then moved.
          g.selection.RemoveAllAreas();
          g.selection.AddArea(c & 3, g.currentRow, g.currentCol);
          if (g.IsValidCell(a, b)) g.selection.SetCurrentAreaEnd(c & 3, a, b);
        }
        break;
      case 21: g.selectCellType = c & 7; g.ValidateCurrentCell(6, g.currentRow, g.currentCol); break;
      case 22:  // an editor open on the current cell
        if (g.currentRow >= 0) {
          // Sets the edit fields by hand, as no editor windows are attached; later steps must then
          // move the edit cell with the table or end the edit.
          g.editing = 1;
          g.editRow = g.currentRow;
          g.editCol = g.currentCol;
        }
        break;
    }
    CheckConsistent(g);
  }
  // The resolvers must answer for every cell of the final table.
  for (int r = 0; r < g.rows; ++r)
    for (int k = 0; k < g.cols; ++k) {
      (void)g.ResolveBackColor(r, k);
      (void)g.ResolveForeColor(r, k);
      for (int side = 0; side < 4; ++side) (void)g.ResolveLineStyle(r, k, side);
      (void)g.CreateCellFont(r, k, 96);
      (void)g.FormatCellText(r, k);
    }
  return 0;
}
