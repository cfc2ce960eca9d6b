// One row of a change record as it is shown or printed: the record's two
// snapshots (before and after the change) and its display rows are all of
// this form. Every text has a history column code, the numbering shared by
// the history screen and the Excel history sheet.
#pragma once

#include <string>

class Archive;

// History column codes.
enum HistoryColumn {
  kHistColNo = 0,
  kHistColCheck = 1,
  kHistColDate = 2,
  kHistColVersion = 3,
  kHistColTable = 4,
  kHistColContent = 5,
  kHistColState = 6,
  kHistColItem = 7,
  kHistColDetail = 8,
  kHistColRemarks = 9,
  kHistColItemLogicalName = 10,
  kHistColTableLogicalName = 11,
  kHistColTypeSize = 13,
  kHistColNotNull = 14,
  kHistColPrimaryKey = 15,
};

class CZInputHistData {
 public:
  // The text of a column code; No, Chk, 12 and unknown codes have none.
  std::string GetText(int code) const;
  // Replaces the text of codes 2-11 and 13-15; other codes change nothing.
  void SetText(int code, const std::string& text);
  void CopyFrom(const CZInputHistData& other) { *this = other; }

  // Row layouts 3 and 4 are read and written. Layouts 1 and 2 never had
  // rows and give 0 quietly; any other layout is a version error.
  int Serialize(Archive& ar, int layout);

  int m_spare1 = 0;
  int m_spare2 = 0;
  std::string m_date;
  std::string m_version;
  std::string m_table;
  std::string m_tableLogicalName;
  int m_subKind = 0;
  int m_kind = 0;
  std::string m_content;
  std::string m_state;
  std::string m_item;
  std::string m_itemLogicalName;
  std::string m_detail;
  std::string m_remarks;
  std::string m_typeSize;
  std::string m_notNullMark;
  std::string m_primaryKeyMark;

 private:
  std::string* TextOf(int code);
};
