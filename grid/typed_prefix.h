// Type-ahead in a drop-down list: characters typed close together form one
// prefix, and the list moves to the first item that begins with it.
//
// The rules are the ones a user knows from the system's own drop-down
// lists: letters compare without regard to case; the search starts at the
// item after the one that was current when the prefix began and wraps
// round to that item itself, so the same letter typed again after a pause
// steps through the items that begin with it, while a growing prefix stays
// on an item that still matches ("NUMBER" typed over NUMBER ends on
// NUMBER, not on the NCHAR that "N" alone would pick). A pause longer than
// the limit starts a new prefix; a prefix that matches nothing leaves the
// current item alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grid {

// Whether `text` begins with `prefix`, ASCII letters compared without case;
// code page 932 double-byte characters compare whole (a trail byte that
// happens to be a letter's code is not folded).
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The first item that begins with `prefix`, searched from the item after
// `after` (-1: from the first item) and wrapping round to `after` itself;
// -1 when none does or the prefix is empty.
int FindItemByPrefix(const std::vector<std::string>& items, std::string_view prefix, int after);

class TypedPrefix {
 public:
  // Milliseconds of a monotonic clock.
  using Clock = std::function<int64_t()>;
  // Characters further apart than this start a new prefix.
  static constexpr int64_t kPauseMs = 1000;

  // Without a clock, the process's monotonic clock.
  explicit TypedPrefix(Clock clock = {});

  // Forgets the prefix (a new edit starts without one).
  void Reset();
  // Characters typed at `time` (milliseconds; 0: now, by the clock) with
  // the item `current` chosen (-1: none): the item they pick, or -1 when
  // the prefix matches nothing and the current item stays.
  int Type(std::string_view chars, const std::vector<std::string>& items, int current, int64_t time = 0);
  const std::string& Prefix() const { return prefix_; }

 private:
  Clock clock_;
  std::string prefix_;
  int anchor_ = -1;  // the item current when the prefix began
  int64_t last_ = 0;
};

}  // namespace grid
