// Finding the element of a node's id in a list whose elements may be bound
// to project nodes (code tables, table definitions).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The first element in list order whose node id is `id` and that is bound
// to a node, else the first that names the id without a node (one whose
// node was not there when the list was read; a node made since may have
// been given its id); null for none. reads counts the elements looked at,
// for the tests that count work.
template <typename T>
T* FindBoundByNodeId(const std::vector<std::unique_ptr<T>>& items, int id, uint64_t& reads) {
  T* unbound = nullptr;
  for (const auto& item : items) {
    ++reads;
    if (item->GetNodeId() != id) continue;
    if (item->GetNode()) return item.get();
    if (!unbound) unbound = item.get();
  }
  return unbound;
}
