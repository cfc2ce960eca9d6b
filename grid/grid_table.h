// The grid's table: rows of cells and the column records, each with every
// override at its "not set" value when created. Records are owned by their
// arrays and move with them (row and column moves carry every attribute,
// text and user value).
//
// Every index is checked; an index outside an array throws
// std::out_of_range (callers check their indexes first, so this is reached
// only by inconsistent internal use).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/grid_types.h"
#include "grid/user_value.h"

namespace grid {

// The per-cell state that only some cells have: types, values, colours,
// lines, alignment, editability, format, rule, list, font, user data and
// flags. A cell gets its own copy when one of these is first set; every
// other cell reads the shared defaults.
struct CZCellAttrs {
  int32_t type = -1;
  int32_t value = 0;  // check state, or the colour of a colour cell
  int32_t backSet = 0;
  Color backColor = 0;
  int32_t foreSet = 0;
  Color foreColor = 0;
  int32_t edgeStyle = -1;
  int32_t alignment = -1;
  int32_t verticalText = 0;
  CZLineSpec sides[4];
  int32_t editable = -1;
  std::string format, rule, list;
  FontSpec font;
  GridVariant userValue;
  int32_t enable = 1;
  int32_t lineDraw = -1;
  int32_t transparent = -1;
  uint8_t indent = 0;

  // The defaults every plain cell reads.
  static const CZCellAttrs& Defaults();
};

// A cell's whole record: its attributes with its texts and measured extent.
struct CZCellInfo : CZCellAttrs {
  std::string text;
  std::string displayText;
  int32_t measuredWidth = 0, measuredHeight = 0;
};

// One cell as the table stores it. A plain cell costs its text and a few
// words: the display text is kept only where it differs from the text, and
// the whole record (CZCellInfo) is allocated the first time an attribute
// is set or the record is asked for. Once a cell has its record, the
// record holds the texts and the extent too.
class CZCell {
 public:
  const std::string& Text() const { return rec_ ? rec_->text : text_; }
  const std::string& DisplayText() const {
    if (rec_) return rec_->displayText;
    return display_ ? *display_ : text_;
  }
  // Stores the text; the display text stays what it was.
  void SetText(const std::string& text);
  // Stores the text with a display text equal to it.
  void SetTextAsDisplay(const std::string& text);
  void SetDisplayText(const std::string& display);
  void SetDisplayAsText();

  const CZCellAttrs& Attrs() const { return rec_ ? *rec_ : CZCellAttrs::Defaults(); }
  CZCellAttrs& EditAttrs() { return Record(); }
  bool HasRecord() const { return rec_ != nullptr; }
  // The whole record, made on first use.
  CZCellInfo& Record();

  int MeasuredWidth() const { return rec_ ? rec_->measuredWidth : width_; }
  int MeasuredHeight() const { return rec_ ? rec_->measuredHeight : height_; }
  void SetMeasured(int width, int height);

  // The measuring round in which the extent was taken (0: never, or the
  // text changed since).
  uint32_t measuredIn = 0;

 private:
  std::string text_;
  std::unique_ptr<std::string> display_;  // only when it differs from text_
  std::unique_ptr<CZCellInfo> rec_;
  int32_t width_ = 0, height_ = 0;
};

struct CZRowInfo {
  // The row's cells: none are stored until one of them is written (a row
  // of empty cells costs nothing), then all CellCount() of them.
  std::vector<CZCell> cells;
  int32_t cellCount = 0;
  int32_t rowHeight = 0;
  int32_t rowPixels = -1;
  int32_t lineHeight = 0;
  int32_t autoHeight = 0;
  // A cell of the row changed while heights were not automatic: autoHeight
  // is to be found again before anything reads it.
  int32_t autoHeightStale = 0;
  int32_t minRowPixels = -1, maxRowPixels = -1;
  int32_t top = 0, bottom = 0;
  int32_t rowEditable = -1;
  int32_t mergeRow = 0;
  int32_t lastVisibleRow = 0, spaceLeft = 0, cutFlag = 0;
  GridVariant userValue;
  int32_t shown = 1;

  int CellCount() const { return cellCount; }
  bool HasCells() const { return !cells.empty(); }
  // The cell to change: the row's cells are made on first use.
  CZCell& Cell(int col);
  // The cell to read: an empty one while the row stores none.
  const CZCell& Cell(int col) const;
  void SetCellCount(int n);
  void RemoveCells(int index, int backward, int count);
  void InsertCells(int index, int count);
  void RemoveAllCells() {
    cells.clear();
    cellCount = 0;
  }
};

struct CZColInfo {
  int32_t type = 0;
  int32_t left = 0, right = 0;
  int16_t colAlignment = -1, headerColAlignment = -1, footerColAlignment = -1;
  int32_t colWidth = 0;
  int32_t colPixels = -1;
  int32_t charWidth = 0;
  int32_t autoWidth = 0;
  // The widest cell shrank while widths were not automatic: autoWidth is
  // to be found again before anything reads it.
  int32_t autoWidthStale = 0;
  int32_t minColPixels = -1, maxColPixels = -1;
  int32_t colEdgeStyle = -1;
  Color backColor = 0;
  int32_t backSet = 0;
  Color foreColor = 0;
  int32_t foreSet = 0;
  int32_t colEditable = -1;
  int32_t mergeCol = 0;
  std::string format, rule, list;
  int32_t colEnableCopy = 1;
  int32_t shown = 1;
  FontSpec bodyFont, headerFont, footerFont;
  int32_t lastVisibleCol = 0, cutFlag = 0, spaceLeft = 0;
  GridVariant userValue;
};

// Moves the block [index, index + count) one place toward the front: for
// each i of the block in ascending order, elements i - 1 and i change
// places. Nothing happens at index 0.
template <typename T>
void MovePtrBlockLeft(std::vector<T>& array, int index, int count) {
  if (index <= 0 || count < 1) return;
  for (int i = index; i < index + count; ++i) std::swap(array.at(i - 1), array.at(i));
}
// Moves the block one place toward the end; nothing happens when the block
// already ends at the last element.
template <typename T>
void MovePtrBlockRight(std::vector<T>& array, int index, int count) {
  if (count < 1) return;
  int last = index + count - 1;
  if (last >= static_cast<int>(array.size()) - 1) return;
  for (int i = last; i >= index; --i) std::swap(array.at(i), array.at(i + 1));
}

class CZRowArray {
 public:
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColCount() const { return colCount_; }
  CZRowInfo& Row(int row);
  const CZRowInfo& Row(int row) const;

  void SetRowCount(int n);
  void InsertRows(int index, int count);
  void RemoveRows(int index, int count);
  void MoveRowsUp(int index, int count) { MovePtrBlockLeft(rows_, index, count); }
  void MoveRowsDown(int index, int count) { MovePtrBlockRight(rows_, index, count); }
  void MoveColsLeft(int index, int count);
  void MoveColsRight(int index, int count);
  void SetColCount(int n);
  void RemoveCols(int index, int backward, int count);
  void InsertCols(int index, int count);
  void DeleteAllRows() { rows_.clear(); }

 private:
  std::vector<std::unique_ptr<CZRowInfo>> rows_;
  int colCount_ = 0;
};

class CZColArray {
 public:
  int ColCount() const { return static_cast<int>(cols_.size()); }
  CZColInfo& Col(int col);
  const CZColInfo& Col(int col) const;
  void SetColCount(int n);
  void RemoveCols(int index, int backward, int count);
  void InsertCols(int index, int count);
  void RemoveAllCols() { cols_.clear(); }
  void MoveLeft(int index, int count) { MovePtrBlockLeft(cols_, index, count); }
  void MoveRight(int index, int count) { MovePtrBlockRight(cols_, index, count); }

 private:
  std::vector<std::unique_ptr<CZColInfo>> cols_;
};

class CZGridTable {
 public:
  CZRowArray rows;
  CZColArray cols;

  CZRowInfo& GetRow(int row) { return rows.Row(row); }
  const CZRowInfo& GetRow(int row) const { return rows.Row(row); }
  CZColInfo& GetColInfo(int col) { return cols.Col(col); }
  const CZColInfo& GetColInfo(int col) const { return cols.Col(col); }
  // The stored cell: texts, attributes and extent without allocating.
  CZCell& Cell(int row, int col) { return rows.Row(row).Cell(col); }
  const CZCell& Cell(int row, int col) const { return rows.Row(row).Cell(col); }
  const std::string& Text(int row, int col) const { return Cell(row, col).Text(); }
  const std::string& DisplayText(int row, int col) const { return Cell(row, col).DisplayText(); }
  const CZCellAttrs& Attrs(int row, int col) const { return Cell(row, col).Attrs(); }
  CZCellAttrs& EditAttrs(int row, int col) { return Cell(row, col).EditAttrs(); }
  // The cell's whole record, made on first use, its extent brought up to
  // date first (through settleExtent) so that it reads as measured.
  CZCellInfo& GetCell(int row, int col);
  const CZCellInfo& GetCell(int row, int col) const;
  // Set by the grid: measures a cell whose extent is out of date.
  std::function<void(int row, int col)> settleExtent;
  void DeleteCols(int index, int backward, int count) {
    rows.RemoveCols(index, backward, count);
    cols.RemoveCols(index, backward, count);
  }
};

}  // namespace grid
