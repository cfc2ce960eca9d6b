// The three test-data screens: the list of data sets, the data tables of
// one set, and the records of one data table. Every accepted edit goes
// straight into the test-data model; the screens stay editable on a fixed
// version, and each runs the database operations on what its row (or
// screen) holds.
#pragma once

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

class CZ_DListView : public CZGridScreen {
 public:
  explicit CZ_DListView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  bool QueryCommand(int id, CommandState& state) override;
  bool OnCommand(int id) override;

  // Inserts before the row (the current row when -1).
  void OnLineIns(int32_t row = -1);
  void OnLineDel();
  void SwapRows(int step);
  void OnSubOpen();
  // The four set-wide database commands on the current row's set.
  void RunSetCommand(int id);

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  bool SupportsSearch() const override { return false; }

 private:
  CZDataList* Data() const;
  void MarkModified();
};

class CZ_DTListView : public CZGridScreen {
 public:
  explicit CZ_DTListView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridAfterCurChange(int32_t row, int32_t col) override;
  bool QueryCommand(int id, CommandState& state) override;
  bool OnCommand(int id) override;

  // Inserts before the row (the current row when -1).
  void OnLineIns(int32_t row = -1);
  void OnLineDel();
  void SwapRows(int step);
  void OnSubOpen();
  void RunTableCommand(int id);
  void RunSetCommand(int id);

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  bool SupportsSearch() const override { return false; }

 private:
  CZDataTableList* Set() const;
  void MarkModified();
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
  bool OnCommand(int id) override;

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
