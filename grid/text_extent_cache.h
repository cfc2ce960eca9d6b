// Extents of single text lines by font, so that a text many cells share
// (codes, flags, dates, row numbers) is measured by the font engine once.
//
// The cache is bounded: once it holds as many lines as its capacity it
// starts afresh. The capacity follows its grid (room for a line of every
// cell) between kMinEntries and kMaxEntries, so that a long list's texts are
// all kept while it is measured, and a huge grid's cache still never holds
// more than kMaxEntries lines (some 40 MB of short lines). It belongs to one
// measurer; whoever changes the measurer clears it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grid/grid_types.h"

namespace grid {

class TextExtentCache {
 public:
  static constexpr size_t kMinEntries = 1 << 16;
  static constexpr size_t kMaxEntries = 1 << 19;
  // Room for that many lines, within the bounds above. A cache holding
  // more than its new capacity starts afresh at its next store.
  void SetCapacity(size_t lines) { capacity_ = std::clamp(lines, kMinEntries, kMaxEntries); }
  size_t Capacity() const { return capacity_; }

  // The stored extent of the line in the font, or nullptr.
  const Size* Find(const LogFont& font, std::string_view line);
  void Store(const LogFont& font, std::string_view line, Size extent);
  void Clear();
  size_t EntryCount() const { return entries_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  };
  using Lines = std::unordered_map<std::string, Size, Hash, Equal>;
  struct FontLines {
    LogFont font;
    Lines lines;
  };
  FontLines* For(const LogFont& font, bool create);

  std::vector<FontLines> fonts_;
  size_t last_ = 0;  // the font looked up last: neighbouring cells share one
  size_t entries_ = 0;
  size_t capacity_ = kMinEntries;
};

}  // namespace grid
