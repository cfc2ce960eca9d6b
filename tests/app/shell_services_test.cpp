// The shell's services over a small project: a table used by two data
// sets, two code tables, a fixed and an open version.
#include "app/shell_services.h"

#include <gtest/gtest.h>

#include "app/project_session.h"
#include "model/code_tables.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"
#include "tests/app/fake_shell_services.h"
#include "tests/app/session_fixture.h"

namespace {

class ShellServicesTest : public SessionFixture {
 protected:
  // The project is built here and not in a constructor because ASSERT_TRUE returns from the
  // function on failure, which a constructor does not permit.
  void SetUp() override {
    ASSERT_TRUE(session.NewProject());
    CQuillmarkDoc* doc = session.GetDocument();
    tableNode = doc->NewTableNode();
    table = doc->GetTableList()->FindByNode(tableNode);
    table->SetPhysicalName("CUSTOMER");
    table->SetLogicalName("顧客");
    // Two data sets with a data table of the customer table each, and one
    // of another table.
    CZVRKNode* other = doc->NewTableNode();
    doc->GetTableList()->FindByNode(other)->SetPhysicalName("ORDERS");
    // Each pass makes one data set with two data tables, the customer table's first. Entry i of
    // dataNodes and entry i of otherNodes therefore belong to the same set i, and each vector ends
    // with two nodes.
    for (int i = 0; i < 2; ++i) {
      CZVRKNode* list = doc->NewDataSetNode();
      CZDataTableList* set = doc->GetDataList()->AddSet();
      set->SetNode(list);
      for (CZVRKTable* t : {table, doc->GetTableList()->FindByNode(other)}) {
        CZVRKNode* node = doc->NewDataTableNode(list);
        CZDataTable* dataTable = set->AddTable();
        dataTable->SetNode(node);
        dataTable->SetTable(t);
        (t == table ? dataNodes : otherNodes).push_back(node);
      }
    }
    // Drops whatever the setup recorded, so that a test can compare the whole map with the texts
    // its own calls produced.
    tree.itemTexts.clear();
  }

  CZVRKProp prop;
  std::string programFolder = "/usr/lib/orvane";
  // Must stay below prop and programFolder: members are initialized in the order of their
  // declaration, and the services are built from both. The program folder is kept by reference, as
  // a test changes the string later and reads the new value through the services.
  CZAppShellServices services{app, session, windows, prop, programFolder};
  CZVRKNode* tableNode = nullptr;
  CZVRKTable* table = nullptr;
  std::vector<CZVRKNode*> dataNodes, otherNodes;
};

TEST_F(ShellServicesTest, RenamedTableRelabelsItsNodeAndItsDataTablesWithTheirItems) {
  // The label is computed from the table's names, logical name first and physical name in
  // parentheses, so it changes at once. The nodes hold a copy of the text and stay behind until
  // RefreshTableNodeNames is called.
  table->SetPhysicalName("CLIENT");
  const std::string label = table->GetLabel();
  ASSERT_EQ(label, "顧客 ( CLIENT )");
  ASSERT_NE(dataNodes[0]->GetName(), label);  // the model alone leaves them

  services.RefreshTableNodeNames(table);
  EXPECT_EQ(tableNode->GetName(), label);
  ASSERT_EQ(dataNodes.size(), 2u);
  for (CZVRKNode* n : dataNodes) EXPECT_EQ(n->GetName(), label);
  // The whole map is compared, so an item text set for any other node would fail too: one table
  // node and two data table nodes make three entries.
  EXPECT_EQ(tree.itemTexts,
            (std::map<const CZVRKNode*, std::string>{{tableNode, label}, {dataNodes[0], label}, {dataNodes[1], label}}));
  // The data tables of another table keep their names.
  for (CZVRKNode* n : otherNodes) EXPECT_NE(n->GetName(), label);

  services.RefreshTableNodeNames(nullptr);  // nothing
  EXPECT_EQ(tree.itemTexts.size(), 3u);
}

TEST_F(ShellServicesTest, EditAndVersionCommandsFollowTheVersionState) {
  // A version command is enabled only when its value differs from the current state. With fixed =
  // 0, value 1 is enabled and value 0 is not; with fixed = 1 it is the reverse. Editing is enabled
  // only while the version is open.
  struct Case {
    int fixed;
    bool edit;
    bool versionValue1;  // UpdateVersionCmdUI(state, 1)
    bool versionValue0;  // UpdateVersionCmdUI(state, 0)
  } cases[] = {{0, true, true, false}, {1, false, false, true}};
  for (const Case& c : cases) {
    app.GetSysInput().SetVersionFixed(c.fixed);
    CommandState edit, one, zero;
    services.OnUpdateEditCommands(edit);
    EXPECT_EQ(services.UpdateVersionCmdUI(&one, 1), c.fixed);
    EXPECT_EQ(services.UpdateVersionCmdUI(&zero, 0), c.fixed);
    // Without a command state the call just reports whether the version is fixed, so null must be
    // accepted.
    EXPECT_EQ(services.UpdateVersionCmdUI(nullptr, 1), c.fixed);
    EXPECT_EQ(edit.enabled, c.edit) << c.fixed;
    EXPECT_EQ(one.enabled, c.versionValue1) << c.fixed;
    EXPECT_EQ(zero.enabled, c.versionValue0) << c.fixed;
  }
}

TEST_F(ShellServicesTest, CodeTablesAreNumberedInTreeOrder) {
  CQuillmarkDoc* doc = session.GetDocument();
  CZVRKNode* first = doc->NewCodeTableNode();
  CZVRKNode* second = doc->NewCodeTableNode();
  // The second stands first in the tree.
  second->SetOrder(0);
  first->SetOrder(1);
  // Numbers start at 1 and follow the order of the nodes, not the order of creation: the second
  // node has order 0 and gets number 1. The code list itself is sorted as well, so its first entry
  // is the second node's table.
  services.NumberCodeTables();
  EXPECT_EQ(doc->GetCodeList()->FindByNode(second)->GetNumber(), 1);
  EXPECT_EQ(doc->GetCodeList()->FindByNode(first)->GetNumber(), 2);
  EXPECT_EQ(doc->GetCodeList()->GetAt(0), doc->GetCodeList()->FindByNode(second));
}

TEST_F(ShellServicesTest, ProjectListsSettingsAndWindowsAreTheShells) {
  EXPECT_EQ(services.GetProjectTableList(), session.GetDocument()->GetTableList());
  EXPECT_EQ(services.GetProjectCodeList(), session.GetDocument()->GetCodeList());
  EXPECT_EQ(&services.GetProp(), &prop);
  programFolder = "/opt/orvane";  // filled in later by the application
  EXPECT_EQ(services.GetProgramFolder(), "/opt/orvane");

  // The node is passed on unchecked, even when null: the fake records exactly one entry, the null
  // pointer.
  services.SortTreeChildren(nullptr);
  services.SetNodeItemText(tableNode, "顧客*");
  EXPECT_EQ(tree.sorted, std::vector<CZVRKNode*>{nullptr});
  EXPECT_EQ(tree.itemTexts[tableNode], "顧客*");
  EXPECT_EQ(tableNode->GetName(), "顧客 ( CUSTOMER )");  // the item only

  services.UpdateAllOpenScreens(8);
  EXPECT_EQ(windows.hints.back(), 8);
  EXPECT_EQ(services.OpenNodeScreen(tableNode), 1);
  EXPECT_EQ(windows.opened.back(), tableNode);
  // Starts at 1 so that the 0 expected below shows the call cleared it. Without a table the dialog
  // is not run at all, which the run count confirms.
  int openEditor = 1;
  EXPECT_EQ(services.InputTableName(nullptr, 1, openEditor), 0);
  EXPECT_EQ(openEditor, 0);
  EXPECT_EQ(windows.tableNameRuns, 0);
  // With a table, the window's answer must come back through the reference parameter; the variable
  // is 0 at this point, so the 1 can only come from the fake.
  windows.openEditorAnswer = 1;
  EXPECT_EQ(services.InputTableName(table, 1, openEditor), 1);
  EXPECT_EQ(openEditor, 1);
  services.ActivateRibbonCategory("編集");
  EXPECT_EQ(windows.categories, std::vector<std::string>{"編集"});
  EXPECT_EQ(services.ExportNodeToExcel(tableNode), 1);
  EXPECT_EQ(windows.excelNodes, std::vector<CZVRKNode*>{tableNode});
  EXPECT_EQ(services.ExportAllTablesToExcel(), 1);
  EXPECT_EQ(windows.excelRuns, 1);

  EXPECT_EQ(services.SaveProject(), 1);
  EXPECT_EQ(session.GetDocument()->IsModified(), 0);
  // The services ask the session anew at each call instead of keeping the document, so after
  // closing they give null and 0 rather than a pointer to a deleted project.
  session.CloseProject();
  EXPECT_EQ(services.GetProjectTableList(), nullptr);
  EXPECT_EQ(services.SaveProject(), 0);
  EXPECT_EQ(services.IsVersionFixed(), 0);
}

TEST(FakeShellServices, SharesThePortsUpdateHandlers) {
  FakeShellServices fake;
  // One state serves all the calls, so the handlers must write the flag in both directions: it
  // goes to false while the version is fixed and has to return to true once it is open.
  CommandState state;
  fake.versionFixed = 1;
  fake.OnUpdateEditCommands(state);
  EXPECT_FALSE(state.enabled);
  EXPECT_EQ(fake.UpdateVersionCmdUI(&state, 1), 1);
  EXPECT_FALSE(state.enabled);
  fake.versionFixed = 0;
  EXPECT_EQ(fake.UpdateVersionCmdUI(&state, 1), 0);
  EXPECT_TRUE(state.enabled);
}

}  // namespace
