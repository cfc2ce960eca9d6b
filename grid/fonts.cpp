// The grid fonts (body, header, footer) and the font overrides of columns
// and cells. A cell's font is put together by CreateCellFont.
#include <cmath>
#include <cstdlib>

#include "grid/lattix.h"
#include "platform/cp932.h"

namespace grid {

// Keeps at most 31 bytes, the room a Windows LOGFONT has for a face name before its terminator. It
// moves by whole characters so that a two-byte character is not split: sixteen of them make 32
// bytes, and the cut falls at 30.
std::string CutFaceName(const std::string& name) {
  constexpr size_t kMaxFaceName = 31;
  if (name.size() <= kMaxFaceName) return name;
  size_t pos = 0;
  while (pos < name.size()) {
    size_t next = cp932::NextChar(name, pos);
    if (next > kMaxFaceName) break;
    pos = next;
  }
  return name.substr(0, pos);
}

// ------------------------------------------------------- band fonts whole

int CZLattix::SetDefaultFont(const LogFont& font) {
  bodyFont = font;
  bodyFont.faceName = CutFaceName(font.faceName);
  if (HasWindow()) RecalcLayout(7);
  Repaint();
  return 1;
}

int CZLattix::SetHeaderFont(const LogFont& font) {
  headerFont = font;
  headerFont.faceName = CutFaceName(font.faceName);
  // While the header font is not in use it is only stored, with no layout or repaint.
  // PutUseHeaderFont does both when it is switched on.
  if (useHeaderFont == 1) {
    if (HasWindow()) RecalcLayout(7);
    Repaint();
  }
  return 1;
}

int CZLattix::SetFooterFont(const LogFont& font) {
  footerFont = font;
  footerFont.faceName = CutFaceName(font.faceName);
  if (useFooterFont == 1) {
    if (HasWindow()) RecalcLayout(7);
    Repaint();
  }
  return 1;
}

// ------------------------------------------------------- band font parts

int CZLattix::AfterGridFontChange(LogFont&) {
  // Shared end of the setters that change one part of a band font. Unlike SetHeaderFont and
  // SetFooterFont it does the layout whether or not that band's font is in use.
  if (HasWindow()) RecalcLayout(15);
  Repaint();
  return 1;
}

int CZLattix::SetGridFontName(LogFont& f, const std::string& name) {
  // The character set and pitch are replaced along with the name, so values that came with the
  // former face do not carry over to the new one.
  f.faceName = CutFaceName(name);
  f.charSet = 1;
  f.pitchAndFamily = 0;
  return AfterGridFontChange(f);
}

int CZLattix::SetGridFontSize(LogFont& f, int size) {
  if (size < 1) return 0;
  // Points become pixels at 72 points to the inch, and the minus sign marks a character height, as
  // in a Windows LOGFONT. 10 points at 96 pixels per inch are 13.33, stored as -13.
  f.height = -static_cast<int32_t>(std::lround(static_cast<double>(size) * PixelsPerInch() / 72.0));
  return AfterGridFontChange(f);
}

// Reverses SetGridFontSize, taking heights of either sign. Rounding restores the size: -13 at 96
// pixels per inch is 9.75, which gives 10.
static int PointsOf(const LogFont& f, int ppi) {
  return static_cast<int>(std::lround(std::abs(static_cast<double>(f.height)) * 72.0 / ppi));
}

int CZLattix::GetDefaultFontSize() const { return PointsOf(bodyFont, PixelsPerInch()); }
int CZLattix::GetHeaderFontSize() const { return PointsOf(headerFont, PixelsPerInch()); }
int CZLattix::GetFooterFontSize() const { return PointsOf(footerFont, PixelsPerInch()); }
int CZLattix::SetDefaultFontName(const std::string& n) { return SetGridFontName(bodyFont, n); }
int CZLattix::SetHeaderFontName(const std::string& n) { return SetGridFontName(headerFont, n); }
int CZLattix::SetFooterFontName(const std::string& n) { return SetGridFontName(footerFont, n); }
int CZLattix::SetDefaultFontSize(int s) { return SetGridFontSize(bodyFont, s); }
int CZLattix::SetHeaderFontSize(int s) { return SetGridFontSize(headerFont, s); }
int CZLattix::SetFooterFontSize(int s) { return SetGridFontSize(footerFont, s); }

// Defines one setter for each use. The `assign` argument is pasted in after the range check and
// refers to the setter's own parameter `v`, so a refused value changes nothing.
#define ORV_FONT_FLAG(Name, font, assign)          \
  int CZLattix::Name(int v) {                      \
    if (v != 0 && v != 1) return 0;                \
    assign;                                        \
    return AfterGridFontChange(font);              \
  }
ORV_FONT_FLAG(SetDefaultFontBold, bodyFont, bodyFont.weight = v ? 700 : 400)
ORV_FONT_FLAG(SetHeaderFontBold, headerFont, headerFont.weight = v ? 700 : 400)
ORV_FONT_FLAG(SetFooterFontBold, footerFont, footerFont.weight = v ? 700 : 400)
ORV_FONT_FLAG(SetDefaultFontItalic, bodyFont, bodyFont.italic = v == 1)
ORV_FONT_FLAG(SetHeaderFontItalic, headerFont, headerFont.italic = v == 1)
ORV_FONT_FLAG(SetFooterFontItalic, footerFont, footerFont.italic = v == 1)
#undef ORV_FONT_FLAG

int CZLattix::PutUseHeaderFont(int v) {
  if (v != 0 && v != 1) return 0;
  // An unchanged value also returns 0, and no layout is done for it.
  if (v == useHeaderFont) return 0;
  useHeaderFont = v;
  if (HasWindow()) RecalcLayout(15);
  Repaint();
  return 1;
}

int CZLattix::PutUseFooterFont(int v) {
  if (v != 0 && v != 1) return 0;
  if (v == useFooterFont) return 0;
  useFooterFont = v;
  if (HasWindow()) RecalcLayout(15);
  Repaint();
  return 1;
}

// -------------------------------------------------------------- overrides

FontSpec* CZLattix::ColFontSpec(int which, int col) {
  // Gives null for a column outside the table or a `which` other than 0, 1 and 2. The column
  // getters and setters below test for it. The pointer leads into the table's own column entry, so
  // writing through it changes the column.
  if (col < 0 || col >= cols) return nullptr;
  CZColInfo& ci = table.GetColInfo(col);
  switch (which) {
    case 0: return &ci.bodyFont;
    case 1: return &ci.headerFont;
    case 2: return &ci.footerFont;
    default: return nullptr;
  }
}

const FontSpec* CZLattix::ColFontSpec(int which, int col) const {
  // Shares the lookup of the other overload; the result is const again, so the const getters can
  // only read through it.
  return const_cast<CZLattix*>(this)->ColFontSpec(which, col);
}

// An override counts as set while at least one part is given. The marks for a part not given are
// an empty name, size 0, and -1 for bold and italic. If bold was the only part, setting it to -1
// clears the whole override.
static void ClearWhenEmpty(FontSpec& s) {
  if (s.faceName.empty() && s.pointSize == 0 && s.bold == -1 && s.italic == -1) s.set = 0;
}

int CZLattix::SetSpecName(FontSpec& s, const std::string& name) {
  // An empty name takes back just this part; size, bold and italic stay, and with them the
  // override if one of them is given.
  s.faceName = name;
  if (!name.empty()) s.set = 1;
  else ClearWhenEmpty(s);
  if (HasWindow()) RecalcLayout(15);
  Repaint();
  return 1;
}

int CZLattix::SetSpecSize(FontSpec& s, int size) {
  // The size is in points, as the field's name says, and 0 takes it back. A negative size is
  // refused before anything changes.
  if (size < 0) return 0;
  s.pointSize = size;
  if (size > 0) s.set = 1;
  else ClearWhenEmpty(s);
  if (HasWindow()) RecalcLayout(15);
  Repaint();
  return 1;
}

int CZLattix::SetSpecBold(FontSpec& s, int v) {
  // Here 0 is a real setting, not bold, and keeps the override in force; only -1 takes the part
  // back.
  if (v < -1 || v > 1) return 0;
  s.bold = v;
  if (v != -1) s.set = 1;
  else ClearWhenEmpty(s);
  if (HasWindow()) RecalcLayout(15);
  Repaint();
  return 1;
}

int CZLattix::SetSpecItalic(FontSpec& s, int v) {
  // Has the same three states as bold: -1 for not given, 0 for off and 1 for on.
  if (v < -1 || v > 1) return 0;
  s.italic = v;
  if (v != -1) s.set = 1;
  else ClearWhenEmpty(s);
  if (HasWindow()) RecalcLayout(15);
  Repaint();
  return 1;
}

// Reports the override alone, not the font the column ends up with. An empty name means that there
// is no override, that it names no face, or that the column or band does not exist.
std::string CZLattix::GetColFontName(int which, int col) const {
  const FontSpec* s = ColFontSpec(which, col);
  return s && s->set ? s->faceName : std::string();
}
int CZLattix::GetColFontSize(int which, int col) const {
  const FontSpec* s = ColFontSpec(which, col);
  return s && s->set ? s->pointSize : 0;
}
int CZLattix::GetColFontBold(int which, int col) const {
  const FontSpec* s = ColFontSpec(which, col);
  return s && s->set ? s->bold : -1;
}
int CZLattix::GetColFontItalic(int which, int col) const {
  const FontSpec* s = ColFontSpec(which, col);
  return s && s->set ? s->italic : -1;
}
int CZLattix::SetColFontName(int which, int col, const std::string& name) {
  // The result is 0 for an unknown column or band; otherwise it is what the shared setter returns.
  FontSpec* s = ColFontSpec(which, col);
  return s ? SetSpecName(*s, name) : 0;
}
int CZLattix::SetColFontSize(int which, int col, int size) {
  FontSpec* s = ColFontSpec(which, col);
  return s ? SetSpecSize(*s, size) : 0;
}
int CZLattix::SetColFontBold(int which, int col, int v) {
  FontSpec* s = ColFontSpec(which, col);
  return s ? SetSpecBold(*s, v) : 0;
}
int CZLattix::SetColFontItalic(int which, int col, int v) {
  FontSpec* s = ColFontSpec(which, col);
  return s ? SetSpecItalic(*s, v) : 0;
}

// Like the column getters, the cell getters report the cell's own override and give the mark for a
// part not given when there is none.
std::string CZLattix::GetCellFontName(int row, int col) const {
  if (!IsValidCell(row, col)) return std::string();
  const FontSpec& s = table.Attrs(row, col).font;
  return s.set ? s.faceName : std::string();
}
int CZLattix::GetCellFontSize(int row, int col) const {
  if (!IsValidCell(row, col)) return 0;
  const FontSpec& s = table.Attrs(row, col).font;
  return s.set ? s.pointSize : 0;
}
int CZLattix::GetCellFontBold(int row, int col) const {
  if (!IsValidCell(row, col)) return -1;
  const FontSpec& s = table.Attrs(row, col).font;
  return s.set ? s.bold : -1;
}
int CZLattix::GetCellFontItalic(int row, int col) const {
  if (!IsValidCell(row, col)) return -1;
  const FontSpec& s = table.Attrs(row, col).font;
  return s.set ? s.italic : -1;
}
int CZLattix::SetCellFontName(int row, int col, const std::string& name) {
  // The cell is checked first, because EditAttrs is handed the indices as they are. The same
  // setters serve columns and cells, so both follow the same rules for clearing an override.
  return IsValidCell(row, col) ? SetSpecName(table.EditAttrs(row, col).font, name) : 0;
}
int CZLattix::SetCellFontSize(int row, int col, int size) {
  return IsValidCell(row, col) ? SetSpecSize(table.EditAttrs(row, col).font, size) : 0;
}
int CZLattix::SetCellFontBold(int row, int col, int v) {
  return IsValidCell(row, col) ? SetSpecBold(table.EditAttrs(row, col).font, v) : 0;
}
int CZLattix::SetCellFontItalic(int row, int col, int v) {
  return IsValidCell(row, col) ? SetSpecItalic(table.EditAttrs(row, col).font, v) : 0;
}

}  // namespace grid
