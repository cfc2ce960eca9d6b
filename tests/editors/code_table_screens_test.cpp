// The code table and code-table list screens over the fake grid, on a
// project made by the project document.
#include "editors/code_table_screens.h"

#include <gtest/gtest.h>

#include "app/code_documents.h"
#include "app/command_ids.h"
#include "tests/editors/data_screen_fixture.h"

using namespace editors;
using fakegrid::kColEditable;
using fakegrid::kEditable;

namespace {

class CodeTableScreen : public DataScreenFixture {
 protected:
  CZCodeArryView* OpenTable(CZCode_Arry* arry) {
    doc_ = std::make_unique<CZCodeArryDoc>();
    doc_->AttachNode(arry->GetNode(), doc->GetCodeList());
    return Open<CZCodeArryView>(doc_.get());
  }
  CZCodeListView* OpenList() {
    listDoc_ = std::make_unique<CZCodeListDoc>();
    listDoc_->AttachNode(doc->GetNodeArray()->FindByKind(NODE_CODE_LIST), doc->GetCodeList());
    return Open<CZCodeListView>(listDoc_.get());
  }
  std::unique_ptr<CZCodeArryDoc> doc_;
  std::unique_ptr<CZCodeListDoc> listDoc_;
};

TEST_F(CodeTableScreen, SetUpAndRowsOfACodeTable) {
  OpenTable(AddCodeTable("CD_SEX", {"1", "2"}));
  EXPECT_EQ(fake().cols, 3);
  EXPECT_EQ(fake().rows, 4);
  EXPECT_EQ(fake().RowText(0), "No|コード|詳細");
  EXPECT_EQ(fake().Widths(), "25,100,250");
  EXPECT_EQ(fake().RowText(1), "1|1|");
  EXPECT_EQ(fake().RowText(3), "||");
  EXPECT_EQ(fake().Prop(kEditable), 19);
  EXPECT_EQ(fake().ColAttr(kColEditable, 1), 19);
}

TEST_F(CodeTableScreen, TypingIntoTheTrailingRowMakesAnEntry) {
  CZCode_Arry* arry = AddCodeTable("CD_SEX");
  OpenTable(arry);
  ASSERT_TRUE(fake().Edit(1, 1, "1"));
  ASSERT_TRUE(fake().Edit(1, 2, "男 "));
  ASSERT_TRUE(fake().Edit(2, 1, "2"));
  ASSERT_EQ(arry->GetSize(), 2);
  EXPECT_EQ(arry->GetAt(0)->GetDetail(), "男 ");  // as typed
  EXPECT_EQ(arry->GetAt(1)->GetCode(), "2");
  EXPECT_EQ(fake().rows, 4);
  EXPECT_EQ(fake().RowText(3), "||");
  EXPECT_EQ(arry->GetNode()->GetModified(), 1);
  EXPECT_TRUE(services.hints.empty());  // the code table screen sends none
}

TEST_F(CodeTableScreen, DeleteEmptiesTheEntryButMakesNothingInTheTrailingRow) {
  CZCode_Arry* arry = AddCodeTable("CD_SEX", {"1"});
  arry->GetAt(0)->SetDetail("男");
  OpenTable(arry);
  fake().Select(1, 2, 2, 2);
  fake().DeleteKey();
  EXPECT_EQ(arry->GetSize(), 1);
  EXPECT_EQ(arry->GetAt(0)->GetDetail(), "");
  screen->OnUpdate(0);
  EXPECT_EQ(fake().RowText(1), "1|1|");
  EXPECT_EQ(fake().rows, 3);
}

TEST_F(CodeTableScreen, LinesInsertedAndMovedKeepTheNumbering) {
  CZCode_Arry* arry = AddCodeTable("CD_A", {"A", "B", "C", "D"});
  OpenTable(arry);
  fake().Click(2, 1);
  screen->OnCommand(IDA_LINE_INS);
  EXPECT_EQ(fake().RowText(2), "2||");
  EXPECT_EQ(fake().RowText(3), "3|B|");
  screen->OnCommand(IDA_LINE_DEL);
  fake().Select(2, 1, 3, 1);
  screen->OnCommand(IDA_LINE_DWN);
  EXPECT_EQ(fake().RowText(2), "2|D|");
  EXPECT_EQ(fake().RowText(3), "3|B|");
  EXPECT_EQ(fake().RowText(4), "4|C|");
  EXPECT_EQ(fake().row, 3);
}

TEST_F(CodeTableScreen, FixedVersionMakesBothCodeScreensReadOnly) {
  services.versionFixed = 1;
  OpenTable(AddCodeTable("CD_A", {"A"}));
  EXPECT_EQ(fake().Prop(kEditable), 0);
  EXPECT_EQ(fake().ColAttr(kColEditable, 1), 0);
  EXPECT_FALSE(fake().Edit(1, 1, "X"));
  CommandState state;
  fake().Click(1, 1);
  for (int id : {IDA_LINE_INS, IDA_LINE_DEL, IDA_LINE_UPP, IDA_LINE_DWN}) {
    ASSERT_TRUE(screen->QueryCommand(id, state));
    EXPECT_FALSE(state.enabled) << id;
  }
  ASSERT_TRUE(screen->QueryCommand(IDA_GRID_OUT, state));
  EXPECT_TRUE(state.enabled);
  OpenList();
  EXPECT_EQ(fake().Prop(kEditable), 0);
  EXPECT_EQ(fake().ColAttr(kColEditable, 2), 0);
}

TEST_F(CodeTableScreen, SearchHitIsColouredAndJumpedTo) {
  CZCode_Arry* arry = AddCodeTable("CD_A", {"A", "B"});
  OpenTable(arry);
  arry->SetSearchIndex(1);
  arry->SetSearchColumn(2);
  screen->OnUpdate(31);
  EXPECT_EQ(fake().CellAttr(fakegrid::kCellBackColor, 2, 2), 0xFF8000);
  EXPECT_EQ(fake().calls.back(), "157(2,2,1)");  // Jump
  EXPECT_EQ(window.fronts, 1);
  // No column: a refill without colour.
  arry->SetSearchColumn(-1);
  screen->OnUpdate(31);
  EXPECT_EQ(fake().CellAttr(fakegrid::kCellBackColor, 2, 2), 0xFFFFFF);
}

TEST_F(CodeTableScreen, ContextMenuGreysByRow) {
  OpenTable(AddCodeTable("CD_A", {"A", "B"}));
  fake().RightClick(1, 1);
  ASSERT_EQ(window.menus.size(), 1u);
  EXPECT_FALSE(window.MenuItemEnabled(IDA_LINE_UPP));
  EXPECT_TRUE(window.MenuItemEnabled(IDA_LINE_DWN));
  EXPECT_TRUE(window.MenuItemEnabled(IDA_GRID_OUT));
  EXPECT_EQ(window.menus[0][4].label, "コード表のExcel出力");
}

TEST_F(CodeTableScreen, ListNamesAreCheckedAndRenameTheNode) {
  CZCode_Arry* sex = AddCodeTable("CD_SEX");
  OpenList();
  EXPECT_EQ(fake().RowText(0), "No|コード名称|概要");
  EXPECT_FALSE(fake().Edit(1, 1, ""));
  EXPECT_EQ(prompts.LastText(), "名称に空白は認められません。");
  ASSERT_TRUE(fake().Edit(1, 1, "CD_SEX"));  // its own name
  // The trailing row: a new code-table node, renamed as typed.
  ASSERT_TRUE(fake().Edit(2, 1, "CD_KBN"));
  CZCode_List& list = *doc->GetCodeList();
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.GetAt(1)->GetName(), "CD_KBN");
  EXPECT_EQ(list.GetAt(1)->GetNode()->GetName(), "CD_KBN");
  EXPECT_EQ(fake().RowText(2), "2|CD_KBN|");
  EXPECT_EQ(fake().rows, 4);
  EXPECT_FALSE(fake().Edit(2, 1, "CD_SEX"));
  EXPECT_EQ(prompts.LastText(), "既に同じ名称が存在します。");
  EXPECT_NE(std::find(services.hints.begin(), services.hints.end(), 23), services.hints.end());
  EXPECT_EQ(services.hints.back(), 25);
  // Delete on the name refuses; on the summary it empties the model too.
  sex->SetSummary("性別");
  screen->OnUpdate(0);
  fake().Select(1, 1, 1, 2);
  fake().DeleteKey();
  EXPECT_EQ(sex->GetName(), "CD_SEX");
  EXPECT_EQ(sex->GetSummary(), "");
  // A double click on "No" opens the code table; elsewhere nothing.
  fake().DoubleClick(2, 1);
  EXPECT_TRUE(services.opened.empty());
  fake().DoubleClick(2, 0);
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0], list.GetAt(1)->GetNode());
}

TEST_F(CodeTableScreen, ListMovesStayInTheirFolderAndDeleteGoesThroughTheProject) {
  AddCodeTable("CD_A");
  AddCodeTable("CD_B");
  OpenList();
  fake().Click(1, 1);
  screen->OnCommand(IDA_LINE_DWN);
  EXPECT_EQ(services.sorted.size(), 1u);
  EXPECT_EQ(services.hints.back(), 25);
  fake().Click(2, 1);
  screen->OnCommand(IDA_LINE_DEL);
  EXPECT_EQ(doc->GetCodeList()->GetSize(), 1);
  EXPECT_EQ(fake().rows, 3);
}

}  // namespace
