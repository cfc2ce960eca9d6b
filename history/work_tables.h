// The work structures of the change detection: one side of the comparison
// (the previous version's snapshot or the current working definitions)
// loaded into a table list of its own, with per table and per column the
// pairing with the other side, the compare masks and the change states.
// Work index copies carry the pairing of indexes by their key columns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/table_definitions.h"

// Compare-mask bits: one per column property that is equal on both sides.
enum ColumnCompareBit {
  kCmpPhysicalName = 1,
  kCmpTypeCode = 2,
  kCmpSize = 4,
  kCmpNotNull = 8,
  kCmpPrimaryKey = 16,
  kCmpLogicalName = 64,
};
// Both names, type and size: what pairs tables by their columns.
constexpr int kCmpNamesAndType = 71;
// Every property: a column with this mask did not change.
constexpr int kCmpAll = 95;

// Change states of work tables and columns.
enum WorkChangeState { kWkSame = 0, kWkAdded = 1, kWkChanged = 2, kWkDeleted = 3 };
// Change flags of a work table.
enum WorkChangeFlag { kWkNameChanged = 1, kWkColumnsChanged = 4 };

// One column of a work table.
struct CZWkAttrLink {
  CZTableAttr* attr = nullptr;
  int mask = 0;
  int state = kWkSame;
  CZWkAttrLink* partner = nullptr;

  // The sum of the bits of every property that is equal in both columns.
  int Compare(const CZWkAttrLink& other) const;
  int HasAll(int bits) const { return (mask & bits) == bits ? 1 : 0; }
};

// One table of one side.
class CZWkTable {
 public:
  CZWkTable(CZVRKTable* table, int side);
  CZWkTable(const CZWkTable&) = delete;
  CZWkTable& operator=(const CZWkTable&) = delete;

  // 1 when every column of either table finds an unclaimed column of the
  // other whose compare mask holds every bit of `bits`. Masks are clear
  // again afterwards.
  int MatchAllColumns(CZWkTable& other, int bits);
  void ClearMasks();
  // Texts of the table definition, empty without one.
  std::string GetPhysicalName() const;
  std::string GetLogicalName() const;

  int GetLinkCount() const { return static_cast<int>(links_.size()); }
  CZWkAttrLink& GetLink(int i) { return links_[static_cast<size_t>(i)]; }

  CZVRKTable* table = nullptr;
  CZWkTable* partner = nullptr;
  int side = 1;  // 0 previous version, 1 current working definitions
  int matched = 0;
  int state = kWkSame;
  int flags = 0;

 private:
  // Built once; partners point into it.
  std::vector<CZWkAttrLink> links_;
};

// One side: its table list as loaded and a work table per definition, in
// sort-number order.
class CZWkTblList {
 public:
  CZWkTblList() = default;
  CZWkTblList(const CZWkTblList&) = delete;
  CZWkTblList& operator=(const CZWkTblList&) = delete;

  // Loads "TBL_LIST.lst" and every listed definition file of the folder.
  // 0 (and an empty list) when the table list cannot be read; a missing
  // definition file leaves its table without columns and indexes. The
  // paths of definition files that are there but do not read whole are
  // appended to *unread when given.
  int LoadFromFolder(int side, const std::string& folder, std::vector<std::string>* unread = nullptr);

  int GetSize() const { return static_cast<int>(tables_.size()); }
  CZWkTable* GetAt(int i) const { return tables_[static_cast<size_t>(i)].get(); }
  CZVRKTableList& GetTableList() { return list_; }

 private:
  // Declared first, destroyed last: the work tables point into it.
  CZVRKTableList list_;
  std::vector<std::unique_ptr<CZWkTable>> tables_;
};

// One key column of a work index.
struct CZWkIdxTblKey {
  int attrNo = -1;
  std::string attrName;
  CZTableAttr* attr = nullptr;
  int matched = 0;
  CZWkIdxTblKey* partner = nullptr;

  // The linked column's physical name, else the stored name.
  std::string GetKeyName() const;
};

// A work copy of an index.
class CZWkIndex {
 public:
  CZWkIndex() = default;
  CZWkIndex(const CZWkIndex&) = delete;
  CZWkIndex& operator=(const CZWkIndex&) = delete;

  // Name, second text and keys; the number stays -1, the duplicate flag 0.
  void CopyFrom(const CZIdxTable& index);
  // Pairs the keys with those of the other index by column name, whatever
  // their order; 1 (both matched, each the other's partner) when every key
  // found one. 0 when the other is matched already or the counts differ.
  int MatchKeys(CZWkIndex& other);
  // The key column names joined with ",".
  std::string GetKeysText() const;

  const std::string& GetName() const { return name_; }
  int GetKeyCount() const { return static_cast<int>(keys_.size()); }

  int no = -1;
  int duplicate = 0;
  int matched = 0;
  CZWkIndex* partner = nullptr;

 private:
  std::string name_;
  std::string note_;
  std::vector<CZWkIdxTblKey> keys_;
};

// Work copies of one table's indexes.
class CZWkIndexList {
 public:
  // Replaces the list by copies of the indexes, in list order.
  void CopyFrom(const CZIdxTableList& list);
  void RemoveIndex(CZWkIndex* index);
  // Deletes every matched index, scanning from the end.
  void RemoveMatched();

  int GetSize() const { return static_cast<int>(items_.size()); }
  CZWkIndex* GetAt(int i) const { return items_[static_cast<size_t>(i)].get(); }

 private:
  std::vector<std::unique_ptr<CZWkIndex>> items_;
};
