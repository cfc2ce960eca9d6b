// The program as the user starts it: the application object with a project
// file on its command line opens the project and shows its tree, with the
// settings file read from the program folder and no message on the way.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/project_document.h"
#include "app/project_session.h"
#include "app/ui/application.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/wx_text.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"
#include "tests/app/ui/sample_project.h"

// The toolkit's libraries keep caches for the life of the process; leaks
// whose allocation passed through them are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libgtk\nleak:libgdk\n"
         "leak:libdbus\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libatk\nleak:libatspi\n"
         "leak:libX11\nleak:libxkbcommon\nleak:libepoxy\n";
}

namespace {

std::vector<std::string> TreeTexts(wxTreeCtrl* tree) {
  std::vector<std::string> out;
  std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId parent) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie)) {
      std::string text;
      if (TryFromWx(tree->GetItemText(c), text)) out.push_back(text);
      walk(c);
    }
  };
  if (tree->GetRootItem().IsOk()) walk(tree->GetRootItem());
  return out;
}

TEST(ProgramStart, ProjectOnTheCommandLineIsOpenedAndItsTreeShown) {
  TempFolder tmp;
  ::setenv("HOME", tmp.Path().c_str(), 1);  // the profile goes there
  const std::string project = WriteSampleProject(tmp.Path(), "初版");
  ASSERT_FALSE(project.empty());
  // The program folder holds the settings file the program ships with.
  SetProgramFolder(std::string(ORV_SOURCE_DIR) + "/resources");

  std::string utf8;
  ASSERT_TRUE(cp932::ToUtf8(project, utf8));
  static char name[] = "orvane";
  std::vector<char> arg(utf8.begin(), utf8.end());
  arg.push_back('\0');
  char* argv[] = {name, arg.data(), nullptr};
  int argc = 2;
  wxApp::SetInstance(new CQuillmarkApp());
  ASSERT_TRUE(wxEntryStart(argc, argv));
  // Any message box on the way would wait for a click: the test's time
  // limit ends it as a failure.
  ASSERT_TRUE(wxTheApp->CallOnInit());

  auto* app = CQuillmarkApp::Current();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(app->GetSession()->GetDocument(), nullptr);
  std::vector<std::string> texts = TreeTexts(app->GetMainFrame()->GetTree());
  for (const char* expected : {"テーブル生成", "ER図", "テーブル定義", "テーブル一覧", "コード生成", "データ生成"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  auto has = [&](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("CUSTOMER"));
  EXPECT_TRUE(has("ORDERS"));
  // The settings file beside the program was read.
  EXPECT_EQ(app->GetProp().GetGridSize(), 10);

  app->GetMainFrame()->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  SetProgramFolder("");
}

}  // namespace
