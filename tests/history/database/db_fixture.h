// Databases for the database tests: an SQLite file in a temporary project
// folder, or the private PostgreSQL server that scripts/test starts
// (ORV_PG_HOST, ORV_PG_USER, ORV_PG_PASSWORD). Without that server the
// PostgreSQL tests are skipped with a note, and fail under CI=true.
//
// PostgreSQL tests of different processes share one database: each holds
// an advisory lock for its whole run and starts from an empty schema.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "tests/model/table_fixtures.h"
#include "tests/test_support.h"

namespace dbtest {

enum class Engine { kSqlite, kPostgres };

inline std::string EngineName(const testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "SQLite" : "PostgreSQL";
}

inline const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

inline bool PostgresAvailable() { return Env("ORV_PG_HOST") != nullptr; }

inline bool UnderCI() {
  const char* ci = Env("CI");
  return ci && std::string(ci) == "true";
}

// The lock and the clean schema of one PostgreSQL test.
class PostgresGuard {
 public:
  PostgresGuard() {
    const char* keys[] = {"dbname", "user", "password", nullptr};
    const char* values[] = {Env("ORV_PG_HOST"), Env("ORV_PG_USER"), Env("ORV_PG_PASSWORD"), nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn_) != CONNECTION_OK) {
      error_ = PQerrorMessage(conn_);
      return;
    }
    Run("SELECT pg_advisory_lock(20260)");
    Run("DO $$ DECLARE t record; BEGIN "
        "FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' LOOP "
        "EXECUTE format('DROP TABLE IF EXISTS public.%I CASCADE', t.tablename); END LOOP; END $$");
  }
  ~PostgresGuard() { PQfinish(conn_); }
  const std::string& Error() const { return error_; }
  // A statement of the test's own, outside the program (UTF-8).
  bool Run(const std::string& sql) {
    PGresult* r = PQexec(conn_, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) error_ = PQresultErrorMessage(r);
    PQclear(r);
    return ok;
  }

 private:
  PGconn* conn_ = nullptr;
  std::string error_;
};

// A session that records the statements it is given and fails those that
// start with a given text, passing the rest on.
class FailingSession : public DbSession {
 public:
  FailingSession(std::unique_ptr<DbSession> inner, std::string prefix, std::vector<std::string>* log = nullptr)
      : inner_(std::move(inner)), prefix_(std::move(prefix)), log_(log) {}
  DbEngine Engine() const override { return inner_->Engine(); }
  bool Execute(const std::string& sql) override {
    if (log_) log_->push_back(sql);
    if (!prefix_.empty() && sql.rfind(prefix_, 0) == 0) return Fail(4242, "injected failure");
    return Pass(inner_->Execute(sql));
  }
  bool Query(const std::string& sql, DbRows& rows) override { return Pass(inner_->Query(sql, rows)); }
  bool Begin() override { return Pass(inner_->Begin()); }
  bool Commit() override { return Pass(inner_->Commit()); }
  bool Rollback() override { return Pass(inner_->Rollback()); }
  bool InTransaction() const override { return inner_->InTransaction(); }

 private:
  bool Pass(bool ok) { return ok ? (ClearError(), true) : Fail(inner_->ErrorNumber(), inner_->ErrorText()); }
  std::unique_ptr<DbSession> inner_;
  std::string prefix_;
  std::vector<std::string>* log_;
};

// A session whose connection breaks at the first statement that starts
// with a given text, as when the server stops: that statement and every
// later call fail as on a lost connection.
class BreakingSession : public DbSession {
 public:
  static constexpr const char* kReason = "server closed the connection unexpectedly";
  BreakingSession(std::unique_ptr<DbSession> inner, std::string prefix)
      : inner_(std::move(inner)), prefix_(std::move(prefix)) {}
  DbEngine Engine() const override { return inner_->Engine(); }
  bool Execute(const std::string& sql) override {
    if (!ConnectionLost() && sql.rfind(prefix_, 0) == 0) {
      Fail(kDbErrorConnectionLost, kReason);
      MarkLost();
    }
    return ConnectionLost() ? FailLost() : Pass(inner_->Execute(sql));
  }
  size_t Insert(const DbInsertRows& rows, size_t first) override {
    if (!ConnectionLost()) return DbSession::Insert(rows, first);
    FailLost();
    return first;
  }
  bool Query(const std::string& sql, DbRows& rows) override {
    return ConnectionLost() ? FailLost() : Pass(inner_->Query(sql, rows));
  }
  bool Begin() override { return ConnectionLost() ? FailLost() : Pass(inner_->Begin()); }
  bool Commit() override { return ConnectionLost() ? FailLost() : Pass(inner_->Commit()); }
  bool Rollback() override { return ConnectionLost() ? FailLost() : Pass(inner_->Rollback()); }
  bool InTransaction() const override { return inner_->InTransaction(); }

 private:
  bool Pass(bool ok) { return ok ? (ClearError(), true) : Fail(inner_->ErrorNumber(), inner_->ErrorText()); }
  std::unique_ptr<DbSession> inner_;
  std::string prefix_;
};

// How a summary ends when the connection broke at the table of that label.
inline std::string BrokenAt(const std::string& label) {
  const std::string reason = BreakingSession::kReason;
  return label + CZDataListDBCtrl::kReasonSql + reason + "\n\n" + CZDataListDBCtrl::kRunStopped + reason;
}

inline void BreakConnectionAt(CZDBOracleCtr& db, const std::string& prefix) {
  db.SetSessionFactory([prefix](const DbConnectParams& p, std::string* reason, long* number) {
    std::unique_ptr<DbSession> inner = OpenDbSession(p, reason, number);
    return inner ? std::make_unique<BreakingSession>(std::move(inner), prefix) : nullptr;
  });
}

// Puts a FailingSession between the controller and its engine.
inline void InterposeSession(CZDBOracleCtr& db, const std::string& failPrefix, std::vector<std::string>* log) {
  db.SetSessionFactory([failPrefix, log](const DbConnectParams& p, std::string* reason, long* number) {
    std::unique_ptr<DbSession> inner = OpenDbSession(p, reason, number);
    return inner ? std::make_unique<FailingSession>(std::move(inner), failPrefix, log) : nullptr;
  });
}

// One database of either engine with a CZDataListDBCtrl on it.
class Database {
 public:
  explicit Database(Engine engine) : engine_(engine) {
    CZDBConnectionInfo info;
    info.SetKind(kDBKindOracle);
    if (engine == Engine::kSqlite) {
      info.SetHostString("test.db");
    } else {
      info.SetHostString(Env("ORV_PG_HOST"));
      info.SetUser(Env("ORV_PG_USER"));
      info.SetPassword(Env("ORV_PG_PASSWORD"));
    }
    std::string folder = folder_.Path();
    db_.SetProjectFolderSource([folder]() { return folder; });
    db_.SetDBInfo(info);
  }
  CZDataListDBCtrl& Ctrl() { return db_; }
  const std::string& Folder() const { return folder_.Path(); }
  Engine GetEngine() const { return engine_; }
  const CZDBConnectionInfo& Info() const { return db_.GetDBInfo(); }

  // A statement in its own connection; true on success.
  bool Exec(const std::string& sql) {
    db_.Startup();
    int ok = db_.ExecuteSQL(sql);
    db_.Close();
    db_.Shutdown();
    return ok == 1;
  }
  // The first field of the first row of a query, "?" on failure.
  std::string Scalar(const std::string& sql) {
    db_.Startup();
    std::string v = "?";
    if (db_.OpenQuery(sql) && db_.Move(1)) v = db_.GetFieldValue(0);
    db_.Close();
    db_.Shutdown();
    return v;
  }
  int Exists(const std::string& name) {
    int r = db_.IsTableInDB(name);
    db_.Close();
    db_.Shutdown();
    return r;
  }

 private:
  Engine engine_;
  testsupport::TempFolder folder_;
  CZDataListDBCtrl db_;
};

// A fixture parameterised by engine.
class EngineTest : public testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::kPostgres) {
      if (!PostgresAvailable()) {
        if (UnderCI()) FAIL() << "CI=true but no PostgreSQL test server (ORV_PG_HOST) is running";
        GTEST_SKIP() << "note: no PostgreSQL test server (run through scripts/test); skipped";
      }
      pg_ = std::make_unique<PostgresGuard>();
      ASSERT_TRUE(pg_->Error().empty()) << pg_->Error();
    }
    db_ = std::make_unique<Database>(GetParam());
  }
  Database& Db() { return *db_; }

  std::unique_ptr<PostgresGuard> pg_;
  std::unique_ptr<Database> db_;
};

// Table definitions with nodes (named as the tables, for the summaries).
class Tables {
 public:
  CZVRKTable* Add(const std::string& physical) {
    CZVRKTable* t = list_.AddTable();
    t->SetPhysicalName(physical);
    t->SetLogicalName(physical + "論理");
    auto node = std::make_unique<CZVRKNode>();
    node->SetKind(NODE_TBL);
    node->SetName(physical);
    t->SetNode(node.get());
    nodes_.push_back(std::move(node));
    return t;
  }
  // EMP: ID NUMBER(10) Not Null key, SEQ NUMBER(4) key, NAME VARCHAR2(20).
  CZVRKTable* AddEmp(const std::string& name = "EMP") {
    CZVRKTable* t = Add(name);
    fixture::AddColumn(*t, "ID", "番号", "NUMBER", "10", 1, 1);
    fixture::AddColumn(*t, "SEQ", "枝番", "NUMBER", "4", 0, 1);
    fixture::AddColumn(*t, "NAME", "名前", "VARCHAR2", "20");
    return t;
  }
  CZVRKTableList& List() { return list_; }

 private:
  CZVRKTableList list_;
  std::vector<std::unique_ptr<CZVRKNode>> nodes_;
};

}  // namespace dbtest
