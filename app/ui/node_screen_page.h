// The name-only window of a node screen that has no editor of its own: it
// shows the node's name, read again on every hint.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "app/ui/screen_window.h"

class wxStaticText;

class NodeScreenPage : public wxPanel, public CZScreenWindow {
 public:
  // Adds itself to the book as the front page.
  NodeScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc);

  // What the page shows (the node's name as of the last hint).
  wxString GetShownText() const;

  // CZDspView
  void OnUpdate(int hint) override;

  // Every name-only page of the book that shows the document.
  static std::vector<NodeScreenPage*> PagesOf(wxBookCtrlBase* book, const CZDspDocument* doc);

 private:
  wxStaticText* label_ = nullptr;
};
