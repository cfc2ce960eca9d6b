// The table list screen: every table definition of the project, one row
// per table in sort-number order, with its physical name, name and
// remarks edited in place; tables added (as tree nodes) from the trailing
// row or the line command, deleted through the project, moved within
// their folder; the table's own screen opened; all tables checked, all DDL
// scripts written, Excel output and the database operations on one or all
// tables.
#pragma once

#include <string>
#include <vector>

#include "editors/grid_screen.h"

class CZDspTblListDoc;
class CZVRKTable;
class CZVRKTableList;

namespace editors {

class CZ_TblListView : public CZGridScreen {
 public:
  static constexpr uint32_t kErrorColor = 0x8080FF;
  static constexpr const char* kEmptyName = "名称の空白はシステムで認められていません。";
  static constexpr const char* kDuplicate = "同じ内容が他のテーブルにセットされています。\n重複は認められません。";
  static constexpr const char* kUnsafeName = "この名前はファイル名またはフォルダ名に使えません。\n別の名前を入力してください。";
  static constexpr const char* kOtherFolder = "異なるフォルダに移動することはできません。";
  static constexpr const char* kCheckErrors = "以下のテーブルにエラーがあります。\n";
  static constexpr const char* kCheckPassed = "エラーはありませんでした。";
  static constexpr const char* kNoRow = "カレントの行が特定できません。";
  static constexpr const char* kNoTable = "カレントのテーブルが特定できません。";
  static constexpr const char* kNoList = "予期せぬエラーが発生しました（テーブルリスト消失）";
  static constexpr const char* kNoTargets = "対象となるテーブルが存在しませんでした。";

  explicit CZ_TblListView(const Context& context);

  CZDspTblListDoc* GetDoc() const;
  CZVRKTableList* GetTableList() const;

  bool QueryCommand(int id, CommandState& state) override;
  void RunCommand(int id) override;
  void OnLineIns();
  // The table a new-row line makes: sorted after the last one and shown in
  // that row at once.
  void AddTableForRow(int32_t row);
  // A table with its node numbered k (the tables numbered k or more move
  // one down), sorted into its place and marked changed; null when none
  // could be made. afterAll: k is known to be above every number (none
  // moves).
  CZVRKTable* NewTableNumbered(int k, bool afterAll);
  void OnLineDel();
  void OnSubOpen();
  void OnDataChkAll();
  void OnSqlOut();
  void OnDbCommand(int id);
  void MoveRows(int direction);

  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;

  // Another table of the list has the text as its physical name (col 1)
  // or name (col 2); an empty physical name is never a duplicate.
  int IsNameUsedByOther(int row, int col, const std::string& text);
  // The definition file is named after the physical name, else the name.
  static void UpdateFileName(CZVRKTable* table);

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  void HighlightHit() override;
  std::vector<ScreenMenuItem> ContextMenuItems() const override;
  bool ContextItemEnabled(int id) override;

 private:
  void SetRowAlignments(int row);
  // mode 1 model to grid, 2 grid to model.
  void SyncCell(int mode, int row, int col, const std::string& text);
  CZVRKTable* TableOfRow(int row);
  bool RowHasNo(int row);
  void MarkModified();
  // Stores an edit (the trailing row adds a table first).
  void WriteBack(int row, int col, const std::string& text);
};

}  // namespace editors
