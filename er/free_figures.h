// Free figures drawn on a diagram: lines and polylines, rectangles with a
// frame, a fill or both, texts with or without frame and fill; the rubber
// band of range selection and zoom-to-area; and the inert arc of old
// files. Every free figure draws with the settings' "ER_FIGURE_BASIC"
// unless it has its own attributes.
#pragma once

#include <string>

#include "er/figure_state.h"

class CZEntFigLine : public CZDrawLine, public CZEntityBasic {
 public:
  int kind = 1;  // 1 straight line, 2 polyline

  int SetMark(int m) { mark = m; return 1; }
  void MakeGrips();
  void MoveBy(int dx, int dy);
  int CopyFrom(const CZEntFigLine* other);
  int Draw(const CZER_DC& dc, int mode, int dx, int dy) const;
  int OnLButtonDown(const CZERMouseEvent& e);
  int OnMouseMove(const CZERMouseEvent& e);
  int OnLButtonUp(const CZERMouseEvent& e);
  int OnLButtonDblClk(const CZERMouseEvent& e);
  int OnKeyDown(const CZKeyMessage& msg);
  // Old files: the points record alone.
  int SerializeRecord(Archive& ar);
  int SerializeV3(Archive& ar, const CZVersionTable& versions);
  void WriteXml(CZXmlDoc& doc, CZXmlNode entity) const;
  int ReadXml(const CZXmlDoc& doc, CZXmlNode entity);
};

class CZEntFigRect : public CZDrawRect, public CZEntityBasic {
 public:
  int kind = 1;  // 1 frame, 2 fill, 3 frame and fill (texts: 4 text only)

  int SetMark(int m) { mark = m; return 1; }
  void MakeGrips();
  void MoveBy(int dx, int dy);
  int CopyFrom(const CZEntFigRect* other);
  int Draw(const CZER_DC& dc, int mode, int dx, int dy);
  int HitTest(int x, int y) const;
  int OnLButtonDown(const CZERMouseEvent& e);
  int OnMouseMove(const CZERMouseEvent& e);
  int OnLButtonUp(const CZERMouseEvent& e);
  // Kind, frame, fill, own attributes, points (when key 8 has version 1).
  int SerializeV3(Archive& ar, const CZVersionTable& versions);
  void WriteXml(CZXmlDoc& doc, CZXmlNode entity) const;
  int ReadXml(const CZXmlDoc& doc, CZXmlNode entity);

 protected:
  int SerializeRectBody(Archive& ar, const CZVersionTable& versions);
};

class CZEntFigText : public CZEntFigRect {
 public:
  CZEntFigText() { kind = 4; }
  std::string text;

  void MakeGrips() { CZEntFigRect::MakeGrips(); }
  int CopyFrom(const CZEntFigText* other);
  int Draw(const CZER_DC& dc, int mode, int dx, int dy);
  // The measured text box from the figure's top-left corner, or the
  // rectangle's test for an empty text.
  int HitTest(const CZERMouseEvent& e, const CZEntPropData* prop) const;
  int SerializeV3(Archive& ar, const CZVersionTable& versions);
  void WriteXml(CZXmlDoc& doc, CZXmlNode entity) const;
  int ReadXml(const CZXmlDoc& doc, CZXmlNode entity);
};

// The rubber band: kind 1 for zoom-to-area, 0 for range selection.
class CZEntTmpRect : public CZDrawRect, public CZEntityBasic {
 public:
  int kind = 0;
  int GetKind() const { return kind; }
  void SetKind(int k) { kind = k; }
  int CopyFrom(const CZEntTmpRect* other);
  int OnLButtonDown(const CZERMouseEvent& e);
  int OnMouseMove(const CZERMouseEvent& e);
  int OnLButtonUp(const CZERMouseEvent& e);
  int Draw(const CZER_DC& dc, int mode, int dx, int dy);
};

// The arc of old files: a centre carrying an arc record whose radius is
// never set, so it draws nothing and is never hit.
class CZEntFigArc : public CZPosArray, public CZEntityBasic {
 public:
  void SetCentre(int x, int y);
  int CopyFrom(const CZEntFigArc* other);
  void MoveBy(int dx, int dy) { MoveAllBy(dx, dy); }
};
