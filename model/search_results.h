// The result list of an attribute search over the project's tables: the
// (table, column) pairs found, with the distinct dictionary entries they
// use. Nothing it points at is owned.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CZVRKTable;
class CZTableAttr;
class CZAttrBasic;
class CZAttrTitle;
class CZAttrType;

// One result.
struct CZResultTable {
  CZVRKTable* table = nullptr;
  CZTableAttr* attr = nullptr;
  CZAttrBasic* basic = nullptr;
  CZAttrType* type = nullptr;
  CZAttrTitle* title = nullptr;

  // Stores the column and reads its three entries (null for no column).
  void SetAttr(CZTableAttr* a);
};

class CZResultTableList {
 public:
  CZResultTableList() = default;
  ~CZResultTableList();
  CZResultTableList(const CZResultTableList&) = delete;
  CZResultTableList& operator=(const CZResultTableList&) = delete;

  void RemoveAll();
  CZResultTable* AddResult(CZVRKTable* table, CZTableAttr* attr);
  // Adds entries to the distinct lists (each once, nulls left out) without
  // a (table, column) record.
  void AddEntries(CZAttrBasic* basic, CZAttrTitle* title, CZAttrType* type);

  int GetSize() const { return static_cast<int>(results_.size()); }
  CZResultTable* GetAt(int i) const;

  const std::vector<CZAttrBasic*>& GetBasicList() const { return basics_; }
  const std::vector<CZAttrTitle*>& GetTitleList() const { return titles_; }
  const std::vector<CZAttrType*>& GetTypeList() const { return types_; }
  CZAttrBasic* GetBasicAt(int i) const;
  CZAttrTitle* GetTitleAt(int i) const;
  CZAttrType* GetTypeAt(int i) const;

  int GetTypeNameKind() const { return typeNameKind_; }
  void SetTypeNameKind(int kind) { typeNameKind_ = kind; }
  // Selects the results whose text of the field code (2 physical name,
  // 3 logical name, 4 and 5 type name) equals the text; returns the count.
  int SelectByText(int kind, const std::string& text);
  CZResultTable* GetSelectedAt(int i) const;
  int GetSelectedCount() const;

  // The type entry shared by every result with exactly these two names;
  // null when both are empty, none matches or two entries differ.
  CZAttrType* FindTypeByNames(const std::string& physicalName,
                              const std::string& logicalName) const;

 private:
  std::vector<std::unique_ptr<CZResultTable>> results_;
  std::vector<CZAttrBasic*> basics_;
  std::vector<CZAttrTitle*> titles_;
  std::vector<CZAttrType*> types_;
  std::unique_ptr<std::vector<CZResultTable*>> selection_;
  int typeNameKind_ = 1;
};
