// The sort that every numbered list of the model uses: for each position,
// every later element with a smaller number is exchanged into it (the
// comparison goes on with the element now there). Equal numbers keep no
// guaranteed order; callers renumber 1 to n afterwards.
#pragma once

#include <utility>
#include <vector>

template <typename T, typename NumberOf>
void ExchangeSortByNumber(std::vector<T>& items, NumberOf numberOf) {
  // A list already in order (one line appended after the last, as a paste
  // at a new-row line does it each line) is left as the exchanges would
  // leave it, without them.
  bool inOrder = true;
  for (size_t i = 1; i < items.size() && inOrder; ++i) inOrder = !(numberOf(items[i]) < numberOf(items[i - 1]));
  if (inOrder) return;
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (numberOf(items[j]) < numberOf(items[i])) std::swap(items[i], items[j]);
    }
  }
}
