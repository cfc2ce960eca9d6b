// Area records and the lists built from them: the selection's areas, the
// merged areas and the radio groups.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace grid {

// Selection kinds of an area.
enum AreaKind { kAreaCells = 0, kAreaRows = 1, kAreaCols = 2, kAreaAll = 3 };
// Merge-list kinds of an area.
enum MergeKind { kMergeRowRun = 1, kMergeColRun = 2, kMergeExplicit = 3 };

struct CZArea {
  int32_t row1 = 0, col1 = 0;  // first corner (the anchor of a selection)
  int32_t row2 = 0, col2 = 0;  // last corner (may lie above or left of the first)
  int32_t kind = 0;
  int32_t drawn = 0, drawnRow = 0, drawnCol = 0;
  int32_t rowCount = 0, colCount = 0;  // the grid's counts when the area was made

  // Whether the cell lies in the area, by the selection kinds: 0 the
  // rectangle, 1 its rows, 2 its columns, 3 everything.
  bool Contains(int row, int col) const;
  // Whether the cell lies in the corner rectangle, whatever the kind (the
  // merge and radio-group lists).
  bool RectContains(int row, int col) const;
  int GetTopRow() const;
  int GetBottomRow() const;
  int GetLeftCol() const;
  int GetRightCol() const;
};

// An owning list of areas (the merge list and the radio-group list).
class CZMerge {
 public:
  int Count() const { return static_cast<int>(areas_.size()); }
  const CZArea& Area(int i) const { return *areas_.at(i); }
  CZArea& Area(int i) { return *areas_.at(i); }
  // Appends an area with its corners put in order.
  void Add(int kind, int row1, int col1, int row2, int col2);

  void RemoveAllAreas() { areas_.clear(); }
  bool RemoveLineMerges(int kind, int index);
  bool RemoveCellMerges(int row1, int col1, int row2, int col2);
  void TruncateRows(int n);
  void TruncateCols(int n);
  void RemoveRowBandMerges(int testFirstRow, int lower, int upper);
  void RemoveColBandMerges(int testFirstCol, int lower, int upper);
  bool IsInLineMerge(int kind, int row, int col) const;
  bool FindArea(int row, int col, int& row1, int& col1, int& row2, int& col2) const;
  bool MarkDrawn(int row, int col);
  bool IsShownCell(int row, int col) const;
  void ResetDrawn();

 private:
  const CZArea* FirstHolding(int row, int col) const;
  template <typename Pred>
  void RemoveIf(Pred pred);
  std::vector<std::unique_ptr<CZArea>> areas_;
};

// The selection: areas in the order they were added and the current area.
class CZSelection {
 public:
  int rowCount = 0, colCount = 0;  // the grid's present counts
  int currentArea = -1;

  int Count() const { return static_cast<int>(areas_.size()); }
  const CZArea& Area(int i) const { return *areas_.at(i); }
  CZArea& Area(int i) { return *areas_.at(i); }

  void AddArea(int kind, int row, int col);
  void RemoveAllAreas();
  bool Contains(int row, int col, int selectMode) const;
  void SetCurrentAreaEnd(int kind, int row, int col);
  bool GetCurrentAreaEnd(int& row, int& col) const;
  bool IsMultiCell() const;
  // Moves one end of the current area by one line: directions 0 (left) and
  // 2 (right) move a column, 1 (up) and 3 (down) a row, never past first
  // or last. The end that does not hold the current cell (row, col)
  // moves, so the opposite key shrinks the area again. The moved end is
  // reported with the current cell's other coordinate; false when there is
  // no current area or the direction is none of these.
  bool ExtendCurrentArea(int direction, int row, int col, int first, int last, int& outRow,
                         int& outCol);
  // Whether the areas form one rectangle for a copy: the same rows, and
  // columns that do not start or end inside those gathered so far. The
  // rectangle spans the gathered columns, the ones between areas included.
  bool GetCopyBounds(int& top, int& left, int& bottom, int& right) const;
  // Whether every area can receive a block of blockRows x blockCols: the
  // copy bounds hold, and each side is 1 or a whole multiple of the
  // block's (a one-cell block fits anything).
  bool GetPasteTargets(int blockRows, int blockCols) const;
  // Keeps the areas inside a table of rows x cols: areas that lie wholly
  // outside are dropped, the others have their corners pulled inside, and
  // the counts become the table's.
  void ClipTo(int rows, int cols);

 private:
  std::vector<std::unique_ptr<CZArea>> areas_;
};

}  // namespace grid
