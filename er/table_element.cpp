/*
 * Turns a bound table definition into a title, row boxes and an outer frame, then draws, hit-tests
 * and stores them. The stored id leads to the definition, whose columns become rows through
 * BuildRows or RefreshRows. Layout works out one cell size for the title and the rows, and
 * LayoutRows applies it from the element's first point downwards, giving the rectangles that
 * drawing, bounds and hit tests read. A change to the cell, the first point or dispAll therefore
 * shows in the boxes only after LayoutRows has run again. The binary records carry the rows
 * themselves, while the XML form names the table and rebuilds them.
 */
#include "er/table_element.h"

#include <algorithm>
#include <cstdlib>

#include "er/er_services.h"
#include "model/er_drawing_settings.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"

// ---------------------------------------------------------------- CZEntAttr

void CZEntAttr::SetAttrDef(const CZTableAttr* column) { attrId = column ? column->GetId() : 0; }

CZTableAttr* CZEntAttr::GetAttrDef() const {
  const CZVRKTable* def = owner_ ? owner_->GetTableDef() : nullptr;
  return def && attrId != 0 ? def->FindAttrById(attrId) : nullptr;
}

void CZEntAttr::SetVisible(int value) {
  const CZTableAttr* column = GetAttrDef();
  if (!column) return;
  visible = column->GetAlwaysShown() ? 1 : value;
}

// Halves the height in whole numbers: sides at y 100 and 131 give 100 + 31 / 2 = 115. A collapsed
// row has both y values equal, so a relation still finds a point on the line where the row is
// folded.
int CZEntAttr::GetConnectPoint(int x, int y, CZPoint& out) const {
  if (GetSize() < 2) return 0;
  const CZPos& a = *GetAt(0);
  const CZPos& b = *GetAt(1);
  const int m = std::min(a.y, b.y) + std::abs(a.y - b.y) / 2;
  const double d0 = CZDblPoint::Distance(x, y, a.x, m);
  const double d1 = CZDblPoint::Distance(x, y, b.x, m);
  out = d0 < d1 ? CZPoint{a.x, m} : CZPoint{b.x, m};
  return 1;
}

// States 1 to 3 take their look from the settings and override the row's own properties; those
// count only in the remaining states, with the general row settings as the last resort.
CZEntPropData* CZEntAttr::GetDefaultEntProp(int state) const {
  CZVRKProp& prop = er::Settings();
  if (state == 1) return &prop.GetElementAttr(CZVRKProp::kElemAttrOver);
  if (state == 2 || state == 3) return &prop.GetStateAttr(state);
  if (GetEntProp()) return GetEntProp();
  return &prop.GetElementAttr(CZVRKProp::kElemAttr);
}

int CZEntAttr::Draw(const CZER_DC& dc, int state, int dx, int dy, const CZEntPropData* prop) {
  return DrawAs(dc, state, dx, dy, prop, GetAttrDef());
}

// A given prop counts only in state 0. The properties are copied because m_entFormat is cleared
// for this drawing alone. State 2 draws nothing and just leaves the fill off; without a column
// nothing is drawn either, yet both return 1.
int CZEntAttr::DrawAs(const CZER_DC& dc, int state, int dx, int dy, const CZEntPropData* prop,
                      const CZTableAttr* column) {
  CZEntPropData a = (state == 0 && prop) ? *prop : *GetDefaultEntProp(state);
  a.m_entFormat = 0;
  frame = 1;
  if (state == 2) {
    fill = 0;
    return 1;
  }
  fill = 1;
  if (column) CZDrawRect::Draw(dc, a, dx, dy, column->GetPhysicalName());
  return 1;
}

// The order version, number, id, points is the file format for both directions. On an unknown
// version loading stops before the remaining fields, so the archive is left in the middle of the
// record.
int CZEntAttr::SerializeRecord(Archive& ar) {
  int32_t version = 1;
  ar.Exchange(version);
  if (ar.IsLoading() && version != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntAttr");
    return 0;
  }
  int32_t no = rowNo, id = attrId;
  ar.Exchange(no);
  ar.Exchange(id);
  if (ar.IsLoading()) {
    rowNo = no;
    attrId = id;
  }
  return SerializePoints(ar);
}

// ---------------------------------------------------------------- CZEntTable

void CZEntTable::InitFromSettings() {
  CZVRKProp& prop = er::Settings();
  width = prop.GetTableWidth();
  widthOver = prop.GetTableWOver();
  tableId = 0;
  namedTableId = 0;
  dispAll = 1;
  mark = 0;
  rows_.clear();
  button_.reset();
  cell = {};
}

void CZEntTable::SetTableDef(const CZVRKTable* def) { namedTableId = tableId = def ? def->GetNodeId() : 0; }

// SetTableDef overwrites both ids, so the named one is put back afterwards. For a stored id 7
// without a definition, tableId becomes 0 and namedTableId stays 7.
void CZEntTable::BindStoredId(int id) {
  SetTableDef(er::FindTableOfNode(id));
  namedTableId = id;
}

CZVRKTable* CZEntTable::GetTableDef() const { return tableId != 0 ? er::FindTableOfNode(tableId) : nullptr; }

// The new row keeps rowNo 0 until NumberRows runs, and its points stay at 0,0 until LayoutRows
// places it. The returned pointer survives growth of the list, since the list holds the rows by
// unique_ptr.
CZEntAttr* CZEntTable::AppendRow(int columnId) {
  auto row = std::make_unique<CZEntAttr>();
  row->owner_ = this;
  row->attrId = columnId;
  row->AddPos(0, 0);
  row->AddPos(0, 0);
  rows_.push_back(std::move(row));
  return rows_.back().get();
}

const CZTableAttr* CZEntTable::ColumnOfRow(const CZVRKTable& def, const CZEntAttr& row, int i) {
  const CZTableAttr* same = def.GetAttrAt(i);
  if (same && same->GetId() == row.attrId) return same;
  return row.attrId != 0 ? def.FindAttrById(row.attrId) : nullptr;
}

// Changes flags only: row heights follow dispAll at the next LayoutRows. Rows whose column is not
// found keep their old flag.
int CZEntTable::SetDispAll(int value) {
  dispAll = value;
  for (auto& r : rows_) r->SetVisible(value);
  return GetRowCount();
}

// The old rows go before the definition is looked up, so an element whose definition is gone ends
// up with none and returns 0. Pointers to earlier rows are invalid after this call.
int CZEntTable::BuildRows() {
  rows_.clear();
  const CZVRKTable* def = GetTableDef();
  if (!def) return 0;
  for (int i = 0; i < def->GetAttrSize(); ++i) AppendRow(def->GetAttrAt(i)->GetId());
  LayoutRows();
  created = 1;
  return 1;
}

// Keeps existing rows, with their numbers and properties, instead of rebuilding them. Counts on
// rows of dropped columns having been removed first, since missing columns are sought only while
// there are fewer rows than columns.
int CZEntTable::RefreshRows(const CZVRKTable* d) {
  if (!d) return 0;
  bool changed = false;
  if (GetRowCount() < d->GetAttrSize()) {
    for (int i = 0; i < d->GetAttrSize(); ++i) {
      CZTableAttr* col = d->GetAttrAt(i);
      if (HasRowOf(col)) continue;
      AppendRow(col->GetId());
      changed = true;
    }
  }
  // Brings the rows into column order, which LayoutRows relies on. With columns 1, 2, 3 and rows
  // 1, 3, the append gives 1, 3, 2; at index 1 the search finds id 2 at index 2 and the swap gives
  // 1, 2, 3.
  for (int i = 0; i < d->GetAttrSize() && i < GetRowCount(); ++i) {
    const int id = d->GetAttrAt(i)->GetId();
    if (rows_[size_t(i)]->attrId == id) continue;
    for (int j = i + 1; j < GetRowCount(); ++j) {
      if (rows_[size_t(j)]->attrId == id) {
        std::swap(rows_[size_t(i)], rows_[size_t(j)]);
        changed = true;
        break;
      }
    }
  }
  if (changed) LayoutRows();
  return changed ? 1 : 0;
}

CZEntAttr* CZEntTable::FindRow(int no) const {
  for (const auto& r : rows_)
    if (r->rowNo == no) return r.get();
  return nullptr;
}

int CZEntTable::HasRowOf(const CZTableAttr* column) const {
  if (!column) return 0;
  for (const auto& r : rows_)
    if (r->attrId == column->GetId()) return 1;
  return 0;
}

// Destroys the row, so pointers to it become invalid. The other rows keep their places and numbers
// until LayoutRows and NumberRows are called.
int CZEntTable::RemoveRow(int i) {
  if (i < 0 || i >= GetRowCount()) return 0;
  rows_.erase(rows_.begin() + i);
  return 1;
}

int CZEntTable::NumberRows() {
  for (int i = 0; i < GetRowCount(); ++i) rows_[size_t(i)]->rowNo = i + 1;
  return GetRowCount();
}

// The rows are made anew from the definition, not copied, and widthOver comes from the settings.
// Cell and points must be in place before BuildRows, which lays out from them. The source has to
// be another element, because the reset runs before its fields are read.
int CZEntTable::CopyFrom(const CZEntTable* t) {
  if (!t) return 0;
  InitFromSettings();
  tableId = t->tableId;
  namedTableId = t->namedTableId;
  SetDispAll(t->dispAll);
  width = t->width;
  cell = t->cell;
  SetEntProp(t->GetEntProp());
  CopyPoints(*t);
  return BuildRows();
}

// Takes the largest width and height among the table name and all column names, hidden ones
// included, so toggling the display does not change the cell. The settings' width and the font
// size are the lower limits, and the whole result when there is no context or definition. The font
// is made at zoom 1.0 to keep the size logical.
CZSize CZEntTable::CalcCellSize(const CZER_DC* dc) const {
  CZSize s{er::Settings().GetTableWidth(), 0};
  const CZEntPropData* a = GetEffectiveEntProp(0, CZVRKProp::kElemTable);
  if (!a) return s;
  s.cy = a->m_fontSize;
  CZVRKTable* def = er::FindTableOfNode(tableId);
  if (!def || !dc) return s;
  const CZFontSpec f = CZER_DC::MakeFont(*a, 1.0);
  auto fit = [&](const std::string& text) {
    const CZSize t = dc->GetTextSize(text, f);
    s.cx = std::max(s.cx, t.cx);
    s.cy = std::max(s.cy, t.cy);
  };
  fit(def->GetPhysicalName());
  for (int i = 0; i < def->GetAttrSize(); ++i) fit(def->GetAttrAt(i)->GetPhysicalName());
  return s;
}

void CZEntTable::Layout(const CZER_DC* dc) {
  int gx = 10, gy = 10, ox = 0, oy = 0;
  er::GridSize(gx, gy);
  er::TextOffset(ox, oy);
  double cw = er::Settings().GetTableWidth(), ch = 0;
  if (widthOver == 1 || width < 1) {
    const CZSize m = CalcCellSize(dc);
    cw = std::max(cw, double(m.cx));
    ch = std::max(ch, double(m.cy));
  }
  // Adds the text offset on both sides and rounds up to whole grid units. With width 95, offset 4
  // and grid 10, 103 / 10 + 0.99 = 11.29 gives 11 units, so 110; an exact 100 gives 10.99 and
  // stays 100.
  cell.cx = CZER_DC::Trunc((cw + 2.0 * ox) / gx + 0.99) * gx;
  cell.cy = CZER_DC::Trunc((ch + 2.0 * oy) / gy + 0.99) * gy;
}

// Only the first point is input; the second is derived from the cell. With y0 100, cell height 20
// and three columns of which the second is collapsed, the rows span 120-140, 140-140 and 140-160,
// and the box 100-160. Without a definition the box is just the title.
void CZEntTable::LayoutRows() {
  if (GetSize() < 1) return;
  const int x0 = GetAt(0)->x, y0 = GetAt(0)->y;
  const int x1 = x0 + cell.cx, y1 = y0 + cell.cy;
  box.SetRect(x0, y0, x1, y1);
  if (GetSize() < 2) AddPos(x1, y1);
  else SetPosAt(1, x1, y1);
  const CZVRKTable* def = GetTableDef();
  if (!def) return;
  int y = y1;
  bool allShown = true;
  for (int j = 0; j < def->GetAttrSize(); ++j) {
    const bool shown = def->GetAttrAt(j)->GetAlwaysShown() != 0;
    if (!shown) allShown = false;
    // Rows are matched to columns by index, so they must already be in column order. A column
    // without a row takes up no height.
    CZEntAttr* row = GetRow(j);
    if (!row) continue;
    const int top = y;
    if (shown || dispAll == 1) y += cell.cy;
    row->SetRect(x0, top, x1, y);
    box.SetPosAt(1, x1, y);
  }
  // The button exists only while some column can be hidden. It is a square with the cell height as
  // its side, at the right end of the title.
  if (allShown) {
    button_.reset();
  } else {
    if (!button_) button_ = std::make_unique<CZEntAttr>();
    button_->SetRect(x1 - cell.cy, y0, x1, y0 + cell.cy);
  }
}

int CZEntTable::GetBoundRect(CZPoint& tl, CZPoint& br) const {
  if (GetSize() == 0) return 0;
  CZPoint a1, a2, b1, b2;
  const bool hasTitle = CZPosArray::GetBoundRect(a1, a2) != 0;
  const bool hasBox = box.GetBoundRect(b1, b2) != 0;
  // A missing rectangle is replaced by the other one, so its unset zero points cannot stretch the
  // bounds towards 0,0.
  if (!hasBox) b1 = a1, b2 = a2;
  if (!hasTitle) a1 = b1, a2 = b2;
  tl = {std::min(a1.x, b1.x), std::min(a1.y, b1.y)};
  br = {std::max(a2.x, b2.x), std::max(a2.y, b2.y)};
  return 1;
}

// A dragged image (any offset) is just outlines, without texts, rows or button. State 2 in place
// also leaves out texts and rows but keeps the button. Otherwise the rows come first, then the
// filled title, then the button and the outer frame.
int CZEntTable::Draw(const CZER_DC& dc, int state, int dx, int dy, int showButtons) {
  if (GetSize() < 2) return 0;
  const CZEntPropData& a = *GetEffectiveEntProp(state, CZVRKProp::kElemTable);
  CZEntPropData plain = a;
  plain.m_entFormat = 0;
  if (dx != 0 || dy != 0 || state == 2) {
    frame = 1;
    fill = 0;
    CZDrawRect::Draw(dc, a, dx, dy, {});
    if (dx != 0 || dy != 0) {
      DrawBox(dc, a, dx, dy);
      return 1;
    }
  } else {
    const CZVRKTable* def = GetTableDef();
    for (int i = 0; i < GetRowCount(); ++i) {
      CZEntAttr& r = *rows_[size_t(i)];
      if (r.visible == 1 || dispAll == 1) r.DrawAs(dc, 0, dx, dy, nullptr, def ? ColumnOfRow(*def, r, i) : nullptr);
    }
    frame = 1;
    fill = 1;
    if (def)
      CZDrawRect::Draw(dc, plain, dx, dy, def->GetPhysicalName());
    else
      CZDrawRect::Draw(dc, a, dx, dy, {});
  }
  if (button_ && showButtons == 1) DrawTitleButton(dc, 0, dx, dy);
  DrawBox(dc, a, dx, dy);
  return 1;
}

void CZEntTable::DrawBox(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy) {
  box.frame = 1;
  // The box covers the title and all rows and is drawn after them, so a fill would hide them.
  box.fill = 0;
  box.Draw(dc, prop, dx, dy, {});
}

void CZEntTable::DrawTitleButton(const CZER_DC& dc, int, int dx, int dy) {
  if (!button_ || button_->GetSize() < 2) return;
  const CZPos& a = *button_->GetAt(0);
  const CZPos& b = *button_->GetAt(1);
  int l = dc.ToDeviceX(double(a.x) + dx), t = dc.ToDeviceY(double(a.y) + dy);
  int r = dc.ToDeviceX(double(b.x) + dx), bo = dc.ToDeviceY(double(b.y) + dy);
  if (l > r) std::swap(l, r);
  if (t > bo) std::swap(t, bo);
  dc.ScrollButton({l, t, r, bo}, dispAll == 1);
}

// The button lies inside the title rectangle, so a point on it is excluded here and in HitTestBox;
// otherwise one click would count for both.
int CZEntTable::HitTestTitle(int x, int y) const {
  return ContainsPoint(x, y) && !HitTestTitleButton(x, y) ? 1 : 0;
}

int CZEntTable::HitTestBox(int x, int y) const {
  return box.ContainsPoint(x, y) && !HitTestTitleButton(x, y) ? 1 : 0;
}

int CZEntTable::HitTestTitleButton(int x, int y) const {
  return button_ && button_->ContainsPoint(x, y) ? 1 : 0;
}

CZEntAttr* CZEntTable::HitTestRow(int x, int y) const {
  for (const auto& r : rows_)
    if (r->visible && r->ContainsPoint(x, y)) return r.get();
  return nullptr;
}

// On a failure while loading, the rows read so far stay in the list, including the broken one; the
// caller learns of it only through the 0.
int CZEntTable::SerializeRows(Archive& ar) {
  int32_t count = GetRowCount();
  ar.Exchange(count);
  if (ar.IsLoading()) {
    rows_.clear();
    if (count < 0) return 0;
    // A row record is at least its four numbers and a point count.
    ar.CheckCount(count, 20);
    for (int32_t i = 0; i < count; ++i) {
      auto row = std::make_unique<CZEntAttr>();
      CZEntAttr* r = row.get();
      r->owner_ = this;
      rows_.push_back(std::move(row));
      // Later bytes cannot be read in step after a broken row.
      if (!r->SerializeRecord(ar)) return 0;
    }
    return 1;
  }
  for (auto& r : rows_)
    if (!r->SerializeRecord(ar)) return 0;
  return 1;
}

int CZEntTable::SerializeRecord(Archive& ar) {
  int32_t version = 1;
  ar.Exchange(version);
  if (ar.IsLoading() && version != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntTable");
    return 0;
  }
  // This number only holds a place in the format: 0 is written, and the value read is dropped.
  int32_t reserved = 0, id = tableId, w = width;
  ar.Exchange(reserved);
  ar.Exchange(id);
  ar.Exchange(w);
  if (ar.IsLoading()) {
    BindStoredId(id);
    width = w;
    DeleteAll();
  }
  if (!SerializePoints(ar)) return 0;
  if (!SerializeRows(ar)) return 0;
  if (ar.IsLoading()) {
    // This record has no display flag, so all columns are shown. It has to follow the rows, whose
    // visible flags it sets.
    SetDispAll(1);
    created = 1;
  }
  return 1;
}

// The version comes from entry 0 of the table passed in, not from the archive, and is checked when
// saving as well. Unlike the other record, this one stores dispAll and the element's properties,
// the latter before the points.
int CZEntTable::SerializeV3(Archive& ar, const CZVersionTable& versions) {
  auto it = versions.find(0);
  if (it == versions.end() || it->second != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntTable");
    return 0;
  }
  int32_t disp = dispAll, id = tableId, w = width;
  ar.Exchange(disp);
  ar.Exchange(id);
  ar.Exchange(w);
  if (ar.IsLoading()) {
    dispAll = disp;
    BindStoredId(id);
    width = w;
    DeleteAll();
  }
  SerializeEntProp(ar, versions);
  if (!SerializePoints(ar)) return 0;
  if (!SerializeRows(ar)) return 0;
  if (ar.IsLoading()) created = 1;
  return 1;
}

void CZEntTable::WriteXml(CZXmlDoc& doc, CZXmlNode entity) const {
  if (!doc.HasDocument() || !entity) return;
  CZXmlNode info = doc.AddElement(entity, "TABLE_INFO");
  if (!info) return;
  doc.SetAttr(info, "TABLE_ID", cp932::Format("%d", tableId));
  doc.SetAttr(info, "TBLWIDTH", cp932::Format("%d", width));
  doc.SetAttr(info, "DISP_ALL", dispAll ? "1" : "0");
  doc.SetAttr(info, "TBLWOVER", widthOver ? "1" : "0");
  WriteFigureXml(doc, entity, *this, *this);
}

int CZEntTable::ReadXml(const CZXmlDoc& doc, CZXmlNode entity) {
  const CZXmlNode info = FirstChildNamed(doc, entity, "TABLE_INFO");
  if (!info) return 0;
  const int id = ErXmlInt(doc, info, "TABLE_ID");
  width = ErXmlInt(doc, info, "TBLWIDTH");
  dispAll = ErXmlInt(doc, info, "DISP_ALL") == 1 ? 1 : 0;
  widthOver = ErXmlInt(doc, info, "TBLWOVER") == 1 ? 1 : 0;
  if (!ReadFigureXml(doc, entity, *this, *this)) return 0;
  // Binding waits until the figure has been read, so a failure there leaves the old ids, though
  // width and flags have already changed. It must precede BuildRows, which looks up the
  // definition.
  BindStoredId(id);
  BuildRows();
  // Needed when no definition is found: BuildRows then returns before its own layout, and this
  // call still sets the title and the box.
  LayoutRows();
  NumberRows();
  created = 1;
  return 1;
}
