// What the tests of the code, test-data and history screens stand on: a
// project made by the project document (tests/editors/logic), the shell's
// services over it that also carry every hint back to the screens under
// test, a wrapper bound to the fake grid and a recorder of the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editors/grid_screen.h"
#include "editors/grid_wrapper.h"
#include "history/database/data_list_db_ctrl.h"
#include "tests/app/fake_shell_services.h"
#include "tests/editors/fake_grid.h"
#include "tests/editors/logic/project_fixture.h"
#include "tests/editors/screen_fixture.h"

class ProjectServices : public FakeShellServices {
 public:
  CQuillmarkDoc* doc = nullptr;
  std::string folder;
  std::vector<editors::CZGridScreen*> screens;
  std::vector<std::string> historyOutputs;

  CZVRKNodeArray* GetNodeArray() override { return doc->GetNodeArray(); }
  std::string GetProjectFolder() override { return folder; }
  CZDataListDBCtrl* GetDatabase() override { return doc->GetDataList(); }
  CZVRKVersionList* GetProjectVersionList() override { return doc->GetVersionList(); }
  CZVRKNode* NewCodeTableNode() override { return doc->NewCodeTableNode(); }
  CZVRKNode* NewDataSetNode() override { return doc->NewDataSetNode(); }
  CZVRKNode* NewDataTableNode(CZVRKNode* at) override { return doc->NewDataTableNode(at); }
  // The project numbers the branches that a multi-cell edit added nodes to
  // once, at its end, as the shell has it do.
  void HoldScreenUpdates(bool hold) override { doc->HoldBranchNumbering(hold); }
  int DeleteNode(CZVRKNode* node) override {
    const int done = doc->DeleteNode(node);
    if (done) UpdateAllOpenScreens(21);
    return done;
  }
  int ExportChangeHistory(const std::string& path) override {
    historyOutputs.push_back(path);
    return excelResult;
  }
  void UpdateAllOpenScreens(int hint) override {
    FakeShellServices::UpdateAllOpenScreens(hint);
    for (editors::CZGridScreen* s : screens) s->OnUpdate(hint);
  }
};

class DataScreenFixture : public ProjectFixture {
 protected:
  DataScreenFixture() : fake_(new fakegrid::FakeGrid) {
    grid_.Attach(fake_.Get());
    services.doc = doc.get();
    services.folder = Folder();
    services.tables = doc->GetTableList();
    services.codes = doc->GetCodeList();
  }
  ~DataScreenFixture() override { screen.reset(); }

  // Makes the screen over the document, binds its events, shows it.
  template <class Screen>
  Screen* Open(CZDspDocument* document) {
    screen.reset();
    auto* made = new Screen(editors::CZGridScreen::Context{grid_, window, &services, document});
    screen.reset(made);
    services.screens = {made};
    window.route = made;
    made->BindGridEvents();
    made->OnUpdate(1);
    return made;
  }

  fakegrid::FakeGrid& fake() { return *fake_.Get(); }
  editors::CLattix4ctrl1& grid() { return grid_; }

  ProjectServices services;
  editors_test::RecordingWindow window;
  com::ComPtr<fakegrid::FakeGrid> fake_;
  editors::CLattix4ctrl1 grid_;
  std::unique_ptr<editors::CZGridScreen> screen;
};
