/*
 * Picks the database engine for a host string, opens a session on it, and supplies the parts of a
 * session that do not depend on the engine. OpenDbSession classifies the host string first, then
 * hands over to the SQLite or PostgreSQL opener, or reports the classifier's reason. The DbSession
 * methods here turn CP932 statements into UTF-8, engine messages back into CP932, and record
 * failures through Fail, whose false result callers pass straight on.
 */
#include "platform/db_session.h"

#include <cctype>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/oracle_statements.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// The length test comes first because the unsigned subtraction would wrap around for a text
// shorter than the suffix.
bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix.c_str());
}

bool IsPostgresUri(const std::string& host) {
  return StartsWithNoCase(host, "postgresql://") || StartsWithNoCase(host, "postgres://");
}

// A user or a password inside the URI: in the authority ("user:pw@host")
// or as a query parameter.
bool UriCarriesCredentials(const std::string& host) {
  // Relies on IsPostgresUri having matched: "://" is then present, and adding 3 lands on the first
  // character of the authority.
  size_t start = host.find("://") + 3;
  size_t end = host.find_first_of("/?", start);
  std::string authority = host.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.find('@') != std::string::npos) return true;
  size_t q = host.find('?');
  if (q == std::string::npos) return false;
  std::string query = host.substr(q + 1);
  size_t pos = 0;
  // The bound includes query.size() so that a query ending in "&" yields one last empty part,
  // which matches no key, instead of reading past the end.
  while (pos <= query.size()) {
    size_t amp = query.find('&', pos);
    std::string part = query.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    std::string key = cp932::ToLowerAscii(part.substr(0, part.find('=')));
    if (key == "user" || key == "password" || key == "passfile") return true;
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return false;
}

constexpr const char* kFormsReason =
    "接続先には SQLite のデータベースファイル (名前が .db、.sqlite、.sqlite3 で終わるか既存のファイル) か "
    "PostgreSQL の \"postgresql://ホスト:ポート/データベース\" を指定してください。";

}  // namespace

bool DbSession::ToEngineText(const std::string& sql, std::string& utf8) {
  if (sql.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
    return Fail(kDbErrorEmptyStatement, "実行する SQL 文が空です。");
  if (!cp932::ToUtf8(sql, utf8)) return FailConversion();
  return true;
}

bool DbSession::FailConversion() {
  return Fail(kDbErrorConversion, "SQL 文にシフトJISとして正しくない文字があります。");
}

size_t DbSession::Insert(const DbInsertRows& rows, size_t first) {
  const size_t count = rows.RowCount();
  // The error left by the failing Execute stays set for the caller, who can resume by passing a
  // later index as `first`.
  for (size_t r = first; r < count; ++r) {
    if (!Execute(oracle_sql::FormatInsert(rows.table, rows.columns, rows.Row(r)))) return r;
  }
  return count;
}

std::optional<oracle_sql::Insert> DbSession::InsertShape(const DbInsertRows& rows) {
  if (rows.columns.empty()) return std::nullopt;
  // Blank values are enough, since only the names are checked; the caller fills in shape->values
  // for a row when it needs them.
  const std::vector<std::string_view> empty(rows.columns.size());
  std::string utf8, table;
  if (!cp932::ToUtf8(oracle_sql::FormatInsert(rows.table, rows.columns, empty), utf8) ||
      !cp932::ToUtf8(rows.table, table))
    return std::nullopt;
  std::optional<oracle_sql::Insert> shape = oracle_sql::ParseInsert(utf8);
  // A name containing SQL punctuation could parse as something else, so table, column count and
  // each column name must come back unchanged.
  if (!shape || shape->table != table || shape->columns.size() != rows.columns.size() ||
      shape->values.size() != rows.columns.size())
    return std::nullopt;
  for (size_t i = 0; i < rows.columns.size(); ++i) {
    std::string name;
    if (!cp932::ToUtf8(rows.columns[i], name) || name != shape->columns[i]) return std::nullopt;
  }
  return shape;
}

std::string DbSession::MessageText(const char* utf8) {
  std::string text = cp932::Trim(utf8 ? utf8 : "");
  std::string out;
  if (cp932::FromUtf8(text, out)) return out;
  out.clear();
  for (char c : text) out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
  return out;
}

std::string SqliteFilePath(const std::string& host, const std::string& baseFolder) {
  if (host.empty() || host[0] == '/' || baseFolder.empty()) return host;
  return files::Join(baseFolder, host);
}

DbEngine ClassifyHostString(const std::string& host, const std::string& baseFolder, std::string* reason) {
  std::string why;
  DbEngine engine = DbEngine::kNone;
  if (host.empty()) {
    why = "接続先のホスト文字列が設定されていません。";
  } else if (IsPostgresUri(host)) {
    if (UriCarriesCredentials(host)) {
      why = "接続先の URI にユーザやパスワードを含めることはできません。ユーザとパスワードはそれぞれの欄に入力してください。";
    } else {
      engine = DbEngine::kPostgres;
    }
  } else if (EndsWithNoCase(host, ".db") || EndsWithNoCase(host, ".sqlite") || EndsWithNoCase(host, ".sqlite3") ||
             files::FileExists(SqliteFilePath(host, baseFolder))) {
    engine = DbEngine::kSqlite;
  } else {
    why = kFormsReason;
  }
  if (reason) *reason = why;
  return engine;
}

long SqlStateNumber(const std::string& sqlstate) {
  if (sqlstate.size() != 5) return kDbErrorConnectionLost;
  bool digits = true;
  long base36 = 0;
  for (char c : sqlstate) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!std::isdigit(u)) digits = false;
    int v = std::isdigit(u) ? c - '0' : std::isalpha(u) ? std::toupper(u) - 'A' + 10 : 0;
    base36 = base36 * 36 + v;
  }
  if (digits) return std::stol(sqlstate);
  // The offset keeps these above 99999, the largest all-digit state. "42P01" runs 4, 146, 5281,
  // 190116, 6844177, and ends as 6944177; the all-digit "08006" becomes 8006, equal to
  // kDbErrorConnectionLost.
  return 100000 + base36;
}

std::unique_ptr<DbSession> OpenDbSession(const DbConnectParams& params, std::string* reason, long* number) {
  std::string why;
  // Cleared up front because an opener may write the number only when it fails.
  if (number) *number = 0;
  switch (ClassifyHostString(params.host, params.baseFolder, &why)) {
    case DbEngine::kSqlite:
      return OpenSqliteSession(SqliteFilePath(params.host, params.baseFolder), reason, number);
    case DbEngine::kPostgres:
      return OpenPostgresSession(params, reason, number);
    case DbEngine::kNone:
      break;
  }
  if (reason) *reason = why;
  if (number) *number = kDbErrorNotOpen;
  return nullptr;
}
