// The change-history sheet "履歴一覧" (template "TMP変更履歴_NEW"): the
// automatic history as version rows and table, column and index changes,
// grouped by table and numbered. Every row gets a copy line whose tag picks
// the template row (and with it the row's look) the writer copies there.
//
// The running state of one sheet: the current row (from 4, below the
// template's heading rows); the table number, counting changes of the
// table name from record to record over the whole sheet (a version record,
// whose table name is empty, counts too; it never restarts per version);
// the column and index numbers within a table; the last table of a
// table, column or index record, the tables of the last column group and
// of the last index group, and the last version name. A table is its name
// within one version: when a version's first record names the table of
// the previous version's last record (deleted there, added again here),
// it still starts a table of its own, numbered and headed as any other.
#include <string>

#include "history/excel/excel_export.h"
#include "history/history_list.h"
#include "platform/cp932.h"

namespace {

constexpr int kFirstRow = 4;

// A line at the row: a data row line and a copy line. Without a tag the
// copy line stays empty and writes no CT line.
CZVRKExcelRowLine* PutLine(CZVRKExcelSheet* sheet, int row, const char* tag) {
  CZVRKExcelRowLine* copy = sheet->AddCopyLine(row);
  if (tag) copy->AddNamedCell(tag, tag);
  return sheet->AddRowLine(row);
}

// A copy line alone: the template row (a heading) with no values.
void PutCopyOnly(CZVRKExcelSheet* sheet, int row, const char* tag) { sheet->AddCopyLine(row)->AddNamedCell(tag, tag); }

// The tag of a sub-kind (1 added, 2 changed, 3 deleted); null outside.
const char* TagOf(int subKind, const char* added, const char* changed, const char* deleted) {
  switch (subKind) {
    case 1: return added;
    case 2: return changed;
    case 3: return deleted;
    default: return nullptr;
  }
}

std::string Old(const CZVRKHistoryData& r, int code) { return r.GetSnapshotText(1, code); }
std::string New(const CZVRKHistoryData& r, int code) { return r.GetSnapshotText(2, code); }

// A value of one side that is written only where the two sides differ.
void PutIfChanged(CZVRKExcelRowLine* line, int column, const std::string& value, const std::string& other) {
  if (value != other) line->AddCell(column, value);
}

}  // namespace

bool CZHistorySheetTable::Holds(const CZVRKHistoryData& record) const {
  return record.m_tableName == name && (name.empty() || record.m_versionName == version);
}

void CZHistorySheetTable::Take(const CZVRKHistoryData& record) {
  name = record.m_tableName;
  version = record.m_versionName;
}

int CZVRKExcelCtrl::BuildHistorySheet(const CZVRKHistoryList* history) {
  CZVRKExcelSheet* sheet = AddSheet("TMP変更履歴_NEW", "履歴一覧");
  AddHistoryRows(sheet, history);
  return 1;
}

void CZVRKExcelCtrl::AddHistoryRows(CZVRKExcelSheet* sheet, const CZVRKHistoryList* history) {
  if (!history) return;
  int row = kFirstRow;
  int tableNumber = 0, columnNumber = 0, indexNumber = 0;
  CZHistorySheetTable lastTable, lastColumnTable, lastIndexTable;
  std::string lastVersion;

  for (int i = 0; i < history->GetCount(); ++i) {
    const CZVRKHistoryData* record = history->GetAt(i);
    if (!record) continue;
    const CZVRKHistoryData& r = *record;
    if (!lastTable.Holds(r)) {
      ++tableNumber;
      columnNumber = 0;
      indexNumber = 0;
    }
    // A change of a version that has no version record of its own gets a
    // version row first: the first edition before anything else.
    if (r.m_kind != kHistoryVersionRevision && r.m_kind != kHistoryFirstEdition && r.m_versionName != lastVersion) {
      CZVRKHistoryData version;
      version.m_kind = lastVersion.empty() ? kHistoryFirstEdition : kHistoryVersionRevision;
      version.m_date = r.m_date;
      version.m_versionName = r.m_versionName;
      AddVersionRow(sheet, row, version);
    }
    lastVersion = r.m_versionName;

    switch (r.m_kind) {
      case kHistoryTable:
        AddTableChangeRows(sheet, row, tableNumber, lastTable, r);
        lastTable.Take(r);
        break;
      case kHistoryColumn:
        ++columnNumber;
        AddColumnChangeRows(sheet, row, tableNumber, columnNumber, lastTable, lastColumnTable, r);
        lastTable.Take(r);
        lastColumnTable.Take(r);
        break;
      case kHistoryIndex:
        ++indexNumber;
        AddIndexChangeRows(sheet, row, tableNumber, indexNumber, lastTable, lastIndexTable, r);
        lastTable.Take(r);
        lastIndexTable.Take(r);
        break;
      case kHistoryVersionRevision:
      case kHistoryFirstEdition:
        AddVersionRow(sheet, row, r);
        break;
      default:
        break;
    }
  }
}

void CZVRKExcelCtrl::AddVersionRow(CZVRKExcelSheet* sheet, int& row, const CZVRKHistoryData& record) {
  CZVRKExcelRowLine* line = PutLine(sheet, row++, "VER_HEAD");
  line->AddCell(2, record.m_date);
  line->AddCell(5, record.m_versionName);
  line->AddCell(6, record.GetDescription());
}

void CZVRKExcelCtrl::AddTableChangeRows(CZVRKExcelSheet* sheet, int& row, int tableNumber,
                                        const CZHistorySheetTable& lastTable, const CZVRKHistoryData& record) {
  if (!lastTable.IsEmpty()) ++row;  // one empty row between tables
  const int sub = record.m_subKind;
  const char* tag = TagOf(sub, "TBL_ADD", "TBL_MOD_1", "TBL_DEL");
  if (!tag) return;
  CZVRKExcelRowLine* line = PutLine(sheet, row++, tag);
  line->AddCell(2, cp932::Format("%d", tableNumber));
  if (sub == 2 || sub == 3) {
    line->AddCell(4, Old(record, kHistColItem));
    line->AddCell(8, Old(record, kHistColItemLogicalName));
  }
  if (sub == 2) line = PutLine(sheet, row++, "TBL_MOD_2");
  if (sub == 1 || sub == 2) {
    line->AddCell(4, New(record, kHistColItem));
    line->AddCell(8, New(record, kHistColItemLogicalName));
  }
}

void CZVRKExcelCtrl::AddColumnChangeRows(CZVRKExcelSheet* sheet, int& row, int tableNumber, int columnNumber,
                                         const CZHistorySheetTable& lastTable,
                                         const CZHistorySheetTable& lastColumnTable, const CZVRKHistoryData& record) {
  if (!lastColumnTable.Holds(record)) {
    // A column group starts; it names its table unless the table's own
    // row stands just above.
    if (!lastTable.Holds(record)) {
      if (!lastColumnTable.IsEmpty()) ++row;
      CZVRKExcelRowLine* line = PutLine(sheet, row++, "TBL_ATT");
      line->AddCell(2, cp932::Format("%d", tableNumber));
      line->AddCell(4, record.m_tableName);
      line->AddCell(8, record.m_tableLogicalName);
    }
    PutCopyOnly(sheet, row++, "TBL_HEAD");
  }

  // Two rows, old side then new side; type and size, Not Null and key
  // only where they changed.
  const int sub = record.m_subKind;
  CZVRKExcelRowLine* before = PutLine(sheet, row++, TagOf(sub, "ATT_ADD_1", "ATT_MOD_1", "ATT_DEL_1"));
  before->AddCell(2, cp932::Format("%d-%d", tableNumber, columnNumber));
  before->AddCell(4, Old(record, kHistColItem));
  before->AddCell(6, Old(record, kHistColItemLogicalName));
  PutIfChanged(before, 8, Old(record, kHistColTypeSize), New(record, kHistColTypeSize));
  PutIfChanged(before, 10, Old(record, kHistColNotNull), New(record, kHistColNotNull));
  PutIfChanged(before, 11, Old(record, kHistColPrimaryKey), New(record, kHistColPrimaryKey));

  CZVRKExcelRowLine* after = PutLine(sheet, row++, TagOf(sub, "ATT_ADD_2", "ATT_MOD_2", "ATT_DEL_2"));
  after->AddCell(4, New(record, kHistColItem));
  after->AddCell(6, New(record, kHistColItemLogicalName));
  PutIfChanged(after, 8, New(record, kHistColTypeSize), Old(record, kHistColTypeSize));
  PutIfChanged(after, 10, New(record, kHistColNotNull), Old(record, kHistColNotNull));
  PutIfChanged(after, 11, New(record, kHistColPrimaryKey), Old(record, kHistColPrimaryKey));
}

void CZVRKExcelCtrl::AddIndexChangeRows(CZVRKExcelSheet* sheet, int& row, int tableNumber, int indexNumber,
                                        const CZHistorySheetTable& lastTable,
                                        const CZHistorySheetTable& lastIndexTable, const CZVRKHistoryData& record) {
  const std::string number = cp932::Format("%d_%d", tableNumber, indexNumber);
  if (!lastIndexTable.Holds(record)) {
    // An index group starts; its table row carries no number.
    if (!lastTable.Holds(record)) {
      if (!lastIndexTable.IsEmpty()) ++row;
      CZVRKExcelRowLine* line = PutLine(sheet, row++, "TBL_ATT");
      line->AddCell(4, record.m_tableName);
      line->AddCell(8, record.m_tableLogicalName);
    }
    PutCopyOnly(sheet, row++, "IDX_HEAD");
  }

  const int sub = record.m_subKind;
  const char* tag = TagOf(sub, "IDX_ADD", "IDX_MOD_1", "IDX_DEL");
  if (!tag) return;
  CZVRKExcelRowLine* line = PutLine(sheet, row++, tag);
  line->AddCell(2, number);
  if (sub == 2 || sub == 3) {
    line->AddCell(4, Old(record, kHistColItem));
    line->AddCell(6, Old(record, kHistColDetail));
  }
  if (sub == 2) line = PutLine(sheet, row++, "IDX_MOD_2");
  if (sub == 1 || sub == 2) {
    PutIfChanged(line, 4, New(record, kHistColItem), Old(record, kHistColItem));
    PutIfChanged(line, 6, New(record, kHistColDetail), Old(record, kHistColDetail));
  }
}
