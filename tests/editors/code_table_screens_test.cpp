// The code table and code-table list screens over the fake grid, on a
// project made by the project document.
#include "editors/code_table_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/code_documents.h"
#include "app/command_ids.h"
#include "editors/logic/code_table_editing.h"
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

// The Delete key over the summaries of the code-table list empties them as
// it goes and sends hint 25 once, after the key; a name keeps its text.
TEST_F(CodeTableScreen, TheDeleteKeyOverTheListHintsOnceAfterIt) {
  CZCode_Arry* a = AddCodeTable("CD_A");
  CZCode_Arry* b = AddCodeTable("CD_B");
  a->SetCellText(2, "甲");
  b->SetCellText(2, "乙");
  OpenList();
  services.hints.clear();
  fake().Select(1, 2, 2, 2);
  fake().DeleteKey();
  EXPECT_EQ(a->GetSummary(), "");
  EXPECT_EQ(b->GetSummary(), "");
  EXPECT_TRUE(services.hints.empty());
  window.RunPending();
  EXPECT_EQ(services.hints, std::vector<int>{25});
  EXPECT_EQ(a->GetName(), "CD_A");
}

// A paste stores every cell as it comes; the refill (code table) or hint 25
// (code-table list, which refills every open screen) that each cell asks
// for is done once, after the paste's last cell, when the toolkit runs
// what the screen left for later. A typed edit after it acts at once.
TEST_F(CodeTableScreen, APasteRefillsOrHintsOnceAfterItsLastCell) {
  struct Case {
    bool list;
    std::vector<int> hints;  // owed by the paste
  };
  for (const Case& c : {Case{false, {}}, Case{true, {25}}}) {
    SCOPED_TRACE(c.list ? "code-table list" : "code table");
    CZCode_Arry* arry = AddCodeTable(c.list ? "CD_L" : "CD_T", {"A", "B", "C"});
    if (c.list) {
      // Three rows of code tables: the block stays above the trailing row.
      AddCodeTable("CD_L2");
      AddCodeTable("CD_L3");
    }
    if (c.list) OpenList();
    else OpenTable(arry);
    services.hints.clear();
    const int refills = fake().rowsPuts;
    fake().Paste(1, 1, {{"X1", "一 "}, {"X2", "二"}, {"X3", "三"}});
    CZCode_List& list = *doc->GetCodeList();
    if (c.list) {
      EXPECT_EQ(list.GetAt(0)->GetName(), "X1");
      EXPECT_EQ(list.GetAt(0)->GetSummary(), "一 ");  // as pasted
      EXPECT_EQ(list.GetAt(2)->GetNode()->GetName(), "X3");
    } else {
      EXPECT_EQ(arry->GetAt(0)->GetDetail(), "一 ");
      EXPECT_EQ(arry->GetAt(2)->GetCode(), "X3");
    }
    EXPECT_EQ(fake().rowsPuts, refills);
    EXPECT_TRUE(services.hints.empty());
    window.RunPending();
    EXPECT_GT(fake().rowsPuts, refills);
    EXPECT_EQ(services.hints, c.hints);
    EXPECT_EQ(fake().RowText(3), "3|X3|三");
    const int afterPaste = fake().rowsPuts;
    ASSERT_TRUE(fake().Edit(1, 2, "壱"));
    EXPECT_GT(fake().rowsPuts, afterPaste);
    EXPECT_TRUE(window.later.empty());
  }
}

// A paste whose block reaches the trailing row makes one entry (code
// table) or one code table with its node (list) there at once, so that the
// row's next cell goes into it; the grid then shows it and a new trailing
// row.
TEST_F(CodeTableScreen, APasteIntoTheTrailingRowAddsOneObject) {
  for (const bool list : {false, true}) {
    SCOPED_TRACE(list ? "code-table list" : "code table");
    CZCode_Arry* arry = AddCodeTable(list ? "CD_L" : "CD_T", {"A", "B"});
    CZCode_List& codes = *doc->GetCodeList();
    if (list) OpenList();
    else OpenTable(arry);
    const int rows = fake().rows;
    const int before = list ? codes.GetSize() : arry->GetSize();
    fake().Paste(rows - 2, 1, {{"Y1", "一"}, {"Y2", "二"}});
    window.RunPending();
    ASSERT_EQ(list ? codes.GetSize() : arry->GetSize(), before + 1);
    if (list) {
      CZCode_Arry* made = codes.GetAt(before);
      EXPECT_EQ(made->GetName(), "Y2");
      EXPECT_EQ(made->GetNode()->GetName(), "Y2");
      EXPECT_EQ(made->GetSummary(), "二");
      EXPECT_EQ(std::count(services.hints.begin(), services.hints.end(), 23), 1);
    } else {
      EXPECT_EQ(arry->GetAt(2)->GetCode(), "Y2");
      EXPECT_EQ(arry->GetAt(2)->GetDetail(), "二");
    }
    EXPECT_EQ(fake().rows, rows + 1);
    EXPECT_EQ(fake().RowText(rows - 1), std::to_string(before + 1) + "|Y2|二");
    EXPECT_EQ(fake().RowText(rows), "||");
  }
}

// Codes (or code tables) pasted at the new-row line, or from the last row
// past it, make the entries (code tables with their nodes) they need after
// the last one, each from its own line; the refill and the hints follow
// once, after the paste.
TEST_F(CodeTableScreen, LinesPastedAtTheNewRowLineMakeTheirObjects) {
  struct Case {
    const char* name;
    bool list;
    bool fromLastRow;  // else from the new-row line
    int lines;
  };
  // The list starts without code tables; each code table case has its own.
  const Case cases[] = {
      {"three code tables into an empty list", true, false, 3},
      {"code tables past the last row", true, true, 3},
      {"one code table at the new-row line", true, false, 1},
      {"three codes into a new code table", false, false, 3},
      {"codes past the last row", false, true, 3},
      {"one code at the new-row line", false, false, 1},
  };
  int run = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ++run;
    CZCode_List& codes = *doc->GetCodeList();
    CZCode_Arry* arry = nullptr;
    if (k.list) {
      OpenList();
    } else {
      arry = AddCodeTable("CD_T" + std::to_string(run), {});
      if (run > 4) arry->AddItem()->SetNumber(1);  // one entry to paste over or after
      OpenTable(arry);
    }
    const int before = k.list ? codes.GetSize() : arry->GetSize();
    const int row = k.fromLastRow ? before : before + 1;
    services.hints.clear();
    std::vector<std::vector<std::string>> block;
    for (int i = 1; i <= k.lines; ++i)
      block.push_back({"N" + std::to_string(run) + "_" + std::to_string(i), "内容" + std::to_string(i)});
    fake().Paste(row, 1, block);
    EXPECT_TRUE(services.hints.empty());
    window.RunPending();
    const int n = row - 1 + k.lines;
    const std::string lastCode = "N" + std::to_string(run) + "_" + std::to_string(k.lines);
    if (k.list) {
      ASSERT_EQ(codes.GetSize(), n);
      EXPECT_EQ(codes.GetAt(n - 1)->GetName(), lastCode);
      EXPECT_EQ(codes.GetAt(n - 1)->GetNode()->GetName(), lastCode);
      EXPECT_EQ(codes.GetAt(n - 1)->GetSummary(), "内容" + std::to_string(k.lines));
      // Hint 23 for the code tables made, 25 for the cells: each once.
      std::vector<int> hints = services.hints;
      std::sort(hints.begin(), hints.end());
      EXPECT_EQ(hints, (std::vector<int>{23, 25}));
    } else {
      ASSERT_EQ(arry->GetSize(), n);
      EXPECT_EQ(arry->GetAt(n - 1)->GetCode(), lastCode);
      EXPECT_EQ(arry->GetAt(n - 1)->GetDetail(), "内容" + std::to_string(k.lines));
      EXPECT_TRUE(services.hints.empty());
    }
    EXPECT_EQ(fake().rows, n + 2);
    EXPECT_EQ(fake().RowText(n), std::to_string(n) + "|" + lastCode + "|内容" + std::to_string(k.lines));
    EXPECT_EQ(fake().RowText(n + 1), "||");
    EXPECT_TRUE(prompts.Messages().empty());
  }
}

// Code tables pasted at the code-table list's new-row line cost each line
// the same however many code tables there are: the name is checked in the
// list's index of names, the node named from the node list's, and the new
// code table numbered after the last without a pass over the others. Lines
// 21 to 60 of a paste read as many code tables and nodes with 600 more in
// the list; the refill after the paste is left out.
TEST_F(CodeTableScreen, APastedLineCostsTheSameHoweverManyCodeTablesCameBefore) {
  struct Work {
    uint64_t arrys = 0, nodes = 0;
  };
  CZCode_List& codes = *doc->GetCodeList();
  CZVRKNodeArray& nodes = *doc->GetNodeArray();
  int made = 0;
  auto paste = [&](int lines) {
    OpenList();
    std::vector<std::vector<std::string>> block;
    for (int i = 0; i < lines; ++i) {
      ++made;
      block.push_back({"区分" + std::to_string(made), "概要" + std::to_string(made)});
    }
    const int before = codes.GetSize();
    const uint64_t arrys = codes.GetArryReads(), read = nodes.GetNodeReads();
    fake().Paste(fake().rows - 1, 1, block);
    const Work w{codes.GetArryReads() - arrys, nodes.GetNodeReads() - read};
    window.RunPending();
    EXPECT_EQ(codes.GetSize(), before + lines);
    EXPECT_TRUE(prompts.Messages().empty());
    return w;
  };
  const Work few20 = paste(20), few60 = paste(60);
  for (int i = 0; i < 600; ++i) AddCodeTable("OLD" + std::to_string(i));
  const Work many20 = paste(20), many60 = paste(60);
  EXPECT_EQ(many60.arrys - many20.arrys, few60.arrys - few20.arrys);
  EXPECT_EQ(many60.nodes - many20.nodes, few60.nodes - few20.nodes);
  EXPECT_LE(few60.arrys - few20.arrys, 40u * 8 + 40);
  // Every code table numbered in order, named as its node.
  const int n = codes.GetSize();
  ASSERT_EQ(n, 20 + 60 + 600 + 20 + 60);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(codes.GetAt(i)->GetNumber(), i + 1);
    EXPECT_EQ(codes.GetAt(i)->GetNode()->GetName(), codes.GetAt(i)->GetName());
  }
  EXPECT_EQ(codes.GetAt(n - 1)->GetName(), "区分160");
  // A name in use is still refused, with its line and reason.
  OpenList();
  fake().Paste(fake().rows - 1, 1, {{"区分7"}});
  window.RunPending();
  EXPECT_EQ(codes.GetSize(), n);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find(kCodeTableNameUsed), std::string::npos);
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
