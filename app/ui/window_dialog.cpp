/*
 * Shows the book's pages in a list and passes the user's choice to the caller's callbacks.
 * Reload() fills the list and pages_ side by side, so a row's number is also the index of its
 * page, and ChosenPages() uses that to turn selected rows into pages. The list is a copy of the
 * book's state and needs another Reload() after pages close.
 */
#include "app/ui/window_dialog.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/ui/wx_text.h"

CZWindowsDialog::CZWindowsDialog(wxWindow* parent, wxBookCtrlBase* screens, Actions actions)
    : wxDialog(parent, wxID_ANY, ToWx("ウィンドウ"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      screens_(screens),
      actions_(std::move(actions)) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(300, 220), 0, nullptr, wxLB_EXTENDED);
  top->Add(list_, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* activate = new wxButton(this, kActivateId, ToWx("アクティブにする(&A)"));
  buttons->Add(activate, 0, wxEXPAND | wxBOTTOM, 6);
  buttons->Add(new wxButton(this, kSaveId, ToWx("保存(&S)")), 0, wxEXPAND | wxBOTTOM, 6);
  buttons->Add(new wxButton(this, kCloseWindowsId, ToWx("ウィンドウを閉じる(&C)")), 0, wxEXPAND | wxBOTTOM, 6);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("閉じる")), 0, wxEXPAND);
  top->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);
  activate->SetDefault();

  Bind(wxEVT_BUTTON, &CZWindowsDialog::OnActivate, this, kActivateId);
  Bind(wxEVT_BUTTON, &CZWindowsDialog::OnSave, this, kSaveId);
  Bind(wxEVT_BUTTON, &CZWindowsDialog::OnCloseWindows, this, kCloseWindowsId);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  // A double click brings the screen to the front.
  list_->Bind(wxEVT_LISTBOX_DCLICK, &CZWindowsDialog::OnActivate, this);
  // UpdateButtons(), called from Reload(), finds the buttons by id, so they have to exist by now.
  Reload();
  CentreOnParent();
  list_->SetFocus();
}

void CZWindowsDialog::Reload() {
  list_->Clear();
  pages_.clear();
  for (size_t i = 0; i < screens_->GetPageCount(); ++i) {
    pages_.push_back(screens_->GetPage(i));
    list_->Append(screens_->GetPageText(i));
  }
  const int front = screens_->GetSelection();
  if (front != wxNOT_FOUND && front < static_cast<int>(pages_.size())) list_->SetSelection(front);
  // Selecting a row from code sends no wxEVT_LISTBOX, so the buttons are updated here. With no
  // pages, activating and closing are both disabled.
  UpdateButtons();
}

std::vector<wxWindow*> CZWindowsDialog::ChosenPages() const {
  wxArrayInt chosen;
  list_->GetSelections(chosen);
  std::vector<wxWindow*> out;
  for (int i : chosen) {
    if (i >= 0 && i < static_cast<int>(pages_.size())) out.push_back(pages_[static_cast<size_t>(i)]);
  }
  return out;
}

void CZWindowsDialog::UpdateButtons() {
  const size_t chosen = ChosenPages().size();
  FindWindow(kActivateId)->Enable(chosen == 1);
  FindWindow(kCloseWindowsId)->Enable(chosen > 0);
}

void CZWindowsDialog::OnActivate(wxCommandEvent&) {
  std::vector<wxWindow*> chosen = ChosenPages();
  // A double click gets here whatever the button's enabled state, so the count is checked again.
  if (chosen.size() != 1) return;
  if (actions_.activate) actions_.activate(chosen.front());
  EndModal(wxID_OK);
}

void CZWindowsDialog::OnCloseWindows(wxCommandEvent&) {
  // The pages are gathered once, as pointers, before the first close: with rows 0 and 2 chosen,
  // closing page 0 would shift the other to index 1.
  for (wxWindow* page : ChosenPages()) {
    // A page may have gone with another one of its screen.
    if (screens_->FindPage(page) != wxNOT_FOUND && actions_.close) actions_.close(page);
  }
  Reload();
}

void CZWindowsDialog::OnSave(wxCommandEvent&) {
  if (actions_.save) actions_.save();
}
