/*
 * A diagram element owns at most one figure and forwards drawing, mouse input, hit tests, moving
 * and storage to it. The switches pick the figure's class by type_, so figure_ and type_ have to
 * change together, as they do in Create, CreateTable and Reset. The loaders create the figure
 * first and then let it read its own data. links_ holds plain pointers to other elements, which a
 * table uses to draw its relations along while it is dragged. Drawing attributes come from the
 * figure or, failing that, from the shared settings.
 */
#include "er/diagram_element.h"

#include <cstdlib>

#include "er/er_commands.h"
#include "er/er_services.h"
#include "model/er_drawing_settings.h"
#include "model/file_utilities.h"
#include "platform/cp932.h"

// Takes a drawing command or a plain type number. A command that is found supplies type and kind;
// otherwise v is the type and kind stays -1, so a plain 7 gives a line of kind 1 and a plain 9 a
// text of kind 4. The old figure is dropped first and is gone even when the type is unknown.
int CZEntity::Create(int v) {
  DeleteFigure();
  int type = v, kind = -1;
  if (const ErDrawCommand* c = FindErDrawCommand(v)) {
    type = c->type;
    kind = c->kind;
  }
  switch (type) {
    case 0: figure_ = std::make_unique<CZEntTable>(); break;
    case 1:
    case 3: figure_ = std::make_unique<CZEntRelation>(); break;
    case 2: figure_ = std::make_unique<CZEntTmpRect>(); break;
    // Types 4 to 6 share the class of type 8 but get no kind here. CopyFrom and GetPoints cast
    // figure_ directly for them.
    case 4:
    case 5:
    case 6: figure_ = std::make_unique<CZEntFigRect>(); break;
    case 7: {
      auto f = std::make_unique<CZEntFigLine>();
      f->kind = kind > 0 ? kind : 1;
      figure_ = std::move(f);
      break;
    }
    case 8: {
      auto f = std::make_unique<CZEntFigRect>();
      f->kind = kind > 0 ? kind : 1;
      figure_ = std::move(f);
      break;
    }
    case 9: {
      auto f = std::make_unique<CZEntFigText>();
      f->kind = kind > 0 ? kind : 4;
      figure_ = std::move(f);
      break;
    }
    case 10: figure_ = std::make_unique<CZEntFigArc>(); break;
    default: return 0;
  }
  type_ = type;
  // The rubber band is made and its type set, yet the result is 0, so 0 doesn't prove that there
  // is no figure.
  return type == 2 ? 0 : 1;
}

// Back to an element without figure, type or links; id_ and copyId_ keep their values.
void CZEntity::Reset() {
  DeleteFigure();
  type_ = kEntNone;
  links_.clear();
}

void CZEntity::DeleteFigure() { figure_.reset(); }

int CZEntity::CreateTable(CZVRKTable* def, int x, int y) {
  DeleteFigure();
  auto t = std::make_unique<CZEntTable>();
  // Taken before the move below, which leaves t empty; from then on figure_ owns the table.
  CZEntTable* table = t.get();
  figure_ = std::move(t);
  type_ = kEntTable;
  table->AddPos(x, y);
  table->SetTableDef(def);
  return table->BuildRows();
}

// Makes a fresh figure of the same type and copies the content and both ids, but not the links.
// The source must be another element, because Create drops the current figure before anything is
// copied.
int CZEntity::CopyFrom(const CZEntity* e) {
  if (!e) return 0;
  if (e->type_ == kEntTmpRect || !Create(e->type_)) return 0;
  id_ = e->id_;
  copyId_ = e->copyId_;
  switch (type_) {
    case 0: return GetTable()->CopyFrom(e->GetTable());
    case 1: return GetRelation()->CopyFrom(e->GetRelation());
    case 3: return GetRelationType3()->CopyFrom(e->GetRelationType3());
    case 4:
    case 5:
    case 6: return static_cast<CZEntFigRect*>(figure_.get())->CopyFrom(static_cast<CZEntFigRect*>(e->figure_.get()));
    case 7: return GetFigLine()->CopyFrom(e->GetFigLine());
    case 8: return GetFigRect()->CopyFrom(e->GetFigRect());
    case 9: return GetFigText()->CopyFrom(e->GetFigText());
    case 10: return GetFigArc()->CopyFrom(e->GetFigArc());
    default: return 0;
  }
}

// The figure seen as its array of points. The pointer belongs to the element and is no longer
// valid once the figure is replaced or reset.
CZPosArray* CZEntity::GetPoints() const {
  switch (type_) {
    case 0: return GetTable();
    case 1: return GetRelation();
    case 2: return GetTmpRect();
    case 3: return GetRelationType3();
    case 4:
    case 5:
    case 6:
    case 8: return static_cast<CZEntFigRect*>(figure_.get());
    case 7: return GetFigLine();
    case 9: return GetFigText();
    case 10: return GetFigArc();
    default: return nullptr;
  }
}

int CZEntity::RemoveLink(const CZEntity* e) {
  if (!e) return 0;
  // Runs from the end because erasing moves the later items down. With links A, B, B, removing B
  // erases index 2, then index 1, and then checks A. The result is 1 even if nothing matched.
  for (int i = GetLinkCount() - 1; i >= 0; --i)
    if (links_[size_t(i)] == e) links_.erase(links_.begin() + i);
  return 1;
}

// Points into the shared settings, so a change made through the pointer reaches every element that
// uses the same default. Types 3, 5 and 6 have none and get null.
CZEntPropData* CZEntity::GetDefaultEntProp() const {
  CZVRKProp& prop = er::Settings();
  switch (type_) {
    case 0: return &prop.GetElementAttr(CZVRKProp::kElemTable);
    case 1: return &prop.GetElementAttr(CZVRKProp::kElemRelation);
    case 2: return &prop.GetElementAttr(CZVRKProp::kElemBasic);
    case 4: return &prop.GetStateAttr(0);
    case 7:
    case 8:
    case 9:
    case 10: return &prop.GetElementAttr(CZVRKProp::kElemFigure);
    default: return nullptr;
  }
}

// States 1 to 3 override everything, even the figure's own attributes. For other states the order
// is own, type default, state 0, so the result is never null: a type 5 element without its own
// attributes gets state attribute 0.
CZEntPropData* CZEntity::GetEffectiveEntProp(int state) const {
  if (state >= 1 && state <= 3) return &er::Settings().GetStateAttr(state);
  if (CZEntPropData* own = GetEntProp()) return own;
  if (CZEntPropData* d = GetDefaultEntProp()) return d;
  return &er::Settings().GetStateAttr(0);
}

int CZEntity::OnLButtonDblClk(CZERMouseEvent& e) {
  if (!figure_) return 0;
  if (auto* r = GetRelation()) return r->OnLButtonDblClk(e);
  if (auto* l = GetFigLine()) return l->OnLButtonDblClk(e);
  return 1;
}

// The figures that take the press, move and release: relation, rubber
// band, line, rectangle and text. Tables and the reserved types take them
// without doing anything; an element without a figure refuses them.
template <class Op>
int CZEntity::MouseDispatch(Op op) {
  if (!figure_) return 0;
  switch (type_) {
    case 1: return op(GetRelation());
    case 2: return op(GetTmpRect());
    case 7: return op(GetFigLine());
    case 8: return op(GetFigRect());
    case 9: return op(GetFigText());
    default: return 1;
  }
}

// The generic lambda is compiled for each figure class that MouseDispatch passes in, so a class
// added to that switch needs the press, move and release handlers.
int CZEntity::OnLButtonDown(CZERMouseEvent& e) {
  return MouseDispatch([&](auto* f) { return f->OnLButtonDown(e); });
}

int CZEntity::OnMouseMove(CZERMouseEvent& e) {
  return MouseDispatch([&](auto* f) { return f->OnMouseMove(e); });
}

int CZEntity::OnLButtonUp(CZERMouseEvent& e) {
  return MouseDispatch([&](auto* f) { return f->OnLButtonUp(e); });
}

int CZEntity::OnKeyDown(const CZKeyMessage& msg) {
  if (!figure_) return 0;
  if (auto* r = GetRelation()) return r->OnKeyDown(msg);
  if (auto* l = GetFigLine()) return l->OnKeyDown(msg);
  return 1;
}

int CZEntity::HitTest(const CZERMouseEvent& e, CZEntAttr*& row) const {
  // Cleared first so the caller never sees a row from an earlier test. Only a hit in a table's box
  // can set it; a hit on the title leaves it null.
  row = nullptr;
  const int x = e.point.x, y = e.point.y;
  switch (type_) {
    case 0: {
      const CZEntTable* t = GetTable();
      if (t->HitTestBox(x, y)) {
        row = t->HitTestRow(x, y);
        return 1;
      }
      return t->HitTestTitle(x, y);
    }
    case 1: return GetRelation()->HitTestSegments(x, y);
    case 7: return GetFigLine()->HitTestSegments(x, y);
    case 8: return GetFigRect()->HitTest(x, y);
    // State 0 gives the text's own or default attributes, not those of states 1 to 3.
    case 9: return GetFigText()->HitTest(e, GetEffectiveEntProp(0));
    default: return 0;
  }
}

CZCtrPos* CZEntity::HitTestGrip(const CZPoint& p) const {
  if (!figure_ || type_ == kEntTmpRect) return nullptr;
  return figure_->grips.HitTest(p.x, p.y, 0, 0);
}

CZCtrPos* CZEntity::GetActiveGrip() const {
  // Unlike in HitTestGrip, tables are left out here as well as the rubber band.
  if (!figure_ || type_ == kEntTable || type_ == kEntTmpRect) return nullptr;
  return figure_->GetActiveGrip();
}

int CZEntity::IsInRect(int x1, int y1, int x2, int y2) const {
  const CZPosArray* p = GetPoints();
  return p ? p->IsInRect(x1, y1, x2, y2) : 0;
}

int CZEntity::GetBoundRect(CZPoint& tl, CZPoint& br) const {
  // A table is a point array too, so it must be asked first or the general path below would take
  // it. Without any points the result is 0 and both corners stay as passed.
  if (const CZEntTable* t = GetTable()) return t->GetBoundRect(tl, br);
  const CZPosArray* p = GetPoints();
  return p ? p->GetBoundRect(tl, br) : 0;
}

// Relations and arcs are handled before the general case because GetPoints would return them as
// well: a relation adds its point by its right-angle method, and an arc takes the point as its
// centre.
void CZEntity::AddPoint(int x, int y) {
  if (type_ == kEntRelation) {
    GetRelation()->AddRightAnglePos(x, y);
  } else if (type_ == kEntArc) {
    GetFigArc()->SetCentre(x, y);
  } else if (CZPosArray* p = GetPoints()) {
    p->AddPos(x, y);
  }
}

void CZEntity::MoveBy(int dx, int dy) {
  switch (type_) {
    case 0:
      GetTable()->MoveAllBy(dx, dy);
      // Follows the move so that the rows are laid out from the table's new position.
      GetTable()->LayoutRows();
      break;
    case 1: GetRelation()->MoveBy(dx, dy); break;
    case 7: GetFigLine()->MoveBy(dx, dy); break;
    case 8: GetFigRect()->MoveBy(dx, dy); break;
    case 9: GetFigText()->MoveBy(dx, dy); break;
    case 10: GetFigArc()->MoveBy(dx, dy); break;
    default:
      // Types 2 to 6 have no move of their own here, so their points are shifted directly.
      if (CZPosArray* p = GetPoints()) p->MoveAllBy(dx, dy);
      break;
  }
}

int CZEntity::RerouteTo(const CZEntity* table) {
  CZEntRelation* r = GetRelation();
  if (!r || !table || !table->GetTable()) return 0;
  return r->Reroute(table->GetTable());
}

int CZEntity::Draw(const CZER_DC& dc, int state, int dx, int dy, int copyDrag, int showButtons) {
  switch (type_) {
    case 0: {
      GetTable()->Draw(dc, state, dx, dy, showButtons);
      // Relations follow a dragged table only in state 2, when it isn't a copying drag and the
      // offset adds up to more than 5: an offset of 3 and -3 gives 6 and draws them, 3 and 2 gives
      // 5 and doesn't. Links that are themselves selected are skipped.
      if (state == 2 && copyDrag == 0 && std::abs(dx) + std::abs(dy) > 5) {
        for (CZEntity* link : links_)
          if (link && !link->GetSelect() && link->GetRelation())
            link->GetRelation()->DrawDragged(dc, 2, dx, dy);
      }
      return 1;
    }
    case 1: return GetRelation()->Draw(dc, state, dx, dy);
    case 2: return GetTmpRect()->Draw(dc, state, dx, dy);
    // The comma drops the figure's own result, so these types always report 1.
    case 7: return GetFigLine()->Draw(dc, state, dx, dy), 1;
    case 8: return GetFigRect()->Draw(dc, state, dx, dy), 1;
    case 9: return GetFigText()->Draw(dc, state, dx, dy), 1;
    case 10: return 1;
    default: return 0;
  }
}

int CZEntity::DrawGrips(const CZER_DC& dc, int dx, int dy) {
  if (type_ == 1 || type_ == 7 || type_ == 8 || type_ == 9) figure_->grips.DrawAll(dc, dx, dy);
  return 1;
}

// One path serves both directions, since Exchange writes when saving and reads when loading. The
// order version, type, id is therefore the record format, and the fixed-width locals keep the
// members untouched until the version has been checked.
int CZEntity::SerializeRecord(Archive& ar) {
  int32_t version = 1;
  ar.Exchange(version);
  if (ar.IsLoading() && version != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntity");
    return 0;
  }
  int32_t type = type_, id = id_;
  ar.Exchange(type);
  ar.Exchange(id);
  if (ar.IsLoading()) {
    id_ = id;
    // The figure must exist before the switch below can read into it; the rubber band is refused
    // because it is never stored.
    if (type == 2 || !Create(type)) return 0;
  }
  switch (type_) {
    case 0: return GetTable()->SerializeRecord(ar);
    case 1: return GetRelation()->SerializeRecord(ar);
    case 7: return GetFigLine()->SerializeRecord(ar);
    case 9:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 10:
      // In this format these types have nothing after the id, so saving adds no more and loading
      // only marks the figure as created.
      if (ar.IsLoading()) figure_->created = 1;
      return 1;
    default: return 0;
  }
}

int CZEntity::SerializeV3(Archive& ar, const CZVersionTable& versions) {
  // This format has no version in each element record: the caller's table must hold version 1
  // under key 9999, for saving as well as loading.
  auto it = versions.find(9999);
  if (it == versions.end() || it->second != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntity");
    return 0;
  }
  int32_t type = type_, id = id_;
  ar.Exchange(type);
  ar.Exchange(id);
  if (ar.IsLoading()) {
    id_ = id;
    // Only 0, 1, 7, 8 and 9 can be loaded; 3 or 10, for instance, is refused before Create, so the
    // present figure survives although the id has already changed.
    if (type != 0 && type != 1 && (type < 7 || type > 9)) return 0;
    Create(type);
  }
  switch (type_) {
    case 0: return GetTable()->SerializeV3(ar, versions);
    case 1: return GetRelation()->SerializeV3(ar, versions);
    case 7: return GetFigLine()->SerializeV3(ar, versions);
    case 8: return GetFigRect()->SerializeV3(ar, versions);
    case 9: return GetFigText()->SerializeV3(ar, versions);
    default: return 0;
  }
}

// The type and both ids are written for any element, but figure content only for the types that
// ReadXml accepts.
void CZEntity::WriteXml(CZXmlDoc& doc, CZXmlNode entity) const {
  if (!doc.HasDocument() || !entity) return;
  doc.SetAttr(entity, "TYPE", cp932::Format("%d", type_));
  doc.SetAttr(entity, "COPY_ID", cp932::Format("%d", copyId_));
  doc.SetAttr(entity, "ENTITYID", cp932::Format("%d", id_));
  switch (type_) {
    case 0: GetTable()->WriteXml(doc, entity); break;
    case 1: GetRelation()->WriteXml(doc, entity); break;
    case 7: GetFigLine()->WriteXml(doc, entity); break;
    case 8: GetFigRect()->WriteXml(doc, entity); break;
    case 9: GetFigText()->WriteXml(doc, entity); break;
    default: break;
  }
}

// Reads and checks the attributes before Create, so a refused type leaves the element as it was.
// On 0 the clipboard reader deletes the element it had made for this node.
int CZEntity::ReadXml(const CZXmlDoc& doc, CZXmlNode entity) {
  if (!entity) return 0;
  const int type = ErXmlInt(doc, entity, "TYPE");
  const int copyId = ErXmlInt(doc, entity, "COPY_ID");
  const int id = ErXmlInt(doc, entity, "ENTITYID");
  if (type != 0 && type != 1 && (type < 7 || type > 9)) return 0;
  Create(type);
  copyId_ = copyId;
  id_ = id;
  switch (type_) {
    case 0: return GetTable()->ReadXml(doc, entity);
    case 1: return GetRelation()->ReadXml(doc, entity);
    case 7: return GetFigLine()->ReadXml(doc, entity);
    case 8: return GetFigRect()->ReadXml(doc, entity);
    case 9: return GetFigText()->ReadXml(doc, entity);
    default: return 0;
  }
}
