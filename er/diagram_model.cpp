/*
 * Holds the elements of one diagram, moves them to and from the archive, and keeps the links
 * between tables and relations in step on both sides. A save runs from SerializeFile through
 * SerializeBody, which renumbers the elements, writes their records and then the links; a load
 * runs through ReadArchive and re-attaches links and relation ends once every element exists.
 * Relations reach their tables by pointer in memory but by element id in the file, so the
 * renumbering has to come before the records. Editing calls change the same element list and
 * reroute relations after a table has moved or changed its rows.
 */
#include "er/diagram_model.h"

#include <algorithm>
#include <cstdlib>

#include "model/file_utilities.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/working_files.h"
#include "platform/files.h"

// ---------------------------------------------------------------- version table

int CZER_EntFileVerArray::GetVersion(int key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return v;
  return -1;
}

void CZER_EntFileVerArray::SetVersion(int key, int version) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = version;
      return;
    }
  }
  // A new key goes to the end, so the pairs keep the order in which they are written.
  entries_.emplace_back(key, version);
}

void CZER_EntFileVerArray::SetCurrent() {
  entries_.clear();
  for (int k = 0; k <= 10; ++k) SetVersion(k, 1);
  SetVersion(9998, 1);
  SetVersion(9999, 1);
}

// Loading replaces the entries with those of the archive, and a negative count gives 0 with the
// table left empty.
int CZER_EntFileVerArray::SerializeTable(Archive& ar) {
  if (ar.IsLoading()) {
    entries_.clear();
    const int32_t k = ar.ReadI32();
    if (k < 0) return 0;
    // Each pair is two 32-bit integers, hence 8 bytes per entry.
    ar.CheckCount(k, 8);
    for (int32_t i = 0; i < k; ++i) {
      const int32_t key = ar.ReadI32();
      const int32_t version = ar.ReadI32();
      // Pairs are appended as read, without SetVersion, so a repeated key stays in the list;
      // GetVersion then answers with its first entry.
      entries_.emplace_back(key, version);
    }
    return 1;
  }
  // Storing drops whatever table an earlier load left, because the records are written in the
  // current form.
  SetCurrent();
  ar.WriteI32(GetSize());
  for (const auto& [k, v] : entries_) {
    ar.WriteI32(k);
    ar.WriteI32(v);
  }
  return 1;
}

CZVersionTable CZER_EntFileVerArray::ToMap() const {
  CZVersionTable m;
  for (const auto& [k, v] : entries_) m.emplace(k, v);
  return m;
}

// ---------------------------------------------------------------- CZEntityArray

CZEntityArray::~CZEntityArray() {
  if (owning_)
    for (CZEntity* e : items_) delete e;
}

int CZEntityArray::IndexOf(const CZEntity* e) const {
  for (int i = 0; i < GetSize(); ++i)
    if (items_[size_t(i)] == e) return i;
  return -1;
}

// Links that other elements hold to this one stay as they are; DeleteAt is the call that cuts
// them.
void CZEntityArray::RemoveAt(int i) {
  if (i >= 0 && i < GetSize()) items_.erase(items_.begin() + i);
}

std::string CZEntityArray::MakeFilePath(CZVRKNode* node, int mode, const std::string& projectFolder) {
  if (!node) return {};
  if (mode != 1) {
    const std::string name = node->GetName() + ".ERZ";
    // A name that cannot be one file name never becomes a path.
    if (!files::IsSafeName(name)) return {};
    // The comparison keeps a plain save from marking the node modified when its file name already
    // fits.
    if (name != node->GetFileName()) {
      node->SetFileName(name);
      node->SetModified(1);
    }
  }
  // Loading goes by the stored file name, not the node name. A node renamed from A to B still
  // opens A.ERZ until a save sets B.ERZ.
  const std::string& file = node->GetFileName();
  if (!files::IsSafeName(file)) return {};
  const std::string path = files::Join(files::Join(projectFolder, "_work"), file);
  // Anything there is the diagram's file to judge (a folder in its place
  // is said, not taken for a missing diagram).
  if (mode == 1 && files::KindOf(path) == files::EntryKind::kMissing) return {};
  return path;
}

int CZEntityArray::SerializeFile(const std::string& path, int mode) {
  if (mode == 1) {
    // Anything in the file's place is judged (a folder there is not a
    // missing diagram, to be written over at the next save).
    if (files::KindOf(path) == files::EntryKind::kMissing) return 0;
    // The old elements go before the file is judged, so a file that turns out unreadable leaves an
    // empty diagram marked as read incompletely.
    DeleteAll();
    // Both stores of failure reasons are emptied first, or the handler below could report the
    // reason of an earlier operation.
    CZUtil::ClearFileError();
    files::ClearLastFailure();
    try {
      // What it is, its size and its tag, before it is read whole.
      if (!workfile::Judge(path, kFileTag)) throw ArchiveError("not a diagram file");
      Archive ar = Archive::LoadFile(path, workfile::kMaxWorkFileBytes);
      return ReadArchive(ar);
    } catch (const std::exception&) {
      // The reason in words: the file layer's, the archive's, else damage.
      loadError_ = files::LastFailure().path == path ? files::LastFailure().reason : CZUtil::LastFileError();
      if (loadError_.empty()) loadError_ = "ER図ファイルを最後まで読めませんでした。";
      readIncomplete_ = 1;
      modified_ = 0;
      return 0;
    }
  }
  try {
    // The whole body is built in the archive before SaveFile is called, so a body that fails
    // part-way never reaches the disk.
    Archive ar = Archive::ForStore();
    ar.WriteString(kFileTag);
    if (!SerializeBody(ar)) return 0;
    if (!ar.SaveFile(path)) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  // Cleared only after the save has succeeded; each failure above returns with the modified flag
  // still set.
  modified_ = 0;
  readIncomplete_ = 0;
  return 1;
}

// A body can fail in two ways: by returning 0, where the reason comes from CZUtil, or by throwing,
// where the exception text is the reason. Both end with the incomplete mark set, and elements read
// before the failure may remain.
int CZEntityArray::ReadArchive(Archive& ar) {
  DeleteAll();
  loadError_.clear();
  CZUtil::ClearFileError();
  int result = 0;
  try {
    if (ar.ReadString() != kFileTag) {
      CZUtil::ReportFileError(CZUtil::kWrongTag, kFileTag);
    } else {
      result = SerializeBody(ar);
    }
    if (!result) loadError_ = CZUtil::LastFileError();
  } catch (const std::exception& e) {
    loadError_ = e.what();
    result = 0;
  }
  if (!result && loadError_.empty()) loadError_ = "ER図ファイルを最後まで読めませんでした。";
  readIncomplete_ = result ? 0 : 1;
  modified_ = 0;
  return result;
}

namespace {

// The types that have a record in the current file form; the reserved
// types and the arc of old files carry no data and are left out.
bool IsWritten(const CZEntity* e) {
  const int t = e->GetType();
  return t == 0 || t == 1 || t == 7 || t == 8 || t == 9;
}

}  // namespace

int CZEntityArray::SerializeBody(Archive& ar) {
  // Writing starts from the current version; on load the exchange replaces it, and the value read
  // decides which of the following parts are expected.
  int32_t version = kFileVersion;
  ar.Exchange(version);
  if (ar.IsLoading() && (version < 1 || version > 3)) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntityArray");
    return 0;
  }
  if (version == 3 && !versions_.SerializeTable(ar)) return 0;
  if (version >= 2) ar.Exchange(showRelInfo_);

  if (ar.IsLoading()) {
    count_ = ar.ReadI32();
    if (count_ < 0) return 0;
    ar.CheckCount(count_, 8);
    const CZVersionTable table = versions_.ToMap();
    for (int i = 0; i < count_; ++i) {
      CZEntity* e = NewEntity();
      int ok = 0;
      try {
        // Only version 3 carries a version table, so records of versions 1 and 2 go through the
        // older reader, which takes none.
        ok = version == 3 ? e->SerializeV3(ar, table) : e->SerializeRecord(ar);
      } catch (const ArchiveError&) {
        // The element whose record broke off is the last one in the list. It is removed before the
        // exception goes on to ReadArchive, so no half-read element stays in the diagram.
        DeleteAt(GetSize() - 1);
        throw;
      }
      if (!ok) {
        // The elements before it stay; the broken one goes.
        DeleteAt(GetSize() - 1);
        return 0;
      }
    }
    // Links and relation ends are resolved by id, so this has to wait until all elements are read:
    // a relation may stand before its table in the file.
    if (!SerializeLinks(ar, items_)) return 0;
    RelinkRelationEnds();
    modified_ = 0;
    return 1;
  }

  std::vector<CZEntity*> written;
  for (CZEntity* e : items_)
    if (IsWritten(e)) written.push_back(e);
  // A rubber band or an element without a type makes the save fail instead of being left out
  // silently.
  for (CZEntity* e : items_)
    if (e->GetType() == kEntTmpRect || e->GetType() == kEntNone) return 0;
  count_ = int(written.size());
  ar.WriteI32(count_);
  // Must precede the records and the links, as both are written with the new numbers.
  Renumber(written);
  const CZVersionTable table = versions_.ToMap();
  for (CZEntity* e : written)
    if (!e->SerializeV3(ar, table)) return 0;
  return SerializeLinks(ar, written);
}

// Only relations write their links. Reading adds each link to both partners, which restores the
// tables' side without storing it.
int CZEntityArray::SerializeLinks(Archive& ar, const std::vector<CZEntity*>& list) {
  int32_t version = 1;
  ar.Exchange(version);
  if (ar.IsLoading() && version != 1) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZEntityArray");
    return 0;
  }
  if (ar.IsLoading()) {
    const int32_t r = ar.ReadI32();
    if (r < 0) return 0;
    ar.CheckCount(r, 8);
    for (int32_t i = 0; i < r; ++i) {
      const int32_t id = ar.ReadI32();
      const int32_t m = ar.ReadI32();
      if (m < 0) return 0;
      ar.CheckCount(m, 4);
      // With an unknown id the linked ids are still read and dropped, so that the archive stands
      // at the next relation afterwards.
      CZEntity* rel = FindById(id);
      for (int32_t j = 0; j < m; ++j) {
        const int32_t linked = ar.ReadI32();
        CZEntity* other = rel ? FindById(linked) : nullptr;
        if (rel && other) {
          rel->AddLink(other);
          other->AddLink(rel);
        }
      }
    }
    return 1;
  }
  int32_t r = 0;
  for (CZEntity* e : list)
    if (e->GetType() == kEntRelation) ++r;
  ar.WriteI32(r);
  for (CZEntity* e : list) {
    if (e->GetType() != kEntRelation) continue;
    ar.WriteI32(e->GetId());
    ar.WriteI32(e->GetLinkCount());
    // An empty link is written as 0, a number Renumber does not give since it counts from 1.
    for (int j = 0; j < e->GetLinkCount(); ++j) ar.WriteI32(e->GetLink(j) ? e->GetLink(j)->GetId() : 0);
  }
  return 1;
}

// The new element has no type until its record is read or a figure is created in it; SerializeBody
// refuses to save while one like that is in the list.
CZEntity* CZEntityArray::NewEntity() {
  items_.push_back(new CZEntity());
  return items_.back();
}

CZEntity* CZEntityArray::CloneEntity(const CZEntity* e, int link) {
  if (!e || e->GetType() == kEntTmpRect || e->GetType() == kEntNone) return nullptr;
  auto* copy = new CZEntity();
  copy->CopyFrom(e);
  // A differing type means the figure was not copied, so the copy is dropped before it enters the
  // list.
  if (copy->GetType() != e->GetType()) {
    delete copy;
    return nullptr;
  }
  items_.push_back(copy);
  // With link 1 the copy is joined to the same partners as its source, and each partner gets the
  // link back; DeleteAt relies on finding partners through the element's own links.
  if (link == 1) {
    for (int i = 0; i < e->GetLinkCount(); ++i) {
      CZEntity* l = e->GetLink(i);
      if (!l) continue;
      copy->AddLink(l);
      l->AddLink(copy);
    }
  }
  modified_ = 1;
  return copy;
}

// An owning array takes over the element and will delete it; a non-owning one only refers to it.
int CZEntityArray::AddUnique(CZEntity* e) {
  if (IndexOf(e) >= 0) return 0;
  items_.push_back(e);
  return 1;
}

int CZEntityArray::DeleteEntity(CZEntity* e) {
  if (!e) return 0;
  const int i = IndexOf(e);
  return i < 0 ? 0 : DeleteAt(i);
}

// Partners lose their link to the element even in a non-owning array. The slot is erased before
// ForgetElement runs, and the element is deleted last because both the hook and the search for
// relation ends still need its address.
int CZEntityArray::DeleteAt(int i) {
  if (i < 0 || i >= GetSize()) return 0;
  CZEntity* e = items_[size_t(i)];
  // A copy: an element linked with itself (a hostile file can say so)
  // would change the list while it is walked.
  std::vector<CZEntity*> links;
  for (int j = 0; j < e->GetLinkCount(); ++j) links.push_back(e->GetLink(j));
  for (CZEntity* l : links)
    if (l && l != e) l->RemoveLink(e);
  items_.erase(items_.begin() + i);
  if (owning_) {
    ForgetElement(e);
    // No relation keeps an end on a table that is gone.
    if (const CZEntTable* gone = e->GetTable()) {
      // Every element is searched, not just the linked ones, because a relation's end pointers are
      // kept apart from the links.
      for (CZEntity* other : items_) {
        CZEntRelation* r = other->GetRelation();
        if (!r) continue;
        for (int end = 1; end <= 2; ++end)
          if (r->GetTable(end) == gone) r->SetEnd(end, nullptr, nullptr);
      }
    }
    delete e;
  }
  modified_ = 1;
  return 1;
}

// No links are cut one by one, since in an owning array all partners go together. The modified
// flag is left to the caller.
void CZEntityArray::DeleteAll() {
  if (owning_) {
    ForgetElement(nullptr);
    for (CZEntity* e : items_) delete e;
  }
  items_.clear();
}

CZEntity* CZEntityArray::AddTableEntity(const CZER_DC* dc, CZVRKTable* def, int x, int y) {
  if (!def) return nullptr;
  // The table is built and measured in a local element, and the array receives a heap copy; the
  // local one is destroyed on return.
  CZEntity tmp;
  tmp.CreateTable(def, x, y);
  tmp.GetTable()->Layout(dc);
  return CloneEntity(&tmp, 1);
}

CZEntity* CZEntityArray::FindById(int id) const {
  for (CZEntity* e : items_)
    if (e->GetId() == id) return e;
  return nullptr;
}

CZEntTable* CZEntityArray::FindTableById(int id) const {
  CZEntity* e = FindById(id);
  return e ? e->GetTable() : nullptr;
}

void CZEntityArray::SetEditStates(int state) {
  for (CZEntity* e : items_) e->SetEditState(state);
}

void CZEntityArray::SetFigureMarks(int mark) {
  for (CZEntity* e : items_) e->SetFigureMark(mark);
}

void CZEntityArray::ClearSelects() {
  for (CZEntity* e : items_)
    if (CZEntityBasic* b = e->GetBasic()) b->selected = 0;
}

void CZEntityArray::ClearCopyIds() {
  // Renumber gives copy ids from 1, so -1 cannot match one of them.
  for (CZEntity* e : items_) e->SetCopyId(-1);
}

// Makes the point (x, y) the new origin: with x 100 and y 50, a table at (120, 80) moves to (20,
// 30).
void CZEntityArray::MoveAll(int x, int y) {
  for (CZEntity* e : items_) e->MoveBy(-x, -y);
  // Rerouting waits for a second pass, because a route depends on both end tables and they must
  // all have moved.
  for (CZEntity* e : items_) {
    RerouteLinkedRelations(e);
    if (e->GetType() == kEntRelation) RerouteRelation(e);
  }
}

int CZEntityArray::GetBoundRect(CZPoint& tl, CZPoint& br) const {
  bool any = false;
  CZPoint a{}, b{};
  for (CZEntity* e : items_) {
    CZPoint p, q;
    if (!e->GetBoundRect(p, q)) continue;
    // The first rectangle is taken whole; merging it with the zero start points would stretch the
    // result to the origin. If no element has bounds, the result is 0.
    if (!any) {
      a = p, b = q;
      any = true;
    } else {
      a = {std::min(a.x, p.x), std::min(a.y, p.y)};
      b = {std::max(b.x, q.x), std::max(b.y, q.y)};
    }
  }
  tl = a;
  br = b;
  return any ? 1 : 0;
}

int CZEntityArray::RefreshTables(const CZER_DC* dc) {
  if (!dc) return 0;
  for (CZEntity* e : items_) {
    if (CZEntTable* t = e->GetTable()) {
      t->Layout(dc);
      t->LayoutRows();
    }
  }
  return 1;
}

void CZEntityArray::RefreshTablesOf(CZVRKTable* def) {
  if (!def) return;
  const int id = def->GetNodeId();
  for (CZEntity* e : items_) {
    CZEntTable* t = e->GetTable();
    // Id 0 means no match even if the definition has id 0 too. Relations are rerouted only when
    // RefreshRows reports a change.
    if (t && t->GetTableId() != 0 && t->GetTableId() == id && t->RefreshRows(def)) RerouteLinkedRelations(e);
  }
}

int CZEntityArray::RerouteLinkedRelations(CZEntity* e) {
  if (!e || !e->GetTable() || !e->GetTable()->GetTableDef()) return 0;
  for (int i = 0; i < e->GetLinkCount(); ++i)
    if (CZEntity* l = e->GetLink(i)) l->RerouteTo(e);
  return 1;
}

int CZEntityArray::RerouteRelation(CZEntity* e) {
  if (!e) return 0;
  if (CZEntRelation* r = e->GetRelation()) {
    r->Reroute(r->GetTable(1));
    r->Reroute(r->GetTable(2));
  }
  return 1;
}

void CZEntityArray::DrawAll(const CZER_DC& dc, int copyDrag, int state, int dx, int dy, int showButtons) {
  for (int i = GetSize() - 1; i >= 0; --i) {
    CZEntity* e = items_[size_t(i)];
    // Off-screen elements are left out; a dragged one is always drawn, as
    // its table draws its relations where they follow it.
    CZPoint tl, br;
    // An element that cannot give its bounds is drawn as well, since it cannot be ruled out.
    if (dx == 0 && dy == 0 && e->GetBoundRect(tl, br) && !dc.MayShow(tl, br)) continue;
    e->Draw(dc, state, dx, dy, copyDrag, showButtons);
  }
}

void CZEntityArray::Renumber(const std::vector<CZEntity*>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    CZEntity* e = list[i];
    const int n = int(i) + 1;
    e->SetId(n);
    e->SetCopyId(n);
    if (CZEntTable* t = e->GetTable()) {
      t->tableNo = n;
      t->NumberRows();
    }
  }
  // Needs its own pass, as a relation may come before its tables. In the order relation, table,
  // table they become 1, 2 and 3, and the relation then stores 2 and 3 for its ends.
  for (CZEntity* e : list)
    if (CZEntRelation* r = e->GetRelation()) r->StoreEndIds();
}

void CZEntityArray::RenumberIds() { Renumber(items_); }

int CZEntityArray::RelinkRelationEnds() {
  for (CZEntity* e : items_) {
    CZEntRelation* r = e->GetRelation();
    if (!r) continue;
    for (int end = 1; end <= 2; ++end) {
      // An id that is unknown or belongs to something other than a table clears both the table and
      // the row of that end.
      CZEntTable* t = FindTableById(r->GetTableId(end));
      r->SetEnd(end, t, t ? t->FindRow(r->GetAttrNo(end)) : nullptr);
    }
  }
  return 1;
}

// AddLink does not look for duplicates, so the links should be empty before this call; after a
// load SerializeLinks has already filled them. A relation with both ends on one table is linked
// with it twice.
int CZEntityArray::RebuildLinks() {
  for (CZEntity* e : items_) {
    CZEntRelation* r = e->GetRelation();
    if (!r) continue;
    for (int end = 1; end <= 2; ++end) {
      // Only a table is ever linked with a relation.
      CZEntity* t = FindById(r->GetTableId(end));
      if (t && t->GetTable()) {
        t->AddLink(e);
        e->AddLink(t);
      }
    }
  }
  return 1;
}

int CZEntityArray::TrackTableTitles(int x, int y) {
  int hit = 0;
  // The loop goes on after a hit, so where title buttons overlap, each table under the point is
  // toggled.
  for (CZEntity* e : items_) {
    CZEntTable* t = e->GetTable();
    if (!t || !t->HitTestTitleButton(x, y)) continue;
    t->ToggleDispAll();
    t->LayoutRows();
    // Comes after the row layout, because showing or hiding rows changes where relations meet the
    // table.
    RerouteLinkedRelations(e);
    modified_ = 1;
    hit = 1;
  }
  return hit;
}
