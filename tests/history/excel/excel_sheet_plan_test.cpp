// The sheet plan: which entries a project gives, in which order, with
// which numbers, and how the export commands mark them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/excel/excel_sheet_plan.h"
#include "platform/cp932.h"
#include "tests/history/excel/excel_fixtures.h"

namespace {

// One entry as "type level number sub name [tables or code tables]".
std::string Describe(const CZXlsSheetInfo* e) {
  // Type, level, number and sub-number come first; -1 -1 marks entries outside the numbering, such
  // as the cover. An entry that holds no tables or codes ends at its name.
  std::string s = cp932::Format("%d %d %d %d ", e->type, e->level, e->number, e->subNumber) + e->name;
  for (const CZVRKTable* t : e->tables) s += " " + t->GetPhysicalName();
  for (const CZCode_Arry* c : e->codes) s += " " + c->GetName();
  return s;
}

std::vector<std::string> Describe(const CZXlsSheetInfoList& plan) {
  std::vector<std::string> out;
  for (int i = 0; i < plan.GetSize(); ++i) out.push_back(Describe(plan.GetEntry(i)));
  return out;
}

TEST(ExcelSheetPlan, RootTablesThenFolderListsNumberedAfterThem) {
  excelfix::Project p;
  CZVRKNode* root = p.TableRoot();
  // The table list node sits at order 0; tables and folders follow.
  p.Table(root, "A");
  p.Table(root, "B");
  p.Table(root, "C");
  // Created before 在庫 but with a higher order, so the expected plan shows folders sorted by order,
  // not by creation.
  CZVRKNode* sales = p.Folder(root, "受注", 5);
  CZVRKNode* stock = p.Folder(root, "在庫", 4);
  p.Table(sales, "ORDERS", "", 1);
  CZVRKNode* detail = p.Folder(sales, "明細", 0);  // a sub-folder: no list of its own
  // LINES and its folder both have order 0, yet LINES is expected after SHIP with order 2: a
  // folder's own tables come first, then those of its sub-folders.
  p.Table(detail, "LINES", "", 0);
  p.Table(sales, "SHIP", "", 2);
  p.Table(stock, "ITEM");
  CZVRKNode* common = p.Folder(p.CodeRoot(), "共通", 3);
  p.Code(p.CodeRoot(), "状態");
  p.Code(common, "性別");

  CZXlsSheetInfoList plan(&p.tables, &p.nodes, &p.codes);
  ASSERT_EQ(plan.BuildPlan(), 1);
  // Folder numbers go on from the count of root tables, not from the node's order: with three root
  // tables the first folder gets 3 + 1 = 4 and the next 5. With one code at the root, 共通 gets 2
  // although its order is 3. Definition entries repeat the folder's number and count their tables
  // from 1 in the sub-number.
  EXPECT_EQ(Describe(plan), (std::vector<std::string>{
                                "1 0 -1 -1 表紙",
                                "20 0 -1 -1 履歴",
                                "4 0 -1 -1 目次",
                                "5 1 0 0 テーブル一覧 A B C",
                                "5 2 4 0 在庫 ITEM",
                                "5 2 5 0 受注 ORDERS SHIP LINES",
                                "6 1 2 0 テーブル定義",
                                "6 2 0 1 テーブル一覧 A",
                                "6 2 0 2 テーブル一覧 B",
                                "6 2 0 3 テーブル一覧 C",
                                "6 3 4 1 在庫 ITEM",
                                "6 3 5 1 受注 ORDERS",
                                "6 3 5 2 受注 SHIP",
                                "6 3 5 3 受注 LINES",
                                "7 1 0 0 コード表一覧 状態",
                                "7 2 2 0 共通 性別",
                                "8 1 2 0 コード表",
                                "8 2 0 1 コード表一覧 状態",
                                "8 3 2 1 共通 性別",
                            }));
}

TEST(ExcelSheetPlan, EqualSortKeysEndAsTheExchangeSortLeavesThem) {
  excelfix::Project p;
  CZVRKNode* root = p.TableRoot();
  p.Table(root, "K3", "", 3);
  p.Table(root, "K2a", "", 2);
  p.Table(root, "K2b", "", 2);
  p.Table(root, "K1", "", 1);
  CZXlsSheetInfoList plan(&p.tables, &p.nodes, &p.codes);
  ASSERT_EQ(plan.BuildPlan(), 1);
  // Comparing each slot with every later one and swapping turns K3 K2a K2b K1 into K1 K3 K2b K2a,
  // then K1 K2b K3 K2a, then K1 K2b K2a K3. A stable sort would keep K2a ahead of K2b and fail
  // here.
  EXPECT_EQ(Describe(plan.GetEntry(3)), "5 1 0 0 テーブル一覧 K1 K2b K2a K3");
}

TEST(ExcelSheetPlan, EmptyRootsMissingRootsAndStrayTables) {
  excelfix::Project p;
  // A table whose node lies outside the table root is in no entry.
  CZVRKTable* stray = p.Table(p.CodeRoot(), "STRAY");
  CZXlsSheetInfoList plan(&p.tables, &p.nodes, &p.codes);
  ASSERT_EQ(plan.BuildPlan(), 1);
  EXPECT_EQ(Describe(plan), (std::vector<std::string>{"1 0 -1 -1 表紙", "20 0 -1 -1 履歴", "4 0 -1 -1 目次",
                                                      "5 1 0 0 テーブル一覧", "6 1 2 0 テーブル定義",
                                                      "7 1 0 0 コード表一覧", "8 1 2 0 コード表"}));
  // The result is the number of entries marked, and no entry holds the stray table.
  EXPECT_EQ(plan.SetOutputForTable(stray, 1), 0);

  for (int kind : {NODE_TBL_ROOT, NODE_CODE_GEN}) {
    // A new project for each kind, so that only one root is missing at a time.
    excelfix::Project q;
    q.nodes.RemoveNode(q.nodes.FindByKind(kind));
    CZXlsSheetInfoList broken(&q.tables, &q.nodes, &q.codes);
    EXPECT_EQ(broken.BuildPlan(), 0) << kind;
    // The cover, history and index entries are gone as well: a failed build leaves no partial
    // plan.
    EXPECT_EQ(broken.GetSize(), 0);
  }
}

TEST(ExcelSheetPlan, FoldersNamingEachOtherAsParentsEndTheWalk) {
  excelfix::Project p;
  CZVRKNode* x = p.Folder(p.TableRoot(), "X", 1);
  p.Table(x, "T1");
  CZVRKNode* y = p.Folder(x, "Y", 2);
  // A damaged file: a second node with X's id below Y, so X's children are
  // found again below Y, and Y below that.
  p.nodes.AddNode(NODE_TBL_FOLDER, "Z", x->GetId(), y->GetId())->SetOrder(0);
  CZXlsSheetInfoList plan(&p.tables, &p.nodes, &p.codes);
  ASSERT_EQ(plan.BuildPlan(), 1);
  // The walk takes T1 below X, goes down through Y to the second node with X's id, finds T1 again
  // there and ends instead of entering Y once more. Hence T1 twice.
  EXPECT_EQ(Describe(plan.GetEntry(4)), "5 2 1 0 X T1 T1");
}

TEST(ExcelSheetPlan, MarkingByCommand) {
  excelfix::Project p;
  CZVRKTable* a = p.Table(p.TableRoot(), "A");
  CZVRKNode* f = p.Folder(p.TableRoot(), "F", 9);
  p.Table(f, "B");
  CZCode_Arry* c = p.Code(p.CodeRoot(), "C");
  CZXlsSheetInfoList plan(&p.tables, &p.nodes, &p.codes);
  ASSERT_EQ(plan.BuildPlan(), 1);
  // Lists the marked entries and then clears all marks, so each step below sees only the marks it
  // set itself.
  auto marked = [&]() {
    std::vector<std::string> out;
    for (int i = 0; i < plan.GetSize(); ++i)
      if (plan.GetEntry(i)->output) out.push_back(Describe(plan.GetEntry(i)));
    plan.SetOutputAll(0);
    return out;
  };
  EXPECT_EQ(plan.SetOutputByType(kSheetTableList, 1), 2);
  EXPECT_EQ(marked(), (std::vector<std::string>{"5 1 0 0 テーブル一覧 A", "5 2 2 0 F B"}));
  // Marks the table's definition entry; the list entry that also names the table stays unmarked.
  EXPECT_EQ(plan.SetOutputForTable(a, 1), 1);
  EXPECT_EQ(marked(), (std::vector<std::string>{"6 2 0 1 テーブル一覧 A"}));
  EXPECT_EQ(plan.SetOutputForCode(c, 1), 1);
  EXPECT_EQ(marked(), (std::vector<std::string>{"8 2 0 1 コード表一覧 C"}));
  EXPECT_EQ(plan.SetOutputByType(kSheetHistory, 1), 1);
  EXPECT_EQ(marked(), (std::vector<std::string>{"20 0 -1 -1 履歴"}));
  plan.SetOutputAll(1);
  EXPECT_EQ(marked().size(), static_cast<size_t>(plan.GetSize()));
}

}  // namespace
