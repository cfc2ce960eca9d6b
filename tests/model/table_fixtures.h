// Helpers for the table-model tests: bytes built by hand, a temporary
// project folder, and a small project.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace fixture {

using testsupport::I32;
inline std::string S(const std::string& text) { return testsupport::Str(text); }

// A project folder with its "_work" and "_work/_checked", removed on exit.
class TempProject {
 public:
  TempProject() {
    char pattern[] = "/tmp/orv_tables_XXXXXX";
    folder_ = mkdtemp(pattern);
    files::EnsureFolder(Work());
    files::EnsureFolder(files::Join(Work(), "_checked"));
  }
  ~TempProject() { files::DeleteTree(folder_); }
  const std::string& Folder() const { return folder_; }
  std::string Work() const { return files::Join(folder_, "_work"); }
  std::string Read(const std::string& path) const {
    std::string bytes;
    files::ReadFile(path, bytes);
    return bytes;
  }

 private:
  std::string folder_;
};

// Adds a column with its own new entries.
inline CZTableAttr* AddColumn(CZVRKTable& t, const std::string& physical, const std::string& logical,
                              const std::string& type, const std::string& size, int notNull = 0,
                              int primaryKey = 0) {
  CZTableAttr* a = t.AddAttr(1);
  a->SetPhysicalName(physical);
  a->SetLogicalName(logical);
  a->SetTypeName(1, type);
  a->SetSize(size);
  a->SetNotNull(notNull);
  a->SetPrimaryKey(primaryKey);
  a->SetNo(t.GetAttrSize());
  return a;
}

// A table-definition node (kind 7) with the id, for binding tables.
struct TableNode : CZVRKNode {
  explicit TableNode(int id) {
    SetKind(NODE_TBL);
    SetId(id);
  }
};

// EMP with three columns, a primary key and one index on two columns.
inline CZVRKTable* AddEmpTable(CZVRKTableList& list) {
  CZVRKTable* t = list.AddTable();
  t->SetNodeId(11);
  t->SetPhysicalName("EMP");
  t->SetLogicalName("社員");
  AddColumn(*t, "EMP_NO", "社員番号", "NUMBER", "6", 1, 1);
  AddColumn(*t, "EMP_NAME", "氏名", "VARCHAR2", "40", 1, 0);
  AddColumn(*t, "HIRED", "入社日", "DATE", "");
  CZIdxTable* idx = t->GetIdxTableList().AddIdx();
  idx->SetNo(1);
  idx->AddKey(t->GetAttrAt(1));
  idx->AddKey(t->GetAttrAt(2));
  t->SortAttrs();
  return t;
}

}  // namespace fixture
