/*
 * Loads the table definitions of one side of a comparison and matches columns and indexes by
 * content, not by position. LoadFromFolder fills list_ and then wraps its tables in CZWkTable
 * objects that point into it, so the wrappers must not outlive list_. Indexes are copied into a
 * CZWkIndexList; MatchKeys pairs equal ones of two sides, and RemoveMatched leaves those without a
 * partner.
 */
#include "history/work_tables.h"

#include "model/working_files.h"
#include "platform/archive.h"
#include "platform/files.h"

// ------------------------------------------------------------ columns

int CZWkAttrLink::Compare(const CZWkAttrLink& other) const {
  // A link without a column equals nothing. Otherwise each equal property sets its bit: two
  // columns that differ only in size give every bit except kCmpSize.
  if (!attr || !other.attr) return 0;
  const CZTableAttr& a = *attr;
  const CZTableAttr& b = *other.attr;
  int bits = 0;
  if (a.GetPhysicalName() == b.GetPhysicalName()) bits |= kCmpPhysicalName;
  if (a.GetTypeCode() == b.GetTypeCode()) bits |= kCmpTypeCode;
  if (a.GetSize() == b.GetSize()) bits |= kCmpSize;
  if (a.GetNotNull() == b.GetNotNull()) bits |= kCmpNotNull;
  if (a.GetPrimaryKey() == b.GetPrimaryKey()) bits |= kCmpPrimaryKey;
  if (a.GetLogicalName() == b.GetLogicalName()) bits |= kCmpLogicalName;
  return bits;
}

// ------------------------------------------------------------ tables

CZWkTable::CZWkTable(CZVRKTable* t, int s) : table(t), side(s) {
  if (!table) return;
  // The links point at the table's columns, so the definition must be read before the table is
  // wrapped.
  links_.resize(static_cast<size_t>(table->GetAttrSize()));
  for (int i = 0; i < table->GetAttrSize(); ++i) links_[static_cast<size_t>(i)].attr = table->GetAttrAt(i);
}

void CZWkTable::ClearMasks() {
  for (CZWkAttrLink& l : links_) l.mask = 0;
}

// Gives 1 when no column of either table is left without an equal one. Only the properties in bits
// count, the order of columns plays no part, and two tables without columns match. The masks are
// scratch space, cleared before and after.
int CZWkTable::MatchAllColumns(CZWkTable& other, int bits) {
  ClearMasks();
  other.ClearMasks();
  // One column claims every still unclaimed equal column of the other.
  for (CZWkAttrLink& x : links_) {
    for (CZWkAttrLink& y : other.links_) {
      if (y.mask == 0 && (x.Compare(y) & bits) == bits) {
        x.mask = bits;
        y.mask = bits;
      }
    }
  }
  int result = 1;
  for (const CZWkAttrLink& l : links_)
    if (l.mask != bits) result = 0;
  for (const CZWkAttrLink& l : other.links_)
    if (l.mask != bits) result = 0;
  ClearMasks();
  other.ClearMasks();
  return result;
}

std::string CZWkTable::GetPhysicalName() const { return table ? table->GetPhysicalName() : std::string(); }

std::string CZWkTable::GetLogicalName() const { return table ? table->GetLogicalName() : std::string(); }

int CZWkTblList::LoadFromFolder(int side, const std::string& folder, std::vector<std::string>* unread) {
  // The wrappers point into list_, so they go first.
  tables_.clear();
  list_.RemoveTable(nullptr);
  if (!list_.SerializeTableList(Archive::kLoad, folder)) {
    list_.RemoveTable(nullptr);
    return 0;
  }
  // The side's dictionaries, when they can be read, give each column its
  // entries by id, as when the project is opened; without them every
  // column is compared as its definition file holds it.
  CZAttrBasicList& basics = *list_.GetAttrBasicList();
  CZAttrTitleList& titles = *list_.GetAttrTitleList();
  CZAttrTypeList& types = *list_.GetAttrTypeList();
  const bool dictionaries =
      workfile::Exchange(Archive::kLoad, files::Join(folder, kAttrBasicFile), "ATTR_BASIC_LIST",
                         [&](Archive& ar) { return basics.SerializeRecord(ar); }) &&
      workfile::Exchange(Archive::kLoad, files::Join(folder, kAttrTitleFile), "ATTR_TITLE_LIST",
                         [&](Archive& ar) { return titles.SerializeRecord(ar); }) &&
      workfile::Exchange(Archive::kLoad, files::Join(folder, kAttrTypeFile), "ATTR_GROUP_LIST",
                         [&](Archive& ar) { return types.SerializeRecord(ar); });
  // The chain above stops at the first dictionary that fails. Those already read are dropped as
  // well, so columns are not joined to only some of them.
  if (!dictionaries) {
    basics.RemoveAttr(nullptr);
    titles.RemoveTitle(nullptr);
    types.RemoveType(nullptr);
  }
  // A table whose file is missing or unreadable is compared without columns.
  for (int i = 0; i < list_.GetSize(); ++i) {
    CZVRKTable* t = list_.GetAt(i);
    if (!t->SerializeTableDef(Archive::kLoad, folder)) {
      // Only a table that reports an incomplete read is named to the caller; other failures do not
      // make the entry. Either way, columns and indexes read in part are removed.
      if (unread && t->IsReadIncomplete()) unread->push_back(files::Join(folder, t->GetFileName()));
      t->RemoveAttr(nullptr);
      t->GetIdxTableList().RemoveAll();
    }
  }
  // Sorted before wrapping, because tables_ takes over the order list_ has at this point.
  list_.SortBySortNo();
  tables_.reserve(static_cast<size_t>(list_.GetSize()));
  for (int i = 0; i < list_.GetSize(); ++i) tables_.push_back(std::make_unique<CZWkTable>(list_.GetAt(i), side));
  return 1;
}

// ------------------------------------------------------------ indexes

std::string CZWkIdxTblKey::GetKeyName() const { return attr ? attr->GetPhysicalName() : attrName; }

// The copy still refers to the source's columns through attr. GetKeyName prefers that column's
// physical name and uses the stored key name when there is no link.
void CZWkIndex::CopyFrom(const CZIdxTable& index) {
  name_ = index.GetName();
  note_ = index.GetNote();
  keys_.clear();
  for (int i = 0; i < index.GetKeySize(); ++i) {
    const CZIdxTblKey* k = index.GetKeyAt(i);
    CZWkIdxTblKey key;
    key.attrNo = k->GetAttrNo();
    key.attr = k->GetAttr();
    key.attrName = k->GetKeyName();
    keys_.push_back(key);
  }
}

// Pairs keys by name in any order, so A,B matches B,A. Equal sizes and one unclaimed partner per
// key make the pairing one to one: A,A does not match A,B. Two indexes without keys match.
int CZWkIndex::MatchKeys(CZWkIndex& other) {
  if (other.matched || keys_.size() != other.keys_.size()) return 0;
  for (CZWkIdxTblKey& k : keys_) k.matched = 0, k.partner = nullptr;
  for (CZWkIdxTblKey& k : other.keys_) k.matched = 0, k.partner = nullptr;
  for (CZWkIdxTblKey& k : keys_) {
    const std::string name = k.GetKeyName();
    CZWkIdxTblKey* found = nullptr;
    for (CZWkIdxTblKey& o : other.keys_) {
      if (!o.matched && o.GetKeyName() == name) {
        found = &o;
        break;
      }
    }
    // Marks set on earlier keys may remain, but neither index is marked as matched here, and the
    // next attempt that gets past the size check clears the keys first.
    if (!found) return 0;
    k.matched = found->matched = 1;
    k.partner = found;
    found->partner = &k;
  }
  matched = other.matched = 1;
  partner = &other;
  other.partner = this;
  return 1;
}

// Joins the names in key order: A and B give A,B, and no keys give an empty text.
std::string CZWkIndex::GetKeysText() const {
  std::string text;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (i) text += ",";
    text += keys_[i].GetKeyName();
  }
  return text;
}

// Each index is allocated by itself, so partner pointers to it stay valid while items_ grows or
// other entries are erased.
void CZWkIndexList::CopyFrom(const CZIdxTableList& list) {
  items_.clear();
  for (int i = 0; i < list.GetSize(); ++i) {
    auto copy = std::make_unique<CZWkIndex>();
    copy->CopyFrom(*list.GetAt(i));
    items_.push_back(std::move(copy));
  }
}

void CZWkIndexList::RemoveIndex(CZWkIndex* index) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->get() == index) {
      // erase invalidates the iterator, so the search must end here.
      items_.erase(it);
      return;
    }
  }
}

// Goes from the back so that an erase moves only entries already visited: three items are visited
// as 2, 1, 0. A partner pointer to a removed index is no longer valid, so pairs must be used
// before this call.
void CZWkIndexList::RemoveMatched() {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i]->matched) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}
