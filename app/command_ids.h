// Command ids of the main window and their labels. The toolkit takes menu
// and window ids below 32767 and reserves 4999 to 5999, so the commands are
// numbered from 30000 (file and application) and 31771 (project, tree,
// screens).
#pragma once

#include <string>
#include <vector>

// File and application commands.
constexpr int ID_FILE_NEW = 30000;
constexpr int ID_FILE_OPEN = 30001;
constexpr int ID_FILE_CLOSE = 30002;
constexpr int ID_FILE_SAVE = 30003;
constexpr int ID_FILE_SAVE_AS = 30004;
constexpr int ID_FILE_MRU_FILE1 = 30016;
constexpr int ID_FILE_MRU_LAST = 30031;
constexpr int ID_EDIT_COPY = 30034;
constexpr int ID_EDIT_CUT = 30035;
constexpr int ID_EDIT_PASTE = 30037;
constexpr int ID_APP_ABOUT = 30064;
constexpr int ID_APP_EXIT = 30065;
constexpr int ID_WINDOW_MANAGER = 131;
// "新しいウィンドウを開く(&N)": a second window on the front screen.
constexpr int ID_WINDOW_NEW = 30140;
// The quick-access bar's direct print and help: no command handles them,
// so they are always shown disabled.
constexpr int ID_FILE_PRINT_DIRECT = 30010;
constexpr int ID_HELP = 30070;
// F6 and Shift+F6: the next and the previous pane.
constexpr int ID_NEXT_PANE = 30150;
constexpr int ID_PREV_PANE = 30151;

// Project, tree and screen commands.
constexpr int IDC_SYSINFO = 31771;
constexpr int IDC_HIST_FIX_VER = 31772;
constexpr int IDC_HIST_CHG_VER = 31773;
constexpr int IDC_HIST_CREATE = 31774;
constexpr int IDA_SUB_OPEN = 31775;
constexpr int IDA_FOLDER_ADD = 31776;
constexpr int IDA_ER_NEW = 31777;
constexpr int IDA_TBL_NEW = 31778;
constexpr int IDA_CODE_NEW = 31779;
constexpr int ID_POP_NODE_RENAME = 31780;
constexpr int IDA_LINE_UPP = 31781;
constexpr int IDA_LINE_DWN = 31782;
constexpr int IDA_NODE_COPY = 31783;
constexpr int IDA_LINE_INS = 31784;
constexpr int IDA_LINE_DEL = 31785;
constexpr int IDA_INDX_INS = 31786;
constexpr int IDA_INDX_DEL = 31787;
constexpr int IDA_LINK_SET = 31788;
constexpr int IDA_SEARCH_STR = 31789;
constexpr int IDA_ALL__OUT = 31790;
constexpr int IDA_GRID_OUT = 31791;
constexpr int IDA_SQL__OUT = 31792;
constexpr int IDA_DATA_CHK = 31793;
constexpr int IDA_DATA_CHK_ALL = 31794;
constexpr int IDA_ER_BMP_FILE = 31795;
constexpr int IDA_DB_CHG = 31796;
constexpr int IDA_DB_TBLINS = 31797;
constexpr int IDA_DB_TBLDEL = 31798;
constexpr int IDA_DB_TBLINS_ALL = 31799;
constexpr int IDA_DB_TBLDEL_ALL = 31800;
constexpr int IDA_DB_INS = 31801;
constexpr int IDA_DB_DEL = 31802;
constexpr int IDA_DB_INS_ALL = 31803;
constexpr int IDA_DB_DEL_ALL = 31804;
constexpr int ID_HIST_DISPNOR = 31818;
constexpr int ID_HIST_DISPSIN = 31819;
constexpr int ID_HIST_DISPDBLBf = 31820;
constexpr int ID_HIST_DISPDBLAf = 31821;
// Only on the change-history screen's context menu, not on the ribbon:
// adopting the ticked records into the edited history ("履歴編集へ"), and
// the two-line insertion ("行追加（2行表示）"), which is always greyed.
constexpr int ID_HIST_ADOPT = 31822;
constexpr int ID_HIST_LINE_INS2 = 31823;

// ER diagram editing (the diagram screen handles them; the diagram
// editor creates its elements from the drawing commands' ids).
constexpr int IDA_ER_ENTCOPY = 31830;
constexpr int IDA_ER_ENTPASTE = 31831;
constexpr int IDA_ER_ENTDEL = 31832;
constexpr int IDA_ER_ENTITY_PROP = 31833;
constexpr int IDA_ER_RELPROP_DISP = 31834;
constexpr int IDA_ER_TBLADD_T = 31835;
constexpr int IDA_ER_RELADD = 31836;
constexpr int IDA_ER_FIGLIN = 31837;
constexpr int IDA_ER_FIGPOL = 31838;
constexpr int IDA_ER_FIGRCT = 31839;
constexpr int IDA_ER_FIGSOL = 31840;
constexpr int IDA_ER_FIGRCT_SOL = 31841;
constexpr int IDA_ER_FIGTXT_T = 31842;
constexpr int IDA_ER_FIGTXT_RECT_T = 31843;
constexpr int IDA_ER_FIGTXT_BK_T = 31844;
constexpr int IDA_ER_FIGTXT_RECBK_T = 31845;
constexpr int IDA_ER_ZOOMAL = 31846;
constexpr int IDA_ER_ZOOMUP = 31847;
constexpr int IDA_ER_ZOOMOT = 31848;
constexpr int ID_POPER_ZOOM_AREA = 31849;
constexpr int ID_POPER_ZOOM_ORG = 31850;
// Commands of the diagram's context menu and the ribbon's zoom slider
// that have no ribbon button of their own.
constexpr int IDA_ER_ZOOM_SLID = 31851;
constexpr int ID_POPER_ZOOM_75 = 31852;
constexpr int ID_POPER_ZOOM_50 = 31853;
constexpr int ID_POPER_ZOOM_25 = 31854;
constexpr int ID_POPER_TBLADD = 31855;
constexpr int ID_POPER_FIGTXT = 31856;
constexpr int ID_POPER_FIGTXT_RECT = 31857;
constexpr int ID_POPER_FIGTXT_BK = 31858;
constexpr int ID_POPER_FIGTXT_RECBK = 31859;
constexpr int ID_POPER_RELINFO_DISP = 31860;
constexpr int ID_POPER_RELINFO_HIDE = 31861;

struct CommandInfo {
  int id;
  const char* name;   // the command's name in the code
  const char* label;  // the ribbon's label (CP932)
};

// Every command of the main window, in ribbon order; null for an unknown id.
const std::vector<CommandInfo>& AllCommands();
const CommandInfo* FindCommand(int id);
// The label of a command, empty for an unknown id.
std::string CommandLabel(int id);
