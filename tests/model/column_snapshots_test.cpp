#include "model/column_snapshots.h"

#include <gtest/gtest.h>

#include "model/table_definitions.h"
#include "platform/archive.h"

namespace {

// A table of columns (id, physical name), each with entries of its own.
CZVRKTable* MakeTable(CZVRKTableList& list, std::initializer_list<std::pair<int, const char*>> columns) {
  CZVRKTable* t = list.AddTable();
  for (auto [id, name] : columns) {
    CZTableAttr* c = t->AddAttr(1);
    c->SetId(id);
    c->SetPhysicalName(name);
    c->SetLogicalName(std::string(name) + "名");
  }
  t->SortAttrs();
  return t;
}

CZTableAttr* AddColumn(CZVRKTable* t, int id, const char* name) {
  CZTableAttr* c = t->AddAttr(1);
  c->SetId(id);
  c->SetPhysicalName(name);
  t->SortAttrs();
  return c;
}

// Snapshots as a data file holds them after the rows were written with the
// table as it was: stored fields only.
void StoreAndReload(CZAttrSDList& snapshots) {
  Archive st = Archive::ForStore();
  ASSERT_EQ(snapshots.SerializeRecord(st), 1);
  Archive ld = Archive::ForLoad(st.Bytes());
  ASSERT_EQ(snapshots.SerializeRecord(ld), 1);
  ASSERT_TRUE(ld.AtEnd());
}

struct Expect {
  const char* stored;  // stored physical name ("" for a new snapshot)
  int matched;
  int deleted;
  int isNew;
};

void ExpectList(const CZAttrSDList& l, std::vector<Expect> expected) {
  ASSERT_EQ(l.GetSize(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const CZAttrSD* sd = l.GetAt(static_cast<int>(i));
    EXPECT_EQ(sd->GetStoredPhysicalName(), expected[i].stored) << i;
    EXPECT_EQ(sd->GetMatchedColumn(), expected[i].matched) << i;
    EXPECT_EQ(sd->GetDeleted(), expected[i].deleted) << i;
    EXPECT_EQ(sd->GetNew(), expected[i].isNew) << i;
  }
}

TEST(ColumnSnapshots, RematchAfterColumnsChanged) {
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, {{1, "CODE"}, {2, "NAME"}, {3, "PRICE"}});
  CZAttrSDList l;
  ASSERT_EQ(l.BuildFromTable(t), 1);
  StoreAndReload(l);

  t->RemoveAttr(t->FindAttrById(2));
  AddColumn(t, 7, "NOTE");
  l.Rematch(t);
  ExpectList(l, {{"CODE", 0, 0, 0}, {"NAME", -1, 1, 0}, {"PRICE", 1, 0, 0}, {"", 2, 0, 1}});
  EXPECT_EQ(l.CountLiveColumns(), 3);
  // The new snapshot is bound to the live column.
  EXPECT_EQ(l.GetAt(3)->GetPhysicalName(), "NOTE");
  EXPECT_EQ(l.GetAt(3)->GetId(), 7);
}

TEST(ColumnSnapshots, RenamedReaddedAndInsertedColumns) {
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, {{1, "A"}, {2, "B"}});
  CZAttrSDList l;
  l.BuildFromTable(t);
  StoreAndReload(l);

  // A renamed: still paired by its id. B deleted and added again with a
  // new id: paired by the stored name. C inserted in the middle: new, last.
  t->FindAttrById(1)->SetPhysicalName("A2");
  t->RemoveAttr(t->FindAttrById(2));
  CZTableAttr* c = AddColumn(t, 5, "C");
  c->SetNo(0);
  AddColumn(t, 6, "B");
  t->SortAttrs();  // C, A2, B
  l.Rematch(t);
  ExpectList(l, {{"A", 1, 0, 0}, {"B", 2, 0, 0}, {"", 0, 0, 1}});
  EXPECT_EQ(l.GetAt(0)->GetPhysicalName(), "A2");
  EXPECT_EQ(l.GetAt(1)->GetId(), 6);
  EXPECT_EQ(l.GetAt(2)->GetPhysicalName(), "C");
}

TEST(ColumnSnapshots, FreshSnapshotsPairByBoundIdNeverByBlankName) {
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, {{1, "A"}, {2, ""}, {3, "C"}});
  CZAttrSDList l;
  l.BuildFromTable(t);
  l.Rematch(t);
  ExpectList(l, {{"", 0, 0, 0}, {"", 1, 0, 0}, {"", 2, 0, 0}});

  // The blank-named column deleted, another blank-named one added: the old
  // snapshot must not take the new column's cells.
  t->RemoveAttr(t->FindAttrById(2));
  AddColumn(t, 9, "");
  l.Rematch(t);
  ExpectList(l, {{"", 0, 0, 0}, {"", -1, 1, 0}, {"", 1, 0, 0}, {"", 2, 0, 1}});
}

TEST(ColumnSnapshots, WritingStoresTheBoundColumnsCurrentValues) {
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, {{4, "QTY"}});
  CZTableAttr* col = t->GetAttrAt(0);
  col->SetTypeName(1, "VARCHAR2");
  col->SetSize("20");
  CZAttrSDList l;
  l.BuildFromTable(t);
  Archive st = Archive::ForStore();
  ASSERT_EQ(l.SerializeRecord(st), 1);
  const CZAttrSD* sd = l.GetAt(0);
  EXPECT_EQ(sd->GetStoredId(), 4);
  EXPECT_EQ(sd->GetStoredTypeCode(), 2);
  EXPECT_EQ(sd->GetStoredSize(), "20");
  EXPECT_EQ(sd->GetStoredLogicalName(), "QTY名");
  EXPECT_EQ(sd->GetStoredBasicId(), col->GetBasicId());
  EXPECT_EQ(sd->GetStoredTitleId(), col->GetTitleId());
  EXPECT_EQ(sd->GetStoredNo(), 1);
  EXPECT_EQ(sd->GetAlwaysShown(), 0);  // copied from the column

  // Block version 1, record version 2, count, then the record.
  Archive ld = Archive::ForLoad(st.Bytes());
  EXPECT_EQ(ld.ReadI32(), 1);
  EXPECT_EQ(ld.ReadI32(), 2);
  EXPECT_EQ(ld.ReadI32(), 1);
  EXPECT_EQ(ld.ReadI32(), 4);
}

TEST(ColumnSnapshots, UnboundSnapshotsKeepWhatTheyWereReadWith) {
  CZVRKTableList tables;
  CZVRKTable* t = MakeTable(tables, {{1, "CODE"}});
  CZAttrSDList l;
  l.BuildFromTable(t);
  StoreAndReload(l);
  EXPECT_EQ(l.GetAt(0)->GetBound(), 0);
  EXPECT_EQ(l.GetAt(0)->GetAlwaysShown(), 1);  // a new snapshot's default
  // Written again without any table: the stored fields are not blanked.
  StoreAndReload(l);
  EXPECT_EQ(l.GetAt(0)->GetStoredPhysicalName(), "CODE");
  EXPECT_EQ(l.GetAt(0)->GetStoredId(), 1);
}

TEST(ColumnSnapshots, OldRecordVersionAndBadBlocks) {
  auto i32 = [](int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
  };
  auto str = [](const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; };
  const std::string v1Record = i32(3) + i32(11) + i32(12) + str("P") + str("L") + str("5") + i32(2) + i32(1);
  {
    CZAttrSDList l;
    Archive ld = Archive::ForLoad(i32(1) + i32(1) + i32(1) + v1Record);
    ASSERT_EQ(l.SerializeRecord(ld), 1);
    EXPECT_TRUE(ld.AtEnd());
    EXPECT_EQ(l.GetAt(0)->GetStoredTitleId(), -1);
    EXPECT_EQ(l.GetAt(0)->GetStoredTypeId(), 12);
    EXPECT_EQ(l.GetAt(0)->GetStoredSize(), "5");
  }
  {
    CZAttrSDList l;
    l.AddNew();
    Archive ld = Archive::ForLoad(i32(2) + i32(1) + i32(0));
    EXPECT_EQ(l.SerializeRecord(ld), 0);  // block version 2
    EXPECT_EQ(l.GetSize(), 1);
  }
  {
    CZAttrSDList l;
    Archive ld = Archive::ForLoad(i32(1) + i32(3) + i32(1) + v1Record);
    EXPECT_EQ(l.SerializeRecord(ld), 0);  // record version 3
  }
  {
    CZAttrSDList l;
    Archive ld = Archive::ForLoad(i32(1) + i32(2) + i32(1000000) + v1Record);
    EXPECT_THROW(l.SerializeRecord(ld), ArchiveError);  // count beyond the bytes
  }
}

}  // namespace
