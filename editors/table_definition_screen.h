// The table definition screen: one row per column of the table (order
// number, always-shown flag, physical name, name, type, size, Not Null,
// primary key, one check box per index, remarks) with the trailing row
// for a new column. Every accepted edit goes straight into the column
// record; names, types and sizes go through the project's attribute
// dictionaries, after which the name and size cells offer what other
// tables use with the same name. The screen's commands: lines, indexes,
// check, SQL and Excel output, find, item search, rename, the database
// operations on the table, copy and paste.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "editors/grid_screen.h"
#include "model/table_definitions.h"

class CZDspTblAttrDoc;
class CZResultTableList;
class CZSearchCond;
class CZTableAttr;
class CZVRKTable;
class CZVRKTableList;

namespace editors {

// What the item search needs to run (the dialog is the window's).
struct ItemSearchRequest {
  CZSearchCond* condition = nullptr;
  CZVRKTableList* tables = nullptr;
  CZVRKTable* table = nullptr;
  int versionFixed = 0;
};

class CZ_TblAttrView : public CZGridScreen {
 public:
  static constexpr uint32_t kErrorColor = 0x8080FF;
  static constexpr uint32_t kSharedColor = 0xFF0000;
  static constexpr int kFixedCols = 9;
  static constexpr const char* kTypeList =
      "VARCHAR;VARCHAR;VARCHAR|VARCHAR2;VARCHAR2;VARCHAR2|NUMBER;NUMBER;NUMBER|DATE;DATE;DATE|LONG;LONG;LONG|"
      "TIMESTAMP;TIMESTAMP;TIMESTAMP|CHAR;CHAR;CHAR|NCHAR;NCHAR;NCHAR|NVARCHAR2;NVARCHAR2;NVARCHAR2|RAW;RAW;RAW|"
      "LONG RAW;LONG RAW;LONG RAW|BLOB;BLOB;BLOB|BINARY_FLOAT;BINARY_FLOAT;BINARY_FLOAT|"
      "BINARY_DOUBLE;BINARY_DOUBLE;BINARY_DOUBLE|BFILE;BFILE;BFILE|CLOB;CLOB;CLOB|NCLOB;NCLOB;NCLOB|"
      "XMLType;XMLType;XMLType";
  static constexpr const char* kDuplicateName = "同一テーブル内で同じ物理名、名称は入力できません。";
  static constexpr const char* kIndexDeleteQuestion = "カレントのインデックスを削除しますよろしいですか？";
  static constexpr const char* kCheckPassed = "エラーはありませんでした";
  static constexpr const char* kCheckFailed = "エラーの項目があります。再入力してください。";
  static constexpr const char* kSqlCheckFailed = "エラーの項目があります。SQL出力できません。";
  static constexpr const char* kSqlSaving = "データの編集がありましたので、テーブルの保存を行います";
  static constexpr const char* kOtherNameEmpty = "%sが空白のため、%sの検索ができません。";
  static constexpr const char* kNoTable = "テーブルが確定できませんでした。";
  static constexpr const char* kUnreadDefinition =
      "このテーブルの定義ファイルを全部は読み込めなかったため、読み込めた部分だけを表示しています。"
      "ファイルを元のまま残すため、このテーブルは変更できません。\n";

  explicit CZ_TblAttrView(const Context& context);

  CZVRKTable* GetTable() const;
  CZDspTblAttrDoc* GetDoc() const;

  // Commands.
  bool QueryCommand(int id, CommandState& state) override;
  void RunCommand(int id) override;
  void OnLineIns();
  // The column a new-row line makes: numbered after the last one and shown
  // in that row at once.
  CZTableAttr* AddColumnForRow(int32_t row);
  // A column numbered k (the columns numbered k or more move one down),
  // not yet sorted into its place; null when none could be made.
  static CZTableAttr* NewColumnNumbered(CZVRKTable& table, int k);
  void OnLineDel();
  void OnLineUpp() { MoveLines(+1); }
  void OnLineDwn() { MoveLines(-1); }
  void OnIndxIns();
  void OnIndxDel();
  void OnDataChk();
  void OnSqlOut();
  void OnLinkSet();
  void OnPopNodeRename();
  void OnDbCommand(int id);
  int CanSearchItems();

  // Grid events.
  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void OnGridEndEdit(int32_t row, int32_t col, const std::string& text) override;
  void OnGridAfterEdit(int32_t row, int32_t col) override;
  void OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;
  // A paste into a table whose definition was not read whole changes
  // nothing and says why, once a paste (not as a paste that did not fit).
  void OnGridPasteCell(const std::string& text, int32_t* cancel) override;
  void OnGridPasteExtend(int32_t row, int32_t count) override;
  void OnGridPasteError(int32_t error) override;
  static constexpr const char* kUnreadNoPaste =
      "このテーブルの定義ファイルを全部は読み込めなかったため、ファイルを元のまま残すよう、"
      "このテーブルには貼り付けできません。\n";

  // The grid column of a search field code (0-5 as they are, 8 the last
  // column), or -1.
  int MapSearchField(int field);
  // "|" and the distinct non-empty values of the field code that the
  // results collected, joined by "|"; empty when there is none.
  static std::string BuildCandidateList(int field, int dbKind, const CZResultTableList& results);
  // Another column of the table than the record has the trimmed text as
  // its physical name (col 2) or name (col 3).
  static int IsDuplicateName(const CZVRKTable& table, const CZTableAttr* attr, int col, const std::string& text);

  // The item search's dialog, run by the window (tests set their own).
  std::function<void(ItemSearchRequest&)> runItemSearch;

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  void HighlightHit() override;
  std::vector<ScreenMenuItem> ContextMenuItems() const override;
  bool ContextItemEnabled(int id) override;
  // The name edits of a paste or a Delete key over many cells look their
  // names up (and count the users of the entries) in an edit index of the
  // project's columns, built once, not in a search of every column for
  // each cell.
  void MultiCellEditStarted() override;
  void MultiCellEditEnded() override;

 private:
  int IndexCount() const;
  int RemarksCol() const { return 8 + IndexCount(); }
  void SetupHeader();
  void FillRow(int row, int col, CZTableAttr* attr);
  void SetRowAlignments(int row);
  // The record named by the row's "No" cell (null for an empty or unknown
  // number).
  CZTableAttr* RecordOfRow(int row);
  int WriteCell(int row, int col, CZTableAttr* attr, const std::string& text);
  int WriteDictCell(int row, int col, const std::string& text, CZTableAttr* attr);
  void ToggleIndexColumn(int row, int col, const std::string& text);
  void MoveLines(int direction);
  void SetModified();
  std::string ProjectFolder() const;
  // Nothing of the table may change: the version is fixed, or its
  // definition file was read only in part (and is kept as it is).
  bool EditsLocked() const;

  // The table is read only in part: a paste there says so (true).
  bool RefuseUnreadPaste();

  std::unique_ptr<CZVRKTableList::AttrEditBatch> editBatch_;
  // For the length of a multi-cell edit, the table's columns by number
  // (the first of each number, as FindAttrByNo finds it; made on first
  // use): a column list pasted at the new-row line then costs each line
  // the same, not a pass over the columns pasted before it (the new lines'
  // numbers come from NewLineNumber). Nothing but the edit's own new lines
  // adds, removes or renumbers columns meanwhile.
  std::unordered_map<int, CZTableAttr*> columnsByNo_;
  bool columnsByNoMade_ = false;
  bool unreadTold_ = false;
  // A paste past the last row was refused and told: the grid's "does not
  // fit" that follows it is not told again.
  bool unreadPasteTold_ = false;
};

}  // namespace editors
