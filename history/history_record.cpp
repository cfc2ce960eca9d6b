/*
 * Compares, copies, dates and stores one change record. Serialize exchanges a version number first
 * and lets it choose the layout routine; the same Exchange calls serve loading and storing, so
 * their order is the file format. Layout 4 carries both snapshots itself, while layout 3 has them
 * rebuilt from the record's texts after loading. The record owns its display rows through m_rows
 * but holds only plain pointers to its version and its partner.
 */
#include "history/history_record.h"

#include <ctime>

#include "model/file_utilities.h"
#include "platform/archive.h"
#include "platform/cp932.h"

// The partner's link is cleared only when it points back here; a partner that has since been
// paired with another record keeps that pairing.
CZVRKHistoryData::~CZVRKHistoryData() {
  if (m_partner && m_partner->m_partner == this) m_partner->m_partner = nullptr;
}

void CZVRKHistoryData::StampDate() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so the values 124, 0 and 5 give "2024/01/05".
  m_date = cp932::Format("%04d/%02d/%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

// The texts must match exactly, logical names of tables and items included. Layouts 1 to 3 do not
// carry those, so a record loaded from them does not equal one of the same change that has them
// filled.
int CZVRKHistoryData::IsSameChange(const CZVRKHistoryData& o) const {
  return m_versionName == o.m_versionName && m_tableName == o.m_tableName && m_newName == o.m_newName &&
         m_oldName == o.m_oldName && m_newLogicalName == o.m_newLogicalName &&
         m_oldLogicalName == o.m_oldLogicalName && m_subKind == o.m_subKind && m_kind == o.m_kind &&
         m_newItem == o.m_newItem && m_oldItem == o.m_oldItem &&
         m_newItemLogicalName == o.m_newItemLogicalName && m_oldItemLogicalName == o.m_oldItemLogicalName &&
         m_newDetail == o.m_newDetail && m_oldDetail == o.m_oldDetail;
}

// The target keeps the display rows it already has, so they still show its former texts until
// BuildDisplayRows runs again. m_remarksChanged and the text mode and side are copied too,
// although no layout stores them.
void CZVRKHistoryData::CopyFrom(const CZVRKHistoryData& o) {
  if (&o == this) return;
  m_spareFlag = o.m_spareFlag;
  m_adopted = o.m_adopted;
  m_spareNumber = o.m_spareNumber;
  m_date = o.m_date;
  m_versionName = o.m_versionName;
  m_tableName = o.m_tableName;
  m_tableLogicalName = o.m_tableLogicalName;
  m_newName = o.m_newName;
  m_oldName = o.m_oldName;
  m_newLogicalName = o.m_newLogicalName;
  m_oldLogicalName = o.m_oldLogicalName;
  m_subKind = o.m_subKind;
  m_kind = o.m_kind;
  m_newItem = o.m_newItem;
  m_oldItem = o.m_oldItem;
  m_newItemLogicalName = o.m_newItemLogicalName;
  m_oldItemLogicalName = o.m_oldItemLogicalName;
  m_newDetail = o.m_newDetail;
  m_oldDetail = o.m_oldDetail;
  m_remarks = o.m_remarks;
  m_spareText = o.m_spareText;
  m_remarksChanged = o.m_remarksChanged;
  m_columnChanges = o.m_columnChanges;
  m_textMode = o.m_textMode;
  m_textSide = o.m_textSide;
  m_oldSnapshot.CopyFrom(o.m_oldSnapshot);
  m_newSnapshot.CopyFrom(o.m_newSnapshot);
}

// The record keeps ownership; the pointer is good until the row is removed, or reset by loading a
// file without it.
CZInputHistData* CZVRKHistoryData::EnsureRow(Row r) {
  if (!m_rows[r]) m_rows[r] = std::make_unique<CZInputHistData>();
  return m_rows[r].get();
}

int CZVRKHistoryData::IsTwoSided() const {
  if (m_kind == kHistoryTable || m_kind == kHistoryColumn || m_kind == kHistoryIndex) return m_subKind == 2 ? 1 : 0;
  // A foreign record's sub-kind is not consulted; the presence of its after row alone decides.
  if (m_kind == kHistoryForeign) return m_rows[kRowAfter] ? 1 : 0;
  return 0;
}

CZInputHistData* CZVRKHistoryData::GetDisplayRow(int mode, int line) const {
  switch (mode) {
    case 0: return m_rows[kRowNormal].get();
    case 1: return m_rows[kRowOneLine].get();
    case 2: return line == 2 ? m_rows[kRowAfter].get() : m_rows[kRowBefore].get();
    default: return nullptr;
  }
}

// Layout 1, the oldest: no flags, no table name of its own.
void CZVRKHistoryData::SerializeLayout1(Archive& ar) {
  ar.Exchange(m_spareNumber);
  ar.Exchange(m_date);
  ar.Exchange(m_versionName);
  ar.Exchange(m_newName);
  ar.Exchange(m_oldName);
  ar.Exchange(m_subKind);
  ar.Exchange(m_kind);
  ar.Exchange(m_newItem);
  ar.Exchange(m_oldItem);
  ar.Exchange(m_newDetail);
  ar.Exchange(m_oldDetail);
  ar.Exchange(m_spareText);
  ar.Exchange(m_remarks);
  // These fields are not in layout 1 and get fixed values. The assignments run in both directions,
  // not just on loading.
  m_spareFlag = 1;
  m_adopted = 0;
  // The new name wins; a record with only an old name, such as a deleted table, takes that one.
  m_tableName = m_newName.empty() ? m_oldName : m_newName;
  m_columnChanges = 0;
}

// Layouts 2 and 3 share their texts; 3 adds the column change flags.
void CZVRKHistoryData::SerializeLayout2Texts(Archive& ar, int layout) {
  ar.Exchange(m_spareFlag);
  ar.Exchange(m_adopted);
  ar.Exchange(m_spareNumber);
  ar.Exchange(m_date);
  ar.Exchange(m_versionName);
  ar.Exchange(m_tableName);
  ar.Exchange(m_newName);
  ar.Exchange(m_oldName);
  ar.Exchange(m_subKind);
  ar.Exchange(m_kind);
  ar.Exchange(m_newItem);
  ar.Exchange(m_oldItem);
  ar.Exchange(m_newDetail);
  ar.Exchange(m_oldDetail);
  ar.Exchange(m_spareText);
  ar.Exchange(m_remarks);
  // Layout 2 leaves m_columnChanges as it was, which is 0 in a fresh record.
  if (layout == 3) ar.Exchange(m_columnChanges);
}

// Exchanging two fields here, or adding one, would shift everything after it in existing files; a
// new field needs a new record version and its own case in Serialize.
void CZVRKHistoryData::SerializeLayout4(Archive& ar) {
  ar.Exchange(m_spareFlag);
  ar.Exchange(m_adopted);
  ar.Exchange(m_spareNumber);
  ar.Exchange(m_date);
  ar.Exchange(m_versionName);
  ar.Exchange(m_tableName);
  ar.Exchange(m_tableLogicalName);
  ar.Exchange(m_newName);
  ar.Exchange(m_oldName);
  ar.Exchange(m_newLogicalName);
  ar.Exchange(m_oldLogicalName);
  ar.Exchange(m_subKind);
  ar.Exchange(m_kind);
  ar.Exchange(m_newItem);
  ar.Exchange(m_oldItem);
  ar.Exchange(m_newItemLogicalName);
  ar.Exchange(m_oldItemLogicalName);
  ar.Exchange(m_newDetail);
  ar.Exchange(m_oldDetail);
  ar.Exchange(m_spareText);
  ar.Exchange(m_remarks);
  ar.Exchange(m_columnChanges);
}

int CZVRKHistoryData::Serialize(Archive& ar) {
  // When storing, this value stays 4 and selects layout 4. When loading, Exchange replaces it with
  // the number from the file, so the older cases serve reading.
  int32_t version = kRecordVersion;
  ar.Exchange(version);
  switch (version) {
    case 1:
      SerializeLayout1(ar);
      return 1;
    case 2:
      SerializeLayout2Texts(ar, 2);
      return 1;
    case 3:
      SerializeLayout2Texts(ar, 3);
      if (!SerializeRows(ar, 3)) return 0;
      // Layout 3 stores no snapshots. They are derived from texts that were read just above, so
      // this must come after them and is pointless when storing.
      if (ar.IsLoading()) RebuildSnapshots();
      return 1;
    case 4:
      SerializeLayout4(ar);
      if (!m_oldSnapshot.Serialize(ar, 4)) return 0;
      if (!m_newSnapshot.Serialize(ar, 4)) return 0;
      return SerializeRows(ar, 4);
    default:
      CZUtil::ReportFileError(2, "CZVRKHistoryData");
      return 0;
  }
}

int CZVRKHistoryData::SerializeRows(Archive& ar, int layout) {
  // Bit r stands for row slot r: a record with only the normal and before rows has the mask 1 + 4
  // = 5.
  int32_t mask = 0;
  if (ar.IsStoring()) {
    for (int r = 0; r < 4; ++r)
      if (m_rows[r]) mask |= 1 << r;
  }
  ar.Exchange(mask);
  for (int r = 0; r < 4; ++r) {
    if (!(mask & (1 << r))) {
      // Drops a row left from earlier content, so that a reused record ends up with exactly the
      // rows of the file.
      if (ar.IsLoading()) m_rows[r].reset();
      continue;
    }
    // Creates the row when loading; when storing, a set bit means the row already exists.
    if (!EnsureRow(static_cast<Row>(r))->Serialize(ar, layout)) return 0;
  }
  return 1;
}

// Item, marks, type and remarks are left untouched here, so the caller must set or clear them or
// old values remain.
CZInputHistData& CZVRKHistoryData::StartSnapshot(bool old) {
  CZInputHistData& s = old ? m_oldSnapshot : m_newSnapshot;
  s.m_spare1 = 0;
  s.m_spare2 = 0;
  s.m_date = m_date;
  s.m_version = m_versionName;
  s.m_table = m_tableName;
  s.m_tableLogicalName = m_tableLogicalName;
  s.m_subKind = m_subKind;
  s.m_kind = m_kind;
  s.m_content.clear();
  s.m_state = old ? "旧" : "新";
  s.m_detail = old ? m_oldDetail : m_newDetail;
  return s;
}

int CZVRKHistoryData::RebuildSnapshots() {
  // The constraint texts that a detail may end with, removed in this order
  // to leave the type and size.
  static const char* const kConstraints[] = {"( Not Null )", "( Not Null, Primary Key )", "( Primary Key )",
                                             "( なし )"};
  for (int side = 0; side < 2; ++side) {
    const bool old = side == 0;
    CZInputHistData& s = StartSnapshot(old);
    s.m_item = old ? m_oldItem : m_newItem;
    s.m_itemLogicalName = old ? m_oldItemLogicalName : m_newItemLogicalName;
    s.m_remarks.clear();
    // The marks are read from the detail text, before the constraint text is cut off. "INTEGER(
    // Not Null, Primary Key )" sets both marks, and the loop below leaves "INTEGER" as type and
    // size.
    s.m_notNullMark = cp932::FindText(s.m_detail, "Not Null") != std::string::npos ? "●" : "";
    s.m_primaryKeyMark = cp932::FindText(s.m_detail, "Primary Key") != std::string::npos ? "●" : "";
    std::string typeSize = s.m_detail;
    for (const char* c : kConstraints) typeSize = cp932::ReplaceAll(typeSize, c, "");
    s.m_typeSize = typeSize;
  }
  return 1;
}
