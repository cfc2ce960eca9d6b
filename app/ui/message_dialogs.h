// The two small message dialogs: a long text in a scrollable read-only box,
// and the question whether to go on after a database error.
#pragma once

#include <wx/dialog.h>

#include <string>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CZDlgMssageBox : public wxDialog {
 public:
  explicit CZDlgMssageBox(wxWindow* parent);
  void SetText(const std::string& text) { text_ = text; }
  // Stores the text and shows the dialog modally.
  void ShowText(const std::string& text);
  int ShowModal() override;
  wxTextCtrl* GetTextBox() const { return box_; }

 private:
  std::string text_;
  wxTextCtrl* box_ = nullptr;
};

class CZDlgInsMsg : public wxDialog {
 public:
  explicit CZDlgInsMsg(wxWindow* parent);
  // 1 the message, 2 the error-code text, 3 the error-content text; any
  // other number changes nothing.
  void SetText(int which, const std::string& text);
  void SetErrorCode(const std::string& code);
  void SetErrorNumber(long number);
  void SetErrorContent(const std::string& content);
  // Shows the three texts; wxID_OK for "続行", wxID_CANCEL for "中断".
  int ShowModal() override;
  // After "続行": 0 when the do-not-ask box was ticked, else 1.
  int GetAskAgain() const { return askAgain_; }

  const std::string& GetMessageText() const { return message_; }
  const std::string& GetErrorCodeText() const { return errorCode_; }
  const std::string& GetErrorContentText() const { return errorContent_; }
  wxCheckBox* GetCheckBox() const { return check_; }

 private:
  void OnContinue(wxCommandEvent& event);

  std::string message_;
  std::string errorCode_;
  std::string errorContent_;
  int askAgain_ = 1;
  wxStaticText* messageLabel_ = nullptr;
  wxStaticText* codeLabel_ = nullptr;
  wxStaticText* contentLabel_ = nullptr;
  wxCheckBox* check_ = nullptr;
};
