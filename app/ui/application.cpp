#include "app/ui/application.h"

#include <wx/frame.h>

#include <string>

#include "platform/cp932.h"

namespace {

wxString FromCp932(const std::string& text) {
  std::string utf8;
  if (!cp932::ToUtf8(text, utf8)) return wxString("?");
  return wxString::FromUTF8(utf8.c_str());
}

}  // namespace

bool OrvaneApp::OnInit() {
  std::string title = "Orvane";
  if (argc > 1) {
    std::string project;
    if (cp932::FromUtf8(std::string(argv[1].utf8_str()), project)) title += " - " + project;
  }
  auto* frame = new wxFrame(nullptr, wxID_ANY, FromCp932(title), wxDefaultPosition, wxSize(1024, 720));
  frame->Show();
  return true;
}
