#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <wx/frame.h>

#include "grid/lattix.h"
#include "grid/wx/wx_grid_window.h"
#include "grid/wx/wx_text_measurer.h"
#include "grid/wx/wx_text_measuring_threads.h"
#include "grid_wx_env.h"

namespace {

// Texts of the kinds grids hold, put together so that neighbours differ:
// Japanese and ASCII mixed, kerning pairs, half-width kana, symbols that
// come from fallback fonts, a backslash trail byte, undecodable bytes.
std::vector<std::string> MixedTexts(size_t count) {
  const char* pieces[] = {"値",   "テーブル", "ｶﾅｼﾞ", "AV",  "To",  "fi ffl", "W",   "12345", "表\\", "①Ⅱ",
                          "㈱",   " ",        "ＡＢＣ", "\x81", "g_y", "漢字かな", "-",   "ー",    "Wa",  "...",
                          "\t", "顧客マスタ", "NUMBER(10,2)", "Ｗ"};
  std::vector<std::string> texts;
  unsigned seed = 12345;
  for (size_t i = 0; i < count; ++i) {
    std::string t;
    const int parts = static_cast<int>(i % 5);
    for (int k = 0; k < parts + 1; ++k) {
      seed = seed * 1103515245u + 12345u;
      t += pieces[(seed >> 16) % std::size(pieces)];
    }
    texts.push_back(t + std::to_string(i % 97));
  }
  texts.push_back("");
  return texts;
}

std::vector<grid::LogFont> ProgramFonts() {
  grid::LogFont gothic;
  gothic.faceName = "ＭＳ Ｐゴシック";
  gothic.height = -13;
  grid::LogFont bold = gothic, mono = gothic, mincho = gothic, large = gothic, system;
  bold.weight = 700;
  mono.faceName = "ＭＳ ゴシック";
  mono.italic = true;
  mincho.faceName = "ＭＳ 明朝";
  mincho.height = -16;
  large.height = 20;
  return {gothic, bold, mono, mincho, large, system};
}

std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
  return std::vector<std::string_view>(texts.begin(), texts.end());
}

long WorkersMeasured(const gridwx::TextMeasuringThreads& threads) {
  std::vector<long> counts = threads.MeasuredCounts();
  long sum = 0;
  for (size_t i = 0; i + 1 < counts.size(); ++i) sum += counts[i];
  return sum;
}

// Extents the threads give equal those of the asking measurer, text by
// text, in every font the screens use.
TEST(TextMeasuringThreads, ExtentsAreThoseOfTheAskingMeasurerInEveryFont) {
  gridwx::WxTextMeasurer m;
  ASSERT_NE(m.Layout(), nullptr);
  std::vector<grid::LogFont> fonts = ProgramFonts();
  std::vector<const PangoFontDescription*> descriptions;
  for (const grid::LogFont& f : fonts) descriptions.push_back(m.Description(f));
  gridwx::TextMeasuringThreads threads(m.Cairo(), m.Layout(), 3, descriptions);
  ASSERT_TRUE(threads.Matches(m.Cairo(), m.Layout()));
  const std::vector<std::string> texts = MixedTexts(1500);
  const std::vector<std::string_view> lines = Views(texts);
  std::string utf8;
  for (size_t k = 0; k < fonts.size(); ++k) {
    SCOPED_TRACE("font " + fonts[k].faceName + " " + std::to_string(fonts[k].height));
    ASSERT_TRUE(threads.WaitUntilAllKnow(descriptions[k], 20000));
    std::vector<grid::Size> batch(lines.size());
    m.MeasureText(fonts[k], "A");  // the asking layout holds the font
    const long before = WorkersMeasured(threads);
    threads.Measure(descriptions[k], lines, batch.data(), m.Layout(), utf8);
    EXPECT_GT(WorkersMeasured(threads), before) << "the threads took part";
    for (size_t i = 0; i < lines.size(); ++i) {
      const grid::Size alone = m.MeasureText(fonts[k], lines[i]);
      ASSERT_EQ(batch[i].cx, alone.cx) << texts[i];
      ASSERT_EQ(batch[i].cy, alone.cy) << texts[i];
    }
  }
}

// Before the threads have started (or loaded a font) a batch is measured
// whole by the asking thread, to the same extents; a font met so is
// loaded for the next batch.
TEST(TextMeasuringThreads, ABatchBeforeTheThreadsAreReadyIsMeasuredByTheAskingThread) {
  gridwx::WxTextMeasurer m;
  ASSERT_NE(m.Layout(), nullptr);
  std::vector<grid::LogFont> fonts = ProgramFonts();
  std::atomic<bool> go{false};
  gridwx::TextMeasuringThreads threads(m.Cairo(), m.Layout(), 2, {m.Description(fonts[0])}, [&] {
    while (!go) std::this_thread::yield();
  });
  const std::vector<std::string> texts = MixedTexts(600);
  const std::vector<std::string_view> lines = Views(texts);
  std::vector<grid::Size> alone(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) alone[i] = m.MeasureText(fonts[0], lines[i]);
  std::string utf8;
  auto measureMatches = [&](const char* when) {
    SCOPED_TRACE(when);
    std::vector<grid::Size> batch(lines.size());
    m.MeasureText(fonts[0], "A");
    threads.Measure(m.Description(fonts[0]), lines, batch.data(), m.Layout(), utf8);
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(batch[i].cx, alone[i].cx) << texts[i];
      ASSERT_EQ(batch[i].cy, alone[i].cy) << texts[i];
    }
  };
  measureMatches("threads held before they start");
  EXPECT_EQ(WorkersMeasured(threads), 0);
  EXPECT_EQ(threads.ThreadsKnowing(m.Description(fonts[0])), 0);
  go = true;
  ASSERT_TRUE(threads.WaitUntilAllKnow(m.Description(fonts[0]), 20000));
  measureMatches("threads ready");
  EXPECT_GT(WorkersMeasured(threads), 0);

  // A font no thread has loaded: the asking thread alone, and the threads
  // load it meanwhile.
  const long before = WorkersMeasured(threads);
  std::vector<grid::Size> batch(lines.size());
  m.MeasureText(fonts[3], "A");
  threads.Measure(m.Description(fonts[3]), lines, batch.data(), m.Layout(), utf8);
  EXPECT_EQ(WorkersMeasured(threads), before);
  for (size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(batch[i].cx, m.MeasureText(fonts[3], lines[i]).cx) << texts[i];
  EXPECT_TRUE(threads.WaitUntilAllKnow(m.Description(fonts[3]), 20000));
}

// A grid filled from the host (puts coalesced, texts measured in one batch
// when the layout settles) ends with the row heights and column widths of
// a grid that measured each text alone as it was put.
TEST(TextMeasuringThreads, AFillMeasuredInOneBatchSizesTheGridAsMeasuringEachPut) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid");
  grid::CZLattix batched, eager;
  auto* batchedWindow = new gridwx::GridWindow(frame, batched, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
  auto* eagerWindow = new gridwx::GridWindow(frame, eager, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
  struct Windows {
    wxWindow *frame, *a, *b;
    ~Windows() {  // before the engines they paint
      a->Destroy();
      b->Destroy();
      frame->Destroy();
    }
  } windows{frame, batchedWindow, eagerWindow};
  eagerWindow->Measurer().UseThreads(nullptr);
  gridwx::TextMeasuringThreads* threads = batchedWindow->Measurer().Threads();
  const std::vector<std::string> texts = MixedTexts(2400);
  constexpr int kRows = 401, kCols = 7;
  for (grid::CZLattix* g : {&batched, &eager}) {
    g->rows = kRows;
    g->cols = kCols;
    g->InitializeGrid();
    g->SetDefaultFontName("ＭＳ Ｐゴシック");
    g->SetDefaultFontSize(10);
    g->autoResize = 3;
    g->SetCellFontBold(5, 2, 1);
    g->RecalcLayout(15);
    for (int r = 1; r < kRows; ++r)
      for (int c = 1; c < kCols; ++c) {
        g->coalesceLayout = g == &batched ? 1 : 0;
        const std::string& t = texts[static_cast<size_t>((r - 1) * (kCols - 1) + (c - 1))];
        g->SetCellText(r, c, r % 50 == 0 ? t + "\n" + t + "二行目" : t);
        g->coalesceLayout = 0;
      }
  }
  if (threads) {
    // The threads share the batch once they know the grid's font.
    grid::LogFont font = batched.CreateCellFont(1, 1, batched.PixelsPerInch());
    EXPECT_TRUE(threads->WaitUntilAllKnow(batchedWindow->Measurer().Description(font), 20000));
  }
  batched.coalesceLayout = 1;
  batched.SetCellText(3, 3, "最後の一つ");
  batched.coalesceLayout = 0;
  eager.SetCellText(3, 3, "最後の一つ");
  ASSERT_TRUE(batched.LayoutOwed());
  const long before = threads ? WorkersMeasured(*threads) : 0;
  batched.SettleLayout();
  eager.SettleLayout();
  if (threads) EXPECT_GT(WorkersMeasured(*threads), before);
  for (int c = 0; c < kCols; ++c) EXPECT_EQ(batched.GetColPixelWidth(c), eager.GetColPixelWidth(c)) << "column " << c;
  for (int r = 0; r < kRows; ++r) ASSERT_EQ(batched.GetRowPixelHeight(r), eager.GetRowPixelHeight(r)) << "row " << r;
  EXPECT_GT(batched.GetRowPixelHeight(50), batched.GetRowPixelHeight(49));
  EXPECT_EQ(batched.vScrollShown, eager.vScrollShown);
  EXPECT_EQ(batched.hScrollShown, eager.hScrollShown);
}

}  // namespace
