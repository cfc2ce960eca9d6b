// The diagram's dialogs: "挿入テーブルの選択" (the project's tables by
// physical name, a click moves one between the two lists) and "プロパティ"
// (one tab per page the selected elements need: text, relation, colours,
// font). Their decisions live in er/screen/er_dialog_models.h.
#pragma once

#include <wx/dialog.h>
#include <wx/longlong.h>

#include <memory>
#include <vector>

#include "er/screen/er_dialog_models.h"

class CZEREntityArray;
class CZVRKTable;
class CZVRKTableList;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxMouseEvent;
class wxNotebook;
class wxPanel;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

class CZDlgSelectTbl : public wxDialog {
 public:
  CZDlgSelectTbl(wxWindow* parent, CZVRKTableList* tables);
  const ErTableSelection& GetSelection() const { return selection_; }
  wxListBox* GetAllList() const { return all_; }
  wxListBox* GetChosenList() const { return chosen_; }
  // Moves the entry at the index of the left list to the right one, and
  // back.
  void ChooseAt(int index);
  void UnchooseAt(int index);

 private:
  void Fill();
  // A left press or double click on a list, read by this dialog itself.
  void OnListPress(wxListBox* box, wxMouseEvent& event, bool doubleClick);
  // Ends the dialog with OK, once.
  void End();
  bool ending_ = false;
  ErTableSelection selection_;
  bool userAction_ = false;
  // The last press: its list, when, and whether it moved a table.
  wxListBox* lastPressBox_ = nullptr;
  wxLongLong lastPress_ = 0;
  bool lastPressMoved_ = false;
  wxListBox* all_ = nullptr;
  wxListBox* chosen_ = nullptr;
};

class CZDlgERProp : public wxDialog {
 public:
  CZDlgERProp(wxWindow* parent, CZEREntityArray& model);
  ErPropertyPages& GetPages() { return pages_; }
  wxNotebook* GetTabs() const { return tabs_; }
  // The widgets of the pages (null for a page not shown).
  wxPanel* GetLineSwatch() const { return lineSwatch_; }
  wxPanel* GetBackSwatch() const { return backSwatch_; }
  wxPanel* GetTextSwatch() const { return textSwatch_; }
  wxComboBox* GetLineType() const { return lineType_; }
  wxTextCtrl* GetWeight() const { return weight_; }
  wxSpinButton* GetSpin() const { return spin_; }
  wxComboBox* GetFontName() const { return fontName_; }
  wxCheckBox* GetStyleBox(int bit) const { return styleBoxes_[bit]; }
  wxStaticText* GetEndLabel(int index) const { return endLabels_[index]; }
  wxComboBox* GetMode(int end) const { return modes_[end - 1]; }
  wxTextCtrl* GetTextEdit() const { return text_; }
  // What OK applies (read from the widgets).
  ErPropertyPages::Answers ReadAnswers() const;
  // Applies the pages to the targets (the OK button's work).
  void ApplyPages();

 private:
  wxPanel* MakeColourPage(wxWindow* parent);
  wxPanel* MakeFontPage(wxWindow* parent);
  wxPanel* MakeRelationPage(wxWindow* parent);
  wxPanel* MakeTextPage(wxWindow* parent);
  wxPanel* MakeSwatch(wxWindow* parent, ColorRef* colour);

  ErPropertyPages pages_;
  wxNotebook* tabs_ = nullptr;
  wxPanel* lineSwatch_ = nullptr;
  wxPanel* backSwatch_ = nullptr;
  wxPanel* textSwatch_ = nullptr;
  wxComboBox* lineType_ = nullptr;
  wxTextCtrl* weight_ = nullptr;
  wxSpinButton* spin_ = nullptr;
  wxComboBox* fontName_ = nullptr;
  wxCheckBox* styleBoxes_[4] = {};
  wxStaticText* endLabels_[4] = {};
  wxComboBox* modes_[2] = {};
  wxTextCtrl* text_ = nullptr;
  bool weightReady_ = false;
};

// The dialogs as the screen runs them; true on OK.
bool RunTableSelectDialog(wxWindow* parent, CZVRKTableList* tables, std::vector<CZVRKTable*>& chosen);
bool RunElementPropertyDialog(wxWindow* parent, CZEREntityArray& model);
