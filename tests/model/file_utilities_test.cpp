/*
 * Exercises the text, error-message, path and folder-choice helpers, mainly at their edges: empty
 * search texts, unknown codes, and CP932 characters containing the byte of a backslash.
 */
#include "model/file_utilities.h"

#include <gtest/gtest.h>

#include "platform/prompts_scripted.h"

namespace {

TEST(CZUtil, CuttingAndReplacing) {
  EXPECT_EQ(CZUtil::TextIfFound("NOT NULL", "NULL", "N"), "N");
  EXPECT_EQ(CZUtil::TextIfFound("abc", "x", "N"), "");
  std::string t = "a,b,,c";
  // All commas go, not just the first, and the third argument comes back as the sign that
  // something was cut; an empty search text cuts nothing.
  EXPECT_EQ(CZUtil::CutText(t, ",", "had"), "had");
  EXPECT_EQ(t, "abc");
  std::string u = "abc";
  EXPECT_EQ(CZUtil::CutText(u, "", "m"), "");
  EXPECT_EQ(u, "abc");
  // Matching runs from the left without overlap: the first two letters become b and the last
  // stays.
  EXPECT_EQ(CZUtil::ReplaceText("aaa", "aa", "b"), "ba");
  EXPECT_EQ(CZUtil::ReplaceText("表\\", "\\", "/"), "表/");
  EXPECT_EQ(CZUtil::ReplaceText("abc", "", "x"), "abc");
}

TEST(CZUtil, FileErrorTextsAreKept) {
  CZUtil::ReportFileError(1, "TABLE_LIST");
  EXPECT_EQ(CZUtil::LastFileError(), "ファイルが異なります。\n....ECODE(TABLE_LIST)");
  CZUtil::ReportFileError(2, "CZVRKTable");
  EXPECT_EQ(CZUtil::LastFileError(), "ファイルのバージョンが異なります。\n....ECODE(CZVRKTable)");
  // An unknown code clears the text kept from the previous error.
  CZUtil::ReportFileError(3, "x");
  EXPECT_EQ(CZUtil::LastFileError(), "");
}

TEST(CZFileUtil, PathParts) {
  std::string folder, name;
  EXPECT_EQ(CZFileUtil::SplitPath("/home/u/sys/販売.wqp", folder, name), 1);
  EXPECT_EQ(folder, "/home/u/sys");
  EXPECT_EQ(name, "販売");
  EXPECT_EQ(CZFileUtil::GetExtension("/home/u/sys/販売.wqp"), ".wqp");
  EXPECT_EQ(CZFileUtil::GetFolderPart("name.wqp"), "");
  EXPECT_EQ(CZFileUtil::GetFolderPart("/name.wqp"), "");
  // "表" ends in 0x5C; it must not be taken for a separator.
  EXPECT_EQ(CZFileUtil::GetFolderPart("/a/表/x"), "/a/表");
}

TEST(CZFileUtil, BrowseForFolderGoesThroughThePromptService) {
  ScriptedPrompts prompts;
  prompts.QueueChoice("/srv/projects");
  prompts.QueueChoice("");
  std::string path = "stale";
  EXPECT_EQ(CZFileUtil::BrowseForFolder(path), 1);
  EXPECT_EQ(path, "/srv/projects");
  // An empty choice returns 0 and also clears the path from the call before.
  EXPECT_EQ(CZFileUtil::BrowseForFolder(path), 0);
  EXPECT_EQ(path, "");
  EXPECT_EQ(prompts.Records()[0].text, "保存先メインフォルダの選択");
}

}  // namespace
