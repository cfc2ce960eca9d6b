// The sort that every numbered list of the model uses: for each position,
// every later element with a smaller number is exchanged into it (the
// comparison goes on with the element now there). Equal numbers keep no
// guaranteed order; callers renumber 1 to n afterwards.
#pragma once

#include <utility>
#include <vector>

template <typename T, typename NumberOf>
void ExchangeSortByNumber(std::vector<T>& items, NumberOf numberOf) {
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (numberOf(items[j]) < numberOf(items[i])) std::swap(items[i], items[j]);
    }
  }
}
