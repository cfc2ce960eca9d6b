/*
 * Builds the about box and the property sheet from stock wxWidgets parts and returns each one laid
 * out but not yet shown. The two functions share no state. The caller owns the dialog it gets and
 * must delete it; the child controls belong to the dialog and go with it.
 */
#include "grid/control/wx/control_dialogs.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/bookctrl.h>
#include <utility>

#include <wx/artprov.h>
#include <wx/statbmp.h>

#include "grid/wx/wx_fonts.h"

namespace lattix4wx {

using gridwx::Text;

wxDialog* MakeAboutDialog(wxWindow* parent) {
  auto* dlg = new wxDialog(parent, wxID_ANY, Text("Lattix4 のバージョン情報"));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(dlg, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
           wxALL, 10);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(dlg, wxID_ANY, Text("Lattix4 グリッド コントロール バージョン 1.0")), 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(dlg, wxID_ANY, Text("Orvane の一覧・入力画面のためのグリッド")), 0);
  row->Add(texts, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
  top->Add(row, 1, wxEXPAND);
  top->Add(dlg->CreateButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 10);
  // Hands the sizers to the dialog and fixes its size from their contents, so it has to follow the
  // last Add.
  dlg->SetSizerAndFit(top);
  return dlg;
}

wxDialog* MakePropertySheet(wxWindow* parent) {
  auto* sheet = new wxPropertySheetDialog(parent, wxID_ANY, Text("Lattix4 Control のプロパティ"));
  sheet->CreateButtons(wxOK | wxCANCEL | wxAPPLY);
  // The buttons speak the program's language whatever the locale.
  const std::pair<wxWindowID, const char*> labels[] = {{wxID_CANCEL, "キャンセル"}, {wxID_APPLY, "適用(&A)"}};
  // The buttons must exist before this loop, since they are looked up by id; one that is not found
  // is skipped.
  for (const auto& [id, label] : labels)
    if (wxWindow* b = sheet->FindWindow(id)) b->SetLabel(Text(label));
  // The general page carries no control bound to a property.
  auto* page = new wxPanel(sheet->GetBookCtrl());
  // The page has no children to give it a size, so this minimum is what the layout works from.
  page->SetMinSize(wxSize(320, 180));
  sheet->GetBookCtrl()->AddPage(page, Text("全般"), true);
  // Sizes the sheet around its pages and buttons, hence after AddPage.
  sheet->LayoutDialog();
  return sheet;
}

}  // namespace lattix4wx
