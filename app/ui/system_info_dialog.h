// The system-information dialog ("設計書情報") over the holder of the open
// project, and the connection dialog ("DB接続先設定"). The holder prepares
// the boxes for the mode and checks and stores what the user entered; the
// dialogs only show and collect.
#pragma once

#include <wx/dialog.h>

class CZDBConnectionInfo;
class CZDlgSysInput;
class wxChoice;
class wxTextCtrl;

class CZSysInputDialog : public wxDialog {
 public:
  CZSysInputDialog(wxWindow* parent, CZDlgSysInput& holder);

  enum {
    kShortNameId = 1006,
    kTitleId = 1007,
    kSubNameId = 1008,
    kAuthorId = 1009,
    kVersionId = 1010,
    kFolderId = 1011,
    kKindId = 1012,
    kFolderButtonId = 1013,
  };
  wxTextCtrl* Edit(int id) const;
  wxChoice* GetKindList() const { return kind_; }

 private:
  void OnOk(wxCommandEvent& event);
  void OnChooseFolder(wxCommandEvent& event);

  CZDlgSysInput& holder_;
  wxChoice* kind_ = nullptr;
};

// Runs the dialog in the holder's mode; 1 for OK, 0 for Cancel.
int RunSysInputDialog(wxWindow* parent, CZDlgSysInput& holder);

class CZDlgDBInfo : public wxDialog {
 public:
  CZDlgDBInfo(wxWindow* parent, CZDBConnectionInfo* info);
  wxTextCtrl* GetHostEdit() const { return host_; }
  wxTextCtrl* GetUserEdit() const { return user_; }
  wxTextCtrl* GetPasswordEdit() const { return password_; }
  // After OK: whether the record now differs from what it was.
  bool Changed() const { return changed_; }

 private:
  void OnOk(wxCommandEvent& event);

  CZDBConnectionInfo* info_;
  bool changed_ = false;
  wxTextCtrl* host_ = nullptr;
  wxTextCtrl* user_ = nullptr;
  wxTextCtrl* password_ = nullptr;
};
