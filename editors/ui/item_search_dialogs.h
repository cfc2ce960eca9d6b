// The modal dialogs of the item search ("項目検索") and the batch type
// change ("型(サイズ)の一括変換"): thin windows over ItemSearch and
// TypeSizeList.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/item_search.h"

class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxListBox;
class wxTextCtrl;
class wxButton;

namespace editors {

class CLattix4ctrl1;
struct ItemSearchRequest;

class CZDlgTypeSizeList : public wxDialog {
 public:
  static constexpr int kCheckAllId = 1066;
  static constexpr int kUncheckAllId = 1067;

  CZDlgTypeSizeList(wxWindow* parent, std::vector<CZResultTable*> results, const std::string& physical,
                    const std::string& logical, int dbKind, CZVRKTableList& tables);
  // The chosen type after "セット" (null after "キャンセル").
  CZAttrType* Chosen() const { return chosen_; }
  CLattix4ctrl1* Grid() const { return grid_; }
  wxChoice* TypeChoice() const { return types_; }

 private:
  void OnSet(wxCommandEvent& event);

  TypeSizeList list_;
  CLattix4ctrl1* grid_ = nullptr;
  wxChoice* types_ = nullptr;
  CZAttrType* chosen_ = nullptr;
};

class CZDlgSearchAttr : public wxDialog {
 public:
  static constexpr int kNamesId = 1053;
  static constexpr int kTablesId = 1054;
  static constexpr int kNewNameId = 1055;
  static constexpr int kCheckAllId = 1057;
  static constexpr int kUncheckAllId = 1058;
  static constexpr int kReplaceId = 1059;

  CZDlgSearchAttr(wxWindow* parent, CZSearchCond& condition, CZVRKTableList& tables, int dbKind, int versionFixed);

  ItemSearch& Search() { return search_; }
  wxListBox* Names() const { return names_; }
  wxCheckListBox* Tables() const { return tables_; }
  wxComboBox* NewName() const { return newName_; }
  wxButton* ReplaceButton() const { return replace_; }
  // Runs the batch type change (the dialog of the replacement's question).
  ItemSearch::TypeChooser chooseType;

 private:
  void ShowTables();
  void OnNameChosen(wxCommandEvent& event);
  void OnTick(wxCommandEvent& event);
  void OnReplace(wxCommandEvent& event);

  ItemSearch search_;
  int dbKind_;
  CZVRKTableList& list_;
  wxListBox* names_ = nullptr;
  wxCheckListBox* tables_ = nullptr;
  wxComboBox* newName_ = nullptr;
  wxButton* replace_ = nullptr;
};

// What the table definition screen runs for its item search: the dialog
// over the request, with the batch type change behind it.
void RunItemSearchDialog(wxWindow* parent, ItemSearchRequest& request, int dbKind);

}  // namespace editors
