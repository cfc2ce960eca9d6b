// What a node screen's windows get from the shell: the book their page
// goes on, the shell's services and the shell's own window (where the
// ribbon's controls, such as the diagram's zoom slider, are found). The
// main window implements it; a screen never needs the main window itself.
#pragma once

class CZShellServices;
class wxBookCtrlBase;
class wxWindow;

class CZScreenHost {
 public:
  // The notebook of screens, parent of every screen page.
  virtual wxBookCtrlBase* GetPageBook() const = 0;
  // The services the screens are given (may be null).
  virtual CZShellServices* GetShellServices() const = 0;
  // The shell's top window.
  virtual wxWindow* GetShellWindow() = 0;

 protected:
  ~CZScreenHost() = default;
};
