/*
 * These tests drive the editing of a diagram through mouse events and direct calls, and check
 * selection, positions, links and the changed flag. A press, move or release goes to the model
 * together with the tool element, whose type decides what the gesture does and which keeps its
 * state from one event to the next. The fixture sets up two tables joined by a relation, so
 * moving, copying or deleting a table shows whether the relation follows. Later tests remove
 * definitions, columns or elements that the diagram still refers to and check that nothing stale
 * is used.
 */
#include "er/editing_model.h"

#include <gtest/gtest.h>

#include "er_fixture.h"
#include "platform/prompts_scripted.h"

namespace {

// Two tables, EMP (columns A, B) at (0,0) and DEPT (X, Y) at (300,100),
// and a relation from EMP.B to DEPT.X. Rows are 10 high below a 10-high
// title bar, 130 wide.
class EditingTest : public ertest::ErFixture {
 protected:
  EditingTest() {
    emp = AddDef(7, "EMP", {{"A", 1}, {"B", 1}});
    dept = AddDef(8, "DEPT", {{"X", 1}, {"Y", 1}});
    t1 = AddTableAt(model, emp, 0, 0);
    t2 = AddTableAt(model, dept, 300, 100);
    // Row 1 of EMP is B and row 0 of DEPT is X; the relation is the third element of the model.
    rel = Relate(model, t1, 1, t2, 0);
    // Setting up marks the model as changed, so the flag is cleared for the tests to see their own
    // changes only.
    model.SetModified(0);
    tool.Reset();
  }

  // Press, optional moves and release of the left button, as the view
  // sends them: the drag start is the press's snapped point and the
  // release carries the last move's delta (or the one given).
  void Click(int x, int y, unsigned keys = 0) {
    CZERMouseEvent press = Event(x, y, keys | kMkLButton);
    model.OnLButtonDown(tool, press);
    CZERMouseEvent up = Event(x, y, keys);
    up.dragStart = press.snapped;
    model.OnLButtonUp(tool, up);
  }
  // A given delta replaces the one of the move, which lets a test release with an exact shift,
  // such as 4,5.
  void Drag(int x, int y, int tx, int ty, unsigned keys = 0, const CZPoint* delta = nullptr) {
    CZERMouseEvent press = Event(x, y, keys | kMkLButton);
    model.OnLButtonDown(tool, press);
    CZERMouseEvent move = Event(tx, ty, keys | kMkLButton);
    move.dragStart = press.snapped;
    model.OnMouseMove(tool, move);
    model.OnMouseMove(tool, move);
    CZERMouseEvent up = Event(tx, ty, keys);
    up.dragStart = press.snapped;
    up.delta = delta ? *delta : move.delta;
    model.OnLButtonUp(tool, up);
  }

  CZEREntityArray model;
  CZEntity tool;
  CZVRKTable* emp;
  CZVRKTable* dept;
  CZEntity* t1;
  CZEntity* t2;
  CZEntity* rel;
  ScriptedPrompts prompts;
};

TEST_F(EditingTest, ClickSelectsOnReleaseWithItsRowHighlighted) {
  // The point 50,15 lies in row A, which covers 10 to 20 below the title bar.
  CZERMouseEvent press = Event(50, 15, kMkLButton);
  model.OnLButtonDown(tool, press);
  // The press alone selects nothing yet; selecting waits for the release.
  EXPECT_FALSE(model.HasSelection());
  CZERMouseEvent up = Event(50, 15);
  model.OnLButtonUp(tool, up);
  ASSERT_EQ(model.GetSelection()->GetSize(), 1);
  EXPECT_EQ(model.GetSelection()->GetAt(0), t1);
  EXPECT_EQ(t1->GetEditState(), 1);
  ASSERT_EQ(model.GetHighlightAttrs()->GetSize(), 1);
  EXPECT_EQ(model.GetHighlightAttrs()->GetAt(0), t1->GetTable()->GetRow(0));

  Click(350, 105, kMkShift);
  EXPECT_EQ(model.GetSelection()->GetSize(), 2);
  // An element is editable only while it is the sole selection, so adding the second table takes
  // the state from the first.
  EXPECT_EQ(t1->GetEditState(), 0);
  // Shift on a selected element takes it out again, while a plain click on an empty place clears
  // everything.
  Click(50, 15, kMkShift);
  EXPECT_EQ(model.GetSelection()->GetSize(), 1);
  EXPECT_EQ(t1->GetSelect(), 0);
  Click(700, 700);
  EXPECT_FALSE(model.HasSelection());
}

TEST_F(EditingTest, DragMovesOnlyFromOneSnapUnitAndRelationsFollow) {
  // Below one snap unit in both directions the release counts as a click: the table is selected
  // but neither moved nor marked as changed.
  const CZPoint small{4, 5};
  Drag(50, 15, 54, 20, 0, &small);
  EXPECT_EQ(t1->GetTable()->GetPos(0).GetPoint(), (CZPoint{0, 0}));
  EXPECT_EQ(model.GetModified(), 0);
  EXPECT_EQ(model.GetSelection()->GetSize(), 1);

  Drag(50, 15, 60, 15);
  EXPECT_EQ(t1->GetTable()->GetPos(0).GetPoint(), (CZPoint{10, 0}));
  EXPECT_EQ(t1->GetTable()->GetRow(1)->GetPos(0).GetPoint(), (CZPoint{10, 20}));
  EXPECT_EQ(model.GetModified(), 1);
  // The end sits on the table's right edge, 130 + 10 = 140, at the middle of row B between 20 and
  // 30.
  EXPECT_EQ(rel->GetRelation()->GetPos(0).GetPoint(), (CZPoint{140, 25}));
  EXPECT_EQ(t1->GetEditState(), 1);
}

TEST_F(EditingTest, DraggedTableDrawsItsRelationsFromAnOffsetAboveFive) {
  model.Select(t1);
  struct Case {
    int dx, dy, copyDrag, relSelected;
    size_t lines;
  } cases[] = {{3, 2, 0, 0, 2}, {3, 3, 0, 0, 3}, {3, 3, 1, 0, 2}, {3, 3, 0, 1, 2}};
  // An offset of 3,2 adds up to 5 and leaves two calls; 3,3 adds up to 6 and brings a third for
  // the relation. Copying, or a relation that is selected itself, keeps it at two.
  for (const Case& c : cases) {
    rel->SetSelect(c.relSelected);
    canvas.Clear();
    t1->Draw(dc, 2, c.dx, c.dy, c.copyDrag, 1);
    EXPECT_EQ(canvas.calls.size(), c.lines) << c.dx << "," << c.dy << " " << c.copyDrag << c.relSelected;
  }
}

TEST_F(EditingTest, CtrlDragCopiesTablesWithTheirRelationRelinked) {
  model.Select(t1);
  model.Select(t2);
  model.Select(rel);
  const CZPoint delta{0, 200};
  Drag(50, 15, 50, 215, kMkControl, &delta);
  // Three originals and three copies; the selection moves to the copies, in the order of their
  // originals.
  ASSERT_EQ(model.GetSize(), 6);
  ASSERT_EQ(model.GetSelection()->GetSize(), 3);
  CZEntity* c1 = model.GetSelection()->GetAt(0);
  CZEntity* c2 = model.GetSelection()->GetAt(1);
  CZEntity* cr = model.GetSelection()->GetAt(2);
  EXPECT_NE(c1, t1);
  EXPECT_EQ(t1->GetSelect(), 0);
  EXPECT_EQ(c1->GetTable()->GetPos(0).GetPoint(), (CZPoint{0, 200}));
  ASSERT_NE(cr->GetRelation(), nullptr);
  // The copied relation must join the copied tables. Link counts of 1 on both the copy and the
  // original show that no end was left on, or added to, the wrong table.
  EXPECT_EQ(cr->GetRelation()->GetTable(1), c1->GetTable());
  EXPECT_EQ(cr->GetRelation()->GetAttr(1), c1->GetTable()->GetRow(1));
  EXPECT_EQ(cr->GetRelation()->GetTable(2), c2->GetTable());
  EXPECT_EQ(cr->GetLinkCount(), 2);
  EXPECT_EQ(c1->GetLinkCount(), 1);
  EXPECT_EQ(t1->GetLinkCount(), 1);
  EXPECT_EQ(rel->GetRelation()->GetTable(1), t1->GetTable());
  EXPECT_EQ(model.GetModified(), 1);
}

TEST_F(EditingTest, RelationWithoutBothTablesIsDroppedAfterAsking) {
  model.Select(t1);
  model.Select(rel);
  // The answer is queued before the drag, because the question comes up during the release.
  prompts.QueueAnswer(PromptAnswer::kNo);
  const CZPoint delta{0, 200};
  Drag(50, 15, 50, 215, kMkControl, &delta);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0],
            "テーブルが選択されていないリレーションはコピーできません。コピー対象からはずしました、コピー処理を続けますか？");
  EXPECT_EQ(prompts.Records()[0].buttons, PromptButtons::kYesNo);
  // No gives up the whole copy, including the table that could have been copied.
  EXPECT_EQ(model.GetSize(), 3);

  // The relation alone: one sentence with OK, nothing copied.
  prompts.Clear();
  model.DeselectAll();
  model.Select(rel);
  CZERMouseEvent e = Event(0, 0);
  // With the relation taken out nothing is left to copy, so there is no question to answer and the
  // call returns 0.
  EXPECT_EQ(model.DuplicateSelection(e), 0);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"テーブルが選択されていないリレーションはコピーできません。"});
  EXPECT_EQ(model.GetSize(), 3);
}

TEST_F(EditingTest, DeletingATableTakesItsRelationsAlong) {
  model.Select(rel);
  model.DeleteSelected();
  EXPECT_EQ(model.GetSize(), 2);
  // Deleting a relation must also release its links at both tables, or the counts would stay at 1.
  EXPECT_EQ(t1->GetLinkCount(), 0);
  EXPECT_EQ(t2->GetLinkCount(), 0);
  CZEntity* again = Relate(model, t1, 0, t2, 1);
  ASSERT_NE(again, nullptr);
  model.Select(t2);
  // Only DEPT is selected, yet the new relation goes with it and EMP ends up without links.
  model.DeleteSelected();
  ASSERT_EQ(model.GetSize(), 1);
  EXPECT_EQ(model.GetAt(0), t1);
  EXPECT_EQ(t1->GetLinkCount(), 0);
  EXPECT_EQ(model.GetModified(), 1);
}

TEST_F(EditingTest, SynchronisingDropsRowsOfDeletedColumnsWithTheirRelations) {
  CZEntity* other = Relate(model, t1, 0, t2, 1);  // EMP.A to DEPT.Y
  emp->RemoveAttr(emp->GetAttrAt(1));               // B goes
  ASSERT_EQ(model.SyncWithTableDefs(), 1);
  ASSERT_EQ(model.GetSize(), 3);
  // The relation started at the row of B and goes with it, while the one from A to DEPT.Y stays:
  // two tables and one relation make three elements.
  EXPECT_EQ(model.IndexOf(rel), -1);
  EXPECT_GE(model.IndexOf(other), 0);
  EXPECT_EQ(t1->GetTable()->GetRowCount(), 1);
  EXPECT_EQ(model.GetModified(), 1);

  // A definition that is gone takes its table element and relations.
  tables.RemoveTable(dept);
  model.SyncWithTableDefs();
  // Removing DEPT's element also takes the relation from A, so EMP is left alone.
  ASSERT_EQ(model.GetSize(), 1);
  EXPECT_EQ(model.GetAt(0), t1);
}

// Definitions and columns are freed while the diagram stays loaded (a
// table deleted, a column deleted in its screen). Until the next
// synchronisation the diagram is still drawn, laid out, hit and written
// without reading them (the sanitizer build fails on such a read): the row
// of a gone column shows no name, a gone table no title and no rows.
TEST_F(EditingTest, ElementsOutliveTheDefinitionsAndColumnsTheyShow) {
  emp->RemoveAttr(emp->GetAttrAt(1));  // B, where the relation starts
  tables.RemoveTable(dept);
  canvas.Clear();
  model.RefreshTables(&dc);
  model.DrawAll(dc, 0, 0, 0, 0, 1);
  const std::string drawn = canvas.Text();
  EXPECT_NE(drawn.find("\"EMP\""), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("\"A\""), std::string::npos) << drawn;
  for (const char* gone : {"\"B\"", "\"DEPT\"", "\"X\"", "\"Y\""})
    EXPECT_EQ(drawn.find(gone), std::string::npos) << gone;
  CZEntAttr* row = nullptr;
  // Row A still lies under the point 50,15, so the hit test has to find EMP without the missing
  // column.
  EXPECT_EQ(model.HitTest(Event(50, 15), row), t1);
  Archive ar = Archive::ForStore();
  EXPECT_EQ(model.SerializeBody(ar), 1);

  // Synchronising now removes what was only blank before: DEPT's element, the row of B and the
  // relation between them.
  model.SyncWithTableDefs();
  ASSERT_EQ(model.GetSize(), 1);
  EXPECT_EQ(model.GetAt(0), t1);
  EXPECT_EQ(t1->GetTable()->GetRowCount(), 1);
}

TEST_F(EditingTest, RubberBandSelectsTablesWhoseTitleBarItEncloses) {
  // The band spans -5,-5 to 140,15. It encloses EMP's title bar, 130 by 10, but not its rows,
  // which reach down to 30; DEPT lies outside.
  Drag(-5, -5, 140, 15);
  EXPECT_EQ(tool.GetType(), kEntTmpRect);
  EXPECT_EQ(tool.GetMark(), 1);
  ASSERT_EQ(model.GetSelection()->GetSize(), 1);
  EXPECT_EQ(model.GetSelection()->GetAt(0), t1);
}

TEST_F(EditingTest, DisplayAllButtonTogglesOnReleaseWhateverTheTool) {
  CZVRKTable* loc = AddDef(9, "LOC", {{"K", 1}, {"HIDDEN", 0}});
  CZEntity* t3 = AddTableAt(model, loc, 0, 300);
  t3->GetTable()->SetDispAll(0);
  t3->GetTable()->LayoutRows();
  model.SetModified(0);
  tool.Create(IDA_ER_FIGRCT);
  // The point 125,305 is in LOC's title bar, 5 from its right edge, where the button is. Although
  // the rectangle tool is set, the press must neither start a figure nor select the table.
  CZERMouseEvent press = Event(125, 305, kMkLButton);
  model.OnLButtonDown(tool, press);
  EXPECT_EQ(t3->GetSelect(), 0);
  CZERMouseEvent up = Event(125, 305);
  model.OnLButtonUp(tool, up);
  EXPECT_EQ(t3->GetTable()->dispAll, 1);
  EXPECT_EQ(model.GetModified(), 1);
  // The title bar ends at 310, K at 320 and the row of HIDDEN, now displayed, at 330.
  EXPECT_EQ(t3->GetTable()->GetRow(1)->GetPos(1).y, 330);
}

TEST_F(EditingTest, RelationToolJoinsTwoRows) {
  tool.Create(kEntRelation);
  // The tool needs two clicks: the first fixes end 1 on the row under the pointer, the second
  // fixes end 2 and completes the relation.
  CZERMouseEvent up = Event(120, 25);  // EMP.B, right half
  model.OnLButtonDown(tool, up);
  model.OnLButtonUp(tool, up);
  EXPECT_EQ(tool.GetRelation()->GetAttr(1), t1->GetTable()->GetRow(1));
  CZERMouseEvent move = Event(200, 105);
  model.OnMouseMove(tool, move);
  CZERMouseEvent done = Event(310, 115);  // DEPT.X, left half
  model.OnLButtonDown(tool, done);
  model.OnLButtonUp(tool, done);
  ASSERT_EQ(tool.IsCreated(), 1);
  EXPECT_EQ(tool.GetRelation()->GetAttr(2), t2->GetTable()->GetRow(0));
  EXPECT_EQ(tool.GetLinkCount(), 2);
  // A click in the left half puts the end on DEPT's left edge, x 300, at the middle of row X
  // between 110 and 120.
  EXPECT_EQ(tool.GetRelation()->GetLastPos().GetPoint(), (CZPoint{300, 115}));
}

}  // namespace

namespace {

TEST_F(EditingTest, DeletingOrReadingLeavesNoPointerToAGoneElement) {
  Click(50, 25);
  ASSERT_EQ(model.GetCurrent(), t1);
  ASSERT_EQ(model.GetHighlightAttrs()->GetSize(), 1);
  // Unlike DeleteSelected, this removes the table alone; its relation stays in the model with an
  // empty end 1.
  model.DeleteEntity(t1);
  EXPECT_FALSE(model.HasSelection());
  EXPECT_EQ(model.GetCurrent(), nullptr);
  EXPECT_EQ(model.GetCurrentRow(), nullptr);
  EXPECT_EQ(model.GetHighlightAttrs()->GetSize(), 0);
  // The relation lost its end on the table, and is still drawn.
  EXPECT_EQ(rel->GetRelation()->GetTable(1), nullptr);
  rel->Draw(dc, 0, 0, 0, 0, 1);

  model.Select(t2);
  model.SetCurrent(t2);
  // Reading a file replaces all elements, so the selection and the current element set just before
  // must be dropped with them.
  model.SerializeFile(std::string(ORV_SOURCE_DIR) + "/tests/er/fuzz/corpus/diagram_file/one_line.ERZ", 1);
  EXPECT_FALSE(model.HasSelection());
  EXPECT_EQ(model.GetCurrent(), nullptr);
  EXPECT_EQ(model.GetSize(), 1);
}

}  // namespace
