#include "editors/find/wx/find_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/wx_text.h"
#include "model/search_condition.h"
#include "platform/prompts.h"

CZDlgSearch::CZDlgSearch(wxWindow* parent, CZSearchCond& cond, CZSearchHost& host)
    : wxDialog(parent, wxID_ANY, ToWx("検索"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxFRAME_FLOAT_ON_PARENT),
      logic_(host) {
  logic_.SetSearchCond(&cond);

  auto* top = new wxBoxSizer(wxVERTICAL);

  // Find and replacement texts with the match list and the two toggles.
  auto* texts = new wxFlexGridSizer(2, 3, 4, 6);
  texts->AddGrowableCol(1, 1);
  texts->Add(new wxStaticText(this, wxID_ANY, ToWx("検索文字列 ：")), 0, wxALIGN_CENTER_VERTICAL);
  findEdit_ = new wxTextCtrl(this, kFindEdit, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  texts->Add(findEdit_, 1, wxEXPAND);
  matchList_ = new wxChoice(this, kMatchList);
  texts->Add(matchList_, 0, wxEXPAND);
  replaceLabel_ = new wxStaticText(this, kReplaceLabel, ToWx("置換文字列 ："));
  texts->Add(replaceLabel_, 0, wxALIGN_CENTER_VERTICAL);
  replaceEdit_ = new wxTextCtrl(this, kReplaceEdit, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  texts->Add(replaceEdit_, 1, wxEXPAND);
  auto* toggles = new wxBoxSizer(wxHORIZONTAL);
  replaceModeButton_ = new wxButton(this, kReplaceModeButton, ToWx("置換..."));
  scopeButton_ = new wxButton(this, kScopeButton, ToWx("検索範囲..."));
  toggles->Add(replaceModeButton_, 1, wxRIGHT, 2);
  toggles->Add(scopeButton_, 1);
  texts->Add(toggles, 0, wxEXPAND);
  top->Add(texts, 0, wxEXPAND | wxALL, 8);

  // The details: scope and option.
  details_ = new wxBoxSizer(wxHORIZONTAL);
  auto* scopeBox = new wxStaticBox(this, kScopeGroup, ToWx("検索範囲"));
  scopeGroup_ = new wxStaticBoxSizer(scopeBox, wxVERTICAL);
  auto* scopeGrid = new wxGridSizer(2, 2, 4, 12);
  const int scopeIds[4] = {kScopeTableLists, kScopeTableDefs, kScopeCodeTables, kScopeHistoryLists};
  const char* scopeLabels[4] = {"テーブル一覧", "テーブル定義", "コード一覧、定義", "履歴一覧"};
  for (int i = 0; i < 4; ++i) {
    scope_[i] = new wxCheckBox(scopeBox, scopeIds[i], ToWx(scopeLabels[i]));
    scopeGrid->Add(scope_[i]);
  }
  scopeGroup_->Add(scopeGrid, 1, wxEXPAND | wxALL, 4);
  details_->Add(scopeGroup_, 1, wxEXPAND | wxRIGHT, 6);
  auto* optionBox = new wxStaticBox(this, kOptionGroup, ToWx("オプション"));
  optionGroup_ = new wxStaticBoxSizer(optionBox, wxVERTICAL);
  includeRemarks_ = new wxRadioButton(optionBox, kIncludeRemarks, ToWx("備考を含む"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
  excludeRemarks_ = new wxRadioButton(optionBox, kExcludeRemarks, ToWx("備考を含まない"));
  optionGroup_->Add(includeRemarks_, 0, wxALL, 4);
  optionGroup_->Add(excludeRemarks_, 0, wxALL, 4);
  details_->Add(optionGroup_, 0, wxEXPAND);
  top->Add(details_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  // One row of four buttons of equal width.
  auto* buttons = new wxGridSizer(1, 4, 0, 2);
  auto* next = new wxButton(this, kNextButton, ToWx("次へ"));
  replaceButton_ = new wxButton(this, kReplaceButton, ToWx("置換"));
  replaceAllButton_ = new wxButton(this, kReplaceAllButton, ToWx("全て置換"));
  auto* close = new wxButton(this, kCloseButton, ToWx("閉じる"));
  for (wxButton* b : {next, replaceButton_, replaceAllButton_, close}) buttons->Add(b, 1, wxEXPAND);
  top->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizer(top);
  next->SetDefault();
  SetEscapeId(kCloseButton);

  Bind(wxEVT_BUTTON, &CZDlgSearch::OnNext, this, kNextButton);
  Bind(wxEVT_BUTTON, &CZDlgSearch::OnReplace, this, kReplaceButton);
  Bind(wxEVT_BUTTON, &CZDlgSearch::OnReplaceAll, this, kReplaceAllButton);
  Bind(wxEVT_BUTTON, &CZDlgSearch::OnCloseButton, this, kCloseButton);
  Bind(wxEVT_BUTTON, &CZDlgSearch::OnReplaceMode, this, kReplaceModeButton);
  Bind(wxEVT_BUTTON, &CZDlgSearch::OnScope, this, kScopeButton);
  Bind(wxEVT_CLOSE_WINDOW, &CZDlgSearch::OnClose, this);
  Bind(wxEVT_SIZE, &CZDlgSearch::OnSize, this);

  UpdateControls();
  FillMatchCombo();
  LoadFromCond();
  RememberFocus();
  findEdit_->SetFocus();
}

void CZDlgSearch::SetStartNode(CZVRKNode* node) {
  logic_.SetOriginNode(node);
  logic_.SetCurrentNode(node);
  // The version may have been fixed since the window was made.
  UpdateControls();
}

void CZDlgSearch::RememberFocus() {
  // The window that had the focus before this one took it: a screen or
  // the tree of the main window.
  wxWindow* focus = wxWindow::FindFocus();
  if (focus && wxGetTopLevelParent(focus) != this) returnFocus_ = focus;
}

void CZDlgSearch::ShowAndActivate() {
  RememberFocus();
  if (!IsShown()) Show();
  Reactivate();
  findEdit_->SetFocus();
}

void CZDlgSearch::DestroyWindow() {
  // The focus goes back where it was: without it (and with no window
  // manager to pick the next active window) the main window's shortcuts,
  // Ctrl+F among them, would not reach it until a click. A screen the
  // search has since hidden behind another cannot take it; the main window
  // then keeps it itself.
  wxWindow* back = returnFocus_.get();
  if (!back || !back->IsShownOnScreen()) back = GetParent();
  Hide();
  Destroy();
  if (back && !back->IsBeingDeleted()) {
    if (wxWindow* top = wxGetTopLevelParent(back)) top->Raise();
    back->SetFocus();
  }
}

void CZDlgSearch::UpdateControls() {
  EnableReplaceControls();
  ArrangeLayout();
}

void CZDlgSearch::EnableReplaceControls() {
  replaceModeButton_->Enable(logic_.ReplaceModeButtonEnabled());
  const bool on = logic_.ReplaceControlsEnabled();
  replaceLabel_->Enable(on);
  replaceEdit_->Enable(on);
  replaceButton_->Enable(on);
  replaceAllButton_->Enable(on);
}

void CZDlgSearch::ArrangeLayout() {
  arrangedFrame_ = FrameExtent();
  const bool shown = AreDetailsShown();
  GetSizer()->Show(details_, shown, true);
  scopeButton_->SetLabel(ToWx(shown ? kDetailsShownCaption : kDetailsHiddenCaption));
  // The window keeps its width and fits its height to what it shows.
  const int width = GetSize().GetWidth();
  SetMinSize(wxDefaultSize);
  SetMaxSize(wxDefaultSize);
  Layout();
  Fit();
  if (width > GetSize().GetWidth()) SetSize(width, GetSize().GetHeight());
  SetMinSize(wxSize(GetBestSize().GetWidth(), GetSize().GetHeight()));
  SetMaxSize(wxSize(-1, GetSize().GetHeight()));
}

wxSize CZDlgSearch::FrameExtent() const { return GetSize() - GetClientSize(); }

void CZDlgSearch::OnSize(wxSizeEvent& event) {
  event.Skip();
  // The window is fitted, and its height fixed, in outer sizes, which take
  // the toolkit's guess of the window manager's frame. That guess is
  // learned from windows shown before and forgotten when one is taken down,
  // so a window made again may be arranged with no frame at all; once on
  // screen, with the real frame known, the toolkit keeps the outer size and
  // the client area loses the frame's height, squeezing the row of buttons.
  // Arranged again for the frame the window really has.
  if (!IsBeingDeleted() && FrameExtent() != arrangedFrame_) ArrangeLayout();
}

void CZDlgSearch::FillMatchCombo() {
  matchList_->Clear();
  for (int mode = kMatchNone; mode <= kMatchPartial; ++mode)
    matchList_->Append(ToWx(CZSearchCond::GetMatchModeText(mode)));
}

void CZDlgSearch::LoadFromCond() {
  const CZSearchControls c = logic_.LoadFromCond();
  // Texts the condition holds came from these controls, so they convert.
  findEdit_->ChangeValue(ToWxShown(c.findText));
  replaceEdit_->ChangeValue(ToWxShown(c.replaceText));
  scope_[0]->SetValue(c.scopeTableLists != 0);
  scope_[1]->SetValue(c.scopeTableDefs != 0);
  scope_[2]->SetValue(c.scopeCodeTables != 0);
  scope_[3]->SetValue(c.scopeHistoryLists != 0);
  if (c.includeRemarks) {
    includeRemarks_->SetValue(true);
  } else {
    excludeRemarks_->SetValue(true);
  }
  matchList_->SetSelection(c.matchMode);
}

bool CZDlgSearch::GetControls(CZSearchControls& c) {
  if (!TryFromWx(findEdit_->GetValue(), c.findText) || !TryFromWx(replaceEdit_->GetValue(), c.replaceText)) {
    Prompts().Message(kUnconvertibleInputMessage);
    return false;
  }
  c.matchMode = matchList_->GetSelection() == wxNOT_FOUND ? 0 : matchList_->GetSelection();
  c.scopeTableLists = scope_[0]->GetValue() ? 1 : 0;
  c.scopeTableDefs = scope_[1]->GetValue() ? 1 : 0;
  c.scopeCodeTables = scope_[2]->GetValue() ? 1 : 0;
  c.scopeHistoryLists = scope_[3]->GetValue() ? 1 : 0;
  c.includeRemarks = includeRemarks_->GetValue() ? 1 : 0;
  return true;
}

void CZDlgSearch::Reactivate() {
  Raise();
  SetFocus();
}

void CZDlgSearch::OnNext(wxCommandEvent&) {
  CZSearchControls c;
  if (GetControls(c)) logic_.OnNext(c);
  if (!IsBeingDeleted()) Reactivate();
}

void CZDlgSearch::OnReplace(wxCommandEvent&) {
  CZSearchControls c;
  if (GetControls(c)) logic_.OnReplace(c);
  if (!IsBeingDeleted()) Reactivate();
}

void CZDlgSearch::OnReplaceAll(wxCommandEvent&) {
  CZSearchControls c;
  if (GetControls(c)) logic_.OnReplaceAll(c);
  if (!IsBeingDeleted()) Reactivate();
}

void CZDlgSearch::OnCloseButton(wxCommandEvent&) { logic_.OnCloseButton(); }

void CZDlgSearch::OnReplaceMode(wxCommandEvent&) {
  logic_.ToggleReplaceMode();
  UpdateControls();
}

void CZDlgSearch::OnScope(wxCommandEvent&) {
  logic_.ToggleDetails();
  UpdateControls();
}

void CZDlgSearch::OnClose(wxCloseEvent& event) {
  // Closed by the application already: it takes the window down itself.
  if (logic_.OnCloseBox()) {
    if (!IsBeingDeleted()) Destroy();
    return;
  }
  (void)event;
}
