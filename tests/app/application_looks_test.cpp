/*
 * Checks the mapping from look command ids to ribbon art and colours, the fallback for a stored
 * look id and the content of the style menu. Ids 205 to 219 are the valid range: the first test
 * walks through it, the next two probe just outside it, and the last ties the menu to the coloured
 * ids 215 to 219. The expected colours are written out here, so a changed colour has to be changed
 * here too.
 */
#include "app/application_looks.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ApplicationLooks, EveryLookCommandHasItsArtAndColours) {
  struct Case {
    int id;
    RibbonArt art;
    LookColour primary;
    std::optional<LookColour> panes;
  };
  const Case cases[] = {
      {205, RibbonArt::kToolkit, {}, std::nullopt},
      {206, RibbonArt::kToolkit, {}, std::nullopt},
      {207, RibbonArt::kToolkit, {}, std::nullopt},
      {208, RibbonArt::kToolkit, {}, std::nullopt},
      {209, RibbonArt::kToolkit, {}, std::nullopt},
      {210, RibbonArt::kToolkit, {}, std::nullopt},
      {211, RibbonArt::kToolkit, {}, std::nullopt},
      {212, RibbonArt::kToolkit, {}, std::nullopt},
      {213, RibbonArt::kToolkit, {}, std::nullopt},
      {214, RibbonArt::kToolkit, {}, std::nullopt},
      {215, RibbonArt::kGradient, {194, 216, 241}, LookColour{232, 240, 250}},
      {216, RibbonArt::kGradient, {88, 88, 88}, LookColour{222, 222, 224}},
      {217, RibbonArt::kGradient, {214, 214, 214}, LookColour{240, 241, 244}},
      {218, RibbonArt::kGradient, {168, 222, 230}, LookColour{230, 246, 248}},
      {219, RibbonArt::kFlat, {246, 247, 249}, LookColour{255, 255, 255}},
  };
  for (const Case& c : cases) {
    std::optional<ApplicationLook> look = LookOfCommand(c.id);
    // Stops the test for an id without a look, since the lines below dereference the optional.
    ASSERT_TRUE(look) << c.id;
    EXPECT_EQ(look->id, c.id);
    EXPECT_EQ(look->art, c.art) << c.id;
    EXPECT_EQ(look->primary, c.primary) << c.id;
    EXPECT_EQ(look->panes, c.panes) << c.id;
  }
  // Labels stay readable: light text on the black scheme, dark elsewhere.
  EXPECT_EQ(LookOfCommand(216)->tertiary, (LookColour{255, 255, 255}));
  EXPECT_EQ(LookOfCommand(217)->tertiary, (LookColour{0, 0, 0}));
  // The five coloured looks are told apart by their colours.
  std::set<std::tuple<int, int, int>> primaries;
  for (int id = 215; id <= 219; ++id) {
    LookColour p = LookOfCommand(id)->primary;
    primaries.insert({p.r, p.g, p.b});
  }
  // The set drops equal triples, so two looks sharing a primary colour would leave 4 or fewer.
  EXPECT_EQ(primaries.size(), 5u);
}

TEST(ApplicationLooks, OtherIdsAreNoLook) {
  for (int id : {0, 131, 204, 220, 30064, -210}) EXPECT_FALSE(LookOfCommand(id)) << id;
}

TEST(ApplicationLooks, StoredValueOutsideTheLooksGivesTheDefault) {
  EXPECT_EQ(StoredLookOrDefault(216), 216);
  EXPECT_EQ(StoredLookOrDefault(205), 205);
  EXPECT_EQ(StoredLookOrDefault(219), 219);
  // 4294967511 is 2^32 + 215: cut to 32 bits it would turn into the valid look 215, so the range
  // has to be checked on the long, before it is narrowed to int.
  for (long bad : {0L, 204L, 220L, -1L, 4294967511L}) EXPECT_EQ(StoredLookOrDefault(bad), 210) << bad;
}

TEST(ApplicationLooks, StyleMenuOffersTheFiveColouredLooksInOrder) {
  std::vector<int> ids;
  for (const StyleMenuLook& l : StyleMenuLooks()) {
    ids.push_back(l.id);
    EXPECT_TRUE(LookOfCommand(l.id)) << l.id;
  }
  EXPECT_EQ(ids, (std::vector<int>{215, 216, 217, 218, 219}));
}

}  // namespace
