/*
 * Holds the table that maps drawing command ids to element type, figure kind and menu label, with
 * a linear lookup by id.
 */
#include "er/er_commands.h"

const std::vector<ErDrawCommand>& ErDrawCommands() {
  // Built once on first use and never changed, so pointers into it stay valid.
  static const std::vector<ErDrawCommand> commands = {
      {IDA_ER_FIGPOL, 7, 2, "線分"},
      {IDA_ER_FIGRCT, 8, 1, "枠のみ"},
      {IDA_ER_FIGSOL, 8, 2, "背景のみ"},
      {IDA_ER_FIGRCT_SOL, 8, 3, "枠＋背景"},
      {IDA_ER_FIGTXT_T, 9, 4, "文字"},
      {IDA_ER_FIGTXT_RECT_T, 9, 1, "文字＋枠"},
      {IDA_ER_FIGTXT_BK_T, 9, 2, "文字＋背景"},
      {IDA_ER_FIGTXT_RECBK_T, 9, 3, "文字＋枠＋背景"},
  };
  return commands;
}

const ErDrawCommand* FindErDrawCommand(int id) {
  for (const ErDrawCommand& c : ErDrawCommands())
    if (c.id == id) return &c;
  return nullptr;
}
