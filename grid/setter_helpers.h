// Small helpers the engine's property setters share: a setter stores a
// value only when it is in range and differs from the stored one, and
// reports whether it stored.
#pragma once

#include <cstdint>

namespace grid {

inline bool InUnsigned(int v, unsigned hi) { return static_cast<unsigned>(v) <= hi; }

template <typename T>
bool StoreIfDifferent(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

// 0 to hi, else ignored; true when the value changed.
inline bool StoreInRange(int32_t& field, int v, unsigned hi) {
  return InUnsigned(v, hi) && StoreIfDifferent(field, static_cast<int32_t>(v));
}

}  // namespace grid
