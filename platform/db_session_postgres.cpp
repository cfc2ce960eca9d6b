// The PostgreSQL session (libpq) for a server with orafce.
//
// Every connection first sets standard_conforming_strings on and the search
// path "$user", public, oracle, pg_catalog, so that the Oracle type names
// resolve to orafce's types (its DATE keeps the time only when created
// under that path; with "oracle" first, a create would be refused).
//
// Adaptations of the Oracle statements, per column of a create:
//   NUMBER -> NUMERIC, FLOAT(p) -> FLOAT, LONG/CLOB/NCLOB -> TEXT,
//   RAW/LONG RAW/BLOB/BFILE -> BYTEA, BINARY_FLOAT -> REAL,
//   BINARY_DOUBLE -> DOUBLE PRECISION, XMLType -> XML;
//   a byte-sized VARCHAR2(n), VARCHAR(n) or CHAR(n) -> VARCHAR(n) / CHAR(n)
//   with CHECK (octet_length(convert_to(col, 'SJIS')) <= n), so that the
//   design's lengths hold in code page 932 bytes as the program counts them
//   (orafce's VARCHAR2 counts UTF-8 bytes, 3 for a kanji);
//   a size "(n CHAR)" -> NVARCHAR2(n), which counts characters.
// An INSERT sends its empty values as NULL, as Oracle stores an empty text.
// Inside a transaction a row goes as one query "SAVEPOINT r;<insert>;
// RELEASE SAVEPOINT r", so a failed row is undone alone at the cost of one
// round trip.
#include <libintl.h>
#include <libpq-fe.h>
#include <pg_config.h>

#include <cctype>

#include "platform/cp932.h"
#include "platform/db_session.h"
#include "platform/oracle_statements.h"

namespace {

std::string Upper(const std::string& s) { return cp932::ToUpperAscii(s); }

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string ColumnText(const oracle_sql::ColumnDef& c) {
  const std::string type = Upper(c.type);
  const oracle_sql::SizeUnit size = oracle_sql::SplitSizeUnit(c.size);
  const std::string sized = c.size.empty() ? std::string() : "(" + size.number + ")";
  std::string out = c.name + " ";
  if (type == "NUMBER") {
    out += "NUMERIC" + sized;
  } else if (type == "FLOAT") {
    out += "FLOAT";
  } else if (type == "LONG" || type == "CLOB" || type == "NCLOB") {
    out += "TEXT";
  } else if (type == "RAW" || type == "LONG RAW" || type == "BLOB" || type == "BFILE") {
    out += "BYTEA";
  } else if (type == "BINARY_FLOAT") {
    out += "REAL";
  } else if (type == "BINARY_DOUBLE") {
    out += "DOUBLE PRECISION";
  } else if (type == "XMLTYPE") {
    out += "XML";
  } else if ((type == "VARCHAR2" || type == "VARCHAR" || type == "CHAR") && AllDigits(size.number)) {
    if (size.unit == "CHAR") {
      out += "NVARCHAR2" + sized;
    } else {
      out += (type == "CHAR" ? "CHAR" : "VARCHAR") + sized;
      out += " CHECK (octet_length(convert_to(" + c.name + ", 'SJIS')) <= " + size.number + ")";
    }
  } else {
    out += c.type + sized;
  }
  if (c.notNull) out += " NOT NULL";
  return out;
}

std::string CreateText(const oracle_sql::CreateTable& create) {
  std::string sql = "create table " + create.table + " (";
  for (size_t i = 0; i < create.columns.size(); ++i) sql += (i ? ", " : "") + ColumnText(create.columns[i]);
  return sql + ")";
}

std::string InsertText(const oracle_sql::Insert& insert) {
  std::string sql = "INSERT INTO " + insert.table + " (";
  for (size_t i = 0; i < insert.columns.size(); ++i) sql += (i ? "," : "") + insert.columns[i];
  sql += ") VALUES (";
  for (size_t i = 0; i < insert.values.size(); ++i) {
    if (i) sql += ",";
    sql += insert.values[i].empty() ? "NULL" : oracle_sql::QuoteLiteral(insert.values[i]);
  }
  return sql + ")";
}

void IgnoreNotice(void*, const char*) {}

class PostgresSession : public DbSession {
 public:
  explicit PostgresSession(PGconn* conn) : conn_(conn) { PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr); }
  ~PostgresSession() override { PQfinish(conn_); }

  bool Setup() {
    return RunMany(
               "SET standard_conforming_strings = on;"
               "SET search_path = \"$user\", public, oracle, pg_catalog;"
               "SET client_min_messages = warning") &&
           RunMany(
               "CREATE TEMP VIEW USER_TABLES AS SELECT "
               "translate(tablename, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')::text "
               "AS TABLE_NAME FROM pg_catalog.pg_tables WHERE schemaname = current_schema()");
  }

  DbEngine Engine() const override { return DbEngine::kPostgres; }

  bool Execute(const std::string& sql) override {
    ClearError();
    std::string utf8;
    if (!ToEngineText(sql, utf8)) return false;
    if (auto insert = oracle_sql::ParseInsert(utf8)) {
      const std::string text = InsertText(*insert);
      if (!InTransaction()) return RunOne(text);
      // Built from the parsed parts, so the text holds one statement only.
      if (RunMany("SAVEPOINT r;" + text + ";RELEASE SAVEPOINT r")) return true;
      return UndoRow();
    }
    if (auto create = oracle_sql::ParseCreateTable(utf8)) utf8 = CreateText(*create);
    if (!InTransaction()) return RunOne(utf8);
    if (!RunMany("SAVEPOINT r")) return false;
    if (RunOne(utf8)) return RunMany("RELEASE SAVEPOINT r");
    return UndoRow();
  }

  bool Query(const std::string& sql, DbRows& rows) override {
    ClearError();
    rows = DbRows();
    std::string utf8;
    if (!ToEngineText(sql, utf8)) return false;
    PGresult* res = PQexecParams(conn_, utf8.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) return FailWith(res);
    rows.fieldCount = PQnfields(res);
    for (int r = 0; r < PQntuples(res); ++r) {
      std::vector<std::string> row;
      for (int f = 0; f < rows.fieldCount; ++f) {
        std::string cell;
        if (!cp932::FromUtf8(PQgetvalue(res, r, f), cell)) {
          PQclear(res);
          return Fail(kDbErrorConversion, "データベースの値をシフトJISに変換できません。");
        }
        row.push_back(cell);
      }
      rows.rows.push_back(std::move(row));
    }
    PQclear(res);
    return true;
  }

  bool Begin() override {
    ClearError();
    return InTransaction() || RunMany("BEGIN");
  }
  bool Commit() override {
    ClearError();
    return !InTransaction() || RunMany("COMMIT");
  }
  bool Rollback() override {
    ClearError();
    return !InTransaction() || RunMany("ROLLBACK");
  }
  bool InTransaction() const override { return PQtransactionStatus(conn_) != PQTRANS_IDLE &&
                                               PQtransactionStatus(conn_) != PQTRANS_UNKNOWN; }

 private:
  bool FailWith(PGresult* res) {
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    std::string text = MessageText(res ? PQresultErrorMessage(res) : PQerrorMessage(conn_));
    if (text.empty()) text = MessageText(PQerrorMessage(conn_));
    long number = state ? SqlStateNumber(state) : kDbErrorConnectionLost;
    PQclear(res);
    return Fail(number, text);
  }

  static bool Succeeded(PGresult* res) {
    ExecStatusType st = PQresultStatus(res);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
  }

  // One statement through the extended protocol, which refuses a text with
  // more than one.
  bool RunOne(const std::string& utf8) {
    PGresult* res = PQexecParams(conn_, utf8.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (!Succeeded(res)) return FailWith(res);
    PQclear(res);
    return true;
  }

  // Texts of the program's own making only.
  bool RunMany(const std::string& utf8) {
    PGresult* res = PQexec(conn_, utf8.c_str());
    if (!Succeeded(res)) return FailWith(res);
    PQclear(res);
    return true;
  }

  // After a failed statement inside the transaction: undo it alone and keep
  // its error.
  bool UndoRow() {
    long number = ErrorNumber();
    std::string text = ErrorText();
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
      PGresult* res = PQexec(conn_, "ROLLBACK TO SAVEPOINT r;RELEASE SAVEPOINT r");
      PQclear(res);
    }
    return Fail(number, text);
  }

  PGconn* conn_;
};

}  // namespace

std::unique_ptr<DbSession> OpenPostgresSession(const DbConnectParams& params, std::string* reason, long* number) {
  auto fail = [&](const std::string& why, long n) -> std::unique_ptr<DbSession> {
    if (reason) *reason = why;
    if (number) *number = n;
    return nullptr;
  };
  std::string uri, user, password;
  if (!cp932::ToUtf8(params.host, uri) || !cp932::ToUtf8(params.user, user) ||
      !cp932::ToUtf8(params.password, password))
    return fail("接続先、ユーザまたはパスワードにシフトJISとして正しくない文字があります。", kDbErrorConversion);
  std::vector<const char*> keys = {"dbname", "client_encoding", "connect_timeout", "application_name"};
  std::vector<const char*> values = {uri.c_str(), "UTF8", "10", "orvane"};
  if (!user.empty()) {
    keys.push_back("user");
    values.push_back(user.c_str());
  }
  if (!password.empty()) {
    keys.push_back("password");
    values.push_back(password.c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // libpq's own messages are read as UTF-8 (MessageText), whatever the
  // locale's character type: they are asked for in UTF-8.
  static const bool utf8Messages = bind_textdomain_codeset("libpq5-" PG_MAJORVERSION, "UTF-8") != nullptr;
  (void)utf8Messages;
  PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
  if (!conn) return fail("PostgreSQL への接続を用意できません。", kDbErrorConnectionLost);
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string why = DbSession::MessageText(PQerrorMessage(conn));
    PQfinish(conn);
    return fail(why, kDbErrorConnectionLost);
  }
  auto session = std::make_unique<PostgresSession>(conn);
  if (!session->Setup()) return fail(session->ErrorText(), session->ErrorNumber());
  return session;
}
