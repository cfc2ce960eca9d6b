/*
 * Drives the drag handles of a selected figure and the attribute record that a figure may own. A
 * grip holds plain pointers to points in the figure's own array, so it must be rebuilt whenever
 * those points are replaced. Picking a grip moves nothing: it only sets masks on grips and linked
 * points (bit 0 for x, bit 1 for y), and the later move or preview obeys them.
 */
#include "er/figure_state.h"

#include "er/er_services.h"
#include "model/er_drawing_settings.h"

int CZCtrPos::CompareAxes(const CZPos* a, const CZPos* b) {
  // For (10, 20) and (10, 50) the result is 1: when the first is dragged, the second follows in x
  // and keeps its y. Equal points give 3, diagonal ones 0.
  if (!a || !b) return 3;
  return (a->x == b->x ? 1 : 0) | (a->y == b->y ? 2 : 0);
}

int CZCtrPos::SetMoveFlags(int flags, const CZCtrPos* reference) {
  if (flags == -1) {
    // Without a reference CompareAxes sees null and gives 3, which frees both axes.
    const CZPos* ref = reference ? &reference->pos : nullptr;
    pos.mask = CompareAxes(ref, &pos);
    for (CZPos* p : linked_) p->mask = CompareAxes(ref, p);
  } else {
    pos.mask = flags;
    for (CZPos* p : linked_) p->mask = flags;
  }
  return GetLinkedCount();
}

int CZCtrPos::HitTest(int x, int y, int dx, int dy) const {
  const double d = CZDblPoint::Distance(x, y, pos.x + dx, pos.y + dy);
  return d < er::SelectRange() ? 1 : 0;
}

void CZCtrPos::Draw(const CZER_DC& dc, int dx, int dy) {
  handle.SetRect(pos.x - 3, pos.y - 3, pos.x + 3, pos.y + 3);
  handle.frame = 1;
  handle.fill = kind == 2 ? 1 : 0;
  CZVRKProp& prop = er::Settings();
  const CZEntPropData* record = &prop.GetStateAttr(0);
  if (IsActive()) {
    record = &prop.GetStateAttr(CZVRKProp::kStateSelect);
    handle.fill = 1;
  }
  // SetRect has just replaced both corners of the handle, so the masks are copied after it; the
  // handle's frame then shifts only along the axes the grip may move on.
  handle.GetAt(0)->mask = pos.mask;
  handle.GetAt(1)->mask = pos.mask;
  handle.Draw(dc, *record, dx, dy, {});
}

CZCtrPos* CZCtrPosArray::AddCtrPos(const CZPos& at) {
  // Each grip has its own allocation, so the returned pointer survives later additions; only
  // Delete ends its life.
  grips_.push_back(std::make_unique<CZCtrPos>(at));
  return grips_.back().get();
}

CZCtrPos* CZCtrPosArray::AddCtrPosFrom(const CZPos& at, int kind) {
  CZCtrPos* g = AddCtrPos(at);
  g->SetKind(kind);
  return g;
}

void CZCtrPosArray::Delete(CZCtrPos* grip) {
  if (!grip) {
    grips_.clear();
    return;
  }
  for (auto it = grips_.begin(); it != grips_.end(); ++it) {
    if (it->get() == grip) {
      grips_.erase(it);
      return;
    }
  }
}

void CZCtrPosArray::ClearActive() {
  for (auto& g : grips_) g->SetActive(0);
}

void CZCtrPosArray::SetMoveFlags(int flags) {
  for (auto& g : grips_) g->SetMoveFlags(flags, nullptr);
}

void CZCtrPosArray::UpdateLinkedFlags(const CZCtrPos* q) {
  if (!q) return;
  for (int i = 0; i < GetSize(); ++i) {
    // The chosen grip and its direct neighbours move with it on shared axes, the rest freeze: with
    // grip 2 of 0 to 4 chosen, 0 and 4 get mask 0. Past either end GetAt gives null, which cannot
    // equal the non-null q.
    if (GetAt(i - 1) == q || GetAt(i) == q || GetAt(i + 1) == q)
      GetAt(i)->SetMoveFlags(-1, q);
    else
      GetAt(i)->SetMoveFlags(0, nullptr);
  }
}

CZCtrPos* CZCtrPosArray::GetActive() const {
  for (const auto& g : grips_)
    if (g->IsActive()) return g.get();
  return nullptr;
}

CZCtrPos* CZCtrPosArray::HitTest(int x, int y, int dx, int dy) const {
  for (const auto& g : grips_)
    if (g->HitTest(x, y, dx, dy)) return g.get();
  return nullptr;
}

void CZCtrPosArray::DrawAll(const CZER_DC& dc, int dx, int dy) {
  for (auto& g : grips_) g->Draw(dc, dx, dy);
}

// ---------------------------------------------------------------- CZEntityBasic

void CZEntityBasic::SetSelect(int flag) {
  selected = flag;
  grips.SetMoveFlags(3);
}

CZEntPropData* CZEntityBasic::GetEffectiveEntProp(int mode, int kind) const {
  CZVRKProp& prop = er::Settings();
  if (mode >= 1 && mode <= 3) return &prop.GetStateAttr(mode);
  if (prop_) return prop_.get();
  return &prop.GetElementAttr(kind);
}

void CZEntityBasic::SetEntProp(const CZEntPropData* record) {
  if (!record) return;
  if (record == prop_.get()) return;
  if (!prop_) prop_ = std::make_unique<CZEntPropData>();
  prop_->CopyFrom(record);
}

int CZEntityBasic::CopyFrom(const CZEntityBasic* other) {
  if (!other) return 0;
  // SetEntProp ignores null, so a source without its own record leaves this figure's record as it
  // is.
  SetEntProp(other->prop_.get());
  return 1;
}

void CZEntityBasic::WriteEntPropXml(CZXmlDoc& doc, CZXmlNode parent) const {
  if (!doc.HasDocument() || !parent || !prop_) return;
  prop_->WriteXmlAttrs(doc, doc.AddElement(parent, "ENT_PROP"));
}

void CZEntityBasic::ReadEntPropXml(const CZXmlDoc& doc, CZXmlNode parent) {
  if (!parent) return;
  const CZXmlNodeList nodes = doc.SelectNodes(parent, "ENT_PROP");
  if (nodes.empty()) {
    // A missing element means "no own attributes", so an earlier record has to go for the settings
    // to apply again.
    prop_.reset();
    return;
  }
  if (!prop_) prop_ = std::make_unique<CZEntPropData>();
  prop_->ReadXmlAttrs(doc, nodes[0]);
}

int CZEntityBasic::SerializeEntProp(Archive& ar, const CZVersionTable& versions) {
  int32_t has = prop_ ? 1 : 0;
  ar.Exchange(has);
  if (has == 1) {
    if (ar.IsLoading() && !prop_) prop_ = std::make_unique<CZEntPropData>();
    prop_->Serialize(ar, &versions);
  } else if (ar.IsLoading()) {
    prop_.reset();
  }
  return 1;
}

CZXmlNode FirstChildNamed(const CZXmlDoc& doc, CZXmlNode parent, const char* name) {
  if (!parent) return nullptr;
  const CZXmlNodeList nodes = doc.SelectNodes(parent, name);
  return nodes.empty() ? nullptr : nodes[0];
}

void WriteFigureXml(CZXmlDoc& doc, CZXmlNode entity, const CZEntityBasic& state, const CZPosArray& points) {
  state.WriteEntPropXml(doc, entity);
  points.WriteXml(doc, entity);
}

int ReadFigureXml(const CZXmlDoc& doc, CZXmlNode entity, CZEntityBasic& state, CZPosArray& points) {
  state.ReadEntPropXml(doc, entity);
  // CZPosArray::ReadXml appends, so the old points are cleared first. The created flag is set only
  // once every point has passed the bound check.
  points.DeleteAll();
  if (!points.ReadXml(doc, entity)) return 0;
  state.created = 1;
  return 1;
}
