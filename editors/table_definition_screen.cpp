/*
 * Shows one table definition as a grid, one row for each of its columns and an empty trailing row
 * that makes a new one, and carries edits and commands back to the model. A typed cell passes
 * OnGridValidateEdit, then OnGridEndEdit, which writes it through WriteCell and refills the grid
 * or only sends a hint. Rows find their record by the number shown in the first cell, so commands
 * that renumber sort the model and call FillGrid. During a multi-cell edit, editBatch_ and
 * columnsByNo_ serve the lookups until MultiCellEditEnded drops them.
 */
#include "editors/table_definition_screen.h"

#include <algorithm>
#include <cstdlib>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "editors/logic/line_numbers.h"
#include "history/database/data_list_db_ctrl.h"
#include "model/file_utilities.h"
#include "model/search_condition.h"
#include "model/search_results.h"
#include "model/table_definitions.h"
#include "model/table_search.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace editors {

namespace {
// Grid columns of the fixed part.
enum : int {
  // Index k stands in grid column k + 7 and the remarks come after the last index, in column 8 +
  // n. With two indexes these are columns 8 and 9, and the remarks are in 10. The sums with 7 and
  // 8 in the methods below rest on this layout.
  kGcNo = 0, kGcShown = 1, kGcPhysical = 2, kGcLogical = 3, kGcType = 4, kGcSize = 5, kGcNotNull = 6,
  kGcKey = 7, kGcFirstIndex = 8,
};

// The remarks column's least width, wherever the indexes put it.
constexpr int kRemarksPixels = 100;

// Character k of the check flags ("0" when the text is shorter).
bool FlagSet(const std::string& flags, int k) { return k >= 0 && static_cast<size_t>(k) < flags.size() && flags[k] == '1'; }

// Gives -1 for an empty text and for one with anything after the digits: "12" gives 12, "12a"
// gives -1. The trailing row shows no number, so callers recognise it by the negative result.
int ParseNo(const std::string& text) {
  const std::string t = cp932::Trim(text);
  if (t.empty()) return -1;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  return end && *end == '\0' ? static_cast<int>(v) : -1;
}
}  // namespace

CZ_TblAttrView::CZ_TblAttrView(const Context& context)
    : CZGridScreen(context, kSharedGridOut | kSharedAllOut | kSharedSearch) {}

// Null without a document and for a document of another type, so callers test the result before
// using it.
CZDspTblAttrDoc* CZ_TblAttrView::GetDoc() const { return dynamic_cast<CZDspTblAttrDoc*>(document_); }

CZVRKTable* CZ_TblAttrView::GetTable() const {
  CZDspTblAttrDoc* doc = GetDoc();
  return doc ? doc->GetTable() : nullptr;
}

int CZ_TblAttrView::IndexCount() const {
  CZVRKTable* table = GetTable();
  return table ? table->GetIdxCount() : 0;
}

std::string CZ_TblAttrView::ProjectFolder() const { return services_ ? services_->GetProjectFolder() : std::string(); }

// Both the command states and the context menu ask this, so the two lock the same way. A
// definition not read whole is locked even when its version is not fixed.
bool CZ_TblAttrView::EditsLocked() const {
  const CZVRKTable* table = GetTable();
  return IsVersionFixed() == 1 || (table && table->IsReadIncomplete());
}

std::vector<int32_t> CZ_TblAttrView::BoundEvents() const {
  // OnPasteCell: a paste's cells refill and hint once, after the paste (as
  // the cells of one Delete key do).
  // OnPasteExtend: a column list pasted at the new-row line makes its columns.
  return {kGridValidateEdit, kGridEndEdit, kGridDeleteKey, kGridAfterEdit, kGridRButtonDown, kGridPasteCell,
          kGridPasteExtend};
}

// ------------------------------------------------------------- set-up

void CZ_TblAttrView::SetupGrid() {
  SetupCommon(kFixedCols, 2);
  grid_.SetMultiSelect(1);
  grid_.SetDefaultColPixels(kRemarksPixels);
  grid_.SetEditable(kEditableAll);
  grid_.SetExtendPaste(3);
  // The widths are the columns' least: a column is as wide as its widest
  // text beyond them, as on the list screens, so that a size such as
  // "10 CHAR" or a title such as "Not Null" is read whole.
  grid_.SetAutoResize(1);
  // Covers the eight columns before the remarks. The remarks column moves with the number of
  // indexes and gets its least width in SetupHeader.
  const int widths[] = {25, 25, 150, 150, 92, 50, 30, 30};
  for (int c = 0; c < 8; ++c) grid_.SetMinColPixels(c, widths[c]);
  SetTitles({"No", "常表示", "物理名", "名称", "型", "サイズ", "Not Null", "キー", "備考"});
  grid_.SetColComboBox(kGcType, kTypeList);
  for (int c : {kGcNotNull, kGcKey, kGcShown}) grid_.SetColCheckBox(c, 0);
  for (int c = 0; c < kFixedCols; ++c) grid_.SetCellText(1, c, "");
  SetRowAlignments(1);
  grid_.SetColAlignment(kGcNo, 7);
}

void CZ_TblAttrView::SetupHeader() {
  // Runs at each fill, because adding or removing an index moves the columns: what was the remarks
  // column may now hold an index, or the other way round. Titles, types and widths from column 8
  // on are therefore all set again.
  const int n = IndexCount();
  const char* titles[] = {"No", "常表示", "物理名", "名称", "型", "サイズ", "Not Null", "キー"};
  for (int c = 0; c < 8; ++c) grid_.SetCellText(0, c, titles[c]);
  grid_.SetCellText(0, 8 + n, "備考");
  const int32_t cols = grid_.GetCols();
  for (int32_t c = 0; c < cols; ++c) grid_.SetCellAlignment(0, c, 1);
  for (int c : {kGcNotNull, kGcKey, kGcShown}) {
    grid_.SetColCheckBox(c, 0);
    // The column setting reaches the title cell too, so that cell is set back to plain text.
    grid_.SetCellType(0, c, 0);
  }
  // This position may have held an index while there were more of them, so the check boxes of that
  // time are taken off the column.
  grid_.SetColEditable(8 + n, -1);
  grid_.SetColType(8 + n, 0);
  grid_.SetMinColPixels(8 + n, kRemarksPixels);
  for (int j = 0; j < n; ++j) {
    const int c = kGcFirstIndex + j;
    grid_.SetCellText(0, c, std::to_string(j + 1));
    grid_.SetMinColPixels(c, 30);
    grid_.SetCellAlignment(0, c, 4);
    grid_.SetColCheckBox(c, 0);
    grid_.SetCellType(0, c, 0);
  }
}

// Needs the grid's final column count, since the remarks cell lies after the last index; FillGrid
// calls it once the columns are set.
void CZ_TblAttrView::SetRowAlignments(int row) {
  grid_.SetCellAlignment(row, kGcNo, 7);
  grid_.SetCellAlignment(row, kGcSize, 7);
  for (int c : {kGcPhysical, kGcLogical, kGcType}) grid_.SetCellAlignment(row, c, 1);
  grid_.SetCellAlignment(row, RemarksCol(), 1);
}

// --------------------------------------------------------------- paste

bool CZ_TblAttrView::RefuseUnreadPaste() {
  // Tells the user and returns true when the definition was not read whole. Without a table it
  // returns false, and the base class handles the paste. Each call that refuses shows the message
  // again, so callers have to see that one paste asks only once.
  const CZVRKTable* table = GetTable();
  if (!table || !table->IsReadIncomplete()) return false;
  const std::string file = files::Join(files::Join(ProjectFolder(), kWorkFolder), table->GetFileName());
  Prompts().Message(kUnreadNoPaste + file, PromptButtons::kOk);
  return true;
}

void CZ_TblAttrView::OnGridPasteExtend(int32_t row, int32_t count) {
  // No rows are made; the grid then finds the block too long and says so
  // next, which this refusal stands for.
  if (RefuseUnreadPaste()) {
    // Taken back by the OnGridPasteError call that follows, so that one paste gives one message.
    unreadPasteTold_ = true;
    return;
  }
  CZGridScreen::OnGridPasteExtend(row, count);
}

void CZ_TblAttrView::OnGridPasteCell(const std::string& text, int32_t* cancel) {
  if (RefuseUnreadPaste()) {
    // The refusal goes back through cancel, and the base class does not see the paste at all.
    if (cancel) *cancel = 1;
    return;
  }
  CZGridScreen::OnGridPasteCell(text, cancel);
}

void CZ_TblAttrView::OnGridPasteError(int32_t error) {
  if (unreadPasteTold_) {
    // Cleared on first use, so that the error of a later paste is told again.
    unreadPasteTold_ = false;
    return;
  }
  // For an unread definition this message takes the place of the base class's error text.
  if (RefuseUnreadPaste()) return;
  CZGridScreen::OnGridPasteError(error);
}

// --------------------------------------------------------------- refill

void CZ_TblAttrView::FillGrid() {
  // Sets the editability by version first; the lock for an unread definition further down must
  // come after it, and after EnsureDetails, which may be what finds the file unreadable.
  ApplyVersionEditability();
  CZVRKTable* table = GetTable();
  // The row objects belong to the rows about to be replaced; each row registers its column anew
  // below.
  ClearRowObjects();
  // The rows are numbered afresh: an edit under way looks them up again.
  columnsByNo_.clear();
  columnsByNoMade_ = false;
  if (!table) return;
  // A table read from the summary list shows its columns once they are in.
  table->EnsureDetails(ProjectFolder());
  if (table->IsReadIncomplete()) grid_.SetEditable(0);
  const int n = table->GetIdxCount();
  const int m = table->GetAttrSize();
  if (grid_.GetCols() != n + kFixedCols) grid_.SetCols(n + kFixedCols);
  // One title row, m columns and the trailing row: five columns give seven rows, the trailing one
  // being row 6.
  grid_.SetRows(m + 2);
  SetupHeader();
  const int32_t cols = n + kFixedCols;
  for (int i = 0; i < m; ++i) {
    CZTableAttr* attr = table->GetAttrAt(i);
    // Ties the row to its column object, which HighlightHit relies on when it looks for the row of
    // a hit.
    grid_.SetRowLongData(i + 1, AddRowObject(attr));
    for (int32_t c = 0; c < cols; ++c) FillRow(i + 1, c, attr);
    SetRowAlignments(i + 1);
  }
  // The trailing row may have shown a column before a deletion, so its texts, colours and ticks
  // are all cleared.
  const int last = m + 1;
  for (int32_t c = 0; c < cols; ++c) {
    grid_.SetCellText(last, c, "");
    if (c == 0) continue;
    grid_.SetCellBackColor(last, c, kWhite);
    if (c == kGcShown || c == kGcNotNull || c == kGcKey || (c >= kGcFirstIndex && c < kGcFirstIndex + n))
      grid_.SetCellCheckBox(last, c, 0);
  }
  // Zero marks a row without a column behind it.
  grid_.SetRowLongData(last, 0);
  SetRowAlignments(last);
  if (table->IsReadIncomplete() && !unreadTold_) {
    // What was read is on the screen; why the rest is missing is said
    // once, over it.
    unreadTold_ = true;
    const std::string file = files::Join(files::Join(ProjectFolder(), kWorkFolder), table->GetFileName());
    // unreadTold_ is set before the message opens, so a refill while it is showing does not open a
    // second one.
    Message(kUnreadDefinition + file + (table->GetReadError().empty() ? "" : "\n" + table->GetReadError()));
  }
}

// Draws one cell from the model: its text or tick, the error colour and the colour of shared
// entries. Nothing is drawn without a column or a table.
void CZ_TblAttrView::FillRow(int row, int col, CZTableAttr* attr) {
  CZVRKTable* table = GetTable();
  if (!attr || !table) return;
  const std::string& flags = attr->GetCheckFlags();
  // The flag's position is the field's code and equals the grid column for 2 to 7; the remarks use
  // 8 wherever they stand. Flags "001" colour the physical name alone, since positions beyond the
  // text count as not set.
  auto errorColor = [&](int k) { grid_.SetCellBackColor(row, col, FlagSet(flags, k) ? kErrorColor : kWhite); };
  auto shared = [&](int s) { grid_.SetCellForeColor(row, col, s == 1 ? kSharedColor : 0); };
  // Type, size and Not Null come from one shared type entry, so the three cells take the shared
  // colour together.
  const int typeShared = attr->GetAttrType() ? attr->GetAttrType()->GetShared() : 0;
  const int n = table->GetIdxCount();
  // Tested before the switch and the index range because its column varies: without indexes the
  // remarks are in column 8, the place where the first index would be.
  if (col == 8 + n) {
    grid_.SetCellText(row, col, attr->GetRemarks());
    errorColor(8);
    return;
  }
  switch (col) {
    case kGcNo: grid_.SetCellText(row, col, std::to_string(attr->GetNo())); return;
    case kGcShown: grid_.SetCellCheckBox(row, col, attr->GetAlwaysShown() == 1 ? 1 : 0); return;
    case kGcPhysical:
      grid_.SetCellText(row, col, attr->GetPhysicalName());
      errorColor(2);
      shared(attr->GetAttrBasic() ? attr->GetAttrBasic()->GetShared() : 0);
      return;
    case kGcLogical:
      grid_.SetCellText(row, col, attr->GetLogicalName());
      errorColor(3);
      shared(attr->GetAttrTitle() ? attr->GetAttrTitle()->GetShared() : 0);
      return;
    case kGcType:
      grid_.SetCellText(row, col, attr->GetTypeName(services_ ? services_->GetDatabaseKind() : 1));
      errorColor(4);
      shared(typeShared);
      return;
    case kGcSize:
      grid_.SetCellText(row, col, attr->GetSize());
      errorColor(5);
      shared(typeShared);
      return;
    case kGcNotNull:
      grid_.SetCellCheckBox(row, col, attr->GetNotNull() == 1 ? 1 : 0);
      errorColor(6);
      shared(typeShared);
      return;
    case kGcKey:
      grid_.SetCellCheckBox(row, col, attr->GetPrimaryKey() == 1 ? 1 : 0);
      errorColor(7);
      return;
    default: break;
  }
  // The cell is cleared first and ticked only if the index holds this column's number, so a tick
  // from an earlier fill cannot stay. Column 9 asks for index 2. An index marked as a duplicate
  // colours its cells in every row.
  if (col >= kGcFirstIndex && col < kGcFirstIndex + n) {
    grid_.SetCellText(row, col, "");
    grid_.SetCellCheckBox(row, col, 0);
    CZIdxTable* idx = table->GetIdxTableList().FindByNo(col - 7);
    if (idx && idx->HasKeyNo(attr->GetNo())) grid_.SetCellCheckBox(row, col, 1);
    grid_.SetCellBackColor(row, col, idx && idx->GetDuplicate() == 1 ? kErrorColor : kWhite);
  }
}

// Goes by the number shown in the row, not by the row's position. The trailing row has none and
// gives null, as does a number that no column has.
CZTableAttr* CZ_TblAttrView::RecordOfRow(int row) {
  CZVRKTable* table = GetTable();
  if (!table) return nullptr;
  const int no = ParseNo(grid_.GetCellText(row, kGcNo));
  if (no < 0) return nullptr;
  // Outside a multi-cell edit the table is searched directly, so nothing has to be kept up to
  // date.
  if (!editBatch_) return table->FindAttrByNo(no);
  // Built at the first lookup of a batch, so that a large paste does not search the table for each
  // cell. It holds only while the numbers stand: FillGrid and MultiCellEditEnded drop it, and
  // AddColumnForRow adds its new column. Where a number is repeated, emplace keeps the first
  // column.
  if (!columnsByNoMade_) {
    columnsByNoMade_ = true;
    for (int i = 0; i < table->GetAttrSize(); ++i) {
      CZTableAttr* attr = table->GetAttrAt(i);
      columnsByNo_.emplace(attr->GetNo(), attr);
    }
  }
  auto it = columnsByNo_.find(no);
  return it == columnsByNo_.end() ? nullptr : it->second;
}

int CZ_TblAttrView::MapSearchField(int field) {
  // Fields 0 to 5 have the same number as their grid column. Field 8, the remarks, is always the
  // last column; for other fields -1 makes HighlightHit do nothing.
  if (field >= 0 && field <= 5) return field;
  if (field == 8) return grid_.GetCols() - 1;
  return -1;
}

void CZ_TblAttrView::HighlightHit() {
  CZVRKTable* table = GetTable();
  if (!table || table->GetSearchField() < 0) return;
  CZTableAttr* attr = table->GetAttrAt(table->GetSearchIndex());
  const int col = MapSearchField(table->GetSearchField());
  // Finds the row through the objects registered by FillGrid, so the grid must be filled before a
  // hit can be shown. A column that has no row leaves the grid untouched.
  const int32_t row = RowOfObject(attr);
  if (!attr || col < 0 || row < 0) return;
  grid_.SetCellBackColor(row, col, kHitColor);
  grid_.Jump(row, col, 1);
  grid_.SelectCell(row, col);
}

// ---------------------------------------------------------------- edits

int CZ_TblAttrView::IsDuplicateName(const CZVRKTable& table, const CZTableAttr* attr, int col, const std::string& text) {
  // The grid's name columns carry the model's field codes.
  return tablesearch::IsDuplicateColumnName(table, attr, col, text);
}

// Runs before OnGridEndEdit and writes nothing to the model. It refuses an empty entry typed on
// the trailing row and a name the table already has.
void CZ_TblAttrView::OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) {
  const bool trailing = IsNewRowLine(row);
  if (text.empty() && trailing) {
    // Refused when typed; a pasted one makes nothing.
    if (!InPaste()) *cancel = 1;
    return;
  }
  CZVRKTable* table = GetTable();
  if (!table) return;
  CZTableAttr* attr = trailing ? nullptr : RecordOfRow(row);
  // An unknown number is accepted as it is; the trailing row (no record)
  // keeps the rule too, so a new column cannot repeat a name.
  if (!trailing && !attr) return;
  // Inside a multi-cell edit the edit batch's index answers for the
  // table's names.
  CZVRKTableList* tables = services_ ? services_->GetProjectTableList() : nullptr;
  // The project's list is asked when there is one; without it the table is searched on its own.
  if (tables ? tables->IsDuplicateColumnName(*table, attr, col, text) : IsDuplicateName(*table, attr, col, text)) {
    RefuseCell(row, col, kDuplicateName, cancel);
  }
}

void CZ_TblAttrView::OnGridEndEdit(int32_t row, int32_t col, const std::string& text) {
  const std::string trimmed = cp932::Trim(text);
  if (!GetTable()) return;
  if (IsNewRowLine(row)) {
    if (trimmed.empty()) return;
    // The new column must exist before the lookup below, which then finds it by its number as it
    // would any other; from there the typed text is written as in an existing row.
    AddColumnForRow(row);
  }
  CZTableAttr* attr = RecordOfRow(row);
  if (!attr) return;
  // This also catches the remarks column, which ToggleIndexColumn leaves alone: with two indexes,
  // column 10 gives k 3, above n. For an index cell the toggle is the whole edit, as WriteCell has
  // nothing to write there.
  if (col > kGcKey) ToggleIndexColumn(row, col, text);
  const int result = WriteCell(row, col, attr, trimmed);
  // Zero means the whole grid has to be redrawn from the model. An always-shown tick (1), an index
  // cell (-1) and a dictionary edit that did not go through send only the hint.
  if (result == 0) {
    SetModified();
    RefillAfterEdit();
    // Comes after the refill call, so that the cell shows the text as it was stored.
    if (trimmed != text) grid_.SetCellText(row, col, trimmed);
  } else {
    HintAfterEdit(8);
    SetModified();
  }
}

void CZ_TblAttrView::OnGridAfterEdit(int32_t row, int32_t col) {
  grid_.SetCellText(row, col, cp932::Trim(grid_.GetCellText(row, col)));
  HintAfterEdit(8);
}

void CZ_TblAttrView::OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) {
  // One key empties every cell of the selection: they refill and hint once.
  BeginMultiCellEdit();
  // Delete takes the path of a typed empty text, so the same refusals apply; on the trailing row
  // it ends here or makes no column.
  OnGridValidateEdit(row, col, "", cancel);
  if (*cancel) return;
  const int n = IndexCount();
  if (col >= kGcFirstIndex && col < kGcFirstIndex + n) {
    // Delete on an index cell takes the column out of the index; it never
    // adds it, whatever the cell showed.
    CZTableAttr* attr = RecordOfRow(row);
    CZVRKTable* table = GetTable();
    if (attr && table) {
      CZIdxTable* idx = table->GetIdxTableList().FindByNo(col - 7);
      if (idx && idx->HasKeyNo(attr->GetNo())) {
        table->GetIdxTableList().RemoveKey(col - 7, attr->GetNo());
        // Redraws this one cell from the model, which no longer has the key.
        FillRow(row, col, attr);
        HintAfterEdit(8);
        SetModified();
      }
    }
    return;
  }
  OnGridEndEdit(row, col, "");
  // Takes away a list of candidates that WriteDictCell may have put on the cell.
  if (col == kGcPhysical || col == kGcLogical || col == kGcSize) grid_.SetCellType(row, col, 0);
}

// Returns 0 when the value was written and the grid needs a refill, 1 when it was written and
// needs none, and -1 for a column with nothing to write here, such as the number or an index. For
// the ticks only the text "1" sets; everything else, the empty text of Delete included, clears.
int CZ_TblAttrView::WriteCell(int row, int col, CZTableAttr* attr, const std::string& text) {
  if (col == RemarksCol()) {
    attr->SetRemarks(text);
    return 0;
  }
  switch (col) {
    case kGcShown: attr->SetAlwaysShown(text == "1" ? 1 : 0); return 1;
    case kGcPhysical:
    case kGcLogical:
    case kGcType:
    case kGcSize: return WriteDictCell(row, col, text, attr);
    case kGcNotNull: attr->SetNotNull(text == "1" ? 1 : 0); return 0;
    case kGcKey: attr->SetPrimaryKey(text == "1" ? 1 : 0); return 0;
    default: return -1;
  }
}

int CZ_TblAttrView::WriteDictCell(int row, int col, const std::string& text, CZTableAttr* attr) {
  CZVRKTableList* tables = services_ ? services_->GetProjectTableList() : nullptr;
  if (!tables) return -1;
  // services_ needs no test here: without it tables is null and the method has already returned.
  const int dbKind = services_->GetDatabaseKind();
  CZResultTableList results;
  // Inside a multi-cell edit's batch the edit leaves its results empty: the
  // names and sizes in use come from the batch's index, taken before the
  // write as the edit's own search would.
  CZResultTableList unused;
  if (editBatch_) tables->FindNameEntries(col, text, results);
  const int r = tables->ApplyAttrEdit(col, text, dbKind, attr, editBatch_ ? unused : results);
  // A refused edit leaves the candidate lists as they are, and its code goes back through
  // WriteCell to OnGridEndEdit.
  if (r != 0) return r;
  // Fields 3 and 5, the logical names and the sizes found with the entry, become the lists offered
  // in the row.
  const std::string names = BuildCandidateList(3, dbKind, results);
  const std::string sizes = BuildCandidateList(5, dbKind, results);
  if (col == kGcPhysical) {
    grid_.SetCellType(row, kGcPhysical, 0);
    // After a physical name is written, the logical name and size cells each offer what was found.
    // An empty list turns the cell back to plain text, so candidates of the former name do not
    // stay.
    for (auto [c, list] : {std::pair<int, const std::string*>{kGcLogical, &names}, {kGcSize, &sizes}}) {
      if (list->empty()) {
        grid_.SetCellType(row, c, 0);
      } else {
        grid_.SetCellType(row, c, 1);
        grid_.SetCellComboBox(row, c, *list);
      }
    }
  } else if (col == kGcLogical) {
    // Reset first, so that the list of an earlier edit is gone when no names were found this time.
    grid_.SetCellType(row, kGcLogical, 0);
    if (!names.empty()) {
      grid_.SetCellType(row, kGcLogical, 1);
      grid_.SetCellComboBox(row, kGcLogical, names);
    }
    if (!sizes.empty()) grid_.SetCellComboBox(row, kGcSize, sizes);
    grid_.SetCellType(row, kGcSize, 1);
  }
  return 0;
}

// Joins the distinct, non-empty values of one field in the order they are found, each with a "|"
// before it: 10, 20, 10 give "|10|20". No values give an empty text, which WriteDictCell tests
// for.
std::string CZ_TblAttrView::BuildCandidateList(int field, int dbKind, const CZResultTableList& results) {
  std::vector<std::string> values;
  auto add = [&](const std::string& v) {
    if (!v.empty() && std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
  };
  switch (field) {
    case 2:
      for (CZAttrBasic* e : results.GetBasicList()) add(e->GetName());
      break;
    case 3:
      for (CZAttrTitle* e : results.GetTitleList()) add(e->GetName());
      break;
    case 4:
      for (CZAttrType* e : results.GetTypeList()) add(e->GetTypeName(dbKind));
      break;
    case 5:
      for (CZAttrType* e : results.GetTypeList()) add(e->GetSize());
      break;
    default: break;
  }
  std::string out;
  for (const std::string& v : values) out += "|" + v;
  return out;
}

// Turns the column's membership in the index round by what the model holds; the text of the edit
// is not looked at, so a second call undoes the first. Grid column 9 is index 2.
void CZ_TblAttrView::ToggleIndexColumn(int row, int col, const std::string&) {
  CZVRKTable* table = GetTable();
  const int n = IndexCount();
  const int k = col - 7;
  if (!table || n == 0 || k < 1 || k > n) return;
  CZTableAttr* attr = RecordOfRow(row);
  if (!attr) return;
  CZIdxTableList& list = table->GetIdxTableList();
  CZIdxTable* idx = list.FindByNo(k);
  if (idx && idx->HasKeyNo(attr->GetNo())) {
    list.RemoveKey(k, attr->GetNo());
  } else {
    list.AddKey(k, attr);
  }
  // The tick is drawn again from the model, whatever the edit left in the cell.
  FillRow(row, col, attr);
  SetModified();
}

void CZ_TblAttrView::MultiCellEditStarted() {
  // Without a project table list no batch is made, and lookups and edits go their ordinary way.
  if (CZVRKTableList* tables = services_ ? services_->GetProjectTableList() : nullptr)
    editBatch_ = std::make_unique<CZVRKTableList::AttrEditBatch>(tables);
}

void CZ_TblAttrView::MultiCellEditEnded() {
  // Ends the batch together with the number map: outside a batch RecordOfRow searches the table
  // itself, and a map left over would go stale with the next renumbering.
  editBatch_.reset();
  columnsByNo_.clear();
  columnsByNoMade_ = false;
}

void CZ_TblAttrView::SetModified() {
  if (CZDspTblAttrDoc* doc = GetDoc()) doc->SetModified(1);
}

// ------------------------------------------------------------- commands

int CZ_TblAttrView::CanSearchItems() {
  // Gives 1 only on a physical or logical name cell of a row that has a column. OnLinkSet relies
  // on this and uses the record without a further test.
  const int32_t c = grid_.GetCol(), r = grid_.GetRow();
  if (c != kGcPhysical && c != kGcLogical) return 0;
  // The last grid row is the trailing one: with seven rows, 1 to 5 are left.
  if (r < 1 || r > grid_.GetRows() - 2) return 0;
  return RecordOfRow(r) ? 1 : 0;
}

bool CZ_TblAttrView::QueryCommand(int id, CommandState& state) {
  const bool fixed = EditsLocked();
  switch (id) {
    case IDA_LINE_UPP:
    case IDA_LINE_DWN:
    case IDA_LINE_DEL:
    case IDA_LINE_INS:
      UpdateLineCommand(id, state, true);
      // The row decides first; the lock and a missing table can only take the command away, never
      // give it back.
      if (!GetTable() || fixed) state.enabled = false;
      return true;
    case IDA_INDX_INS:
    case ID_POP_NODE_RENAME: state.enabled = !fixed; return true;
    case IDA_INDX_DEL: {
      const int32_t c = grid_.GetCol();
      // The range is empty when the table has no index.
      state.enabled = !fixed && c >= kGcFirstIndex && c <= 7 + IndexCount();
      return true;
    }
    case IDA_LINK_SET: state.enabled = !fixed && CanSearchItems() == 1; return true;
    case IDA_DATA_CHK:
    case IDA_SQL__OUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case IDA_DB_TBLINS:
    case IDA_DB_TBLDEL:
    // These stay available under the lock. A paste into a definition not read whole is turned away
    // later, by RefuseUnreadPaste.
    case IDA_DB_DEL: state.enabled = true; return true;
    default: return CZGridScreen::QueryCommand(id, state);
  }
}

void CZ_TblAttrView::RunCommand(int id) {
  switch (id) {
    case IDA_LINE_UPP: OnLineUpp(); return;
    case IDA_LINE_DWN: OnLineDwn(); return;
    case IDA_LINE_INS: OnLineIns(); return;
    case IDA_LINE_DEL: OnLineDel(); return;
    case IDA_INDX_INS: OnIndxIns(); return;
    case IDA_INDX_DEL: OnIndxDel(); return;
    case IDA_DATA_CHK: OnDataChk(); return;
    case IDA_SQL__OUT: OnSqlOut(); return;
    case IDA_LINK_SET: OnLinkSet(); return;
    case ID_POP_NODE_RENAME: OnPopNodeRename(); return;
    // The grid does its own clipboard work: the command hands it the keys.
    case ID_EDIT_COPY: window_.SendClipboardKey(false); return;
    case ID_EDIT_PASTE: window_.SendClipboardKey(true); return;
    case IDA_DB_TBLINS:
    case IDA_DB_TBLDEL:
    case IDA_DB_DEL: OnDbCommand(id); return;
    default: CZGridScreen::RunCommand(id);
  }
}

void CZ_TblAttrView::OnLineIns() {
  CZVRKTable* table = GetTable();
  if (!table) return;
  // The new column takes the current row's number: on column 3 of 5, the old 3 to 5 become 4 to 6.
  // The trailing row has no number, so there the column goes after the last.
  int k = ParseNo(grid_.GetCellText(grid_.GetRow(), kGcNo));
  if (k < 0) k = table->GetAttrSize() + 1;
  NewColumnNumbered(*table, k);
  // Sorted before the fill, because FillGrid lays the rows out in list order.
  table->SortAttrs();
  FillGrid();
  SetModified();
  SendHint(6);
}

CZTableAttr* CZ_TblAttrView::NewColumnNumbered(CZVRKTable& table, int k) {
  // Shifts the numbers before adding, so that the new column is not moved itself. The list is left
  // unsorted, which the caller has to see to.
  for (int i = 0; i < table.GetAttrSize(); ++i) {
    CZTableAttr* a = table.GetAttrAt(i);
    if (a->GetNo() >= k) a->SetNo(a->GetNo() + 1);
  }
  CZTableAttr* fresh = table.AddAttr(1);
  if (fresh) fresh->SetNo(k);
  return fresh;
}

CZTableAttr* CZ_TblAttrView::AddColumnForRow(int32_t row) {
  CZVRKTable* table = GetTable();
  if (!table) return nullptr;
  // After the last column, whichever row is current: the rows of a paste
  // are new lines one after the other. No column has the number yet, so
  // none moves down.
  const int k = NewLineNumber(
      [table] { return NumberAfterAll(table->GetAttrSize(), [&](int i) { return table->GetAttrAt(i)->GetNo(); }); });
  // Needs no sort, since the number is above all others and the column belongs at the end.
  CZTableAttr* fresh = table->AddAttr(1);
  if (!fresh) return nullptr;
  fresh->SetNo(k);
  // Keeps a map already built complete; otherwise OnGridEndEdit would not find the new column
  // during a paste and its text would be lost.
  if (columnsByNoMade_) columnsByNo_.emplace(k, fresh);
  ShowNewRowObject(row, k, fresh);
  SetModified();
  RefillAfterEdit();
  HintAfterEdit(6);
  return fresh;
}

void CZ_TblAttrView::OnLineDel() {
  CZVRKTable* table = GetTable();
  const GridArea area = SelectedArea();
  if (!table || !area.Valid()) return;
  // Goes from the bottom up, because removing a row moves those below it. The lower limit of 1
  // keeps the title row out of a selection that includes it.
  for (int32_t r = area.maxRow; r >= std::max(area.minRow, 1); --r) {
    CZTableAttr* attr = RecordOfRow(r);
    if (!attr) continue;  // the trailing row has nothing to delete
    table->RemoveAttr(attr);
    // The grid row goes with its column, so the numbers still to be read stand in the rows
    // expected.
    grid_.RemoveRows(r, 1, 1);
  }
  table->SortAttrs();
  FillGrid();
  SetModified();
  SendHint(7);
}

// Moves the selected block up (1) or down (-1) by letting the neighbouring column jump over it.
// Columns 3 and 4 moved up become 2 and 3 while column 2 becomes 4; moved down they become 4 and 5
// while 5 becomes 3.
void CZ_TblAttrView::MoveLines(int direction) {
  CZVRKTable* table = GetTable();
  const int32_t curRow = grid_.GetRow(), curCol = grid_.GetCol();
  if (!table || cp932::Trim(grid_.GetCellText(curRow, kGcNo)).empty()) return;
  const GridArea area = SelectedArea();
  if (!area.Valid()) return;
  // Grid rows serve as column numbers here, which holds because the list is numbered from 1 and
  // FillGrid shows it in that order.
  const int a = area.minRow, b = area.maxRow;
  // Held by pointer, since its number is shared with a column of the block until it is changed
  // too. No neighbour means the block is already at the end, and nothing moves.
  CZTableAttr* neighbour = table->FindAttrByNo(direction > 0 ? a - 1 : b + 1);
  if (!neighbour) return;
  std::vector<CZTableAttr*> block;
  for (int i = 0; i < table->GetAttrSize(); ++i) {
    CZTableAttr* attr = table->GetAttrAt(i);
    if (attr->GetNo() >= a && attr->GetNo() <= b) block.push_back(attr);
  }
  for (CZTableAttr* attr : block) attr->SetNo(attr->GetNo() - direction);
  neighbour->SetNo(neighbour->GetNo() + (direction > 0 ? (b - a) + 1 : -(b - a) - 1));
  table->SortAttrs();
  FillGrid();
  // The current cell goes along with the block, so that the command can be repeated.
  grid_.SelectCell(curRow - direction, curCol);
  SetModified();
  SendHint(8);
}

void CZ_TblAttrView::OnIndxIns() {
  CZVRKTable* table = GetTable();
  if (!table) return;
  // Counted before the index is added, so that 8 + n below is still the position of the remarks
  // column.
  const int n = table->GetIdxCount();
  CZIdxTable* idx = table->GetIdxTableList().AddIdx();
  if (!idx) return;
  // A high number that puts the new index behind the others in the sort.
  idx->SetNo(9999);
  table->GetIdxTableList().SortIdx();
  // Pushes the remarks one to the right: with two indexes the new column is 10 and the remarks
  // become 11. FillGrid then finds the column count already right.
  grid_.InsertCols(kGcFirstIndex + n, 1, 0);
  SetModified();
  FillGrid();
}

void CZ_TblAttrView::OnIndxDel() {
  CZVRKTable* table = GetTable();
  if (!table) return;
  const int32_t c = grid_.GetCol();
  // The current cell must be on an index even when the selection is wider; otherwise the question
  // is not asked.
  if (c < kGcFirstIndex || c > 7 + table->GetIdxCount()) return;
  if (!AskYesNo(kIndexDeleteQuestion, PromptAnswer::kNo)) return;
  const GridArea area = SelectedArea();
  if (!area.Valid()) return;
  CZIdxTableList& list = table->GetIdxTableList();
  // Goes from right to left, because removing a grid column moves those to its right while the
  // index number is worked out from the position.
  for (int32_t col = area.maxCol; col >= area.minCol; --col) {
    const int k = col - 7;
    // Skips the fixed columns and the remarks when the selection reaches over them.
    if (k < 1 || !list.FindByNo(k)) continue;
    list.RemoveByNo(k);
    grid_.RemoveCols(col, 1, 0);
  }
  // Sorted only after the last removal, so the numbers still match the grid columns during the
  // loop.
  list.SortIdx();
  SetModified();
  FillGrid();
}

void CZ_TblAttrView::OnDataChk() {
  CZDspTblAttrDoc* doc = GetDoc();
  if (!doc) return;
  std::string why;
  if (doc->CheckTable(&why) == 1) {
    Message(kCheckPassed);
  } else {
    Message(why.empty() ? std::string(kCheckFailed) : std::string(kCheckFailed) + "\n" + why);
  }
}

void CZ_TblAttrView::OnSqlOut() {
  CZDspTblAttrDoc* doc = GetDoc();
  CZVRKTable* table = GetTable();
  if (!doc || !table) return;
  std::string why;
  // Nothing is saved or written for a table that fails the check.
  if (doc->CheckTable(&why) != 1) {
    Message(why.empty() ? std::string(kSqlCheckFailed) : std::string(kSqlCheckFailed) + "\n" + why);
    return;
  }
  const bool save = table->GetModified() == 1;
  if (save) Message(kSqlSaving);
  const std::string folder = ProjectFolder();
  const int dbKind = services_ ? services_->GetDatabaseKind() : 1;
  std::string refused;
  int written = 0;
  {
    // From the save to the script no other window reads or saves the
    // project; what happened is shown once it is let go.
    const files::WriteHold hold = services_ ? services_->HoldProjectFolderForWriting() : files::NoHoldNeeded();
    // Without the hold the command ends here, with neither a save nor a script.
    if (!hold) return;
    if (save && services_) services_->SaveProject();
    // Uses the table as it is in memory; refused receives the text shown below when no script was
    // written.
    written = CZFileUtil::WriteTableSql(dbKind, folder, *table, &refused);
  }
  if (written == 1)
    CZUtil::ShowOutputFiles(folder, "./" + table->GetPhysicalName() + ".sql");
  else
    Prompts().Message(refused);
}

void CZ_TblAttrView::OnLinkSet() {
  CZVRKTable* table = GetTable();
  if (!table || CanSearchItems() != 1) return;
  const int32_t col = grid_.GetCol();
  CZTableAttr* attr = RecordOfRow(grid_.GetRow());
  const bool onPhysical = col == kGcPhysical;
  const std::string other = onPhysical ? attr->GetLogicalName() : attr->GetPhysicalName();
  if (other.empty()) {
    Message(onPhysical ? cp932::Format(kOtherNameEmpty, "名称", "物理名") : cp932::Format(kOtherNameEmpty, "物理名", "名称"));
    return;
  }
  CZSearchCond cond;
  // Searches by the other name of the pair: on the physical name cell it looks for the logical
  // name (3), on the logical name cell for the physical one (2). The name in the current cell goes
  // along as the companion.
  cond.SetItemKind(onPhysical ? 3 : 2);
  cond.SetFindText(other);
  cond.SetCompanionText(onPhysical ? attr->GetPhysicalName() : attr->GetLogicalName());
  cond.SetTableName(table->GetPhysicalName());
  // The request points at the local cond, so whoever runs the search must be done with it on
  // return.
  ItemSearchRequest request{&cond, services_ ? services_->GetProjectTableList() : nullptr, table, IsVersionFixed()};
  if (runItemSearch) runItemSearch(request);
  SendHint(8);
}

void CZ_TblAttrView::OnPopNodeRename() {
  CZVRKTable* table = GetTable();
  if (!table || !services_) return;
  int openEditor = 0;
  services_->InputTableName(table, 1, openEditor);
  // The label is taken from the table after the dialog, so it is right whether or not the name was
  // changed.
  if (Node()) services_->SetNodeItemText(Node(), table->GetLabel());
}

void CZ_TblAttrView::OnDbCommand(int id) {
  CZVRKTable* table = GetTable();
  if (!table) {
    Message(kNoTable);
    return;
  }
  CZDataListDBCtrl* db = services_ ? services_->GetDatabase() : nullptr;
  if (!db) return;
  switch (id) {
    case IDA_DB_TBLINS: db->CreateTable(table); break;
    case IDA_DB_TBLDEL: db->DropTable(table); break;
    case IDA_DB_DEL: db->DeleteTableData(table); break;
    default: break;
  }
}

std::vector<ScreenMenuItem> CZ_TblAttrView::ContextMenuItems() const {
  // An entry with id 0 and no text separates the groups.
  return {{IDA_LINE_UPP, "上へ"},
          {IDA_LINE_DWN, "下へ"},
          {0, ""},
          {IDA_LINE_INS, "行追加"},
          {IDA_LINE_DEL, "行削除"},
          {0, ""},
          {IDA_INDX_INS, "インデックス追加"},
          {IDA_INDX_DEL, "インデックス削除"},
          {0, ""},
          {IDA_LINK_SET, "項目検索/置換"},
          {ID_POP_NODE_RENAME, "テーブル名変更"},
          {0, ""},
          {IDA_DATA_CHK, "入力チェック"},
          {IDA_GRID_OUT, "定義情報 Excel出力"},
          {IDA_SQL__OUT, "SQL出力"}};
}

bool CZ_TblAttrView::ContextItemEnabled(int id) {
  const int32_t c = grid_.GetCol();
  const bool fixed = EditsLocked();
  const bool lineOrIndex = id == IDA_LINE_UPP || id == IDA_LINE_DWN || id == IDA_LINE_INS || id == IDA_LINE_DEL ||
                           id == IDA_INDX_INS || id == IDA_INDX_DEL || id == ID_POP_NODE_RENAME || id == IDA_LINK_SET;
  // The lock is tested first, then the row, then what the single command needs. The limits for the
  // index and link items must stay equal to those in QueryCommand, or the menus would disagree.
  if (fixed && lineOrIndex) return false;
  if (!LineItemEnabledByRow(id)) return false;
  if (id == IDA_LINK_SET) return CanSearchItems() == 1;
  if (id == IDA_INDX_DEL) return c >= kGcFirstIndex && c <= 7 + IndexCount();
  if (id == IDA_GRID_OUT) return IsExcelRunning() != 1;
  return true;
}

}  // namespace editors
