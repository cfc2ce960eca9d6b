// The notebook pages of the node screens, made by node kind. A screen
// library registers a maker for each kind it serves before the main
// window opens a screen (the program does it at start-up); a kind without
// one gets the plain page that shows the node's name. The shell itself
// knows no screen: it only asks this registry.
#pragma once

#include <functional>
#include <memory>

class CZDspDocument;
class CZShellServices;
class NodeScreenPage;
class wxBookCtrlBase;

// Makes the page (it adds itself to the book as the front page).
using ScreenPageMaker =
    std::function<NodeScreenPage*(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc, CZShellServices* services)>;

// Registers (or replaces; null removes) the maker of one node kind.
void RegisterScreenPage(int nodeKind, ScreenPageMaker maker);
// Whether a maker is registered for the kind.
bool HasScreenPage(int nodeKind);
// A page for the document's node by its kind: the registered maker's, else
// the plain page.
NodeScreenPage* MakeScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc, CZShellServices* services);
