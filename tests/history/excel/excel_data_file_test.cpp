// The data file the workbook writer reads: its lines byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "history/excel/excel_export.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/history/excel/excel_fixtures.h"
#include "tests/test_support.h"

namespace {

using testsupport::TempFolder;

// Sheets come out in the order they were added, each with its DT lines before its CT lines, and
// the links of all sheets follow at the end. The default controller has no environment, as making
// the text needs none.
TEST(ExcelDataFile, LinesOfEachKindByteForByte) {
  CZVRKExcelCtrl ctrl;
  CZVRKExcelSheet* toc = ctrl.AddSheet("TMP目次", "目次");
  toc->AddRowLine(4)->AddCell(3, "1. テーブル一覧");
  // With a null key and no call to ResolveLinks the target stays unset, which gives an empty
  // sheet, 0, 0 and an empty text in the SC line.
  ctrl.GetLinks().AddLink("目次", 4, 3, "1. テーブル一覧", nullptr);
  CZVRKExcelSheet* def = ctrl.AddSheet("TMPテーブル定義", "EMP");
  // Rows are written in the order they were added, not sorted.
  CZVRKExcelRowLine* later = def->AddRowLine(6);
  later->AddCell(2, "1");
  later->AddCell(11, "");  // an empty last value still writes its pair
  def->AddRowLine(4)->AddCell(4, "社員");
  // The count in the SH line covers rows 6, 4 and 9 and is therefore 3, though only two DT lines
  // follow. Copy lines are not part of it.
  def->AddRowLine(9);           // no cells: counted, no DT line
  def->AddCopyLine(7);          // no cells: no CT line
  def->AddCopyLine(5)->AddNamedCell("IDX_HEAD", "IDX_HEAD");
  ctrl.AddSheet("TMPコード表", "区分");  // no data rows at all

  EXPECT_EQ(ctrl.GetDataText(),
            "SH\tTMP目次\t目次\t1\r\n"
            "DT\t4\t1\t3\t1. テーブル一覧\r\n"
            "SH\tTMPテーブル定義\tEMP\t3\r\n"
            "DT\t6\t2\t2\t1\t11\t\r\n"
            "DT\t4\t1\t4\t社員\r\n"
            "CT\t5\tROW_LINE_COPY\t0\t0\t1\tIDX_HEAD\tIDX_HEAD\r\n"
            "SH\tTMPコード表\t区分\t0\r\n"
            "SC\t目次\t4\t3\t1. テーブル一覧\t\t0\t0\t\r\n");
}

TEST(ExcelDataFile, SheetWithoutItsNamesIsLeftOutAndItsLinksStay) {
  CZVRKExcelCtrl ctrl;
  // Only the address of this variable matters. It is the key by which a link and its later target
  // find each other.
  int key = 0;
  ctrl.AddSheet("TMP目次", "目次")->AddRowLine(4)->AddCell(3, "2.1. ");
  ctrl.GetLinks().AddLink("目次", 4, 3, "2.1. ", &key);
  CZVRKExcelSheet* unnamed = ctrl.AddSheet("TMPテーブル定義", "");
  unnamed->AddRowLine(3)->AddCell(2, "2.1. ");
  // The key and the text both match, so the link takes row 3 and column 2 even though the sheet
  // name is empty and the sheet itself is not written.
  ctrl.GetLinks().ResolveLinks(&key, "", 3, 2, "2.1. ");
  EXPECT_EQ(ctrl.GetDataText(),
            "SH\tTMP目次\t目次\t1\r\n"
            "DT\t4\t1\t3\t2.1. \r\n"
            "SC\t目次\t4\t3\t2.1. \t\t3\t2\t2.1. \r\n");
}

// TAB separates fields and CR LF ends a line, so either one inside a text would break the format
// for the reader. Each character is replaced singly: CR LF turns into two blanks, a TAB into one.
// Sheet names and link texts are treated like cell values.
TEST(ExcelDataFile, TabCrAndLfInsideTextsBecomeOneBlankEach) {
  CZVRKExcelCtrl ctrl;
  CZVRKExcelSheet* sheet = ctrl.AddSheet("TMPテーブル一覧", "A\tB");
  sheet->AddRowLine(4)->AddCell(7, "行1\r\n行2\t表");
  ctrl.GetLinks().AddLink("A\tB", 4, 7, "x\ny", nullptr);
  EXPECT_EQ(ctrl.GetDataText(),
            "SH\tTMPテーブル一覧\tA B\t1\r\n"
            "DT\t4\t1\t7\t行1  行2 表\r\n"
            "SC\tA B\t4\t7\tx y\t\t0\t0\t\r\n");
}

TEST(ExcelCellLinks, ResolveSetsEveryMatchingLinkOfTheKeyOnly) {
  CZXlsCellLinkList links;
  int a = 0, b = 0;
  links.AddLink("目次", 4, 3, "1. テーブル一覧", &a);
  links.AddLink("目次", 9, 3, "1. テーブル一覧", &a);
  links.AddLink("目次", 5, 4, "1.1. 受注", &a);
  links.AddLink("目次", 6, 3, "1. テーブル一覧", &b);
  // A link is set only if both its key and its text match. The first two do, the third has another
  // text and the fourth another key.
  links.ResolveLinks(&a, "テーブル一覧", 1, 1, "1. テーブル一覧");
  EXPECT_EQ(links.GetAt(0)->GetLineText(), "目次\t4\t3\t1. テーブル一覧\tテーブル一覧\t1\t1\t1. テーブル一覧");
  EXPECT_EQ(links.GetAt(1)->targetSheet, "テーブル一覧");
  EXPECT_EQ(links.GetAt(2)->targetSheet, "");  // other text
  EXPECT_EQ(links.GetAt(3)->targetSheet, "");  // other key
  // A later match overwrites the target.
  links.ResolveLinks(&a, "受注", 1, 1, "1. テーブル一覧");
  EXPECT_EQ(links.GetAt(0)->targetSheet, "受注");

  // A link already in the list is refused with 0 and the size stays 4. The new one below is taken
  // with 1, making 5.
  EXPECT_EQ(links.AddUnique(links.GetAt(1)), 0);
  EXPECT_EQ(links.GetSize(), 4);
  EXPECT_EQ(links.AddUnique(new CZXlsCellLink()), 1);
  // An index past the end is ignored. The removal at 0 then brings the 5 links back to 4 and moves
  // the former second link, with row 9, to the front.
  links.RemoveAt(9);
  links.RemoveAt(0);
  EXPECT_EQ(links.GetSize(), 4);
  EXPECT_EQ(links.GetAt(0)->row, 9);
}

TEST(ExcelDataFile, RunFileIsPrivateAndAFailedWriteIsReported) {
  TempFolder tmp;
  ScriptedPrompts prompts;
  CZExcelEnvironment env;
  env.dataFolder = tmp.Path();
  CZVRKExcelCtrl ctrl(env);
  ctrl.AddSheet("TMP表紙", "表紙")->AddRowLine(13)->AddCell(5, "販売");
  std::string first, second;
  ASSERT_EQ(ctrl.WriteRunDataFile(first), 1);
  ASSERT_EQ(ctrl.WriteRunDataFile(second), 1);
  EXPECT_NE(first, second);  // two runs never share a file
  EXPECT_EQ(files::FolderPart(first), tmp.Path());
  struct stat st {};
  ASSERT_EQ(::stat(first.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(first, bytes));
  // The sheets are still there after two writes. WriteRunDataFile does not clear them; that is
  // left to the export commands.
  EXPECT_EQ(bytes, ctrl.GetDataText());
  // A successful write shows no message.
  EXPECT_TRUE(prompts.Records().empty());

  // A folder that does not exist: the message, no file.
  CZExcelEnvironment gone;
  gone.dataFolder = tmp.File("missing");
  CZVRKExcelCtrl failing(gone);
  std::string path;
  EXPECT_EQ(failing.WriteRunDataFile(path), 0);
  // Both ways of writing report for themselves, so two failed calls give two messages.
  EXPECT_EQ(failing.WriteDataFile(tmp.File("missing/TMP_EXCEL_DATA.txt")), 0);
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{"ファイル出力に失敗しました。", "ファイル出力に失敗しました。"}));
}

}  // namespace
