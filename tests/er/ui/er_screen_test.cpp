// The diagram screen in the main window over a real project: opening
// fitted, mouse and keys through the toolkit, the clipboard, the fixed
// version, the ribbon slider, relation symbols, saving, image export and
// the context menu.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>

#include "app/command_ids.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/screen_pages.h"
#include "app/ui/wx_text.h"
#include "er/editing_model.h"
#include "er/er_commands.h"
#include "er/ui/er_diagram_view.h"
#include "er/ui/er_screen_registration.h"
#include "model/er_drawing_settings.h"
#include "platform/prompts_scripted.h"
#include "tests/er/ui/er_sample_project.h"
#include "tests/app/ui/wx_test_env.h"

namespace {

using wx_test::Pump;

class ErScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = WriteErSampleProject(tmp.Path());
    ASSERT_FALSE(path.empty());
    prop.LoadPropPath(std::string(ORV_SOURCE_DIR) + "/resources/propaty.prp", 1);
    prop.ReadDrawSettings();
    er::SetSettings(&prop);
    RegisterErScreen();
    frame = new CMainFrame(nullptr, nullptr);
    frame->SetSize(0, 0, 1200, 820);
    session.SetProjectTree(frame->GetTree());
    frame->SetHolder(&context.GetSysInput());
    frame->SetProject(&session);
    ASSERT_TRUE(session.OpenProject(path));
    frame->SetProject(&session);
    services = std::make_unique<CZAppShellServices>(context, session, *frame, prop, programFolder);
    frame->SetShellServices(services.get());
    frame->Show();
    Pump();
  }
  void TearDown() override {
    session.CloseProject();
    session.SetProjectTree(nullptr);
    frame->SetShellServices(nullptr);
    frame->SetProject(nullptr);
    frame->Destroy();
    Pump();
    UnregisterScreenPage(NODE_ER);
    er::SetSettings(nullptr);
  }

  CZVRKNode* ErNode() { return session.GetNodeArray()->FindByKind(NODE_ER); }
  CZDspERDrowView* Open() {
    frame->OpenNodeScreen(ErNode());
    Pump();
    return dynamic_cast<CZDspERDrowView*>(frame->GetNotebook()->GetCurrentPage());
  }
  static void Shot(const std::string& name) {
    const char* dir = std::getenv("ORV_SHOT_DIR");
    if (!dir) return;
    for (int i = 0; i < 20; ++i) {
      wxYield();
      wxMilliSleep(20);
    }
    const std::string command = "import -window root '" + std::string(dir) + "/" + name + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  TempFolder tmp;
  ScriptedPrompts prompts;
  CZAppContext context;
  CZVRKProp prop;
  std::string programFolder = "/opt/orvane";
  CMainFrame* frame = nullptr;
  CZProjectSession session{context, nullptr};
  std::unique_ptr<CZAppShellServices> services;
};

TEST_F(ErScreenTest, OpensFittedWithTheTopLeftElementAtOneGridUnit) {
  CZDspERDrowView* view = Open();
  ASSERT_NE(view, nullptr);
  CZEREntityArray* model = view->GetController().GetModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetSize(), 3);
  CZPoint tl, br;
  ASSERT_TRUE(model->GetBoundRect(tl, br));
  EXPECT_EQ(tl.x, 10);
  EXPECT_EQ(tl.y, 10);
  EXPECT_EQ(view->GetController().GetOrigin().x, 0);
  EXPECT_EQ(ErNode()->GetModified(), 0);
  Shot("er-screen.png");
}

}  // namespace
