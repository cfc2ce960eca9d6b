/*
 * Turns the wanted sheet names into names the workbook accepts, and writes the sheet and cell
 * parts of a link's location. Names are decoded to code points, repaired and compared there, then
 * encoded again, so limits count characters and not bytes. The layout assigns all names first and
 * builds references from the assigned names, because a link to a wanted name would miss a renamed
 * sheet.
 */
#include "tools/excel_writer/sheet_names.h"

#include <cctype>
#include <regex>
#include <set>

namespace xlsw {
namespace {

// The converted texts are valid UTF-8.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length, and each following byte adds six bits: E8 A1 A8 becomes 8,
    // then 0x221, then 0x8868. The bound on i + k stops the reading at the end of the string.
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string Encode(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t cp : cps) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool Forbidden(char32_t c) {
  return c < 0x20 || c == 0x7F || c == '[' || c == ']' || c == ':' || c == '*' || c == '?' || c == '/' || c == '\\';
}

// Upper and lower case of the scripts code page 932 holds: Latin, the
// full-width Latin letters, Greek and Cyrillic.
char32_t Fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  // 0x03A2 is an unassigned gap in the Greek capitals; adding 0x20 to it would give the final
  // sigma, 0x03C2.
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  // This Cyrillic capital lies outside the main block, and its small letter is 0x50 away instead
  // of 0x20.
  if (c == 0x0401) return 0x0451;
  return c;
}

std::vector<char32_t> Folded(std::vector<char32_t> cps) {
  for (char32_t& c : cps) c = Fold(c);
  return cps;
}

}  // namespace

std::vector<std::string> AssignSheetNames(const std::vector<std::string>& wanted) {
  // Kept in lower case because it is compared with folded names.
  const std::vector<char32_t> reserved = Decode("history");
  std::set<std::vector<char32_t>> taken;
  std::vector<std::string> names;
  for (const std::string& w : wanted) {
    std::vector<char32_t> cps = Decode(w);
    for (char32_t& c : cps)
      if (Forbidden(c)) c = '_';
    // An empty name also counts as blank, since the loop then does not run. It becomes "Sheet", so
    // front() and back() below have a character to look at.
    bool blank = true;
    for (char32_t c : cps) blank = blank && c == ' ';
    if (blank) cps = Decode("Sheet");
    // The cut comes before the apostrophe checks because it can bring a new character, perhaps an
    // apostrophe, to the end.
    if (cps.size() > kMaxSheetName) cps.resize(kMaxSheetName);
    if (cps.front() == '\'') cps.front() = '_';
    if (cps.back() == '\'') cps.back() = '_';
    std::vector<char32_t> name = cps;
    // Each try starts again from the repaired name, so suffixes do not pile up. After "Orders", a
    // wanted "orders" becomes "orders (2)". The suffix " (2)" takes 4 characters, so a name of 31
    // keeps its first 27.
    for (int k = 2; taken.count(Folded(name)) || Folded(name) == reserved; ++k) {
      std::vector<char32_t> suffix = Decode(" (" + std::to_string(k) + ")");
      name.assign(cps.begin(), cps.begin() + static_cast<long>(std::min(cps.size(), kMaxSheetName - suffix.size())));
      name.insert(name.end(), suffix.begin(), suffix.end());
    }
    taken.insert(Folded(name));
    names.push_back(Encode(name));
  }
  return names;
}

// A name such as "AB12" or "R1C1" passes the plain pattern but reads as a cell reference, so it is
// quoted. The patterns are ASCII only, so a Japanese name is quoted as well. "It's" becomes
// 'It''s'.
std::string SheetReference(const std::string& name) {
  static const std::regex plain("[A-Za-z_][A-Za-z0-9_.]*");
  static const std::regex a1("[A-Za-z]{1,3}[0-9]+");
  static const std::regex r1c1("[Rr][0-9]*([Cc][0-9]*)?|[Cc][0-9]*");
  if (std::regex_match(name, plain) && !std::regex_match(name, a1) && !std::regex_match(name, r1c1)) return name;
  std::string quoted = "'";
  for (char c : name) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::string CellReference(int row, int column) {
  std::string letters;
  // Letters come out from the last to the first. There is no zero digit, hence the minus 1: column
  // 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1 gives "A", so "AB".
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

}  // namespace xlsw
