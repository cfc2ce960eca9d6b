#include "app/ui/node_screen_page.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/wx_text.h"
#include "model/project_nodes.h"

NodeScreenPage::NodeScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc)
    : wxPanel(book), book_(book), doc_(std::move(doc)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  label_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  sizer->Add(label_, 0, wxALL, 12);
  SetSizer(sizer);
  book_->AddPage(this, wxEmptyString, true);
  doc_->AddView(this);
  // A document that closes removes every one of its windows; the last one
  // takes the document along. Only the pointer's value is used after that.
  wxBookCtrlBase* pages = book_;
  const CZDspDocument* key = doc_.get();
  doc_->SetCloser([pages, key]() {
    for (NodeScreenPage* page : PagesOf(pages, key)) {
      int index = pages->FindPage(page);
      if (index != wxNOT_FOUND) pages->DeletePage(static_cast<size_t>(index));
    }
  });
}

NodeScreenPage::~NodeScreenPage() { doc_->RemoveView(this); }

void NodeScreenPage::OnUpdate(int hint) {
  // Like every screen, it shows its model afresh on every hint.
  if (CZVRKNode* node = doc_->GetNode()) label_->SetLabel(ToWxShown(node->GetName()));
  // Bring an open screen to the front.
  if (hint == 2) {
    int index = book_->FindPage(this);
    if (index != wxNOT_FOUND) book_->SetSelection(static_cast<size_t>(index));
  }
}

void NodeScreenPage::OnTitleChanged() {
  wxString text = ToWxShown(doc_->GetViewTitle(this));
  int index = book_->FindPage(this);
  if (index != wxNOT_FOUND) book_->SetPageText(static_cast<size_t>(index), text);
}

std::vector<NodeScreenPage*> NodeScreenPage::PagesOf(wxBookCtrlBase* book, const CZDspDocument* doc) {
  std::vector<NodeScreenPage*> out;
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    auto* page = dynamic_cast<NodeScreenPage*>(book->GetPage(i));
    if (page && page->Document() == doc) out.push_back(page);
  }
  return out;
}

wxString NodeScreenPage::GetShownText() const { return label_->GetLabel(); }
