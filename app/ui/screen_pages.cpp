#include "app/ui/screen_pages.h"

#include <map>

#include "app/ui/node_screen_page.h"

namespace {
std::map<int, ScreenPageMaker>& Makers() {
  static std::map<int, ScreenPageMaker> makers;
  return makers;
}
}  // namespace

void RegisterScreenPage(int nodeKind, ScreenPageMaker maker) {
  if (maker) {
    Makers()[nodeKind] = std::move(maker);
  } else {
    Makers().erase(nodeKind);
  }
}

bool HasScreenPage(int nodeKind) { return Makers().count(nodeKind) != 0; }

NodeScreenPage* MakeScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc, CZShellServices* services) {
  CZVRKNode* node = doc ? doc->GetNode() : nullptr;
  if (node) {
    auto it = Makers().find(node->GetKind());
    if (it != Makers().end()) {
      if (NodeScreenPage* page = it->second(book, doc, services)) return page;
    }
  }
  return new NodeScreenPage(book, std::move(doc));
}
