// Painting: one pass into the off-screen picture: the background, the cells
// of the nine screen areas each clipped to its area, the frozen lines, the
// current-row underline, the corner between the scroll bars and the border.
#include <algorithm>
#include <string_view>
#include <utility>

#include "grid/lattix.h"

namespace grid {

namespace {

// Pen styles 0-4; any other value draws solid, so that a stored style the
// tables do not know still gives a deterministic line.
int PenStyle(int style) { return style >= 0 && style <= 4 ? style : 0; }

}  // namespace

void CZLattix::DrawGrid(GridCanvas& dc) {
  SettleLayout();
  if (!HasWindow()) RecalcLayout(15);
  else clientRect = ports_.host->ClientRect();
  if (leftButtonDown && resizeMode != 0 && dc.BeginKeptPicture(clientRect)) {
    DrawTrackingLine(dc);
    dc.EndPicture();
  } else {
    DrawPicture(dc);
  }
  // The child windows stand over the picture: they repaint after it.
  if (!HasWindow()) return;
  if (hScrollShown || vScrollShown) ports_.host->RedrawScrollBars();
  if (editing && editorShown && ports_.editors && editorKind != EditorWindows::kDate)
    ports_.editors->Redraw(editorKind);
}

void CZLattix::GetShownBands(int rowFrom[3], int rowTo[3], int colFrom[3], int colTo[3]) const {
  int firstRow = topRow, firstCol = leftCol;
  if ((fillSpace == 2 || footerRows > 0) && vShift != 0)
    firstRow = std::max(topRow - 1, headerRows + frozenRows);
  if ((fillSpace == 2 || footerCols > 0) && hShift != 0)
    firstCol = std::max(leftCol - 1, headerCols + frozenCols);
  rowFrom[0] = 0;
  rowFrom[1] = firstRow;
  rowFrom[2] = rows - footerRows;
  rowTo[0] = headerRows + frozenRows - 1;
  rowTo[1] = std::min(bottomRow, rows - footerRows - 1);
  rowTo[2] = rows - 1;
  colFrom[0] = 0;
  colFrom[1] = firstCol;
  colFrom[2] = cols - footerCols;
  colTo[0] = headerCols + frozenCols - 1;
  colTo[1] = std::min(rightCol, cols - footerCols - 1);
  colTo[2] = cols - 1;
}

// While a border is dragged the cells are not painted again: the kept
// picture gets a 3-pixel dotted line, a little lighter than the background.
void CZLattix::DrawTrackingLine(GridCanvas& dc) {
  auto lighter = [](unsigned v) { return std::min(v + 40, 255u); };
  const Color b = backgroundColor;
  const Color pen = Rgb(lighter(b & 0xFF), lighter((b >> 8) & 0xFF), lighter((b >> 16) & 0xFF));
  if (resizeMode == 1)
    dc.DrawLine(trackX, clientRect.top, trackX, clientRect.bottom, pen, 2, 3);
  else
    dc.DrawLine(clientRect.left, trackY, clientRect.right, trackY, pen, 2, 3);
}

// The whole picture is first recorded: the calls each cell makes, the frame
// around them. Over the picture kept from the last paint only the rows of
// pixels whose calls changed are painted again, each such strip exactly as
// a whole paint would lay it down (every call that reaches into it, in the
// same order); a key that moves the current cell repaints two rows.
void CZLattix::DrawPicture(GridCanvas& dc) {
  Painting now;
  RecordPainting(dc, now);
  const void* keeper = dc.Keeper();
  std::vector<Span> strips;
  const bool partial = keeper && keeper == paintedKeeper_ && ChangedStrips(now, strips) &&
                       dc.BeginPictureOverLast(clientRect);
  if (partial) {
    ++partialPaints;
    for (const Span& strip : strips) {
      PaintStrip(dc, now, strip);
      paintedRows += std::max(0, std::min(strip.bottom, clientRect.bottom) - std::max(strip.top, clientRect.top));
    }
  } else {
    ++fullPaints;
    paintedRows += clientRect.Height();
    dc.BeginPicture(clientRect);
    PaintStrip(dc, now, Span{clientRect.top, clientRect.bottom});
  }
  dc.EndPicture();
  painted_ = std::move(now);
  paintedKeeper_ = keeper;
}

void CZLattix::RecordPainting(GridCanvas& dc, Painting& out) {
  PaintFrame& f = out.frame;
  f.client = clientRect;
  f.background = backgroundColor;
  f.cells = rows > 0 && cols > 0;
  if (!f.cells) return;
  merges.ResetDrawn();
  int rowFrom[3], rowTo[3], colFrom[3], colTo[3];
  GetShownBands(rowFrom, rowTo, colFrom, colTo);
  for (int area = 0; area < 9; ++area) {
    if (!areaFlag[area]) continue;
    const Rect& a = areaRect[area];
    Rect clip{a.left, a.top, a.right + 1, a.bottom + 1};
    // The scrolling areas give up the pixel they share with a fixed
    // area, so that scrolled cells never cover the fixed areas' lines.
    switch (area) {
      case 1:
        if (areaFlag[0]) ++clip.left;
        if (areaFlag[2]) --clip.right;
        break;
      case 3:
        if (areaFlag[0]) ++clip.top;
        break;
      case 4:
        if (areaFlag[3]) ++clip.left;
        if (areaFlag[1]) ++clip.top;
        if (areaFlag[5]) --clip.right;
        if (areaFlag[7]) --clip.bottom;
        break;
      case 5:
        if (areaFlag[2]) ++clip.top;
        if (areaFlag[8]) --clip.bottom;
        break;
      case 7:
        if (areaFlag[6]) ++clip.left;
        if (areaFlag[8]) --clip.right;
        break;
      default:
        break;
    }
    f.areaOn[area] = 1;
    f.areaClip[area] = clip;
    const int rb = area / 3, cb = area % 3;
    for (int r = std::max(rowFrom[rb], 0); r <= rowTo[rb] && r < rows; ++r)
      for (int c = std::max(colFrom[cb], 0); c <= colTo[cb] && c < cols; ++c) {
        PaintedCell cell{area, r, c, {}, {}};
        PaintRecorder recorder(cell.ops);
        DrawCell(recorder, area, r, c);
        cell.span = SpanOf(cell.ops);
        out.cells.push_back(std::move(cell));
      }
  }
  f.inner = Rect{innerLeft, innerTop, innerRight + 1, innerBottom + 1};
  {
    PaintRecorder recorder(f.frozen);
    DrawFrozenLines(recorder);
  }
  if (showUnderLine != 0) {
    PaintRecorder recorder(out.underline);
    DrawUnderLine(recorder);
  }
  if (vScrollShown && hScrollShown) {
    PaintRecorder recorder(f.corner);
    recorder.FillRect(Rect{innerRight + 1, innerBottom + 1, innerRight + 1 + vScrollWidth,
                           innerBottom + 1 + hScrollHeight},
                      dc.ButtonFaceColor());
  }
  PaintRecorder recorder(f.border);
  DrawBorder(recorder, clientRect);
}

bool CZLattix::ChangedStrips(const Painting& now, std::vector<Span>& strips) const {
  const Painting& was = painted_;
  // A merged area is painted at whichever of its cells comes first: its
  // pixels do not follow one cell's calls.
  if (merges.Count() != 0) return false;
  if (!(now.frame == was.frame) || now.cells.size() != was.cells.size()) return false;
  std::vector<Span> spans;
  for (size_t i = 0; i < now.cells.size(); ++i) {
    const PaintedCell& a = now.cells[i];
    const PaintedCell& b = was.cells[i];
    if (a.area != b.area || a.row != b.row || a.col != b.col) return false;
    if (a.ops == b.ops) continue;
    spans.push_back(a.span);
    spans.push_back(b.span);
  }
  if (!(now.underline == was.underline)) {
    spans.push_back(SpanOf(now.underline));
    spans.push_back(SpanOf(was.underline));
  }
  std::erase_if(spans, [](const Span& s) { return s.Empty(); });
  std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.top < y.top; });
  for (const Span& s : spans) {
    if (!strips.empty() && s.top <= strips.back().bottom) strips.back().bottom = std::max(strips.back().bottom, s.bottom);
    else strips.push_back(s);
  }
  return true;
}

namespace {

Rect Cut(const Rect& r, const Span& s) {
  return Rect{r.left, std::max(r.top, s.top), r.right, std::min(r.bottom, s.bottom)};
}

}  // namespace

// The picture between the strip's rows of pixels as a whole paint lays it
// down: the background, the cells of each area in its clip, the frozen
// lines and the underline in the inner rectangle, the corner and the
// border.
void CZLattix::PaintStrip(GridCanvas& dc, const Painting& p, const Span& strip) {
  const PaintFrame& f = p.frame;
  const Rect band = Cut(f.client, strip);
  if (band.top >= band.bottom) return;
  // A whole picture needs no clip of its own.
  const bool whole = band == f.client;
  if (!whole) dc.SetClip(band);
  dc.FillRect(f.client, f.background);
  if (!whole) dc.ResetClip();
  if (!f.cells) return;
  for (int area = 0; area < 9; ++area) {
    if (!f.areaOn[area]) continue;
    const Rect clip = Cut(f.areaClip[area], strip);
    if (clip.top >= clip.bottom) continue;
    dc.SetClip(clip);
    for (const PaintedCell& cell : p.cells)
      if (cell.area == area && cell.span.Meets(strip)) Replay(cell.ops, dc);
    dc.ResetClip();
  }
  const Rect inner = Cut(f.inner, strip);
  if (inner.top < inner.bottom) {
    dc.SetClip(inner);
    Replay(f.frozen, dc);
    Replay(p.underline, dc);
    dc.ResetClip();
  }
  if (!whole) dc.SetClip(band);
  Replay(f.corner, dc);
  Replay(f.border, dc);
  if (!whole) dc.ResetClip();
}

void CZLattix::DrawCell(GridCanvas& dc, int area, int row, int col) {
  if (!IsValidCell(row, col)) return;
  if (!table.GetRow(row).shown || !table.GetColInfo(col).shown) return;
  if (merges.MarkDrawn(row, col)) return;  // its merged area is painted already
  const Rect r = GetCellRect(area, row, col);
  int lastRow = row, lastCol = col;
  int r1, c1, r2, c2;
  if (merges.FindArea(row, col, r1, c1, r2, c2)) {
    lastRow = std::min(r2, rows - 1);
    lastCol = std::min(c2, cols - 1);
  }
  if (ResolveLineDraw(row, col) == 1) {
    dc.DrawLine(r.left, r.top, r.right, r.top, ResolveLineColor(row, col, kSideTop),
                PenStyle(ResolveLineStyle(row, col, kSideTop)), 1);
    dc.DrawLine(r.left, r.top, r.left, r.bottom, ResolveLineColor(row, col, kSideLeft),
                PenStyle(ResolveLineStyle(row, col, kSideLeft)), 1);
    dc.DrawLine(r.left, r.bottom, r.right, r.bottom, ResolveLineColor(lastRow, lastCol, kSideBottom),
                PenStyle(ResolveLineStyle(lastRow, lastCol, kSideBottom)), 1);
    dc.DrawLine(r.right, r.top, r.right, r.bottom, ResolveLineColor(lastRow, lastCol, kSideRight),
                PenStyle(ResolveLineStyle(lastRow, lastCol, kSideRight)), 1);
  }
  const Rect inner{r.left + 1, r.top + 1, r.right, r.bottom};
  if (ResolveTransparent(row, col) != 1) dc.FillRect(inner, ResolveBackColor(row, col));
  const int edge = ResolveEdgeStyle(row, col);
  if (edge >= 1 && edge <= 6) dc.DrawEdge(inner, edge);
  const int type = GetEffectiveCellType(row, col);
  const CZCellAttrs& cell = table.Attrs(row, col);
  if (type == kCellColor)
    dc.FillRect(Rect{inner.left + horizontalMargin, inner.top + verticalMargin,
                     inner.right - horizontalMargin, inner.bottom - verticalMargin},
                static_cast<Color>(cell.value));
  const bool boxed = type == kCellCheckValue || type == kCellCheckText || type == kCellRadio;
  Rect textRect = inner;
  if (boxed) textRect.left += horizontalMargin + 12;
  DrawCellText(dc, row, col, textRect);
  const bool current = row == currentRow && col == currentCol;
  int dropWidth = 0;
  if (type == kCellCheckValue || type == kCellCheckText) {
    dc.DrawCheckBox(GetCheckBoxRect(inner, row, col), cell.value == 1);
  } else if (type == kCellRadio) {
    dc.DrawRadioButton(GetCheckBoxRect(inner, row, col), cell.value == 1);
  } else if ((type == kCellCombo || type == kCellList || type == kCellColor) && current && !editing &&
             IsCellEditable(row, col, kEditKindAny)) {
    dc.DrawDropButton(Rect{inner.right - vScrollWidth, inner.top, inner.right, inner.bottom},
                      buttonPressed == 1);
  }
  if (type == kCellCombo || (type == kCellList && IsCellEditable(row, col, kEditKindAny)))
    dropWidth = vScrollWidth;
  if (focusRect != 0 && selectMode != 0 && current && focus && !editing) {
    Rect f = inner;
    f.right -= dropWidth;
    DrawFocusFrame(dc, f);
  }
}

void CZLattix::DrawCellText(GridCanvas& dc, int row, int col, const Rect& r) {
  const std::string& text = table.DisplayText(row, col);
  if (text.empty()) return;
  SettleExtent(row, col);
  const CZCellAttrs& cell = table.Attrs(row, col);
  const LogFont font = CreateCellFont(row, col, PixelsPerInch());
  const Color color = ResolveForeColor(row, col);
  const int align = ResolveAlignment(row, col);
  const int h = align / 3, v = align % 3;
  const CZCell& stored = std::as_const(table).Cell(row, col);
  const int mw = stored.MeasuredWidth(), mh = stored.MeasuredHeight();
  const bool vertical = cell.verticalText == 1;
  const int across = vertical ? mh : mw;
  int x, y;
  if (h == 0) x = r.left + horizontalMargin;
  else if (h == 1) x = (r.left + r.right) / 2 - across / 2;
  else x = r.right - horizontalMargin - across;
  if (!vertical) {
    if (v == 0) y = r.top + verticalMargin;
    else if (v == 1) y = (r.top + r.bottom) / 2 - mh / 2;
    else y = r.bottom - verticalMargin - mh;
  } else {
    if (v == 0) y = r.top + verticalMargin + mw;
    else if (v == 1) y = (r.top + r.bottom) / 2 + mw / 2;
    else y = r.bottom - verticalMargin;
  }
  x += cell.indent * indentPixels;
  const Rect clip{r.left + horizontalMargin, r.top + verticalMargin, r.right - horizontalMargin,
                  r.bottom - verticalMargin};
  // A text larger than its room is cut at its end, as a left-aligned one
  // is: placed by a right or centred alignment it would lose its beginning
  // and read as another text ("10 CHAR" as "0 CHAR"). So it never starts
  // before the room's left edge, nor its first line above the room's top
  // (a turned text, which reads upwards, below the room's bottom).
  x = std::max(x, clip.left);
  y = vertical ? std::min(y, clip.bottom) : std::max(y, clip.top);
  std::string_view all(text);
  size_t pos = 0;
  int lineCount = 1;
  for (char ch : all)
    if (ch == '\n') ++lineCount;
  while (true) {
    size_t nl = all.find('\n', pos);
    std::string_view line = all.substr(pos, nl == std::string_view::npos ? all.npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    dc.DrawTextLine(x, y, line, font, color, clip);
    if (nl == std::string_view::npos) break;
    int lineHeight = ports_.measurer ? MeasureLine(font, line).cy
                                     : (mh - lineSpace * (lineCount - 1)) / lineCount;
    // A turned text's next line stands beside it, below in the text's own
    // direction.
    if (vertical) x += lineHeight + lineSpace;
    else y += lineHeight + lineSpace;
    pos = nl + 1;
  }
}

void CZLattix::DrawFocusFrame(GridCanvas& dc, const Rect& r) {
  switch (focusRect) {
    case 1:
      dc.DrawFocusRect(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
      break;
    case 2:
      dc.DrawLine(r.left, r.top + 1, r.right - 2, r.top + 1, hilightBackColor, 0, 2);
      dc.DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 2, hilightBackColor, 0, 2);
      dc.DrawLine(r.left, r.bottom - 1, r.right - 2, r.bottom - 1, hilightBackColor, 0, 2);
      dc.DrawLine(r.left + 1, r.top, r.left + 1, r.bottom - 2, hilightBackColor, 0, 2);
      break;
    case 3:
      dc.DrawEdge(r, 3);
      break;
    case 4:
      dc.DrawEdge(r, 4);
      break;
    default:
      break;
  }
}

void CZLattix::DrawUnderLine(GridCanvas& dc) {
  if (!IsValidCell(currentRow, currentCol)) return;
  const int area = GetPaintArea(currentRow, currentCol);
  const Rect cell = GetCellRect(area, currentRow, currentCol);
  const int rb = area / 3;
  const int left = areaFlag[rb * 3] ? areaRect[rb * 3].left : areaRect[rb * 3 + 1].left;
  const int right = areaFlag[rb * 3 + 2] ? areaRect[rb * 3 + 2].right : areaRect[rb * 3 + 1].right;
  dc.DrawLine(left, cell.bottom + 1, right - 1, cell.bottom + 1, underLineColor, 0, 3);
}

void CZLattix::DrawFrozenLines(GridCanvas& dc) {
  if (!areaFlag[4]) return;
  const int style = PenStyle(frozenLineStyle);
  if (frozenRows != 0) {
    int r = headerRows + frozenRows - 1;
    while (r >= headerRows && !table.GetRow(r).shown) --r;
    if (r >= headerRows) {
      const int y = table.GetRow(r).bottom + areaRect[1].top;
      int x1 = areaRect[4].left;
      if (headerCols < headerCols + frozenCols && headerCols < cols)
        x1 = table.GetColInfo(headerCols).left + areaRect[3].left;
      dc.DrawLine(x1, y, areaRect[4].right, y, frozenLineColor, style, 1);
    }
  }
  if (frozenCols != 0) {
    int c = headerCols + frozenCols - 1;
    while (c >= headerCols && !table.GetColInfo(c).shown) --c;
    if (c >= headerCols) {
      const int x = table.GetColInfo(c).right + areaRect[3].left;
      int y1 = areaRect[4].top;
      if (headerRows < headerRows + frozenRows && headerRows < rows)
        y1 = table.GetRow(headerRows).top + areaRect[1].top;
      dc.DrawLine(x, y1, x, areaRect[4].bottom, frozenLineColor, style, 1);
    }
  }
}

void CZLattix::DrawBorder(GridCanvas& dc, const Rect& client) {
  if (borderStyle == 1) {
    const int w = borderWidth;
    if (w <= 0) return;
    const int half = w / 2, odd = w % 2;
    const int l = client.left + half, t = client.top + half;
    const int rr = client.right - half - odd, b = client.bottom - half - odd;
    dc.DrawLine(l, t, rr, t, borderColor, 0, w);
    dc.DrawLine(rr, t, rr, b, borderColor, 0, w);
    dc.DrawLine(l, b, rr, b, borderColor, 0, w);
    dc.DrawLine(l, t, l, b, borderColor, 0, w);
  } else if (borderStyle >= 2 && borderStyle <= 7) {
    dc.DrawEdge(client, borderStyle - 1);
  }
}

}  // namespace grid
