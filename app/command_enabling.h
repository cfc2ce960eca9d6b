// Which commands are enabled: the tree commands by the selected node's kind
// and the version-fixed flag, the Excel output by the busy state, the
// version commands by the version-fixed flag, the file commands by whether
// a project is open. The ribbon, the menus and the tree's context menus all
// ask here.
#pragma once

#include <vector>

struct CommandContext {
  bool projectOpen = false;
  int selectedKind = -1;  // kind of the selected tree node; -1 when none
  bool versionFixed = false;
  bool excelRunning = false;
};

// True for the commands of the tree's enabling table.
bool IsTreeCommand(int id);
// True for the tree commands that a grid screen has for its rows too
// (上へ, 下へ, 行削除, コピー): with a screen in front they are the screen's.
bool IsRowCommand(int id);
// The tree's enabling table: with no node (kind -1), for kinds 0, 9 and
// kinds outside 0 to 18 every command is disabled; with the version fixed
// only IDA_SUB_OPEN keeps its kinds. False for commands outside the table.
bool IsTreeCommandEnabled(int id, int kind, bool versionFixed);

// Whether the main window enables the command in that state. Commands that
// belong to screens not open (grid and diagram editing) are disabled.
bool IsCommandEnabled(int id, const CommandContext& context);

struct ContextMenuItem {
  int id;
  const char* label;
};
// The context menu of a node kind; empty for kinds 0, 9 and unknown kinds.
std::vector<ContextMenuItem> ContextMenuForKind(int kind);
