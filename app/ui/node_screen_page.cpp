/*
 * A panel with a single label, filled from the document's node in OnUpdate, that joins the
 * notebook at the end of its own construction.
 */
#include "app/ui/node_screen_page.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/wx_text.h"
#include "model/project_nodes.h"

NodeScreenPage::NodeScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc)
    : wxPanel(book), CZScreenWindow(this, book, std::move(doc)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  label_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  sizer->Add(label_, 0, wxALL, 12);
  SetSizer(sizer);
  AddToBook();
}

// Without a node the label keeps its last text; the base class is given the hint either way.
void NodeScreenPage::OnUpdate(int hint) {
  // Like every screen, it shows its model afresh on every hint.
  if (CZVRKNode* node = Document()->GetNode()) label_->SetLabel(ToWxShown(node->GetName()));
  CZScreenWindow::OnUpdate(hint);
}

// The cast leaves out the document's windows of other classes; the rest stay in the order
// WindowsOf gave them.
std::vector<NodeScreenPage*> NodeScreenPage::PagesOf(wxBookCtrlBase* book, const CZDspDocument* doc) {
  std::vector<NodeScreenPage*> out;
  for (CZScreenWindow* window : WindowsOf(book, doc)) {
    if (auto* page = dynamic_cast<NodeScreenPage*>(window)) out.push_back(page);
  }
  return out;
}

wxString NodeScreenPage::GetShownText() const { return label_->GetLabel(); }
