// Text helpers for code page 932 (Shift_JIS as Windows writes it).
//
// Every text inside the program is CP932 bytes in a std::string, and every
// length or position is counted in bytes. A double-byte character's trail
// byte may equal an ASCII byte ("表" is 95 5C, "ポ" is 83 7C), so anything
// that looks for a separator, a quote or "\" must step whole characters:
// use FindChar/FindText below, never std::string::find with a single byte
// on user text.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cp932 {

// 0x81-0x9F and 0xE0-0xFC start a double-byte character.
bool IsLeadByte(unsigned char c);
// 0xA1-0xDF are single-byte half-width katakana.
bool IsHalfKana(unsigned char c);

// Byte length of the character at pos (1 or 2; 1 for a lone lead byte at
// the end of the text, 0 at or past the end).
size_t CharLength(std::string_view text, size_t pos);
// Position of the character after the one at pos (text.size() at the end).
size_t NextChar(std::string_view text, size_t pos);
// Start of the character before pos (0 when pos is 0). Scans from the start.
size_t PrevChar(std::string_view text, size_t pos);
// True when pos is the first byte of a character (or text.size()).
bool IsCharBoundary(std::string_view text, size_t pos);
// Number of characters.
size_t CharCount(std::string_view text);

// First single-byte character c at or after `from`, stepping whole
// characters; std::string::npos when there is none.
size_t FindChar(std::string_view text, char c, size_t from = 0);
// First occurrence of part that starts on a character boundary.
size_t FindText(std::string_view text, std::string_view part, size_t from = 0);
// Last occurrence of the single-byte character c (character-aware).
size_t FindLastChar(std::string_view text, char c);
// Every non-overlapping occurrence of `from` replaced by `to`, left to
// right, matching only on character boundaries. An empty `from` returns
// the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// printf-style formatting into a std::string (no fixed buffer).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Trim blank, tab, LF, VT, FF and CR at both ends (or one end).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// The text on one line: each TAB, CR and LF becomes one blank (none of
// them can be the trail byte of a double-byte character).
std::string OneLine(std::string_view text);

// The C library's atoi/atol/atof, but independent of the process locale:
// leading white space, an optional sign, digits (and for AtoF a "." and an
// exponent); anything else ends the number; no number gives 0. Out-of-range
// integers saturate instead of being undefined.
int AtoI(std::string_view text);
long AtoL(std::string_view text);
double AtoF(std::string_view text);

// ASCII-only case conversion; double-byte characters are left alone.
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

// Conversions at the program's edges. A text that cannot be converted is an
// error, never an empty result.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
bool ToUtf8(std::string_view cp932, std::string& out);
bool FromUtf8(std::string_view utf8, std::string& out);
// The byte offset of the first character of the UTF-8 text that has no
// code page 932 form (or of the first byte that is not UTF-8); npos when
// FromUtf8 converts the whole text.
size_t FindUnconvertibleUtf8(std::string_view utf8);
// UTF-16LE bytes (2 per unit, no BOM expected) to CP932.
bool FromUtf16LE(std::string_view utf16le, std::string& out);
// CP932 to UTF-16LE bytes (2 per unit).
bool ToUtf16LE(std::string_view cp932, std::string& utf16le);
// Throwing forms for call sites where a failure is exceptional.
std::string ToUtf8OrThrow(std::string_view cp932);
std::string FromUtf8OrThrow(std::string_view utf8);

}  // namespace cp932
