/*
 * Counts which names and dictionary entries a set of columns uses, so that a question about one of
 * them is a hash lookup. Control meets in Change: a column goes in with 1 and out with -1, and
 * counts that fall to zero are dropped. The groups by logical name, by pair and by table are built
 * at the first question and kept up by Change from then on. Since -1 finds its groups through the
 * column's present names and entries, a column must be taken out before a change and put back
 * after it.
 */
#include "model/column_entry_index.h"

#include <algorithm>
#include <functional>

#include "model/attribute_dictionaries.h"
#include "model/table_columns.h"

// Keeps one entry in first_ and further ones in others_, with others_ empty whenever first_ is
// null. Adding A, A, B gives A with 2 and B with 1 in others_; taking A out twice moves B into
// first_ with its 1.
template <class Entry>
void CZColumnEntryIndex::Distinct<Entry>::Add(Entry* e, int by) {
  if (e == nullptr) return;
  if (e == first_) {
    firstColumns_ += by;
  } else if (first_ == nullptr && (!others_ || others_->empty())) {
    first_ = e;
    firstColumns_ = by;
  } else {
    if (!others_) others_ = std::make_unique<std::unordered_map<Entry*, int>>();
    auto it = others_->try_emplace(e, 0).first;
    it->second += by;
    if (it->second <= 0) others_->erase(it);
  }
  if (first_ != nullptr && firstColumns_ <= 0) {
    // The first entry's last column left: another one takes its place.
    first_ = nullptr;
    firstColumns_ = 0;
    if (others_ && !others_->empty()) {
      auto it = others_->begin();
      first_ = it->first;
      firstColumns_ = it->second;
      others_->erase(it);
    }
  }
}

template <class Entry>
int CZColumnEntryIndex::Distinct<Entry>::Count() const {
  // Enough to know there are none, since Add refills first_ from others_ as long as that holds an
  // entry.
  if (first_ == nullptr) return 0;
  return others_ && !others_->empty() ? 2 : 1;
}

// The member bodies are in this file, so each entry kind used elsewhere needs its instantiation
// here, or the program does not link.
template class CZColumnEntryIndex::Distinct<CZAttrBasic>;
template class CZColumnEntryIndex::Distinct<CZAttrTitle>;
template class CZColumnEntryIndex::Distinct<CZAttrType>;

namespace {

// Adds to (or takes from) the group of a key, dropping a group that no
// column is left in.
template <class Map, class Fill>
void Count(Map& map, const std::string& key, int by, Fill fill) {
  auto it = map.try_emplace(key).first;
  // Must run before the count below, which may erase the group that fill works on.
  fill(it->second);
  it->second.columns += by;
  if (it->second.columns <= 0) map.erase(it);
}

template <class Map>
const typename Map::mapped_type* Find(const Map& map, const std::string& key) {
  auto it = map.find(key);
  // The pointer survives changes to other groups, but not the moment the last column leaves this
  // one.
  return it == map.end() ? nullptr : &it->second;
}

template <class Group>
void CountEntries(Group& g, CZTableAttr* column, int by) {
  g.basics.Add(column->GetAttrBasic(), by);
  g.titles.Add(column->GetAttrTitle(), by);
  g.types.Add(column->GetAttrType(), by);
}

}  // namespace

CZColumnEntryIndex::CZColumnEntryIndex(std::vector<CZTableAttr*> columns) {
  covered_.reserve(columns.size());
  columns_.reserve(columns.size());
  for (CZTableAttr* c : columns)
    if (covered_.insert(c).second) columns_.push_back(c);
  byPhysical_.reserve(columns_.size());
  // Up to three entries for each column: basic, title and type.
  users_.reserve(columns_.size() * 3);
  for (CZTableAttr* c : columns_) Change(c, 1);
}

bool CZColumnEntryIndex::Covers(const CZTableAttr* column) const { return covered_.count(column) != 0; }

void CZColumnEntryIndex::Insert(CZTableAttr* column, const void* table) {
  // A hash set, not a sorted array: a column list pasted into a table
  // inserts one column a line, each in constant time.
  if (!covered_.insert(column).second) return;
  columns_.push_back(column);
  // Set before Change, which counts the names into the table's maps through this link. For a table
  // not asked about yet there is nothing to link; its first question reads the column.
  if (auto it = byTable_.find(table); it != byTable_.end()) namesOfColumn_[column] = it->second.get();
  Change(column, 1);
}

std::string CZColumnEntryIndex::PairKey(const std::string& physicalName, const std::string& logicalName) {
  // The length first, so that no two pairs give one key.
  return std::to_string(physicalName.size()) + ':' + physicalName + logicalName;
}

void CZColumnEntryIndex::Change(CZTableAttr* column, int by) {
  if (const CZAttrBasic* basic = column->GetAttrBasic(); basic && !basic->GetName().empty())
    Count(byPhysical_, basic->GetName(), by, [&](NameGroup& g) { CountEntries(g, column, by); });
  if (!namesOfColumn_.empty()) {
    if (auto it = namesOfColumn_.find(column); it != namesOfColumn_.end()) CountInTable(*it->second, column, by);
  }
  if (byLogical_) CountLogical(column, by);
  if (byPair_) CountPair(column, by);
  for (const void* entry : {static_cast<const void*>(column->GetAttrBasic()),
                            static_cast<const void*>(column->GetAttrTitle()),
                            static_cast<const void*>(column->GetAttrType())}) {
    if (entry == nullptr) continue;
    auto it = users_.try_emplace(entry, 0).first;
    it->second += by;
    if (it->second <= 0) users_.erase(it);
  }
}

void CZColumnEntryIndex::CountLogical(CZTableAttr* column, int by) {
  if (const CZAttrTitle* title = column->GetAttrTitle(); title && !title->GetName().empty())
    Count(*byLogical_, title->GetName(), by, [&](NameGroup& g) { CountEntries(g, column, by); });
}

void CZColumnEntryIndex::CountPair(CZTableAttr* column, int by) {
  const std::string physical = column->GetPhysicalName();
  const std::string logical = column->GetLogicalName();
  // One empty name still makes a pair; two empty ones do not, so asking ByNames for them gives
  // null.
  if (physical.empty() && logical.empty()) return;
  Count(*byPair_, PairKey(physical, logical), by, [&](PairGroup& g) {
    if (CZAttrType* type = column->GetAttrType()) g.types.Add(type, by);
    else g.withoutType += by;
  });
}

const CZColumnEntryIndex::NameGroup* CZColumnEntryIndex::ByPhysicalName(const std::string& name) const {
  return Find(byPhysical_, name);
}

const CZColumnEntryIndex::NameGroup* CZColumnEntryIndex::ByLogicalName(const std::string& name) {
  if (!byLogical_) {
    byLogical_ = std::make_unique<std::unordered_map<std::string, NameGroup>>();
    // columns_ still lists columns taken out by Remove, so the first question must not fall
    // between Remove and Add, or the column would be counted twice. The same holds for the pairs.
    for (CZTableAttr* c : columns_) CountLogical(c, 1);
  }
  return Find(*byLogical_, name);
}

const CZColumnEntryIndex::PairGroup* CZColumnEntryIndex::ByNames(const std::string& physicalName,
                                                                 const std::string& logicalName) {
  if (!byPair_) {
    byPair_ = std::make_unique<std::unordered_map<std::string, PairGroup>>();
    for (CZTableAttr* c : columns_) CountPair(c, 1);
  }
  return Find(*byPair_, PairKey(physicalName, logicalName));
}

void CZColumnEntryIndex::CountInTable(TableNames& names, const CZTableAttr* column, int by) {
  auto count = [by](std::unordered_map<std::string, int>& map, std::string name) {
    if (name.empty()) return;
    auto it = map.try_emplace(std::move(name), 0).first;
    it->second += by;
    if (it->second <= 0) map.erase(it);
  };
  count(names.physical, column->GetPhysicalName());
  count(names.logical, column->GetLogicalName());
}

int CZColumnEntryIndex::CountInTable(const void* table,
                                     const std::function<std::vector<CZTableAttr*>()>& columnsOfTable, bool logical,
                                     const std::string& name) {
  auto it = byTable_.find(table);
  if (it == byTable_.end()) {
    it = byTable_.emplace(table, std::make_unique<TableNames>()).first;
    for (CZTableAttr* c : columnsOfTable()) {
      // Columns not covered are left out, as are those already linked to a table, so that a column
      // counts in one table and once.
      if (!Covers(c) || !namesOfColumn_.emplace(c, it->second.get()).second) continue;
      CountInTable(*it->second, c, 1);
    }
  }
  const auto& map = logical ? it->second->logical : it->second->physical;
  auto found = map.find(name);
  return found == map.end() ? 0 : found->second;
}

int CZColumnEntryIndex::CountUsers(const void* entry) const {
  auto it = users_.find(entry);
  // Change drops entries without users and skips null, so a key that is absent means 0.
  return it == users_.end() ? 0 : it->second;
}
