/*
 * Runs SQL through one database session and keeps the rows, cursor and error of the latest calls.
 * Executing, querying, inserting and beginning a transaction start and open the connection on
 * demand, while commit and rollback never do. A query fills m_rows, and Move and GetFieldValue
 * then work on that copy without asking the session again. The CZDBControl half passes calls down
 * only while its own record holds the served kind, and builds the table and row-count checks from
 * the statement builder and those query calls.
 */
#include "history/database/db_control.h"

#include <algorithm>

#include "platform/cp932.h"

namespace {

bool IsBlankText(const std::string& sql) { return sql.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

// ---------------------------------------------------------------- connection

CZDBOracleCtr::~CZDBOracleCtr() {
  // A session opened without Startup skips this call and is released by its unique_ptr instead.
  if (m_started) Shutdown();
}

void CZDBOracleCtr::ClearError() {
  m_errorNumber = 0;
  m_errorText.clear();
}

// The fixed 0 lets callers return this call directly as their failure result.
int CZDBOracleCtr::CopySessionError() {
  if (m_session) {
    m_errorNumber = m_session->ErrorNumber();
    m_errorText = m_session->ErrorText();
  }
  return 0;
}

void CZDBOracleCtr::Startup() {
  if (m_started) return;
  m_started = 1;
}

void CZDBOracleCtr::Shutdown() {
  CloseQuery();
  m_session.reset();
  m_started = m_open = m_query = 0;
}

int CZDBOracleCtr::Open() {
  ClearError();
  if (m_open) return 1;
  m_open = m_query = 0;
  DbConnectParams params;
  params.host = m_info.GetHostString();
  params.user = m_info.GetUser();
  params.password = m_info.GetPassword();
  if (m_baseFolder) params.baseFolder = m_baseFolder();
  std::string reason;
  long number = 0;
  m_session = m_factory ? m_factory(params, &reason, &number) : OpenDbSession(params, &reason, &number);
  if (!m_session) {
    // A factory may fail without giving a number; the substitute keeps the failure from looking
    // like 0, no error.
    m_errorNumber = number ? number : kDbErrorNotOpen;
    m_errorText = reason;
    return 0;
  }
  m_open = 1;
  return 1;
}

void CZDBOracleCtr::Close() {
  if (m_query) CloseQuery();
  // An unfinished transaction is undone with the connection.
  m_session.reset();
  m_open = 0;
}

int CZDBOracleCtr::ExecuteSQL(const std::string& sql) {
  ClearError();
  if (!m_started) Startup();
  // A failed Open has already set the error, so its reason survives. The blank check comes later,
  // so a blank statement on a dead connection reports the connection.
  if (!m_open && !Open()) return 0;
  if (IsBlankText(sql)) {
    m_errorNumber = kDbErrorEmptyStatement;
    m_errorText = kEmptyStatementText;
    return 0;
  }
  return m_session->Execute(sql) ? 1 : CopySessionError();
}

int CZDBOracleCtr::OpenQuery(const std::string& sql) {
  ClearError();
  if (!m_started) Startup();
  if (!m_open && !Open()) return 0;
  // Dropping the old query first means a failed statement leaves no query open, and the getters
  // then give nothing.
  if (m_query) CloseQuery();
  if (IsBlankText(sql)) {
    m_errorNumber = kDbErrorEmptyStatement;
    m_errorText = kEmptyStatementText;
    return 0;
  }
  if (!m_session->Query(sql, m_rows)) return CopySessionError();
  // The cursor already stands on the first row, so read before the first Move(2). With 3 rows,
  // Move(2) reaches 1, then 2, then fails and stays on 2. An empty result still counts as success,
  // with the cursor at -1.
  m_row = m_rows.rows.empty() ? -1 : 0;
  m_query = 1;
  return 1;
}

size_t CZDBOracleCtr::InsertRows(const DbInsertRows& rows, size_t first) {
  ClearError();
  const size_t count = rows.RowCount();
  // Nothing left to send counts as success and opens no connection.
  if (first >= count) return count;
  if (!m_started) Startup();
  // Returning `first` marks that row as the failed one, though nothing was sent.
  if (!m_open && !Open()) return first;
  const size_t failed = m_session->Insert(rows, first);
  if (failed < count) CopySessionError();
  return failed;
}

void CZDBOracleCtr::CloseQuery() {
  m_rows = DbRows();
  m_row = -1;
  m_query = 0;
}

int CZDBOracleCtr::GetFieldCount() const { return m_query ? m_rows.fieldCount : 0; }

std::string CZDBOracleCtr::GetFieldValue(int index) const {
  if (!m_query || index < 0 || index >= m_rows.fieldCount) return {};
  if (m_row < 0 || m_row >= static_cast<int>(m_rows.rows.size())) return {};
  const auto& row = m_rows.rows[static_cast<size_t>(m_row)];
  // A row shorter than fieldCount gives empty text rather than an out-of-range read.
  return static_cast<size_t>(index) < row.size() ? row[static_cast<size_t>(index)] : std::string();
}

int CZDBOracleCtr::Move(int kind) {
  const int count = static_cast<int>(m_rows.rows.size());
  int target;
  switch (kind) {
    case 1: target = 0; break;
    case 3: target = m_row - 1; break;
    case 4: target = count - 1; break;
    default: target = m_row + 1; break;
  }
  // On an empty result Move(1) targets 0 and Move(4) targets -1, so both fail here. A failed move
  // leaves the cursor where it was, and a successful one does not clear an earlier error.
  if (!m_query || target < 0 || target >= count) {
    m_errorNumber = kMoveErrorNumber;
    m_errorText = kMoveErrorText;
    return 0;
  }
  m_row = target;
  return 1;
}

int CZDBOracleCtr::BeginTrans() {
  ClearError();
  if (!m_started) Startup();
  if (!m_open && !Open()) return 0;
  return m_session->Begin() ? 1 : CopySessionError();
}

// Ending a transaction keeps the error of the statement that made the
// caller end it, unless ending fails itself.
int CZDBOracleCtr::CommitTrans() {
  // Without a session there is nothing to end, so 1 here does not prove that anything was
  // committed.
  if (!m_session) return 1;
  return m_session->Commit() ? 1 : CopySessionError();
}

int CZDBOracleCtr::Rollback() {
  if (!m_session) return 1;
  return m_session->Rollback() ? 1 : CopySessionError();
}

// ---------------------------------------------------------------- kind dispatch

void CZDBControl::SetDBInfo(const CZDBConnectionInfo& info) {
  // Close before switching to another kind: afterwards Close and Shutdown no longer reach the
  // session.
  m_ownInfo.CopyFrom(info);
  if (info.GetKind() == kDBKindOracle) CZDBOracleCtr::SetDBInfo(info);
}

void CZDBControl::Startup() {
  if (IsKindServed()) CZDBOracleCtr::Startup();
}
void CZDBControl::Shutdown() {
  if (IsKindServed()) CZDBOracleCtr::Shutdown();
}
int CZDBControl::Open() { return IsKindServed() ? CZDBOracleCtr::Open() : 0; }
void CZDBControl::Close() {
  if (IsKindServed()) CZDBOracleCtr::Close();
}
int CZDBControl::ExecuteSQL(const std::string& sql) { return IsKindServed() ? CZDBOracleCtr::ExecuteSQL(sql) : 0; }
int CZDBControl::OpenQuery(const std::string& sql) { return IsKindServed() ? CZDBOracleCtr::OpenQuery(sql) : 0; }
size_t CZDBControl::InsertRows(const DbInsertRows& rows, size_t first) {
  if (IsKindServed()) return CZDBOracleCtr::InsertRows(rows, first);
  // Of 4 rows, first 0 gives 0, a failure at row 0; first 9 gives 4, the row count, as the
  // connection would.
  return std::min(first, rows.RowCount());
}
void CZDBControl::CloseQuery() {
  if (IsKindServed()) CZDBOracleCtr::CloseQuery();
}
// -1 differs from the 0 of a served kind without a query; a check for >= 1 rejects both.
int CZDBControl::GetFieldCount() const { return IsKindServed() ? CZDBOracleCtr::GetFieldCount() : -1; }
std::string CZDBControl::GetFieldValue(int index) const {
  return IsKindServed() ? CZDBOracleCtr::GetFieldValue(index) : std::string();
}
int CZDBControl::Move(int kind) { return IsKindServed() ? CZDBOracleCtr::Move(kind) : 0; }
long CZDBControl::GetErrorNumber() const { return IsKindServed() ? CZDBOracleCtr::GetErrorNumber() : 0; }
std::string CZDBControl::GetErrorText() const {
  return IsKindServed() ? CZDBOracleCtr::GetErrorText() : std::string();
}
int CZDBControl::BeginTrans() { return IsKindServed() ? CZDBOracleCtr::BeginTrans() : 0; }
int CZDBControl::CommitTrans() { return IsKindServed() ? CZDBOracleCtr::CommitTrans() : 0; }
int CZDBControl::Rollback() { return IsKindServed() ? CZDBOracleCtr::Rollback() : 0; }

std::string CZDBControl::MakeCreateStatements(const CZVRKTable* table, std::string& primaryKey) {
  std::string create = m_builder.MakeCreateFromTable(m_ownInfo.GetKind(), table);
  primaryKey = m_builder.MakePrimaryKeyFromTable(table);
  return create;
}

int CZDBControl::IsTableInDB(const std::string& physicalName) {
  if (!IsStarted()) Startup();
  // A kind that is not served ends here with -1, since its Open gives 0.
  if (!IsOpen() && !Open()) return -1;
  // The name stays in the shared builder, so set the table name again before building the next
  // statement.
  m_builder.SetTableName(cp932::ToUpperAscii(physicalName));
  if (!OpenQuery(m_builder.MakeTableExistsQuery())) return -1;
  int result = 0;
  // The first cell is read as a count: "2" gives 1, while "0", empty text or no row gives 0.
  if (Move(1) && GetFieldCount() >= 1) {
    std::string text = GetFieldValue(0);
    result = (!text.empty() && cp932::AtoL(text) >= 1) ? 1 : 0;
  }
  CloseQuery();
  return result;
}

long CZDBControl::CountRows(const std::string& physicalName) {
  // Unlike IsTableInDB, the name is used as given, without upper-casing. It too replaces the
  // builder's name, and the query replaces one already open.
  m_builder.SetTableName(physicalName);
  if (!OpenQuery(m_builder.MakeCountRows())) return -1;
  long count = (Move(1) && GetFieldCount() >= 1) ? cp932::AtoL(GetFieldValue(0)) : 0;
  CloseQuery();
  return count;
}
