// Cell content: texts, display texts, formats and the typed views of a
// cell (list index, whole number, floating-point number, colour).
#include <cstdio>

#include "grid/brisk_string.h"
#include "grid/lattix.h"
#include "platform/cp932.h"

namespace grid {

namespace {

bool IsListType(int t) { return t == kCellCombo || t == kCellList; }

}  // namespace

// A cache of one list, keyed by its text, so a run of cells sharing a list parses it once. The
// lookup maps hold positions in the old list and must be dropped with it. The reference shows
// other items after a call with another list text.
const CZLattix::ListItems& CZLattix::ParsedListOf(const std::string& listText) {
  if (listText != parsedListText_) {
    parsedList_ = ParseListSpec(listText);
    parsedListText_ = listText;
    parsedValues_.clear();
    parsedDisplays_.clear();
    parsedListIndexed_ = false;
  }
  return parsedList_;
}

// Searches the list loaded by the latest ParsedListOf call, so callers make that call first for
// their cell. The maps are filled on the first search only. textType 1 matches the displays, any
// other value the stored values; -1 means no match.
int CZLattix::FindParsedListItem(std::string_view text, int textType) {
  if (!parsedListIndexed_) {
    // The first of equal items counts, as a pass from the top finds it.
    for (size_t i = 0; i < parsedList_.values.size(); ++i) {
      // emplace leaves an existing key alone, which keeps the first position; assigning through
      // the key would keep the last.
      parsedValues_.emplace(parsedList_.values[i], static_cast<int>(i));
      parsedDisplays_.emplace(parsedList_.displays[i], static_cast<int>(i));
    }
    parsedListIndexed_ = true;
  }
  const auto& index = textType == 1 ? parsedDisplays_ : parsedValues_;
  auto it = index.find(text);
  return it == index.end() ? -1 : it->second;
}

// Items at "|", fields at ";", both with the rule tokenizer (quotes
// protect a separator); items of no field or more than three are left out.
CZLattix::ListItems CZLattix::ParseListSpec(const std::string& listText) {
  ListItems items;
  // Without this the tokenizer would report one empty field, and a missing list would become a
  // list of one empty item.
  if (listText.empty()) return items;
  std::vector<std::string> parts, f;
  CBriskString(listText).Tokenize("|", parts);
  for (const std::string& item : parts) {
    // Tokenize appends, so the fields of the previous item must go first.
    f.clear();
    CBriskString(item).Tokenize(";", f);
    std::string value, display, text;
    // "A" serves as value, display and text alike; "1;Yes" stores "1" and shows "Yes"; ";Yes;Long"
    // has no value of its own and stores "Yes".
    switch (f.size()) {
      case 1:
        value = display = text = f[0];
        break;
      case 2:
        value = f[0];
        display = text = f[1];
        break;
      case 3:
        value = f[0].empty() ? f[1] : f[0];
        display = f[1];
        text = f[2];
        break;
      default:
        // Moves on to the next item before anything is pushed, so the three vectors stay parallel
        // and an index counts kept items only.
        continue;
    }
    items.values.push_back(std::move(value));
    items.displays.push_back(std::move(display));
    items.texts.push_back(std::move(text));
  }
  return items;
}

std::string CZLattix::GetCellText(int row, int col) const {
  return IsValidCell(row, col) ? table.Text(row, col) : std::string();
}

std::string CZLattix::GetCellDisplayText(int row, int col) const {
  return IsValidCell(row, col) ? table.DisplayText(row, col) : std::string();
}

// Returns 1 only when a new text was stored; an equal text raises no event. The type is read after
// the handler has run, and the after-event goes out once the display text and the layout data are
// up to date.
int CZLattix::SetCellText(int row, int col, const std::string& text) {
  if (!IsValidCell(row, col)) return 0;
  if (table.Text(row, col) == text) return 0;
  if (textChangeEvent == 1) NotifyBeforeTextChange(row, col, text);
  // The handler may have changed the table; the cell is looked up again.
  if (!IsValidCell(row, col)) return 0;
  const int type = GetEffectiveCellType(row, col);
  CZCell& c = table.Cell(row, col);
  c.SetTextAsDisplay(text);
  RefreshDisplayText(row, col);
  if (IsListType(type) && !GetCellListText(row, col).empty()) {
    const ListItems& items = ParsedListOf(GetCellListText(row, col));
    // Matches stored values, not displays: with "1;Yes" the text "1" shows "Yes". A text outside
    // the list is kept and shown as it is.
    const int i = FindParsedListItem(text, 0);
    c.SetDisplayText(i >= 0 ? items.displays[static_cast<size_t>(i)] : text);
  }
  UpdateAfterTextChange(row, col);
  if (textChangeEvent == 1) NotifyAfterTextChange(row, col);
  return 1;
}

std::string CZLattix::GetColFormat(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).format : std::string();
}

std::string CZLattix::GetCellFormat(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).format : std::string();
}

// Header and footer rows are left out. The column width follows once, after every body cell has
// been measured, and |= gathers whether any size changed.
int CZLattix::MeasureBodyOfColumn(int col) {
  int changed = 0;
  for (int r = headerRows; r <= rows - footerRows - 1; ++r) {
    MeasureCellOnScreen(r, col);
    changed |= CalcAutoRowHeights(r, r);
  }
  changed |= CalcAutoColWidths(col, col);
  return changed;
}

int CZLattix::SetColFormat(int col, const std::string& format) {
  if (col < 0 || col >= cols) return 0;
  CZColInfo& ci = table.GetColInfo(col);
  if (ci.format == format) return 0;
  ci.format = format;
  // All display texts are renewed before the measuring and merging below.
  for (int r = headerRows; r <= rows - footerRows - 1; ++r) RefreshDisplayText(r, col);
  const int changed = MeasureBodyOfColumn(col);
  for (int r = headerRows; r <= rows - footerRows - 1; ++r) {
    ApplyAutoMerge(r, col);
    // Also merges the unbroken run of columns to the right whose mergeCol is 2; the first column
    // with another value ends it.
    for (int c = col + 1; c < cols && table.GetColInfo(c).mergeCol == 2; ++c) ApplyAutoMerge(r, c);
  }
  if (autoResize != 0 && changed) RecalcLayout(7);
  Repaint();
  return 1;
}

int CZLattix::SetCellFormat(int row, int col, const std::string& format) {
  if (!IsValidCell(row, col)) return 0;
  if (table.Attrs(row, col).format == format) return 0;
  table.EditAttrs(row, col).format = format;
  RefreshDisplayText(row, col);
  UpdateAfterTextChange(row, col);
  return 1;
}

// Parses the list afresh, since a const method cannot call ParsedListOf. The first item whose
// value equals the cell's text wins.
int CZLattix::GetCellComboIndex(int row, int col) const {
  if (!IsValidCell(row, col)) return -1;
  const std::string& list = GetCellListText(row, col);
  if (list.empty()) return -1;
  ListItems items = ParseListSpec(list);
  const std::string& text = table.Text(row, col);
  for (size_t i = 0; i < items.values.size(); ++i)
    if (items.values[i] == text) return static_cast<int>(i);
  return -1;
}

// -1 empties the cell; any other index outside the list returns 0 with the cell untouched. Unlike
// SetCellText, it does not itself call the before and after text notifications.
int CZLattix::SetCellComboIndex(int row, int col, int index) {
  if (!IsValidCell(row, col)) return 0;
  const std::string list = GetCellListText(row, col);
  if (list.empty()) return 0;
  CZCell& cell = table.Cell(row, col);
  if (index == -1) {
    cell.SetTextAsDisplay(std::string());
  } else {
    ListItems items = ParseListSpec(list);
    if (index < -1 || index >= static_cast<int>(items.values.size())) return 0;
    cell.SetText(items.values[index]);
    cell.SetDisplayText(items.displays[index]);
  }
  UpdateAfterTextChange(row, col);
  return 1;
}

int CZLattix::GetCellIntValue(int row, int col) const {
  return IsValidCell(row, col) ? CBriskString(table.Text(row, col)).ToInt() : 0;
}

// Goes through SetCellText, so events and the list lookup apply as for typed text.
int CZLattix::SetCellIntValue(int row, int col, int value) {
  return SetCellText(row, col, std::to_string(value));
}

double CZLattix::GetCellDoubleValue(int row, int col) const {
  return IsValidCell(row, col) ? CBriskString(table.Text(row, col)).ToDouble() : 0.0;
}

int CZLattix::SetCellDoubleValue(int row, int col, double value) {
  // Large enough for any double: up to 309 digits before the point, plus sign, point, six decimals
  // and the terminator.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%lf", value);
  // 2.5 is printed as "2.500000" and stored as "2.5"; anything beyond six decimals is rounded
  // away.
  return SetCellText(row, col, CBriskString(std::string(buf)).NormalizeNumber());
}

// The colour lives in the cell's value attribute, not in its text. An invalid cell gives 0, which
// is also a possible colour.
Color CZLattix::GetCellColorValue(int row, int col) const {
  return IsValidCell(row, col) ? static_cast<Color>(table.Attrs(row, col).value) : 0;
}

int CZLattix::SetCellColorValue(int row, int col, Color value) {
  if (!IsValidCell(row, col) || GetEffectiveCellType(row, col) != kCellColor) return 0;
  if (static_cast<Color>(table.Attrs(row, col).value) == value) return 0;
  // The event carries an empty text because a colour has none. The handler may change the table,
  // hence the second validity check.
  if (textChangeEvent == 1) NotifyBeforeTextChange(row, col, std::string());
  if (!IsValidCell(row, col)) return 0;
  table.EditAttrs(row, col).value = static_cast<int32_t>(value);
  if (textChangeEvent == 1) NotifyAfterTextChange(row, col);
  return 1;
}

}  // namespace grid
