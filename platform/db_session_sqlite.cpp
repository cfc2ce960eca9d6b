// The SQLite session: the database file in process.
//
// Adaptations of the Oracle statements:
// - a size "(n BYTE)" or "(n CHAR)" loses its unit (SQLite keeps no lengths);
// - "alter table T add primary key (...)" rebuilds T in a savepoint as a
//   WITHOUT ROWID table with that key, whose columns then refuse NULL as in
//   Oracle (SQLite cannot add a key to a table);
// - a built INSERT is turned back into "?" placeholders with its values
//   ('' as NULL, as Oracle stores an empty text) and the statement prepared
//   for that text shape is reused, which is several times faster than
//   preparing every row; rows handed over without their text (Insert) are
//   bound to that statement directly;
// - USER_TABLES is a temporary view of the upper-cased names of the tables.
#include <sqlite3.h>

#include <map>
#include <optional>

#include "platform/cp932.h"
#include "platform/db_session.h"
#include "platform/oracle_statements.h"

namespace {

bool OnlyBlanks(const char* s) {
  for (; s && *s; ++s) {
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r' && *s != ';') return false;
  }
  return true;
}

class SqliteSession : public DbSession {
 public:
  explicit SqliteSession(sqlite3* db) : db_(db) {}
  ~SqliteSession() override {
    ClearCache();
    if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
  }

  bool Setup(std::string* reason, long* number) {
    sqlite3_busy_timeout(db_, 5000);
    if (!RunUtf8("CREATE TEMP VIEW USER_TABLES AS SELECT upper(name) AS TABLE_NAME "
                 "FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
      if (reason) *reason = ErrorText();
      if (number) *number = ErrorNumber();
      return false;
    }
    return true;
  }

  DbEngine Engine() const override { return DbEngine::kSqlite; }

  bool Execute(const std::string& sql) override {
    ClearError();
    std::string utf8;
    if (!ToEngineText(sql, utf8)) return false;
    if (auto insert = oracle_sql::ParseInsert(utf8)) return InsertRow(*insert);
    ClearCache();
    if (auto create = oracle_sql::ParseCreateTable(utf8)) return RunUtf8(CreateText(*create));
    if (auto key = oracle_sql::ParsePrimaryKey(utf8)) return RebuildWithKey(*key);
    return RunUtf8(utf8);
  }

  bool Query(const std::string& sql, DbRows& rows) override {
    ClearError();
    rows = DbRows();
    std::string utf8;
    if (!ToEngineText(sql, utf8)) return false;
    std::vector<std::vector<std::string>> raw;
    if (!QueryUtf8(utf8, raw, &rows.fieldCount)) return false;
    for (auto& r : raw) {
      std::vector<std::string> row;
      for (auto& cell : r) {
        std::string c;
        if (!cp932::FromUtf8(cell, c))
          return Fail(kDbErrorConversion, "データベースの値をシフトJISに変換できません。");
        row.push_back(c);
      }
      rows.rows.push_back(std::move(row));
    }
    return true;
  }

  bool Begin() override {
    ClearError();
    if (inTransaction_) return true;
    if (!RunUtf8("BEGIN")) return false;
    inTransaction_ = true;
    return true;
  }
  bool Commit() override { return End("COMMIT"); }
  bool Rollback() override { return End("ROLLBACK"); }
  bool InTransaction() const override { return inTransaction_; }

  // The rows bound to the statement of their shape, each value converted
  // on its own: the same bytes reach the engine as through the text.
  size_t Insert(const DbInsertRows& rows, size_t first) override {
    ClearError();
    const size_t count = rows.RowCount();
    if (first >= count) return count;
    std::optional<oracle_sql::Insert> shape = InsertShape(rows);
    if (!shape) return DbSession::Insert(rows, first);
    sqlite3_stmt* stmt = InsertStatement(*shape);
    if (!stmt) return first;
    std::vector<std::string>& values = shape->values;
    for (size_t r = first; r < count; ++r) {
      std::span<const std::string_view> row = rows.Row(r);
      for (size_t c = 0; c < row.size(); ++c) {
        if (!cp932::ToUtf8(row[c], values[c])) {
          FailConversion();
          return r;
        }
      }
      if (!RunInsert(stmt, values)) return r;
    }
    return count;
  }

 private:
  bool End(const char* sql) {
    ClearError();
    if (!inTransaction_) return true;
    bool ok = RunUtf8(sql);
    // A failed COMMIT may leave the transaction open; the engine says.
    inTransaction_ = !sqlite3_get_autocommit(db_);
    return ok;
  }

  bool EngineFail() {
    long number = sqlite3_extended_errcode(db_);
    std::string text = MessageText(sqlite3_errmsg(db_));
    // An error that ended the transaction (disk full, I/O) is seen here.
    if (inTransaction_ && sqlite3_get_autocommit(db_)) inTransaction_ = false;
    return Fail(number, text);
  }

  // Prepares exactly one statement.
  sqlite3_stmt* Prepare(const std::string& utf8) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &stmt, &tail) != SQLITE_OK) {
      EngineFail();
      return nullptr;
    }
    if (!stmt) {
      Fail(kDbErrorEmptyStatement, "実行する SQL 文が空です。");
      return nullptr;
    }
    if (!OnlyBlanks(tail)) {
      sqlite3_finalize(stmt);
      Fail(kDbErrorMultipleStatements, "一度に実行できる SQL 文は一つだけです。");
      return nullptr;
    }
    return stmt;
  }

  bool Step(sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return EngineFail();
    return true;
  }

  bool RunUtf8(const std::string& utf8) {
    sqlite3_stmt* stmt = Prepare(utf8);
    if (!stmt) return false;
    bool ok = Step(stmt);
    sqlite3_finalize(stmt);
    return ok;
  }

  bool QueryUtf8(const std::string& utf8, std::vector<std::vector<std::string>>& rows, int* fieldCount) {
    sqlite3_stmt* stmt = Prepare(utf8);
    if (!stmt) return false;
    int n = sqlite3_column_count(stmt);
    if (fieldCount) *fieldCount = n;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < n; ++i) {
        const unsigned char* t = sqlite3_column_text(stmt, i);
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "", t ? sqlite3_column_bytes(stmt, i) : 0);
      }
      rows.push_back(std::move(row));
    }
    bool ok = rc == SQLITE_DONE || EngineFail();
    sqlite3_finalize(stmt);
    return ok;
  }

  static std::string CreateText(const oracle_sql::CreateTable& create) {
    std::string sql = "create table " + create.table + " (";
    for (size_t i = 0; i < create.columns.size(); ++i) {
      const auto& c = create.columns[i];
      if (i) sql += ", ";
      sql += c.name + " " + c.type;
      if (!c.size.empty()) {
        sql += '(';
        sql += oracle_sql::SplitSizeUnit(c.size).number;
        sql += ')';
      }
      if (c.notNull) sql += " NOT NULL";
    }
    return sql + ")";
  }

  bool RebuildWithKey(const oracle_sql::PrimaryKey& key) {
    std::vector<std::vector<std::string>> info;
    if (!QueryUtf8("PRAGMA table_info(" + oracle_sql::QuoteIdentifier(key.table) + ")", info, nullptr)) return false;
    if (info.empty()) return Fail(SQLITE_ERROR, MessageText(("no such table: " + key.table).c_str()));
    auto isKey = [&](const std::string& name) {
      for (const auto& k : key.columns) {
        if (sqlite3_stricmp(k.c_str(), name.c_str()) == 0) return true;
      }
      return false;
    };
    for (const auto& k : key.columns) {
      bool found = false;
      for (const auto& row : info) found = found || sqlite3_stricmp(k.c_str(), row[1].c_str()) == 0;
      if (!found) return Fail(SQLITE_ERROR, MessageText(("no such column: " + k).c_str()));
    }
    const std::string temp = "\"orvane_key_rebuild\"";
    std::string create = "CREATE TABLE " + temp + " (";
    for (const auto& row : info) {  // cid, name, type, notnull, default, pk
      create += oracle_sql::QuoteIdentifier(row[1]) + " " + row[2];
      if (row[3] == "1" || isKey(row[1])) create += " NOT NULL";
      create += ", ";
    }
    create += "PRIMARY KEY (";
    for (size_t i = 0; i < key.columns.size(); ++i) {
      if (i) create += ',';
      create += oracle_sql::QuoteIdentifier(key.columns[i]);
    }
    create += ")) WITHOUT ROWID";
    const std::string table = oracle_sql::QuoteIdentifier(key.table);
    if (!RunUtf8("SAVEPOINT orvane_key")) return false;
    bool ok = RunUtf8(create) && RunUtf8("INSERT INTO " + temp + " SELECT * FROM " + table) &&
              RunUtf8("DROP TABLE " + table) && RunUtf8("ALTER TABLE " + temp + " RENAME TO " + table);
    if (ok) return RunUtf8("RELEASE orvane_key");
    long number = ErrorNumber();
    std::string text = ErrorText();
    sqlite3_exec(db_, "ROLLBACK TO orvane_key; RELEASE orvane_key", nullptr, nullptr, nullptr);
    return Fail(number, text);
  }

  // The prepared statement of an insert's text shape: its table, its
  // columns and one placeholder per value. Null on failure, with the error.
  sqlite3_stmt* InsertStatement(const oracle_sql::Insert& insert) {
    std::string& shape = shape_;
    shape.clear();
    shape += "INSERT INTO ";
    shape += insert.table;
    shape += " (";
    for (size_t i = 0; i < insert.columns.size(); ++i) {
      if (i) shape += ',';
      shape += insert.columns[i];
    }
    shape += ") VALUES (";
    for (size_t i = 0; i < insert.values.size(); ++i) shape += i ? ",?" : "?";
    shape += ')';
    auto found = cache_.find(shape);
    if (found != cache_.end()) return found->second;
    if (cache_.size() > 64) ClearCache();
    sqlite3_stmt* stmt = Prepare(shape);
    if (stmt) cache_.emplace(shape, stmt);
    return stmt;
  }

  // One row of UTF-8 values ('' as NULL) through the statement.
  bool RunInsert(sqlite3_stmt* stmt, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string& v = values[i];
      int col = static_cast<int>(i) + 1;
      if (v.empty()) {
        sqlite3_bind_null(stmt, col);
      } else {
        sqlite3_bind_text(stmt, col, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
      }
    }
    bool ok = Step(stmt);
    sqlite3_reset(stmt);
    return ok;
  }

  bool InsertRow(const oracle_sql::Insert& insert) {
    sqlite3_stmt* stmt = InsertStatement(insert);
    return stmt && RunInsert(stmt, insert.values);
  }

  void ClearCache() {
    for (auto& [shape, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
  }

  sqlite3* db_;
  bool inTransaction_ = false;
  std::map<std::string, sqlite3_stmt*> cache_;
  std::string shape_;  // kept to reuse its buffer
};

}  // namespace

std::unique_ptr<DbSession> OpenSqliteSession(const std::string& path, std::string* reason, long* number) {
  std::string utf8;
  if (!cp932::ToUtf8(path, utf8)) {
    if (reason) *reason = "データベースファイルの名前をファイル名に変換できません。";
    if (number) *number = kDbErrorConversion;
    return nullptr;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(utf8.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    if (reason) *reason = DbSession::MessageText(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (" + path + ")";
    if (number) *number = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  auto session = std::make_unique<SqliteSession>(db);
  if (!session->Setup(reason, number)) return nullptr;
  return session;
}
