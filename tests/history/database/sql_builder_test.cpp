// The statement texts, byte for byte, and the checks that keep names and
// sizes from changing a statement.
#include "history/database/sql_builder.h"

#include <gtest/gtest.h>

#include "history/database/db_control.h"
#include "tests/history/database/db_fixture.h"

namespace {

// The last two arguments to AddColumn act as the not-null and key marks: ID with 1, 1 gets Not
// Null and a place in the key, NAME with neither gets no clause.
TEST(SqlBuilder, CreateAndKeyFromATableDefinition) {
  dbtest::Tables tables;
  CZVRKTable* emp = tables.Add("EMP");
  fixture::AddColumn(*emp, "ID", "番号", "NUMBER", "10", 1, 1);
  fixture::AddColumn(*emp, "NAME", "名前", "VARCHAR2", "20");
  CZSqlBuilder b;
  EXPECT_EQ(b.MakeCreateFromTable(1, emp), "create table EMP (ID \tNUMBER(10) Not Null \t, \nNAME \tVARCHAR2(20) \t) ");
  // SEQ joins after the create text was checked, so only the key statement sees it. Key columns
  // follow the order they were added in.
  fixture::AddColumn(*emp, "SEQ", "枝番", "NUMBER", "4", 0, 1);
  EXPECT_EQ(b.MakePrimaryKeyFromTable(emp), "alter table EMP add primary key ( \nID,\nSEQ\n)");

  CZVRKTable* t = tables.Add("T");
  // An empty size leaves the parentheses off the type, and a table without key columns gives an
  // empty text instead of a key with an empty list.
  fixture::AddColumn(*t, "A", "a", "DATE", "");
  EXPECT_EQ(b.MakeCreateFromTable(1, t), "create table T (A \tDATE \t) ");
  EXPECT_EQ(b.MakePrimaryKeyFromTable(t), "");
}

TEST(SqlBuilder, InsertQuotesValuesAndTheExistenceQueryQuotesTheName) {
  CZSqlBuilder b;
  b.SetTableName("T");
  // A table name alone makes no insert; columns and values have to be added first.
  EXPECT_EQ(b.MakeInsert(), "");
  b.AddColumnName("A");
  b.AddColumnName("B");
  // The quote inside a value is doubled, so it cannot end the literal, and an empty value still
  // takes its place as ''.
  b.AddValue("O'Brien");
  b.AddValue("");
  EXPECT_EQ(b.MakeInsert(), "Insert Into T (A,B) values ('O''Brien','')");
  EXPECT_EQ(b.MakeDeleteAll(), "Delete from T");
  EXPECT_EQ(b.MakeDropTable(), "drop table T");
  // In this query the name stands inside a string literal, so its quote is doubled as in a value.
  b.SetTableName("O'X");
  EXPECT_EQ(b.MakeTableExistsQuery(), "Select Count(*) from USER_TABLES WHERE TABLE_NAME = 'O''X'");
  b.SetTableName("");
  EXPECT_EQ(b.MakeInsert(), "");
  EXPECT_EQ(b.MakeDropTable(), "");
  EXPECT_EQ(b.MakeDeleteAll(), "");
  EXPECT_EQ(b.MakeCreateTable(), "");
}

TEST(SqlBuilder, IdentifiersAndSizes) {
  struct Case {
    const char* text;
    bool identifier;
    bool size;
  };
  // In code page 932 the second byte of 表 and ソ is 0x5C, the backslash, so a check that looked at
  // single bytes would turn these names away.
  const Case cases[] = {
      {"EMP", true, false},        {"emp_2$#", true, false},   {"表T", true, false},
      {"ソ名", true, false},       {"ｶﾅ", true, false},        {"2EMP", false, false},
      {"_A", false, false},        {"A B", false, false},      {"X; drop table Y", false, false},
      {"A\"B", false, false},      {"", false, false},         {"10", false, true},
      {"10,2", false, true},       {"20 BYTE", false, true},   {"10 char", false, true},
      {"10,", false, false},       {"10 BYTES", false, false}, {"10) ; drop table Y --", false, false},
      {"\x95", false, false},  // a lead byte without its trail byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsIdentifier(c.text), c.identifier) << c.text;
    EXPECT_EQ(IsSizeText(c.text), c.size) << c.text;
  }
}

// The existence test reads the count as atol does.
class CannedSession : public DbSession {
 public:
  explicit CannedSession(std::string value) : value_(std::move(value)) {}
  DbEngine Engine() const override { return DbEngine::kSqlite; }
  bool Execute(const std::string&) override { return true; }
  bool Query(const std::string& sql, DbRows& rows) override {
    last_ = sql;
    rows.fieldCount = 1;
    rows.rows = {{value_}};
    return true;
  }
  bool Begin() override { return true; }
  bool Commit() override { return true; }
  bool Rollback() override { return true; }
  bool InTransaction() const override { return false; }
  // Static because the factory hands each session over as a unique_ptr: the test keeps no session
  // to ask, and reads the last statement here.
  static std::string last_;

 private:
  std::string value_;
};
std::string CannedSession::last_;

TEST(TableExistence, FieldTextIsReadAsANumberAndTheNameUpperCased) {
  // The result is a yes or no, not the count: "12" gives 1. "A1" has no leading digits, so it
  // reads as 0, as empty text does.
  const std::pair<const char*, int> cases[] = {{"12", 1}, {"1", 1}, {"0", 0}, {"A1", 0}, {"", 0}};
  for (const auto& [text, expected] : cases) {
    CZDBControl db;
    CZDBConnectionInfo info;
    info.SetKind(kDBKindOracle);
    db.SetDBInfo(info);
    std::string value = text;
    db.SetSessionFactory([value](const DbConnectParams&, std::string*, long*) {
      return std::make_unique<CannedSession>(value);
    });
    EXPECT_EQ(db.IsTableInDB("表emp"), expected) << text;
    EXPECT_EQ(CannedSession::last_, "Select Count(*) from USER_TABLES WHERE TABLE_NAME = '表EMP'");
  }
}

TEST(Query, MovesAndFieldsStayInsideTheRows) {
  CZDBControl db;
  CZDBConnectionInfo info;
  info.SetKind(kDBKindOracle);
  db.SetDBInfo(info);
  db.SetSessionFactory(
      [](const DbConnectParams&, std::string*, long*) { return std::make_unique<CannedSession>("7"); });
  ASSERT_EQ(db.OpenQuery("Select 7"), 1);
  EXPECT_EQ(db.GetFieldValue(0), "7");
  EXPECT_EQ(db.GetFieldValue(1), "");  // index equal to the field count
  // The canned result has one row, so this move has nowhere to land and sets the error number and
  // text.
  EXPECT_EQ(db.Move(2), 0);
  EXPECT_EQ(db.GetErrorNumber(), 99998);
  EXPECT_EQ(db.GetErrorText(), "データの移動はできませんでした。");
  // The canned session accepts every statement, so this 0 comes from the control itself turning
  // blank text away.
  EXPECT_EQ(db.ExecuteSQL("  "), 0);
  EXPECT_EQ(db.GetErrorNumber(), -1);
}

}  // namespace
