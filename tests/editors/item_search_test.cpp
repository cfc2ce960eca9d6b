// The item search and the batch type change without their windows: the
// names and tables listed, the prefix selection, renaming the ticked
// columns with the type agreement, the batch type grid and its labels.
#include "editors/item_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/search_condition.h"
#include "tests/editors/screen_fixture.h"
#include "tests/editors/table_fixture.h"

using editors::ItemSearch;
using editors::TypeSizeList;

namespace {

// EMP_NO is 社員番号 in T_EMP and T_HIST, 社員No in T_PAY, 社員コード in
// T_A (VARCHAR2(10)) and T_B (CHAR(8)).
class ItemSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.AddTable("T_HIST", "履歴", {{"EMP_NO", "社員番号", "VARCHAR2", "10"}});
    f_.AddTable("T_A", "甲", {{"EMP_NO", "社員コード", "VARCHAR2", "10"}});
    f_.AddTable("T_B", "乙", {{"EMP_NO", "社員コード", "CHAR", "8"}, {"CODE", "社員No", "CHAR", "4"}});
    f_.tables.UpdateSharedFlags();
    // From EMP_NO's 名称 cell in T_EMP: the same physical name is looked
    // for and the names are replaced.
    cond_.SetItemKind(2);
    cond_.SetFindText("EMP_NO");
    cond_.SetCompanionText("社員番号");
    cond_.SetTableName("T_EMP");
  }
  std::vector<std::string> TableNames(ItemSearch& s) {
    std::vector<std::string> out;
    for (const auto& e : s.Tables()) out.push_back(e.name + (e.ticked ? "*" : ""));
    return out;
  }
  CZTableAttr* Col(const char* table, int i) { return f_.tables.FindByName(table, 0)->GetAttrAt(i); }

  editors_test::ScreenHarness h_;
  editors_test::TableFixture f_;
  CZSearchCond cond_;
};

TEST_F(ItemSearchTest, OpeningListsTheOtherNamesAndTicksTheOrigin) {
  ItemSearch s(cond_, f_.tables, 1, 0);
  s.Open();
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"社員番号", "社員No", "社員コード"}));
  EXPECT_EQ(s.SelectedName(), 0);
  EXPECT_EQ(TableNames(s), (std::vector<std::string>{"T_EMP*", "T_HIST"}));
  EXPECT_EQ(s.OriginTable(), 0);
  EXPECT_TRUE(s.ReplaceEnabled());
  // Choosing another name while tables are ticked asks; No keeps all.
  h_.prompts().QueueAnswer(PromptAnswer::kNo);
  EXPECT_FALSE(s.SelectName(2));
  EXPECT_EQ(s.SelectedName(), 0);
  EXPECT_EQ(TableNames(s), (std::vector<std::string>{"T_EMP*", "T_HIST"}));
  EXPECT_EQ(h_.prompts().LastText(), "既にチェックされている項目は無視されます\nよろしいですか？");
  EXPECT_EQ(h_.prompts().Records().back().icon, PromptIcon::kQuestion);
  EXPECT_TRUE(s.SelectName(2));
  EXPECT_EQ(TableNames(s), (std::vector<std::string>{"T_A", "T_B"}));
  ItemSearch fixed(cond_, f_.tables, 1, 1);
  fixed.Open();
  EXPECT_FALSE(fixed.ReplaceEnabled());
}

TEST_F(ItemSearchTest, PrefixSelectionIsCaseInsensitiveStartsAfterTheFirstAndWraps) {
  const std::vector<std::string> list = {"abc", "ABD", "xyz", "Ab表"};
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"ab", 1}, {"AB", 1}, {"abc", 0}, {"ab表", 3}, {"x", 2}, {"q", -1}, {"", 1}};
  for (const Case& c : cases) EXPECT_EQ(ItemSearch::FindPrefix(list, c.text), c.index) << c.text;
  // A trail byte that looks like a capital letter is not folded: "ア" is
  // 83 41 and must not match a text whose second byte is "a".
  EXPECT_EQ(ItemSearch::FindPrefix({"x", "ア"}, std::string("\x83" "a")), -1);
}

TEST_F(ItemSearchTest, RenamingToANameWithDifferingTypesAsksAndAppliesTheChosenType) {
  ItemSearch s(cond_, f_.tables, 1, 0);
  s.Open();
  s.TickAll(true);
  std::vector<std::string> offered;
  CZAttrType* chars = Col("T_B", 0)->GetAttrType();
  h_.prompts().QueueAnswer(PromptAnswer::kYes);
  ASSERT_TRUE(s.Replace("社員コード", [&](std::vector<CZResultTable*>& results, const std::string& physical,
                                     const std::string& logical) -> CZAttrType* {
    offered = TypeSizeList(results, 1, f_.tables).Labels();
    EXPECT_EQ(physical, "EMP_NO");
    EXPECT_EQ(logical, "社員コード");
    return chars;
  }));
  EXPECT_EQ(h_.prompts().LastText(), "同じ名称、項目で型（サイズ）が異なるものがあります。\nどちらか選択しますか？");
  EXPECT_EQ(offered, (std::vector<std::string>{"VARCHAR2(10)", "CHAR(8)"}));
  for (const char* t : {"T_EMP", "T_HIST"}) {
    EXPECT_EQ(Col(t, 0)->GetLogicalName(), "社員コード") << t;
    EXPECT_EQ(Col(t, 0)->GetAttrType(), chars) << t;
    EXPECT_EQ(f_.tables.FindByName(t, 0)->GetModified(), 1) << t;
    EXPECT_EQ(f_.tables.FindByName(t, 0)->GetNode()->GetModified(), 1) << t;
  }
  EXPECT_EQ(Col("T_EMP", 0)->GetAttrTitle(), Col("T_A", 0)->GetAttrTitle());
  EXPECT_EQ(Col("T_EMP", 0)->GetAttrTitle()->GetShared(), 1);
  EXPECT_EQ(chars->GetShared(), 1);
  EXPECT_EQ(Col("T_PAY", 0)->GetLogicalName(), "社員No");
}

TEST_F(ItemSearchTest, NewNamesAndAgreeingTypesAskNothing) {
  ItemSearch s(cond_, f_.tables, 1, 0);
  s.Open();
  // A name nobody carries: a new entry, no question, types left alone.
  CZAttrType* before = Col("T_EMP", 0)->GetAttrType();
  ASSERT_TRUE(s.Replace("従業員番号", nullptr));
  EXPECT_TRUE(h_.prompts().Messages().empty());
  EXPECT_EQ(Col("T_EMP", 0)->GetLogicalName(), "従業員番号");
  EXPECT_EQ(Col("T_EMP", 0)->GetAttrType(), before);
  EXPECT_EQ(Col("T_HIST", 0)->GetLogicalName(), "社員番号");  // not ticked
  // 社員No is carried by T_PAY alone: its NUMBER(8) is taken without asking.
  ItemSearch again(cond_, f_.tables, 1, 0);
  again.Open();
  ASSERT_EQ(again.Names()[static_cast<size_t>(again.SelectedName())], "社員番号");
  ASSERT_EQ(again.Tables().size(), 1u);  // T_HIST
  again.TickAll(true);
  ASSERT_TRUE(again.Replace("社員No", nullptr));
  EXPECT_TRUE(h_.prompts().Messages().empty());
  EXPECT_EQ(Col("T_HIST", 0)->GetAttrType(), Col("T_PAY", 0)->GetAttrType());
  // An empty name is refused.
  EXPECT_FALSE(again.Replace("", nullptr));
  EXPECT_EQ(h_.prompts().LastText(), "変更後の文字列がセットされていません");
}

TEST_F(ItemSearchTest, ATableWhoseOtherColumnHasTheNewNameKeepsItsOwn) {
  // From T_B: CODE is already 社員No there, so EMP_NO keeps 社員コード.
  cond_.SetTableName("T_B");
  cond_.SetCompanionText("社員コード");
  ItemSearch s(cond_, f_.tables, 1, 0);
  s.Open();
  EXPECT_EQ(s.SelectedName(), 2);
  s.TickAll(true);
  ASSERT_TRUE(s.Replace("社員No", nullptr));
  EXPECT_EQ(Col("T_A", 0)->GetLogicalName(), "社員No");
  EXPECT_EQ(Col("T_B", 0)->GetLogicalName(), "社員コード");
  EXPECT_EQ(h_.prompts().LastText(), "次のテーブルには同じ名前の項目が既にあるため、変更しませんでした。\nT_B");
}

TEST_F(ItemSearchTest, BatchTypeGridLabelsAndSet) {
  f_.AddTable("T_C", "丙", {{"EMP_NO", "社員番号", "VARCHAR2", "20"}});
  f_.AddTable("T_D", "丁", {{"EMP_NO", "社員番号", "VARCHAR2", "40"}});
  f_.AddTable("T_E", "戊", {{"EMP_NO", "社員番号", "VARCHAR2", "20"}});
  f_.AddTable("T_F", "己", {{"EMP_NO", "社員番号", "DATE", ""}});
  CZResultTableList results;
  std::vector<CZResultTable*> rows;
  for (const char* t : {"T_C", "T_D", "T_E"}) rows.push_back(results.AddResult(f_.tables.FindByName(t, 0), Col(t, 0)));
  TypeSizeList list(rows, 1, f_.tables);
  EXPECT_EQ(list.Labels(), (std::vector<std::string>{"VARCHAR2(20)", "VARCHAR2(40)"}));
  EXPECT_EQ(TypeSizeList::Label(Col("T_F", 0)->GetAttrType(), 1), "DATE()");
  list.SetupGrid(h_.grid());
  list.FillGrid(h_.grid());
  auto& g = h_.fake();
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.RowText(0), "ﾚ|テーブル名|型|サイズ");
  EXPECT_EQ(g.RowText(2), "|T_D|VARCHAR2|40");
  EXPECT_EQ(g.Widths(), "25,150,92,50");
  EXPECT_FALSE(g.HasProp(fakegrid::kFillSpace));
  EXPECT_EQ(g.headerCols, 0);
  // Nothing chosen: refused, the dialog stays.
  EXPECT_FALSE(list.Set(h_.grid(), ""));
  EXPECT_EQ(h_.prompts().LastText(), "変更する型が選択されていません。");
  // Ticking nothing still hands the type back.
  ASSERT_TRUE(list.Set(h_.grid(), "VARCHAR2(40)"));
  EXPECT_EQ(list.Chosen(), Col("T_D", 0)->GetAttrType());
  EXPECT_TRUE(list.Changed().empty());
  list.TickAll(h_.grid(), true);
  g.ToggleCheck(2, 0);
  ASSERT_TRUE(list.Set(h_.grid(), "VARCHAR2(40)"));
  EXPECT_EQ(Col("T_C", 0)->GetSize(), "40");
  EXPECT_EQ(Col("T_E", 0)->GetSize(), "40");
  EXPECT_EQ(Col("T_C", 0)->GetAttrType()->GetShared(), 1);
  EXPECT_EQ(f_.tables.FindByName("T_E", 0)->GetModified(), 1);
}

}  // namespace
