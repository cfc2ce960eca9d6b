#include "editors/logic/pasted_text.h"

#include "platform/cp932.h"

namespace editors {

namespace {

// The code point of the UTF-8 sequence at `at`; U+FFFD when the bytes
// there are not one.
uint32_t CodePointAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int more = 0;
  uint32_t cp = 0;
  if (lead < 0x80) return lead;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  if (at + static_cast<size_t>(more) >= text.size()) return 0xFFFD;  // cut off
  for (int k = 1; k <= more; ++k) {
    const unsigned char c = byte(at + static_cast<size_t>(k));
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
  }
  const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// Walks the text as the grid's paste splits it, keeping the line and cell
// of the position reached.
class BlockCursor {
 public:
  explicit BlockCursor(std::string_view text) : text_(text) {}
  // Moves to `to` (not back), counting the separators passed.
  void MoveTo(size_t to) {
    for (; at_ < to && at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '"') {
        inDouble_ = !inDouble_;
      } else if (c == '\'') {
        inSingle_ = !inSingle_;
      } else if (!inDouble_ && !inSingle_ && c == '\n') {
        ++line_;
        column_ = 1;
      } else if (!inDouble_ && !inSingle_ && c == '\t') {
        ++column_;
      }
    }
  }
  // Moves past the end of the line at hand; the text's end when it has
  // none.
  size_t NextLine() {
    const int line = line_;
    while (at_ < text_.size() && line_ == line) MoveTo(at_ + 1);
    return at_;
  }
  int Line() const { return line_; }
  int Column() const { return column_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  bool inDouble_ = false, inSingle_ = false;
  int line_ = 1, column_ = 1;
};

}  // namespace

bool FindUnpastableCharacter(std::string_view utf8, UnpastableCharacter& out) {
  out = {};
  BlockCursor cursor(utf8);
  size_t from = 0;
  while (from < utf8.size()) {
    const size_t found = cp932::FindUnconvertibleUtf8(utf8.substr(from));
    if (found == std::string_view::npos) break;
    const size_t at = from + found;
    cursor.MoveTo(at);
    if (out.lines == 0) {
      out.line = cursor.Line();
      out.column = cursor.Column();
      out.codePoint = CodePointAt(utf8, at);
    }
    ++out.lines;
    // The rest of its line counts no more.
    from = cursor.NextLine();
  }
  return out.lines > 0;
}

std::string UnpastableCharacterMessage(const UnpastableCharacter& found) {
  return cp932::Format(kUnpastableCharacter, found.line, found.column,
                       cp932::Format("U+%04X", static_cast<unsigned>(found.codePoint)).c_str(), found.lines);
}

}  // namespace editors
