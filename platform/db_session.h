// A connection to the database the designed tables are created in and the
// test data is inserted into. The program writes Oracle SQL; a session
// takes those statements and runs them on one of two engines, adapting what
// the engine does not understand:
//
//   SQLite (in process, the default): the host string names an existing
//     file, or ends in ".db", ".sqlite" or ".sqlite3"; a relative name is
//     taken from the project folder, and a missing file is created. User and
//     password are not used. SQLite checks no lengths and no types.
//   PostgreSQL with orafce: the host string is a libpq URI
//     "postgresql://[host][:port]/database[?host=socket-folder&...]"; user
//     and password come from the connection record as separate connection
//     keywords, so a URI carrying a user or a password is refused.
//
// Any other host string (an Oracle connect identifier of an older project)
// fails the open with a reason that names the two forms, and nothing is
// created.
//
// Statements and results are CP932 texts; they cross to the engine as UTF-8
// through the strict converters, and a text that does not convert fails the
// statement instead of losing characters. Outside a transaction every
// statement commits on its own.
//
// Error numbers:
//   SQLite      the extended result code (1555 duplicate primary key, 1299
//               NOT NULL, 2067 unique...).
//   PostgreSQL  the SQLSTATE: five digits give that decimal number (23505
//               duplicate key, 23502 NOT NULL, 23514 check, 22023 orafce's
//               length error); a SQLSTATE with letters gives 100000 plus its
//               value read as a base-36 number ("42P01" -> 6944177);
//               a broken connection without a SQLSTATE gives 8006.
//               Once the connection to the server is gone (the server
//               stopped, the network failed) the session is dead: the
//               failure that showed it gets kDbErrorConnectionLost with the
//               engine's text of what ended the connection, and every later
//               call fails at once with that same error (ConnectionLost()).
//   Both        kDbErrorEmptyStatement, kDbErrorConversion,
//               kDbErrorNotOpen and kDbErrorMultipleStatements below.
// The error text is the engine's own message.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oracle_statements.h"

constexpr long kDbErrorEmptyStatement = -1;
constexpr long kDbErrorConversion = -2;
constexpr long kDbErrorNotOpen = -3;
constexpr long kDbErrorMultipleStatements = -4;
constexpr long kDbErrorConnectionLost = 8006;

enum class DbEngine { kNone, kSqlite, kPostgres };

struct DbConnectParams {
  std::string host;          // the host string of the connection record
  std::string user;          // PostgreSQL only
  std::string password;      // PostgreSQL only; never logged or shown
  std::string baseFolder;    // the project folder, for a relative file name
};

// The engine a host string names; for kNone *reason says why (CP932).
DbEngine ClassifyHostString(const std::string& host, const std::string& baseFolder, std::string* reason);
// The SQLite file a host string names (the base folder joined in front of a
// relative name).
std::string SqliteFilePath(const std::string& host, const std::string& baseFolder);
// The number an SQLSTATE stands for (see above).
long SqlStateNumber(const std::string& sqlstate);

struct DbRows {
  int fieldCount = 0;
  std::vector<std::vector<std::string>> rows;  // CP932 texts; NULL is empty
};

// Rows for one table and column list, as many inserts of one shape: each
// row holds one value per column (CP932; an empty one is sent as NULL, as
// the single insert statement sends it). The values are the caller's; they
// must outlive the call.
struct DbInsertRows {
  std::string table;
  std::vector<std::string> columns;
  std::vector<std::string_view> cells;  // row after row

  size_t RowCount() const { return columns.empty() ? 0 : cells.size() / columns.size(); }
  std::span<const std::string_view> Row(size_t r) const {
    return {cells.data() + r * columns.size(), columns.size()};
  }
};

class DbSession {
 public:
  virtual ~DbSession() = default;

  virtual DbEngine Engine() const = 0;
  // One statement. False on failure, with the error number and text set.
  virtual bool Execute(const std::string& sql) = 0;
  // Inserts the rows from `first` on, in order, each with the effect and
  // the error that Execute of its statement (oracle_sql::FormatInsert)
  // would have, until one fails. Gives the failing row's index, that row
  // undone and the error set, or RowCount() when every row went in. This
  // sends each row's statement through Execute; the engines send the rows
  // without writing and reading back a text per row where that gives the
  // same result.
  virtual size_t Insert(const DbInsertRows& rows, size_t first);
  // A query; every row is fetched.
  virtual bool Query(const std::string& sql, DbRows& rows) = 0;
  // One transaction at a time. Inside it a failed statement is undone alone
  // and the transaction goes on.
  virtual bool Begin() = 0;
  virtual bool Commit() = 0;
  virtual bool Rollback() = 0;
  virtual bool InTransaction() const = 0;

  // An engine's message as CP932, trimmed; characters without a CP932 form
  // become "?" (a message, unlike data, may lose them).
  static std::string MessageText(const char* utf8);

  long ErrorNumber() const { return errorNumber_; }
  const std::string& ErrorText() const { return errorText_; }
  // True once the connection is gone for good; only a new session can
  // reach the database again.
  bool ConnectionLost() const { return lost_; }
  void ClearError() {
    errorNumber_ = 0;
    errorText_.clear();
  }

 protected:
  bool Fail(long number, const std::string& text) {
    errorNumber_ = number;
    errorText_ = text;
    return false;
  }
  // Marks the session dead, keeping the current error text (what ended
  // the connection) as the error of every later call.
  void MarkLost() {
    if (!lost_) {
      lost_ = true;
      lostText_ = errorText_;
    }
    Fail(kDbErrorConnectionLost, lostText_);
  }
  // The failure of a call made after the connection was lost.
  bool FailLost() { return Fail(kDbErrorConnectionLost, lostText_); }
  // The statement as UTF-8; a blank or unconvertible one fails.
  bool ToEngineText(const std::string& sql, std::string& utf8);
  // The failure of a statement that does not convert to UTF-8.
  bool FailConversion();
  // The parts of the rows' insert statement as the engine reads them back
  // from its text: the names in UTF-8, one "" value per column. Nothing
  // when the text would not read back to the same names (the rows then go
  // through Execute, which decides what such a text does).
  std::optional<oracle_sql::Insert> InsertShape(const DbInsertRows& rows);

 private:
  long errorNumber_ = 0;
  std::string errorText_;
  bool lost_ = false;
  std::string lostText_;
};

// Opens a session on the engine the host string names. Null on failure,
// with *reason the engine's or the classifier's explanation (CP932) and
// *number its error number.
std::unique_ptr<DbSession> OpenDbSession(const DbConnectParams& params, std::string* reason, long* number);
std::unique_ptr<DbSession> OpenSqliteSession(const std::string& path, std::string* reason, long* number);
std::unique_ptr<DbSession> OpenPostgresSession(const DbConnectParams& params, std::string* reason, long* number);
