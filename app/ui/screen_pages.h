// The registry of node screens by node kind. A screen registers, once at
// program start (or in a test's set-up), how its document is made for a
// node and how one window of it is made on the notebook of screens. The
// main window opens a node's screen through it; a kind without an entry
// gets the plain document and the name-only page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/display_documents.h"

class CZScreenHost;
class CZScreenWindow;

struct ScreenPageMaker {
  // The node's document bound to its model; null refuses the screen, with
  // the message in *refusal when one should be shown. Empty: the plain
  // documents of MakeScreenDocument.
  std::function<std::unique_ptr<CZDspDocument>(CZVRKNode* node, const ScreenModels& models, std::string* refusal)>
      document;
  // One window of the document, added to the host's book as its front
  // page (the window calls CZScreenWindow::AddToBook). Called for the first
  // window and for every further one ("新しいウィンドウを開く").
  std::function<CZScreenWindow*(CZScreenHost& host, std::shared_ptr<CZDspDocument> doc)> window;
};

// Replaces any earlier entry of the kind.
void RegisterScreenPage(int nodeKind, ScreenPageMaker maker);
// Removes the entry (tests).
void UnregisterScreenPage(int nodeKind);
// The entry of the kind, or null.
const ScreenPageMaker* FindScreenPage(int nodeKind);
