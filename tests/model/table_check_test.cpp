#include <gtest/gtest.h>

#include "model/search_results.h"
#include "model/table_definitions.h"
#include "table_fixtures.h"

namespace {

std::string CheckedPath(const fixture::TempProject& p, const std::string& name) {
  return files::Join(files::Join(p.Work(), "_checked"), name);
}

}  // namespace

TEST(TableCheck, PassingTableGetsItsCheckedCopy) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  EXPECT_EQ(1, t->CheckTable(p.Folder()));
  EXPECT_EQ("000000000", t->GetAttrAt(1)->GetCheckFlags());
  EXPECT_TRUE(files::FileExists(CheckedPath(p, "EMP")));
}

TEST(TableCheck, EmptyPhysicalNameFailsAtOnce) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  t->GetAttrAt(0)->SetCheckFlags("untouched");
  t->SetPhysicalName("");
  EXPECT_EQ(0, t->CheckTable(p.Folder()));
  EXPECT_EQ(1, t->GetPhysicalNameError());
  EXPECT_EQ("untouched", t->GetAttrAt(0)->GetCheckFlags());
  EXPECT_TRUE(files::List(files::Join(p.Work(), "_checked")).empty());
}

TEST(TableCheck, BadColumnAndDuplicateIndexes) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  t->GetAttrAt(2)->SetTypeCode(-1);
  CZIdxTable* twin = t->GetIdxTableList().AddIdx();
  twin->SetNo(2);
  twin->AddKey(t->GetAttrAt(2));
  twin->AddKey(t->GetAttrAt(1));
  EXPECT_EQ(0, t->CheckTable(p.Folder()));
  EXPECT_EQ("000000000", t->GetAttrAt(0)->GetCheckFlags());
  EXPECT_EQ("000011000", t->GetAttrAt(2)->GetCheckFlags());
  EXPECT_EQ(1, t->GetIdxTable(0)->GetDuplicate());
  EXPECT_EQ(1, t->GetIdxTable(1)->GetDuplicate());
  EXPECT_FALSE(files::Exists(CheckedPath(p, "EMP")));

  std::vector<std::string> failed{"stale"};
  EXPECT_EQ(0, list.CheckAll(p.Folder(), failed));
  EXPECT_EQ(std::vector<std::string>{"社員"}, failed);
}

TEST(TableCheck, UnwrittenCheckedCopyFailsTheCheck) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  files::SetWriteFaultHook([](const std::string& path) { return path.find("_checked") == std::string::npos; });
  EXPECT_EQ(0, t->CheckTable(p.Folder()));
  files::SetWriteFaultHook(nullptr);
  EXPECT_EQ(1, t->CheckTable(p.Folder()));
}

TEST(TableCheck, DetailsAreReadOnlyForTablesFromTheSummaryFile) {
  fixture::TempProject p;
  {
    CZVRKTableList list;
    fixture::AddEmpTable(list);
    ASSERT_EQ(1, list.GetAt(0)->SerializeTableDef(0, p.Work()));
  }
  // A new table that happens to carry the old file's name keeps its own
  // (empty) definition.
  CZVRKTableList fresh;
  CZVRKTable* t = fresh.AddTable();
  t->SetPhysicalName("EMP");
  EXPECT_EQ(1, t->CheckTable(p.Folder()));
  EXPECT_EQ(0, t->GetAttrSize());

  // A table read from the summary file fetches its columns first.
  CZVRKTableList read;
  CZVRKTable* r = read.AddTable();
  r->SetFromFile(1);
  r->SetFileName("EMP");
  r->SetPhysicalName("EMP");
  EXPECT_EQ(1, r->CheckTable(p.Folder()));
  EXPECT_EQ(3, r->GetAttrSize());
  // One whose file is gone fails.
  CZVRKTable* gone = read.AddTable();
  gone->SetFromFile(1);
  gone->SetFileName("GONE");
  gone->SetPhysicalName("GONE");
  EXPECT_EQ(0, gone->CheckTable(p.Folder()));
}

namespace {

// Two tables with a column EMP_NO that shares one set of entries.
struct SharedProject {
  CZVRKTableList list;
  CZVRKTable* a;
  CZVRKTable* b;
  SharedProject() {
    a = list.AddTable();
    b = list.AddTable();
    fixture::AddColumn(*a, "EMP_NO", "社員番号", "NUMBER", "6");
    b->AddAttrCopy(*a->GetAttrAt(0));
    list.UpdateSharedFlags();
  }
  CZTableAttr* A() { return a->GetAttrAt(0); }
  CZTableAttr* B() { return b->GetAttrAt(0); }
};

}  // namespace

TEST(AttrEdit, AnEntryIsSharedWhenTwoOrMoreColumnsUseIt) {
  // Columns of one entry: 0, 1, 2, 3; and an entry that is in no list,
  // whose flag is left as it is.
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  std::vector<CZAttrBasic*> entries;
  for (int users = 0; users < 4; ++users) {
    CZAttrBasic* e = list.GetAttrBasicList()->AddAttr(nullptr);
    e->SetShared(users == 0 ? 1 : 0);
    entries.push_back(e);
    for (int u = 0; u < users; ++u) t->AddAttr(0)->SetAttrBasic(e);
  }
  CZAttrBasic outside(999);
  outside.SetShared(1);
  t->AddAttr(0)->SetAttrBasic(&outside);
  list.UpdateSharedFlags();
  std::vector<int> flags;
  for (CZAttrBasic* e : entries) flags.push_back(e->GetShared());
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(1, outside.GetShared());
  for (int i = 0; i < t->GetAttrSize(); ++i) t->GetAttrAt(i)->SetAttrBasic(nullptr);
}

TEST(AttrEdit, RenamingASharedNameMovesOnlyThatColumn) {
  SharedProject s;
  CZAttrBasic* old = s.A()->GetAttrBasic();
  ASSERT_EQ(1, old->GetShared());
  CZResultTableList r;
  EXPECT_EQ(0, s.list.ApplyAttrEdit(kColPhysicalName, "EMP_ID", 1, s.B(), r));
  EXPECT_EQ("EMP_ID", s.B()->GetPhysicalName());
  EXPECT_EQ("EMP_NO", s.A()->GetPhysicalName());
  EXPECT_NE(old, s.B()->GetAttrBasic());
  EXPECT_EQ(0, old->GetShared());
  EXPECT_EQ(0, s.B()->GetAttrBasic()->GetShared());
}

TEST(AttrEdit, RenamingToAnExistingNameLinksThatEntry) {
  SharedProject s;
  CZTableAttr* c = fixture::AddColumn(*s.a, "OTHER", "別", "DATE", "");
  CZAttrBasic* orphan = c->GetAttrBasic();
  s.list.UpdateSharedFlags();
  CZResultTableList r;
  s.list.ApplyAttrEdit(kColPhysicalName, "EMP_NO", 1, c, r);
  EXPECT_EQ(s.A()->GetAttrBasic(), c->GetAttrBasic());
  EXPECT_EQ(1, c->GetAttrBasic()->GetShared());
  EXPECT_GE(s.list.GetAttrBasicList()->IndexOf(orphan), 0);  // stays, unused
  EXPECT_EQ("OTHER", orphan->GetName());
}

TEST(AttrEdit, ANewColumnIsFilledFromColumnsOfTheSameName) {
  SharedProject s;
  CZTableAttr* n = s.b->AddAttr(1);
  CZResultTableList r;
  s.list.ApplyAttrEdit(kColPhysicalName, "EMP_NO", 1, n, r);
  EXPECT_EQ(2, r.GetSize());
  EXPECT_EQ("社員番号", n->GetLogicalName());
  EXPECT_EQ("NUMBER(6)", n->GetTypeSizeText(1));
  EXPECT_EQ(s.A()->GetAttrType(), n->GetAttrType());
}

TEST(AttrEdit, ChangingASharedSizeCopiesTheTypeEntry) {
  SharedProject s;
  CZResultTableList r;
  s.list.ApplyAttrEdit(kColSize, "8", 1, s.B(), r);
  EXPECT_EQ("NUMBER(8)", s.B()->GetTypeSizeText(1));
  EXPECT_EQ("NUMBER(6)", s.A()->GetTypeSizeText(1));
  s.list.ApplyAttrEdit(kColType, "VARCHAR2", 1, s.A(), r);
  EXPECT_EQ("VARCHAR2(6)", s.A()->GetTypeSizeText(1));  // no longer shared: changed in place
  EXPECT_EQ("NUMBER(8)", s.B()->GetTypeSizeText(1));
}

TEST(AttrEdit, RemarksAndOtherCodes) {
  SharedProject s;
  CZResultTableList r;
  EXPECT_EQ(-1, s.list.ApplyAttrEdit(kColRemarks, "メモ", 1, s.A(), r));
  EXPECT_EQ("メモ", s.A()->GetRemarks());
  EXPECT_EQ(-1, s.list.ApplyAttrEdit(kColNotNull, "1", 1, s.A(), r));
}

TEST(AttrEdit, EqualTypesAreMergedAfterASave) {
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  CZTableAttr* x = fixture::AddColumn(*t, "X", "", "VARCHAR2", "10");
  CZTableAttr* y = fixture::AddColumn(*t, "Y", "", "VARCHAR2", "10");
  ASSERT_NE(x->GetAttrType(), y->GetAttrType());
  list.LinkDuplicates();
  EXPECT_EQ(1, list.UseCanonicalEntries());
  list.UpdateSharedFlags();
  EXPECT_EQ(x->GetAttrType(), y->GetAttrType());
  EXPECT_EQ(x->GetAttrType()->GetId(), y->GetTypeId());
  EXPECT_EQ(1, x->GetAttrType()->GetShared());
  EXPECT_EQ(2, list.CountTypeUsers(x->GetAttrType()));
}
