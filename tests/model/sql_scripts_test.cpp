#include "model/sql_scripts.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>

#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"
#include "table_fixtures.h"

namespace {

const char kEmpScript[] =
    "drop table EMP;\r\n"
    "\r\n"
    "Create Table EMP\r\n"
    "\t(EMP_NO NUMBER(6)  Not Null,\r\n"
    "\t EMP_NAME VARCHAR2(40)  Not Null,\r\n"
    "\t HIRED DATE );\r\n"
    "alter table EMP add primary key ( EMP_NO);\r\n"
    "CREATE INDEX EMP_1 ON EMP (EMP_NAME,HIRED);\r\n";

std::string LongTexts(const ScriptedPrompts& prompts) {
  std::string all;
  for (const auto& r : prompts.Records())
    if (r.kind == ScriptedPrompts::Record::kLongText) all += r.text;
  return all;
}

}  // namespace

TEST(SqlScript, ThreeColumnsWithPrimaryKeyAndIndex) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  t->GetIdxTable(0)->SetName("stale");
  ASSERT_EQ(1, CZFileUtil::WriteTableSql(1, p.Folder(), *t));
  EXPECT_EQ("EMP.sql", t->GetSqlFileName());
  EXPECT_EQ(kEmpScript, p.Read(files::Join(p.Folder(), "EMP.sql")));
  EXPECT_EQ("EMP_1", t->GetIdxTable(0)->GetName());
}

TEST(SqlScript, EdgeShapes) {
  CZVRKTableList list;
  CZVRKTable* t = list.AddTable();
  t->SetPhysicalName("X");
  EXPECT_EQ("drop table X;\r\n\r\nCreate Table X\r\n\t();\r\n", sqlscript::BuildTableScript(1, *t));
  fixture::AddColumn(*t, "A", "", "DATE", "");
  fixture::AddColumn(*t, "B", "", "CHAR", "1");
  // A key whose column is gone writes its stored name.
  CZIdxTable* idx = t->GetIdxTableList().AddIdx();
  idx->SetNo(1);
  auto* key = new CZIdxTblKey();
  key->SetAttrName("OLD_COL");
  idx->AppendKey(key);
  EXPECT_EQ("drop table X;\r\n\r\nCreate Table X\r\n\t(A DATE ,\r\n\t B CHAR(1) );\r\nCREATE INDEX X_1 ON X (OLD_COL);\r\n",
            sqlscript::BuildTableScript(1, *t));
}

TEST(SqlScript, IdentifierAndSizeRules) {
  struct Case {
    const char* text;
    bool ok;
  } names[] = {{"EMP", true},  {"emp_no$#1", true}, {"社員", true},    {"E社員1", true}, {"1EMP", false},
               {"_EMP", false}, {"EMP NO", false},   {"EMP;", false},   {"", false},      {"\"EMP\"", false},
               {"ｴﾑ", false},   {"EMP-1", false},    {"表", true},      {"A\x81", false},
               {"A\x81;", false}, {"A\x81\x20", false}};
  for (const Case& c : names) EXPECT_EQ(c.ok, sqlscript::IsIdentifier(c.text)) << c.text;
  Case sizes[] = {{"", true},        {"10", true},        {"10,2", true},     {"10 BYTE", true},
                  {"10 CHAR", true}, {"10,", false},      {",2", false},      {"10) --", false},
                  {" 10", false},    {"10 byte", false},  {"10,2 CHAR", true}, {"BYTE", false}};
  for (const Case& c : sizes) EXPECT_EQ(c.ok, sqlscript::IsSizeText(c.text)) << c.text;
}

TEST(SqlScript, UnsafeTablesAreRefused) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  t->SetSqlFileName("EMP.sql");
  t->SetPhysicalName("EMP; drop table X");
  EXPECT_EQ(0, CZFileUtil::WriteTableSql(1, p.Folder(), *t));
  EXPECT_EQ("EMP.sql", t->GetSqlFileName());
  ASSERT_EQ(1u, prompts.Messages().size());
  EXPECT_TRUE(files::List(p.Folder()) == std::vector<std::string>{"_work"});

  t->SetPhysicalName("EMP");
  t->GetAttrAt(1)->SetSize("40) --");
  std::string why;
  EXPECT_EQ(0, CZFileUtil::WriteTableSql(1, p.Folder(), *t, &why));
  EXPECT_EQ("列 EMP_NAME のサイズ 40) -- が正しくありません。", why);
}

TEST(SqlScript, AllTablesWithReportAndBackups) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* emp = fixture::AddEmpTable(list);
  CZVRKTable* dept = list.AddTable();
  dept->SetPhysicalName("DEPT");
  dept->SetLogicalName("部署");
  fixture::AddColumn(*dept, "DEPT_NO", "", "NUMBER", "");
  CZVRKTable* bad = list.AddTable();
  bad->SetPhysicalName("BAD");
  bad->SetLogicalName("不良");
  fixture::AddColumn(*bad, "C", "", "VARCHAR2", "");  // needs a size
  // A stale script of the failing table from an earlier run.
  files::WriteFileAtomic(files::Join(p.Folder(), "BAD.sql"), "old");
  bad->SetSqlFileName("BAD.sql");

  // The project's save runs after the message, before any script.
  int saves = 0;
  auto save = [&] {
    ++saves;
    EXPECT_FALSE(files::Exists(files::Join(p.Folder(), "EMP.sql")));
    for (int i = 0; i < list.GetSize(); ++i) list.GetAt(i)->SetModified(0);
    return 1;
  };
  ASSERT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list, save));
  EXPECT_EQ(std::vector<std::string>{"データの編集がありましたので、テーブルの保存を行います"}, prompts.Messages());
  EXPECT_EQ(saves, 1);
  // No definition is written on its own, away from the rest of the
  // project.
  EXPECT_FALSE(files::Exists(files::Join(p.Work(), "EMP")));
  std::string dir = p.Folder();
  EXPECT_EQ("@'" + dir + "/EMP.sql'\r\n@'" + dir + "/DEPT.sql'\r\n",
            p.Read(files::Join(dir, "CreateAllTable.sql")));
  EXPECT_EQ(kEmpScript, p.Read(files::Join(dir, "EMP.sql")));
  EXPECT_EQ("old", p.Read(files::Join(dir, "BAD.sql")));
  EXPECT_TRUE(files::FileExists(files::Join(files::Join(p.Work(), "_checked"), "DEPT")));
  EXPECT_EQ("下記のファイルをフォルダ（ " + dir +
                " ）に出力しました。\r\n\r\n./CreateAllTable.sql\r\n./EMP.sql\r\n./DEPT.sql\r\n"
                "\r\n下記のテーブルは出力していません。\r\n"
                "不良 ( BAD )：テーブル定義のチェックでエラーがあります。\r\n",
            LongTexts(prompts));

  // A second run keeps the previous scripts beside the new ones.
  prompts.Clear();
  files::WriteFileAtomic(files::Join(dir, "DEPT.sql"), "previous");
  ASSERT_EQ(1, CZFileUtil::WriteAllTableSql(1, dir, list));
  EXPECT_TRUE(prompts.Messages().empty());  // nothing modified any more
  EXPECT_EQ("previous", p.Read(files::Join(dir, "DEPT.sql_")));
  EXPECT_EQ(kEmpScript, p.Read(files::Join(dir, "EMP.sql_")));
  EXPECT_FALSE(files::Exists(files::Join(dir, "BAD.sql_")));
  (void)emp;
}

TEST(SqlScript, FailedWritesAreNotListedAsWritten) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* emp = fixture::AddEmpTable(list);
  ASSERT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  ASSERT_EQ(kEmpScript, p.Read(files::Join(p.Folder(), "EMP.sql")));

  // The script cannot be written now: the old one stays, keeps its name,
  // and the run-all script does not name it.
  emp->GetAttrAt(2)->SetPhysicalName("HIRED_ON");
  prompts.Clear();
  files::SetWriteFaultHook([](const std::string& path) { return path.find("EMP.sql") == std::string::npos; });
  EXPECT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  files::SetWriteFaultHook(nullptr);
  EXPECT_EQ(kEmpScript, p.Read(files::Join(p.Folder(), "EMP.sql")));
  EXPECT_EQ("EMP.sql", emp->GetSqlFileName());
  EXPECT_EQ("", p.Read(files::Join(p.Folder(), "CreateAllTable.sql")));
  std::string report = LongTexts(prompts);
  EXPECT_EQ(std::string::npos, report.find("./EMP.sql"));
  EXPECT_NE(std::string::npos, report.find("社員 ( EMP )：SQLファイルオープンに失敗しました。"));

  // The checked copy cannot be written: the table counts as failed.
  prompts.Clear();
  files::SetWriteFaultHook([](const std::string& path) { return path.find("_checked") == std::string::npos; });
  EXPECT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  files::SetWriteFaultHook(nullptr);
  EXPECT_NE(std::string::npos,
            LongTexts(prompts).find("社員 ( EMP )：チェック済みの定義ファイルを保存できませんでした。"));

  // The run-all script itself cannot be written.
  prompts.Clear();
  files::SetWriteFaultHook([](const std::string& path) { return path.find("CreateAllTable") == std::string::npos; });
  EXPECT_EQ(0, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  files::SetWriteFaultHook(nullptr);
  EXPECT_EQ(std::vector<std::string>{"SQLファイルオープンに失敗しました。\n" + files::Join(p.Folder(), "CreateAllTable.sql") +
                                     "\n" + files::ReasonText(EIO)},
            prompts.Messages());
}

// A folder where the script goes: the rename that puts the script in place
// fails, at once for one table and when the batch of all is committed.
TEST(SqlScript, AFailedWriteNamesTheFileAndWhy) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* emp = fixture::AddEmpTable(list);
  const std::string script = files::Join(p.Folder(), "EMP.sql");
  ASSERT_TRUE(files::EnsureFolder(script));
  const std::string shown = "SQLファイルオープンに失敗しました。\n" + script + "\n" + files::ReasonText(EISDIR);
  EXPECT_EQ(0, CZFileUtil::WriteTableSql(1, p.Folder(), *emp));
  EXPECT_EQ(std::vector<std::string>{shown}, prompts.Messages());
  prompts.Clear();
  EXPECT_EQ(0, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  EXPECT_EQ(shown, prompts.LastText());
}

// A definition that the project's save did not take (the save failed and
// said why, or was declined) gets no script; the report names its file.
TEST(SqlScript, AnUnsavedDefinitionIsReportedWithItsFile) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* emp = fixture::AddEmpTable(list);
  emp->SetModified(1);
  const std::string definition = files::Join(p.Work(), emp->MakeFileName());
  int saves = 0;
  EXPECT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list, [&] { return ++saves, 0; }));
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(files::Exists(files::Join(p.Folder(), "EMP.sql")));
  EXPECT_NE(std::string::npos, LongTexts(prompts).find("社員 ( EMP )：定義ファイルを保存できませんでした。 " + definition + "\r\n"))
      << LongTexts(prompts);
}

TEST(SqlScript, ANameThatCannotBeAFileNameIsReportedWithItsReason) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* t = fixture::AddEmpTable(list);
  t->SetPhysicalName("../EMP");
  ASSERT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  EXPECT_NE(std::string::npos, LongTexts(prompts).find("社員 ( ../EMP )：テーブル名 ../EMP はSQLの名前として使えません。"));
  EXPECT_FALSE(files::Exists(files::Join(files::FolderPart(p.Folder()), "EMP.sql")));
  EXPECT_FALSE(files::Exists(files::Join(files::FolderPart(p.Folder()), "EMP")));
  EXPECT_EQ("", p.Read(files::Join(p.Folder(), "CreateAllTable.sql")));
}

namespace {

ino_t FileId(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

}  // namespace

TEST(SqlScript, CheckAndScriptsOfUnchangedTablesLeaveTheirFilesAlone) {
  fixture::TempProject p;
  ScriptedPrompts prompts;
  CZVRKTableList list;
  CZVRKTable* emp = fixture::AddEmpTable(list);
  std::vector<std::string> failed;
  ASSERT_EQ(1, list.CheckAll(p.Folder(), failed));
  const std::string checked = files::Join(files::Join(p.Work(), "_checked"), "EMP");
  const std::string script = files::Join(p.Folder(), "EMP.sql");
  const ino_t checkedId = FileId(checked);

  // The scripts run after the check: the checked copy it writes again
  // holds the same bytes and stays the same file.
  ASSERT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  EXPECT_EQ(checkedId, FileId(checked));
  const ino_t scriptId = FileId(script);

  // Again with nothing changed: the script stays the same file, and its
  // backup is that file under a second name.
  ASSERT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  EXPECT_EQ(scriptId, FileId(script));
  EXPECT_EQ(scriptId, FileId(script + "_"));
  EXPECT_EQ(kEmpScript, p.Read(script + "_"));

  // A changed table: a new script, and the backup keeps the old bytes.
  emp->GetAttrAt(2)->SetPhysicalName("HIRED_ON");
  ASSERT_EQ(1, CZFileUtil::WriteAllTableSql(1, p.Folder(), list));
  EXPECT_NE(scriptId, FileId(script));
  EXPECT_EQ(kEmpScript, p.Read(script + "_"));
  EXPECT_NE(std::string::npos, p.Read(script).find("HIRED_ON"));
  EXPECT_EQ(files::List(p.Folder()),
            (std::vector<std::string>{"CreateAllTable.sql", "EMP.sql", "EMP.sql_", "_work"}));
}
