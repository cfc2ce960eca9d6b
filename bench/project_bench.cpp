// Open and save of a whole generated project through the project document:
// 1,000 tables with 30 columns and two indexes each, 20 code tables, a data
// set of 50 data tables with 20 rows each, the histories. Beside them, the
// plain copy of the same folder with `cp -r` and `sync`, the floor that a
// save which syncs every file can be held against.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/project_document.h"
#include "bench/generated_tables.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

using benchgen::kTables;
constexpr int kCodeTables = 20;
constexpr int kDataTables = 50;
constexpr int kRows = 20;

struct Project {
  Project() {
    // ORV_BENCH_DIR chooses the file system.
    const char* base = std::getenv("ORV_BENCH_DIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv_project_bench_XXXXXX";
    root = mkdtemp(pattern.data());
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    folder = root + "/Bench";
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Bench");
    h.SetTitle("ベンチマーク");
    h.SetVersion("1.0");
    h.SetFolder(folder);
    doc = CQuillmarkDoc::NewProject(app);
    Generate();
    if (!doc->SaveProject()) std::abort();
  }
  ~Project() {
    doc.reset();
    files::DeleteTree(root);
  }
  std::string Path() const { return folder + "/Bench.wqp"; }

  void Generate() {
    CZVRKTableList& list = *doc->GetTableList();
    benchgen::TableGenerator gen(list);
    std::vector<CZVRKTable*> tables;
    for (int t = 0; t < kTables; ++t) {
      CZVRKTable* table = list.FindByNode(doc->NewTableNode());
      gen.Fill(table, t);
      tables.push_back(table);
    }
    for (int k = 0; k < kCodeTables; ++k) {
      CZCode_Arry* arry = doc->GetCodeList()->FindByNode(doc->NewCodeTableNode());
      for (int e = 0; e < 20; ++e) {
        CZCodeItem* item = arry->AddItem();
        item->SetCode(cp932::Format("%02d", e));
        item->SetDetail(cp932::Format("区分%02d", e));
      }
    }
    CZVRKNode* listNode = doc->NewDataSetNode();
    CZDataTableList* set = doc->GetDataList()->AddSet();
    set->SetNode(listNode);
    set->SetNodeId(listNode->GetId());
    for (int d = 0; d < kDataTables; ++d) {
      CZDataTable* dt = set->AddTable();
      dt->SetNode(doc->NewDataTableNode(listNode));
      dt->SetTable(tables[d]);
      dt->MatchColumns();
      dt->SetRowsLoaded(1);
      for (int r = 0; r < kRows; ++r) {
        CZDataItemList* row = dt->AddRow();
        row->SetNumber(r + 1);
        row->AddItems(dt->GetAttrSDList());
        for (int c = 0; c < row->GetSize(); ++c) row->SetValue(c, cp932::Format("値%d_%d", r, c));
      }
    }
  }

  std::string root, folder;
  ScriptedPrompts quiet;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
};

Project& TheProject() {
  static Project project;
  return project;
}

void BM_SaveProject(benchmark::State& state) {
  Project& p = TheProject();
  for (auto _ : state)
    if (!p.doc->SaveProject()) state.SkipWithError("save failed");
}

void BM_OpenProject(benchmark::State& state) {
  Project& p = TheProject();
  const std::string path = p.Path();
  CZAppContext app;
  for (auto _ : state) {
    auto doc = CQuillmarkDoc::OpenProject(app, path);
    if (!doc) state.SkipWithError("open failed");
    state.PauseTiming();
    doc.reset();  // the teardown is not measured
    state.ResumeTiming();
  }
}

void BM_CopyFolderAndSync(benchmark::State& state) {
  Project& p = TheProject();
  const std::string copy = p.root + "/copy";
  const std::string command = "cp -r '" + p.folder + "' '" + copy + "' && sync";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    files::DeleteTree(copy);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyFolderAndSync)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Iterations(1)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
