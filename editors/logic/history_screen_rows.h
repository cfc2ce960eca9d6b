// The change-history screen's layouts and rows. Each display mode of the
// automatic history has its own columns, each showing one history column
// code; a record fills one grid row, or two in the two-line mode when it
// is two-sided. Texts that equal the row above are left empty, so that a
// run of records of one date, version or table reads as a block. A block
// never runs across versions: the first row of a version shows its date,
// version and table whatever the previous version's last row showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CZVRKHistoryData;
class CZVRKHistoryList;

namespace editors {

struct HistoryColumnSpec {
  int code;           // history column code
  const char* title;  // header text
  int width;          // pixels
};

// The columns of a display mode: 2 two lines (11), 1 one line (10), any
// other the normal layout (6).
const std::vector<HistoryColumnSpec>& HistoryLayout(int mode);
// The code of a grid column in the mode, -1 outside the layout.
int HistoryColumnCode(int mode, int column);
// The grid column showing the code in the mode, -1 when none does.
int HistoryGridColumn(int mode, int code);
// The cell alignments of one record row, by grid column.
std::vector<int32_t> HistoryRowAlignments(int mode);

inline constexpr uint32_t kAdoptedBack = 0xE1E1E1;
inline constexpr const char* kHistoryExcelFailed = "Excel出力に失敗しました。";
inline constexpr const char* kHistoryExcelName = "履歴一覧_";

// One grid row of a record.
struct HistoryGridRow {
  CZVRKHistoryData* record = nullptr;
  std::vector<std::string> texts;  // by grid column; column 0 the row number
  uint32_t back = 0xFFFFFF;        // every column but 0
};

// The rows of the list in the mode, the two-line mode showing side `upper`
// (1 before, 2 after) first and `lower` second. Sets each record's text
// mode and side as it reads its texts.
std::vector<HistoryGridRow> BuildHistoryRows(const CZVRKHistoryList& list, int mode, int upper, int lower);

// Whether an item of the history screen's context menu is enabled: the
// version change only while the version is fixed, history creation and
// adoption only while it is not, the line commands never.
bool HistoryMenuCommandEnabled(int command, bool versionFixed);

// Adopts the records into the edited history: each is marked adopted and
// copied once, in the order given, however often it appears; the copies
// get their display rows. Returns the number of copies.
int AdoptRecords(const std::vector<CZVRKHistoryData*>& ticked, CZVRKHistoryList& edited);

}  // namespace editors
