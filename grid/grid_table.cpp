/*
 * Stores the grid's rows of cells and its column records, allocating as late as it can. A row
 * holds only a cell count until a cell is reached for writing, and a cell holds only texts and
 * extent until Record is called. Cells and column records live in separate arrays that do not
 * update each other, so a change of columns has to be made in both, as DeleteCols does. Removals
 * share one range check, made before anything is changed.
 */
#include "grid/grid_table.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace grid {

namespace {

[[noreturn]] void BadIndex(const char* what) { throw std::out_of_range(what); }

// Bounds of a removal: backward 0 takes [index, index + count), backward
// not 0 the block that ends at index. Ranges reaching outside are refused.
bool RemovalRange(int size, int index, int backward, int count, int& first, int& last) {
  // A count below 1 returns before the index is checked, and first and last stay unset, so callers
  // must stop on false.
  if (count < 1) return false;
  if (backward) {
    // Index 5 with count 2 takes 4 and 5 backward, but 5 and 6 forward.
    first = index - count + 1;
    last = index;
  } else {
    first = index;
    last = index + count - 1;
  }
  if (first < 0 || last >= size) BadIndex("grid: removal outside the table");
  return true;
}

// An index past the end appends, while a negative one throws even when count is 0. The new
// elements are all made before the vector is touched, so a failure in make leaves it as it was.
template <typename T>
void Insert(std::vector<std::unique_ptr<T>>& v, int index, int count,
            const std::function<std::unique_ptr<T>()>& make) {
  if (index < 0) BadIndex("grid: negative insertion index");
  if (count < 1) return;
  size_t at = std::min<size_t>(static_cast<size_t>(index), v.size());
  std::vector<std::unique_ptr<T>> fresh;
  fresh.reserve(count);
  for (int k = 0; k < count; ++k) fresh.push_back(make());
  v.insert(v.begin() + at, std::make_move_iterator(fresh.begin()),
           std::make_move_iterator(fresh.end()));
}

}  // namespace

const CZCellAttrs& CZCellAttrs::Defaults() {
  static const CZCellAttrs defaults;
  return defaults;
}

// Keeps the rule that display_ exists only while it differs from text_. With "a" stored and shown,
// SetText("b") moves "a" into display_ before text_ is overwritten; a later SetText("a") makes
// them equal again and drops display_.
void CZCell::SetText(const std::string& text) {
  if (rec_) {
    rec_->text = text;
    return;
  }
  // The display text followed the old text: it keeps that text.
  if (!display_ && text != text_) display_ = std::make_unique<std::string>(std::move(text_));
  text_ = text;
  if (display_ && *display_ == text_) display_.reset();
}

void CZCell::SetTextAsDisplay(const std::string& text) {
  if (rec_) {
    rec_->text = text;
    rec_->displayText = text;
    return;
  }
  text_ = text;
  display_.reset();
}

void CZCell::SetDisplayText(const std::string& display) {
  if (rec_) {
    rec_->displayText = display;
  } else if (display == text_) {
    display_.reset();
  } else if (display_) {
    *display_ = display;
  } else {
    display_ = std::make_unique<std::string>(display);
  }
}

void CZCell::SetDisplayAsText() {
  if (rec_) rec_->displayText = rec_->text;
  else display_.reset();
}

// Moves a plain cell into its full form, and no method here turns it back. DisplayText() must be
// read before text_ is moved out, since it may be returning text_ itself. rec_ is set last because
// the readers switch to the record as soon as it exists.
CZCellInfo& CZCell::Record() {
  if (!rec_) {
    auto rec = std::make_unique<CZCellInfo>();
    rec->displayText = DisplayText();
    rec->text = std::move(text_);
    rec->measuredWidth = width_;
    rec->measuredHeight = height_;
    text_.clear();
    text_.shrink_to_fit();
    display_.reset();
    rec_ = std::move(rec);
  }
  return *rec_;
}

void CZCell::SetMeasured(int width, int height) {
  if (rec_) {
    rec_->measuredWidth = width;
    rec_->measuredHeight = height;
  } else {
    width_ = width;
    height_ = height;
  }
}

CZCell& CZRowInfo::Cell(int col) {
  if (col < 0 || col >= CellCount()) BadIndex("grid: cell index");
  // Makes all the cells at once, so the vector is either empty or exactly cellCount long. This is
  // why the bounds check uses the count and not the vector's size.
  if (cells.empty()) cells.resize(static_cast<size_t>(cellCount));
  return cells[col];
}
const CZCell& CZRowInfo::Cell(int col) const {
  if (col < 0 || col >= CellCount()) BadIndex("grid: cell index");
  static const CZCell empty;
  return cells.empty() ? empty : cells[col];
}

void CZRowInfo::SetCellCount(int n) {
  if (n < 0) n = 0;
  // A row without stored cells only changes its count. Shrinking to 0 empties the vector and
  // returns the row to that state.
  if (!cells.empty()) cells.resize(static_cast<size_t>(n));
  cellCount = n;
}

void CZRowInfo::RemoveCells(int index, int backward, int count) {
  int first, last;
  if (!RemovalRange(CellCount(), index, backward, count, first, last)) return;
  if (!cells.empty()) cells.erase(cells.begin() + first, cells.begin() + last + 1);
  cellCount -= last - first + 1;
}

// Cells are held by value here, unlike rows and columns, so inserting may move them and invalidate
// references to them. An index past the end appends.
void CZRowInfo::InsertCells(int index, int count) {
  if (index < 0) BadIndex("grid: negative insertion index");
  if (count < 1) return;
  if (!cells.empty()) {
    size_t at = std::min<size_t>(static_cast<size_t>(index), cells.size());
    // A cell owns its record through unique_ptr and cannot be copied, so the new ones are built
    // apart and moved in.
    std::vector<CZCell> fresh(static_cast<size_t>(count));
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
  }
  cellCount += count;
}

// The cell reference is held across the settleExtent call, so the callback must not insert or
// remove cells, rows or columns. A bad index throws before the callback runs.
CZCellInfo& CZGridTable::GetCell(int row, int col) {
  CZCell& cell = rows.Row(row).Cell(col);
  if (settleExtent) settleExtent(row, col);
  return cell.Record();
}

// Even this const form may allocate the row's cells and the record, and may call settleExtent.
const CZCellInfo& CZGridTable::GetCell(int row, int col) const {
  // Making the record changes how the cell is stored, never what it holds.
  return const_cast<CZGridTable*>(this)->GetCell(row, col);
}

CZRowInfo& CZRowArray::Row(int row) {
  if (row < 0 || row >= RowCount()) BadIndex("grid: row index");
  return *rows_[row];
}
const CZRowInfo& CZRowArray::Row(int row) const {
  if (row < 0 || row >= RowCount()) BadIndex("grid: row index");
  return *rows_[row];
}

// New rows take the current column count but store no cells. Rows are held by pointer, so
// references to the remaining ones stay valid.
void CZRowArray::SetRowCount(int n) {
  if (n < 0) n = 0;
  while (RowCount() > n) rows_.pop_back();
  while (RowCount() < n) {
    auto row = std::make_unique<CZRowInfo>();
    row->SetCellCount(colCount_);
    rows_.push_back(std::move(row));
  }
}

void CZRowArray::InsertRows(int index, int count) {
  int cols = colCount_;
  Insert<CZRowInfo>(rows_, index, count, [cols] {
    auto row = std::make_unique<CZRowInfo>();
    row->SetCellCount(cols);
    return row;
  });
}

void CZRowArray::RemoveRows(int index, int count) {
  int first, last;
  if (!RemovalRange(RowCount(), index, 0, count, first, last)) return;
  rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
}

// Rows without stored cells are skipped, since their cells are all alike and moving them changes
// nothing. Column records are not moved here; CZColArray::MoveLeft does that.
void CZRowArray::MoveColsLeft(int index, int count) {
  for (auto& row : rows_)
    if (row->HasCells()) MovePtrBlockLeft(row->cells, index, count);
}

void CZRowArray::MoveColsRight(int index, int count) {
  for (auto& row : rows_)
    if (row->HasCells()) MovePtrBlockRight(row->cells, index, count);
}

// The count is also remembered for rows made later, so old and new rows agree on it.
void CZRowArray::SetColCount(int n) {
  if (n < 0) n = 0;
  for (auto& row : rows_) row->SetCellCount(n);
  colCount_ = n;
}

void CZRowArray::RemoveCols(int index, int backward, int count) {
  int first, last;
  // Checked once against colCount_, which each row's count matches, so a bad range throws before
  // the first row is changed.
  if (!RemovalRange(colCount_, index, backward, count, first, last)) return;
  for (auto& row : rows_) row->RemoveCells(index, backward, count);
  colCount_ -= count;
}

void CZRowArray::InsertCols(int index, int count) {
  // Checked here as well as in each row, so a negative index throws even when there are no rows.
  if (index < 0) BadIndex("grid: negative insertion index");
  if (count < 1) return;
  for (auto& row : rows_) row->InsertCells(index, count);
  colCount_ += count;
}

CZColInfo& CZColArray::Col(int col) {
  if (col < 0 || col >= ColCount()) BadIndex("grid: column index");
  return *cols_[col];
}
const CZColInfo& CZColArray::Col(int col) const {
  if (col < 0 || col >= ColCount()) BadIndex("grid: column index");
  return *cols_[col];
}

void CZColArray::SetColCount(int n) {
  if (n < 0) n = 0;
  while (ColCount() > n) cols_.pop_back();
  while (ColCount() < n) cols_.push_back(std::make_unique<CZColInfo>());
}

void CZColArray::RemoveCols(int index, int backward, int count) {
  int first, last;
  if (!RemovalRange(ColCount(), index, backward, count, first, last)) return;
  cols_.erase(cols_.begin() + first, cols_.begin() + last + 1);
}

// Adds column records only; the cells need CZRowArray::InsertCols with the same index and count.
void CZColArray::InsertCols(int index, int count) {
  Insert<CZColInfo>(cols_, index, count, [] { return std::make_unique<CZColInfo>(); });
}

}  // namespace grid
