/*
 * Edits, checks and serializes the columns and indexes of a table. A column passes its names, type
 * and size on to the dictionary entries it points to, so columns linked to one entry see the same
 * values. An index owns its keys; a key points to a column and also holds that column's number and
 * name as a snapshot, which is what gets written. After reading, keys stay unlinked until the
 * owning table links them by number. RefreshKeys must follow a renumbering or renaming before
 * indexes are written or compared. Record functions give 0 for a version they do not know, while a
 * file cut short throws ArchiveError.
 */
#include "model/table_columns.h"

#include <algorithm>
#include <utility>

#include "model/file_utilities.h"
#include "platform/cp932.h"

// ----------------------------------------------------------------- CZTableAttr

void CZTableAttr::Init(CZAttrBasic* basic, CZAttrTitle* title, CZAttrType* type) {
  // The column id is left alone here; the table sets it right after this call.
  alwaysShown_ = 0;
  // A high number sorts a new column behind the lower ones until the table renumbers its columns
  // from 1.
  no_ = 999;
  notNull_ = 0;
  primaryKey_ = 0;
  remarks_.clear();
  note_.clear();
  checkFlags_.clear();
  basic_ = basic;
  title_ = title;
  type_ = type;
  basicId_ = basic ? basic->GetId() : 0;
  titleId_ = title ? title->GetId() : 0;
  typeId_ = type ? type->GetId() : 0;
}

// The entries are linked, not duplicated: a later SetPhysicalName on either column changes the
// name both show. The id is taken over too, replacing the one the table gave the new column.
void CZTableAttr::CopyFrom(const CZTableAttr& other) {
  id_ = other.id_;
  alwaysShown_ = other.alwaysShown_;
  no_ = other.no_;
  basicId_ = other.basicId_;
  titleId_ = other.titleId_;
  typeId_ = other.typeId_;
  notNull_ = other.notNull_;
  primaryKey_ = other.primaryKey_;
  remarks_ = other.remarks_;
  note_ = other.note_;
  checkFlags_ = other.checkFlags_;
  basic_ = other.basic_;
  title_ = other.title_;
  type_ = other.type_;
}

// A null entry unlinks the column but keeps the last id, which GetBasicId then falls back on. Init
// differs: it sets the id to 0 for a null entry. The title and type setters work the same way.
void CZTableAttr::SetAttrBasic(CZAttrBasic* entry) {
  basic_ = entry;
  if (entry) basicId_ = entry->GetId();
}

void CZTableAttr::SetAttrTitle(CZAttrTitle* entry) {
  title_ = entry;
  if (entry) titleId_ = entry->GetId();
}

void CZTableAttr::SetAttrType(CZAttrType* entry) {
  type_ = entry;
  if (entry) typeId_ = entry->GetId();
}

std::string CZTableAttr::GetPhysicalName() const { return basic_ ? basic_->GetName() : std::string(); }

std::string CZTableAttr::GetLogicalName() const { return title_ ? title_->GetName() : std::string(); }

// The name is written into the linked entry, so it changes for the other columns that use that
// entry as well.
int CZTableAttr::SetPhysicalName(const std::string& name) {
  if (!basic_) return 0;
  basic_->SetName(name);
  return 1;
}

int CZTableAttr::SetLogicalName(const std::string& name) {
  if (!title_) return 0;
  title_->SetName(name);
  return 1;
}

std::string CZTableAttr::GetSize() const { return type_ ? type_->GetSize() : std::string(); }

int CZTableAttr::SetSize(const std::string& size) {
  if (!type_) return 0;
  type_->SetSize(size);
  return 1;
}

// Without a type entry the code is -1, which CheckTypeSize reports as a type error through its
// default case.
int CZTableAttr::GetTypeCode() const { return type_ ? type_->GetTypeCode() : -1; }

int CZTableAttr::SetTypeCode(int code) {
  if (!type_) return 0;
  type_->SetTypeCode(code);
  return 1;
}

std::string CZTableAttr::GetTypeName(int dbKind) const {
  return type_ ? type_->GetTypeName(dbKind) : std::string();
}

int CZTableAttr::SetTypeName(int dbKind, const std::string& name) {
  if (!type_) return 0;
  type_->SetTypeName(dbKind, name);
  return 1;
}

// A type name "NUMBER" with size "10" gives "NUMBER(10)"; with an empty size the brackets are left
// out.
std::string CZTableAttr::GetTypeSizeText(int dbKind) const {
  std::string text = GetTypeName(dbKind);
  std::string size = GetSize();
  if (!size.empty()) text += "(" + size + ")";
  return text;
}

std::string CZTableAttr::GetConstraintText() const { return FormatConstraintText(notNull_, primaryKey_); }

// A flag counts as set when it is exactly 1. (1, 1) gives "( Not Null, Primary Key )", and (0, 1)
// gives "( Primary Key )".
std::string CZTableAttr::FormatConstraintText(int notNull, int primaryKey) {
  std::string text;
  if (notNull == 1) text += "Not Null";
  if (primaryKey == 1) {
    if (!text.empty()) text += ", ";
    text += "Primary Key";
  }
  if (text.empty()) return "( なし )";
  return "( " + text + " )";
}

// The three flag columns (always shown, not null, primary key) have no text and fall to the
// default, as do unknown codes.
std::string CZTableAttr::GetCellText(int field, int dbKind) const {
  switch (field) {
    case kColNo: return cp932::Format("%d", no_);
    case kColPhysicalName: return GetPhysicalName();
    case kColLogicalName: return GetLogicalName();
    case kColType: return GetTypeName(dbKind);
    case kColSize: return GetSize();
    case kColRemarks: return remarks_;
    default: return std::string();
  }
}

// Gives one character for each result, '1' meaning an error; Check relies on that length to keep
// its positions. Code 1 without a size gives "0" and "1", code 5 with a size gives the same, and
// code -1 without a size gives "1" and "1".
void CZTableAttr::CheckTypeSize(std::string& typeFlag, std::string& sizeFlag) const {
  bool hasSize = !GetSize().empty();
  char typeChar = '0';
  char sizeChar = '0';
  switch (GetTypeCode()) {
    case 1: case 2: case 13:  // a size is required
      sizeChar = hasSize ? '0' : '1';
      break;
    case 3: case 4: case 6: case 11: case 12:  // a size is optional
      break;
    case 5: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 30:
      sizeChar = hasSize ? '1' : '0';  // no size allowed
      break;
    default:  // no type, or one that is not an Oracle type
      typeChar = '1';
      sizeChar = hasSize ? '0' : '1';
      break;
  }
  typeFlag.assign(1, typeChar);
  sizeFlag.assign(1, sizeChar);
}

// The position of a flag is the ColumnField code of the cell it belongs to: 2 is the physical
// name, 4 the type, 5 the size. The other six stay "0". A column without entries gets "001011000"
// and the result 0.
int CZTableAttr::Check() {
  std::string typeFlag, sizeFlag;
  CheckTypeSize(typeFlag, sizeFlag);
  std::string flags = "00";
  flags += GetPhysicalName().empty() ? "1" : "0";
  flags += "0";
  flags += typeFlag;
  flags += sizeFlag;
  flags += "000";
  checkFlags_ = flags;
  return flags.find('1') == std::string::npos ? 1 : 0;
}

// Kind -1 tries physical name, logical name and type name in turn; 1, 2 or 3 tries just that one.
// An empty search text never matches, so a key with blank fields does not find unnamed columns.
int CZTableAttr::MatchKey(const CZAttrKey& key) const {
  // The names are compared in their entries, without copies: a search
  // over every column of a project runs this once a column.
  if ((key.kind == -1 || key.kind == 1) && !key.physicalName.empty() && basic_ &&
      key.physicalName == basic_->GetName())
    return 1;
  if ((key.kind == -1 || key.kind == 2) && !key.logicalName.empty() && title_ && key.logicalName == title_->GetName())
    return 1;
  // Type names are compared as given for dbKind 1, whichever kind the caller displays.
  if ((key.kind == -1 || key.kind == 3) && !key.typeName.empty() && key.typeName == GetTypeName(1))
    return 1;
  return 0;
}

// On failure the fields read so far have already been overwritten, so the caller has to drop the
// column.
int CZTableAttr::SerializeRecord(Archive& ar, CZAttrBasicList* basics, CZAttrTitleList* titles,
                                 CZAttrTypeList* types) {
  if (ar.IsStoring()) {
    basicId_ = basic_ ? basic_->GetId() : 0;
    typeId_ = type_ ? type_->GetId() : 0;
    ar.WriteI32(3);
    ar.WriteI32(alwaysShown_);
    ar.WriteI32(no_);
    ar.WriteI32(id_);
    ar.WriteI32(notNull_);
    ar.WriteI32(primaryKey_);
    ar.WriteString(remarks_);
    ar.WriteString(note_);
    ar.WriteString(checkFlags_);
    ar.WriteI32(basicId_);
    ar.WriteI32(titleId_);
    ar.WriteI32(typeId_);
    // Version number of the title body that follows. Reading parses the body when it finds 1 here.
    ar.WriteI32(1);
    if (basic_) {
      basic_->SerializeRecord(ar);
    } else {
      // A record is written even without an entry, because reading expects the three embedded
      // records at fixed places.
      CZAttrBasic blank(0);
      blank.SerializeRecord(ar);
    }
    if (title_) {
      title_->SerializeBody(ar);
    } else {
      CZAttrTitle blank(-1);
      blank.SerializeBody(ar);
    }
    if (type_) {
      type_->SerializeRecord(ar);
    } else {
      CZAttrType blank(0);
      blank.SerializeRecord(ar);
    }
    return 1;
  }

  // Version 1 has neither title id nor title record, version 2 adds both, and version 3 adds the
  // not-null flag. A read too many or too few would shift the fields after it.
  int version = ar.ReadI32();
  if (version < 1 || version > 3) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZTableAttr");
    return 0;
  }
  alwaysShown_ = ar.ReadI32();
  no_ = ar.ReadI32();
  id_ = ar.ReadI32();
  if (version == 3) notNull_ = ar.ReadI32();
  primaryKey_ = ar.ReadI32();
  remarks_ = ar.ReadString();
  note_ = ar.ReadString();
  checkFlags_ = ar.ReadString();
  basicId_ = ar.ReadI32();
  if (version >= 2) titleId_ = ar.ReadI32();
  typeId_ = ar.ReadI32();
  int titleVersion = version >= 2 ? ar.ReadI32() : 0;

  // The embedded records must be read even when the dictionaries already hold the entries, or the
  // next column would start in the wrong place. They also supply the names and type when a stored
  // id no longer fits.
  CZAttrBasic tmpBasic(0);
  CZAttrTitle tmpTitle(-1);
  CZAttrType tmpType(0);
  if (!tmpBasic.SerializeRecord(ar)) return 0;
  if (version >= 2 && titleVersion == 1) tmpTitle.SerializeBody(ar);
  if (!tmpType.SerializeRecord(ar)) return 0;

  // Physical name: the stored entry when it still carries the name, else
  // the one canonical entry of that name, else a new entry.
  CZAttrBasic* basic = basics->FindById(basicId_);
  // An id alone is not enough. If the column stored id 7 with "CODE" and entry 7 is now "NAME",
  // linking by id would rename the column, so the name decides.
  if (basic != nullptr && basic->GetName() == tmpBasic.GetName()) {
    SetAttrBasic(basic);
  } else if ((basic = basics->FindByName(tmpBasic.GetName())) != nullptr) {
    basic_ = basic;  // the stored id stays until the column is written
  } else {
    basic = basics->AddAttr(nullptr);
    basic->SetName(tmpBasic.GetName());
    SetAttrBasic(basic);
  }

  // Logical name.
  if (version >= 2) {
    CZAttrTitle* title = titles->FindById(titleId_);
    // Unlike physical names, logical names are not looked up by name: a mismatch gives the column
    // a new entry. A version 2 column with an empty name also gets its own, rather than sharing a
    // nameless one.
    bool usable = title != nullptr && title->GetName() == tmpTitle.GetName() &&
                  (version == 3 || !title->GetName().empty());
    if (!usable) {
      title = titles->AddTitle(nullptr);
      title->SetName(tmpTitle.GetName());
    }
    SetAttrTitle(title);
  } else {
    // The oldest columns kept the logical name inside the physical-name
    // record, under the physical-name entry's id.
    CZAttrTitle* title = titles->FindById(basicId_);
    CZAttrTitle* embedded = tmpBasic.GetEmbeddedTitle();
    if (title != nullptr && embedded != nullptr && !embedded->GetName().empty() &&
        title->GetName() == embedded->GetName()) {
      SetAttrTitle(title);
    } else {
      // The title is taken out of tmpBasic, a local that ends with this function, before the list
      // receives it.
      CZAttrTitle* own = tmpBasic.ReleaseEmbeddedTitle();
      if (own == nullptr) own = new CZAttrTitle(tmpBasic.GetId());
      SetAttrTitle(titles->AddTitle(own));
    }
  }

  // Type: the stored entry whatever it holds, else a new one from the
  // embedded record.
  CZAttrType* type = types->FindById(typeId_);
  // Before version 3 the not-null flag came with the type, so it is taken from the entry linked
  // below, or from the embedded record when that entry is new.
  int oldNotNull = 0;
  if (type != nullptr) {
    oldNotNull = type->GetOldNotNull();
  } else {
    type = new CZAttrType(tmpType.GetId());
    type->SetTypeCode(tmpType.GetTypeCode());
    type->SetSize(tmpType.GetSize());
    types->AddType(type);
    oldNotNull = tmpType.GetOldNotNull();
  }
  SetAttrType(type);
  if (version < 3) notNull_ = oldNotNull;
  return 1;
}

// ----------------------------------------------------------------- CZIdxTblKey

int CZIdxTblKey::SerializeRecord(Archive& ar) {
  // The column pointer is not stored. The table finds the column again by attrNo_, so the number
  // must be current when this is written.
  if (ar.IsStoring()) {
    ar.WriteI32(1);
    ar.WriteI32(attrNo_);
    ar.WriteString(attrName_);
    return 1;
  }
  if (ar.ReadI32() != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZIdxTblKey");
    return 0;
  }
  attrNo_ = ar.ReadI32();
  attrName_ = ar.ReadString();
  return 1;
}

std::string CZIdxTblKey::GetKeyName() const { return attr_ ? attr_->GetPhysicalName() : attrName_; }

// ------------------------------------------------------------------ CZIdxTable

CZIdxTable::~CZIdxTable() = default;

int CZIdxTable::SerializeRecord(Archive& ar) {
  if (ar.IsStoring()) {
    // Adding and removing keys does not touch keyCount_, so it is brought level with the vector
    // before being written.
    keyCount_ = GetKeySize();
    ar.WriteI32(2);
    ar.WriteI32(no_);
    ar.WriteString(note_);
    ar.WriteString(name_);
    ar.WriteI32(keyCount_);
    ar.WriteI32(duplicate_);
    for (auto& k : keys_)
      if (!k->SerializeRecord(ar)) return 0;
    return 1;
  }
  int version = ar.ReadI32();
  if (version != 1 && version != 2) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZIdxTable");
    return 0;
  }
  no_ = ar.ReadI32();
  note_ = ar.ReadString();
  name_ = ar.ReadString();
  keyCount_ = ar.ReadI32();
  // Version 1 records hold no duplicate flag, and reading one there would consume the first key.
  duplicate_ = version == 2 ? ar.ReadI32() : 0;
  keys_.clear();
  // A key takes at least 9 bytes: version, number and an empty name. The count is checked against
  // that before keys are built.
  ar.CheckCount(keyCount_, 4 + 4 + 1);
  for (int i = 0; i < keyCount_; ++i) {
    auto key = std::make_unique<CZIdxTblKey>();
    if (!key->SerializeRecord(ar)) return 0;
    keys_.push_back(std::move(key));
  }
  return 1;
}

// Number 2 on table "ORDERS" gives "ORDERS_2". SortIdx changes numbers without renaming, so names
// have to be rebuilt after it.
void CZIdxTable::SetIdxName(const std::string& tablePhysicalName) {
  name_ = cp932::Format("%s_%d", cp932::Trim(tablePhysicalName).c_str(), no_);
}

// A column is a key at most once here: adding it again returns the existing key. Null works alike
// and returns an existing unlinked key if there is one.
CZIdxTblKey* CZIdxTable::AddKey(CZTableAttr* attr) {
  for (auto& k : keys_)
    if (k->GetAttr() == attr) return k.get();
  auto key = std::make_unique<CZIdxTblKey>();
  if (attr) {
    key->SetAttrNo(attr->GetNo());
    key->SetAttrName(attr->GetPhysicalName());
  }
  key->SetAttr(attr);
  keys_.push_back(std::move(key));
  return keys_.back().get();
}

// The key is destroyed, so the caller's pointer to it is dead afterwards. Null empties the index.
void CZIdxTable::RemoveKeys(CZIdxTblKey* key) {
  if (key == nullptr) {
    keys_.clear();
    return;
  }
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    if (it->get() == key) {
      keys_.erase(it);
      return;
    }
  }
}

int CZIdxTable::RemoveKeyByNo(int attrNo) {
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    if ((*it)->GetAttrNo() == attrNo) {
      keys_.erase(it);
      return 1;
    }
  }
  return 0;
}

// Has to run before the column is destroyed, since the key would otherwise keep a dangling
// pointer.
int CZIdxTable::RemoveKeyByAttr(const CZTableAttr* attr) {
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    if ((*it)->GetAttr() == attr) {
      keys_.erase(it);
      return 1;
    }
  }
  return 0;
}

// The new keys stay unlinked because the source's links lead to another table's columns. They take
// the linked column's current name, by which CopyTable finds the matching column in the target.
void CZIdxTable::CopyFrom(const CZIdxTable& other) {
  no_ = other.no_;
  name_ = other.name_;
  note_ = other.note_;
  duplicate_ = other.duplicate_;
  keyCount_ = other.keyCount_;
  for (const auto& k : other.keys_) {
    auto key = std::make_unique<CZIdxTblKey>();
    key->SetAttrNo(k->GetAttrNo());
    key->SetAttrName(k->GetAttr() ? k->GetAttr()->GetPhysicalName() : k->GetAttrName());
    keys_.push_back(std::move(key));
  }
}

std::string CZIdxTable::GetKeysText() const {
  std::string text;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (i) text += ",";
    text += keys_[i]->GetKeyName();
  }
  return text;
}

// Unlinked keys keep the number and name they were read or copied with.
int CZIdxTable::RefreshKeys() {
  for (auto& k : keys_) {
    if (CZTableAttr* attr = k->GetAttr()) {
      k->SetAttrNo(attr->GetNo());
      k->SetAttrName(attr->GetPhysicalName());
    }
  }
  return 1;
}

int CZIdxTable::HasKeyNo(int attrNo) const {
  for (const auto& k : keys_)
    if (k->GetAttrNo() == attrNo) return 1;
  return 0;
}

// Order does not matter: (A, B) equals (B, A), and two indexes without keys are equal. Stored
// names are compared, so they must have been refreshed after a rename.
int CZIdxTable::IsSameKeys(const CZIdxTable& other) const {
  if (keys_.size() != other.keys_.size()) return 0;
  for (const auto& k : keys_) {
    bool found = false;
    for (const auto& o : other.keys_) {
      if (o->GetAttrName() == k->GetAttrName()) {
        found = true;
        break;
      }
    }
    if (!found) return 0;
  }
  return 1;
}

CZIdxTblKey* CZIdxTable::GetKeyAt(int i) const {
  if (i < 0 || i >= GetKeySize()) return nullptr;
  return keys_[i].get();
}

// The key must come from new and have no other owner. Unlike AddKey, this does not look for a
// duplicate.
CZIdxTblKey* CZIdxTable::AppendKey(CZIdxTblKey* key) {
  keys_.emplace_back(key);
  return key;
}

// -------------------------------------------------------------- CZIdxTableList

CZIdxTableList::~CZIdxTableList() = default;

int CZIdxTableList::SerializeRecord(Archive& ar) {
  if (ar.IsStoring()) {
    count_ = GetSize();
    ar.WriteI32(1);
    ar.WriteI32(count_);
    for (auto& idx : items_)
      if (!idx->SerializeRecord(ar)) return 0;
    return 1;
  }
  if (ar.ReadI32() != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZIdxTableList");
    return 0;
  }
  // Cleared after the version check, so an unknown version leaves the present indexes in place.
  RemoveAll();
  int count = ar.ReadI32();
  // Without this a negative count would skip the loop and pass as an empty list.
  if (count < 0) throw ArchiveError("negative count in archive");
  // The indexes are read one by one, not judged by their count first: a
  // file cut short keeps every index read whole before the cut, and drops
  // the one it cuts. version, number, note, name, key count:
  items_.reserve(std::min<size_t>(static_cast<size_t>(count), ar.Remaining() / (4 + 4 + 1 + 1 + 4)));
  for (int i = 0; i < count; ++i) {
    // The index joins the list before it is read, so both failure paths below must take it off
    // again.
    CZIdxTable* idx = AddIdx();
    int ok = 0;
    try {
      ok = idx->SerializeRecord(ar);
    } catch (const ArchiveError&) {
      items_.pop_back();
      count_ = GetSize();
      throw;
    }
    if (!ok) {
      items_.pop_back();
      count_ = GetSize();
      return 0;
    }
  }
  count_ = count;
  return 1;
}

// The index has number -1 until SetNo is called. Its pointer survives later additions, as the
// vector moves the owners and not the indexes.
CZIdxTable* CZIdxTableList::AddIdx() {
  items_.push_back(std::make_unique<CZIdxTable>());
  count_ = GetSize();
  return items_.back().get();
}

CZIdxTable* CZIdxTableList::FindByNo(int no) const {
  for (const auto& idx : items_)
    if (idx->GetNo() == no) return idx.get();
  return nullptr;
}

// The remaining indexes keep their numbers, leaving a gap until SortIdx closes it.
int CZIdxTableList::RemoveByNo(int no) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if ((*it)->GetNo() == no) {
      items_.erase(it);
      count_ = GetSize();
      return 1;
    }
  }
  count_ = GetSize();
  return 0;
}

void CZIdxTableList::RemoveAll() {
  items_.clear();
  count_ = 0;
}

void CZIdxTableList::CopyFrom(const CZIdxTableList& other) {
  RemoveAll();
  for (const auto& idx : other.items_) {
    auto copy = std::make_unique<CZIdxTable>();
    copy->CopyFrom(*idx);
    items_.push_back(std::move(copy));
  }
  count_ = GetSize();
}

// Orders by number, then renumbers from 1: indexes 5, 2 and 9 become 2, 1 and 3. An index still at
// -1 moves ahead of the positive ones.
int CZIdxTableList::SortIdx() {
  size_t n = items_.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (items_[j]->GetNo() < items_[i]->GetNo()) std::swap(items_[i], items_[j]);
  for (size_t i = 0; i < n; ++i) items_[i]->SetNo(static_cast<int>(i) + 1);
  count_ = static_cast<int>(n);
  return count_;
}

// Gives 1 even when no index has this number, so the result does not tell whether a key was added.
// RemoveKey behaves the same.
int CZIdxTableList::AddKey(int no, CZTableAttr* attr) {
  if (CZIdxTable* idx = FindByNo(no)) idx->AddKey(attr);
  return 1;
}

int CZIdxTableList::RemoveKey(int no, int attrNo) {
  if (CZIdxTable* idx = FindByNo(no)) idx->RemoveKeyByNo(attrNo);
  return 1;
}

int CZIdxTableList::RemoveKeysOfAttr(const CZTableAttr* attr) {
  for (auto& idx : items_) idx->RemoveKeyByAttr(attr);
  return 1;
}

// The table calls this after renumbering its columns, so that the stored key numbers still find
// the right columns on the next read.
void CZIdxTableList::RefreshKeys() {
  for (auto& idx : items_) idx->RefreshKeys();
}

CZIdxTable* CZIdxTableList::GetAt(int i) const {
  if (i < 0 || i >= GetSize()) return nullptr;
  return items_[i].get();
}
