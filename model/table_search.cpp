/*
 * Steps a cursor over the text fields of tables and columns and stops where a condition matches.
 * The list functions and the column functions run the same state machine on separate cursors: a
 * first search rewinds to field -1, and a next search moves one step before it compares, so it
 * goes on behind the last hit. Replacement works on the field under the cursor and leaves the
 * cursor there; for columns the new text is only handed back.
 */
#include "model/table_search.h"

#include "model/search_condition.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/prompts.h"

namespace tablesearch {

int ResetSearch(CZVRKTableList& list) {
  // SearchFirst on the list rewinds the list cursor alone; the column cursors inside the tables
  // are rewound only here.
  list.SetSearchIndex(0);
  list.SetSearchField(-1);
  for (int i = 0; i < list.GetSize(); ++i) ResetAttrSearch(*list.GetAt(i));
  return list.GetSize();
}

int SearchFirst(CZVRKTableList& list, const CZSearchCond& cond) {
  list.SetSearchIndex(0);
  list.SetSearchField(-1);
  return SearchNext(list, cond);
}

// With remarks the cursor runs (0, -1), (0, physical), (0, logical), (0, remarks), (1, physical);
// without them it goes from (0, logical) straight to (1, physical).
void AdvanceCursor(CZVRKTableList& list, const CZSearchCond& cond) {
  int index = list.GetSearchIndex();
  int field = list.GetSearchField();
  switch (field) {
    case kTblPhysicalName: field = kTblLogicalName; break;
    case kTblLogicalName:
      if (cond.GetIncludeRemarks()) {
        field = kTblRemarks;
      } else {
        field = kTblPhysicalName;
        ++index;
      }
      break;
    // Does not ask the condition again, so a search whose remarks option was switched off in
    // between still goes on with the next table.
    case kTblRemarks:
      field = kTblPhysicalName;
      ++index;
      break;
    default: field = kTblPhysicalName; break;
  }
  list.SetSearchIndex(index);
  list.SetSearchField(field);
}

int SearchNext(CZVRKTableList& list, const CZSearchCond& cond) {
  while (list.GetSearchIndex() < list.GetSize()) {
    AdvanceCursor(list, cond);
    const CZVRKTable* t = list.GetAt(list.GetSearchIndex());
    // Stepping off the last table makes the index equal to the size; a null table here leads back
    // to the loop condition, which then ends the search.
    if (!t) continue;
    if (cond.Match(t->GetCellText(list.GetSearchField()))) return 1;
  }
  return 0;
}

int IsNameUsed(const CZVRKTableList& list, int field, const std::string& text) {
  if (field != kTblPhysicalName && field != kTblLogicalName) return 0;
  if (field == kTblLogicalName && text.empty()) return 1;
  for (int i = 0; i < list.GetSize(); ++i)
    if (list.GetAt(i)->GetCellText(field) == text) return 1;
  return 0;
}

int ReplaceCurrent(CZVRKTableList& list, const CZSearchCond& cond) {
  CZVRKTable* t = list.GetAt(list.GetSearchIndex());
  if (!t) return 0;
  const int field = list.GetSearchField();
  const std::string oldText = t->GetCellText(field);
  // The text can have changed since the hit, so it is matched again before anything is replaced.
  if (!cond.Match(oldText)) return 0;
  const std::string newText = cond.Replace(oldText);
  if (IsNameUsed(list, field, newText)) {
    Prompts().Message(cp932::Format("テーブル名の置換に失敗しました\n %s -> %s", oldText.c_str(), newText.c_str()));
    return 0;
  }
  t->SetCellText(field, newText);
  return 1;
}

void ResetAttrSearch(CZVRKTable& table) {
  table.SetSearchIndex(0);
  table.SetSearchField(-1);
}

int SearchFirst(CZVRKTable& table, const CZSearchCond& cond, int dbKind) {
  ResetAttrSearch(table);
  return SearchNext(table, cond, dbKind);
}

void AdvanceAttrCursor(CZVRKTable& table, const CZSearchCond& cond) {
  int index = table.GetSearchIndex();
  int field = table.GetSearchField();
  switch (field) {
    case kColPhysicalName: field = kColLogicalName; break;
    case kColLogicalName:
      if (cond.GetIncludeRemarks()) {
        field = kColRemarks;
      } else {
        field = kColPhysicalName;
        ++index;
      }
      break;
    case kColRemarks:
      field = kColPhysicalName;
      ++index;
      break;
    // Field -1 after a reset lands here and starts at the physical name without moving the index,
    // so column 0 is not skipped.
    default: field = kColPhysicalName; break;
  }
  table.SetSearchIndex(index);
  table.SetSearchField(field);
}

int SearchNext(CZVRKTable& table, const CZSearchCond& cond, int dbKind) {
  while (table.GetSearchIndex() < table.GetAttrSize()) {
    AdvanceAttrCursor(table, cond);
    const CZTableAttr* a = table.GetAttrAt(table.GetSearchIndex());
    if (!a) continue;
    if (cond.Match(a->GetCellText(table.GetSearchField(), dbKind))) return 1;
  }
  return 0;
}

int IsCurrentMatch(const CZVRKTable& table, const CZSearchCond& cond, int dbKind) {
  const CZTableAttr* a = table.GetAttrAt(table.GetSearchIndex());
  if (!a) return 0;
  return cond.Match(a->GetCellText(table.GetSearchField(), dbKind)) ? 1 : 0;
}

std::string GetReplacedText(const CZVRKTable& table, const CZSearchCond& cond, int dbKind) {
  const CZTableAttr* a = table.GetAttrAt(table.GetSearchIndex());
  if (!a) return {};
  const std::string text = a->GetCellText(table.GetSearchField(), dbKind);
  if (!cond.Match(text)) return {};
  return cond.Replace(text);
}

int IsDuplicateColumnName(const CZVRKTable& table, const CZTableAttr* attr, int field, const std::string& text) {
  const std::string name = cp932::Trim(text);
  if (name.empty() || (field != kColPhysicalName && field != kColLogicalName)) return 0;
  for (int i = 0; i < table.GetAttrSize(); ++i) {
    const CZTableAttr* other = table.GetAttrAt(i);
    // Columns are told apart by address, so a column may keep its own name; with a null attr every
    // column is compared.
    if (other == attr) continue;
    if ((field == kColPhysicalName ? other->GetPhysicalName() : other->GetLogicalName()) == name) return 1;
  }
  return 0;
}

}  // namespace tablesearch
