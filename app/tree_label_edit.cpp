/*
 * Holds the two checks around renaming a tree node in place: one judges by kind whether editing
 * may begin, the other compares the new text with the names in the node array; both only return a
 * verdict and messages.
 */
#include "app/tree_label_edit.h"

LabelEditStart CheckLabelEditStart(int kind) {
  LabelEditStart r;
  switch (kind) {
    case NODE_ER_FOLDER:
    case NODE_ER:
    case NODE_TBL_FOLDER:
    case NODE_CODE_FOLDER:
    case NODE_CODE:
      r.allowed = true;
      break;
    case NODE_TBL:
      break;
    case NODE_DATA_SET:
    case NODE_DATA_TBL_LIST:
      r.message = "データ一覧で名称をセットしてください。";
      break;
    case NODE_DATA_TBL:
      r.message = "一覧表でテーブルを指定してください。";
      break;
    case NODE_TABLE_GEN:
    case NODE_ER_ROOT:
    case NODE_TBL_ROOT:
    case NODE_TBL_LIST:
    case NODE_HISTORY:
    case NODE_DATA_GEN:
    case NODE_DATA_LIST:
    case NODE_CODE_GEN:
    case NODE_CODE_LIST:
    case NODE_HISTORY_PULL:
      r.message = "固定名称です、名称の変更は出来ません";
      break;
    default:
      break;  // no node, or a kind this program does not know
  }
  return r;
}

LabelEditEnd CheckLabelEditEnd(const CZVRKNodeArray& nodes, const CZVRKNode* node, const std::string& text) {
  LabelEditEnd r;
  // An empty text is refused without a message, so the caller must look at accepted and not only
  // at messages.
  if (node == nullptr || text.empty()) return r;
  for (int i = 0; i < nodes.GetSize(); ++i) {
    const CZVRKNode* other = nodes.GetAt(i);
    if (other != node && other->GetName() == text) r.messages.push_back("既に同じ名称がセットされています。\n元に戻します。");
  }
  r.accepted = r.messages.empty();
  return r;
}
