// A save killed at any moment: a child process saves a 1,000-table project
// and is killed at one step of the commit; the folder, opened again, holds
// the project entirely as it was or entirely as saved, byte for byte, with
// nothing of the save left behind, and the user is told what was done.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/project_document.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/folder_transaction.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"
#include "tests/test_support.h"

namespace {

using Tree = std::map<std::string, std::string>;

// The tables have few columns: what is measured here is the number of
// files, and the test saves the project 25 times.
constexpr int kTables = 1000;

// The project lies in memory where the machine offers it: a killed
// process leaves its writes with the kernel, so the disk's syncs only slow
// the 25 saves down.
class MemoryFolder {
 public:
  MemoryFolder() {
    std::string pattern = std::string(files::FolderExists("/dev/shm") ? "/dev/shm" : "/tmp") + "/orv-crash-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
    ::setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
  }
  ~MemoryFolder() {
    if (!path_.empty()) files::DeleteTree(path_);
  }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

class SaveCrashTest : public ::testing::Test {
 protected:
  std::string Folder() const { return tmp / "Big"; }
  std::string Path() const { return Folder() + "/Big.wqp"; }

  // The project before the save: 1,000 generated tables, a code table, a
  // data set whose rows are not loaded when the save runs, an ER diagram
  // that was never opened.
  void BuildOld() {
    ScriptedPrompts quiet;
    CZAppContext app;
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Big");
    h.SetTitle("大きなシステム");
    h.SetVersion("1.0");
    h.SetFolder(Folder());
    auto doc = CQuillmarkDoc::NewProject(app);
    ASSERT_TRUE(doc);
    CZVRKTableList& list = *doc->GetTableList();
    std::vector<CZVRKTable*> tables;
    // Nodes are made directly: adding them one by one through the tree's
    // commands renumbers the tree each time.
    CZVRKNodeArray& nodes = *doc->GetNodeArray();
    CZVRKNode* root = nodes.FindByKind(NODE_TBL_ROOT);
    for (int t = 0; t < kTables; ++t) {
      CZVRKNode* node = nodes.AddNode(NODE_TBL, cp932::Format("テーブル%04d", t), nodes.GetNextId(), root->GetId());
      node->SetParent(root);
      node->SetOrder(t + 1);
      CZVRKTable* table = list.CreateTableForNode(node);
      table->SetPhysicalName(cp932::Format("TBL_%04d", t));
      table->SetLogicalName(cp932::Format("テーブル%04d", t));
      for (int c = 0; c < 3; ++c) table->AddAttr(1)->SetRemarks(cp932::Format("項目%d", c));
      tables.push_back(table);
    }
    doc->RenumberChildren(-1, root);
    list.SortTables();
    CZCode_Arry* codes = doc->GetCodeList()->FindByNode(doc->NewCodeTableNode());
    codes->AddItem()->SetCode("01");
    CZVRKNode* listNode = doc->NewDataSetNode();
    CZDataTableList* set = doc->GetDataList()->AddSet();
    set->SetNode(listNode);
    set->SetNodeId(listNode->GetId());
    set->SetName("SET1");
    CZDataTable* dt = set->AddTable();
    dt->SetNode(doc->NewDataTableNode(listNode));
    dt->SetTable(tables[0]);
    dt->SetRowsLoaded(1);
    dt->AddRow()->SetValue(0, "1");
    ASSERT_TRUE(doc->SaveProject());
    ASSERT_TRUE(files::WriteFileAtomic(Folder() + "/_work/ER.ERZ", "a diagram never opened"));
    doc.reset();
    old_ = Snapshot(Folder());
  }

  // What the child does: open, change every table, rename some tables,
  // the data set and the ER diagram, save. With kill >= -1 the commit is
  // killed at that step. The number of the commit's operations is left in
  // a file beside the project.
  [[noreturn]] void SaveInChild(int kill) {
    ScriptedPrompts quiet;
    CZAppContext app;
    auto doc = CQuillmarkDoc::OpenProject(app, Path());
    if (!doc) ::_exit(2);
    CZVRKTableList& list = *doc->GetTableList();
    for (int i = 0; i < list.GetSize(); ++i) {
      CZVRKTable* t = list.GetAt(i);
      t->GetAttrAt(0)->SetRemarks("second save");
      if (i % 100 == 7) t->SetPhysicalName(t->GetPhysicalName() + "_R");
    }
    doc->GetDataList()->GetAt(0)->SetName("SET2");
    doc->GetNodeArray()->FindByKind(NODE_ER)->SetName("全体図");
    app.GetSysInput().SetTitle("保存後の題");
    int last = -2;
    files::FolderTransaction::SetStepHook([&](int step) {
      last = step;
      if (step == kill) ::kill(::getpid(), SIGKILL);
    });
    if (!doc->SaveProject()) ::_exit(3);
    const std::string count = std::to_string(last - 1);
    if (!files::WriteFileAtomic(tmp / "operations", count)) ::_exit(4);
    ::_exit(0);
  }

  // Runs the child; true when it ended the way kill asks.
  ::testing::AssertionResult RunChild(int kill) {
    const std::string end = testsupport::RunInChild([&] { SaveInChild(kill); });
    if (end == (kill < -1 ? "ended" : "killed")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "child " << end << " (to be killed at " << kill << ")";
  }

  void LayOld() {
    files::DeleteTree(Folder());
    files::WriteBatch batch;
    for (const auto& [rel, bytes] : old_) {
      const std::string path = Folder() + "/" + rel;
      ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(path)));
      ASSERT_TRUE(files::WriteFileAtomic(path, bytes));
    }
    ASSERT_TRUE(batch.Commit());
  }

  MemoryFolder tmp;
  Tree old_;
};

TEST_F(SaveCrashTest, ProjectIsEntirelyOldOrEntirelyNewWhereverTheSaveIsKilled) {
  BuildOld();
  ASSERT_GT(old_.size(), 1000u);
  // The save run to its end gives the new project.
  ASSERT_TRUE(RunChild(-2));
  const Tree saved = Snapshot(Folder());
  std::string countText;
  ASSERT_TRUE(files::ReadFile(tmp / "operations", countText));
  const int operations = std::stoi(countText);
  ASSERT_GT(operations, 1000);
  ASSERT_NE(saved, old_);
  ASSERT_TRUE(saved.count("_work/SET2/TBL_0000.dat") && saved.count("_work/全体図.ERZ"));

  // Before the mark, right after it, after N operations spread over the
  // whole commit, and before the staging folder is removed.
  std::vector<int> kills = {-1, 0};
  for (int i = 1; i <= 20; ++i) kills.push_back(operations * i / 21);
  kills.push_back(operations);
  kills.push_back(operations + 1);
  for (int kill : kills) {
    SCOPED_TRACE("killed at step " + std::to_string(kill) + " of " + std::to_string(operations));
    LayOld();
    ASSERT_TRUE(RunChild(kill));
    bool staging = false;
    for (const std::string& name : files::List(Folder())) staging |= name.rfind(".orvane", 0) == 0;
    EXPECT_TRUE(staging);

    ScriptedPrompts prompts;
    CZAppContext app;
    auto doc = CQuillmarkDoc::OpenProject(app, Path());
    ASSERT_TRUE(doc);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const Tree now = Snapshot(Folder());
    if (kill < 0) {
      EXPECT_EQ(prompts.Messages()[0], CQuillmarkDoc::kRemovedUnfinished + Folder());
      EXPECT_TRUE(now == old_) << "not the old project";
      EXPECT_EQ(app.GetSysInput().GetTitle(), "大きなシステム");
    } else {
      EXPECT_EQ(prompts.Messages()[0], CQuillmarkDoc::kRolledForward + Folder());
      EXPECT_TRUE(now == saved) << "not the saved project";
      EXPECT_EQ(app.GetSysInput().GetTitle(), "保存後の題");
    }
    for (const auto& [rel, bytes] : now) EXPECT_EQ(rel.find(".orvane"), std::string::npos) << rel;
  }
}

}  // namespace
