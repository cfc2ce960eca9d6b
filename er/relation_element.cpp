/*
 * Routes, edits, draws and stores the line between two attribute rows. A new line starts with
 * AttachEnd for the from end, gains corners on mouse-up while created is 0, and is closed by
 * AttachEnd for the next end. The parity tests take the first segment as horizontal and the
 * following ones as alternating, so an even point count ends horizontally at a row. Each end is
 * held twice: as a pointer for routing and drawing, and as table and row numbers for the files.
 * Grips link to the point records, so they are rebuilt with MakeGrips after the points are
 * replaced.
 */
#include "er/relation_element.h"

#include "er/er_services.h"
#include "er/table_element.h"
#include "model/er_drawing_settings.h"
#include "model/file_utilities.h"
#include "platform/cp932.h"

namespace {

// AttachEnd and Reroute divide by this value, so the horizontal grid must not be zero.
int GridX() {
  int gx = 10, gy = 10;
  er::GridSize(gx, gy);
  return gx;
}

}  // namespace

void CZEntRelation::Reset() {
  DeleteAll();
  mark = 0;
  SetEnd(2, nullptr, nullptr);
  SetEnd(1, nullptr, nullptr);
  fromMode = nextMode = 1;
}

void CZEntRelation::SetEnd(int end, CZEntTable* table, CZEntAttr* attr) {
  if (end == 2) {
    nextTable_ = table;
    nextAttr_ = attr;
  } else {
    fromTable_ = table;
    fromAttr_ = attr;
  }
}

void CZEntRelation::AttachEnd(int end, CZEntTable* table, CZEntAttr* attr, int rx, int ry) {
  // A new from end starts the line afresh; the next end keeps the corners drawn so far.
  if (end != 2) DeleteAll();
  SetEnd(end, table, attr);
  if (!attr) return;
  CZPoint c;
  if (end != 2) {
    if (!attr->GetConnectPoint(rx, ry, c)) return;
    // Two equal points give the line a first segment of length zero, whose second point
    // MoveLastPoint can then pull along x.
    AddRightAnglePos(c.x, c.y);
    AddRightAnglePos(c.x, c.y);
    return;
  }
  if (!attr->GetConnectPoint(rx, ry, c)) return;
  const int n = GetSize();
  // No corner was drawn: the route becomes horizontal, vertical, horizontal, with the vertical
  // part a whole number of grid steps from the start. With g = 10, a start at x 100 and a row at x
  // 175, 75 / 2 = 37 is cut to 30, so both inner points lie at x 130.
  if (n == 2) {
    const int g = GridX();
    const CZPos p0 = GetPos(0);
    const int m = ((c.x - p0.x) / 2) / g * g + p0.x;
    AddPos(c.x, c.y);
    AddPos(c.x, c.y);
    SetPosAt(1, m, p0.y);
    SetPosAt(2, m, GetPos(3).y);
  } else if (n == 3) {
    // The last segment is vertical here, but the line must enter the row horizontally. The last
    // point is doubled and point 2 falls back onto point 1, giving p0, p1, p1, p2; the code below
    // then moves the second p1 to the row's height.
    const CZPos p2 = GetPos(2);
    AddPos(p2.x, p2.y);
    const CZPos p1 = GetPos(1);
    SetPosAt(2, p1.x, p1.y);
  } else if (n % 2 == 1) {
    const CZPos last = GetLastPos();
    AddPos(last.x, last.y);
    const CZPos before = GetPos(n - 2);
    SetPosAt(n - 1, before.x, before.y);
  }
  // The connect point is asked for again, now seen from the neighbouring point instead of (rx,
  // ry), because the route just built may approach the row from elsewhere.
  const int count = GetSize();
  CZPoint ref{rx, ry};
  if (count >= 2) ref = GetPos(count - 2).GetPoint();
  else if (count == 1) ref = GetPos(0).GetPoint();
  if (!attr->GetConnectPoint(ref.x, ref.y, c)) return;
  if (count > 2) {
    CZPos* p = GetAt(count - 2);
    // The inner point takes over the coordinate it shares with the end: y for an even count, where
    // the last segment is horizontal. Without this the last segment would be slanted.
    if (count % 2 == 1) p->x = c.x;
    else p->y = c.y;
  }
  SetLastPos(c.x, c.y);
}

// The copy refers to the same tables and rows as the source, has its own points and grips, and
// counts as a finished line whatever the source's created says.
int CZEntRelation::CopyFrom(const CZEntRelation* o) {
  if (!o) return 0;
  Reset();
  fromTableNo = o->fromTableNo;
  nextTableNo = o->nextTableNo;
  fromRowNo = o->fromRowNo;
  nextRowNo = o->nextRowNo;
  SetEnd(1, o->fromTable_, o->fromAttr_);
  SetEnd(2, o->nextTable_, o->nextAttr_);
  fromMode = o->fromMode;
  nextMode = o->nextMode;
  SetEntProp(o->GetEntProp());
  CopyPoints(*o);
  created = 1;
  MakeGrips();
  return 1;
}

// Only inner points get a grip; the two ends are placed by their rows. A line of two points
// therefore has none.
void CZEntRelation::MakeGrips() {
  grips.Delete(nullptr);
  if (GetSize() < 2) return;
  for (int i = 1; i <= GetSize() - 2; ++i) grips.AddCtrPosFrom(*GetAt(i), 1)->AddLinked(GetAt(i));
}

void CZEntRelation::MoveBy(int dx, int dy) {
  MoveAllBy(dx, dy);
  MakeGrips();
}

// The file writers use these numbers and not the pointers, so this has to run after the ends
// change and before saving. A missing end is stored as 0.
void CZEntRelation::StoreEndIds() {
  fromTableNo = fromTable_ ? fromTable_->tableNo : 0;
  nextTableNo = nextTable_ ? nextTable_->tableNo : 0;
  fromRowNo = fromAttr_ ? fromAttr_->rowNo : 0;
  nextRowNo = nextAttr_ ? nextAttr_->rowNo : 0;
}

// Refits the ends attached to the moved table, compared by table id. Each end is asked for its
// connect point as seen from its neighbour, which then takes the row's y but keeps its x, so the
// end segment stays horizontal. Returns 0 without a table or with fewer than two points.
int CZEntRelation::Reroute(const CZEntTable* moved) {
  if (!moved || GetSize() < 2) return 0;
  const int n = GetSize();
  CZPoint c;
  if (fromTable_ && fromAttr_ && fromTable_->GetTableId() == moved->GetTableId()) {
    const CZPos ref = GetPos(1);
    if (fromAttr_->GetConnectPoint(ref.x, ref.y, c)) {
      SetPosAt(0, c.x, c.y);
      if (n > 2) SetPosAt(1, ref.x, c.y);
    }
  }
  if (nextTable_ && nextAttr_ && nextTable_->GetTableId() == moved->GetTableId()) {
    const CZPos ref = GetPos(n - 2);
    if (nextAttr_->GetConnectPoint(ref.x, ref.y, c)) {
      SetPosAt(n - 1, c.x, c.y);
      if (n > 2) SetPosAt(n - 2, ref.x, c.y);
    }
  }
  // When all points have come to lie on one height, the corners are replaced by two equal points
  // near the middle, which keeps four points and two grips. The middle is rounded to the grid
  // itself, not counted from the start: from x 105 to x 180 with g = 10, 142 becomes 140.
  if (er::Settings().GetRelationRouting() == 1 && n > 3) {
    bool flat = true;
    for (int i = 1; i < n; ++i)
      if (GetAt(i)->y != GetAt(i - 1)->y) flat = false;
    if (flat) {
      const CZPos first = GetPos(0), last = GetPos(n - 1);
      const int g = GridX();
      const int m = ((last.x - first.x) / 2 + first.x) / g * g;
      DeleteAll();
      AddPos(first.x, first.y);
      AddPos(m, first.y);
      AddPos(m, first.y);
      AddPos(last.x, last.y);
    }
  }
  MakeGrips();
  return 1;
}

// Prepares the move flags for a drag and moves nothing yet. With a grip hit, only that grip and
// those UpdateLinkedFlags reaches are flagged and both line ends are held; otherwise all grips are
// flagged.
int CZEntRelation::OnLButtonDown(const CZERMouseEvent& e) {
  if (!created || editState != 1) return 1;
  grips.ClearActive();
  const int b = grips.GetSize() - 1;
  CZCtrPos* q = grips.HitTest(e.point.x, e.point.y, 0, 0);
  CZPos* first = GetAt(0);
  CZPos* last = GetAt(GetSize() - 1);
  if (q) {
    q->SetActive(1);
    grips.SetMoveFlags(0);
    grips.UpdateLinkedFlags(q);
    if (first) first->mask = 0;
    if (last) last->mask = 0;
    // The outer grips stand next to the ends and must keep the row's height, so a full move (3) is
    // cut to x only (1).
    if (CZCtrPos* g0 = grips.GetAt(0); g0 && g0->GetMoveFlags() == 3) g0->SetMoveFlags(1, nullptr);
    if (CZCtrPos* gb = grips.GetAt(b); gb && gb->GetMoveFlags() == 3) gb->SetMoveFlags(1, nullptr);
  } else if (grips.GetSize() > 0) {
    grips.SetMoveFlags(3);
    grips.GetAt(0)->SetMoveFlags(1, nullptr);
    grips.GetAt(b)->SetMoveFlags(1, nullptr);
  }
  return 1;
}

// Moves the last point along its segment's direction only: y for an odd count, x for an even one.
// While there are just two points the start is chosen again too, as the mouse may have passed to
// the other side of the row.
void CZEntRelation::MoveLastPoint(int x, int y) {
  const int n = GetSize();
  if (n < 2) return;
  if (n % 2 == 1) GetAt(n - 1)->y = y;
  else GetAt(n - 1)->x = x;
  CZPoint c;
  if (n == 2 && fromAttr_ && fromAttr_->GetConnectPoint(x, y, c)) SetPosAt(0, c.x, c.y);
}

int CZEntRelation::OnMouseMove(const CZERMouseEvent& e) {
  if (!created) MoveLastPoint(e.snapped.x, e.snapped.y);
  return 1;
}

// While drawing, each release adds a corner, provided the from end is attached and the next end is
// not. Otherwise it returns 0.
int CZEntRelation::OnLButtonUp(const CZERMouseEvent& e) {
  if (created) return 1;
  if (!fromAttr_ || nextAttr_) return 0;
  AddRightAnglePos(e.snapped.x, e.snapped.y);
  return 1;
}

int CZEntRelation::OnKeyDown(const CZKeyMessage& msg) {
  if (created || msg.message != kWmKeyDown || msg.key != kVkBack) return 1;
  // Backspace takes back the last corner, but the two starting points are never removed; at that
  // stage mark is set instead.
  if (GetSize() >= 3) RemoveLast();
  else mark = 1;
  return 1;
}

int CZEntRelation::Draw(const CZER_DC& dc, int mode, int dx, int dy) {
  if (GetSize() < 2) return 0;
  if (created && selected && !GetActiveGrip()) return DrawDragged(dc, mode, dx, dy), 1;
  return DrawMarks(dc, mode, dx, dy);
}

// Draws the line as a drag by (dx, dy) would leave it, on a temporary copy so that the real masks
// stay untouched.
int CZEntRelation::DrawDragged(const CZER_DC& dc, int mode, int dx, int dy) const {
  if (GetSize() < 2) return 0;
  CZEntRelation tmp;
  tmp.CopyFrom(this);
  tmp.selected = selected;
  const int n = tmp.GetSize();
  for (int i = 0; i < n; ++i) tmp.GetAt(i)->mask = selected ? 3 : 0;
  // An end follows only if its table is selected too, and its neighbour then follows in y as well.
  // With neither table selected and four points, a drag by (20, 15) leaves the ends in place and
  // shifts the middle vertical segment by 20 in x.
  auto end = [&](const CZEntTable* table, CZPos* endPoint, CZPos* inner) {
    if (table && table->selected) {
      endPoint->mask = 3;
      inner->mask |= 2;
    } else {
      endPoint->mask = 0;
      if (inner->mask == 3) inner->mask = 1;
    }
  };
  end(fromTable_, tmp.GetAt(0), tmp.GetAt(1));
  end(nextTable_, tmp.GetAt(n - 1), tmp.GetAt(n - 2));
  return tmp.DrawMarks(dc, mode, dx, dy);
}

int CZEntRelation::DrawMarks(const CZER_DC& dc, int mode, int dx, int dy) const {
  if (GetSize() < 2) return 0;
  const CZEntPropData& rec = *GetEffectiveEntProp(mode, CZVRKProp::kElemRelation);
  if (dc.GetRelationFlag() == 1 && dc.GetCanvas()) {
    const CZFontSpec font = CZER_DC::MakeFont(rec, dc.GetZoom());
    const int w = dc.GetCanvas()->MeasureLine(" n ", font).cx;
    auto mark = [&](const CZPos& p, const CZPos& q, int endMode) {
      const CZPoint pm = p.GetMoved(dx, dy), qm = q.GetMoved(dx, dy);
      const int px = dc.ToDeviceX(pm.x);
      // The text lies over the line, starting at the end point when the line leaves to the right
      // and finishing there otherwise: with w = 18 and px = 200 it starts at 182. The width of " n
      // " serves both marks.
      const int x = pm.x < qm.x ? px : px - w;
      const int y = dc.ToDeviceY(pm.y);
      dc.GetCanvas()->TextLine(x, y, endMode == 2 ? " n " : " 1 ", font, rec.m_foreColor, nullptr);
    };
    const int n = GetSize();
    mark(*GetAt(0), *GetAt(1), fromMode);
    mark(*GetAt(n - 1), *GetAt(n - 2), nextMode);
  }
  CZDrawLine::Draw(dc, rec, dx, dy);
  return 1;
}

int CZEntRelation::SerializeRecord(Archive& ar) {
  if (!ar.IsLoading()) return 0;
  const int32_t version = ar.ReadI32();
  if (version != 1 && version != 2) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntRelation");
    return 0;
  }
  fromTableNo = ar.ReadI32();
  nextTableNo = ar.ReadI32();
  fromRowNo = ar.ReadI32();
  nextRowNo = ar.ReadI32();
  // Version 1 has no modes, so the present ones stay, which are 1 after Reset.
  if (version == 2) {
    fromMode = ar.ReadI32();
    nextMode = ar.ReadI32();
  }
  // SerializePoints appends, so old points would otherwise remain in front of the loaded ones.
  DeleteAll();
  if (!SerializePoints(ar)) return 0;
  created = 1;
  return 1;
}

int CZEntRelation::SerializeV3(Archive& ar, const CZVersionTable& versions) {
  auto it = versions.find(1);
  if (it == versions.end() || it->second != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntRelation");
    return 0;
  }
  // Used for both loading and saving; the order of these calls is the file layout.
  ar.Exchange(fromTableNo);
  ar.Exchange(nextTableNo);
  ar.Exchange(fromRowNo);
  ar.Exchange(nextRowNo);
  ar.Exchange(fromMode);
  ar.Exchange(nextMode);
  SerializeEntProp(ar, versions);
  // Only when loading: on saving, this would empty the line before it is written.
  if (ar.IsLoading()) DeleteAll();
  if (!SerializePoints(ar)) return 0;
  if (ar.IsLoading()) created = 1;
  return 1;
}

void CZEntRelation::WriteXml(CZXmlDoc& doc, CZXmlNode entity) const {
  if (!doc.HasDocument() || !entity) return;
  CZXmlNode info = doc.AddElement(entity, "REL_INFO");
  doc.SetAttr(info, "REL_FROM_TBL", cp932::Format("%d", fromTableNo));
  doc.SetAttr(info, "REL_FROM_ATT", cp932::Format("%d", fromRowNo));
  doc.SetAttr(info, "REL_FROM_MODE", cp932::Format("%d", fromMode));
  doc.SetAttr(info, "REL_NEXT_TBL", cp932::Format("%d", nextTableNo));
  doc.SetAttr(info, "REL_NEXT_ATT", cp932::Format("%d", nextRowNo));
  doc.SetAttr(info, "REL_NEXT_MODE", cp932::Format("%d", nextMode));
  WriteFigureXml(doc, entity, *this, *this);
}

int CZEntRelation::ReadXml(const CZXmlDoc& doc, CZXmlNode entity) {
  if (!doc.HasDocument()) return 0;
  const CZXmlNode info = FirstChildNamed(doc, entity, "REL_INFO");
  if (!info) return 0;
  // An unreadable number becomes 0. A mode of 0 is drawn as " 1 ", since only 2 means " n ". The
  // end pointers are not set here.
  fromTableNo = ErXmlInt(doc, info, "REL_FROM_TBL");
  fromRowNo = ErXmlInt(doc, info, "REL_FROM_ATT");
  fromMode = ErXmlInt(doc, info, "REL_FROM_MODE");
  nextTableNo = ErXmlInt(doc, info, "REL_NEXT_TBL");
  nextRowNo = ErXmlInt(doc, info, "REL_NEXT_ATT");
  nextMode = ErXmlInt(doc, info, "REL_NEXT_MODE");
  if (!ReadFigureXml(doc, entity, *this, *this)) return 0;
  MakeGrips();
  return 1;
}
