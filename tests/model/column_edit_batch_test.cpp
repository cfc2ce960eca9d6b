// Column edits inside an edit batch (the index of columns by name and by
// entry) must leave a project exactly as the same edits do without one:
// the same entries linked, the same entries made, the same shared flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/search_results.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "table_fixtures.h"

namespace {

using fixture::AddColumn;

// A column with a physical and a logical name and no type entry at all.
CZTableAttr* AddUntypedColumn(CZVRKTable& t, const std::string& physical, const std::string& logical) {
  CZTableAttr* a = AddColumn(t, physical, logical, "", "");
  a->SetAttrType(nullptr);
  return a;
}

// Two tables whose columns cover what the edits below rely on: entries
// shared between tables, two entries of one name, columns without names or
// types, columns without a type entry before and after typed ones of the
// same names, and an entry used twice whose flag says it is not shared.
struct Project {
  CZVRKTableList list;
  CZVRKTable* a = list.AddTable();
  CZVRKTable* b = list.AddTable();

  Project() {
    AddColumn(*a, "CODE", "コード", "NUMBER", "4");           // a0
    AddColumn(*a, "NAME", "名称", "VARCHAR2", "40");          // a1
    AddColumn(*a, "", "備考欄", "", "");                      // a2: no physical name, no type
    AddColumn(*a, "KEY", "", "DATE", "");                     // a3: no logical name
    AddColumn(*a, "AMT", "金額", "NUMBER", "10");             // a4
    AddColumn(*a, "AMT", "", "", "");                         // a5: no logical name, no type
    b->AddAttrCopy(*a->GetAttrAt(0));                         // b0: a0's entries
    AddColumn(*b, "NAME", "名前", "CHAR", "2");               // b1: a second entry named NAME
    AddColumn(*b, "PRICE", "金額", "NUMBER", "8");            // b2
    b->GetAttrAt(2)->SetAttrTitle(a->GetAttrAt(4)->GetAttrTitle());  // one entry 金額
    // QTY/数量: a column without a type entry before the typed one; CNT/件数
    // the other way round. Which comes first decides the type a new column
    // of those names takes.
    AddUntypedColumn(*b, "QTY", "数量");                       // b3
    AddColumn(*b, "QTY", "数量", "NUMBER", "3");              // b4
    AddColumn(*b, "QTY2", "数量", "NUMBER", "5");             // b5
    AddColumn(*b, "CNT", "件数", "NUMBER", "7");              // b6
    AddUntypedColumn(*b, "CNT", "件数");                       // b7
    AddColumn(*b, "CNT2", "件数", "NUMBER", "9");             // b8
    AddColumn(*b, "QTY", "", "", "");                         // b9: no logical name, no type
    AddColumn(*b, "CNT", "", "", "");                         // b10: no logical name, no type
    AddColumn(*b, "STALE", "古い", "DATE", "");               // b11
    b->AddAttrCopy(*b->GetAttrAt(11));                        // b12: b11's entries
    list.UpdateSharedFlags();
    b->GetAttrAt(11)->GetAttrBasic()->SetShared(0);
  }
  CZTableAttr* Column(int table, int column) { return (table == 0 ? a : b)->GetAttrAt(column); }
};

// Every column's texts and the positions of its entries in the
// dictionaries, then every entry's name and flag.
std::string Describe(Project& p) {
  CZAttrBasicList& basics = *p.list.GetAttrBasicList();
  CZAttrTitleList& titles = *p.list.GetAttrTitleList();
  CZAttrTypeList& types = *p.list.GetAttrTypeList();
  std::string out;
  for (CZVRKTable* t : {p.a, p.b}) {
    for (int i = 0; i < t->GetAttrSize(); ++i) {
      const CZTableAttr* c = t->GetAttrAt(i);
      out += cp932::Format("[%s|%s|%s] %d %d %d\n", c->GetPhysicalName().c_str(), c->GetLogicalName().c_str(),
                           c->GetTypeSizeText(1).c_str(), basics.IndexOf(c->GetAttrBasic()),
                           titles.IndexOf(c->GetAttrTitle()), types.IndexOf(c->GetAttrType()));
    }
  }
  for (int i = 0; i < basics.GetSize(); ++i)
    out += cp932::Format("B%s:%d ", basics.GetAt(i)->GetName().c_str(), basics.GetAt(i)->GetShared());
  for (int i = 0; i < titles.GetSize(); ++i)
    out += cp932::Format("L%s:%d ", titles.GetAt(i)->GetName().c_str(), titles.GetAt(i)->GetShared());
  for (int i = 0; i < types.GetSize(); ++i)
    out += cp932::Format("T%s:%d ", types.GetAt(i)->GetTypeName(1).c_str(), types.GetAt(i)->GetShared());
  return out;
}

struct Edit {
  const char* what;
  int table, column, field;
  const char* text;
};

const Edit kEdits[] = {
    {"a shared entry is left for a new one", 1, 0, kColPhysicalName, "CODE2"},
    {"the new name's one entry is linked", 0, 0, kColPhysicalName, "CODE2"},
    {"two entries of the name: the column's own is renamed", 0, 3, kColPhysicalName, "NAME"},
    {"an entry of its own is renamed in place", 0, 1, kColPhysicalName, "TITLE"},
    {"the entry renamed in place is found by its new name", 1, 5, kColPhysicalName, "TITLE"},
    {"a nameless, typeless column takes the entries of the name", 0, 2, kColPhysicalName, "PRICE"},
    {"a missing logical name is filled", 0, 3, kColLogicalName, "コード"},
    {"the type of the pair, the edited column left out", 0, 5, kColLogicalName, "金額"},
    {"the untyped column comes first", 1, 9, kColLogicalName, "数量"},
    {"the typed column comes first", 1, 10, kColLogicalName, "件数"},
    {"a stale flag: both users renamed", 1, 11, kColPhysicalName, "FRESH"},
    {"the renamed entry is found again", 0, 1, kColPhysicalName, "FRESH"},
    {"a shared size", 1, 0, kColSize, "6"},
    {"a type", 0, 4, kColType, "VARCHAR2"},
    {"an empty name", 1, 2, kColPhysicalName, ""},
    {"remarks", 0, 0, kColRemarks, "メモ"},
    {"back to an old name", 1, 0, kColPhysicalName, "CODE"},
    {"a logical name to a new one", 1, 1, kColLogicalName, "名称"},
};

TEST(ColumnEditBatch, EditsGiveWhatTheyGiveWithoutTheBatch) {
  Project plain, batched;
  ASSERT_EQ(Describe(plain), Describe(batched));
  CZVRKTableList::AttrEditBatch batch(&batched.list);
  for (const Edit& e : kEdits) {
    CZResultTableList plainResults, batchResults;
    const int r1 = plain.list.ApplyAttrEdit(e.field, e.text, 1, plain.Column(e.table, e.column), plainResults);
    const int r2 = batched.list.ApplyAttrEdit(e.field, e.text, 1, batched.Column(e.table, e.column), batchResults);
    EXPECT_EQ(r1, r2) << e.what;
    ASSERT_EQ(Describe(plain), Describe(batched)) << e.what;
  }
  // The cases did what they are named for.
  EXPECT_EQ(batched.a->GetAttrAt(5)->GetTypeSizeText(1), "NUMBER(10)");
  EXPECT_EQ(batched.b->GetAttrAt(9)->GetTypeSizeText(1), "NUMBER(3)");
  EXPECT_EQ(batched.b->GetAttrAt(10)->GetTypeSizeText(1), "");
  EXPECT_EQ(batched.b->GetAttrAt(12)->GetPhysicalName(), "FRESH");
  EXPECT_EQ(batched.a->GetAttrAt(1)->GetAttrBasic(), batched.b->GetAttrAt(11)->GetAttrBasic());
  EXPECT_EQ(batched.b->GetAttrAt(5)->GetPhysicalName(), "TITLE");
  EXPECT_EQ(batched.a->GetAttrAt(2)->GetAttrType(), batched.b->GetAttrAt(2)->GetAttrType());
  EXPECT_EQ(batched.a->GetAttrAt(3)->GetAttrTitle(), batched.a->GetAttrAt(0)->GetAttrTitle());
}

// Whether a column of a table other than the one asked about carries a
// name, for every column and both names of the two tables, and for names
// nobody carries: inside a batch from its index, outside it by a pass over
// the table's columns. Both must say the same after every edit, however
// the edit changed names (a stale flag renames the columns of another
// table too) and with columns added to a table meanwhile.
std::string DuplicateNames(CZVRKTableList& list, CZVRKTable* a, CZVRKTable* b) {
  std::string out;
  for (CZVRKTable* t : {a, b}) {
    std::vector<std::string> names = {"CODE2", "FRESH", "NONE", " NAME "};
    for (int i = 0; i < t->GetAttrSize(); ++i) {
      names.push_back(t->GetAttrAt(i)->GetPhysicalName());
      names.push_back(t->GetAttrAt(i)->GetLogicalName());
    }
    for (int i = -1; i < t->GetAttrSize(); ++i) {
      const CZTableAttr* own = i < 0 ? nullptr : t->GetAttrAt(i);
      for (int field : {kColPhysicalName, kColLogicalName})
        for (const std::string& name : names) out += list.IsDuplicateColumnName(*t, own, field, name) ? '1' : '0';
      out += '|';
    }
  }
  return out;
}

TEST(ColumnEditBatch, DuplicateNamesInATableAreFoundAsWithoutTheBatch) {
  Project plain, batched;
  CZVRKTableList::AttrEditBatch batch(&batched.list);
  ASSERT_EQ(DuplicateNames(plain.list, plain.a, plain.b), DuplicateNames(batched.list, batched.a, batched.b));
  for (const Edit& e : kEdits) {
    CZResultTableList r1, r2;
    plain.list.ApplyAttrEdit(e.field, e.text, 1, plain.Column(e.table, e.column), r1);
    batched.list.ApplyAttrEdit(e.field, e.text, 1, batched.Column(e.table, e.column), r2);
    ASSERT_EQ(DuplicateNames(plain.list, plain.a, plain.b), DuplicateNames(batched.list, batched.a, batched.b))
        << e.what;
  }
  // A column added meanwhile, then named as another of its table.
  for (Project* p : {&plain, &batched}) {
    CZTableAttr* fresh = p->a->AddAttr(1);
    fresh->SetNo(p->a->GetAttrSize());
    CZResultTableList r;
    p->list.ApplyAttrEdit(kColPhysicalName, "AMT", 1, fresh, r);
  }
  const std::string after = DuplicateNames(batched.list, batched.a, batched.b);
  EXPECT_EQ(DuplicateNames(plain.list, plain.a, plain.b), after);
  EXPECT_EQ(batched.list.IsDuplicateColumnName(*batched.a, batched.a->GetAttrAt(0), kColPhysicalName, "AMT"), 1);
  EXPECT_EQ(batched.list.IsDuplicateColumnName(*batched.b, nullptr, kColPhysicalName, "AMT"), 0);
}

// A column added or removed while a batch is open counts for the next
// edit: with the added column there are two entries named NEW, so the
// edited column's own entry is renamed; without it, the one is linked.
TEST(ColumnEditBatch, ColumnsAddedOrRemovedMeanwhileCount) {
  for (bool removeIt : {false, true}) {
    Project plain, batched;
    CZVRKTableList::AttrEditBatch batch(&batched.list);
    auto both = [&](auto step) {
      step(plain);
      step(batched);
      ASSERT_EQ(Describe(plain), Describe(batched)) << removeIt;
    };
    CZResultTableList r;
    both([&](Project& p) { p.list.ApplyAttrEdit(kColPhysicalName, "NEW", 1, p.Column(0, 0), r); });
    both([&](Project& p) { AddColumn(*p.a, "NEW", "新", "DATE", ""); });
    if (removeIt) both([&](Project& p) { p.a->RemoveAttr(p.a->GetAttrAt(6)); });
    both([&](Project& p) { p.list.ApplyAttrEdit(kColPhysicalName, "NEW", 1, p.Column(1, 1), r); });
    EXPECT_EQ(batched.b->GetAttrAt(1)->GetAttrBasic() == batched.a->GetAttrAt(0)->GetAttrBasic(), removeIt);
  }
}

// Columns given other entries while a batch is open (the item search and
// the batch type change link them) count for the next edit as they do
// without one: a4 takes b2's entry PRICE, which is then shared, so that
// renaming b2 leaves a4 its name.
TEST(ColumnEditBatch, ColumnsLinkedMeanwhileCount) {
  Project plain, batched;
  CZVRKTableList::AttrEditBatch batch(&batched.list);
  auto both = [&](auto step) {
    step(plain);
    step(batched);
    ASSERT_EQ(Describe(plain), Describe(batched));
  };
  CZResultTableList r;
  both([&](Project& p) { p.list.ApplyAttrEdit(kColPhysicalName, "NEW", 1, p.Column(0, 0), r); });
  both([&](Project& p) { p.list.LinkColumns({p.Column(0, 4)}, p.Column(1, 2)->GetAttrBasic(), nullptr, nullptr); });
  EXPECT_EQ(batched.Column(1, 2)->GetAttrBasic()->GetShared(), 1);
  both([&](Project& p) { p.list.ApplyAttrEdit(kColPhysicalName, "COST", 1, p.Column(1, 2), r); });
  EXPECT_EQ(batched.Column(0, 4)->GetPhysicalName(), "PRICE");
  EXPECT_EQ(batched.Column(1, 2)->GetPhysicalName(), "COST");
}

}  // namespace
