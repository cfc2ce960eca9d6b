// Fills the "%s" places of a message or text pattern with texts, in order.
// The texts are placed as they are and never read as patterns, so a name
// holding "%" cannot change the result. "%" is a single-byte character in
// code page 932 and never a trail byte, so the pattern is scanned bytewise.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string> texts) {
  std::string out;
  auto next = texts.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != texts.end()) {
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
