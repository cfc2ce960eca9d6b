// Internal to the engine: one description of the row axis and the column
// axis, so that the operations that are the same for rows and columns
// (counts, bands, insert, remove, move, automatic merge runs) are written
// once.
#pragma once

#include "grid/lattix.h"

namespace grid {

struct CZLattix::Axis {
  bool isRow;
  int32_t* count;     // Rows or Cols
  int32_t* header;    // HeaderRows or HeaderCols
  int32_t* footer;    // FooterRows or FooterCols
  int32_t* frozen;    // FrozenRows or FrozenCols
  int32_t* view;      // TopRow or LeftCol
  int32_t* current;   // the current row or column
  int32_t* useLeadingFont;   // UseHeaderFont
  int32_t* useTrailingFont;  // UseFooterFont

  // Steps along the axis (down / right toward the end, up / left back).
  int StepForward() const { return isRow ? kStepDown : kStepRight; }
  int StepBackward() const { return isRow ? kStepUp : kStepLeft; }
};

// Table primitives by axis.
inline void TableInsertLines(CZGridTable& t, bool isRow, int index, int count) {
  if (isRow) {
    t.rows.InsertRows(index, count);
  } else {
    t.rows.InsertCols(index, count);
    t.cols.InsertCols(index, count);
  }
}

inline void TableRemoveLines(CZGridTable& t, bool isRow, int index, int count) {
  if (isRow) t.rows.RemoveRows(index, count);
  else t.DeleteCols(index, 0, count);
}

inline int TableLineCount(const CZGridTable& t, bool isRow) {
  return isRow ? t.rows.RowCount() : t.cols.ColCount();
}

}  // namespace grid
