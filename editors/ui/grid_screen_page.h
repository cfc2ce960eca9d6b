// The notebook page of one grid screen: the grid wrapper filling the page
// (the control made by class id, id 1049), the screen's logic bound to it,
// and the window side the screen asks for (size, focus, front, context
// menu, command routing, clipboard keys). Commands sent to the page go to
// the screen first; what it does not know travels on to the main window.
#pragma once

#include <functional>
#include <memory>

#include "app/ui/node_screen_page.h"
#include "editors/grid_screen.h"
#include "editors/grid_wrapper.h"

class wxStaticText;

namespace editors {

class GridScreenPage : public NodeScreenPage, public GridScreenWindow {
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

  // CZDspView / NodeScreenPage
  void OnUpdate(int hint) override;
  bool QueryScreenCommand(int id, CommandState& state) override;
  bool RunScreenCommand(int id) override;
  void OnActivated() override;

  // GridScreenWindow
  void GetViewSize(int* width, int* height) override;
  void MoveGrid(int x, int y, int width, int height) override;
  void FocusGrid() override;
  void BringToFront() override;
  int PopupMenu(const std::vector<ScreenMenuItem>& items) override;
  void SendCommand(int id) override;
  void SendClipboardKey(bool paste) override;

 private:
  void OnSizeEvent(wxSizeEvent& event);
  void OnMenu(wxCommandEvent& event);

  CLattix4ctrl1* grid_ = nullptr;
  std::unique_ptr<CZGridScreen> screen_;
  std::string gridError_;
  wxStaticText* errorText_ = nullptr;
};

// Registers the maker of a grid screen's page for the node kind: Screen is
// constructed from a CZGridScreen::Context.
template <class Screen>
void RegisterGridScreen(int nodeKind);

}  // namespace editors

#include "app/ui/screen_pages.h"

template <class Screen>
void editors::RegisterGridScreen(int nodeKind) {
  RegisterScreenPage(nodeKind, [](wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc,
                                  CZShellServices* services) -> NodeScreenPage* {
    return new GridScreenPage(book, std::move(doc), services, [](const CZGridScreen::Context& c) {
      return std::unique_ptr<CZGridScreen>(new Screen(c));
    });
  });
}
