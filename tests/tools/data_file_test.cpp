// The writer's reading of the data file: what a good file gives, and the
// line and reason of every kind of damage.
#include "tools/excel_writer/data_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using xlsw::DataError;
using xlsw::DataFile;

// Code page 932 bytes of the texts the tests use.
const std::string kCover = "TMP\x95\x5C\x8E\x86";      // TMP表紙
// The second byte of 表 is 0x5C, an ASCII backslash, so a cover sheet is read correctly when the
// conversion takes both bytes as one character.
const std::string kCoverSheet = "\x95\x5C\x8E\x86";    // 表紙
const std::string kContents = "TMP\x96\xDA\x8E\x9F";   // TMP目次
const std::string kContentsSheet = "\x96\xDA\x8E\x9F"; // 目次
const std::string kDefinition = "TMP\x83\x65\x81\x5B\x83\x75\x83\x8B\x92\xE8\x8B\x60";  // TMPテーブル定義

// Ends the last line with CR LF too, since the reader refuses a file whose last line has no
// ending. An empty string in the list becomes an empty line, which the damage cases use.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The count in an SH line belongs to the DT lines that follow it: 2 for the first sheet, 0 for the
// second, which has just a copy line. The second DT line announces 2 pairs and so has 3 + 2 * 2 =
// 7 fields, one of them empty.
TEST(ExcelDataFileReading, GoodFileGivesSheetsRowsCopiesAndLinks) {
  std::string bytes = Lines({
      "SH\t" + kContents + "\t" + kContentsSheet + "\t2",
      "DT\t4\t1\t3\t1. x",
      "DT\t5\t2\t3\t\t4\t\xB1\xB2",  // an empty value and half-width kana
      "SH\t" + kDefinition + "\tEMP\t0",
      "CT\t5\tROW_LINE_COPY\t0\t0\t1\tIDX_HEAD\tIDX_HEAD",
      "SC\t" + kContentsSheet + "\t4\t3\t1. x\tEMP\t1\t1\t1. x",
      "SC\t" + kContentsSheet + "\t5\t3\t\t\t0\t0\t",
  });
  DataFile data;
  DataError error;
  // Stops the test on failure, because the checks below index into sheets, rows and links that
  // would not be there.
  ASSERT_TRUE(xlsw::ReadDataFile(bytes, data, error)) << error.line << " " << error.reason;
  ASSERT_EQ(data.sheets.size(), 2u);
  EXPECT_EQ(data.sheets[0].name, "目次");
  EXPECT_STREQ(data.sheets[0].tmpl->name, "TMP目次");
  ASSERT_EQ(data.sheets[0].rows.size(), 2u);
  EXPECT_EQ(data.sheets[0].rows[1].cells[0].value, "");
  EXPECT_EQ(data.sheets[0].rows[1].cells[1].column, 4);
  // Half-width kana take one byte in code page 932 and three in UTF-8, the largest growth the
  // conversion buffer has to hold.
  EXPECT_EQ(data.sheets[0].rows[1].cells[1].value, "ｱｲ");
  EXPECT_EQ(data.sheets[1].copies.at(0).tags, std::vector<std::string>{"IDX_HEAD"});
  ASSERT_EQ(data.links.size(), 2u);
  EXPECT_EQ(data.links[0].rawTarget, "EMP");
  // Lines count from 1 through the whole file, not per sheet, so the first SC line is the sixth.
  EXPECT_EQ(data.links[0].line, 6);
  // An empty target with cell 0, 0 is an unresolved link: it is read and kept, not refused.
  EXPECT_EQ(data.links[1].rawTarget, "");
}

TEST(ExcelDataFileReading, DamageIsReportedWithItsLine) {
  const std::string sh = "SH\t" + kCover + "\t" + kCoverSheet + "\t1";
  struct Case {
    std::string bytes;
    // 0 stands for the file as a whole, as when it names no sheet.
    int line;
    // A part of the expected message, looked up with find, so the wording around it may change.
    const char* reason;
  } cases[] = {
      {"", 0, "names no sheet"},
      {Lines({"DT\t13\t1\t5\tx", sh}), 1, "before the first SH"},
      {Lines({"CT\t5\tROW_LINE_COPY\t0\t0\t1\tHEAD\tHEAD"}), 1, "before the first SH"},
      {Lines({sh, "DT\t13\t2\t5\tx"}), 2, "does not match"},
      {Lines({sh, "DT\t13\t1\t5"}), 2, "odd number"},
      {Lines({sh + "\textra"}), 1, "4 fields"},
      {Lines({"SH\tTMPnone\tX\t1"}), 1, "unknown template"},
      {Lines({sh, "DT\t0\t1\t5\tx"}), 2, "row"},
      {Lines({sh, "DT\t1048577\t1\t5\tx"}), 2, "row"},
      {Lines({sh, "DT\t1\t1\t16385\tx"}), 2, "column"},
      {Lines({sh, "DT\t+1\t1\t5\tx"}), 2, "row"},
      {Lines({sh, "DT\t13\t1\t5\t\x81\x20"}), 2, "code page 932"},
      {Lines({sh, "DT\t13\t1\t5\t\x81"}), 2, "code page 932"},
      {Lines({sh, "DT\t13\t1\t5\t\xFF"}), 2, "code page 932"},
      {Lines({sh, "DT\t13\t1\t5\tx", "DT\t14\t1\t5\ty"}), 3, "more DT lines"},
      {Lines({sh, "CT\t5\tROW_LINE_COPY\t0\t0\t1\tHEAD\tHEAD"}), 2, "unknown copy tag"},
      {Lines({sh, "CT\t5\tROW_LINE_MOVE\t0\t0\t0"}), 2, "not a row line copy"},
      {Lines({sh, "XX\t1"}), 2, "unknown line kind"},
      {Lines({sh, ""}), 2, "unknown line kind"},
      {Lines({sh, "SC\t" + kCoverSheet + "\t1\t1\tx\tNONE\t1\t1\tx"}), 2, "target sheet is not in the file"},
      {Lines({sh, "SC\tNONE\t1\t1\tx\t\t0\t0\t"}), 2, "sheet is not in the file"},
      {Lines({sh, "SC\t" + kCoverSheet + "\t1\t1\tx\t" + kCoverSheet + "\t0\t1\tx"}), 2, "target is not a cell"},
      {Lines({sh, "SC\t" + kCoverSheet + "\t1\t1\tx\t\t0\t0"}), 2, "9 fields"},
      {sh + "\n", 1, "LF without CR"},
      {sh + "\r\nDT\t13\t1\t5\tx", 2, "does not end in CR LF"},
      {sh + "\r\r\n", 1, "CR inside"},
      {sh + "\r\nDT\t13\t1\t5\tx" + std::string(1, '\0') + "y\r\n", 2, "NUL"},
      {Lines({sh, "DT\t13\t1\t5\t" + std::string(32768, 'a')}), 2, "longer than a cell"},
  };
  for (const Case& c : cases) {
    DataFile data;
    DataError error;
    EXPECT_FALSE(xlsw::ReadDataFile(c.bytes, data, error)) << c.reason;
    EXPECT_EQ(error.line, c.line) << c.reason << ": " << error.reason;
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
  }
}

}  // namespace
