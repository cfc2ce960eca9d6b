// The layout: measuring texts, row heights and column widths, the band
// positions, the nine screen areas, the scroll-bar decision and ranges, the
// last-visible caches and scrolling a cell into view.
//
// Positions are kept relative to their band (scrolling changes an offset,
// never a record) and, for every row (column) that can be TopRow
// (LeftCol), the last row (column) it shows is cached, so that scrolling
// only reads the cache.
#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "grid/lattix.h"

namespace grid {

namespace {

// Rows and columns seen alike: the band counts, the records' positions,
// sizes and caches.
struct Lines {
  const CZLattix& g;
  bool isRow;

  int Count() const { return isRow ? g.rows : g.cols; }
  int Header() const { return isRow ? g.headerRows : g.headerCols; }
  int Frozen() const { return isRow ? g.frozenRows : g.frozenCols; }
  int Footer() const { return isRow ? g.footerRows : g.footerCols; }
  int FirstScroll() const { return Header() + Frozen(); }
  int LastBody() const { return Count() - Footer() - 1; }
  bool Shown(int i) const {
    return isRow ? g.table.GetRow(i).shown != 0 : g.table.GetColInfo(i).shown != 0;
  }
  int Start(int i) const { return isRow ? g.table.GetRow(i).top : g.table.GetColInfo(i).left; }
  int End(int i) const { return isRow ? g.table.GetRow(i).bottom : g.table.GetColInfo(i).right; }
  int Size(int i) const { return isRow ? g.GetRowPixelHeight(i) : g.GetColPixelWidth(i); }
  void SetPos(int i, int start, int end) const {
    auto& t = const_cast<CZGridTable&>(g.table);
    if (isRow) {
      t.GetRow(i).top = start;
      t.GetRow(i).bottom = end;
    } else {
      t.GetColInfo(i).left = start;
      t.GetColInfo(i).right = end;
    }
  }
  void SetCache(int i, int last, int cut, int space) const {
    auto& t = const_cast<CZGridTable&>(g.table);
    if (isRow) {
      auto& r = t.GetRow(i);
      r.lastVisibleRow = last;
      r.cutFlag = cut;
      r.spaceLeft = space;
    } else {
      auto& c = t.GetColInfo(i);
      c.lastVisibleCol = last;
      c.cutFlag = cut;
      c.spaceLeft = space;
    }
  }
  void GetCache(int i, int& last, int& cut, int& space) const {
    if (isRow) {
      const auto& r = g.table.GetRow(i);
      last = r.lastVisibleRow;
      cut = r.cutFlag;
      space = r.spaceLeft;
    } else {
      const auto& c = g.table.GetColInfo(i);
      last = c.lastVisibleCol;
      cut = c.cutFlag;
      space = c.spaceLeft;
    }
  }
  int ShownScroll() const { return isRow ? g.shownScrollRows : g.shownScrollCols; }
  // The scrollable band's extent (area 4's rows or columns).
  int BandStart() const { return isRow ? g.areaRect[4].top : g.areaRect[4].left; }
  int BandLength() const {
    return isRow ? g.areaRect[4].bottom - g.areaRect[4].top : g.areaRect[4].right - g.areaRect[4].left;
  }
  bool ReportsSpace() const {
    if (isRow) return g.fillSpace == 2 || g.footerRows > 0;
    return g.fillSpace == 1 || g.fillSpace == 2 || g.footerCols > 0;
  }
};

int StartOrNext(const Lines& L, int index, int bandLength);

void CalcLastVisible(const Lines& L, int start, int top, int& last, int& cut, int& space) {
  cut = 0;
  space = 0;
  if (L.ShownScroll() == 0) {
    last = L.Count() - 1;
    return;
  }
  const int lastBody = L.LastBody();
  last = lastBody;
  const int length = L.BandLength();
  const int origin = StartOrNext(L, top, length);
  for (int i = std::max(start, top); i <= lastBody; ++i) {
    if (!L.Shown(i)) continue;
    int end = L.End(i) - origin;
    if (end >= length) {
      last = i;
      cut = end > length ? 1 : 0;
      return;
    }
  }
  // Everything from top to the end fits: the space below the last shown
  // line is what the far edge leaves.
  int lastShown = lastBody;
  while (lastShown > top && !L.Shown(lastShown)) --lastShown;
  int used = L.End(lastShown) - origin;
  if (used < length && L.ReportsSpace()) space = length - used;
}

int MaxFirst(const Lines& L) {
  const int first = L.FirstScroll();
  int last = L.LastBody();
  while (last >= first && !L.Shown(last)) --last;
  if (last < first) return first;
  const int length = L.BandLength();
  const int end = L.End(last);
  if (end - L.Start(last) > length) return last;
  int prevFit = last;  // the earliest shown line that still fits with the rest
  for (int i = last - 1; i >= first; --i) {
    if (!L.Shown(i)) continue;
    if (end - L.Start(i) > length) return prevFit;
    prevFit = i;
  }
  return first;
}

int PageBefore(const Lines& L, int index) {
  const int first = L.FirstScroll();
  if (index < first || index > L.LastBody()) return first;
  const int end = L.Shown(index) ? L.End(index) : StartOrNext(L, index, L.BandLength());
  const int length = L.BandLength();
  int result = index;
  for (int i = index - 1; i >= first; --i) {
    if (!L.Shown(i)) continue;
    if (end - L.Start(i) > length) break;
    result = i;
  }
  return std::max(result, first);
}

// Where a line stands in its band: hidden lines keep the positions of an
// older layout, so the next shown line's start is taken (the band's length
// when none follows).
int StartOrNext(const Lines& L, int index, int bandLength) {
  for (int i = std::max(index, 0); i <= L.LastBody(); ++i)
    if (L.Shown(i)) return L.Start(i);
  return bandLength;
}

bool IsCheckType(int t) { return t == kCellCheckValue || t == kCellCheckText; }

}  // namespace

// ---------------------------------------------------------------- entry

void CZLattix::RecalcLayout(int flags) {
  if ((flags & 7) == 7) layoutOwed_ = 0;  // what was owed is done now
  ++layoutRequests;
  lastLayoutFlags = flags;
  Relayout(flags);
}

int CZLattix::Relayout(int flags) {
  if (HasWindow()) {
    clientRect = ports_.host->ClientRect();
    hScrollHeight = ports_.host->ScrollBarThickness(0);
    vScrollWidth = ports_.host->ScrollBarThickness(1);
  }
  int b = 0;
  if (borderStyle == 1) b = std::max(borderWidth, 0);
  else if (borderStyle >= 2 && borderStyle <= 5) b = 2;
  else if (borderStyle == 6 || borderStyle == 7) b = 1;
  innerLeft = clientRect.left + b;
  innerTop = clientRect.top + b;
  innerRight = clientRect.right - 1 - b;
  innerBottom = clientRect.bottom - 1 - b;
  if (rows <= 0 || cols <= 0) {
    shownHeaderRows = shownFixedRows = shownFooterRows = shownScrollRows = 0;
    shownHeaderCols = shownFixedCols = shownFooterCols = shownScrollCols = 0;
    for (int& f : areaFlag) f = 0;
    // Nothing left to scroll: bars shown for the former table would stay
    // over an empty grid.
    if (vScrollShown || hScrollShown) {
      vScrollShown = hScrollShown = 0;
      if (HasWindow()) {
        ports_.host->ShowScrollBar(0, false);
        ports_.host->ShowScrollBar(1, false);
      }
    }
    return 0;
  }
  if (flags & kLayoutMeasure) MeasureAllCells();
  if (flags & kLayoutBands) LayoutBands(flags);
  if (flags & kLayoutRightCol) ReadRightCol();
  if (flags & kLayoutBottomRow) ReadBottomRow();
  return 1;
}

void CZLattix::LayoutBands(int) {
  LayoutAreas(innerLeft, innerTop, innerRight, innerBottom);
  UpdateVScrollBar();
  UpdateHScrollBar();
  if (topRow > GetMaxTopRow()) topRow = GetMaxTopRow();
  if (leftCol > GetMaxLeftCol()) leftCol = GetMaxLeftCol();
}

// ------------------------------------------------------------- measuring

int CZLattix::PixelsPerInch() const {
  return ports_.measurer ? ports_.measurer->PixelsPerInchY() : 96;
}

Size CZLattix::MeasureLine(const LogFont& font, std::string_view line) {
  if (const Size* known = extents_.Find(font, line)) return *known;
  Size s = ports_.measurer->MeasureText(font, line);
  extents_.Store(font, line, s);
  return s;
}

namespace {

// Calls `f` with each line of a text, without its line break.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  size_t pos = 0;
  while (true) {
    size_t nl = text.find('\n', pos);  // 0x0A is never a trail byte
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
}

// The group of lines in `font` among `groups` (added when there is none),
// trying `last` first: neighbouring cells mostly share a font. `last`
// becomes the group's index.
template <class Group>
Group& GroupOfFont(std::vector<Group>& groups, size_t& last, const LogFont& font) {
  if (last >= groups.size() || !(groups[last].font == font)) {
    last = 0;
    while (last < groups.size() && !(groups[last].font == font)) ++last;
    if (last == groups.size()) {
      groups.emplace_back();
      groups.back().font = font;
    }
  }
  return groups[last];
}

}  // namespace

Size CZLattix::GetMultiLineExtent(const LogFont& font, std::string_view text) {
  Size total;
  if (!ports_.measurer) return total;
  int lines = 0;
  ForEachLine(text, [&](std::string_view line) {
    Size s = MeasureLine(font, line);
    total.cx = std::max(total.cx, s.cx);
    total.cy += s.cy;
    ++lines;
  });
  total.cy += lineSpace * (lines - 1);
  return total;
}

void CZLattix::MeasureInBatch(const std::vector<std::pair<int, int>>* cells) {
  if (!ports_.measurer) return;
  const int ppi = PixelsPerInch();
  struct Group {
    LogFont font;
    std::vector<std::string_view> lines;
    std::unordered_set<std::string_view> seen;
  };
  std::vector<Group> groups;
  size_t last = 0;
  // Lines beyond what the cache can keep would be dropped again before
  // they are read: those are measured when read, as before.
  KeepRoomForAllTexts();
  size_t room = extents_.Capacity() - std::min(extents_.Capacity(), extents_.EntryCount());
  bool full = false;
  auto collect = [&](int r, int c) {
    const CZRowInfo& ri = std::as_const(table).GetRow(r);
    if (!ri.HasCells()) return;
    const std::string& text = ri.Cell(c).DisplayText();
    if (text.empty()) return;
    const LogFont font = CreateCellFont(r, c, ppi);
    Group& g = GroupOfFont(groups, last, font);
    ForEachLine(text, [&](std::string_view line) {
      if (extents_.Find(font, line) || g.seen.contains(line)) return;
      if (room == 0) {
        full = true;
        return;
      }
      g.seen.insert(line);
      g.lines.push_back(line);
      --room;
    });
  };
  auto collectAll = [&] {
    if (cells) {
      for (const auto& [r, c] : *cells) collect(r, c);
    } else {
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) collect(r, c);
    }
  };
  collectAll();
  if (full && extents_.EntryCount() > 0) {
    // What the cache holds (texts a fill replaced, mostly) leaves no room
    // for the batch: it starts afresh, so that the batch is kept whole.
    extents_.Clear();
    groups.clear();
    last = 0;
    room = extents_.Capacity();
    full = false;
    collectAll();
  }
  std::vector<Size> extents;
  for (const Group& g : groups) {
    if (g.lines.empty()) continue;
    extents.assign(g.lines.size(), Size{});
    ports_.measurer->MeasureTexts(g.font, g.lines, extents.data());
    for (size_t i = 0; i < g.lines.size(); ++i) extents_.Store(g.font, g.lines[i], extents[i]);
  }
}

void CZLattix::KeepRoomForAllTexts() {
  // A line a cell, and a quarter more for the cells of several lines and
  // the texts a fill replaces.
  const size_t cells = static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(cols, 0));
  extents_.SetCapacity(cells + cells / 4);
}

void CZLattix::MeasureAllCells() {
  if (!ports_.measurer) return;
  probe_.valid = false;
  MeasureAllLineSizes();
  if (MeasuresLazily()) {
    // Every extent is taken again, when it is read.
    for (int r = 0; r < rows; ++r) table.GetRow(r).autoHeightStale = 1;
    for (int c = 0; c < cols; ++c) table.GetColInfo(c).autoWidthStale = 1;
    if (++extentRound_ == 0) extentRound_ = 1;
    return;
  }
  MeasureInBatch(nullptr);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) MeasureCell(r, c, 0);
  CalcAutoRowHeights(0, rows - 1);
  CalcAutoColWidths(0, cols - 1);
}

// The row heights and column widths that text lines and characters ask
// for. A cell without attributes of its own has the font and type of its
// column in its band, so rows of one band and one line count that hold no
// such cell ask the same: they are worked out once.
void CZLattix::MeasureAllLineSizes() {
  for (int r = 0; r < rows; ++r) table.GetRow(r).lineHeight = 0;
  for (int c = 0; c < cols; ++c) table.GetColInfo(c).charWidth = 0;
  if (rows <= 0 || cols <= 0) return;
  const int ppi = PixelsPerInch();
  const CZCellAttrs& plain = CZCellAttrs::Defaults();
  auto bandOf = [&](int r) { return r < headerRows ? 0 : (r >= rows - footerRows ? 2 : 1); };
  // Per row band and column: the plain cell's font and check flag, and
  // whether some plain cell of that band stands in the column.
  struct Plain {
    LogFont font;
    bool check = false;
    bool known = false, seen = false;
  };
  std::vector<Plain> plainOf(static_cast<size_t>(3 * cols));
  int sampleRow[3] = {-1, -1, -1};
  for (int r = 0; r < rows; ++r)
    if (sampleRow[bandOf(r)] < 0) sampleRow[bandOf(r)] = r;
  auto plainAt = [&](int band, int c) -> Plain& {
    Plain& p = plainOf[static_cast<size_t>(band * cols + c)];
    if (!p.known) {
      const int r = sampleRow[band];
      p.font = CreateCellFontWith(r, c, plain, ppi);
      if (ports_.measurer) ports_.measurer->PrepareFont(p.font);
      int t = table.GetColInfo(c).type;
      p.check = (t == kCellCheckValue || t == kCellCheckText) && GetCellArea(r, c) == 4;
      p.known = true;
    }
    return p;
  };
  auto charsOf = [&](int c) {
    const int w = table.GetColInfo(c).colWidth;
    return w != 0 ? w : defaultColWidth;
  };
  // The height rows of a band and line count without attributed cells ask.
  struct RowKind {
    int band, lines, height;
  };
  std::vector<RowKind> kinds;
  for (int r = 0; r < rows; ++r) {
    CZRowInfo& ri = table.GetRow(r);
    const int band = bandOf(r);
    const int lines = ri.rowHeight != 0 ? ri.rowHeight : defaultRowHeight;
    bool attributed = false;
    for (const CZCell& cell : ri.cells)
      if (cell.HasRecord()) {
        attributed = true;
        break;
      }
    if (!attributed) {
      auto known = std::find_if(kinds.begin(), kinds.end(), [&](const RowKind& k) {
        return k.band == band && k.lines == lines;
      });
      if (known != kinds.end()) {
        ri.lineHeight = std::max(ri.lineHeight, known->height);
        continue;
      }
    }
    int height = 0;
    for (int c = 0; c < cols; ++c) {
      if (std::as_const(ri).Cell(c).HasRecord()) {
        MeasureLineSizes(r, c, CreateCellFont(r, c, ppi));
        continue;
      }
      Plain& p = plainAt(band, c);
      p.seen = true;
      height = std::max(height, LineSizeDemand(p.font, p.check, lines, charsOf(c)).cy);
    }
    ri.lineHeight = std::max(ri.lineHeight, height);
    if (!attributed) kinds.push_back(RowKind{band, lines, height});
  }
  for (int band = 0; band < 3; ++band)
    for (int c = 0; c < cols; ++c) {
      const Plain& p = plainOf[static_cast<size_t>(band * cols + c)];
      if (!p.seen) continue;
      CZColInfo& ci = table.GetColInfo(c);
      ci.charWidth = std::max(ci.charWidth, LineSizeDemand(p.font, p.check, 1, charsOf(c)).cx);
    }
}

Size CZLattix::LineSizeDemand(const LogFont& font, bool check, int lines, int chars) {
  // Neighbouring cells mostly share a font: the probes of the last one
  // are kept.
  if (!probe_.valid || !(probe_.font == font) || probe_.lines != lines || probe_.chars != chars) {
    std::string probe;
    for (int i = 0; i < lines; ++i) probe += i ? "\nA" : "A";
    probe_.lineProbe = GetMultiLineExtent(font, probe);
    probe_.charProbe = GetMultiLineExtent(font, std::string(std::max(chars, 0), 'A'));
    probe_.font = font;
    probe_.lines = lines;
    probe_.chars = chars;
    probe_.valid = true;
  }
  const bool vertical = font.escapement == 900;
  int fromLines = probe_.lineProbe.cy + 2 * (vertical ? horizontalMargin : verticalMargin);
  int fromChars = probe_.charProbe.cx + 2 * (vertical ? verticalMargin : horizontalMargin);
  if (check) {
    fromLines = std::max(fromLines, 2 * (vertical ? horizontalMargin : verticalMargin) + 12);
    fromChars = std::max(fromChars, 2 * (vertical ? verticalMargin : horizontalMargin) + 12);
  }
  // Along the row (cy) and along the column (cx); a turned text swaps them.
  return vertical ? Size{fromLines, fromChars} : Size{fromChars, fromLines};
}

void CZLattix::MeasureCell(int row, int col, int withLineSizes) {
  if (!ports_.measurer || !IsValidCell(row, col)) return;
  LogFont font = CreateCellFont(row, col, PixelsPerInch());
  if (withLineSizes) MeasureLineSizes(row, col, font);
  MeasureExtent(row, col, font);
}

// What the row's text lines and the column's characters ask of the row
// height and column width in the cell's font.
void CZLattix::MeasureLineSizes(int row, int col, const LogFont& font) {
  CZRowInfo& ri = table.GetRow(row);
  CZColInfo& ci = table.GetColInfo(col);
  const int lines = ri.rowHeight != 0 ? ri.rowHeight : defaultRowHeight;
  const int chars = ci.colWidth != 0 ? ci.colWidth : defaultColWidth;
  const Size demand =
      LineSizeDemand(font, IsCheckType(GetEffectiveCellType(row, col)), lines, chars);
  ri.lineHeight = std::max(ri.lineHeight, demand.cy);
  ci.charWidth = std::max(ci.charWidth, demand.cx);
}

void CZLattix::MeasureExtent(int row, int col, const LogFont& font) {
  if (!table.GetRow(row).HasCells()) return;  // empty cells measure nothing
  CZCell& cell = table.Cell(row, col);
  const std::string& text = cell.DisplayText();
  if (text.empty()) {
    cell.SetMeasured(0, 0);
  } else {
    Size s = GetMultiLineExtent(font, text);
    cell.SetMeasured(s.cx, s.cy);
  }
  cell.measuredIn = extentRound_;
}

void CZLattix::MarkExtentStale(int row, int col) {
  if (table.GetRow(row).HasCells()) table.Cell(row, col).measuredIn = 0;
  table.GetRow(row).autoHeightStale = 1;
  table.GetColInfo(col).autoWidthStale = 1;
}

void CZLattix::SettleExtent(int row, int col) {
  if (!ports_.measurer || !IsValidCell(row, col)) return;
  const CZRowInfo& ri = std::as_const(table).GetRow(row);
  if (!ri.HasCells() || ri.Cell(col).measuredIn == extentRound_) return;
  MeasureExtent(row, col, CreateCellFont(row, col, PixelsPerInch()));
}

void CZLattix::SettleAllExtents() {
  for (int r = 0; r < rows; ++r) RowAutoHeight(r);
  for (int c = 0; c < cols; ++c) ColAutoWidth(c);
}

int CZLattix::CalcAutoRowHeights(int first, int last) {
  int changed = 0;
  first = std::max(first, 0);
  last = std::min(last, rows - 1);
  for (int r = first; r <= last; ++r) {
    CZRowInfo& ri = table.GetRow(r);
    int best = 0;
    for (int c = 0; c < cols; ++c) {
      SettleExtent(r, c);
      const CZCell& cell = std::as_const(ri).Cell(c);
      const bool turned = cell.HasRecord() && cell.Attrs().verticalText == 1;
      int extent = turned ? cell.MeasuredWidth() : cell.MeasuredHeight();
      if (extent == 0) continue;
      int v = extent + 2 * verticalMargin;
      if (IsCheckType(GetEffectiveCellType(r, c))) v = std::max(v, 2 * verticalMargin + 12);
      best = std::max(best, v);
    }
    ri.autoHeightStale = 0;
    if (ri.autoHeight != best) {
      ri.autoHeight = best;
      changed = heightsMoved_ = 1;
    }
  }
  return changed;
}

int CZLattix::CellAutoWidth(int r, int c) const {
  const CZCell& cell = table.Cell(r, c);
  const bool turned = cell.HasRecord() && cell.Attrs().verticalText == 1;
  int extent = turned ? cell.MeasuredHeight() : cell.MeasuredWidth();
  if (extent == 0) return 0;
  int v = extent + 2 * horizontalMargin;
  if (IsCheckType(GetEffectiveCellType(r, c))) v += 12 + horizontalMargin;
  return v + cell.Attrs().indent * indentPixels;
}

int CZLattix::UpdateAutoColWidth(int row, int col, int before) {
  CZColInfo& ci = table.GetColInfo(col);
  // A column whose cells were marked while widths were not automatic is
  // read whole again once they are.
  if (ci.autoWidthStale && (autoResize == 1 || autoResize == 3)) return CalcAutoColWidths(col, col);
  const int now = CellAutoWidth(row, col);
  if (now < before && before >= ci.autoWidth) {
    // Only reading the whole column finds the new widest cell: an edit in
    // a long table would read every row, for a width no layout uses now.
    if (autoResize == 1 || autoResize == 3) return CalcAutoColWidths(col, col);
    ci.autoWidthStale = 1;
    return 0;
  }
  if (now <= ci.autoWidth) return 0;
  ci.autoWidth = now;
  widthsMoved_ = 1;
  return 1;
}

int CZLattix::CalcAutoColWidths(int first, int last) {
  int changed = 0;
  first = std::max(first, 0);
  last = std::min(last, cols - 1);
  for (int c = first; c <= last; ++c) {
    int best = 0;
    autoWidthReads += static_cast<uint64_t>(std::max(rows, 0));
    for (int r = 0; r < rows; ++r) {
      SettleExtent(r, c);
      best = std::max(best, CellAutoWidth(r, c));
    }
    CZColInfo& ci = table.GetColInfo(c);
    ci.autoWidthStale = 0;
    if (ci.autoWidth != best) {
      ci.autoWidth = best;
      changed = widthsMoved_ = 1;
    }
  }
  return changed;
}

int CZLattix::ColAutoWidth(int col) {
  if (table.GetColInfo(col).autoWidthStale) CalcAutoColWidths(col, col);
  return table.GetColInfo(col).autoWidth;
}

int CZLattix::RowAutoHeight(int row) {
  if (table.GetRow(row).autoHeightStale) CalcAutoRowHeights(row, row);
  return table.GetRow(row).autoHeight;
}

int CZLattix::GetRowPixelHeight(int row) const {
  const CZRowInfo& ri = table.GetRow(row);
  // A stale automatic height is found when it is first read (the
  // measuring changes no setting, only what is known of the texts).
  if (ri.autoHeightStale && (autoResize == 2 || autoResize == 3))
    const_cast<CZLattix*>(this)->CalcAutoRowHeights(row, row);
  int h;
  if (ri.rowPixels != -1) h = ri.rowPixels;
  else if ((autoResize == 2 || autoResize == 3) && ri.autoHeight != 0) h = ri.autoHeight;
  else if (ri.rowHeight == 0 && defaultRowPixels != 0) h = defaultRowPixels;
  else h = ri.lineHeight;
  int lo = ri.minRowPixels == -1 ? defaultMinRowPixels : ri.minRowPixels;
  int hi = ri.maxRowPixels == -1 ? defaultMaxRowPixels : ri.maxRowPixels;
  h = std::max(h, lo);
  if (hi != 0) h = std::min(h, hi);
  return std::max(h, 0);
}

int CZLattix::GetColPixelWidth(int col) const {
  const CZColInfo& ci = table.GetColInfo(col);
  if (ci.autoWidthStale && (autoResize == 1 || autoResize == 3))
    const_cast<CZLattix*>(this)->CalcAutoColWidths(col, col);
  int w;
  if (ci.colPixels != -1) w = ci.colPixels;
  else if ((autoResize == 1 || autoResize == 3) && ci.autoWidth != 0) w = ci.autoWidth;
  else if (ci.colWidth == 0 && defaultColPixels != 0) w = defaultColPixels;
  else w = ci.charWidth;
  int lo = ci.minColPixels == -1 ? defaultMinColPixels : ci.minColPixels;
  int hi = ci.maxColPixels == -1 ? defaultMaxColPixels : ci.maxColPixels;
  w = std::max(w, lo);
  if (hi != 0) w = std::min(w, hi);
  return std::max(w, 0);
}

int CZLattix::ClampResizeSize(int dragKind, int index, int x, int y) const {
  if (rows <= 0 || cols <= 0) return 0;
  int size, lo, hi;
  if (dragKind == 1) {
    if (index < 0 || index >= cols) return 0;
    const CZColInfo& ci = table.GetColInfo(index);
    size = x - GetCellRect(GetPaintArea(0, index), 0, index).left - 1;
    lo = ci.minColPixels == -1 ? defaultMinColPixels : ci.minColPixels;
    hi = ci.maxColPixels == -1 ? defaultMaxColPixels : ci.maxColPixels;
  } else {
    if (index < 0 || index >= rows) return 0;
    const CZRowInfo& ri = table.GetRow(index);
    size = y - GetCellRect(GetPaintArea(index, 0), index, 0).top - 1;
    lo = ri.minRowPixels == -1 ? defaultMinRowPixels : ri.minRowPixels;
    hi = ri.maxRowPixels == -1 ? defaultMaxRowPixels : ri.maxRowPixels;
  }
  size = std::max(size, lo);
  if (hi != 0) size = std::min(size, hi);
  return std::max(size, 0);
}

void CZLattix::UpdateAfterTextChange(int row, int col) {
  if (!IsValidCell(row, col)) return;
  if (MeasuresLazily()) {
    MarkExtentStale(row, col);
    RebuildMergesAfterTextChange(row, col);
    Repaint();
    return;
  }
  if (deferSizes_) {
    if (ports_.measurer && HasWindow()) {
      deferredCells_.emplace_back(row, col);
      MeasureAheadOfSettle(row, col);
    } else {
      MeasureCellOnScreen(row, col);
    }
    if (deferredRows_.size() < static_cast<size_t>(rows)) deferredRows_.resize(rows);
    if (deferredCols_.size() < static_cast<size_t>(cols)) deferredCols_.resize(cols);
    deferredRows_[row] = deferredCols_[col] = 1;
    RebuildMergesAfterTextChange(row, col);
    Repaint();
    return;
  }
  if (coalesceLayout && HasWindow()) {
    // A fill from the host: its texts are measured together when the
    // layout settles (SettleOwedExtents), which then does what measuring
    // each one now does. Until then the cell and its row read as out of
    // date.
    if (!extentsOwed_) {
      extentsOwed_ = 1;
      heightsMoved_ = widthsMoved_ = 0;
    }
    owedCells_.push_back(OwedCell{row, col, CellAutoWidth(row, col)});
    MeasureAheadOfSettle(row, col);
    if (table.GetRow(row).HasCells()) table.Cell(row, col).measuredIn = 0;
    table.GetRow(row).autoHeightStale = 1;
    RebuildMergesAfterTextChange(row, col);
    Repaint();
    return;
  }
  const int before = CellAutoWidth(row, col);
  MeasureCellOnScreen(row, col);
  int heightChanged = CalcAutoRowHeights(row, row);
  int widthChanged = UpdateAutoColWidth(row, col, before);
  RebuildMergesAfterTextChange(row, col);
  if (((autoResize == 1 || autoResize == 3) && widthChanged) ||
      ((autoResize == 2 || autoResize == 3) && heightChanged))
    RelayoutAfterPut();
  Repaint();
}

void CZLattix::RelayoutAfterPut() {
  if (coalesceLayout && HasWindow()) layoutOwed_ = 1;
  else RecalcLayout(7);
}

void CZLattix::SettleLayout() {
  if (extentsOwed_) SettleOwedExtents();
  if (layoutOwed_) RecalcLayout(7);
}

// A long fill would leave the measuring threads idle until it ends: its
// lines go to the measurer in batches as they are put, so that most are
// measured by the time the layout settles.
void CZLattix::MeasureAheadOfSettle(int row, int col) {
  // Fewer lines than this are not worth a batch of their own: the settle
  // measures them with the rest.
  constexpr size_t kAheadBatch = 1024;
  if (!ports_.measurer) return;
  const CZRowInfo& ri = std::as_const(table).GetRow(row);
  if (!ri.HasCells()) return;
  const std::string& text = ri.Cell(col).DisplayText();
  if (text.empty()) return;
  const LogFont font = CreateCellFont(row, col, PixelsPerInch());
  AheadLines& group = GroupOfFont(aheadLines_, aheadLast_, font);
  // A screen repeats many of its texts (types, flags, codes): each line
  // goes once.
  constexpr size_t kSeenSlots = 1 << 14;
  if (aheadSeen_.empty()) aheadSeen_.assign(kSeenSlots, 0);
  KeepRoomForAllTexts();
  ForEachLine(text, [&](std::string_view line) {
    // The cache would drop what it cannot keep before it is read. Full of
    // other texts (those the fill replaces, mostly), it would start afresh
    // at its next store: it does so now, and the fill's lines have room.
    if (extents_.EntryCount() + aheadCount_ >= extents_.Capacity()) {
      if (extents_.EntryCount() == 0) return;
      extents_.Clear();
    }
    const size_t hash = (std::hash<std::string_view>()(line) ^ (aheadLast_ * 0x9E3779B97F4A7C15ull)) | 1;
    size_t& slot = aheadSeen_[hash & (kSeenSlots - 1)];
    if (slot == hash || extents_.Find(font, line)) return;
    slot = hash;
    group.lines.emplace_back(line);
    ++aheadCount_;
  });
  if (group.lines.size() >= kAheadBatch) ports_.measurer->MeasureAhead(font, std::exchange(group.lines, {}));
}

void CZLattix::TakeMeasuredAhead() {
  aheadLines_.clear();
  aheadSeen_.clear();
  aheadSeen_.shrink_to_fit();
  aheadLast_ = 0;
  aheadCount_ = 0;
  if (!ports_.measurer) return;
  ports_.measurer->TakeMeasuredAhead(
      [&](const LogFont& font, std::string_view line, Size extent) { extents_.Store(font, line, extent); });
}

void CZLattix::SettleOwedExtents() {
  extentsOwed_ = 0;
  TakeMeasuredAhead();
  std::vector<OwedCell> owed;
  owed.swap(owedCells_);
  std::erase_if(owed, [&](const OwedCell& o) { return !IsValidCell(o.row, o.col); });
  if (!ports_.measurer || MeasuresLazily()) {
    for (const OwedCell& o : owed) MarkExtentStale(o.row, o.col);
    layoutOwed_ = 1;
    return;
  }
  std::vector<std::pair<int, int>> cells;
  cells.reserve(owed.size());
  for (const OwedCell& o : owed) cells.emplace_back(o.row, o.col);
  MeasureInBatch(&cells);
  // A column whose widest cell got narrower is read whole once, after the
  // others: a fill that puts shorter texts where the widest stood (a list
  // refilled in another order) would read it once a cell otherwise.
  std::vector<char> readWhole(static_cast<size_t>(std::max(cols, 0)), 0);
  for (const OwedCell& o : owed) {
    MeasureCellOnScreen(o.row, o.col);
    if (readWhole[static_cast<size_t>(o.col)]) continue;
    const CZColInfo& ci = table.GetColInfo(o.col);
    if (!ci.autoWidthStale && CellAutoWidth(o.row, o.col) < o.before && o.before >= ci.autoWidth) {
      readWhole[static_cast<size_t>(o.col)] = 1;
      continue;
    }
    UpdateAutoColWidth(o.row, o.col, o.before);
  }
  for (int c = 0; c < cols; ++c) {
    if (!readWhole[static_cast<size_t>(c)]) continue;
    if (autoResize == 1 || autoResize == 3) CalcAutoColWidths(c, c);
    else table.GetColInfo(c).autoWidthStale = 1;
  }
  for (const OwedCell& o : owed)
    if (table.GetRow(o.row).autoHeightStale) CalcAutoRowHeights(o.row, o.row);
  if (((autoResize == 1 || autoResize == 3) && widthsMoved_) || ((autoResize == 2 || autoResize == 3) && heightsMoved_))
    layoutOwed_ = 1;
}

void CZLattix::BeginDeferredSizes() {
  if (deferSizes_++) return;
  deferredCells_.clear();
  deferredRows_.assign(static_cast<size_t>(std::max(rows, 0)), 0);
  deferredCols_.assign(static_cast<size_t>(std::max(cols, 0)), 0);
}

bool CZLattix::EndDeferredSizes() {
  if (--deferSizes_) return false;
  if (!deferredCells_.empty()) {
    // What the measurer's threads have of the texts, the rest measured
    // together; then each cell from the cache. A host's handler may have
    // taken rows or columns away meanwhile.
    std::vector<std::pair<int, int>> cells;
    cells.swap(deferredCells_);
    std::erase_if(cells, [&](const std::pair<int, int>& c) { return !IsValidCell(c.first, c.second); });
    TakeMeasuredAhead();
    MeasureInBatch(&cells);
    for (const auto& [r, c] : cells) MeasureCellOnScreen(r, c);
  }
  int heights = 0, widths = 0;
  for (int r = 0; r < rows && r < static_cast<int>(deferredRows_.size()); ++r)
    if (deferredRows_[r]) heights |= CalcAutoRowHeights(r, r);
  for (int c = 0; c < cols && c < static_cast<int>(deferredCols_.size()); ++c)
    if (deferredCols_[c]) widths |= CalcAutoColWidths(c, c);
  deferredRows_.clear();
  deferredCols_.clear();
  return ((autoResize == 1 || autoResize == 3) && widths) || ((autoResize == 2 || autoResize == 3) && heights);
}

// ------------------------------------------------------------ band layout

void CZLattix::LayoutAreas(int left, int top, int right, int bottom) {
  innerLeft = left;
  innerTop = top;
  innerRight = right;
  innerBottom = bottom;
  shownHeaderRows = shownFixedRows = shownFooterRows = shownScrollRows = 0;
  shownHeaderCols = shownFixedCols = shownFooterCols = shownScrollCols = 0;

  auto place = [](const Lines& L, int from, int to, int& shown, int* headerShown) {
    int pos = 0;
    for (int i = from; i <= to; ++i) {
      if (!L.Shown(i)) continue;
      int start = pos;
      pos += L.Size(i) + 1;
      L.SetPos(i, start, pos);
      ++shown;
      if (headerShown && i < L.Header()) ++*headerShown;
    }
    return pos;
  };
  Lines R{*this, true}, C{*this, false};
  fixedHeight = place(R, 0, headerRows + frozenRows - 1, shownFixedRows, &shownHeaderRows);
  scrollHeight = place(R, headerRows + frozenRows, rows - footerRows - 1, shownScrollRows, nullptr);
  footerHeight = place(R, rows - footerRows, rows - 1, shownFooterRows, nullptr);
  fixedWidth = place(C, 0, headerCols + frozenCols - 1, shownFixedCols, &shownHeaderCols);
  scrollWidth = place(C, headerCols + frozenCols, cols - footerCols - 1, shownScrollCols, nullptr);
  footerWidth = place(C, cols - footerCols, cols - 1, shownFooterCols, nullptr);

  const int totalHeight = fixedHeight + footerHeight + scrollHeight + (scrollHeight != 0 ? 1 : 0);
  const int totalWidth = fixedWidth + footerWidth + scrollWidth + (scrollWidth != 0 ? 1 : 0);
  rowsFit = totalHeight <= innerBottom - innerTop ? 1 : 0;
  colsFit = totalWidth <= innerRight - innerLeft ? 1 : 0;

  // The scroll bars: a first decision on the whole inner rectangle, then a
  // second pass for the room that a bar shown in the first took away.
  const bool wasShownV = vScrollShown, wasShownH = hScrollShown;
  vScrollShown = hScrollShown = 0;
  if ((!rowsFit || scrollBarMode == 2) && scrollBarMode != 0 && scrollBarType != 1 &&
      shownScrollRows > 0) {
    vScrollShown = 1;
    innerRight -= vScrollWidth;
  }
  if ((!colsFit || scrollBarMode == 2) && scrollBarMode != 0 && scrollBarType != 2 &&
      shownScrollCols > 0) {
    hScrollShown = 1;
    innerBottom -= hScrollHeight;
  }
  const int rowsFitBefore = rowsFit, colsFitBefore = colsFit;
  rowsFit = totalHeight <= innerBottom - innerTop ? 1 : 0;
  if (rowsFitBefore && !rowsFit && scrollBarMode == 1 && scrollBarType != 1 && !vScrollShown &&
      shownScrollRows > 0) {
    vScrollShown = 1;
    innerRight -= vScrollWidth;
  }
  colsFit = totalWidth <= innerRight - innerLeft ? 1 : 0;
  if (colsFitBefore && !colsFit && scrollBarMode == 1 && scrollBarType != 2 && !hScrollShown &&
      shownScrollCols > 0) {
    hScrollShown = 1;
    innerBottom -= hScrollHeight;
  }
  (void)wasShownV;
  (void)wasShownH;
  PlaceBars();
  cellsRight = innerRight;
  cellsBottom = innerBottom;

  // Row extents of the three row bands, column extents of the three
  // column bands.
  int rTop[3], rBottom[3], cLeft[3], cRight[3];
  for (int i = 0; i < 3; ++i) {
    rTop[i] = areaRect[i * 3].top;
    rBottom[i] = areaRect[i * 3].bottom;
    cLeft[i] = areaRect[i].left;
    cRight[i] = areaRect[i].right;
  }
  if (shownFixedRows > 0) {
    rTop[0] = innerTop;
    rBottom[0] = innerTop + fixedHeight;
  }
  rTop[1] = fixedHeight != 0 ? rBottom[0] : innerTop;
  if (!rowsFit && footerHeight != 0) rBottom[1] = innerBottom - footerHeight;
  else rBottom[1] = std::min(rTop[1] + scrollHeight, innerBottom);
  if (footerRows != 0) {
    if (rowsFit) {
      rTop[2] = rBottom[1];
      rBottom[2] = rBottom[1] + footerHeight;
    } else {
      rTop[2] = innerBottom - footerHeight;
      rBottom[2] = innerBottom;
    }
  }
  if (shownFixedCols > 0) {
    cLeft[0] = innerLeft;
    cRight[0] = innerLeft + fixedWidth;
  }
  cLeft[1] = fixedWidth != 0 ? cRight[0] : innerLeft;
  if (!colsFit && footerWidth != 0) cRight[1] = innerRight - footerWidth;
  else cRight[1] = std::min(cLeft[1] + scrollWidth, innerRight);
  if (fillSpace == 1 && footerCols == 0) cRight[1] = innerRight;
  // A window smaller than the fixed and footer bands leaves the scrolling
  // band no room, never a negative one (a negative page would reach the
  // scroll bars).
  rBottom[1] = std::max(rBottom[1], rTop[1]);
  cRight[1] = std::max(cRight[1], cLeft[1]);
  if (footerCols != 0) {
    if (colsFit) {
      cLeft[2] = cRight[1];
      cRight[2] = cRight[1] + footerWidth;
    } else {
      cLeft[2] = innerRight - footerWidth;
      cRight[2] = innerRight;
    }
  }
  const int rowShown[3] = {shownFixedRows, shownScrollRows, shownFooterRows};
  const int colShown[3] = {shownFixedCols, shownScrollCols, shownFooterCols};
  for (int rb = 0; rb < 3; ++rb)
    for (int cb = 0; cb < 3; ++cb) {
      Rect& a = areaRect[rb * 3 + cb];
      a.top = rTop[rb];
      a.bottom = rBottom[rb];
      a.left = cLeft[cb];
      a.right = cRight[cb];
      areaFlag[rb * 3 + cb] = rowShown[rb] > 0 && colShown[cb] > 0 ? 1 : 0;
    }
}

void CZLattix::PlaceBars() {
  if (!HasWindow()) return;
  HostWindow* h = ports_.host;
  if (vScrollShown)
    h->PlaceScrollBar(1, Rect{innerRight + 1, innerTop, innerRight + 1 + vScrollWidth, innerBottom + 1});
  h->ShowScrollBar(1, vScrollShown != 0);
  if (hScrollShown)
    h->PlaceScrollBar(0, Rect{innerLeft, innerBottom + 1, innerRight + 1, innerBottom + 1 + hScrollHeight});
  h->ShowScrollBar(0, hScrollShown != 0);
}

// ---------------------------------------------------------- scroll bars

void CZLattix::UpdateVScrollBar() {
  Lines R{*this, true};
  if (shownScrollRows == 0) {
    firstTopRow = maxTopRow = 0;
    topRow = 0;
    bottomRow = 0;
    if (HasWindow()) {
      ports_.host->SetScrollRange(1, 0, 0, 0, 0);
      ports_.host->EnableScrollBar(1, false);
    }
    return;
  }
  firstTopRow = headerRows + frozenRows;
  maxTopRow = GetMaxTopRow();
  if (topRow < firstTopRow) topRow = firstTopRow;
  int start = firstTopRow;
  for (int r = firstTopRow; r <= maxTopRow; ++r) {
    int last, cut, space;
    CalcLastVisible(R, std::max(start, r), r, last, cut, space);
    R.SetCache(r, last, cut, space);
    start = last;
  }
  if (HasWindow()) {
    // In pixels of the scrolling band, which starts at 0 and is
    // scrollHeight long.
    const int page = R.BandLength();
    const int minimum = 0;
    const int maximum = std::max(scrollHeight, StartOrNext(R, maxTopRow, scrollHeight) + page - 1);
    const int position = StartOrNext(R, topRow, scrollHeight);
    ports_.host->SetScrollRange(1, minimum, maximum, page, position);
    ReadBottomRow();
    ports_.host->EnableScrollBar(1, firstTopRow != maxTopRow);
  }
}

void CZLattix::UpdateHScrollBar() {
  Lines C{*this, false};
  if (shownScrollCols == 0) {
    firstLeftCol = maxLeftCol = 0;
    leftCol = 0;
    rightCol = 0;
    if (HasWindow()) {
      ports_.host->SetScrollRange(0, 0, 0, 0, 0);
      ports_.host->EnableScrollBar(0, false);
    }
    return;
  }
  firstLeftCol = headerCols + frozenCols;
  maxLeftCol = GetMaxLeftCol();
  if (leftCol < firstLeftCol) leftCol = firstLeftCol;
  int start = firstLeftCol;
  for (int c = firstLeftCol; c <= maxLeftCol; ++c) {
    int last, cut, space;
    CalcLastVisible(C, std::max(start, c), c, last, cut, space);
    C.SetCache(c, last, cut, space);
    start = last;
  }
  if (HasWindow()) {
    const int page = C.BandLength();
    const int minimum = 0;
    const int maximum = std::max(scrollWidth, StartOrNext(C, maxLeftCol, scrollWidth) + page - 1);
    const int position = StartOrNext(C, leftCol, scrollWidth);
    ports_.host->SetScrollRange(0, minimum, maximum, page, position);
    ReadRightCol();
    ports_.host->EnableScrollBar(0, firstLeftCol != maxLeftCol);
  }
}

void CZLattix::CalcLastVisibleRow(int start, int top, int& last, int& cut, int& space) const {
  CalcLastVisible(Lines{*this, true}, start, top, last, cut, space);
}

void CZLattix::CalcLastVisibleCol(int start, int left, int& last, int& cut, int& space) const {
  CalcLastVisible(Lines{*this, false}, start, left, last, cut, space);
}

void CZLattix::CalcBottomRow(int top) {
  Lines R{*this, true};
  int last = rows - 1, cut = 0, space = 0;
  if (shownScrollRows > 0 && top >= firstTopRow && top <= maxTopRow && top < rows) {
    R.GetCache(top, last, cut, space);
  } else if (shownScrollRows > 0 && top >= 0 && top <= rows - footerRows - 1) {
    // A top row outside the cached range (set without a range test): found
    // directly until the next full layout brings it back.
    CalcLastVisible(R, top, top, last, cut, space);
  }
  bottomRow = last;
  bottomRowCut = cut;
  vShift = space;
}

void CZLattix::CalcRightCol(int left) {
  Lines C{*this, false};
  int last = cols - 1, cut = 0, space = 0;
  if (shownScrollCols > 0 && left >= firstLeftCol && left <= maxLeftCol && left < cols) {
    C.GetCache(left, last, cut, space);
  } else if (shownScrollCols > 0 && left >= 0 && left <= cols - footerCols - 1) {
    CalcLastVisible(C, left, left, last, cut, space);
  }
  rightCol = last;
  rightColCut = cut;
  hShift = space;
}

void CZLattix::ReadBottomRow() {
  if (rows <= 0 || cols <= 0) return;
  CalcBottomRow(topRow);
}

void CZLattix::ReadRightCol() {
  if (rows <= 0 || cols <= 0) return;
  CalcRightCol(leftCol);
}

int CZLattix::GetMaxTopRow() const {
  if (rows <= 0) return 0;
  return MaxFirst(Lines{*this, true});
}

int CZLattix::GetMaxLeftCol() const {
  if (cols <= 0) return 0;
  return MaxFirst(Lines{*this, false});
}

int CZLattix::GetPageUpRow(int row) const { return PageBefore(Lines{*this, true}, row); }
int CZLattix::GetPageLeftCol(int col) const { return PageBefore(Lines{*this, false}, col); }

void CZLattix::ScrollToTopRow(int row) {
  topRow = row;
  if (HasWindow() && row >= 0 && row < rows)
    ports_.host->SetScrollPos(1, StartOrNext(Lines{*this, true}, row, scrollHeight));
  RecalcLayout(kLayoutBottomRow);
}

void CZLattix::ScrollToLeftCol(int col) {
  leftCol = col;
  if (HasWindow() && col >= 0 && col < cols)
    ports_.host->SetScrollPos(0, StartOrNext(Lines{*this, false}, col, scrollWidth));
  RecalcLayout(kLayoutRightCol);
}

void CZLattix::EnsureCellVisible(int row, int col) {
  if (row == -1 || col == -1) return;
  const int firstCol = headerCols + frozenCols;
  if ((col < leftCol || (col == leftCol && hShift != 0)) && leftCol > firstCol)
    ScrollToLeftCol(std::max(col, firstCol));
  if (col > rightCol || (col == rightCol && rightColCut)) {
    const int maxLeft = GetMaxLeftCol();
    if (col <= rightCol + 1) {
      if (leftCol < maxLeft) ScrollToLeftCol(leftCol + 1);
      else ScrollToLeftCol(col);
    } else {
      ScrollToLeftCol(std::min(col, maxLeft));
    }
  }
  const int firstRow = headerRows + frozenRows;
  if ((row < topRow || (row == topRow && vShift != 0)) && topRow > firstRow)
    ScrollToTopRow(std::max(row, firstRow));
  if (row > bottomRow || (row == bottomRow && bottomRowCut)) {
    const int maxTop = GetMaxTopRow();
    if (row <= bottomRow + 1) {
      if (topRow < maxTop) ScrollToTopRow(topRow + 1);
      else ScrollToTopRow(row);
    } else {
      ScrollToTopRow(std::min(row, maxTop));
    }
  }
}

// ------------------------------------------------------------ rectangles

Rect CZLattix::GetCellRect(int area, int row, int col) const {
  Rect out;
  if (area < 0 || area > 8 || !IsValidCell(row, col)) return out;
  const Rect& a = areaRect[area];
  int hOff = 0, vOff = 0;
  if (area % 3 == 1) {
    if (leftCol >= 0 && leftCol < cols) hOff -= StartOrNext(Lines{*this, false}, leftCol, scrollWidth);
    if (fillSpace == 2 || footerCols > 0) hOff += hShift;
  }
  if (area / 3 == 1) {
    if (topRow >= 0 && topRow < rows) vOff -= StartOrNext(Lines{*this, true}, topRow, scrollHeight);
    if (fillSpace == 2 || footerRows > 0) vOff += vShift;
  }
  int lastRow = row, lastCol = col;
  int r1, c1, r2, c2;
  if (merges.FindArea(row, col, r1, c1, r2, c2)) {
    lastRow = std::min(r2, rows - 1);
    lastCol = std::min(c2, cols - 1);
  }
  out.left = table.GetColInfo(col).left + a.left + hOff;
  out.top = table.GetRow(row).top + a.top + vOff;
  out.right = table.GetColInfo(lastCol).right + a.left + hOff;
  out.bottom = table.GetRow(lastRow).bottom + a.top + vOff;
  if (fillSpace == 1 && lastCol == cols - footerCols - 1 && area % 3 == 1) out.right += hShift;
  return out;
}

Rect CZLattix::GetCurrentCellRect(int area, int row, int col) const {
  Rect r = GetCellRect(area, row, col);
  ++r.right;
  ++r.bottom;
  return r;
}

Rect CZLattix::GetCheckBoxRect(const Rect& cell, int row, int col) const {
  int h = IsValidCell(row, col) ? ResolveAlignment(row, col) / 3 : 0;
  Rect r;
  if (h == 0) r.left = cell.left + horizontalMargin;
  else if (h == 1) r.left = (cell.left + cell.right) / 2 - 6;
  else r.left = cell.right - horizontalMargin - 12;
  r.top = (cell.top + cell.bottom) / 2 - 6;
  r.right = r.left + 12;
  r.bottom = r.top + 12;
  return r;
}

int CZLattix::IsCellFullyVisible(int row, int col) const {
  if (!IsValidCell(row, col)) return 0;
  const int area = GetPaintArea(row, col);
  const Rect r = GetCurrentCellRect(area, row, col);
  const int rb = area / 3, cb = area % 3;
  const bool rowsShifted = (fillSpace == 2 || footerRows > 0) && vShift != 0;
  const bool colsShifted = (fillSpace == 2 || footerCols > 0) && hShift != 0;
  if (rb == 0) {
    if (r.bottom > innerBottom + 1) return 0;
  } else if (rb == 1) {
    if (row < topRow || row > bottomRow) return 0;
    if (row == bottomRow && bottomRowCut) return 0;
    if (rowsShifted && row == topRow - 1) return 0;
  } else {
    int limit = areaFlag[1] || areaFlag[0] ? areaRect[0].bottom : innerTop;
    if (shownFixedRows == 0) limit = innerTop;
    if (r.top < limit) return 0;
  }
  if (cb == 0) {
    if (r.right > innerRight + 1) return 0;
  } else if (cb == 1) {
    if (col < leftCol || col > rightCol) return 0;
    if (col == rightCol && rightColCut) return 0;
    if (colsShifted && col == leftCol - 1) return 0;
  } else {
    int limit = shownFixedCols == 0 ? innerLeft : areaRect[0].right;
    if (r.left < limit) return 0;
  }
  return 1;
}

bool CZLattix::GetCellScreenRect(int row, int col, Rect& out) const {
  if (!IsValidCell(row, col) || !ports_.host || !ports_.host->HasWindow()) return false;
  out = GetCurrentCellRect(GetPaintArea(row, col), row, col);
  ports_.host->ClientToScreen(out.left, out.top);
  ports_.host->ClientToScreen(out.right, out.bottom);
  return true;
}

Size CZLattix::GetGridSize(int nRows, int nCols) const {
  // Each part counts its lines' sizes plus their line pixels; a body part
  // shares its first and last line with the header and footer parts.
  auto part = [](const Lines& L, int from, int to) {
    int sum = 0;
    for (int i = from; i <= to; ++i)
      if (L.Shown(i)) sum += L.End(i) - L.Start(i);
    return sum;
  };
  auto extent = [&](const Lines& L, int n) {
    const int header = L.Header(), footer = L.Footer(), count = L.Count();
    int total = 0;
    if (header > 0) total += part(L, 0, header - 1) + 1;
    if (footer > 0) total += part(L, count - footer, count - 1) + 1;
    const int lastBody = count - footer - 1;
    if (lastBody >= header && n > 0) {
      int last = std::min(header + n - 1, lastBody);
      total += part(L, header, last) + 1 - (header > 0 ? 1 : 0) - (footer > 0 ? 1 : 0);
    }
    return total;
  };
  Size s;
  if (rows <= 0 || cols <= 0) return s;
  s.cy = extent(Lines{*this, true}, nRows);
  s.cx = extent(Lines{*this, false}, nCols);
  if (scrollBarMode != 0) {
    if (scrollBarType == 1 || scrollBarType == 3) s.cy += hScrollHeight + 1;
    if (scrollBarType == 2 || scrollBarType == 3) s.cx += vScrollWidth + 1;
  }
  return s;
}

}  // namespace grid
