/*
 * Answers from the selected node's kind and a few state flags whether a command is available, and
 * which entries a node's context menu has. IsCommandEnabled decides the project-wide commands
 * itself and passes the rest to the tree table, adding the test for an open project. The functions
 * keep no state, so a caller has to ask again whenever the selection or a flag changes.
 */
#include "app/command_enabling.h"

#include <algorithm>
#include <initializer_list>

#include "app/command_ids.h"

namespace {

// The kinds member only refers to an array, which lives as long as the static table. A TreeRule
// filled from a local list and kept longer would be left dangling.
struct TreeRule {
  int id;
  std::initializer_list<int> kinds;
};

// Kinds for which each tree command is enabled while the version is open.
const TreeRule kTreeRules[] = {
    {IDA_SUB_OPEN, {3, 6, 7, 8, 10, 12, 13, 16, 17, 18}},
    {IDA_ER_NEW, {1, 2, 3}},
    {IDA_TBL_NEW, {4, 5, 6, 7, 8, 18}},
    {IDA_CODE_NEW, {14, 15, 16, 17}},
    {IDA_NODE_COPY, {7, 17}},
    {IDA_FOLDER_ADD, {1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 16, 17, 18}},
    {IDA_LINE_UPP, {2, 3, 5, 7, 11, 13, 15, 17}},
    {IDA_LINE_DWN, {2, 3, 5, 7, 11, 13, 15, 17}},
    {IDA_LINE_DEL, {2, 3, 5, 7, 11, 12, 13, 15, 17, 18}},
    {ID_POP_NODE_RENAME, {2, 3, 5, 7, 15, 17}},
    {IDA_DB_TBLINS, {7, 13}},
    {IDA_DB_TBLINS_ALL, {4, 5, 6, 11, 12}},
    {IDA_DB_TBLDEL, {7, 13}},
    {IDA_DB_TBLDEL_ALL, {4, 5, 6, 11, 12}},
    {IDA_DB_INS, {13}},
    {IDA_DB_DEL, {7, 13}},
    {IDA_DB_INS_ALL, {11, 12}},
    {IDA_DB_DEL_ALL, {4, 5, 6, 11, 12}},
};

const TreeRule* FindRule(int id) {
  for (const TreeRule& r : kTreeRules) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

bool Contains(std::initializer_list<int> kinds, int kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

bool IsTreeCommand(int id) { return FindRule(id) != nullptr; }

bool IsRowCommand(int id) {
  return id == IDA_LINE_UPP || id == IDA_LINE_DWN || id == IDA_LINE_DEL || id == IDA_NODE_COPY;
}

bool IsTreeCommandEnabled(int id, int kind, bool versionFixed) {
  const TreeRule* rule = FindRule(id);
  if (rule == nullptr) return false;
  if (kind < 0 || kind > 18 || kind == 0 || kind == 9) return false;
  // A fixed version does not enable IDA_SUB_OPEN by itself, as its kinds are still checked below:
  // kind 7 passes, kind 4 does not.
  if (versionFixed && id != IDA_SUB_OPEN) return false;
  return Contains(rule->kinds, kind);
}

bool IsCommandEnabled(int id, const CommandContext& c) {
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
      return true;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_CLOSE:
    case ID_WINDOW_MANAGER:
    case IDC_SYSINFO:
    case IDA_DB_CHG:
      return c.projectOpen;
    case IDC_HIST_FIX_VER:
    case IDC_HIST_CREATE:
      return c.projectOpen && !c.versionFixed;
    case IDC_HIST_CHG_VER:
      // The reverse of the case above, so with a project open either this command is enabled or
      // the other two are.
      return c.projectOpen && c.versionFixed;
    case IDA_ALL__OUT:
      return c.projectOpen && !c.excelRunning;
    case IDA_GRID_OUT:
      return c.projectOpen && !c.excelRunning && Contains({6, 7, 8, 16, 17}, c.selectedKind);
    default:
      break;
  }
  // The recent-file ids are enabled with or without an open project; whether an entry exists for
  // the id is not tested here.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return true;
  // The tree table knows nothing of the project, so that test is added here. With no node selected
  // the kind is -1 and the result is false.
  if (IsTreeCommand(id)) return c.projectOpen && IsTreeCommandEnabled(id, c.selectedKind, c.versionFixed);
  return false;
}

// Goes by groups of kinds and not by what is enabled, so a menu can hold entries that are greyed
// for the node: kind 1 gets IDA_SUB_OPEN, which the table enables for kind 3 but not for 1.
std::vector<ContextMenuItem> ContextMenuForKind(int kind) {
  if (kind >= 1 && kind <= 3) {
    return {{IDA_SUB_OPEN, "開く"},        {IDA_ER_NEW, "ER図新規作成"}, {IDA_NODE_COPY, "ER図コピー"},
            {IDA_FOLDER_ADD, "フォルダ追加"}, {IDA_LINE_DEL, "削除"},        {IDA_LINE_UPP, "上へ"},
            {IDA_LINE_DWN, "下へ"},        {ID_POP_NODE_RENAME, "名称変更"}};
  }
  if ((kind >= 4 && kind <= 8) || kind == 18) {
    return {{IDA_SUB_OPEN, "開く"},
            {IDA_TBL_NEW, "テーブル定義新規作成"},
            {IDA_NODE_COPY, "テーブル定義コピー"},
            {IDA_FOLDER_ADD, "フォルダ追加"},
            {IDA_LINE_DEL, "削除"},
            {IDA_LINE_UPP, "上へ"},
            {IDA_LINE_DWN, "下へ"},
            {ID_POP_NODE_RENAME, "名称変更"},
            {IDA_DB_TBLINS, "DB へ テーブルを生成"},
            {IDA_DB_TBLINS_ALL, "DB へ 全テーブル生成"},
            {IDA_DB_TBLDEL, "DB より テーブルを削除"},
            {IDA_DB_TBLDEL_ALL, "DB より 全テーブル削除"},
            {IDA_DB_DEL, "DB より データ削除"},
            {IDA_DB_DEL_ALL, "DB より 全データ削除"}};
  }
  if (kind >= 10 && kind <= 13) {
    return {{IDA_SUB_OPEN, "開く"},
            {IDA_LINE_DEL, "削除"},
            {IDA_LINE_UPP, "上へ"},
            {IDA_LINE_DWN, "下へ"},
            {IDA_DB_TBLINS, "DB へ テーブルを生成"},
            {IDA_DB_TBLINS_ALL, "DB へ 全テーブル生成"},
            {IDA_DB_TBLDEL, "DB より テーブルを削除"},
            {IDA_DB_TBLDEL_ALL, "DB より 全テーブル削除"},
            {IDA_DB_INS, "DB へ データ投入"},
            {IDA_DB_INS_ALL, "DB へ 全データ投入"},
            {IDA_DB_DEL, "DB より データ削除"},
            {IDA_DB_DEL_ALL, "DB より 全データ削除"}};
  }
  if (kind >= 14 && kind <= 17) {
    return {{IDA_SUB_OPEN, "開く"},        {IDA_CODE_NEW, "コード定義作成"}, {IDA_NODE_COPY, "コード定義コピー"},
            {IDA_FOLDER_ADD, "フォルダ追加"}, {IDA_LINE_DEL, "削除"},          {IDA_LINE_UPP, "上へ"},
            {IDA_LINE_DWN, "下へ"},        {ID_POP_NODE_RENAME, "名称変更"}};
  }
  return {};
}
