// The notebook page of one grid screen: the grid wrapper filling the page
// (the control made by class id, id 1049), the screen's logic bound to it,
// and the window side the screen asks for (size, focus, front, context
// menu, command routing, clipboard keys). The main window asks the page
// first for the commands the screen owns.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ui/screen_window.h"
#include "editors/grid_screen.h"
#include "editors/grid_wrapper.h"

class wxStaticText;

namespace editors {

class GridScreenPage : public wxPanel, public CZScreenWindow, public GridScreenWindow {
 public:
  using ScreenFactory = std::function<std::unique_ptr<CZGridScreen>(const CZGridScreen::Context&)>;

  // Adds itself to the book as the front page; the screen is made by the
  // factory once the grid exists.
  GridScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc, CZShellServices* services,
                 const ScreenFactory& makeScreen);
  ~GridScreenPage() override;

  CZGridScreen* Screen() const { return screen_.get(); }
  CLattix4ctrl1* Grid() const { return grid_; }
  // Why the grid could not be made (empty when it was).
  const std::string& GridError() const { return gridError_; }

  // CZDspView / CZScreenWindow
  void OnUpdate(int hint) override;
  bool QueryScreenCommand(int id, CommandState& state) override;
  bool OnScreenCommand(int id) override;
  bool OnTabClipboardKey(bool paste) override;

  // GridScreenWindow
  void GetViewSize(int* width, int* height) override;
  void MoveGrid(int x, int y, int width, int height) override;
  void FocusGrid() override;
  void BringToFront() override;
  int PopupMenu(const std::vector<ScreenMenuItem>& items) override;
  void SendCommand(int id) override;
  void SendClipboardKey(bool paste) override;
  void RunLater(std::function<void()> function) override;
  void ShowBusy(bool busy) override;
  bool ReadClipboardText(std::string& utf8) override;

 private:
  void OnSizeEvent(wxSizeEvent& event);
  void OnMenu(wxCommandEvent& event);

  CLattix4ctrl1* grid_ = nullptr;
  std::unique_ptr<CZGridScreen> screen_;
  std::string gridError_;
  bool busy_ = false;
};

// Registers the page of a grid screen for the node kind (the node's
// document is the shell's): Screen is constructed from a
// CZGridScreen::Context.
template <class Screen>
void RegisterGridScreen(int nodeKind);

// The same with the factory given.
void RegisterGridScreenFactory(int nodeKind, GridScreenPage::ScreenFactory factory);

}  // namespace editors

template <class Screen>
void editors::RegisterGridScreen(int nodeKind) {
  RegisterGridScreenFactory(nodeKind, [](const CZGridScreen::Context& c) -> std::unique_ptr<CZGridScreen> {
    return std::make_unique<Screen>(c);
  });
}
