// 10,000 test-data rows of a 10-column table (numbers, texts, Japanese, a
// quote) inserted through the data-table insert of the program, beside a
// plain loop in the same run that binds each row to one prepared INSERT in
// one transaction, one round trip a row: SQLite on disk, and PostgreSQL
// when ORV_PG_HOST (with ORV_PG_USER, ORV_PG_PASSWORD) names a server
// (scripts/test-postgres.sh). At the end it prints, per engine, the median
// of the program's insert over the median of the plain loop.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

// Both sides of a comparison insert this many rows per iteration, and SetItemsProcessed multiplies
// by it, so items per second means rows per second.
constexpr int kRows = 10000;
constexpr int kColumns = 10;

// A variable that is set but empty counts as unset: both give nullptr.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

struct Column {
  const char* name;
  const char* type;
  const char* size;
};
// The position in this array is the column number everywhere: RowValues lists its texts in this
// order, and both inserts pair text c with column c. A new column needs kColumns, this table and
// RowValues changed together.
constexpr Column kDefs[kColumns] = {
    {"ID", "NUMBER", "10"},     {"QTY", "NUMBER", "10"},    {"PRICE", "NUMBER", "12,2"},
    {"CODE", "VARCHAR2", "20"}, {"NAME", "VARCHAR2", "40"}, {"KANA", "VARCHAR2", "40"},
    {"NOTE", "VARCHAR2", "60"}, {"CITY", "VARCHAR2", "20"}, {"RATE", "NUMBER", "5,3"},
    {"MEMO", "VARCHAR2", "80"},
};

// The cell texts of row r (CP932).
std::vector<std::string> RowValues(int r) {
  // Row 5123 gives ID 5124, QTY 79, PRICE 123.23, CODE C005123 and, being odd, 東京. The IDs run
  // from 1 to 10000 without repeats, as the primary key requires. The quote in O'Brien's order
  // makes an insert that writes values into SQL text escape it.
  return {std::to_string(r + 1),
          std::to_string(r % 97),
          cp932::Format("%d.%02d", r % 5000, r % 100),
          cp932::Format("C%06d", r),
          cp932::Format("山田商店 %d", r),
          "ヤマダショウテン",
          "O'Brien's order",
          r % 2 ? "東京" : "大阪",
          "0.125",
          cp932::Format("備考 %d 表示ソフト", r)};
}

struct Bench {
  // Defines the table, then fills the grid with all the rows, so that building the texts stays
  // outside the timed loops. Only column 0 (ID) is NOT NULL and primary key.
  Bench() {
    table = tables.AddTable();
    table->SetPhysicalName("BENCH_ROWS");
    table->SetLogicalName("性能");
    for (int c = 0; c < kColumns; ++c) {
      CZTableAttr* a = table->AddAttr(1);
      a->SetPhysicalName(kDefs[c].name);
      a->SetLogicalName(kDefs[c].name);
      a->SetTypeName(1, kDefs[c].type);
      a->SetSize(kDefs[c].size);
      a->SetNotNull(c == 0);
      a->SetPrimaryKey(c == 0);
      a->SetNo(c + 1);
    }
    data = db.AddSet()->AddTable();
    data->SetTable(table);
    data->SetRowsLoaded(1);
    for (int r = 0; r < kRows; ++r) {
      CZDataItemList* row = data->AddRow();
      std::vector<std::string> v = RowValues(r);
      for (int c = 0; c < kColumns; ++c) row->SetValue(c, v[static_cast<size_t>(c)]);
    }
  }
  // Creates the bench table through the program's own code, for the plain loops too, so both sides
  // insert into the same definition. The kind is the same for either engine; only the host string
  // differs: a file path for SQLite, the value of ORV_PG_HOST for PostgreSQL.
  bool Connect(const std::string& host, const std::string& user, const std::string& password) {
    CZDBConnectionInfo info;
    info.SetKind(kDBKindOracle);
    info.SetHostString(host);
    info.SetUser(user);
    info.SetPassword(password);
    db.SetDBInfo(info);
    return db.CreateTable(table) == 1;
  }
  ScriptedPrompts prompts;  // "Yes" to clearing: every row goes each time
  // Declared before db so that it is destroyed after it: the data held by db refers to a table of
  // this list.
  CZVRKTableList tables;
  CZVRKTable* table = nullptr;
  CZDataListDBCtrl db;
  CZDataTable* data = nullptr;
};

// The rows as UTF-8, as a plain loop binds them.
std::vector<std::vector<std::string>> Utf8Rows() {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < kRows; ++r) {
    rows.push_back({});
    for (const std::string& v : RowValues(r)) rows.back().push_back(cp932::ToUtf8OrThrow(v));
  }
  return rows;
}

std::string TempFolder() {
  // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/orv_dbbench_XXXXXX";
  return mkdtemp(pattern);
}

void BM_InsertTableData_SQLite(benchmark::State& state) {
  Bench b;
  std::string folder = TempFolder();
  if (!b.Connect(folder + "/bench.db", "", "")) state.SkipWithError("create failed");
  for (auto _ : state) {
    if (b.db.InsertTableData(b.data) != 1) state.SkipWithError(b.prompts.LastText().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  files::DeleteTree(folder);
}

// Only the first character of mark counts: '$' gives the numbered PostgreSQL parameters $1 to $10,
// anything else gives ten '?' for SQLite.
std::string PlainInsertText(const char* mark) {
  std::string sql = "INSERT INTO BENCH_ROWS (";
  for (int c = 0; c < kColumns; ++c) sql += std::string(c ? "," : "") + kDefs[c].name;
  sql += ") VALUES (";
  for (int c = 0; c < kColumns; ++c) {
    if (c) sql += ',';
    if (mark[0] == '$') {
      sql += '$';
      sql += std::to_string(c + 1);
    } else {
      sql += '?';
    }
  }
  return sql + ")";
}

void BM_PlainLoop_SQLite(benchmark::State& state) {
  Bench b;
  std::string folder = TempFolder();
  if (!b.Connect(folder + "/bench.db", "", "")) state.SkipWithError("create failed");
  // Converted before the loop, so the plain loop's time holds no character conversion.
  const std::vector<std::vector<std::string>> rows = Utf8Rows();
  sqlite3* db = nullptr;
  sqlite3_open((folder + "/bench.db").c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  // Prepared after Connect, because preparing fails while BENCH_ROWS does not exist.
  sqlite3_prepare_v2(db, PlainInsertText("?").c_str(), -1, &stmt, nullptr);
  for (auto _ : state) {
    // Each iteration inserts the same IDs, so the old rows must go first or the primary key would
    // reject them. The delete shares the transaction with the inserts and is part of the measured
    // time.
    sqlite3_exec(db, "BEGIN; DELETE FROM BENCH_ROWS", nullptr, nullptr, nullptr);
    for (const auto& row : rows) {
      for (int c = 0; c < kColumns; ++c)
        sqlite3_bind_text(stmt, c + 1, row[static_cast<size_t>(c)].c_str(), -1, SQLITE_STATIC);
      // SQLITE_STATIC makes SQLite keep the pointers without copying the texts; rows stays
      // unchanged until after the statement is finalized.
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      // A stepped statement must be reset before its parameters can be bound again for the next
      // row.
      sqlite3_reset(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The statement goes before the connection: sqlite3_close refuses to close while a prepared
  // statement remains.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRows);
  files::DeleteTree(folder);
}

// The server named by ORV_PG_HOST with the bench table made; false (the
// benchmark skipped) without it.
bool ConnectPostgres(Bench& b, benchmark::State& state) {
  if (!Env("ORV_PG_HOST")) {
    state.SkipWithError("no ORV_PG_HOST");
    return false;
  }
  if (!b.Connect(Env("ORV_PG_HOST"), Env("ORV_PG_USER"), Env("ORV_PG_PASSWORD"))) {
    state.SkipWithError(b.prompts.LastText().c_str());
    return false;
  }
  return true;
}

void BM_InsertTableData_PostgreSQL(benchmark::State& state) {
  Bench b;
  // Returning before the loop is enough here, as ConnectPostgres has already marked the run as
  // skipped.
  if (!ConnectPostgres(b, state)) return;
  for (auto _ : state) {
    if (b.db.InsertTableData(b.data) != 1) state.SkipWithError(b.prompts.LastText().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PlainLoop_PostgreSQL(benchmark::State& state) {
  Bench b;
  if (!ConnectPostgres(b, state)) return;
  const std::vector<std::vector<std::string>> rows = Utf8Rows();
  const char* keys[] = {"dbname", "user", "password", nullptr};
  const char* values[] = {Env("ORV_PG_HOST"), Env("ORV_PG_USER"), Env("ORV_PG_PASSWORD"), nullptr};
  // The last argument lets dbname hold a whole connection string, which libpq splits into its
  // settings. User and password come later in the arrays and so override any given in that string.
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  // No parameter types are passed, so the server infers them from the columns. The name "ins"
  // belongs to this connection only.
  PQclear(PQprepare(conn, "ins", PlainInsertText("$").c_str(), kColumns, nullptr));
  for (auto _ : state) {
    PQclear(PQexec(conn, "BEGIN; DELETE FROM BENCH_ROWS"));
    for (const auto& row : rows) {
      const char* params[kColumns];
      for (int c = 0; c < kColumns; ++c) params[c] = row[static_cast<size_t>(c)].c_str();
      // Null lengths and formats mean that every parameter is a null-terminated text; the server
      // converts the numbers. Each call waits for its result, which gives the one round trip a
      // row.
      PGresult* res = PQexecPrepared(conn, "ins", kColumns, params, nullptr, nullptr, 0);
      if (PQresultStatus(res) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(res));
      PQclear(res);
    }
    PQclear(PQexec(conn, "COMMIT"));
  }
  PQfinish(conn);
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

// Each of the five repetitions calls the function anew, with a fresh Bench, and averages three
// iterations; the ratio uses the median of those five averages.
BENCHMARK(BM_InsertTableData_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PlainLoop_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_InsertTableData_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PlainLoop_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
namespace {

// Prints the usual console output and also collects the medians, so the ratios can follow once
// every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // The key is the bare function name, without the iteration and repetition suffixes of the
      // full name, so Finalize can find it. The time is in the benchmark's own unit, milliseconds
      // here.
      if (r.aggregate_name == "median" && !r.error_occurred) medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%d rows x %d columns, median of the program's insert / median of the plain loop:\n", kRows,
                kColumns);
    for (const char* engine : {"SQLite", "PostgreSQL"}) {
      const auto insert = medians_.find(std::string("BM_InsertTableData_") + engine);
      const auto plain = medians_.find(std::string("BM_PlainLoop_") + engine);
      // An engine lacks a median when its runs were skipped or filtered out on the command line.
      // The last test prevents a division by zero.
      if (insert == medians_.end() || plain == medians_.end() || plain->second <= 0) {
        std::printf("  %-10s not measured\n", engine);
        continue;
      }
      // Medians of 120 ms and 80 ms print as x1.50; above 1 the program's insert is the slower
      // one.
      std::printf("  %-10s %8.1f ms / %8.1f ms = x%.2f\n", engine, insert->second, plain->second,
                  insert->second / plain->second);
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The standard benchmark main would use the default reporter, so this one is passed explicitly.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
