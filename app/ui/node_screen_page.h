// One window of a node screen on the notebook of screens. Until the
// editors exist it shows the node's name, read again on every hint. The
// windows of one screen share its document: the document goes with the
// last of them, and a document that closes (its node went away, the
// project closed) takes all of its windows with it.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "app/display_documents.h"

class wxBookCtrlBase;
class wxStaticText;

class NodeScreenPage : public wxPanel, public CZDspView {
 public:
  // Adds itself to the book as the front page.
  NodeScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc);
  ~NodeScreenPage() override;

  CZDspDocument* Document() const { return doc_.get(); }
  const std::shared_ptr<CZDspDocument>& SharedDocument() const { return doc_; }
  // What the page shows (the node's name as of the last hint).
  wxString GetShownText() const;

  // CZDspView
  void OnUpdate(int hint) override;
  void OnTitleChanged() override;

  // Every page of the book that shows the document.
  static std::vector<NodeScreenPage*> PagesOf(wxBookCtrlBase* book, const CZDspDocument* doc);

 private:
  wxBookCtrlBase* book_;
  std::shared_ptr<CZDspDocument> doc_;
  wxStaticText* label_ = nullptr;
};
