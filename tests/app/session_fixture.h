// A project session over fakes of the windows and the tree; its
// new-project dialog answers with nextShortName in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/project_session.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"

class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() {
    session.SetProjectTree(&tree);
    windows.dialog = NewProjectAnswer(tmp.Path(), nextShortName);
  }

  TempFolder tmp;
  ScriptedPrompts prompts;
  FakeHost windows;
  FakeTree tree;
  CZAppContext app;
  CZProjectSession session{app, &windows};
  std::string nextShortName = "Sales";
};
