// The change detection between the previous version's table definitions
// and the current ones. A table or column keeps its identity across
// versions through its physical name, else its logical name, and (tables
// only) else through an identical set of columns.
#include "history/history_list.h"
#include "history/work_tables.h"

namespace {

// Marks of absent columns in column records.
const char kAddedMark[] = "追加";
const char kDeletedMark[] = "削除";

void Pair(CZWkTable& p, CZWkTable& c) {
  // Marks both sides, so that later passes skip the two tables and each table has at most one
  // partner.
  p.matched = c.matched = 1;
  p.partner = &c;
  c.partner = &p;
}

// One pass of the table matching: for every unmatched previous table the
// first unmatched current table that passes the test.
template <class Test>
void MatchPass(CZWkTblList& previous, CZWkTblList& current, Test test) {
  for (int i = 0; i < previous.GetSize(); ++i) {
    CZWkTable& p = *previous.GetAt(i);
    // Paired by an earlier pass, whose stronger test takes precedence.
    if (p.matched) continue;
    for (int j = 0; j < current.GetSize(); ++j) {
      CZWkTable& c = *current.GetAt(j);
      if (c.matched) continue;
      if (test(p, c)) {
        Pair(p, c);
        // The first fitting table in list order wins; going on would pair the same previous table
        // again.
        break;
      }
    }
  }
}

// One pass of the column pairing inside a matched table.
template <class Test>
void PairColumns(CZWkTable& p, CZWkTable& q, Test test) {
  for (int i = 0; i < p.GetLinkCount(); ++i) {
    CZWkAttrLink& x = p.GetLink(i);
    // Like the tables, a column paired in the physical-name pass is out of reach for the
    // logical-name pass.
    if (x.partner) continue;
    for (int j = 0; j < q.GetLinkCount(); ++j) {
      CZWkAttrLink& y = q.GetLink(j);
      if (y.partner || !test(x, y)) continue;
      x.partner = &y;
      y.partner = &x;
      // Both links keep the same comparison result, so CompareColumns can read it from the
      // previous side and AddColumnRecord from the current one.
      x.mask = y.mask = x.Compare(y);
      break;
    }
  }
}

// Old and new table names of a record from the two sides (empty without
// a side).
void SetTableNames(CZVRKHistoryData& r, const CZWkTable* o, const CZWkTable* n) {
  // A missing side leaves its two names untouched in the record.
  if (o) {
    r.m_oldName = o->GetPhysicalName();
    r.m_oldLogicalName = o->GetLogicalName();
  }
  if (n) {
    r.m_newName = n->GetPhysicalName();
    r.m_newLogicalName = n->GetLogicalName();
  }
}

// The previous and the current side of a work table.
CZWkTable* OldSide(CZWkTable& w) { return w.side == 1 ? w.partner : &w; }
// Side 1 is the current version. Without a partner one of the two functions returns null: OldSide
// for an added table, NewSide for a deleted one, so callers must test the result.
CZWkTable* NewSide(CZWkTable& w) { return w.side == 1 ? &w : w.partner; }

}  // namespace

int CZVRKHistoryList::DetectChanges(int dbKind, CZVRKVersion* version, CZWkTblList* previous,
                                    CZWkTblList* current) {
  // The order matters: matching sets the partners, the next two steps derive state and flags from
  // them, and the records are built from those.
  MatchTables(previous, current);
  CompareMatchedTables(previous);
  MarkUnmatchedTables(previous, current);
  AddChangeRecords(dbKind, version, previous, current);
  // A version for which no record is found still gets one, a plain revision entry with sub-kind 0.
  if (!HasVersionRecords(version)) {
    auto r = NewRecord(version);
    r->StampDate();
    r->m_subKind = 0;
    r->m_kind = kHistoryVersionRevision;
    Add(std::move(r));
  }
  return 1;
}

int CZVRKHistoryList::MatchTables(CZWkTblList* previous, CZWkTblList* current) {
  // With one list missing nothing is paired, so MarkUnmatchedTables later marks every unmatched
  // table of the other list as added or deleted.
  if (!previous || !current) return 0;
  // Physical names go first over all tables. With previous tables A (logical X) and B (logical Y)
  // and a current B (logical X), B pairs with B here; otherwise A would take it in the next pass
  // by the name X.
  MatchPass(*previous, *current,
            [](CZWkTable& p, CZWkTable& c) { return p.GetPhysicalName() == c.GetPhysicalName(); });
  // Empty logical names are excluded, or unrelated tables without one would be paired.
  MatchPass(*previous, *current, [](CZWkTable& p, CZWkTable& c) {
    return !p.GetLogicalName().empty() && p.GetLogicalName() == c.GetLogicalName();
  });
  MatchPass(*previous, *current,
            [](CZWkTable& p, CZWkTable& c) { return p.MatchAllColumns(c, kCmpNamesAndType) == 1; });
  return 1;
}

void CZVRKHistoryList::CompareMatchedTables(CZWkTblList* previous) {
  if (!previous) return;
  for (int i = 0; i < previous->GetSize(); ++i) {
    CZWkTable& p = *previous->GetAt(i);
    // Walking the previous list alone is enough, since each pair has one table in it and the
    // results are written to both sides.
    if (p.matched != 1 || !p.partner) continue;
    CZWkTable& q = *p.partner;
    // The two flags are independent: a table both renamed and altered carries both and later
    // yields a table record as well as column records.
    int state = kWkSame, flags = 0;
    if (p.GetPhysicalName() != q.GetPhysicalName() || p.GetLogicalName() != q.GetLogicalName()) {
      state = kWkChanged;
      flags += kWkNameChanged;
    }
    // Called even when the names already differ, because it also sets the state of every column,
    // which the column records depend on.
    if (CompareColumns(p, q) == 0) {
      state = kWkChanged;
      flags += kWkColumnsChanged;
    }
    p.state = q.state = state;
    p.flags = q.flags = flags;
  }
}

int CZVRKHistoryList::CompareColumns(CZWkTable& p, CZWkTable& q) {
  // Physical names are tried for all columns before logical ones, so a renamed column is
  // recognised only if no column has kept its physical name.
  PairColumns(p, q, [](CZWkAttrLink& x, CZWkAttrLink& y) {
    return x.attr && y.attr && x.attr->GetPhysicalName() == y.attr->GetPhysicalName();
  });
  PairColumns(p, q, [](CZWkAttrLink& x, CZWkAttrLink& y) {
    if (!x.attr || !y.attr) return false;
    const std::string logical = x.attr->GetLogicalName();
    // As with tables, two empty logical names are no match.
    return !logical.empty() && logical == y.attr->GetLogicalName();
  });
  int result = 1;
  for (int i = 0; i < p.GetLinkCount(); ++i) {
    CZWkAttrLink& x = p.GetLink(i);
    if (!x.partner) continue;
    // A pair is the same only if every compared property agrees; a single difference makes it
    // changed.
    if (x.HasAll(kCmpAll)) {
      x.state = x.partner->state = kWkSame;
    } else {
      x.state = x.partner->state = kWkChanged;
      result = 0;
    }
  }
  // Whatever is still without a partner on the previous side is deleted, and on the current side,
  // in the next loop, added. Either makes the whole comparison return 0.
  for (int i = 0; i < p.GetLinkCount(); ++i) {
    if (!p.GetLink(i).partner) {
      p.GetLink(i).state = kWkDeleted;
      result = 0;
    }
  }
  for (int i = 0; i < q.GetLinkCount(); ++i) {
    if (!q.GetLink(i).partner) {
      q.GetLink(i).state = kWkAdded;
      result = 0;
    }
  }
  return result;
}

void CZVRKHistoryList::MarkUnmatchedTables(CZWkTblList* previous, CZWkTblList* current) {
  if (previous) {
    for (int i = 0; i < previous->GetSize(); ++i) {
      CZWkTable& p = *previous->GetAt(i);
      // The flags are cleared because there is no counterpart to differ from; the state alone
      // tells what happened.
      if (!p.matched) p.state = kWkDeleted, p.flags = 0;
    }
  }
  if (current) {
    for (int i = 0; i < current->GetSize(); ++i) {
      CZWkTable& c = *current->GetAt(i);
      if (!c.matched) c.state = kWkAdded, c.flags = 0;
    }
  }
}

void CZVRKHistoryList::AddChangeRecords(int dbKind, CZVRKVersion* version, CZWkTblList* previous,
                                        CZWkTblList* current) {
  // A pair is handled once, through its current table. The loop over the previous list takes only
  // tables without a partner.
  if (current)
    for (int i = 0; i < current->GetSize(); ++i) AddTableChanges(version, dbKind, *current->GetAt(i));
  // A deleted table's records follow all records of the current tables.
  if (previous)
    for (int i = 0; i < previous->GetSize(); ++i)
      if (!previous->GetAt(i)->partner) AddTableChanges(version, dbKind, *previous->GetAt(i));
}

void CZVRKHistoryList::AddTableChanges(CZVRKVersion* version, int dbKind, CZWkTable& w) {
  CZWkTable* o = OldSide(w);
  CZWkTable* n = NewSide(w);
  // Stays 0 for a table that is unchanged or differs only in its columns, and then no table record
  // is written.
  int subKind = 0;
  if (w.state == kWkAdded) subKind = 1;
  if (w.state == kWkChanged && (w.flags & kWkNameChanged)) subKind = 2;
  if (w.state == kWkDeleted) subKind = 3;
  if (subKind) {
    auto r = NewRecord(version);
    r->StampDate();
    SetTableNames(*r, o, n);
    // For a renamed table this is the new name, as pairs arrive through the current list; for a
    // deleted table it is the old one.
    r->m_tableName = w.GetPhysicalName();
    r->m_tableLogicalName = w.GetLogicalName();
    r->m_subKind = subKind;
    r->m_kind = kHistoryTable;
    // FillSnapshot chooses what to fill by m_kind, so the kind must be set before these calls.
    r->FillSnapshot(1, o, nullptr, 0);
    r->FillSnapshot(2, n, nullptr, 0);
    Add(std::move(r));
  }
  // Added and deleted tables get no column records: their table record stands for all columns.
  if (w.state == kWkChanged && (w.flags & kWkColumnsChanged)) AddColumnChanges(version, dbKind, w);
  // Called whatever the state, because the table comparison does not look at indexes. A table
  // marked the same can still have index records.
  AddIndexChanges(version, w);
}

void CZVRKHistoryList::AddColumnChanges(CZVRKVersion* version, int dbKind, CZWkTable& w) {
  // Both sides are needed from here on, as the loops below read the links of each.
  if (!w.partner) return;
  CZWkTable* o = OldSide(w);
  CZWkTable* n = NewSide(w);
  // Changed and added columns in the current order, then deleted ones.
  for (int i = 0; i < n->GetLinkCount(); ++i)
    if (n->GetLink(i).state != kWkSame) AddColumnRecord(version, dbKind, o, n, n->GetLink(i));
  for (int i = 0; i < o->GetLinkCount(); ++i)
    if (!o->GetLink(i).partner) AddColumnRecord(version, dbKind, o, n, o->GetLink(i));
}

void CZVRKHistoryList::AddColumnRecord(CZVRKVersion* version, int dbKind, CZWkTable* o, CZWkTable* n,
                                       CZWkAttrLink& x) {
  // The link given is the current one for an added or changed column and the previous one for a
  // deleted column.
  if (!x.attr) return;
  int f = 0;
  // Bit 1 stands for a difference in names, type or size, bit 2 for one in the NOT NULL or primary
  // key setting. A column that changed both ways gets 3.
  if (!x.HasAll(kCmpPhysicalName | kCmpLogicalName | kCmpTypeCode | kCmpSize)) f |= 1;
  if (!x.HasAll(kCmpNotNull | kCmpPrimaryKey)) f |= 2;
  CZWkAttrLink* y = x.partner;
  const CZTableAttr* yc = y ? y->attr : nullptr;
  std::string u, v;
  // The detail shows only what changed: with f = 2 just the constraint text, with f = 3 the type
  // and size followed by the constraints. With f = 0 the type and size are shown, so the detail
  // isn't left out.
  if (f == 0 || (f & 1)) {
    u = x.attr->GetTypeSizeText(dbKind);
    if (yc) v = yc->GetTypeSizeText(dbKind);
  }
  if (f & 2) {
    u += x.attr->GetConstraintText();
    if (yc) v += yc->GetConstraintText();
  }

  auto r = NewRecord(version);
  const CZWkAttrLink* oldLink = nullptr;
  const CZWkAttrLink* newLink = nullptr;
  switch (x.state) {
    case kWkAdded:
      r->m_subKind = 1;
      r->m_oldItem = kAddedMark;
      r->m_newItem = x.attr->GetPhysicalName();
      r->m_newItemLogicalName = x.attr->GetLogicalName();
      newLink = &x;
      break;
    case kWkChanged:
      // Without the other side's column there is nothing to compare with, and no record is added.
      if (!yc) return;
      r->m_subKind = 2;
      r->m_oldItem = yc->GetPhysicalName();
      r->m_newItem = x.attr->GetPhysicalName();
      r->m_oldItemLogicalName = yc->GetLogicalName();
      r->m_newItemLogicalName = x.attr->GetLogicalName();
      oldLink = y;
      newLink = &x;
      break;
    case kWkDeleted:
      r->m_subKind = 3;
      r->m_oldItem = x.attr->GetPhysicalName();
      r->m_newItem = kDeletedMark;
      r->m_oldItemLogicalName = x.attr->GetLogicalName();
      // The deleted column's texts become the old detail.
      std::swap(u, v);
      oldLink = &x;
      break;
    default:
      return;
  }
  // Every return without a record lies above this point; from here on the record is completed and
  // added.
  r->StampDate();
  SetTableNames(*r, o, n);
  // The record is filed under the table's current name, even for a column that existed only in the
  // previous version.
  if (n) {
    r->m_tableName = n->GetPhysicalName();
    r->m_tableLogicalName = n->GetLogicalName();
  }
  r->m_kind = kHistoryColumn;
  r->m_newDetail = u;
  r->m_oldDetail = v;
  r->m_columnChanges = f;
  // An added column passes a null old link and a deleted one a null new link, so that side's
  // snapshot gets no column data.
  r->FillSnapshot(1, o, oldLink, dbKind);
  r->FillSnapshot(2, n, newLink, dbKind);
  Add(std::move(r));
}

void CZVRKHistoryList::AddIndexChanges(CZVRKVersion* version, CZWkTable& w) {
  CZWkTable* o = OldSide(w);
  CZWkTable* n = NewSide(w);
  // Local working lists, one for each side. Each stage below removes what it has settled, so the
  // next sees only the rest.
  CZWkIndexList N, O;
  // A missing side leaves its list empty, so all indexes of an added table count as added and all
  // of a deleted table as deleted.
  if (n && n->table) N.CopyFrom(n->table->GetIdxTableList());
  if (o && o->table) O.CopyFrom(o->table->GetIdxTableList());
  const std::string newTable = n ? n->GetPhysicalName() : std::string();
  const std::string newLogical = n ? n->GetLogicalName() : std::string();

  // Same key columns (as a set): at most a name change.
  for (int i = 0; i < N.GetSize(); ++i) {
    for (int j = 0; j < O.GetSize(); ++j) {
      if (O.GetAt(j)->matched) continue;
      // This loop sets no marks itself: the matched and partner values read below have to come
      // from MatchKeys.
      if (N.GetAt(i)->MatchKeys(*O.GetAt(j))) break;
    }
  }
  for (int i = 0; i < N.GetSize(); ++i) {
    CZWkIndex* a = N.GetAt(i);
    // Same keys and same name means nothing changed, and no record is written.
    if (a->matched && a->partner && a->GetName() != a->partner->GetName())
      AddIndexRecord(version, 2, a, a->partner, newTable, newLogical);
  }
  // Needed before the comparison by name: an unchanged index still in the lists would be recorded
  // there as having new keys.
  N.RemoveMatched();
  O.RemoveMatched();

  // Same names: the key columns changed.
  for (int i = 0; i < N.GetSize(); ++i) {
    for (int j = 0; j < O.GetSize(); ++j) {
      CZWkIndex* a = N.GetAt(i);
      CZWkIndex* b = O.GetAt(j);
      if (a->GetName() != b->GetName()) continue;
      // For example, with IX1(A,B) and IX2(C) before and IX3(B,A) and IX2(C,D) now, IX1 became IX3
      // in the stage above as a name change, and IX2 is recorded here as a key change.
      AddIndexRecord(version, 4, a, b, newTable, newLogical);
      // Marked so that the removal below takes both out; otherwise the index would be recorded
      // again as added and as deleted.
      a->matched = b->matched = 1;
    }
  }
  N.RemoveMatched();
  O.RemoveMatched();

  for (int i = 0; i < N.GetSize(); ++i) AddIndexRecord(version, 1, N.GetAt(i), nullptr, newTable, newLogical);
  const std::string oldTable = o ? o->GetPhysicalName() : std::string();
  const std::string oldLogical = o ? o->GetLogicalName() : std::string();
  // Dropped indexes are filed under the table's previous name, unlike all other index records,
  // which carry the current one.
  for (int i = 0; i < O.GetSize(); ++i) AddIndexRecord(version, 3, nullptr, O.GetAt(i), oldTable, oldLogical);
}

void CZVRKHistoryList::AddIndexRecord(CZVRKVersion* version, int mode, CZWkIndex* a, CZWkIndex* b,
                                      const std::string& tableName, const std::string& tableLogicalName) {
  int subKind = 0;
  // Modes 2 and 4 both give sub-kind 2. What tells them apart in the record is that a name change
  // has its key texts cleared at the end.
  switch (mode) {
    case 1:
      if (!a) return;
      subKind = 1;
      break;
    case 3:
      if (!b) return;
      subKind = 3;
      break;
    case 2:
    case 4:
      subKind = 2;
      break;
    default:
      return;
  }
  auto r = NewRecord(version);
  r->StampDate();
  r->m_kind = kHistoryIndex;
  r->m_subKind = subKind;
  // The first index is the new side and the second the old one; an added or deleted index has only
  // one of them.
  if (a) {
    r->m_newName = a->GetName();
    r->m_newItem = a->GetKeysText();
  }
  if (b) {
    r->m_oldName = b->GetName();
    r->m_oldItem = b->GetKeysText();
  }
  r->m_tableName = tableName;
  r->m_tableLogicalName = tableLogicalName;
  // For an index the snapshots are copied from the names and key texts of this record, so these
  // calls must come after those are set and before a name change clears them.
  r->FillSnapshot(1, nullptr, nullptr, 0);
  r->FillSnapshot(2, nullptr, nullptr, 0);
  // A name change reads as one; its snapshots keep the key texts.
  if (mode == 2) {
    r->m_newItem.clear();
    r->m_oldItem.clear();
  }
  Add(std::move(r));
}

// ------------------------------------------------------------ snapshots

void CZVRKHistoryData::FillSnapshot(int side, const CZWkTable* w, const CZWkAttrLink* x, int dbKind) {
  const bool old = side == 1;
  // Started even when no branch below applies, so a side without a table or column still gets its
  // snapshot.
  CZInputHistData& s = StartSnapshot(old);
  if (m_kind == kHistoryTable && w) {
    s.m_item = w->GetPhysicalName();
    s.m_itemLogicalName = w->GetLogicalName();
  } else if (m_kind == kHistoryColumn && x && x->attr) {
    s.m_item = x->attr->GetPhysicalName();
    s.m_itemLogicalName = x->attr->GetLogicalName();
    s.m_remarks.clear();
    s.m_typeSize = x->attr->GetTypeSizeText(dbKind);
    // Only the value 1 sets the mark; any other leaves it empty.
    s.m_notNullMark = x->attr->GetNotNull() == 1 ? "●" : "";
    s.m_primaryKeyMark = x->attr->GetPrimaryKey() == 1 ? "●" : "";
  } else if (m_kind == kHistoryIndex) {
    // Taken from the record itself, which is why index records pass neither a table nor a column.
    s.m_item = old ? m_oldName : m_newName;
    s.m_detail = old ? m_oldItem : m_newItem;
  }
}
