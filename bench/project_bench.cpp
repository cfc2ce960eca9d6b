// Open, save, check and DDL of whole generated projects, and the tree
// operations that build them, each at several sizes (the argument is the
// number of tables; every table has 30 columns and two indexes). Projects
// are built through the document's own operations, one NewTableNode per
// table, as a user builds them; each also has 20 code tables and a data set
// of 50 data tables with 20 rows each. Beside them the floors a save and an
// open can be held against: the plain copy of the folder with `cp -r` and
// `sync`, and `cat` of every file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/project_document.h"
#include "bench/generated_tables.h"
#include "bench/size_ratios.h"
#include "model/code_tables.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

constexpr int kCodeTables = 20;
constexpr int kDataTables = 50;
constexpr int kRows = 20;

std::string BenchBase() {
  // ORV_BENCH_DIR chooses the file system.
  const char* base = std::getenv("ORV_BENCH_DIR");
  return base && *base ? base : "/tmp";
}

// Adds `tables` generated tables to the project through NewTableNode.
void AddTables(CQuillmarkDoc& doc, benchgen::TableGenerator& gen, int first, int tables) {
  CZVRKTableList& list = *doc.GetTableList();
  for (int t = first; t < first + tables; ++t) gen.Fill(list.FindByNode(doc.NewTableNode()), t);
}

// Tables per folder of a project whose tables lie in folders.
constexpr int kFolderSize = 100;

struct Project {
  // inFolders: the tables lie in folders of kFolderSize under the table
  // root instead of all directly under it.
  explicit Project(int tables, bool inFolders = false) {
    std::string pattern = BenchBase() + "/orv_project_bench_XXXXXX";
    root = mkdtemp(pattern.data());
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    folder = root + "/Bench";
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Bench");
    h.SetTitle("ベンチマーク");
    h.SetVersion("1.0");
    h.SetFolder(folder);
    doc = CQuillmarkDoc::NewProject(app);
    gen = std::make_unique<benchgen::TableGenerator>(*doc->GetTableList());
    if (inFolders) {
      CZVRKNode* root = doc->GetNodeArray()->FindByKind(NODE_TBL_ROOT);
      CZVRKTableList& list = *doc->GetTableList();
      for (int t = 0; t < tables; ++t) {
        if (t % kFolderSize == 0) lastFolder = doc->AddChildNode(root, NODE_TBL_FOLDER, "フォルダ");
        gen->Fill(list.FindByNode(doc->NewTableNode(lastFolder)), t);
      }
    } else {
      AddTables(*doc, *gen, 0, tables);
    }
    AddCodesAndData();
    if (!doc->SaveProject()) std::abort();
  }
  ~Project() {
    doc.reset();
    files::DeleteTree(root);
  }
  std::string Path() const { return folder + "/Bench.wqp"; }

  void AddCodesAndData() {
    CZVRKTableList& list = *doc->GetTableList();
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
    for (int d = 0; d < kDataTables && d < list.GetSize(); ++d) {
      CZDataTable* dt = set->AddTable();
      dt->SetNode(doc->NewDataTableNode(listNode));
      dt->SetTable(list.GetAt(d));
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

  // Gives table i new remarks, so that its definition file changes.
  void ChangeTable(int i) {
    CZVRKTable* t = doc->GetTableList()->GetAt(i);
    t->SetRemarks(cp932::Format("変更 %d", ++changes));
    t->SetModified(1);
  }

  std::string root, folder;
  CZVRKNode* lastFolder = nullptr;
  ScriptedPrompts quiet;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
  std::unique_ptr<benchgen::TableGenerator> gen;
  int changes = 0;
};

// Projects by size, kept from one benchmark to the next; `kind` keeps
// those that benchmarks change apart.
std::map<std::pair<int, int>, std::unique_ptr<Project>>& Projects() {
  static std::map<std::pair<int, int>, std::unique_ptr<Project>> projects;
  return projects;
}

// kind 2: tables in folders.
Project& TheProject(int tables, int kind = 0) {
  auto& p = Projects()[{tables, kind}];
  if (!p) p = std::make_unique<Project>(tables, kind == 2);
  return *p;
}

void RemoveProjects() { Projects().clear(); }

int Tables(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Building a project of N tables one NewTableNode at a time.
void BM_GenerateProject(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<Project>(0);
    benchgen::TableGenerator gen(*p->doc->GetTableList());
    state.ResumeTiming();
    AddTables(*p->doc, gen, 0, Tables(state));
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
}

// One more table in a project of N (the new table's columns are not
// timed).
void BM_AddOneTable(benchmark::State& state) {
  Project& p = TheProject(Tables(state), 1);
  int next = Tables(state);
  for (auto _ : state) {
    CZVRKNode* node = p.doc->NewTableNode();
    state.PauseTiming();
    p.gen->Fill(p.doc->GetTableList()->FindByNode(node), next++);
    state.ResumeTiming();
  }
}

// The same where the tables lie in folders of kFolderSize: an add
// renumbers the siblings in its folder only, so its cost should not grow
// with the project.
void BM_AddOneTableInFolder(benchmark::State& state) {
  Project& p = TheProject(Tables(state), 2);
  int next = Tables(state);
  for (auto _ : state) {
    CZVRKNode* node = p.doc->NewTableNode(p.lastFolder);
    state.PauseTiming();
    p.gen->Fill(p.doc->GetTableList()->FindByNode(node), next++);
    state.ResumeTiming();
  }
}

// A save in which every table definition changed.
void BM_SaveAllChanged(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < p.doc->GetTableList()->GetSize(); ++i) p.ChangeTable(i);
    state.ResumeTiming();
    if (!p.doc->SaveProject()) state.SkipWithError("save failed");
  }
}

// A save after one table changed.
void BM_SaveOneChanged(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
  for (auto _ : state) {
    state.PauseTiming();
    p.ChangeTable(Tables(state) / 2);
    state.ResumeTiming();
    if (!p.doc->SaveProject()) state.SkipWithError("save failed");
  }
}

void BM_CopyFolderAndSync(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
  const std::string copy = p.root + "/copy";
  const std::string command = "cp -r '" + p.folder + "' '" + copy + "' && sync";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    files::DeleteTree(copy);
    state.ResumeTiming();
  }
}

// The same into a copy that is there already: every file is written over
// an old one, whose blocks the file system frees, as a save that rewrites
// every file frees the blocks of the files it replaces. On a file system
// mounted with online discard freeing is the larger part of the cost.
void BM_CopyOverAndSync(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
  const std::string copy = p.root + "/copy";
  const std::string command = "cp -r '" + p.folder + "/.' '" + copy + "' && sync";
  if (std::system(("cp -r '" + p.folder + "' '" + copy + "' && sync").c_str()) != 0) state.SkipWithError("cp failed");
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  files::DeleteTree(copy);
}

void BM_OpenProject(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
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

void BM_CatEveryFile(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
  const std::string command = "find '" + p.folder + "' -type f -exec cat {} + > /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
}

// What `cat` does for every file of the project, without starting a
// process: open, read whole, close.
void BM_ReadEveryFile(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
  std::vector<std::string> paths;
  std::function<void(const std::string&)> walk = [&](const std::string& folder) {
    for (const std::string& name : files::List(folder)) {
      const std::string path = folder + "/" + name;
      if (files::FolderExists(path))
        walk(path);
      else
        paths.push_back(path);
    }
  };
  walk(p.folder);
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& path : paths) {
      std::string native;
      cp932::ToUtf8(path, native);
      int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      ssize_t r;
      while ((r = ::read(fd, buffer.data(), buffer.size())) > 0) total += static_cast<size_t>(r);
      ::close(fd);
    }
    benchmark::DoNotOptimize(total);
  }
}

// Check of every table and the DDL of every table on a project just read
// from disk.
void BM_CheckAllAndDdl(benchmark::State& state) {
  Project& p = TheProject(Tables(state));
  const std::string path = p.Path();
  CZAppContext app;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = CQuillmarkDoc::OpenProject(app, path);
    if (!doc) state.SkipWithError("open failed");
    state.ResumeTiming();
    std::vector<std::string> failed;
    if (!doc->GetTableList()->CheckAll(p.folder, failed)) state.SkipWithError("check failed");
    if (!CZFileUtil::WriteAllTableSql(1, p.folder, *doc->GetTableList())) state.SkipWithError("DDL failed");
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<int> sizes, int repetitions = 5) {
  for (int n : sizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->Iterations(1)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_GenerateProject)->Apply([](auto* b) { Sizes(b, {250, 1000}, 3); });
BENCHMARK(BM_SaveAllChanged)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}); });
BENCHMARK(BM_CopyFolderAndSync)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}); });
BENCHMARK(BM_CopyOverAndSync)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}); });
BENCHMARK(BM_SaveOneChanged)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}); });
BENCHMARK(BM_OpenProject)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}); });
BENCHMARK(BM_CatEveryFile)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}); });
BENCHMARK(BM_ReadEveryFile)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}); });
BENCHMARK(BM_CheckAllAndDdl)->Apply([](auto* b) { Sizes(b, {250, 1000}); });
BENCHMARK(BM_AddOneTable)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}, 9); });
BENCHMARK(BM_AddOneTableInFolder)->Apply([](auto* b) { Sizes(b, {250, 1000, 5000}, 9); });

ORV_BENCHMARK_MAIN_WITH_RATIOS(RemoveProjects)
