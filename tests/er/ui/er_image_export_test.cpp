// The diagram's image: size with its margin, where the frame lines and the
// background lie, no grid, the file kinds written and read back (a GIF of
// many colours twice in a row), names drawn whole, and the refusals.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "er/diagram_element.h"
#include "er/editing_model.h"
#include "er/er_commands.h"
#include "er/er_services.h"
#include "er/ui/er_image_export.h"
#include "er/wx/diagram_bitmap.h"
#include "grid/wx/wx_fonts.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"
#include "platform/files.h"
#include "tests/app/ui/wx_test_env.h"
#include "tests/test_support.h"

namespace {

class ErImageExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prop.LoadPropPath(std::string(ORV_SOURCE_DIR) + "/resources/propaty.prp", 1);
    prop.ReadDrawSettings();
    er::SetSettings(&prop);
    CZEntity tool;
    tool.Create(IDA_ER_FIGRCT);
    tool.GetPoints()->AddPos(0, 0);
    tool.GetPoints()->AddPos(200, 100);
    tool.GetBasic()->created = 1;
    rect = diagram.CloneEntity(&tool, 0);
  }
  void TearDown() override { er::SetSettings(nullptr); }

  wxColour Background() const { return gridwx::ToWx(prop.GetBrush(CZVRKProp::kGridStyleSet, 0).m_color); }
  wxColour Line() const { return gridwx::ToWx(rect->GetEffectiveEntProp(0)->m_lineColor); }
  static wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  // The colour lies at the point or a pixel next to it.
  static bool Near(const wxImage& image, int x, int y, const wxColour& c) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(image, x + dx, y + dy) == c) return true;
    return false;
  }

  CZVRKProp prop;
  CZEntityArray diagram;
  CZEntity* rect = nullptr;
  testsupport::TempFolder tmp;
};

TEST_F(ErImageExportTest, FrameLinesInsideATenPixelMarginWithoutGrid) {
  CZPoint tl, br;
  ASSERT_TRUE(diagram.GetBoundRect(tl, br));
  wxImage image = RenderDiagramImage(diagram, tl, br);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetWidth(), 220);
  EXPECT_EQ(image.GetHeight(), 120);
  ASSERT_NE(Line(), Background());
  EXPECT_EQ(At(image, 0, 0), Background());
  EXPECT_EQ(At(image, 219, 119), Background());
  for (wxPoint p : {wxPoint(110, 10), wxPoint(10, 60), wxPoint(210, 60), wxPoint(110, 110)})
    EXPECT_TRUE(Near(image, p.x, p.y, Line())) << p.x << "," << p.y;
  EXPECT_EQ(At(image, 110, 60), Background());
  // No grid: the margin and the inside are plain background.
  for (int x = 0; x < 220; ++x) EXPECT_EQ(At(image, x, 5), Background()) << x;
  for (int x = 20; x < 200; ++x) EXPECT_EQ(At(image, x, 40), Background()) << x;
}

TEST_F(ErImageExportTest, FileKindFollowsTheExtensionAndReadsBack) {
  CZPoint tl, br;
  diagram.GetBoundRect(tl, br);
  wxImage image = RenderDiagramImage(diagram, tl, br);
  struct Case {
    const char* name;
    std::string magic;
  } cases[] = {{"d.bmp", "BM"}, {"d.gif", "GIF8"}, {"d.jpg", "\xFF\xD8"}, {"d.JPEG", "\xFF\xD8"}};
  for (const Case& c : cases) {
    const std::string path = tmp.Path() + "/" + c.name;
    ASSERT_EQ(WriteDiagramImage(image, path), "") << c.name;
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(path, bytes));
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.name;
    wxImage back;
    ASSERT_TRUE(back.LoadFile(wxString::FromUTF8(path)));
    EXPECT_EQ(back.GetWidth(), 220);
    EXPECT_EQ(back.GetHeight(), 120);
    if (std::string(c.name) == "d.gif") {
      std::set<unsigned long> colours;
      for (int y = 0; y < back.GetHeight(); ++y)
        for (int x = 0; x < back.GetWidth(); ++x)
          colours.insert((back.GetRed(x, y) << 16) | (back.GetGreen(x, y) << 8) | back.GetBlue(x, y));
      EXPECT_LE(colours.size(), 256u);
    }
  }
  EXPECT_EQ(WithImageExtension("/x/diagram"), "/x/diagram.jpg");
  EXPECT_EQ(WithImageExtension("/x.d/diagram.bmp"), "/x.d/diagram.bmp");
  EXPECT_EQ(WithImageExtension("/x.d/diagram"), "/x.d/diagram.jpg");
}

// The toolkit's failed checks, kept instead of shown in a dialog.
std::vector<std::string>& FailedChecks() {
  static std::vector<std::string> failed;
  return failed;
}

void KeepFailedCheck(const wxString& file, int line, const wxString&, const wxString& cond, const wxString&) {
  FailedChecks().push_back(file.ToStdString() + ":" + std::to_string(line) + " " + cond.ToStdString());
}

// A GIF holds 256 colours at most, so a diagram of more is reduced first.
// The reduction once wrote past its palette (the program died at this export
// or the next) and lost colours from it; exported twice in a row, each file
// must read back close to the picture, every pixel.
TEST_F(ErImageExportTest, GifOfManyColoursTwiceInARowReadsBackClose) {
  // 20 x 20 filled squares, each its own colour, 400 colours in all.
  for (int i = 0; i < 400; ++i) {
    CZEntity tool;
    tool.Create(IDA_ER_FIGSOL);
    const int x = (i % 20) * 10, y = 120 + (i / 20) * 10;
    tool.GetPoints()->AddPos(x, y);
    tool.GetPoints()->AddPos(x + 10, y + 10);
    tool.GetBasic()->created = 1;
    CZEntity* square = diagram.CloneEntity(&tool, 0);
    CZEntPropData style = *square->GetEffectiveEntProp(0);
    style.m_backColor = ColorRef(i % 20 * 13) | ColorRef(i / 20 * 13) << 8 | ColorRef(i * 7 % 256) << 16;
    square->SetEntPropPtr(&style);
  }
  CZPoint tl, br;
  ASSERT_TRUE(diagram.GetBoundRect(tl, br));
  const wxImage image = RenderDiagramImage(diagram, tl, br);
  ASSERT_TRUE(image.IsOk());
  std::set<unsigned long> colours;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      colours.insert((image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y));
  ASSERT_GT(colours.size(), 300u);

  FailedChecks().clear();
  wxAssertHandler_t previous = wxSetAssertHandler(KeepFailedCheck);
  for (const char* name : {"first.gif", "second.gif"}) {
    const std::string path = tmp.Path() + "/" + name;
    ASSERT_EQ(WriteDiagramImage(image, path), "") << name;
    wxImage back;
    ASSERT_TRUE(back.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_GIF)) << name;
    ASSERT_EQ(back.GetSize(), image.GetSize()) << name;
    int worst = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        worst = std::max({worst, std::abs(back.GetRed(x, y) - image.GetRed(x, y)),
                          std::abs(back.GetGreen(x, y) - image.GetGreen(x, y)),
                          std::abs(back.GetBlue(x, y) - image.GetBlue(x, y))});
    // Reducing 400 colours to 256 moves a pixel by a few steps of the
    // squares' colour spacing (13); a colour missing from the palette turns
    // up as one from elsewhere.
    EXPECT_LE(worst, 48) << name;
  }
  wxSetAssertHandler(previous);
  EXPECT_TRUE(FailedChecks().empty()) << FailedChecks().size() << " failed checks, first " << FailedChecks().front();
}

TEST_F(ErImageExportTest, RefusesWhatCannotBeMadeOrWritten) {
  EXPECT_FALSE(RenderDiagramImage(diagram, {0, 0}, {70000, 100}).IsOk());
  CZPoint tl, br;
  diagram.GetBoundRect(tl, br);
  wxImage image = RenderDiagramImage(diagram, tl, br);
  const std::string missing = tmp.Path() + "/no/such/folder/d.bmp";
  const std::string error = WriteDiagramImage(image, missing);
  EXPECT_NE(error.find(missing), std::string::npos);
  EXPECT_NE(WriteDiagramImage(image, tmp.Path() + "/d.xyz"), "");
  EXPECT_FALSE(files::FileExists(tmp.Path() + "/d.xyz"));
}

// The names of a table drawn as a user reads them: a row box is 10 pixels
// high at zoom 1 with its text 2 pixels below the top, so an underscore
// lies in the row's last pixels, below the letters. Cut at the text's inner
// margin, "CUST_NO" read "CUST NO".
class ErNamesDrawnWholeTest : public ErImageExportTest {
 protected:
  void SetUp() override {
    ErImageExportTest::SetUp();
    er::SetProjectTables(&tables);
    CZVRKTable* def = tables.AddTable();
    def->SetNodeId(77);
    def->SetPhysicalName("ORDER_LINE");
    for (const char* name : {"CUST_NO", "CUSTNO"}) {
      CZTableAttr* a = def->AddAttr(1);
      a->SetPhysicalName(name);
      a->SetAlwaysShown(1);
    }
    CZER_DC dc;
    table = names.AddTableEntity(&dc, def, 20, 20);
  }
  void TearDown() override {
    er::SetProjectTables(nullptr);
    ErImageExportTest::TearDown();
  }
  // The inside of a row's box (between its frame lines) in the picture of
  // the diagram drawn at the zoom with the logical point `origin` at (0, 0).
  wxRect RowInside(int row, double zoom, CZPoint origin) const {
    const CZEntAttr* r = table->GetTable()->GetRow(row);
    auto dev = [&](int v, int o) { return int((v - o) * zoom); };
    const int l = dev(r->GetAt(0)->x, origin.x), t = dev(r->GetAt(0)->y, origin.y);
    const int rr = dev(r->GetAt(1)->x, origin.x), b = dev(r->GetAt(1)->y, origin.y);
    return wxRect(wxPoint(l + 1, t + 1), wxPoint(rr - 1, b - 1));
  }
  // How far below the inside's top the lowest pixel of ink lies; -1 for
  // none. The row's far right end gives its background.
  static int LowestInk(const wxImage& image, const wxRect& inside) {
    const wxColour back = At(image, inside.GetRight() - 1, inside.y + inside.height / 2);
    for (int y = inside.GetBottom(); y >= inside.y; --y)
      for (int x = inside.x; x < inside.GetRight() - 2; ++x)
        if (At(image, x, y) != back) return y - inside.y;
    return -1;
  }
  // The underscore of row 0 reaches below every letter of row 1.
  void ExpectUnderscoreBelowLetters(const wxImage& image, double zoom, CZPoint origin, const std::string& where) {
    const int withUnderscore = LowestInk(image, RowInside(0, zoom, origin));
    const int lettersOnly = LowestInk(image, RowInside(1, zoom, origin));
    ASSERT_GE(lettersOnly, 0) << where;
    EXPECT_GT(withUnderscore, lettersOnly) << where;
  }

  CZVRKTableList tables;
  CZEREntityArray names;
  CZEntity* table = nullptr;
};

TEST_F(ErNamesDrawnWholeTest, UnderscoreShowsOnScreenAtTwoZooms) {
  for (double zoom : {1.0, 2.0}) {
    prop.SetZoom(zoom, 1);
    wxBitmap bitmap(int(300 * zoom), int(80 * zoom), 24);
    erwx::ErFontCache fonts;
    erwx::RenderDiagram(names, bitmap, zoom, {0, 0}, fonts);
    ExpectUnderscoreBelowLetters(bitmap.ConvertToImage(), zoom, {0, 0}, "zoom " + std::to_string(zoom));
  }
  prop.SetZoom(1.0, 1);
}

TEST_F(ErNamesDrawnWholeTest, UnderscoreShowsInExportedPngAndBmp) {
  CZPoint tl, br;
  ASSERT_TRUE(names.GetBoundRect(tl, br));
  const wxImage image = RenderDiagramImage(names, tl, br);
  ASSERT_TRUE(image.IsOk());
  const CZPoint origin{tl.x - 10, tl.y - 10};
  for (const char* name : {"names.png", "names.bmp"}) {
    const std::string path = tmp.Path() + "/" + name;
    ASSERT_EQ(WriteDiagramImage(image, path), "") << name;
    wxImage back;
    ASSERT_TRUE(back.LoadFile(wxString::FromUTF8(path))) << name;
    ExpectUnderscoreBelowLetters(back, 1.0, origin, name);
  }
}

}  // namespace
