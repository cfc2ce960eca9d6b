// The about box: the program's name and version, and OK.
#pragma once

#include <wx/dialog.h>

#include <string>

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);
  // The version line it shows (CP932).
  static std::string VersionText();
};
