// The table check and the dictionary edits of the table list.
#include <unordered_map>

#include "model/column_entry_index.h"
#include "model/file_utilities.h"
#include "model/search_results.h"
#include "model/sql_scripts.h"
#include "model/table_definitions.h"
#include "model/table_search.h"
#include "platform/cp932.h"
#include "platform/files.h"

int CZVRKTable::CheckTable(const std::string& projectFolder, std::string* reason) {
  if (physicalName_.empty()) {
    physicalNameError_ = 1;
    return 0;
  }
  physicalNameError_ = 0;
  if (!EnsureDetails(projectFolder)) {
    if (reason) *reason = kUnreadDefinition;
    return 0;
  }
  if (!CheckDefinition(reason)) return 0;
  // The checked copy is what a fixed version takes; a table whose copy
  // could not be written has not passed.
  std::string checked = files::Join(files::Join(projectFolder, kWorkFolder), kCheckedFolder);
  CZFileUtil::EnsureFolder(checked);
  CZUtil::ClearFailures();
  if (!SerializeTableDef(Archive::kStore, checked)) {
    if (reason) *reason = CZUtil::FileFailureText(kUnwrittenCheckedCopy);
    return 0;
  }
  return 1;
}

int CZVRKTable::CheckDefinition(std::string* reason) {
  if (!CheckAttrs()) return 0;
  // The marks of the columns show what they fail; what the SQL output
  // would refuse besides is told in words.
  std::string why = sqlscript::RefusalReason(*this);
  if (why.empty()) return 1;
  if (reason) *reason = why;
  return 0;
}

int CZVRKTable::CheckAttrs() {
  physicalNameError_ = physicalName_.empty() ? 1 : 0;
  int ok = physicalNameError_ == 0 ? 1 : 0;
  for (auto& a : attrs_)
    if (!a->Check()) ok = 0;
  if (!CheckIdx()) ok = 0;
  return ok;
}

int CZVRKTableList::CheckAll(const std::string& projectFolder, std::vector<std::string>& failed) {
  failed.clear();
  int ok = 1;
  // The checked copies are synced together at the end.
  files::WriteBatch batch;
  std::vector<char> passed;
  for (auto& t : tables_) {
    std::string why;
    passed.push_back(static_cast<char>(t->CheckTable(projectFolder, &why)));
    if (!passed.back()) {
      failed.push_back(why.empty() ? t->GetLogicalName() : t->GetLogicalName() + "：" + why);
      ok = 0;
    }
  }
  if (!batch.Commit()) {
    // Which copies reached the disk is unknown: none counts as checked.
    for (size_t i = 0; i < tables_.size(); ++i) {
      if (passed[i]) failed.push_back(tables_[i]->GetLogicalName());
    }
    ok = 0;
  }
  return ok;
}

int CZVRKTableList::FindAttrs(const CZAttrKey& key, CZResultTableList& results) {
  for (auto& t : tables_)
    for (const auto& a : t->attrs_)
      if (a->MatchKey(key)) results.AddResult(t.get(), a.get());
  return GetSize();
}

namespace {

// The distinct entries of each kind among the columns that carry the name
// being written, taken before the write changes anything: 0, 1 or 2 for
// several, with the one entry when there is one.
struct NameCarriers {
  int basics = 0, titles = 0, types = 0;
  CZAttrBasic* basic = nullptr;
  CZAttrTitle* title = nullptr;
  CZAttrType* type = nullptr;

  static int Capped(size_t n) { return n > 1 ? 2 : static_cast<int>(n); }
};

}  // namespace

CZColumnEntryIndex* CZVRKTableList::EditIndex() {
  if (editBatches_ == 0) return nullptr;
  if (!editIndex_) {
    std::vector<CZTableAttr*> columns;
    for (auto& t : tables_)
      for (auto& a : t->attrs_) columns.push_back(a.get());
    editIndex_ = std::make_unique<CZColumnEntryIndex>(std::move(columns));
    addedColumns_.clear();  // in it already
  }
  for (auto [column, table] : addedColumns_) editIndex_->Insert(column, table);
  addedColumns_.clear();
  return editIndex_.get();
}

void CZVRKTableList::ColumnsChanged() {
  editIndex_.reset();
  addedColumns_.clear();
}

void CZVRKTableList::ColumnAdded(CZVRKTable* table, CZTableAttr* column) {
  if (editIndex_) addedColumns_.emplace_back(column, table);
}

CZVRKTableList::AttrEditBatch::AttrEditBatch(CZVRKTableList* list) : list_(list) {
  if (list_) ++list_->editBatches_;
}

CZVRKTableList::AttrEditBatch::~AttrEditBatch() {
  if (list_ && --list_->editBatches_ == 0) list_->ColumnsChanged();
}

template <class Change>
void CZVRKTableList::ChangeColumn(CZTableAttr* attr, Change change) {
  CZColumnEntryIndex* index = EditIndex();
  const bool indexed = index && index->Covers(attr);
  if (indexed) index->Remove(attr);
  change();
  if (indexed) index->Add(attr);
}

template <class Entry>
void CZVRKTableList::RenameEntry(CZTableAttr* attr, Entry* entry, const std::string& name) {
  CZColumnEntryIndex* index = EditIndex();
  const int users = index ? index->CountUsers(entry) : 0;
  if (users == 0) {
    entry->SetName(name);
  } else if (users == 1 && index->Covers(attr)) {
    // An entry that is not shared has the edited column as its one user.
    ChangeColumn(attr, [&] { entry->SetName(name); });
  } else {
    // A flag that said "not shared" of an entry with several users: every
    // one of them changes its name, which the index cannot follow column
    // by column; it is made again when next needed.
    entry->SetName(name);
    ColumnsChanged();
  }
}

CZAttrType* CZVRKTableList::FindTypeOfNames(const std::string& physical, const std::string& logical,
                                            const CZTableAttr* attr, bool attrCarriedName) {
  // The same answer as CZResultTableList::FindTypeByNames over the columns
  // that carried the name, from the index.
  CZColumnEntryIndex* index = EditIndex();
  if (!index || (physical.empty() && logical.empty())) return nullptr;
  const CZColumnEntryIndex::PairGroup* pair = index->ByNames(physical, logical);
  if (pair == nullptr) return nullptr;
  // The columns that carried the name before the write are what counts;
  // the edited column may have come to carry it since.
  const bool attrJoined = !attrCarriedName && index->Covers(attr) && attr->GetPhysicalName() == physical &&
                          attr->GetLogicalName() == logical;
  const CZAttrType* leftOut = attrJoined ? attr->GetAttrType() : nullptr;
  const int withoutType = pair->withoutType - (attrJoined && leftOut == nullptr ? 1 : 0);
  CZAttrType* one = nullptr;
  bool several = false;
  pair->types.ForEach([&](CZAttrType* type, int columns) {
    if (columns - (type == leftOut ? 1 : 0) <= 0) return true;
    several = one != nullptr;
    one = type;
    return !several;
  });
  if (several) return nullptr;
  if (one == nullptr || withoutType == 0) return one;
  // Columns without a type as well: which one comes first in the list
  // decides, so ask the columns in order as a search would.
  CZAttrType* found = nullptr;
  for (const auto& t : tables_) {
    for (const auto& a : t->attrs_) {
      if (a.get() == attr && !attrCarriedName) continue;
      if (a->GetPhysicalName() != physical || a->GetLogicalName() != logical) continue;
      CZAttrType* type = a->GetAttrType();
      if (found == nullptr) found = type;
      else if (type != found) return nullptr;
    }
  }
  return found;
}

int CZVRKTableList::ApplyAttrEdit(int field, const std::string& text, int dbKind, CZTableAttr* attr,
                                  CZResultTableList& results) {
  if (attr == nullptr) return -1;
  CZAttrKey key;
  CZAttrBasic* oldBasic = attr->GetAttrBasic();
  CZAttrTitle* oldTitle = attr->GetAttrTitle();
  CZAttrType* oldType = attr->GetAttrType();
  switch (field) {
    case kColPhysicalName:
      key.kind = CZAttrKey::kPhysical;
      key.physicalName = text;
      break;
    case kColLogicalName:
      key.kind = CZAttrKey::kLogical;
      key.logicalName = text;
      break;
    case kColType:
    case kColSize:
      key.kind = CZAttrKey::kType;
      key.typeName = text;
      key.size = text;
      break;
    case kColRemarks:
      attr->SetRemarks(text);
      return -1;
    default:
      return -1;
  }

  // The columns that already carry the name: from the edit index while a
  // batch is open, else from a search over every column.
  NameCarriers carriers;
  bool fromIndex = false, attrCarriedName = false;
  if ((field == kColPhysicalName || field == kColLogicalName) && !text.empty()) {
    if (CZColumnEntryIndex* index = EditIndex()) {
      fromIndex = true;
      const CZColumnEntryIndex::NameGroup* group =
          field == kColPhysicalName ? index->ByPhysicalName(text) : index->ByLogicalName(text);
      if (group) {
        carriers = {group->basics.Count(), group->titles.Count(), group->types.Count(),
                    group->basics.One(),   group->titles.One(),   group->types.One()};
      }
      attrCarriedName = (field == kColPhysicalName ? attr->GetPhysicalName() : attr->GetLogicalName()) == text;
    } else {
      FindAttrs(key, results);
      carriers = {NameCarriers::Capped(results.GetBasicList().size()),
                  NameCarriers::Capped(results.GetTitleList().size()),
                  NameCarriers::Capped(results.GetTypeList().size()),
                  results.GetBasicAt(0),
                  results.GetTitleAt(0),
                  results.GetTypeAt(0)};
    }
  }

  // Fill the column's other empty fields from the columns of that name.
  if (attr->GetPhysicalName().empty() && carriers.basics == 1) {
    ChangeColumn(attr, [&] { attr->SetAttrBasic(carriers.basic); });
    UpdateBasicShared(carriers.basic);
  }
  if (attr->GetLogicalName().empty() && carriers.titles == 1) {
    ChangeColumn(attr, [&] { attr->SetAttrTitle(carriers.title); });
    UpdateTitleShared(carriers.title);
  }
  if (attr->GetTypeCode() < 0 && attr->GetSize().empty()) {
    CZAttrType* type = nullptr;
    if (carriers.types == 1) {
      type = carriers.type;
    } else {
      std::string physical = field == kColPhysicalName ? text : attr->GetPhysicalName();
      std::string logical = field == kColLogicalName ? text : attr->GetLogicalName();
      type = fromIndex ? FindTypeOfNames(physical, logical, attr, attrCarriedName)
                       : results.FindTypeByNames(physical, logical);
    }
    if (type != nullptr) {
      ChangeColumn(attr, [&] { attr->SetAttrType(type); });
      UpdateTypeShared(type);
    }
  }

  // Write the edit; a shared entry is never changed in place.
  switch (field) {
    case kColPhysicalName: {
      CZAttrBasic* entry = attr->GetAttrBasic();
      if (carriers.basics == 1) {
        ChangeColumn(attr, [&] { attr->SetAttrBasic(carriers.basic); });
      } else if (entry == nullptr || entry->GetShared() == 1) {
        CZAttrBasic* fresh = basics_.AddAttr(nullptr);
        fresh->SetName(text);
        ChangeColumn(attr, [&] { attr->SetAttrBasic(fresh); });
      } else {
        RenameEntry(attr, entry, text);
      }
      UpdateBasicShared(attr->GetAttrBasic());
      break;
    }
    case kColLogicalName: {
      CZAttrTitle* entry = attr->GetAttrTitle();
      if (carriers.titles == 1) {
        ChangeColumn(attr, [&] { attr->SetAttrTitle(carriers.title); });
      } else if (entry == nullptr || entry->GetShared() == 1) {
        CZAttrTitle* fresh = titles_.AddTitle(nullptr);
        fresh->SetName(text);
        ChangeColumn(attr, [&] { attr->SetAttrTitle(fresh); });
      } else {
        RenameEntry(attr, entry, text);
      }
      UpdateTitleShared(attr->GetAttrTitle());
      break;
    }
    case kColType: {
      CZAttrType* entry = attr->GetAttrType();
      if (entry == nullptr || (entry->GetShared() == 1 && attr->GetTypeName(dbKind) != text)) {
        std::string size = attr->GetSize();
        CZAttrType* fresh = types_.AddType(nullptr);
        fresh->SetSize(size);
        ChangeColumn(attr, [&] { attr->SetAttrType(fresh); });
      }
      attr->SetTypeName(dbKind, text);
      UpdateTypeShared(attr->GetAttrType());
      break;
    }
    case kColSize: {
      CZAttrType* entry = attr->GetAttrType();
      if (entry == nullptr || (entry->GetShared() == 1 && attr->GetSize() != text)) {
        int code = attr->GetTypeCode();
        CZAttrType* fresh = types_.AddType(nullptr);
        fresh->SetTypeCode(code);
        ChangeColumn(attr, [&] { attr->SetAttrType(fresh); });
      }
      attr->SetSize(text);
      UpdateTypeShared(attr->GetAttrType());
      break;
    }
    default:
      break;
  }
  // Every entry the column left, by the edit or by the filling, has lost a
  // user; one that was not shared stays so without a count (a pasted row
  // leaves its blank entries).
  auto left = [](auto* old, auto* now) { return old != now && old && old->GetShared() == 1; };
  if (left(oldBasic, attr->GetAttrBasic())) UpdateBasicShared(oldBasic);
  if (left(oldTitle, attr->GetAttrTitle())) UpdateTitleShared(oldTitle);
  if (left(oldType, attr->GetAttrType())) UpdateTypeShared(oldType);
  return 0;
}

void CZVRKTableList::FindNameEntries(int field, const std::string& name, CZResultTableList& results) {
  if (name.empty() || (field != kColPhysicalName && field != kColLogicalName)) return;
  if (CZColumnEntryIndex* index = EditIndex()) {
    const CZColumnEntryIndex::NameGroup* group =
        field == kColPhysicalName ? index->ByPhysicalName(name) : index->ByLogicalName(name);
    if (group == nullptr) return;
    if (group->basics.Count() < 2 && group->titles.Count() < 2 && group->types.Count() < 2) {
      results.AddEntries(group->basics.One(), group->titles.One(), group->types.One());
      return;
    }
  }
  CZAttrKey key;
  key.kind = field == kColPhysicalName ? CZAttrKey::kPhysical : CZAttrKey::kLogical;
  (field == kColPhysicalName ? key.physicalName : key.logicalName) = name;
  FindAttrs(key, results);
}

int CZVRKTableList::IsDuplicateColumnName(const CZVRKTable& table, const CZTableAttr* attr, int field,
                                          const std::string& text) {
  CZColumnEntryIndex* index = EditIndex();
  if (!index || table.owner_ != this) return tablesearch::IsDuplicateColumnName(table, attr, field, text);
  const std::string name = cp932::Trim(text);
  if (name.empty() || (field != kColPhysicalName && field != kColLogicalName)) return 0;
  const bool logical = field == kColLogicalName;
  const int carriers = index->CountInTable(
      &table,
      [&table] {
        std::vector<CZTableAttr*> columns;
        for (const auto& a : table.attrs_) columns.push_back(a.get());
        return columns;
      },
      logical, name);
  // The column itself counts among them when it carries the name.
  const bool own = attr && index->Covers(attr) && (logical ? attr->GetLogicalName() : attr->GetPhysicalName()) == name;
  return carriers - (own ? 1 : 0) > 0 ? 1 : 0;
}

int CZVRKTableList::CountBasicUsers(const CZAttrBasic* entry) const {
  int n = 0;
  for (const auto& t : tables_)
    for (int i = 0; i < t->GetAttrSize(); ++i)
      if (t->GetAttrAt(i)->GetAttrBasic() == entry) ++n;
  return n;
}

int CZVRKTableList::CountTitleUsers(const CZAttrTitle* entry) const {
  int n = 0;
  for (const auto& t : tables_)
    for (int i = 0; i < t->GetAttrSize(); ++i)
      if (t->GetAttrAt(i)->GetAttrTitle() == entry) ++n;
  return n;
}

int CZVRKTableList::CountTypeUsers(const CZAttrType* entry) const {
  int n = 0;
  for (const auto& t : tables_)
    for (int i = 0; i < t->GetAttrSize(); ++i)
      if (t->GetAttrAt(i)->GetAttrType() == entry) ++n;
  return n;
}

template <typename Uses>
bool CZVRKTableList::HasSeveralUsers(Uses uses) const {
  // An entry many columns share is told from its first two users, not
  // from a count over the whole project.
  int n = 0;
  for (const auto& t : tables_)
    for (const auto& a : t->attrs_)
      if (uses(*a) && ++n > 1) return true;
  return false;
}

template <class Entry, class Uses>
void CZVRKTableList::UpdateShared(Entry* entry, Uses uses) {
  if (!entry) return;
  // While a batch is open the index knows the users without a scan.
  if (CZColumnEntryIndex* index = EditIndex()) {
    entry->SetShared(index->CountUsers(entry) > 1 ? 1 : 0);
    return;
  }
  entry->SetShared(HasSeveralUsers(uses) ? 1 : 0);
}

void CZVRKTableList::UpdateBasicShared(CZAttrBasic* entry) {
  UpdateShared(entry, [entry](const CZTableAttr& a) { return a.GetAttrBasic() == entry; });
}

void CZVRKTableList::UpdateTitleShared(CZAttrTitle* entry) {
  UpdateShared(entry, [entry](const CZTableAttr& a) { return a.GetAttrTitle() == entry; });
}

void CZVRKTableList::UpdateTypeShared(CZAttrType* entry) {
  UpdateShared(entry, [entry](const CZTableAttr& a) { return a.GetAttrType() == entry; });
}

template <class ForEachEntry>
void CZVRKTableList::RecountShared(ForEachEntry forEachEntry) {
  // The entries count their users first, in one pass over the columns:
  // kNone, then up to kTwo, which is all the mark needs. The counts lie
  // below every real mark, so an entry that is not being counted keeps its
  // mark, and an entry handed over twice is marked once.
  constexpr int kNone = -10, kTwo = kNone + 2;
  auto counting = [](const auto* entry) { return entry->GetShared() >= kNone && entry->GetShared() <= kTwo; };
  forEachEntry([](auto* entry) { entry->SetShared(kNone); });
  auto count = [&](auto* entry) {
    if (entry && counting(entry) && entry->GetShared() < kTwo) entry->SetShared(entry->GetShared() + 1);
  };
  for (const auto& t : tables_) {
    for (const auto& a : t->attrs_) {
      count(a->GetAttrBasic());
      count(a->GetAttrTitle());
      count(a->GetAttrType());
    }
  }
  forEachEntry([&](auto* entry) {
    if (counting(entry)) entry->SetShared(entry->GetShared() == kTwo ? 1 : 0);
  });
}

void CZVRKTableList::UpdateSharedFlags() {
  RecountShared([this](auto f) {
    for (int i = 0; i < basics_.GetSize(); ++i) f(basics_.GetAt(i));
    for (int i = 0; i < titles_.GetSize(); ++i) f(titles_.GetAt(i));
    for (int i = 0; i < types_.GetSize(); ++i) f(types_.GetAt(i));
  });
}

void CZVRKTableList::EntrySet::AddOf(const CZTableAttr& column) {
  basics.push_back(column.GetAttrBasic());
  titles.push_back(column.GetAttrTitle());
  types.push_back(column.GetAttrType());
}

void CZVRKTableList::UpdateSharedOf(const EntrySet& entries) {
  auto forEachEntry = [&entries](auto f) {
    for (CZAttrBasic* e : entries.basics)
      if (e) f(e);
    for (CZAttrTitle* e : entries.titles)
      if (e) f(e);
    for (CZAttrType* e : entries.types)
      if (e) f(e);
  };
  // While a batch is open the index knows the users without a pass.
  if (CZColumnEntryIndex* index = EditIndex()) {
    forEachEntry([index](auto* entry) { entry->SetShared(index->CountUsers(entry) > 1 ? 1 : 0); });
    return;
  }
  RecountShared(forEachEntry);
}

void CZVRKTableList::LinkColumns(const std::vector<CZTableAttr*>& columns, CZAttrBasic* basic, CZAttrTitle* title,
                                 CZAttrType* type) {
  // The entries linked and every entry a column leaves.
  EntrySet entries{{basic}, {title}, {type}};
  for (CZTableAttr* attr : columns) {
    if (attr == nullptr) continue;
    entries.AddOf(*attr);
    ChangeColumn(attr, [&] {
      if (basic) attr->SetAttrBasic(basic);
      if (title) attr->SetAttrTitle(title);
      if (type) attr->SetAttrType(type);
    });
  }
  UpdateSharedOf(entries);
}

void CZVRKTableList::LinkDuplicates() {
  basics_.LinkDuplicates();
  titles_.LinkDuplicates();
  types_.LinkDuplicates();
}

int CZVRKTableList::UseCanonicalEntries() {
  // The columns' entries change here without an edit index knowing.
  ColumnsChanged();
  for (auto& t : tables_) {
    for (int i = 0; i < t->GetAttrSize(); ++i) {
      CZTableAttr* a = t->GetAttrAt(i);
      if (a->GetAttrBasic() && a->GetAttrBasic()->GetDuplicateOf())
        a->SetAttrBasic(a->GetAttrBasic()->GetDuplicateOf());
      if (a->GetAttrTitle() && a->GetAttrTitle()->GetDuplicateOf())
        a->SetAttrTitle(a->GetAttrTitle()->GetDuplicateOf());
      if (a->GetAttrType() && a->GetAttrType()->GetDuplicateOf())
        a->SetAttrType(a->GetAttrType()->GetDuplicateOf());
    }
  }
  return GetSize();
}
