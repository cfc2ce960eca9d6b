/*
 * Keeps a map from node kind to page maker, built on first use so that registration during static
 * initialisation finds it ready.
 */
#include "app/ui/screen_pages.h"

#include <map>

namespace {
std::map<int, ScreenPageMaker>& Registry() {
  static std::map<int, ScreenPageMaker> makers;
  return makers;
}
}  // namespace

void RegisterScreenPage(int nodeKind, ScreenPageMaker maker) { Registry()[nodeKind] = std::move(maker); }

void UnregisterScreenPage(int nodeKind) { Registry().erase(nodeKind); }

const ScreenPageMaker* FindScreenPage(int nodeKind) {
  auto it = Registry().find(nodeKind);
  // Points into the map: valid until the kind is unregistered.
  return it == Registry().end() ? nullptr : &it->second;
}
