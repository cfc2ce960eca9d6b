// The find and replace window "検索": a modeless dialog kept above the main
// window. It shows the application's search condition, reads it back on
// every button, and leaves the walk, the steps and the replaces to its
// logic (CZFindReplace). Details (scope and option) can be hidden; the
// window is fitted to what it shows and its four buttons share one row in
// equal widths.
#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "editors/find/find_replace.h"

class CZSearchCond;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

class CZDlgSearch : public wxDialog, public CZSearchWindowPort {
 public:
  // Control ids.
  enum {
    kFindEdit = 1075,
    kReplaceEdit = 1076,
    kReplaceLabel = 1084,
    kMatchList = 1077,
    kReplaceModeButton = 1067,
    kScopeButton = 1068,
    kScopeGroup = 1079,
    kScopeTableLists = 1069,
    kScopeTableDefs = 1070,
    kScopeCodeTables = 1071,
    kScopeHistoryLists = 1072,
    kOptionGroup = 1083,
    kIncludeRemarks = 1073,
    kExcludeRemarks = 1074,
    kNextButton = 1078,
    kReplaceButton = 1080,
    kReplaceAllButton = 1081,
    kCloseButton = 1082,
  };
  static constexpr const char* kDetailsShownCaption = "詳細隠す";
  static constexpr const char* kDetailsHiddenCaption = "詳細設定...";

  // The condition and the host must outlive the window.
  CZDlgSearch(wxWindow* parent, CZSearchCond& cond, CZSearchHost& host);

  CZFindReplace& Logic() { return logic_; }
  bool AreDetailsShown() const { return logic_.GetDetailsShown() != 0; }

  // CZSearchWindowPort
  void SetStartNode(CZVRKNode* node) override;
  void ShowAndActivate() override;
  void MarkClosing() override { logic_.SetClosing(1); }
  void DestroyWindow() override;

 private:
  void UpdateControls();
  void EnableReplaceControls();
  void ArrangeLayout();
  // Outer size less client size: what the window manager's frame takes.
  wxSize FrameExtent() const;
  void FillMatchCombo();
  void LoadFromCond();
  // The controls as the logic reads them; false (with the message shown)
  // when a text holds a character code page 932 has not.
  bool GetControls(CZSearchControls& out);
  void Reactivate();
  void RememberFocus();

  void OnNext(wxCommandEvent& event);
  void OnReplace(wxCommandEvent& event);
  void OnReplaceAll(wxCommandEvent& event);
  void OnCloseButton(wxCommandEvent& event);
  void OnReplaceMode(wxCommandEvent& event);
  void OnScope(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSize(wxSizeEvent& event);

  CZFindReplace logic_;
  wxTextCtrl* findEdit_ = nullptr;
  wxTextCtrl* replaceEdit_ = nullptr;
  wxStaticText* replaceLabel_ = nullptr;
  wxChoice* matchList_ = nullptr;
  wxButton* replaceModeButton_ = nullptr;
  wxButton* scopeButton_ = nullptr;
  wxStaticBoxSizer* scopeGroup_ = nullptr;
  wxStaticBoxSizer* optionGroup_ = nullptr;
  wxSizer* details_ = nullptr;
  wxCheckBox* scope_[4] = {};
  wxRadioButton* includeRemarks_ = nullptr;
  wxRadioButton* excludeRemarks_ = nullptr;
  wxButton* replaceButton_ = nullptr;
  wxButton* replaceAllButton_ = nullptr;
  // Where the focus goes back when the window is taken down; cleared by
  // the toolkit if that window goes first.
  wxWeakRef<wxWindow> returnFocus_;
  // The frame extent the layout was last arranged with.
  wxSize arrangedFrame_;
};
