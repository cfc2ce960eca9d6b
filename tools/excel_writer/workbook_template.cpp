/*
 * Holds the template workbook as tables in code and looks up its sheets, and their tagged row
 * lines, by name. The tables are built on first use and not changed afterwards, so pointers to
 * sheets and row lines stay valid until the program ends. The layout places a sheet's fixed rows
 * first, then the row lines that copy lines name by tag, then the body cells on the remaining data
 * rows from bodyRow down. Data values are written over these last, so an empty label here marks a
 * slot and not an empty result.
 */
#include "tools/excel_writer/workbook_template.h"

namespace xlsw {
namespace {

using S = Style;

// The rows of a change in the history: number, kind label, name (two
// columns), logical name (two), type and size (two), Not Null, key.
std::vector<TemplateCell> ColumnChange(Style style, const char* label) {
  // The spans cover columns 2 to 11 without a gap or an overlap. The layout drops a merge that
  // would overlap an earlier one in its row, so overlapping spans here would lose their merged
  // range. Labels are kept as pointers, so pass string literals.
  return {{2, 2, style, ""}, {3, 3, style, label}, {4, 5, style, ""},  {6, 7, style, ""},
          {8, 9, style, ""}, {10, 10, style, ""},  {11, 11, style, ""}};
}
// Covers the same columns 2 to 11 as a column change, but with two wide slots, 4 to 7 and 8 to 11,
// after the label.
std::vector<TemplateCell> TableChange(Style style, const char* label) {
  return {{2, 2, style, ""}, {3, 3, style, label}, {4, 7, style, ""}, {8, 11, style, ""}};
}
// The slots match the heading row IDX_HEAD of the history sheet: the index name in 4 to 5, its
// items in 6 to 11.
std::vector<TemplateCell> IndexChange(Style style, const char* label) {
  return {{2, 2, style, ""}, {3, 3, style, label}, {4, 5, style, ""}, {6, 11, style, ""}};
}

// Each entry lists its members in the order of SheetTemplate: name, widths, fixed rows, row lines,
// body row, body cells, landscape. Leaving out the last keeps its default, true.
std::vector<SheetTemplate> Build() {
  std::vector<SheetTemplate> sheets;

  // The one sheet that passes false for landscape, so it prints upright. It has no row lines and a
  // body row of 0, so a data value outside the fixed slots gets its text but no style.
  sheets.push_back({"TMP表紙",
                    {{1, 4}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6}, {11, 6},
                     {12, 6}, {13, 6}},
                    {{13, {{5, 13, S::kTitle, ""}}},
                     {15, {{6, 12, S::kSubtitle, ""}}},
                     {19, {{6, 12, S::kSubtitle, "データベース設計書"}}},
                     {25, {{7, 11, S::kSubtitle, ""}}},
                     {44, {{5, 6, S::kLabel, "作成日"}, {7, 10, S::kCell, ""}}},
                     {45, {{5, 6, S::kLabel, "作成者"}, {7, 10, S::kCell, ""}}}},
                    {},
                    0,
                    {},
                    false});

  // Only the title has a style. Other cells stay plain until the output gives those that hold a
  // link the link format.
  sheets.push_back({"TMP目次", {{1, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 60}}, {{2, {{2, 2, S::kTitle, "目次"}}}}, {}, 0, {}});

  // The body spans repeat those of the labels in row 3, so values line up under their headings;
  // change both together. A data row 4 gets the cells 2, 3 to 4, 5 to 6 and 7 to 10.
  sheets.push_back({"TMPテーブル一覧",
                    {{1, 2}, {2, 5}, {3, 14}, {4, 14}, {5, 14}, {6, 14}, {7, 10}, {8, 10}, {9, 10}, {10, 10}},
                    {{1, {{1, 1, S::kHeading, ""}}},
                     {2, {{2, 2, S::kSubheading, ""}}},
                     {3,
                      {{2, 2, S::kLabel, "No"},
                       {3, 4, S::kLabel, "テーブル名"},
                       {5, 6, S::kLabel, "論理名"},
                       {7, 10, S::kLabel, "備考"}}}},
                    {},
                    4,
                    {{2, 2, S::kCellCenter, ""}, {3, 4, S::kCell, ""}, {5, 6, S::kCell, ""}, {7, 10, S::kCell, ""}}});

  // Column and index rows share this sheet but split it differently. Rows from 5 down get the
  // eight body cells unless a copy line names them; an index row takes the three cells of IDX_ATTR
  // instead. The column headings are a row line, HEAD, and not a fixed row, so a copy line decides
  // where they stand. Their spans equal those of the body cells.
  sheets.push_back(
      {"TMPテーブル定義",
       {{1, 2}, {2, 5}, {3, 12}, {4, 12}, {5, 12}, {6, 12}, {7, 12}, {8, 8}, {9, 9}, {10, 7}, {11, 24}},
       {{1, {{1, 1, S::kHeading, ""}}},
        {2, {{2, 2, S::kSubheading, ""}}},
        {3, {{2, 2, S::kSubheading, ""}}},
        {4, {{2, 3, S::kLabel, "論理名"}, {4, 6, S::kCell, ""}, {7, 7, S::kLabel, "備考"}, {8, 11, S::kCell, ""}}}},
       {{"IDX_HEAD", {{2, 2, S::kLabel, "No"}, {3, 5, S::kLabel, "インデックス名"}, {6, 11, S::kLabel, "キー項目"}}},
        {"IDX_ATTR", {{2, 2, S::kCellCenter, ""}, {3, 5, S::kCell, ""}, {6, 11, S::kCell, ""}}},
        {"HEAD",
         {{2, 2, S::kLabel, "No"},
          {3, 4, S::kLabel, "項目名"},
          {5, 6, S::kLabel, "論理名"},
          {7, 7, S::kLabel, "型"},
          {8, 8, S::kLabel, "桁"},
          {9, 9, S::kLabel, "NOT NULL"},
          {10, 10, S::kLabel, "主キー"},
          {11, 11, S::kLabel, "備考"}}}},
       5,
       {{2, 2, S::kCellCenter, ""},
        {3, 4, S::kCell, ""},
        {5, 6, S::kCell, ""},
        {7, 7, S::kCell, ""},
        {8, 8, S::kCellCenter, ""},
        {9, 9, S::kCellCenter, ""},
        {10, 10, S::kCellCenter, ""},
        {11, 11, S::kCell, ""}}});

  // Text in columns 5 to 7 shares one merged cell, so its room is the sum of three widths, 60
  // characters.
  sheets.push_back({"TMPコード表一覧",
                    {{1, 2}, {2, 5}, {3, 16}, {4, 16}, {5, 20}, {6, 20}, {7, 20}},
                    {{1, {{1, 1, S::kHeading, ""}}},
                     {2, {{2, 2, S::kSubheading, ""}}},
                     {3, {{2, 2, S::kLabel, "No"}, {3, 4, S::kLabel, "コード表名"}, {5, 7, S::kLabel, "概要"}}}},
                    {},
                    4,
                    {{2, 2, S::kCellCenter, ""}, {3, 4, S::kCell, ""}, {5, 7, S::kCell, ""}}});

  // The body starts at 6 because rows 1 to 5 are fixed. With a body row of 5, a data row there
  // would put body styles over the labels, so a new fixed row has to move this number too.
  sheets.push_back({"TMPコード表",
                    {{1, 2}, {2, 5}, {3, 12}, {4, 12}, {5, 20}, {6, 20}, {7, 20}},
                    {{1, {{1, 1, S::kHeading, ""}}},
                     {2, {{2, 2, S::kSubheading, ""}}},
                     {3, {{2, 2, S::kSubheading, ""}}},
                     {4, {{2, 3, S::kLabel, "概要"}, {4, 7, S::kCell, ""}}},
                     {5, {{2, 2, S::kLabel, "No"}, {3, 4, S::kLabel, "コード"}, {5, 7, S::kLabel, "内容"}}}},
                    {},
                    6,
                    {{2, 2, S::kCellCenter, ""}, {3, 4, S::kCell, ""}, {5, 7, S::kCell, ""}}});

  // All rows below the headings get their look from tags, as the body row is 0: a data row without
  // a copy line has text but no borders or fill. The pairs ending in _1 and _2 are separate row
  // lines, each placed by its own tag. In ATT_ADD and ATT_DEL the second has the same cells and
  // colour without the label; in the MOD pairs it is the new side of the change.
  sheets.push_back(
      {"TMP変更履歴_NEW",
       {{1, 2}, {2, 12}, {3, 8}, {4, 18}, {5, 10}, {6, 18}, {7, 6}, {8, 16}, {9, 6}, {10, 9}, {11, 9}},
       {{1, {{2, 2, S::kHeading, "変更履歴"}}},
        {3,
         {{2, 2, S::kLabel, "日付・No"},
          {3, 3, S::kLabel, "区分"},
          {4, 4, S::kLabel, "テーブル・項目"},
          {5, 5, S::kLabel, "版"},
          {6, 7, S::kLabel, "内容・論理名"},
          {8, 9, S::kLabel, "論理名・型と桁"},
          {10, 10, S::kLabel, "NOT NULL"},
          {11, 11, S::kLabel, "主キー"}}}},
       {{"VER_HEAD",
         {{2, 2, S::kVersion, ""}, {3, 4, S::kVersion, "バージョン"}, {5, 5, S::kVersion, ""}, {6, 11, S::kVersion, ""}}},
        {"TBL_ADD", TableChange(S::kAdded, "追加")},
        {"TBL_MOD_1", TableChange(S::kBefore, "変更前")},
        {"TBL_MOD_2", TableChange(S::kAfter, "変更後")},
        {"TBL_DEL", TableChange(S::kDeleted, "削除")},
        {"TBL_ATT", TableChange(S::kCell, "テーブル")},
        {"TBL_HEAD",
         {{2, 2, S::kLabel, "No"},
          {3, 3, S::kLabel, "区分"},
          {4, 5, S::kLabel, "項目名"},
          {6, 7, S::kLabel, "論理名"},
          {8, 9, S::kLabel, "型・桁"},
          {10, 10, S::kLabel, "NOT NULL"},
          {11, 11, S::kLabel, "主キー"}}},
        {"ATT_ADD_1", ColumnChange(S::kAdded, "追加")},
        {"ATT_ADD_2", ColumnChange(S::kAdded, "")},
        {"ATT_MOD_1", ColumnChange(S::kBefore, "変更前")},
        {"ATT_MOD_2", ColumnChange(S::kAfter, "変更後")},
        {"ATT_DEL_1", ColumnChange(S::kDeleted, "削除")},
        {"ATT_DEL_2", ColumnChange(S::kDeleted, "")},
        {"IDX_HEAD",
         {{2, 2, S::kLabel, "No"}, {3, 3, S::kLabel, "区分"}, {4, 5, S::kLabel, "インデックス名"}, {6, 11, S::kLabel, "項目"}}},
        {"IDX_ADD", IndexChange(S::kAdded, "追加")},
        {"IDX_MOD_1", IndexChange(S::kBefore, "変更前")},
        {"IDX_MOD_2", IndexChange(S::kAfter, "変更後")},
        {"IDX_DEL", IndexChange(S::kDeleted, "削除")}},
       0,
       {}});
  return sheets;
}

}  // namespace

// The match is exact and limited to this sheet, which matters because IDX_HEAD stands in two
// templates with different cells. The layout uses the result without a null check, so a copy
// line's tags must be known before layout starts.
const TaggedRowLine* SheetTemplate::FindRowLine(const std::string& tag) const {
  for (const TaggedRowLine& line : rowLines)
    if (tag == line.tag) return &line;
  return nullptr;
}

const std::vector<SheetTemplate>& TemplateSheets() {
  // A local static is built once, on the first call. Pointers to its elements are handed out, so
  // the vector must not grow or be copied per call.
  static const std::vector<SheetTemplate> sheets = Build();
  return sheets;
}

// Names are compared as UTF-8 bytes, so a name from the data file has to be converted from code
// page 932 first.
const SheetTemplate* FindTemplate(const std::string& name) {
  for (const SheetTemplate& t : TemplateSheets())
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace xlsw
