// The test-data screens' decisions over the model: the data-set list
// (names, numbering, moves), the data tables of a set (which table each
// one holds, the drop-down of free tables, the question before rows are
// thrown away) and the records of one data table (columns from the live
// snapshots, row colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/folder_transaction.h"

class CZDataItemList;
class CZDataList;
class CZDataTable;
class CZDataTableList;
class CZVRKNode;
class CZVRKNodeArray;
class CZVRKTableList;

namespace editors {

inline constexpr const char* kEmptySetName = "空の名称は認められません。";
inline constexpr const char* kSetNameUsed = "重複している名称があります。";
inline constexpr const char* kUnsafeSetName =
    "この名前はファイル名またはフォルダ名に使えません。\n別の名前を入力してください。";
inline constexpr const char* kNoSetInRow = "対象データの取得に失敗しました。行を選択して再度実行してください。";
inline constexpr const char* kUnknownTable = "存在しないテーブルは認められません。";
inline constexpr const char* kTableUsedTwice = "テーブルの重複は認められません。";
inline constexpr const char* kRowsWillGo = "テーブル名が変わるため、既存のデータが破棄されます、よろしいですか？";
// A pasted table name refused at that question.
inline constexpr const char* kRowsKept = "既存のデータを残すため、テーブル名を変えませんでした。";
inline constexpr const char* kNoCurrentRow = "カレントの行が特定できません。";
inline constexpr const char* kNoCurrentDataTable = "カレントのデータテーブルが特定できません。";
inline constexpr const char* kNoCurrentTable = "カレントのテーブルが特定できません。";
inline constexpr const char* kSetLost = "予期せぬエラーが発生しました（テーブルリスト消失）";
inline constexpr const char* kNoDataTable = "データの確認に失敗しました。再度画面を起動してください。";
inline constexpr const char* kTableNotFixed = "テーブルが確定できませんでした。";
inline constexpr const char* kNothingToInsert = "投入すべきデータがありません。";

// ---- data sets

// The name typed for a data set (the set of the row, null on the trailing
// row), trimmed: empty, another set's name and a name that cannot name the
// set's folder are refused. The message, or empty when accepted. With the
// project's nodes given, another set's name is found in their index of
// names (a pasted list of sets asks once a line).
std::string ValidateSetName(const CZDataList& data, const CZDataTableList* rowSet, const std::string& text,
                            const CZVRKNodeArray* nodes = nullptr);

// Exchanges the places of the sets numbered m and m - step (step 1 moves
// up, -1 down), their folder nodes' orders too; false when either is
// missing.
bool SwapSets(CZDataList& data, const CZVRKNodeArray& nodes, int m, int step);

// ---- data tables of a set

// The physical names of all table definitions in list order, joined by "|".
std::string TableNameList(const CZVRKTableList& tables);
// The tables a row of the set may choose: its own and every table no other
// data table of the set uses, in table-list order, joined by "|".
std::string FreeTableNameList(const CZDataTableList& set, const CZVRKTableList& tables, int rowNumber);

// What the validation of a typed table name decided.
struct TableChoice {
  enum Outcome { kAccept, kRefuse, kAsk } outcome = kAccept;
  std::string message;  // the refusal or the question
};
// The trimmed name typed into column 1 of the data-table row (null on the
// trailing row): empty accepted; unknown or used by another data table of
// the set refused; rebinding a data table that holds rows asks first.
TableChoice ValidateTableChoice(const CZDataTableList& set, const CZVRKTableList& tables, const CZDataTable* rowTable,
                                const std::string& text, const std::string& projectFolder,
                                const files::ReadHoldSource& hold = {});

// Whether the data table holds rows: with its rows loaded, whether there
// is one; else whether its data file holds one, read under the project
// folder's hold that hold gives (one not had counts as holding some).
bool DataTableHasRows(const CZDataTable& table, const std::string& projectFolder, const std::string& setName,
                      const files::ReadHoldSource& hold = {});

// Binds the data table to the table of that physical name (an empty name
// unbinds it). When the table changes, its rows go first, as the
// question said; the same table again keeps rows and snapshots. Relabels
// the node.
void BindDataTable(CZDataTable& table, const CZVRKTableList& tables, const std::string& name);

// Exchanges the places of the data tables numbered m and m - step of the
// set, their nodes' orders too; false when either is missing.
bool SwapDataTables(CZDataTableList& set, int m, int step);

// ---- records of a data table

// One grid column of the records screen.
struct RecordColumn {
  int gridColumn = 0;    // the column's order number in the table definition
  int snapshot = 0;      // the snapshot's index, the cell's position in a row
  std::string header;    // the physical name
};
// The grid's column count (live snapshots + 1) and the columns placed in
// it: every live snapshot whose order number lies in 1..count-1. A data
// table without a definition read whole shows every live snapshot as the
// data file stored it (stored name, stored order).
int RecordColumnCount(const CZDataTable& table);
std::vector<RecordColumn> RecordColumns(const CZDataTable& table);

// The back colour of a row by its insert status (white without a row).
uint32_t RecordRowColour(int status);
inline constexpr uint32_t kWhite = 0xFFFFFF;

// "<set label>.<table node label>", the records screen's title.
std::string RecordsTitle(const CZVRKNode* setFolder, const CZDataTable& table);

// A new row numbered p (after the last when p is outside 1..n); the rows
// numbered p or more move one down.
CZDataItemList* InsertRecordRow(CZDataTable& table, int p);
// A new empty data row after the last one (numbered after every other);
// the rows keep their order, so nothing is sorted.
CZDataItemList* AppendRecordRow(CZDataTable& table);
// The same numbered k, which no row has (the one AppendRecordRow gives, or
// one after it for the next appended line).
CZDataItemList* AppendRecordRow(CZDataTable& table, int k);
// The number AppendRecordRow gives.
int RecordNumberAfterAll(const CZDataTable& table);
// Removes the rows, then renumbers the rest 1..n.
void RemoveRecordRows(CZDataTable& table, const std::vector<CZDataItemList*>& rows);

}  // namespace editors
