/*
 * Drives a project session against fake windows, a fake tree and scripted prompts, and checks what
 * reaches each of them. Most tests call NewProject first, which runs the fixture's dialog answer
 * and leaves a real project below the temporary folder. An answer to a question is queued before
 * the call that asks it. Results are read back from the session, from its document and from the
 * hints the fakes recorded.
 */
#include "app/project_session.h"

#include <gtest/gtest.h>

#include "app/table_naming.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"
#include "tests/app/session_fixture.h"

namespace {

class SessionTest : public SessionFixture {};

TEST_F(SessionTest, NewProjectRunsTheDialogAndShowsTheTree) {
  ASSERT_TRUE(session.NewProject());
  EXPECT_EQ(windows.dialogModes.back(), CZDlgSysInput::kModeNewProject);
  EXPECT_TRUE(session.IsProjectOpen());
  EXPECT_EQ(session.GetProjectTitle(), "Sales.wqp");
  // The short name serves twice: Sales becomes both the project's own folder below the chosen one
  // and the file name before .wqp.
  EXPECT_TRUE(files::FileExists(tmp / "Sales/Sales.wqp"));
  EXPECT_EQ(tree.hints.back(), kHintFirstDisplay);
  EXPECT_EQ(app.GetSysInput().GetProjectDoc(), session.GetDocument());
}

TEST_F(SessionTest, AnotherProjectAsksBeforeTheOpenOneCloses) {
  ASSERT_TRUE(session.NewProject());
  CQuillmarkDoc* first = session.GetDocument();
  session.NewTableNode(nullptr);

  prompts.QueueAnswer(PromptAnswer::kCancel);
  // The dialog answer holds nextShortName by reference, so the new value counts from the next
  // dialog on. The cancelled call must leave the first document itself in place, hence the pointer
  // comparison.
  nextShortName = "Other";
  EXPECT_FALSE(session.NewProject());
  EXPECT_EQ(session.GetDocument(), first);

  // OK, then No to the save question: the new project replaces the old.
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kOk);
  prompts.QueueAnswer(PromptAnswer::kNo);
  ASSERT_TRUE(session.NewProject());
  auto msgs = prompts.Messages();
  // Asserted before the indexing below, which a shorter list would not survive. Further messages
  // are allowed.
  ASSERT_GE(msgs.size(), 2u);
  EXPECT_EQ(msgs[0], CZProjectSession::kCloseOpenProject);
  EXPECT_EQ(msgs[1], CQuillmarkDoc::kCloseQuestion);
  EXPECT_EQ(session.GetProjectTitle(), "Other.wqp");

  // An open that fails leaves no project.
  prompts.QueueAnswer(PromptAnswer::kOk);
  // The open project is closed before the missing file is tried, so the failure ends with no
  // project, and the system information no longer points to a document.
  EXPECT_FALSE(session.OpenProject(tmp / "missing.wqp"));
  EXPECT_FALSE(session.IsProjectOpen());
  EXPECT_FALSE(files::Exists(tmp / "_work"));
  EXPECT_EQ(app.GetSysInput().GetProjectDoc(), nullptr);
  EXPECT_TRUE(session.OpenProject(tmp / "Sales/Sales.wqp"));
  EXPECT_EQ(session.GetProjectTitle(), "Sales.wqp");
}

TEST_F(SessionTest, TableNamingSetsTheNamesAndTellsTheScreens) {
  ASSERT_TRUE(session.NewProject());
  CZVRKNode* node = session.NewTableNode(nullptr);
  EXPECT_EQ(session.GetTableNaming(session.GetNodeArray()->FindById(6)), nullptr);
  auto naming = session.GetTableNaming(node);
  ASSERT_TRUE(naming);
  naming->ApplyNames("EMP", "社員", "備考");
  CZVRKTable* table = session.GetDocument()->GetTableList()->FindByNode(node);
  EXPECT_EQ(table->GetPhysicalName(), "EMP");
  EXPECT_EQ(table->GetLogicalName(), "社員");
  EXPECT_EQ(table->GetRemarks(), "備考");
  EXPECT_EQ(windows.hints.back(), kHintTableListChanged);
}

TEST_F(SessionTest, DeletingTheDataTablesNodeDeletesItsSet) {
  ASSERT_TRUE(session.NewProject());
  CQuillmarkDoc* doc = session.GetDocument();
  CZVRKNode* listNode = doc->NewDataSetNode();
  // Read before the deletion, because listNode must not be used after it. The list node lies below
  // the set's node, and deleting the child must remove that parent too.
  const int setNodeId = listNode->GetParentId();
  prompts.QueueAnswer(PromptAnswer::kOk);
  EXPECT_EQ(session.DeleteNode(listNode), 1);
  EXPECT_EQ(prompts.LastText(), "フォルダ内の全データテーブルが削除されます、よろしいですか？");
  EXPECT_EQ(session.GetNodeArray()->FindById(setNodeId), nullptr);
}

TEST_F(SessionTest, WithoutProjectNothingHappens) {
  EXPECT_FALSE(session.IsProjectOpen());
  EXPECT_EQ(session.GetNodeArray(), nullptr);
  EXPECT_EQ(session.NewTableNode(nullptr), nullptr);
  EXPECT_FALSE(session.SaveProject());
  // Closing counts as allowed when nothing is open, while the actions fail and the lookups give
  // null.
  EXPECT_TRUE(session.CheckCloseProject());
  EXPECT_EQ(session.GetBranchCopier(), nullptr);
  EXPECT_FALSE(session.HandleCommand(0, nullptr));
  EXPECT_EQ(session.GetTableList(), nullptr);
  EXPECT_EQ(session.GetDataList(), nullptr);
  EXPECT_EQ(session.GetProjectFolder(), "");
}

TEST_F(SessionTest, ScreensAndNumberingReachTheProjectsLists) {
  ASSERT_TRUE(session.NewProject());
  CQuillmarkDoc* doc = session.GetDocument();
  // Pointers are compared: the session must hand out the document's own lists, since a copy would
  // lose the changes made through it.
  EXPECT_EQ(session.GetTableList(), doc->GetTableList());
  EXPECT_EQ(session.GetCodeList(), doc->GetCodeList());
  EXPECT_EQ(session.GetVersionList(), doc->GetVersionList());
  EXPECT_EQ(session.GetDataList(), doc->GetDataList());
  EXPECT_EQ(session.GetProjectFolder(), tmp.Path() + "/Sales");
}

}  // namespace
