/*
 * Turns a list of change records into grid rows, and handles menu states and the adoption of
 * ticked records. HistoryLayout is the base: column lookups, alignments and cell texts follow its
 * column order. BuildHistoryRows walks the list once, sets a record's text mode and side, then
 * reads its texts through CellText, which blanks what repeats the comparison record. Mode and side
 * are stored in the record itself, so they must be set before its row is filled, and a later build
 * overwrites them.
 */
#include "editors/logic/history_screen_rows.h"

#include <algorithm>

#include "app/command_ids.h"
#include "history/history_list.h"
#include "history/history_record.h"

namespace editors {

// The layouts are function statics, so the returned reference stays valid after the call. A code's
// column depends on the mode: kHistColItem is column 8 in mode 2 and column 7 in mode 1. The
// normal layout heads kHistColDetail with the title that kHistColContent has in the other two.
const std::vector<HistoryColumnSpec>& HistoryLayout(int mode) {
  static const std::vector<HistoryColumnSpec> twoLines = {
      {kHistColNo, "No", 25},         {kHistColCheck, "Chk", 0},
      {kHistColDate, "日付", 80},      {kHistColVersion, "Ver.", 40},
      {kHistColTable, "テーブル", 125}, {kHistColTableLogicalName, "ﾃｰﾌﾞﾙ 論理名", 100},
      {kHistColContent, "内容", 100},   {kHistColState, "状態", 50},
      {kHistColItem, "項目", 125},      {kHistColDetail, "詳細", 225},
      {kHistColRemarks, "備考", 150}};
  static const std::vector<HistoryColumnSpec> oneLine = {
      {kHistColNo, "No", 25},         {kHistColCheck, "Chk", 0},
      {kHistColDate, "日付", 80},      {kHistColVersion, "Ver.", 40},
      {kHistColTable, "テーブル", 125}, {kHistColTableLogicalName, "ﾃｰﾌﾞﾙ 論理名", 100},
      {kHistColContent, "内容", 100},   {kHistColItem, "項目", 150},
      {kHistColDetail, "詳細", 300},    {kHistColRemarks, "備考", 250}};
  static const std::vector<HistoryColumnSpec> normal = {
      {kHistColNo, "No", 25},       {kHistColCheck, "Chk", 0},      {kHistColDate, "日付", 80},
      {kHistColVersion, "Ver.", 40}, {kHistColDetail, "内容", 500}, {kHistColRemarks, "備考", 250}};
  if (mode == 2) return twoLines;
  if (mode == 1) return oneLine;
  return normal;
}

int HistoryColumnCode(int mode, int column) {
  const auto& layout = HistoryLayout(mode);
  if (column < 0 || column >= static_cast<int>(layout.size())) return -1;
  return layout[static_cast<size_t>(column)].code;
}

int HistoryGridColumn(int mode, int code) {
  const auto& layout = HistoryLayout(mode);
  for (size_t c = 0; c < layout.size(); ++c)
    if (layout[c].code == code) return static_cast<int>(c);
  return -1;
}

std::vector<int32_t> HistoryRowAlignments(int mode) {
  const int cols = static_cast<int>(HistoryLayout(mode).size());
  std::vector<int32_t> align(static_cast<size_t>(cols), 2);
  align[0] = 7;
  align[1] = 4;
  // Index 7 is the place of kHistColState in the two-line layout, so the two have to change
  // together.
  if (mode == 2) align[7] = 4;  // the state word
  return align;
}

namespace {

std::string RecordText(const CZVRKHistoryData* record, int code) {
  if (!record) return {};
  switch (code) {
    case kHistColDate: return record->GetDate();
    case kHistColVersion: return record->GetVersionName();
    case kHistColTable: return record->m_tableName;
    case kHistColTableLogicalName: return record->m_tableLogicalName;
    case kHistColContent: return record->GetKindText();
    case kHistColState: return record->GetSideText();
    case kHistColItem: return record->GetItemText();
    case kHistColDetail: return record->GetDetailText();
    default: return {};
  }
}

// The comparison record's texts were read under its own text mode and
// side, as the row above showed them.
std::string CellText(int row, int code, const CZVRKHistoryData* record, const CZVRKHistoryData* comparison,
                     int upper) {
  // BuildHistoryRows passes a record as its own comparison for its second line; date, version and
  // table then equal themselves and come out blank.
  const bool secondLine = comparison == record;
  switch (code) {
    case kHistColNo: return std::to_string(row);
    case kHistColDate:
    case kHistColVersion:
    case kHistColTable:
    case kHistColTableLogicalName: {
      std::string text = RecordText(record, code);
      return comparison && RecordText(comparison, code) == text ? std::string() : text;
    }
    case kHistColContent:
      return secondLine ? std::string() : RecordText(record, code);
    case kHistColState:
    case kHistColDetail: return RecordText(record, code);
    case kHistColItem: {
      std::string text = RecordText(record, code);
      // The first line's item is taken from the stored field, because the record's side has
      // already been switched to the lower one. With upper = 1 the second line is checked against
      // m_oldItem.
      if (secondLine && text == (upper == 2 ? record->m_newItem : record->m_oldItem)) return {};
      return text;
    }
    case kHistColRemarks: return record ? record->m_remarks : std::string();
    default: return {};
  }
}

}  // namespace

std::vector<HistoryGridRow> BuildHistoryRows(const CZVRKHistoryList& list, int mode, int upper, int lower) {
  const auto& layout = HistoryLayout(mode);
  std::vector<HistoryGridRow> rows;
  rows.reserve(static_cast<size_t>(list.GetCount()) * (mode == 2 ? 2 : 1));
  const CZVRKHistoryData* previous = nullptr;
  auto fill = [&](CZVRKHistoryData* record, const CZVRKHistoryData* comparison) {
    HistoryGridRow row;
    row.record = record;
    row.back = record->m_adopted == 1 ? kAdoptedBack : 0xFFFFFF;
    // Counts grid rows, not records: when the first record fills rows 1 and 2, the next one starts
    // at number 3.
    const int number = static_cast<int>(rows.size()) + 1;
    row.texts.reserve(layout.size());
    for (const auto& column : layout) row.texts.push_back(CellText(number, column.code, record, comparison, upper));
    rows.push_back(std::move(row));
  };
  for (int i = 0; i < list.GetCount(); ++i) {
    CZVRKHistoryData* record = list.GetAt(i);
    if (!record) continue;
    // One table deleted last in a version and added again first in the
    // next would otherwise leave the new version's row without its table.
    if (previous && previous->GetVersionName() != record->GetVersionName()) previous = nullptr;
    // Mode 2 splits two-sided records only; a one-sided record gets text mode 1 there and a single
    // row.
    record->m_textMode = mode == 0 ? 0 : (mode == 2 && record->IsTwoSided() ? 2 : 1);
    record->m_textSide = upper;
    fill(record, previous);
    if (record->m_textMode == 2) {
      record->m_textSide = lower;
      fill(record, record);
    }
    previous = record;
  }
  return rows;
}

// Commands not named here stay enabled whether or not the version is fixed.
bool HistoryMenuCommandEnabled(int command, bool versionFixed) {
  switch (command) {
    case IDC_HIST_CHG_VER: return versionFixed;
    case IDC_HIST_CREATE:
    case ID_HIST_ADOPT: return !versionFixed;
    case IDA_LINE_UPP:
    case IDA_LINE_DWN:
    case IDA_LINE_INS:
    case ID_HIST_LINE_INS2:
    case IDA_LINE_DEL: return false;
    default: return true;
  }
}

int AdoptRecords(const std::vector<CZVRKHistoryData*>& ticked, CZVRKHistoryList& edited) {
  std::vector<const CZVRKHistoryData*> done;
  int copies = 0;
  for (CZVRKHistoryData* record : ticked) {
    // A two-sided record fills two grid rows with the same pointer, so the ticked rows can name it
    // twice. Ticked A, B, A gives at most two copies, in the order A, B.
    if (!record || std::find(done.begin(), done.end(), record) != done.end()) continue;
    done.push_back(record);
    record->m_adopted = 1;
    // The count rises only when AddCopy hands back a copy; the original is marked adopted either
    // way.
    if (CZVRKHistoryData* copy = edited.AddCopy(*record)) {
      copy->m_adopted = 1;
      copy->BuildDisplayRows();
      ++copies;
    }
  }
  return copies;
}

}  // namespace editors
