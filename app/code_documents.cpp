/*
 * Ties the two code screens' documents to a tree node through SetNode and finds a code table by
 * the node's id.
 */
#include "app/code_documents.h"

#include "model/code_tables.h"

void CZCodeArryDoc::AttachNode(CZVRKNode* node, CZCode_List* codes) {
  SetNode(node);
  codes_ = codes;
  arry_ = (node && codes) ? codes->FindByNodeId(node->GetId()) : nullptr;
}

CZCode_Arry* CZCodeArryDoc::GetCodeArry() {
  if (!arry_) AttachNode(GetNode(), codes_);
  return arry_;
}

void CZCodeListDoc::AttachNode(CZVRKNode* node, CZCode_List* codes) {
  SetNode(node);
  codes_ = codes;
}
