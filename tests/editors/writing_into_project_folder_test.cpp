// The commands that write into the project folder outside a save (the
// table list's check of every table with its checked copies, the SQL
// output of the table list and of a definition) hold the folder alone for
// as long as they write, as a save does: a program holding the folder is
// waited for a few seconds and then asked about, and いいえ writes nothing
// and says so; while they write nobody else can hold the folder, and the
// save of a changed definition they make first is part of the same hold.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "app/project_document.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "editors/table_definition_screen.h"
#include "editors/table_list_screen.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"
#include "platform/files.h"
#include "tests/app/project_fakes.h"
#include "tests/editors/screen_fixture.h"
#include "tests/test_support.h"

namespace {

double Seconds(const std::function<void()>& run) {
  struct timespec start, end;
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  run();
  ::clock_gettime(CLOCK_MONOTONIC, &end);
  return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

// Whether anyone holds the folder's lock now (another window reading or
// saving would have to wait): a lock of its own on the folder is refused.
bool FolderHeld(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool refused = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return refused;
}

class WritingIntoTheProjectFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    windows.dialog = NewProjectAnswer(tmp.Path(), shortName);
    session.SetProjectTree(&tree);
    ASSERT_TRUE(session.NewProject());
    CQuillmarkDoc* doc = session.GetDocument();
    table = AddCustomerTable(*doc);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(doc->SaveProject(), 1);
    folder = session.GetProjectFolder();
    listDoc.SetNode(doc->GetNodeArray()->FindByKind(NODE_TBL_LIST));
    listDoc.SetTableList(doc->GetTableList());
    list = std::make_unique<editors::CZ_TblListView>(Context(&listDoc));
    list->OnUpdate(1);
    definitionDoc.AttachNode(table->GetNode(), doc->GetTableList());
    definition = std::make_unique<editors::CZ_TblAttrView>(Context(&definitionDoc));
    definition->OnUpdate(1);
  }
  void TearDown() override { files::SetWriteFaultHook(nullptr); }

  editors::CZGridScreen::Context Context(CZDspDocument* doc) { return {h.grid(), h.window(), &services, doc}; }
  // A remark changed as the definition screen changes it: saved first by
  // the SQL output.
  void ChangeRemark(const std::string& remark) {
    table->GetAttrAt(0)->SetRemarks(remark);
    table->SetModified(1);
    table->GetNode()->SetModified(1);
  }
  std::string Bytes(const std::string& rel) {
    std::string bytes;
    files::ReadFile(folder + "/" + rel, bytes);
    return bytes;
  }

  testsupport::TempFolder tmp;
  editors_test::ScreenHarness h;
  std::string shortName = "Sales";
  FakeHost windows;
  FakeTree tree;
  CZAppContext app;
  CZProjectSession session{app, &windows};
  CZVRKProp prop;
  std::string programFolder = "/usr/lib/orvane";
  CZAppShellServices services{app, session, windows, prop, programFolder};
  CZVRKTable* table = nullptr;
  std::string folder;
  CZDspTblListDoc listDoc;
  CZDspTblAttrDoc definitionDoc;
  std::unique_ptr<editors::CZ_TblListView> list;
  std::unique_ptr<editors::CZ_TblAttrView> definition;
};

TEST_F(WritingIntoTheProjectFolder, EachWriterWaitsForAProgramHoldingTheFolderAndHoldsItWhileItWrites) {
  const std::string saving = "データの編集がありましたので、テーブルの保存を行います";
  struct Case {
    const char* what;
    std::function<void()> run;
    bool savesFirst;            // a changed definition is saved first
    std::string written;        // a file it writes
    std::vector<std::string> told;  // with the folder free
  } cases[] = {
      {"全テーブル 入力チェック", [&] { list->OnCommand(IDA_DATA_CHK_ALL); }, false, "_work/_checked/CUSTOMER",
       {editors::CZ_TblListView::kCheckPassed}},
      {"SQL出力 of the table list", [&] { list->OnCommand(IDA_SQL__OUT); }, true, "CreateAllTable.sql", {saving}},
      {"SQL出力 of a definition", [&] { definition->OnCommand(IDA_SQL__OUT); }, true, "CUSTOMER.sql", {saving}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string remark = "備考" + std::to_string(++round);
    if (c.savesFirst) ChangeRemark(remark);
    files::DeleteFile(folder + "/" + c.written);
    const auto untouched = Snapshot(folder);

    // Another program holds the folder: after a few seconds the question;
    // No writes nothing, not even the save, and says so.
    {
      testsupport::FolderHeldElsewhere held(folder);
      ASSERT_TRUE(held.Held());
      h.prompts().Clear();
      if (c.savesFirst) h.prompts().QueueAnswer(PromptAnswer::kOk);
      h.prompts().QueueAnswer(PromptAnswer::kNo);
      const double seconds = Seconds(c.run);
      EXPECT_GT(seconds, 2.5);
      EXPECT_LT(seconds, 10.0);
      std::vector<std::string> told;
      if (c.savesFirst) told.push_back(saving);
      told.push_back(CQuillmarkDoc::kFolderBusy);
      told.push_back(CQuillmarkDoc::kNotWritten + folder);
      EXPECT_EQ(h.prompts().Messages(), told);
      EXPECT_TRUE(Snapshot(folder) == untouched) << "the folder changed";
    }

    // Free: it writes at once, holding the folder for every file it
    // writes there, the save's included, and lets it go before it reports.
    int writes = 0, unheld = 0;
    files::SetWriteFaultHook([&](const std::string& path) {
      if (path.rfind(folder + "/", 0) == 0) {
        ++writes;
        if (!FolderHeld(folder)) ++unheld;
      }
      return true;
    });
    h.prompts().Clear();
    const double seconds = Seconds(c.run);
    files::SetWriteFaultHook(nullptr);
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(h.prompts().Messages(), c.told);
    EXPECT_GT(writes, 0);
    EXPECT_EQ(unheld, 0);
    EXPECT_FALSE(FolderHeld(folder));
    EXPECT_TRUE(files::FileExists(folder + "/" + c.written));
    if (c.savesFirst) {
      EXPECT_NE(Bytes("_work/CUSTOMER").find(remark), std::string::npos) << "the change was not saved";
      EXPECT_EQ(table->GetModified(), 0);
    }
  }
}

}  // namespace
