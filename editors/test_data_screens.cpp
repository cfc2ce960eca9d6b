/*
 * Runs three grid screens for test data: the list of data sets, the data tables of one set, and
 * the records of one data table. The two lists share a base that fills numbered rows, decides
 * which commands are enabled and dispatches them; the derived screens supply the model objects and
 * the edits. A row is tied to its model object by a handle in the row's long data, so the grid has
 * to be refilled after the model is reordered. An edit is validated first, then written to the
 * model, and only then are the grid and the other screens refreshed. A line typed or pasted in the
 * trailing row makes its object before the text is stored in it.
 */
#include "editors/test_data_screens.h"

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "editors/logic/test_data_editing.h"
#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"

namespace editors {

namespace {

// These ids must match the cases of RunOnSet: one accepted here without a case there would be
// swallowed by the default branch and do nothing.
bool IsDbSetCommand(int id) {
  return id == IDA_DB_TBLINS_ALL || id == IDA_DB_TBLDEL_ALL || id == IDA_DB_INS_ALL || id == IDA_DB_DEL_ALL;
}
// Same pairing with RunOnTable. Both the data tables screen and the records screen use this test
// to route a command.
bool IsDbTableCommand(int id) {
  return id == IDA_DB_TBLINS || id == IDA_DB_TBLDEL || id == IDA_DB_INS || id == IDA_DB_DEL;
}

// The set goes on to the database code unchecked, so callers report a missing set before they get
// here.
void RunOnSet(CZDataListDBCtrl& db, int id, CZDataTableList* set) {
  switch (id) {
    case IDA_DB_TBLINS_ALL: db.CreateDataSetTables(set); break;
    case IDA_DB_TBLDEL_ALL: db.DropDataSetTables(set); break;
    case IDA_DB_INS_ALL: db.InsertDataSetData(set); break;
    case IDA_DB_DEL_ALL: db.DeleteDataSetData(set); break;
    default: break;
  }
}

// Callers must rule out a null data table, and a null GetTable() for every id except the insert.
void RunOnTable(CZDataListDBCtrl& db, int id, CZDataTable* table) {
  switch (id) {
    case IDA_DB_TBLINS: db.CreateTable(table->GetTable()); break;
    case IDA_DB_TBLDEL: db.DropTable(table->GetTable()); break;
    case IDA_DB_DEL: db.DeleteTableData(table->GetTable()); break;
    // The insert takes the data table itself, since the rows to write belong to it; the other
    // three need only the table definition behind it.
    case IDA_DB_INS: db.InsertTableData(table); break;
    default: break;
  }
}

}  // namespace

// Look and behaviour common to both lists. It does not fill in titles or widths, which
// SetupListGrid adds afterwards.
void SetupTestDataGrid(CLattix4ctrl1& grid, int cols) {
  grid.SetCols(cols);
  // The header row and the trailing row, the same count FillListRows gives for an empty list.
  grid.SetRows(2);
  grid.SetFillSpace(1);
  grid.SetAllowUserResize(3);
  grid.SetAutoResize(3);
  grid.SetSelectMode(1);
  grid.SetMultiSelect(1);
  grid.SetPackSelect(1);
  grid.SetDefaultFontName(CZGridScreen::kFontName);
  grid.SetDefaultFontSize(10);
  grid.SetHeaderCols(1);
  grid.SetHeaderRows(1);
  grid.SetHeaderFontSize(10);
  grid.SetHeaderBackColor(CZGridScreen::kHeaderColor);
  grid.SetEditable(CZGridScreen::kEditableAll);
}

// ================================================ shared by the two lists

CZTestDataListScreen::CZTestDataListScreen(const Context& context, bool insertOnEmpty)
    : CZGridScreen(context), insertOnEmpty_(insertOnEmpty) {}

// Lays out the three columns and blanks the trailing row, so the grid is usable before the first
// fill.
void CZTestDataListScreen::SetupListGrid(const char* nameTitle) {
  SetupTestDataGrid(grid_, 3);
  grid_.SetShowUnderLine(1);
  const int widths[3] = {25, 250, 375};
  for (int c = 0; c < 3; ++c) grid_.SetMinColPixels(c, widths[c]);
  SetTitles({"No", nameTitle, "備考"});
  for (int c = 0; c < 3; ++c) grid_.SetCellText(1, c, "");
}

// Fills the grid from objects seen only as void pointers, so both lists can use it. The name and
// remarks callbacks cast the pointer back, so objectAt must return exactly the type they cast to;
// the cast does no conversion or check.
void CZTestDataListScreen::FillListRows(int count, const std::function<void*(int)>& objectAt,
                                        const std::function<std::string(const void*)>& name,
                                        const std::function<std::string(const void*)>& remarks) {
  // Header, one row per object and the trailing row: 3 objects give 5 rows, numbered 0 to 4, with
  // the trailing one at 4, which is count + 1.
  grid_.SetRows(count + 2);
  // Handles from the previous fill are dropped first, since the rows get new ones below.
  ClearRowObjects();
  int k = 0;
  for (int i = 0; i < count; ++i) {
    void* object = objectAt(i);
    if (!object) continue;
    ++k;
    grid_.SetCellText(k, 0, std::to_string(k));
    grid_.SetCellText(k, 1, name(object));
    grid_.SetCellText(k, 2, remarks(object));
    grid_.SetRowLongData(k, AddRowObject(object));
  }
  ClearTrailingRow(count + 1);
}

// The number shown in the first column, or 0 where the cell is empty. SwapRows takes 0 as "nothing
// to move" and stops.
int CZTestDataListScreen::NumberIn(int32_t row) {
  const std::string no = grid_.GetCellText(row, 0);
  return no.empty() ? 0 : cp932::AtoI(no);
}

// The change flag sits on the node of this screen, not on the object in the row; a screen without
// a node marks nothing.
void CZTestDataListScreen::MarkModified() {
  if (CZVRKNode* node = Node()) node->SetModified(1);
}

// Returns true once it has decided the state itself; other ids go to the base screen. The row
// count includes the header and the trailing row, so data rows run from 1 to rows - 2: with 3
// objects there are 5 rows, and rows 1 to 3 count.
bool CZTestDataListScreen::QueryCommand(int id, CommandState& state) {
  const int32_t row = grid_.GetRow(), rows = grid_.GetRows();
  const bool dataRow = row >= 1 && row <= rows - 2;
  switch (id) {
    // With no objects the grid has exactly 2 rows and no data row, so the insert would stay
    // disabled unless the screen asked for it through insertOnEmpty_.
    case IDA_LINE_INS: state.enabled = dataRow || (insertOnEmpty_ && rows == 2); return true;
    case IDA_LINE_DEL:
    case IDA_SUB_OPEN:
      state.enabled = dataRow;
      return true;
    case IDA_LINE_UPP: state.enabled = dataRow && row != 1; return true;
    // The last data row has nothing below it to swap with: with 5 rows, rows 1 and 2 can move down
    // and row 3 cannot.
    case IDA_LINE_DWN: state.enabled = dataRow && row <= rows - 3; return true;
    default:
      if (RunsDbCommand(id)) {
        // The data-set list needs a set in the row; the data tables screen
        // checks its commands as they run.
        state.enabled = insertOnEmpty_ || dataRow;
        return true;
      }
      return CZGridScreen::QueryCommand(id, state);
  }
}

void CZTestDataListScreen::RunCommand(int id) {
  switch (id) {
    case IDA_LINE_INS: OnLineIns(); return;
    case IDA_LINE_DEL: OnLineDel(); return;
    // A positive step means up, because SwapRows ends by selecting row r - step: from row 3, step
    // 1 leads to row 2 and step -1 to row 4.
    case IDA_LINE_UPP: SwapRows(1); return;
    case IDA_LINE_DWN: SwapRows(-1); return;
    case IDA_SUB_OPEN: OnSubOpen(); return;
    default:
      if (RunsDbCommand(id)) {
        RunDbCommand(id);
        return;
      }
      CZGridScreen::RunCommand(id);
      return;
  }
}

// ======================================================= data-set list

CZ_DListView::CZ_DListView(const Context& context) : CZTestDataListScreen(context, false) {}

// Table commands are left out because a row here stands for a whole set; they fall through to the
// base screen.
bool CZ_DListView::RunsDbCommand(int id) const { return IsDbSetCommand(id); }

std::vector<int32_t> CZ_DListView::BoundEvents() const {
  // OnPasteCell: a paste's cells refill and send hint 16 once, after the
  // paste; OnPasteExtend: names pasted at the new-row line make their sets.
  return {kGridValidateEdit, kGridEndEdit, kGridAfterEdit, kGridPasteCell, kGridPasteExtend};
}

// Null when there is no document or it is of another type, so the methods that use the list test
// it first.
CZDataList* CZ_DListView::Data() const {
  auto* doc = dynamic_cast<CZDspDListDoc*>(document_);
  return doc ? doc->GetDataList() : nullptr;
}

void CZ_DListView::SetupGrid() { SetupListGrid("データ名称"); }

// Without a list the grid keeps what it shows. The callbacks hold a plain pointer to the list,
// which is enough because FillListRows calls them before it returns.
void CZ_DListView::FillGrid() {
  CZDataList* data = Data();
  if (!data) return;
  FillListRows(
      data->GetSize(), [data](int i) -> void* { return data->GetAt(i); },
      [](const void* o) { return static_cast<const CZDataTableList*>(o)->GetName(); },
      [](const void* o) { return static_cast<const CZDataTableList*>(o)->GetRemarks(); });
}

// Only the name column is checked; remarks are accepted as typed. ValidateSetName reports by its
// message, and an empty one means the name may stand.
void CZ_DListView::OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) {
  CZDataList* data = Data();
  if (col != 1 || !data || IsPastedNothing(row, text)) return;
  const std::string message =
      ValidateSetName(*data, RowObject<CZDataTableList>(row), text, services_ ? services_->GetNodeArray() : nullptr);
  if (!message.empty()) RefuseCell(row, col, message, cancel);
}

// Stores an accepted edit: makes the set first if the line is new, then writes the name or
// remarks, then refreshes. The refresh has to come last, because a fill takes its texts from the
// model and would bring back the old value.
void CZ_DListView::OnGridAfterEdit(int32_t row, int32_t col) {
  CZDataList* data = Data();
  if (!data) return;
  // Read before AddSetForRow, which asks for a refill that could replace the typed text in the
  // cell.
  const std::string typed = grid_.GetCellText(row, col);
  const std::string text = cp932::Trim(typed);
  if (IsNewRowLine(row)) {
    // The set of a new-row line is made at once, inside a paste too: the
    // row's next cell goes into it.
    if (IsPastedNothing(row, typed)) return;
    AddSetForRow(row);
  }
  MarkModified();
  // Looked up only now, so that a set made just above for a new-row line is found and receives its
  // first text.
  if (auto* set = RowObject<CZDataTableList>(row)) {
    if (col == 1) {
      CZVRKNodeArray* nodes = services_ ? services_->GetNodeArray() : nullptr;
      // The set's node hangs under a folder that bears the set's name, so a rename changes both
      // and the tree agrees with the list. If the folder is not found, only the set is renamed.
      if (CZVRKNode* folder = (nodes && set->GetNode()) ? nodes->FindById(set->GetNode()->GetParentId()) : nullptr)
        folder->SetName(text);
      set->SetName(text);
    } else if (col == 2) {
      set->SetRemarks(text);
    }
  }
  RefillAfterEdit();
  HintAfterEdit(16);
}

// Inserts a set at the given row, or at the current row when the argument is negative. Numbers
// from p onward move up by one first, which frees p for the new set: inserting at 2 among 1, 2, 3
// leaves 1, 3, 4 and gives the new one 2.
void CZ_DListView::OnLineIns(int32_t row) {
  CZDataList* data = Data();
  if (!data || !services_) return;
  const int32_t p = row >= 0 ? row : grid_.GetRow();
  grid_.InsertRows(p, 1, 0);
  data->ShiftNumbers(p, 1);
  const bool made = NewSet(p) != nullptr;
  // Runs even when no set was made, since the blank grid row inserted above must not stay without
  // an object. Other screens are told only on success.
  FillGrid();
  if (made) services_->UpdateAllOpenScreens(16);
}

// Makes the tree node before the list entry, so a failure returns null with nothing added to the
// list. With sortedBefore the caller vouches that the existing sets are already in order.
CZDataTableList* CZ_DListView::NewSet(int number, bool sortedBefore) {
  CZDataList* data = Data();
  CZVRKNode* listNode = (data && services_) ? services_->NewDataSetNode() : nullptr;
  if (!listNode) return nullptr;
  // Counted before AddSet, so it covers the old sets alone: with 5 sorted sets the sort is told to
  // start after 5, otherwise after 0.
  const int before = data->GetSize();
  CZDataTableList* set = data->AddSet();
  set->SetNumber(number);
  set->SetNode(listNode);
  data->SortSetsAfter(sortedBefore ? before : 0);
  return set;
}

// Makes the set for a line typed or pasted in the trailing row and ties it to that row, so the
// caller's RowObject finds it. With 4 sets the new one gets number 5.
void CZ_DListView::AddSetForRow(int32_t row) {
  CZDataList* data = Data();
  // After the last set, whichever row is current; the lines of a paste
  // before this one left the sets sorted.
  CZDataTableList* set = data ? NewSet(data->GetSize() + 1, ListSortedInThisEdit()) : nullptr;
  if (!set) return;
  // Noted only after the set is made and sorted, so that the next line of the same paste may rely
  // on the order.
  NoteListSorted();
  ShowNewRowObject(row, set->GetNumber(), set);
  RefillAfterEdit();
  HintAfterEdit(16);
}

// Deletes the folder above the set's node rather than the node, so that no empty folder is left in
// the tree. The list is not touched here and the grid not refilled, because the project's own
// refresh does that.
void CZ_DListView::OnLineDel() {
  auto* set = RowObject<CZDataTableList>(grid_.GetRow());
  CZVRKNodeArray* nodes = services_ ? services_->GetNodeArray() : nullptr;
  if (!set || !set->GetNode() || !nodes) return;
  CZVRKNode* folder = nodes->FindById(set->GetNode()->GetParentId());
  if (!folder) return;
  MarkModified();
  // The project asks first and refreshes every screen (hint 21).
  services_->DeleteNode(folder);
}

// Moves the set in the current row by one place. Nothing is marked or refreshed if the row has no
// number or SwapSets declines.
void CZ_DListView::SwapRows(int step) {
  CZDataList* data = Data();
  CZVRKNodeArray* nodes = services_ ? services_->GetNodeArray() : nullptr;
  if (!data || !nodes) return;
  const int32_t r = grid_.GetRow(), c = grid_.GetCol();
  const int m = NumberIn(r);
  if (m == 0 || !SwapSets(*data, *nodes, m, step)) return;
  MarkModified();
  // The tree has its own order of children, so it is sorted again to follow the new numbers.
  services_->SortTreeChildren(nodes->FindByKind(NODE_DATA_GEN));
  // Moves the cursor along with the set, so that repeating the command keeps moving the same one.
  grid_.SelectCell(r - step, c);
  FillGrid();
  services_->UpdateAllOpenScreens(16);
}

void CZ_DListView::OnSubOpen() {
  const int32_t r = grid_.GetRow();
  // The upper bound still lets the trailing row through; the null test below is what stops a row
  // without a set.
  if (r < 1 || r > grid_.GetRows() - 1) return;
  auto* set = RowObject<CZDataTableList>(r);
  if (set && set->GetNode() && services_) services_->OpenNodeScreen(set->GetNode());
}

// Acts on the set in the current row and says so when there is none. The grid is refilled
// afterwards from the model.
void CZ_DListView::RunSetCommand(int id) {
  auto* set = RowObject<CZDataTableList>(grid_.GetRow());
  if (!set) {
    Message(kNoSetInRow);
    return;
  }
  if (CZDataListDBCtrl* db = services_ ? services_->GetDatabase() : nullptr) RunOnSet(*db, id, set);
  FillGrid();
}


// ================================================= data tables of a set

CZ_DTListView::CZ_DTListView(const Context& context) : CZTestDataListScreen(context, true) {}

// Takes both kinds: set commands apply to the set this screen shows, table commands to the data
// table in the current row.
bool CZ_DTListView::RunsDbCommand(int id) const { return IsDbSetCommand(id) || IsDbTableCommand(id); }

void CZ_DTListView::RunDbCommand(int id) {
  if (IsDbSetCommand(id)) {
    RunSetCommand(id);
  } else {
    RunTableCommand(id);
  }
}

std::vector<int32_t> CZ_DTListView::BoundEvents() const {
  // OnPasteCell: a paste's cells refill and send hint 13 once, after the
  // paste; OnPasteExtend: tables pasted at the new-row line make their data
  // tables.
  return {kGridValidateEdit, kGridAfterCurChange, kGridAfterEdit, kGridPasteCell, kGridPasteExtend};
}

CZDataTableList* CZ_DTListView::Set() const {
  auto* doc = dynamic_cast<CZDspDTListDoc*>(document_);
  return doc ? doc->GetDataSet() : nullptr;
}

// The name column is a drop-down of the project's tables; without a table list it is set up with
// no choices. OnGridAfterCurChange later narrows the choices cell by cell.
void CZ_DTListView::SetupGrid() {
  SetupListGrid("テーブル名称");
  CZVRKTableList* tables = services_ ? services_->GetProjectTableList() : nullptr;
  grid_.SetColType(1, 1);
  grid_.SetColComboBox(1, tables ? TableNameList(*tables) : std::string());
  grid_.SetColType(1, 1);
}

// The name column shows the physical name of the table, read through the data table; remarks are
// the data table's own.
void CZ_DTListView::FillGrid() {
  CZDataTableList* set = Set();
  if (!set) return;
  FillListRows(
      set->GetSize(), [set](int i) -> void* { return set->GetAt(i); },
      [](const void* o) { return static_cast<const CZDataTable*>(o)->GetTablePhysicalName(); },
      [](const void* o) { return static_cast<const CZDataTable*>(o)->GetRemarks(); });
}

// Replaces the column-wide choices with those still free for this row when the cursor enters the
// name column. It is worked out on entry because the free tables change with edits to other rows.
// Also called directly after a row is made.
void CZ_DTListView::OnGridAfterCurChange(int32_t row, int32_t col) {
  CZDataTableList* set = Set();
  CZVRKTableList* tables = services_ ? services_->GetProjectTableList() : nullptr;
  if (col != 1 || !set || !tables) return;
  grid_.SetCellComboBox(row, 1, FreeTableNameList(*set, *tables, row));
  grid_.SetCellType(row, 1, 1);
}

// Checks the table chosen for a row, with three results: refused with a message, put to the user
// as a question whose default is No, or accepted.
void CZ_DTListView::OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) {
  CZDataTableList* set = Set();
  CZVRKTableList* tables = services_ ? services_->GetProjectTableList() : nullptr;
  if (col != 1 || !set || !tables || IsPastedNothing(row, text)) return;
  // services_ needs no test of its own here: a non-null table list can only have come from it.
  CZDataListDBCtrl* data = services_->GetDatabase();
  const TableChoice choice = ValidateTableChoice(
      *set, *tables, RowObject<CZDataTable>(row), text, services_->GetProjectFolder(),
      [data]() { return data ? data->HoldForReading() : files::NoHoldNeeded(); });
  if (choice.outcome == TableChoice::kRefuse) {
    RefuseCell(row, col, choice.message, cancel);
  } else if (choice.outcome == TableChoice::kAsk && !AskYesNo(choice.message, PromptAnswer::kNo)) {
    // The user chose to keep the rows: a pasted cell is listed with why.
    if (InPaste()) RefuseCell(row, col, kRowsKept, cancel);
    else if (cancel) *cancel = 1;
  }
}

// Same course as in the data-set list, but a name is not stored as text: the data table is bound
// to the definition it names, which needs the project's table list. A new-row line asks for two
// hints, 16 when its data table is made and 13 for the edit.
void CZ_DTListView::OnGridAfterEdit(int32_t row, int32_t col) {
  CZDataTableList* set = Set();
  if (!set) return;
  // Taken before AddDataTableForRow, whose refill could overwrite the cell.
  const std::string typed = grid_.GetCellText(row, col);
  const std::string text = cp932::Trim(typed);
  if (IsNewRowLine(row)) {
    // The data table of a new-row line is made at once, inside a paste
    // too: the row's next cell goes into it.
    if (IsPastedNothing(row, typed)) return;
    AddDataTableForRow(row);
  }
  MarkModified();
  if (auto* table = RowObject<CZDataTable>(row)) {
    if (col == 1) {
      if (CZVRKTableList* tables = services_ ? services_->GetProjectTableList() : nullptr)
        BindDataTable(*table, *tables, text);
    } else if (col == 2) {
      table->SetRemarks(text);
    }
  }
  RefillAfterEdit();
  HintAfterEdit(13);
}

// Works like the data-set insert: shift the numbers from p, create at p, refill. It also has to
// work on an empty set, where this command is enabled.
void CZ_DTListView::OnLineIns(int32_t row) {
  CZDataTableList* set = Set();
  CZVRKNodeArray* nodes = services_ ? services_->GetNodeArray() : nullptr;
  if (!set || !nodes) return;
  const int32_t p = row >= 0 ? row : grid_.GetRow(), c = grid_.GetCol();
  grid_.InsertRows(p, 1, 0);
  set->ShiftNumbers(p, 1);
  // On failure the refill removes the blank grid row, and the other screens are not told.
  if (!NewDataTable(p)) {
    FillGrid();
    return;
  }
  FillGrid();
  services_->UpdateAllOpenScreens(16);
  // Called directly because the cursor may still be on the same cell, in which case no cursor
  // event can be counted on to set up the free tables for the new row.
  OnGridAfterCurChange(p, c);
}

// Adds a data table whose node goes under the folder that also holds the set's node. If the set,
// that folder or the new node is missing, it returns null before the set is changed.
CZDataTable* CZ_DTListView::NewDataTable(int number, bool sortedBefore) {
  CZDataTableList* set = Set();
  CZVRKNodeArray* nodes = services_ ? services_->GetNodeArray() : nullptr;
  CZVRKNode* folder = (set && nodes && set->GetNode()) ? nodes->FindById(set->GetNode()->GetParentId()) : nullptr;
  CZVRKNode* node = folder ? services_->NewDataTableNode(folder) : nullptr;
  if (!node) return nullptr;
  // The count of old entries, taken before AddTable; it tells the sort how many are already in
  // order when sortedBefore is true.
  const int before = set->GetSize();
  CZDataTable* table = set->AddTable();
  table->SetNumber(number);
  table->SetNode(node);
  // A new data table has no data file: its (no) rows count as read.
  table->SetRowsLoaded(1);
  set->SortTablesAfter(sortedBefore ? before : 0);
  return table;
}

// The counterpart of AddSetForRow: with 2 data tables the new one gets number 3 and is tied to the
// row before the caller stores the text.
void CZ_DTListView::AddDataTableForRow(int32_t row) {
  CZDataTableList* set = Set();
  // After the last data table, whichever row is current; the lines of a
  // paste before this one left the set sorted.
  CZDataTable* table = set ? NewDataTable(set->GetSize() + 1, ListSortedInThisEdit()) : nullptr;
  if (!table) return;
  NoteListSorted();
  ShowNewRowObject(row, table->GetNumber(), table);
  RefillAfterEdit();
  HintAfterEdit(16);
  // A typed line offers the tables still free in the current cell.
  if (!InPaste()) OnGridAfterCurChange(grid_.GetRow(), grid_.GetCol());
}

// Deletes the data table's own node, then refills and sends the hint from here.
void CZ_DTListView::OnLineDel() {
  auto* table = RowObject<CZDataTable>(grid_.GetRow());
  if (!table || !table->GetNode() || !services_) return;
  MarkModified();
  services_->DeleteNode(table->GetNode());
  FillGrid();
  services_->UpdateAllOpenScreens(16);
}

// The swap itself needs only the set, so it goes ahead without services; just the tree order and
// the hint to other screens depend on them.
void CZ_DTListView::SwapRows(int step) {
  CZDataTableList* set = Set();
  if (!set) return;
  const int32_t r = grid_.GetRow(), c = grid_.GetCol();
  const int m = NumberIn(r);
  if (m == 0 || !SwapDataTables(*set, m, step)) return;
  MarkModified();
  if (services_) {
    CZVRKNodeArray* nodes = services_->GetNodeArray();
    if (nodes && set->GetNode()) services_->SortTreeChildren(nodes->FindById(set->GetNode()->GetParentId()));
  }
  grid_.SelectCell(r - step, c);
  FillGrid();
  if (services_) services_->UpdateAllOpenScreens(16);
}

void CZ_DTListView::OnSubOpen() {
  const int32_t r = grid_.GetRow();
  if (r < 1 || r > grid_.GetRows() - 1) return;
  auto* table = RowObject<CZDataTable>(r);
  if (table && table->GetNode() && services_) services_->OpenNodeScreen(table->GetNode());
}

// Tests from the general to the specific, so that the message names the first thing missing: a
// numbered row, then its data table, then the table definition.
void CZ_DTListView::RunTableCommand(int id) {
  const int32_t r = grid_.GetRow();
  if (grid_.GetCellText(r, 0).empty()) {
    Message(kNoCurrentRow);
    return;
  }
  auto* table = RowObject<CZDataTable>(r);
  if (!table) {
    Message(kNoCurrentDataTable);
    return;
  }
  // The insert is let through without a definition because it is given the data table, not the
  // definition.
  if (id != IDA_DB_INS && !table->GetTable()) {
    Message(kNoCurrentTable);
    return;
  }
  if (CZDataListDBCtrl* db = services_ ? services_->GetDatabase() : nullptr) RunOnTable(*db, id, table);
}

// Uses the set the whole screen belongs to, so the current row plays no part, unlike in the
// data-set list.
void CZ_DTListView::RunSetCommand(int id) {
  CZDataTableList* set = Set();
  if (!set) {
    Message(kSetLost);
    return;
  }
  if (CZDataListDBCtrl* db = services_ ? services_->GetDatabase() : nullptr) RunOnSet(*db, id, set);
}


// ================================================ records of a data table

CZ_DTAttrView::CZ_DTAttrView(const Context& context) : CZGridScreen(context) {}

std::vector<int32_t> CZ_DTAttrView::BoundEvents() const {
  // OnPasteCell: the rows a paste makes refill once, after it; OnPasteExtend:
  // records pasted at the new-row line make their rows.
  return {kGridValidateEdit, kGridDeleteKey, kGridAfterEdit, kGridPasteCell, kGridPasteExtend};
}

CZDataTable* CZ_DTAttrView::Table() const {
  auto* doc = dynamic_cast<CZDspDTAttrDoc*>(document_);
  return doc ? doc->GetDataTable() : nullptr;
}

// False only when there is a table whose rows were not loaded. Storing, inserting and deleting
// check this, so that records that could not be read are not edited as if the table were empty. No
// table also counts as readable, so callers test for that separately.
bool CZ_DTAttrView::IsReadable() const {
  const CZDataTable* table = Table();
  return !table || table->GetRowsLoaded();
}

void CZ_DTAttrView::MarkModified() {
  if (CZVRKNode* node = Node()) node->SetModified(1);
}

void CZ_DTAttrView::SetupGrid() {
  // Provisional; BuildColumns at the end sets the count the table really needs.
  grid_.SetCols(3);
  grid_.SetRows(2);
  grid_.SetFillSpace(1);
  grid_.SetMultiSelect(1);
  grid_.SetAllowUserResize(3);
  grid_.SetAutoResize(3);
  grid_.SetSelectMode(1);
  grid_.SetPackSelect(1);
  grid_.SetDefaultFontName(kFontName);
  grid_.SetDefaultFontSize(10);
  grid_.SetHeaderCols(1);
  grid_.SetHeaderRows(1);
  grid_.SetHeaderFontSize(10);
  grid_.SetHeaderBackColor(kHeaderColor);
  grid_.SetEditable(kEditableAll);
  grid_.SetShowUnderLine(1);
  BuildColumns();
}

// Sets up titles and columns from the table, and puts into each column's long data the position of
// its cell within a record. StoreCell and FillRows go by that position and not by the grid column.
// Without a table only the number column remains.
void CZ_DTAttrView::BuildColumns() {
  CZDataTable* table = Table();
  grid_.SetCols(table ? RecordColumnCount(*table) : 1);
  if (table && document_) {
    CZVRKNodeArray* nodes = services_ ? services_->GetNodeArray() : nullptr;
    const CZVRKNode* node = Node();
    const CZVRKNode* folder = (nodes && node) ? nodes->FindById(node->GetParentId()) : nullptr;
    document_->SetDocTitle(RecordsTitle(folder, *table));
  }
  grid_.SetMinColPixels(0, 25);
  grid_.SetCellText(0, 0, "No");
  // A grid column no snapshot is placed in shows and takes no cell (its
  // data would default to cell 0, and an edit there land in another field).
  for (int32_t c = 1; c < grid_.GetCols(); ++c) grid_.SetColLongData(c, -1);
  if (!table) return;
  for (const RecordColumn& column : RecordColumns(*table)) {
    grid_.SetCellText(0, column.gridColumn, column.header);
    grid_.SetCellAlignment(0, column.gridColumn, 1);
    // Grid order and cell order may differ: if column 2 has snapshot 4, an edit in column 2 goes
    // to cell 4 of the record.
    grid_.SetColLongData(column.gridColumn, column.snapshot);
  }
}

// The order matters: the table's columns are matched to its definition first, the grid columns are
// built from the result, and the rows are then placed by the positions stored in those columns.
void CZ_DTAttrView::FillGrid() {
  CZDataTable* table = Table();
  if (!table) return;
  // Any refresh may follow a change of the table definition.
  table->MatchColumns();
  BuildColumns();
  FillRows();
  if (!IsReadable()) {
    grid_.SetEditable(0);
    // A fill follows each refresh, so the flag limits the message to once per screen.
    if (!warned_) {
      warned_ = true;
      CZDataList* data = services_ ? services_->GetDatabase() : nullptr;
      const std::string path = table->GetDataFilePath(services_ ? services_->GetProjectFolder() : std::string(),
                                                      data ? data->GetSetNameOfTable(table) : std::string());
      Message(kUnreadableFile + path);
    }
  }
}

// Rebuilds the rows from the records, with the columns as BuildColumns left them. The table is not
// tested here; callers must have done so.
void CZ_DTAttrView::FillRows() {
  CZDataTable* table = Table();
  const int n = table->GetRowSize();
  const int32_t rows = n + 2;
  const int32_t cols = grid_.GetCols();
  grid_.SetRows(rows);
  ClearRowObjects();
  // Cell position per grid column, read once for the whole fill. Entry 0 stays -1, since the
  // number column has no cell in the record.
  std::vector<int32_t> positions(static_cast<size_t>(cols), -1);
  for (int32_t c = 1; c < cols; ++c) positions[static_cast<size_t>(c)] = grid_.GetColLongData(c);
  for (int32_t r = 1; r < rows; ++r) {
    // The last pass, r = n + 1, asks for record n, one past the end. The loop relies on getting
    // null there, which leaves the trailing row blank, white and without an object. With 4
    // records, rows 1 to 4 show records 0 to 3 and row 5 is the trailing one.
    CZDataItemList* row = table->GetRowAt(r - 1);
    grid_.SetRowLongData(r, row ? AddRowObject(row) : 0);
    grid_.SetCellText(r, 0, row ? std::to_string(r) : std::string());
    const uint32_t colour = row ? RecordRowColour(row->GetStatus()) : kWhite;
    for (int32_t c = 1; c < cols; ++c) {
      grid_.SetCellText(r, c, row ? row->GetValue(positions[static_cast<size_t>(c)]) : std::string());
      grid_.SetCellBackColor(r, c, colour);
    }
  }
}

// Writes one trimmed value into the record of a row; edits and the Delete key both end here. An
// empty value clears the cell of an existing record but makes no record in the trailing row.
void CZ_DTAttrView::StoreCell(int32_t row, int32_t col, const std::string& text) {
  CZDataTable* table = Table();
  if (!table || !IsReadable()) return;
  const std::string value = cp932::Trim(text);
  // Remembered now, because once the row has its record it may no longer pass as a new-row line,
  // and the refill at the end depends on it.
  const bool added = IsNewRowLine(row);
  if (added) {
    // An empty value in a new-row line makes no row. A row is made at
    // once, inside a paste too: the row's next cell goes into it.
    if (value.empty()) return;
    CZDataItemList* fresh = AppendRecordRow(*table, NewLineNumber([table] { return RecordNumberAfterAll(*table); }));
    ShowNewRowObject(row, fresh->GetNumber(), fresh);
  }
  // Covers both an old record and the one just made above; a row still without one gets a record
  // from the table before the value is stored.
  auto* data = RowObject<CZDataItemList>(row);
  if (!data) {
    data = table->AddRow();
    grid_.SetRowLongData(row, AddRowObject(data));
  }
  const int32_t position = grid_.GetColLongData(col);
  if (position < 0) return;  // a column without a cell of its own takes nothing
  // A row read shorter than its snapshots gets the cells up to this one.
  while (data->GetSize() <= position) data->AddItem();
  data->SetValue(position, value);
  MarkModified();
  // A new row shows its value and a new trailing row below it.
  if (added) RefillAfterEdit();
}

// Values are free text here, so the edit is let through and the cancel flag cleared.
void CZ_DTAttrView::OnGridValidateEdit(int32_t, int32_t, const std::string&, int32_t* cancel) {
  if (cancel) *cancel = 0;
}

void CZ_DTAttrView::OnGridAfterEdit(int32_t row, int32_t col) { StoreCell(row, col, grid_.GetCellText(row, col)); }

// Deleting is storing an empty value, so in the trailing row it does nothing.
void CZ_DTAttrView::OnGridDeleteKey(int32_t row, int32_t col, int32_t*) { StoreCell(row, col, ""); }

// Inserts an empty record at the given row, or at the current one for a negative argument. Only
// the rows are rebuilt, since the columns do not change.
void CZ_DTAttrView::OnLineIns(int32_t row) {
  CZDataTable* table = Table();
  if (!table || !IsReadable()) return;
  const int32_t p = row >= 0 ? row : grid_.GetRow();
  grid_.InsertRows(p, 1, 0);
  InsertRecordRow(*table, p);
  MarkModified();
  FillRows();
}

// Deletes the selected rows if the selection spans more than one, otherwise the current row. A
// selection from 2 to 4 takes rows 2, 3 and 4; one from 3 to 3 falls back to the cursor. The
// records are collected first and removed in one call, so the row lookups are finished before the
// table changes.
void CZ_DTAttrView::OnLineDel() {
  CZDataTable* table = Table();
  if (!table || !IsReadable()) return;
  const GridArea area = SelectedArea();
  std::vector<CZDataItemList*> rows;
  if (!area.Valid() || area.maxRow - area.minRow <= 0) {
    auto* row = RowObject<CZDataItemList>(grid_.GetRow());
    if (!row) return;
    rows.push_back(row);
  } else {
    // Rows without a record, such as the trailing one, are passed over.
    for (int32_t r = area.minRow; r <= area.maxRow; ++r)
      if (auto* row = RowObject<CZDataItemList>(r)) rows.push_back(row);
  }
  RemoveRecordRows(*table, rows);
  MarkModified();
  FillRows();
}

void CZ_DTAttrView::RunDbCommand(int id) {
  CZDataTable* table = Table();
  // 2 rows are the header and the trailing row, so there are no records; 1 column is the number
  // column alone, so there are no fields. Either way there is nothing to insert.
  if (id == IDA_DB_INS && (grid_.GetRows() == 2 || grid_.GetCols() == 1)) {
    Message(kNothingToInsert);
    return;
  }
  if (!table) {
    Message(kNoDataTable);
    return;
  }
  if (id != IDA_DB_INS && !table->GetTable()) {
    Message(kTableNotFixed);
    return;
  }
  // An insert refreshes every open screen itself, this one among them.
  if (CZDataListDBCtrl* db = services_ ? services_->GetDatabase() : nullptr) RunOnTable(*db, id, table);
}

// Line commands need a row that holds a record and a table that was read. Database commands stay
// enabled, because RunDbCommand explains with a message why one cannot run.
bool CZ_DTAttrView::QueryCommand(int id, CommandState& state) {
  const int32_t row = grid_.GetRow(), rows = grid_.GetRows();
  switch (id) {
    case IDA_LINE_INS:
    case IDA_LINE_DEL:
      state.enabled = IsReadable() && row >= 1 && row <= rows - 2;
      return true;
    default:
      if (IsDbTableCommand(id)) {
        state.enabled = true;
        return true;
      }
      return CZGridScreen::QueryCommand(id, state);
  }
}

void CZ_DTAttrView::RunCommand(int id) {
  switch (id) {
    case IDA_LINE_INS: OnLineIns(); return;
    case IDA_LINE_DEL: OnLineDel(); return;
    default:
      if (IsDbTableCommand(id)) {
        RunDbCommand(id);
        return;
      }
      CZGridScreen::RunCommand(id);
      return;
  }
}

}  // namespace editors
