// The diagram's image: size with its margin, where the frame lines and the
// background lie, no grid, the three file kinds written and read back, and
// the refusals.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "er/diagram_element.h"
#include "er/er_commands.h"
#include "er/er_services.h"
#include "er/ui/er_image_export.h"
#include "grid/wx/wx_fonts.h"
#include "model/er_drawing_settings.h"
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

}  // namespace
