// Generated table lists of 30 columns and two indexes a table, at several
// sizes (the argument is the number of tables): writing all list and
// definition files, reading them back, checking every table and writing
// every DDL script.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/generated_tables.h"
#include "bench/size_ratios.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

// Numbers the tables in list order before filling them: with 250 tables the node ids run from 100
// to 349 and the sort numbers from 1 to 250. One generator serves the whole list.
void Generate(CZVRKTableList& list, int tables) {
  benchgen::TableGenerator gen(list);
  for (int t = 0; t < tables; ++t) {
    CZVRKTable* table = list.AddTable();
    table->SetNodeId(100 + t);
    table->SetSortNo(t + 1);
    gen.Fill(table, t);
  }
}

struct Folder {
  Folder() {
    // ORV_BENCH_DIR chooses the file system (for example a RAM disk, to
    // see the work apart from the disk's syncs).
    const char* base = std::getenv("ORV_BENCH_DIR");
    // An unset or empty variable falls back to /tmp. The string must be writable, because mkdtemp
    // replaces the six X characters in place.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv_bench_XXXXXX";
    path = mkdtemp(pattern.data());
    files::EnsureFolder(files::Join(path, "_work"));
    files::EnsureFolder(files::Join(files::Join(path, "_work"), "_checked"));
  }
  // Each benchmark declares its Folder before its table list, so the list is destroyed first and
  // the tree is deleted last, outside the timed loop.
  ~Folder() { files::DeleteTree(path); }
  std::string Work() const { return files::Join(path, "_work"); }
  std::string path;
};

// Sets file and index names before anything is written. The three attribute lists go to the root
// folder, the table list and the definitions to _work; mode 0 writes and mode 1 reads.
int WriteAll(CZVRKTableList& list, const Folder& f) {
  for (int i = 0; i < list.GetSize(); ++i) {
    list.GetAt(i)->SetFileName(list.GetAt(i)->MakeFileName());
    list.GetAt(i)->UpdateIdxNames();
  }
  // The single & does not short-circuit, so every list is attempted even when another one fails.
  int ok = list.GetAttrBasicList()->SerializeFile(0, f.path) & list.GetAttrTitleList()->SerializeFile(0, f.path) &
           list.GetAttrTypeList()->SerializeFile(0, f.path) & list.SerializeTableList(0, f.Work()) &
           list.SerializeAllDefs(0, f.Work());
  list.LinkDuplicates();
  list.UseCanonicalEntries();
  list.UpdateSharedFlags();
  return ok;
}

// Here && stops at the first failure and fixes the order: attribute lists, then the table list,
// then the definitions. The three linking steps run either way, as in WriteAll.
int ReadAll(CZVRKTableList& list, const Folder& f) {
  int ok = list.GetAttrBasicList()->SerializeFile(1, f.path) && list.GetAttrTitleList()->SerializeFile(1, f.path) &&
           list.GetAttrTypeList()->SerializeFile(1, f.path) && list.SerializeTableList(1, f.Work()) &&
           list.SerializeAllDefs(1, f.Work());
  list.LinkDuplicates();
  list.UseCanonicalEntries();
  list.UpdateSharedFlags();
  return ok;
}

void BM_WriteAllFiles(benchmark::State& state) {
  Folder f;
  CZVRKTableList list;
  Generate(list, static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!WriteAll(list, f)) state.SkipWithError("write failed");
}

void BM_ReadAllFiles(benchmark::State& state) {
  Folder f;
  {
    // The inner scope destroys the writing list before the timing starts, so the loop works from
    // the files alone.
    CZVRKTableList list;
    Generate(list, static_cast<int>(state.range(0)));
    WriteAll(list, f);
  }
  for (auto _ : state) {
    CZVRKTableList list;
    if (!ReadAll(list, f)) state.SkipWithError("read failed");
    state.PauseTiming();
    // The list's destructor runs at the closing brace, after timing has resumed, so the tables
    // must go while the clock is paused.
    list.RemoveTable(nullptr);  // the teardown is not measured
    state.ResumeTiming();
  }
}

void BM_CheckAll(benchmark::State& state) {
  Folder f;
  CZVRKTableList list;
  Generate(list, static_cast<int>(state.range(0)));
  WriteAll(list, f);
  std::vector<std::string> failed;
  for (auto _ : state)
    if (!list.CheckAll(f.path, failed)) state.SkipWithError("check failed");
}

void BM_WriteAllDdl(benchmark::State& state) {
  ScriptedPrompts quiet;
  Folder f;
  CZVRKTableList list;
  Generate(list, static_cast<int>(state.range(0)));
  WriteAll(list, f);
  for (auto _ : state)
    if (!CZFileUtil::WriteAllTableSql(1, f.path, list)) state.SkipWithError("DDL failed");
}

}  // namespace

// One iteration per repetition stops the library from choosing its own count: each benchmark runs
// five times with 250 tables and five times with 1000, and only the aggregates are reported.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_WriteAllFiles)->Apply(Sizes);
BENCHMARK(BM_ReadAllFiles)->Apply(Sizes);
BENCHMARK(BM_CheckAll)->Apply(Sizes);
BENCHMARK(BM_WriteAllDdl)->Apply(Sizes);

ORV_BENCHMARK_MAIN_WITH_RATIOS(nullptr)
