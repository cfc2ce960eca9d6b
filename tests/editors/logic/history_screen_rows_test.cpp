// The change-history screen's three layouts, its rows and adoption.
#include "editors/logic/history_screen_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/command_ids.h"
#include "history/history_list.h"
#include "history/history_record.h"

using namespace editors;

namespace {

// Checks how change-history records become grid rows in the three layouts, modes 0, 1 and 2, and
// how records are adopted into another list. The row cases fill a list in a fixture constructor,
// pass it to BuildHistoryRows and compare the cell texts by grid position. A column's code is not
// its position, and the position can differ between modes, so HistoryGridColumn and
// HistoryColumnCode translate between them. The last case covers the menu commands for a fixed and
// an open version.
TEST(HistoryLayouts, CodesTitlesAndWidthsOfEachMode) {
  auto render = [](int mode) {
    std::string s;
    for (const auto& c : HistoryLayout(mode)) s += std::to_string(c.code) + ":" + c.title + ":" + std::to_string(c.width) + " ";
    return s;
  };
  EXPECT_EQ(render(0), "0:No:25 1:Chk:0 2:日付:80 3:Ver.:40 8:内容:500 9:備考:250 ");
  EXPECT_EQ(render(1),
            "0:No:25 1:Chk:0 2:日付:80 3:Ver.:40 4:テーブル:125 11:ﾃｰﾌﾞﾙ 論理名:100 5:内容:100 7:項目:150 8:詳細:300 "
            "9:備考:250 ");
  EXPECT_EQ(render(2),
            "0:No:25 1:Chk:0 2:日付:80 3:Ver.:40 4:テーブル:125 11:ﾃｰﾌﾞﾙ 論理名:100 5:内容:100 6:状態:50 7:項目:125 "
            "8:詳細:225 9:備考:150 ");
  // Remarks is the last column in each mode, but the modes have 6, 10 and 11 columns, hence 5, 9
  // and 10.
  EXPECT_EQ(HistoryGridColumn(0, kHistColRemarks), 5);
  EXPECT_EQ(HistoryGridColumn(1, kHistColRemarks), 9);
  EXPECT_EQ(HistoryGridColumn(2, kHistColRemarks), 10);
  // A code the mode does not show gives -1, and so does a position past its last column, as 6 does
  // in mode 0.
  EXPECT_EQ(HistoryGridColumn(0, kHistColTable), -1);
  EXPECT_EQ(HistoryColumnCode(2, 7), kHistColState);
  EXPECT_EQ(HistoryColumnCode(0, 6), -1);
  // One value per grid column, in grid order. The 4 at position 7 belongs to the state column,
  // which only mode 2 has.
  EXPECT_EQ(HistoryRowAlignments(2), (std::vector<int32_t>{7, 4, 2, 2, 2, 2, 2, 4, 2, 2, 2}));
  EXPECT_EQ(HistoryRowAlignments(1), (std::vector<int32_t>{7, 4, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(HistoryRowAlignments(0), (std::vector<int32_t>{7, 4, 2, 2, 2, 2}));
}

class HistoryRows : public ::testing::Test {
 protected:
  // A changed column of EMP (two-sided) and an added table, one version.
  HistoryRows() {
    // Old and new details are both filled, so this record takes two rows in mode 2.
    CZVRKHistoryData* changed = Add();
    changed->m_kind = kHistoryColumn;
    changed->m_subKind = 2;
    changed->m_tableName = "EMP";
    changed->m_tableLogicalName = "社員";
    changed->m_oldItem = "NAME";
    changed->m_newItem = "NAME";
    changed->m_oldDetail = "VARCHAR2(10)";
    changed->m_newDetail = "VARCHAR2(20)";
    changed->m_remarks = "桁拡張";
    // An added table has only a new side and takes one row in every mode.
    CZVRKHistoryData* added = Add();
    added->m_kind = kHistoryTable;
    added->m_subKind = 1;
    added->m_tableName = "DEPT";
    added->m_newName = "DEPT";
    added->m_newLogicalName = "部門";
    added->m_tableLogicalName = "部門";
  }
  // Both records get the same date and version, which makes those cells repeats in the second one.
  // The returned pointer lets the caller fill in the record after it has moved into the list.
  CZVRKHistoryData* Add() {
    auto r = std::make_unique<CZVRKHistoryData>();
    r->m_date = "2026/12/17";
    r->m_versionName = "1.1";
    return list.Add(std::move(r));
  }
  // The rows as "|"-joined texts, one line per grid row, "*" marking an
  // adopted back colour.
  std::string Render(int mode, int upper, int lower) {
    std::string s;
    for (const HistoryGridRow& row : BuildHistoryRows(list, mode, upper, lower)) {
      for (size_t c = 0; c < row.texts.size(); ++c) s += (c ? "|" : "") + row.texts[c];
      s += row.back == kAdoptedBack ? " *\n" : "\n";
    }
    return s;
  }
  CZVRKHistoryList list;
};

TEST_F(HistoryRows, TwoLinesShowBothSidesAndLeaveRepeatsEmpty) {
  const std::vector<HistoryGridRow> rows = BuildHistoryRows(list, 2, 1, 2);
  // Asserted rather than expected, because the lines below index up to rows[2].
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].record, list.GetAt(0));
  EXPECT_EQ(rows[1].record, list.GetAt(0));
  EXPECT_EQ(rows[2].record, list.GetAt(1));
  // Row 1 the before side with date, version, table and kind; row 2 the
  // after side with them left empty and the item equal to the upper's.
  EXPECT_EQ(rows[0].texts[0], "1");
  EXPECT_EQ(rows[0].texts[2], "2026/12/17");
  EXPECT_EQ(rows[0].texts[4], "EMP");
  EXPECT_EQ(rows[0].texts[7], "変更前");
  EXPECT_EQ(rows[0].texts[10], "桁拡張");
  // Only the presence of the kind text is checked here; its wording is compared in the cases
  // across versions.
  EXPECT_NE(rows[0].texts[6], "");
  // The No column counts grid rows, not records, so the second line of the first record is 2.
  EXPECT_EQ(rows[1].texts[0], "2");
  for (int c : {2, 3, 4, 5, 6}) EXPECT_EQ(rows[1].texts[static_cast<size_t>(c)], "") << c;
  EXPECT_EQ(rows[1].texts[7], "変更後");
  // Unlike the date, version, table and kind, the remarks are repeated on the second line.
  EXPECT_EQ(rows[1].texts[10], "桁拡張");
  // The next record: same date and version as the row above, so empty.
  EXPECT_EQ(rows[2].texts[2], "");
  EXPECT_EQ(rows[2].texts[3], "");
  EXPECT_EQ(rows[2].texts[4], "DEPT");
  EXPECT_EQ(rows[2].texts[7], "");
}

TEST_F(HistoryRows, AfterSideFirstWhenTheUpperLineIsTheAfterSide) {
  const std::vector<HistoryGridRow> rows = BuildHistoryRows(list, 2, 2, 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].texts[7], "変更後");
  EXPECT_EQ(rows[1].texts[7], "変更前");
}

TEST_F(HistoryRows, OneLineAndNormalModesShowOneRowPerRecord) {
  // Mode 1 shows both sides of a change in a single detail cell, so two records give two rows
  // whatever the upper and lower lines are.
  EXPECT_EQ(BuildHistoryRows(list, 1, 1, 2).size(), 2u);
  const std::vector<HistoryGridRow> normal = BuildHistoryRows(list, 0, 1, 2);
  ASSERT_EQ(normal.size(), 2u);
  EXPECT_EQ(normal[0].texts.size(), 6u);
  // Mode 0 has no table or item columns; column 4 holds the record's whole description instead.
  EXPECT_EQ(normal[0].texts[4], list.GetAt(0)->GetDescription());
  EXPECT_EQ(normal[0].texts[5], "桁拡張");
  EXPECT_EQ(normal[1].texts[2], "");  // the same date as above
}

TEST_F(HistoryRows, AdoptionCopiesEachRecordOnceAndGreysIt) {
  CZVRKHistoryList edited;
  CZVRKHistoryData* changed = list.GetAt(0);
  // Both rows of the two-line record ticked.
  EXPECT_EQ(AdoptRecords({changed, changed}, edited), 1);
  ASSERT_EQ(edited.GetCount(), 1);
  EXPECT_EQ(changed->m_adopted, 1);
  EXPECT_EQ(edited.GetAt(0)->m_adopted, 1);
  EXPECT_EQ(edited.GetAt(0)->m_remarks, "桁拡張");
  EXPECT_NE(edited.GetAt(0)->GetRow(CZVRKHistoryData::kRowAfter), nullptr);
  const std::string shown = Render(2, 1, 2);
  // Two marks for one adopted record, because both of its lines take the back colour.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '*'), 2) << shown;
  // The search starts at size() - 2 to step over the final line break, so the text after the break
  // it finds is the last row. That row is the added table, which is not adopted yet.
  EXPECT_EQ(shown.substr(shown.rfind('\n', shown.size() - 2) + 1).find('*'), std::string::npos);
  // A null in the selection is skipped and not counted, so the list grows from 1 to 2.
  EXPECT_EQ(AdoptRecords({list.GetAt(1), nullptr}, edited), 1);
  EXPECT_EQ(edited.GetCount(), 2);
}

// PRODUCT deleted last in 1.1 and added again first in 1.2; STAFF deleted
// last in 1.2 (its table, then its index) and added again first in 1.3.
// All made the same day.
class HistoryRowsAcrossVersions : public ::testing::Test {
 protected:
  // The order of the calls is the order of the rows. At each change of version the records on both
  // sides name the same table and date, so comparing those alone would wrongly empty the first row
  // of the new version.
  HistoryRowsAcrossVersions() {
    Table("1.1", 3, "PRODUCT", "商品");
    Table("1.2", 1, "PRODUCT", "商品");
    CZVRKHistoryData* changed = Add("1.2", kHistoryColumn, 2, "ORDERS", "受注");
    changed->m_oldName = changed->m_newName = "ORDERS";
    changed->m_oldItem = changed->m_newItem = "QTY";
    changed->m_oldDetail = "NUMBER(3)";
    changed->m_newDetail = "NUMBER(5)";
    changed->m_columnChanges = 1;
    Table("1.2", 3, "STAFF", "職員");
    // It follows STAFF's own record in the same version, so its table cells are repeats and stay
    // empty.
    CZVRKHistoryData* index = Add("1.2", kHistoryIndex, 3, "STAFF", "職員");
    index->m_oldName = "STAFF_1";
    index->m_oldItem = "ID";
    Table("1.3", 1, "STAFF", "職員");
  }
  CZVRKHistoryData* Add(const char* version, int kind, int subKind, const char* table, const char* logical) {
    auto r = std::make_unique<CZVRKHistoryData>();
    r->m_date = "2026/12/17";
    r->m_versionName = version;
    r->m_kind = kind;
    r->m_subKind = subKind;
    r->m_tableName = table;
    r->m_tableLogicalName = logical;
    return list.Add(std::move(r));
  }
  void Table(const char* version, int subKind, const char* table, const char* logical) {
    // Sub-kind 3 is a deletion and fills the old names; the other value used here, 1, is an
    // addition and fills the new ones.
    CZVRKHistoryData* r = Add(version, kHistoryTable, subKind, table, logical);
    (subKind == 3 ? r->m_oldName : r->m_newName) = table;
    (subKind == 3 ? r->m_oldLogicalName : r->m_newLogicalName) = logical;
  }
  // Date to detail of every row (No, Chk and remarks left out).
  std::string Render(int mode) {
    // Remarks is the last column in every mode, so its position also serves as the end of the
    // loop.
    const int remarks = HistoryGridColumn(mode, kHistColRemarks);
    std::string s;
    for (const HistoryGridRow& row : BuildHistoryRows(list, mode, 1, 2)) {
      for (int c = 2; c < remarks; ++c) s += (c > 2 ? "|" : "") + row.texts[static_cast<size_t>(c)];
      s += "\n";
    }
    return s;
  }
  CZVRKHistoryList list;
};

// A version's first row names its date, version and table; the repeats
// within a version stay empty, the second line of a record included.
TEST_F(HistoryRowsAcrossVersions, EachVersionStartsWithItsOwnNames) {
  const std::string d = "2026/12/17";
  struct {
    int mode;
    std::string rows;
  } cases[] = {
      {0, d + "|1.1|PRODUCT(商品) テーブル削除\n"
              + d + "|1.2|PRODUCT(商品) テーブル新規作成\n"
              "||ORDERS テーブル 項目変更 QTY[NUMBER(3)] → QTY[NUMBER(5)]\n"
              "||STAFF(職員) テーブル削除\n"
              "||インデックステーブル削除 [ STAFF_1 ] (ID)\n"
              + d + "|1.3|STAFF(職員) テーブル新規作成\n"},
      {1, d + "|1.1|PRODUCT|商品|テーブル削除||\n"
              + d + "|1.2|PRODUCT|商品|テーブル追加||\n"
              "||ORDERS|受注|項目型変更|QTY|NUMBER(3) → NUMBER(5)\n"
              "||STAFF|職員|テーブル削除||\n"
              "||||インデックス削除|STAFF_1|(ID)\n"
              + d + "|1.3|STAFF|職員|テーブル追加||\n"},
      {2, d + "|1.1|PRODUCT|商品|テーブル削除|||\n"
              + d + "|1.2|PRODUCT|商品|テーブル追加|||\n"
              "||ORDERS|受注|項目型変更|変更前|QTY|NUMBER(3)\n"
              "|||||変更後||NUMBER(5)\n"
              "||STAFF|職員|テーブル削除|||\n"
              "||||インデックス削除||STAFF_1|(ID)\n"
              + d + "|1.3|STAFF|職員|テーブル追加|||\n"},
  };
  // Six records give six rows in modes 0 and 1, but seven in mode 2, where the ORDERS change takes
  // two lines.
  for (const auto& c : cases) EXPECT_EQ(Render(c.mode), c.rows) << "mode " << c.mode;
}

TEST_F(HistoryRows, EmptyListHasNoRows) {
  CZVRKHistoryList empty;
  EXPECT_TRUE(BuildHistoryRows(empty, 2, 1, 2).empty());
}

}  // namespace

namespace {

TEST(HistoryMenu, GreyingFollowsTheVersionState) {
  for (bool fixed : {false, true}) {
    // Changing the version needs a fixed version, while creating and adopting need one that is not
    // fixed.
    EXPECT_EQ(HistoryMenuCommandEnabled(IDC_HIST_CHG_VER, fixed), fixed);
    EXPECT_EQ(HistoryMenuCommandEnabled(IDC_HIST_CREATE, fixed), !fixed);
    EXPECT_EQ(HistoryMenuCommandEnabled(ID_HIST_ADOPT, fixed), !fixed);
    // The line commands stay off in both states.
    for (int id : {IDA_LINE_UPP, IDA_LINE_DWN, IDA_LINE_INS, ID_HIST_LINE_INS2, IDA_LINE_DEL})
      EXPECT_FALSE(HistoryMenuCommandEnabled(id, fixed)) << id;
    EXPECT_TRUE(HistoryMenuCommandEnabled(IDA_GRID_OUT, fixed));
  }
}

}  // namespace
