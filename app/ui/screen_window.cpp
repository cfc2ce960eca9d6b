/*
 * Ties a window to a shared document and to its page in the book. AddToBook makes the page, joins
 * the document's views and hands the document a closer that deletes the pages of its windows; the
 * destructor leaves the views again. Page indexes are looked up at each use, since they shift as
 * pages come and go.
 */
#include "app/ui/screen_window.h"

#include <wx/bookctrl.h>

#include "app/ui/wx_text.h"

CZScreenWindow::CZScreenWindow(wxWindow* self, wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc)
    : self_(self), book_(book), doc_(std::move(doc)) {}

// Runs before doc_ is released, so the document still exists here even for its last window.
CZScreenWindow::~CZScreenWindow() { doc_->RemoveView(this); }

void CZScreenWindow::AddToBook() {
  book_->AddPage(self_, wxEmptyString, true);
  doc_->AddView(this);
  // A document that closes removes every one of its windows; the last one
  // takes the document along. Only the pointer's value is used after that.
  wxBookCtrlBase* pages = book_;
  const CZDspDocument* key = doc_.get();
  doc_->SetCloser([pages, key]() {
    // WindowsOf returns a finished list, so deleting pages does not disturb this loop.
    for (CZScreenWindow* window : WindowsOf(pages, key)) {
      int index = pages->FindPage(window->GetScreenWindow());
      if (index != wxNOT_FOUND) pages->DeletePage(static_cast<size_t>(index));
    }
  });
}

void CZScreenWindow::OnUpdate(int hint) {
  if (hint == 2) BringToFront();
}

void CZScreenWindow::BringToFront() {
  int index = book_->FindPage(self_);
  if (index != wxNOT_FOUND) book_->SetSelection(static_cast<size_t>(index));
}

void CZScreenWindow::OnTitleChanged() {
  wxString text = ToWxShown(doc_->GetViewTitle(this));
  int index = book_->FindPage(self_);
  if (index != wxNOT_FOUND) book_->SetPageText(static_cast<size_t>(index), text);
}

// A cast across the two separate bases of a screen class, resolved at run time.
CZScreenWindow* CZScreenWindow::FromPage(wxWindow* page) { return dynamic_cast<CZScreenWindow*>(page); }

std::vector<CZScreenWindow*> CZScreenWindow::WindowsOf(wxBookCtrlBase* book, const CZDspDocument* doc) {
  std::vector<CZScreenWindow*> out;
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    CZScreenWindow* window = FromPage(book->GetPage(i));
    if (window && window->Document() == doc) out.push_back(window);
  }
  return out;
}
