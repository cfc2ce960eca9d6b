// What the drawing commands of the ER diagram editor create. Their ids
// belong to the program's command table (the main window's ribbon and
// menus use them), and the diagram element creates its figure from a
// drawing command's id.
#pragma once

#include <vector>

#include "app/command_ids.h"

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
