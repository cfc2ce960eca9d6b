// The database layer on both engines: tables made from definitions, keys,
// errors of failed inserts, texts in code page 932, refused names, and the
// transaction that keeps an old table when its replacement fails.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/db_session.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/history/database/db_fixture.h"

using dbtest::Database;
using dbtest::Engine;
using dbtest::EngineTest;
using dbtest::Tables;

namespace {

long ExpectedDuplicateKey(Engine e) { return e == Engine::kSqlite ? 1555 : 23505; }
long ExpectedNullKey(Engine e) { return e == Engine::kSqlite ? 1299 : 23502; }

}  // namespace

TEST_P(EngineTest, TableCreatedWithItsKeyIsFoundWhateverTheCaseOfTheName) {
  ScriptedPrompts prompts;
  Tables tables;
  ASSERT_EQ(Db().Ctrl().CreateTable(tables.AddEmp()), 1) << prompts.LastText();
  EXPECT_EQ(prompts.LastText(), "テーブル(EMP)を生成しました。\n");
  EXPECT_EQ(Db().Exists("EMP"), 1);
  EXPECT_EQ(Db().Exists("emp"), 1);
  EXPECT_EQ(Db().Exists("X"), 0);
}

TEST_P(EngineTest, DuplicateAndNullKeysFailWithTheEnginesNumberAndText) {
  ScriptedPrompts prompts;
  Tables tables;
  ASSERT_EQ(Db().Ctrl().CreateTable(tables.AddEmp()), 1);
  CZDataListDBCtrl& c = Db().Ctrl();
  c.Startup();
  ASSERT_EQ(c.ExecuteSQL("Insert Into EMP (ID,SEQ,NAME) values ('1','1','a')"), 1) << c.GetErrorText();
  EXPECT_EQ(c.ExecuteSQL("Insert Into EMP (ID,SEQ,NAME) values ('1','1','b')"), 0);
  EXPECT_EQ(c.GetErrorNumber(), ExpectedDuplicateKey(GetParam()));
  EXPECT_FALSE(c.GetErrorText().empty());
  // SEQ has no Not Null of its own; being a key column it refuses NULL.
  EXPECT_EQ(c.ExecuteSQL("Insert Into EMP (ID,SEQ,NAME) values ('2','','c')"), 0);
  EXPECT_EQ(c.GetErrorNumber(), ExpectedNullKey(GetParam()));
  EXPECT_NE(cp932::ToUpperAscii(c.GetErrorText()).find("SEQ"), std::string::npos) << c.GetErrorText();
  c.Close();
  c.Shutdown();
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP"), "1");
}

TEST_P(EngineTest, JapaneseNamesAndQuotedValuesRoundTrip) {
  ScriptedPrompts prompts;
  Tables tables;
  CZVRKTable* t = tables.Add("表T");
  fixture::AddColumn(*t, "ソ名", "名", "VARCHAR2", "40");
  ASSERT_EQ(Db().Ctrl().CreateTable(t), 1) << prompts.LastText();
  EXPECT_EQ(Db().Exists("表T"), 1);
  ASSERT_TRUE(Db().Exec("Insert Into 表T (ソ名) values ('O''Brien表')"));
  EXPECT_EQ(Db().Scalar("Select ソ名 from 表T"), "O'Brien表");
}

TEST_P(EngineTest, EmptyValueIsStoredAsNull) {
  ScriptedPrompts prompts;
  Tables tables;
  ASSERT_EQ(Db().Ctrl().CreateTable(tables.AddEmp()), 1);
  ASSERT_TRUE(Db().Exec("Insert Into EMP (ID,SEQ,NAME) values ('1','1','')"));
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP where NAME is null"), "1");
}

TEST_P(EngineTest, NamesAndSizesThatWouldChangeTheStatementAreRefused) {
  ScriptedPrompts prompts;
  Tables tables;
  ASSERT_EQ(Db().Ctrl().CreateTable(tables.AddEmp("Y")), 1);
  CZVRKTable* badName = tables.Add("X; drop table Y");
  fixture::AddColumn(*badName, "A", "a", "NUMBER", "1");
  CZVRKTable* badSize = tables.Add("Z");
  fixture::AddColumn(*badSize, "A", "a", "VARCHAR2", "10) ; drop table Y --");
  CZVRKTable* badColumn = tables.Add("W");
  fixture::AddColumn(*badColumn, "A int); drop table Y; --", "a", "NUMBER", "1");

  for (CZVRKTable* t : {badName, badSize, badColumn}) {
    prompts.Clear();
    EXPECT_EQ(Db().Ctrl().CreateTable(t), 0);
    EXPECT_EQ(prompts.LastText(), "テーブル(" + t->GetPhysicalName() +
                                      ")の名称またはサイズに使用できない文字が含まれているため、実行できません。");
  }
  EXPECT_EQ(Db().Ctrl().DropTable(badName), 0);
  EXPECT_EQ(Db().Ctrl().DeleteTableData(badName), 0);
  prompts.Clear();
  Db().Ctrl().DropTables(std::vector<CZVRKTable*>{badName});
  EXPECT_EQ(prompts.LastText(), "削除されたテーブルはありません。\n以下の 1件 テーブルの削除はできませんでした。\n"
                                "X; drop table Y [ 名称エラー ] \n");
  EXPECT_EQ(Db().Exists("Y"), 1);
}

TEST_P(EngineTest, FailedKeyStepKeepsTheOldTableAndItsRows) {
  ScriptedPrompts prompts;
  Tables tables;
  CZVRKTable* emp = tables.AddEmp();
  ASSERT_EQ(Db().Ctrl().CreateTable(emp), 1);
  ASSERT_TRUE(Db().Exec("Insert Into EMP (ID,SEQ,NAME) values ('1','1','a')"));
  ASSERT_TRUE(Db().Exec("Insert Into EMP (ID,SEQ,NAME) values ('2','1','b')"));
  dbtest::InterposeSession(Db().Ctrl(), "alter table", nullptr);
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kYes);  // replace the table with its 2 rows
  EXPECT_EQ(Db().Ctrl().CreateTable(emp), 0);
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{"テーブル(EMP)には 2件 のデータがあります。\n削除して作り直しますか？",
                                      "テーブル(EMP)の生成に失敗しました。\ninjected failure"}));
  // Enter keeps the rows.
  EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kNo);
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP"), "2");
}

TEST_P(EngineTest, TableWithRowsIsKeptWhenTheUserSaysNo) {
  ScriptedPrompts prompts;
  Tables tables;
  CZVRKTable* emp = tables.AddEmp();
  ASSERT_EQ(Db().Ctrl().CreateTable(emp), 1);
  ASSERT_TRUE(Db().Exec("Insert Into EMP (ID,SEQ,NAME) values ('1','1','a')"));
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(Db().Ctrl().CreateTable(emp), 0);
  EXPECT_EQ(prompts.LastText(), "テーブル(EMP)の生成を中止しました。\n");
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP"), "1");
  // An empty table is replaced without a question.
  ASSERT_TRUE(Db().Exec("Delete from EMP"));
  prompts.Clear();
  EXPECT_EQ(Db().Ctrl().CreateTable(emp), 1);
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_P(EngineTest, WrongPasswordFailsTheOpenAndSendsNothing) {
  ScriptedPrompts prompts;
  Tables tables;
  CZDBConnectionInfo info = Db().Info();
  if (GetParam() == Engine::kPostgres) {
    // The test role's own password has a blank and a quote in it.
    ASSERT_NE(info.GetPassword().find(' '), std::string::npos);
    ASSERT_NE(info.GetPassword().find('\''), std::string::npos);
    info.SetPassword(info.GetPassword() + "x");
  } else {
    info.SetHostString("ORCL");  // an Oracle connect identifier of an older project
  }
  CZDataListDBCtrl wrong;
  wrong.SetBaseFolder(Db().Folder());
  wrong.SetDBInfo(info);
  EXPECT_EQ(wrong.CreateTable(tables.AddEmp()), 0);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  const std::string text = prompts.LastText();
  EXPECT_EQ(text.rfind("データベースのオープンに失敗しました。\n", 0), 0u) << text;
  EXPECT_GT(text.size(), std::string("データベースのオープンに失敗しました。\n").size());
  if (!info.GetPassword().empty()) {
    EXPECT_EQ(text.find(info.GetPassword()), std::string::npos);
  }
  EXPECT_EQ(Db().Exists("EMP"), 0);
  EXPECT_FALSE(files::Exists(Db().Folder() + "/ORCL"));
}

TEST(DatabaseKind, OnlyKindOneReachesTheDatabase) {
  ScriptedPrompts prompts;
  testsupport::TempFolder folder;
  CZDataListDBCtrl db;
  EXPECT_EQ(db.Open(), 0);
  EXPECT_EQ(db.GetFieldCount(), -1);
  CZDBConnectionInfo info;
  info.SetKind(2);
  info.SetHostString("x.db");
  db.SetBaseFolder(folder.Path());
  db.SetDBInfo(info);
  EXPECT_EQ(db.Open(), 0);
  EXPECT_EQ(db.GetOracleDBInfo().GetHostString(), "");  // the connection keeps its record
  Tables tables;
  EXPECT_EQ(db.CreateTable(tables.AddEmp()), 0);
  EXPECT_EQ(prompts.LastText(), "データベースのオープンに失敗しました。");
  EXPECT_FALSE(files::Exists(folder / "x.db"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, testing::Values(Engine::kSqlite, Engine::kPostgres),
                         dbtest::EngineName);

// Lengths are those of the design in code page 932 bytes.
class PostgresLengthTest : public EngineTest {};

TEST_P(PostgresLengthTest, ByteLengthsCountCodePage932AndCharLengthsCharacters) {
  ScriptedPrompts prompts;
  Tables tables;
  CZVRKTable* t = tables.Add("LEN");
  fixture::AddColumn(*t, "B", "b", "VARCHAR2", "20");
  fixture::AddColumn(*t, "C", "c", "VARCHAR2", "10 CHAR");
  fixture::AddColumn(*t, "F", "f", "CHAR", "20 BYTE");
  ASSERT_EQ(Db().Ctrl().CreateTable(t), 1) << prompts.LastText();
  const std::string ten = "一二三四五六七八九十";
  CZDataListDBCtrl& c = Db().Ctrl();
  c.Startup();
  EXPECT_EQ(c.ExecuteSQL("Insert Into LEN (B,C,F) values ('" + ten + "','" + ten + "','" + ten + "')"), 1)
      << c.GetErrorText();
  EXPECT_EQ(c.ExecuteSQL("Insert Into LEN (B) values ('" + ten + "壱')"), 0);
  EXPECT_EQ(c.GetErrorNumber(), 23514);
  EXPECT_NE(c.GetErrorText().find("check"), std::string::npos) << c.GetErrorText();
  EXPECT_EQ(c.ExecuteSQL("Insert Into LEN (C) values ('" + ten + "壱')"), 0);
  EXPECT_NE(c.GetErrorNumber(), 0);
  c.Close();
  c.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresLengthTest, testing::Values(Engine::kPostgres), dbtest::EngineName);
