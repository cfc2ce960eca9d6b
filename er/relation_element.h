// The relation element: a line of horizontal and vertical segments from an
// attribute row of one table element to a row of another, marked " 1 " or
// " n " at each end. End 1 is the from end, end 2 the next end; any end
// number other than 2 means the from end.
#pragma once

#include "er/figure_state.h"

class CZEntTable;
class CZEntAttr;

class CZEntRelation : public CZDrawLine, public CZEntityBasic {
 public:
  CZEntRelation() { Reset(); }

  int fromTableNo = 0, nextTableNo = 0;
  int fromRowNo = 0, nextRowNo = 0;
  int fromMode = 1, nextMode = 1;

  void Reset();
  CZEntTable* GetTable(int end) const { return end == 2 ? nextTable_ : fromTable_; }
  CZEntAttr* GetAttr(int end) const { return end == 2 ? nextAttr_ : fromAttr_; }
  void SetEnd(int end, CZEntTable* table, CZEntAttr* attr);
  int GetTableId(int end) const { return end == 2 ? nextTableNo : fromTableNo; }
  void SetTableId(int end, int no) { (end == 2 ? nextTableNo : fromTableNo) = no; }
  int GetAttrNo(int end) const { return end == 2 ? nextRowNo : fromRowNo; }
  void SetAttrNo(int end, int no) { (end == 2 ? nextRowNo : fromRowNo) = no; }
  int GetMode(int end) const { return end == 2 ? nextMode : fromMode; }
  void SetMode(int end, int mode) { (end == 2 ? nextMode : fromMode) = mode; }
  int SetMark(int m) { mark = m; return 1; }

  // Attaches an end and routes the line (from end: two equal points at the
  // row's connect point; next end: the right-angle route into the row).
  void AttachEnd(int end, CZEntTable* table, CZEntAttr* attr, int rx, int ry);
  int CopyFrom(const CZEntRelation* other);
  void MakeGrips();
  void MoveBy(int dx, int dy);
  void StoreEndIds();
  int Reroute(const CZEntTable* moved);

  int OnLButtonDown(const CZERMouseEvent& e);
  int OnLButtonDblClk(const CZERMouseEvent& e) { return OnLButtonDown(e); }
  int OnMouseMove(const CZERMouseEvent& e);
  int OnLButtonUp(const CZERMouseEvent& e);
  int OnKeyDown(const CZKeyMessage& msg);
  void MoveLastPoint(int x, int y);

  int Draw(const CZER_DC& dc, int mode, int dx, int dy);
  int DrawDragged(const CZER_DC& dc, int mode, int dx, int dy) const;
  int DrawMarks(const CZER_DC& dc, int mode, int dx, int dy) const;

  // Old files (read only): own version 1 or 2.
  int SerializeRecord(Archive& ar);
  int SerializeV3(Archive& ar, const CZVersionTable& versions);
  void WriteXml(CZXmlDoc& doc, CZXmlNode entity) const;
  int ReadXml(const CZXmlDoc& doc, CZXmlNode entity);

 private:
  CZEntTable* fromTable_ = nullptr;
  CZEntTable* nextTable_ = nullptr;
  CZEntAttr* fromAttr_ = nullptr;
  CZEntAttr* nextAttr_ = nullptr;
};
