// The line operations of the code-table screen and the code-table list
// screen. Rows 1..n of both grids show the entries (code tables) in list
// order, so a row's number is its entry's number after every renumbering.
#pragma once

#include <string>
#include <vector>

class CZCode_Arry;
class CZCode_List;
class CZCodeItem;
class CZVRKNodeArray;

namespace editors {

inline constexpr const char* kEmptyCodeTableName = "名称に空白は認められません。";
inline constexpr const char* kCodeTableNameUsed = "既に同じ名称が存在します。";
inline constexpr const char* kMoveAcrossFolders = "異なるフォルダに移動することはできません。";
inline constexpr const char* kMissingRowObject = "内部エラー\nメモリに障害が発生しました";

// Cell texts of one row: column 0 the row number, 1 code, 2 detail; all
// empty without an entry.
std::string CodeItemCellText(int row, int column, const CZCodeItem* item);
// Column 1 the code, 2 the detail, as given (not trimmed); others nothing.
void ApplyCodeItemCell(int column, const std::string& text, CZCodeItem* item);

// A new empty entry numbered k (n + 1 when k is outside 1..n); the entries
// numbered k or more move one down. Returns the new entry.
CZCodeItem* InsertCodeItem(CZCode_Arry& arry, int k);
// A new empty entry after the last one, numbered k, which no entry has
// (CodeNumberAfterAll, or one after it for the next appended line); the
// entries keep their order, so nothing is sorted.
CZCodeItem* AppendCodeItem(CZCode_Arry& arry, int k);
// The number after every entry's.
int CodeNumberAfterAll(const CZCode_Arry& arry);
// Removes the entries, then renumbers 1..n.
void RemoveCodeItems(CZCode_Arry& arry, const std::vector<CZCodeItem*>& items);
// Moves the entries of rows a..b one place (direction -1 up, +1 down) past
// their neighbour; false when there is no neighbour on that side.
bool MoveCodeItems(CZCode_Arry& arry, int a, int b, int direction);

// Cell texts of the list: column 0 the row number, 1 name, 2 summary.
std::string CodeTableCellText(int row, int column, const CZCode_Arry* arry);

// The name typed into column 1 of the code-table list: an empty text is
// refused, the cell's present text accepted, another code table's name
// refused. The message, or empty when accepted.
std::string ValidateCodeTableName(const CZCode_List& list, const std::string& present, const std::string& text);

// Gives the new code table number k (n when k is outside 1..n, with the
// code table counted), after moving the others numbered k or more one down;
// then sorts the list. sortedBefore: the code tables before the new one (the
// last) are known to be as the last sort left them, so that one placed last
// moves none of them and the sort looks at it alone.
void PlaceNewCodeTable(CZCode_List& list, CZCode_Arry* created, int k, bool sortedBefore = false);

// Moves the code table of row `first` one place (direction -1 up, +1 down)
// by exchanging its node's order with the neighbouring row's. `selected`
// are the code tables of the selected rows: each must lie in the
// neighbour's folder, else *refusal gets the message. False when nothing
// moved. The caller re-sorts the tree and numbers the code tables.
bool SwapCodeTableOrder(const CZCode_List& list, int first, int direction,
                        const std::vector<CZCode_Arry*>& selected, std::string* refusal);

// Whether a line command of the two code screens is enabled at current row
// r of a grid of `rows` rows; `count` is the number of entries (tables).
// Commands other than the four line commands and Excel output: enabled.
bool CodeLineCommandEnabled(int command, int r, int rows, bool versionFixed, int count);

}  // namespace editors
