// The application object of the program orvane.
#pragma once

#include <wx/app.h>

class OrvaneApp : public wxApp {
 public:
  bool OnInit() override;
};

wxDECLARE_APP(OrvaneApp);
