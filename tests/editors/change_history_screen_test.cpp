// The change-history screen over the fake grid: its three layouts, the
// remarks, the grey of adopted records and the adoption of ticked rows.
#include "editors/change_history_screen.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "history/history_list.h"
#include "history/version_list.h"
#include "tests/editors/data_screen_fixture.h"

using namespace editors;
using fakegrid::kCellBackColor;
using fakegrid::kColEditable;

namespace {

// Prepares a history of two records, a changed column of EMP and a newly added table DEPT, and
// hands it to the display document the screen is opened on. The fake grid then shows what the
// screen drew and takes the edits, ticks and right clicks. Row numbers in the tests follow from
// these two records.
class HistoryScreen : public DataScreenFixture {
 protected:
  HistoryScreen() {
    CZVRKHistoryList& list = doc->GetVersionList()->GetHistoryList();
    CZVRKHistoryData* changed = Add(list);
    changed->m_kind = kHistoryColumn;
    changed->m_subKind = 2;
    changed->m_tableName = "EMP";
    changed->m_oldItem = changed->m_newItem = "NAME";
    changed->m_oldDetail = "VARCHAR2(10)";
    changed->m_newDetail = "VARCHAR2(20)";
    CZVRKHistoryData* added = Add(list);
    added->m_kind = kHistoryTable;
    added->m_subKind = 1;
    added->m_tableName = added->m_newName = "DEPT";
    historyDoc_.SetNode(doc->EnsureHistoryNode());
    historyDoc_.SetVersionList(doc->GetVersionList());
  }
  static CZVRKHistoryData* Add(CZVRKHistoryList& list) {
    // The list takes over the record; the pointer it returns lets the caller fill in the fields
    // afterwards.
    auto r = std::make_unique<CZVRKHistoryData>();
    r->m_date = "2026/12/17";
    r->m_versionName = "1.1";
    return list.Add(std::move(r));
  }
  CZ_HistoryView* OpenHistory() { return Open<CZ_HistoryView>(&historyDoc_); }
  // The ribbon's display commands: the mode, then hint 30 to the screen.
  void SetMode(int mode, int order) {
    // The mode must be stored before the hint, since the screen lays itself out again on the hint.
    // Without an open screen the mode is just kept for the next opening.
    historyDoc_.SetDisplayMode(mode, order);
    if (screen) screen->OnUpdate(30);
  }
  CZVRKHistoryList& Pulled() { return doc->GetVersionList()->GetPullHistoryList(); }

  CZDspTblHistryDoc historyDoc_;
};

TEST_F(HistoryScreen, EachDisplayModeHasItsColumns) {
  OpenHistory();
  EXPECT_EQ(fake().cols, 6);
  EXPECT_EQ(fake().Widths(), "25,0,80,40,500,250");
  // The heading row and one row for each of the two records.
  EXPECT_EQ(fake().rows, 3);
  SetMode(1, 0);
  EXPECT_EQ(fake().cols, 10);
  EXPECT_EQ(fake().RowText(0), "No|Chk|日付|Ver.|テーブル|ﾃｰﾌﾞﾙ 論理名|内容|項目|詳細|備考");
  EXPECT_EQ(fake().ColAttr(kColEditable, 9), 19);
  SetMode(2, 1);
  EXPECT_EQ(fake().cols, 11);
  EXPECT_EQ(fake().Widths(), "25,0,80,40,125,100,100,50,125,225,150");
  EXPECT_EQ(fake().rows, 4);  // the changed column on two lines
  EXPECT_EQ(fake().ColAttr(kColEditable, 10), 19);
  EXPECT_EQ(fake().Text(1, 7), "変更前");
  EXPECT_EQ(fake().Text(2, 7), "変更後");
  // The second argument sets the order of the two lines of a change: with 1 the old state stands
  // first, with 2 the new one.
  SetMode(2, 2);
  EXPECT_EQ(fake().Text(1, 7), "変更後");
  EXPECT_EQ(services.categories.size(), 0u);
  // The ribbon category is requested on activation; opening the screen and changing its mode have
  // not done so.
  screen->OnActivateView();
  EXPECT_EQ(services.categories.back(), "履歴管理");
}

TEST_F(HistoryScreen, RemarksAreStoredAndReadOnlyOnAFixedVersion) {
  OpenHistory();
  ASSERT_TRUE(fake().Edit(1, 5, "桁拡張"));
  CZVRKHistoryData* changed = doc->GetVersionList()->GetHistoryList().GetAt(0);
  EXPECT_EQ(changed->m_remarks, "桁拡張");
  EXPECT_EQ(changed->m_remarksChanged, 1);
  EXPECT_EQ(historyDoc_.GetNode()->GetModified(), 1);
  services.versionFixed = 1;
  // The fixed state is picked up on an update: the remarks column loses its editing, and in the
  // menu adoption gives way to the change of version.
  screen->OnUpdate(0);
  EXPECT_EQ(fake().ColAttr(kColEditable, 5), 0);
  EXPECT_FALSE(fake().Edit(1, 5, "x"));
  fake().RightClick(1, 2);
  EXPECT_FALSE(window.MenuItemEnabled(ID_HIST_ADOPT));
  EXPECT_TRUE(window.MenuItemEnabled(IDC_HIST_CHG_VER));
}

TEST_F(HistoryScreen, TickedRowsAreAdoptedOnceAndTurnGrey) {
  historyDoc_.SetDisplayMode(2, 1);
  OpenHistory();
  ASSERT_EQ(fake().rows, 4);
  // Rows 1 and 2 are the two lines of the same changed column, so ticking both must still adopt a
  // single record.
  ASSERT_TRUE(fake().ToggleCheck(1, 1));
  ASSERT_TRUE(fake().ToggleCheck(2, 1));
  fake().RightClick(1, 2);
  ASSERT_EQ(window.menus.size(), 1u);
  EXPECT_EQ(window.menus[0][0].label, "履歴編集へ");
  EXPECT_TRUE(window.MenuItemEnabled(ID_HIST_ADOPT));
  EXPECT_FALSE(window.MenuItemEnabled(IDA_LINE_INS));
  EXPECT_FALSE(window.MenuItemEnabled(IDC_HIST_CHG_VER));
  screen->OnCommand(ID_HIST_ADOPT);
  EXPECT_EQ(Pulled().GetCount(), 1);
  EXPECT_EQ(services.hints.back(), 29);
  for (int r : {1, 2}) {
    // Adoption clears the ticks and greys both lines of the record, but the number column keeps
    // its own colour.
    EXPECT_EQ(fake().Check(r, 1), 0);
    EXPECT_EQ(fake().CellAttr(kCellBackColor, r, 3), 0xE1E1E1);
    EXPECT_EQ(fake().CellAttr(kCellBackColor, r, 0), 0);
  }
  EXPECT_EQ(fake().CellAttr(kCellBackColor, 3, 3), 0xFFFFFF);
  // The last row alone is adopted too.
  ASSERT_TRUE(fake().ToggleCheck(3, 1));
  // Rows 1 and 2 are no longer ticked, so this adds DEPT alone and the count goes from 1 to 2.
  screen->OnCommand(ID_HIST_ADOPT);
  EXPECT_EQ(Pulled().GetCount(), 2);
}

TEST_F(HistoryScreen, HistoryOutputNamesTheFileAndReportsAFailure) {
  OpenHistory();
  screen->OnCommand(IDA_GRID_OUT);
  ASSERT_EQ(services.historyOutputs.size(), 1u);
  EXPECT_EQ(services.historyOutputs[0], Folder() + "/履歴一覧_");
  EXPECT_TRUE(prompts.Messages().empty());
  // A result of 0 from the output service counts as a failure and brings up the message; the first
  // run, without it, stayed silent.
  services.excelResult = 0;
  screen->OnCommand(IDA_GRID_OUT);
  EXPECT_EQ(prompts.LastText(), "Excel出力に失敗しました。");
}

}  // namespace
