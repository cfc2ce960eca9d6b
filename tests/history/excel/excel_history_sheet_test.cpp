// The change-history sheet: a history list in, the sheet's data-file lines
// out (SH, then DT in add order, then CT in add order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/excel/excel_export.h"
#include "platform/prompts_scripted.h"
#include "tests/history/excel/excel_fixtures.h"
#include "tests/test_support.h"

namespace {

using excelfix::AddChanges;
using excelfix::Change;
using excelfix::Lines;
using excelfix::Project;
using excelfix::Shown;
using excelfix::Side;

// The number that ends the SH line counts data rows, not history records: the two changes of the
// first test give 5. A row that holds no cells still counts, so the changed-index case expects 6
// with five DT lines.
std::string Sh(int count) { return "SH\tTMP変更履歴_NEW\t履歴一覧\t" + std::to_string(count); }
// The tag is written twice. A heading row such as TBL_HEAD has a CT line and no DT line, and a
// separator row has neither, so gaps in a case's row numbers are intended.
std::string Ct(int row, const std::string& tag) {
  return "CT\t" + std::to_string(row) + "\tROW_LINE_COPY\t0\t0\t1\t" + tag + "\t" + tag;
}

// The sheet built from these changes, as data-file lines.
std::vector<std::string> SheetLines(const std::vector<Change>& changes) {
  CZVRKHistoryList list;
  AddChanges(list, changes);
  CZVRKExcelCtrl ctrl;
  // These two checks do not stop the helper, so GetAt(0) below relies on the build having added
  // its sheet. An empty history adds one too.
  EXPECT_EQ(ctrl.BuildHistorySheet(&list), 1);
  EXPECT_EQ(ctrl.GetSize(), 1);
  std::string file;
  ctrl.GetAt(0)->WriteTo(file);
  return Lines(file);
}

// Version date for the cases where the date itself does not matter. As a std::string it can be
// joined to the literals with +.
const std::string D = "2024/02/01";
// Stands for the missing half of a change: the old side of an addition or the new side of a
// deletion.
const Side kNoSide{};
// A side is name, logical name, type, Not Null mark, key mark and, for an index, its column list.
// This one and the next differ only in type, so a change between them writes the type cell on both
// rows.
const Side kName20{"NAME", "氏名", "VARCHAR2(20)"};
const Side kName40{"NAME", "氏名", "VARCHAR2(40)"};

TEST(ExcelHistorySheet, FirstEditionThenAChangedColumn) {
  // Kind 5 is a version record without a table. Version 2.0 has no such record here, so the
  // builder has to add its version row before the table row.
  std::vector<std::string> lines = SheetLines({
      {5, 0, "1.0", "2024/01/10"},
      {2, 2, "2.0", "2024/02/01", "EMP", "社員", kName20, kName40},
  });
  // A DT line is the row, the number of cells, then a column and a text for each cell: row 6 has
  // three cells, at columns 2, 4 and 8. Rows start at 4. Row 7 is a heading without data, and the
  // column change fills rows 8 and 9, old side first, with its number 1-1 on the first row only.
  EXPECT_EQ(Shown(lines), Shown(std::vector<std::string>{
                              Sh(5),
                              "DT\t4\t3\t2\t2024/01/10\t5\t1.0\t6\t初版発行",
                              "DT\t5\t3\t2\t2024/02/01\t5\t2.0\t6\tバージョン 改定",
                              "DT\t6\t3\t2\t1\t4\tEMP\t8\t社員",
                              "DT\t8\t4\t2\t1-1\t4\tNAME\t6\t氏名\t8\tVARCHAR2(20)",
                              "DT\t9\t3\t4\tNAME\t6\t氏名\t8\tVARCHAR2(40)",
                              Ct(4, "VER_HEAD"),
                              Ct(5, "VER_HEAD"),
                              Ct(6, "TBL_ATT"),
                              Ct(7, "TBL_HEAD"),
                              Ct(8, "ATT_MOD_1"),
                              Ct(9, "ATT_MOD_2"),
                          }));
}

struct SheetCase {
  const char* name;
  // Each change is kind, sub-kind, version, date, table, logical name, old side, new side.
  // Sub-kind 1 adds, 2 changes and 3 deletes. Rows, numbers and groups follow the order of the
  // records.
  std::vector<Change> changes;
  std::vector<std::string> lines;
};

// Tables are numbered 1, 2, 3, column changes 1-1, 1-2 and index changes 1_1, 1_2. A version
// record between tables uses up a number: OLD is 2, the 3.0 record takes 3 and DEPT2 gets 4. So
// does a table record with sub-kind 7: after EMP as 1, the column of DEPT is 2-1 although no row
// shows a 2.
const std::vector<SheetCase>& Cases() {
  // An added or deleted index takes one row; a changed index and a column change take two, even
  // for an added column, whose old side is written as empty cells. In the second-table case EMP
  // ends at row 8, row 9 stays empty, DEPT is at 10, its heading at 11 and its change at 12 and
  // 13. Index changes after column rows get no empty row, so there DEPT is at row 9.
  static const std::vector<SheetCase> cases = {
      {"an empty history still adds the sheet", {}, {Sh(0)}},

      {"a first table change gets a first-edition row at row 4",
       {{1, 1, "1.0", "2024/01/10", "DEPT", "部署", kNoSide, {"DEPT", "部署"}}},
       {Sh(2), "DT\t4\t3\t2\t2024/01/10\t5\t1.0\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tDEPT\t8\t部署", Ct(4, "VER_HEAD"),
        Ct(5, "TBL_ADD")}},

      {"a renamed table, then two of its columns: no TBL_ATT row under the table's own rows",
       {{1, 2, "2.0", D, "STAFF", "職員", {"EMP", "社員"}, {"STAFF", "職員"}},
        {2, 2, "2.0", D, "STAFF", "職員", kName20, kName40},
        {2, 1, "2.0", D, "STAFF", "職員", kNoSide, {"TEL", "電話", "VARCHAR2(15)", "●"}}},
       {Sh(7), "DT\t4\t3\t2\t" + D + "\t5\t2.0\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tEMP\t8\t社員",
        "DT\t6\t2\t4\tSTAFF\t8\t職員", "DT\t8\t4\t2\t1-1\t4\tNAME\t6\t氏名\t8\tVARCHAR2(20)",
        "DT\t9\t3\t4\tNAME\t6\t氏名\t8\tVARCHAR2(40)", "DT\t10\t5\t2\t1-2\t4\t\t6\t\t8\t\t10\t",
        "DT\t11\t4\t4\tTEL\t6\t電話\t8\tVARCHAR2(15)\t10\t●", Ct(4, "VER_HEAD"), Ct(5, "TBL_MOD_1"),
        Ct(6, "TBL_MOD_2"), Ct(7, "TBL_HEAD"), Ct(8, "ATT_MOD_1"), Ct(9, "ATT_MOD_2"), Ct(10, "ATT_ADD_1"),
        Ct(11, "ATT_ADD_2")}},

      {"a second table's column changes: an empty row, then its numbered TBL_ATT row",
       {{2, 2, "2.0", D, "EMP", "社員", kName20, kName40},
        {2, 3, "2.0", D, "DEPT", "部署", {"TEL", "電話", "VARCHAR2(15)", "●"}, kNoSide}},
       {Sh(7), "DT\t4\t3\t2\t" + D + "\t5\t2.0\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tEMP\t8\t社員",
        "DT\t7\t4\t2\t1-1\t4\tNAME\t6\t氏名\t8\tVARCHAR2(20)", "DT\t8\t3\t4\tNAME\t6\t氏名\t8\tVARCHAR2(40)",
        "DT\t10\t3\t2\t2\t4\tDEPT\t8\t部署", "DT\t12\t5\t2\t2-1\t4\tTEL\t6\t電話\t8\tVARCHAR2(15)\t10\t●",
        "DT\t13\t4\t4\t\t6\t\t8\t\t10\t", Ct(4, "VER_HEAD"), Ct(5, "TBL_ATT"), Ct(6, "TBL_HEAD"),
        Ct(7, "ATT_MOD_1"), Ct(8, "ATT_MOD_2"), Ct(10, "TBL_ATT"), Ct(11, "TBL_HEAD"), Ct(12, "ATT_DEL_1"),
        Ct(13, "ATT_DEL_2")}},

      {"another table's index changes after column rows: no empty row, TBL_ATT without a number",
       {{2, 2, "2.0", D, "EMP", "社員", kName20, kName40},
        {3, 1, "2.0", D, "DEPT", "部署", kNoSide, {"DEPT_1", "", "", "", "", "DEPT_ID"}},
        {3, 3, "2.0", D, "DEPT", "部署", {"DEPT_2", "", "", "", "", "NAME"}, kNoSide}},
       {Sh(7), "DT\t4\t3\t2\t" + D + "\t5\t2.0\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tEMP\t8\t社員",
        "DT\t7\t4\t2\t1-1\t4\tNAME\t6\t氏名\t8\tVARCHAR2(20)", "DT\t8\t3\t4\tNAME\t6\t氏名\t8\tVARCHAR2(40)",
        "DT\t9\t2\t4\tDEPT\t8\t部署", "DT\t11\t3\t2\t2_1\t4\tDEPT_1\t6\tDEPT_ID", "DT\t12\t3\t2\t2_2\t4\tDEPT_2\t6\tNAME",
        Ct(4, "VER_HEAD"), Ct(5, "TBL_ATT"), Ct(6, "TBL_HEAD"), Ct(7, "ATT_MOD_1"), Ct(8, "ATT_MOD_2"),
        Ct(9, "TBL_ATT"), Ct(10, "IDX_HEAD"), Ct(11, "IDX_ADD"), Ct(12, "IDX_DEL")}},

      {"changed indexes: the new side only where it differs, an empty second row still counted",
       {{3, 2, "2.0", D, "EMP", "社員", {"EMP_1", "", "", "", "", "ID"}, {"EMP_1", "", "", "", "", "ID"}},
        {3, 2, "2.0", D, "EMP", "社員", {"EMP_2", "", "", "", "", "NAME"}, {"EMP_2", "", "", "", "", "NAME,ID"}}},
       {Sh(6), "DT\t4\t3\t2\t" + D + "\t5\t2.0\t6\t初版発行", "DT\t5\t2\t4\tEMP\t8\t社員",
        "DT\t7\t3\t2\t1_1\t4\tEMP_1\t6\tID", "DT\t9\t3\t2\t1_2\t4\tEMP_2\t6\tNAME", "DT\t10\t1\t6\tNAME,ID",
        Ct(4, "VER_HEAD"), Ct(5, "TBL_ATT"), Ct(6, "IDX_HEAD"), Ct(7, "IDX_MOD_1"), Ct(8, "IDX_MOD_2"),
        Ct(9, "IDX_MOD_1"), Ct(10, "IDX_MOD_2")}},

      {"a column with unchanged type, Not Null and key leaves those columns empty",
       {{2, 2, "2.0", D, "EMP", "社員", {"NAME", "氏名", "VARCHAR2(40)", "●", "●"},
         {"FULL_NAME", "氏名", "VARCHAR2(40)", "●", "●"}}},
       {Sh(4), "DT\t4\t3\t2\t" + D + "\t5\t2.0\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tEMP\t8\t社員",
        "DT\t7\t3\t2\t1-1\t4\tNAME\t6\t氏名", "DT\t8\t2\t4\tFULL_NAME\t6\t氏名", Ct(4, "VER_HEAD"), Ct(5, "TBL_ATT"),
        Ct(6, "TBL_HEAD"), Ct(7, "ATT_MOD_1"), Ct(8, "ATT_MOD_2")}},

      {"version rows between tables; a version record counts as a change of table",
       {{5, 0, "1.0", "2024/01/10"},
        {1, 1, "2.0", "2024/02/01", "DEPT", "部署", kNoSide, {"DEPT", "部署"}},
        {1, 3, "2.0", "2024/02/01", "OLD", "旧", {"OLD", "旧"}, kNoSide},
        {4, 0, "3.0", "2024/03/01"},
        {1, 1, "4.0", "2024/04/01", "DEPT2", "", kNoSide, {"DEPT2", ""}}},
       {Sh(7), "DT\t4\t3\t2\t2024/01/10\t5\t1.0\t6\t初版発行", "DT\t5\t3\t2\t2024/02/01\t5\t2.0\t6\tバージョン 改定",
        "DT\t6\t3\t2\t1\t4\tDEPT\t8\t部署", "DT\t8\t3\t2\t2\t4\tOLD\t8\t旧",
        "DT\t9\t3\t2\t2024/03/01\t5\t3.0\t6\tバージョン 改定", "DT\t10\t3\t2\t2024/04/01\t5\t4.0\t6\tバージョン 改定",
        "DT\t12\t3\t2\t4\t4\tDEPT2\t8\t", Ct(4, "VER_HEAD"), Ct(5, "VER_HEAD"), Ct(6, "TBL_ADD"), Ct(8, "TBL_DEL"),
        Ct(9, "VER_HEAD"), Ct(10, "VER_HEAD"), Ct(12, "TBL_ADD")}},

      {"a table deleted last in a version and added again first in the next: a number and index group of its own",
       {{1, 3, "1.2", D, "STAFF", "職員", {"STAFF", "職員"}, kNoSide},
        {3, 3, "1.2", D, "STAFF", "職員", {"STAFF_1", "", "", "", "", "ID"}, kNoSide},
        {1, 1, "1.3", D, "STAFF", "職員", kNoSide, {"STAFF", "職員"}},
        {3, 1, "1.3", D, "STAFF", "職員", kNoSide, {"STAFF_1", "", "", "", "", "ID"}}},
       {Sh(6), "DT\t4\t3\t2\t" + D + "\t5\t1.2\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tSTAFF\t8\t職員",
        "DT\t7\t3\t2\t1_1\t4\tSTAFF_1\t6\tID", "DT\t8\t3\t2\t" + D + "\t5\t1.3\t6\tバージョン 改定",
        "DT\t10\t3\t2\t2\t4\tSTAFF\t8\t職員", "DT\t12\t3\t2\t2_1\t4\tSTAFF_1\t6\tID", Ct(4, "VER_HEAD"),
        Ct(5, "TBL_DEL"), Ct(6, "IDX_HEAD"), Ct(7, "IDX_DEL"), Ct(8, "VER_HEAD"), Ct(10, "TBL_ADD"), Ct(11, "IDX_HEAD"),
        Ct(12, "IDX_ADD")}},

      {"one table's columns changed last in a version and first in the next: two numbered column groups",
       {{2, 2, "1.1", D, "STAFF", "職員", kName20, kName40},
        {2, 2, "1.2", "2024/03/01", "STAFF", "職員", kName40, {"NAME", "氏名", "VARCHAR2(60)"}}},
       {Sh(8), "DT\t4\t3\t2\t" + D + "\t5\t1.1\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tSTAFF\t8\t職員",
        "DT\t7\t4\t2\t1-1\t4\tNAME\t6\t氏名\t8\tVARCHAR2(20)", "DT\t8\t3\t4\tNAME\t6\t氏名\t8\tVARCHAR2(40)",
        "DT\t9\t3\t2\t2024/03/01\t5\t1.2\t6\tバージョン 改定", "DT\t11\t3\t2\t2\t4\tSTAFF\t8\t職員",
        "DT\t13\t4\t2\t2-1\t4\tNAME\t6\t氏名\t8\tVARCHAR2(40)", "DT\t14\t3\t4\tNAME\t6\t氏名\t8\tVARCHAR2(60)",
        Ct(4, "VER_HEAD"), Ct(5, "TBL_ATT"), Ct(6, "TBL_HEAD"), Ct(7, "ATT_MOD_1"), Ct(8, "ATT_MOD_2"),
        Ct(9, "VER_HEAD"), Ct(11, "TBL_ATT"), Ct(12, "TBL_HEAD"), Ct(13, "ATT_MOD_1"), Ct(14, "ATT_MOD_2")}},

      {"sub-kinds outside 1-3 keep only the empty row, the group rows and untagged column rows",
       {{1, 1, "2.0", D, "EMP", "社員", kNoSide, {"EMP", "社員"}},
        {1, 7, "2.0", D, "DEPT", "部署", {"DEPT", "部署"}, {"DEPT", "部署"}},
        {2, 9, "2.0", D, "DEPT", "部署", {"TEL", "電話", "CHAR(1)"}, {"TEL", "電話", "CHAR(2)"}},
        {3, 0, "2.0", D, "DEPT", "部署", {"X", "", "", "", "", "A"}, {"X", "", "", "", "", "B"}}},
       {Sh(4), "DT\t4\t3\t2\t" + D + "\t5\t2.0\t6\t初版発行", "DT\t5\t3\t2\t1\t4\tEMP\t8\t社員",
        "DT\t8\t4\t2\t2-1\t4\tTEL\t6\t電話\t8\tCHAR(1)", "DT\t9\t3\t4\tTEL\t6\t電話\t8\tCHAR(2)", Ct(4, "VER_HEAD"),
        Ct(5, "TBL_ADD"), Ct(7, "TBL_HEAD"), Ct(10, "IDX_HEAD")}},

      {"a record of another kind writes nothing of its own",
       {{5, 0, "1.0", "2024/01/10"}, {6, 0, "1.0", "2024/01/10"}},
       {Sh(1), "DT\t4\t3\t2\t2024/01/10\t5\t1.0\t6\t初版発行", Ct(4, "VER_HEAD")}},
  };
  return cases;
}

TEST(ExcelHistorySheet, EdgeCases) {
  for (const SheetCase& c : Cases()) {
    // Puts the case name into a failure message. The loop goes on after a failed case, so one run
    // reports them all.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(SheetLines(c.changes)), Shown(c.lines));
  }
}

TEST(ExcelHistorySheet, MissingHistoryGivesAnEmptySheet) {
  CZVRKExcelCtrl ctrl;
  // A null history counts as success and gives the same lone SH line with count 0 as an empty
  // list.
  EXPECT_EQ(ctrl.BuildHistorySheet(nullptr), 1);
  std::string file;
  ctrl.GetAt(0)->WriteTo(file);
  EXPECT_EQ(Shown(Lines(file)), Shown(std::vector<std::string>{Sh(0)}));
}

// The command as the history node and screen run it: only the history
// sheet, handed to the writer under the given name.
TEST(ExcelHistorySheet, ChangeHistoryCommandExportsOnlyTheHistory) {
  testsupport::TempFolder tmp;
  ScriptedPrompts prompts;
  Project p;
  // Gives a wider export something to write, which would then show up in the comparison of all
  // lines below.
  p.Table(p.TableRoot(), "EMP", "社員");
  // In the expected lines the first version row reads 初版発行 whichever record brings it, and later
  // ones read バージョン 改定.
  AddChanges(p.history, {{5, 0, "1.0", "2024/01/10"}, {4, 0, "2.0", "2024/02/01"}});
  CZVRKExcelCtrl ctrl(p.Environment(tmp.Path()));
  EXPECT_EQ(ctrl.ExportChangeHistory("/p/履歴一覧"), 1);
  // One run under the name exactly as passed in, so no second file is written.
  EXPECT_EQ(p.runs, std::vector<std::string>{"/p/履歴一覧"});
  EXPECT_EQ(Shown(Lines(p.lastData)), Shown(std::vector<std::string>{
                                          Sh(2),
                                          "DT\t4\t3\t2\t2024/01/10\t5\t1.0\t6\t初版発行",
                                          "DT\t5\t3\t2\t2024/02/01\t5\t2.0\t6\tバージョン 改定",
                                          Ct(4, "VER_HEAD"),
                                          Ct(5, "VER_HEAD"),
                                      }));
  EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
