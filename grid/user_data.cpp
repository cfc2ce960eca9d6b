// Hidden rows and columns and the values a host attaches to rows, columns
// and cells. The grid never looks at the values; a long is held as an I4
// value, so the long and variant members of one level share it.
#include "grid/lattix.h"

namespace grid {

namespace {
bool RowOk(const CZLattix& g, int row) { return row >= 0 && row < g.rows; }
bool ColOk(const CZLattix& g, int col) { return col >= 0 && col < g.cols; }
}  // namespace

int CZLattix::GetRowHidden(int row) const {
  return RowOk(*this, row) && table.GetRow(row).shown == 0 ? 1 : 0;
}

int CZLattix::SetRowHidden(int row, int hidden) {
  if (!RowOk(*this, row) || (hidden != 0 && hidden != 1)) return 0;
  table.GetRow(row).shown = 1 - hidden;
  RecalcLayout(7);
  return 1;  // also when the value did not change
}

int CZLattix::GetColHidden(int col) const {
  return ColOk(*this, col) && table.GetColInfo(col).shown == 0 ? 1 : 0;
}

int CZLattix::SetColHidden(int col, int hidden) {
  if (!ColOk(*this, col) || (hidden != 0 && hidden != 1)) return 0;
  table.GetColInfo(col).shown = 1 - hidden;
  RecalcLayout(7);
  return 1;
}

GridVariant CZLattix::GetRowVariantData(int row) const {
  return RowOk(*this, row) ? table.GetRow(row).userValue : GridVariant();
}
int CZLattix::SetRowVariantData(int row, const GridVariant& value) {
  if (!RowOk(*this, row)) return 0;
  table.GetRow(row).userValue = value;
  return 1;
}

GridVariant CZLattix::GetColVariantData(int col) const {
  return ColOk(*this, col) ? table.GetColInfo(col).userValue : GridVariant();
}
int CZLattix::SetColVariantData(int col, const GridVariant& value) {
  if (!ColOk(*this, col)) return 0;
  table.GetColInfo(col).userValue = value;
  return 1;
}

GridVariant CZLattix::GetCellVariantData(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).userValue : GridVariant();
}
int CZLattix::SetCellVariantData(int row, int col, const GridVariant& value) {
  if (!IsValidCell(row, col)) return 0;
  table.EditAttrs(row, col).userValue = value;
  return 1;
}

int32_t CZLattix::GetRowLongData(int row) const {
  return RowOk(*this, row) ? table.GetRow(row).userValue.LongIfI4() : 0;
}
int CZLattix::SetRowLongData(int row, int32_t value) {
  return SetRowVariantData(row, GridVariant::FromLong(value));
}

int32_t CZLattix::GetColLongData(int col) const {
  return ColOk(*this, col) ? table.GetColInfo(col).userValue.LongIfI4() : 0;
}
int CZLattix::SetColLongData(int col, int32_t value) {
  return SetColVariantData(col, GridVariant::FromLong(value));
}

int32_t CZLattix::GetCellLongData(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).userValue.LongIfI4() : 0;
}
int CZLattix::SetCellLongData(int row, int col, int32_t value) {
  return SetCellVariantData(row, col, GridVariant::FromLong(value));
}

}  // namespace grid
