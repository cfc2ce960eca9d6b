// Characters typed through the X server as a keyboard that has a key for
// each of them, Japanese ones included: every character of the text gets
// a key code of the server's keymap for as long as the keyboard lives
// (codes without symbols first, then the vendor keys' codes), and the
// keys go in through the XTest extension.
//
// The keymap stays as it is while the keys are typed. Tools that map one
// key code anew for each character the keymap lacks (xdotool's type) lose
// or change characters whenever the program reads a key after the next
// character's mapping was made: the key is then read against that mapping.
// A keyboard that does not change under the program shows what the program
// itself does with keys that arrive faster than it handles them.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace uitest {

class ServerKeyboard {
 public:
  // Gives every distinct character of `characters` a key code of its own.
  explicit ServerKeyboard(const std::u32string& characters) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) return;
    int first = 0, last = 0, per = 0;
    XDisplayKeycodes(display_, &first, &last);
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &per);
    if (!map) return;
    std::vector<int> empty, vendor;
    for (int code = last; code >= first; --code) {
      const KeySym* syms = map + (code - first) * per;
      bool none = true, vendorOnly = true;
      for (int k = 0; k < per; ++k) {
        if (syms[k] != NoSymbol) none = false;
        if (syms[k] != NoSymbol && (syms[k] < 0x1008FF00 || syms[k] > 0x1008FFFF)) vendorOnly = false;
      }
      if (none) empty.push_back(code);
      else if (vendorOnly) vendor.push_back(code);
    }
    std::vector<int> free = empty;
    free.insert(free.end(), vendor.begin(), vendor.end());
    size_t next = 0;
    for (char32_t ch : characters) {
      if (codes_.count(ch)) continue;
      if (next == free.size()) {
        XFree(map);
        return;
      }
      const int code = free[next++];
      const KeySym* old = map + (code - first) * per;
      saved_[code] = std::vector<KeySym>(old, old + per);
      // ASCII and Latin-1 characters are their own key symbols; Tab, Enter
      // ("\r") and Escape are the keys of those names.
      const KeySym sym = ch < 0x20 ? 0xFF00 + static_cast<KeySym>(ch)
                         : ch < 0x100 ? static_cast<KeySym>(ch)
                                      : 0x01000000 + static_cast<KeySym>(ch);
      std::vector<KeySym> syms(static_cast<size_t>(per), sym);
      XChangeKeyboardMapping(display_, code, per, syms.data(), 1);
      codes_[ch] = code;
    }
    XFree(map);
    XSync(display_, False);
    ready_ = true;
  }

  ~ServerKeyboard() {
    if (!display_) return;
    for (auto& [code, syms] : saved_)
      XChangeKeyboardMapping(display_, code, static_cast<int>(syms.size()), syms.data(), 1);
    XSync(display_, False);
    XCloseDisplay(display_);
  }
  ServerKeyboard(const ServerKeyboard&) = delete;
  ServerKeyboard& operator=(const ServerKeyboard&) = delete;

  // Whether every character got a key.
  bool Ready() const { return ready_; }

  // Presses and releases the key of each character in turn; `afterKey`
  // runs after each (the pause between two keys). May run on a thread of
  // its own while the program's thread handles the keys: the keyboard's
  // connection to the server is used by nothing else meanwhile.
  bool Type(const std::u32string& text, const std::function<void()>& afterKey) {
    if (!ready_) return false;
    for (char32_t ch : text) {
      auto it = codes_.find(ch);
      if (it == codes_.end()) return false;
      XTestFakeKeyEvent(display_, static_cast<unsigned>(it->second), True, CurrentTime);
      XTestFakeKeyEvent(display_, static_cast<unsigned>(it->second), False, CurrentTime);
      XFlush(display_);
      if (afterKey) afterKey();
    }
    XSync(display_, False);
    return true;
  }

 private:
  Display* display_ = nullptr;
  bool ready_ = false;
  std::map<char32_t, int> codes_;
  std::map<int, std::vector<KeySym>> saved_;
};

}  // namespace uitest
