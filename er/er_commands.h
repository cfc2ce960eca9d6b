// Command ids of the ER diagram editor and what the drawing commands
// create. The main window's ribbon and menus use the same ids (they are
// part of the program's command table), and the diagram element creates
// its figure from a drawing command's id.
#pragma once

#include <vector>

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

// A drawing command: the element type and figure kind it creates and its
// label in the diagram's context menu (CP932).
struct ErDrawCommand {
  int id;
  int type;
  int kind;
  const char* menuLabel;
};

// The drawing commands that CZEntity::Create accepts. The straight line
// (IDA_ER_FIGLIN) is not among them: the view creates it as type 7, whose
// kind is a straight line already.
const std::vector<ErDrawCommand>& ErDrawCommands();
// The entry of a command id, or null.
const ErDrawCommand* FindErDrawCommand(int id);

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
