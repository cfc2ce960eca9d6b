// Texts are measured when something reads their extent, once per text and
// font: a grid that waits must end up exactly where a grid that measures
// every text at once does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingCanvas;
using gridtest::RecordingLattix;

// A measurer whose extents depend on the font (so that a text measured in
// the wrong font shows) and that counts what it was asked.
class CountingMeasurer : public gridtest::FakeMeasurer {
 public:
  std::map<std::string, int> asked;  // "<face> <height> <text>"
  int calls = 0;
  grid::Size MeasureText(const grid::LogFont& font, std::string_view text) override {
    ++calls;
    ++asked[font.faceName + " " + std::to_string(font.height) + " " + std::to_string(font.weight) +
            " " + std::string(text)];
    grid::Size s = FakeMeasurer::MeasureText(font, text);
    const int scale = font.height < 0 ? -font.height : 12;
    s.cx = s.cx * scale / 12 + (font.weight == 700 ? 1 : 0);
    s.cy = s.cy * scale / 12;
    if (font.escapement == 900) std::swap(s.cx, s.cy);
    return s;
  }
};

struct Grid {
  RecordingLattix g;
  FakePorts ports;
  CountingMeasurer measurer;
  explicit Grid(int rows = 14, int cols = 6) {
    ports.AttachTo(g);
    grid::GridPorts p = g.Ports();
    p.measurer = &measurer;
    g.AttachPorts(p);
    g.bodyFont.faceName = "Body";
    g.bodyFont.height = -12;
    LoadGrid(g, rows, cols, 1, 1, 1, 0, 1, 0);
    g.RecalcLayout(15);
  }
};

// Everything the layout and the picture show, as text.
std::string Layout(grid::CZLattix& g) {
  std::string out;
  auto add = [&](const char* name, long v) { out += std::string(name) + "=" + std::to_string(v) + " "; };
  for (int r = 0; r < g.rows; ++r) {
    add("h", g.GetRowPixelHeight(r));
    add("top", g.table.GetRow(r).top);
    add("auto", g.RowAutoHeight(r));
  }
  out += "\n";
  for (int c = 0; c < g.cols; ++c) {
    add("w", g.GetColPixelWidth(c));
    add("left", g.table.GetColInfo(c).left);
    add("auto", g.ColAutoWidth(c));
  }
  out += "\n";
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) {
      const grid::CZCellInfo& cell = g.table.GetCell(r, c);
      add("mw", cell.measuredWidth);
      add("mh", cell.measuredHeight);
    }
  out += "\n";
  add("top", g.topRow);
  add("bottom", g.bottomRow);
  add("left", g.leftCol);
  add("right", g.rightCol);
  add("vbar", g.vScrollShown);
  add("hbar", g.hScrollShown);
  add("cellsRight", g.cellsRight);
  add("cellsBottom", g.cellsBottom);
  return out;
}

std::string Picture(grid::CZLattix& g) {
  RecordingCanvas dc;
  g.DrawGrid(dc);
  std::string out;
  for (const std::string& op : dc.ops) out += op + "\n";
  return out;
}

// One script of changes a screen makes; after each step the forced grid
// measures every out-of-date text at once.
void RunScript(Grid& t, const std::function<void()>& afterStep) {
  grid::CZLattix& g = t.g;
  auto step = [&](const std::function<void()>& f) {
    f();
    afterStep();
  };
  step([&] { g.PutAllowUserResize(3); });
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c)
      step([&] { g.SetCellText(r, c, std::string(static_cast<size_t>((r * 7 + c) % 9), 'x')); });
  step([&] { g.SetCellText(3, 2, "two\nlines"); });
  step([&] { g.SetCellText(4, 3, "表示テキスト"); });
  step([&] { g.SetColFormat(4, "#,##0"); });
  step([&] { g.SetCellText(5, 4, "1234567"); });
  step([&] { g.SetColComboBox(5, "A;Apple pie|B;Banana"); });
  step([&] { g.SetCellText(6, 5, "A"); });
  step([&] { g.SetCellFontName(7, 1, "Other"); });
  step([&] { g.SetCellFontSize(7, 1, 20); });
  step([&] { g.PutVerticalText(8, 2, 1); });
  step([&] { g.SetCellText(8, 2, "turned"); });
  step([&] { g.SetCellCheckBox(9, 3, 1); });
  step([&] { g.SetCellText(2, 1, ""); });                 // the widest of its column shrinks
  step([&] { g.SetCellText(10, 2, "a much longer text"); });  // and one grows
  step([&] { g.PutCellIndent(11, 1, 2); });
  step([&] { g.SetDefaultFontSize(14); });                // a full re-measure
  step([&] { g.InsertRows(5, 2, 0); });
  step([&] { g.SetCellText(5, 1, "inserted"); });
  step([&] { g.RemoveRows(9, 1, 0); });
  step([&] { g.OnLButtonDblClk(g.table.GetColInfo(1).right + g.innerLeft, 3); });  // fit a column
  step([&] { g.SetCellText(12, 3, "after the fit, wide"); });
  step([&] { g.PutAutoResize(3); });
  step([&] { g.SetCellText(1, 1, "now automatic"); });
  step([&] { g.PutAutoResize(0); });
  step([&] { g.SetCellText(1, 1, "x"); });
  step([&] { g.SetTopRow(6); });
  step([&] { g.EnsureCellVisible(g.rows - 2, 3); });
  step([&] { g.PutAutoResize(2); });
}

TEST(TextExtents, WaitingGivesWhatMeasuringAtOnceGives) {
  Grid lazy, forced;
  std::vector<std::string> lazyLayouts, forcedLayouts;
  RunScript(lazy, [] {});
  RunScript(forced, [&] { forced.g.SettleAllExtents(); });
  EXPECT_EQ(Layout(lazy.g), Layout(forced.g));
  EXPECT_EQ(Picture(lazy.g), Picture(forced.g));
  EXPECT_EQ(lazy.g.TakeLog(), forced.g.TakeLog());  // the same notifications, in order
  EXPECT_EQ(lazy.ports.host.scrollRange[1][1], forced.ports.host.scrollRange[1][1]);
  EXPECT_EQ(lazy.ports.host.scrollRange[0][1], forced.ports.host.scrollRange[0][1]);
  // The lazy grid asked for no more than the other.
  EXPECT_LE(lazy.measurer.calls, forced.measurer.calls);
}

// A grid that sizes nothing by its texts measures nothing while it is
// filled; painting then measures what it shows.
TEST(TextExtents, AFillMeasuresNothingUntilShown) {
  Grid t(200, 4);
  const int before = t.measurer.calls;
  for (int r = 1; r < 199; ++r)
    for (int c = 1; c < 4; ++c) t.g.SetCellText(r, c, "row " + std::to_string(r));
  EXPECT_EQ(t.measurer.calls, before);
  Picture(t.g);
  // The window shows about 16 rows; only their texts were measured (the
  // probes of a full re-measure come on top).
  int texts = 0;
  for (const auto& [key, n] : t.measurer.asked)
    if (key.find(" row ") != std::string::npos) ++texts;
  EXPECT_GT(texts, 0);
  EXPECT_LT(texts, 40);
}

// Each text is measured once per font, however many cells hold it.
TEST(TextExtents, EachTextAndFontIsMeasuredOnce) {
  Grid t(300, 5);
  t.g.PutAutoResize(3);  // every text is read at once
  const char* codes[] = {"A01", "B02", "C03", "2026/12/17", "済"};
  for (int r = 1; r < 299; ++r)
    for (int c = 1; c < 5; ++c) t.g.SetCellText(r, c, codes[(r + c) % 5]);
  t.g.SetColFontBold(0, 2, 1);  // column 2 in another font
  t.g.RecalcLayout(15);
  for (const auto& [key, n] : t.measurer.asked) EXPECT_EQ(n, 1) << key;
  // The bold column's texts were measured in their own font.
  EXPECT_GT(t.g.GetColPixelWidth(2), t.g.GetColPixelWidth(3));
}

// A new measurer measures afresh: extents kept from another one may differ.
TEST(TextExtents, ANewMeasurerStartsWithoutKeptExtents) {
  Grid t(4, 3);
  t.g.PutAutoResize(1);
  t.g.SetCellText(1, 1, "abcdef");
  const int width = t.g.GetColPixelWidth(1);
  CountingMeasurer wider;
  wider.charWidth = 10;
  grid::GridPorts p = t.g.Ports();
  p.measurer = &wider;
  t.g.AttachPorts(p);
  t.g.RecalcLayout(15);
  EXPECT_EQ(t.g.GetColPixelWidth(1), width + 6 * 3);
}

}  // namespace
