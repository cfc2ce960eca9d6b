/*
 * Checks how font settings are converted, stored and combined into the font a cell is drawn with.
 * Defaults for body, header and footer lie underneath; column overrides go over them and cell
 * overrides over those, and CreateCellFont gives the result. Accepted changes request a new
 * layout, which the recording grid counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingLattix;

struct FontFixture : ::testing::Test {
  RecordingLattix g;
  FakePorts ports;
  void SetUp() override {
    ports.AttachTo(g);
    LoadGrid(g, 4, 3, 1, 0, 1, 0);
    g.RecalcLayout(15);
  }
};

// The height is minus points times pixels per inch over 72: 12 points at 96 give -16, and 9 points
// at 120 give -15. A size of zero or less is refused and leaves the font alone.
TEST_F(FontFixture, PointSizeThroughThePixelsPerInch) {
  EXPECT_EQ(g.SetDefaultFontSize(12), 1);
  EXPECT_EQ(g.bodyFont.height, -16);
  EXPECT_EQ(g.GetDefaultFontSize(), 12);
  EXPECT_EQ(g.lastLayoutFlags, 15);
  for (int bad : {0, -3}) EXPECT_EQ(g.SetDefaultFontSize(bad), 0);
  EXPECT_EQ(g.bodyFont.height, -16);
  ports.measurer.ppiY = 120;
  EXPECT_EQ(g.SetHeaderFontSize(9), 1);
  EXPECT_EQ(g.headerFont.height, -15);
}

// A weight of 600 reads as not bold, though it is heavier than normal.
TEST_F(FontFixture, BoldReadsOnlyWeight700) {
  g.bodyFont.weight = 600;
  EXPECT_EQ(g.GetDefaultFontBold(), 0);
  EXPECT_EQ(g.SetDefaultFontBold(1), 1);
  EXPECT_EQ(g.GetDefaultFontBold(), 1);
  EXPECT_EQ(g.SetDefaultFontBold(2), 0);
  EXPECT_EQ(g.SetFooterFontItalic(1), 1);
  EXPECT_EQ(g.GetFooterFontItalic(), 1);
}

TEST_F(FontFixture, FaceNamesAreCutTo31Bytes) {
  g.SetDefaultFontName(std::string(40, 'x'));
  EXPECT_EQ(g.GetDefaultFontName(), std::string(31, 'x'));
  // Never inside a double-byte character: 30 bytes and a cut character.
  g.SetDefaultFontName(std::string(30, 'x') + "ゴシック");
  EXPECT_EQ(g.GetDefaultFontName(), std::string(30, 'x'));
  g.SetDefaultFontName("ＭＳ Ｐゴシック");
  EXPECT_EQ(g.bodyFont.faceName, "ＭＳ Ｐゴシック");
}

TEST_F(FontFixture, HeaderFontWaitsForUseHeaderFont) {
  const int paints = ports.host.invalidations;
  grid::LogFont big;
  big.faceName = "MS UI Gothic";
  big.height = -27;
  EXPECT_EQ(g.SetHeaderFont(big), 1);
  // The header font is stored but not yet in use, so nothing needs repainting and cell (0,0) is
  // still drawn with the body font.
  EXPECT_EQ(ports.host.invalidations, paints);
  EXPECT_EQ(g.CreateCellFont(0, 0, 96).height, g.bodyFont.height);
  EXPECT_EQ(g.PutUseHeaderFont(1), 1);
  EXPECT_EQ(g.CreateCellFont(0, 0, 96).height, -27);
  EXPECT_EQ(g.PutUseHeaderFont(1), 0);
}

TEST_F(FontFixture, OverrideSetFlagFollowsItsParts) {
  EXPECT_EQ(g.SetColFontSize(0, 1, 14), 1);
  EXPECT_EQ(g.GetColFontSize(0, 1), 14);
  // Size 0 removes the size. It was the override's only part, so the whole override goes, and bold
  // then reads -1, meaning not set.
  EXPECT_EQ(g.SetColFontSize(0, 1, 0), 1);
  EXPECT_EQ(g.table.GetColInfo(1).bodyFont.set, 0);
  EXPECT_EQ(g.GetColFontBold(0, 1), -1);
  EXPECT_EQ(g.GetColFontName(0, 1), "");
  // An empty name keeps an override that has bold set.
  g.SetColFontBold(0, 1, 1);
  EXPECT_EQ(g.SetColFontName(0, 1, ""), 1);
  EXPECT_EQ(g.table.GetColInfo(1).bodyFont.set, 1);
  // The cell's bold 0 wins over the column's bold 1; -1 hands it back.
  g.SetCellFontBold(2, 1, 0);
  EXPECT_EQ(g.CreateCellFont(2, 1, 96).weight, 400);
  g.SetCellFontBold(2, 1, -1);
  EXPECT_EQ(g.CreateCellFont(2, 1, 96).weight, 700);
  EXPECT_EQ(g.SetColFontBold(0, 1, 2), 0);
  // Only 0 clears a size; a negative one is refused.
  EXPECT_EQ(g.SetCellFontSize(2, 1, -1), 0);
  EXPECT_EQ(g.SetColFontItalic(3, 1, 1), 0);  // no such band
  // Each accepted override set relays out with 15.
  const int layouts = g.layoutRequests;
  EXPECT_EQ(g.SetColFontItalic(2, 1, 1), 1);
  EXPECT_EQ(g.layoutRequests, layouts + 1);
  EXPECT_EQ(g.lastLayoutFlags, 15);
}

}  // namespace
