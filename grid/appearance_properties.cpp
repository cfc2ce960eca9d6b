// The appearance properties: colours, lines, edges, border, scroll bars,
// alignment, sizes and margins, grid-wide and per row, column and cell.
// Each setter ignores values outside its range, returns 1 when the control
// is to be marked modified and asks itself for the repaint or relayout that
// the change needs.
#include <algorithm>

#include "grid/lattix.h"
#include "grid/setter_helpers.h"

namespace grid {

// Relayout with the flags while there is a window, then repaint.
static void LayoutAndRepaint(CZLattix& g, int flags) {
  // Layout comes before the repaint so that painting finds the new positions. Without a window the
  // value is just stored and the layout is left out.
  if (g.HasWindow()) g.RecalcLayout(flags);
  g.Repaint();
}

// ------------------------------------------------- grid-wide colours, flags

int CZLattix::PutBackgroundColor(Color c) {
  if (!StoreIfDifferent(backgroundColor, c)) return 0;
  // The colour is stored in any case, but a repaint is asked for only while one of the fit flags
  // is set. The result is 1 either way, since it reports the change and not the repaint.
  if (colsFit || rowsFit) Repaint();
  return 1;
}

int CZLattix::PutHeaderBackColor(Color c) {
  if (!StoreIfDifferent(headerBackColor, c)) return 0;
  // With no header row or column there is nothing to redraw; the stored colour waits for headers
  // that are added later.
  if (headerRows > 0 || headerCols > 0) Repaint();
  return 1;
}

int CZLattix::PutHeaderForeColor(Color c) {
  if (!StoreIfDifferent(headerForeColor, c)) return 0;
  if (headerRows > 0 || headerCols > 0) Repaint();
  return 1;
}

int CZLattix::PutFooterBackColor(Color c) {
  if (!StoreIfDifferent(footerBackColor, c)) return 0;
  // Either kind of footer is enough: a grid with footer columns and no footer rows repaints too.
  if (footerRows > 0 || footerCols > 0) Repaint();
  return 1;
}

int CZLattix::PutFooterForeColor(Color c) {
  if (!StoreIfDifferent(footerForeColor, c)) return 0;
  if (footerRows > 0 || footerCols > 0) Repaint();
  return 1;
}

// Makes a whole setter for a colour whose change repaints without a further condition.
#define ORV_REPAINTING_COLOR(Name, field)     \
  int CZLattix::Name(Color c) {               \
    if (!StoreIfDifferent(field, c)) return 0; \
    Repaint();                                \
    return 1;                                 \
  }
// The line colour and the two main colours also serve as fallbacks for the cell and column getters
// below, so a change here shows in each cell without its own colour.
ORV_REPAINTING_COLOR(PutBackColor, backColor)
ORV_REPAINTING_COLOR(PutForeColor, foreColor)
ORV_REPAINTING_COLOR(PutHilightBackColor, hilightBackColor)
ORV_REPAINTING_COLOR(PutHilightForeColor, hilightForeColor)
ORV_REPAINTING_COLOR(PutLineColor, lineColor)
ORV_REPAINTING_COLOR(PutHeaderLineColor, headerLineColor)
ORV_REPAINTING_COLOR(PutFooterLineColor, footerLineColor)
#undef ORV_REPAINTING_COLOR

// A value in [lo, hi] stored when different, then a repaint.
#define ORV_REPAINTING_RANGE(Name, field, lo, hi)                     \
  int CZLattix::Name(int v) {                                         \
    if (v < (lo) || v > (hi) || !StoreIfDifferent(field, v)) return 0; \
    Repaint();                                                        \
    return 1;                                                         \
  }
ORV_REPAINTING_RANGE(PutHilightColorType, hilightColorType, 0, 1)
ORV_REPAINTING_RANGE(PutHilightAlways, hilightAlways, 0, 1)
ORV_REPAINTING_RANGE(PutUseUneditableColor, useUneditableColor, 0, 1)
ORV_REPAINTING_RANGE(PutAlterRowCount, alterRowCount, 0, INT32_MAX)
ORV_REPAINTING_RANGE(PutTransparent, transparent, 0, 1)
ORV_REPAINTING_RANGE(PutLineStyle, lineStyle, 0, 4)
ORV_REPAINTING_RANGE(PutHeaderLineStyle, headerLineStyle, 0, 4)
ORV_REPAINTING_RANGE(PutFooterLineStyle, footerLineStyle, 0, 4)
ORV_REPAINTING_RANGE(PutLineDraw, lineDraw, 0, 1)
ORV_REPAINTING_RANGE(PutEdgeStyle, edgeStyle, 0, 6)
#undef ORV_REPAINTING_RANGE

int CZLattix::PutUneditableBackColor(Color c) {
  if (!StoreIfDifferent(uneditableBackColor, c)) return 0;
  // The colour has no visible effect until useUneditableColor is 1, and the setter of that switch
  // repaints by itself.
  if (useUneditableColor == 1) Repaint();
  return 1;
}

int CZLattix::PutUneditableForeColor(Color c) {
  if (!StoreIfDifferent(uneditableForeColor, c)) return 0;
  if (useUneditableColor == 1) Repaint();
  return 1;
}

int CZLattix::SetAlterBackColor(Color c) {
  if (!StoreIfDifferent(alterBackColor, c)) return 0;
  // An alternation count of 0 turns the second colour off, so nothing on screen changes.
  if (alterRowCount != 0) Repaint();
  return 1;
}

int CZLattix::PutTextChangeEvent(int v) {
  // This switch affects no drawing, so neither a layout nor a repaint follows.
  if (v < 0 || v > 1 || !StoreIfDifferent(textChangeEvent, v)) return 0;
  return 1;
}

// --------------------------------------------------- border, lines, edges

int CZLattix::PutBorderStyle(int v) {
  if (v < 0 || v > 7 || !StoreIfDifferent(borderStyle, v)) return 0;
  // A border style can change the room left for the cells, so a repaint alone would leave them at
  // their old places.
  LayoutAndRepaint(*this, 7);
  return 1;
}

int CZLattix::PutBorderColor(Color c) {
  if (!StoreIfDifferent(borderColor, c)) return 0;
  // The border colour and width are put to use by style 1 alone; under other styles they are
  // stored quietly and take effect when PutBorderStyle switches to 1.
  if (borderStyle == 1) Repaint();
  return 1;
}

int CZLattix::PutBorderWidth(int v) {
  if (v < 0 || !StoreIfDifferent(borderWidth, v)) return 0;
  // Unlike the colour, the width moves the cells, so it needs a layout.
  if (borderStyle == 1) LayoutAndRepaint(*this, 7);
  return 1;
}

int CZLattix::PutFrozenLineColor(Color c) {
  if (!StoreIfDifferent(frozenLineColor, c)) return 0;
  if (frozenRows != 0 || frozenCols != 0) Repaint();
  return 1;
}

int CZLattix::PutFrozenLineStyle(int v) {
  // The range starts at -1, one below that of the grid, header and footer line styles.
  if (v < -1 || v > 4 || !StoreIfDifferent(frozenLineStyle, v)) return 0;
  if (frozenRows != 0 || frozenCols != 0) Repaint();
  return 1;
}

int CZLattix::PutHeaderEdgeStyle(int v) {
  if (v < 0 || v > 6 || !StoreIfDifferent(headerEdgeStyle, v)) return 0;
  if (headerRows > 0 || headerCols > 0) Repaint();
  return 1;
}

int CZLattix::PutFooterEdgeStyle(int v) {
  if (v < 0 || v > 6 || !StoreIfDifferent(footerEdgeStyle, v)) return 0;
  if (footerRows > 0 || footerCols > 0) Repaint();
  return 1;
}

// ------------------------------------------------------ scrolling, space

int CZLattix::PutScrollBarMode(int v) {
  if (v < 0 || v > 2 || !StoreIfDifferent(scrollBarMode, v)) return 0;
  LayoutAndRepaint(*this, 7);
  return 1;
}

int CZLattix::PutScrollBarType(int v) {
  if (v < 1 || v > 3 || !StoreIfDifferent(scrollBarType, v)) return 0;
  LayoutAndRepaint(*this, 7);
  return 1;
}

int CZLattix::SetTopRow(int n) {
  // The comparison uses the value as given, before clamping. A request past the end therefore
  // still repaints and returns 1, even when clamping leads back to the current row.
  if (n == topRow) return 0;
  const int first = headerRows + frozenRows;
  // With 1 header row, 2 frozen rows and a last top row of 20, a request for 0 gives 3 and one for
  // 50 gives 20. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  topRow = std::clamp(n, first, std::max(first, GetMaxTopRow()));
  // When headers and frozen rows fill the grid, the first scrolling row equals the row count and
  // names no row: 3 rows with 1 header and 2 frozen give 3. Scrolling is then left out.
  if (topRow >= 0 && topRow < rows) ScrollToTopRow(topRow);
  Repaint();
  return 1;
}

int CZLattix::SetLeftCol(int n) {
  if (n == leftCol) return 0;
  const int first = headerCols + frozenCols;
  // The same clamping as in SetTopRow, with header and frozen columns as the lower end.
  leftCol = std::clamp(n, first, std::max(first, GetMaxLeftCol()));
  if (leftCol >= 0 && leftCol < cols) ScrollToLeftCol(leftCol);
  Repaint();
  return 1;
}

int CZLattix::PutFillSpace(int v) {
  if (v < 0 || v > 2) return 0;
  // Stored without a comparison, so setting the same value again lays out anew and returns 1.
  fillSpace = v;
  LayoutAndRepaint(*this, 7);
  return 1;
}

// -------------------------------------------------------------- alignment

int CZLattix::PutDefaultAlignment(int v) {
  // The grid-wide default needs a real alignment from 0 to 8; the header, footer, column and cell
  // settings also accept -1.
  if (v < 0 || v > 8) return 0;
  defaultAlignment = v;
  Repaint();
  return 1;
}

int CZLattix::PutHeaderAlignment(int v) {
  if (v < -1 || v > 8) return 0;
  headerAlignment = v;
  // Here, too, an unchanged value counts as a change and returns 1.
  if (headerRows > 0 || headerCols > 0) Repaint();
  return 1;
}

int CZLattix::PutFooterAlignment(int v) {
  if (v < -1 || v > 8) return 0;
  footerAlignment = v;
  if (footerRows > 0 || footerCols > 0) Repaint();
  return 1;
}

// ------------------------------------------------ sizes, margins, indent

#define ORV_SIZE_SETTING(Name, field, lo, flags)                        \
  int CZLattix::Name(int v) {                                           \
    if (v < (lo) || !StoreIfDifferent(field, v)) return 0;              \
    LayoutAndRepaint(*this, flags);                                     \
    return 1;                                                           \
  }
// The third argument is the smallest value accepted and the fourth the layout flags. Height, width
// and indent start at 1, the pixel sizes, margins and line space at 0. The indent passes 31, which
// is the 15 of the others plus 16.
ORV_SIZE_SETTING(PutDefaultRowHeight, defaultRowHeight, 1, 15)
ORV_SIZE_SETTING(PutDefaultColWidth, defaultColWidth, 1, 15)
ORV_SIZE_SETTING(PutDefaultRowPixels, defaultRowPixels, 0, 15)
ORV_SIZE_SETTING(PutDefaultColPixels, defaultColPixels, 0, 15)
ORV_SIZE_SETTING(PutDefaultMinRowPixels, defaultMinRowPixels, 0, 15)
ORV_SIZE_SETTING(PutDefaultMaxRowPixels, defaultMaxRowPixels, 0, 15)
ORV_SIZE_SETTING(PutDefaultMinColPixels, defaultMinColPixels, 0, 15)
ORV_SIZE_SETTING(PutDefaultMaxColPixels, defaultMaxColPixels, 0, 15)
ORV_SIZE_SETTING(PutVerticalMargin, verticalMargin, 0, 15)
ORV_SIZE_SETTING(PutHorizontalMargin, horizontalMargin, 0, 15)
ORV_SIZE_SETTING(PutLineSpace, lineSpace, 0, 15)
ORV_SIZE_SETTING(PutIndentPixels, indentPixels, 1, 31)
#undef ORV_SIZE_SETTING

// ----------------------------------------------- per row, column and cell

Color CZLattix::GetCellBackColor(int row, int col) const {
  if (!IsValidCell(row, col)) return backColor;
  const CZCellAttrs& c = table.Attrs(row, col);
  // An unset cell answers with the grid's colour; a colour set on its column is not looked at
  // here.
  return c.backSet ? c.backColor : backColor;
}

int CZLattix::PutCellBackColor(int row, int col, Color c) {
  if (!IsValidCell(row, col)) return 0;
  CZCellAttrs& cell = table.EditAttrs(row, col);
  // Giving a cell the grid's own colour removes its override, so the cell follows later changes of
  // the grid colour. To pin a cell to a colour, it has to differ from the grid's at the time of
  // the call.
  cell.backSet = c == backColor ? 0 : 1;
  if (cell.backSet) cell.backColor = c;
  Repaint();
  // Returns 1 for each valid cell, even when it already had this colour.
  return 1;
}

Color CZLattix::GetCellForeColor(int row, int col) const {
  if (!IsValidCell(row, col)) return foreColor;
  const CZCellAttrs& c = table.Attrs(row, col);
  return c.foreSet ? c.foreColor : foreColor;
}

int CZLattix::PutCellForeColor(int row, int col, Color c) {
  if (!IsValidCell(row, col)) return 0;
  CZCellAttrs& cell = table.EditAttrs(row, col);
  // The flag decides and not the stored colour: after an override is removed, foreColor keeps its
  // old value, so readers must test foreSet first.
  cell.foreSet = c == foreColor ? 0 : 1;
  if (cell.foreSet) cell.foreColor = c;
  Repaint();
  return 1;
}

Color CZLattix::GetColBackColor(int col) const {
  if (col < 0 || col >= cols) return backColor;
  const CZColInfo& ci = table.GetColInfo(col);
  // The same fallback as for a cell: without an override the column reports the grid's colour.
  return ci.backSet ? ci.backColor : backColor;
}

int CZLattix::PutColBackColor(int col, Color c) {
  if (col < 0 || col >= cols) return 0;
  CZColInfo& ci = table.GetColInfo(col);
  // Compared with the grid's colour, as for cells. Cells with their own colour are not touched.
  ci.backSet = c == backColor ? 0 : 1;
  if (ci.backSet) ci.backColor = c;
  Repaint();
  return 1;
}

Color CZLattix::GetColForeColor(int col) const {
  if (col < 0 || col >= cols) return foreColor;
  const CZColInfo& ci = table.GetColInfo(col);
  return ci.foreSet ? ci.foreColor : foreColor;
}

int CZLattix::PutColForeColor(int col, Color c) {
  if (col < 0 || col >= cols) return 0;
  CZColInfo& ci = table.GetColInfo(col);
  ci.foreSet = c == foreColor ? 0 : 1;
  if (ci.foreSet) ci.foreColor = c;
  Repaint();
  return 1;
}

int CZLattix::GetCellTransparent(int row, int col) const {
  // Stored values are 0 and 1, so -1 marks a cell outside the grid.
  return IsValidCell(row, col) ? table.Attrs(row, col).transparent : -1;
}

int CZLattix::PutCellTransparent(int row, int col, int v) {
  if (!IsValidCell(row, col) || v < 0 || v > 1) return 0;
  table.EditAttrs(row, col).transparent = v;
  Repaint();
  return 1;
}

Color CZLattix::GetCellLineColor(int row, int col, int dir) const {
  // The direction is checked before it indexes the sides; a bad one reads as the grid's line
  // colour.
  if (!IsValidCell(row, col) || dir < 0 || dir > 3) return lineColor;
  const CZLineSpec& s = table.Attrs(row, col).sides[dir];
  return s.colorSet ? s.color : lineColor;
}

int CZLattix::SetCellLineColor(int row, int col, int dir, Color c) {
  if (!IsValidCell(row, col) || dir < 0 || dir > 3) return 0;
  // Changes this cell's side alone. The facing side of the neighbouring cell keeps its own
  // setting.
  CZLineSpec& s = table.EditAttrs(row, col).sides[dir];
  s.colorSet = c == lineColor ? 0 : 1;
  if (s.colorSet) s.color = c;
  Repaint();
  return 1;
}

int CZLattix::GetCellLineStyle(int row, int col, int dir) const {
  // Since -1 can also be stored as a style, this result does not by itself prove that the cell or
  // direction is invalid.
  if (!IsValidCell(row, col) || dir < 0 || dir > 3) return -1;
  return table.Attrs(row, col).sides[dir].style;
}

int CZLattix::PutCellLineStyle(int row, int col, int dir, int v) {
  if (!IsValidCell(row, col) || dir < 0 || dir > 3 || v < -1 || v > 4) return 0;
  table.EditAttrs(row, col).sides[dir].style = v;
  Repaint();
  return 1;
}

int CZLattix::GetCellLineDraw(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).lineDraw : -1;
}

int CZLattix::PutCellLineDraw(int row, int col, int v) {
  if (!IsValidCell(row, col) || v < 0 || v > 1) return 0;
  table.EditAttrs(row, col).lineDraw = v;
  Repaint();
  return 1;
}

int CZLattix::GetColEdgeStyle(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).colEdgeStyle : -1;
}

int CZLattix::PutColEdgeStyle(int col, int v) {
  if (col < 0 || col >= cols) return 0;
  table.GetColInfo(col).colEdgeStyle = v;
  Repaint();
  return 1;
}

int CZLattix::GetCellEdgeStyle(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).edgeStyle : -1;
}

int CZLattix::PutCellEdgeStyle(int row, int col, int v) {
  if (!IsValidCell(row, col)) return 0;
  table.EditAttrs(row, col).edgeStyle = v;
  Repaint();
  return 1;
}

int CZLattix::GetColAlignment(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).colAlignment : -1;
}

int CZLattix::PutColAlignment(int col, int v) {
  if (col < 0 || col >= cols || v < -1 || v > 8) return 0;
  // The range check comes first, so the narrowing to 16 bits cannot change the value.
  table.GetColInfo(col).colAlignment = static_cast<int16_t>(v);
  Repaint();
  return 1;
}

int CZLattix::GetHeaderColAlignment(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).headerColAlignment : -1;
}

int CZLattix::PutHeaderColAlignment(int col, int v) {
  if (col < 0 || col >= cols || v < -1 || v > 8) return 0;
  table.GetColInfo(col).headerColAlignment = static_cast<int16_t>(v);
  Repaint();
  return 1;
}

int CZLattix::GetFooterColAlignment(int col) const {
  return col >= 0 && col < cols ? table.GetColInfo(col).footerColAlignment : -1;
}

int CZLattix::PutFooterColAlignment(int col, int v) {
  if (col < 0 || col >= cols || v < -1 || v > 8) return 0;
  table.GetColInfo(col).footerColAlignment = static_cast<int16_t>(v);
  Repaint();
  return 1;
}

int CZLattix::GetCellAlignment(int row, int col) const {
  // Gives the cell's own setting, without resolving it against the column's or the grid's
  // alignment.
  return IsValidCell(row, col) ? table.Attrs(row, col).alignment : -1;
}

int CZLattix::PutCellAlignment(int row, int col, int v) {
  if (!IsValidCell(row, col) || v < -1 || v > 8) return 0;
  table.EditAttrs(row, col).alignment = v;
  Repaint();
  return 1;
}

int CZLattix::GetVerticalText(int row, int col) const {
  return IsValidCell(row, col) ? table.Attrs(row, col).verticalText : -1;
}

int CZLattix::PutVerticalText(int row, int col, int v) {
  if (!IsValidCell(row, col) || v < 0 || v > 1) return 0;
  table.EditAttrs(row, col).verticalText = v;
  // Turning the text changes the room it needs, so this cell setting lays out anew where alignment
  // or line style just repaint.
  LayoutAndRepaint(*this, 15);
  return 1;
}

// Makes the getter and setter of one row size. The getter returns the last argument for a row
// outside the grid; the setter accepts values from lo upwards and lays out anew only when the
// stored value differs.
#define ORV_ROW_SIZE(Get, Put, field, lo, bad)                       \
  int CZLattix::Get(int row) const {                                 \
    return row >= 0 && row < rows ? table.GetRow(row).field : (bad); \
  }                                                                  \
  int CZLattix::Put(int row, int v) {                                \
    if (row < 0 || row >= rows || v < (lo)) return 0;                \
    if (!StoreIfDifferent(table.GetRow(row).field, v)) return 0;     \
    LayoutAndRepaint(*this, 15);                                     \
    return 1;                                                        \
  }
// A height starts at 0 and reads as 0 for a missing row. The pixel sizes allow -1, which is also
// their answer for a missing row.
ORV_ROW_SIZE(GetRowHeight, PutRowHeight, rowHeight, 0, 0)
ORV_ROW_SIZE(GetMinRowPixels, PutMinRowPixels, minRowPixels, -1, -1)
ORV_ROW_SIZE(GetMaxRowPixels, PutMaxRowPixels, maxRowPixels, -1, -1)
ORV_ROW_SIZE(GetRowPixels, SetRowPixels, rowPixels, -1, -1)
#undef ORV_ROW_SIZE

#define ORV_COL_SIZE(Get, Put, field, lo, bad)                              \
  int CZLattix::Get(int col) const {                                        \
    return col >= 0 && col < cols ? table.GetColInfo(col).field : (bad);    \
  }                                                                         \
  int CZLattix::Put(int col, int v) {                                       \
    if (col < 0 || col >= cols || v < (lo)) return 0;                       \
    if (!StoreIfDifferent(table.GetColInfo(col).field, v)) return 0;        \
    LayoutAndRepaint(*this, 15);                                            \
    return 1;                                                               \
  }
ORV_COL_SIZE(GetColWidth, PutColWidth, colWidth, 0, 0)
ORV_COL_SIZE(GetMinColPixels, PutMinColPixels, minColPixels, -1, 0)
ORV_COL_SIZE(GetMaxColPixels, PutMaxColPixels, maxColPixels, -1, 0)
ORV_COL_SIZE(GetColPixels, PutColPixels, colPixels, -1, -1)
#undef ORV_COL_SIZE

int CZLattix::GetCellIndent(int row, int col) const {
  // A cell outside the grid reads as not indented, where most cell getters here return -1.
  return IsValidCell(row, col) ? table.Attrs(row, col).indent : 0;
}

int CZLattix::PutCellIndent(int row, int col, int v) {
  if (!IsValidCell(row, col) || v < 0) return 0;
  // Eight bits are kept: 300 becomes 44 and 256 becomes 0. The comparison below uses the kept
  // value, so 256 on a cell with indent 0 is no change.
  const auto kept = static_cast<uint8_t>(v & 0xFF);
  if (table.Attrs(row, col).indent == kept) return 0;
  table.EditAttrs(row, col).indent = kept;
  // The column's automatic width depends on the indent and has to be known before the layout
  // places the columns.
  CalcAutoColWidths(col, col);
  LayoutAndRepaint(*this, 31);
  return 1;
}

void CZLattix::Jump(int row, int col, int pos) {
  if (!IsValidCell(row, col) || pos < 0 || pos > 8) return;
  // The position packs two places from 0 to 2, with the vertical one running faster: 5 gives
  // vertical 2 and horizontal 1, and 4 centres the cell both ways.
  const int vPlace = pos % 3, hPlace = pos / 3;
  // As in SetTopRow, the upper bound is raised to the first scrolling row, so the clamps further
  // down get a valid range.
  const int firstRow = headerRows + frozenRows, maxRow = std::max(firstRow, GetMaxTopRow());
  const int firstCol = headerCols + frozenCols, maxCol = std::max(firstCol, GetMaxLeftCol());
  int top = row;
  if (vPlace == 1) {
    // Tries each possible top row and takes the one whose page has its middle nearest to the
    // target. For row 20 and pages of 10 rows, top 15 shows 15 to 24 with middle 19, and top 16
    // shows 16 to 25 with middle 20, so 16 wins.
    int best = -1;
    top = firstRow;
    for (int t = firstRow; t <= maxRow && t < rows; ++t) {
      int last = table.GetRow(t).lastVisibleRow;
      int d = std::abs((t + last) / 2 - row);
      // The strict comparison keeps the earliest top row on a tie.
      if (best < 0 || d < best) {
        best = d;
        top = t;
      }
    }
  } else if (vPlace == 2) {
    top = GetPageUpRow(row);
  }
  int left = col;
  if (hPlace == 1) {
    // The same search across the columns; it relies on each column's lastVisibleCol being up to
    // date.
    int best = -1;
    left = firstCol;
    for (int l = firstCol; l <= maxCol && l < cols; ++l) {
      int last = table.GetColInfo(l).lastVisibleCol;
      int d = std::abs((l + last) / 2 - col);
      if (best < 0 || d < best) {
        best = d;
        left = l;
      }
    }
  } else if (hPlace == 2) {
    left = GetPageLeftCol(col);
  }
  // With place 0 the target itself is the wanted top, which can lie in the header or past the last
  // possible top row, so both results are brought into range.
  top = std::clamp(top, firstRow, maxRow);
  left = std::clamp(left, firstCol, maxCol);
  // Header, frozen and footer rows do not scroll: with 100 rows and 2 footer rows, 97 is the last
  // that does. Each axis is tested alone, so a cell in a frozen row can still scroll the columns.
  if (row >= firstRow && row <= rows - footerRows - 1) ScrollToTopRow(top);
  if (col >= firstCol && col <= cols - footerCols - 1) ScrollToLeftCol(left);
  Repaint();
}

}  // namespace grid
