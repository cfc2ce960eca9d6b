#include "model/attribute_dictionaries.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model/file_utilities.h"
#include "model/working_files.h"
#include "platform/files.h"

namespace {

constexpr int kMaxBasicId = 4999999;
constexpr int kMaxTypeId = 199999;

std::string DictionaryPath(const std::string& projectFolder, const char* name) {
  return files::Join(files::Join(projectFolder, "_work"), name);
}

// Links later equal entries to the earliest entry that is canonical at its
// turn: for each canonical entry i, every later entry j equal to it gets
// i as its canonical entry, whatever it pointed to before. Equal texts are
// found through a map, so the pass is linear.
template <class Items, class KeyOf, class Hash = std::hash<std::invoke_result_t<KeyOf, const typename Items::value_type::element_type&>>>
int LinkEqualEntries(Items& items, KeyOf keyOf, Hash hash = {}) {
  using Entry = typename Items::value_type::element_type;
  // The canonical entries by key, in one open-addressed table that looks
  // at the entries' own texts: a project's dictionaries hold hundreds of
  // thousands of entries, and a node per entry would cost more than the
  // comparisons.
  struct Slot {
    size_t hash;
    Entry* entry;  // null: empty
  };
  const size_t capacity = std::bit_ceil(std::max<size_t>(16, items.size() * 2));
  const size_t mask = capacity - 1;
  std::vector<Slot> slots(capacity, Slot{0, nullptr});
  for (auto& item : items) {
    Entry* e = item.get();
    const auto key = keyOf(*e);
    const size_t h = hash(key);
    size_t i = h & mask;
    while (slots[i].entry != nullptr && !(slots[i].hash == h && keyOf(*slots[i].entry) == key)) i = (i + 1) & mask;
    if (slots[i].entry != nullptr) {
      e->SetDuplicateOf(slots[i].entry);
    } else if (e->GetDuplicateOf() == nullptr) {
      slots[i] = {h, e};
    }
  }
  return static_cast<int>(items.size());
}

template <class Items, class Entry>
void RemoveEntry(Items& items, CZIdIndex& index, Entry* entry) {
  index.Invalidate();
  if (entry == nullptr) {
    items.clear();
    return;
  }
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->get() == entry) {
      items.erase(it);
      return;
    }
  }
}

template <class Items, class Entry>
int IndexOfEntry(const Items& items, const Entry* entry) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == entry) return static_cast<int>(i);
  return -1;
}

template <class Items>
auto EntryAt(const Items& items, int i) -> typename Items::value_type::pointer {
  if (i < 0 || static_cast<size_t>(i) >= items.size()) return nullptr;
  return items[i].get();
}

// Smallest possible bytes of one record, for bounding counts read from a
// file: version and id, and two empty texts.
constexpr size_t kMinBasicRecord = 4 + 4 + 1 + 1;
constexpr size_t kMinTitleRecord = 4 + 1;
constexpr size_t kMinTypeRecord = 4 + 4 + 4 + 1 + 1;

// The list version each dictionary file starts with; only 1 exists.
int ExchangeListVersion(Archive& ar, const char* className) {
  if (ar.IsStoring()) {
    ar.WriteI32(1);
    return 1;
  }
  if (ar.ReadI32() == 1) return 1;
  CZUtil::ReportFileError(CZUtil::kWrongVersion, className);
  return 0;
}

// The count and the entries of a dictionary whose entries carry their own
// record version. Reading fills fresh entries made by `make` and handed to
// `add`; the first entry that fails ends the read.
template <class Items, class Make, class Add>
int ExchangeEntries(Archive& ar, Items& items, int& count, size_t minRecord, Make make, Add add) {
  if (ar.IsStoring()) {
    count = static_cast<int>(items.size());
    ar.WriteI32(count);
    for (auto& e : items)
      if (!e->SerializeRecord(ar)) return 0;
    return 1;
  }
  count = ar.ReadI32();
  ar.CheckCount(count, minRecord);
  items.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto entry = make();
    if (!entry->SerializeRecord(ar)) return 0;
    add(entry.release());
  }
  return 1;
}

}  // namespace

// ---------------------------------------------------------------- CZAttrBasic

CZAttrBasic::~CZAttrBasic() = default;

CZAttrTitle* CZAttrBasic::ReleaseEmbeddedTitle() { return embeddedTitle_.release(); }

void CZAttrBasic::SetEmbeddedTitle(CZAttrTitle* title) { embeddedTitle_.reset(title); }

int CZAttrBasic::SerializeRecord(Archive& ar) {
  if (ar.IsStoring()) {
    itemVersion_ = 2;
    ar.WriteI32(itemVersion_);
    return SerializeV2(ar);
  }
  itemVersion_ = ar.ReadI32();
  if (itemVersion_ == 1) return SerializeV1(ar);
  if (itemVersion_ == 2) return SerializeV2(ar);
  CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZAttrBasic");
  return 0;
}

int CZAttrBasic::SerializeV1(Archive& ar) {
  if (ar.IsStoring()) {
    // Never written by the program; kept so that old files can be built.
    ar.WriteI32(id_);
    ar.WriteString(name_);
    ar.WriteString(embeddedTitle_ ? embeddedTitle_->GetName() : std::string());
    ar.WriteString(note_);
    return 1;
  }
  int id = ar.ReadI32();
  SetId(id);
  name_ = ar.ReadString();
  std::string logical = ar.ReadString();
  note_ = ar.ReadString();
  auto* title = new CZAttrTitle(id);
  title->SetName(logical);
  embeddedTitle_.reset(title);
  return 1;
}

int CZAttrBasic::SerializeV2(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(id_);
    ar.WriteString(name_);
    ar.WriteString(note_);
    return 1;
  }
  SetId(ar.ReadI32());
  name_ = ar.ReadString();
  note_ = ar.ReadString();
  return 1;
}

int CZAttrBasic::IsSameName(const CZAttrBasic* entry) const {
  return entry != nullptr && entry->name_ == name_ ? 1 : 0;
}

// ---------------------------------------------------------------- CZAttrTitle

int CZAttrTitle::SerializeRecord(Archive& ar, int itemVersion) {
  if (itemVersion != 1) return 0;
  return SerializeBody(ar);
}

int CZAttrTitle::SerializeBody(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(id_);
    ar.WriteString(name_);
    return 1;
  }
  SetId(ar.ReadI32());
  name_ = ar.ReadString();
  return 1;
}

int CZAttrTitle::IsSameName(const CZAttrTitle* entry) const {
  return entry != nullptr && entry->name_ == name_ ? 1 : 0;
}

// ----------------------------------------------------------------- CZAttrType

namespace {
struct TypeName {
  int code;
  const char* name;
};
constexpr TypeName kTypeNames[] = {
    {1, "VARCHAR"},   {2, "VARCHAR2"}, {3, "NUMBER"},       {4, "DATE"},           {5, "LONG"},
    {6, "TIMESTAMP"}, {11, "CHAR"},    {12, "NCHAR"},       {13, "NVARCHAR2"},     {21, "RAW"},
    {22, "LONG RAW"}, {23, "BLOB"},    {24, "BINARY_FLOAT"}, {25, "BINARY_DOUBLE"}, {26, "BFILE"},
    {27, "CLOB"},     {28, "NCLOB"},   {30, "XMLType"},
};
}  // namespace

int CZAttrType::SerializeRecord(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(2);
    return SerializeV2(ar);
  }
  int version = ar.ReadI32();
  if (version == 1) return SerializeV1(ar);
  if (version == 2) return SerializeV2(ar);
  CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZAttrType");
  return 0;
}

int CZAttrType::SerializeV1(Archive& ar) {
  if (ar.IsStoring()) {
    // Never written by the program; kept so that old files can be built.
    ar.WriteI32(id_);
    ar.WriteI32(0);
    ar.WriteI32(typeCode_);
    ar.WriteString(size_);
    ar.WriteI32(oldNotNull_);
    ar.WriteString(note_);
    return 1;
  }
  SetId(ar.ReadI32());
  ar.ReadI32();  // a field of the oldest files that nothing uses
  typeCode_ = ar.ReadI32();
  size_ = ar.ReadString();
  oldNotNull_ = ar.ReadI32();
  note_ = ar.ReadString();
  return 1;
}

int CZAttrType::SerializeV2(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(id_);
    ar.WriteI32(typeCode_);
    ar.WriteString(size_);
    ar.WriteString(note_);
    return 1;
  }
  SetId(ar.ReadI32());
  typeCode_ = ar.ReadI32();
  size_ = ar.ReadString();
  note_ = ar.ReadString();
  return 1;
}

void CZAttrType::SetTypeName(int dbKind, const std::string& name) {
  typeCode_ = dbKind == 1 ? TypeCodeFromName(name) : -1;
}

std::string CZAttrType::GetTypeName(int dbKind) const {
  return dbKind == 1 ? TypeNameFromCode(typeCode_) : std::string();
}

int CZAttrType::TypeCodeFromName(const std::string& name) {
  for (const auto& t : kTypeNames)
    if (name == t.name) return t.code;
  return -1;
}

std::string CZAttrType::TypeNameFromCode(int code) {
  for (const auto& t : kTypeNames)
    if (code == t.code) return t.name;
  return std::string();
}

int CZAttrType::IsSame(const CZAttrType* entry) const {
  if (entry == nullptr || entry->typeCode_ != typeCode_) return 0;
  return entry->size_ == size_ ? 1 : 0;
}

// ------------------------------------------------------------ CZAttrBasicList

CZAttrBasicList::~CZAttrBasicList() { RemoveAttr(nullptr); }

int CZAttrBasicList::SerializeFile(int mode, const std::string& projectFolder) {
  return workfile::Exchange(mode, DictionaryPath(projectFolder, kAttrBasicFile), "ATTR_BASIC_LIST",
                            [this](Archive& ar) { return SerializeRecord(ar); });
}

int CZAttrBasicList::SerializeRecord(Archive& ar) {
  return ExchangeListVersion(ar, "CZAttrBasicList") && SerializeBody(ar);
}

int CZAttrBasicList::SerializeBody(Archive& ar) {
  if (ar.IsLoading()) RemoveAttr(nullptr);
  return ExchangeEntries(
      ar, items_, count_, kMinBasicRecord, [] { return std::make_unique<CZAttrBasic>(0); },
      [this](CZAttrBasic* e) { AddAttr(e); });
}

CZAttrBasic* CZAttrBasicList::AddAttr(CZAttrBasic* entry) {
  if (entry == nullptr) entry = new CZAttrBasic(GetFreeId());
  items_.emplace_back(entry);
  entry->SetIdIndex(&index_);
  index_.Appended(entry->GetId(), GetSize() - 1);
  return entry;
}

void CZAttrBasicList::RemoveAttr(CZAttrBasic* entry) { RemoveEntry(items_, index_, entry); }

CZAttrBasic* CZAttrBasicList::FindById(int id) const { return EntryAt(items_, index_.Find(items_, id)); }

CZAttrBasic* CZAttrBasicList::FindByName(const std::string& name) const {
  CZAttrBasic* found = nullptr;
  for (const auto& e : items_) {
    if (e->GetDuplicateOf() != nullptr || e->GetName() != name) continue;
    if (found != nullptr) return nullptr;  // ambiguous until merged
    found = e.get();
  }
  return found;
}

int CZAttrBasicList::LinkDuplicates() {
  return LinkEqualEntries(items_, [](const CZAttrBasic& e) { return std::string_view(e.GetName()); });
}

int CZAttrBasicList::GetItemVersion() const { return items_.empty() ? 2 : items_.front()->GetItemVersion(); }

int CZAttrBasicList::GetFreeId() const { return index_.SmallestFree(items_, kMaxBasicId); }

CZAttrBasic* CZAttrBasicList::GetAt(int i) const { return EntryAt(items_, i); }

int CZAttrBasicList::IndexOf(const CZAttrBasic* entry) const { return IndexOfEntry(items_, entry); }

// ------------------------------------------------------------ CZAttrTitleList

CZAttrTitleList::~CZAttrTitleList() { RemoveTitle(nullptr); }

int CZAttrTitleList::SerializeFile(int mode, const std::string& projectFolder) {
  return workfile::Exchange(mode, DictionaryPath(projectFolder, kAttrTitleFile), "ATTR_TITLE_LIST",
                            [this](Archive& ar) { return SerializeRecord(ar); });
}

int CZAttrTitleList::SerializeRecord(Archive& ar) {
  if (!ExchangeListVersion(ar, "CZAttrTitleList")) return 0;
  int32_t itemVersion = 1;  // written entries are always version 1
  ar.Exchange(itemVersion);
  return SerializeBody(ar, itemVersion);
}

int CZAttrTitleList::SerializeBody(Archive& ar, int itemVersion) {
  if (ar.IsStoring()) {
    count_ = GetSize();
    ar.WriteI32(maxId_);
    ar.WriteI32(count_);
    for (auto& e : items_) e->SerializeRecord(ar, itemVersion);
    RecomputeMaxId();
    return 1;
  }
  RemoveTitle(nullptr);
  maxId_ = ar.ReadI32();
  count_ = ar.ReadI32();
  // Records of another version hold no bytes; their count is still held
  // to the bytes that remain.
  ar.CheckCount(count_, itemVersion == 1 ? kMinTitleRecord : 1);
  items_.reserve(count_);
  for (int i = 0; i < count_; ++i) {
    CZAttrTitle* entry = AddTitle(nullptr);
    entry->SerializeRecord(ar, itemVersion);
  }
  RecomputeMaxId();
  return 1;
}

void CZAttrTitleList::RecomputeMaxId() {
  int highest = 0;
  for (const auto& e : items_) highest = std::max(highest, e->GetId());
  maxId_ = highest;
}

CZAttrTitle* CZAttrTitleList::AddTitle(CZAttrTitle* entry) {
  if (entry == nullptr) {
    entry = new CZAttrTitle(NextId());
  } else if (entry->GetId() <= 0 || FindById(entry->GetId()) != nullptr) {
    // An id that another entry holds would make two entries one; the
    // newcomer takes a fresh id (columns find it by its name on reading).
    entry->SetId(NextId());
  } else if (entry->GetId() > maxId_) {
    // New ids are made from the highest one; it must lie past this id, or
    // the next new entry would get it a second time.
    maxId_ = entry->GetId();
  }
  items_.emplace_back(entry);
  entry->SetIdIndex(&index_);
  index_.Appended(entry->GetId(), GetSize() - 1);
  return entry;
}

void CZAttrTitleList::RemoveTitle(CZAttrTitle* entry) { RemoveEntry(items_, index_, entry); }

CZAttrTitle* CZAttrTitleList::GetAt(int i) const { return EntryAt(items_, i); }

CZAttrTitle* CZAttrTitleList::FindById(int id) const { return EntryAt(items_, index_.Find(items_, id)); }

CZAttrTitle* CZAttrTitleList::FindByName(const std::string& name) const {
  for (const auto& e : items_)
    if (e->GetDuplicateOf() == nullptr && e->GetName() == name) return e.get();
  return nullptr;
}

int CZAttrTitleList::LinkDuplicates() {
  return LinkEqualEntries(items_, [](const CZAttrTitle& e) { return std::string_view(e.GetName()); });
}

int CZAttrTitleList::IndexOf(const CZAttrTitle* entry) const { return IndexOfEntry(items_, entry); }

// ------------------------------------------------------------- CZAttrTypeList

CZAttrTypeList::~CZAttrTypeList() { RemoveType(nullptr); }

int CZAttrTypeList::SerializeFile(int mode, const std::string& projectFolder) {
  return workfile::Exchange(mode, DictionaryPath(projectFolder, kAttrTypeFile), "ATTR_GROUP_LIST",
                            [this](Archive& ar) { return SerializeRecord(ar); });
}

int CZAttrTypeList::SerializeRecord(Archive& ar) {
  return ExchangeListVersion(ar, "CZAttrTypeList") && SerializeBody(ar);
}

int CZAttrTypeList::SerializeBody(Archive& ar) {
  if (ar.IsLoading()) RemoveType(nullptr);
  return ExchangeEntries(
      ar, items_, count_, kMinTypeRecord, [] { return std::make_unique<CZAttrType>(); },
      [this](CZAttrType* e) { AddType(e); });
}

CZAttrType* CZAttrTypeList::AddType(CZAttrType* entry) {
  if (entry == nullptr) entry = new CZAttrType(GetFreeId());
  items_.emplace_back(entry);
  entry->SetIdIndex(&index_);
  index_.Appended(entry->GetId(), GetSize() - 1);
  return entry;
}

void CZAttrTypeList::RemoveType(CZAttrType* entry) { RemoveEntry(items_, index_, entry); }

CZAttrType* CZAttrTypeList::FindById(int id) const { return EntryAt(items_, index_.Find(items_, id)); }

namespace {

// A type entry is the same as another of its code and size.
struct TypeKey {
  int code;
  std::string_view size;
  bool operator==(const TypeKey&) const = default;
};

struct TypeKeyHash {
  size_t operator()(const TypeKey& k) const {
    return std::hash<std::string_view>{}(k.size) * 31 + std::hash<int>{}(k.code);
  }
};

}  // namespace

int CZAttrTypeList::LinkDuplicates() {
  return LinkEqualEntries(items_, [](const CZAttrType& e) { return TypeKey{e.GetTypeCode(), e.GetSize()}; },
                          TypeKeyHash{});
}

int CZAttrTypeList::GetFreeId() const {
  int id = index_.SmallestFree(items_, kMaxTypeId);
  return id == 0 ? -1 : id;
}

CZAttrType* CZAttrTypeList::GetAt(int i) const { return EntryAt(items_, i); }

int CZAttrTypeList::IndexOf(const CZAttrType* entry) const { return IndexOfEntry(items_, entry); }

// ------------------------------------------------------------------ CZAttrKey

void CZAttrKey::Reset() {
  kind = -1;
  physicalName.clear();
  logicalName.clear();
  typeName.clear();
  size.clear();
  basicId = -1;
  titleId = -1;
  typeId = -1;
}
