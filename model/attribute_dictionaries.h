// The three attribute dictionaries of a project: physical names, logical
// names and types with their sizes. Columns link to one entry of each, and
// columns with equal texts share an entry, so that a name or a type can be
// changed once for all of them.
//
// Every list owns its entries: removing an entry deletes it, removing
// without an entry empties the list, and access outside the list yields
// null. Entries are never removed one by one while a project is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/archive.h"

class CZAttrTitle;

// A lookup from id to the first entry of a list that holds it, built when
// first needed. Entries tell it when their id changes.
class CZIdIndex {
 public:
  void Invalidate() {
    valid_ = false;
    freeFrom_ = 1;
  }
  // Index of the first item with that id, -1 when none.
  template <class Items>
  int Find(const Items& items, int id) {
    if (!valid_) {
      first_.clear();
      first_.reserve(items.size());
      for (size_t i = 0; i < items.size(); ++i) first_.emplace(items[i]->GetId(), static_cast<int>(i));
      valid_ = true;
    }
    auto it = first_.find(id);
    return it == first_.end() ? -1 : it->second;
  }
  void Appended(int id, int index) {
    if (valid_) first_.emplace(id, index);
  }
  // The smallest id from 1 to maxId that no item has, 0 when none. The
  // ids below the one last found stay taken until the index is
  // invalidated (an entry removed or its id changed), so a run of new
  // entries does not look at them again.
  template <class Items>
  int SmallestFree(const Items& items, int maxId) {
    Find(items, 0);
    int id = freeFrom_;
    while (id <= maxId && first_.count(id) != 0) ++id;
    if (id > maxId) return 0;
    freeFrom_ = id;
    return id;
  }

 private:
  std::unordered_map<int, int> first_;
  bool valid_ = false;
  int freeFrom_ = 1;
};

// File names in the working folder.
inline constexpr const char* kAttrBasicFile = "ATTRBasic.lst";
inline constexpr const char* kAttrTitleFile = "ATTRTitle.lst";
inline constexpr const char* kAttrTypeFile = "ATTRGroup.lst";

// One physical name.
class CZAttrBasic {
 public:
  explicit CZAttrBasic(int id = 0) : id_(id) {}
  ~CZAttrBasic();
  CZAttrBasic(const CZAttrBasic&) = delete;
  CZAttrBasic& operator=(const CZAttrBasic&) = delete;

  // Writes record version 2 and its body; reading takes version 1 or 2.
  // Another version: file error kind 2 "CZAttrBasic", result 0.
  int SerializeRecord(Archive& ar);
  // Reading only: id, physical name, logical name, note; the logical name
  // becomes the embedded logical-name record.
  int SerializeV1(Archive& ar);
  int SerializeV2(Archive& ar);

  void SetDuplicateOf(CZAttrBasic* entry) { duplicateOf_ = entry; }
  CZAttrBasic* GetDuplicateOf() const { return duplicateOf_; }
  // 1 when the other entry is given and its name equals this one exactly.
  int IsSameName(const CZAttrBasic* entry) const;

  int GetId() const { return id_; }
  void SetId(int id) {
    id_ = id;
    if (index_) index_->Invalidate();
  }
  // The id lookup of the list that holds the entry (set by the list).
  void SetIdIndex(CZIdIndex* index) { index_ = index; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetNote() const { return note_; }
  void SetNote(const std::string& note) { note_ = note; }
  int GetShared() const { return shared_; }
  void SetShared(int shared) { shared_ = shared; }
  int GetItemVersion() const { return itemVersion_; }
  void SetItemVersion(int v) { itemVersion_ = v; }

  // The logical-name record of a version-1 record. Owned by this entry
  // until ReleaseEmbeddedTitle hands it over (to the logical-name
  // dictionary or a column); freed with the entry otherwise.
  CZAttrTitle* GetEmbeddedTitle() const { return embeddedTitle_.get(); }
  CZAttrTitle* ReleaseEmbeddedTitle();
  void SetEmbeddedTitle(CZAttrTitle* title);

 private:
  int itemVersion_ = 2;
  int id_ = 0;
  std::string name_;
  std::unique_ptr<CZAttrTitle> embeddedTitle_;
  std::string note_;
  int shared_ = 0;
  CZAttrBasic* duplicateOf_ = nullptr;
  CZIdIndex* index_ = nullptr;
};

// One logical name.
class CZAttrTitle {
 public:
  explicit CZAttrTitle(int id = 0) : id_(id) {}

  // Record version 1: the body; any other version: nothing, result 0.
  int SerializeRecord(Archive& ar, int itemVersion);
  int SerializeBody(Archive& ar);

  void SetDuplicateOf(CZAttrTitle* entry) { duplicateOf_ = entry; }
  CZAttrTitle* GetDuplicateOf() const { return duplicateOf_; }
  int IsSameName(const CZAttrTitle* entry) const;

  int GetId() const { return id_; }
  void SetId(int id) {
    id_ = id;
    if (index_) index_->Invalidate();
  }
  // The id lookup of the list that holds the entry (set by the list).
  void SetIdIndex(CZIdIndex* index) { index_ = index; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int GetShared() const { return shared_; }
  void SetShared(int shared) { shared_ = shared; }

 private:
  int id_ = 0;
  std::string name_;
  int shared_ = 0;
  CZAttrTitle* duplicateOf_ = nullptr;
  CZIdIndex* index_ = nullptr;
};

// One Oracle type code with its size text.
class CZAttrType {
 public:
  CZAttrType() = default;
  explicit CZAttrType(int id) : id_(id) {}

  // Writes record version 2; reads 1 or 2. Another version: file error
  // kind 2 "CZAttrType", result 0.
  int SerializeRecord(Archive& ar);
  int SerializeV1(Archive& ar);  // reading only
  int SerializeV2(Archive& ar);

  // Type code by name (kind 1 only; else -1) and name by code.
  void SetTypeName(int dbKind, const std::string& name);
  std::string GetTypeName(int dbKind) const;
  static int TypeCodeFromName(const std::string& name);
  static std::string TypeNameFromCode(int code);

  // 1 when the entry is given, the type codes are equal and the sizes equal
  // exactly.
  int IsSame(const CZAttrType* entry) const;

  void SetDuplicateOf(CZAttrType* entry) { duplicateOf_ = entry; }
  CZAttrType* GetDuplicateOf() const { return duplicateOf_; }

  int GetId() const { return id_; }
  void SetId(int id) {
    id_ = id;
    if (index_) index_->Invalidate();
  }
  // The id lookup of the list that holds the entry (set by the list).
  void SetIdIndex(CZIdIndex* index) { index_ = index; }
  int GetTypeCode() const { return typeCode_; }
  void SetTypeCode(int code) { typeCode_ = code; }
  const std::string& GetSize() const { return size_; }
  void SetSize(const std::string& size) { size_ = size; }
  int GetOldNotNull() const { return oldNotNull_; }
  void SetOldNotNull(int v) { oldNotNull_ = v; }
  const std::string& GetNote() const { return note_; }
  void SetNote(const std::string& note) { note_ = note; }
  int GetShared() const { return shared_; }
  void SetShared(int shared) { shared_ = shared; }

 private:
  int id_ = 0;
  int typeCode_ = -1;
  std::string size_;
  int oldNotNull_ = 0;
  std::string note_;
  int shared_ = 0;
  CZAttrType* duplicateOf_ = nullptr;
  CZIdIndex* index_ = nullptr;
};

// The physical-name dictionary ("ATTRBasic.lst").
class CZAttrBasicList {
 public:
  CZAttrBasicList() = default;
  ~CZAttrBasicList();
  CZAttrBasicList(const CZAttrBasicList&) = delete;
  CZAttrBasicList& operator=(const CZAttrBasicList&) = delete;

  // mode 1 reads, 0 writes "<projectFolder>/_work/ATTRBasic.lst"; 1 on
  // success. A file that cannot be opened or is cut short gives 0.
  int SerializeFile(int mode, const std::string& projectFolder);
  int SerializeRecord(Archive& ar);
  int SerializeBody(Archive& ar);

  // Takes ownership of the given entry; null appends a new entry with a
  // free id. Returns the entry.
  CZAttrBasic* AddAttr(CZAttrBasic* entry = nullptr);
  // Deletes the entry; null deletes all.
  void RemoveAttr(CZAttrBasic* entry = nullptr);
  CZAttrBasic* FindById(int id) const;
  // The one canonical entry of that name; null for none or several.
  CZAttrBasic* FindByName(const std::string& name) const;
  int LinkDuplicates();
  int GetItemVersion() const;
  // Smallest id 1..4,999,999 not in use; 0 when none is free.
  int GetFreeId() const;

  int GetSize() const { return static_cast<int>(items_.size()); }
  CZAttrBasic* GetAt(int i) const;
  int IndexOf(const CZAttrBasic* entry) const;
  int GetCount() const { return count_; }

 private:
  std::vector<std::unique_ptr<CZAttrBasic>> items_;
  mutable CZIdIndex index_;
  int count_ = 0;
};

// The logical-name dictionary ("ATTRTitle.lst").
class CZAttrTitleList {
 public:
  CZAttrTitleList() = default;
  ~CZAttrTitleList();
  CZAttrTitleList(const CZAttrTitleList&) = delete;
  CZAttrTitleList& operator=(const CZAttrTitleList&) = delete;

  int SerializeFile(int mode, const std::string& projectFolder);
  int SerializeRecord(Archive& ar);
  int SerializeBody(Archive& ar, int itemVersion);

  // Takes ownership; null appends a new entry with NextId. An entry given
  // with its own id keeps it and raises the highest id to it, so NextId
  // never hands it out again; one whose id is taken (or not positive)
  // gets NextId instead. Ids stay unique.
  CZAttrTitle* AddTitle(CZAttrTitle* entry = nullptr);
  void RemoveTitle(CZAttrTitle* entry = nullptr);
  CZAttrTitle* GetAt(int i) const;
  CZAttrTitle* FindById(int id) const;
  // First canonical entry of that name, or null.
  CZAttrTitle* FindByName(const std::string& name) const;
  int LinkDuplicates();
  // Raises the highest id and returns it.
  int NextId() {
    if (maxId_ < INT32_MAX) ++maxId_;
    return maxId_;
  }

  int GetSize() const { return static_cast<int>(items_.size()); }
  int IndexOf(const CZAttrTitle* entry) const;
  int GetMaxId() const { return maxId_; }
  void SetMaxId(int id) { maxId_ = id; }
  int GetCount() const { return count_; }

 private:
  void RecomputeMaxId();
  std::vector<std::unique_ptr<CZAttrTitle>> items_;
  mutable CZIdIndex index_;
  int maxId_ = 0;
  int count_ = 0;
};

// The type dictionary ("ATTRGroup.lst").
class CZAttrTypeList {
 public:
  CZAttrTypeList() = default;
  ~CZAttrTypeList();
  CZAttrTypeList(const CZAttrTypeList&) = delete;
  CZAttrTypeList& operator=(const CZAttrTypeList&) = delete;

  int SerializeFile(int mode, const std::string& projectFolder);
  int SerializeRecord(Archive& ar);
  int SerializeBody(Archive& ar);

  // Takes ownership; null appends a new entry with a free id.
  CZAttrType* AddType(CZAttrType* entry = nullptr);
  void RemoveType(CZAttrType* entry = nullptr);
  CZAttrType* FindById(int id) const;
  int LinkDuplicates();
  // Smallest id 1..199,999 not in use; -1 when none is free.
  int GetFreeId() const;

  int GetSize() const { return static_cast<int>(items_.size()); }
  CZAttrType* GetAt(int i) const;
  int IndexOf(const CZAttrType* entry) const;
  int GetCount() const { return count_; }

 private:
  std::vector<std::unique_ptr<CZAttrType>> items_;
  mutable CZIdIndex index_;
  int count_ = 0;
};

// Search key over columns.
struct CZAttrKey {
  enum Kind { kAll = -1, kPhysical = 1, kLogical = 2, kType = 3 };

  CZAttrKey() { Reset(); }
  CZAttrKey(const CZAttrKey&) = default;
  CZAttrKey& operator=(const CZAttrKey&) = default;
  void Reset();

  int kind;
  std::string physicalName;
  std::string logicalName;
  std::string typeName;
  std::string size;
  int basicId;
  int titleId;
  int typeId;
};
