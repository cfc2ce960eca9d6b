/*
 * Checks how a search cursor moves over the names and remarks of tables and columns, and what a
 * replace at the cursor does. The cursor is state kept in the searched object: the list holds one
 * for tables, and a table holds one for its columns. SearchFirst sets it and SearchNext moves it
 * on. ReplaceCurrent, IsCurrentMatch and GetReplacedText work on the text it points at, so a
 * search has to come before them.
 */
#include "model/table_search.h"

#include <gtest/gtest.h>

#include "model/search_condition.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"

namespace {

using Visit = std::pair<int, int>;  // (index, field code)

CZSearchCond Cond(const std::string& find, int mode, int remarks, const std::string& replace = {}) {
  CZSearchCond c;
  c.SetFindText(find);
  c.SetMatchMode(mode);
  c.SetIncludeRemarks(remarks);
  c.SetReplaceText(replace);
  return c;
}

void AddTable(CZVRKTableList& list, const char* physical, const char* logical, const char* remarks) {
  CZVRKTable* t = list.AddTable();
  t->SetPhysicalName(physical);
  t->SetLogicalName(logical);
  t->SetRemarks(remarks);
}

// Records where the cursor stands after each hit until a search returns 0. It leaves the list's
// cursor at the end, which the first test relies on.
std::vector<Visit> WalkTables(CZVRKTableList& list, const CZSearchCond& c) {
  std::vector<Visit> v;
  for (int hit = tablesearch::SearchFirst(list, c); hit; hit = tablesearch::SearchNext(list, c))
    v.emplace_back(list.GetSearchIndex(), list.GetSearchField());
  return v;
}

TEST(TableSearch, TableCursorOrderWithAndWithoutRemarks) {
  CZVRKTableList list;
  AddTable(list, "EMP", "社員", "備考1");
  AddTable(list, "DEPT", "部署", "備考2");
  const CZSearchCond all = Cond("", kMatchPartial, 0);
  // An empty text matches partially everywhere, so the visits show the whole order: both names of
  // table 0, then both of table 1.
  EXPECT_EQ(WalkTables(list, all), (std::vector<Visit>{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));
  const CZSearchCond withRemarks = Cond("", kMatchPartial, 1);
  EXPECT_EQ(WalkTables(list, withRemarks), (std::vector<Visit>{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}}));
  // At the end the cursor stays there until it is reset.
  EXPECT_EQ(tablesearch::SearchNext(list, all), 0);
  EXPECT_EQ(tablesearch::SearchNext(list, all), 0);
  // Without the reset, SearchNext would go on returning 0; after it the search starts again at
  // table 0, field 1.
  EXPECT_EQ(tablesearch::ResetSearch(list), 2);
  EXPECT_EQ(tablesearch::SearchNext(list, all), 1);
  EXPECT_EQ(list.GetSearchField(), 1);
  // A remarks hit needs the remarks option.
  EXPECT_EQ(tablesearch::SearchFirst(list, Cond("備考2", kMatchExact, 0)), 0);
  EXPECT_EQ(tablesearch::SearchFirst(list, Cond("備考2", kMatchExact, 1)), 1);
  EXPECT_EQ(list.GetSearchIndex(), 1);
  EXPECT_EQ(list.GetSearchField(), 3);
}

CZTableAttr* AddColumn(CZVRKTable* t, const char* physical, const char* logical, const char* remarks) {
  CZTableAttr* c = t->AddAttr(1);
  c->SetPhysicalName(physical);
  c->SetLogicalName(logical);
  c->SetRemarks(remarks);
  return c;
}

TEST(TableSearch, ColumnCursorOrderWithAndWithoutRemarks) {
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  AddColumn(t, "ID", "番号", "r1");
  AddColumn(t, "NAME", "氏名", "r2");
  // Column hits use other field codes than table hits: 2 for the physical name, 3 for the logical
  // name and 8 for the remarks.
  auto walk = [&](const CZSearchCond& c) {
    std::vector<Visit> v;
    for (int hit = tablesearch::SearchFirst(*t, c, 1); hit; hit = tablesearch::SearchNext(*t, c, 1))
      v.emplace_back(t->GetSearchIndex(), t->GetSearchField());
    return v;
  };
  EXPECT_EQ(walk(Cond("", kMatchPartial, 0)), (std::vector<Visit>{{0, 2}, {0, 3}, {1, 2}, {1, 3}}));
  EXPECT_EQ(walk(Cond("", kMatchPartial, 1)), (std::vector<Visit>{{0, 2}, {0, 3}, {0, 8}, {1, 2}, {1, 3}, {1, 8}}));

  // The second column's logical name.
  const CZSearchCond c = Cond("氏", kMatchPrefix, 0, "姓");
  ASSERT_EQ(tablesearch::SearchFirst(*t, c, 1), 1);
  EXPECT_EQ(t->GetSearchIndex(), 1);
  EXPECT_EQ(t->GetSearchField(), 3);
  EXPECT_EQ(tablesearch::IsCurrentMatch(*t, c, 1), 1);
  // Only the matched prefix is replaced: 氏名 with 氏 -> 姓 gives 姓名.
  EXPECT_EQ(tablesearch::GetReplacedText(*t, c, 1), "姓名");
  // Once the text changed, the cursor no longer matches.
  t->GetAttrAt(1)->SetLogicalName("名前");
  EXPECT_EQ(tablesearch::IsCurrentMatch(*t, c, 1), 0);
  EXPECT_EQ(tablesearch::GetReplacedText(*t, c, 1), "");
  // Index 5 lies past the two columns and has to read as no match.
  t->SetSearchIndex(5);
  EXPECT_EQ(tablesearch::IsCurrentMatch(*t, c, 1), 0);
  EXPECT_EQ(tablesearch::GetReplacedText(*t, c, 1), "");

  // Resetting the list resets every table's column cursor.
  tablesearch::ResetSearch(list);
  EXPECT_EQ(t->GetSearchIndex(), 0);
  EXPECT_EQ(t->GetSearchField(), -1);
}

TEST(TableSearch, ReplaceRefusalsAndExactComparison) {
  ScriptedPrompts prompts;
  CZVRKTableList list;
  AddTable(list, "EMP", "社員", "共通");
  AddTable(list, "DEPT", "部署", "共通");
  // The cases run in order on one list. The refused ones come first and must leave EMP and 社員 in
  // place, or the later search for EMP would fail. A null message means that no prompt may appear.
  struct Case {
    const char* find;
    const char* replace;
    int remarks;
    int field;
    int result;
    const char* message;
  } cases[] = {
      {"EMP", "DEPT", 0, 1, 0, "テーブル名の置換に失敗しました\n EMP -> DEPT"},
      {"社員", "部署", 0, 2, 0, "テーブル名の置換に失敗しました\n 社員 -> 部署"},
      {"社員", "", 0, 2, 0, "テーブル名の置換に失敗しました\n 社員 -> "},
      {"EMP", "dept", 0, 1, 1, nullptr},  // another case is another name
      {"共通", "部署", 1, 3, 1, nullptr},  // remarks are never checked
  };
  for (const auto& c : cases) {
    prompts.Clear();
    const CZSearchCond cond = Cond(c.find, kMatchExact, c.remarks, c.replace);
    ASSERT_EQ(tablesearch::SearchFirst(list, cond), 1) << c.find;
    EXPECT_EQ(list.GetSearchField(), c.field) << c.find;
    EXPECT_EQ(tablesearch::ReplaceCurrent(list, cond), c.result) << c.find;
    if (c.message) {
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_EQ(prompts.Messages()[0], c.message);
    } else {
      EXPECT_TRUE(prompts.Messages().empty());
    }
  }
  // The first table took both accepted changes. DEPT has the remarks 共通 too, but SearchFirst stops
  // at the first hit.
  EXPECT_EQ(list.GetAt(0)->GetPhysicalName(), "dept");
  EXPECT_EQ(list.GetAt(0)->GetLogicalName(), "社員");
  EXPECT_EQ(list.GetAt(0)->GetRemarks(), "部署");
  // A cursor that no longer points at a matching text does nothing.
  const CZSearchCond gone = Cond("EMP", kMatchExact, 0, "X");
  // The physical name is dept by now, so no text of table 0 equals EMP.
  EXPECT_EQ(tablesearch::ReplaceCurrent(list, gone), 0);
  list.SetSearchIndex(7);
  EXPECT_EQ(tablesearch::ReplaceCurrent(list, gone), 0);
  // DEPT still has 共通 as its remarks, yet field 3 reports no use.
  EXPECT_EQ(tablesearch::IsNameUsed(list, 3, "共通"), 0);
  EXPECT_EQ(tablesearch::IsNameUsed(list, 1, ""), 0);
  // An empty logical name counts as used although neither table has one, in line with the refused
  // empty replacement above.
  EXPECT_EQ(tablesearch::IsNameUsed(list, 2, ""), 1);
}

}  // namespace
