// The number a line added after every other line of a numbered list takes.
#pragma once

#include <algorithm>

namespace editors {

// One above the highest of the count numbers that numberAt(i) gives (1 for
// none): lists are numbered 1..n after every sort, but one read from a
// damaged file may hold higher numbers, and a new last line must not share
// one.
template <class NumberAt>
int NumberAfterAll(int count, NumberAt numberAt) {
  int k = 1;
  for (int i = 0; i < count; ++i) k = std::max(k, numberAt(i) + 1);
  return k;
}

}  // namespace editors
