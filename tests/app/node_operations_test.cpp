/*
 * Runs the document's node operations (add, move, copy, delete, rename, relabel) on a fresh
 * project and checks that the node array, the model lists and the user-visible hints agree
 * afterwards. The fixture creates the project in a temporary folder, with a fake host and tree
 * recording hints, label edits and opened editors, and scripted prompts answering questions. Nodes
 * are linked to their tables, code tables and data sets, so the tests look from both sides after
 * an operation. Ids and orders in the expectations rest on the default tree that a new project
 * starts with.
 */
#include <gtest/gtest.h>

#include "app/project_document.h"
#include "app/tree_order.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"

namespace {

class NodeOpsTest : public ::testing::Test {
 protected:
  NodeOpsTest() {
    // The host, the tree and the project's name, version and folder must be in place before
    // NewProject, which takes them from the application context.
    app.SetHost(&host);
    app.GetSysInput().SetProjectView(&tree);
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("初版");
    h.SetFolder(tmp / "Sales");
    doc = CQuillmarkDoc::NewProject(app);
    nodes = doc->GetNodeArray();
  }
  // Releases the document while the application, host and tree it was given still exist. The
  // borrowed nodes pointer dangles from here on.
  ~NodeOpsTest() override { doc.reset(); }

  // The array is in tree pre-order and every sibling group numbered 0..n-1
  // in display order.
  void ExpectTreeOrder() {
    // The size is asserted before the loop, so pre[i] stays in range when the array and the tree
    // walk disagree on the number of nodes.
    std::vector<CZVRKNode*> pre = NodesInTreeOrder(*nodes);
    ASSERT_EQ(static_cast<int>(pre.size()), nodes->GetSize());
    for (int i = 0; i < nodes->GetSize(); ++i) EXPECT_EQ(nodes->GetAt(i), pre[i]) << i;
  }

  CZVRKTable* TableOf(CZVRKNode* node) { return doc->GetTableList()->FindByNode(node); }

  // A data set with one data table that uses the table.
  CZVRKNode* AddDataSetUsing(CZVRKTable* table, CZVRKNode** dataTableNode = nullptr) {
    // NewDataSetNode makes tree nodes and returns the data-tables node, whose parent is the data
    // set's own node. The data set and the data table in the model are added here by hand and tied
    // to their nodes, because the node calls do not create them.
    CZVRKNode* listNode = doc->NewDataSetNode();
    CZDataTableList* set = doc->GetDataList()->AddSet();
    set->SetNode(listNode);
    set->SetNodeId(listNode->GetId());
    CZVRKNode* dtNode = doc->NewDataTableNode(listNode);
    CZDataTable* dt = set->AddTable();
    dt->SetNode(dtNode);
    dt->SetTable(table);
    if (dataTableNode) *dataTableNode = dtNode;
    return listNode;
  }

  TempFolder tmp;
  ScriptedPrompts prompts;
  FakeHost host;
  FakeTree tree;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
  // Borrowed from doc, which owns the array; it has to be set again when a test turns to another
  // document.
  CZVRKNodeArray* nodes = nullptr;
};

// The default tree uses ids 1 to 4 and 6 to 10. The first new node therefore fills the gap at 5
// and the next one gets 11. In the ER folder the existing diagram has order 0, so a, b and c take
// 1, 2 and 3.
TEST_F(NodeOpsTest, AddedNodesGetUniqueNamesTheFirstFreeIdAndTheLastPlace) {
  CZVRKNode* erRoot = nodes->FindByKind(NODE_ER_ROOT);
  CZVRKNode* a = doc->AddChildNode(erRoot, NODE_ER, "NewER図");
  CZVRKNode* b = doc->AddChildNode(erRoot, NODE_ER, "NewER図");
  CZVRKNode* c = doc->AddChildNode(nodes->FindById(6), NODE_ER, "NewER図");  // at a leaf: its folder
  EXPECT_EQ(a->GetName(), "NewER図");
  EXPECT_EQ(b->GetName(), "NewER図~01");
  EXPECT_EQ(c->GetName(), "NewER図~02");
  // The number behind the ~ is also kept as a value: ~01 gives 1.
  EXPECT_EQ(b->GetNameSuffix(), 1);
  EXPECT_EQ(a->GetId(), 5);  // the gap of the default tree
  EXPECT_EQ(b->GetId(), 11);
  EXPECT_EQ(c->GetParentId(), erRoot->GetId());
  EXPECT_EQ(c->GetParent(), erRoot);
  EXPECT_EQ(nodes->FindById(6)->GetOrder(), 0);
  EXPECT_EQ(a->GetOrder(), 1);
  EXPECT_EQ(c->GetOrder(), 3);
  EXPECT_EQ(a->GetModified(), 1);
  ExpectTreeOrder();

  // Data tables keep their plain name however many share it.
  CZVRKNode* dataRoot = nodes->FindByKind(NODE_DATA_GEN);
  EXPECT_EQ(doc->AddChildNode(dataRoot, NODE_DATA_TBL, "DATA_TBL_")->GetName(), "DATA_TBL_");
  EXPECT_EQ(doc->AddChildNode(dataRoot, NODE_DATA_TBL, "DATA_TBL_")->GetName(), "DATA_TBL_");
}

TEST_F(NodeOpsTest, NewObjectsComeWithTheirModelObjectsAndHints) {
  CZVRKNode* table = doc->NewTableNode();
  ASSERT_NE(table, nullptr);
  // Id 4 is the table definition root of the default tree.
  EXPECT_EQ(table->GetParentId(), 4);
  EXPECT_NE(TableOf(table), nullptr);
  EXPECT_EQ(host.hints.back(), kHintTableAdded);

  // A table added at a table definition lands in that definition's folder.
  CZVRKNode* second = doc->NewTableNode(table);
  EXPECT_EQ(second->GetParentId(), 4);

  CZVRKNode* code = doc->NewCodeTableNode();
  CZCode_Arry* arry = doc->GetCodeList()->FindByNode(code);
  ASSERT_NE(arry, nullptr);
  EXPECT_EQ(arry->GetName(), code->GetName());
  EXPECT_EQ(arry->GetNumber(), 99999);

  CZVRKNode* list = doc->NewDataSetNode();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetKind(), NODE_DATA_TBL_LIST);
  // The returned data-tables node has the same name as the data set node above it.
  EXPECT_EQ(list->GetName(), nodes->FindById(list->GetParentId())->GetName());
  EXPECT_EQ(tree.hints.back(), kHintRefresh);

  // The change history stands last however many tables follow.
  CZVRKNode* history = doc->EnsureHistoryNode();
  // A second call returns the node that exists instead of adding another history.
  EXPECT_EQ(doc->EnsureHistoryNode(), history);
  CZVRKNode* third = doc->NewTableNode();
  std::vector<CZVRKNode*> kids = ChildrenInDisplayOrder(*nodes, nodes->FindById(4));
  EXPECT_EQ(kids.back(), history);
  EXPECT_EQ(kids[kids.size() - 2], third);
  ExpectTreeOrder();
}

// Nodes added while the branch numbering is held (a list pasted at a
// screen's new-row line adds one a line) end with the names, numbers,
// parents and array places that adding them one by one gives: the tables
// before the change history, each data set with its data-tables node and
// data tables, and the array in tree order once the hold is let go.
TEST_F(NodeOpsTest, NodesAddedWhileTheNumberingIsHeldEndAsAddedOneByOne) {
  auto build = [](CQuillmarkDoc& d, bool held) {
    // The history node is there before the first table, so each new table has to be placed in
    // front of it, with or without the hold.
    d.EnsureHistoryNode();
    if (held) d.HoldBranchNumbering(true);
    for (int i = 0; i < 4; ++i) d.NewTableNode();
    for (int i = 0; i < 3; ++i) d.NewCodeTableNode();
    for (int i = 0; i < 2; ++i) {
      CZVRKNode* list = d.NewDataSetNode();
      CZVRKNode* folder = d.GetNodeArray()->FindById(list->GetParentId());
      for (int j = 0; j < 3; ++j) d.NewDataTableNode(folder);
    }
    if (held) d.HoldBranchNumbering(false);
  };
  // Position in the string stands for position in the array, so comparing two strings checks array
  // order together with names, order numbers and parent ids.
  auto describe = [](CQuillmarkDoc& d) {
    std::string out;
    CZVRKNodeArray& all = *d.GetNodeArray();
    for (int i = 0; i < all.GetSize(); ++i) {
      const CZVRKNode* n = all.GetAt(i);
      out += n->GetName() + "/" + std::to_string(n->GetOrder()) + "/" + std::to_string(n->GetParentId()) + " ";
    }
    return out;
  };
  build(*doc, false);
  TempFolder otherFolder;
  CZDlgSysInput& h = app.GetSysInput();
  // The second project gets its own temporary folder, since both documents live at the same time
  // and share the short name Sales.
  h.SetFolder(otherFolder / "Sales");
  std::unique_ptr<CQuillmarkDoc> other = CQuillmarkDoc::NewProject(app);
  ASSERT_NE(other, nullptr);
  build(*other, true);
  EXPECT_EQ(describe(*other), describe(*doc));
  // Points the fixture's helper at the second document, the one built under the hold.
  nodes = other->GetNodeArray();
  ExpectTreeOrder();
  std::vector<CZVRKNode*> kids = ChildrenInDisplayOrder(*nodes, nodes->FindById(4));
  EXPECT_EQ(kids.back()->GetKind(), NODE_HISTORY);
  EXPECT_EQ(kids[kids.size() - 2]->GetKind(), NODE_TBL);
}

TEST_F(NodeOpsTest, NewObjectsNeedTheirRoot) {
  nodes->RemoveNode(nodes->FindByKind(NODE_TBL_LIST));
  nodes->RemoveNode(nodes->FindByKind(NODE_TBL_ROOT));
  EXPECT_EQ(doc->NewTableNode(), nullptr);
  EXPECT_EQ(doc->EnsureHistoryNode(), nullptr);
  // A refused node must not leave a table definition without a node in the model.
  EXPECT_EQ(doc->GetTableList()->GetSize(), 0);
}

// The root's children start as table list, a, b. Direction 1 moves up and 0 moves down, so a is
// stopped by the fixed table list and b by the end of the group. Moving b up then gives table
// list, b, a.
TEST_F(NodeOpsTest, MovingSwapsWithTheNeighbourButNotPastAFixedNode) {
  CZVRKNode* a = doc->NewTableNode();
  CZVRKNode* b = doc->NewTableNode();
  // Drops the hints from adding the tables, so the empty check below speaks for the refused moves
  // alone.
  host.hints.clear();
  EXPECT_EQ(doc->MoveNode(1, a), 0);  // the table list stands above
  EXPECT_EQ(doc->MoveNode(0, b), 0);  // the last one
  EXPECT_TRUE(host.hints.empty());
  tree.selected = b;
  EXPECT_EQ(doc->MoveSelectedNode(1), 1);
  std::vector<CZVRKNode*> kids = ChildrenInDisplayOrder(*nodes, nodes->FindById(4));
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[1], b);
  EXPECT_EQ(kids[2], a);
  EXPECT_EQ(tree.selected, b);
  EXPECT_EQ(host.hints.back(), kHintRefresh);
  ExpectTreeOrder();
}

TEST_F(NodeOpsTest, CopyTakesTheModelObjectAlong) {
  CZVRKNode* table = doc->NewTableNode();
  TableOf(table)->SetPhysicalName("EMP");
  TableOf(table)->AddAttr(1);
  EXPECT_EQ(doc->CopyNode(table), 1);
  EXPECT_EQ(host.hints.back(), kHintTableCopied);
  ASSERT_EQ(doc->GetTableList()->GetSize(), 2);
  // The copy is expected directly behind its original in the array.
  CZVRKNode* copy = nodes->GetAt(nodes->IndexOf(table) + 1);
  ASSERT_EQ(copy->GetKind(), NODE_TBL);
  ASSERT_NE(TableOf(copy), nullptr);
  EXPECT_NE(TableOf(copy), TableOf(table));
  EXPECT_EQ(TableOf(copy)->GetAttrSize(), 1);

  CZVRKNode* code = doc->NewCodeTableNode();
  // Without an argument CopyNode works on the tree's selected node.
  tree.selected = code;
  EXPECT_EQ(doc->CopyNode(), 1);
  EXPECT_EQ(host.hints.back(), kHintCodeCopied);
  EXPECT_EQ(doc->GetCodeList()->GetSize(), 2);

  // An ER diagram node is copied alone and starts without a file.
  const int before = nodes->GetSize();
  EXPECT_EQ(doc->CopyNode(nodes->FindById(6)), 1);
  EXPECT_EQ(nodes->GetSize(), before + 1);
  ExpectTreeOrder();
}

// The data table goes with the definition it uses, in the tree and in the model, while its data
// set stays behind empty.
TEST_F(NodeOpsTest, DeletingATableTakesItsDataTablesAlong) {
  CZVRKNode* tableNode = doc->NewTableNode();
  CZVRKTable* table = TableOf(tableNode);
  CZVRKNode* dtNode = nullptr;
  CZVRKNode* listNode = AddDataSetUsing(table, &dtNode);
  // The id is read first because the node is gone after the delete and its pointer may not be
  // followed.
  const int dtId = dtNode->GetId();
  tree.selected = tableNode;
  prompts.Clear();
  doc->DeleteSelectedNode();
  EXPECT_TRUE(prompts.Messages().empty());  // no children: no question
  EXPECT_EQ(doc->GetTableList()->GetSize(), 0);
  EXPECT_EQ(nodes->FindById(dtId), nullptr);
  CZDataTableList* set = doc->GetDataList()->FindSetByNode(listNode);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetSize(), 0);
  EXPECT_EQ(host.hints.back(), kHintNodeDeleted);
  EXPECT_EQ(doc->GetTreeChanged(), 1);
  ExpectTreeOrder();
}

TEST_F(NodeOpsTest, DeletingADataSetAsksAndRemovesEverythingBelow) {
  CZVRKNode* tableNode = doc->NewTableNode();
  CZVRKNode* dtNode = nullptr;
  CZVRKNode* listNode = AddDataSetUsing(TableOf(tableNode), &dtNode);
  // Three levels are remembered by id: the data set node, its data-tables node and the data table.
  // After the confirmed delete none of them may be found.
  const int setId = listNode->GetParentId(), listId = listNode->GetId(), dtId = dtNode->GetId();
  tree.selected = listNode;  // the data-tables node deletes its data set

  prompts.QueueAnswer(PromptAnswer::kCancel);
  doc->DeleteSelectedNode();
  EXPECT_EQ(prompts.LastText(), "フォルダ内の全データテーブルが削除されます、よろしいですか？");
  EXPECT_EQ(prompts.Records().back().defaultButton, PromptAnswer::kCancel);
  EXPECT_EQ(doc->GetDataList()->GetSize(), 1);
  EXPECT_NE(nodes->FindById(dtId), nullptr);

  prompts.QueueAnswer(PromptAnswer::kOk);
  doc->DeleteSelectedNode();
  EXPECT_EQ(doc->GetDataList()->GetSize(), 0);
  for (int id : {setId, listId, dtId}) EXPECT_EQ(nodes->FindById(id), nullptr) << id;
  // The definition outlives the data set that used it; the dependency runs one way.
  EXPECT_EQ(doc->GetTableList()->GetSize(), 1);
}

TEST_F(NodeOpsTest, DeletingAFolderWithChildrenAsks) {
  CZVRKNode* folder = doc->AddChildNode(nodes->FindById(4), NODE_TBL_FOLDER, "TBLｻﾌﾞﾌｫﾙﾀﾞ");
  CZVRKNode* inside = doc->NewTableNode(folder);
  // Taken before the delete, since inside does not survive it.
  const int insideId = inside->GetId();
  prompts.QueueAnswer(PromptAnswer::kOk);
  EXPECT_EQ(doc->DeleteNode(folder), 1);
  EXPECT_EQ(prompts.LastText(), "下位にドキュメントが存在します。\n全て削除してもよろしいですか？");
  EXPECT_EQ(prompts.Records().back().defaultButton, PromptAnswer::kCancel);
  EXPECT_EQ(nodes->FindById(insideId), nullptr);
  EXPECT_EQ(doc->GetTableList()->GetSize(), 0);
}

TEST_F(NodeOpsTest, RenameUsesTheTableDialogOrTheLabelEdit) {
  CZVRKNode* table = doc->NewTableNode();
  // Lets the fake host accept the request to open an editor; a table is renamed through the host's
  // dialog, while an ER diagram is renamed in place in the tree.
  host.openEditorAnswer = 1;
  EXPECT_EQ(doc->RenameNode(table), 1);
  EXPECT_EQ(host.tableNameRuns, 1);
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0], table);

  CZVRKNode* er = nodes->FindById(6);
  EXPECT_EQ(doc->RenameNode(er), 1);
  ASSERT_EQ(tree.labelEdits.size(), 1u);
  EXPECT_EQ(tree.labelEdits[0], er);
}

TEST_F(NodeOpsTest, LabelsThatBecomeFileNamesMustBeSafe) {
  CZVRKNode* er = nodes->FindById(6);
  // A slash, a backslash and a control character are each refused with a message, and the node
  // keeps its old name. The prompts are cleared per label so an earlier message cannot satisfy the
  // check.
  for (const char* bad : {"a/b", "x\\y", "tab\there"}) {
    prompts.Clear();
    EXPECT_EQ(doc->ApplyNodeLabel(er, bad), 0) << bad;
    EXPECT_FALSE(prompts.Messages().empty()) << bad;
    EXPECT_EQ(er->GetName(), "ER");
  }
  EXPECT_EQ(doc->ApplyNodeLabel(er, "全体図"), 1);
  EXPECT_EQ(er->GetName(), "全体図");
  // Folders are not files: their names are free.
  CZVRKNode* folder = doc->AddChildNode(nodes->FindById(3), NODE_ER_FOLDER, "ER図ｻﾌﾞﾌｫﾙﾀﾞ");
  EXPECT_EQ(doc->ApplyNodeLabel(folder, "a/b"), 1);
  // A code table follows its node's label.
  CZVRKNode* code = doc->NewCodeTableNode();
  // The label reaches the model object too, so node and code table do not drift apart.
  EXPECT_EQ(doc->ApplyNodeLabel(code, "区分"), 1);
  EXPECT_EQ(doc->GetCodeList()->FindByNode(code)->GetName(), "区分");
}

}  // namespace
