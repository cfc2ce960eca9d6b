// A keyboard message as the grid's pre-translation sees it, free of any
// toolkit: a key going down or up with its virtual-key code, or a typed
// character as code page 932 bytes. The window backend builds one from its
// toolkit's event and acts on the answer.
#pragma once

#include <cstdint>
#include <string>

namespace grid {

// The virtual-key codes the grid looks at.
enum VirtualKey {
  kVkBack = 8,
  kVkTab = 9,
  kVkReturn = 13,
  kVkShift = 16,
  kVkControl = 17,
  kVkEscape = 27,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkDelete = 46,
  kVkC = 67,
  kVkV = 86,
};

struct KeyMessage {
  enum Kind { kKeyDown, kKeyUp, kChar, kOther };
  Kind kind = kOther;
  int key = 0;        // virtual-key code of a key-down or key-up
  std::string chars;  // a character message: the character, one or two bytes
  // Set by the pre-translation when a Tab it leaves alone is to reach the
  // host's dialog navigation as the control's own (the message's target
  // window becomes the control window).
  bool toControl = false;
  // When the key was pressed, in milliseconds of the toolkit's event time
  // (0: not known). A key handled late, after the program was busy, still
  // counts from when it was typed.
  int64_t time = 0;

  static KeyMessage Down(int key) { return KeyMessage{kKeyDown, key, {}, false, 0}; }
  static KeyMessage Up(int key) { return KeyMessage{kKeyUp, key, {}, false, 0}; }
  static KeyMessage Char(std::string chars, int64_t time = 0) {
    return KeyMessage{kChar, 0, std::move(chars), false, time};
  }
};

}  // namespace grid
