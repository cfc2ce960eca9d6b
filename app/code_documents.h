// The documents of the two code screens: the code-table list (kind 16)
// and one code table (kind 17). Save, save as, the version commands and
// system information are the project's, which every node screen reaches
// through the main window (command_enabling.h gives their enabling). A code
// table document finds its code table late: a node whose code table is made
// after the screen opened is bound at the next GetCodeArry.
#pragma once

#include "app/display_documents.h"

class CZCode_Arry;
class CZCode_List;

class CZCodeArryDoc : public CZDspDocument {
 public:
  // Binds the node and the list, and the list's code table of the node's
  // id when both are given (null when there is none).
  void AttachNode(CZVRKNode* node, CZCode_List* codes);
  // The code table; while there is none, the binding is tried again.
  CZCode_Arry* GetCodeArry();
  CZCode_List* GetCodeList() const { return codes_; }

 private:
  CZCode_List* codes_ = nullptr;
  CZCode_Arry* arry_ = nullptr;
};

class CZCodeListDoc : public CZDspDocument {
 public:
  void AttachNode(CZVRKNode* node, CZCode_List* codes);
  CZCode_List* GetCodeList() const { return codes_; }

 private:
  CZCode_List* codes_ = nullptr;
};
