// The sheets the export builds and the commands that run it: data-file
// lines of single sheets, and the whole document of a small project
// against a golden data file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "history/excel/excel_export.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/history/excel/excel_fixtures.h"
#include "tests/test_support.h"

namespace {

using excelfix::Lines;
using excelfix::Project;
using excelfix::Shown;
using testsupport::TempFolder;

// Overload for whole lists. Expected and actual lines both pass through it, so a failed comparison
// prints readable text on both sides.
std::vector<std::string> Shown(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(Shown(l));
  return out;
}

// Couples a Project, which supplies the data and plays the writer, with a controller made anew for
// each command. Tests fill p_, call Run and compare the lines the writer would have read.
class ExcelBuildersTest : public ::testing::Test {
 protected:
  // The data file of one command, as lines.
  std::vector<std::string> Run(const std::function<int(CZVRKExcelCtrl&)>& command, int expected = 1) {
    // The command is passed in as a function so that one helper serves all exports. Clearing
    // lastData first means that a command which never reaches the writer returns no lines, not
    // those of the run before.
    CZVRKExcelCtrl ctrl(p_.Environment(tmp_.Path()));
    p_.lastData.clear();
    EXPECT_EQ(command(ctrl), expected);
    EXPECT_EQ(ctrl.GetSize(), 0);  // cleared after the file was written
    return Lines(p_.lastData);
  }

  TempFolder tmp_;
  Project p_;
  ScriptedPrompts prompts_;
};

// A DT line holds the row, the number of cells and then a column and value pair for each cell. The
// last number of SH counts the data rows, here 4, without the CT line. Row 2 stays free because
// the table lies in no folder. Without indexes the column heading is copied to row 5 and the
// columns start at row 6; not null and primary key show as ○ in columns 9 and 10.
TEST_F(ExcelBuildersTest, DefinitionWithoutIndexes) {
  CZVRKTable* emp = p_.Table(p_.TableRoot(), "EMP", "社員");
  Project::Column(emp, "ID", "社員番号", "NUMBER", "10", 1, 1);
  std::vector<std::string> lines = Run([&](CZVRKExcelCtrl& c) { return c.ExportTableDefinition("/out/EMP", emp); });
  EXPECT_EQ(Shown(lines), Shown(std::vector<std::string>{
                              "SH\tTMPテーブル定義\tEMP\t4",
                              "DT\t1\t1\t1\t2. テーブル定義",
                              "DT\t3\t1\t2\t2.1. EMP",
                              "DT\t4\t2\t4\t社員\t8\t",
                              "DT\t6\t8\t2\t1\t3\tID\t5\t社員番号\t7\tNUMBER\t8\t10\t9\t○\t10\t○\t11\t",
                              "CT\t5\tROW_LINE_COPY\t0\t0\t1\tHEAD\tHEAD",
                          }));
  // The output path reaches the runner exactly as the command got it.
  EXPECT_EQ(p_.runs, std::vector<std::string>{"/out/EMP"});
}

// The folder takes row 2 and adds a level to the number, so the table becomes 2.1.1. The index
// heading goes to row 5 and one line for each index to rows 6 and 7, which pushes the column
// heading from row 5 to row 8 and the first column to row 9.
TEST_F(ExcelBuildersTest, DefinitionWithTwoIndexesInAFolder) {
  CZVRKNode* folder = p_.Folder(p_.TableRoot(), "人事", 3);
  CZVRKTable* emp = p_.Table(folder, "EMP", "社員");
  Project::Column(emp, "ID", "", "NUMBER", "10");
  Project::Column(emp, "NAME", "", "VARCHAR2", "40");
  for (int i = 0; i < 2; ++i) {
    CZIdxTable* idx = emp->GetIdxTableList().AddIdx();
    // The number becomes part of the shown index name: "EMP" with number 1 is written as EMP_1.
    idx->SetNo(i + 1);
    idx->SetIdxName("EMP");
    // Each index has one key, the first column for EMP_1 and the second for EMP_2, so column 6
    // shows ID and then NAME.
    idx->AddKey(emp->GetAttrAt(i));
  }
  std::vector<std::string> lines = Run([&](CZVRKExcelCtrl& c) { return c.ExportTableDefinition("/out/EMP", emp); });
  EXPECT_EQ(Shown(lines), Shown(std::vector<std::string>{
                              "SH\tTMPテーブル定義\tEMP\t8",
                              "DT\t1\t1\t1\t2. テーブル定義",
                              "DT\t2\t1\t2\t2.1. 人事",
                              "DT\t3\t1\t2\t2.1.1. EMP",
                              "DT\t4\t2\t4\t社員\t8\t",
                              "DT\t6\t3\t2\t1\t3\tEMP_1\t6\tID",
                              "DT\t7\t3\t2\t2\t3\tEMP_2\t6\tNAME",
                              "DT\t9\t8\t2\t1\t3\tID\t5\t\t7\tNUMBER\t8\t10\t9\t\t10\t\t11\t",
                              "DT\t10\t8\t2\t2\t3\tNAME\t5\t\t7\tVARCHAR2\t8\t40\t9\t\t10\t\t11\t",
                              "CT\t5\tROW_LINE_COPY\t0\t0\t1\tIDX_HEAD\tIDX_HEAD",
                              "CT\t6\tROW_LINE_COPY\t0\t0\t1\tIDX_ATTR\tIDX_ATTR",
                              "CT\t7\tROW_LINE_COPY\t0\t0\t1\tIDX_ATTR\tIDX_ATTR",
                              "CT\t8\tROW_LINE_COPY\t0\t0\t1\tHEAD\tHEAD",
                          }));
}

// A version that already ends in 版 is kept as it is; the others are put between 第 and 版. "版2"
// shows that the character has to stand at the end, and an empty version leaves the two blanks
// side by side.
TEST_F(ExcelBuildersTest, CoverVersionText) {
  struct Case {
    const char* version;
    const char* text;
  } cases[] = {{"1.0", "第 1.0 版"}, {"第2版", "第2版"}, {"版2", "第 版2 版"}, {"", "第  版"}, {"初版", "初版"}};
  for (const Case& c : cases) EXPECT_EQ(CoverVersionText(c.version), c.text) << c.version;

  p_.Table(p_.TableRoot(), "T");
  CZVRKExcelCtrl ctrl(p_.Environment(tmp_.Path()));
  // The sheet is built directly and written by itself, with no data file or runner involved. Its
  // texts are the title, sub name, version, date and author that Project::Environment sets.
  ctrl.BuildCoverSheet();
  std::string file;
  ctrl.GetAt(0)->WriteTo(file);
  EXPECT_EQ(Shown(Lines(file)), Shown(std::vector<std::string>{
                                    "SH\tTMP表紙\t表紙\t5",
                                    "DT\t13\t1\t5\t販売管理システム",
                                    "DT\t15\t1\t6\t基本設計書",
                                    "DT\t25\t1\t7\t第 1.0 版",
                                    "DT\t44\t1\t7\t2024/01/10",
                                    "DT\t45\t1\t7\t山田 太郎",
                                }));
}

// The small project of the golden file: two tables at the root, a folder
// with a sub-folder, code tables at the code root and in a folder.
void BuildSmallProject(Project& p) {
  // Tables and codes added without an order get the number of siblings already there, so EMP gets
  // 0 and DEPT 1 if the root starts out empty.
  CZVRKNode* root = p.TableRoot();
  CZVRKTable* emp = p.Table(root, "EMP", "社員");
  Project::Column(emp, "EMP_ID", "社員番号", "NUMBER", "6", 1, 1, "採番");
  Project::Column(emp, "NAME", "氏名", "VARCHAR2", "40", 1);
  Project::Column(emp, "DEPT_ID", "部署番号", "NUMBER", "4");
  CZIdxTable* idx = emp->GetIdxTableList().AddIdx();
  idx->SetNo(1);
  idx->SetIdxName("EMP");
  // The index position counts from 0, so this key is DEPT_ID, the third column.
  idx->AddKey(emp->GetAttrAt(2));
  emp->SetRemarks("全社員");
  CZVRKTable* dept = p.Table(root, "DEPT", "部署");
  Project::Column(dept, "DEPT_ID", "部署番号", "NUMBER", "4", 1, 1);
  // Order 5 is larger than those of EMP and DEPT, which puts the folder after them as 2.3 in the
  // contents.
  CZVRKNode* sales = p.Folder(root, "受注管理", 5);
  CZVRKTable* orders = p.Table(sales, "ORDERS", "受注", 1);
  Project::Column(orders, "ORDER_NO", "受注番号", "NUMBER", "8", 1, 1);
  // Order 2 places the sub-folder behind ORDERS, which has order 1. Its table is numbered on
  // within the outer folder, as the contents test shows with 2.3.2. ORDER_ITEM.
  CZVRKNode* lines = p.Folder(sales, "明細", 2);
  CZVRKTable* item = p.Table(lines, "ORDER_ITEM", "受注明細", 0);
  Project::Column(item, "ORDER_NO", "受注番号", "NUMBER", "8", 1, 1);
  Project::Column(item, "LINE_NO", "行番号", "NUMBER", "3", 1, 1);
  CZCode_Arry* state = p.Code(p.CodeRoot(), "状態", "受注の状態");
  state->AddItem()->SetCode("1");
  state->GetAt(0)->SetDetail("受付");
  state->AddItem()->SetCode("2");
  state->GetAt(1)->SetDetail("出荷済");
  CZVRKNode* common = p.Folder(p.CodeRoot(), "共通", 4);
  CZCode_Arry* sex = p.Code(common, "性別", "");
  sex->AddItem()->SetCode("M");
  sex->GetAt(0)->SetDetail("男");
  // This code table has no items, so the document also covers a code sheet without item rows.
  p.Code(common, "区分", "汎用区分");
}

TEST_F(ExcelBuildersTest, WholeDocumentMatchesTheGoldenFileAndEveryLinkResolves) {
  BuildSmallProject(p_);
  Run([](CZVRKExcelCtrl& c) { return c.ExportAll("/p/全テーブル"); });
  const std::string golden = std::string(ORV_TEST_DATA_DIR) + "/whole_project.txt";
  // With ORV_UPDATE_GOLDEN set, the current output becomes the golden file before it is read, and
  // the comparisons below then hold by themselves. The changed file has to be read through by
  // hand.
  if (std::getenv("ORV_UPDATE_GOLDEN")) files::WriteFileAtomic(golden, p_.lastData);
  std::string expected;
  ASSERT_TRUE(files::ReadFile(golden, expected));
  // The readable comparison comes first for the sake of its failure text. The raw one after it
  // also catches what splitting into lines hides, such as a different line end.
  EXPECT_EQ(Shown(Lines(p_.lastData)), Shown(Lines(expected)));
  EXPECT_EQ(p_.lastData, expected);

  int links = 0;
  for (const std::string& line : Lines(p_.lastData)) {
    // Only SC lines are links: source sheet, row, column and text, followed by the same four
    // fields for the target.
    if (line.rfind("SC\t", 0) != 0) continue;
    ++links;
    std::vector<std::string> f;
    size_t at = 0;
    // Splitting by hand keeps empty fields in their places. The last field has no TAB after it, so
    // the loop leaves it out and it is added afterwards; 8 TABs give 9 fields.
    for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) f.push_back(line.substr(at, tab - at));
    f.push_back(line.substr(at));
    // Stops the test on a short line, because fields up to f[8] are read next.
    ASSERT_EQ(f.size(), 9u) << Shown(line);
    EXPECT_EQ(f[1], "目次");
    EXPECT_FALSE(f[5].empty()) << Shown(line);  // resolved
    EXPECT_EQ(f[4], f[8]);                       // to the same text
  }
  // Without this lower bound the test would also pass if no SC line had been written at all.
  EXPECT_GT(links, 10);
}

TEST_F(ExcelBuildersTest, ContentsOfTheSmallProject) {
  BuildSmallProject(p_);
  CZVRKExcelCtrl ctrl(p_.Environment(tmp_.Path()));
  CZXlsSheetInfoList plan(&p_.tables, &p_.nodes, &p_.codes);
  // The plan has to exist before the contents sheet can be built from it, so a failure here ends
  // the test.
  ASSERT_EQ(plan.BuildPlan(), 1);
  plan.SetOutputAll(1);
  ctrl.BuildContentsSheet(plan);
  std::vector<std::string> cells;
  CZVRKExcelSheet* toc = ctrl.GetAt(0);
  for (int i = 0; i < toc->GetSize(); ++i) {
    CZVRKExcelRowLine* l = toc->GetRowLine(i);
    // Each contents line is reduced to "row,column text" of its first cell. The column shows the
    // level: 3 for a section, 4 for an entry and 5 for an entry inside a folder.
    cells.push_back(cp932::Format("%d,%d ", l->GetRow(), l->GetAt(0)->GetColumn()) + l->GetAt(0)->GetValue());
  }
  // Rows 6, 13 and 16 are missing because one row stays blank between two sections. The sub-folder
  // has no line of its own; its table ORDER_ITEM follows ORDERS directly as 2.3.2.
  EXPECT_EQ(Shown(cells), Shown(std::vector<std::string>{
                              "4,3 1. テーブル一覧",
                              "5,4 1.1. 受注管理",
                              "7,3 2. テーブル定義",
                              "8,4 2.1. EMP",
                              "9,4 2.2. DEPT",
                              "10,4 2.3. 受注管理",
                              "11,5 2.3.1. ORDERS",
                              "12,5 2.3.2. ORDER_ITEM",
                              "14,3 3. コード表一覧",
                              "15,4 3.1. 共通",
                              "17,3 4. コード表",
                              "18,4 4.1. 状態",
                              "19,4 4.2. 共通",
                              "20,5 4.2.1. 性別",
                              "21,5 4.2.2. 区分",
                          }));
  // One link for each of the 15 contents lines, section headings included.
  EXPECT_EQ(ctrl.GetLinks().GetSize(), 15);
}

// A table without a physical name still uses up its number, so the contents show "2.2. " with
// nothing after it, while no definition sheet is written for it.
TEST_F(ExcelBuildersTest, TableWithoutPhysicalNameKeepsItsContentsLineButNoSheet) {
  p_.Table(p_.TableRoot(), "EMP");
  p_.Table(p_.TableRoot(), "", "名称未定");
  std::vector<std::string> lines = Run([](CZVRKExcelCtrl& c) { return c.ExportAll("/p/全テーブル"); });
  std::vector<std::string> sheets, contents;
  for (const std::string& l : lines) {
    if (l.rfind("SH\t", 0) == 0) sheets.push_back(l);
    // A sheet's DT lines follow its SH line, so while exactly two SH lines have been seen, the DT
    // lines belong to the second sheet, the contents.
    if (l.rfind("DT\t", 0) == 0 && sheets.size() == 2) contents.push_back(l);
  }
  EXPECT_EQ(Shown(sheets), Shown(std::vector<std::string>{"SH\tTMP表紙\t表紙\t5", "SH\tTMP目次\t目次\t4",
                                                          "SH\tTMPテーブル一覧\tテーブル一覧\t3",
                                                          "SH\tTMPテーブル定義\tEMP\t3"}));
  EXPECT_EQ(Shown(contents.back()), Shown("DT\t8\t1\t4\t2.2. "));
  // Links are written after all sheets, so the last line is an SC line. Its target sheet is empty,
  // yet row 3, column 2 and the text are filled in.
  EXPECT_EQ(Shown(lines.back()), Shown("SC\t目次\t8\t4\t2.2. \t\t3\t2\t2.2. "));
}

// No sheet is written for the root itself. The section heading, otherwise on the root's sheet,
// moves to row 1 of the first folder's sheet.
TEST_F(ExcelBuildersTest, CodeRootWithoutCodesOfItsOwn) {
  CZVRKNode* common = p_.Folder(p_.CodeRoot(), "共通", 4);
  p_.Code(common, "性別", "男女");
  std::vector<std::string> lines = Run([](CZVRKExcelCtrl& c) { return c.ExportCodeList("/p/コード一覧"); });
  EXPECT_EQ(Shown(lines), Shown(std::vector<std::string>{
                              "SH\tTMPコード表一覧\t共通\t3",
                              "DT\t1\t1\t1\t3. コード表一覧",
                              "DT\t2\t1\t2\t3.1. 共通",
                              "DT\t4\t3\t2\t1\t3\t性別\t5\t男女",
                          }));
}

// The root and the folder get a sheet each. The section heading stands on the root's sheet only,
// the folder's sheet starts at row 2 with its own number, and the running number in column 2
// begins at 1 again.
TEST_F(ExcelBuildersTest, TableListsOfRootAndFolders) {
  p_.Table(p_.TableRoot(), "EMP", "社員")->SetRemarks("備考1");
  p_.Table(p_.Folder(p_.TableRoot(), "受注", 5), "ORDERS", "受注");
  std::vector<std::string> lines = Run([](CZVRKExcelCtrl& c) { return c.ExportTableList("/p/テーブル一覧"); });
  EXPECT_EQ(Shown(lines), Shown(std::vector<std::string>{
                              "SH\tTMPテーブル一覧\tテーブル一覧\t2",
                              "DT\t1\t1\t1\t1. テーブル一覧",
                              "DT\t4\t4\t2\t1\t3\tEMP\t5\t社員\t7\t備考1",
                              "SH\tTMPテーブル一覧\t受注\t2",
                              "DT\t2\t1\t2\t1.1. 受注",
                              "DT\t4\t4\t2\t1\t3\tORDERS\t5\t受注\t7\t",
                          }));
}

// The table keeps the section number 4 although it is exported alone. Its name is on row 3, the
// summary on row 4 and the items start at row 6.
TEST_F(ExcelBuildersTest, OneCodeTable) {
  CZCode_Arry* state = p_.Code(p_.CodeRoot(), "状態", "受注の状態");
  state->AddItem()->SetCode("1");
  state->GetAt(0)->SetDetail("受付");
  std::vector<std::string> lines = Run([&](CZVRKExcelCtrl& c) { return c.ExportCodeTable("/p/状態", state); });
  EXPECT_EQ(Shown(lines), Shown(std::vector<std::string>{
                              "SH\tTMPコード表\t状態\t4",
                              "DT\t1\t1\t1\t4. コード表",
                              "DT\t3\t1\t2\t4.1. 状態",
                              "DT\t4\t1\t4\t受注の状態",
                              "DT\t6\t3\t2\t1\t3\t1\t5\t受付",
                          }));
}

TEST_F(ExcelBuildersTest, RefusalsAndFailuresOfTheCommands) {
  CZVRKTable* emp = p_.Table(p_.TableRoot(), "EMP");
  // A run under way: refused before anything is built.
  p_.running = 1;
  Run([](CZVRKExcelCtrl& c) { return c.ExportAll("/p/全テーブル"); }, 0);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"現在出力中です、実行できません。"});
  EXPECT_TRUE(p_.runs.empty());
  // Must be reset, or the commands below would return 0 because of the running export and not for
  // the reasons they are meant to show.
  p_.running = 0;

  // Nothing to show: no code tables, or (until its rows exist) the history.
  Run([](CZVRKExcelCtrl& c) { return c.ExportCodeList("/p/コード一覧"); }, 0);
  Run([](CZVRKExcelCtrl& c) { return c.ExportChangeHistory("/p/履歴一覧"); }, 0);
  EXPECT_TRUE(p_.runs.empty());

  // The writer did not start: 0, though the file was handed over.
  p_.started = 0;
  Run([&](CZVRKExcelCtrl& c) { return c.ExportTableDefinition("/p/EMP", emp); }, 0);
  // The list was empty before, so the single entry proves that the writer was called and that the
  // 0 comes from its own result.
  EXPECT_EQ(p_.runs.size(), 1u);

  // No table root: no plan, no message of its own.
  p_.nodes.RemoveNode(p_.TableRoot());
  Run([](CZVRKExcelCtrl& c) { return c.ExportAll("/p/全テーブル"); }, 0);
  // Still only the message of the first refusal, so none of the later failures added one.
  EXPECT_EQ(prompts_.Messages().size(), 1u);
}

TEST_F(ExcelBuildersTest, WithoutARunnerTheDataFileIsRemoved) {
  p_.Table(p_.TableRoot(), "EMP");
  CZExcelEnvironment env = p_.Environment(tmp_.Path());
  // Run cannot be used here, since it takes its environment straight from p_ and would bring the
  // runner along.
  env.runTool = nullptr;
  CZVRKExcelCtrl ctrl(env);
  EXPECT_EQ(ctrl.ExportTableList("/p/x"), 0);
  EXPECT_TRUE(files::List(tmp_.Path()).empty());
}

}  // namespace
