// What the headless tests of a grid screen stand on: a wrapper bound to a
// fake grid, a recorder for the window the screen lives in, the shell's
// services as a fake and the scripted prompts. A test makes its screen
// with Context(), sends it hint 1 and acts on fake() as a user would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/grid_screen.h"
#include "editors/grid_wrapper.h"
#include "platform/prompts_scripted.h"
#include "tests/app/fake_shell_services.h"
#include "tests/editors/fake_grid.h"

namespace editors_test {

// The window side of a screen, recorded.
class RecordingWindow : public editors::GridScreenWindow {
 public:
  int width = 804, height = 604;
  std::vector<std::vector<int>> moves;  // x, y, w, h
  int focusCalls = 0;
  int fronts = 0;
  // The menus shown, and the id the next one answers with (0: none).
  std::vector<std::vector<editors::ScreenMenuItem>> menus;
  int menuAnswer = 0;
  std::vector<int> sentCommands;
  std::vector<bool> clipboardKeys;  // false copy, true paste
  // Sent commands go back into this screen, as the page's routing does.
  editors::CZGridScreen* route = nullptr;

  void GetViewSize(int* w, int* h) override {
    *w = width;
    *h = height;
  }
  void MoveGrid(int x, int y, int w, int h) override { moves.push_back({x, y, w, h}); }
  void FocusGrid() override { ++focusCalls; }
  void BringToFront() override { ++fronts; }
  int PopupMenu(const std::vector<editors::ScreenMenuItem>& items) override {
    menus.push_back(items);
    return menuAnswer;
  }
  void SendCommand(int id) override {
    sentCommands.push_back(id);
    if (route) route->OnCommand(id);
  }
  void SendClipboardKey(bool paste) override { clipboardKeys.push_back(paste); }
  // What the screen asked to run later, run by RunPending as the toolkit
  // would once the current event is done.
  std::vector<std::function<void()>> later;
  void RunLater(std::function<void()> function) override { later.push_back(std::move(function)); }
  void RunPending() {
    std::vector<std::function<void()>> now;
    now.swap(later);
    for (auto& f : now) f();
  }

  // The clipboard's text as UTF-8 while `hasClipboardText`.
  bool hasClipboardText = false;
  std::string clipboardText;
  bool ReadClipboardText(std::string& utf8) override {
    if (hasClipboardText) utf8 = clipboardText;
    return hasClipboardText;
  }
  // Every change of the busy cursor, and what a test wants done with it.
  std::vector<bool> busy;
  std::function<void(bool)> onBusy;
  void ShowBusy(bool shown) override {
    busy.push_back(shown);
    if (onBusy) onBusy(shown);
  }

  // Whether the last menu had the item enabled (false when absent).
  bool MenuItemEnabled(int id) const {
    if (menus.empty()) return false;
    for (const auto& item : menus.back())
      if (item.id == id) return item.enabled;
    return false;
  }
};

class ScreenHarness {
 public:
  ScreenHarness() : fake_(new fakegrid::FakeGrid) { grid_.Attach(fake_.Get()); }
  ~ScreenHarness() = default;

  fakegrid::FakeGrid& fake() { return *fake_.Get(); }
  editors::CLattix4ctrl1& grid() { return grid_; }
  RecordingWindow& window() { return window_; }
  FakeShellServices& services() { return services_; }
  ScriptedPrompts& prompts() { return prompts_; }
  editors::CZGridScreen::Context Context(CZDspDocument* doc) { return {grid_, window_, &services_, doc}; }

 private:
  ScriptedPrompts prompts_;
  FakeShellServices services_;
  RecordingWindow window_;
  com::ComPtr<fakegrid::FakeGrid> fake_;
  editors::CLattix4ctrl1 grid_;
};

}  // namespace editors_test
