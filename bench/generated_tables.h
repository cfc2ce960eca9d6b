// The table definitions of the generated benchmark project: 1,000 tables
// of 30 columns and two indexes each. Half of every table's columns share
// project-wide entries (the same physical name, logical name and type in
// every table); the rest are the table's own.
#pragma once

#include "model/table_definitions.h"
#include "platform/cp932.h"

namespace benchgen {

constexpr int kTables = 1000;
constexpr int kColumns = 30;

class TableGenerator {
 public:
  explicit TableGenerator(CZVRKTableList& list)
      : basics_(*list.GetAttrBasicList()), titles_(*list.GetAttrTitleList()), types_(*list.GetAttrTypeList()) {
    for (int c = 0; c < kColumns / 2; ++c) {
      shared_[c] = {NewBasic(cp932::Format("COMMON_%02d", c)), NewTitle(cp932::Format("共通項目%02d", c)),
                    NewType(c % 2 ? 2 : 3, c % 2 ? "40" : "10,2")};
    }
  }

  // Names table number t and gives it its columns and indexes.
  void Fill(CZVRKTable* table, int t) {
    table->SetPhysicalName(cp932::Format("TBL_%04d", t));
    table->SetLogicalName(cp932::Format("テーブル%04d", t));
    for (int c = 0; c < kColumns; ++c) {
      CZTableAttr* a = table->AddAttr(0);
      Entries e = c < kColumns / 2 ? shared_[c]
                                   : Entries{NewBasic(cp932::Format("T%04d_COL_%02d", t, c)),
                                             NewTitle(cp932::Format("項目%04d_%02d", t, c)),
                                             NewType(2, cp932::Format("%d", 10 + c))};
      a->SetAttrBasic(e.basic);
      a->SetAttrTitle(e.title);
      a->SetAttrType(e.type);
      a->SetNo(c + 1);
      a->SetNotNull(c < 2);
      a->SetPrimaryKey(c == 0);
    }
    for (int i = 0; i < 2; ++i) {
      CZIdxTable* idx = table->GetIdxTableList().AddIdx();
      idx->SetNo(i + 1);
      idx->AddKey(table->GetAttrAt(1 + i));
      idx->AddKey(table->GetAttrAt(20 + i));
    }
  }

 private:
  struct Entries {
    CZAttrBasic* basic;
    CZAttrTitle* title;
    CZAttrType* type;
  };
  // Ids are counted here: the lists' free-id search scans the whole list,
  // which would make generating the project itself the slow part.
  CZAttrBasic* NewBasic(const std::string& name) {
    CZAttrBasic* b = basics_.AddAttr(new CZAttrBasic(nextBasic_++));
    b->SetName(name);
    return b;
  }
  CZAttrTitle* NewTitle(const std::string& name) {
    CZAttrTitle* l = titles_.AddTitle(nullptr);
    l->SetName(name);
    return l;
  }
  CZAttrType* NewType(int code, const std::string& size) {
    CZAttrType* y = types_.AddType(new CZAttrType(nextType_++));
    y->SetTypeCode(code);
    y->SetSize(size);
    return y;
  }

  CZAttrBasicList& basics_;
  CZAttrTitleList& titles_;
  CZAttrTypeList& types_;
  int nextBasic_ = 1, nextType_ = 1;
  Entries shared_[kColumns / 2];
};

}  // namespace benchgen
