// The edit protocol as far as the keys, the selection and the clipboard
// need it: the rule check of a cell, and the opening, ending and toggling
// entry points. The in-cell editor windows are not attached yet, so no
// editor ever opens: BeginEdit runs its refusals and the host's veto and
// then refuses, EndEdit has nothing to end, and check cells do not toggle.
#include <vector>

#include "grid/brisk_string.h"
#include "grid/lattix.h"

namespace grid {

namespace {
bool OpensAnEditor(int type) {
  return type == kCellText || type == kCellCombo || type == kCellList || type == kCellDate ||
         type == kCellColor;
}
}  // namespace

int CZLattix::BeginEdit(int kind, int /*atPoint*/, int /*x*/, int /*y*/, int /*keepText*/) {
  if (editing) return 1;
  if (currentRow < 0 || currentCol < 0 || rows <= 0 || cols <= 0) return 0;
  if (!IsValidCell(currentRow, currentCol)) return 0;
  if (!IsCellEditable(currentRow, currentCol, kind)) return 0;
  if (!OpensAnEditor(GetEffectiveCellType(currentRow, currentCol))) return 0;
  if (NotifyStartEdit(currentRow, currentCol) != 0) return 0;
  return 0;  // no editor window to open
}

int CZLattix::EndEdit(int mode, intptr_t /*focusWindow*/) {
  if (!editing || mode == 2) return 1;
  return 0;  // an open editor's value cannot be committed without its window
}

int CZLattix::ToggleCheckCell() { return 0; }

int CZLattix::CheckRule(int row, int col, std::string& text, int notify) {
  if (!IsValidCell(row, col)) return 1;
  std::string rule = table.GetCell(row, col).rule;
  if (rule.empty()) rule = table.GetColInfo(col).rule;
  if (rule.empty()) return 1;
  CBriskString work(text);
  if (work.MatchRule(CBriskString(rule))) {
    text = work;
    return 1;
  }
  if (notify) {
    std::vector<std::string> fields;
    CBriskString(rule).Tokenize(",", fields);
    NotifyEditError(row, col, fields.size() >= 7 ? fields[6] : std::string());
  }
  return 0;
}

}  // namespace grid
