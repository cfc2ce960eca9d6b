// The texts of a tree's items in the order a person reads them (each item
// before its children).
#pragma once

#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/wx_text.h"

inline std::vector<std::string> TreeTexts(wxTreeCtrl* tree) {
  std::vector<std::string> out;
  std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId parent) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie)) {
      std::string text;
      if (TryFromWx(tree->GetItemText(c), text)) out.push_back(text);
      walk(c);
    }
  };
  if (tree->GetRootItem().IsOk()) walk(tree->GetRootItem());
  return out;
}
