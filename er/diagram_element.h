// One element of a diagram (and the view's tool element): a typed wrapper
// that owns one figure whose class follows the element type. The figure
// classes share no interface; every operation switches on the type.
//
// Types: -1 none (the select tool), 0 table, 1 relation, 2 rubber band,
// 3 reserved (relation figure), 4-6 reserved (rectangle figure), 7 line,
// 8 rectangle, 9 text, 10 arc.
#pragma once

#include <memory>
#include <vector>

#include "er/free_figures.h"
#include "er/relation_element.h"
#include "er/table_element.h"

class CZVRKTable;

enum EntityType {
  kEntNone = -1,
  kEntTable = 0,
  kEntRelation = 1,
  kEntTmpRect = 2,
  kEntLine = 7,
  kEntRect = 8,
  kEntText = 9,
  kEntArc = 10,
};

class CZEntity {
 public:
  CZEntity() = default;
  ~CZEntity() = default;
  CZEntity(const CZEntity&) = delete;
  CZEntity& operator=(const CZEntity&) = delete;

  // By type or drawing command; 1, or 0 for the rubber band (created all
  // the same) and for values without a figure (the type is then kept).
  int Create(int typeOrCommand);
  void Reset();
  void DeleteFigure();
  int CreateTable(CZVRKTable* def, int x, int y);
  int CopyFrom(const CZEntity* source);

  CZEntTable* GetTable() const { return Fig<CZEntTable>(0); }
  CZEntRelation* GetRelation() const { return Fig<CZEntRelation>(1); }
  CZEntTmpRect* GetTmpRect() const { return Fig<CZEntTmpRect>(2); }
  CZEntRelation* GetRelationType3() const { return Fig<CZEntRelation>(3); }
  CZEntFigRect* GetRectType4() const { return Fig<CZEntFigRect>(4); }
  CZEntFigRect* GetRectType5() const { return Fig<CZEntFigRect>(5); }
  CZEntFigRect* GetRectType6() const { return Fig<CZEntFigRect>(6); }
  CZEntFigLine* GetFigLine() const { return Fig<CZEntFigLine>(7); }
  CZEntFigRect* GetFigRect() const { return Fig<CZEntFigRect>(8); }
  CZEntFigText* GetFigText() const { return Fig<CZEntFigText>(9); }
  CZEntFigArc* GetFigArc() const { return Fig<CZEntFigArc>(10); }
  // The figure's common state, null without a figure.
  CZEntityBasic* GetBasic() const { return figure_.get(); }
  // The figure's point array, null without a figure.
  CZPosArray* GetPoints() const;

  void AddLink(CZEntity* e) { links_.push_back(e); }
  int RemoveLink(const CZEntity* e);
  CZEntity* GetLink(int i) const { return i >= 0 && i < GetLinkCount() ? links_[size_t(i)] : nullptr; }
  int GetLinkCount() const { return int(links_.size()); }
  void RemoveAllLinks() { links_.clear(); }

  int GetType() const { return type_; }
  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  int GetCopyId() const { return copyId_; }
  void SetCopyId(int id) { copyId_ = id; }

  int GetEditState() const { return figure_ ? figure_->editState : 0; }
  void SetEditState(int s) { if (figure_) figure_->editState = s; }
  int GetMark() const { return figure_ ? figure_->mark : 0; }
  void SetMark(int m) { if (figure_) figure_->mark = m; }
  void SetFigureMark(int m) { SetMark(m); }
  int GetSelect() const { return figure_ ? figure_->selected : 0; }
  void SetSelect(int s) { if (figure_) figure_->SetSelect(s); }
  int IsCreated() const { return figure_ ? figure_->created : 0; }
  CZEntPropData* GetEntProp() const { return figure_ ? figure_->GetEntProp() : nullptr; }
  void SetEntPropPtr(const CZEntPropData* p) { if (figure_) figure_->SetEntProp(p); }

  CZEntPropData* GetDefaultEntProp() const;
  CZEntPropData* GetEffectiveEntProp(int state) const;

  int OnLButtonDblClk(CZERMouseEvent& e);
  int OnLButtonDown(CZERMouseEvent& e);
  int OnMouseMove(CZERMouseEvent& e);
  int OnLButtonUp(CZERMouseEvent& e);
  int OnKeyDown(const CZKeyMessage& msg);
  int HitTest(const CZERMouseEvent& e, CZEntAttr*& row) const;
  CZCtrPos* HitTestGrip(const CZPoint& p) const;
  CZCtrPos* GetActiveGrip() const;
  int IsInRect(int x1, int y1, int x2, int y2) const;
  int GetBoundRect(CZPoint& topLeft, CZPoint& bottomRight) const;
  void AddPoint(int x, int y);
  void MoveBy(int dx, int dy);
  int RerouteTo(const CZEntity* table);
  int Draw(const CZER_DC& dc, int state, int dx, int dy, int copyDrag, int showButtons);
  int DrawGrips(const CZER_DC& dc, int dx, int dy);

  // Diagram file records: old files (element record version 1) and the
  // current form (gated by the version table).
  int SerializeRecord(Archive& ar);
  int SerializeV3(Archive& ar, const CZVersionTable& versions);
  // The ENTITY element of the clipboard text.
  void WriteXml(CZXmlDoc& doc, CZXmlNode entity) const;
  int ReadXml(const CZXmlDoc& doc, CZXmlNode entity);

 private:
  template <class Op>
  int MouseDispatch(Op op);
  template <class T>
  T* Fig(int t) const {
    return type_ == t && figure_ ? static_cast<T*>(figure_.get()) : nullptr;
  }

  int type_ = kEntNone;
  int id_ = 0;
  int copyId_ = 0;
  std::vector<CZEntity*> links_;
  std::unique_ptr<CZEntityBasic> figure_;
};
