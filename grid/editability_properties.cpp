// Editability, key actions, automatic sizes, cell types, lists, rules,
// check boxes and the enable flag.
#include <vector>

#include "grid/brisk_string.h"
#include "grid/lattix.h"
#include "grid/setter_helpers.h"

namespace grid {

namespace {

// Only the number of fields is checked, not what they contain. CheckRule relies on the seventh for
// its message.
bool IsSevenFieldRule(const std::string& text) {
  std::vector<std::string> fields;
  CBriskString(text).Tokenize(",", fields);
  return fields.size() == 7;
}
}  // namespace

int CZLattix::PutAutoResize(int v) {
  if (!StoreInRange(autoResize, v, 3)) return 0;
  if (autoResize == 1 || autoResize == 3)
    for (int c = 0; c < cols; ++c) ColAutoWidth(c);  // the layout reads them now
  if (HasWindow()) RecalcLayout(7);
  Repaint();
  return 1;
}

int CZLattix::PutAllowUserResize(int v) {
  return StoreInRange(allowUserResize, v, 3) ? 1 : 0;
}
int CZLattix::PutTabKeyAction(int v) {
  return StoreInRange(tabKeyAction, v, 2) ? 1 : 0;
}
int CZLattix::PutEnterKeyAction(int v) {
  return StoreInRange(enterKeyAction, v, 7) ? 1 : 0;
}
// Anything but 0 and 1 is turned away before the store, so the member keeps its old value and the
// result is 0.
int CZLattix::PutCyclicMove(int v) {
  return (v == 0 || v == 1) && StoreIfDifferent(cyclicMove, v) ? 1 : 0;
}
int CZLattix::PutSkipUneditableCell(int v) {
  return (v == 0 || v == 1) && StoreIfDifferent(skipUneditableCell, v) ? 1 : 0;
}
int CZLattix::PutListCloseAction(int v) {
  return (v == 0 || v == 1) && StoreIfDifferent(listCloseAction, v) ? 1 : 0;
}

int CZLattix::PutEditable(int v) {
  if (!StoreIfDifferent(editable, v)) return 0;
  Repaint();
  return 1;
}

// Gives -1 for a row outside the table. The column and cell getters below use the same mark.
int CZLattix::GetRowEditable(int row) const {
  return row >= 0 && row < rows ? table.GetRow(row).rowEditable : -1;
}
int CZLattix::PutRowEditable(int row, int v) {
  if (row < 0 || row >= rows) return 0;
  table.GetRow(row).rowEditable = v;
  Repaint();
  return 1;
}
int CZLattix::GetColEditable(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).colEditable : -1;
}
int CZLattix::PutColEditable(int col, int v) {
  if (col < 0 || col >= cols) return 0;
  table.GetColInfo(col).colEditable = v;
  Repaint();
  return 1;
}
int CZLattix::GetCellEditable(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).editable : -1;
}
// Reading goes through Attrs and writing through EditAttrs; the other cell properties here keep to
// the same split.
int CZLattix::PutCellEditable(int row, int col, int v) {
  if (!IsValidCell(row, col)) return 0;
  table.EditAttrs(row, col).editable = v;
  Repaint();
  return 1;
}

// A column outside the table gives 0, which is also a type PutColType accepts, so the result alone
// does not show that the column exists.
int CZLattix::GetColType(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).type : 0;
}
int CZLattix::PutColType(int col, int v) {
  if (col < 0 || col >= cols || v < 0 || v > 7) return 0;
  table.GetColInfo(col).type = v;
  Repaint();
  return 1;
}
// Gives the type set on the cell itself, not the effective type that editing goes by. PutCellType
// takes only 0 to 7, so it cannot store a value that looks like the -1 for a missing cell.
int CZLattix::GetCellType(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).type : -1;
}
int CZLattix::PutCellType(int row, int col, int v) {
  if (!IsValidCell(row, col) || v < 0 || v > 7) return 0;
  table.EditAttrs(row, col).type = v;
  Repaint();
  return 1;
}

std::string CZLattix::GetColComboBox(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).list : std::string();
}
int CZLattix::SetColComboBox(int col, const std::string& text) {
  if (col < 0 || col >= cols) return 0;
  CZColInfo& ci = table.GetColInfo(col);
  // A leading bar makes the column a combo box and is dropped: "|A|B" gives a combo with the list
  // "A|B", while "A|B" gives a plain list. An empty text gives a list type with no items.
  if (!text.empty() && text[0] == '|') {
    ci.type = kCellCombo;
    ci.list = text.substr(1);
  } else {
    ci.type = kCellList;
    ci.list = text;
  }
  Repaint();
  return 1;
}
std::string CZLattix::GetCellComboBox(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).list : std::string();
}
int CZLattix::SetCellComboBox(int row, int col, const std::string& text) {
  if (!IsValidCell(row, col)) return 0;
  // Follows the same leading bar rule as SetColComboBox, but sets the type and list of this one
  // cell.
  CZCellAttrs& cell = table.EditAttrs(row, col);
  if (!text.empty() && text[0] == '|') {
    cell.type = kCellCombo;
    cell.list = text.substr(1);
  } else {
    cell.type = kCellList;
    cell.list = text;
  }
  Repaint();
  return 1;
}

std::string CZLattix::GetColRule(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).rule : std::string();
}
int CZLattix::SetColRule(int col, const std::string& text) {
  // A rule without exactly seven fields is refused and the former rule stays. Texts already in the
  // table are not checked against the new rule.
  if (col < 0 || col >= cols || !IsSevenFieldRule(text)) return 0;
  table.GetColInfo(col).rule = text;
  return 1;
}
std::string CZLattix::GetCellRule(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).rule : std::string();
}
int CZLattix::SetCellRule(int row, int col, const std::string& text) {
  if (!IsValidCell(row, col) || !IsSevenFieldRule(text)) return 0;
  table.EditAttrs(row, col).rule = text;
  return 1;
}

int CZLattix::GetColCheckBox(int col) const {
  if (col < 0 || col >= cols) return 0;
  // Looks at the column's own type alone; a radio column does not count as a check box column.
  int t = table.GetColInfo(col).type;
  return t == kCellCheckValue || t == kCellCheckText ? 1 : 0;
}

int CZLattix::SetColCheckBox(int col, int value) {
  if (col < 0 || col >= cols) return 0;
  table.GetColInfo(col).type = kCellCheckValue;
  int changed = 0;
  // Covers the body rows only: with 10 rows, 1 header and 1 footer row it runs from 1 to 8. The
  // value is written only where it differs, but each row is measured because the column's type may
  // have changed.
  for (int r = headerRows; r <= rows - footerRows - 1; ++r) {
    if (table.Attrs(r, col).value != value) table.EditAttrs(r, col).value = value;
    MeasureCellOnScreen(r, col);
    changed |= CalcAutoRowHeights(r, r);
  }
  // The column width is worked out once, after all its cells have been measured.
  changed |= CalcAutoColWidths(col, col);
  if (autoResize != 0 && changed) RecalcLayout(7);
  Repaint();
  return 1;
}

int CZLattix::GetCellCheckBox(int row, int col) const {
  if (!IsValidCell(row, col)) return 0;
  // Uses the effective type, so a cell that takes its check box from elsewhere also reports its
  // value. A cell of another type gives 0, the same as a box that is off.
  int t = GetEffectiveCellType(row, col);
  if (t == kCellCheckValue || t == kCellCheckText || t == kCellRadio) return table.Attrs(row, col).value;
  return 0;
}

int CZLattix::SetCellCheckBox(int row, int col, int value) {
  if (!IsValidCell(row, col)) return 0;
  const int type = GetEffectiveCellType(row, col);
  // A radio cell can only be switched on here; its group is cleared at the end. A cell of any
  // other type becomes a value check box.
  if (type == kCellRadio && value != 1) return 0;
  const bool same = type == kCellCheckValue && table.Attrs(row, col).value == value;
  if (!same && textChangeEvent == 1) NotifyBeforeTextChange(row, col, std::to_string(value));
  // The handler may have removed the cell, so it is checked again, and the reference to its
  // attributes is taken only afterwards.
  if (!IsValidCell(row, col)) return 0;
  CZCellAttrs& cell = table.EditAttrs(row, col);
  // Taken before the type and value change, so that UpdateAutoColWidth can compare the old width
  // with the new one.
  const int before = CellAutoWidth(row, col);
  if (type != kCellRadio) cell.type = kCellCheckValue;
  cell.value = value;
  MeasureCellOnScreen(row, col);
  const int heightChanged = CalcAutoRowHeights(row, row);
  const int widthChanged = UpdateAutoColWidth(row, col, before);
  if (((autoResize == 1 || autoResize == 3) && widthChanged) ||
      ((autoResize == 2 || autoResize == 3) && heightChanged))
    RelayoutAfterPut();
  if (textChangeEvent == 1) NotifyAfterTextChange(row, col);
  if (type == kCellRadio && IsValidCell(row, col)) ClearRadioGroup(row, col);
  Repaint();
  return 1;
}

// A cell outside the table reads as 0, like a disabled one.
int CZLattix::GetCellEnable(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).enable : 0;
}
int CZLattix::PutCellEnable(int row, int col, int v) {
  if (!IsValidCell(row, col) || (v != 0 && v != 1)) return 0;
  table.EditAttrs(row, col).enable = v;
  return 1;
}

}  // namespace grid
