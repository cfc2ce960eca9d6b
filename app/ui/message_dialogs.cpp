/*
 * Two modal dialogs that keep their texts as strings and hand them to the controls only when
 * shown. The setters may therefore be called in any order before ShowModal, and a text set while a
 * dialog is open appears at its next showing. The first puts one long text in a scrolling box that
 * keeps each line unwrapped. The second shows three lines about an error and, when left through
 * its OK button, records whether to ask again.
 */
#include "app/ui/message_dialogs.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialog_keys.h"
#include "app/ui/wx_text.h"
#include "platform/cp932.h"

CZDlgMssageBox::CZDlgMssageBox(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("メッセージ"), wxDefaultPosition, wxSize(520, 380),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  box_ = new wxTextCtrl(this, 1087, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
  sizer->Add(box_, 1, wxEXPAND | wxALL, 8);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  sizer->Add(ok, 0, wxALIGN_CENTER | wxBOTTOM, 8);
  SetSizer(sizer);
  // The box is only read: Enter closes the report wherever the focus is,
  // and the focus starts on OK.
  AcceptOnEnter(this, ok);
  ok->SetFocus();
}

void CZDlgMssageBox::ShowText(const std::string& text) {
  SetText(text);
  ShowModal();
}

int CZDlgMssageBox::ShowModal() {
  // CR LF and lone LF both end a line in the box.
  box_->SetValue(ToWx(cp932::ReplaceAll(text_, "\r\n", "\n")));
  // The caret goes to the start so that a long report opens at its first line.
  box_->SetInsertionPoint(0);
  return wxDialog::ShowModal();
}

CZDlgInsMsg::CZDlgInsMsg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("警告 メッセージ")),
      message_("エラーが発生しました継続しますか？"),
      errorCode_(cp932::Format("エラーコード：%s", "(不明)")),
      errorContent_(cp932::Format("エラー内容：%s", "(不明)")) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX)), 0,
           wxALL, 10);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  messageLabel_ = new wxStaticText(this, 1002, wxEmptyString);
  codeLabel_ = new wxStaticText(this, 1003, wxEmptyString);
  contentLabel_ = new wxStaticText(this, 1004, wxEmptyString);
  texts->Add(messageLabel_, 0, wxBOTTOM, 8);
  texts->Add(codeLabel_, 0, wxBOTTOM, 4);
  texts->Add(contentLabel_, 0, wxBOTTOM, 8);
  check_ = new wxCheckBox(this, 1001, ToWx("続行後、このメッセージは表示しない。"));
  texts->Add(check_, 0, wxBOTTOM, 8);
  top->Add(texts, 1, wxEXPAND | wxTOP | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* go = new wxButton(this, wxID_OK, ToWx("続行"));
  buttons->Add(go, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("中断")));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 1, wxEXPAND);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizer(sizer);
  Bind(wxEVT_BUTTON, &CZDlgInsMsg::OnContinue, this, wxID_OK);
  // Enter is "続行" even from the check box, where a click would only
  // tick it; the focus starts on the button.
  AcceptOnEnter(this, go);
  go->SetFocus();
}

// Replaces the whole line, its heading included: SetText(2, "5") shows just "5", while
// SetErrorCode("5") shows "エラーコード：5".
void CZDlgInsMsg::SetText(int which, const std::string& text) {
  switch (which) {
    case 1: message_ = text; break;
    case 2: errorCode_ = text; break;
    case 3: errorContent_ = text; break;
    default: break;
  }
}

void CZDlgInsMsg::SetErrorCode(const std::string& code) { errorCode_ = cp932::Format("エラーコード：%s", code.c_str()); }

void CZDlgInsMsg::SetErrorNumber(long number) { errorCode_ = cp932::Format("エラーコード：%ld", number); }

// The content is passed as an argument and not as the format, so a percent sign in it is shown as
// it stands.
void CZDlgInsMsg::SetErrorContent(const std::string& content) {
  errorContent_ = cp932::Format("エラー内容：%s", content.c_str());
}

int CZDlgInsMsg::ShowModal() {
  messageLabel_->SetLabel(ToWx(message_));
  codeLabel_->SetLabel(ToWx(errorCode_));
  contentLabel_->SetLabel(ToWx(errorContent_));
  // The labels were empty at construction, so the size that fits the texts can only be worked out
  // here, afresh at each showing.
  GetSizer()->Fit(this);
  return wxDialog::ShowModal();
}

// Bound to wxID_OK alone: after "中断" askAgain_ keeps its earlier value, 1 in a new dialog, even
// when the box is ticked.
void CZDlgInsMsg::OnContinue(wxCommandEvent& event) {
  askAgain_ = check_->GetValue() ? 0 : 1;
  event.Skip();  // the dialog closes with wxID_OK
}
