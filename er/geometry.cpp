/*
 * Supplies the geometry under every figure: distances, points with move masks, point arrays with
 * their file formats, and the drawing of rectangles and lines. Points stay in logical units and
 * are converted to device pixels only while drawing. A move or preview passes through each point's
 * mask, so one offset can shift a figure or stretch it. Loading appends to the array and checks
 * coordinates against the common bound, so callers clear old points first and must expect a partly
 * filled array on failure.
 */
#include "er/geometry.h"

#include <algorithm>
#include <cmath>

#include "er/er_services.h"
#include "model/file_utilities.h"
#include "platform/cp932.h"

double CZDblPoint::Length(const CZDblPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

double CZDblPoint::Distance(int x1, int y1, int x2, int y2) {
  // Converting before subtracting keeps distant coordinates from overflowing int.
  return Length({static_cast<double>(x2) - x1, static_cast<double>(y2) - y1});
}

double CZDblPoint::DistanceTo(const CZDblPoint& a, const CZDblPoint& b) { return Length(b.Subtract(a)); }

CZDblPoint CZDblPoint::UnitVector(const CZDblPoint& a, const CZDblPoint& b) {
  const CZDblPoint v = b.Subtract(a);
  const double len = Length(v);
  // The points must differ, since equal ones give a length of zero; SegmentDistance checks this
  // before it gets here.
  return {v.x / len, v.y / len};
}

CZDblPoint CZDblPoint::PerpendicularFoot(const CZDblPoint& a, const CZDblPoint& b, const CZDblPoint& p) {
  const CZDblPoint u = UnitVector(a, b);
  const CZDblPoint ap = p.Subtract(a);
  // The signed distance from a along the line. For a (0, 0), b (10, 0) and p (3, 4) it is 3, and
  // the foot is (3, 0).
  const double t = ap.x * u.x + ap.y * u.y;
  return {a.x + t * u.x, a.y + t * u.y};
}

double CZDblPoint::SegmentDistance(const CZDblPoint& a, const CZDblPoint& b, const CZDblPoint& p) {
  if (!(a.x == b.x && a.y == b.y)) {
    const CZDblPoint f = PerpendicularFoot(a, b, p);
    // The foot counts only if it lies between the ends. With the segment (0, 0) to (10, 0), the
    // point (13, 4) has its foot at (13, 0), outside, so the distance to the nearer end, 5, is
    // returned.
    if (std::min(a.x, b.x) <= f.x && f.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= f.y &&
        f.y <= std::max(a.y, b.y))
      return DistanceTo(p, f);
  }
  return std::min(DistanceTo(p, a), DistanceTo(p, b));
}

// ---------------------------------------------------------------- CZPos

CZPoint CZPos::GetMoved(int dx, int dy) const {
  // Gives the position a move would lead to without changing the point, which lets a drag be
  // previewed; MoveBy applies the same rule for good.
  return {(mask & 1) ? x + dx : x, (mask & 2) ? y + dy : y};
}

void CZPos::MoveBy(int dx, int dy) {
  if (mask & 1) x += dx;
  if (mask & 2) y += dy;
}

namespace {

bool InHalfOpen(int x, int y, int x0, int y0, int x1, int y1) {
  // The corners may come in any order. Right and bottom are outside, so a box without width or
  // height contains nothing.
  const int l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
  return l <= x && x < r && t <= y && y < b;
}

// A decimal attribute by checked conversion: anything that is not a whole
// number within 32 bits reads 0.
int XmlInt(const CZXmlDoc& doc, CZXmlNode e, const char* name) {
  const std::string s = cp932::Trim(doc.GetAttr(e, name));
  if (s.empty()) return 0;
  size_t i = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
  }
  // A sign with no digits after it reads 0.
  if (i >= s.size()) return 0;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v = v * 10 + (s[i] - '0');
    // Stops long before 64 bits could overflow, yet lets 2147483648 through, which is valid with a
    // minus sign; the exact range is checked after the sign is applied.
    if (v > 4294967296LL) return 0;
  }
  if (neg) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<int>(v);
}

}  // namespace

int ErXmlInt(const CZXmlDoc& doc, CZXmlNode e, const char* name) { return XmlInt(doc, e, name); }

int CZPos::IsInRect(int x1, int y1, int x2, int y2) const { return InHalfOpen(x, y, x1, y1, x2, y2) ? 1 : 0; }

void CZPos::WriteXml(CZXmlDoc& doc, CZXmlNode element) const {
  doc.SetAttr(element, "X", cp932::Format("%d", x));
  doc.SetAttr(element, "Y", cp932::Format("%d", y));
}

void CZPos::ReadXml(const CZXmlDoc& doc, CZXmlNode element) {
  x = XmlInt(doc, element, "X");
  y = XmlInt(doc, element, "Y");
}

// ---------------------------------------------------------------- CZPosArray

CZPos* CZPosArray::GetAt(int i) const {
  if (i < 0 || i >= GetSize()) return nullptr;
  return points_[static_cast<size_t>(i)].get();
}

CZPos* CZPosArray::AddPos(int x, int y) {
  // Points are allocated singly, so pointers held by grips stay valid while the array grows.
  points_.push_back(std::make_unique<CZPos>(x, y));
  return points_.back().get();
}

CZPos* CZPosArray::AddRightAnglePos(int x, int y) {
  const int n = GetSize();
  if (n == 0) return AddPos(x, y);
  const CZPos* last = points_.back().get();
  // Segments alternate, the first being horizontal. From (0, 0), adding (30, 40) stores (30, 0),
  // and adding (30, 40) again stores (30, 40).
  if (n % 2 == 1) return AddPos(x, last->y);
  return AddPos(last->x, y);
}

void CZPosArray::SetRect(int x1, int y1, int x2, int y2) {
  DeleteAll();
  AddPos(x1, y1);
  AddPos(x2, y2);
}

int CZPosArray::CopyPoints(const CZPosArray& other) {
  // Copying onto itself would delete the points before they are read.
  if (&other == this) return 1;
  DeleteAll();
  // Only coordinates are taken over; mask, state and arc record start afresh.
  for (const auto& p : other.points_) AddPos(p->x, p->y);
  return 1;
}

int CZPosArray::RemoveLast() {
  if (points_.empty()) return 0;
  points_.pop_back();
  return 1;
}

CZPos CZPosArray::GetPos(int i) const {
  const CZPos* p = GetAt(i);
  return p ? CZPos(p->x, p->y) : CZPos();
}

int CZPosArray::SetPosAt(int i, int x, int y) {
  CZPos* p = GetAt(i);
  if (!p) return 0;
  p->x = x;
  p->y = y;
  return 1;
}

void CZPosArray::Truncate(int n) {
  // Only shortens. The points cut off are destroyed, so no grip may still link to them.
  if (n >= 0 && n < GetSize()) points_.resize(static_cast<size_t>(n));
}

int CZPosArray::GetBoundRect(CZPoint& topLeft, CZPoint& bottomRight) const {
  // An empty array leaves both outputs unchanged.
  if (points_.empty()) return 0;
  CZPoint tl{points_[0]->x, points_[0]->y}, br = tl;
  for (const auto& p : points_) {
    tl.x = std::min(tl.x, p->x);
    tl.y = std::min(tl.y, p->y);
    br.x = std::max(br.x, p->x);
    br.y = std::max(br.y, p->y);
  }
  topLeft = tl;
  bottomRight = br;
  return 1;
}

int CZPosArray::MoveAllBy(int dx, int dy) {
  for (auto& p : points_) p->MoveBy(dx, dy);
  return 1;
}

int CZPosArray::MovePosBy(int i, int dx, int dy) {
  CZPos* p = GetAt(i);
  if (!p) return 0;
  p->MoveBy(dx, dy);
  return 1;
}

int CZPosArray::ContainsPoint(int x, int y) const {
  if (GetSize() < 2) return 0;
  // The first two points are taken as opposite corners; any further points are ignored.
  return InHalfOpen(x, y, points_[0]->x, points_[0]->y, points_[1]->x, points_[1]->y) ? 1 : 0;
}

int CZPosArray::IsInRect(int x1, int y1, int x2, int y2) const {
  for (const auto& p : points_)
    if (!InHalfOpen(p->x, p->y, x1, y1, x2, y2)) return 0;
  // An empty array also ends here and counts as inside.
  return 1;
}

int CZPosArray::HitTestSegments(int x, int y) const {
  const double range = er::SelectRange();
  const CZDblPoint p{static_cast<double>(x), static_cast<double>(y)};
  for (int i = 0; i + 1 < GetSize(); ++i) {
    const CZPos& a = *points_[static_cast<size_t>(i)];
    const CZPos& b = *points_[static_cast<size_t>(i + 1)];
    // Repeated points form no segment, so a line whose points all coincide is never hit.
    if (a.x == b.x && a.y == b.y) continue;
    if (CZDblPoint::SegmentDistance({double(a.x), double(a.y)}, {double(b.x), double(b.y)}, p) < range) return 1;
  }
  return 0;
}

int CZPosArray::SerializePoints(Archive& ar) {
  int32_t version = 1;
  ar.Exchange(version);
  if (ar.IsLoading() && version != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZPosArray");
    return 0;
  }
  int32_t count = GetSize();
  ar.Exchange(count);
  if (ar.IsLoading()) {
    if (count < 0) return 0;
    // One point takes 8 bytes, two 32-bit values; the count is checked before any point is read.
    ar.CheckCount(count, 8);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t x = ar.ReadI32();
      const int32_t y = ar.ReadI32();
      if (!IsCoordinateInRange(x) || !IsCoordinateInRange(y)) return 0;
      AddPos(x, y);
    }
  } else {
    for (const auto& p : points_) {
      ar.WriteI32(p->x);
      ar.WriteI32(p->y);
    }
  }
  return 1;
}

void CZPosArray::WriteXml(CZXmlDoc& doc, CZXmlNode parent) const {
  if (!doc.HasDocument() || !parent) return;
  CZXmlNode arr = doc.AddElement(parent, "POS_ARRAY");
  for (const auto& p : points_) p->WriteXml(doc, doc.AddElement(arr, "POS"));
}

int CZPosArray::ReadXml(const CZXmlDoc& doc, CZXmlNode parent) {
  // Without a parent the points stay as they are, without a POS_ARRAY element they are cleared,
  // and otherwise the ones read are appended.
  if (!parent) return 1;
  const CZXmlNodeList arrays = doc.SelectNodes(parent, "POS_ARRAY");
  if (arrays.empty()) {
    DeleteAll();
    return 1;
  }
  for (CZXmlNode node : doc.SelectNodes(arrays[0], "POS")) {
    CZPos p;
    p.ReadXml(doc, node);
    if (!IsCoordinateInRange(p.x) || !IsCoordinateInRange(p.y)) return 0;
    AddPos(p.x, p.y);
  }
  return 1;
}

// ---------------------------------------------------------------- shapes

CZPen PenOf(const CZEntPropData& prop) {
  // A wide non-solid line keeps its pattern (a geometric pen); either way
  // the pen has the record's style, weight and colour.
  return {prop.m_lineStyle, prop.m_lineWeight, prop.m_lineColor};
}

namespace {

struct DevBox {
  int l, t, r, b;
};

DevBox ToDevice(const CZER_DC& dc, CZPoint a, CZPoint b) {
  // Corners are sorted before conversion, so the two points may be stored in any order.
  int l = dc.ToDeviceX(std::min(a.x, b.x)), r = dc.ToDeviceX(std::max(a.x, b.x));
  int t = dc.ToDeviceY(std::min(a.y, b.y)), bo = dc.ToDeviceY(std::max(a.y, b.y));
  return {l, t, r, bo};
}

// Unlike GetMoved this ignores the mask, so fill and label always shift by the full offset.
CZPoint Shift(const CZPos& p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

int CZDrawRect::Draw(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy, const std::string& label) const {
  // The order matters: the fill would cover a frame or label drawn before it.
  if (fill) DrawFill(dc, prop, dx, dy);
  if (frame) DrawFrame(dc, prop, dx, dy);
  if (!label.empty()) DrawLabel(dc, prop, dx, dy, label);
  return 1;
}

int CZDrawRect::DrawFrame(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy) const {
  if (GetSize() < 2) return 0;
  const DevBox d = ToDevice(dc, points_[0]->GetMoved(dx, dy), points_[1]->GetMoved(dx, dy));
  // The first corner is repeated to close the outline.
  dc.Polyline({{d.l, d.t}, {d.r, d.t}, {d.r, d.b}, {d.l, d.b}, {d.l, d.t}}, PenOf(prop));
  return 1;
}

int CZDrawRect::DrawFill(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy) const {
  if (GetSize() < 2) return 0;
  const DevBox d = ToDevice(dc, Shift(*points_[0], dx, dy), Shift(*points_[1], dx, dy));
  dc.FillRect({d.l, d.t, d.r, d.b}, prop.m_backColor);
  return 1;
}

int CZDrawRect::DrawLabel(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy, const std::string& text) const {
  if (GetSize() < 1) return 0;
  const CZPoint a = Shift(*points_[0], dx, dy);
  const CZPoint b = GetSize() >= 2 ? Shift(*points_[1], dx, dy) : CZPoint{dx, dy};
  int ox = 0, oy = 0;
  er::TextOffset(ox, oy);
  // Margins are applied in logical units and so scale with the zoom: a box from 0 to 100 with a
  // margin of 4 holds text from 4 to 96.
  const CZRect r{dc.ToDeviceX(double(std::min(a.x, b.x)) + ox), dc.ToDeviceY(double(std::min(a.y, b.y)) + oy),
                 dc.ToDeviceX(double(std::max(a.x, b.x)) - ox), dc.ToDeviceY(double(std::max(a.y, b.y)) - oy)};
  // The text is laid out inside the margins but clipped only by the box's
  // frame lines: a table row is two margins plus a little high, and its
  // text's descent (where an underscore lies) reaches into the margin.
  const DevBox box = ToDevice(dc, a, b);
  const CZRect clip{r.left, std::min(box.t + 1, r.top), r.right, std::max(box.b, r.bottom)};
  dc.DrawText(text, r, CZER_DC::MakeFont(prop, dc.GetZoom()), prop.m_foreColor,
              static_cast<unsigned>(prop.m_entFormat), &clip);
  return 1;
}

int CZDrawRect::GetTop() const {
  if (GetSize() == 0) return 0;
  if (GetSize() == 1) return points_[0]->y;
  return std::min(points_[0]->y, points_[1]->y);
}

int CZDrawRect::GetLeft() const {
  if (GetSize() == 0) return 0;
  if (GetSize() == 1) return points_[0]->x;
  return std::min(points_[0]->x, points_[1]->x);
}

int CZDrawLine::Draw(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy) const {
  if (GetSize() < 2) return 0;
  std::vector<CZPoint> pts;
  pts.reserve(points_.size() + 1);
  for (const auto& p : points_) {
    // The mask applies point by point, so while one point is dragged its segments stretch and the
    // others stay.
    const CZPoint m = p->GetMoved(dx, dy);
    pts.push_back({dc.ToDeviceX(m.x), dc.ToDeviceY(m.y)});
  }
  // Repeats the first point after the offset and conversion, so both ends meet on the same pixel.
  if (closed) pts.push_back(pts.front());
  dc.Polyline(pts, PenOf(prop));
  return 1;
}
