/*
 * Checks that CZFindWindowOwner keeps one find window at a time and opens it at the right node.
 * Its factory makes FakeWindow objects that write their calls to a shared log, where the tests
 * read the order of calls, while made counts the windows. ShowSearchDialog with mode 1 opens or
 * reuses the window, and mode 0 closes it. Nothing opens until the app context has a node array.
 */
#include "app/find_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_context.h"
#include "model/project_nodes.h"

namespace {

// A find window that records what its owner asked of it.
struct FakeWindow : CZSearchWindowPort {
  explicit FakeWindow(std::vector<std::string>& log) : log(log) {}
  void SetStartNode(CZVRKNode* node) override { log.push_back("start " + (node ? node->GetName() : "-")); }
  void ShowAndActivate() override { log.push_back("show"); }
  void MarkClosing() override { log.push_back("closing"); }
  void DestroyWindow() override {
    log.push_back("destroy");
    // Nothing may touch the object after this; the log belongs to the fixture and keeps the entry.
    delete this;
  }
  std::vector<std::string>& log;
};

struct FindWindowOwnerTest : ::testing::Test {
  FindWindowOwnerTest() {
    owner.SetFactory([this]() -> CZSearchWindowPort* {
      ++made;
      return new FakeWindow(log);
    });
    // Out of tree order: the folder's children stand before it.
    nodes.AddNode(NODE_TBL, "T2", 5, 4)->SetOrder(1);
    nodes.AddNode(NODE_TBL, "T1", 6, 4)->SetOrder(0);
    nodes.AddNode(NODE_TBL_ROOT, "テーブル定義", 4, 0)->SetOrder(0);
    nodes.AddNode(NODE_TBL_LIST, "テーブル一覧", 7, 4)->SetOrder(2);
  }
  // log is declared after owner and is destroyed first, so a window still open is closed here
  // while it can still write to log.
  ~FindWindowOwnerTest() override { owner.ShowSearchDialog(0, nullptr); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < nodes.GetSize(); ++i) names.push_back(nodes.GetAt(i)->GetName());
    return names;
  }

  CZAppContext app;
  CZVRKNodeArray nodes;
  CZFindWindowOwner owner{app};
  std::vector<std::string> log;
  int made = 0;
};

TEST_F(FindWindowOwnerTest, NothingWithoutAProject) {
  // The fixture's nodes exist but were not given to app, which counts as no project.
  EXPECT_EQ(owner.ShowSearchDialog(1, nullptr), 0);
  EXPECT_EQ(owner.GetWindow(), nullptr);
  EXPECT_EQ(made, 0);
}

TEST_F(FindWindowOwnerTest, OneWindowStartingAtTheGivenNodeOrTheTableList) {
  app.SetProjectNodeArray(&nodes);
  EXPECT_EQ(owner.ShowSearchDialog(1, nullptr), 1);
  // The walk follows the tree: parents first, siblings top to bottom.
  EXPECT_EQ(Names(), (std::vector<std::string>{"テーブル定義", "T1", "T2", "テーブル一覧"}));
  EXPECT_EQ(log, (std::vector<std::string>{"start テーブル一覧", "show"}));
  owner.ShowSearchDialog(1, nodes.FindById(5));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(log.back(), "show");
  EXPECT_EQ(log.at(2), "start T2");

  owner.ShowSearchDialog(0, nullptr);
  EXPECT_EQ(owner.GetWindow(), nullptr);
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"closing", "destroy"}));
  // Closing twice does nothing more; the next opening makes a new window.
  owner.ShowSearchDialog(0, nullptr);
  // Two openings gave four entries and the first close gave two, so 6 means that the second close
  // added none.
  EXPECT_EQ(log.size(), 6u);
  owner.ShowSearchDialog(1, nullptr);
  EXPECT_EQ(made, 2);
}

TEST_F(FindWindowOwnerTest, TheConditionOutlivesTheWindow) {
  app.SetProjectNodeArray(&nodes);
  owner.ShowSearchDialog(1, nullptr);
  app.GetSearchCond().SetFindText("EMP");
  owner.ShowSearchDialog(0, nullptr);
  EXPECT_EQ(app.GetSearchCond().GetFindText(), "EMP");
}

}  // namespace
