// The two code screens: one code table (its codes and details) and the
// list of all code tables (names and summaries). Both show one row per
// object numbered 1..n and a trailing empty row where a new one is typed;
// both store texts as typed and become read-only on a fixed version.
#pragma once

#include <string>
#include <vector>

#include "editors/grid_screen.h"

class CZCode_Arry;
class CZCode_List;
class CZCodeItem;

namespace editors {

class CZCodeArryView : public CZGridScreen {
 public:
  explicit CZCodeArryView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;
  bool QueryCommand(int id, CommandState& state) override;
  bool OnCommand(int id) override;

  // Inserts before the row (the current row when -1).
  void OnLineIns(int32_t row = -1);
  void OnLineDel();
  void MoveLines(int direction);
  // 1 when the command is enabled at the current row.
  int IsCommandEnabled(int id);

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  void HighlightHit() override;
  std::vector<ScreenMenuItem> ContextMenuItems() const override;
  bool ContextItemEnabled(int id) override { return IsCommandEnabled(id) == 1; }

 private:
  CZCode_Arry* Arry() const;
  bool IsTrailingRow(int32_t row) { return row >= grid_.GetRows() - 1; }
  void MarkModified();
};

class CZCodeListView : public CZGridScreen {
 public:
  explicit CZCodeListView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;
  void OnGridDoubleClick(int32_t row, int32_t col) override;
  bool QueryCommand(int id, CommandState& state) override;
  bool OnCommand(int id) override;

  // Inserts before the row (the current row when -1).
  void OnLineIns(int32_t row = -1);
  void OnLineDel();
  void MoveLines(int direction);
  void OpenRowCodeTable(int32_t row);
  int IsCommandEnabled(int id);

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  void HighlightHit() override;
  std::vector<ScreenMenuItem> ContextMenuItems() const override;
  bool ContextItemEnabled(int id) override { return IsCommandEnabled(id) == 1; }

 private:
  CZCode_List* List() const;
  bool IsTrailingRow(int32_t row) { return row >= grid_.GetRows() - 1; }
  void MarkModified();
};

}  // namespace editors
