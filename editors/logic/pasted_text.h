// What a paste of another program's text runs into before any cell is
// written: a character that code page 932 cannot hold, which the grid
// refuses whole. Where it is is told in the grid's terms: the line and
// the cell of the block the paste would make.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace editors {

struct UnpastableCharacter {
  int line = 0;            // 1-based line of the block
  int column = 0;          // 1-based cell of that line
  uint32_t codePoint = 0;  // U+FFFD for bytes that are not UTF-8
  int lines = 0;           // lines of the block holding such a character
};

// The first character of a clipboard text (UTF-8, as the toolkit gives it)
// without a code page 932 form, and how many lines hold one. The text is
// split as the grid splits it: carriage returns dropped, lines at line
// feeds and cells at tabs, neither inside a pair of double quotes or of
// apostrophes. False when every character has a form.
bool FindUnpastableCharacter(std::string_view utf8, UnpastableCharacter& out);

// The message of a paste refused for such a character.
std::string UnpastableCharacterMessage(const UnpastableCharacter& found);

inline constexpr const char* kUnpastableCharacter =
    "貼り付ける文字列に、シフトJIS（コードページ932）にない文字があるため、貼り付けできません。\n"
    "最初の文字：%d行目の%d列目、%s\nこのような文字のある行：%d行";

}  // namespace editors
