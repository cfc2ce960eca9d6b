// The settings file installed beside the program must give every drawing
// setting a real value: a key left out of a section falls back to
// ER_BASIC, never to the "missing" values (-1, black, empty font name).
#include <gtest/gtest.h>

#include "model/er_drawing_settings.h"
#include "platform/prompts_scripted.h"

namespace {

TEST(ShippedSettings, EveryDrawingSettingHasAValue) {
  ScriptedPrompts prompts;
  CZVRKProp prop;
  ASSERT_EQ(prop.LoadPropPath(std::string(ORV_SOURCE_DIR) + "/resources/propaty.prp", 1), 1);
  prop.ReadDrawSettings();
  EXPECT_TRUE(prompts.Records().empty());
  EXPECT_EQ(prop.GetGridSize(), 10);
  const int states[] = {0, 1, 2, 3};
  const int kinds[] = {0, 1, 2, 3, 9, 20, 21};
  auto check = [](const CZEntPropData& d) {
    EXPECT_GE(d.m_lineStyle, 0);
    EXPECT_GE(d.m_lineWeight, 1);
    EXPECT_EQ(d.m_fontSize, 9);
    EXPECT_EQ(d.m_fontName, "ＭＳ Ｐゴシック");
    EXPECT_GE(d.m_fontStyle, 0);
  };
  for (int s : states) check(prop.GetStateAttr(s));
  for (int k : kinds) check(prop.GetElementAttr(k));
  // Table headings are bold; a selected element is drawn in red.
  EXPECT_EQ(prop.GetElementAttr(1).m_fontStyle, 1);
  EXPECT_EQ(prop.GetStateAttr(2).m_lineColor, 0x0000FFu);
}

}  // namespace
