/*
 * A modal dialog for the names and remarks of one table. Accepting converts the three boxes, has
 * the names decided, puts any question to the user and only then writes to the target. openEditor_
 * comes in as the switch for the second accept button and goes out as the user's choice, so the
 * handlers set it again before they end the dialog. Where cancelling is not allowed, the button,
 * the Escape key and the window's close are each blocked on their own.
 */
#include "app/ui/table_name_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "app/table_naming.h"
#include "app/ui/dialog_keys.h"
#include "app/ui/wx_text.h"
#include "platform/prompts.h"

CZDlgSetTblName::CZDlgSetTblName(wxWindow* parent, TableNamingTarget* target, int cancelAllowed, int openEditor)
    : wxDialog(parent, wxID_ANY, ToWx("テーブル名入力")),
      target_(target),
      cancelAllowed_(cancelAllowed),
      openEditor_(openEditor) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx("テーブルの物理名と論理名（名称）を入力してください")), 0,
             wxALL, 10);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  // Takes the member pointer by reference, so the new box is kept where OnAccept reads it.
  auto addRow = [&](const char* label, int id, wxTextCtrl*& edit, const std::string& value) {
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    edit = new wxTextCtrl(this, id, ToWx(value), wxDefaultPosition, wxSize(320, -1));
    grid->Add(edit, 1, wxEXPAND);
  };
  addRow("物理名　：", kPhysicalId, physical_, target_ ? target_->GetPhysicalName() : std::string());
  addRow("論理名　：", kLogicalId, logical_, target_ ? target_->GetLogicalName() : std::string());
  addRow("備考　：", kRemarksId, remarks_, target_ ? target_->GetRemarks() : std::string());
  sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  buttons->Add(ok, 0, wxRIGHT, 8);
  // The doubled ampersand shows as one; a single one would mark an access key.
  auto* editor = new wxButton(this, kEditorButtonId, ToWx("OK && 入力画面"));
  buttons->Add(editor, 0, wxRIGHT, 8);
  // Hidden before the sizer is fitted, so that it takes no room in the button row.
  editor->Show(openEditor_ == 1);
  auto* cancel = new wxButton(this, wxID_CANCEL, ToWx("キャンセル"));
  cancel->Enable(cancelAllowed_ == 1);
  buttons->Add(cancel);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(sizer);
  AcceptOnEnter(this, ok);
  // By default the Escape key is mapped to the cancel button.
  if (cancelAllowed_ != 1) SetEscapeId(wxID_NONE);

  Bind(wxEVT_BUTTON, &CZDlgSetTblName::OnAccept, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CZDlgSetTblName::OnAccept, this, kEditorButtonId);
  Bind(wxEVT_BUTTON, &CZDlgSetTblName::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &CZDlgSetTblName::OnClose, this);
}

void CZDlgSetTblName::OnAccept(wxCommandEvent& event) {
  std::string physical, logical, remarks;
  // Nothing reaches the target until all three have been converted.
  if (!TryFromWx(physical_->GetValue(), physical) || !TryFromWx(logical_->GetValue(), logical) ||
      !TryFromWx(remarks_->GetValue(), remarks)) {
    Prompts().Message(kUnconvertibleInputMessage);
    return;
  }
  if (target_ != nullptr) {
    TableNameDecision d = DecideTableNames(*target_, physical, logical);
    // An empty question means there is nothing to confirm, and the names are applied without a
    // prompt.
    if (!d.question.empty() &&
        Prompts().Message(d.question, PromptButtons::kYesNo) != PromptAnswer::kYes) {
      return;  // the dialog stays open with its entries
    }
    // The names come from the decision, not straight from the boxes; the remarks are passed on as
    // typed.
    target_->ApplyNames(d.physical, d.logical, remarks);
  }
  // Both accept buttons end here with wxID_OK, so only the event's id tells them apart.
  openEditor_ = event.GetId() == kEditorButtonId ? 1 : 0;
  EndModal(wxID_OK);
}

void CZDlgSetTblName::OnCancel(wxCommandEvent&) {
  if (cancelAllowed_ != 1) return;
  openEditor_ = 0;
  EndModal(wxID_CANCEL);
}

void CZDlgSetTblName::OnClose(wxCloseEvent& event) {
  // A close that cannot be vetoed goes through as a cancel even where cancelling is not allowed.
  if (cancelAllowed_ != 1 && event.CanVeto()) {
    event.Veto();
    return;
  }
  openEditor_ = 0;
  EndModal(wxID_CANCEL);
}

int RunTableNameDialog(wxWindow* parent, TableNamingTarget* target, int cancelAllowed, int& openEditor) {
  if (target == nullptr) {
    openEditor = 0;
    return 0;
  }
  CZDlgSetTblName dlg(parent, target, cancelAllowed, openEditor);
  // The modal result is not used: a cancelled dialog also makes this function return 1, with
  // openEditor 0.
  dlg.ShowModal();
  openEditor = dlg.GetOpenEditor();
  return 1;
}
