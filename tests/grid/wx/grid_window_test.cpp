#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "grid/lattix.h"
#include "grid/wx/wx_grid_canvas.h"
#include "grid/wx/wx_grid_window.h"
#include "grid_wx_env.h"

namespace {

// A 400 x 300 grid window in a frame, and its picture as an image.
struct WindowFixture : ::testing::Test {
  grid::CZLattix g;
  wxFrame* frame = nullptr;
  gridwx::GridWindow* window = nullptr;

  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid");
    window = new gridwx::GridWindow(frame, g, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    frame->SetClientSize(400, 300);
    window->SetSize(0, 0, 400, 300);
  }
  // The window goes at once, before the engine it paints.
  void TearDown() override {
    window->Destroy();
    frame->Destroy();
  }
  void Load(int rows, int cols) {
    g.rows = rows;
    g.cols = cols;
    g.InitializeGrid();
    g.SetDefaultFontName("ＭＳ Ｐゴシック");
    g.SetDefaultFontSize(12);
    g.RecalcLayout(15);
  }
  wxImage Picture() {
    wxBitmap bitmap(400, 300, 24);
    {
      wxMemoryDC dc(bitmap);
      window->PaintTo(dc);
    }
    return bitmap.ConvertToImage();
  }
  static grid::Color At(const wxImage& image, int x, int y) {
    return grid::Rgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
};

TEST_F(WindowFixture, JapaneseFontNamesMeasureThroughTheAliases) {
  Load(3, 3);
  gridwx::WxTextMeasurer& m = window->Measurer();
  grid::LogFont font = g.bodyFont;
  EXPECT_EQ(g.GetDefaultFontSize(), 12);
  EXPECT_EQ(font.height, -g.PixelsPerInch() * 12 / 72);
  grid::Size kanji = m.MeasureText(font, "テーブル");
  EXPECT_GT(kanji.cx, 4 * 8);  // four full-width glyphs, not boxes of nothing
  EXPECT_GE(kanji.cy, 14);
  EXPECT_EQ(m.MeasureText(font, "").cx, 0);
  EXPECT_EQ(m.MeasureText(font, "").cy, m.MeasureText(font, "A").cy);
  // The default row is one probe line plus the margins.
  EXPECT_EQ(g.GetRowPixelHeight(0), m.MeasureText(font, "A").cy + 4);
}

// The kept layout must give what the device context gives for every text:
// the sizes on screen follow from it.
TEST_F(WindowFixture, TextsMeasureAsTheDeviceContextDoes) {
  Load(3, 3);
  gridwx::WxTextMeasurer& m = window->Measurer();
  grid::LogFont plain = g.bodyFont;
  grid::LogFont bold = plain, slanted = plain, mincho = plain, small = plain, system = plain;
  bold.weight = 700;
  slanted.italic = slanted.underline = 1;
  mincho.faceName = "ＭＳ 明朝";
  small.height = -9;
  system.faceName.clear();
  system.height = 0;
  const char* texts[] = {"A", "W", "値12345", "テーブル名称", "ｱｲｳｴｵ", "Mixed 漢字 and ASCII",
                         "  padded  ", "tab\tstop", "表示", "①Ⅱ㈱", "fi ffl AV To", "\x81", "",
                         "ＡＢＣ１２３"};
  for (const grid::LogFont* font : {&plain, &bold, &slanted, &mincho, &small, &system})
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(text) + " in font " + font->faceName + " " + std::to_string(font->height));
      grid::Size kept = m.MeasureText(*font, text);
      grid::Size context = m.MeasureWithContext(*font, text);
      EXPECT_EQ(kept.cx, context.cx);
      EXPECT_EQ(kept.cy, context.cy);
    }
}

// A measurer that measures each text through the device context alone.
struct ContextMeasurer : grid::TextMeasurer {
  gridwx::WxTextMeasurer& m;
  explicit ContextMeasurer(gridwx::WxTextMeasurer& measurer) : m(measurer) {}
  grid::Size MeasureText(const grid::LogFont& f, std::string_view t) override { return m.MeasureWithContext(f, t); }
  grid::Size AverageCharSize(const grid::LogFont& f) override { return m.AverageCharSize(f); }
  int PixelsPerInchY() override { return m.PixelsPerInchY(); }
};

TEST_F(WindowFixture, SizesThatFollowTheTextsAreThoseTheDeviceContextGives) {
  Load(7, 4);
  g.autoResize = 3;
  const char* texts[] = {"値1", "とても長い日本語の値です", "W", "一行目\n二行目の方が長い行",
                         "ascii only value", "ｶﾅ", "", "表\\", "1\n2\n3"};
  int k = 0;
  for (int r = 1; r < 7; ++r)
    for (int c = 1; c < 4; ++c) g.SetCellText(r, c, texts[k++ % std::size(texts)]);
  g.SetCellFontBold(2, 2, 1);
  g.RecalcLayout(15);
  std::vector<int> widths, heights;
  for (int c = 0; c < 4; ++c) widths.push_back(g.GetColPixelWidth(c));
  for (int r = 0; r < 7; ++r) heights.push_back(g.GetRowPixelHeight(r));

  ContextMeasurer context(window->Measurer());
  grid::GridPorts ports = g.Ports();
  ports.measurer = &context;
  g.AttachPorts(ports);
  g.RecalcLayout(15);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(g.GetColPixelWidth(c), widths[c]) << "column " << c;
  for (int r = 0; r < 7; ++r) EXPECT_EQ(g.GetRowPixelHeight(r), heights[r]) << "row " << r;
  EXPECT_GT(heights[2], heights[1]);  // the two-line text made its row higher
  EXPECT_GT(heights[3], heights[2]);  // and the three-line one higher still
  ports.measurer = &window->Measurer();
  g.AttachPorts(ports);
}

TEST_F(WindowFixture, ScrollBarsAreShownWherePlaced) {
  Load(40, 3);
  ASSERT_TRUE(g.vScrollShown);
  wxScrollBar* bar = window->Bar(1);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_EQ(bar->GetPosition().x, g.innerRight + 1);
  EXPECT_EQ(bar->GetSize().y, 300);
  EXPECT_FALSE(window->Bar(0)->IsShown());
  // Scrolling moves the thumb to the row's position.
  g.SetTopRow(5);
  EXPECT_EQ(bar->GetThumbPosition(), g.table.GetRow(5).top);
  // Fewer rows: the bar goes.
  g.SetRows(3);
  EXPECT_FALSE(bar->IsShown());
}

TEST_F(WindowFixture, PicturePixels) {
  Load(30, 4);
  g.headerRows = 1;
  g.frozenCols = 1;
  g.InitializeGrid();
  g.RecalcLayout(15);
  g.PutBorderStyle(1);
  g.PutBorderWidth(2);
  g.PutBorderColor(grid::Rgb(0, 0, 0));
  g.PutFrozenLineColor(grid::Rgb(0, 0, 255));
  g.PutCellBackColor(3, 2, grid::Rgb(255, 0, 0));
  g.PutBackgroundColor(grid::Rgb(128, 128, 128));
  wxImage image = Picture();
  // Two-pixel border, then cells.
  EXPECT_EQ(At(image, 0, 150), grid::Rgb(0, 0, 0));
  EXPECT_EQ(At(image, 1, 150), grid::Rgb(0, 0, 0));
  EXPECT_EQ(At(image, 399, 150), grid::Rgb(0, 0, 0));
  EXPECT_NE(At(image, 2, 150), grid::Rgb(0, 0, 0));
  // The red cell's inside.
  grid::Rect red = g.GetCellRect(4, 3, 2);
  EXPECT_EQ(At(image, (red.left + red.right) / 2, red.top + 2), grid::Rgb(255, 0, 0));
  // The frozen line after column 0, below the header.
  const int x = g.table.GetColInfo(0).right + g.innerLeft;
  EXPECT_EQ(At(image, x, 100), grid::Rgb(0, 0, 255));
  // Right of the last column: the background.
  EXPECT_EQ(At(image, g.cellsRight - 2, 100), grid::Rgb(128, 128, 128));
}

TEST_F(WindowFixture, LineStylesDrawTheirPatterns) {
  gridwx::FontCache fonts;
  struct Case {
    int style;
    std::string pattern;  // '#' drawn, '.' not, from the line's start
  } cases[] = {
      {0, "##############################"},
      {2, "###...###...###...###...###..."},
      {1, "##################......######"},
      {3, "#########......###......######"},
      {4, "#########...###...###...######"},
      {7, "##############################"},  // unknown: solid
  };
  for (const Case& c : cases) {
    wxBitmap bitmap(40, 5, 24);
    {
      wxMemoryDC target(bitmap);
      gridwx::WxGridCanvas canvas(target, window, fonts);
      canvas.BeginPicture(grid::Rect{0, 0, 40, 5});
      canvas.FillRect(grid::Rect{0, 0, 40, 5}, grid::Rgb(255, 255, 255));
      canvas.DrawLine(0, 2, 29, 2, grid::Rgb(0, 0, 0), c.style, 1);
      canvas.EndPicture();
    }
    wxImage image = bitmap.ConvertToImage();
    std::string seen;
    for (int x = 0; x < 30; ++x) seen += image.GetRed(x, 2) < 128 ? '#' : '.';
    EXPECT_EQ(seen, c.pattern) << c.style;
    EXPECT_EQ(image.GetRed(30, 2), 255) << "the line ends at its end point";
    EXPECT_EQ(image.GetRed(10, 1), 255) << "one pixel wide";
  }
}

// The canvas draws a cell's text line to the very pixels the device
// context's own DrawText gives: texts of every kind, colours, fonts
// (bold, italic, underlined, turned), cut by the cell's clip, one after
// another on one picture.
TEST_F(WindowFixture, TextLinesAreDrawnAsTheDeviceContextDrawsThem) {
  gridwx::FontCache fonts;
  grid::LogFont gothic;
  gothic.faceName = "ＭＳ Ｐゴシック";
  gothic.height = -16;
  grid::LogFont bold = gothic, italic = gothic, underlined = gothic, mincho = gothic, turned = gothic;
  bold.weight = 700;
  italic.italic = true;
  underlined.underline = true;
  mincho.faceName = "ＭＳ 明朝";
  mincho.height = -12;
  turned.escapement = 900;
  struct Case {
    const char* text;
    grid::LogFont font;
    grid::Color color;
    grid::Rect clip;
  } cases[] = {
      {"テーブル定義 AVWa fi", gothic, grid::Rgb(0, 0, 0), {0, 0, 300, 30}},
      {"値12345 ｶﾅ ＡＢＣ", bold, grid::Rgb(200, 0, 0), {0, 0, 300, 30}},
      {"表\ 漢字かな①Ⅱ", italic, grid::Rgb(0, 90, 255), {0, 0, 300, 30}},
      {"切れる長いテキスト cut off", gothic, grid::Rgb(255, 255, 255), {10, 4, 80, 14}},
      {"undecodable \x81 byte", mincho, grid::Rgb(30, 30, 30), {0, 0, 300, 30}},
      {"下線 underlined", underlined, grid::Rgb(0, 0, 0), {0, 0, 300, 30}},
      {"縦", turned, grid::Rgb(0, 0, 0), {0, 0, 300, 30}},
  };
  auto draw = [&](bool byCanvas) {
    wxBitmap bitmap(300, 30 * static_cast<int>(std::size(cases)), 24);
    {
      wxMemoryDC target(bitmap);
      gridwx::WxGridCanvas canvas(target, window, fonts);
      canvas.BeginPicture(grid::Rect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
      canvas.FillRect(grid::Rect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()}, grid::Rgb(90, 160, 90));
      canvas.EndPicture();
    }
    wxMemoryDC dc(bitmap);
    std::unique_ptr<gridwx::WxGridCanvas> canvas;
    if (byCanvas) {
      canvas = std::make_unique<gridwx::WxGridCanvas>(dc, window, fonts);
      canvas->BeginPicture(grid::Rect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
      canvas->FillRect(grid::Rect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()}, grid::Rgb(90, 160, 90));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const int top = 30 * static_cast<int>(i);
      const grid::Rect clip{c.clip.left, top + c.clip.top, c.clip.right, top + c.clip.bottom};
      const int y = c.font.escapement ? top + 28 : top + 5;
      if (byCanvas) {
        canvas->DrawTextLine(8, y, c.text, c.font, c.color, clip);
        continue;
      }
      dc.SetClippingRegion(wxRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
      dc.SetFont(fonts.Get(c.font));
      dc.SetTextForeground(gridwx::ToWx(c.color));
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      if (c.font.escapement) dc.DrawRotatedText(gridwx::Text(c.text), 8, y, c.font.escapement / 10.0);
      else dc.DrawText(gridwx::Text(c.text), 8, y);
      dc.DestroyClippingRegion();
    }
    if (canvas) canvas->EndPicture();
    canvas.reset();
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  };
  const wxImage byCanvas = draw(true), byContext = draw(false);
  for (size_t i = 0; i < std::size(cases); ++i) {
    int differing = 0, inked = 0;
    for (int y = 30 * static_cast<int>(i); y < 30 * static_cast<int>(i + 1); ++y)
      for (int x = 0; x < byCanvas.GetWidth(); ++x) {
        differing += At(byCanvas, x, y) != At(byContext, x, y);
        inked += At(byCanvas, x, y) != grid::Rgb(90, 160, 90);
      }
    EXPECT_EQ(differing, 0) << cases[i].text;
    EXPECT_GT(inked, 20) << "drawn at all: " << cases[i].text;
  }
}

// A repaint over the kept picture paints only the rows whose drawing
// changed; the picture it leaves must be the one a whole paint gives, for
// every kind of change a key or a put makes.
TEST_F(WindowFixture, RepaintOfWhatChangedEqualsAWholePaint) {
  Load(30, 5);
  g.PutShowUnderLine(1);
  g.PutEditable(19);
  g.SetColCheckBox(2, 0);
  g.SetColComboBox(3, "A\tB\tC");
  for (int r = 0; r < 30; ++r) {
    g.SetCellText(r, 0, "row " + std::to_string(r));
    g.SetCellText(r, 4, r % 3 ? "項目" : "");
    if (r % 4 == 0) g.SetCellCheckBox(r, 2, 1);
  }
  g.focus = 1;
  g.SelectCellArea(2, 1, 0, 0);
  struct Case {
    const char* change;
    std::function<void()> make;
    bool overKept;  // false: every cell moved, the picture is painted whole
  };
  const Case cases[] = {
      {"arrow down", [&] { g.SelectCellArea(3, 1, 0, 0); }, true},
      {"onto the combo cell", [&] { g.SelectCellArea(3, 3, 0, 0); }, true},
      {"a text grows", [&] { g.SetCellText(7, 0, "a text much longer than the column"); }, true},
      {"a colour", [&] { g.PutCellBackColor(9, 4, grid::Rgb(255, 128, 128)); }, true},
      {"a box ticked", [&] { g.SetCellCheckBox(5, 2, 1); }, true},
      {"an extended selection", [&] { g.SelectCellArea(6, 4, grid::kMkShift, 0); }, true},
      {"scrolled", [&] { g.SetTopRow(4); }, false},
      {"nothing", [] {}, true},
  };
  gridwx::ControlPictures pictures;
  Picture();  // the first paint is whole
  for (const Case& c : cases) {
    c.make();
    const int partial = g.partialPaints;
    const wxImage repainted = Picture();
    EXPECT_EQ(g.partialPaints, partial + (c.overKept ? 1 : 0)) << c.change;
    // The same state painted whole, on a canvas that keeps nothing (its
    // boxes drawn once and copied, as the window's are).
    wxBitmap bitmap(400, 300, 24);
    {
      wxMemoryDC dc(bitmap);
      gridwx::WxGridCanvas canvas(dc, window, window->Measurer().Fonts(), nullptr, &pictures);
      g.DrawGrid(canvas);
    }
    const wxImage whole = bitmap.ConvertToImage();
    int differing = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) differing += At(repainted, x, y) != At(whole, x, y);
    EXPECT_EQ(differing, 0) << c.change;
    Picture();  // the whole paint above kept nothing: the next one is whole again
  }
}

}  // namespace
