/*
 * Collects search hits as (table, column) records and, beside them, lists of the distinct
 * dictionary entries met. AddResult fills both sides and AddEntries only the lists, so list sizes
 * need not agree with GetSize. SelectByText marks a subset of the records, which GetSelectedAt and
 * GetSelectedCount read until the next selection or RemoveAll.
 */
#include "model/search_results.h"

#include <algorithm>

#include "model/table_columns.h"

namespace {

// Compares pointers, not contents, and keeps the order of first adding.
template <class T>
void AddOnce(std::vector<T*>& list, T* entry) {
  if (entry != nullptr && std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

template <class T>
T* At(const std::vector<T*>& list, int i) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
  return list[i];
}

}  // namespace

// Takes a snapshot: the entries are not read again if the column is later given others.
void CZResultTable::SetAttr(CZTableAttr* a) {
  attr = a;
  basic = a ? a->GetAttrBasic() : nullptr;
  title = a ? a->GetAttrTitle() : nullptr;
  type = a ? a->GetAttrType() : nullptr;
}

CZResultTableList::~CZResultTableList() { RemoveAll(); }

void CZResultTableList::RemoveAll() {
  // The selection points into results_, so it must not outlive them.
  selection_.reset();
  results_.clear();
  basics_.clear();
  titles_.clear();
  types_.clear();
}

// The same pair added twice gives two records. Each record is allocated on its own, so the
// returned pointer survives later additions, until RemoveAll.
CZResultTable* CZResultTableList::AddResult(CZVRKTable* table, CZTableAttr* attr) {
  auto r = std::make_unique<CZResultTable>();
  r->table = table;
  r->SetAttr(attr);
  AddOnce(basics_, r->basic);
  AddOnce(titles_, r->title);
  AddOnce(types_, r->type);
  results_.push_back(std::move(r));
  return results_.back().get();
}

void CZResultTableList::AddEntries(CZAttrBasic* basic, CZAttrTitle* title, CZAttrType* type) {
  AddOnce(basics_, basic);
  AddOnce(titles_, title);
  AddOnce(types_, type);
}

CZResultTable* CZResultTableList::GetAt(int i) const {
  if (i < 0 || i >= GetSize()) return nullptr;
  return results_[i].get();
}

CZAttrBasic* CZResultTableList::GetBasicAt(int i) const { return At(basics_, i); }
CZAttrTitle* CZResultTableList::GetTitleAt(int i) const { return At(titles_, i); }
CZAttrType* CZResultTableList::GetTypeAt(int i) const { return At(types_, i); }

int CZResultTableList::SelectByText(int kind, const std::string& text) {
  if (!selection_) selection_ = std::make_unique<std::vector<CZResultTable*>>();
  // Emptied before the kind is checked, so an unknown kind also drops the previous selection.
  selection_->clear();
  if (kind < 2 || kind > 5) return 0;
  for (auto& r : results_) {
    if (r->attr == nullptr) continue;
    std::string value;
    // A result without a type entry counts as having an empty type name, so an empty text selects
    // it.
    if (kind == 2) value = r->attr->GetPhysicalName();
    else if (kind == 3) value = r->attr->GetLogicalName();
    else value = r->type ? r->type->GetTypeName(typeNameKind_) : std::string();
    if (value == text) selection_->push_back(r.get());
  }
  return static_cast<int>(selection_->size());
}

CZResultTable* CZResultTableList::GetSelectedAt(int i) const {
  if (!selection_) return nullptr;
  return At(*selection_, i);
}

int CZResultTableList::GetSelectedCount() const {
  return selection_ ? static_cast<int>(selection_->size()) : 0;
}

CZAttrType* CZResultTableList::FindTypeByNames(const std::string& physicalName,
                                               const std::string& logicalName) const {
  if (physicalName.empty() && logicalName.empty()) return nullptr;
  CZAttrType* found = nullptr;
  for (const auto& r : results_) {
    if (r->attr == nullptr) continue;
    if (r->attr->GetPhysicalName() != physicalName || r->attr->GetLogicalName() != logicalName) continue;
    CZAttrType* type = r->attr->GetAttrType();
    // Compared by pointer: matches with types A and A give A, with A and B null.
    if (found == nullptr) found = type;
    else if (type != found) return nullptr;
  }
  return found;
}
