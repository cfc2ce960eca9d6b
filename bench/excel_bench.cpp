// The whole design document of the generated project, end to end: from
// the export command through the data file and the workbook writer to the
// closed workbook. 1,000 tables of 30 columns and two indexes in ten
// folders, 20 code tables of 20 entries, a 200-record change history.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/generated_tables.h"
#include "history/excel/excel_export.h"
#include "history/history_list.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/prompts_scripted.h"

namespace {

using benchgen::kTables;
// The tables are spread evenly: 1000 over 10 folders makes 100 in each.
constexpr int kFolders = 10;
constexpr int kCodeTables = 20;
constexpr int kHistory = 200;

struct Project {
  // Builds the whole project in memory; the only thing made on disk is the working folder, under
  // ORV_BENCH_DIR if that is set and not empty, otherwise under /tmp.
  Project() {
    const char* base = std::getenv("ORV_BENCH_DIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv_excel_bench_XXXXXX";
    root = mkdtemp(pattern.data());
    // The default tree must exist first, since the table and code roots are looked up in it.
    nodes.CreateDefaultTree();
    CZVRKNode* tableRoot = nodes.FindByKind(NODE_TBL_ROOT);
    benchgen::TableGenerator gen(tables);
    for (int f = 0; f < kFolders; ++f) {
      CZVRKNode* folder = Add(NODE_TBL_FOLDER, cp932::Format("業務%02d", f), tableRoot, f + 1);
      // Multiplying before dividing makes each folder start where the previous one ended, so no
      // table is lost or doubled even if the count did not divide evenly. Folder 3 takes tables
      // 300 to 399.
      for (int t = f * kTables / kFolders; t < (f + 1) * kTables / kFolders; ++t)
        gen.Fill(tables.CreateTableForNode(Add(NODE_TBL, cp932::Format("T%04d", t), folder, t)), t);
    }
    CZVRKNode* codeRoot = nodes.FindByKind(NODE_CODE_GEN);
    for (int k = 0; k < kCodeTables; ++k) {
      CZCode_Arry* code = codes.AddArry();
      code->SetNode(Add(NODE_CODE, cp932::Format("区分%02d", k), codeRoot, k + 1));
      code->SetName(cp932::Format("区分%02d", k));
      for (int e = 0; e < 20; ++e) {
        CZCodeItem* item = code->AddItem();
        item->SetCode(cp932::Format("%02d", e));
        item->SetDetail(cp932::Format("内容%02d", e));
      }
    }
    // Four records per table, so 200 records cover 50 tables: record 7 is COL_03 of TBL_0001.
    // Record 0 alone has kind 5 and version 1.0.
    for (int r = 0; r < kHistory; ++r) {
      CZVRKHistoryData* rec = history.Add(history.NewRecord(nullptr));
      rec->m_kind = r == 0 ? 5 : 2;
      rec->m_subKind = 2;
      rec->m_versionName = r == 0 ? "1.0" : "2.0";
      rec->m_tableName = cp932::Format("TBL_%04d", r / 4);
      rec->m_oldItem = rec->m_newItem = cp932::Format("COL_%02d", r % 4);
      rec->m_date = "2024/01/10";
    }
  }
  ~Project() { files::DeleteTree(root); }

  // The parent is set both by id and by pointer, and must already be in the tree.
  CZVRKNode* Add(int kind, const std::string& name, CZVRKNode* parent, int order) {
    CZVRKNode* n = nodes.AddNode(kind, name, nodes.GetNextId(), parent->GetId());
    n->SetParent(parent);
    n->SetOrder(order);
    return n;
  }

  std::string root;
  CZVRKNodeArray nodes;
  CZVRKTableList tables;
  CZCode_List codes;
  CZVRKHistoryList history;
};

void BM_ExportWholeDocument(benchmark::State& state) {
  ScriptedPrompts quiet;
  // Static, so the five repetitions share one project, built before the timed loop; its folder is
  // deleted at program exit.
  static Project p;
  CZExcelEnvironment env;
  env.nodes = &p.nodes;
  env.tables = &p.tables;
  env.codes = &p.codes;
  env.history = &p.history;
  env.title = "ベンチマーク";
  env.version = "1.0";
  env.dataFolder = p.root;
  int status = 0;
  // The writer runs to its end before the command returns.
  env.runTool = [&status](const std::string& dataFile, const std::string& output) {
    process::ExitStatus s = process::Run(ORV_EXCEL_WRITER, {dataFile, "ExcelTemplate.xls", output + ".xls"});
    // The data file can go only now, after process::Run has returned and the writer no longer
    // reads it.
    files::DeleteFile(dataFile);
    status = s.Succeeded() ? 1 : 0;
    return status;
  };
  const std::string output = p.root + "/全テーブル";
  for (auto _ : state) {
    CZVRKExcelCtrl ctrl(env);
    // Success needs both the export command's own result and a clean exit of the writer, which
    // status carries out of the callback.
    if (!ctrl.ExportAll(output) || !status) state.SkipWithError("export failed");
  }
  std::string bytes;
  files::ReadFile(output + ".xlsx", bytes);
  state.counters["workbook_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

// One export per repetition, with only the aggregates over the five reported.
BENCHMARK(BM_ExportWholeDocument)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Iterations(1)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
