/*
 * Writes user settings through SaveUserSettings and checks the file byte for byte, then reads
 * settings back through LoadUserSettings, both its own output and hand-written texts. TempFolder
 * comes first in both tests, because it redirects the configuration folder that UserSettingsPath
 * then answers with. The expected values fix the format: one group for the look, one for the
 * numbered recent files, and 210 as the look when no file gives one.
 */
#include "app/user_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "tests/test_support.h"

namespace {

using testsupport::TempFolder;

// The file as a person reads it: UTF-8, the Japanese key as it is.
const std::string kGroupUtf8 = "\xE3\x82\xA2\xE3\x83\x97\xE3\x83\xAA\xE3\x82\xB1\xE3\x83\xBC\xE3\x82\xB7\xE3\x83\xA7"
                               "\xE3\x83\xB3 \xE3\x82\xA6\xE3\x82\xA3\xE3\x82\xB6\xE3\x83\xBC\xE3\x83\x89\xE3\x81\xA7"
                               "\xE7\x94\x9F\xE6\x88\x90\xE3\x81\x95\xE3\x82\x8C\xE3\x81\x9F\xE3\x83\xAD\xE3\x83\xBC"
                               "\xE3\x82\xAB\xE3\x83\xAB \xE3\x82\xA2\xE3\x83\x97\xE3\x83\xAA\xE3\x82\xB1\xE3\x83\xBC"
                               "\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3";

TEST(UserSettings, KeptBesideTheConnectionKeyAsReadableUtf8WithoutEmptyEntries) {
  TempFolder tmp;  // points the configuration folder into itself
  const std::string path = UserSettingsPath();
  EXPECT_EQ(path, tmp.Path() + "/config/orvane/settings.conf");
  UserSettings s;
  s.look = 215;
  const std::string sales = "/home/\xE5\xB1\xB1\xE7\x94\xB0/Sales/Sales.wqp";  // a UTF-8 folder name
  // Of these four entries the empty one and the one with a line break are not written, and the
  // numbers close up, so the third entry, /p/B.wqp, is expected as File2.
  s.recentFiles = {sales, "", "/p/B.wqp", "/p/bad\nname.wqp"};
  ASSERT_TRUE(SaveUserSettings(path, s));
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(tmp.Path() + "/config/orvane/settings.conf", bytes));
  EXPECT_EQ(bytes, "[" + kGroupUtf8 + "/Settings]\nApplicationLook=215\n[" + kGroupUtf8 +
                       "/Recent File List]\nFile1=" + sales + "\nFile2=/p/B.wqp\n");
  UserSettings back;
  ASSERT_TRUE(LoadUserSettings(path, back));
  EXPECT_EQ(back.look, 215);
  EXPECT_EQ(back.recentFiles, (std::vector<std::string>{sales, "/p/B.wqp"}));
}

TEST(UserSettings, ReadingKeepsOrderAndDropsWhatDoesNotBelong) {
  TempFolder tmp;
  const std::string path = UserSettingsPath();
  struct Case {
    const char* what;
    std::string text;
    int look;
    std::vector<std::string> recent;
  } cases[] = {
      {"numbers out of order, an empty one, a repeat", "[" + kGroupUtf8 + "/Recent File List]\r\nFile3=/c\r\nFile1=/a\r\nFile2=\r\nFile4=/a\r\n", 210, {"/a", "/c"}},
      {"more than four", "[" + kGroupUtf8 + "/Recent File List]\nFile1=/1\nFile2=/2\nFile3=/3\nFile4=/4\nFile5=/5\n", 210, {"/1", "/2", "/3", "/4"}},
      {"other groups and lines", "[Other]\nApplicationLook=1\nnonsense\n[" + kGroupUtf8 + "/Settings]\nApplicationLook=212\n", 212, {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(files::CreateFolderTree(tmp.Path() + "/config/orvane"));
    ASSERT_TRUE(files::WriteFileAtomic(tmp.Path() + "/config/orvane/settings.conf", c.text));
    // A fresh object in each pass, so no value from the case before can satisfy the checks.
    UserSettings s;
    EXPECT_TRUE(LoadUserSettings(path, s)) << c.what;
    EXPECT_EQ(s.look, c.look) << c.what;
    EXPECT_EQ(s.recentFiles, c.recent) << c.what;
  }
  UserSettings none;
  EXPECT_FALSE(LoadUserSettings(path + ".missing", none));
  EXPECT_EQ(none.look, 210);
}

}  // namespace
