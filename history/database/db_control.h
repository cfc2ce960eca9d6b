// The database access layer under the table operations.
//
// CZDBOracleCtr is the connection: started, open and query flags, the
// connection record it opens with, a DbSession (platform/db_session.h)
// while open, the rows of the open query with their cursor, and the error
// number and text of the last failed call. CZDBControl adds its own
// connection record, whose database kind decides everything: only kind 1
// reaches the connection; any other kind makes every call a no-op with a
// neutral result. It also holds the statement builder.
//
// The program sends Oracle SQL; which engine runs it is the host string's
// choice (SQLite file or PostgreSQL URI, see db_session.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "history/database/sql_builder.h"
#include "history/db_connection_block.h"
#include "platform/db_session.h"

class CZVRKTable;

// The error of Move when the query has no such row.
constexpr long kMoveErrorNumber = 99998;

class CZDBOracleCtr {
 public:
  static constexpr const char* kMoveErrorText = "データの移動はできませんでした。";
  static constexpr const char* kEmptyStatementText = "実行する SQL 文がありません。";

  // How sessions are opened; tests put a session of their own in between.
  using SessionFactory =
      std::function<std::unique_ptr<DbSession>(const DbConnectParams&, std::string* reason, long* number)>;

  CZDBOracleCtr() = default;
  ~CZDBOracleCtr();
  CZDBOracleCtr(const CZDBOracleCtr&) = delete;
  CZDBOracleCtr& operator=(const CZDBOracleCtr&) = delete;

  void Startup();
  // Closes a query and the database, clears the three flags.
  void Shutdown();
  // 1 when open (also when it already was). A failure leaves the engine's
  // reason as the error text.
  int Open();
  void Close();
  // 1 on success. An empty statement is not sent: it fails with -1.
  int ExecuteSQL(const std::string& sql);
  int OpenQuery(const std::string& sql);
  // Rows of one insert shape from `first` on, until one fails (see
  // DbSession::Insert): the failing row's index with the error set, or the
  // row count. Starts and opens as ExecuteSQL does.
  size_t InsertRows(const DbInsertRows& rows, size_t first);
  void CloseQuery();
  int GetFieldCount() const;
  std::string GetFieldValue(int index) const;
  // 1 first, 2 next, 3 previous, 4 last, anything else next.
  int Move(int kind);
  // One transaction of the open connection; inside it a failed statement is
  // undone alone.
  int BeginTrans();
  int CommitTrans();
  int Rollback();

  long GetErrorNumber() const { return m_errorNumber; }
  const std::string& GetErrorText() const { return m_errorText; }
  void ClearError();
  void SetDBInfo(const CZDBConnectionInfo& info) { m_info.CopyFrom(info); }
  const CZDBConnectionInfo& GetOracleDBInfo() const { return m_info; }

  // 1 when the open connection broke: the server stopped or went away.
  // Every call fails at once until the connection is closed; the next open
  // connects anew.
  int IsConnectionLost() const { return (m_session && m_session->ConnectionLost()) ? 1 : 0; }

  int IsStartedFlag() const { return m_started; }
  int IsOpenFlag() const { return m_open; }
  int IsQueryFlag() const { return m_query; }

  // The folder a relative database file name is taken from, fixed or asked
  // at each open (the project folder may change while the project is open).
  void SetBaseFolder(const std::string& folder) {
    m_baseFolder = [folder]() { return folder; };
  }
  void SetBaseFolderSource(std::function<std::string()> source) { m_baseFolder = std::move(source); }
  void SetSessionFactory(SessionFactory factory) { m_factory = std::move(factory); }

 private:
  int CopySessionError();
  int m_started = 0;
  int m_open = 0;
  int m_query = 0;
  CZDBConnectionInfo m_info;
  std::unique_ptr<DbSession> m_session;
  DbRows m_rows;
  int m_row = -1;
  long m_errorNumber = 0;
  std::string m_errorText;
  std::function<std::string()> m_baseFolder;
  SessionFactory m_factory;
};

class CZDBControl : public CZDBOracleCtr {
 public:
  CZDBControl() = default;

  // Copies the record into the own record, and into the connection's only
  // for kind 1 (an open database is not reopened until it was closed).
  void SetDBInfo(const CZDBConnectionInfo& info);
  const CZDBConnectionInfo& GetDBInfo() const { return m_ownInfo; }
  bool IsKindServed() const { return m_ownInfo.GetKind() == kDBKindOracle; }

  int IsStarted() const { return IsKindServed() ? IsStartedFlag() : 0; }
  int IsOpen() const { return IsKindServed() ? IsOpenFlag() : 0; }
  void Startup();
  void Shutdown();
  int Open();
  void Close();
  int ExecuteSQL(const std::string& sql);
  int OpenQuery(const std::string& sql);
  // Other kinds fail the first row, as ExecuteSQL fails.
  size_t InsertRows(const DbInsertRows& rows, size_t first);
  void CloseQuery();
  int GetFieldCount() const;
  std::string GetFieldValue(int index) const;
  int Move(int kind);
  long GetErrorNumber() const;
  std::string GetErrorText() const;
  int IsConnectionLost() const { return IsKindServed() ? CZDBOracleCtr::IsConnectionLost() : 0; }
  int BeginTrans();
  int CommitTrans();
  int Rollback();

  void SetTableName(const std::string& name) { m_builder.SetTableName(name); }
  void AddColumnName(const std::string& name) { m_builder.AddColumnName(name); }
  void AddValue(const std::string& value) { m_builder.AddValue(value); }
  void ClearColumnNames() { m_builder.ClearColumnNames(); }
  void ClearValues() { m_builder.ClearValues(); }
  std::string MakeInsert() const { return m_builder.MakeInsert(); }
  std::string MakeDeleteAll() const { return m_builder.MakeDeleteAll(); }
  std::string MakeDropTable() const { return m_builder.MakeDropTable(); }
  std::string MakeTableExistsQuery() const { return m_builder.MakeTableExistsQuery(); }
  std::string MakeCountRows() const { return m_builder.MakeCountRows(); }
  // The create text for the own kind; the key text through the parameter.
  std::string MakeCreateStatements(const CZVRKTable* table, std::string& primaryKey);

  // 1 when the database has a table of that name, 0 when it has none, -1
  // when the question failed (the error says why). The name's ASCII
  // letters are upper-cased first, as Oracle stores unquoted names.
  int IsTableInDB(const std::string& physicalName);
  // The number of rows of a table; -1 when the query failed.
  long CountRows(const std::string& physicalName);

  CZSqlBuilder& Builder() { return m_builder; }

 private:
  CZDBConnectionInfo m_ownInfo;
  CZSqlBuilder m_builder;
};
