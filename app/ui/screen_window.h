// What every window of a node screen shares, whatever the toolkit class it
// derives from: it shows one document (shared by all windows of the screen),
// sits as a page of the notebook of screens, answers the main window's
// questions about the commands it owns and runs them. A screen class
// derives from its wx window class first and from CZScreenWindow second,
// and calls AddToBook() once its own children are built.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "app/display_documents.h"
#include "app/shell_services.h"

class wxBookCtrlBase;
class wxWindow;

class CZScreenWindow : public CZDspView {
 public:
  // self: the window this object is a part of.
  CZScreenWindow(wxWindow* self, wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc);
  ~CZScreenWindow() override;
  CZScreenWindow(const CZScreenWindow&) = delete;
  CZScreenWindow& operator=(const CZScreenWindow&) = delete;

  CZDspDocument* Document() const { return doc_.get(); }
  const std::shared_ptr<CZDspDocument>& SharedDocument() const { return doc_; }
  wxWindow* GetScreenWindow() const { return self_; }
  wxBookCtrlBase* GetBook() const { return book_; }

  // The front screen's part of command routing. A screen that owns the
  // command sets its state and returns true; the frame then neither looks
  // the command up in its own table nor runs its own handler for it.
  virtual bool QueryScreenCommand(int id, CommandState& state) {
    (void)id;
    (void)state;
    return false;
  }
  // Runs an owned command (the frame asks QueryScreenCommand first and
  // only sends enabled ones); true when handled.
  virtual bool OnScreenCommand(int id) {
    (void)id;
    return false;
  }

  // Ctrl+C (paste false) or Ctrl+V (true) pressed while the focus is on
  // the notebook's tab strip with this screen in front: the screen copies or
  // pastes as that key does inside it, and takes the focus. False when it
  // has no clipboard of its own.
  virtual bool OnTabClipboardKey(bool paste) {
    (void)paste;
    return false;
  }

  // CZDspView: hint 2 brings the window to the front of the book; a screen
  // that overrides OnUpdate calls this one too.
  void OnUpdate(int hint) override;
  // The tab text follows the document's title.
  void OnTitleChanged() override;

  // Makes this window the book's page of the given index the front one.
  void BringToFront();

  // Every window of the book that shows the document.
  static std::vector<CZScreenWindow*> WindowsOf(wxBookCtrlBase* book, const CZDspDocument* doc);
  // The screen window that is the page (null for any other window).
  static CZScreenWindow* FromPage(wxWindow* page);

 protected:
  // Adds the window to the book as the front page and to the document's
  // views; the document's closer then removes every window of it.
  void AddToBook();

 private:
  wxWindow* self_;
  wxBookCtrlBase* book_;
  std::shared_ptr<CZDspDocument> doc_;
};
