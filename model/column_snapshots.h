// Column snapshots of a data table. The table definition may change after
// test data was entered, so a data table keeps one snapshot per cell
// position: snapshot i describes cell i of every row and records the
// column's id, entry ids, names, size, type code and order number as they
// were when the test data was last written. Before the rows are shown or
// inserted the snapshots are matched again with the table's columns: a
// snapshot whose column is gone is marked deleted, and a column without a
// snapshot gets a new one at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/table_columns.h"
#include "platform/archive.h"

class CZVRKTable;

// One snapshot. Its CZTableAttr part is the bound column: a copy of the
// live column it was made from or last paired with, linked to the same
// dictionary entries, so names, type and size read through it are live.
class CZAttrSD : public CZTableAttr {
 public:
  CZAttrSD();

  // Takes the column into the bound part; with stored 1 also into the
  // stored fields. Nothing for null.
  void CopyFromColumn(const CZTableAttr* column, int withStored);
  // Version 1 or 2 record; 1, else nothing and 0.
  int SerializeRecord(Archive& ar, int version);

  int GetStoredId() const { return storedId_; }
  void SetStoredId(int v) { storedId_ = v; }
  int GetStoredBasicId() const { return storedBasicId_; }
  void SetStoredBasicId(int v) { storedBasicId_ = v; }
  int GetStoredTitleId() const { return storedTitleId_; }
  void SetStoredTitleId(int v) { storedTitleId_ = v; }
  int GetStoredTypeId() const { return storedTypeId_; }
  void SetStoredTypeId(int v) { storedTypeId_ = v; }
  const std::string& GetStoredPhysicalName() const { return storedPhysicalName_; }
  void SetStoredPhysicalName(const std::string& s) { storedPhysicalName_ = s; }
  const std::string& GetStoredLogicalName() const { return storedLogicalName_; }
  void SetStoredLogicalName(const std::string& s) { storedLogicalName_ = s; }
  const std::string& GetStoredSize() const { return storedSize_; }
  void SetStoredSize(const std::string& s) { storedSize_ = s; }
  int GetStoredTypeCode() const { return storedTypeCode_; }
  void SetStoredTypeCode(int v) { storedTypeCode_ = v; }
  int GetStoredNo() const { return storedNo_; }
  void SetStoredNo(int v) { storedNo_ = v; }

  int GetMatchedColumn() const { return matchedColumn_; }
  void SetMatchedColumn(int v) { matchedColumn_ = v; }
  int GetDeleted() const { return deleted_; }
  void SetDeleted(int v) { deleted_ = v; }
  int GetNew() const { return new_; }
  void SetNew(int v) { new_ = v; }
  // 1 once the bound part holds a live column; a snapshot only read from a
  // file keeps its stored fields when it is written again.
  int GetBound() const { return bound_; }

 private:
  int storedId_ = -1;
  int storedBasicId_ = -1;
  int storedTitleId_ = -1;
  int storedTypeId_ = -1;
  std::string storedPhysicalName_;
  std::string storedLogicalName_;
  std::string storedSize_;
  int storedTypeCode_ = -1;
  int storedNo_ = -1;
  int matchedColumn_ = -1;
  int deleted_ = 0;
  int new_ = 0;
  int bound_ = 0;
};

// The snapshots of one data table (owned, in the order the columns became
// known to the data table).
class CZAttrSDList {
 public:
  CZAttrSDList() = default;
  ~CZAttrSDList() = default;
  CZAttrSDList(const CZAttrSDList&) = delete;
  CZAttrSDList& operator=(const CZAttrSDList&) = delete;

  CZAttrSD* AddNew();
  // A new snapshot of the column (bound part only).
  CZAttrSD* AddFromColumn(const CZTableAttr* column);
  void RemoveAt(int index);
  void RemoveAll() { items_.clear(); }
  // Fresh snapshots of the table's columns in column order; 0 for null.
  int BuildFromTable(const CZVRKTable* table);
  // 1 when some snapshot is paired with that live column index.
  int IsColumnMatched(int columnIndex) const;
  // Pairs the snapshots with the table's current columns.
  void Rematch(const CZVRKTable* table);
  // The snapshot block of both test-data files.
  int SerializeRecord(Archive& ar);
  // Snapshots not marked deleted.
  int CountLiveColumns() const;

  int GetSize() const { return static_cast<int>(items_.size()); }
  CZAttrSD* GetAt(int index) const;

 private:
  void Pair(CZAttrSD& sd, const CZTableAttr* column, int columnIndex);

  std::vector<std::unique_ptr<CZAttrSD>> items_;
};
