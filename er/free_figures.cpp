/*
 * Implements the free figures as small state machines fed by mouse and key events. Until the
 * created flag is set, events place points at the snapped position and the last point, or a
 * rectangle's second corner, follows the mouse. Afterwards, with edit state 1, a press on a line
 * or rectangle picks a grip and sets the move masks that a later MoveBy obeys. Lines and
 * rectangles rebuild their grips after a move or copy, because grips link directly to the points.
 * Loading, from the archive or from XML, marks a figure as created but builds no grips.
 */
#include "er/free_figures.h"

#include <algorithm>

#include "er/er_services.h"
#include "model/er_drawing_settings.h"
#include "platform/cp932.h"

namespace {

constexpr int kFigureKind = CZVRKProp::kElemFigure;

// The version a key of the version table gives, -1 when absent.
int VersionOf(const CZVersionTable& versions, int key) {
  auto it = versions.find(key);
  return it == versions.end() ? -1 : it->second;
}

}  // namespace

// ---------------------------------------------------------------- line

void CZEntFigLine::MakeGrips() {
  // Grips are rebuilt rather than adjusted, so any grip pointer held from before this call is no
  // longer valid.
  grips.Delete(nullptr);
  if (GetSize() < 2) return;
  for (int i = 0; i < GetSize(); ++i) grips.AddCtrPosFrom(*GetAt(i), 1)->AddLinked(GetAt(i));
}

void CZEntFigLine::MoveBy(int dx, int dy) {
  // Each point moves only as far as its mask allows, so the same call drags one point or the whole
  // line.
  MoveAllBy(dx, dy);
  MakeGrips();
}

int CZEntFigLine::CopyFrom(const CZEntFigLine* o) {
  if (!o) return 0;
  // This frees the old points while the grips still link to them; nothing may use the grips until
  // MakeGrips runs below.
  CopyPoints(*o);
  created = o->created;
  kind = o->kind;
  closed = o->closed;
  SetEntProp(o->GetEntProp());
  MakeGrips();
  return 1;
}

int CZEntFigLine::Draw(const CZER_DC& dc, int mode, int dx, int dy) const {
  if (GetSize() < 2) return 0;
  return CZDrawLine::Draw(dc, *GetEffectiveEntProp(mode, kFigureKind), dx, dy);
}

int CZEntFigLine::OnLButtonDown(const CZERMouseEvent& e) {
  if (created) {
    if (editState != 1) return 1;
    grips.ClearActive();
    // Grips are tested against the raw mouse position, whereas new points take the snapped one.
    if (CZCtrPos* q = grips.HitTest(e.point.x, e.point.y, 0, 0)) {
      q->SetActive(1);
      // Everything is frozen first and the picked grip freed afterwards; in the reverse order the
      // picked point would be frozen too.
      grips.SetMoveFlags(0);
      q->SetMoveFlags(3, nullptr);
    } else {
      // A press that misses the grips frees all points, so a following drag moves the whole line.
      grips.SetMoveFlags(3);
    }
    return 1;
  }
  // A straight line starts on the press with both ends in one place, the second being the one
  // dragged. A polyline takes its points on button release instead.
  if (kind == 1 && GetSize() == 0) {
    AddPos(e.snapped.x, e.snapped.y);
    AddPos(e.snapped.x, e.snapped.y);
  }
  return 1;
}

int CZEntFigLine::OnMouseMove(const CZERMouseEvent& e) {
  if (!created) SetLastPos(e.snapped.x, e.snapped.y);
  return 1;
}

int CZEntFigLine::OnLButtonUp(const CZERMouseEvent& e) {
  if (created) return 1;
  if (kind == 1) {
    SetLastPos(e.snapped.x, e.snapped.y);
    if (GetSize() >= 2) created = 1;
    return 1;
  }
  if (GetSize() == 0) {
    // The first click stores its point twice: one stays fixed, the other follows the mouse.
    AddPos(e.snapped.x, e.snapped.y);
    AddPos(e.snapped.x, e.snapped.y);
  } else {
    // The following point is fixed here and a new one added. Clicks at A and then B leave A, B, B.
    SetLastPos(e.snapped.x, e.snapped.y);
    AddPos(e.snapped.x, e.snapped.y);
  }
  return 1;
}

int CZEntFigLine::OnLButtonDblClk(const CZERMouseEvent& e) {
  if (created) return 1;
  OnLButtonDown(e);
  // The first half of the double click has already left A, B, B, so dropping the following point
  // gives A, B. The created flag then makes the closing button release do nothing.
  RemoveLast();
  created = 1;
  return 1;
}

int CZEntFigLine::OnKeyDown(const CZKeyMessage& msg) {
  if (created || msg.message != kWmKeyDown) return 1;
  // Return ends a polyline at its last fixed point, dropping the one that still follows the mouse.
  if (msg.key == kVkReturn && kind == 2) {
    RemoveLast();
    created = 1;
  } else if (msg.key == kVkEscape) {
    mark = 1;
  }
  return 1;
}

int CZEntFigLine::SerializeRecord(Archive& ar) {
  // SerializePoints appends what it reads, so the old points must be gone before loading.
  if (ar.IsLoading()) DeleteAll();
  if (!SerializePoints(ar)) return 0;
  if (ar.IsLoading()) {
    // This record holds no line type, so the figure is loaded as a straight line.
    kind = 1;
    created = 1;
  }
  return 1;
}

int CZEntFigLine::SerializeV3(Archive& ar, const CZVersionTable& versions) {
  // With any other version, or none, the archive is left untouched and the call still reports
  // success.
  if (VersionOf(versions, 7) != 1) return 1;
  // The order of kind, attributes and points is the file layout; changing it makes existing files
  // unreadable.
  ar.Exchange(kind);
  SerializeEntProp(ar, versions);
  if (ar.IsLoading()) DeleteAll();
  if (!SerializePoints(ar)) return 0;
  if (ar.IsLoading()) created = 1;
  return 1;
}

void CZEntFigLine::WriteXml(CZXmlDoc& doc, CZXmlNode entity) const {
  if (!doc.HasDocument() || !entity) return;
  CZXmlNode info = doc.AddElement(entity, "LINE_INFO");
  doc.SetAttr(info, "LINE_TYPE", cp932::Format("%d", kind));
  doc.SetAttr(info, "LINE_CLOSE", closed ? "1" : "0");
  WriteFigureXml(doc, entity, *this, *this);
}

int CZEntFigLine::ReadXml(const CZXmlDoc& doc, CZXmlNode entity) {
  const CZXmlNode info = FirstChildNamed(doc, entity, "LINE_INFO");
  if (!info) return 0;
  kind = ErXmlInt(doc, info, "LINE_TYPE");
  closed = ErXmlInt(doc, info, "LINE_CLOSE") == 1 ? 1 : 0;
  return ReadFigureXml(doc, entity, *this, *this);
}

// ---------------------------------------------------------------- rectangle

void CZEntFigRect::MakeGrips() {
  grips.Delete(nullptr);
  if (GetSize() < 2) return;
  // Grips go round the outline. For corners (10, 20) and (50, 80) they are (10, 20), (10, 80),
  // (50, 80) and (50, 20). The two mixed corners take x from one point and y from the other, so
  // they link to both.
  CZPos* p0 = GetAt(0);
  CZPos* p1 = GetAt(1);
  CZCtrPos* g = grips.AddCtrPosFrom(CZPos(p0->x, p0->y), 1);
  g->AddLinked(p0);
  g = grips.AddCtrPosFrom(CZPos(p0->x, p1->y), 1);
  g->AddLinked(p0);
  g->AddLinked(p1);
  g = grips.AddCtrPosFrom(CZPos(p1->x, p1->y), 1);
  g->AddLinked(p1);
  g = grips.AddCtrPosFrom(CZPos(p1->x, p0->y), 1);
  g->AddLinked(p0);
  g->AddLinked(p1);
}

void CZEntFigRect::MoveBy(int dx, int dy) {
  MoveAllBy(dx, dy);
  MakeGrips();
}

int CZEntFigRect::CopyFrom(const CZEntFigRect* o) {
  if (!o) return 0;
  CopyPoints(*o);
  created = o->created;
  kind = o->kind;
  frame = o->frame;
  fill = o->fill;
  SetEntProp(o->GetEntProp());
  MakeGrips();
  return 1;
}

int CZEntFigRect::Draw(const CZER_DC& dc, int mode, int dx, int dy) {
  if (GetSize() < 2) return 0;
  // Works on a copy, because the weight may be raised below and the record can be the one shared
  // through the settings.
  CZEntPropData r = *GetEffectiveEntProp(mode, kFigureKind);
  const int savedKind = kind;
  // Mode 2 draws the outline alone, whatever the kind; the real kind is put back before returning.
  if (mode == 2) kind = 1;
  // CZDrawRect::Draw looks at these two flags, not at the kind. A text of kind 4 gets neither.
  frame = (kind == 1 || kind == 3) ? 1 : 0;
  fill = (kind == 2 || kind == 3) ? 1 : 0;
  if (mode != 0) {
    const CZEntPropData* plain = GetEffectiveEntProp(0, kFigureKind);
    // The state's line is never thinner than the plain one: with a plain weight of 3 and a state
    // weight of 1, 3 is used.
    if (plain->m_lineWeight > r.m_lineWeight) r.m_lineWeight = plain->m_lineWeight;
  }
  CZDrawRect::Draw(dc, r, dx, dy, {});
  kind = savedKind;
  return 1;
}

int CZEntFigRect::HitTest(int x, int y) const {
  if (GetSize() < 2) return 0;
  // A filled figure is hit anywhere inside; a frame alone only near one of its sides.
  if ((kind == 2 || kind == 3) && ContainsPoint(x, y)) return 1;
  const CZPos& a = *GetAt(0);
  const CZPos& b = *GetAt(1);
  const CZPoint corners[5] = {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
  const double range = er::SelectRange();
  const CZDblPoint p{double(x), double(y)};
  for (int i = 0; i < 4; ++i) {
    const CZPoint& u = corners[i];
    const CZPoint& v = corners[i + 1];
    // A side without length has no direction and is skipped; if both corners coincide, nothing is
    // hit.
    if (u == v) continue;
    if (CZDblPoint::SegmentDistance({double(u.x), double(u.y)}, {double(v.x), double(v.y)}, p) < range) return 1;
  }
  return 0;
}

int CZEntFigRect::OnLButtonDown(const CZERMouseEvent& e) {
  if (created) {
    if (editState != 1) return 1;
    grips.ClearActive();
    if (CZCtrPos* q = grips.HitTest(e.point.x, e.point.y, 0, 0)) {
      q->SetActive(1);
      grips.SetMoveFlags(0);
      q->pos.mask = 3;
      // Picking (10, 80) in the rectangle (10, 20) to (50, 80) gives the first point mask 1 and
      // the second mask 2. A move by (5, 5) then yields (15, 20) to (50, 85), so the opposite
      // corner (50, 20) stays put.
      for (int i = 0; i < q->GetLinkedCount(); ++i) q->GetLinked(i)->mask = CZCtrPos::CompareAxes(&q->pos, q->GetLinked(i));
      // The other grips follow by the same rule, so they stay on the corners during the drag.
      for (int i = 0; i < grips.GetSize(); ++i) grips.GetAt(i)->pos.mask = CZCtrPos::CompareAxes(&q->pos, &grips.GetAt(i)->pos);
    } else {
      grips.SetMoveFlags(3);
    }
    return 1;
  }
  DeleteAll();
  AddPos(e.snapped.x, e.snapped.y);
  AddPos(e.snapped.x, e.snapped.y);
  return 1;
}

int CZEntFigRect::OnMouseMove(const CZERMouseEvent& e) {
  if (!created) SetPosAt(1, e.snapped.x, e.snapped.y);
  return 1;
}

int CZEntFigRect::OnLButtonUp(const CZERMouseEvent&) {
  // The release position is not read; the corner stays where the last mouse move put it.
  if (!created && GetSize() >= 2) created = 1;
  return 1;
}

int CZEntFigRect::SerializeRectBody(Archive& ar, const CZVersionTable& versions) {
  if (VersionOf(versions, 8) != 1) return 1;
  ar.Exchange(kind);
  ar.Exchange(frame);
  ar.Exchange(fill);
  SerializeEntProp(ar, versions);
  if (ar.IsLoading()) DeleteAll();
  if (!SerializePoints(ar)) return 0;
  if (ar.IsLoading()) created = 1;
  return 1;
}

int CZEntFigRect::SerializeV3(Archive& ar, const CZVersionTable& versions) { return SerializeRectBody(ar, versions); }

void CZEntFigRect::WriteXml(CZXmlDoc& doc, CZXmlNode entity) const {
  if (!doc.HasDocument() || !entity) return;
  CZXmlNode info = doc.AddElement(entity, "RECT_INFO");
  doc.SetAttr(info, "RECT_TYPE", cp932::Format("%d", kind));
  doc.SetAttr(info, "RECT_LINE", frame ? "1" : "0");
  doc.SetAttr(info, "RECT_SOLID", fill ? "1" : "0");
  WriteFigureXml(doc, entity, *this, *this);
}

int CZEntFigRect::ReadXml(const CZXmlDoc& doc, CZXmlNode entity) {
  const CZXmlNode info = FirstChildNamed(doc, entity, "RECT_INFO");
  if (!info) return 0;
  kind = ErXmlInt(doc, info, "RECT_TYPE");
  frame = ErXmlInt(doc, info, "RECT_LINE") == 1 ? 1 : 0;
  fill = ErXmlInt(doc, info, "RECT_SOLID") == 1 ? 1 : 0;
  return ReadFigureXml(doc, entity, *this, *this);
}

// ---------------------------------------------------------------- text

int CZEntFigText::CopyFrom(const CZEntFigText* o) {
  if (!o) return 0;
  text = o->text;
  return CZEntFigRect::CopyFrom(o);
}

int CZEntFigText::Draw(const CZER_DC& dc, int mode, int dx, int dy) {
  const int savedKind = kind;
  // Bit 2 for the frame-only kind is dropped and the fill added: 4 becomes 2, and 1 becomes 3. In
  // mode 2 the base class overrides this with a plain outline.
  if (mode == 1 || mode == 2) kind = (kind & 3) | 2;
  const int drawn = CZEntFigRect::Draw(dc, mode, dx, dy);
  kind = savedKind;
  // Mode 2 stops at the outline, without any text.
  if (!drawn || mode == 2) return drawn;
  const CZEntPropData& r = *GetEffectiveEntProp(mode, kFigureKind);
  CZEntPropData work = r;
  if (GetEntProp()) {
    // The figure's own text attributes apply in a state mode too, but both colours come from the
    // effective record, so they are set after the copy.
    work.CopyTextAttr(GetEntProp());
    work.m_backColor = r.m_backColor;
    work.m_foreColor = r.m_foreColor;
  }
  // The label is drawn only at the resting position; with an offset just the box appears. Both
  // calls use the frame and fill flags left by the base class's Draw.
  if (dx == 0 && dy == 0)
    CZDrawRect::Draw(dc, work, 0, 0, text);
  else
    CZDrawRect::Draw(dc, work, dx, dy, {});
  return 1;
}

int CZEntFigText::HitTest(const CZERMouseEvent& e, const CZEntPropData* prop) const {
  if (text.empty() || !e.dc) return CZEntFigRect::HitTest(e.point.x, e.point.y);
  const CZSize s = e.dc->GetZoomedTextSize(text, prop);
  int ox = 0, oy = 0;
  er::TextOffset(ox, oy);
  const CZPoint snapped = e.dc->SnapToGrid(s.cx + 2 * ox, s.cy + 2 * oy);
  const double zoom = e.dc->GetZoom();
  // The size was measured at the current zoom, so it is divided back to logical units: a snapped
  // width of 120 at zoom 2 covers 60.
  const int w = CZER_DC::Trunc(snapped.x / zoom), h = CZER_DC::Trunc(snapped.y / zoom);
  // In 64 bits, adding the width or height cannot overflow.
  const int64_t l = GetLeft(), t = GetTop();
  return l <= e.point.x && e.point.x < l + w && t <= e.point.y && e.point.y < t + h ? 1 : 0;
}

int CZEntFigText::SerializeV3(Archive& ar, const CZVersionTable& versions) {
  const int version = VersionOf(versions, 9);
  if (version != 1 && version != 2) return 1;
  if (version == 2 && !ar.IsLoading()) return 1;
  ar.Exchange(text);
  if (!SerializeRectBody(ar, versions)) return 0;
  if (version == 1) {
    if (ar.IsLoading()) {
      if (!SerializePoints(ar)) return 0;
      // Version 1 carries a second points record after the rectangle's. Reading it appends to the
      // first, giving four points for a normal text, of which the first two are kept.
      Truncate(2);
    } else {
      // Writes the corners once more, as the version 1 layout expects.
      CZPosArray two;
      for (int i = 0; i < 2 && i < GetSize(); ++i) two.AddPos(GetAt(i)->x, GetAt(i)->y);
      two.SerializePoints(ar);
    }
  }
  if (ar.IsLoading()) created = 1;
  return 1;
}

void CZEntFigText::WriteXml(CZXmlDoc& doc, CZXmlNode entity) const {
  if (!doc.HasDocument() || !entity) return;
  CZXmlNode info = doc.AddElement(entity, "TEXT_INFO");
  doc.SetAttr(info, "TEXT", text);
  CZEntFigRect::WriteXml(doc, entity);
}

int CZEntFigText::ReadXml(const CZXmlDoc& doc, CZXmlNode entity) {
  const CZXmlNode info = FirstChildNamed(doc, entity, "TEXT_INFO");
  if (!info) return 0;
  text = doc.GetAttr(info, "TEXT");
  return CZEntFigRect::ReadXml(doc, entity);
}

// ---------------------------------------------------------------- rubber band

int CZEntTmpRect::CopyFrom(const CZEntTmpRect* o) {
  if (!o) return 0;
  editState = o->editState;
  CopyPoints(*o);
  SetEntProp(o->GetEntProp());
  return 1;
}

int CZEntTmpRect::OnLButtonDown(const CZERMouseEvent& e) {
  SetRect(e.snapped.x, e.snapped.y, e.snapped.x, e.snapped.y);
  return 1;
}

int CZEntTmpRect::OnMouseMove(const CZERMouseEvent& e) {
  SetLastPos(e.snapped.x, e.snapped.y);
  return 1;
}

int CZEntTmpRect::OnLButtonUp(const CZERMouseEvent&) {
  if (GetSize() == 2) created = 1;
  return 1;
}

int CZEntTmpRect::Draw(const CZER_DC& dc, int mode, int dx, int dy) {
  if (GetSize() < 2) return 0;
  // The band is an outline only, drawn with the basic element's attributes rather than the free
  // figures'.
  frame = 1;
  fill = 0;
  CZDrawRect::Draw(dc, *GetEffectiveEntProp(mode, CZVRKProp::kElemBasic), dx, dy, {});
  return 1;
}

// ---------------------------------------------------------------- arc

void CZEntFigArc::SetCentre(int x, int y) {
  DeleteAll();
  CZPos* p = AddPos(x, y);
  p->arc = std::make_unique<CZArcInfo>();
  p->arc->centre = {x, y};
}

int CZEntFigArc::CopyFrom(const CZEntFigArc* o) {
  if (!o) return 0;
  DeleteAll();
  for (int i = 0; i < o->GetSize(); ++i) {
    // Assigns the whole point, because CopyPoints takes over coordinates alone and would lose the
    // arc record.
    CZPos* p = AddPos(0, 0);
    *p = *o->GetAt(i);
  }
  created = o->created;
  SetEntProp(o->GetEntProp());
  return 1;
}
