// An index over the columns of a table list for edits in bulk: how many
// columns use each dictionary entry, and which entries the columns of one
// physical name, one logical name or one pair of names use. It answers in
// constant time what otherwise takes a scan of every column of the
// project, so that renaming thousands of columns one after the other
// costs time in proportion to the renames, not to renames x columns.
//
// The index does not watch the columns: whoever changes a column's
// entries or an entry's name while it is in use tells it, by taking the
// affected columns out before the change and putting them back after.
// The groups by logical name and by pair of names are made on first use,
// so an edit of physical names alone never pays for them; so are the
// names of one table's columns, asked for when a name is written into
// that table (no two of its columns share one).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CZAttrBasic;
class CZAttrTitle;
class CZAttrType;
class CZTableAttr;

class CZColumnEntryIndex {
 public:
  // The distinct entries of one kind among some columns, each with its
  // number of columns. Columns without an entry of the kind add none.
  // Nearly every group has one entry, which is kept without a table.
  template <class Entry>
  class Distinct {
   public:
    void Add(Entry* e, int by);
    // 0, 1, or 2 for several.
    int Count() const;
    // The entry when there is exactly one.
    Entry* One() const { return Count() == 1 ? first_ : nullptr; }
    // Calls f(entry, columns) for each entry until f returns false.
    template <class F>
    void ForEach(F f) const {
      if (first_ && !f(first_, firstColumns_)) return;
      if (others_)
        for (const auto& [e, n] : *others_)
          if (!f(e, n)) return;
    }

   private:
    Entry* first_ = nullptr;
    int firstColumns_ = 0;
    std::unique_ptr<std::unordered_map<Entry*, int>> others_;
  };

  // The columns that carry one name.
  struct NameGroup {
    Distinct<CZAttrBasic> basics;
    Distinct<CZAttrTitle> titles;
    Distinct<CZAttrType> types;
    int columns = 0;
  };

  // The types of the columns that carry one physical and one logical name;
  // columns of that pair without a type entry are counted apart.
  struct PairGroup {
    Distinct<CZAttrType> types;
    int withoutType = 0;
    int columns = 0;
  };

  // Indexes the columns as they are now; the columns of the list are
  // handed over once, before any other call.
  explicit CZColumnEntryIndex(std::vector<CZTableAttr*> columns);

  // Whether the column is one of those handed over or inserted.
  bool Covers(const CZTableAttr* column) const;
  // Takes in a column added to the list since, as it is now; `table` is
  // the table it was added to.
  void Insert(CZTableAttr* column, const void* table);
  // Takes a covered column out as it is now (it must not have changed
  // since it went in) and puts it back after a change.
  void Remove(CZTableAttr* column) { Change(column, -1); }
  void Add(CZTableAttr* column) { Change(column, 1); }

  // The groups of the columns that carry the name; null when none does.
  // Empty names make no group: no search finds them.
  const NameGroup* ByPhysicalName(const std::string& name) const;
  const NameGroup* ByLogicalName(const std::string& name);
  const PairGroup* ByNames(const std::string& physicalName, const std::string& logicalName);

  int CountUsers(const void* entry) const;

  // How many columns of one table carry the name as their physical name
  // (logical false) or their logical name. The first question about a
  // table reads its columns from `columnsOfTable`, which must be covered.
  int CountInTable(const void* table, const std::function<std::vector<CZTableAttr*>()>& columnsOfTable,
                   bool logical, const std::string& name);

 private:
  // The names the columns of one table carry, each with its number of
  // columns.
  struct TableNames {
    std::unordered_map<std::string, int> physical, logical;
  };

  void Change(CZTableAttr* column, int by);
  static void CountInTable(TableNames& names, const CZTableAttr* column, int by);
  void CountLogical(CZTableAttr* column, int by);
  void CountPair(CZTableAttr* column, int by);
  static std::string PairKey(const std::string& physicalName, const std::string& logicalName);

  std::vector<CZTableAttr*> columns_;  // in the order they came
  std::unordered_set<const CZTableAttr*> covered_;
  std::unordered_map<std::string, NameGroup> byPhysical_;
  std::unique_ptr<std::unordered_map<std::string, NameGroup>> byLogical_;
  std::unique_ptr<std::unordered_map<std::string, PairGroup>> byPair_;
  // Entries of the three kinds are distinct objects, so one map serves all.
  std::unordered_map<const void*, int> users_;
  // The tables asked about, and the columns of those tables.
  std::unordered_map<const void*, std::unique_ptr<TableNames>> byTable_;
  std::unordered_map<const CZTableAttr*, TableNames*> namesOfColumn_;
};
