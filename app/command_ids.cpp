/*
 * Holds the table that links a command id to its name in the code and its label, and looks rows up
 * in it. FindCommand scans the table that AllCommands returns, and CommandLabel builds on
 * FindCommand. An id declared in the header gets a name and label only through a row here;
 * ID_WINDOW_NEW and the recent-file ids have none and count as unknown.
 */
#include "app/command_ids.h"

const std::vector<CommandInfo>& AllCommands() {
  // Built on the first call and kept until the program ends. Being local to the function, it can
  // also be used while other files' static objects are being initialised, and being const, it
  // never reallocates, so references and pointers to its rows stay valid.
  static const std::vector<CommandInfo> commands = {
      {ID_FILE_NEW, "ID_FILE_NEW", "新規作成(&N)"},
      {ID_FILE_OPEN, "ID_FILE_OPEN", "開く(&O)..."},
      {ID_FILE_SAVE, "ID_FILE_SAVE", "上書き保存(&S)"},
      {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", "名前を付けて保存(&A)..."},
      {ID_FILE_CLOSE, "ID_FILE_CLOSE", "閉じる(&C)"},
      {ID_APP_EXIT, "ID_APP_EXIT", "アプリケーションの終了(&X)"},
      {ID_EDIT_PASTE, "ID_EDIT_PASTE", "貼り付け"},
      {ID_EDIT_CUT, "ID_EDIT_CUT", "切り取り"},
      {ID_EDIT_COPY, "ID_EDIT_COPY", "コピー"},
      {IDC_HIST_FIX_VER, "IDC_HIST_FIX_VER", "バージョン確定"},
      {IDC_HIST_CHG_VER, "IDC_HIST_CHG_VER", "バージョンの変更"},
      {IDC_HIST_CREATE, "IDC_HIST_CREATE", "変更履歴作成"},
      {IDC_SYSINFO, "IDC_SYSINFO", "システム情報"},
      {ID_WINDOW_MANAGER, "ID_WINDOW_MANAGER", "ウィンドウ"},
      {ID_APP_ABOUT, "ID_APP_ABOUT", "システム バージョン (&A)..."},
      {IDA_SUB_OPEN, "IDA_SUB_OPEN", "入力画面を開く"},
      {IDA_FOLDER_ADD, "IDA_FOLDER_ADD", "フォルダ追加"},
      {IDA_ER_NEW, "IDA_ER_NEW", "ER図新規作成"},
      {IDA_TBL_NEW, "IDA_TBL_NEW", "テーブル新規作成"},
      {IDA_CODE_NEW, "IDA_CODE_NEW", "コード 新規作成"},
      {ID_POP_NODE_RENAME, "ID_POP_NODE_RENAME", "名称変更"},
      {IDA_LINE_UPP, "IDA_LINE_UPP", "上へ"},
      {IDA_LINE_DWN, "IDA_LINE_DWN", "下へ"},
      {IDA_NODE_COPY, "IDA_NODE_COPY", "コピー"},
      {IDA_LINE_INS, "IDA_LINE_INS", "行追加"},
      {IDA_LINE_DEL, "IDA_LINE_DEL", "行削除"},
      {IDA_INDX_INS, "IDA_INDX_INS", "インデックス追加"},
      {IDA_INDX_DEL, "IDA_INDX_DEL", "インデックス削除"},
      {IDA_LINK_SET, "IDA_LINK_SET", "項目検索"},
      {IDA_SEARCH_STR, "IDA_SEARCH_STR", "文字検索/置換"},
      {IDA_ER_ENTCOPY, "IDA_ER_ENTCOPY", "コピー"},
      {IDA_ER_ENTPASTE, "IDA_ER_ENTPASTE", "ペースト"},
      {IDA_ER_ENTDEL, "IDA_ER_ENTDEL", "削除"},
      {IDA_ER_ENTITY_PROP, "IDA_ER_ENTITY_PROP", "プロパティ"},
      {IDA_ER_RELPROP_DISP, "IDA_ER_RELPROP_DISP", "リレーション情報"},
      {IDA_ER_BMP_FILE, "IDA_ER_BMP_FILE", "ER図出力"},
      {IDA_ER_TBLADD_T, "IDA_ER_TBLADD_T", "テーブル挿入"},
      {IDA_ER_RELADD, "IDA_ER_RELADD", "リレーション挿入"},
      {IDA_ER_FIGLIN, "IDA_ER_FIGLIN", "直線"},
      {IDA_ER_FIGPOL, "IDA_ER_FIGPOL", "線分"},
      {IDA_ER_FIGRCT, "IDA_ER_FIGRCT", "枠のみ"},
      {IDA_ER_FIGSOL, "IDA_ER_FIGSOL", "背景のみ"},
      {IDA_ER_FIGRCT_SOL, "IDA_ER_FIGRCT_SOL", "枠＋背景"},
      {IDA_ER_FIGTXT_T, "IDA_ER_FIGTXT_T", "文字"},
      {IDA_ER_FIGTXT_RECT_T, "IDA_ER_FIGTXT_RECT_T", "枠つき"},
      {IDA_ER_FIGTXT_BK_T, "IDA_ER_FIGTXT_BK_T", "背景つき"},
      {IDA_ER_FIGTXT_RECBK_T, "IDA_ER_FIGTXT_RECBK_T", "枠、背景つき"},
      {IDA_ER_ZOOMAL, "IDA_ER_ZOOMAL", "全体表示"},
      {IDA_ER_ZOOMUP, "IDA_ER_ZOOMUP", "拡大"},
      {IDA_ER_ZOOMOT, "IDA_ER_ZOOMOT", "縮小"},
      {ID_POPER_ZOOM_AREA, "ID_POPER_ZOOM_AREA", "枠指定拡大"},
      {ID_POPER_ZOOM_ORG, "ID_POPER_ZOOM_ORG", "100%表示"},
      {ID_HIST_DISPNOR, "ID_HIST_DISPNOR", "ノーマル"},
      {ID_HIST_DISPSIN, "ID_HIST_DISPSIN", "１行表示"},
      {ID_HIST_DISPDBLBf, "ID_HIST_DISPDBLBf", "変更前→変更後"},
      {ID_HIST_DISPDBLAf, "ID_HIST_DISPDBLAf", "変更後→変更前"},
      {IDA_ALL__OUT, "IDA_ALL__OUT", "全帳票一式出力"},
      {IDA_GRID_OUT, "IDA_GRID_OUT", "単票出力"},
      {IDA_SQL__OUT, "IDA_SQL__OUT", "SQL出力"},
      {IDA_DATA_CHK, "IDA_DATA_CHK", "テーブルチェック"},
      {IDA_DATA_CHK_ALL, "IDA_DATA_CHK_ALL", "全テーブルチェック"},
      {IDA_DB_CHG, "IDA_DB_CHG", "DB接続先 設定"},
      {IDA_DB_TBLINS, "IDA_DB_TBLINS", "テーブル生成"},
      {IDA_DB_TBLDEL, "IDA_DB_TBLDEL", "テーブル削除"},
      {IDA_DB_TBLINS_ALL, "IDA_DB_TBLINS_ALL", "全テーブル生成"},
      {IDA_DB_TBLDEL_ALL, "IDA_DB_TBLDEL_ALL", "全テーブル削除"},
      {IDA_DB_INS, "IDA_DB_INS", "データ投入"},
      {IDA_DB_DEL, "IDA_DB_DEL", "データ削除"},
      {IDA_DB_INS_ALL, "IDA_DB_INS_ALL", "全データ投入"},
      {IDA_DB_DEL_ALL, "IDA_DB_DEL_ALL", "全データ削除"},
  };
  return commands;
}

const CommandInfo* FindCommand(int id) {
  for (const CommandInfo& c : AllCommands()) {
    // The address is that of the row in the static table, so the caller may keep the pointer and
    // must not delete it. The loop variable has to stay a reference for this: with a copy the
    // pointer would dangle. Should an id appear twice, the first row wins.
    if (c.id == id) return &c;
  }
  return nullptr;
}

std::string CommandLabel(int id) {
  const CommandInfo* c = FindCommand(id);
  // The label comes back as it stands in the row, with its access-key mark: ID_FILE_NEW gives
  // "新規作成(&N)", so a caller that wants plain text has to remove the mark. ID_FILE_MRU_FILE1 has no
  // row and gives an empty string.
  return c ? c->label : std::string();
}
