// A diagram screen's window for tests: it records what the screen asks of
// it and answers the clipboard and the dialogs from its fields.
#pragma once

#include <string>
#include <vector>

#include "er/screen/er_screen_controller.h"

// What the window would be asked; a view of a given size.
class FakeErScreenHost : public ErScreenHost {
 public:
  CZSize GetViewSize() const override { return view; }
  void RenderBackBuffer() override { ++renders; }
  void Invalidate() override { ++invalidations; }
  void SetScrollBars(const ErScrollAxis& h, const ErScrollAxis& v) override {
    hbar = h;
    vbar = v;
  }
  void ShowContextMenu(int subMenu) override { menus.push_back(subMenu); }
  void ApplyCursor(int type) override { cursor = type; }
  bool PutClipboardText(const std::string& text) override {
    clipboard = text;
    ++puts;
    return true;
  }
  bool GetClipboardText(std::string& text) override {
    text = clipboard;
    return !clipboard.empty();
  }
  bool ChooseTables(std::vector<CZVRKTable*>& out) override {
    out = chosen;
    return chooseOk;
  }
  bool EditProperties(CZEREntityArray&) override {
    ++propertyRuns;
    return propertyOk;
  }
  int GetZoomSliderPosition() const override { return slider; }
  void ExportImage(CZPoint tl, CZPoint br) override {
    exportedTl = tl;
    exportedBr = br;
    ++exports;
  }

  CZSize view{800, 600};
  int renders = 0, invalidations = 0, cursor = 0, puts = 0, propertyRuns = 0, exports = 0;
  bool propertyOk = false, chooseOk = true;
  int slider = -1;
  ErScrollAxis hbar, vbar;
  std::vector<int> menus;
  std::string clipboard;
  std::vector<CZVRKTable*> chosen;
  CZPoint exportedTl, exportedBr;
};
