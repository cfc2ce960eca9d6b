// The texts of change records in every display mode, and the display rows
// built for adopted records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_record.h"

namespace {

// Old values come before new ones in each pair, and the cases below depend on that order. Members
// left off the end of an initializer become empty strings, and flags becomes 0.
struct Fields {
  int kind, subKind;
  std::string oldName, oldLogical, newName, newLogical;
  std::string oldItem, oldItemLogical, newItem, newItemLogical;
  std::string oldDetail, newDetail;
  int flags = 0;
};

// The description and the kind word are checked in mode 0, and the three pairs in mode 1, mode 2
// before and mode 2 after. A one-sided column or index record is expected to repeat its one-line
// pair on both sides.
struct Expected {
  std::string description, kindWord;
  std::string item1, detail1;          // one line
  std::string itemBefore, detailBefore;  // two lines, before
  std::string itemAfter, detailAfter;    // two lines, after
};

struct TextCase {
  const char* name;
  Fields f;
  Expected e;
};

// Only the fields listed here are written. Date, version name, remarks and the logical name of the
// table keep what the record had, so they can be set separately.
void Set(CZVRKHistoryData& r, const Fields& f) {
  r.m_kind = f.kind;
  r.m_subKind = f.subKind;
  r.m_oldName = f.oldName;
  r.m_oldLogicalName = f.oldLogical;
  r.m_newName = f.newName;
  r.m_newLogicalName = f.newLogical;
  // A deleted table has no new name, so the old one stands in: old "EMP" with an empty new name
  // gives "EMP".
  r.m_tableName = f.newName.empty() ? f.oldName : f.newName;
  r.m_oldItem = f.oldItem;
  r.m_oldItemLogicalName = f.oldItemLogical;
  r.m_newItem = f.newItem;
  r.m_newItemLogicalName = f.newItemLogical;
  r.m_oldDetail = f.oldDetail;
  r.m_newDetail = f.newDetail;
  r.m_columnChanges = f.flags;
}

// For a changed column whose name stays the same, flags 1, 2 and 3 give 項目型変更, キー設定 and 項目属性変更. A
// new name takes precedence: ID to EMP_ID gives 項目名変更 while both details are NUMBER(6), but 項目変更
// once the new one is NUMBER(8). A change of the logical name alone counts as a rename too, though
// the one-line item then shows just the old name.
const std::vector<TextCase>& Cases() {
  // The older deletion case has no 削除 in the new item and flags 0. Its detail is expected to be
  // empty although the old detail holds NUMBER(3), while the description and the item still
  // appear.
  static const std::vector<TextCase> cases = {
      {"table added",
       {1, 1, "", "", "EMP", "社員"},
       {"EMP(社員) テーブル新規作成", "テーブル追加", "", "", "", "", "", ""}},
      {"table deleted",
       {1, 3, "EMP", "社員", "", ""},
       {"EMP(社員) テーブル削除", "テーブル削除", "", "", "", "", "", ""}},
      {"table renamed",
       {1, 2, "EMP", "社員", "STAFF", "職員"},
       {"テーブル名変更 EMP(社員) → STAFF(職員)", "テーブル名変更", "EMP(社員) → STAFF(職員)", "", "EMP(社員)", "",
        "STAFF(職員)", ""}},
      {"table logical name alone changed",
       {1, 2, "EMP", "社員", "EMP", "従業員"},
       {"テーブル名変更 EMP(社員) → EMP(従業員)", "テーブル名変更", "", "", "", "", "", ""}},
      {"table without logical names",
       {1, 2, "EMP", "", "STAFF", ""},
       {"テーブル名変更 EMP → STAFF", "テーブル名変更", "EMP → STAFF", "", "EMP", "", "STAFF", ""}},
      {"table record with items",
       {1, 2, "EMP", "", "STAFF", "", "", "", "X", ""},
       {"テーブルの判定で想定外の変更がありました。", "不明", "EMP → STAFF", "", "EMP", "", "STAFF", ""}},
      {"column added",
       {2, 1, "EMP", "社員", "EMP", "社員", "追加", "", "TEL", "電話", "", "VARCHAR2(15)( なし )", 3},
       {"EMP テーブル TEL(電話) 項目追加", "項目追加", "TEL(電話)", "VARCHAR2(15)( なし )", "TEL(電話)",
        "VARCHAR2(15)( なし )", "TEL(電話)", "VARCHAR2(15)( なし )"}},
      {"column deleted",
       {2, 3, "EMP", "社員", "EMP", "社員", "AGE", "年齢", "削除", "", "NUMBER(3)( なし )", "", 3},
       {"EMP テーブル AGE(年齢) 項目削除", "項目削除", "AGE(年齢)", "NUMBER(3)( なし )", "AGE(年齢)",
        "NUMBER(3)( なし )", "AGE(年齢)", "NUMBER(3)( なし )"}},
      {"column deleted, older file without the mark",
       {2, 3, "EMP", "", "EMP", "", "AGE", "", "", "", "NUMBER(3)", ""},
       {"EMP テーブル AGE 項目削除", "項目削除", "AGE", "", "AGE", "", "AGE", ""}},
      {"column type changed",
       {2, 2, "EMP", "", "EMP", "", "NAME", "氏名", "NAME", "氏名", "VARCHAR2(20)", "VARCHAR2(40)", 1},
       {"EMP テーブル 項目変更 NAME(氏名)[VARCHAR2(20)] → NAME(氏名)[VARCHAR2(40)]", "項目型変更", "NAME(氏名)",
        "VARCHAR2(20) → VARCHAR2(40)", "NAME(氏名)", "VARCHAR2(20)", "NAME(氏名)", "VARCHAR2(40)"}},
      {"column Not Null set",
       {2, 2, "EMP", "", "EMP", "", "AGE", "年齢", "AGE", "年齢", "( なし )", "( Not Null )", 2},
       {"EMP テーブル 項目変更 AGE(年齢)[( なし )] → AGE(年齢)[( Not Null )]", "キー設定", "AGE(年齢)",
        "( なし ) → ( Not Null )", "AGE(年齢)", "( なし )", "AGE(年齢)", "( Not Null )"}},
      {"column type and key changed",
       {2, 2, "EMP", "", "EMP", "", "AGE", "", "AGE", "", "NUMBER(3)( なし )", "NUMBER(4)( Not Null )", 3},
       {"EMP テーブル 項目変更 AGE[NUMBER(3)( なし )] → AGE[NUMBER(4)( Not Null )]", "項目属性変更", "AGE",
        "NUMBER(3)( なし ) → NUMBER(4)( Not Null )", "AGE", "NUMBER(3)( なし )", "AGE", "NUMBER(4)( Not Null )"}},
      {"column renamed",
       {2, 2, "EMP", "", "EMP", "", "ID", "番号", "EMP_ID", "番号", "NUMBER(6)", "NUMBER(6)", 1},
       {"EMP テーブル 項目変更 ID(番号)[NUMBER(6)] → EMP_ID(番号)[NUMBER(6)]", "項目名変更", "ID(番号) → EMP_ID(番号)",
        "NUMBER(6) → NUMBER(6)", "ID(番号)", "NUMBER(6)", "EMP_ID(番号)", "NUMBER(6)"}},
      {"column renamed and resized",
       {2, 2, "EMP", "", "EMP", "", "ID", "番号", "EMP_ID", "番号", "NUMBER(6)", "NUMBER(8)", 1},
       {"EMP テーブル 項目変更 ID(番号)[NUMBER(6)] → EMP_ID(番号)[NUMBER(8)]", "項目変更", "ID(番号) → EMP_ID(番号)",
        "NUMBER(6) → NUMBER(8)", "ID(番号)", "NUMBER(6)", "EMP_ID(番号)", "NUMBER(8)"}},
      {"column logical name alone changed",
       {2, 2, "EMP", "", "EMP", "", "NAME", "氏名", "NAME", "名前", "VARCHAR2(20)", "VARCHAR2(20)", 1},
       {"EMP テーブル 項目変更 NAME(氏名)[VARCHAR2(20)] → NAME(名前)[VARCHAR2(20)]", "項目名変更", "NAME(氏名)",
        "VARCHAR2(20) → VARCHAR2(20)", "NAME(氏名)", "VARCHAR2(20)", "NAME(名前)", "VARCHAR2(20)"}},
      {"index added",
       {3, 1, "", "", "EMP_1", "", "", "", "NAME,AGE", ""},
       {"インデックステーブル追加 [ EMP_1 ](NAME,AGE)", "インデックス追加", "EMP_1", "(NAME,AGE)", "EMP_1", "(NAME,AGE)",
        "EMP_1", "(NAME,AGE)"}},
      {"index renamed",
       {3, 2, "EMP_1", "", "EMP_9", ""},
       {"インデックステーブル名変更 [ EMP_1 ] → [ EMP_9 ]", "インデックス名変更", "[ EMP_1 ] → [ EMP_9 ]", "", "EMP_1",
        "", "EMP_9", ""}},
      {"index keys changed",
       {3, 2, "EMP_1", "", "EMP_1", "", "NAME,AGE", "", "ID", ""},
       {"インデックステーブル項目変更 [ EMP_1 ] (NAME,AGE) → (ID)", "インデックス項目変更", "EMP_1", "NAME,AGE → ID",
        "EMP_1", "NAME,AGE", "EMP_1", "ID"}},
      {"index deleted",
       {3, 3, "EMP_1", "", "", "", "NAME,AGE", "", "", ""},
       {"インデックステーブル削除 [ EMP_1 ] (NAME,AGE)", "インデックス削除", "EMP_1", "(NAME,AGE)", "EMP_1",
        "(NAME,AGE)", "EMP_1", "(NAME,AGE)"}},
      {"index of an unknown sub-kind",
       {3, 7, "EMP_1", "", "EMP_1", ""},
       {"インデックスの判定で想定外の変更がありました。", "不明", "", "", "", "", "", ""}},
      {"version revision", {4, 0}, {"バージョン 改定", "版改定", "", "", "", "", "", ""}},
      {"first edition", {5, 4}, {"初版発行", "初版発行", "", "", "", "", "", ""}},
      {"written by another program", {6, 2, "EMP", "", "STAFF", ""}, {"", "不明", "", "", "", "", "", ""}},
      {"unknown kind", {9, 1}, {"想定外の変更がありました。", "不明", "", "", "", "", "", ""}},
  };
  return cases;
}

// The getters work from the mode and side stored in the record at the moment of the call, so both
// are set ahead of each group of checks. One record passes through all the modes, which also shows
// that reading the texts in one mode does not disturb the next.
TEST(HistoryTextsTest, EveryKindInEveryMode) {
  for (const TextCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new record for each case keeps fields that Set does not write from carrying over.
    CZVRKHistoryData r;
    Set(r, c.f);
    // Mode 0 has no sides, so all three values must give the same texts.
    for (int side : {0, 1, 2}) {
      r.m_textMode = 0;
      r.m_textSide = side;
      EXPECT_EQ(r.GetDescription(), c.e.description);
      EXPECT_EQ(r.GetKindText(), c.e.kindWord);
      EXPECT_EQ(r.GetDetailText(), c.e.description);  // mode 0 shows the description
    }
    r.m_textMode = 1;
    // The side still holds 2 from the loop above and is put back to 0 for the one-line texts.
    r.m_textSide = 0;
    EXPECT_EQ(r.GetItemText(), c.e.item1);
    EXPECT_EQ(r.GetDetailText(), c.e.detail1);
    r.m_textMode = 2;
    r.m_textSide = 1;
    EXPECT_EQ(r.GetItemText(), c.e.itemBefore);
    EXPECT_EQ(r.GetDetailText(), c.e.detailBefore);
    r.m_textSide = 2;
    EXPECT_EQ(r.GetItemText(), c.e.itemAfter);
    EXPECT_EQ(r.GetDetailText(), c.e.detailAfter);
  }
}

// In mode 2, side 0 counts as before. In mode 1 the side is ignored, so even side 2 gives no word.
TEST(HistoryTextsTest, SideWordOnlyInTwoLineMode) {
  CZVRKHistoryData r;
  const struct {
    int mode, side;
    const char* word;
  } cases[] = {{0, 0, ""}, {1, 2, ""}, {2, 1, "変更前"}, {2, 0, "変更前"}, {2, 2, "変更後"}};
  for (const auto& c : cases) {
    r.m_textMode = c.mode;
    r.m_textSide = c.side;
    EXPECT_EQ(r.GetSideText(), c.word) << c.mode << "/" << c.side;
  }
}

// A name must never be used as a format string itself. If a text already holding "T%s" were
// formatted again, its "%s" would consume an argument meant for another place, or one that does
// not exist.
TEST(HistoryTextsTest, NamesHoldingPercentSignsArePlacedAsTheyAre) {
  CZVRKHistoryData r;
  Set(r, {2, 1, "T%s", "", "T%s", "", "追加", "", "C%d", "%s"});
  EXPECT_EQ(r.GetDescription(), "T%s テーブル C%d(%s) 項目追加");
}

CZVRKHistoryData* ColumnChange(CZVRKHistoryData& r) {
  Set(r, {2, 2, "EMP", "", "EMP", "", "NAME", "氏名", "NAME", "氏名", "VARCHAR2(20)", "VARCHAR2(40)", 1});
  r.m_date = "2024/05/01";
  // Only the name is set, with no version object behind it; the rows are expected to show "1.1"
  // all the same.
  r.SetVersionName("1.1");
  // This name does not reach the rows: the expected strings have an empty part right after EMP.
  r.m_tableLogicalName = "社員";
  r.m_remarks = "桁数拡張";
  return &r;
}

// The rows hold texts of all three modes, while the getters follow the record's own mode and side.
// Building the rows must therefore leave both as they were found, here 2 and 2, or the record
// would show other texts afterwards.
TEST(DisplayRowsTest, TwoSidedRecordGetsFourRowsAndKeepsItsTextMode) {
  CZVRKHistoryData r;
  ColumnChange(r);
  r.m_textMode = 2;
  r.m_textSide = 2;
  r.BuildDisplayRows();
  EXPECT_EQ(r.m_textMode, 2);
  EXPECT_EQ(r.m_textSide, 2);

  // Joining the fields into one string lets a single comparison cover the whole row and shows all
  // of it on failure. A missing row gives "(none)" instead of a null access.
  auto row = [&](CZVRKHistoryData::Row k) {
    const CZInputHistData* d = r.GetRow(k);
    if (!d) return std::string("(none)");
    return d->m_date + "|" + d->m_version + "|" + d->m_table + "|" + d->m_tableLogicalName + "|" +
           std::to_string(d->m_kind) + "." + std::to_string(d->m_subKind) + "|" + d->m_content + "|" + d->m_state +
           "|" + d->m_item + "|" + d->m_detail + "|" + d->m_remarks;
  };
  // The normal row carries its whole text in the detail field; content, state and item stay empty.
  EXPECT_EQ(row(CZVRKHistoryData::kRowNormal),
            "2024/05/01|1.1|EMP||2.2||||EMP テーブル 項目変更 NAME(氏名)[VARCHAR2(20)] → NAME(氏名)[VARCHAR2(40)]|桁数拡張");
  // The one-line row has the kind word in content and both details joined by an arrow, but no side
  // word.
  EXPECT_EQ(row(CZVRKHistoryData::kRowOneLine),
            "2024/05/01|1.1|EMP||2.2|項目型変更||NAME(氏名)|VARCHAR2(20) → VARCHAR2(40)|桁数拡張");
  EXPECT_EQ(row(CZVRKHistoryData::kRowBefore), "2024/05/01|1.1|EMP||2.2|項目型変更|変更前|NAME(氏名)|VARCHAR2(20)|桁数拡張");
  // The remarks are left off the after row, so that the pair of lines shows them once, on the
  // before row.
  EXPECT_EQ(row(CZVRKHistoryData::kRowAfter), "2024/05/01|1.1|EMP||2.2|項目型変更|変更後|NAME(氏名)|VARCHAR2(40)|");
  // The arguments are mode and side: two-line mode with side 2 leads to the after row.
  EXPECT_EQ(r.GetDisplayRow(2, 2), r.GetRow(CZVRKHistoryData::kRowAfter));
}

// The before row is the only one left for two-line mode, so it takes the one-line texts and has no
// side word. With 変更前 in it, an added column would look like half of a change.
TEST(DisplayRowsTest, OneSidedRecordLosesItsAfterRowAndShowsOneLineTexts) {
  CZVRKHistoryData r;
  Set(r, {2, 1, "EMP", "", "EMP", "", "追加", "", "TEL", "電話", "", "VARCHAR2(15)( なし )", 3});
  // The after row is created first so that there is something to remove. Otherwise the null check
  // below would also pass if BuildDisplayRows merely failed to add one.
  r.EnsureRow(CZVRKHistoryData::kRowAfter);
  r.BuildDisplayRows();
  EXPECT_EQ(r.GetRow(CZVRKHistoryData::kRowAfter), nullptr);
  const CZInputHistData* before = r.GetRow(CZVRKHistoryData::kRowBefore);
  // The checks after this read through the pointer, so the test has to stop here if the row is
  // missing.
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->m_state, "");
  EXPECT_EQ(before->m_content, "項目追加");
  EXPECT_EQ(before->m_item, "TEL(電話)");
  EXPECT_EQ(before->m_detail, "VARCHAR2(15)( なし )");
}

// Kind 6 counts as two-sided even with sub-kind 0, so both rows exist and carry their side words.
// It has no description, which leaves the detail of the normal row empty, and its kind word is 不明.
TEST(DisplayRowsTest, RecordOfAnotherProgramAlwaysGetsAnAfterRow) {
  CZVRKHistoryData r;
  Set(r, {6, 0, "EMP", "", "EMP", ""});
  r.m_remarks = "移行";
  r.BuildDisplayRows();
  ASSERT_NE(r.GetRow(CZVRKHistoryData::kRowAfter), nullptr);
  EXPECT_EQ(r.IsTwoSided(), 1);
  EXPECT_EQ(r.GetRow(CZVRKHistoryData::kRowNormal)->m_detail, "");
  EXPECT_EQ(r.GetRow(CZVRKHistoryData::kRowBefore)->m_content, "不明");
  EXPECT_EQ(r.GetRow(CZVRKHistoryData::kRowBefore)->m_state, "変更前");
  EXPECT_EQ(r.GetRow(CZVRKHistoryData::kRowAfter)->m_state, "変更後");
  // The remarks set above are not repeated here, just as for a changed column.
  EXPECT_EQ(r.GetRow(CZVRKHistoryData::kRowAfter)->m_remarks, "");
}

// Side 1 reads the old snapshot and side 2 the new one. Side 0, which names neither, falls to the
// new snapshot, unlike GetSideText, where side 0 in two-line mode means before.
TEST(DisplayRowsTest, SnapshotTextsComeFromTheSideAsked) {
  CZVRKHistoryData r;
  r.m_oldSnapshot.m_typeSize = "VARCHAR2(20)";
  r.m_newSnapshot.m_typeSize = "VARCHAR2(40)";
  EXPECT_EQ(r.GetSnapshotText(1, kHistColTypeSize), "VARCHAR2(20)");
  EXPECT_EQ(r.GetSnapshotText(2, kHistColTypeSize), "VARCHAR2(40)");
  EXPECT_EQ(r.GetSnapshotText(0, kHistColTypeSize), "VARCHAR2(40)");
}

}  // namespace
