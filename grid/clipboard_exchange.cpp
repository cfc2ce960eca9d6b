// Copy of the selected cells to the clipboard and paste of the clipboard
// text into the selected areas, with the host's vetoes, the cell rules and
// the paste-error lists.
#include <algorithm>

#include "grid/brisk_string.h"
#include "grid/lattix.h"
#include "grid/setter_helpers.h"

namespace grid {

// ------------------------------------------------------------------ copy

std::string CZLattix::BuildCopyText(int top, int left, int bottom, int right, int textType) const {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows - 1);
  right = std::min(right, cols - 1);
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    if ((r < headerRows && copyHeader == 0) || (r >= rows - footerRows && copyFooter == 0)) continue;
    bool first = true;
    for (int c = left; c <= right; ++c) {
      if (table.GetColInfo(c).colEnableCopy == 0) continue;
      if ((c < headerCols && copyHeader == 0) || (c >= cols - footerCols && copyFooter == 0)) continue;
      std::string text;
      if (GetEffectiveCellType(r, c) == kCellCheckValue) text = std::to_string(table.Attrs(r, c).value);
      else text = textType == 1 ? table.DisplayText(r, c) : table.Text(r, c);
      if (!first) out += '\t';
      first = false;
      out += CClipboard::QuoteCell(text);
    }
    out += "\r\n";
  }
  return out;
}

void CZLattix::CopyToClipboard() {
  int top, left, bottom, right;
  if (!selection.GetCopyBounds(top, left, bottom, right)) {
    NotifyCopyError();
    return;
  }
  if (NotifyCopyCell() == 1) return;
  CClipboard::SetClipboardText(ports_.clipboard, BuildCopyText(top, left, bottom, right, copyTextType));
}

// ----------------------------------------------------------------- paste

void CZLattix::PasteRange(const CZArea& a, int blockRows, int blockCols, int& r1, int& r2, int& c1,
                          int& c2) const {
  r1 = a.GetTopRow();
  r2 = a.GetBottomRow();
  c1 = a.GetLeftCol();
  c2 = a.GetRightCol();
  if (pasteHeader == 0) r1 = std::max(r1, headerRows);
  if (pasteFooter == 0) r2 = std::min(r2, rows - footerRows - 1);
  if (r1 == r2 && blockRows != 1) r2 = r1 + blockRows - 1;
  if (pasteHeader == 0) c1 = std::max(c1, headerCols);
  if (pasteFooter == 0) c2 = std::min(c2, cols - footerCols - 1);
  if (c1 == c2 && blockCols != 1) c2 = c1 + blockCols - 1;
}

bool CZLattix::PasteRangesFit(int blockRows, int blockCols, int* rowsPastEnd) const {
  struct Range {
    int r1, r2, c1, c2;
  };
  std::vector<Range> ranges;
  if (rowsPastEnd) *rowsPastEnd = 0;
  for (int i = 0; i < selection.Count(); ++i) {
    Range a;
    PasteRange(selection.Area(i), blockRows, blockCols, a.r1, a.r2, a.c1, a.c2);
    // A block widened from a single row or column must not reach past the
    // grid: refused whole rather than written halfway. Rows past the last
    // one are counted instead when the caller may have them added.
    if (a.c1 <= a.c2 && a.c2 >= cols) return false;
    if (a.r1 <= a.r2 && a.r2 >= rows) {
      if (!rowsPastEnd) return false;
      *rowsPastEnd = std::max(*rowsPastEnd, a.r2 - rows + 1);
    }
    if (a.r1 > a.r2 || a.c1 > a.c2) continue;  // nothing of it is pasted
    // Two ranges sharing a cell would write it twice, or write it from one
    // area and refuse it from the other: like areas that overlap for a
    // copy, they leave the block no single place.
    for (const Range& b : ranges)
      if (a.r1 <= b.r2 && b.r1 <= a.r2 && a.c1 <= b.c2 && b.c1 <= a.c2) return false;
    ranges.push_back(a);
  }
  return true;
}

void CZLattix::PasteFromClipboard() {
  std::string text;
  if (!ports_.clipboard || !ports_.clipboard->GetText(text)) {
    NotifyPasteError(1);
    return;
  }
  CClipboard block;
  block.ParseClipboardText(text);
  const int blockRows = block.GetSize(), blockCols = block.GetMaxColCount();
  // A text without a row gives nothing to paste (and no size to fit).
  if (blockRows == 0 || blockCols == 0) {
    NotifyPasteError(1);
    return;
  }
  int rowsPastEnd = 0;
  if (!selection.GetPasteTargets(blockRows, blockCols) || !PasteRangesFit(blockRows, blockCols, &rowsPastEnd)) {
    NotifyPasteError(2);
    return;
  }
  if (rowsPastEnd > 0) {
    // The block runs past the last row: the host may add the rows it
    // needs (a list whose last line makes a new record does). Without
    // them the paste is refused whole, as one that does not fit.
    NotifyPasteExtend(rows, rowsPastEnd);
    if (!selection.GetPasteTargets(blockRows, blockCols) || !PasteRangesFit(blockRows, blockCols)) {
      NotifyPasteError(2);
      return;
    }
  }
  if (NotifyPasteCell(text) == 1) return;
  block.PadRows(blockCols);
  pasteErrorRows.clear();
  pasteErrorCols.clear();
  // Each cell re-measures itself; the automatic sizes of the lines
  // touched follow once, before the one relayout below.
  BeginDeferredSizes();
  if (pasteErrorMode == 1) {
    PasteCells(block, 0, 1, pasteErrorRows, pasteErrorCols);
    if (pasteErrorRows.empty()) PasteCells(block, 1, 0, pasteErrorRows, pasteErrorCols);
  } else {
    PasteCells(block, 1, 1, pasteErrorRows, pasteErrorCols);
  }
  EndDeferredSizes();
  if (!pasteErrorRows.empty()) NotifyPasteError(3);
  RecalcLayout(7);
  Repaint();
}

int CZLattix::PasteCells(const CClipboard& block, int apply, int test, std::vector<int32_t>& errorRows,
                         std::vector<int32_t>& errorCols) {
  const int blockRows = block.GetSize(), blockCols = block.GetMaxColCount();
  if (blockRows == 0 || blockCols == 0) return 1;
  // A host's handler may change the selection: the areas are taken first.
  std::vector<CZArea> areas;
  for (int i = 0; i < selection.Count(); ++i) areas.push_back(selection.Area(i));
  for (const CZArea& a : areas) {
    int r1, r2, c1, c2;
    PasteRange(a, blockRows, blockCols, r1, r2, c1, c2);
    int blockRow = 0;
    for (int r = r1; r <= r2; ++r) {
      int blockCol = 0;
      for (int c = c1; c <= c2; ++c) {
        if (!IsValidCell(r, c) || !IsCellEditable(r, c, kEditKindAny)) continue;
        const std::string& text = block.GetClipCell(blockRow, blockCol);
        blockCol = (blockCol + 1) % blockCols;
        if (!PasteOneCell(r, c, text, apply, test, errorRows, errorCols) && pasteErrorMode == 0)
          return 0;
      }
      blockRow = (blockRow + 1) % blockRows;
    }
  }
  return 1;
}

// Tests and/or writes one cell; false when the cell was refused.
bool CZLattix::PasteOneCell(int row, int col, std::string text, int apply, int test,
                            std::vector<int32_t>& errorRows, std::vector<int32_t>& errorCols) {
  const int type = GetEffectiveCellType(row, col);
  if (test) {
    bool ok = true;
    if (type == kCellText || type == kCellCombo) {
      ok = CheckRule(row, col, text, 0) != 0;
    } else if (type == kCellList) {
      ParsedListOf(GetCellListText(row, col));
      ok = FindParsedListItem(text, copyTextType) >= 0;
    } else if (type == kCellCheckValue) {
      // A spreadsheet copies an unticked flag as an empty cell: it is off.
      ok = text == "0" || text == "1" || text.empty();
    }
    if (ok && type != kCellCheckValue) ok = NotifyValidateEdit(row, col, text) != 1;
    if (!ok) {
      errorRows.push_back(row);
      errorCols.push_back(col);
      return false;
    }
  }
  if (!apply) return true;
  NotifyEndEdit(row, col, text);
  if (!IsValidCell(row, col)) return true;  // the handler changed the table
  const int nowType = GetEffectiveCellType(row, col);
  if (nowType == kCellCheckValue) {
    table.EditAttrs(row, col).value = CBriskString(text).ToInt();
  } else {
    CZCell& cell = table.Cell(row, col);
    cell.SetTextAsDisplay(text);
    RefreshDisplayText(row, col);
    if (nowType == kCellCombo || nowType == kCellList) {
      const ListItems& items = ParsedListOf(GetCellListText(row, col));
      const int i = FindParsedListItem(text, copyTextType);
      if (i >= 0) {
        cell.SetText(items.values[static_cast<size_t>(i)]);
        cell.SetDisplayText(items.displays[static_cast<size_t>(i)]);
      }
    }
  }
  UpdateAfterTextChange(row, col);
  NotifyAfterEdit(row, col);
  return true;
}

int CZLattix::GetPasteErrorCells(int32_t* errorRows, int32_t* errorCols, int capacity) const {
  const int n = std::min(GetPasteErrorCount(), std::max(capacity, 0));
  for (int i = 0; i < n; ++i) {
    if (errorRows) errorRows[i] = pasteErrorRows[static_cast<size_t>(i)];
    if (errorCols) errorCols[i] = pasteErrorCols[static_cast<size_t>(i)];
  }
  return n;
}

// -------------------------------------------------------------- settings

int CZLattix::PutEnableCopy(int v) { return StoreInRange(enableCopy, v, 1); }
int CZLattix::PutCopyTextType(int v) { return StoreInRange(copyTextType, v, 1); }
int CZLattix::PutEnablePaste(int v) { return StoreInRange(enablePaste, v, 1); }
int CZLattix::PutPasteErrorMode(int v) {
  return StoreInRange(pasteErrorMode, v, 2);
}
int CZLattix::PutCopyHeader(int v) { return StoreInRange(copyHeader, v, 1); }
int CZLattix::PutCopyFooter(int v) { return StoreInRange(copyFooter, v, 1); }
int CZLattix::PutPasteHeader(int v) { return StoreInRange(pasteHeader, v, 1); }
int CZLattix::PutPasteFooter(int v) { return StoreInRange(pasteFooter, v, 1); }

// Persisted for the property set only: a paste never extends the grid.
int CZLattix::PutExtendPaste(int /*v*/) { return 1; }

int CZLattix::GetColEnableCopy(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).colEnableCopy : 0;
}

int CZLattix::PutColEnableCopy(int col, int v) {
  if (col < 0 || col >= cols || !InUnsigned(v, 1)) return 0;
  table.GetColInfo(col).colEnableCopy = v;
  return 1;
}

}  // namespace grid
