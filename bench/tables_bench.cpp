// A generated project of 1,000 tables with 30 columns and two indexes each:
// writing all list and definition files, reading them back, checking every
// table and writing every DDL script.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

constexpr int kTables = 1000;
constexpr int kColumns = 30;

// Half of every table's columns share project-wide entries (the same
// physical name, logical name and type in every table); the rest are the
// table's own.
void Generate(CZVRKTableList& list) {
  CZAttrBasicList& basics = *list.GetAttrBasicList();
  CZAttrTitleList& titles = *list.GetAttrTitleList();
  CZAttrTypeList& types = *list.GetAttrTypeList();
  int nextBasic = 1, nextType = 1;
  CZAttrBasic* sharedBasic[kColumns / 2];
  CZAttrTitle* sharedTitle[kColumns / 2];
  CZAttrType* sharedType[kColumns / 2];
  for (int c = 0; c < kColumns / 2; ++c) {
    sharedBasic[c] = basics.AddAttr(new CZAttrBasic(nextBasic++));
    sharedBasic[c]->SetName(cp932::Format("COMMON_%02d", c));
    sharedTitle[c] = titles.AddTitle(nullptr);
    sharedTitle[c]->SetName(cp932::Format("共通項目%02d", c));
    sharedType[c] = types.AddType(new CZAttrType(nextType++));
    sharedType[c]->SetTypeCode(c % 2 ? 2 : 3);
    sharedType[c]->SetSize(c % 2 ? "40" : "10,2");
  }
  for (int t = 0; t < kTables; ++t) {
    CZVRKTable* table = list.AddTable();
    table->SetNodeId(100 + t);
    table->SetSortNo(t + 1);
    table->SetPhysicalName(cp932::Format("TBL_%04d", t));
    table->SetLogicalName(cp932::Format("テーブル%04d", t));
    for (int c = 0; c < kColumns; ++c) {
      CZTableAttr* a = table->AddAttr(0);
      if (c < kColumns / 2) {
        a->SetAttrBasic(sharedBasic[c]);
        a->SetAttrTitle(sharedTitle[c]);
        a->SetAttrType(sharedType[c]);
      } else {
        CZAttrBasic* b = basics.AddAttr(new CZAttrBasic(nextBasic++));
        b->SetName(cp932::Format("T%04d_COL_%02d", t, c));
        CZAttrTitle* l = titles.AddTitle(nullptr);
        l->SetName(cp932::Format("項目%04d_%02d", t, c));
        CZAttrType* y = types.AddType(new CZAttrType(nextType++));
        y->SetTypeCode(2);
        y->SetSize(cp932::Format("%d", 10 + c));
        a->SetAttrBasic(b);
        a->SetAttrTitle(l);
        a->SetAttrType(y);
      }
      a->SetNo(c + 1);
      a->SetNotNull(c < 2);
      a->SetPrimaryKey(c == 0);
    }
    for (int i = 0; i < 2; ++i) {
      CZIdxTable* idx = table->GetIdxTableList().AddIdx();
      idx->SetNo(i + 1);
      idx->AddKey(table->GetAttrAt(1 + i));
      idx->AddKey(table->GetAttrAt(20 + i));
    }
  }
}

struct Folder {
  Folder() {
    // ORV_BENCH_DIR chooses the file system (for example a RAM disk, to
    // see the work apart from the disk's syncs).
    const char* base = std::getenv("ORV_BENCH_DIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv_bench_XXXXXX";
    path = mkdtemp(pattern.data());
    files::EnsureFolder(files::Join(path, "_work"));
    files::EnsureFolder(files::Join(files::Join(path, "_work"), "_checked"));
  }
  ~Folder() { files::DeleteTree(path); }
  std::string Work() const { return files::Join(path, "_work"); }
  std::string path;
};

int WriteAll(CZVRKTableList& list, const Folder& f) {
  for (int i = 0; i < list.GetSize(); ++i) {
    list.GetAt(i)->SetFileName(list.GetAt(i)->MakeFileName());
    list.GetAt(i)->UpdateIdxNames();
  }
  int ok = list.GetAttrBasicList()->SerializeFile(0, f.path) & list.GetAttrTitleList()->SerializeFile(0, f.path) &
           list.GetAttrTypeList()->SerializeFile(0, f.path) & list.SerializeTableList(0, f.Work()) &
           list.SerializeAllDefs(0, f.Work());
  list.LinkDuplicates();
  list.UseCanonicalEntries();
  list.UpdateSharedFlags();
  return ok;
}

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
  Generate(list);
  for (auto _ : state)
    if (!WriteAll(list, f)) state.SkipWithError("write failed");
}

void BM_ReadAllFiles(benchmark::State& state) {
  Folder f;
  {
    CZVRKTableList list;
    Generate(list);
    WriteAll(list, f);
  }
  for (auto _ : state) {
    CZVRKTableList list;
    if (!ReadAll(list, f)) state.SkipWithError("read failed");
    state.PauseTiming();
    list.RemoveTable(nullptr);  // the teardown is not measured
    state.ResumeTiming();
  }
}

void BM_CheckAll(benchmark::State& state) {
  Folder f;
  CZVRKTableList list;
  Generate(list);
  WriteAll(list, f);
  std::vector<std::string> failed;
  for (auto _ : state)
    if (!list.CheckAll(f.path, failed)) state.SkipWithError("check failed");
}

void BM_WriteAllDdl(benchmark::State& state) {
  ScriptedPrompts quiet;
  Folder f;
  CZVRKTableList list;
  Generate(list);
  WriteAll(list, f);
  for (auto _ : state)
    if (!CZFileUtil::WriteAllTableSql(1, f.path, list)) state.SkipWithError("DDL failed");
}

}  // namespace

BENCHMARK(BM_WriteAllFiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadAllFiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteAllDdl)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
