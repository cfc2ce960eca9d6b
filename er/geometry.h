// Points, point arrays and the two drawable shapes every figure is built
// on: an axis-parallel rectangle given by two corners (CZDrawRect) and a
// polyline (CZDrawLine). Coordinates are integer logical units; hit tests
// use the settings' selection range; rectangles are half-open (left and
// top edges inside, right and bottom outside).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "er/drawing_context.h"
#include "er/er_types.h"
#include "model/drawing_attributes.h"
#include "model/xml_document.h"
#include "platform/archive.h"

// A point in double precision with the distance functions of the hit tests.
struct CZDblPoint {
  double x = 0.0;
  double y = 0.0;

  void Set(double nx, double ny) { x = nx, y = ny; }
  CZDblPoint SetFromInt(int nx, int ny) { x = nx, y = ny; return *this; }
  CZDblPoint Assign(const CZDblPoint& o) { *this = o; return *this; }
  CZDblPoint Subtract(const CZDblPoint& o) const { return {x - o.x, y - o.y}; }
  static double Length(const CZDblPoint& v);
  static double Distance(int x1, int y1, int x2, int y2);
  static double DistanceTo(const CZDblPoint& a, const CZDblPoint& b);
  static CZDblPoint UnitVector(const CZDblPoint& a, const CZDblPoint& b);
  static CZDblPoint PerpendicularFoot(const CZDblPoint& a, const CZDblPoint& b, const CZDblPoint& p);
  // Distance from p to the segment a-b: to the foot of the perpendicular
  // when it lies on the segment, else (and for a == b) to the nearer end.
  static double SegmentDistance(const CZDblPoint& a, const CZDblPoint& b, const CZDblPoint& p);
};

// The arc figure's record (kept inert: nothing makes an arc with a radius).
struct CZArcInfo {
  CZPoint centre;
  double radius = -1.0;
  int mode = 1;
  int quadrant = 0;
  CZPoint work1, work2, start, end;
};

// One point of a figure with its move mask (bit 0: x follows a move, bit
// 1: y follows).
class CZPos {
 public:
  CZPos() = default;
  CZPos(int nx, int ny) : x(nx), y(ny) {}
  CZPos(const CZPos& o) : x(o.x), y(o.y), state(o.state), mask(o.mask) {
    if (o.arc) arc = std::make_unique<CZArcInfo>(*o.arc);
  }
  CZPos& operator=(const CZPos& o) {
    x = o.x, y = o.y, state = o.state, mask = o.mask;
    arc = o.arc ? std::make_unique<CZArcInfo>(*o.arc) : nullptr;
    return *this;
  }

  int x = 0;
  int y = 0;
  int state = 0;
  int mask = 3;
  std::unique_ptr<CZArcInfo> arc;

  CZPoint GetPoint() const { return {x, y}; }
  CZPos Set(int nx, int ny) { x = nx, y = ny; return CZPos(x, y); }
  void SetMoveMask(int m) { mask = m; }
  CZPoint GetMoved(int dx, int dy) const;
  void MoveBy(int dx, int dy);
  int IsInRect(int x1, int y1, int x2, int y2) const;
  void WriteXml(CZXmlDoc& doc, CZXmlNode element) const;
  void ReadXml(const CZXmlDoc& doc, CZXmlNode element);
};

// The owning point array of every figure.
class CZPosArray {
 public:
  CZPosArray() = default;
  virtual ~CZPosArray() = default;
  CZPosArray(const CZPosArray&) = delete;
  CZPosArray& operator=(const CZPosArray&) = delete;

  int GetSize() const { return static_cast<int>(points_.size()); }
  // The record itself (null outside the array).
  CZPos* GetAt(int i) const;
  void DeleteAll() { points_.clear(); }

  CZPos* AddPos(int x, int y);
  CZPos* AddRightAnglePos(int x, int y);
  void SetRect(int x1, int y1, int x2, int y2);
  int CopyPoints(const CZPosArray& other);
  int RemoveLast();
  // A copy of the point (x and y only), (0, 0) outside the array.
  CZPos GetPos(int i) const;
  int SetPosAt(int i, int x, int y);
  CZPos GetLastPos() const { return GetPos(GetSize() - 1); }
  int SetLastPos(int x, int y) { return SetPosAt(GetSize() - 1, x, y); }
  // Keeps the first n points.
  void Truncate(int n);
  int GetBoundRect(CZPoint& topLeft, CZPoint& bottomRight) const;
  int MoveAllBy(int dx, int dy);
  int MovePosBy(int i, int dx, int dy);
  // Half-open rectangle of points 0 and 1; 0 with fewer than two points.
  int ContainsPoint(int x, int y) const;
  // 1 when every point lies in the rectangle (an empty array too).
  int IsInRect(int x1, int y1, int x2, int y2) const;
  // 1 when a segment between consecutive points passes nearer than the
  // selection range; equal neighbours are skipped.
  int HitTestSegments(int x, int y) const;

  // The points record: version 1, count, then x and y of each point.
  // Reading appends to the array; a coordinate beyond the bound fails the
  // record. Throws ArchiveError on truncation.
  int SerializePoints(Archive& ar);
  void WriteXml(CZXmlDoc& doc, CZXmlNode parent) const;
  // 0 when a coordinate is beyond the bound (the points read so far stay).
  int ReadXml(const CZXmlDoc& doc, CZXmlNode parent);

 protected:
  std::vector<std::unique_ptr<CZPos>> points_;
};

// A decimal attribute of outside text by checked conversion: a missing,
// non-numeric or beyond-32-bit value reads 0.
int ErXmlInt(const CZXmlDoc& doc, CZXmlNode element, const char* name);

// The pen of the pen rule: style, weight and colour of the record; the
// weight is never zoomed.
CZPen PenOf(const CZEntPropData& prop);

class CZDrawRect : public CZPosArray {
 public:
  int frame = 0;
  int fill = 0;

  int Draw(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy, const std::string& label) const;
  int DrawFrame(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy) const;
  int DrawFill(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy) const;
  int DrawLabel(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy, const std::string& text) const;
  int HitTest(int x, int y) const { return GetSize() < 2 ? 0 : ContainsPoint(x, y); }
  int GetTop() const;
  int GetLeft() const;
};

class CZDrawLine : public CZPosArray {
 public:
  int closed = 0;
  int Draw(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy) const;
};
