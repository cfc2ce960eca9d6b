// The sort that every numbered list of the model uses: for each position,
// every later element with a smaller number is exchanged into it (the
// comparison goes on with the element now there). Equal numbers keep no
// guaranteed order; callers renumber 1 to n afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Sorts a numbered list and numbers it 1 to n, where the first `sorted`
// items are known to be numbered 1 to sorted in order already: when the
// rest follow them in order (lines appended after the last), the sort
// would leave the list as it is and only the rest are numbered anew.
// setNumber(item, number) numbers an item (and whatever shows its order);
// reads counts the items looked at, for the tests that count work.
template <typename T, typename NumberOf, typename SetNumber>
int SortAndNumberAfter(std::vector<T>& items, int sorted, NumberOf numberOf, SetNumber setNumber, uint64_t& reads) {
  const size_t n = items.size();
  size_t from = sorted > 0 && static_cast<size_t>(sorted) <= n ? static_cast<size_t>(sorted) : 0;
  for (size_t i = from; i < n && from != 0; ++i) {
    ++reads;
    if (numberOf(items[i]) <= (i == from ? static_cast<int>(from) : numberOf(items[i - 1]))) from = 0;
  }
  if (from == 0) {
    reads += n;
    ExchangeSortByNumber(items, numberOf);
  }
  for (size_t i = from; i < n; ++i) {
    ++reads;
    setNumber(items[i], static_cast<int>(i) + 1);
  }
  return static_cast<int>(n);
}
