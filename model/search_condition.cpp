/*
 * Tests a text against the find condition and rewrites it for a replace. Match works on trimmed
 * copies and turns suffix matching into prefix matching by reversing both; Replace uses the stored
 * texts as they are, whatever the match mode.
 */
#include "model/search_condition.h"

#include <vector>

#include "platform/cp932.h"

namespace {

// The text with its characters in reverse order; a double-byte character
// stays whole.
std::string ReverseChars(const std::string& text) {
  std::vector<std::string_view> chars;
  for (size_t p = 0; p < text.size();) {
    size_t next = cp932::NextChar(text, p);
    chars.emplace_back(text.data() + p, next - p);
    p = next;
  }
  std::string out;
  out.reserve(text.size());
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) out.append(*it);
  return out;
}

}  // namespace

// Other kinds leave the complementary kind as it was.
void CZSearchCond::SetItemKind(int kind) {
  itemKind_ = kind;
  if (kind == 2) complementKind_ = 3;
  else if (kind == 3) complementKind_ = 2;
}

int CZSearchCond::Match(const std::string& text) const {
  std::string f = cp932::Trim(findText_);
  std::string t = cp932::Trim(text);
  // Find text "ID" in "USER_ID" becomes "DI" in "DI_RESU", found at 0.
  if (matchMode_ == kMatchSuffix) {
    f = ReverseChars(f);
    t = ReverseChars(t);
  }
  // An empty find text counts as found at 0, so prefix, suffix and partial accept every text,
  // exact only a blank one.
  size_t p = f.empty() ? 0 : cp932::FindText(t, f);
  switch (matchMode_) {
    case kMatchExact: return t == f ? 1 : 0;
    case kMatchPrefix:
    case kMatchSuffix: return p == 0 ? 1 : 0;
    case kMatchPartial: return p != std::string::npos ? 1 : 0;
    default: return 0;
  }
}

std::string CZSearchCond::Replace(const std::string& text) const {
  if (findText_.empty()) return text;
  return cp932::ReplaceAll(text, findText_, replaceText_);
}

std::string CZSearchCond::GetMatchModeText(int mode) {
  switch (mode) {
    case kMatchExact: return "完全一致";
    case kMatchPrefix: return "前方一致";
    case kMatchSuffix: return "後方一致";
    case kMatchPartial: return "部分一致";
    default: return std::string();
  }
}
