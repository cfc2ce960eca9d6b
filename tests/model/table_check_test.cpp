#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/file_utilities.h"
#include "model/project_nodes.h"
#include "model/search_results.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"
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
  // (empty) definition, which no table can be created from.
  CZVRKTableList fresh;
  CZVRKTable* t = fresh.AddTable();
  t->SetPhysicalName("EMP");
  std::string why;
  EXPECT_EQ(0, t->CheckTable(p.Folder(), &why));
  EXPECT_EQ("テーブル EMP に項目が存在しません。", why);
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

// ------------------------------------------------------------ shared marks

namespace {

// Every entry's shared mark, in dictionary order.
std::string Marks(CZVRKTableList& list) {
  std::string out;
  for (int i = 0; i < list.GetAttrBasicList()->GetSize(); ++i)
    out += "B" + std::to_string(list.GetAttrBasicList()->GetAt(i)->GetShared());
  for (int i = 0; i < list.GetAttrTitleList()->GetSize(); ++i)
    out += "L" + std::to_string(list.GetAttrTitleList()->GetAt(i)->GetShared());
  for (int i = 0; i < list.GetAttrTypeList()->GetSize(); ++i)
    out += "T" + std::to_string(list.GetAttrTypeList()->GetAt(i)->GetShared());
  return out;
}

// The marks as they stand are those a count of every column gives.
void ExpectMarksRight(CZVRKTableList& list, const char* when) {
  const std::string now = Marks(list);
  list.UpdateSharedFlags();
  EXPECT_EQ(now, Marks(list)) << when;
}

}  // namespace

// A copy links its source's entries: they are shared the moment the copy
// is made, and the entries the target's former columns used are counted
// again (its CODE entry, which a third table uses too, is no longer
// shared).
TEST(SharedMarks, ACopyAndItsSourceShareTheirEntriesAtOnce) {
  CZVRKTableList list;
  fixture::TableNode src(1), dst(2);
  CZVRKTable* s = fixture::AddEmpTable(list);
  s->SetNode(&src);
  CZVRKTable* target = list.AddTable();
  target->SetNode(&dst);
  CZTableAttr* code = fixture::AddColumn(*target, "CODE", "コード", "CHAR", "2");
  CZVRKTable* third = list.AddTable();
  third->AddAttrCopy(*code);
  list.UpdateSharedFlags();
  ASSERT_EQ(1, code->GetAttrBasic()->GetShared());
  CZAttrBasic* codeEntry = code->GetAttrBasic();

  ASSERT_EQ(1, list.CopyTable(&src, &dst));
  for (int i = 0; i < s->GetAttrSize(); ++i) {
    const CZTableAttr* a = s->GetAttrAt(i);
    EXPECT_EQ(1, a->GetAttrBasic()->GetShared()) << i;
    EXPECT_EQ(1, a->GetAttrTitle()->GetShared()) << i;
    EXPECT_EQ(1, a->GetAttrType()->GetShared()) << i;
  }
  EXPECT_EQ(0, codeEntry->GetShared());
  ExpectMarksRight(list, "after the copy");
  s->SetNode(nullptr);
  target->SetNode(nullptr);
}

// A column that takes the entries of a name (the filling of its empty
// fields) leaves its own; those lose a user, and their marks say so.
TEST(SharedMarks, AFilledColumnLeavesItsFormerEntriesRight) {
  CZVRKTableList list;
  CZVRKTable* a = list.AddTable();
  CZVRKTable* b = list.AddTable();
  CZTableAttr* blank = fixture::AddColumn(*a, "", "備考欄", "", "");
  fixture::AddColumn(*a, "NOTE", "メモ", "VARCHAR2", "200");
  CZTableAttr* copy = b->AddAttrCopy(*blank);
  list.UpdateSharedFlags();
  CZAttrBasic* formerBasic = copy->GetAttrBasic();
  CZAttrType* formerType = copy->GetAttrType();
  ASSERT_EQ(1, formerBasic->GetShared());
  CZResultTableList r;
  ASSERT_EQ(0, list.ApplyAttrEdit(kColLogicalName, "メモ", 1, copy, r));
  EXPECT_EQ("NOTE", copy->GetPhysicalName());
  EXPECT_EQ("VARCHAR2(200)", copy->GetTypeSizeText(1));
  EXPECT_EQ(0, formerBasic->GetShared());
  EXPECT_EQ(0, formerType->GetShared());
  ExpectMarksRight(list, "after the edit");
}

// Columns linked to entries together: the marks of the entries taken and
// left are right at once, also when an entry is taken and left by turns.
TEST(SharedMarks, LinkedColumnsTakeAndLeaveEntries) {
  CZVRKTableList list;
  CZVRKTable* a = list.AddTable();
  CZTableAttr* x = fixture::AddColumn(*a, "X", "エックス", "NUMBER", "1");
  CZTableAttr* y = fixture::AddColumn(*a, "Y", "ワイ", "NUMBER", "2");
  CZTableAttr* z = fixture::AddColumn(*a, "Z", "ゼット", "NUMBER", "3");
  list.UpdateSharedFlags();
  CZAttrType* xType = x->GetAttrType();
  list.LinkColumns({y, z}, nullptr, x->GetAttrTitle(), xType);
  EXPECT_EQ(x->GetAttrTitle(), z->GetAttrTitle());
  EXPECT_EQ(1, xType->GetShared());
  ExpectMarksRight(list, "three on one entry");
  // Two of them leave it again: it is no longer shared.
  list.LinkColumns({x, y}, nullptr, nullptr, list.GetAttrTypeList()->AddType(nullptr));
  EXPECT_EQ(0, xType->GetShared());
  ExpectMarksRight(list, "back to one");
  list.LinkColumns({}, nullptr, nullptr, nullptr);
  ExpectMarksRight(list, "nothing linked");
}

// A table whose details are read when first needed links the entries its
// file names, which another table uses already: shared from then on.
TEST(SharedMarks, DetailsReadLaterShareTheirEntries) {
  fixture::TempProject p;
  CZVRKTableList list;
  CZVRKTable* b = fixture::AddEmpTable(list);
  CZVRKTable* a = list.AddTable();
  a->SetPhysicalName("COPY");
  for (int i = 0; i < b->GetAttrSize(); ++i) a->AddAttrCopy(*b->GetAttrAt(i));
  ASSERT_EQ(1, a->SerializeTableDef(Archive::kStore, p.Work()));
  a->RemoveAttr(nullptr);
  a->SetFromFile(1);
  a->SetLoaded(0);
  list.UpdateSharedFlags();
  ASSERT_EQ(0, b->GetAttrAt(0)->GetAttrBasic()->GetShared());
  ASSERT_EQ(1, a->EnsureDetails(p.Folder()));
  ASSERT_EQ(3, a->GetAttrSize());
  EXPECT_EQ(b->GetAttrAt(0)->GetAttrBasic(), a->GetAttrAt(0)->GetAttrBasic());
  EXPECT_EQ(1, b->GetAttrAt(0)->GetAttrBasic()->GetShared());
  ExpectMarksRight(list, "after the read");
}

// ------------------------------------------------ the check and the output

// The table check refuses exactly what the SQL output refuses, and says
// why in words for what the column marks do not show.
TEST(TableCheck, AgreesWithTheSqlOutput) {
  // EMP, copied first when asked, then changed.
  struct Case {
    const char* what;
    bool copied;
    std::function<void(CZVRKTable&)> change;
    const char* reason;  // null: the table passes
  };
  const Case cases[] = {
      {"a valid table", false, nullptr, nullptr},
      {"the name a copy gets", true, nullptr, "テーブル名 EMP~01 はSQLの名前として使えません。"},
      {"no name", false, [](CZVRKTable& t) { t.SetPhysicalName(""); }, ""},
      {"no columns", false,
       [](CZVRKTable& t) {
         t.RemoveAttr(nullptr);
         t.GetIdxTableList().RemoveAll();
       },
       "テーブル EMP に項目が存在しません。"},
      {"a column name that is no SQL name", false, [](CZVRKTable& t) { t.GetAttrAt(2)->SetPhysicalName("HIRED ON"); },
       "列名 HIRED ON はSQLの名前として使えません。"},
      {"a size that is no size", false, [](CZVRKTable& t) { t.GetAttrAt(1)->SetSize("40 文字"); },
       "列 EMP_NAME のサイズ 40 文字 が正しくありません。"},
      {"an index without columns", false, [](CZVRKTable& t) { t.GetIdxTableList().AddIdx()->SetNo(2); },
       "インデックス EMP_2 に項目が存在しません。"},
  };
  for (const Case& c : cases) {
    fixture::TempProject p;
    ScriptedPrompts prompts;
    fixture::TableNode src(1), dst(2);
    CZVRKTableList list;
    CZVRKTable* t = fixture::AddEmpTable(list);
    if (c.copied) {
      t->SetNode(&src);
      ASSERT_EQ(list.CopyTable(&src, &dst), 1);
      t = list.FindByNode(&dst);
    }
    if (c.change) c.change(*t);
    std::string why, refused;
    const int checked = t->CheckTable(p.Folder(), &why);
    const int written = CZFileUtil::WriteTableSql(1, p.Folder(), *t, &refused);
    EXPECT_EQ(checked, written) << c.what;
    EXPECT_EQ(checked, c.reason ? 0 : 1) << c.what;
    EXPECT_EQ(why, c.reason ? c.reason : "") << c.what;
    if (c.reason && *c.reason) {
      EXPECT_EQ(refused, c.reason) << c.what;
    }
    EXPECT_EQ(files::Exists(files::Join(p.Folder(), t->GetPhysicalName() + ".sql")), written == 1) << c.what;
    // The check of all tables names the table with the reason.
    std::vector<std::string> failed;
    EXPECT_EQ(list.CheckAll(p.Folder(), failed), c.reason ? 0 : 1) << c.what;
    const std::string line = c.reason && *c.reason ? t->GetLogicalName() + "：" + c.reason : t->GetLogicalName();
    if (c.reason) {
      EXPECT_NE(std::find(failed.begin(), failed.end(), line), failed.end()) << c.what;
    }
  }
}

