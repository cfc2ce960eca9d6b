// Filling 10,000 x 20 cells through the grid wrapper (each cell a call by
// dispatch id into liblattix4.so, loaded through the class registry)
// against the engine's own fill of the same grid in the same kind of
// window. Needs a display (Xvfb) and the built library:
//
//   bench_grid_control [--benchmark_...]   (LATTIX4_LIBRARY is compiled in)
#include <benchmark/benchmark.h>
#include <limits.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>

#include "editors/grid_wrapper.h"
#include "grid/lattix.h"
#include "grid/wx/wx_grid_window.h"
#include "bench/control_library.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"

namespace {

constexpr int kRows = 10000, kCols = 20;

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int i = 0; i < 97; ++i) t.push_back("項目" + std::to_string(i * 131));
    return t;
  }();
  return texts;
}

wxFrame* Frame() {
  static wxFrame* frame = [] {
    auto* f = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
    f->Show();
    return f;
  }();
  return frame;
}

void BM_FillThroughWrapper(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto* g = new editors::CLattix4ctrl1;
    std::string error;
    if (!g->Create(Frame(), 1049, wxPoint(0, 0), wxSize(780, 560), {}, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    g->SetCols(kCols + 1);
    g->SetRows(kRows + 2);
    g->SetHeaderRows(1);
    g->SetHeaderCols(1);
    state.ResumeTiming();
    const auto& texts = Texts();
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) g->SetCellText(r, c, texts[(r * 31 + c) % texts.size()]);
    state.PauseTiming();
    g->Destroy();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

void BM_FillEngine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto* engine = new grid::CZLattix;
    engine->InitializeGrid();
    // The control's fonts when its site has none of its own.
    grid::LogFont font;
    font.faceName = "MS UI Gothic";
    font.height = -12;
    font.charSet = 128;
    engine->SetDefaultFont(font);
    engine->SetHeaderFont(font);
    engine->SetFooterFont(font);
    auto* w = new gridwx::GridWindow(Frame(), *engine, 1049, wxPoint(0, 0), wxSize(780, 560));
    engine->SetCols(kCols + 1);
    engine->SetRows(kRows + 2);
    engine->SetHeaderRows(1);
    engine->SetHeaderCols(1);
    state.ResumeTiming();
    const auto& texts = Texts();
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) engine->SetCellText(r, c, texts[(r * 31 + c) % texts.size()]);
    state.PauseTiming();
    w->Destroy();
    delete engine;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

BENCHMARK(BM_FillEngine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillThroughWrapper)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (!benchcontrol::Start(argc, argv)) return 1;
  return benchcontrol::RunAndEnd(argc, argv, [] { Frame()->Destroy(); });
}
