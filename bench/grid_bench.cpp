// Grid engine: layout and a full repaint, a repaint alone and a page
// scroll with its repaint, for a small and a large table; the keys, clicks,
// pointer moves, wheel steps, edits and pastes of a user. Scrolling,
// repainting, key steps, clicks, hit tests and commits read only the rows
// in view or the lines they step over, so the large table's figures for
// them should stay near the small one's; a paste costs the same per cell
// whatever its size.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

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

// Editors that only keep what the grid puts into them.
class Editors : public grid::EditorWindows {
 public:
  std::string text;
  void Show(Kind, const grid::Rect&, const grid::LogFont&) override {}
  void Move(Kind, const grid::Rect&) override {}
  void Hide(Kind) override {}
  void Focus(Kind) override {}
  void Redraw(Kind) override {}
  int CharIndexAt(Kind, int, int) override { return 0; }
  void SetGrowthLimits(const grid::Rect&, const grid::Rect&) override {}
  void SetFieldHeight(Kind, int) override {}
  bool GetDate(int&, int&, int&) override { return false; }
  void SetDate(int, int, int) override {}
  std::string GetText(Kind) override { return text; }
  void SetText(Kind, const std::string& t) override { text = t; }
  void GetSelection(Kind, int& start, int& end) override { start = end = static_cast<int>(text.size()); }
  void SetSelection(Kind, int, int) override {}
  void SetItems(Kind, const std::vector<std::string>&) override {}
  int GetCurSel(Kind) override { return -1; }
  void SetCurSel(Kind, int) override {}
  void DropDown(Kind, bool) override {}
  void SendChar(Kind, const std::string&) override {}
  bool ChooseColor(grid::Color, grid::Color&) override { return false; }
};

struct Sample {
  grid::CZLattix g;
  Host host;
  Measurer measurer;
  Canvas canvas;
  Clipboard clipboard;
  Editors editors;
  explicit Sample(int rows) {
    grid::GridPorts ports;
    ports.host = &host;
    ports.measurer = &measurer;
    ports.clipboard = &clipboard;
    ports.editors = &editors;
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

// The Delete key over the whole body (rows x 19 cells), with AutoResize 0
// or 3; the texts are put back outside the timing.
void BM_DeleteKey(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Sample s(rows);
  s.g.PutEditable(0x1F);
  s.g.PutAutoResize(static_cast<int>(state.range(1)));
  s.g.PutMultiSelect(1);
  std::string block;
  for (int r = 1; r < rows; ++r)
    for (int c = 1; c < 20; ++c) {
      block += std::to_string(r * 20 + c) + (c % 7 ? "" : "wide text");
      block += c < 19 ? "\t" : "\r\n";
    }
  for (auto _ : state) {
    state.PauseTiming();
    s.g.SelectCell(1, 1);
    s.clipboard.text = block;
    s.g.PasteFromClipboard();
    s.g.SelectCells(1, 1, rows - 1, 19, 1);
    state.ResumeTiming();
    s.g.HandleDeleteKey();
  }
  if (!s.g.GetCellText(rows - 1, 19).empty()) state.SkipWithError("the cells were not emptied");
  state.SetItemsProcessed(state.iterations() * (rows - 1) * 19);
}

// Points spread over the client area, the rows at its bottom edge left
// out (a drag there would scroll).
std::vector<std::pair<int, int>> PointsInView(const grid::CZLattix& g, int bottomMargin) {
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j)
      points.emplace_back(g.clientRect.right * (2 * j + 1) / 32,
                          (g.clientRect.bottom - bottomMargin) * (2 * i + 1) / 32);
  return points;
}

// The pointer moving over the grid with no button down: each move finds
// the cell and border under it (column borders of the header arm a resize).
void BM_HoverMove(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  s.g.PutAllowUserResize(3);
  const auto points = PointsInView(s.g, 0);
  size_t i = 0;
  long armed = 0;
  for (auto _ : state) {
    const auto [x, y] = points[i++ % points.size()];
    s.g.OnMouseMove(x, y);
    armed += s.g.resizeMode;
  }
  benchmark::DoNotOptimize(armed);
}

// A drag selection: the left button went down on a body cell, and each move
// extends the area to the cell under the pointer.
void BM_DragMove(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  s.g.PutMultiSelect(1);
  const grid::Rect start = s.g.GetCurrentCellRect(s.g.GetPaintArea(2, 2), 2, 2);
  s.g.OnLButtonDown(1 /* left button */, start.left + 3, start.top + 3);
  const auto points = PointsInView(s.g, 60);
  size_t i = 0;
  for (auto _ : state) {
    const auto [x, y] = points[i++ % points.size()];
    s.g.OnMouseMove(x, y);
  }
  if (!s.g.leftButtonDown || s.g.topRow != s.g.firstTopRow) state.SkipWithError("the drag scrolled or ended");
  benchmark::DoNotOptimize(s.g.GetSelectedAreaCount());
}

// One wheel notch down and the repaint that follows; back to the top at
// the end of the table.
void BM_WheelStep(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (s.g.topRow >= s.g.maxTopRow) s.g.SetTopRow(s.g.firstTopRow);
    s.g.OnMouseWheel(-120);
    s.g.DrawGrid(s.canvas);
  }
  benchmark::DoNotOptimize(s.canvas.calls);
}

// A typed text committed into a cell in view with AutoResize 0: the editor
// opens, its text changes, Enter's end stores it (two texts take turns so
// that every commit stores).
void BM_EditCommit(benchmark::State& state) {
  Sample s(static_cast<int>(state.range(0)));
  s.g.PutEditable(0x1F);
  s.g.PutAutoResize(0);
  s.g.SelectCell(5, 5);
  const std::string texts[2] = {"edited", "edited again"};
  int turn = 0;
  for (auto _ : state) {
    s.g.BeginEdit(grid::kEditKindKeyboard, 0, 0, 0, 0);
    s.editors.text = texts[turn ^= 1];
    s.g.EndEdit(1);
  }
  if (s.g.GetCellText(5, 5) != texts[turn]) state.SkipWithError("the edit was not stored");
  benchmark::DoNotOptimize(s.g.table.GetColInfo(5).autoWidth);
}

BENCHMARK(BM_HoverMove)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragMove)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelStep)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditCommit)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DownArrow)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnClickAndShiftClick)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paste)
    ->Args({100, 0})
    ->Args({10000, 0})
    ->Args({100, 3})
    ->Args({10000, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteKey)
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
