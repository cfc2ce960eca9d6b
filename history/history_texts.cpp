// The texts a change record shows: its description, kind word, item and
// detail texts and side word, for the display mode the caller set; and the
// display rows stored with adopted records.
#include "history/history_record.h"
#include "history/text_places.h"

namespace {

// A name with its logical name in brackets when it has one.
std::string DisplayName(const std::string& name, const std::string& logical) {
  return logical.empty() ? name : name + "(" + logical + ")";
}

// Refers to the record without copying it, so mode and side are read at the moment of each call.
// Use it only while the record lives.
struct Texts {
  const CZVRKHistoryData& r;

  // Column records of older files may carry empty items instead of the
  // marks.
  bool NewItemAbsent() const { return r.m_newItem.empty() || r.m_newItem == "削除"; }
  // Each side has its own mark: "追加" in the old item, "削除" in the new one. The callers test the
  // new side first, so a column record with both items empty counts as deleted.
  bool OldItemAbsent() const { return r.m_oldItem.empty() || r.m_oldItem == "追加"; }
  // Tells a pure name change, which has no items, from a change of an index's columns.
  bool ItemsEmpty() const { return r.m_newItem.empty() && r.m_oldItem.empty(); }
  std::string OldTable() const { return DisplayName(r.m_oldName, r.m_oldLogicalName); }
  std::string NewTable() const { return DisplayName(r.m_newName, r.m_newLogicalName); }
  std::string OldColumn() const { return DisplayName(r.m_oldItem, r.m_oldItemLogicalName); }
  std::string NewColumn() const { return DisplayName(r.m_newItem, r.m_newItemLogicalName); }
  // Both sides: one of them on a line of the two-line mode, else both.
  std::string Sides(const std::string& before, const std::string& after) const {
    // With "A" and "B", mode 2 gives "B" for side 2 and "A" for any other side; the other modes
    // give "A → B".
    if (r.m_textMode == 2) return r.m_textSide == 2 ? after : before;
    return before + " → " + after;
  }
};

}  // namespace

// Ignores text mode and side, so the sentence holds both sides of a change.
std::string CZVRKHistoryData::GetDescription() const {
  const Texts t{*this};
  switch (m_kind) {
    case kHistoryTable:
      // Empty names choose the wording for tables, not the sub-kind. The new name is tested first,
      // so two empty names read as a deletion.
      if (m_newName.empty()) return FillPlaces("%s テーブル削除", {t.OldTable()});
      if (m_oldName.empty()) return FillPlaces("%s テーブル新規作成", {t.NewTable()});
      if (t.ItemsEmpty()) return FillPlaces("テーブル名変更 %s → %s", {t.OldTable(), t.NewTable()});
      return "テーブルの判定で想定外の変更がありました。";
    case kHistoryColumn:
      // In column records the old and new names are the table's, shown without a logical name. A
      // deleted column takes the old one, an added column the new one.
      if (t.NewItemAbsent()) return FillPlaces("%s テーブル %s 項目削除", {m_oldName, t.OldColumn()});
      if (t.OldItemAbsent()) return FillPlaces("%s テーブル %s 項目追加", {m_newName, t.NewColumn()});
      // For table T and column A without logical names, changed from INT to BIGINT, this gives "T
      // テーブル 項目変更 A[INT] → A[BIGINT]".
      return FillPlaces("%s テーブル 項目変更 %s[%s] → %s[%s]",
                  {m_newName, t.OldColumn(), m_oldDetail, t.NewColumn(), m_newDetail});
    case kHistoryIndex:
      switch (m_subKind) {
        case 1: return FillPlaces("インデックステーブル追加 [ %s ](%s)", {m_newName, m_newItem});
        case 2:
          if (t.ItemsEmpty()) return FillPlaces("インデックステーブル名変更 [ %s ] → [ %s ]", {m_oldName, m_newName});
          return FillPlaces("インデックステーブル項目変更 [ %s ] (%s) → (%s)", {m_newName, m_oldItem, m_newItem});
        case 3: return FillPlaces("インデックステーブル削除 [ %s ] (%s)", {m_oldName, m_oldItem});
        default: return "インデックスの判定で想定外の変更がありました。";
      }
    case kHistoryVersionRevision: return "バージョン 改定";
    case kHistoryFirstEdition: return "初版発行";
    case kHistoryForeign: return std::string();
    default: return "想定外の変更がありました。";
  }
}

std::string CZVRKHistoryData::GetKindText() const {
  const Texts t{*this};
  switch (m_kind) {
    case kHistoryTable:
      if (m_newName.empty()) return "テーブル削除";
      if (m_oldName.empty()) return "テーブル追加";
      if (t.ItemsEmpty()) return "テーブル名変更";
      return "不明";
    case kHistoryColumn:
      if (t.NewItemAbsent()) return "項目削除";
      if (t.OldItemAbsent()) return "項目追加";
      // With both names unchanged, the flags pick the word: 1 alone is a type change, 2 alone a
      // key setting. Both together (3), or 0 as in a fresh record loaded from layout 1 or 2, fall
      // to the general word.
      if (m_newItem == m_oldItem && m_newItemLogicalName == m_oldItemLogicalName) {
        if (m_columnChanges == 1) return "項目型変更";
        if (m_columnChanges == 2) return "キー設定";
        return "項目属性変更";
      }
      // The column was renamed here; equal details mean that nothing else in the text changed.
      return m_newDetail == m_oldDetail ? "項目名変更" : "項目変更";
    case kHistoryIndex:
      switch (m_subKind) {
        case 1: return "インデックス追加";
        case 2: return t.ItemsEmpty() ? "インデックス名変更" : "インデックス項目変更";
        case 3: return "インデックス削除";
        default: return "不明";
      }
    case kHistoryVersionRevision: return "版改定";
    case kHistoryFirstEdition: return "初版発行";
    default: return "不明";
  }
}

std::string CZVRKHistoryData::GetItemText() const {
  const Texts t{*this};
  switch (m_kind) {
    case kHistoryTable:
      if (m_newName.empty() || m_oldName.empty()) return std::string();
      // Only the physical name is compared, so a change of the table's logical name alone gives an
      // empty item.
      if (m_newName != m_oldName) return t.Sides(t.OldTable(), t.NewTable());
      return std::string();
    case kHistoryColumn:
      if (t.NewItemAbsent()) return t.OldColumn();
      if (t.OldItemAbsent()) return t.NewColumn();
      if (m_newItem != m_oldItem) return t.Sides(t.OldColumn(), t.NewColumn());
      // The item name is the same on both sides, so one column name is shown without an arrow,
      // even in mode 1; any side but 2 gives the old one.
      return m_textSide == 2 ? t.NewColumn() : t.OldColumn();
    case kHistoryIndex:
      switch (m_subKind) {
        case 1: return m_newName;
        case 2:
          // With items present the index kept its name and its columns changed; those appear in
          // the detail text instead.
          if (!t.ItemsEmpty()) return m_newName;
          if (m_textMode == 2) return m_textSide == 2 ? m_newName : m_oldName;
          return FillPlaces("[ %s ] → [ %s ]", {m_oldName, m_newName});
        case 3: return m_oldName;
        default: return std::string();
      }
    default: return std::string();
  }
}

std::string CZVRKHistoryData::GetDetailText() const {
  // Must come first: in mode 0 every kind shows its sentence, while the cases below serve the
  // split display.
  if (m_textMode == 0) return GetDescription();
  const Texts t{*this};
  switch (m_kind) {
    case kHistoryColumn:
      // An empty new item, found in older records, gives no detail; only the "削除" mark brings up
      // the old one.
      if (t.NewItemAbsent()) return m_newItem == "削除" ? m_oldDetail : std::string();
      if (t.OldItemAbsent()) return m_newDetail;
      return t.Sides(m_oldDetail, m_newDetail);
    case kHistoryIndex:
      switch (m_subKind) {
        case 1: return "(" + m_newItem + ")";
        case 2: return t.ItemsEmpty() ? std::string() : t.Sides(m_oldItem, m_newItem);
        case 3: return "(" + m_oldItem + ")";
        default: return std::string();
      }
    default: return std::string();
  }
}

std::string CZVRKHistoryData::GetSideText() const {
  if (m_textMode != 2) return std::string();
  // Any side but 2 counts as before, the same rule as in Texts::Sides.
  return m_textSide == 2 ? "変更後" : "変更前";
}

void CZVRKHistoryData::BuildDisplayRows() {
  // The text getters read m_textMode and m_textSide, so these are changed for each row and must be
  // put back on every way out.
  const int mode = m_textMode, side = m_textSide;
  EnsureRow(kRowNormal);
  EnsureRow(kRowOneLine);
  EnsureRow(kRowBefore);
  // A foreign record gets its after row here, and because IsTwoSided looks at that very row, the
  // call further down then counts it as two-sided.
  if (IsTwoSided() || m_kind == kHistoryForeign)
    EnsureRow(kRowAfter);
  else
    RemoveRow(kRowAfter);

  for (int i = kRowNormal; i <= kRowAfter; ++i) {
    CZInputHistData* row = GetRow(static_cast<Row>(i));
    // Only the after row can be missing at this point.
    if (!row) continue;
    row->m_spare1 = row->m_spare2 = 0;
    row->m_date = m_date;
    row->m_version = m_versionName;
    row->m_table = m_tableName;
    row->m_subKind = m_subKind;
    row->m_kind = m_kind;
  }

  CZInputHistData* normal = GetRow(kRowNormal);
  normal->m_content.clear();
  normal->m_item.clear();
  // The normal row carries the whole change as one sentence, so its content and item stay empty.
  normal->m_detail = GetDescription();
  normal->m_remarks = m_remarks;

  CZInputHistData* oneLine = GetRow(kRowOneLine);
  // Mode 1 makes the getters join both sides with an arrow on one line.
  m_textMode = 1;
  m_textSide = 0;
  oneLine->m_content = GetKindText();
  oneLine->m_item = GetItemText();
  oneLine->m_detail = GetDetailText();
  oneLine->m_remarks = m_remarks;

  const bool twoSided = IsTwoSided() != 0;
  for (Row r : {kRowBefore, kRowAfter}) {
    CZInputHistData* row = GetRow(r);
    if (!row) continue;
    // An added or deleted record has just the before row. Mode 1 gives it the same texts as the
    // one-line row, and GetSideText returns an empty state.
    m_textMode = twoSided ? 2 : 1;
    m_textSide = twoSided ? (r == kRowBefore ? 1 : 2) : 0;
    row->m_content = GetKindText();
    row->m_item = GetItemText();
    row->m_detail = GetDetailText();
    row->m_state = GetSideText();
    // The remarks go on the before row alone, so a two-line record shows them once.
    row->m_remarks = r == kRowBefore ? m_remarks : std::string();
  }
  m_textMode = mode;
  m_textSide = side;
}

std::string CZVRKHistoryData::GetSnapshotText(int side, int code) const {
  // Codes without a text give an empty string.
  return (side == 1 ? m_oldSnapshot : m_newSnapshot).GetText(code);
}
