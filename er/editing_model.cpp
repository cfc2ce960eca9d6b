/*
 * Maintains the selection, the current element and row, and the highlighted rows of a diagram, and
 * edits the diagram through them. A press sets the current element, a move works out the drag
 * offset, and the release applies it as a move or copy or else changes the selection, so the three
 * handlers depend on running in that order. Deletions work by selecting the doomed elements and
 * calling DeleteSelected. Selection, highlight list and current pointers refer to elements and
 * rows held elsewhere, so ForgetElement must clear them when an element goes. The registry at the
 * end owns the models and finds them by node id.
 */
#include "er/editing_model.h"

#include <cmath>
#include <cstdlib>

#include "er/er_services.h"
#include "model/table_definitions.h"
#include "platform/prompts.h"

// ---------------------------------------------------------------- highlighted rows

void CZEntAttrArray::Remove(CZEntAttr* row) {
  if (!row) {
    rows_.clear();
    return;
  }
  std::erase(rows_, row);
}

void CZEntAttrArray::DrawAll(const CZER_DC& dc, int state, int dx, int dy) {
  for (CZEntAttr* r : rows_) r->Draw(dc, state, dx, dy, nullptr);
}

// ---------------------------------------------------------------- selection

int CZEREntityArray::Select(CZEntity* e) {
  if (!e) return 0;
  // The element's own flag and its place in selection_ must agree, so both are changed only as a
  // pair here and in Deselect.
  e->SetSelect(1);
  return selection_.AddUnique(e);
}

// Null deselects everything. The walk runs backwards so that RemoveAt does not shift entries still
// to be visited.
int CZEREntityArray::Deselect(CZEntity* e) {
  for (int i = selection_.GetSize() - 1; i >= 0; --i) {
    CZEntity* s = selection_.GetAt(i);
    if (e && s != e) continue;
    s->SetSelect(0);
    selection_.RemoveAt(i);
    if (e) break;
  }
  return 1;
}

// The current element and row stay set; callers that want them cleared do so themselves.
void CZEREntityArray::DeselectAll() {
  Deselect(nullptr);
  ClearHighlightAttrs();
}

int CZEREntityArray::SelectInRect(int x1, int y1, int x2, int y2) {
  for (CZEntity* e : items_)
    if (e->IsInRect(x1, y1, x2, y2)) Select(e);
  return 1;
}

CZEntity* CZEREntityArray::HitTest(const CZERMouseEvent& e, CZEntAttr*& row) const {
  row = nullptr;
  // Selected elements are tried first, so one that overlaps others can still be grabbed.
  for (int i = 0; i < selection_.GetSize(); ++i) {
    CZEntity* s = selection_.GetAt(i);
    if (s->HitTest(e, row)) return s;
  }
  for (CZEntity* el : items_)
    if (el->HitTest(e, row)) return el;
  row = nullptr;
  return nullptr;
}

void CZEREntityArray::ForgetElement(const CZEntity* e) {
  if (!e) {
    DeselectAll();
    current_ = nullptr;
    currentRow_ = nullptr;
    return;
  }
  if (IsSelected(e)) Deselect(const_cast<CZEntity*>(e));
  // The table's rows are read here, so the element must still be intact when this is called.
  if (const CZEntTable* t = e->GetTable()) {
    for (int i = 0; i < t->GetRowCount(); ++i) {
      highlight_.Remove(t->GetRow(i));
      if (currentRow_ == t->GetRow(i)) currentRow_ = nullptr;
    }
  }
  if (current_ == e) {
    current_ = nullptr;
    currentRow_ = nullptr;
  }
}

// ---------------------------------------------------------------- editing

int CZEREntityArray::MoveSelection(int dx, int dy) {
  // All elements move before any relation is rerouted, because a relation may join two selected
  // tables and needs both final positions.
  for (int i = 0; i < selection_.GetSize(); ++i) selection_.GetAt(i)->MoveBy(dx, dy);
  for (int i = 0; i < selection_.GetSize(); ++i) {
    CZEntity* e = selection_.GetAt(i);
    RerouteLinkedRelations(e);
    if (e->GetType() == kEntRelation) RerouteRelation(e);
  }
  // This also applies to a move by (0, 0), which SyncWithTableDefs uses to reroute.
  if (HasSelection()) SetModified(1);
  return 1;
}

int CZEREntityArray::DuplicateSelection(CZERMouseEvent& e) {
  if (!CheckCopy(1)) return 0;
  selection_.RenumberIds();
  // The copies are collected apart, since selecting them inside the loop would change the list
  // being walked.
  std::vector<CZEntity*> copies;
  for (int i = 0; i < selection_.GetSize(); ++i) {
    CZEntity* c = CloneEntity(selection_.GetAt(i), 0);
    if (!c) continue;
    c->MoveBy(e.delta.x, e.delta.y);
    c->RemoveAllLinks();
    if (CZEntTable* t = c->GetTable()) t->NumberRows();
    copies.push_back(c);
  }
  DeselectAll();
  for (CZEntity* c : copies) Select(c);
  // By now selection_ holds only the copies, so ends and links are worked out among them and not
  // with the originals.
  selection_.RelinkRelationEnds();
  selection_.RebuildLinks();
  return 1;
}

void CZEREntityArray::DeleteSelected() {
  for (int i = 0; i < selection_.GetSize(); ++i) {
    CZEntity* e = selection_.GetAt(i);
    if (e->GetType() != kEntTable) continue;
    // Relations linked to a deleted table must go with it. The loop reads the size on each turn,
    // as Select can lengthen the list.
    for (int j = 0; j < e->GetLinkCount(); ++j) Select(e->GetLink(j));
  }
  // Marks carry the choice over, so the selection can be emptied before anything is deleted. Old
  // marks are cleared first because any element with mark 1 is deleted below.
  ClearMarks();
  for (int i = 0; i < selection_.GetSize(); ++i) selection_.GetAt(i)->SetMark(1);
  DeselectAll();
  for (int i = GetSize() - 1; i >= 0; --i) {
    CZEntity* e = GetAt(i);
    if (e->GetMark() == 1) DeleteAt(i);
  }
}

int CZEREntityArray::SyncWithTableDefs() {
  CZVRKTableList* tables = er::ProjectTables();
  if (!tables) return 1;
  DeselectAll();
  currentRow_ = nullptr;
  // Everything starts marked for deletion, and the passes below clear the mark of each element
  // that may stay.
  SetFigureMarks(1);
  for (int i = GetSize() - 1; i >= 0; --i) {
    CZEntity* e = GetAt(i);
    if (!e) {
      RemoveAt(i);
      continue;
    }
    const int type = e->GetType();
    // Types 3 to 10 do not depend on table definitions and are kept unchecked.
    if (type >= 3 && type <= 10) {
      e->SetMark(0);
    } else if (CZEntTable* t = e->GetTable()) {
      if (t->GetTableId() != 0 && tables->FindByNodeId(t->GetTableId())) {
        e->SetMark(0);
        t->LayoutRows();
      }
    }
  }
  for (CZEntity* e : items_) {
    CZEntRelation* r = e->GetRelation();
    if (!r) continue;
    bool ok = true;
    for (int end = 1; end <= 2; ++end) {
      CZEntTable* t = r->GetTable(end);
      CZEntAttr* a = r->GetAttr(end);
      bool rowOfTable = false;
      // IndexOfTable only compares pointers, so the table is known to be in the diagram before its
      // rows are read.
      if (t && IndexOfTable(t) >= 0)
        for (int i = 0; i < t->GetRowCount(); ++i)
          if (t->GetRow(i) == a) rowOfTable = true;
      // The end must be a row that its table still has; the definition check after this reads a
      // and t, so a failed end skips it.
      if (!a || !rowOfTable) {
        ok = false;
        continue;
      }
      CZVRKTable* def = t->GetTableId() ? tables->FindByNodeId(t->GetTableId()) : nullptr;
      if (!def || !def->FindAttrById(a->GetAttrId())) ok = false;
    }
    if (ok) e->SetMark(0);
  }
  for (CZEntity* e : items_)
    if (e->GetMark() == 1) Select(e);
  DeleteSelected();
  DeselectAll();
  // Rows are removed only after the relations were checked, because that check compares relation
  // ends with the rows.
  for (CZEntity* e : items_) {
    CZEntTable* t = e->GetTable();
    const CZVRKTable* def = t ? t->GetTableDef() : nullptr;
    if (!def) continue;
    bool lost = false;
    for (int i = t->GetRowCount() - 1; i >= 0; --i) {
      if (!def->FindAttrById(t->GetRow(i)->GetAttrId())) {
        t->RemoveRow(i);
        lost = true;
      }
    }
    if (lost) Select(e);
  }
  for (int i = 0; i < tables->GetSize(); ++i) RefreshTablesOf(tables->GetAt(i));
  // Only tables that lost rows are selected here, so their relations are rerouted and the diagram
  // counts as modified just when a row was dropped.
  if (HasSelection()) MoveSelection(0, 0);
  DeselectAll();
  return 1;
}

int CZEREntityArray::RemoveTableElements(int tableId) {
  if (tableId == 0) return 0;
  // Without this, DeleteSelected would also take whatever the user had selected.
  DeselectAll();
  int n = 0;
  for (CZEntity* e : items_) {
    const CZEntTable* t = e->GetTable();
    if (t && t->GetNamedTableId() == tableId && Select(e)) ++n;
  }
  if (n > 0) DeleteSelected();
  return n;
}

int CZEREntityArray::DeleteSelectedWithoutDefinition() {
  std::vector<CZEntity*> kept, gone;
  for (int i = 0; i < selection_.GetSize(); ++i) {
    CZEntity* e = selection_.GetAt(i);
    const CZEntTable* t = e->GetTable();
    (t && !t->GetTableDef() ? gone : kept).push_back(e);
  }
  if (gone.empty()) return 0;
  DeselectAll();
  for (CZEntity* e : gone) Select(e);
  DeleteSelected();
  // A kept relation may have been deleted along with its table, so each pointer is looked up in
  // the diagram before it is used.
  for (CZEntity* e : kept)
    if (IndexOf(e) >= 0) Select(e);
  return int(gone.size());
}

int CZEREntityArray::HoldsAllOf(const CZEntity& tool) const {
  for (int i = 0; i < tool.GetLinkCount(); ++i)
    if (tool.GetLink(i) && IndexOf(tool.GetLink(i)) < 0) return 0;
  const CZEntRelation* r = tool.GetRelation();
  if (!r) return 1;
  for (int end = 1; end <= 2; ++end) {
    const CZEntTable* t = r->GetTable(end);
    const CZEntAttr* a = r->GetAttr(end);
    // An end that is not attached yet passes; a row without a table does not, while a table
    // without a row does.
    if (!t && !a) continue;
    if (!t || IndexOfTable(t) < 0) return 0;
    bool rowOfTable = !a;
    for (int i = 0; i < t->GetRowCount() && !rowOfTable; ++i) rowOfTable = t->GetRow(i) == a;
    if (!rowOfTable) return 0;
  }
  return 1;
}

int CZEREntityArray::IndexOfTable(const CZEntTable* t) const {
  // Pass a non-null table: elements that are not tables would match null.
  for (int i = 0; i < GetSize(); ++i)
    if (GetAt(i)->GetTable() == t) return i;
  return -1;
}

// ---------------------------------------------------------------- mouse

int CZEREntityArray::OnLButtonDblClk(CZEntity& tool, CZERMouseEvent& e) {
  e.delta = {};
  tool.OnLButtonDblClk(e);
  return 1;
}

int CZEREntityArray::OnLButtonDown(CZEntity& tool, CZERMouseEvent& e) {
  e.delta = {};
  tool.OnLButtonDown(e);
  if (tool.GetType() == kEntNone || tool.GetType() == kEntTmpRect) {
    CZEntAttr* r = nullptr;
    CZEntity* h = HitTest(e, r);
    // A press on empty space clears the selection unless Shift is held.
    if (!h && !e.shift) {
      DeselectAll();
      current_ = nullptr;
      currentRow_ = nullptr;
    } else if (!current_) {
      current_ = h;
      currentRow_ = r;
    } else if (current_ != h) {
      if (!e.shift) DeselectAll();
      current_ = h;
      currentRow_ = r;
    } else if (current_->GetEditState() == 1) {
      // Pressing a grip of an element in edit state acts on the element, so no row stays current.
      if (current_->HitTestGrip(e.point)) currentRow_ = nullptr;
    } else {
      currentRow_ = r;
    }
  }
  // Runs after the current element is updated, so the press reaches the element just chosen.
  if (current_ && current_->GetEditState() == 1) current_->OnLButtonDown(e);
  return 1;
}

int CZEREntityArray::OnMouseMove(CZEntity& tool, CZERMouseEvent& e) {
  tool.OnMouseMove(e);
  e.delta = {};
  if (tool.GetType() == kEntNone) {
    if (HasSelection() && e.left && !e.shift) {
      // Both points are snapped, so the offset moves in grid steps: from (100, 100) to (130, 110)
      // gives (30, 10).
      e.delta = {e.snapped.x - e.dragStart.x, e.snapped.y - e.dragStart.y};
    } else if (e.left) {
      if (current_) {
        // The first move of a drag selects the pressed element; the next one finds a selection and
        // starts to shift it.
        if (!IsSelected(current_)) Select(current_);
      } else {
        const double d = CZDblPoint::Distance(e.dragStart.x, e.dragStart.y, e.snapped.x, e.snapped.y);
        const int unit = e.dc ? e.dc->GetSnapUnit() : 10;
        // The rubber band starts only after one snap unit, and its first corner is put at the
        // press point, not at the present position.
        if (d >= unit) {
          tool.Create(kEntTmpRect);
          CZERMouseEvent start = e;
          start.snapped = e.dragStart;
          tool.OnLButtonDown(start);
        }
      }
    }
  } else if (tool.GetType() == kEntRelation) {
    CZEntAttr* r = nullptr;
    CZEntity* h = HitTest(e, r);
    current_ = nullptr;
    currentRow_ = nullptr;
    if (h && h->GetTable()) {
      current_ = h;
      currentRow_ = r;
    }
  }
  return 1;
}

int CZEREntityArray::OnLButtonUp(CZEntity& tool, CZERMouseEvent& e) {
  tool.OnLButtonUp(e);
  CZEntAttr* r = nullptr;
  CZEntity* h = HitTest(e, r);
  SetEditStates(0);
  bool selectStep = false;
  const int type = tool.GetType();
  if (type == kEntNone) {
    const int unit = e.dc ? e.dc->GetSnapUnit() : 10;
    // The horizontal and vertical distances are added: with unit 10, (10, 0) counts as a drag and
    // (0, 0) as a click.
    if (HasSelection() && std::abs(e.delta.x) + std::abs(e.delta.y) >= unit) {
      if (e.ctrl) {
        if (DuplicateSelection(e) == 1) {
          current_ = nullptr;
          currentRow_ = nullptr;
        }
      } else {
        MoveSelection(e.delta.x, e.delta.y);
        // Setting Shift stops SelectOnRelease from dropping the selection that was just moved.
        e.shift = 1;
        h = current_;
        r = currentRow_;
        selectStep = true;
      }
    } else if (h && e.shift && IsSelected(h)) {
      Deselect(h);
      current_ = nullptr;
      currentRow_ = nullptr;
    } else {
      selectStep = true;
    }
  } else if (type == kEntRelation) {
    CZEntRelation* rel = tool.GetRelation();
    if (rel && r && h && h->GetTable()) {
      // The first release on a row attaches end 1. The next replaces the last point with end 2 and
      // reports the relation as created.
      if (!rel->GetAttr(1)) {
        rel->AttachEnd(1, h->GetTable(), r, e.snapped.x, e.snapped.y);
        tool.AddLink(h);
      } else {
        rel->RemoveLast();
        rel->AttachEnd(2, h->GetTable(), r, e.snapped.x, e.snapped.y);
        tool.AddLink(h);
        rel->created = 1;
      }
    }
  } else if (type == kEntTmpRect) {
    selectStep = true;
  }
  if (selectStep) SelectOnRelease(tool, e, h, r);
  e.delta = {};
  TrackTableTitles(e.point.x, e.point.y);
  return 1;
}

void CZEREntityArray::SelectOnRelease(CZEntity& tool, CZERMouseEvent& e, CZEntity* h, CZEntAttr* r) {
  if (!e.shift) DeselectAll();
  current_ = h;
  currentRow_ = r;
  CZEntTmpRect* band = tool.GetTmpRect();
  // A band with a single position was never drawn out, so the release is treated as a click.
  if (band && band->GetSize() > 1) {
    const CZPos a = band->GetPos(0), b = band->GetPos(1);
    SelectInRect(a.x, a.y, b.x, b.y);
    band->mark = 1;
  } else if (h) {
    Select(h);
    if (r) AddHighlightAttr(r);
    // Edit state is given only to an element that is selected alone.
    if (selection_.GetSize() == 1 && h->GetSelect()) h->SetEditState(1);
  }
}

// ---------------------------------------------------------------- registry

CZEREntityArray* CZEntAryList::AddEntAry(int nodeId) {
  // The list owns the model, so the caller must not delete it. An id already in use is not
  // rejected.
  auto* m = new CZEREntityArray();
  m->SetKey(nodeId);
  models_.push_back(m);
  return m;
}

CZEREntityArray* CZEntAryList::FindEntAry(int nodeId) const {
  for (CZEREntityArray* m : models_)
    if (m->GetKey() == nodeId) return m;
  return nullptr;
}

void CZEntAryList::RemoveEntAry(int nodeId) {
  for (auto it = models_.begin(); it != models_.end(); ++it) {
    if ((*it)->GetKey() == nodeId) {
      delete *it;
      models_.erase(it);
      // Returning at once matters, as erase invalidates the iterator.
      return;
    }
  }
}

void CZEntAryList::DeleteAll() {
  for (CZEREntityArray* m : models_) delete m;
  models_.clear();
}
