// One window of a node screen on the notebook of screens. The base page
// shows the node's name, read again on every hint; the screens of the
// node kinds that have one derive from it (screen_pages.h makes them by
// node kind). The windows of one screen share its document: the document
// goes with the last of them, and a document that closes (its node went
// away, the project closed) takes all of its windows with it.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "app/display_documents.h"
#include "app/shell_services.h"

class wxBookCtrlBase;
class wxStaticText;

class NodeScreenPage : public wxPanel, public CZDspView {
 public:
  // Adds itself to the book as the front page. showName: the page shows
  // the node's name (a derived screen passes false and fills itself).
  NodeScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc, bool showName = true);
  ~NodeScreenPage() override;

  // The main window asks the front screen first: true when the screen
  // knows the command (state then holds its enabled and checked state),
  // false to leave it to the window.
  virtual bool QueryScreenCommand(int /*id*/, CommandState& /*state*/) { return false; }
  // Runs a command the screen knows; true when it took it.
  virtual bool RunScreenCommand(int /*id*/) { return false; }
  // The page became the front screen (its ribbon category).
  virtual void OnActivated() {}
  wxBookCtrlBase* Book() const { return book_; }
  // Makes this page the notebook's selected page.
  void SelectInBook();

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
