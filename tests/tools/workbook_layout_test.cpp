// What the writer puts on each sheet before it writes anything: template
// rows, copied row lines, values, merges and links.
#include "tools/excel_writer/workbook_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace xlsw;

DataSheet Sheet(const char* tmpl, const std::string& name) {
  DataSheet s;
  s.tmpl = FindTemplate(tmpl);
  s.rawName = name;  // ASCII: the same in both code pages
  s.name = name;
  return s;
}

TEST(WorkbookLayout, CopiedRowLineFirstThenTheValues) {
  DataFile data;
  DataSheet def = Sheet("TMPテーブル定義", "EMP");
  def.copies.push_back({5, {"HEAD"}});
  def.rows.push_back({6, {{2, "1"}, {3, "ID"}, {9, "○"}}});
  def.rows.push_back({5, {{7, "上書き"}}});  // a value over a label wins
  data.sheets.push_back(def);
  SheetOut out = LayOut(data).sheets.at(0);
  EXPECT_EQ(out.TextAt(5, 2), "No");
  EXPECT_EQ(out.TextAt(5, 3), "項目名");
  EXPECT_EQ(out.TextAt(5, 7), "上書き");
  EXPECT_EQ(out.cells.at({5, 7}).style, Style::kLabel);
  // Row 6 had no copy line: the body row's look.
  EXPECT_EQ(out.TextAt(6, 3), "ID");
  EXPECT_EQ(out.cells.at({6, 3}).style, Style::kCell);
  EXPECT_EQ(out.cells.at({6, 4}).style, Style::kCell);
  EXPECT_EQ(out.cells.at({6, 9}).style, Style::kCellCenter);
  // Fixed rows of the template are there without data.
  EXPECT_EQ(out.TextAt(4, 2), "論理名");
  // Merged ranges of both rows, none overlapping.
  int row5 = 0, row6 = 0;
  for (const MergeOut& m : out.merges) {
    row5 += m.row == 5;
    row6 += m.row == 6;
    for (const MergeOut& o : out.merges) {
      if (&o != &m && o.row == m.row) {
        EXPECT_TRUE(o.lastColumn < m.firstColumn || m.lastColumn < o.firstColumn);
      }
    }
  }
  EXPECT_EQ(row5, 2);  // 3-4 and 5-6
  EXPECT_EQ(row6, 2);
}

TEST(WorkbookLayout, TwoCopyLinesOnOneRowKeepTheFirstMerges) {
  DataFile data;
  DataSheet def = Sheet("TMPテーブル定義", "EMP");
  def.copies.push_back({5, {"IDX_HEAD"}});  // 3-5 and 6-11
  def.copies.push_back({5, {"HEAD"}});      // 3-4, 5-6 overlap them
  data.sheets.push_back(def);
  SheetOut out = LayOut(data).sheets.at(0);
  std::vector<std::pair<int, int>> row5;
  for (const MergeOut& m : out.merges)
    if (m.row == 5) row5.push_back({m.firstColumn, m.lastColumn});
  EXPECT_EQ(row5, (std::vector<std::pair<int, int>>{{3, 5}, {6, 11}}));
  EXPECT_EQ(out.TextAt(5, 3), "項目名");  // the later label is still written
}

TEST(WorkbookLayout, LinksPickTheSheetHoldingTheTextAmongNamesakes) {
  DataFile data;
  DataSheet toc = Sheet("TMP目次", "TOC");
  toc.rows.push_back({4, {{3, "2.1. EMP"}}});
  toc.rows.push_back({5, {{3, "2.2. EMP"}}});
  data.sheets.push_back(toc);
  for (const char* text : {"2.1. EMP", "2.2. EMP"}) {
    DataSheet def = Sheet("TMPテーブル定義", "EMP");
    def.rows.push_back({3, {{2, text}}});
    data.sheets.push_back(def);
  }
  auto link = [](int row, const char* text, const char* target, int targetRow) {
    DataLink l;
    l.rawSheet = "TOC";
    l.row = row;
    l.column = 3;
    l.text = text;
    l.rawTarget = target;
    l.targetRow = targetRow;
    l.targetColumn = 2;
    l.targetText = text;
    return l;
  };
  data.links.push_back(link(4, "2.1. EMP", "EMP", 3));
  data.links.push_back(link(5, "2.2. EMP", "EMP", 3));
  data.links.push_back(link(5, "2.2. EMP", "EMP", 3));  // the same cell again: replaces
  data.links.push_back(link(6, "none", "EMP", 3));      // no sheet holds it: the first
  data.links.push_back(link(7, "x", "", 0));            // unresolved: no link
  WorkbookOut book = LayOut(data);
  ASSERT_EQ(book.sheets.size(), 3u);
  EXPECT_EQ(book.sheets[2].name, "EMP (2)");
  const std::vector<LinkOut>& links = book.sheets[0].links;
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].location, "EMP!B3");
  EXPECT_EQ(links[0].text, "2.1. EMP");
  EXPECT_EQ(links[1].row, 5);
  EXPECT_EQ(links[1].location, "'EMP (2)'!B3");
  EXPECT_EQ(links[2].row, 6);
  EXPECT_EQ(links[2].location, "EMP!B3");
  EXPECT_EQ(links[2].text, "none");  // an empty cell shows the link's text
}

}  // namespace
