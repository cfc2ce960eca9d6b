// A whole working folder written and read back: tables, code tables and
// test data with rows of every status, in the order the project reads and
// writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace {

using testsupport::TempFolder;


// The model lists of one project.
struct Project {
  CZVRKNodeArray nodes;
  CZVRKTableList tables;
  CZCode_List codes;
  CZDataList data;

  std::string Work(const std::string& folder) const { return files::Join(folder, "_work"); }

  // Dictionaries go straight into the project folder, the rest into _work below it. Each ok &&
  // stops further file writes once one has failed, while the plain calls in between still run.
  bool Write(const std::string& folder) {
    const std::string work = Work(folder);
    bool ok = tables.GetAttrBasicList()->SerializeFile(0, folder) && tables.GetAttrTitleList()->SerializeFile(0, folder) &&
              tables.GetAttrTypeList()->SerializeFile(0, folder);
    // File names are set before the table list and the definitions are written; the test later
    // finds each definition on disk as _work/ plus this name.
    for (int i = 0; i < tables.GetSize(); ++i) {
      tables.GetAt(i)->SetFileName(tables.GetAt(i)->MakeFileName());
      tables.GetAt(i)->UpdateIdxNames();
    }
    ok = ok && tables.SerializeTableList(0, work) && tables.SerializeAllDefs(0, work);
    ok = ok && codes.SerializeFile(0, files::Join(work, kCodeListFile));
    data.SetRootNode(nodes.FindByKind(NODE_DATA_LIST));
    data.PruneDeletedColumns();
    ok = ok && data.SerializeFile(0, CZDataList::GetListFilePath(work));
    for (int i = 0; ok && i < data.GetSize(); ++i) {
      CZDataTableList* set = data.GetAt(i);
      // Data files lie in a folder named after their set, as in _work/セット1/EMP.dat, so the folder
      // is made before the tables are written.
      files::EnsureFolder(files::Join(work, set->GetName()));
      for (int j = 0; ok && j < set->GetSize(); ++j) {
        CZDataTable* dt = set->GetAt(j);
        // A table whose rows are not loaded gets no file and does not fail the write. The second
        // write in the test relies on Read leaving its tables marked as loaded, otherwise the two
        // data files would be missing.
        if (!dt->GetRowsLoaded()) continue;
        ok = dt->SerializeFile(0, dt->GetDataFilePath(folder, set->GetName())) == 1;
      }
    }
    return ok;
  }

  // The nodes come from the project file, which is not part of this test:
  // the reader is given the same node list.
  bool Read(const std::string& folder, const Project& from) {
    // Only id, kind, name and parent id are copied. Parents are linked after the loop, when every
    // node that a parent id can name is present.
    for (int i = 0; i < from.nodes.GetSize(); ++i) {
      const CZVRKNode* n = from.nodes.GetAt(i);
      CZVRKNode* c = nodes.NewNode();
      c->SetId(n->GetId());
      c->SetKind(n->GetKind());
      c->SetName(n->GetName());
      c->SetParentId(n->GetParentId());
    }
    nodes.LinkParents();
    const std::string work = Work(folder);
    // The table list has to be in before the loop below, which walks the tables it created.
    bool ok = tables.GetAttrBasicList()->SerializeFile(1, folder) && tables.GetAttrTitleList()->SerializeFile(1, folder) &&
              tables.GetAttrTypeList()->SerializeFile(1, folder) && tables.SerializeTableList(1, work);
    // Nodes are looked up in this project's own list by the stored id, so no table of the copy
    // points into the source project.
    for (int i = 0; i < tables.GetSize(); ++i) {
      tables.GetAt(i)->SetNode(nodes.FindById(tables.GetAt(i)->GetNodeId()));
      tables.GetAt(i)->UpdateNodeText();
    }
    ok = ok && tables.SerializeAllDefs(1, work);
    // Only a result of exactly 1 passes here, whereas Write takes any non-zero result for the code
    // tables and the data list.
    ok = ok && codes.SerializeFile(1, files::Join(work, kCodeListFile)) == 1;
    codes.BindNodes(nodes);
    data.SetRootNode(nodes.FindByKind(NODE_DATA_LIST));
    ok = ok && data.SerializeFile(1, CZDataList::GetListFilePath(work)) == 1;
    // Runs after nodes and tables are complete, because the data tables must end up pointing at
    // this project's tables and not at those of the project that was written.
    for (int i = 0; i < data.GetSize(); ++i) data.GetAt(i)->Relink(&nodes, &tables);
    // Load every data table's rows, as the screens do when first opened.
    for (int i = 0; ok && i < data.GetSize(); ++i) {
      CZDataTableList* set = data.GetAt(i);
      for (int j = 0; ok && j < set->GetSize(); ++j) {
        CZDataTable* dt = set->GetAt(j);
        // The set name comes from the data list here and from the set itself in Write. Both must
        // give the same folder, or the rows just written are not found.
        ok = dt->SerializeFile(1, dt->GetDataFilePath(folder, data.GetSetNameOfTable(dt))) == 1;
        dt->MatchColumns();
      }
    }
    return ok;
  }
};

// Fills a project with two tables, two code tables and one data set. Many texts hold 表 or ソ, whose
// second CP932 byte is 5C, the backslash, and the table remarks add a real backslash, so handling
// text byte by byte would show up in the comparison.
void Build(Project& p) {
  p.nodes.CreateDefaultTree();
  struct Col {
    const char* physical;
    const char* logical;
    const char* type;
    const char* size;
  };
  struct Tbl {
    int nodeId;
    const char* physical;
    const char* logical;
    std::vector<Col> cols;
  } defs[] = {
      {20, "EMP", "社員", {{"EMP_ID", "社員番号", "NUMBER", "6"}, {"NAME", "氏名", "VARCHAR2", "40"}, {"BORN", "生年月日", "DATE", ""}}},
      {21, "DEPT", "部署表", {{"DEPT_ID", "部署番号", "CHAR", "3"}, {"DNAME", "部署名", "NVARCHAR2", "20"}}},
  };
  for (const auto& d : defs) {
    // The third argument is the node's id and the fourth its parent's id. Ids from 20 up are used
    // for the added nodes, and parents such as 4 come from the default tree.
    CZVRKNode* node = p.nodes.AddNode(NODE_TBL, d.logical, d.nodeId, 4);
    CZVRKTable* t = p.tables.CreateTableForNode(node);
    t->SetPhysicalName(d.physical);
    t->SetLogicalName(d.logical);
    t->SetRemarks("備考\\表");
    for (const auto& c : d.cols) {
      CZTableAttr* a = t->AddAttr(1);
      a->SetPhysicalName(c.physical);
      a->SetLogicalName(c.logical);
      a->SetTypeName(1, c.type);
      a->SetSize(c.size);
      a->SetNotNull(1);
    }
    t->SortAttrs();
  }

  // The first pass makes 状態 with id 30 and a summary, the second 区分 with id 31 and an empty
  // summary, so an empty text is stored and read back too.
  for (int i = 0; i < 2; ++i) {
    CZVRKNode* node = p.nodes.AddNode(NODE_CODE, i ? "区分" : "状態", 30 + i, 10);
    CZCode_Arry* a = p.codes.AddArry();
    a->BindNode(node);
    a->SetNumber(i + 1);
    a->SetName(node->GetName());
    a->SetSummary(i ? "" : "ソ表～");
    for (int k = 0; k < 3; ++k) {
      CZCodeItem* item = a->AddItem();
      item->SetNumber(k + 1);
      item->SetCode(std::to_string(k));
      item->SetDetail("値" + std::to_string(k));
    }
  }
  p.codes.BindNodes(p.nodes);

  // Two nested nodes share the set's name: 40 under the default tree and 41 below it. The set is
  // bound to the inner one, which is also the parent of the data table nodes.
  CZVRKNode* setOuter = p.nodes.AddNode(NODE_DATA_SET, "セット1", 40, 8);
  CZVRKNode* setNode = p.nodes.AddNode(NODE_DATA_TBL_LIST, "セット1", 41, 40);
  p.nodes.LinkParents();
  (void)setOuter;
  CZDataTableList* set = p.data.AddSet();
  set->SetNode(setNode);
  set->SetNumber(1);
  set->SetRemarks("初期データ");
  for (int i = 0; i < 2; ++i) {
    CZDataTable* dt = set->AddTable();
    dt->SetNumber(i + 1);
    dt->SetNode(p.nodes.AddNode(NODE_DATA_TBL, "DATA_TBL_", 50 + i, 41));
    // Data table 0 belongs to EMP with three columns and data table 1 to DEPT with two. The table
    // is set before rows are added, and the value loop asks each row for its width.
    dt->SetTable(p.tables.GetAt(i));
    // Without this mark Write would skip the table and produce no data file.
    dt->SetRowsLoaded(1);
    dt->SetRemarks(i ? "" : "表示用");
    const int statuses[] = {kRowToInsert, kRowInserted, kRowInsertError};
    for (int r = 0; r < 3; ++r) {
      CZDataItemList* row = dt->AddRow();
      row->SetNumber(r + 1);
      row->SetStatus(statuses[r]);
      // Each value names its row and column: row 1, column 2 holds "v1表2", so swapped cells cannot
      // compare equal.
      for (int c = 0; c < row->GetSize(); ++c) row->SetValue(c, "v" + std::to_string(r) + "表" + std::to_string(c));
    }
  }
}

// Keys are paths relative to root, so two folders in different places can be compared. Folders get
// no entry of their own, and names stay in the file system's encoding.
std::map<std::string, std::string> FolderBytes(const std::string& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    files::ReadFile(e.path().string(), bytes);
    out[std::filesystem::relative(e.path(), root).string()] = bytes;
  }
  return out;
}

TEST(WorkingFolderRoundTrip, WrittenReadBackAndRewrittenAlike) {
  TempFolder first, second;
  // Write itself makes only the set folders, so _work is made here for both targets.
  files::EnsureFolder(first.File("_work"));
  files::EnsureFolder(second.File("_work"));
  Project p;
  Build(p);
  ASSERT_TRUE(p.Write(first.Path()));

  Project q;
  ASSERT_TRUE(q.Read(first.Path(), p));

  // Equal content.
  ASSERT_EQ(q.tables.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    const CZVRKTable* a = p.tables.GetAt(i);
    const CZVRKTable* b = q.tables.GetAt(i);
    EXPECT_EQ(b->GetLabel(), a->GetLabel());
    EXPECT_EQ(b->GetRemarks(), a->GetRemarks());
    ASSERT_EQ(b->GetAttrSize(), a->GetAttrSize());
    for (int c = 0; c < a->GetAttrSize(); ++c)
      EXPECT_EQ(b->GetAttrAt(c)->GetTypeSizeText(1), a->GetAttrAt(c)->GetTypeSizeText(1));
  }
  ASSERT_EQ(q.codes.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    const CZCode_Arry* a = p.codes.GetAt(i);
    const CZCode_Arry* b = q.codes.GetAt(i);
    EXPECT_EQ(b->GetName(), a->GetName());
    EXPECT_EQ(b->GetSummary(), a->GetSummary());
    // Compared with the node in q's own list: a pointer left over from p would fail even if its id
    // were right.
    EXPECT_EQ(b->GetNode(), q.nodes.FindById(a->GetNodeId()));
    ASSERT_EQ(b->GetSize(), a->GetSize());
    for (int k = 0; k < a->GetSize(); ++k)
      for (int col = 0; col < 3; ++col) EXPECT_EQ(b->GetAt(k)->GetCellText(col), a->GetAt(k)->GetCellText(col));
  }
  ASSERT_EQ(q.data.GetSize(), 1);
  const CZDataTableList* sa = p.data.GetAt(0);
  const CZDataTableList* sb = q.data.GetAt(0);
  EXPECT_EQ(sb->GetName(), "セット1");
  EXPECT_EQ(sb->GetRemarks(), sa->GetRemarks());
  ASSERT_EQ(sb->GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    const CZDataTable* a = sa->GetAt(i);
    const CZDataTable* b = sb->GetAt(i);
    EXPECT_EQ(b->GetTable(), q.tables.GetAt(i));
    EXPECT_EQ(b->GetRemarks(), a->GetRemarks());
    // All columns of the written side must still count as live after MatchColumns has run on the
    // side read back.
    EXPECT_EQ(b->GetAttrSDList().CountLiveColumns(), a->GetAttrSDList().GetSize());
    ASSERT_EQ(b->GetRowSize(), 3);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(b->GetRowAt(r)->GetStatus(), a->GetRowAt(r)->GetStatus());
      ASSERT_EQ(b->GetRowAt(r)->GetSize(), a->GetRowAt(r)->GetSize());
      for (int c = 0; c < a->GetRowAt(r)->GetSize(); ++c)
        EXPECT_EQ(b->GetRowAt(r)->GetValue(c), a->GetRowAt(r)->GetValue(c));
    }
  }

  // Rewritten: the same bytes, except that every read of a definition file
  // advances its last column id by the number of its columns.
  ASSERT_TRUE(q.Write(second.Path()));
  auto before = FolderBytes(first.Path());
  auto after = FolderBytes(second.Path());
  // Three dictionaries, the table list, two definitions, the code tables,
  // the data list and two data files.
  EXPECT_EQ(before.size(), 10u);
  // Equal sizes, together with the lookup of every name below, prove that both folders hold the
  // same set of files.
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name)) << name;
    // Stays null for all files but the two definitions; those others must match as a whole.
    const CZVRKTable* table = nullptr;
    for (int i = 0; i < p.tables.GetSize(); ++i)
      if ("_work/" + p.tables.GetAt(i)->GetFileName() == name) table = p.tables.GetAt(i);
    if (!table) {
      EXPECT_EQ(after[name], bytes) << name;
      continue;
    }
    // Tag, record version, node id, three names, column count, last id.
    Archive a = Archive::ForLoad(bytes);
    Archive b = Archive::ForLoad(after[name]);
    // Both archives are moved over the same fields, so that each stands right before its last id.
    for (Archive* ar : {&a, &b}) {
      ar->ReadString();
      ar->ReadI32();
      ar->ReadI32();
      for (int s = 0; s < 3; ++s) ar->ReadString();
      ar->ReadI32();
    }
    // Taken from the first archive but used for both files. That holds because the bytes before it
    // are compared as well, so the headers have the same length.
    const size_t at = a.Position();
    // EMP has three columns, so its rewritten id is the first one plus 3; for DEPT it is plus 2.
    EXPECT_EQ(b.ReadI32(), a.ReadI32() + table->GetAttrSize()) << name;
    EXPECT_EQ(after[name].substr(0, at), bytes.substr(0, at)) << name;
    // Skips the four bytes of the id, the one place where the files may differ.
    EXPECT_EQ(after[name].substr(at + 4), bytes.substr(at + 4)) << name;
  }
  EXPECT_TRUE(after.count("_work/" + std::string(kCodeListFile)));
  // Names on disk are UTF-8.
  EXPECT_TRUE(after.count(cp932::ToUtf8OrThrow("_work/セット1/EMP.dat")));
  EXPECT_TRUE(after.count(cp932::ToUtf8OrThrow("_work/セット1/DEPT.dat")));
}

}  // namespace
