// Columns and indexes of a table definition. A column keeps its flags and
// remarks itself, but its physical name, logical name, type and size live
// in dictionary entries that it links to (attribute_dictionaries.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/attribute_dictionaries.h"
#include "platform/archive.h"

// Field codes of a column (the definition editor's grid columns).
enum ColumnField {
  kColNo = 0,
  kColAlwaysShown = 1,
  kColPhysicalName = 2,
  kColLogicalName = 3,
  kColType = 4,
  kColSize = 5,
  kColNotNull = 6,
  kColPrimaryKey = 7,
  kColRemarks = 8,
};

// One column.
class CZTableAttr {
 public:
  CZTableAttr() = default;
  virtual ~CZTableAttr() = default;

  // Resets the column and links the three entries (each may be null).
  void Init(CZAttrBasic* basic, CZAttrTitle* title, CZAttrType* type);
  // Every field, column id, check flags and the links included.
  void CopyFrom(const CZTableAttr& other);

  void SetAttrBasic(CZAttrBasic* entry);
  void SetAttrTitle(CZAttrTitle* entry);
  void SetAttrType(CZAttrType* entry);
  CZAttrBasic* GetAttrBasic() const { return basic_; }
  CZAttrTitle* GetAttrTitle() const { return title_; }
  CZAttrType* GetAttrType() const { return type_; }

  // Through the linked entries; setters give 0 without an entry.
  std::string GetPhysicalName() const;
  std::string GetLogicalName() const;
  int SetPhysicalName(const std::string& name);
  int SetLogicalName(const std::string& name);
  std::string GetSize() const;
  int SetSize(const std::string& size);
  int GetTypeCode() const;
  int SetTypeCode(int code);
  std::string GetTypeName(int dbKind) const;
  int SetTypeName(int dbKind, const std::string& name);
  // Type name, then "(size)" when there is a size.
  std::string GetTypeSizeText(int dbKind) const;

  std::string GetConstraintText() const;
  static std::string FormatConstraintText(int notNull, int primaryKey);
  std::string GetCellText(int field, int dbKind) const;

  // Builds the nine check flags; 1 when none is "1".
  int Check();
  void CheckTypeSize(std::string& typeFlag, std::string& sizeFlag) const;
  const std::string& GetCheckFlags() const { return checkFlags_; }
  void SetCheckFlags(const std::string& flags) { checkFlags_ = flags; }

  int MatchKey(const CZAttrKey& key) const;

  // The column record; reading links (or adds) dictionary entries.
  int SerializeRecord(Archive& ar, CZAttrBasicList* basics, CZAttrTitleList* titles,
                      CZAttrTypeList* types);

  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  int GetAlwaysShown() const { return alwaysShown_; }
  void SetAlwaysShown(int v) { alwaysShown_ = v; }
  int GetNo() const { return no_; }
  void SetNo(int no) { no_ = no; }
  // Entry ids: the linked entry's current id while linked, else the id as
  // stored.
  int GetBasicId() const { return basic_ ? basic_->GetId() : basicId_; }
  void SetBasicId(int id) { basicId_ = id; }
  int GetTitleId() const { return title_ ? title_->GetId() : titleId_; }
  void SetTitleId(int id) { titleId_ = id; }
  int GetTypeId() const { return type_ ? type_->GetId() : typeId_; }
  void SetTypeId(int id) { typeId_ = id; }
  int GetNotNull() const { return notNull_; }
  void SetNotNull(int v) { notNull_ = v; }
  int GetPrimaryKey() const { return primaryKey_; }
  void SetPrimaryKey(int v) { primaryKey_ = v; }
  const std::string& GetRemarks() const { return remarks_; }
  void SetRemarks(const std::string& s) { remarks_ = s; }
  const std::string& GetNote() const { return note_; }
  void SetNote(const std::string& s) { note_ = s; }

 private:
  int id_ = 0;
  int alwaysShown_ = 0;
  int no_ = 999;
  int basicId_ = 0;
  int titleId_ = 0;
  int typeId_ = 0;
  int notNull_ = 0;
  int primaryKey_ = 0;
  std::string remarks_;
  std::string note_;
  std::string checkFlags_;
  CZAttrBasic* basic_ = nullptr;
  CZAttrTitle* title_ = nullptr;
  CZAttrType* type_ = nullptr;
};

// One key column of an index.
class CZIdxTblKey {
 public:
  CZIdxTblKey() = default;

  // Record version 1, order number, column name.
  int SerializeRecord(Archive& ar);

  int GetAttrNo() const { return attrNo_; }
  void SetAttrNo(int no) { attrNo_ = no; }
  const std::string& GetAttrName() const { return attrName_; }
  void SetAttrName(const std::string& name) { attrName_ = name; }
  CZTableAttr* GetAttr() const { return attr_; }
  void SetAttr(CZTableAttr* attr) { attr_ = attr; }
  // The linked column's current physical name, else the stored name.
  std::string GetKeyName() const;

 private:
  int attrNo_ = -1;
  std::string attrName_;
  CZTableAttr* attr_ = nullptr;
};

// One index with its keys.
class CZIdxTable {
 public:
  CZIdxTable() = default;
  ~CZIdxTable();
  CZIdxTable(const CZIdxTable&) = delete;
  CZIdxTable& operator=(const CZIdxTable&) = delete;

  int SerializeRecord(Archive& ar);
  // "%s_%d" of the trimmed physical name and the number.
  void SetIdxName(const std::string& tablePhysicalName);

  CZIdxTblKey* AddKey(CZTableAttr* attr);
  void RemoveKeys(CZIdxTblKey* key = nullptr);
  int RemoveKeyByNo(int attrNo);
  int RemoveKeyByAttr(const CZTableAttr* attr);
  void CopyFrom(const CZIdxTable& other);
  std::string GetKeysText() const;
  int RefreshKeys();
  int HasKeyNo(int attrNo) const;
  int IsSameKeys(const CZIdxTable& other) const;

  int GetKeySize() const { return static_cast<int>(keys_.size()); }
  CZIdxTblKey* GetKeyAt(int i) const;
  // Appends a key as it was read or copied (not linked); takes ownership.
  CZIdxTblKey* AppendKey(CZIdxTblKey* key);

  int GetNo() const { return no_; }
  void SetNo(int no) { no_ = no; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetNote() const { return note_; }
  void SetNote(const std::string& note) { note_ = note; }
  int GetDuplicate() const { return duplicate_; }
  void SetDuplicate(int v) { duplicate_ = v; }
  int GetKeyCount() const { return keyCount_; }

 private:
  std::vector<std::unique_ptr<CZIdxTblKey>> keys_;
  int no_ = -1;
  std::string name_;
  std::string note_;
  int duplicate_ = 0;
  int keyCount_ = 0;
};

// The indexes of one table.
class CZIdxTableList {
 public:
  CZIdxTableList() = default;
  ~CZIdxTableList();
  CZIdxTableList(const CZIdxTableList&) = delete;
  CZIdxTableList& operator=(const CZIdxTableList&) = delete;

  int SerializeRecord(Archive& ar);
  CZIdxTable* AddIdx();
  CZIdxTable* FindByNo(int no) const;
  int RemoveByNo(int no);
  void RemoveAll();
  void CopyFrom(const CZIdxTableList& other);
  int SortIdx();
  int AddKey(int no, CZTableAttr* attr);
  int RemoveKey(int no, int attrNo);
  int RemoveKeysOfAttr(const CZTableAttr* attr);
  void RefreshKeys();

  int GetSize() const { return static_cast<int>(items_.size()); }
  CZIdxTable* GetAt(int i) const;
  int GetCount() const { return count_; }

 private:
  std::vector<std::unique_ptr<CZIdxTable>> items_;
  int count_ = 0;
};
