// The table-name dialog: physical name, logical name and remarks of one
// table definition.
#pragma once

#include <wx/dialog.h>

class TableNamingTarget;
class wxButton;
class wxTextCtrl;

class CZDlgSetTblName : public wxDialog {
 public:
  // cancelAllowed enables the cancel button (and the Escape key);
  // openEditor 1 shows the "OK && 入力画面" button.
  CZDlgSetTblName(wxWindow* parent, TableNamingTarget* target, int cancelAllowed, int openEditor);

  // After the dialog closed: 1 when the user chose the editor button.
  int GetOpenEditor() const { return openEditor_; }

  wxTextCtrl* GetPhysicalEdit() const { return physical_; }
  wxTextCtrl* GetLogicalEdit() const { return logical_; }
  wxTextCtrl* GetRemarksEdit() const { return remarks_; }

  // The command ids of the controls, as the resource numbered them.
  enum { kPhysicalId = 1017, kLogicalId = 1018, kRemarksId = 1019, kEditorButtonId = 1016 };

 private:
  void OnAccept(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);

  TableNamingTarget* target_;
  int cancelAllowed_;
  int openEditor_;
  wxTextCtrl* physical_ = nullptr;
  wxTextCtrl* logical_ = nullptr;
  wxTextCtrl* remarks_ = nullptr;
};

// Runs the dialog for the table (none: openEditor 0, result 0); openEditor
// in: show the editor button, out: the user chose it. Result 1.
int RunTableNameDialog(wxWindow* parent, TableNamingTarget* target, int cancelAllowed, int& openEditor);
