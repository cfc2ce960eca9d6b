/*
 * Exercises the documents behind the screens. MakeScreenDocument picks a document by node kind and
 * binds it to its node and model; views added to it then receive hints and titles, and its
 * destruction unbinds the node. The fixture builds a small project and passes its lists by pointer
 * through ScreenModels, while RecordingView takes the place of a window and notes what reaches it.
 * Two tests cover objects that go away in the middle of a call: a removed node that destroys its
 * document, and a view that detaches during an update.
 */
#include "app/display_documents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "history/history_list.h"
#include "history/version_list.h"
#include "model/table_definitions.h"
#include "model/test_data.h"

namespace {

// A window of a document: records the hints and the titles it was given.
class RecordingView : public CZDspView {
 public:
  // The view does not attach itself, a test has to call AddView. Without a document it records
  // hints alone and title stays empty.
  explicit RecordingView(CZDspDocument* doc = nullptr) : doc_(doc) {}
  void OnUpdate(int hint) override { hints.push_back(hint); }
  void OnTitleChanged() override {
    // The title is asked for, not handed over, since it depends on the view: with two views open
    // each gets its own number.
    if (doc_) title = doc_->GetViewTitle(this);
  }
  std::vector<int> hints;
  std::string title;

 private:
  CZDspDocument* doc_;
};

class DisplayDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nodes_.CreateDefaultTree();
    CZVRKNode* root = nodes_.FindByKind(NODE_TBL_ROOT);
    tableNode_ = nodes_.AddNode(NODE_TBL, "顧客", nodes_.GetNextId(), root->GetId());
    table_ = tables_.CreateTableForNode(tableNode_);
    historyNode_ = nodes_.AddNode(NODE_HISTORY, "変更履歴", nodes_.GetNextId(), root->GetId());
    CZVRKNode* dataRoot = nodes_.FindByKind(NODE_DATA_GEN);
    setNode_ = nodes_.AddNode(NODE_DATA_TBL_LIST, "セット", nodes_.GetNextId(), dataRoot->GetId());
    set_ = data_.AddSet();
    set_->SetNode(setNode_);
    set_->SetNodeId(setNode_->GetId());
    boundNode_ = nodes_.AddNode(NODE_DATA_TBL, "DATA_TBL_", nodes_.GetNextId(), setNode_->GetId());
    unboundNode_ = nodes_.AddNode(NODE_DATA_TBL, "DATA_TBL_", nodes_.GetNextId(), setNode_->GetId());
    CZDataTable* bound = set_->AddTable();
    bound->SetNode(boundNode_);
    bound->SetTable(table_);
    // Marked as loaded because projectFolder is /nonexistent, which has no row files to read.
    bound->SetRowsLoaded(1);
    // No SetTable here: this data table is the one MakeScreenDocument has to refuse.
    set_->AddTable()->SetNode(unboundNode_);
    models_.tables = &tables_;
    models_.versions = &versions_;
    models_.data = &data_;
    models_.projectFolder = "/nonexistent";
  }

  CZVRKNodeArray nodes_;
  CZVRKTableList tables_;
  CZVRKVersionList versions_;
  CZDataList data_;
  ScreenModels models_;
  CZVRKNode *tableNode_, *historyNode_, *setNode_, *boundNode_, *unboundNode_;
  CZVRKTable* table_;
  CZDataTableList* set_;
};

TEST_F(DisplayDocumentsTest, EachKindGetsItsDocumentBoundToNodeAndModel) {
  std::string refusal;
  bool none = false;
  auto list = MakeScreenDocument(nodes_.FindByKind(NODE_TBL_LIST), models_, &refusal, &none);
  ASSERT_TRUE(dynamic_cast<CZDspTblListDoc*>(list.get()));
  EXPECT_EQ(static_cast<CZDspTblListDoc*>(list.get())->GetTableList(), &tables_);
  EXPECT_EQ(nodes_.FindByKind(NODE_TBL_LIST)->GetDocument(), list.get());

  auto table = MakeScreenDocument(tableNode_, models_, &refusal, &none);
  ASSERT_TRUE(dynamic_cast<CZDspTblAttrDoc*>(table.get()));
  EXPECT_EQ(static_cast<CZDspTblAttrDoc*>(table.get())->GetTable(), table_);

  auto history = MakeScreenDocument(historyNode_, models_, &refusal, &none);
  ASSERT_TRUE(dynamic_cast<CZDspTblHistryDoc*>(history.get()));
  EXPECT_EQ(static_cast<CZDspTblHistryDoc*>(history.get())->GetHistoryList(), &versions_.GetHistoryList());

  auto sets = MakeScreenDocument(setNode_, models_, &refusal, &none);
  ASSERT_TRUE(dynamic_cast<CZDspDTListDoc*>(sets.get()));
  EXPECT_EQ(static_cast<CZDspDTListDoc*>(sets.get())->GetDataSet(), set_);

  auto rows = MakeScreenDocument(boundNode_, models_, &refusal, &none);
  ASSERT_TRUE(dynamic_cast<CZDspDTAttrDoc*>(rows.get()));
  // Five documents were made with the same string, so a success must leave it empty.
  EXPECT_TRUE(refusal.empty());

  // A data table without its table definition opens nothing.
  EXPECT_FALSE(MakeScreenDocument(unboundNode_, models_, &refusal, &none));
  EXPECT_EQ(refusal, "データのテーブルが特定されていません。\n一覧表でテーブルを設定してください");
  // A refused node has to stay unbound, or it would seem to have a screen open.
  EXPECT_EQ(unboundNode_->GetDocument(), nullptr);

  // The history extract needs no screen; a folder has none.
  CZVRKNode* pull = nodes_.AddNode(NODE_HISTORY_PULL, "抽出", nodes_.GetNextId(), 4);
  // This call and the one for the table root both return null, and none tells them apart. It is
  // true after this one, so the false after the next shows that it is written again and not just
  // set once.
  EXPECT_FALSE(MakeScreenDocument(pull, models_, &refusal, &none));
  EXPECT_TRUE(none);
  EXPECT_FALSE(MakeScreenDocument(nodes_.FindByKind(NODE_TBL_ROOT), models_, &refusal, &none));
  EXPECT_FALSE(none);

  // A document going away unbinds its node.
  table.reset();
  EXPECT_EQ(tableNode_->GetDocument(), nullptr);
}

TEST_F(DisplayDocumentsTest, NodeThatGoesAwayClosesItsScreen) {
  std::unique_ptr<CZDspDocument> owner = MakeScreenDocument(tableNode_, models_, nullptr, nullptr);
  int closed = 0;
  // The closer destroys the document that holds it, so whoever calls it must not touch the
  // document afterwards. The count of 1 below also shows that the destruction does not call the
  // closer again.
  owner->SetCloser([&]() {
    ++closed;
    owner.reset();  // the screen owns its document
  });
  nodes_.RemoveNode(tableNode_);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(owner);
}

TEST_F(DisplayDocumentsTest, HistoryDisplayModesAndTheirChecks) {
  CZDspTblHistryDoc empty;
  EXPECT_EQ(empty.GetDisplayMode(), 0);
  EXPECT_EQ(empty.GetUpperLine(), 1);
  EXPECT_EQ(empty.GetLowerLine(), 2);

  CZDspTblHistryDoc doc;
  doc.SetVersionList(&versions_);
  RecordingView view;
  doc.AddView(&view);
  std::vector<int>& hints = view.hints;
  struct Case {
    int mode, order, checked;
  } cases[] = {
      {0, 0, ID_HIST_DISPNOR}, {1, 0, ID_HIST_DISPSIN}, {2, 1, ID_HIST_DISPDBLBf}, {2, 2, ID_HIST_DISPDBLAf}};
  for (const Case& c : cases) {
    doc.SetDisplayMode(c.mode, c.order);
    // Exactly one of the four commands is checked at a time. Mode 2 is shared by two of them and
    // order decides: {2, 1} checks ID_HIST_DISPDBLBf, {2, 2} checks ID_HIST_DISPDBLAf.
    for (int id : {ID_HIST_DISPNOR, ID_HIST_DISPSIN, ID_HIST_DISPDBLBf, ID_HIST_DISPDBLAf})
      EXPECT_EQ(doc.IsDisplayCommandChecked(id), id == c.checked) << c.mode << "," << c.order;
  }
  // One hint 30 for each of the four SetDisplayMode calls, the first included, although mode 0 is
  // already the default.
  EXPECT_EQ(hints, std::vector<int>(4, 30));
  // The last case left order 2, which swaps the lines from 1 above 2, the default, to 2 above 1.
  EXPECT_EQ(doc.GetUpperLine(), 2);
  EXPECT_EQ(doc.GetLowerLine(), 1);
}

TEST_F(DisplayDocumentsTest, CheckAllTablesNamesTheFailedOnesOnePerLine) {
  CZVRKNode* root = nodes_.FindByKind(NODE_TBL_ROOT);
  CZVRKTable* second = tables_.CreateTableForNode(nodes_.AddNode(NODE_TBL, "受注", nodes_.GetNextId(), root->GetId()));
  // An empty physical name is enough to make a table fail the check.
  table_->SetPhysicalName("");
  second->SetPhysicalName("");
  CZDspTblListDoc doc;
  doc.SetTableList(&tables_);
  // The names are joined by a line break with none after the last.
  EXPECT_EQ(doc.CheckAllTables("/nonexistent"), table_->GetLogicalName() + "\n" + second->GetLogicalName());
}

TEST_F(DisplayDocumentsTest, EveryViewFollowsTheHintsAndTheDocumentGoesWithTheLast) {
  // The test holds the only share: the views and the node refer to the document without owning it,
  // so the reset at the end destroys it.
  std::shared_ptr<CZDspDocument> doc = MakeScreenDocument(tableNode_, models_, nullptr, nullptr);
  ASSERT_TRUE(doc);
  doc->SetDocTitle("顧客");
  auto first = std::make_unique<RecordingView>(doc.get());
  auto second = std::make_unique<RecordingView>(doc.get());
  doc->AddView(first.get());
  // AddView announces the title itself; SetDocTitle ran before this view was attached.
  EXPECT_EQ(first->title, "顧客");
  doc->AddView(second.get());
  doc->AddView(second.get());  // once only
  EXPECT_EQ(doc->GetViews().size(), 2u);
  // Two windows of one screen are numbered; a new title reaches both.
  EXPECT_EQ(first->title, "顧客:1");
  EXPECT_EQ(second->title, "顧客:2");
  doc->SetDocTitle("顧客マスタ");
  EXPECT_EQ(second->title, "顧客マスタ:2");

  for (int hint : {1, 5, 31}) doc->UpdateAllViews(hint);
  // Exactly these three in this order: neither attaching a view nor changing the title sends a
  // hint.
  EXPECT_EQ(first->hints, (std::vector<int>{1, 5, 31}));
  EXPECT_EQ(second->hints, first->hints);

  // Closing one window keeps the other, which takes the plain title back.
  doc->RemoveView(first.get());
  first.reset();
  EXPECT_EQ(second->title, "顧客マスタ");
  doc->UpdateAllViews(8);
  EXPECT_EQ(second->hints.back(), 8);
  EXPECT_EQ(tableNode_->GetDocument(), doc.get());
  // The node's document goes with its last window.
  doc->RemoveView(second.get());
  doc.reset();
  EXPECT_EQ(tableNode_->GetDocument(), nullptr);
}

TEST_F(DisplayDocumentsTest, ViewThatClosesOnAHintLeavesTheOthersTheirHint) {
  CZDspTblListDoc doc;
  RecordingView last;
  struct ClosingView : CZDspView {
    CZDspDocument* doc;
    // Changes the list of views while UpdateAllViews is going through it. With {closing, last},
    // the removal moves last to index 0; a loop over the live list that went on to index 1 would
    // end without giving last its hint.
    void OnUpdate(int) override { doc->RemoveView(this); }
  } closing;
  closing.doc = &doc;
  doc.AddView(&closing);
  doc.AddView(&last);
  doc.UpdateAllViews(21);
  EXPECT_EQ(last.hints, std::vector<int>{21});
  EXPECT_EQ(doc.GetViews(), std::vector<CZDspView*>{&last});
}

}  // namespace
