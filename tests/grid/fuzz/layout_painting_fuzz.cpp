// Arbitrary sequences of size, band, visibility, scrolling and merge
// changes on a grid with or without a window, each followed by a paint. The layout and
// painting must never read outside the table, and after a full layout the
// view must lie inside the table's scroll ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "grid/lattix.h"

namespace {

// Decodes the input bytes as four-byte steps, an operation and three operands, and runs them
// against one grid whose ports are stubs that police the calls they get. Reader feeds the entry
// point, which sets up the grid, then for each step changes it, lays it out, tests the view and
// paints. Host and Canvas abort on a bad scroll range or drawing call, while Measurer gives fixed
// text sizes, so a given input replays the same way. The canvas and its open flag last for the
// whole run, so one paint's state carries into the next.
struct Reader {
  const uint8_t* p;
  size_t n;
  int Next() {
    if (n == 0) return 0;
    --n;
    // The cast makes bytes from 128 up negative and the remainder keeps the sign, so results run
    // from -39 to 39: byte 200 becomes -56 and then -16.
    return static_cast<int8_t>(*p++) % 40;  // small, sometimes negative
  }
  bool More() const { return n > 0; }
};

void Check(bool ok) {
  // abort ends the process even in builds that define NDEBUG, where an assert would vanish.
  if (!ok) std::abort();
}

class Host : public grid::HostWindow {
 public:
  grid::Rect client{0, 0, 200, 120};
  bool window = true;
  bool HasWindow() override { return window; }
  grid::Rect ClientRect() override { return client; }
  void Invalidate() override {}
  void SetFocus() override {}
  bool HasFocus() override { return true; }
  void ShowScrollBar(int, bool) override {}
  void SetScrollRange(int, int minimum, int maximum, int page, int) override {
    // An empty range may be given as a maximum one below the minimum: 1 to 0 passes, 1 to -1
    // aborts.
    Check(maximum >= minimum - 1 && page >= 0);
  }
  void SetScrollPos(int, int) override {}
  void EnableScrollBar(int, bool) override {}
  void PlaceScrollBar(int, const grid::Rect&) override {}
  int ScrollBarThickness(int) override { return 10; }
  void ClientToScreen(int&, int&) override {}
};

class Measurer : public grid::TextMeasurer {
 public:
  grid::Size MeasureText(const grid::LogFont&, std::string_view t) override {
    return {static_cast<int>(t.size()) * 5, 9};
  }
  grid::Size AverageCharSize(const grid::LogFont&) override { return {5, 9}; }
  int PixelsPerInchY() override { return 96; }
};

class Canvas : public grid::GridCanvas {
 public:
  // True between BeginPicture and EndPicture; drawing and clipping calls outside that span abort.
  bool open = false;
  void BeginPicture(const grid::Rect&) override { open = true; }
  void EndPicture() override { open = false; }
  void FillRect(const grid::Rect&, grid::Color) override { Check(open); }
  void DrawLine(int, int, int, int, grid::Color, int style, int) override {
    Check(open && style >= 0 && style <= 4);
  }
  void DrawTextLine(int, int, std::string_view, const grid::LogFont&, grid::Color, const grid::Rect&) override {
    Check(open);
  }
  void DrawEdge(const grid::Rect&, int s) override { Check(open && s >= 1 && s <= 6); }
  void DrawCheckBox(const grid::Rect&, bool) override { Check(open); }
  void DrawRadioButton(const grid::Rect&, bool) override { Check(open); }
  void DrawDropButton(const grid::Rect&, bool) override { Check(open); }
  void DrawFocusRect(const grid::Rect&) override { Check(open); }
  void SetClip(const grid::Rect&) override { Check(open); }
  void ResetClip() override { Check(open); }
  grid::Color ButtonFaceColor() override { return 0; }
};

void CheckView(const grid::CZLattix& g) {
  if (g.rows <= 0 || g.cols <= 0) return;
  if (g.shownScrollRows > 0) {
    Check(g.topRow >= g.firstTopRow && g.topRow <= g.maxTopRow);
    // The last scrolling row stands just above the footer: with 10 rows and 2 footer rows,
    // bottomRow may be at most 7.
    Check(g.bottomRow >= g.topRow && g.bottomRow <= g.rows - g.footerRows - 1);
  }
  if (g.shownScrollCols > 0) {
    Check(g.leftCol >= g.firstLeftCol && g.leftCol <= g.maxLeftCol);
    Check(g.rightCol >= g.leftCol && g.rightCol <= g.cols - g.footerCols - 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  // The ports hold plain pointers to these locals, so they are declared before the grid and
  // destroyed after it.
  Host host;
  Measurer measurer;
  Canvas canvas;
  grid::CZLattix g;
  // The first byte: with or without a window, with or without a measurer.
  const int setup = in.Next();
  host.window = (setup & 1) == 0;
  grid::GridPorts ports;
  ports.host = &host;
  if ((setup & 2) == 0) ports.measurer = &measurer;
  g.AttachPorts(ports);
  g.clientRect = host.client;
  g.rows = in.Next();
  g.cols = in.Next();
  g.headerRows = in.Next() % 3;
  g.headerCols = in.Next() % 3;
  g.footerRows = in.Next() % 3;
  g.footerCols = in.Next() % 3;
  g.frozenRows = in.Next() % 3;
  g.frozenCols = in.Next() % 3;
  g.InitializeGrid();
  g.RecalcLayout(15);
  int steps = 0;
  while (in.More() && ++steps < 200) {
    // Magnitudes run up to 39, so 22 to 39 wrap onto operations 0 to 17; 21 falls to the default
    // case.
    const int op = std::abs(in.Next()) % 22;
    const int a = in.Next(), b = in.Next(), c = in.Next();
    switch (op) {
      case 0: g.SetRows(std::abs(a)); break;
      case 1: g.SetCols(std::abs(a)); break;
      case 2: g.SetRowHidden(a, b & 1); break;
      case 3: g.SetColHidden(a, b & 1); break;
      case 4: g.SetRowPixels(a, b * 3); break;
      case 5: g.PutColPixels(a, b * 5); break;
      case 6: g.PutFillSpace(a % 3); break;
      case 7: g.PutScrollBarMode(a % 3); break;
      case 8: g.PutScrollBarType(a % 4); break;
      case 9: g.SetTopRow(a); break;
      case 10: g.SetLeftCol(a); break;
      case 11: g.EnsureCellVisible(a, b); break;
      case 12: g.Jump(a, b, c); break;
      // Adding magnitudes keeps the second corner at or after the first: a 5, b 2, c -7 merges
      // from (5, 2) to (8, 3). Either corner may still lie outside the table.
      case 13: g.MergeCells(a, b, a + std::abs(c) % 4, b + std::abs(c) % 3, 1); break;
      // An odd c adds a second line, so 3 gives "xxx", a line break and "y"; 0 gives an empty
      // text.
      case 14: g.SetCellText(a, b, std::string(std::abs(c), 'x') + (c & 1 ? "\ny" : "")); break;
      case 15: g.PutVerticalText(a, b, c & 1); break;
      case 16:
        // Sizes reach 312 by 234 and may be zero, so layout also meets a client area with no room.
        host.client = grid::Rect{0, 0, std::abs(a) * 8, std::abs(b) * 6};
        g.RecalcLayout(7);
        break;
      case 17: g.PutBorderStyle(std::abs(a) % 8); break;
      case 18: g.SetFooterRows(std::abs(a) % 4); break;
      case 19: g.SetFrozenCols(std::abs(a) % 4); break;
      case 20: g.PutAutoResize(std::abs(a) % 4); break;
      default: g.SetColCheckBox(a, b & 1); break;
    }
    // Layout must come first, because CheckView compares the view with scroll limits that the
    // operation may have made stale.
    g.RecalcLayout(7);
    CheckView(g);
    g.DrawGrid(canvas);
    for (int r = 0; r < g.rows; r += 3)
      for (int col = 0; col < g.cols; col += 3) (void)g.IsCellFullyVisible(r, col);
    (void)g.GetGridSize(a, b);
    (void)g.GetPageUpRow(a);
    (void)g.GetPageLeftCol(b);
  }
  return 0;
}
