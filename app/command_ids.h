// Command ids of the main window and their labels. The file commands keep
// the numbers the framework of the original program gave them (recent
// files 57616 to 57631); the history display commands keep theirs. None
// falls into the toolkit's reserved range.
#pragma once

#include <string>
#include <vector>

// File and application commands.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_FILE_MRU_LAST = 57631;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_WINDOW_MANAGER = 131;

// Project, tree and screen commands.
constexpr int IDC_SYSINFO = 32771;
constexpr int IDC_HIST_FIX_VER = 32772;
constexpr int IDC_HIST_CHG_VER = 32773;
constexpr int IDC_HIST_CREATE = 32774;
constexpr int IDA_SUB_OPEN = 32775;
constexpr int IDA_FOLDER_ADD = 32776;
constexpr int IDA_ER_NEW = 32777;
constexpr int IDA_TBL_NEW = 32778;
constexpr int IDA_CODE_NEW = 32779;
constexpr int ID_POP_NODE_RENAME = 32780;
constexpr int IDA_LINE_UPP = 32781;
constexpr int IDA_LINE_DWN = 32782;
constexpr int IDA_NODE_COPY = 32783;
constexpr int IDA_LINE_INS = 32784;
constexpr int IDA_LINE_DEL = 32785;
constexpr int IDA_INDX_INS = 32786;
constexpr int IDA_INDX_DEL = 32787;
constexpr int IDA_LINK_SET = 32788;
constexpr int IDA_SEARCH_STR = 32789;
constexpr int IDA_ALL__OUT = 32790;
constexpr int IDA_GRID_OUT = 32791;
constexpr int IDA_SQL__OUT = 32792;
constexpr int IDA_DATA_CHK = 32793;
constexpr int IDA_DATA_CHK_ALL = 32794;
constexpr int IDA_ER_BMP_FILE = 32795;
constexpr int IDA_DB_CHG = 32796;
constexpr int IDA_DB_TBLINS = 32797;
constexpr int IDA_DB_TBLDEL = 32798;
constexpr int IDA_DB_TBLINS_ALL = 32799;
constexpr int IDA_DB_TBLDEL_ALL = 32800;
constexpr int IDA_DB_INS = 32801;
constexpr int IDA_DB_DEL = 32802;
constexpr int IDA_DB_INS_ALL = 32803;
constexpr int IDA_DB_DEL_ALL = 32804;
constexpr int ID_HIST_DISPNOR = 32818;
constexpr int ID_HIST_DISPSIN = 32819;
constexpr int ID_HIST_DISPDBLBf = 32820;
constexpr int ID_HIST_DISPDBLAf = 32821;

// ER diagram editing (the diagram screen handles them).
constexpr int IDA_ER_ENTCOPY = 32830;
constexpr int IDA_ER_ENTPASTE = 32831;
constexpr int IDA_ER_ENTDEL = 32832;
constexpr int IDA_ER_ENTITY_PROP = 32833;
constexpr int IDA_ER_RELPROP_DISP = 32834;
constexpr int IDA_ER_TBLADD_T = 32835;
constexpr int IDA_ER_RELADD = 32836;
constexpr int IDA_ER_FIGLIN = 32837;
constexpr int IDA_ER_FIGPOL = 32838;
constexpr int IDA_ER_FIGRCT = 32839;
constexpr int IDA_ER_FIGSOL = 32840;
constexpr int IDA_ER_FIGRCT_SOL = 32841;
constexpr int IDA_ER_FIGTXT_T = 32842;
constexpr int IDA_ER_FIGTXT_RECT_T = 32843;
constexpr int IDA_ER_FIGTXT_BK_T = 32844;
constexpr int IDA_ER_FIGTXT_RECBK_T = 32845;
constexpr int IDA_ER_ZOOMAL = 32846;
constexpr int IDA_ER_ZOOMUP = 32847;
constexpr int IDA_ER_ZOOMOT = 32848;
constexpr int ID_POPER_ZOOM_AREA = 32849;
constexpr int ID_POPER_ZOOM_ORG = 32850;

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
