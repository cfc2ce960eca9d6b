// Sheet names the workbook takes, and how links name sheets and cells.
#include "tools/excel_writer/sheet_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using xlsw::AssignSheetNames;

// A clash is judged without regard to case, also for full-width, Greek and Cyrillic letters, and
// the later name gets the next free number. Blank names become "Sheet" in their turn, so a real
// "Sheet" after two of them ends as "Sheet (3)". "History" is reserved in Excel and gets a number
// even when it comes first.
TEST(SheetNames, OffendersAreRenamedInOrder) {
  // 40 characters, cut to 31. The limit counts characters, not bytes: the 31 kept here take 93
  // bytes in UTF-8. With a suffix, 27 characters stay, as " (2)" takes 4.
  const std::string long40 = "顧客マスタ売上明細履歴テーブルの設計書あいうえおかきくけこさしすせそABCDEF";
  const std::string cut31 = "顧客マスタ売上明細履歴テーブルの設計書あいうえおかきくけこさし";
  struct Case {
    std::vector<std::string> wanted;
    std::vector<std::string> names;
  } cases[] = {
      {{"EMP", "DEPT"}, {"EMP", "DEPT"}},
      {{"A[1]:B*?/\\"}, {"A_1__B____"}},
      {{"", "   ", "Sheet"}, {"Sheet", "Sheet (2)", "Sheet (3)"}},
      {{"'quoted'", "it's"}, {"_quoted_", "it's"}},
      {{"EMP", "EMP", "emp"}, {"EMP", "EMP (2)", "emp (3)"}},
      {{"ＥＭＰ", "ｅｍｐ", "ΑΒ", "αβ", "Ёж", "ёЖ"}, {"ＥＭＰ", "ｅｍｐ (2)", "ΑΒ", "αβ (2)", "Ёж", "ёЖ (2)"}},
      {{"History", "history"}, {"History (2)", "history (3)"}},
      {{long40}, {cut31}},
      // A collision of two long names cuts the name further for the suffix.
      {{long40, long40 + "X"}, {cut31, "顧客マスタ売上明細履歴テーブルの設計書あいうえおかきく (2)"}},
      // A cut that leaves an apostrophe at the end.
      {{std::string(30, 'a') + "'b"}, {std::string(30, 'a') + "_"}},
      {{"tab\there", "A\x7f"}, {"tab_here", "A_"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AssignSheetNames(c.wanted), c.names) << c.wanted[0];
}

// Quotes are needed for names that could be read as a cell, such as A1 or R1C1. ABCD1 goes
// without, since columns end at XFD.
TEST(SheetNames, ReferencesAreQuotedWhereTheNameNeedsIt) {
  struct Case {
    const char* name;
    const char* reference;
  } cases[] = {
      {"EMP", "EMP"},           {"EMP_2.x", "EMP_2.x"},  {"EMP (2)", "'EMP (2)'"}, {"表紙", "'表紙'"},
      {"it's", "'it''s'"},      {"A1", "'A1'"},          {"XFD9", "'XFD9'"},       {"R1C1", "'R1C1'"},
      {"r", "'r'"},             {"C", "'C'"},            {"RC", "'RC'"},           {"ABCD1", "ABCD1"},
      {"1EMP", "'1EMP'"},       {"_x", "_x"},
  };
  for (const Case& c : cases) EXPECT_EQ(xlsw::SheetReference(c.name), c.reference) << c.name;
  EXPECT_EQ(xlsw::CellReference(4, 3), "C4");
  EXPECT_EQ(xlsw::CellReference(1, 26), "Z1");
  // Column letters have no zero digit, so AA follows Z.
  EXPECT_EQ(xlsw::CellReference(1, 27), "AA1");
  EXPECT_EQ(xlsw::CellReference(1048576, 16384), "XFD1048576");
}

}  // namespace
