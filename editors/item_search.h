// The item search and the batch type change, without their windows.
//
// ItemSearch: an item (a column name) is looked up across the project's
// tables; the other names it carries are listed, each with the tables that
// use it, and the ticked tables' columns can be given one common name,
// their types aligned through the batch type change when the columns that
// already carry that name disagree.
//
// TypeSizeList: the batch type change over a grid (id 1065, no events):
// one row per column found, a tick box each, the distinct "TYPE(size)"
// labels, and the chosen type set on the ticked columns and handed back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/search_results.h"

class CZAttrType;
class CZSearchCond;
class CZVRKTable;
class CZVRKTableList;

namespace editors {

class CLattix4ctrl1;

class ItemSearch {
 public:
  static constexpr const char* kIgnoreTicked = "既にチェックされている項目は無視されます\nよろしいですか？";
  static constexpr const char* kNoNewName = "変更後の文字列がセットされていません";
  static constexpr const char* kTypesDiffer = "同じ名称、項目で型（サイズ）が異なるものがあります。\nどちらか選択しますか？";
  static constexpr const char* kKeptTables =
      "次のテーブルには同じ名前の項目が既にあるため、変更しませんでした。\n";

  // Runs the batch type change over the results with the two names; the
  // chosen type, or null when cancelled.
  using TypeChooser =
      std::function<CZAttrType*(std::vector<CZResultTable*>& results, const std::string& physical, const std::string& logical)>;

  struct TableEntry {
    std::string name;  // the table's physical name
    bool ticked = false;
  };

  ItemSearch(CZSearchCond& condition, CZVRKTableList& tables, int dbKind, int versionFixed);

  // The opening: collects the results, lists the other names, selects the
  // one that begins with the companion text (or the first), lists its
  // tables and ticks the table the user came from.
  void Open();

  const std::string& Companion() const;
  const std::vector<std::string>& Names() const { return names_; }
  int SelectedName() const { return selected_; }
  std::vector<TableEntry>& Tables() { return tables_; }
  // The entry of the table the user came from (-1 when not listed).
  int OriginTable() const { return origin_; }
  bool ReplaceEnabled() const { return versionFixed_ == 0; }

  // Chooses a name: false when the user kept the previous one (the ticks
  // stay, SelectedName() is the previous one again).
  bool SelectName(int index);
  void TickAll(bool ticked);

  // Gives the ticked tables' columns the new name. False when nothing was
  // done and the dialog stays open (no name given).
  bool Replace(const std::string& newName, const TypeChooser& chooseType);

  // The case-insensitive prefix search of the names list: from entry 1 on,
  // entry 0 last; -1 when none begins with the text.
  static int FindPrefix(const std::vector<std::string>& list, const std::string& text);
  // The other name of a result by the complementary kind (2 physical,
  // 3 logical, else empty).
  static std::string OtherName(const CZResultTable& r, int kind);

  CZResultTableList& Results() { return results_; }

 private:
  int BuildResults();
  void ListTables(const std::string& name);

  CZSearchCond& cond_;
  CZVRKTableList& list_;
  int dbKind_;
  int versionFixed_;
  CZResultTableList results_;
  std::vector<std::string> names_;
  std::vector<TableEntry> tables_;
  int selected_ = -1;
  int remembered_ = -1;
  int origin_ = -1;
};

class TypeSizeList {
 public:
  static constexpr const char* kNoType = "変更する型が選択されていません。";

  // tables: the project's list, which links the chosen type and keeps the
  // shared marks right.
  TypeSizeList(std::vector<CZResultTable*> results, int dbKind, CZVRKTableList& tables);

  // "TYPE(size)" of an entry.
  static std::string Label(const CZAttrType* type, int dbKind);
  // The distinct labels, in the order first met.
  std::vector<std::string> Labels() const;
  CZAttrType* FindTypeByText(const std::string& label) const;
  CZResultTable* GetResultAt(int i) const;

  // The grid: four columns "ﾚ", "テーブル名", "型", "サイズ", one row per
  // result, column 0 tick boxes.
  void SetupGrid(CLattix4ctrl1& grid) const;
  void FillGrid(CLattix4ctrl1& grid) const;
  void TickAll(CLattix4ctrl1& grid, bool ticked) const;
  // "セット": false (with the message) when no label is chosen; else the
  // chosen type is set on the ticked rows' columns and kept.
  bool Set(CLattix4ctrl1& grid, const std::string& label);
  CZAttrType* Chosen() const { return chosen_; }
  // The tables whose columns "セット" changed.
  const std::vector<CZVRKTable*>& Changed() const { return changed_; }

 private:
  std::vector<CZResultTable*> results_;
  int dbKind_;
  CZVRKTableList& tables_;
  CZAttrType* chosen_ = nullptr;
  std::vector<CZVRKTable*> changed_;
};

}  // namespace editors
