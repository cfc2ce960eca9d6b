/*
 * Pins down which commands are enabled for which selected node kind and project state, along with
 * the context menus and the command labels. kTable holds the expected kinds of the tree commands,
 * and the first test compares it with both IsTreeCommandEnabled and IsCommandEnabled. The later
 * tests vary fields of CommandContext for commands that depend on a running Excel output, an open
 * project or a fixed version.
 */
#include "app/command_enabling.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_ids.h"

namespace {

// kinds lists the node kinds that enable the command while the version is open. A kind left out is
// expected to disable it, so a new kind has to be added to the row of each command that accepts
// it.
struct Row {
  int id;
  const char* name;
  std::set<int> kinds;
};

// The tree's enabling table, as the user sees it with the version open.
const Row kTable[] = {
    {IDA_SUB_OPEN, "IDA_SUB_OPEN", {3, 6, 7, 8, 10, 12, 13, 16, 17, 18}},
    {IDA_ER_NEW, "IDA_ER_NEW", {1, 2, 3}},
    {IDA_TBL_NEW, "IDA_TBL_NEW", {4, 5, 6, 7, 8, 18}},
    {IDA_CODE_NEW, "IDA_CODE_NEW", {14, 15, 16, 17}},
    {IDA_NODE_COPY, "IDA_NODE_COPY", {7, 17}},
    {IDA_FOLDER_ADD, "IDA_FOLDER_ADD", {1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 16, 17, 18}},
    {IDA_LINE_UPP, "IDA_LINE_UPP", {2, 3, 5, 7, 11, 13, 15, 17}},
    {IDA_LINE_DWN, "IDA_LINE_DWN", {2, 3, 5, 7, 11, 13, 15, 17}},
    {IDA_LINE_DEL, "IDA_LINE_DEL", {2, 3, 5, 7, 11, 12, 13, 15, 17, 18}},
    {ID_POP_NODE_RENAME, "ID_POP_NODE_RENAME", {2, 3, 5, 7, 15, 17}},
    {IDA_DB_TBLINS, "IDA_DB_TBLINS", {7, 13}},
    {IDA_DB_TBLINS_ALL, "IDA_DB_TBLINS_ALL", {4, 5, 6, 11, 12}},
    {IDA_DB_TBLDEL, "IDA_DB_TBLDEL", {7, 13}},
    {IDA_DB_TBLDEL_ALL, "IDA_DB_TBLDEL_ALL", {4, 5, 6, 11, 12}},
    {IDA_DB_INS, "IDA_DB_INS", {13}},
    {IDA_DB_DEL, "IDA_DB_DEL", {7, 13}},
    {IDA_DB_INS_ALL, "IDA_DB_INS_ALL", {11, 12}},
    {IDA_DB_DEL_ALL, "IDA_DB_DEL_ALL", {4, 5, 6, 11, 12}},
};

TEST(CommandEnabling, TreeTableByKindAndFixedVersion) {
  for (const Row& row : kTable) {
    EXPECT_TRUE(IsTreeCommand(row.id)) << row.name;
    // The range reaches past both ends of the kinds in kTable (1 to 18), so kinds that no row
    // names, such as 0, 9 and 19, are checked to disable the command.
    for (int kind = -1; kind <= 20; ++kind) {
      bool open = row.kinds.count(kind) > 0;
      EXPECT_EQ(IsTreeCommandEnabled(row.id, kind, false), open) << row.name << " kind " << kind;
      // A fixed version leaves only the open command, with its kinds.
      bool fixed = row.id == IDA_SUB_OPEN && open;
      // For kind 7, IDA_SUB_OPEN stays enabled here while IDA_NODE_COPY, enabled in the open
      // version, goes off.
      EXPECT_EQ(IsTreeCommandEnabled(row.id, kind, true), fixed) << row.name << " fixed, kind " << kind;

      // versionFixed is not set, yet the result has to match the open-version kinds: a default
      // context must count as an unfixed version.
      CommandContext c;
      c.projectOpen = true;
      c.selectedKind = kind;
      EXPECT_EQ(IsCommandEnabled(row.id, c), open) << row.name << " kind " << kind;
      c.projectOpen = false;
      EXPECT_FALSE(IsCommandEnabled(row.id, c)) << row.name << " without a project";
    }
  }
  EXPECT_FALSE(IsTreeCommand(IDA_GRID_OUT));
  EXPECT_FALSE(IsTreeCommand(ID_FILE_SAVE));
}

TEST(CommandEnabling, ExcelOutputFollowsTheBusyStateAndKind) {
  CommandContext c;
  c.projectOpen = true;
  for (int kind = -1; kind <= 18; ++kind) {
    c.selectedKind = kind;
    bool single = kind == 6 || kind == 7 || kind == 8 || kind == 16 || kind == 17;
    c.excelRunning = false;
    EXPECT_EQ(IsCommandEnabled(IDA_GRID_OUT, c), single) << kind;
    // Unlike the single output, this one does not depend on the selection: it is enabled even for
    // kind -1.
    EXPECT_TRUE(IsCommandEnabled(IDA_ALL__OUT, c));
    EXPECT_TRUE(IsCommandEnabled(IDA_DB_CHG, c));
    c.excelRunning = true;
    EXPECT_FALSE(IsCommandEnabled(IDA_GRID_OUT, c)) << kind;
    EXPECT_FALSE(IsCommandEnabled(IDA_ALL__OUT, c));
  }
}

TEST(CommandEnabling, VersionAndFileCommands) {
  // An open project is enough for save and sysinfo, fixed or not. fix and create also need an
  // unfixed version, change a fixed one: the last row turns the first two off and change on.
  struct Case {
    bool open, fixed;
    bool save, sysinfo, fix, create, change;
  } cases[] = {
      {false, false, false, false, false, false, false},
      {true, false, true, true, true, true, false},
      {true, true, true, true, false, false, true},
  };
  for (const Case& k : cases) {
    CommandContext c;
    c.projectOpen = k.open;
    c.versionFixed = k.fixed;
    EXPECT_TRUE(IsCommandEnabled(ID_FILE_NEW, c));
    EXPECT_TRUE(IsCommandEnabled(ID_FILE_OPEN, c));
    // The offset picks the fourth id of the recent-file range, so the rule has to cover more than
    // the range's first id.
    EXPECT_TRUE(IsCommandEnabled(ID_FILE_MRU_FILE1 + 3, c));
    EXPECT_EQ(IsCommandEnabled(ID_FILE_SAVE, c), k.save);
    EXPECT_EQ(IsCommandEnabled(ID_FILE_SAVE_AS, c), k.save);
    EXPECT_EQ(IsCommandEnabled(ID_FILE_CLOSE, c), k.save);
    // The window dialog lists the screens, which only a project has.
    EXPECT_EQ(IsCommandEnabled(ID_WINDOW_MANAGER, c), k.open);
    EXPECT_TRUE(IsCommandEnabled(ID_APP_ABOUT, c));
    EXPECT_EQ(IsCommandEnabled(IDC_SYSINFO, c), k.sysinfo);
    EXPECT_EQ(IsCommandEnabled(IDC_HIST_FIX_VER, c), k.fix);
    EXPECT_EQ(IsCommandEnabled(IDC_HIST_CREATE, c), k.create);
    EXPECT_EQ(IsCommandEnabled(IDC_HIST_CHG_VER, c), k.change);
    // Screen commands stay off until their screens exist.
    EXPECT_FALSE(IsCommandEnabled(IDA_LINE_INS, c));
    EXPECT_FALSE(IsCommandEnabled(IDA_ER_ZOOMUP, c));
  }
}

TEST(CommandEnabling, TableContextMenuOnFixedVersionKeepsOnlyOpen) {
  std::vector<ContextMenuItem> menu = ContextMenuForKind(7);
  // The size is asserted first because the lines below index up to item 13.
  ASSERT_EQ(menu.size(), 14u);
  EXPECT_STREQ(menu[0].label, "開く");
  EXPECT_STREQ(menu[1].label, "テーブル定義新規作成");
  EXPECT_STREQ(menu[13].label, "DB より 全データ削除");
  for (const ContextMenuItem& item : menu) {
    // ContextMenuForKind takes no version, so a fixed version does not shorten the menu; its items
    // are disabled through IsTreeCommandEnabled instead.
    EXPECT_EQ(IsTreeCommandEnabled(item.id, 7, true), item.id == IDA_SUB_OPEN) << item.label;
  }
  EXPECT_TRUE(ContextMenuForKind(0).empty());
  EXPECT_TRUE(ContextMenuForKind(9).empty());
  EXPECT_TRUE(ContextMenuForKind(19).empty());
  EXPECT_EQ(ContextMenuForKind(18).size(), 14u);
  EXPECT_EQ(ContextMenuForKind(11).size(), 12u);
  EXPECT_STREQ(ContextMenuForKind(16)[1].label, "コード定義作成");
  EXPECT_STREQ(ContextMenuForKind(3)[2].label, "ER図コピー");
}

TEST(CommandIds, LabelsAndUniqueIds) {
  std::set<int> ids;
  // insert() reports false for an id already in the set, so the message names the second of two
  // commands that share one.
  for (const CommandInfo& c : AllCommands()) EXPECT_TRUE(ids.insert(c.id).second) << c.name;
  EXPECT_EQ(CommandLabel(IDA_CODE_NEW), "コード 新規作成");
  EXPECT_EQ(CommandLabel(IDA_DB_CHG), "DB接続先 設定");
  EXPECT_EQ(CommandLabel(ID_FILE_SAVE_AS), "名前を付けて保存(&A)...");
  EXPECT_EQ(CommandLabel(12345), "");
}

}  // namespace
