#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingLattix;

// 400 x 300 client, characters 7 x 14, scroll bars 17 thick: a default row
// is 14 + 2 x 2 = 18 pixels (19 with its line), a default column
// 6 x 7 + 2 x 2 = 46 (47 with its line).
struct LayoutFixture : ::testing::Test {
  RecordingLattix g;
  FakePorts ports;
  void Make(int rows, int cols, int headerRows = 0, int headerCols = 0, int footerRows = 0,
            int footerCols = 0, int frozenRows = 0, int frozenCols = 0) {
    ports.AttachTo(g);
    LoadGrid(g, rows, cols, headerRows, headerCols, footerRows, footerCols, frozenRows, frozenCols);
    g.RecalcLayout(15);
  }
};

TEST_F(LayoutFixture, DefaultSizesComeFromTheMeasuredProbes) {
  Make(3, 3);
  EXPECT_EQ(g.GetRowPixelHeight(0), 18);
  EXPECT_EQ(g.GetColPixelWidth(0), 46);
  g.PutDefaultRowHeight(2);  // two lines + LineSpace + margins
  EXPECT_EQ(g.GetRowPixelHeight(0), 14 * 2 + 1 + 4);
  EXPECT_EQ(g.table.GetRow(1).top, 34);
  EXPECT_EQ(g.table.GetRow(1).bottom, 68);
}

TEST_F(LayoutFixture, RowPixelsAreHeldByTheLimits) {
  Make(3, 3);
  struct Case {
    int pixels, minimum, maximum, expected;
  } cases[] = {
      {40, -1, 30, 30}, {40, -1, -1, 40}, {5, 12, -1, 12}, {-1, -1, 10, 10}, {-1, -1, -1, 18},
  };
  for (const Case& c : cases) {
    g.SetRowPixels(1, c.pixels);
    g.PutMinRowPixels(1, c.minimum);
    g.PutMaxRowPixels(1, c.maximum);
    EXPECT_EQ(g.GetRowPixelHeight(1), c.expected) << c.pixels << " " << c.minimum << " " << c.maximum;
  }
  g.PutDefaultMaxRowPixels(15);  // the grid limit stands in for -1
  EXPECT_EQ(g.GetRowPixelHeight(0), 15);
}

TEST_F(LayoutFixture, AutoResizeFollowsTheTexts) {
  Make(3, 3);
  g.SetCellText(1, 1, "one\ntwo\nthree");
  g.SetCellText(0, 2, "a rather long text");
  g.PutAutoResize(3);
  EXPECT_EQ(g.GetRowPixelHeight(1), 3 * 14 + 2 * 1 + 4);
  EXPECT_EQ(g.GetColPixelWidth(2), 18 * 7 + 4);
  EXPECT_EQ(g.GetRowPixelHeight(2), 18);  // empty row: its line height
  // The widest text shrinks: the next widest decides, and with none left
  // the column falls back to its width in characters.
  g.SetCellText(2, 2, "ten chars.");
  g.SetCellText(0, 2, "ab");
  EXPECT_EQ(g.GetColPixelWidth(2), 10 * 7 + 4);
  g.SetCellText(2, 2, "");
  g.SetCellText(0, 2, "");
  EXPECT_EQ(g.GetColPixelWidth(2), 46);
  g.SetColCheckBox(0, 0);                 // check column with empty texts
  EXPECT_GE(g.GetColPixelWidth(0), 2 * 2 + 12);
}

// While widths are not automatic, an edit that shrinks the widest text
// leaves the column's rescan for later: whatever reads the width next
// must find the new widest text, not the old one.
TEST(Layout, AShrunkWidestTextIsFoundAgainWhenTheWidthIsRead) {
  struct Case {
    const char* reader;
    std::function<int(RecordingLattix&)> read;
  } cases[] = {
      {"AutoResize turned on", [](RecordingLattix& t) {
         t.PutAutoResize(1);
         return t.GetColPixelWidth(2);
       }},
      {"header border double click", [](RecordingLattix& t) {
         const grid::Rect h = t.GetCurrentCellRect(t.GetPaintArea(0, 2), 0, 2);
         t.OnLButtonDblClk(h.right - 1, (h.top + h.bottom) / 2);
         return t.GetColPixels(2);
       }},
  };
  for (const Case& c : cases) {
    RecordingLattix t;
    FakePorts p;
    p.AttachTo(t);
    LoadGrid(t, 4, 3, 1);
    t.RecalcLayout(15);
    t.PutAllowUserResize(3);
    t.SetCellText(1, 2, "a rather long text");
    t.SetCellText(2, 2, "ten chars.");
    t.SetCellText(1, 2, "ab");
    EXPECT_EQ(c.read(t), 10 * 7 + 4) << c.reader;
  }
}

TEST_F(LayoutFixture, NoScrollBarsWhileEverythingFits) {
  Make(10, 5);
  EXPECT_FALSE(g.vScrollShown);
  EXPECT_FALSE(g.hScrollShown);
  EXPECT_FALSE(ports.host.scrollShown[0]);
  EXPECT_FALSE(ports.host.scrollShown[1]);
  EXPECT_EQ(g.innerRight, 399);
  EXPECT_EQ(g.bottomRow, 9);
  EXPECT_EQ(g.rightCol, 4);
}

TEST_F(LayoutFixture, TooManyRowsShowTheVerticalBar) {
  Make(30, 5);
  EXPECT_TRUE(g.vScrollShown);
  EXPECT_FALSE(g.hScrollShown);
  EXPECT_TRUE(ports.host.scrollShown[1]);
  EXPECT_EQ(g.innerRight, 399 - 17);
  EXPECT_EQ(ports.host.scrollPlace[1].left, 383);
  EXPECT_EQ(ports.host.scrollPlace[1].bottom, 300);
  // 299 pixels of band: 15 whole rows and a cut 16th.
  EXPECT_EQ(g.bottomRow, 15);
  EXPECT_EQ(g.bottomRowCut, 1);
  EXPECT_EQ(g.GetMaxTopRow(), 15);
  EXPECT_EQ(ports.host.scrollRange[1][2], 299);  // page
  // Range end: the greatest top row's top (285) plus a page less one.
  EXPECT_EQ(ports.host.scrollRange[1][1], 285 + 299 - 1);
  EXPECT_TRUE(ports.host.scrollEnabled[1]);
}

TEST_F(LayoutFixture, SecondPassShowsTheOtherBar) {
  // Five columns of 77 pixels need 391: they fit the 399 of the client but
  // not the 382 left beside the vertical bar.
  Make(30, 5);
  for (int c = 0; c < 5; ++c) g.PutColPixels(c, 77);
  EXPECT_TRUE(g.vScrollShown);
  EXPECT_TRUE(g.hScrollShown);
  // The reverse: rows that fit only without the horizontal bar.
  RecordingLattix h;
  FakePorts p2;
  p2.AttachTo(h);
  LoadGrid(h, 5, 12);
  h.RecalcLayout(15);
  for (int r = 0; r < 5; ++r) h.SetRowPixels(r, 57);  // 5 x 58 + 1 = 291
  EXPECT_TRUE(h.hScrollShown);
  EXPECT_TRUE(h.vScrollShown);
}

TEST_F(LayoutFixture, ScrollBarModeAndType) {
  struct Case {
    int mode, type;
    bool vertical;
    bool enabled;
  } cases[] = {
      {1, 3, false, true},  // rows fit: no bar when needed only
      {2, 3, true, false},  // always: shown but disabled
      {2, 1, false, true},  // horizontal only
      {0, 3, false, true},
  };
  for (const Case& c : cases) {
    RecordingLattix h;
    FakePorts p;
    p.AttachTo(h);
    LoadGrid(h, 5, 3);
    h.scrollBarMode = c.mode;
    h.scrollBarType = c.type;
    h.RecalcLayout(15);
    EXPECT_EQ(h.vScrollShown != 0, c.vertical) << c.mode << "/" << c.type;
    if (c.vertical) {
      EXPECT_EQ(p.host.scrollEnabled[1], c.enabled);
    }
  }
  // Too many rows but only the horizontal bar allowed.
  Make(30, 3);
  g.PutScrollBarType(1);
  EXPECT_FALSE(g.vScrollShown);
}

TEST_F(LayoutFixture, BandsAndAreas) {
  Make(30, 6, 1, 1, 1, 0, 0, 1);
  // Fixed rows: the header row at the top; the footer row at the bottom.
  EXPECT_EQ(g.areaRect[0].top, 0);
  EXPECT_EQ(g.areaRect[0].bottom, 19);
  EXPECT_EQ(g.areaRect[7].bottom, 299);
  EXPECT_EQ(g.areaRect[7].top, 299 - 19);
  EXPECT_EQ(g.areaRect[4].top, 19);
  EXPECT_EQ(g.areaRect[4].bottom, 299 - 19);
  // Header column and frozen column together in the fixed column band.
  EXPECT_EQ(g.areaRect[3].right, 2 * 47);
  EXPECT_EQ(g.shownFixedCols, 2);
  EXPECT_EQ(g.shownHeaderCols, 1);
  EXPECT_EQ(g.areaFlag[2], 0);  // no footer columns
  EXPECT_EQ(g.areaFlag[7], 1);
  EXPECT_EQ(g.firstTopRow, 1);
  EXPECT_EQ(g.topRow, 1);
  EXPECT_EQ(g.leftCol, 2);
}

TEST_F(LayoutFixture, TopRowIsClampedToTheScrollRange) {
  Make(30, 3, 2);
  EXPECT_EQ(g.SetTopRow(100), 1);
  EXPECT_EQ(g.topRow, g.GetMaxTopRow());
  EXPECT_EQ(g.SetTopRow(0), 1);
  EXPECT_EQ(g.topRow, 2);
  EXPECT_EQ(g.SetTopRow(2), 0);  // equal: nothing
}

TEST_F(LayoutFixture, FillSpaceOneWidensTheLastColumn) {
  Make(5, 3);
  g.PutFillSpace(1);
  grid::Rect last = g.GetCellRect(4, 0, 2);
  EXPECT_EQ(last.left, 2 * 47);
  EXPECT_EQ(last.right, 399);
  g.PutFillSpace(0);
  EXPECT_EQ(g.GetCellRect(4, 0, 2).right, 3 * 47);
}

TEST_F(LayoutFixture, FillSpaceTwoMovesTheLastRowToTheFarEdge) {
  Make(30, 3);
  g.PutFillSpace(2);
  g.SetTopRow(100);
  ASSERT_EQ(g.topRow, 15);
  // Rows 15 to 29 take 285 of 299 pixels: moved down by 14, row 14 shows
  // in part above.
  EXPECT_EQ(g.vShift, 14);
  EXPECT_EQ(g.GetCellRect(4, 15, 0).top, 14);
  EXPECT_EQ(g.GetCellRect(4, 29, 0).bottom, 299);
  EXPECT_EQ(g.IsCellFullyVisible(14, 0), 0);
  EXPECT_EQ(g.IsCellFullyVisible(15, 0), 1);
  // Without FillSpace the same view leaves the space below empty.
  g.PutFillSpace(0);
  EXPECT_EQ(g.vShift, 0);
  EXPECT_EQ(g.GetCellRect(4, 29, 0).bottom, 285);
}

TEST_F(LayoutFixture, EnsureCellVisible) {
  Make(30, 20, 1, 1);
  ASSERT_EQ(g.topRow, 1);
  // The row just below the cut bottom row: one row further.
  const int bottom = g.bottomRow;
  g.EnsureCellVisible(bottom + 1, 1);
  EXPECT_EQ(g.topRow, 2);
  // Far below: straight to the row, held at the greatest top row.
  g.EnsureCellVisible(29, 1);
  EXPECT_EQ(g.topRow, g.GetMaxTopRow());
  EXPECT_EQ(g.bottomRow, 29);
  // Back up above TopRow: TopRow becomes that row.
  g.EnsureCellVisible(5, 1);
  EXPECT_EQ(g.topRow, 5);
  // A header cell brings the body back to its first row.
  g.EnsureCellVisible(0, 1);
  EXPECT_EQ(g.topRow, 1);
  // Columns alike: one column right of RightCol scrolls by one column.
  const int right = g.rightCol;
  g.EnsureCellVisible(1, right + 1);
  EXPECT_EQ(g.leftCol, 2);
  g.EnsureCellVisible(-1, 3);  // -1: nothing
  EXPECT_EQ(g.leftCol, 2);
}

TEST_F(LayoutFixture, JumpPlacesTheCell) {
  Make(60, 3, 1);
  g.Jump(30, 1, 0);  // top
  EXPECT_EQ(g.topRow, 30);
  g.Jump(40, 1, 2);  // bottom: the row is the last one shown whole
  EXPECT_EQ(g.topRow, 27);
  EXPECT_EQ(g.IsCellFullyVisible(40, 1), 1);
  EXPECT_EQ(g.IsCellFullyVisible(41, 1), 0);
  g.Jump(0, 1, 4);  // a header row: no vertical scroll
  EXPECT_EQ(g.topRow, 27);
  g.Jump(30, 1, 1);  // middle: the row halfway down the view
  EXPECT_EQ((g.topRow + g.bottomRow) / 2, 30);
}

TEST_F(LayoutFixture, GridSizeCountsBandsAndBars) {
  Make(30, 10, 1, 1);
  grid::Size s = g.GetGridSize(5, 3);
  // One header row and five body rows of 19 plus the closing line, and
  // the horizontal bar; likewise for the columns.
  EXPECT_EQ(s.cy, 6 * 19 + 1 + 17 + 1);
  EXPECT_EQ(s.cx, 4 * 47 + 1 + 17 + 1);
  g.PutScrollBarMode(0);
  EXPECT_EQ(g.GetGridSize(5, 3).cy, 6 * 19 + 1);
}

TEST_F(LayoutFixture, CellScreenRect) {
  Make(30, 6, 1, 1);
  ports.host.screenX = 100;
  ports.host.screenY = 50;
  grid::Rect r;
  ASSERT_TRUE(g.GetCellScreenRect(2, 2, r));
  EXPECT_EQ(r.left, 100 + 94);
  EXPECT_EQ(r.top, 50 + 38);
  EXPECT_EQ(r.right, 100 + 141 + 1);
  EXPECT_EQ(r.bottom, 50 + 57 + 1);
  EXPECT_FALSE(g.GetCellScreenRect(30, 0, r));
  ports.host.hasWindow = false;
  EXPECT_FALSE(g.GetCellScreenRect(2, 2, r));
}

TEST_F(LayoutFixture, ResizeSizesHeldByTheLimits) {
  Make(30, 6, 1, 1);
  ASSERT_EQ(g.GetCellRect(4, 1, 3).left, 141);
  ASSERT_EQ(g.GetCellRect(4, 2, 1).top, 38);
  struct Case {
    int kind, index, pos, minimum, maximum, expected;
  } cases[] = {
      {1, 3, 200, -1, -1, 58},  // x 200 - left 141 - 1
      {1, 3, 200, 60, -1, 60},  {1, 3, 200, -1, 40, 40}, {1, 3, 10, -1, -1, 0},
      {0, 2, 60, -1, -1, 21},   // y 60 - top 38 - 1
      {0, 2, 60, -1, 15, 15},
  };
  for (const Case& c : cases) {
    if (c.kind == 1) {
      g.PutMinColPixels(c.index, c.minimum);
      g.PutMaxColPixels(c.index, c.maximum);
      EXPECT_EQ(g.ClampResizeSize(1, c.index, c.pos, 0), c.expected) << c.pos;
    } else {
      g.PutMinRowPixels(c.index, c.minimum);
      g.PutMaxRowPixels(c.index, c.maximum);
      EXPECT_EQ(g.ClampResizeSize(0, c.index, 0, c.pos), c.expected) << c.pos;
    }
  }
}

TEST_F(LayoutFixture, EmptyGridLaysOutNothing) {
  Make(0, 3);
  for (int f : g.areaFlag) EXPECT_EQ(f, 0);
  // Emptied after a layout with a bar: the bar goes with the rows.
  RecordingLattix h;
  FakePorts p;
  p.AttachTo(h);
  LoadGrid(h, 40, 3);
  h.RecalcLayout(15);
  ASSERT_TRUE(p.host.scrollShown[1]);
  h.SetRows(0);
  EXPECT_FALSE(p.host.scrollShown[1]);
  EXPECT_FALSE(h.vScrollShown);
}

// Keeps every text measured on its own and every batch.
struct CountingMeasurer : gridtest::FakeMeasurer {
  std::vector<std::string> singles;
  std::vector<std::vector<std::string>> batches;
  grid::Size MeasureText(const grid::LogFont& f, std::string_view t) override {
    singles.emplace_back(t);
    return FakeMeasurer::MeasureText(f, t);
  }
  void MeasureTexts(const grid::LogFont& f, const std::vector<std::string_view>& lines, grid::Size* out) override {
    batches.emplace_back(lines.begin(), lines.end());
    for (size_t i = 0; i < lines.size(); ++i) out[i] = FakeMeasurer::MeasureText(f, lines[i]);
  }
  void Clear() {
    singles.clear();
    batches.clear();
  }
  size_t Batched() const {
    size_t n = 0;
    for (const auto& b : batches) n += b.size();
    return n;
  }
};

// A grid of automatic sizes laid out once, its texts measured by `measurer`.
void LoadMeasuredGrid(RecordingLattix& g, FakePorts& ports, grid::TextMeasurer* measurer, int rows, int cols,
                      int headerRows, int headerCols) {
  ports.AttachTo(g);
  grid::GridPorts p = g.Ports();
  p.measurer = measurer;
  g.AttachPorts(p);
  LoadGrid(g, rows, cols, headerRows, headerCols);
  g.PutAutoResize(3);
  g.RecalcLayout(15);
}

}  // namespace

// Texts put from the host while the control coalesces leave one layout
// owed instead of one per row; settling it gives the sizes and scroll
// range that a layout after every put gives.
TEST(CoalescedLayout, PutsLeaveOneLayoutOwedThatEndsAsPerPutLayouts) {
  auto fill = [](RecordingLattix& g, bool coalesce) {
    for (int r = 1; r < 40; ++r) {
      g.coalesceLayout = coalesce ? 1 : 0;
      g.SetCellText(r, 1, std::string(static_cast<size_t>(r % 9 + 1), 'W') + (r % 5 == 0 ? "\nsecond" : ""));
      g.coalesceLayout = 0;
    }
  };
  RecordingLattix eager, coalesced;
  FakePorts eagerPorts, coalescedPorts;
  for (auto [g, ports] : {std::pair{&eager, &eagerPorts}, std::pair{&coalesced, &coalescedPorts}}) {
    ports->AttachTo(*g);
    LoadGrid(*g, 40, 3, 1, 1);
    g->PutAutoResize(3);
    g->RecalcLayout(15);
  }
  fill(eager, false);
  const int before = coalesced.layoutRequests;
  fill(coalesced, true);
  EXPECT_EQ(coalesced.layoutRequests, before) << "no layout per put";
  EXPECT_TRUE(coalesced.LayoutOwed());
  coalesced.SettleLayout();
  EXPECT_EQ(coalesced.layoutRequests, before + 1);
  EXPECT_FALSE(coalesced.LayoutOwed());
  coalesced.SettleLayout();
  EXPECT_EQ(coalesced.layoutRequests, before + 1) << "nothing owed twice";
  for (int r = 0; r < 40; ++r) {
    EXPECT_EQ(coalesced.table.GetRow(r).top, eager.table.GetRow(r).top) << r;
    EXPECT_EQ(coalesced.GetRowPixelHeight(r), eager.GetRowPixelHeight(r)) << r;
  }
  EXPECT_EQ(coalesced.GetColPixelWidth(1), eager.GetColPixelWidth(1));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(coalescedPorts.host.scrollRange[1][k], eagerPorts.host.scrollRange[1][k]) << k;
  EXPECT_EQ(coalesced.bottomRow, eager.bottomRow);
}

// A fill's texts are measured when its layout settles, in one batch per
// font holding each line the extent cache lacks once; nothing is measured
// per put, and reading the sizes then measures nothing again.
TEST(CoalescedLayout, AFillIsMeasuredInOneBatchWhenItsLayoutSettles) {
  CountingMeasurer counting;
  RecordingLattix g;
  FakePorts ports;
  LoadMeasuredGrid(g, ports, &counting, 30, 3, 1, 1);
  counting.Clear();
  for (int r = 1; r < 30; ++r) {
    g.coalesceLayout = 1;
    g.SetCellText(r, 1, "row " + std::to_string(r));
    g.SetCellText(r, 2, r % 2 ? "odd\nsecond line" : "even");
    g.coalesceLayout = 0;
  }
  EXPECT_TRUE(counting.singles.empty()) << ::testing::PrintToString(counting.singles);
  EXPECT_TRUE(counting.batches.empty()) << "nothing measured per put";
  g.SettleLayout();
  ASSERT_EQ(counting.batches.size(), 1u);
  std::vector<std::string> lines = counting.batches[0];
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "each line once";
  EXPECT_EQ(lines.size(), 29u + 3u) << ::testing::PrintToString(lines);  // "row N", "odd", "second line", "even"
  for (int r = 0; r < 30; ++r) g.GetRowPixelHeight(r);
  EXPECT_TRUE(counting.singles.empty()) << ::testing::PrintToString(counting.singles);
  EXPECT_EQ(g.GetRowPixelHeight(1), 2 * 14 + g.lineSpace + 2 * g.verticalMargin);
  EXPECT_EQ(g.GetColPixelWidth(2), 11 * 7 + 2 * g.horizontalMargin);
}

// A fill of more distinct texts than the extent cache keeps at the least
// (a list of 20,000 lines of four columns) is measured in batches all the
// same, none on its own: the cache keeps room for a line of every cell. So
// is a second fill of other texts, and a whole re-measure of a third,
// though the texts before them fill the cache.
TEST(CoalescedLayout, AFillOfMoreTextsThanTheLeastCacheIsMeasuredInBatches) {
  constexpr int kRows = 20000, kCols = 4;
  static_assert(size_t{kRows} * kCols > grid::TextExtentCache::kMinEntries);
  CountingMeasurer counting;
  RecordingLattix g;
  FakePorts ports;
  LoadMeasuredGrid(g, ports, &counting, kRows + 1, kCols, 1, 0);
  // Every cell's text in batches, none on its own (the probes of line and
  // character sizes are, and hold no digit).
  auto expectAllBatched = [&] {
    EXPECT_EQ(std::count_if(counting.singles.begin(), counting.singles.end(),
                            [](const std::string& t) { return t.find_first_of("0123456789") != t.npos; }),
              0);
    EXPECT_EQ(counting.Batched(), size_t{kRows} * kCols);
  };
  for (const std::string fill : {":", "::"}) {
    SCOPED_TRACE(fill);
    counting.Clear();
    g.coalesceLayout = 1;
    for (int r = 1; r <= kRows; ++r)
      for (int c = 0; c < kCols; ++c) g.SetCellText(r, c, std::to_string(r) + fill + std::to_string(c));
    g.coalesceLayout = 0;
    g.SettleLayout();
    expectAllBatched();
    EXPECT_EQ(g.GetColPixelWidth(0), static_cast<int>(6 + fill.size()) * 7 + 2 * g.horizontalMargin);  // "20000:0"
  }
  // A whole re-measure of texts the cache does not hold.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 0; c < kCols; ++c) g.table.Cell(r, c).SetTextAsDisplay(std::to_string(r) + ";" + std::to_string(c));
  counting.Clear();
  g.MeasureAllCells();
  expectAllBatched();
}

// However large its grid, the extent cache holds no more than its bound:
// it starts afresh instead.
TEST(CoalescedLayout, TheExtentCacheStaysWithinItsBound) {
  grid::TextExtentCache cache;
  cache.SetCapacity(size_t{1} << 40);  // a grid of a trillion cells
  EXPECT_EQ(cache.Capacity(), grid::TextExtentCache::kMaxEntries);
  const grid::LogFont font;
  size_t most = 0;
  for (size_t i = 0; i <= grid::TextExtentCache::kMaxEntries; ++i) {
    cache.Store(font, std::to_string(i), grid::Size{1, 1});
    most = std::max(most, cache.EntryCount());
  }
  EXPECT_EQ(most, grid::TextExtentCache::kMaxEntries);
  EXPECT_EQ(cache.EntryCount(), 1u);
  // A grid that shrinks gives the room back at the next store.
  for (size_t i = 0; i < grid::TextExtentCache::kMinEntries + 10; ++i) cache.Store(font, std::to_string(i), {1, 1});
  cache.SetCapacity(0);
  cache.Store(font, "x", {1, 1});
  EXPECT_EQ(cache.EntryCount(), 1u);
}

// A fill that shrinks the widest cell of a column, or empties it, ends with
// the sizes measuring each put at once gives.
TEST(CoalescedLayout, ASettledFillShrinksColumnsAndRowsAsPerPutMeasuring) {
  struct Put {
    int row, col;
    const char* text;
  };
  const std::vector<Put> first = {{1, 1, "a long first text"}, {2, 1, "short"}, {3, 2, "one\ntwo\nthree"},
                                  {4, 2, "x"}};
  const std::vector<std::vector<Put>> refills = {
      {{1, 1, "tiny"}},                        // the widest cell shrinks
      {{1, 1, ""}, {3, 2, ""}},                // and empties, with the tallest
      {{2, 1, "now the longest of all"}, {1, 1, "mid length"}},
      {{1, 1, "a"}, {1, 1, "a long first text again"}},  // one cell twice
  };
  for (size_t k = 0; k < refills.size(); ++k) {
    SCOPED_TRACE("refill " + std::to_string(k));
    RecordingLattix eager, coalesced;
    FakePorts eagerPorts, coalescedPorts;
    for (auto [g, ports] : {std::pair{&eager, &eagerPorts}, std::pair{&coalesced, &coalescedPorts}}) {
      ports->AttachTo(*g);
      LoadGrid(*g, 6, 3, 1, 1);
      g->PutAutoResize(3);
      g->RecalcLayout(15);
      for (const std::vector<Put>* puts : {&first, &refills[k]}) {
        for (const Put& put : *puts) {
          g->coalesceLayout = g == &coalesced ? 1 : 0;
          g->SetCellText(put.row, put.col, put.text);
          g->coalesceLayout = 0;
        }
        g->SettleLayout();
      }
    }
    for (int c = 0; c < 3; ++c) EXPECT_EQ(coalesced.GetColPixelWidth(c), eager.GetColPixelWidth(c)) << c;
    for (int r = 0; r < 6; ++r) EXPECT_EQ(coalesced.GetRowPixelHeight(r), eager.GetRowPixelHeight(r)) << r;
    EXPECT_EQ(coalesced.cellsRight, eager.cellsRight);
    EXPECT_EQ(coalesced.cellsBottom, eager.cellsBottom);
  }
}

// A refill that puts shorter texts where the widest stood, row after row
// (a long list shown in another order), reads each column whole once when
// it settles, not once a row, and ends as wide as its widest text.
TEST(CoalescedLayout, ARefillShorteningTheWidestCellsReadsTheColumnOnce) {
  for (int rows : {50, 400}) {
    SCOPED_TRACE(rows);
    RecordingLattix g;
    FakePorts ports;
    ports.AttachTo(g);
    LoadGrid(g, rows + 1, 3, 1, 1);
    g.PutAutoResize(3);
    g.RecalcLayout(15);
    auto fill = [&](auto text) {
      g.coalesceLayout = 1;
      for (int r = 1; r <= rows; ++r) {
        g.SetCellText(r, 1, text(r));
        g.SetCellText(r, 2, "x");
      }
      g.coalesceLayout = 0;
      g.SettleLayout();
    };
    fill([](int) { return std::string("P_00000"); });
    EXPECT_EQ(g.GetColPixelWidth(1), 7 * 7 + 2 * g.horizontalMargin);
    const uint64_t before = g.autoWidthReads;
    // Every other row shorter: each of them was a widest cell.
    fill([](int r) { return std::string(r % 2 ? "T_000" : "P_00000"); });
    EXPECT_LE(g.autoWidthReads - before, static_cast<uint64_t>(rows + 1));
    EXPECT_EQ(g.GetColPixelWidth(1), 7 * 7 + 2 * g.horizontalMargin);
    fill([](int) { return std::string("T_000"); });
    EXPECT_EQ(g.GetColPixelWidth(1), 5 * 7 + 2 * g.horizontalMargin);
  }
}

// Painting never shows an owed layout: it settles it first.
TEST(CoalescedLayout, PaintSettlesWhatIsOwed) {
  RecordingLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 10, 2, 1, 0);
  g.PutAutoResize(3);
  g.RecalcLayout(15);
  g.coalesceLayout = 1;
  g.SetCellText(3, 1, "a much longer text than before");
  g.coalesceLayout = 0;
  ASSERT_TRUE(g.LayoutOwed());
  gridtest::RecordingCanvas dc;
  g.DrawGrid(dc);
  EXPECT_FALSE(g.LayoutOwed());
  EXPECT_EQ(g.GetColPixelWidth(1), 30 * 7 + 2 * 2);
}

// A long fill hands its lines to the measurer in batches while it is put,
// each line once and none the extent cache holds; the settle takes those
// back and measures only the rest, and the grid ends sized as a measurer
// that measures nothing ahead sizes it.
TEST(CoalescedLayout, ALongFillIsMeasuredAheadWhileItIsPut) {
  struct AheadMeasurer : gridtest::FakeMeasurer {
    std::vector<std::vector<std::string>> ahead;  // batches handed over, in order
    std::vector<grid::LogFont> fonts;             // and their fonts
    size_t given = 0;                             // batches taken back
    int takes = 0;
    std::map<std::string, int> measured;          // lines measured at the settle, how often
    void MeasureAhead(const grid::LogFont& font, std::vector<std::string>&& lines) override {
      fonts.push_back(font);
      ahead.push_back(std::move(lines));
    }
    void TakeMeasuredAhead(
        const std::function<void(const grid::LogFont&, std::string_view, grid::Size)>& take) override {
      ++takes;
      // Only the first batch was started on: the rest the settle measures.
      for (; given < std::min<size_t>(ahead.size(), 1); ++given)
        for (const std::string& line : ahead[given]) take(fonts[given], line, FakeMeasurer::MeasureText({}, line));
      given = ahead.size();
    }
    grid::Size MeasureText(const grid::LogFont& f, std::string_view t) override {
      ++measured[std::string(t)];
      return FakeMeasurer::MeasureText(f, t);
    }
  } counting;
  constexpr int kRows = 2500;
  auto fill = [](RecordingLattix& g) {
    for (int r = 1; r < kRows; ++r) {
      g.coalesceLayout = 1;
      g.SetCellText(r, 1, std::string(static_cast<size_t>(r % 37), 'W') + std::to_string(r));
      g.SetCellText(r, 2, r % 3 ? "same" : "line one\nline two " + std::to_string(r));
      g.coalesceLayout = 0;
    }
  };
  RecordingLattix plain, coalesced;
  FakePorts plainPorts, coalescedPorts;
  for (auto [g, ports] : {std::pair{&plain, &plainPorts}, std::pair{&coalesced, &coalescedPorts}}) {
    ports->AttachTo(*g);
    LoadGrid(*g, kRows, 3, 1, 1);
    g->PutAutoResize(3);
    g->RecalcLayout(15);
  }
  grid::GridPorts p = coalesced.Ports();
  p.measurer = &counting;
  coalesced.AttachPorts(p);
  coalesced.coalesceLayout = 1;
  coalesced.SetCellText(5, 2, "same");  // measured and kept before the fill
  coalesced.coalesceLayout = 0;
  coalesced.SettleLayout();
  counting.ahead.clear();
  counting.fonts.clear();
  counting.given = 0;
  counting.measured.clear();

  fill(plain);
  fill(coalesced);
  ASSERT_GE(counting.ahead.size(), 2u) << "handed over while the fill is put";
  EXPECT_EQ(counting.takes, 1);
  std::vector<std::string> handed;
  for (const auto& batch : counting.ahead) {
    EXPECT_GE(batch.size(), 1024u);
    handed.insert(handed.end(), batch.begin(), batch.end());
  }
  EXPECT_TRUE(counting.measured.empty()) << "nothing measured per put";
  EXPECT_EQ(std::count(handed.begin(), handed.end(), "same"), 0) << "a kept line is not handed over";
  std::map<std::string, int> times;
  for (const std::string& line : handed) ++times[line];
  for (const auto& [line, n] : times) EXPECT_LE(n, 2) << "a repeated line goes about once: " << line;

  coalesced.SettleLayout();
  plain.SettleLayout();
  EXPECT_EQ(counting.takes, 2);
  const std::set<std::string> taken(counting.ahead[0].begin(), counting.ahead[0].end());
  for (const std::string& line : taken) EXPECT_EQ(counting.measured.count(line), 0u) << "measured again: " << line;
  for (size_t k = 1; k < counting.ahead.size(); ++k)
    for (const std::string& line : counting.ahead[k])
      if (!taken.count(line)) {
        EXPECT_EQ(counting.measured[line], 1) << "not measured once: " << line;
      }
  for (int c = 0; c < 3; ++c) EXPECT_EQ(coalesced.GetColPixelWidth(c), plain.GetColPixelWidth(c)) << c;
  for (int r = 0; r < kRows; ++r) ASSERT_EQ(coalesced.GetRowPixelHeight(r), plain.GetRowPixelHeight(r)) << r;
  EXPECT_GT(coalesced.GetRowPixelHeight(3), coalesced.GetRowPixelHeight(2)) << "a two-line row";
  EXPECT_EQ(coalesced.bottomRow, plain.bottomRow);
}
