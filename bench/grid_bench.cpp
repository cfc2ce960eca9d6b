// Grid engine: layout and a full repaint, a repaint alone and a page
// scroll with its repaint, for a small and a large table; the keys, clicks
// and pastes of a user. Scrolling, repainting, key steps and clicks read
// only the rows in view or the lines they step over, so the large table's
// figures for them should stay near the small one's; a paste costs the
// same per cell whatever its size.
#include <benchmark/benchmark.h>

#include <string>

#include "grid/lattix.h"
#include "grid/ports.h"

namespace {

class Host : public grid::HostWindow {
 public:
  bool HasWindow() override { return true; }
  grid::Rect ClientRect() override { return {0, 0, 1024, 768}; }
  void Invalidate() override {}
  void SetFocus() override {}
  bool HasFocus() override { return true; }
  void ShowScrollBar(int, bool) override {}
  void SetScrollRange(int, int, int, int, int) override {}
  void SetScrollPos(int, int) override {}
  void EnableScrollBar(int, bool) override {}
  void PlaceScrollBar(int, const grid::Rect&) override {}
  int ScrollBarThickness(int) override { return 17; }
  void ClientToScreen(int&, int&) override {}
};

class Measurer : public grid::TextMeasurer {
 public:
  grid::Size MeasureText(const grid::LogFont&, std::string_view t) override {
    return {static_cast<int>(t.size()) * 7, 14};
  }
  grid::Size AverageCharSize(const grid::LogFont&) override { return {7, 14}; }
  int PixelsPerInchY() override { return 96; }
};

// Counts the drawing calls and keeps the last values, so that nothing is
// optimised away.
class Canvas : public grid::GridCanvas {
 public:
  long calls = 0;
  void BeginPicture(const grid::Rect&) override { ++calls; }
  void EndPicture() override { ++calls; }
  void FillRect(const grid::Rect&, grid::Color) override { ++calls; }
  void DrawLine(int, int, int, int, grid::Color, int, int) override { ++calls; }
  void DrawTextLine(int, int, std::string_view t, const grid::LogFont&, grid::Color,
                    const grid::Rect&) override {
    calls += static_cast<long>(t.size());
  }
  void DrawEdge(const grid::Rect&, int) override { ++calls; }
  void DrawCheckBox(const grid::Rect&, bool) override { ++calls; }
  void DrawRadioButton(const grid::Rect&, bool) override { ++calls; }
  void DrawDropButton(const grid::Rect&, bool) override { ++calls; }
  void DrawFocusRect(const grid::Rect&) override { ++calls; }
  void SetClip(const grid::Rect&) override { ++calls; }
  void ResetClip() override { ++calls; }
  grid::Color ButtonFaceColor() override { return 0; }
};

class Clipboard : public grid::ClipboardPort {
 public:
  std::string text;
  bool GetText(std::string& out) override {
    out = text;
    return true;
  }
  bool SetText(const std::string& t) override {
    text = t;
    return true;
  }
};

struct Sample {
  grid::CZLattix g;
  Host host;
  Measurer measurer;
  Canvas canvas;
  Clipboard clipboard;
  explicit Sample(int rows) {
    grid::GridPorts ports;
    ports.host = &host;
    ports.measurer = &measurer;
    ports.clipboard = &clipboard;
    g.AttachPorts(ports);
    g.rows = rows;
    g.cols = 20;
    g.headerRows = 1;
    g.headerCols = 1;
    g.InitializeGrid();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 20; ++c) {
        auto& cell = g.table.GetCell(r, c);
        cell.text = std::to_string(r * 20 + c);
        g.RefreshDisplayText(r, c);
      }
    g.RecalcLayout(15);
  }
};

void BM_LayoutAndRepaint(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.g.RecalcLayout(7);
    s.g.DrawGrid(s.canvas);
  }
  benchmark::DoNotOptimize(s.canvas.calls);
}

void BM_Repaint(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.g.DrawGrid(s.canvas);
  benchmark::DoNotOptimize(s.canvas.calls);
}

// One page down (the bottom row becomes the top row) and the repaint that
// follows; back to the top at the end of the table.
void BM_PageScroll(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int next = s.g.bottomRow;
    if (next <= s.g.topRow || s.g.topRow >= s.g.maxTopRow) next = s.g.firstTopRow;
    s.g.ScrollToTopRow(std::min(next, s.g.maxTopRow));
    s.g.DrawGrid(s.canvas);
  }
  benchmark::DoNotOptimize(s.canvas.calls);
}

// Filling every cell of a table through SetCellText, as hosts do: each
// text is measured and the automatic sizes follow it.
void BM_FillByCellText(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Sample s(1);
    s.g.SetRows(rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 20; ++c) s.g.SetCellText(r, c, std::to_string(r * 20 + c) + "x");
    benchmark::DoNotOptimize(s.g.table.GetColInfo(0).autoWidth);
  }
}

// One Down arrow (key-down and key-up) with the scroll and the repaint
// that follow; back to the top at the end of the table.
void BM_DownArrow(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  s.g.SelectCell(1, 1);
  grid::KeyMessage down = grid::KeyMessage::Down(grid::kVkDown);
  grid::KeyMessage up = grid::KeyMessage::Up(grid::kVkDown);
  for (auto _ : state) {
    if (s.g.currentRow >= s.g.rows - 1) {
      s.g.SetTopRow(1);
      s.g.SelectCell(1, 1);
    }
    s.g.PreTranslateMessage(down);
    s.g.PreTranslateMessage(up);
    s.g.DrawGrid(s.canvas);
  }
  benchmark::DoNotOptimize(s.canvas.calls);
}

// A click on a column header that selects the whole column, then a
// Shift-click on the column's last row, each with its repaint.
void BM_ColumnClickAndShiftClick(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  s.g.PutMultiSelect(1);
  s.g.PutPackSelect(1);
  for (auto _ : state) {
    s.g.SelectCellArea(0, 5, 0, 1);
    s.g.DrawGrid(s.canvas);
    s.g.SelectCellArea(s.g.rows - 1, 5, grid::kMkShift, 1);
    s.g.DrawGrid(s.canvas);
  }
  benchmark::DoNotOptimize(s.canvas.calls);
}

// A block of rows x 20 pasted from the top-left cell, with AutoResize 0 or
// 3; two blocks of different widths take turns so that every paste
// changes the automatic sizes.
void BM_Paste(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Sample s(rows);
  s.g.PutEditable(0x1F);
  s.g.PutPasteHeader(1);
  s.g.PutAutoResize(static_cast<int>(state.range(1)));
  s.g.PutSelectCellType(7);
  s.g.SelectCell(0, 0);
  std::string blocks[2];
  for (int b = 0; b < 2; ++b)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 20; ++c) {
        blocks[b] += std::to_string(r * 20 + c) + (b ? "wide" : "");
        blocks[b] += c < 19 ? "\t" : "\r\n";
      }
  int turn = 0;
  for (auto _ : state) {
    s.clipboard.text = blocks[turn ^= 1];
    s.g.PasteFromClipboard();
  }
  if (s.g.GetCellText(rows - 1, 19) != std::to_string(rows * 20 - 1) + (turn ? "wide" : ""))
    state.SkipWithError("the block was not pasted");
  state.SetItemsProcessed(state.iterations() * rows * 20);
  benchmark::DoNotOptimize(s.g.table.GetColInfo(0).autoWidth);
}

BENCHMARK(BM_DownArrow)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnClickAndShiftClick)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paste)
    ->Args({100, 0})
    ->Args({10000, 0})
    ->Args({100, 3})
    ->Args({10000, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillByCellText)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayoutAndRepaint)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Repaint)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageScroll)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
