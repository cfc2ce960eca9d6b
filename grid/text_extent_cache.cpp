/*
 * Keeps one map of line extents per font, finding the font by a linear scan that first tries the
 * one used last.
 */
#include "grid/text_extent_cache.h"

namespace grid {

TextExtentCache::FontLines* TextExtentCache::For(const LogFont& font, bool create) {
  if (last_ < fonts_.size() && fonts_[last_].font == font) return &fonts_[last_];
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].font == font) {
      last_ = i;
      return &fonts_[i];
    }
  if (!create) return nullptr;
  fonts_.push_back(FontLines{font, {}});
  last_ = fonts_.size() - 1;
  return &fonts_.back();
}

const Size* TextExtentCache::Find(const LogFont& font, std::string_view line) {
  FontLines* f = For(font, false);
  if (!f) return nullptr;
  auto it = f->lines.find(line);
  return it == f->lines.end() ? nullptr : &it->second;
}

void TextExtentCache::Store(const LogFont& font, std::string_view line, Size extent) {
  // Clearing has to come before For, because it would destroy the FontLines that f points to.
  if (entries_ >= capacity_) Clear();
  FontLines* f = For(font, true);
  // A line already stored keeps its first extent and is not counted again.
  if (f->lines.emplace(std::string(line), extent).second) ++entries_;
}

void TextExtentCache::Clear() {
  fonts_.clear();
  last_ = 0;
  entries_ = 0;
}

}  // namespace grid
