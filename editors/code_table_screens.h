// The two code screens: one code table (its codes and details) and the
// list of all code tables (names and summaries). Both show one row per
// object numbered 1..n and a trailing empty row where a new one is typed;
// both store texts as typed and become read-only on a fixed version.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editors/grid_screen.h"

class CZCode_Arry;
class CZCode_List;
class CZCodeItem;

namespace editors {

// What the two code screens share: the grid's layout and editability, the
// rows of numbered objects, the search hit, and the line commands with
// their enabling and routing.
class CZCodeScreen : public CZGridScreen {
 public:
  bool QueryCommand(int id, CommandState& state) override;
  void RunCommand(int id) override;

  // Inserts before the row (the current row when -1).
  virtual void OnLineIns(int32_t row = -1) = 0;
  virtual void OnLineDel() = 0;
  // direction -1 up, +1 down.
  virtual void MoveLines(int direction) = 0;
  // 1 when the command is enabled at the current row.
  virtual int IsCommandEnabled(int id) = 0;

 protected:
  // opensRows: 入力画面を開く opens the current row's object (OnSubOpen).
  CZCodeScreen(const Context& context, std::vector<std::string> titles, bool opensRows);
  void SetupGrid() override;
  bool ContextItemEnabled(int id) override { return IsCommandEnabled(id) == 1; }
  // The refill: editability by the version, count objects and the
  // trailing row; text(row, column, object) gives each cell (object null
  // on the trailing row).
  void FillCodeRows(int count, const std::function<void*(int)>& objectAt,
                    const std::function<std::string(int, int, const void*)>& text);
  // The hit's cell coloured and jumped to; nothing without a column or row.
  void HighlightCodeHit(const void* object, int column);
  // The entry number of a row ("No"), 0 when it has none.
  int RowNumber(int32_t row);
  void MarkModified();
  virtual void OnSubOpen() {}

 private:
  std::vector<std::string> titles_;
  bool opensRows_;
};

class CZCodeArryView : public CZCodeScreen {
 public:
  explicit CZCodeArryView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;

  void OnLineIns(int32_t row = -1) override;
  void OnLineDel() override;
  void MoveLines(int direction) override;
  int IsCommandEnabled(int id) override;

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void FillGrid() override;
  void HighlightHit() override;
  std::vector<ScreenMenuItem> ContextMenuItems() const override;

 private:
  CZCode_Arry* Arry() const;
};

class CZCodeListView : public CZCodeScreen {
 public:
  explicit CZCodeListView(const Context& context);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;
  void OnGridDoubleClick(int32_t row, int32_t col) override;

  void OnLineIns(int32_t row = -1) override;
  // The code table a new-row line makes: after the last one, shown in that
  // row at once.
  void AddCodeTableForRow(int32_t row);
  void OnLineDel() override;
  void MoveLines(int direction) override;
  void OpenRowCodeTable(int32_t row);
  int IsCommandEnabled(int id) override;

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void FillGrid() override;
  void HighlightHit() override;
  std::vector<ScreenMenuItem> ContextMenuItems() const override;
  void OnSubOpen() override { OpenRowCodeTable(grid_.GetRow()); }

 private:
  CZCode_List* List() const;
};

}  // namespace editors
