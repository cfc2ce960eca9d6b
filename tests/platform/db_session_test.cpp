// What a host string opens, how engine errors are numbered, how the
// program's Oracle statements are read back, and the SQLite session's own
// adaptations.
#include "platform/db_session.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/oracle_statements.h"
#include "tests/test_support.h"

namespace {

TEST(HostString, NamesTheEngine) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(files::WriteFileAtomic(folder / "existing", ""));
  struct Case {
    const char* host;
    DbEngine engine;
  };
  const Case cases[] = {
      {"data.db", DbEngine::kSqlite},
      {"sub/data.SQLITE", DbEngine::kSqlite},
      {"/tmp/x.sqlite3", DbEngine::kSqlite},
      {"existing", DbEngine::kSqlite},
      {"postgresql:///orv?host=/tmp/s", DbEngine::kPostgres},
      {"postgres://localhost:5433/orv", DbEngine::kPostgres},
      {"postgresql://alice@localhost/orv", DbEngine::kNone},
      {"postgresql://alice:secret@localhost/orv", DbEngine::kNone},
      {"postgresql://localhost/orv?password=x", DbEngine::kNone},
      {"postgresql://localhost/orv?sslmode=disable&user=bob", DbEngine::kNone},
      {"ORCL", DbEngine::kNone},
      {"", DbEngine::kNone},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_EQ(ClassifyHostString(c.host, folder.Path(), &reason), c.engine) << c.host;
    EXPECT_EQ(reason.empty(), c.engine != DbEngine::kNone) << c.host;
  }
}

TEST(HostString, AnOracleIdentifierOpensNothingAndMakesNoFile) {
  testsupport::TempFolder folder;
  std::string reason;
  long number = 0;
  EXPECT_EQ(OpenDbSession({"ORCL", "scott", "tiger", folder.Path()}, &reason, &number), nullptr);
  EXPECT_NE(reason.find("postgresql://"), std::string::npos) << reason;
  EXPECT_NE(reason.find(".db"), std::string::npos) << reason;
  EXPECT_EQ(reason.find("tiger"), std::string::npos);
  EXPECT_TRUE(files::List(folder.Path()).empty());
}

TEST(SqlState, NumbersAsDocumented) {
  EXPECT_EQ(SqlStateNumber("23505"), 23505);
  EXPECT_EQ(SqlStateNumber("23502"), 23502);
  EXPECT_EQ(SqlStateNumber("22023"), 22023);
  EXPECT_EQ(SqlStateNumber("42P01"), 6944177);
  EXPECT_EQ(SqlStateNumber(""), 8006);
}

TEST(OracleStatements, ReadsTheProgramsShapes) {
  auto create = oracle_sql::ParseCreateTable(
      "create table EMP (ID \tNUMBER(10) Not Null \t, \nRAWS \tLONG RAW \t, \nNAME \tVARCHAR2(20 BYTE) \t) ");
  ASSERT_TRUE(create);
  EXPECT_EQ(create->table, "EMP");
  ASSERT_EQ(create->columns.size(), 3u);
  EXPECT_EQ(create->columns[0].type, "NUMBER");
  EXPECT_EQ(create->columns[0].size, "10");
  EXPECT_TRUE(create->columns[0].notNull);
  EXPECT_EQ(create->columns[1].type, "LONG RAW");
  EXPECT_EQ(create->columns[1].size, "");
  EXPECT_EQ(oracle_sql::SplitSizeUnit(create->columns[2].size).unit, "BYTE");

  auto key = oracle_sql::ParsePrimaryKey("alter table EMP add primary key ( \nID,\nSEQ\n)");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->columns, (std::vector<std::string>{"ID", "SEQ"}));

  auto insert = oracle_sql::ParseInsert("Insert Into T (A,B) values ('O''Brien','')");
  ASSERT_TRUE(insert);
  EXPECT_EQ(insert->values, (std::vector<std::string>{"O'Brien", ""}));

  // Anything else is left to the engine as it is.
  EXPECT_FALSE(oracle_sql::ParseInsert("Insert Into T (A) values ('a'); drop table T"));
  EXPECT_FALSE(oracle_sql::ParseInsert("Insert Into T (A) values (1)"));
  EXPECT_FALSE(oracle_sql::ParseCreateTable("create table T (A \tVARCHAR2(10) ; drop table Y -- ) \t) "));
}

class SqliteSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    long number = 0;
    session_ = OpenSqliteSession(folder_ / "s.db", &reason, &number);
    ASSERT_NE(session_, nullptr) << reason;
  }
  std::string Scalar(const std::string& sql) {
    DbRows rows;
    if (!session_->Query(sql, rows) || rows.rows.empty()) return "?";
    return rows.rows[0][0];
  }
  testsupport::TempFolder folder_;
  std::unique_ptr<DbSession> session_;
};

TEST_F(SqliteSessionTest, AddingAKeyKeepsTheRowsAndRefusesNullKeys) {
  ASSERT_TRUE(session_->Execute("create table T (A \tNUMBER(4) \t, \nB \tVARCHAR2(10 CHAR) \t) "))
      << session_->ErrorText();
  ASSERT_TRUE(session_->Execute("Insert Into T (A,B) values ('1','x')"));
  ASSERT_TRUE(session_->Execute("alter table T add primary key ( \nA\n)")) << session_->ErrorText();
  EXPECT_EQ(Scalar("Select B from T"), "x");
  EXPECT_FALSE(session_->Execute("Insert Into T (A,B) values ('','y')"));
  EXPECT_EQ(session_->ErrorNumber(), 1299);
  EXPECT_FALSE(session_->Execute("Insert Into T (A,B) values ('1','z')"));
  EXPECT_EQ(session_->ErrorNumber(), 1555);
  // A key on a column the table lacks fails and leaves the table alone.
  EXPECT_FALSE(session_->Execute("alter table T add primary key ( \nC\n)"));
  EXPECT_EQ(Scalar("Select Count(*) from T"), "1");
}

TEST_F(SqliteSessionTest, OneStatementAtATimeAndOnlyConvertibleText) {
  ASSERT_TRUE(session_->Execute("create table Y (A \tNUMBER \t) "));
  EXPECT_FALSE(session_->Execute("Delete from Y; drop table Y"));
  EXPECT_EQ(session_->ErrorNumber(), kDbErrorMultipleStatements);
  EXPECT_FALSE(session_->Execute(std::string("Insert Into Y (A) values ('\x85\x40')")));  // not CP932
  EXPECT_EQ(session_->ErrorNumber(), kDbErrorConversion);
  EXPECT_FALSE(session_->Execute(""));
  EXPECT_EQ(session_->ErrorNumber(), kDbErrorEmptyStatement);
  EXPECT_EQ(Scalar("Select Count(*) from USER_TABLES WHERE TABLE_NAME = 'Y'"), "1");
}

TEST_F(SqliteSessionTest, FailedRowInsideATransactionIsUndoneAlone) {
  ASSERT_TRUE(session_->Execute("create table T (A \tNUMBER Not Null \t) "));
  ASSERT_TRUE(session_->Begin());
  EXPECT_TRUE(session_->Execute("Insert Into T (A) values ('1')"));
  EXPECT_FALSE(session_->Execute("Insert Into T (A) values ('')"));
  EXPECT_TRUE(session_->Execute("Insert Into T (A) values ('2')"));
  ASSERT_TRUE(session_->Commit());
  EXPECT_EQ(Scalar("Select Count(*) from T"), "2");
}

}  // namespace
