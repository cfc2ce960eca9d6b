/*
 * Maps history column codes to the texts of a row and moves a row through an archive. GetText and
 * SetText both go through TextOf, so a code's field is decided in one place. Serialize uses one
 * sequence for both directions, with the layout number switching the fields that differ.
 */
#include "history/history_row.h"

#include "model/file_utilities.h"
#include "platform/archive.h"

std::string* CZInputHistData::TextOf(int code) {
  switch (code) {
    case kHistColDate: return &m_date;
    case kHistColVersion: return &m_version;
    case kHistColTable: return &m_table;
    case kHistColContent: return &m_content;
    case kHistColState: return &m_state;
    case kHistColItem: return &m_item;
    case kHistColDetail: return &m_detail;
    case kHistColRemarks: return &m_remarks;
    case kHistColItemLogicalName: return &m_itemLogicalName;
    case kHistColTableLogicalName: return &m_tableLogicalName;
    case kHistColTypeSize: return &m_typeSize;
    case kHistColNotNull: return &m_notNullMark;
    case kHistColPrimaryKey: return &m_primaryKeyMark;
    default: return nullptr;
  }
}

std::string CZInputHistData::GetText(int code) const {
  // The cast only lets a const method share TextOf; the text is copied out, not changed.
  const std::string* t = const_cast<CZInputHistData*>(this)->TextOf(code);
  return t ? *t : std::string();
}

void CZInputHistData::SetText(int code, const std::string& text) {
  if (std::string* t = TextOf(code)) *t = text;
}

int CZInputHistData::Serialize(Archive& ar, int layout) {
  // Returns before touching the archive, so its position does not move.
  if (layout == 1 || layout == 2) return 0;
  if (layout != 3 && layout != 4) {
    CZUtil::ReportFileError(2, "CZInputHistData");
    return 0;
  }
  ar.Exchange(m_spare1);
  ar.Exchange(m_spare2);
  if (layout == 3) {
    // Two numbers that no reader ever used; written as 0.
    int32_t unused = 0;
    ar.Exchange(unused);
    // Loading may have put a value here; it is reset before the second exchange.
    unused = 0;
    ar.Exchange(unused);
  }
  ar.Exchange(m_date);
  ar.Exchange(m_version);
  ar.Exchange(m_table);
  // Layout 3 has no logical names, type or marks, and loading it leaves those fields as they were.
  if (layout == 4) ar.Exchange(m_tableLogicalName);
  ar.Exchange(m_subKind);
  ar.Exchange(m_kind);
  ar.Exchange(m_content);
  ar.Exchange(m_state);
  ar.Exchange(m_item);
  if (layout == 4) ar.Exchange(m_itemLogicalName);
  ar.Exchange(m_detail);
  if (layout == 4) {
    ar.Exchange(m_typeSize);
    ar.Exchange(m_notNullMark);
    ar.Exchange(m_primaryKeyMark);
  }
  ar.Exchange(m_remarks);
  return 1;
}
