#include "grid/typed_prefix.h"

#include <time.h>

#include "platform/cp932.h"

namespace grid {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  // Folded whole, so that a double-byte character is never cut in two.
  return cp932::ToLowerAscii(text).starts_with(cp932::ToLowerAscii(prefix));
}

int FindItemByPrefix(const std::vector<std::string>& items, std::string_view prefix, int after) {
  const int n = static_cast<int>(items.size());
  if (n == 0 || prefix.empty()) return -1;
  if (after < -1 || after >= n) after = -1;
  for (int k = 1; k <= n; ++k) {
    const int i = (after + k + n) % n;
    if (StartsWithIgnoringCase(items[i], prefix)) return i;
  }
  return -1;
}

TypedPrefix::TypedPrefix(Clock clock) : clock_(std::move(clock)) {
  if (!clock_)
    clock_ = [] {
      // (<chrono> cannot be compiled to code page 932.)
      timespec t{};
      ::clock_gettime(CLOCK_MONOTONIC, &t);
      return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
}

void TypedPrefix::Reset() {
  prefix_.clear();
  anchor_ = -1;
  last_ = 0;
}

int TypedPrefix::Type(std::string_view chars, const std::vector<std::string>& items, int current, int64_t time) {
  if (time == 0) time = clock_();
  // A clock that went backwards (two time bases met) counts as a pause.
  const bool goesOn = !prefix_.empty() && time >= last_ && time - last_ <= kPauseMs;
  if (!goesOn) {
    prefix_.clear();
    anchor_ = current;
  }
  prefix_ += chars;
  last_ = time;
  return FindItemByPrefix(items, prefix_, anchor_);
}

}  // namespace grid
