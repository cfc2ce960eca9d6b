/*
 * Checks how table definitions are stored, read back and managed as a list. A project is kept as
 * dictionary files, one summary file of the tables and one definition file per table; the
 * definitions name dictionary entries by id, so they are read last. Byte comparisons pin the
 * formats, and a round trip shows that shared entries and index keys are linked again. Other tests
 * cover file and table names, copying, sorting and renumbering, and what a table keeps when its
 * file is cut short or belongs to another table.
 */
#include "model/table_definitions.h"

#include <gtest/gtest.h>

#include "model/file_utilities.h"
#include "model/project_nodes.h"
#include "table_fixtures.h"

using fixture::I32;
using fixture::S;

namespace {

// What the project document does when it saves and opens a project.
int SaveTables(CZVRKTableList& list, const std::string& folder) {
  // The summary file stores each table's file name, so the names have to be settled before
  // anything is written.
  for (int i = 0; i < list.GetSize(); ++i) {
    list.GetAt(i)->SetFileName(list.GetAt(i)->MakeFileName());
    list.GetAt(i)->UpdateIdxNames();
  }
  std::string work = files::Join(folder, "_work");
  // The single & runs all five writers even when one fails, and ok is 1 only if each returned 1.
  // The mode argument 0 writes and 1 reads. The dictionaries take the project folder, the table
  // files the work folder below it.
  int ok = list.GetAttrBasicList()->SerializeFile(0, folder) & list.GetAttrTitleList()->SerializeFile(0, folder) &
           list.GetAttrTypeList()->SerializeFile(0, folder) & list.SerializeTableList(0, work) &
           list.SerializeAllDefs(0, work);
  // Equal entries are merged after the writing here. LinkDuplicates has to find them before
  // UseCanonicalEntries moves the columns over, and only then can the columns per entry be counted
  // for the shared flags.
  list.LinkDuplicates();
  list.UseCanonicalEntries();
  list.UpdateSharedFlags();
  return ok;
}

int LoadTables(CZVRKTableList& list, const std::string& folder) {
  std::string work = files::Join(folder, "_work");
  // Here && stops at the first failure and fixes the order: column records look up dictionary
  // entries, and the definitions are read for the tables that the summary file created.
  int ok = list.GetAttrBasicList()->SerializeFile(1, folder) && list.GetAttrTitleList()->SerializeFile(1, folder) &&
           list.GetAttrTypeList()->SerializeFile(1, folder) && list.SerializeTableList(1, work) &&
           list.SerializeAllDefs(1, work);
  list.LinkDuplicates();
  list.UseCanonicalEntries();
  list.UpdateSharedFlags();
  return ok;
}

}  // namespace

TEST(TableDefinitionFile, GoldenBytesOfAMinimalDefinition) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  t->SetNodeId(5);
  t->SetLogicalName("社員");
  t->SetPhysicalName("EMP");
  t->SetRemarks("R");
  ASSERT_EQ(1, t->SerializeTableDef(0, p.Work()));
  // No file name was set, so writing took it from the physical name. A successful write also
  // clears the modified mark and leaves the table counted as loaded.
  EXPECT_EQ("EMP", t->GetFileName());
  EXPECT_EQ(0, t->GetModified());
  EXPECT_EQ(1, t->GetLoaded());
  // After the remarks the first 0 is the column count, and the last two numbers are the index
  // list: version 1 and no indexes.
  EXPECT_EQ(S("TABLE_ATTRIBUTE") + I32(1) + I32(5) + S("社員") + S("EMP") + S("R") + I32(0) + I32(0) + I32(1) +
                I32(0),
            p.Read(files::Join(p.Work(), "EMP")));
}

TEST(TableListFile, GoldenBytes) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* a = list.AddTable();
  a->SetNodeId(12);
  a->SetSortNo(1);
  a->SetLogicalName("社員");
  a->SetPhysicalName("EMP");
  a->SetFileName("EMP");
  a->SetSqlFileName("EMP.sql");
  CZVRKTable* b = list.AddTable();
  b->SetNodeId(13);
  b->SetSortNo(2);
  b->SetRemarks("備考");
  ASSERT_EQ(1, list.SerializeTableList(0, p.Work()));
  // After the tag, the version, an empty string and the count 2, each table is written as version
  // 1, node id, sort number, file name, SQL file name, logical name, physical name and remarks.
  EXPECT_EQ(S("TABLE_LIST") + I32(1) + S("") + I32(2) + I32(1) + I32(12) + I32(1) + S("EMP") + S("EMP.sql") +
                S("社員") + S("EMP") + S("") + I32(1) + I32(13) + I32(2) + S("") + S("") + S("") + S("") + S("備考"),
            p.Read(files::Join(p.Work(), "TBL_LIST.lst")));

  CZVRKTableList back;
  ASSERT_EQ(1, back.SerializeTableList(1, p.Work()));
  ASSERT_EQ(2, back.GetSize());
  EXPECT_EQ("EMP.sql", back.GetAt(0)->GetSqlFileName());
  // The summary holds no columns, so the tables it yields are not loaded yet; their definition
  // files still have to be read.
  EXPECT_EQ(0, back.GetAt(0)->GetLoaded());
  EXPECT_EQ(0, back.GetAt(0)->GetModified());
}

TEST(TableListFile, WrongTagAndVersion) {
  fixture::TempProject p;
  std::string path = files::Join(p.Work(), "TBL_LIST.lst");
  CZVRKTableList list;
  // This tag belongs to a definition file. A wrong tag is reported with the tag that was expected,
  // a wrong version with the name of the class.
  files::WriteFileAtomic(path, S("TABLE_ATTRIBUTE") + I32(1));
  EXPECT_EQ(0, list.SerializeTableList(1, p.Work()));
  EXPECT_EQ("ファイルが異なります。\n....ECODE(TABLE_LIST)", CZUtil::LastFileError());
  files::WriteFileAtomic(path, S("TABLE_LIST") + I32(2) + S("") + I32(0));
  EXPECT_EQ(0, list.SerializeTableList(1, p.Work()));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZVRKTableList)", CZUtil::LastFileError());
  files::WriteFileAtomic(path, S("TABLE_LIST") + I32(1) + S(""));  // cut short
  EXPECT_EQ(0, list.SerializeTableList(1, p.Work()));

  files::WriteFileAtomic(files::Join(p.Work(), "EMP"), S("TABLE_LIST") + I32(1));
  CZVRKTable* t = list.AddTable();
  t->SetFileName("EMP");
  EXPECT_EQ(0, t->SerializeTableDef(1, p.Work()));
  EXPECT_EQ("ファイルが異なります。\n....ECODE(TABLE_ATTRIBUTE)", CZUtil::LastFileError());
  t->SetFileName("NONE");
  EXPECT_EQ(0, t->SerializeTableDef(1, p.Work()));
}

TEST(TableListFile, RoundTripOfAProjectWithSharedEntriesAndIndexes) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* emp = fixture::AddEmpTable(list);
  emp->SetSortNo(1);
  CZVRKTable* dept = list.AddTable();
  dept->SetNodeId(12);
  dept->SetSortNo(2);
  dept->SetPhysicalName("DEPT");
  dept->SetLogicalName("部署");
  fixture::AddColumn(*dept, "DEPT_NO", "部署番号", "NUMBER", "4", 1, 1);
  // DEPT shares EMP's name column entries.
  CZTableAttr* shared = dept->AddAttrCopy(*emp->GetAttrAt(1));
  shared->SetNo(2);
  CZIdxTable* idx = dept->GetIdxTableList().AddIdx();
  idx->SetNo(1);
  idx->AddKey(shared);
  CZVRKTable* empty = list.AddTable();
  empty->SetNodeId(13);
  empty->SetSortNo(3);
  empty->SetPhysicalName("EMPTY");
  list.UpdateSharedFlags();
  EXPECT_EQ(1, emp->GetAttrAt(1)->GetAttrBasic()->GetShared());

  ASSERT_EQ(1, SaveTables(list, p.Folder()));
  CZVRKTableList back;
  ASSERT_EQ(1, LoadTables(back, p.Folder()));
  ASSERT_EQ(3, back.GetSize());
  // The second argument chooses the name: 2 searches physical names, 1 logical names.
  CZVRKTable* emp2 = back.FindByName("EMP", 2);
  CZVRKTable* dept2 = back.FindByName("部署", 1);
  ASSERT_NE(nullptr, emp2);
  ASSERT_NE(nullptr, dept2);
  ASSERT_EQ(3, emp2->GetAttrSize());
  EXPECT_EQ("EMP_NAME", emp2->GetAttrAt(1)->GetPhysicalName());
  EXPECT_EQ("VARCHAR2(40)", emp2->GetAttrAt(1)->GetTypeSizeText(1));
  EXPECT_EQ("( Not Null, Primary Key )", emp2->GetAttrAt(0)->GetConstraintText());
  // The shared entries are one entry again.
  EXPECT_EQ(emp2->GetAttrAt(1)->GetAttrBasic(), dept2->GetAttrAt(1)->GetAttrBasic());
  EXPECT_EQ(emp2->GetAttrAt(1)->GetAttrType(), dept2->GetAttrAt(1)->GetAttrType());
  EXPECT_EQ(1, emp2->GetAttrAt(1)->GetAttrBasic()->GetShared());
  // Index keys are linked to the table's own columns.
  ASSERT_EQ(1, emp2->GetIdxCount());
  EXPECT_EQ("EMP_1", emp2->GetIdxTable(0)->GetName());
  // Comparing pointers shows the link: the second key of EMP_1 is the third column object of the
  // table read back, not merely one of the same name.
  EXPECT_EQ(emp2->GetAttrAt(2), emp2->GetIdxTable(0)->GetKeyAt(1)->GetAttr());
  EXPECT_EQ("DEPT_1", dept2->GetIdxTable(0)->GetName());
  EXPECT_EQ(dept2->GetAttrAt(1), dept2->GetIdxTable(0)->GetKeyAt(0)->GetAttr());

  // Writing what was read gives the same files. Reading advances the last
  // column id by the number of columns, so that is put back first.
  EXPECT_EQ(emp->GetLastAttrId() + 3, emp2->GetLastAttrId());
  // The tables come back in the order of the first list, so position i is the same table in both.
  for (int i = 0; i < back.GetSize(); ++i) back.GetAt(i)->SetLastAttrId(list.GetAt(i)->GetLastAttrId());
  fixture::TempProject q;
  ASSERT_EQ(1, SaveTables(back, q.Folder()));
  for (const char* name : {"ATTRBasic.lst", "ATTRTitle.lst", "ATTRGroup.lst", "TBL_LIST.lst", "EMP", "DEPT", "EMPTY"})
    EXPECT_EQ(p.Read(files::Join(p.Work(), name)), q.Read(files::Join(q.Work(), name))) << name;
}

TEST(TableDefinition, ReadingAdvancesTheLastColumnId) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  t->SetPhysicalName("T");
  for (int i = 0; i < 4; ++i) fixture::AddColumn(*t, "C" + std::to_string(i), "", "DATE", "");
  // The file stores 10. Reading four columns raises it to 14, so the next column gets 15, while
  // the fourth column read keeps its own id 4.
  t->SetLastAttrId(10);
  ASSERT_EQ(1, t->SerializeTableDef(0, p.Work()));
  CZVRKTableList back;
  CZVRKTable* r = back.AddTable();
  r->SetFileName("T");
  ASSERT_EQ(1, r->SerializeTableDef(1, p.Work()));
  EXPECT_EQ(14, r->GetLastAttrId());
  EXPECT_EQ(15, r->AddAttr(1)->GetId());
  EXPECT_EQ(4, r->GetAttrAt(3)->GetId());  // ids come from the records
}

TEST(TableDefinition, RelinkDropsKeysWithoutColumn) {
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  for (int i = 0; i < 5; ++i) fixture::AddColumn(*t, "C" + std::to_string(i), "", "DATE", "");
  CZIdxTable* idx = t->GetIdxTableList().AddIdx();
  // Column numbers count from 1, so key 2 means the column at index 1. None of the five columns
  // has number 9, and relinking removes that key instead of leaving it without a column.
  for (int no : {2, 9}) {
    auto* k = new CZIdxTblKey();
    k->SetAttrNo(no);
    idx->AppendKey(k);
  }
  EXPECT_EQ(1, t->RelinkKeys());
  ASSERT_EQ(1, idx->GetKeySize());
  EXPECT_EQ(t->GetAttrAt(1), idx->GetKeyAt(0)->GetAttr());
}

TEST(TableDefinition, RemovingAColumnRemovesItsKeysAndRenumbers) {
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  // HIRED moves from number 3 to 2, and the number kept in its key must follow, or the next
  // relinking would find no column 3 and drop the key.
  t->RemoveAttr(t->GetAttrAt(1));
  ASSERT_EQ(2, t->GetAttrSize());
  EXPECT_EQ(2, t->GetAttrAt(1)->GetNo());
  CZIdxTable* idx = t->GetIdxTable(0);
  ASSERT_EQ(1, idx->GetKeySize());
  EXPECT_EQ(2, idx->GetKeyAt(0)->GetAttrNo());
  EXPECT_EQ("HIRED", idx->GetKeysText());
}

TEST(TableDefinition, FileNames) {
  CZVRKTableList list;
  CZVRKNode node;
  node.SetName("ノード");
  CZVRKTable* t = list.AddTable();
  // The file name is the first of these that is set: physical name, logical name, the node's file
  // name, the node's name. With no names and no node the result is -1. The test sets them from the
  // weakest to the strongest, each overriding the one before.
  EXPECT_EQ("-1", t->MakeFileName());
  t->SetNode(&node);
  // Set after SetNode, yet GetNodeId below returns 42, so the table's id follows the attached
  // node.
  node.SetId(42);
  EXPECT_EQ("ノード", t->MakeFileName());
  node.SetFileName("node_file");
  EXPECT_EQ("node_file", t->MakeFileName());
  t->SetLogicalName("論理");
  EXPECT_EQ("論理", t->MakeFileName());
  t->SetPhysicalName("PHYS");
  EXPECT_EQ("PHYS", t->MakeFileName());
  EXPECT_EQ(42, t->GetNodeId());
  // node is declared after list and so is destroyed first; the table must not keep a pointer to
  // it.
  t->SetNode(nullptr);
}

TEST(TableDefinition, UnsafeFileNamesAreRefused) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  t->SetPhysicalName("../escape");
  // The file name comes from the physical name, and one that leads out of the work folder is
  // refused. The table stays modified, so its changes still count as unsaved.
  EXPECT_EQ(0, t->SerializeTableDef(0, p.Work()));
  EXPECT_FALSE(files::Exists(files::Join(p.Folder(), "escape")));
  EXPECT_EQ(1, t->GetModified());
  std::vector<std::string> failed;
  EXPECT_EQ(0, list.SerializeAllDefs(0, p.Work(), &failed));
  ASSERT_EQ(1u, failed.size());
  // The label is the logical name followed by the physical name in parentheses; the logical name
  // is empty here, hence the leading blank.
  EXPECT_EQ(" ( ../escape )", failed[0]);

  // A stored file name from a summary file is checked the same way.
  files::WriteFileAtomic(files::Join(p.Folder(), "outside"), S("TABLE_ATTRIBUTE"));
  CZVRKTable* r = list.AddTable();
  r->SetFileName("../outside");
  EXPECT_EQ(0, r->SerializeTableDef(1, p.Work()));
}

TEST(TableList, UniqueNames) {
  CZVRKTableList list;
  list.AddTable()->SetPhysicalName("EMP");
  EXPECT_EQ("EMP~01", list.MakeUniquePhysicalName("EMP", nullptr));
  list.AddTable()->SetPhysicalName("EMP~03");
  // The new number is one above the highest in use, not the first gap: with EMP and EMP~03 taken
  // it is 04, though 01 and 02 are free. A suffix on the name asked for is cut off first, so
  // EMP~03 gives the same result.
  EXPECT_EQ("EMP~04", list.MakeUniquePhysicalName("EMP", nullptr));
  EXPECT_EQ("EMP~04", list.MakeUniquePhysicalName("EMP~03", nullptr));
  list.AddTable()->SetPhysicalName("EMP~99");
  // Two digits are the least width, not a limit: 99 is followed by 100.
  EXPECT_EQ("EMP~100", list.MakeUniquePhysicalName("EMP", nullptr));
  EXPECT_EQ("DEPT", list.MakeUniquePhysicalName("DEPT", nullptr));
  EXPECT_EQ("EM", list.MakeUniquePhysicalName("EM", nullptr));  // EMP is not EM

  // The result is -1 when the base names differ, otherwise one more than the number on the second
  // name. A second name without a number gives 1, whatever the first one carries, and 表~01 gives
  // 2.
  EXPECT_EQ(-1, CZVRKTable::MatchNameSuffix("EMP", "EMPLOYEE"));
  EXPECT_EQ(1, CZVRKTable::MatchNameSuffix("EMP~05", "EMP"));
  EXPECT_EQ(1, CZVRKTable::MatchNameSuffix("EMP", "EMP~"));
  // "表" ends in the byte of "\"; the search for "~" steps whole characters.
  EXPECT_EQ(2, CZVRKTable::MatchNameSuffix("表", "表~01"));
}

TEST(TableList, NewTableForANodeGetsUniqueNames) {
  CZVRKTableList list;
  CZVRKTable* other = list.AddTable();
  other->SetPhysicalName("新TBL_定義");
  other->SetLogicalName("新TBL_定義");
  CZVRKNode node;
  node.SetKind(NODE_TBL);
  node.SetId(21);
  node.SetName("新TBL_定義");
  CZVRKTable* t = list.CreateTableForNode(&node);
  ASSERT_NE(nullptr, t);
  // Both names are taken by the other table, so each gets ~01, and the node's name is rebuilt from
  // the two.
  EXPECT_EQ("新TBL_定義~01", t->GetPhysicalName());
  EXPECT_EQ("新TBL_定義~01", t->GetLogicalName());
  EXPECT_EQ("新TBL_定義~01 ( 新TBL_定義~01 )", node.GetName());
  EXPECT_EQ(21, t->GetNodeId());
  EXPECT_EQ(1, t->GetModified());
  EXPECT_EQ(t, list.CreateTableForNode(&node));
  CZVRKNode folder;
  folder.SetKind(NODE_TBL_FOLDER);
  EXPECT_EQ(nullptr, list.CreateTableForNode(&folder));
  t->SetNode(nullptr);
}

TEST(TableList, CopyTableKeepsColumnIdsAndLinksKeys) {
  CZVRKTableList list;
  fixture::TableNode src(1), dst(2);
  dst.SetName("x");
  CZVRKTable* s = fixture::AddEmpTable(list);
  s->SetNode(&src);
  // Ids with gaps show whether the copy keeps the source's ids or numbers its columns anew.
  s->GetAttrAt(0)->SetId(3);
  s->GetAttrAt(1)->SetId(7);
  s->GetAttrAt(2)->SetId(12);
  s->SetLastAttrId(12);

  ASSERT_EQ(1, list.CopyTable(&src, &dst));
  CZVRKTable* c = list.FindByNode(&dst);
  ASSERT_NE(nullptr, c);
  EXPECT_EQ("EMP~01", c->GetPhysicalName());
  EXPECT_EQ("社員~01", c->GetLogicalName());
  EXPECT_EQ(2, c->GetNodeId());
  EXPECT_EQ(7, c->GetAttrAt(1)->GetId());
  // The copy starts from the source's last id and adds its three columns, as reading a file does:
  // 12 + 3 = 15. The next column gets 16, clear of the kept ids 3, 7 and 12.
  EXPECT_EQ(15, c->GetLastAttrId());
  EXPECT_EQ(16, c->AddAttr(1)->GetId());
  EXPECT_EQ(s->GetAttrAt(1)->GetAttrBasic(), c->GetAttrAt(1)->GetAttrBasic());
  CZIdxTable* idx = c->GetIdxTable(0);
  ASSERT_NE(nullptr, idx);
  // The entries are shared with the source, but the keys have to point at the copy's own columns,
  // or the index would depend on columns of another table.
  EXPECT_EQ(c->GetAttrAt(1), idx->GetKeyAt(0)->GetAttr());
  EXPECT_EQ(c->GetAttrAt(2), idx->GetKeyAt(1)->GetAttr());

  // A copy needs a target node and a source node that has a table; without either the result is 0.
  EXPECT_EQ(0, list.CopyTable(&dst, nullptr));
  CZVRKNode lonely;
  EXPECT_EQ(0, list.CopyTable(&lonely, &dst));
  s->SetNode(nullptr);
  c->SetNode(nullptr);
}

TEST(TableList, SortingAndLookups) {
  CZVRKTableList list;
  for (auto [no, name] : {std::pair{99999, "NEW"}, {2, "B"}, {2, "C"}}) {
    CZVRKTable* t = list.AddTable();
    t->SetSortNo(no);
    t->SetPhysicalName(name);
    t->SetLogicalName(std::string("L") + name);
  }
  // Orders by sort number and renumbers from 1, so the table with 99999 becomes number 3. B and C
  // share number 2, and the test leaves open which of them comes first.
  EXPECT_EQ(3, list.SortTables());
  EXPECT_EQ("NEW", list.GetAt(2)->GetPhysicalName());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(i + 1, list.GetAt(i)->GetSortNo());
  EXPECT_EQ(list.GetAt(2), list.FindByName("NEW", 2));
  EXPECT_EQ(nullptr, list.FindByName("NEW", 1));
  EXPECT_EQ(list.GetAt(2), list.FindByName("LNEW", 1));
  EXPECT_EQ("3", list.GetAt(2)->GetCellText(kTblSortNo));
  // The sort number can be shown as a cell but not set through one: the 7 is ignored and 3 stays.
  list.GetAt(2)->SetCellText(kTblSortNo, "7");
  EXPECT_EQ(3, list.GetAt(2)->GetSortNo());
}

TEST(TableDefinition, AFileCutShortKeepsTheColumnsAndIndexesReadWholeBeforeTheCut) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  t->SetNodeId(7);
  t->SetPhysicalName("T");
  for (const char* name : {"A", "B", "C"}) fixture::AddColumn(*t, name, std::string(name) + "名", "VARCHAR2", "10");
  for (int i = 0; i < 2; ++i) {
    CZIdxTable* idx = t->GetIdxTableList().AddIdx();
    idx->SetNo(i + 1);
    idx->AddKey(t->GetAttrAt(i + 1));
  }
  // The names become T_1 and T_2, three characters each, which the size arithmetic below counts
  // on.
  t->UpdateIdxNames();
  ASSERT_EQ(1, t->SerializeTableDef(0, p.Work()));
  const std::string whole = p.Read(files::Join(p.Work(), "T"));
  // Where the column count stands, and the bytes of each column and index.
  const size_t countAt = 1 + 15 + 4 + 4 + 1 + 1 + 2;  // tag, version, node id, three names ("", "T", "")
  // Strings are stored with a length byte in front, so the 15-character tag takes 16 bytes and the
  // count starts at byte 28. The test stops here if that offset no longer fits the format.
  ASSERT_EQ(whole.substr(countAt, 4), I32(3));
  // Counted back from the end: 8 bytes for the list's version and count, then 31 per index, made
  // of version, number, an empty string, the name (1 + 3), key count, duplicate mark and one key
  // (version, column number, one-letter name). For two indexes that is 8 + 62 = 70 bytes.
  const size_t indexesAt = whole.size() - (4 + 4 + 2 * (4 + 4 + 1 + 4 + 4 + 4 + 4 + 4 + 2));
  struct Case {
    const char* what;
    std::string bytes;
    int columns, indexes;
  } cases[] = {
      {"cut inside the second index", whole.substr(0, whole.size() - 3), 3, 1},
      {"cut inside the first index", whole.substr(0, indexesAt + 12), 3, 0},
      {"cut before the indexes", whole.substr(0, indexesAt), 3, 0},
      {"cut inside the third column", whole.substr(0, indexesAt - 20), 2, 0},
      // A count larger than the bytes left: every column there is read.
      {"a count past the end", whole.substr(0, countAt) + I32(1000) + whole.substr(countAt + 4, indexesAt - countAt - 4),
       3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(files::WriteFileAtomic(files::Join(p.Work(), "T"), c.bytes));
    CZVRKTableList back;
    CZVRKTable* r = back.AddTable();
    r->SetFileName("T");
    // A partial read is reported as a failure, yet the records read whole stay in the table. It is
    // marked incomplete, and the write further down is refused, since storing the shorter table
    // would destroy what is left of the file.
    EXPECT_EQ(0, r->SerializeTableDef(1, p.Work()));
    EXPECT_EQ(1, r->IsReadIncomplete());
    ASSERT_EQ(c.columns, r->GetAttrSize());
    for (int i = 0; i < c.columns; ++i) EXPECT_EQ(std::string(1, static_cast<char>('A' + i)), r->GetAttrAt(i)->GetPhysicalName());
    ASSERT_EQ(c.indexes, r->GetIdxCount());
    if (c.indexes) {
      // Keys are linked to the table's own columns even after a failed read: the first index is on
      // B, the column at index 1.
      EXPECT_EQ(r->GetAttrAt(1), r->GetIdxTable(0)->GetKeyAt(0)->GetAttr());
    }
    // Never written over.
    EXPECT_EQ(0, r->SerializeTableDef(0, p.Work()));
    EXPECT_EQ(c.bytes, p.Read(files::Join(p.Work(), "T")));
  }
}

TEST(TableDefinition, AnotherTablesWholeDefinitionIsNotTakenForTheTables) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* item = list.AddTable();
  item->SetNodeId(8);
  item->SetPhysicalName("ITEM");
  item->SetLogicalName("品目");
  fixture::AddColumn(*item, "ITEM_NO", "品目番号", "NUMBER", "6");
  ASSERT_EQ(1, item->SerializeTableDef(0, p.Work()));
  // The file T4 is well formed and whole; only its content, with ITEM's names and node id 8, tells
  // that it is another table's.
  ASSERT_TRUE(files::CopyFile(files::Join(p.Work(), "ITEM"), files::Join(p.Work(), "T4")));
  CZVRKTable* t4 = list.AddTable();
  t4->SetNodeId(9);
  t4->SetPhysicalName("T4");
  t4->SetLogicalName("表4");
  t4->SetFileName("T4");
  // None of the definition reaches the table, so its names, node id and columns stay as they were.
  // A table that has only a file name, as in the tests above, is read without this refusal.
  EXPECT_EQ(0, t4->SerializeTableDef(1, p.Work()));
  EXPECT_EQ(1, t4->IsReadIncomplete());
  EXPECT_EQ("別のテーブル「品目 ( ITEM )」の定義ファイルです。", t4->GetReadError());
  EXPECT_EQ("T4", t4->GetPhysicalName());
  EXPECT_EQ("表4", t4->GetLogicalName());
  EXPECT_EQ(9, t4->GetNodeId());
  EXPECT_EQ(0, t4->GetAttrSize());
  // Had ITEM's physical name been taken over, a later save would aim at ITEM's own file.
  EXPECT_EQ("T4", t4->MakeFileName());
}
