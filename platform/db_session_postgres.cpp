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
//
// Rows handed over together (Insert) inside a transaction go in libpq's
// pipeline mode, bound to a prepared insert of their shape, each between
// "SAVEPOINT r" and "RELEASE SAVEPOINT r", with one sync for a whole
// batch: one round trip per batch instead of one per row, and no statement
// text to parse per row. The server skips everything after a failed
// statement up to the sync; the failed row is then rolled back to its
// savepoint, which keeps the rows before it, and run once more as its own
// statement, so that it fails (or goes in) with exactly the message of a
// row sent alone (a bound value fails with other words than a literal).
// The rows after it go in the next batch.
//
// A connection that breaks (the server stopped or went away) ends the
// session: the error of the call that met it names what ended the
// connection, and every later call fails at once with it instead of
// reaching libpq, which may still be in pipeline mode with the rest of a
// batch queued and would refuse each call with words about that.
#include <libintl.h>
#include <libpq-fe.h>
#include <pg_config.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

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

// "INSERT INTO T (A,B) VALUES (", the values still to follow.
std::string InsertHead(const oracle_sql::Insert& insert) {
  std::string sql = "INSERT INTO " + insert.table + " (";
  for (size_t i = 0; i < insert.columns.size(); ++i) sql += (i ? "," : "") + insert.columns[i];
  return sql + ") VALUES (";
}

std::string InsertText(const oracle_sql::Insert& insert) {
  std::string sql = InsertHead(insert);
  for (size_t i = 0; i < insert.values.size(); ++i) {
    if (i) sql += ",";
    sql += insert.values[i].empty() ? "NULL" : oracle_sql::QuoteLiteral(insert.values[i]);
  }
  return sql + ")";
}

void IgnoreNotice(void*, const char*) {}

// Rows per pipeline sync: a first batch small enough that a failure near
// the start wastes little, doubled after each batch that went in whole.
constexpr size_t kFirstBatch = 16;
constexpr size_t kMaxBatch = 1024;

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
    if (ConnectionLost()) return FailLost();
    std::string utf8;
    if (!ToEngineText(sql, utf8)) return false;
    if (auto insert = oracle_sql::ParseInsert(utf8)) {
      const std::string text = InsertText(*insert);
      return InTransaction() ? InsertOne(text) : RunOne(text);
    }
    if (auto create = oracle_sql::ParseCreateTable(utf8)) utf8 = CreateText(*create);
    if (!InTransaction()) return RunOne(utf8);
    if (!RunMany("SAVEPOINT r")) return false;
    if (RunOne(utf8)) return RunMany("RELEASE SAVEPOINT r");
    return UndoRow();
  }

  size_t Insert(const DbInsertRows& rows, size_t first) override {
    ClearError();
    const size_t count = rows.RowCount();
    if (first >= count) return count;
    if (ConnectionLost()) {
      FailLost();
      return first;
    }
    std::optional<oracle_sql::Insert> shape;
    if (InTransaction()) shape = InsertShape(rows);
    // Outside a transaction every row commits on its own; a shape the
    // server cannot prepare gets each row's own error through Execute.
    const std::string* statement = shape ? PreparedInsert(*shape) : nullptr;
    if (!statement) return DbSession::Insert(rows, first);
    const size_t width = rows.columns.size();
    std::vector<std::string> values;  // UTF-8, row after row
    size_t next = first;
    size_t batch = kFirstBatch;
    while (next < count) {
      // The batch ends before a row whose values do not convert.
      values.clear();
      size_t taken = 0;
      bool convertible = true;
      while (convertible && next + taken < count && taken < batch) {
        for (std::string_view v : rows.Row(next + taken)) {
          convertible = cp932::ToUtf8(v, values.emplace_back());
          if (!convertible) break;
        }
        if (convertible) ++taken;
      }
      values.resize(taken * width);
      const size_t failed = taken ? RunPipelined(*statement, values, width, taken) : 0;
      if (failed < taken) {
        const size_t row = next + failed;
        if (ConnectionLost()) return row;
        UndoRow();
        // The row once more as its own statement: what it does and the
        // message it gives are then exactly those of a row sent alone.
        for (size_t c = 0; c < width; ++c) shape->values[c] = values[failed * width + c];
        if (!InsertOne(InsertText(*shape))) return row;
        next = row + 1;
        batch = kFirstBatch;
        continue;
      }
      next += taken;
      if (!convertible) {
        FailConversion();
        return next;
      }
      batch = std::min(batch * 2, kMaxBatch);
    }
    return count;
  }

  bool Query(const std::string& sql, DbRows& rows) override {
    ClearError();
    rows = DbRows();
    if (ConnectionLost()) return FailLost();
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
    if (ConnectionLost()) return FailLost();
    return InTransaction() || RunMany("BEGIN");
  }
  // A transaction on a lost connection is gone with it: neither its commit
  // nor its rollback succeeds.
  bool Commit() override {
    ClearError();
    if (ConnectionLost()) return FailLost();
    return !InTransaction() || RunMany("COMMIT");
  }
  bool Rollback() override {
    ClearError();
    if (ConnectionLost()) return FailLost();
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
    Fail(number, text);
    NoteBrokenConnection();
    return false;
  }

  // Marks the session lost once libpq has seen the connection break.
  void NoteBrokenConnection() {
    if (PQstatus(conn_) == CONNECTION_BAD) MarkLost();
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

  // One insert inside the transaction, undone alone when it fails. The
  // text is built from parsed parts, so it holds one statement only.
  bool InsertOne(const std::string& text) {
    return RunMany("SAVEPOINT r;" + text + ";RELEASE SAVEPOINT r") || UndoRow();
  }

  // The name of the prepared insert of the shape ("$n" for each value),
  // prepared with the savepoint statements at its first use; null when the
  // server refuses it. Preparing runs in a savepoint of its own, as a
  // refusal would end the transaction.
  const std::string* PreparedInsert(const oracle_sql::Insert& shape) {
    std::string sql = InsertHead(shape);
    for (size_t i = 0; i < shape.values.size(); ++i) sql += (i ? ",$" : "$") + std::to_string(i + 1);
    sql += ")";
    auto found = prepared_.find(sql);
    if (found != prepared_.end()) return &found->second;
    const std::string name = "orvane_insert_" + std::to_string(prepared_.size() + 1);
    auto prepare = [&](const char* statement, const std::string& text) {
      PGresult* res = PQprepare(conn_, statement, text.c_str(), 0, nullptr);
      const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
      PQclear(res);
      return ok;
    };
    PQclear(PQexec(conn_, "SAVEPOINT r"));
    bool ok = prepare(name.c_str(), sql);
    if (ok && prepared_.empty()) {
      ok = prepare(kSavepoint, "SAVEPOINT r") && prepare(kRelease, "RELEASE SAVEPOINT r");
    }
    PQclear(PQexec(conn_, ok ? "RELEASE SAVEPOINT r" : "ROLLBACK TO SAVEPOINT r;RELEASE SAVEPOINT r"));
    if (!ok) return nullptr;
    return &prepared_.emplace(sql, name).first->second;
  }

  // The rows of UTF-8 values ("" as NULL), each between "SAVEPOINT r" and
  // "RELEASE SAVEPOINT r", in one pipeline with one sync. Gives the index
  // of the first row that failed, with the error set and its savepoint
  // still to be undone, or rowCount.
  size_t RunPipelined(const std::string& statement, const std::vector<std::string>& values, size_t width,
                      size_t rowCount) {
    auto send = [&](const char* name, const char* const* params, int n) {
      return PQsendQueryPrepared(conn_, name, n, params, nullptr, nullptr, 0) == 1;
    };
    if (PQenterPipelineMode(conn_) != 1) {
      FailWith(nullptr);
      return 0;
    }
    std::vector<const char*> params(width);
    bool sent = true;
    for (size_t r = 0; sent && r < rowCount; ++r) {
      for (size_t c = 0; c < width; ++c) {
        const std::string& v = values[r * width + c];
        params[c] = v.empty() ? nullptr : v.c_str();
      }
      sent = send(kSavepoint, nullptr, 0) && send(statement.c_str(), params.data(), static_cast<int>(width)) &&
             send(kRelease, nullptr, 0);
    }
    sent = sent && PQpipelineSync(conn_) == 1;
    size_t failed = rowCount;
    if (!sent) {
      // Only a broken connection refuses to queue.
      failed = 0;
      FailWith(nullptr);
    } else {
      // Three results per row, each followed by a null, then the sync.
      for (size_t i = 0; i < 3 * rowCount; ++i) {
        PGresult* res = PQgetResult(conn_);
        if (!res) {
          if (failed == rowCount) {
            failed = i / 3;
            FailWith(nullptr);
          }
          break;
        }
        const ExecStatusType st = PQresultStatus(res);
        if (st != PGRES_COMMAND_OK && st != PGRES_PIPELINE_ABORTED && failed == rowCount) {
          failed = i / 3;
          FailWith(res);
        } else {
          PQclear(res);
        }
        PQclear(PQgetResult(conn_));
      }
      for (PGresult* res; (res = PQgetResult(conn_)) != nullptr;) {
        const bool sync = PQresultStatus(res) == PGRES_PIPELINE_SYNC;
        PQclear(res);
        if (sync) break;
      }
    }
    // A broken connection leaves libpq in pipeline mode with commands
    // still queued; the session is of no further use then.
    if (PQstatus(conn_) == CONNECTION_BAD) {
      if (failed == rowCount) {
        failed = 0;
        FailWith(nullptr);
      }
      MarkLost();
      return failed;
    }
    if (PQexitPipelineMode(conn_) != 1 && failed == rowCount) {
      failed = 0;
      FailWith(nullptr);
    }
    return failed;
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

  static constexpr const char* kSavepoint = "orvane_savepoint";
  static constexpr const char* kRelease = "orvane_release";

  PGconn* conn_;
  std::map<std::string, std::string> prepared_;  // insert text -> statement name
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
