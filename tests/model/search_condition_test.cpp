/*
 * Pins down how a search condition compares and replaces text, and how the columns a search finds
 * are gathered for selection. The condition is set up first and then asked, so its tests need no
 * tables. The result list is fed table and column pairs, keeps distinct entries beside them, and
 * answers lookups and selections from both.
 */
#include "model/search_condition.h"

#include <gtest/gtest.h>

#include "model/search_results.h"
#include "model/table_definitions.h"
#include "table_fixtures.h"

TEST(SearchCond, MatchModes) {
  // Modes 1 to 4 compare whole, at the start, at the end and anywhere; 0 and 5 match nothing. Both
  // sides lose outer blanks, so a blank find text matches "X" in modes 2 to 4, but in mode 1 only
  // an empty text. A full-width space is not trimmed.
  struct Case {
    const char* find;
    int mode;
    const char* text;
    int match;
  } cases[] = {
      {"ABC", 1, "ABC", 1},     {"ABC", 1, "  ABC\t", 1}, {"ABC", 1, "abc", 0},   {"ABC", 1, "ＡＢＣ", 0},
      {"ABC", 2, "ABCD", 1},    {"ABC", 2, "XABC", 0},    {"ABC", 3, "XABC", 1},  {"ABC", 3, "ABCD", 0},
      {"ABC", 4, "XABCX", 1},   {"ABC", 0, "ABC", 0},     {"ABC", 5, "ABC", 0},   {"  ", 2, "X", 1},
      {"  ", 3, "X", 1},        {"  ", 4, "X", 1},        {"  ", 1, "", 1},       {"  ", 1, "X", 0},
      {"ABC ", 1, "ABC", 1},    {"表", 3, "一覧表", 1},   {"\\", 4, "表", 0},     {"社員", 3, "新社員", 1},
      {"　", 1, "", 0},
  };
  for (const Case& c : cases) {
    CZSearchCond cond;
    cond.SetFindText(c.find);
    cond.SetMatchMode(c.mode);
    EXPECT_EQ(c.match, cond.Match(c.text)) << c.find << " mode " << c.mode << " in " << c.text;
  }
}

TEST(SearchCond, Replace) {
  CZSearchCond cond;
  cond.SetFindText("ab");
  cond.SetReplaceText("x");
  EXPECT_EQ("xx", cond.Replace("abab"));
  cond.SetFindText("aa");
  cond.SetReplaceText("a");
  // The scan goes on behind each replacement: "aaaa" becomes "aa", and that new "aa" is not
  // replaced again.
  EXPECT_EQ("aa", cond.Replace("aaaa"));
  cond.SetFindText("ABC ");
  EXPECT_EQ("ABC", cond.Replace("ABC"));  // matched trimmed, replaced as typed
  cond.SetFindText("");
  EXPECT_EQ("abc", cond.Replace("abc"));
  cond.SetFindText("\\");
  cond.SetReplaceText("/");
  EXPECT_EQ("表/", cond.Replace("表\\"));  // the trail byte of 表 is not a "\"
}

TEST(SearchCond, DefaultsKindsAndModeTexts) {
  CZSearchCond cond;
  EXPECT_EQ(1, cond.GetScopeTableLists());
  EXPECT_EQ(1, cond.GetScopeTableDefs());
  EXPECT_EQ(0, cond.GetScopeCodeTables());
  EXPECT_EQ(0, cond.GetMatchMode());
  cond.SetItemKind(2);
  EXPECT_EQ(3, cond.GetComplementKind());
  cond.SetItemKind(3);
  EXPECT_EQ(2, cond.GetComplementKind());
  // 7 is neither of the pair, and gets 2 just as 3 does.
  cond.SetItemKind(7);
  EXPECT_EQ(2, cond.GetComplementKind());
  EXPECT_EQ("完全一致", CZSearchCond::GetMatchModeText(1));
  EXPECT_EQ("部分一致", CZSearchCond::GetMatchModeText(4));
  EXPECT_EQ("", CZSearchCond::GetMatchModeText(5));
  EXPECT_EQ("", CZSearchCond::GetMatchModeText(0));
}

TEST(ResultTableList, DistinctEntriesSelectionAndTypeLookup) {
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  CZTableAttr* a = fixture::AddColumn(*t, "EMP_NO", "社員番号", "NUMBER", "6");
  CZTableAttr* b = t->AddAttrCopy(*a);  // shares a's entries
  CZTableAttr* c = fixture::AddColumn(*t, "EMP_NO", "社員番号", "NUMBER", "6");  // equal values, own entries

  CZResultTableList r;
  r.AddResult(t, a);
  r.AddResult(t, b);
  EXPECT_EQ(1u, r.GetBasicList().size());
  EXPECT_EQ(a->GetAttrType(), r.FindTypeByNames("EMP_NO", "社員番号"));
  EXPECT_EQ(nullptr, r.FindTypeByNames("", ""));
  EXPECT_EQ(nullptr, r.FindTypeByNames("EMP_NO", ""));
  r.AddResult(t, c);
  // Entries are told apart by identity, not value, so c adds a second one.
  EXPECT_EQ(2u, r.GetTypeList().size());
  EXPECT_EQ(nullptr, r.GetTypeAt(2));
  EXPECT_EQ(nullptr, r.FindTypeByNames("EMP_NO", "社員番号"));  // two entries

  r.SetTypeNameKind(1);
  // Counts the results selected, all three columns, not the two distinct entries.
  EXPECT_EQ(3, r.SelectByText(4, "NUMBER"));
  EXPECT_EQ(3, r.SelectByText(2, "EMP_NO"));
  // A text without a match also drops the earlier selection of three.
  EXPECT_EQ(0, r.SelectByText(1, "EMP_NO"));
  EXPECT_EQ(0, r.GetSelectedCount());
  EXPECT_EQ(nullptr, r.GetSelectedAt(0));
}
