// One change record of a change history: what changed (a table, a column,
// an index, a version revision or a first edition), on which version, with
// the names, items and details of both sides, the user's remarks, the
// before/after snapshots for the printed history and the display rows that
// adopted records carry.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "history/history_row.h"

class Archive;
class CZVRKVersion;
class CZWkTable;
struct CZWkAttrLink;

// Change kinds; the sub-kinds of tables, columns and indexes are 1 added,
// 2 changed, 3 deleted.
enum HistoryKind {
  kHistoryTable = 1,
  kHistoryColumn = 2,
  kHistoryIndex = 3,
  kHistoryVersionRevision = 4,
  kHistoryFirstEdition = 5,
  kHistoryForeign = 6,  // written by another program; kept and shown
};

class CZVRKHistoryData {
 public:
  // The record version this system writes.
  static constexpr int kRecordVersion = 4;

  // Display rows, by slot.
  enum Row { kRowNormal = 0, kRowOneLine = 1, kRowBefore = 2, kRowAfter = 3 };

  CZVRKHistoryData() = default;
  // Unpairs the partner, which must not point at a deleted record.
  ~CZVRKHistoryData();
  CZVRKHistoryData(const CZVRKHistoryData&) = delete;
  CZVRKHistoryData& operator=(const CZVRKHistoryData&) = delete;

  // Date := today's UTC date of the system clock, "%04d/%02d/%02d".
  void StampDate();
  const std::string& GetDate() const { return m_date; }
  CZVRKVersion* GetVersion() const { return m_version; }
  void SetVersion(CZVRKVersion* v) { m_version = v; }
  const std::string& GetVersionName() const { return m_versionName; }
  void SetVersionName(const std::string& name) { m_versionName = name; }

  // 1 when both records describe the same change: version name, table name,
  // the name, item and detail pairs, sub-kind and kind are equal. Date,
  // table logical name, remarks and flags do not count.
  int IsSameChange(const CZVRKHistoryData& other) const;
  // Copies everything stored but the display rows, the version link and
  // the partner.
  void CopyFrom(const CZVRKHistoryData& other);

  // The record in a history file: record version, then the fields of its
  // layout (1 to 4 are read, 4 is written).
  int Serialize(Archive& ar);
  // The display rows: presence mask, then each present row in the row
  // layout given (3 or 4).
  int SerializeRows(Archive& ar, int layout);
  // Rebuilds both snapshots from the record's texts (records of layout 3).
  int RebuildSnapshots();

  // Fills the old snapshot (side 1) or the new one (any other side) from
  // the record's fields and, by kind, the work table or the column link.
  // Call once the record's texts are set.
  void FillSnapshot(int side, const CZWkTable* table, const CZWkAttrLink* link, int dbKind);

  // ---- texts (history_texts.cpp), for the text mode and side set in
  // m_textMode and m_textSide.

  // The one-sentence description of the change.
  std::string GetDescription() const;
  // The short kind word ("項目追加", "版改定", ...).
  std::string GetKindText() const;
  std::string GetItemText() const;
  // Mode 0: the description.
  std::string GetDetailText() const;
  // "変更前" or "変更後" in the two-line mode, else empty.
  std::string GetSideText() const;
  // Builds the display rows of an adopted copy; text mode and side are
  // left as they were.
  void BuildDisplayRows();
  // A snapshot's text of a history column code: side 1 the old snapshot,
  // any other side the new one.
  std::string GetSnapshotText(int side, int code) const;

  // 1 when the record is shown on two lines in the two-line mode: a changed
  // table name, column or index; a foreign record when it has an after row.
  int IsTwoSided() const;
  // Mode 0 the normal row, 1 the one-line row, 2 the after row for line 2
  // and the before row for any other line; null for other modes and rows
  // not built.
  CZInputHistData* GetDisplayRow(int mode, int line) const;
  CZInputHistData* GetRow(Row r) const { return m_rows[r].get(); }
  // Creates a missing row and returns it.
  CZInputHistData* EnsureRow(Row r);
  void RemoveRow(Row r) { m_rows[r].reset(); }

  CZVRKHistoryData* GetPartner() const { return m_partner; }
  void SetPartner(CZVRKHistoryData* p) { m_partner = p; }

  // Stored fields, in file order of the newest layout.
  CZInputHistData m_oldSnapshot;
  CZInputHistData m_newSnapshot;
  int m_spareFlag = 1;
  int m_adopted = 0;
  int m_spareNumber = 0;
  std::string m_date;
  std::string m_versionName;
  std::string m_tableName;
  std::string m_tableLogicalName;
  std::string m_newName;
  std::string m_oldName;
  std::string m_newLogicalName;
  std::string m_oldLogicalName;
  int m_subKind = 0;
  int m_kind = 0;
  std::string m_newItem;
  std::string m_oldItem;
  std::string m_newItemLogicalName;
  std::string m_oldItemLogicalName;
  std::string m_newDetail;
  std::string m_oldDetail;
  std::string m_remarks;
  std::string m_spareText;
  int m_remarksChanged = 0;
  // Column records: bit 1 name, type or size changed; bit 2 Not Null or
  // primary-key flag changed.
  int m_columnChanges = 0;

  // Set by the caller before texts are asked for; never stored.
  int m_textMode = 0;
  int m_textSide = 0;

 private:
  void SerializeLayout1(Archive& ar);
  void SerializeLayout2Texts(Archive& ar, int layout);
  void SerializeLayout4(Archive& ar);
  // The old (or new) snapshot with the record's date, version, table,
  // kinds, state word and that side's detail; content empty.
  CZInputHistData& StartSnapshot(bool old);

  std::array<std::unique_ptr<CZInputHistData>, 4> m_rows;
  CZVRKVersion* m_version = nullptr;
  CZVRKHistoryData* m_partner = nullptr;
};
