// The find and replace window over the generated project (1,000 and 4,000
// tables) with every table-definition node in scope: one whole pass of
// "次へ" that finds nothing, and "全て置換" of "COMMON" (the 15 columns every
// table shares: 15,000 and 60,000 hits) with the refill of the open screens
// that follows. The growth printed at the end shows whether the cost
// follows the hits (x4) or more.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/generated_tables.h"
#include "bench/size_ratios.h"
#include "editors/find/find_replace.h"
#include "history/history_list.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/search_condition.h"
#include "model/table_definitions.h"
#include "platform/prompts_scripted.h"

namespace {

struct Project : CZSearchHost {
  explicit Project(int tableCount) {
    nodes.AddNode(NODE_TBL_ROOT, "テーブル定義", 1, 0);
    nodes.AddNode(NODE_TBL_LIST, "テーブル一覧", 2, 1);
    benchgen::TableGenerator gen(tables);
    for (int t = 0; t < tableCount; ++t) {
      CZVRKNode* node = nodes.AddNode(NODE_TBL, cp932::Format("TBL_%04d", t), 100 + t, 1);
      gen.Fill(tables.CreateTableForNode(node), t);
    }
    tables.UpdateSharedFlags();
    window.SetSearchCond(&cond);
  }
  CZVRKNodeArray* GetProjectNodeArray() override { return &nodes; }
  CZVRKTableList* GetProjectTableList() override { return &tables; }
  CZCode_List* GetProjectCodeList() override { return &codes; }
  CZVRKHistoryList* GetHistoryPullList() override { return &history; }
  int GetDBKind() override { return 1; }
  int IsVersionFixed() override { return 0; }
  int OpenNodeScreen(CZVRKNode*) override { return 1; }
  void UpdateNodeScreen(CZVRKNode*, int) override {}
  // A refill walks every column of the open definition screen.
  void UpdateAllOpenScreens(int) override {
    const CZVRKTable* shown = tables.GetAt(0);
    for (int i = 0; i < shown->GetAttrSize(); ++i)
      for (int field : {kColPhysicalName, kColLogicalName, kColType, kColSize, kColRemarks})
        benchmark::DoNotOptimize(shown->GetAttrAt(i)->GetCellText(field, 1));
  }
  void MarkProjectModified() override {}
  void CloseSearchWindow() override {}

  CZSearchControls Controls(const std::string& find, const std::string& replace) const {
    CZSearchControls c;
    c.findText = find;
    c.replaceText = replace;
    c.matchMode = kMatchPartial;
    c.scopeTableDefs = 1;
    return c;
  }

  CZVRKNodeArray nodes;
  CZVRKTableList tables;
  CZCode_List codes;
  CZVRKHistoryList history;
  CZSearchCond cond;
  CZFindReplace window{*this};
};

void BM_PassWithoutAHit(benchmark::State& state) {
  ScriptedPrompts prompts;
  Project p(static_cast<int>(state.range(0)));
  p.window.SetCurrentNode(p.nodes.FindById(2));
  const CZSearchControls c = p.Controls("NOTHING", "");
  for (auto _ : state) {
    // Each press after a pass without a hit is a new search over every
    // node.
    p.window.OnNext(c);
    prompts.Clear();
  }
}
BENCHMARK(BM_PassWithoutAHit)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ReplaceAllShared(benchmark::State& state) {
  ScriptedPrompts prompts;
  const int tables = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<Project>(tables);
    p->window.ToggleReplaceMode();
    p->window.SetCurrentNode(p->nodes.FindById(2));
    prompts.Clear();
    state.ResumeTiming();
    p->window.OnReplaceAll(p->Controls("COMMON", "SHARED"));
    state.PauseTiming();
    if (prompts.LastText() != cp932::Format(CZFindReplace::kReplacedCount, benchgen::kColumns / 2 * tables))
      state.SkipWithError("not every shared column was replaced");
    p.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceAllShared)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

ORV_BENCHMARK_MAIN_WITH_RATIOS(nullptr)
