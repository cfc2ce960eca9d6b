// Resolution of the layered overrides (cell, row, column, band, grid) into
// the one value in force for a cell. Painting, layout, input and editing
// only ask these resolvers.
#include <cmath>
#include <utility>

#include "grid/lattix.h"

namespace grid {

// The cell's own colour wins, then the header or footer colour, then the column's. Row alternation
// and the uneditable colour come into play only when none of these is set, and the uneditable
// colour replaces the alternate one.
Color CZLattix::BaseBackColor(int row, int col) const {
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (cell.backSet) return cell.backColor;
  Band band = GetBand(row, col);
  if (band == kBandHeader) return headerBackColor;
  if (band == kBandFooter) return footerBackColor;
  const CZColInfo& ci = table.GetColInfo(col);
  if (ci.backSet) return ci.backColor;
  Color c = backColor;
  // With 1 header row and alterRowCount 2, rows 1 and 2 keep backColor, rows 3 and 4 get
  // alterBackColor, and rows 5 and 6 get backColor again. The zero test must come first to avoid a
  // division by zero.
  if (alterRowCount != 0 && ((row - headerRows) / alterRowCount) % 2 != 0) c = alterBackColor;
  if (useUneditableColor == 1 &&
      (!IsCellSelectable(row, col) || !IsCellEditable(row, col, kEditKindAny)))
    c = uneditableBackColor;
  return c;
}

// Takes the same order as BaseBackColor but without row alternation, so alternate rows keep their
// text colour.
Color CZLattix::BaseForeColor(int row, int col) const {
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (cell.foreSet) return cell.foreColor;
  Band band = GetBand(row, col);
  if (band == kBandHeader) return headerForeColor;
  if (band == kBandFooter) return footerForeColor;
  const CZColInfo& ci = table.GetColInfo(col);
  if (ci.foreSet) return ci.foreColor;
  Color c = foreColor;
  if (useUneditableColor == 1 &&
      (!IsCellSelectable(row, col) || !IsCellEditable(row, col, kEditKindAny)))
    c = uneditableForeColor;
  return c;
}

bool CZLattix::IsHighlighted(int row, int col) const {
  bool outsideBody = GetCellArea(row, col) != 4;
  // With both low bits of selectCellType clear, cells whose area is not 4 are never highlighted,
  // even when the selection contains them.
  if ((selectCellType & 3) == 0 && outsideBody) return false;
  // While the grid has focus and focusRect is on, the current cell keeps its base colours, though
  // it may lie inside the selection.
  if (focusRect != 0 && focus && row == currentRow && col == currentCol) return false;
  if (hilightAlways == 0 && !focus) return false;
  return selection.Contains(row, col, selectMode);
}

Color CZLattix::ResolveBackColor(int row, int col) const {
  Color c = BaseBackColor(row, col);
  // Any hilightColorType but 0 inverts the cell's own base colour, so cells with different colours
  // still differ when selected.
  if (IsHighlighted(row, col)) return hilightColorType == 0 ? hilightBackColor : Invert(c);
  return c;
}

Color CZLattix::ResolveForeColor(int row, int col) const {
  Color c = BaseForeColor(row, col);
  if (IsHighlighted(row, col)) return hilightColorType == 0 ? hilightForeColor : Invert(c);
  return c;
}

// Here -1 means not set. A header or footer style is returned before the column is looked at, so a
// column's edge style reaches body cells only.
int CZLattix::ResolveEdgeStyle(int row, int col) const {
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (cell.edgeStyle != -1) return cell.edgeStyle;
  Band band = GetBand(row, col);
  if (band == kBandHeader) return headerEdgeStyle;
  if (band == kBandFooter) return footerEdgeStyle;
  const CZColInfo& ci = table.GetColInfo(col);
  return ci.colEdgeStyle != -1 ? ci.colEdgeStyle : edgeStyle;
}

// Unlike the edge style, the column's header or footer alignment goes before the band's. Whichever
// is chosen may itself be -1, and then defaultAlignment applies.
int CZLattix::ResolveAlignment(int row, int col) const {
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (cell.alignment != -1) return cell.alignment;
  const CZColInfo& ci = table.GetColInfo(col);
  int a;
  switch (GetBand(row, col)) {
    case kBandHeader: a = ci.headerColAlignment != -1 ? ci.headerColAlignment : headerAlignment; break;
    case kBandFooter: a = ci.footerColAlignment != -1 ? ci.footerColAlignment : footerAlignment; break;
    default: a = ci.colAlignment; break;
  }
  return a == -1 ? defaultAlignment : a;
}

namespace {
// The neighbour across a side and the side of it that faces back.
bool Neighbour(int row, int col, int side, int rows, int cols, int& nr, int& nc, int& facing) {
  nr = row;
  nc = col;
  switch (side) {
    case kSideLeft: nc = col - 1; facing = kSideRight; break;
    case kSideTop: nr = row - 1; facing = kSideBottom; break;
    case kSideRight: nc = col + 1; facing = kSideLeft; break;
    case kSideBottom: nr = row + 1; facing = kSideTop; break;
    default: return false;
  }
  // False at the grid's border, so the caller must not look up that cell. For an unknown side
  // facing is left unset, so it may be read only after true.
  return nr >= 0 && nr < rows && nc >= 0 && nc < cols;
}
}  // namespace

// Two cells share the line between them. The cell's own side wins, then the neighbour's facing
// side, then the band's default: a colour set on the right of (2,3) also serves the left of (2,4)
// unless that cell sets its own.
Color CZLattix::ResolveLineColor(int row, int col, int side) const {
  // Keeps the index into sides within 0 to 3.
  if (side < 0 || side > 3) return lineColor;
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (cell.sides[side].colorSet == 1) return cell.sides[side].color;
  int nr, nc, facing;
  if (Neighbour(row, col, side, rows, cols, nr, nc, facing)) {
    const CZLineSpec& s = table.Attrs(nr, nc).sides[facing];
    if (s.colorSet == 1) return s.color;
  }
  switch (GetBand(row, col)) {
    case kBandHeader: return headerLineColor;
    case kBandFooter: return footerLineColor;
    default: return lineColor;
  }
}

// Looks in the same order as ResolveLineColor, with -1 as the mark for not set, so colour and
// style of one line may come from different cells.
int CZLattix::ResolveLineStyle(int row, int col, int side) const {
  if (side < 0 || side > 3) return lineStyle;
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (cell.sides[side].style != -1) return cell.sides[side].style;
  int nr, nc, facing;
  if (Neighbour(row, col, side, rows, cols, nr, nc, facing)) {
    const CZLineSpec& s = table.Attrs(nr, nc).sides[facing];
    if (s.style != -1) return s.style;
  }
  switch (GetBand(row, col)) {
    case kBandHeader: return headerLineStyle;
    case kBandFooter: return footerLineStyle;
    default: return lineStyle;
  }
}

int CZLattix::ResolveLineDraw(int row, int col) const {
  int v = table.Attrs(row, col).lineDraw;
  return v != -1 ? v : lineDraw;
}

int CZLattix::ResolveTransparent(int row, int col) const {
  int v = table.Attrs(row, col).transparent;
  return v != -1 ? v : transparent;
}

int CZLattix::GetEffectiveCellType(int row, int col) const {
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (cell.type != -1) return cell.type;
  int t = table.GetColInfo(col).type;
  // A check type inherited from the column turns into plain text outside area 4. A type set on the
  // cell itself is returned unchanged wherever the cell lies.
  if ((t == kCellCheckValue || t == kCellCheckText) && GetCellArea(row, col) != 4) return kCellText;
  return t;
}

const std::string& CZLattix::GetCellListText(int row, int col) const {
  const CZCellAttrs& cell = table.Attrs(row, col);
  // The list comes from the same place as the type in GetEffectiveCellType, so a cell with its own
  // type does not fall back to the column's list, even when its own is empty.
  if (cell.type != -1) return cell.list;
  return table.GetColInfo(col).list;
}

CFormatString CZLattix::GetCellFormatString(int row, int col) const {
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (!cell.format.empty()) return CFormatString(cell.format);
  // The column's picture serves body cells only; header and footer cells need a picture of their
  // own.
  if (GetBand(row, col) == kBandBody) return CFormatString(table.GetColInfo(col).format);
  return CFormatString();
}

std::string CZLattix::FormatCellText(int row, int col) const {
  CFormatString picture = GetCellFormatString(row, col);
  const std::string& text = table.Text(row, col);
  if (picture.empty()) return text;
  return picture.FormatValue(CBriskString(text));
}

// Stores the result of the cell's picture as its display text, whereas FormatCellText works it out
// without storing it. The stored text goes stale if the text or picture changes, until this runs
// again.
void CZLattix::RefreshDisplayText(int row, int col) {
  CFormatString picture = GetCellFormatString(row, col);
  if (!std::as_const(table).GetRow(row).HasCells()) {
    // An empty cell of a row that stores none: it stays so unless the
    // picture makes something of nothing.
    if (picture.empty() || picture.FormatValue(CBriskString(std::string())).empty()) return;
  }
  CZCell& cell = table.Cell(row, col);
  // Without a picture the display text is the text itself, kept once.
  if (picture.empty()) cell.SetDisplayAsText();
  else cell.SetDisplayText(picture.FormatValue(CBriskString(cell.Text())));
}

// Overwrites only what the spec sets, so specs can be applied one after another, with later ones
// winning field by field.
void CZLattix::ApplyFontSpec(const FontSpec& spec, int pixelsPerInchY, LogFont& font) {
  if (!spec.faceName.empty()) {
    font.faceName = CutFaceName(spec.faceName);
    font.charSet = 1;
    font.pitchAndFamily = 0;
  }
  if (spec.pointSize != 0)
    font.height = -static_cast<int32_t>(
        std::lround(static_cast<double>(spec.pointSize) * pixelsPerInchY / 72.0));
  if (spec.bold != -1) font.weight = spec.bold == 1 ? 700 : 400;
  if (spec.italic != -1) font.italic = spec.italic == 1;
}

LogFont CZLattix::CreateCellFont(int row, int col, int pixelsPerInchY) const {
  return CreateCellFontWith(row, col, table.Attrs(row, col), pixelsPerInchY);
}

// Starts from the body or band font, then applies the column's spec for that band and last the
// cell's. The attributes are passed in, so a font can be built for values other than those stored
// in the table.
LogFont CZLattix::CreateCellFontWith(int row, int col, const CZCellAttrs& cell,
                                     int pixelsPerInchY) const {
  Band band = GetBand(row, col);
  LogFont font = bodyFont;
  if (band == kBandHeader && useHeaderFont == 1) font = headerFont;
  if (band == kBandFooter && useFooterFont == 1) font = footerFont;
  const CZColInfo& ci = table.GetColInfo(col);
  const FontSpec& colSpec =
      band == kBandHeader ? ci.headerFont : (band == kBandFooter ? ci.footerFont : ci.bodyFont);
  if (colSpec.set == 1) ApplyFontSpec(colSpec, pixelsPerInchY, font);
  if (cell.font.set == 1) ApplyFontSpec(cell.font, pixelsPerInchY, font);
  // Escapement is in tenths of a degree, so 900 turns the text by 90 degrees.
  if (cell.verticalText == 1) font.escapement = 900;
  return font;
}

int CZLattix::IsCellEditable(int row, int col, int kind) const {
  // The row's mask comes before the cell's here, then the column's and the grid's. The first that
  // is not -1 is used whole; masks are not combined.
  int mask = table.GetRow(row).rowEditable;
  if (mask == -1) mask = table.Attrs(row, col).editable;
  if (mask == -1) mask = table.GetColInfo(col).colEditable;
  if (mask == -1) mask = editable;
  Band band = GetBand(row, col);
  int bandBit = band == kBandHeader ? kEditHeader : (band == kBandFooter ? kEditFooter : kEditBody);
  // Without the bit for the cell's band, no kind of editing is allowed. Typing and double click
  // each need their own bit as well; other kinds need only the band's.
  if (!(mask & bandBit)) return 0;
  if (kind == kEditKindKeyboard) return (mask & kEditByTyping) ? 1 : 0;
  if (kind == kEditKindDoubleClick) return (mask & kEditByDoubleClick) ? 1 : 0;
  return 1;
}

int CZLattix::IsCellEnabled(int row, int col) const { return table.Attrs(row, col).enable; }

}  // namespace grid
