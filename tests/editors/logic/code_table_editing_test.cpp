// The line operations and validation of the code-table screens.
#include "editors/logic/code_table_editing.h"

#include <gtest/gtest.h>

#include "app/code_documents.h"
#include "app/command_ids.h"
#include "app/tree_numbering.h"
#include "tests/editors/logic/project_fixture.h"

using namespace editors;

namespace {

// Exercises the functions behind the code-table screens on a real project document, without a
// window. The cases build code tables through AddCodeTable, run one operation on the entries or
// the table list, and read the result back as text or by position. Operations address entries and
// tables by numbers starting at 1, while GetAt counts from 0, so the expectations mix the two. The
// later cases check when commands are enabled and how a screen document finds its table through a
// tree node.
class CodeTableEditing : public ProjectFixture {};

// Each entry as "number:code", in list order.
std::string Entries(const CZCode_Arry& arry) {
  std::string s;
  for (int i = 0; i < arry.GetSize(); ++i) {
    if (i) s += " ";
    // An entry without a code still prints its number and colon, so a fresh entry 2 reads "2:"
    // before the separating space.
    s += std::to_string(arry.GetAt(i)->GetNumber()) + ":" + arry.GetAt(i)->GetCode();
  }
  return s;
}

TEST_F(CodeTableEditing, InsertingAtRowTwoOfThreeNumbersTheNewEntryTwo) {
  CZCode_Arry* arry = AddCodeTable("CD_A", {"A", "B", "C"});
  // The number passed is the one the new entry gets: B and C move from 2 and 3 to 3 and 4.
  CZCodeItem* added = InsertCodeItem(*arry, 2);
  EXPECT_EQ(added->GetNumber(), 2);
  EXPECT_EQ(Entries(*arry), "1:A 2: 3:B 4:C");
  // The trailing row (no number) appends.
  InsertCodeItem(*arry, 0)->SetCode("Z");
  EXPECT_EQ(Entries(*arry), "1:A 2: 3:B 4:C 5:Z");
}

TEST_F(CodeTableEditing, MovingABlockPassesItsNeighbour) {
  CZCode_Arry* arry = AddCodeTable("CD_A", {"A", "B", "C", "D"});
  // First number, last number, direction: moving 2 to 3 down takes D from 4 to 2. The second call
  // must name the block by its new numbers, 3 to 4, to undo it.
  EXPECT_TRUE(MoveCodeItems(*arry, 2, 3, +1));
  EXPECT_EQ(Entries(*arry), "1:A 2:D 3:B 4:C");
  EXPECT_TRUE(MoveCodeItems(*arry, 3, 4, -1));
  EXPECT_EQ(Entries(*arry), "1:A 2:B 3:C 4:D");
  // Nothing beyond either end.
  EXPECT_FALSE(MoveCodeItems(*arry, 1, 2, -1));
  EXPECT_FALSE(MoveCodeItems(*arry, 4, 4, +1));
  EXPECT_EQ(Entries(*arry), "1:A 2:B 3:C 4:D");
}

TEST_F(CodeTableEditing, DeletingRenumbersTheRest) {
  CZCode_Arry* arry = AddCodeTable("CD_A", {"A", "B", "C", "D"});
  // D is passed before B, so the result must not depend on the entries coming in list order.
  RemoveCodeItems(*arry, {arry->GetAt(3), arry->GetAt(1)});
  EXPECT_EQ(Entries(*arry), "1:A 2:C");
}

TEST_F(CodeTableEditing, CellsShowAndStoreTextsAsTyped) {
  CZCode_Arry* arry = AddCodeTable("CD_A", {"A"});
  CZCodeItem* item = arry->GetAt(0);
  ApplyCodeItemCell(1, " 1 ", item);
  ApplyCodeItemCell(2, "男 ", item);
  ApplyCodeItemCell(0, "9", item);  // the number is never typed
  EXPECT_EQ(CodeItemCellText(1, 0, item), "1");
  EXPECT_EQ(CodeItemCellText(1, 1, item), " 1 ");
  EXPECT_EQ(CodeItemCellText(1, 2, item), "男 ");
  // The trailing row has no entry, so a null item must give an empty text.
  EXPECT_EQ(CodeItemCellText(2, 1, nullptr), "");
}

TEST_F(CodeTableEditing, NamesAreRefusedWhenEmptyOrAnotherCodeTables) {
  AddCodeTable("CD_SEX");
  AddCodeTable("CD_KBN");
  const CZCode_List& list = *doc->GetCodeList();
  EXPECT_EQ(ValidateCodeTableName(list, "CD_KBN", ""), kEmptyCodeTableName);
  EXPECT_EQ(ValidateCodeTableName(list, "CD_KBN", "CD_SEX"), kCodeTableNameUsed);
  // A table's own present name is in the list too, but keeping it is no duplicate.
  EXPECT_EQ(ValidateCodeTableName(list, "CD_KBN", "CD_KBN"), "");
  EXPECT_EQ(ValidateCodeTableName(list, "CD_KBN", "CD_NEW"), "");
  EXPECT_EQ(ValidateCodeTableName(list, "", "CD_NEW"), "");
  EXPECT_EQ(std::string(kEmptyCodeTableName), "名称に空白は認められません。");
  EXPECT_EQ(std::string(kCodeTableNameUsed), "既に同じ名称が存在します。");
}

TEST_F(CodeTableEditing, NewCodeTableTakesTheNumberOfItsRow) {
  AddCodeTable("CD_A");
  AddCodeTable("CD_B");
  CZCode_List& list = *doc->GetCodeList();
  CZCode_Arry* created = list.FindByNode(doc->NewCodeTableNode());
  // The new table goes between the other two, and CD_B ends up as number 3.
  PlaceNewCodeTable(list, created, 2);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.GetAt(0)->GetName(), "CD_A");
  EXPECT_EQ(list.GetAt(1), created);
  EXPECT_EQ(list.GetAt(2)->GetName(), "CD_B");
  EXPECT_EQ(list.GetAt(2)->GetNumber(), 3);
}

TEST_F(CodeTableEditing, MovesExchangeTreeOrderWithinOneFolderOnly) {
  AddCodeTable("CD_A");
  AddCodeTable("CD_B");
  CZCode_List& list = *doc->GetCodeList();
  // A third code table in a folder of its own.
  CZVRKNode* root = doc->GetNodeArray()->FindByKind(NODE_CODE_GEN);
  CZVRKNode* folder = doc->AddChildNode(root, NODE_CODE_FOLDER, "フォルダ");
  CZCode_Arry* inFolder = list.FindByNode(doc->NewCodeTableNode(folder));
  inFolder->SetCellText(1, "CD_C");
  // The swaps address tables by number, so the table in the folder has to be numbered first.
  NumberCodeTables(*doc->GetNodeArray(), list);
  ASSERT_EQ(list.GetAt(2), inFolder);

  std::string refusal;
  EXPECT_TRUE(SwapCodeTableOrder(list, 1, +1, {list.GetAt(0)}, &refusal));
  EXPECT_EQ(refusal, "");
  // The list positions are checked only after the nodes are sorted and the tables numbered from
  // them, in that order.
  doc->SortNodesInTreeOrder();
  NumberCodeTables(*doc->GetNodeArray(), list);
  EXPECT_EQ(list.GetAt(0)->GetName(), "CD_B");
  EXPECT_EQ(list.GetAt(1)->GetName(), "CD_A");

  // Number 2 is now CD_A, and the next table, CD_C, lies in the other folder.
  EXPECT_FALSE(SwapCodeTableOrder(list, 2, +1, {list.GetAt(1)}, &refusal));
  EXPECT_EQ(refusal, "異なるフォルダに移動することはできません。");
  // Several rows selected: a selected one in another folder refuses too.
  refusal.clear();
  // Tables 1 and 2 share a folder, so it is CD_C in the selection that causes the refusal.
  EXPECT_FALSE(SwapCodeTableOrder(list, 1, +1, {list.GetAt(0), list.GetAt(2)}, &refusal));
  EXPECT_EQ(refusal, kMoveAcrossFolders);
  EXPECT_FALSE(SwapCodeTableOrder(list, 1, -1, {list.GetAt(0)}, &refusal));
}

TEST(CodeLineCommands, EnablingFollowsTheRowAndTheVersion) {
  struct Case {
    // The row total includes the header and the trailing row: 3 entries make 5 rows, an empty
    // table 2.
    int command, row, rows;
    bool fixed;
    int count;
    bool enabled;
  } cases[] = {
      // rows 5: entries in rows 1-3, row 4 the trailing row
      {IDA_LINE_UPP, 1, 5, false, 3, false}, {IDA_LINE_UPP, 2, 5, false, 3, true},
      {IDA_LINE_UPP, 4, 5, false, 3, false}, {IDA_LINE_DWN, 2, 5, false, 3, true},
      {IDA_LINE_DWN, 3, 5, false, 3, false}, {IDA_LINE_INS, 4, 5, false, 3, true},
      {IDA_LINE_DEL, 3, 5, false, 3, true},  {IDA_LINE_DEL, 4, 5, false, 3, false},
      {IDA_LINE_INS, 1, 5, true, 3, false},  {IDA_LINE_DEL, 1, 5, true, 3, false},
      {IDA_GRID_OUT, 1, 5, true, 3, true},   {IDA_GRID_OUT, 1, 2, false, 0, false},
      {IDA_SEARCH_STR, 1, 2, true, 0, true},
      // an empty table: the trailing row only
      {IDA_LINE_DEL, 1, 2, false, 0, false}, {IDA_LINE_UPP, 1, 2, false, 0, false},
      {IDA_LINE_DWN, 1, 2, false, 0, false}, {IDA_LINE_INS, 1, 2, false, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeLineCommandEnabled(c.command, c.row, c.rows, c.fixed, c.count), c.enabled)
        << c.command << " row " << c.row << " of " << c.rows << (c.fixed ? " fixed" : "");
}

TEST_F(CodeTableEditing, CodeTableDocumentFindsItsTableLate) {
  CZVRKNode* node = doc->AddChildNode(doc->GetNodeArray()->FindByKind(NODE_CODE_GEN), NODE_CODE, "CD_LATE");
  {
    CZCodeArryDoc screen;
    // Attached before any table is bound to the node, the screen first finds null and must look
    // again on a later call.
    screen.AttachNode(node, doc->GetCodeList());
    EXPECT_EQ(node->GetDocument(), &screen);
    EXPECT_EQ(screen.GetCodeArry(), nullptr);
    CZCode_Arry* arry = doc->GetCodeList()->AddArry();
    arry->BindNode(node);
    EXPECT_EQ(screen.GetCodeArry(), arry);
  }
  // The document gone, the node's next opening makes a new screen.
  EXPECT_EQ(node->GetDocument(), nullptr);
}

}  // namespace
