/*
 * Two modal dialogs that carry text between their boxes and a record. The project dialog fills its
 * boxes from a form the holder prepares; on OK it puts the entries into a fresh form and closes
 * only when the holder has stored it. The connection dialog reads and writes its record directly
 * and notes whether a value changed. Both collect text through one helper, which stops OK at the
 * first box that cannot be converted.
 */
#include "app/ui/system_info_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "app/system_info.h"
#include "app/ui/dialog_keys.h"
#include "app/ui/wx_text.h"
#include "history/db_connection_block.h"
#include "platform/prompts.h"

namespace {

// Fills the next two cells of the two-column grid with a label and its box, and returns the box so
// that the caller can disable or remember it. The parent window owns both controls.
wxTextCtrl* AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id, const std::string& value,
                   long style = 0) {
  grid->Add(new wxStaticText(parent, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, id, ToWx(value), wxDefaultPosition, wxSize(300, -1), style);
  grid->Add(edit, 1, wxEXPAND);
  return edit;
}

// Reads a box; false (after the message) when it holds a character the
// project's code page has not.
bool Read(wxTextCtrl* edit, std::string& out) {
  if (TryFromWx(edit->GetValue(), out)) return true;
  Prompts().Message(kUnconvertibleInputMessage);
  edit->SetFocus();
  return false;
}

}  // namespace

CZSysInputDialog::CZSysInputDialog(wxWindow* parent, CZDlgSysInput& holder)
    : wxDialog(parent, wxID_ANY, ToWx("設計書情報")), holder_(holder) {
  // This form only fills the boxes and sets which are enabled; OnOk asks the holder for a new one.
  CZDlgSysInput::Form f = holder_.BeginEdit();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx("システム情報を入力してください。")), 0, wxALL, 10);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  AddRow(this, grid, "略称 [ファイル名] ：", kShortNameId, f.shortName)->Enable(f.shortNameEnabled);
  AddRow(this, grid, "システムタイトル ：", kTitleId, f.title)->Enable(f.identityEnabled);
  AddRow(this, grid, "サブ名称 ：", kSubNameId, f.subName)->Enable(f.identityEnabled);
  AddRow(this, grid, "作成者 ：", kAuthorId, f.author)->Enable(f.identityEnabled);
  AddRow(this, grid, "バージョン ：", kVersionId, f.version)->Enable(f.versionEnabled);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("保存先フォルダ ：")), 0, wxALIGN_CENTER_VERTICAL);
  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  auto* folder = new wxTextCtrl(this, kFolderId, ToWx(f.folder), wxDefaultPosition, wxSize(260, -1));
  folder->Enable(f.folderEnabled);
  folderRow->Add(folder, 1, wxEXPAND | wxRIGHT, 4);
  auto* browse = new wxButton(this, kFolderButtonId, "...", wxDefaultPosition, wxSize(36, -1));
  browse->Enable(f.folderEnabled);
  folderRow->Add(browse);
  grid->Add(folderRow, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("作成対象DB ：")), 0, wxALIGN_CENTER_VERTICAL);
  kind_ = new wxChoice(this, kKindId);
  for (const char* text : CZDlgSysInput::kKindTexts) kind_->Append(ToWx(text));
  // An index outside 0 to 2, such as 3, leaves the list without a selection, which GetSelection
  // then reports as wxNOT_FOUND (-1).
  if (f.kindIndex >= 0 && f.kindIndex < 3) kind_->SetSelection(f.kindIndex);
  kind_->Enable(f.kindEnabled);
  grid->Add(kind_, 0);
  sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(sizer);
  AcceptOnEnter(this, ok);
  Bind(wxEVT_BUTTON, &CZSysInputDialog::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CZSysInputDialog::OnChooseFolder, this, kFolderButtonId);
  if (holder_.GetMode() != CZDlgSysInput::kModeNewVersion) Edit(kShortNameId)->SetFocus();
}

// Gives null for an unknown id and also for kKindId and kFolderButtonId, whose controls are not
// text boxes.
wxTextCtrl* CZSysInputDialog::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

void CZSysInputDialog::OnChooseFolder(wxCommandEvent&) {
  std::string folder;
  // Text that cannot be converted starts the choice from an empty path, without the message that
  // OK would show.
  if (!TryFromWx(Edit(kFolderId)->GetValue(), folder)) folder.clear();
  // The box keeps its text unless the prompt returns true.
  if (Prompts().ChooseFolder("保存先フォルダ", folder)) Edit(kFolderId)->SetValue(ToWx(folder));
}

void CZSysInputDialog::OnOk(wxCommandEvent&) {
  // Starting from the holder's form keeps its own values in the fields that are not read from a
  // control below, such as the enabled flags.
  CZDlgSysInput::Form f = holder_.BeginEdit();
  // The chain stops at the first box that fails, so one message appears and the focus goes to that
  // box. Disabled boxes are read too.
  if (!Read(Edit(kShortNameId), f.shortName) || !Read(Edit(kTitleId), f.title) ||
      !Read(Edit(kSubNameId), f.subName) || !Read(Edit(kAuthorId), f.author) ||
      !Read(Edit(kVersionId), f.version) || !Read(Edit(kFolderId), f.folder)) {
    return;
  }
  // Is -1 when nothing is selected; the value goes to the holder's check as it is.
  f.kindIndex = kind_->GetSelection();
  int focus = 0;
  if (holder_.CheckAndStore(f, &focus) == CZDlgSysInput::CheckResult::kStored) {
    EndModal(wxID_OK);
    return;
  }
  // Reached when the form was not stored: the dialog stays open with its entries. 0 means no box
  // to go to, and an id that is not a text box, such as 1012 for the kind list, leaves the focus
  // alone.
  if (focus != 0 && Edit(focus)) Edit(focus)->SetFocus();
}

int RunSysInputDialog(wxWindow* parent, CZDlgSysInput& holder) {
  CZSysInputDialog dlg(parent, holder);
  // The entries need no way back from here, as a result of 1 means the holder has already stored
  // them.
  return dlg.ShowModal() == wxID_OK ? 1 : 0;
}

// A null record gives three empty boxes; OK then still closes the dialog but stores nothing, and
// Changed() stays false.
CZDlgDBInfo::CZDlgDBInfo(wxWindow* parent, CZDBConnectionInfo* info)
    : wxDialog(parent, wxID_ANY, ToWx("DB接続先設定")), info_(info) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  host_ = AddRow(this, grid, "ホスト文字列", 1000, info_ ? info_->GetHostString() : std::string());
  user_ = AddRow(this, grid, "ユーザ", 1001, info_ ? info_->GetUser() : std::string());
  // The password is masked while typed and shown.
  password_ = AddRow(this, grid, "パスワード", 1002, info_ ? info_->GetPassword() : std::string(), wxTE_PASSWORD);
  sizer->Add(grid, 0, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  AcceptOnEnter(this, ok);
  Bind(wxEVT_BUTTON, &CZDlgDBInfo::OnOk, this, wxID_OK);
  host_->SetFocus();
}

void CZDlgDBInfo::OnOk(wxCommandEvent&) {
  std::string host, user, password;
  // Reading all three into locals first leaves the record untouched when one of them cannot be
  // converted.
  if (!Read(host_, host) || !Read(user_, user) || !Read(password_, password)) return;
  if (info_) {
    // Must come before the setters, which overwrite the old values. Only the final text counts: a
    // user name altered and then typed back as it was is no change.
    changed_ = host != info_->GetHostString() || user != info_->GetUser() || password != info_->GetPassword();
    info_->SetHostString(host);
    info_->SetUser(user);
    info_->SetPassword(password);
  }
  EndModal(wxID_OK);
}
