/*
 * Builds the about box from nested sizers: an icon beside the name and version, with the OK button
 * below. The constructor does all the work, and the controls belong to the dialog as their parent
 * window.
 */
#include "app/ui/about_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/ui/wx_text.h"

#ifndef ORV_VERSION
// Stands in only when the build defines no ORV_VERSION.
#define ORV_VERSION "0.0"
#endif

std::string CAboutDlg::VersionText() { return std::string("Orvane バージョン ") + ORV_VERSION; }

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx("Orvane のバージョン情報")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
           wxALL | wxALIGN_TOP, 12);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxStaticText(this, wxID_ANY, "Orvane");
  name->SetFont(name->GetFont().Bold().Larger());
  texts->Add(name, 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(this, wxID_ANY, ToWx(VersionText())), 0);
  row->Add(texts, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
  top->Add(row, 1, wxEXPAND);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  top->Add(ok, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);
  // Set after SetSizerAndFit, because that call sets a minimum size of its own.
  SetMinSize(wxSize(320, -1));
  Fit();
  CentreOnParent();
  ok->SetFocus();
}
