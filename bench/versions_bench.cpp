// Versions on generated projects of 30 columns and two indexes a table,
// at several sizes (the argument is the number of tables): writing the snapshot of a version (and the whole fixing
// command), and creating the change history of the next version against
// that snapshot with every tenth table changed. Beside them the plain copy of the
// snapshot's files with `cp -r` and `sync`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/project_document.h"
#include "bench/generated_tables.h"
#include "bench/size_ratios.h"
#include "history/version_list.h"
#include "model/table_definitions.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

struct Project {
  explicit Project(int tables) : tables(tables) {
    // ORV_BENCH_DIR chooses the file system.
    const char* base = std::getenv("ORV_BENCH_DIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv_versions_bench_XXXXXX";
    root = mkdtemp(pattern.data());
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    folder = root + "/Bench";
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Bench");
    h.SetVersion("1.0");
    h.SetFolder(folder);
    h.GetDBInfo()->SetKind(1);
    doc = CQuillmarkDoc::NewProject(app);
    CZVRKTableList& list = *doc->GetTableList();
    benchgen::TableGenerator gen(list);
    for (int t = 0; t < tables; ++t) gen.Fill(list.FindByNode(doc->NewTableNode()), t);
    if (!doc->SaveProject()) std::abort();
    doc->OnHistCreate();
    doc->GetVersionList()->FindVersion("1.0")->SetFolderName("Bench_1_0");
  }
  ~Project() {
    doc.reset();
    files::DeleteTree(root);
  }

  // Version 1.1 with the size of one column changed in every tenth table.
  void NextVersionWithChanges() {
    if (next) return;
    next = true;
    if (!doc->FixVersion("1.0")) std::abort();
    app.GetSysInput().SetVersion("1.1");
    doc->SetVersion("1.1");
    doc->GetVersionList()->AddVersion("1.1", {});
    CZVRKTableList& list = *doc->GetTableList();
    for (int t = 0; t < tables; t += 10) {
      CZVRKTable* table = list.GetAt(t);
      // An entry of its own: the generated tables share equal entries.
      CZAttrType* type = list.GetAttrTypeList()->AddType(nullptr);
      type->SetTypeCode(2);
      type->SetSize("99");
      table->GetAttrAt(benchgen::kColumns - 1)->SetAttrType(type);
      table->SetModified(1);
      table->GetNode()->SetModified(1);
    }
    if (!doc->SaveProject()) std::abort();
  }

  int tables;
  std::string root, folder;
  bool next = false;
  ScriptedPrompts quiet;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
};

std::map<int, std::unique_ptr<Project>>& Projects() {
  static std::map<int, std::unique_ptr<Project>> projects;
  return projects;
}

Project& TheProject(const benchmark::State& state) {
  auto& p = Projects()[static_cast<int>(state.range(0))];
  if (!p) p = std::make_unique<Project>(static_cast<int>(state.range(0)));
  return *p;
}

void RemoveProjects() { Projects().clear(); }

// A first fixing: the snapshot folder does not exist yet.
void BM_WriteSnapshot(benchmark::State& state) {
  Project& p = TheProject(state);
  for (auto _ : state) {
    state.PauseTiming();
    files::DeleteTree(p.folder + "/Bench_1_0");
    state.ResumeTiming();
    if (!p.doc->FixVersion("1.0")) state.SkipWithError("snapshot failed");
  }
}

// The whole command: check, snapshot, fixed marks and the save.
void BM_FixVersionCommand(benchmark::State& state) {
  Project& p = TheProject(state);
  CZDlgSysInput& h = p.app.GetSysInput();
  for (auto _ : state) {
    p.doc->OnHistFixVer();
    state.PauseTiming();
    if (!h.IsVersionFixed()) state.SkipWithError("fixing failed");
    h.SetVersionFixed(0);
    p.doc->GetVersionList()->FindVersion("1.0")->SetFixed(0);
    state.ResumeTiming();
  }
}

// The floor: the snapshot's files copied by cp and synced.
void BM_CopySnapshotAndSync(benchmark::State& state) {
  Project& p = TheProject(state);
  if (!p.doc->FixVersion("1.0")) state.SkipWithError("snapshot failed");
  const std::string copy = p.root + "/copy";
  const std::string command = "cp -r '" + p.folder + "/Bench_1_0' '" + copy + "' && sync";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    files::DeleteTree(copy);
    state.ResumeTiming();
  }
}

// The same floor for every file the snapshot writes: its own files, and
// the checked copies and scripts it rewrites in the project folder.
void BM_CopyWrittenFilesAndSync(benchmark::State& state) {
  Project& p = TheProject(state);
  if (!p.doc->FixVersion("1.0")) state.SkipWithError("snapshot failed");
  const std::string copy = p.root + "/copy";
  const std::string command = "mkdir '" + copy + "' && cp -r '" + p.folder + "/Bench_1_0' '" + p.folder +
                              "/_work/_checked' '" + copy + "' && cp '" + p.folder + "'/*.sql '" + copy +
                              "' && sync";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    files::DeleteTree(copy);
    state.ResumeTiming();
  }
}

void BM_CreateHistoryTenthChanged(benchmark::State& state) {
  Project& p = TheProject(state);
  p.NextVersionWithChanges();
  CZVRKVersionList& versions = *p.doc->GetVersionList();
  for (auto _ : state) {
    if (!versions.CreateVersionHistory(1, p.folder, "1.1")) state.SkipWithError("creation failed");
  }
  state.counters["records"] = versions.GetHistoryList().GetCount();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_WriteSnapshot)->Apply(Sizes);
BENCHMARK(BM_FixVersionCommand)->Apply(Sizes);
BENCHMARK(BM_CopySnapshotAndSync)->Apply(Sizes);
BENCHMARK(BM_CopyWrittenFilesAndSync)->Apply(Sizes);
BENCHMARK(BM_CreateHistoryTenthChanged)->Apply(Sizes);

ORV_BENCHMARK_MAIN_WITH_RATIOS(RemoveProjects)
