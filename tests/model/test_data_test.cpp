/*
 * Checks how test data is kept in files and matched to table definitions that change later.
 * SerializeFile reads when its first argument is 1 and writes when it is 0, both for a data table
 * with its rows and for the list of sets. A loaded mark links the two: after a damaged file it is
 * 0, and a write is then refused so that the file survives. Some tests build files from I32 and
 * Str pieces, which pins the format; others bind, relink, sort and renumber objects in memory.
 */
#include "model/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace {

using testsupport::I32;
using testsupport::Str;
using testsupport::TempFolder;



std::string ReadAll(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(files::ReadFile(path, bytes)) << path;
  return bytes;
}

CZVRKTable* MakeTable(CZVRKTableList& list, const char* physical, const char* logical,
                      std::initializer_list<std::pair<int, const char*>> columns) {
  CZVRKTable* t = list.AddTable();
  t->SetPhysicalName(physical);
  t->SetLogicalName(logical);
  for (auto [id, name] : columns) {
    CZTableAttr* c = t->AddAttr(1);
    c->SetId(id);
    c->SetPhysicalName(name);
  }
  t->SortAttrs();
  return t;
}

std::vector<std::string> Row(const CZDataItemList* row) {
  std::vector<std::string> v;
  for (int i = 0; i < row->GetSize(); ++i) v.push_back(row->GetValue(i));
  return v;
}

// Stored columns 1, 2 and 3 meet a table that now has 1, 3 and 7. Matching first keeps the deleted
// column beside the new one; pruning then drops it from the snapshots and from the rows.
TEST(TestData, RematchExampleFromStoredRowsToWrittenFile) {
  TempFolder dir;
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, "ITEM", "品目", {{1, "CODE"}, {2, "NAME"}, {3, "PRICE"}});
  const std::string path = dir.File("ITEM.dat");
  {
    CZDataTable dt;
    dt.SetTable(t);
    // The mark has to be 1 before a write: with 0 the write returns 0 and leaves the file alone,
    // as the damaged-file test checks.
    dt.SetRowsLoaded(1);
    for (auto r : {std::vector<std::string>{"A1", "りんご", "100"}, {"A2", "表", "250"}}) {
      CZDataItemList* row = dt.AddRow();
      for (int i = 0; i < 3; ++i) row->SetValue(i, r[static_cast<size_t>(i)]);
    }
    ASSERT_EQ(dt.SerializeFile(0, path), 1);
  }

  // The table changes: NAME goes, NOTE (id 7) comes.
  t->RemoveAttr(t->FindAttrById(2));
  CZTableAttr* note = t->AddAttr(1);
  note->SetId(7);
  note->SetPhysicalName("NOTE");
  t->SortAttrs();

  CZDataList list;
  CZDataTableList* set = list.AddSet();
  CZDataTable* dt = set->AddTable();
  dt->SetTable(t);  // as after opening: fresh snapshots, no rows
  // The read puts the stored CODE, NAME and PRICE in place of the snapshots SetTable took, so
  // MatchColumns can compare old with new.
  ASSERT_EQ(dt->SerializeFile(1, path), 1);
  EXPECT_EQ(dt->GetRowsLoaded(), 1);
  dt->MatchColumns();
  const CZAttrSDList& sds = dt->GetAttrSDList();
  // Three stored columns plus NOTE at the end. NAME keeps its place, so the cells of the rows
  // still line up with the snapshots.
  ASSERT_EQ(sds.GetSize(), 4);
  EXPECT_EQ(sds.GetAt(0)->GetPhysicalName(), "CODE");
  EXPECT_EQ(sds.GetAt(1)->GetStoredPhysicalName(), "NAME");
  EXPECT_EQ(sds.GetAt(1)->GetDeleted(), 1);
  EXPECT_EQ(sds.GetAt(2)->GetPhysicalName(), "PRICE");
  EXPECT_EQ(sds.GetAt(3)->GetPhysicalName(), "NOTE");
  EXPECT_EQ(sds.GetAt(3)->GetNew(), 1);
  EXPECT_EQ(sds.CountLiveColumns(), 3);
  EXPECT_EQ(Row(dt->GetRowAt(0)), (std::vector<std::string>{"A1", "りんご", "100", ""}));

  // Written as the project writes: pruned first.
  list.PruneDeletedColumns();
  ASSERT_EQ(dt->SerializeFile(0, path), 1);
  CZDataTable back;
  ASSERT_EQ(back.SerializeFile(1, path), 1);
  ASSERT_EQ(back.GetAttrSDList().GetSize(), 3);
  EXPECT_EQ(back.GetAttrSDList().GetAt(0)->GetStoredPhysicalName(), "CODE");
  EXPECT_EQ(back.GetAttrSDList().GetAt(1)->GetStoredPhysicalName(), "PRICE");
  EXPECT_EQ(back.GetAttrSDList().GetAt(2)->GetStoredPhysicalName(), "NOTE");
  EXPECT_EQ(back.GetAttrSDList().GetAt(2)->GetStoredId(), 7);
  ASSERT_EQ(back.GetRowSize(), 2);
  // Before pruning the row was A2, 表, 250 and an empty cell; cell 1 went together with its
  // snapshot.
  EXPECT_EQ(Row(back.GetRowAt(1)), (std::vector<std::string>{"A2", "250", ""}));
}

TEST(TestData, DataFileBytes) {
  TempFolder dir;
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, "T", "L", {{1, "C"}});
  CZDataTable dt;
  dt.SetTable(t);
  dt.SetRowsLoaded(1);
  CZDataItemList* row = dt.AddRow();
  row->SetNumber(1);
  row->SetStatus(kRowInsertError);
  row->SetValue(0, "v");
  ASSERT_EQ(dt.SerializeFile(0, dir.File("T.dat")), 1);
  const CZTableAttr* c = t->GetAttrAt(0);
  // In the snapshot block the third number is the snapshot count; then comes one record that opens
  // with the column id. The basic, title and type ids are read from the column because the test
  // never sets them.
  const std::string block = I32(1) + I32(2) + I32(1) + I32(1) + I32(c->GetBasicId()) + I32(c->GetTitleId()) +
                            I32(c->GetTypeId()) + Str("C") + Str("") + Str("") + I32(-1) + I32(1);
  // After the tag come the file, row and cell versions, the block, and the row count 1. The row
  // follows with its number, two texts, its status as 2, its cell count and, for each cell, the
  // value and a second text.
  const std::string expected = Str("DATA_LIST") + I32(1) + I32(1) + I32(1) + block + I32(1) + I32(1) + Str("") +
                               Str("") + I32(2) + I32(1) + Str("v") + Str("");
  EXPECT_EQ(ReadAll(dir.File("T.dat")), expected);
}

TEST(TestData, ShortRowsArePaddedAndMissingFilesCountAsLoaded) {
  TempFolder dir;
  // Three snapshots, a row record of two cells.
  std::string rec;
  for (int i = 0; i < 3; ++i) rec += I32(i + 1) + I32(0) + I32(0) + I32(0) + Str("X") + Str("") + Str("") + I32(-1) + I32(i + 1);
  // The row has 2 cells for 3 snapshots; reading adds the missing one as an empty text, so that
  // each snapshot has a cell.
  const std::string bytes = Str("DATA_LIST") + I32(1) + I32(1) + I32(1) + I32(1) + I32(2) + I32(3) + rec + I32(1) +
                            I32(1) + Str("") + Str("") + I32(0) + I32(2) + Str("a") + Str("") + Str("b") + Str("");
  ASSERT_TRUE(files::WriteFileAtomic(dir.File("x.dat"), bytes));
  CZDataTable dt;
  ASSERT_EQ(dt.SerializeFile(1, dir.File("x.dat")), 1);
  EXPECT_EQ(Row(dt.GetRowAt(0)), (std::vector<std::string>{"a", "b", ""}));

  CZVRKTableList tables;
  CZDataTable fresh;
  fresh.SetTable(MakeTable(tables, "NEWT", "新", {{1, "A"}, {2, "B"}}));
  // A missing file gives 0 like a damaged one, but the mark is 1 afterwards: there is nothing to
  // protect, so a later write may create the file. Callers have to look at GetRowsLoaded to tell
  // the two apart.
  EXPECT_EQ(fresh.SerializeFile(1, dir.File("none.dat")), 0);
  EXPECT_EQ(fresh.GetRowsLoaded(), 1);
  EXPECT_EQ(fresh.GetAttrSDList().GetSize(), 2);
  // Writing then creates the file with the snapshots and no rows.
  ASSERT_EQ(fresh.SerializeFile(0, dir.File("none.dat")), 1);
  CZDataTable back;
  ASSERT_EQ(back.SerializeFile(1, dir.File("none.dat")), 1);
  EXPECT_EQ(back.GetAttrSDList().GetSize(), 2);
  EXPECT_EQ(back.GetRowSize(), 0);
}

TEST(TestData, DamagedDataFilesAreNotLoadedAndNotOverwritten) {
  TempFolder dir;
  // The cases below cut these bytes by offset. The tag takes 10 bytes, and the three versions end
  // at 14, 18 and 22. Three block numbers and the row count bring the first row to 38. Its number,
  // two empty texts and status take 4 + 1 + 1 + 4 = 10 bytes, so its cell count stands at 48.
  const std::string good = Str("DATA_LIST") + I32(1) + I32(1) + I32(1) + I32(1) + I32(2) + I32(0) + I32(2) +
                           /* row 1 */ I32(1) + Str("") + Str("") + I32(1) + I32(1) + Str("a") + Str("") +
                           /* row 2 */ I32(2) + Str("") + Str("") + I32(0) + I32(1) + Str("b") + Str("");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"wrong tag", Str("DATA_LISX") + good.substr(10)},
      {"file version 2", Str("DATA_LIST") + I32(2) + good.substr(14)},
      {"row version 2", Str("DATA_LIST") + I32(1) + I32(2) + good.substr(18)},
      {"cell version 2", Str("DATA_LIST") + I32(1) + I32(1) + I32(2) + good.substr(22)},
      {"cut", good.substr(0, good.size() - 2)},
      {"huge cell count", good.substr(0, 38 + 10) + I32(0x40000000) + good.substr(38 + 14)},
  };
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, "T", "L", {});
  for (const auto& c : cases) {
    ASSERT_TRUE(files::WriteFileAtomic(dir.File("T.dat"), c.bytes));
    CZDataTable dt;
    dt.SetTable(t);
    dt.SetRowsLoaded(1);  // a second read that fails takes the mark away
    EXPECT_EQ(dt.SerializeFile(1, dir.File("T.dat")), 0) << c.what;
    EXPECT_EQ(dt.GetRowsLoaded(), 0) << c.what;
    // With the mark at 0 the write must refuse, or an incomplete table would take the place of the
    // bytes on disk.
    EXPECT_EQ(dt.SerializeFile(0, dir.File("T.dat")), 0) << c.what;
    EXPECT_EQ(ReadAll(dir.File("T.dat")), c.bytes) << c.what;
  }
  ASSERT_TRUE(files::WriteFileAtomic(dir.File("T.dat"), good));
  CZDataTable dt;
  EXPECT_EQ(dt.SerializeFile(1, dir.File("T.dat")), 1);
  EXPECT_EQ(dt.GetRowSize(), 2);
}

TEST(TestData, ListFileVersionOneEntryIsWrittenBackAsVersionTwo) {
  TempFolder dir;
  const std::string block = I32(1) + I32(2) + I32(0);
  const std::string v1 = Str("DATA_LIST") + I32(1) + I32(8) + I32(1) + /* set */ I32(1) + I32(12) + I32(1) +
                         Str("備考") + I32(1) + /* entry */ I32(1) + I32(13) + I32(20) + I32(1) + Str("r") + block;
  ASSERT_TRUE(files::WriteFileAtomic(dir.File(kDataListFile), v1));
  CZDataList list;
  ASSERT_EQ(list.SerializeFile(1, dir.File(kDataListFile)), 1);
  EXPECT_EQ(list.GetRootNodeId(), 8);
  ASSERT_EQ(list.GetSize(), 1);
  CZDataTableList* set = list.GetAt(0);
  EXPECT_EQ(set->GetNodeId(), 12);
  EXPECT_EQ(set->GetRemarks(), "備考");
  ASSERT_EQ(set->GetSize(), 1);
  CZDataTable* dt = set->GetAt(0);
  EXPECT_EQ(dt->GetNodeId(), 13);
  EXPECT_EQ(dt->GetTableNodeId(), 20);
  EXPECT_EQ(dt->GetReserved(), 0);

  ASSERT_EQ(list.SerializeFile(0, dir.File("again.lst")), 1);
  // The entry now starts with 2 and has a new I32(0) between the remarks r and the block, so the
  // file grows by 4 bytes. The list version stays 1.
  const std::string v2 = Str("DATA_LIST") + I32(1) + I32(8) + I32(1) + I32(1) + I32(12) + I32(1) + Str("備考") +
                         I32(1) + I32(2) + I32(13) + I32(20) + I32(1) + Str("r") + I32(0) + block;
  EXPECT_EQ(ReadAll(dir.File("again.lst")), v2);
}

TEST(TestData, DamagedListFilesAreNotOverwritten) {
  TempFolder dir;
  const std::string file = dir.File(kDataListFile);
  CZDataList missing;
  EXPECT_EQ(missing.SerializeFile(1, file), 0);
  EXPECT_EQ(missing.GetLoaded(), 1);

  const std::string entry = I32(2) + I32(13) + I32(20) + I32(1) + Str("") + I32(0) + I32(1) + I32(2) + I32(0);
  const std::string good = Str("DATA_LIST") + I32(1) + I32(8) + I32(2) + I32(1) + I32(12) + I32(1) + Str("") +
                           I32(1) + entry + I32(1) + I32(14) + I32(2) + Str("") + I32(1) + entry;
  // setsRead shows that a failed read keeps the sets it had reached, even one whose entry breaks
  // off, so the size says nothing about success. Losing 5 bytes cuts into the second set's entry.
  // The first entry's version stands at 39: tag 10, list header 12, set header 17.
  struct Case {
    const char* what;
    std::string bytes;
    int setsRead;
  } cases[] = {
      {"wrong tag", Str("DATA") + good.substr(10), 0},
      {"list version 3", Str("DATA_LIST") + I32(3) + good.substr(14), 0},
      {"second set cut", good.substr(0, good.size() - 5), 2},
      {"entry version 3", good.substr(0, 10 + 12 + 17) + I32(3) + good.substr(10 + 12 + 17 + 4), 1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(files::WriteFileAtomic(file, c.bytes));
    CZDataList list;
    EXPECT_EQ(list.SerializeFile(1, file), 0) << c.what;
    EXPECT_EQ(list.GetSize(), c.setsRead) << c.what;
    EXPECT_EQ(list.GetLoaded(), 0) << c.what;
    EXPECT_EQ(list.SerializeFile(0, file), 0) << c.what;
    EXPECT_EQ(ReadAll(file), c.bytes) << c.what;
  }
  ASSERT_TRUE(files::WriteFileAtomic(file, good));
  CZDataList list;
  EXPECT_EQ(list.SerializeFile(1, file), 1);
  EXPECT_EQ(list.GetSize(), 2);
}

TEST(TestData, BindingByNameAndLabels) {
  CZVRKNodeArray nodes;
  CZVRKNode* node = nodes.AddNode(NODE_DATA_TBL, "DATA_TBL_", 40, 30);
  CZVRKTableList tables;
  CZVRKTable* emp = MakeTable(tables, "EMP", "社員", {{1, "ID"}});
  CZDataTable dt;
  dt.SetNode(node);

  // An unknown name and an empty one both leave the node labelled 未設定, but only the empty one
  // returns 1.
  EXPECT_EQ(dt.BindTableByName("NOPE", tables), 0);
  EXPECT_EQ(node->GetName(), "未設定");
  EXPECT_EQ(dt.GetTable(), nullptr);
  EXPECT_EQ(dt.BindTableByName("", tables), 1);
  EXPECT_EQ(node->GetName(), "未設定");

  EXPECT_EQ(dt.BindTableByName("EMP", tables), 1);
  EXPECT_EQ(dt.GetTable(), emp);
  // Binding by name puts the physical name first in the label; SetTable, and Relink as well, put
  // the logical name first and space the brackets differently.
  EXPECT_EQ(node->GetName(), "EMP (社員)");
  EXPECT_EQ(dt.GetAttrSDList().GetSize(), 1);
  dt.SetTable(emp);
  EXPECT_EQ(node->GetName(), "社員 ( EMP )");

  // Unbinding keeps the snapshots and forgets the table's node id.
  dt.SetTableNodeId(55);
  dt.SetTable(nullptr);
  EXPECT_EQ(dt.GetTableNodeId(), -1);
  EXPECT_EQ(dt.GetAttrSDList().GetSize(), 1);
}

TEST(TestData, RelinkAfterReading) {
  CZVRKNodeArray nodes;
  CZVRKNode* setNode = nodes.AddNode(NODE_DATA_TBL_LIST, "セットA", 12, 11);
  CZVRKNode* tblNode = nodes.AddNode(NODE_DATA_TBL, "x", 13, 12);
  CZVRKNode* defNode = nodes.AddNode(NODE_TBL, "EMP", 20, 4);
  CZVRKTableList tables;
  CZVRKTable* emp = MakeTable(tables, "EMP", "社員", {{1, "ID"}, {2, "NAME"}});
  emp->SetNode(defNode);

  CZDataList list;
  CZDataTableList* set = list.AddSet();
  set->SetNodeId(12);
  CZDataTable* bound = set->AddTable();
  // Relink works from these ids: 12 and 13 are the nodes of the set and the data table, and 20 is
  // the node of EMP. The orphan's 99 and 77 match no node.
  bound->SetNodeId(13);
  bound->SetTableNodeId(20);
  CZDataTable* orphan = set->AddTable();
  orphan->SetNodeId(99);
  orphan->SetTableNodeId(77);
  orphan->GetAttrSDList().AddNew();

  set->Relink(&nodes, &tables);
  EXPECT_EQ(set->GetNode(), setNode);
  EXPECT_EQ(set->GetName(), "セットA");
  EXPECT_EQ(bound->GetNode(), tblNode);
  EXPECT_EQ(bound->GetTable(), emp);
  EXPECT_EQ(bound->GetAttrSDList().GetSize(), 2);
  EXPECT_EQ(tblNode->GetName(), "社員 ( EMP )");
  EXPECT_EQ(orphan->GetTable(), nullptr);
  EXPECT_EQ(orphan->GetTableNodeId(), -1);
  EXPECT_EQ(orphan->GetNodeId(), 99);
  EXPECT_EQ(list.GetSetNameOfTable(bound), "セットA");
  EXPECT_EQ(list.FindTableByNode(tblNode), bound);
  // The node passed in is left out of the check, so a data table does not clash with its own
  // binding.
  EXPECT_EQ(set->IsTableUsed(nullptr, "EMP"), 1);
  EXPECT_EQ(set->IsTableUsed(tblNode, "EMP"), 0);

  // An unbound data table has no data file and writes none.
  EXPECT_EQ(orphan->GetDataFilePath("/p", "セットA"), "");
  orphan->SetRowsLoaded(1);
  // Having nothing to write counts as success here, while the bound table without a path at the
  // end of this test fails with 0.
  EXPECT_EQ(orphan->SerializeFile(0, ""), 1);
  EXPECT_EQ(bound->GetDataFilePath("/p", "セットA"), "/p/_work/セットA/EMP.dat");
  // Names that would leave the working folder give no path.
  for (const char* bad : {"", "..", "a/b", "表\\x"}) EXPECT_EQ(bound->GetDataFilePath("/p", bad), "") << bad;
  // The table's name is checked as well as the set's: this one would lead to /p/_work/EMP.dat,
  // outside the set's folder.
  emp->SetPhysicalName("../EMP");
  EXPECT_EQ(bound->GetDataFilePath("/p", "セットA"), "");
  bound->SetRowsLoaded(1);
  EXPECT_EQ(bound->SerializeFile(0, ""), 0);
}

TEST(TestData, SortingRenumbersAndOrdersNodes) {
  CZVRKNodeArray nodes;
  CZDataTableList set;
  for (int n : {5, 2, 9}) {
    CZDataTable* t = set.AddTable();
    t->SetNumber(n);
    t->SetNode(nodes.AddNode(NODE_DATA_TBL, "t" + std::to_string(n), nodes.GetNextId(), 0));
    t->SetRemarks(std::to_string(n));
  }
  // The numbers 5, 2, 9 sort to 2, 5, 9 and become 1, 2, 3, and the nodes take them as their
  // order. The remarks still hold the first numbers, which shows who moved where.
  EXPECT_EQ(set.SortTables(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set.GetAt(i)->GetNumber(), i + 1);
    EXPECT_EQ(set.GetAt(i)->GetNode()->GetOrder(), i + 1);
  }
  EXPECT_EQ(set.GetAt(0)->GetRemarks(), "2");
  EXPECT_EQ(set.GetAt(2)->GetRemarks(), "9");
  set.RemoveAt(0);
  EXPECT_EQ(set.GetAt(0)->GetNumber(), 1);
  EXPECT_EQ(set.GetAt(1)->GetNumber(), 2);

  CZDataList list;
  for (int n : {1, 2, 3}) list.AddSet()->SetNumber(n);
  list.RemoveAt(1);
  EXPECT_EQ(list.GetAt(1)->GetNumber(), 3);  // sets keep their numbers

  // Sets give their number to the kind-11 parent of their node.
  CZVRKNode* p = nodes.AddNode(NODE_DATA_SET, "S", 100, 0);
  CZVRKNode* c = nodes.AddNode(NODE_DATA_TBL_LIST, "S", 101, 100);
  nodes.LinkParents();
  list.GetAt(1)->SetNode(c);
  // 0 sorts before the other set's 1, so this set moves to the front and its node's parent gets
  // order 1.
  list.GetAt(1)->SetNumber(0);
  EXPECT_EQ(list.SortSets(), 2);
  EXPECT_EQ(list.GetAt(0)->GetNode(), c);
  EXPECT_EQ(p->GetOrder(), 1);
  // The set that belongs to the given node is not counted as a clash; with no node given it is.
  EXPECT_EQ(list.IsSetNameUsed(c, "S"), 0);
  EXPECT_EQ(list.IsSetNameUsed(nullptr, "S"), 1);
}

TEST(TestData, RowStatuses) {
  CZDataTable dt;
  for (int s : {kRowInserted, kRowInsertError, kRowToInsert}) dt.AddRow()->SetStatus(s);
  EXPECT_EQ(dt.HasErrorRows(), 1);
  // Only the failed row goes back to kRowToInsert. A row already inserted keeps its status until
  // ResetAllStatus, which marks it for inserting again.
  dt.ResetErrorStatus();
  EXPECT_EQ(dt.GetRowAt(0)->GetStatus(), kRowInserted);
  EXPECT_EQ(dt.GetRowAt(1)->GetStatus(), kRowToInsert);
  EXPECT_EQ(dt.HasErrorRows(), 0);
  dt.ResetAllStatus();
  EXPECT_EQ(dt.GetRowAt(0)->GetStatus(), kRowToInsert);
}

}  // namespace
