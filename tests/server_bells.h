// The bells the X server rings, counted as a user would hear them: the
// server reports every bell to a client that asked for the keyboard
// extension's bell notices, whichever client rang it.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace uitest {

class ServerBells {
 public:
  ServerBells() {
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    display_ = XkbOpenDisplay(nullptr, &event_, &error, &major, &minor, &opcode);
    if (!display_) return;
    ready_ = XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display_, False);
  }
  ~ServerBells() {
    if (display_) XCloseDisplay(display_);
  }
  ServerBells(const ServerBells&) = delete;
  ServerBells& operator=(const ServerBells&) = delete;

  bool Ready() const { return ready_; }
  // The bells rung since the counter was made (call after the program
  // has handled the keys that may ring).
  int Count() {
    if (!display_) return 0;
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
      if (e.type == event_ && reinterpret_cast<XkbEvent*>(&e)->any.xkb_type == XkbBellNotify) ++count_;
    }
    return count_;
  }

 private:
  Display* display_ = nullptr;
  int event_ = 0;
  bool ready_ = false;
  int count_ = 0;
};

}  // namespace uitest
