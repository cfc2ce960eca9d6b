#include "model/column_snapshots.h"

#include "model/table_definitions.h"

namespace {
// Smallest snapshot record of version 1: three ids, three empty texts, the
// type code and the order number.
constexpr size_t kMinRecordBytes = 3 * 4 + 3 * 1 + 2 * 4;
}  // namespace

CZAttrSD::CZAttrSD() { SetAlwaysShown(1); }

void CZAttrSD::CopyFromColumn(const CZTableAttr* column, int withStored) {
  if (!column) return;
  if (column != this) {
    CopyFrom(*column);
    bound_ = 1;
  }
  if (withStored == 1) {
    storedId_ = column->GetId();
    storedBasicId_ = column->GetBasicId();
    storedTitleId_ = column->GetTitleId();
    storedTypeId_ = column->GetTypeId();
    storedPhysicalName_ = column->GetPhysicalName();
    storedLogicalName_ = column->GetLogicalName();
    storedSize_ = column->GetSize();
    storedTypeCode_ = column->GetTypeCode();
    storedNo_ = column->GetNo();
  }
}

int CZAttrSD::SerializeRecord(Archive& ar, int version) {
  if (version != 1 && version != 2) return 0;
  ar.Exchange(storedId_);
  ar.Exchange(storedBasicId_);
  if (version == 2) ar.Exchange(storedTitleId_);
  ar.Exchange(storedTypeId_);
  ar.Exchange(storedPhysicalName_);
  ar.Exchange(storedLogicalName_);
  ar.Exchange(storedSize_);
  ar.Exchange(storedTypeCode_);
  ar.Exchange(storedNo_);
  return 1;
}

CZAttrSD* CZAttrSDList::AddNew() {
  items_.push_back(std::make_unique<CZAttrSD>());
  return items_.back().get();
}

CZAttrSD* CZAttrSDList::AddFromColumn(const CZTableAttr* column) {
  CZAttrSD* sd = AddNew();
  sd->CopyFromColumn(column, 0);
  return sd;
}

void CZAttrSDList::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  items_.erase(items_.begin() + index);
}

CZAttrSD* CZAttrSDList::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

int CZAttrSDList::BuildFromTable(const CZVRKTable* table) {
  if (!table) return 0;
  RemoveAll();
  for (int i = 0; i < table->GetAttrSize(); ++i) AddFromColumn(table->GetAttrAt(i));
  return 1;
}

int CZAttrSDList::IsColumnMatched(int columnIndex) const {
  for (const auto& sd : items_)
    if (sd->GetMatchedColumn() == columnIndex) return 1;
  return 0;
}

void CZAttrSDList::Pair(CZAttrSD& sd, const CZTableAttr* column, int columnIndex) {
  sd.SetMatchedColumn(columnIndex);
  sd.SetDeleted(0);
  sd.CopyFromColumn(column, 0);
}

void CZAttrSDList::Rematch(const CZVRKTable* table) {
  if (!table) return;
  const int n = table->GetAttrSize();
  for (auto& sd : items_) sd->SetMatchedColumn(-1);

  // By the column id stored with the data.
  for (auto& sd : items_) {
    sd->SetDeleted(1);
    sd->SetNew(0);
    sd->SetMatchedColumn(-1);
    for (int j = 0; j < n; ++j) {
      const CZTableAttr* col = table->GetAttrAt(j);
      if (!IsColumnMatched(j) && col->GetId() == sd->GetStoredId()) {
        Pair(*sd, col, j);
        break;
      }
    }
  }
  // By the stored physical name: a column deleted and added again under
  // the same name takes over the old cells. Only snapshots that carry a
  // stored name take part, so a snapshot made since the project was opened
  // (whose stored fields are still blank) is never given to a column whose
  // name happens to be empty.
  for (int j = 0; j < n; ++j) {
    if (IsColumnMatched(j)) continue;
    const CZTableAttr* col = table->GetAttrAt(j);
    const std::string name = col->GetPhysicalName();
    for (auto& sd : items_) {
      if (sd->GetMatchedColumn() == -1 && !sd->GetStoredPhysicalName().empty() &&
          sd->GetStoredPhysicalName() == name) {
        Pair(*sd, col, j);
        break;
      }
    }
  }
  // By the bound column id: snapshots made since the project was opened.
  for (int j = 0; j < n; ++j) {
    if (IsColumnMatched(j)) continue;
    const CZTableAttr* col = table->GetAttrAt(j);
    for (auto& sd : items_) {
      if (sd->GetMatchedColumn() == -1 && sd->GetBound() && sd->GetId() == col->GetId()) {
        Pair(*sd, col, j);
        break;
      }
    }
  }
  // Columns still without a snapshot get a new one at the end.
  for (int j = 0; j < n; ++j) {
    if (IsColumnMatched(j)) continue;
    CZAttrSD* sd = AddFromColumn(table->GetAttrAt(j));
    sd->SetMatchedColumn(j);
    sd->SetNew(1);
    sd->SetDeleted(0);
  }
}

int CZAttrSDList::SerializeRecord(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteI32(1);
    ar.WriteI32(2);
    ar.WriteI32(GetSize());
    for (auto& sd : items_) {
      // The stored fields take the bound column's current values; a
      // snapshot never bound since it was read keeps what it was read with.
      if (sd->GetBound()) sd->CopyFromColumn(sd.get(), 1);
      sd->SerializeRecord(ar, 2);
    }
    return 1;
  }
  const int blockVersion = ar.ReadI32();
  const int recordVersion = ar.ReadI32();
  if (blockVersion != 1) return 0;
  const int count = ar.ReadI32();
  ar.CheckCount(count, kMinRecordBytes);
  RemoveAll();
  for (int i = 0; i < count; ++i) {
    if (!AddNew()->SerializeRecord(ar, recordVersion)) return 0;
  }
  return 1;
}

int CZAttrSDList::CountLiveColumns() const {
  int n = 0;
  for (const auto& sd : items_)
    if (!sd->GetDeleted()) ++n;
  return n;
}
