// The three test-data screens: the list of data sets, the data tables of
// one set, and the records of one data table. Every accepted edit goes
// straight into the test-data model; the screens stay editable on a fixed
// version, and each runs the database operations on what its row (or
// screen) holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editors/grid_screen.h"

class CZDataItemList;
class CZDataList;
class CZDataListDBCtrl;
class CZDataTable;
class CZDataTableList;

namespace editors {

// The list-screen set-up the three share: shape, sizing, one selected
// area of whole rows, font, header band and editability.
void SetupTestDataGrid(CLattix4ctrl1& grid, int cols);

// What the data-set list and the data tables of a set share: a numbered
// list of named objects with their remarks and a trailing row, moved and
// opened by row, never read-only.
class CZTestDataListScreen : public CZGridScreen {
 public:
  bool QueryCommand(int id, CommandState& state) override;
  void RunCommand(int id) override;

  // Inserts before the row (the current row when -1).
  virtual void OnLineIns(int32_t row = -1) = 0;
  virtual void OnLineDel() = 0;
  // step 1 up, -1 down.
  virtual void SwapRows(int step) = 0;
  virtual void OnSubOpen() = 0;

 protected:
  // insertOnEmpty: 行追加 is enabled on the trailing row of an empty list.
  CZTestDataListScreen(const Context& context, bool insertOnEmpty);
  bool SupportsSearch() const override { return false; }
  // The list set-up with "No", the name title and "備考".
  void SetupListGrid(const char* nameTitle);
  // Rows 1..k: number, name, remarks and the object of each present
  // object; then the trailing row.
  void FillListRows(int count, const std::function<void*(int)>& objectAt,
                    const std::function<std::string(const void*)>& name,
                    const std::function<std::string(const void*)>& remarks);
  // The object's number in column 0 of the row, 0 when it has none.
  int NumberIn(int32_t row);
  void MarkModified();
  // The database commands the screen runs (false for any other id).
  virtual bool RunsDbCommand(int id) const = 0;
  virtual void RunDbCommand(int id) = 0;

 private:
  bool insertOnEmpty_;
};

class CZ_DListView : public CZTestDataListScreen {
 public:
  explicit CZ_DListView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;

  void OnLineIns(int32_t row = -1) override;
  // The set a new-row line makes: after the last one, shown in that row at
  // once.
  void AddSetForRow(int32_t row);
  // A set numbered `number` with its node, in its place among the sets;
  // null when no node could be made. sortedBefore: the sets before it (the
  // new one is last) are as the last sort left them.
  CZDataTableList* NewSet(int number, bool sortedBefore = false);
  void OnLineDel() override;
  void SwapRows(int step) override;
  void OnSubOpen() override;
  // The four set-wide database commands on the current row's set.
  void RunSetCommand(int id);

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  bool RunsDbCommand(int id) const override;
  void RunDbCommand(int id) override { RunSetCommand(id); }

 private:
  CZDataList* Data() const;
};

class CZ_DTListView : public CZTestDataListScreen {
 public:
  explicit CZ_DTListView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridAfterCurChange(int32_t row, int32_t col) override;

  void OnLineIns(int32_t row = -1) override;
  // The data table a new-row line makes: after the last one, shown in that
  // row at once.
  void AddDataTableForRow(int32_t row);
  // A data table numbered `number` with its node in the set's folder, in
  // its place among the set's tables; null when no node could be made.
  // sortedBefore: the set's tables before it (the new one is last) are as
  // the last sort left them.
  CZDataTable* NewDataTable(int number, bool sortedBefore = false);
  void OnLineDel() override;
  void SwapRows(int step) override;
  void OnSubOpen() override;
  void RunTableCommand(int id);
  void RunSetCommand(int id);

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  bool RunsDbCommand(int id) const override;
  void RunDbCommand(int id) override;

 private:
  CZDataTableList* Set() const;
};

class CZ_DTAttrView : public CZGridScreen {
 public:
  // Shown when the data file exists but could not be read; the screen then
  // stays read-only, so no save writes an empty table over the file.
  static constexpr const char* kUnreadableFile = "データファイルを読み込めないため、編集できません。\n";

  explicit CZ_DTAttrView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;
  bool QueryCommand(int id, CommandState& state) override;
  void RunCommand(int id) override;

  // Inserts before the row (the current row when -1).
  void OnLineIns(int32_t row = -1);
  void OnLineDel();
  void StoreCell(int32_t row, int32_t col, const std::string& text);
  void BuildColumns();
  void RunDbCommand(int id);
  // Whether the rows could be read (else the screen is read-only).
  bool IsReadable() const;

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  bool SupportsSearch() const override { return false; }

 private:
  CZDataTable* Table() const;
  void MarkModified();
  void FillRows();
  bool warned_ = false;
};

}  // namespace editors
