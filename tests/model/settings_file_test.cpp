#include "model/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/program_folder.h"
#include "platform/prompts_scripted.h"

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(std::string(ORV_TEST_DATA_DIR) + "/settings");
    ASSERT_EQ(prop_.LoadPropFile("propaty.prp", 1), 1);
  }
  void TearDown() override { SetProgramFolder(""); }
  std::string Str(const std::string& key, const std::string& section = "ER_BASIC") {
    std::string v = "unset";
    prop_.GetString(section, key, v);
    return v;
  }
  CZProp prop_;
};

TEST_F(SettingsFile, CommentsAndHeaders) {
  EXPECT_EQ(Str("GridSize"), "10");
  EXPECT_EQ(Str("Path"), "C:");     // "//" inside a value cuts it
  EXPECT_EQ(Str("Hash"), "5");
  // A "[" anywhere makes the line a header: "Bracket" is never an entry,
  // and the entries after it live in a section named "in it".
  EXPECT_EQ(Str("Bracket"), "");
  ASSERT_NE(prop_.FindSection("in it"), nullptr);
  // A header without "]" takes the rest of the line.
  ASSERT_NE(prop_.FindSection("STYLE"), nullptr);
  // Entries before the first header are dropped.
  for (const auto& s : prop_.Sections()) EXPECT_EQ(s->FindItem("Orphan"), nullptr);
  // The second ER_BASIC section is never reached by a lookup.
  EXPECT_EQ(prop_.FindItem("ER_BASIC", "Shadow", ""), nullptr);
  EXPECT_EQ(Str("表示", "ER_BASIC"), "");  // keys match exactly
}

TEST_F(SettingsFile, ReferencesResolve) {
  std::string v;
  ASSERT_EQ(prop_.GetString("ER_BASIC", "RefSame", v), 1);
  EXPECT_EQ(v, "5");
  ASSERT_EQ(prop_.GetString("ER_BASIC", "RefOther", v), 1);
  EXPECT_EQ(v, "1,2,3");
  // A missing section in a reference falls back to ER_BASIC.
  ASSERT_EQ(prop_.GetString("ER_BASIC", "RefMissingSection", v), 1);
  EXPECT_EQ(v, "120");
  // An unresolved reference keeps its raw text.
  ASSERT_EQ(prop_.GetString("ER_BASIC", "RefUnknown", v), 1);
  EXPECT_EQ(v, "%Nowhere%");
  ASSERT_EQ(prop_.GetString("in it", "日本語", v), 1);
  EXPECT_EQ(v, "表示");
}

TEST_F(SettingsFile, LoopsAreCut) {
  std::string a, b;
  // A <-> B: A is emptied (it comes first), B reads the empty value via A.
  ASSERT_EQ(prop_.GetString("ER_BASIC", "LoopA", a), 1);
  ASSERT_EQ(prop_.GetString("ER_BASIC", "LoopB", b), 1);
  EXPECT_EQ(a, "");
  EXPECT_EQ(b, "");
  // A -> B -> C -> B ends; every lookup returns.
  std::string c;
  EXPECT_EQ(prop_.GetString("ER_BASIC", "ChainA", c), 1);
  EXPECT_EQ(prop_.GetString("ER_BASIC", "ChainB", c), 1);
  EXPECT_EQ(prop_.GetString("ER_BASIC", "ChainC", c), 1);
  EXPECT_EQ(c, "");
}

TEST_F(SettingsFile, TypedLookupsAndMissingValues) {
  int i = 0;
  EXPECT_EQ(prop_.GetInt("ER_BASIC", "GridSize", i), 1);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(prop_.GetInt("ER_BASIC", "Nope", i), 0);
  EXPECT_EQ(i, -1);
  long l = 0;
  EXPECT_EQ(prop_.GetLong("ER_BASIC", "Nope", l), 0);
  EXPECT_EQ(l, -1);
  std::string s = "x";
  EXPECT_EQ(prop_.GetString("ER_BASIC", "Nope", s), 0);
  EXPECT_EQ(s, "");
  ColorRef c = 7;
  EXPECT_EQ(prop_.GetColor("ER_BASIC", "Nope", c), 0);
  EXPECT_EQ(c, 0u);
  double d = 2.5;
  EXPECT_EQ(prop_.GetDouble("ER_BASIC", "Nope", d), 0);
  EXPECT_EQ(d, 2.5);
  // Text that is not a number converts to 0.
  EXPECT_EQ(prop_.GetInt("ER_BASIC", "Path", i), 1);
  EXPECT_EQ(i, 0);
  // A missing section with a fallback, then ER_BASIC.
  EXPECT_EQ(prop_.GetInt("NOSUCH", "Pen", i, "STYLE"), 1);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(prop_.GetInt("NOSUCH", "Width", i), 1);
  EXPECT_EQ(i, 120);
  // A key missing in the section found gives nothing even if ER_BASIC has it.
  EXPECT_EQ(prop_.GetInt("STYLE", "Width", i), 0);
}

TEST_F(SettingsFile, Colours) {
  ColorRef c = 0;
  ASSERT_EQ(prop_.GetColor("ER_BASIC", "Red", c), 1);
  EXPECT_EQ(c, 0x0000FFu);
  ASSERT_EQ(prop_.GetColor("ER_BASIC", "Wrap", c), 1);
  EXPECT_EQ(c, 44u | (255u << 8) | (2u << 16));
  ASSERT_EQ(prop_.GetColor("ER_BASIC", "Blank", c), 1);
  EXPECT_EQ(c, 0xFFFFFFu);
  EXPECT_EQ(CZPropItem::ParseColor("1,2,3,4"), 1u | (2u << 8) | (3u << 16));
}

TEST(SettingsFileMissing, ReportsAndLoadsNothing) {
  ScriptedPrompts prompts;
  SetProgramFolder("/nonexistent/orvane");
  CZProp prop;
  prop.AddSection("ER_BASIC")->AddItem("A", "1");
  EXPECT_EQ(prop.LoadPropFile("propaty.prp", 1), 0);
  SetProgramFolder("");
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], "プロパティファイルが存在しません\n/nonexistent/orvane/propaty.prp");
  int i = 0;
  EXPECT_EQ(prop.GetInt("ER_BASIC", "A", i), 0);
}

}  // namespace
