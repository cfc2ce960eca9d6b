/*
 * Shows the project's tables in a grid, one row per table plus a trailing empty row that becomes a
 * new table when text is entered. FillGrid sorts the list and ties a table record to each filled
 * row, and the edits and row commands get back to the record through TableOfRow. An edit is
 * validated first, then WriteBack reads the stored cell, makes the table if the row has no number
 * yet, and copies the text into the record through SyncCell. Commands that add, delete or move
 * tables change the project's nodes and sort numbers and then refresh the screen, so the grid
 * itself holds no data of its own.
 */
#include "editors/table_list_screen.h"

#include <algorithm>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "app/project_ports.h"
#include "editors/logic/line_numbers.h"
#include "history/database/data_list_db_ctrl.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace editors {

CZ_TblListView::CZ_TblListView(const Context& context)
    : CZGridScreen(context, kSharedGridOut | kSharedAllOut | kSharedSearch) {}

// The cast gives null when there is no document or it is of another kind, so callers test the
// result before use.
CZDspTblListDoc* CZ_TblListView::GetDoc() const { return dynamic_cast<CZDspTblListDoc*>(document_); }

CZVRKTableList* CZ_TblListView::GetTableList() const {
  CZDspTblListDoc* doc = GetDoc();
  return doc ? doc->GetTableList() : nullptr;
}

std::vector<int32_t> CZ_TblListView::BoundEvents() const {
  // The end of an edit is bound to nothing: the write-back reads the stored
  // text after it.
  // OnPasteCell: a paste's cells send hint 8 once, after the paste (as the
  // cells of one Delete key do).
  // OnPasteExtend: a list of tables pasted at the new-row line makes them
  // all.
  return {kGridValidateEdit, kGridAfterEdit, kGridDeleteKey, kGridRButtonDown, kGridPasteCell, kGridPasteExtend};
}

void CZ_TblListView::SetupGrid() {
  SetupCommon(4, 2);
  grid_.SetAutoResize(3);
  grid_.SetSelectMode(1);
  grid_.SetMultiSelect(1);
  grid_.SetPackSelect(1);
  grid_.SetEditable(kEditableAll);
  const int widths[] = {25, 150, 150, 375};
  for (int c = 0; c < 4; ++c) grid_.SetMinColPixels(c, widths[c]);
  SetTitles({"No", "物理名", "名称", "備考"});
  for (int c = 0; c < 4; ++c) grid_.SetCellText(1, c, "");
}

void CZ_TblListView::SetRowAlignments(int row) {
  grid_.SetCellAlignment(row, 0, 7);
  for (int c = 1; c < 4; ++c) grid_.SetCellAlignment(row, c, 1);
}

void CZ_TblListView::FillGrid() {
  ApplyVersionEditability();
  CZVRKTableList* list = GetTableList();
  ClearRowObjects();
  if (!list) return;
  const int n = list->GetSize();
  // One header row, n table rows and the new-row line: three tables give five rows, with the
  // tables in rows 1 to 3 and the empty line in row 4.
  grid_.SetRows(n + 2);
  // Must come before the loop, which ties rows to tables by their position in the list.
  list->SortTables();
  for (int i = 0; i < n; ++i) {
    grid_.SetRowLongData(i + 1, AddRowObject(list->GetAt(i)));
    for (int c = 0; c < 4; ++c) SyncCell(1, i + 1, c, "");
    SetRowAlignments(i + 1);
  }
  ClearTrailingRow(n + 1);
  SetRowAlignments(n + 1);
}

CZVRKTable* CZ_TblListView::TableOfRow(int row) { return RowObject<CZVRKTable>(row); }

// A filled number cell is what tells a table's row from the new-row line; a cell of blanks counts
// as unfilled.
bool CZ_TblListView::RowHasNo(int row) { return !cp932::Trim(grid_.GetCellText(row, 0)).empty(); }

// Mode 1 copies the record's text into the cell and ignores the text argument; mode 2 stores the
// text in the record and leaves the cell's text alone. Both repaint the background. A row without
// a record, or a column outside 0 to 3, is left untouched.
void CZ_TblListView::SyncCell(int mode, int row, int col, const std::string& text) {
  CZVRKTable* table = TableOfRow(row);
  if (!table || col < 0 || col > 3) return;
  if (mode == 1) grid_.SetCellText(row, col, table->GetCellText(col));
  if (mode == 2) table->SetCellText(col, text);
  // Read after the store above, so the colour follows the record's state with the new text.
  // Repainting also takes away the hit colour that HighlightHit may have left on the cell.
  if (col == 1) grid_.SetCellBackColor(row, col, table->GetPhysicalNameError() ? kErrorColor : kWhite);
  if (col == 2 || col == 3) grid_.SetCellBackColor(row, col, kWhite);
  // Only a stored name reaches the tree and the file name; filling the grid in mode 1 changes
  // neither.
  if (mode == 2 && (col == 1 || col == 2)) {
    if (services_) services_->RefreshTableNodeNames(table);
    UpdateFileName(table);
  }
}

// The physical name wins and the name stands in while there is none: with physical name USERS the
// file name is USERS, and once that is emptied it becomes the name. With both empty the earlier
// file name stays.
void CZ_TblListView::UpdateFileName(CZVRKTable* table) {
  // A definition read only in part keeps its file, whatever its names.
  if (!table || table->IsReadIncomplete()) return;
  if (!table->GetPhysicalName().empty()) {
    table->SetFileName(table->GetPhysicalName());
  } else if (!table->GetLogicalName().empty()) {
    table->SetFileName(table->GetLogicalName());
  }
}

void CZ_TblListView::HighlightHit() {
  CZVRKTableList* list = GetTableList();
  if (!list || list->GetSearchField() < 0) return;
  const int col = list->GetSearchField();
  const int32_t row = RowOfObject(list->GetAt(list->GetSearchIndex()));
  // The search field serves directly as the grid column, so a hit in the number column or in a
  // field beyond the remarks is not marked here.
  if (row < 0 || col < 1 || col > 3) return;
  grid_.SetCellBackColor(row, col, kHitColor);
  grid_.Jump(row, col, 1);
}

// ---------------------------------------------------------------- edits

int CZ_TblListView::IsNameUsedByOther(int row, int col, const std::string& text) {
  CZVRKTableList* list = GetTableList();
  // Several tables may lack a physical name, so an empty one is no duplicate. Columns other than
  // the two names are not compared.
  if (!list || (col != 1 && col != 2) || (col == 1 && text.empty())) return 0;
  // Null on the new-row line, where a match with any table in the list therefore counts as a
  // duplicate.
  const CZVRKTable* own = TableOfRow(row);
  // The list's index of names: a pasted list of tables asks once a name.
  for (const CZVRKTable* t : list->TablesNamed(text, col == 1 ? 2 : 1))
    if (t != own) return 1;
  return 0;
}

void CZ_TblListView::OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) {
  if (text.empty() && !RowHasNo(row)) {
    // Leaving the new-row line empty cancels the edit, but an empty cell within a paste is let
    // through; WriteBack then returns before making a table for it.
    if (!InPaste()) *cancel = 1;
    return;
  }
  const std::string trimmed = cp932::Trim(text);
  // The name is required, and one made up of blanks is refused as well, since the trimmed text is
  // tested.
  if (col == 2 && trimmed.empty()) {
    RefuseCell(row, col, kEmptyName, cancel);
    return;
  }
  if (IsNameUsedByOther(row, col, trimmed)) {
    RefuseCell(row, col, kDuplicate, cancel);
    return;
  }
  // The definition file is named after the physical name, or after the
  // name while there is none: either must be usable as a file name.
  CZVRKTable* table = TableOfRow(row);
  // The name is tested as a file name only while the physical name is empty. For a table with
  // physical name USERS, a name that could not be a file name is accepted.
  const bool namesFile = (col == 1 && !trimmed.empty()) ||
                         (col == 2 && (!table || table->GetPhysicalName().empty()));
  if (namesFile && !files::IsSafeName(trimmed)) RefuseCell(row, col, kUnsafeName, cancel);
}

void CZ_TblListView::OnGridAfterEdit(int32_t row, int32_t col) { WriteBack(row, col, grid_.GetCellText(row, col)); }

// Stores the trimmed text of a cell in its record. Text on a row without a number first makes a
// table, so the first filled cell of the new-row line creates it, whichever column that is.
void CZ_TblListView::WriteBack(int row, int col, const std::string& text) {
  const std::string trimmed = cp932::Trim(text);
  bool added = false;
  if (!RowHasNo(row)) {
    if (trimmed.empty()) return;
    AddTableForRow(row);
    added = true;
  }
  // Covers a table that could not be made above: nothing is stored and nothing is marked as
  // modified.
  if (!TableOfRow(row)) return;
  SyncCell(2, row, col, trimmed);
  MarkModified();
  // The cell still holds the text as typed, so it is shown again from the record when trimming
  // changed it, as with " USERS " stored as "USERS", or when the row was only just tied to its
  // table.
  if (trimmed != text || added) SyncCell(1, row, col, "");
  HintAfterEdit(8);
}

void CZ_TblListView::OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) {
  // One key empties every cell of the selection: they hint once.
  BeginMultiCellEdit();
  // The name may not be emptied, so the key is refused here with its own message before the
  // general validation runs.
  if (col == 2) {
    Message(kEmptyName);
    *cancel = 1;
    return;
  }
  OnGridValidateEdit(row, col, "", cancel);
  if (*cancel) return;
  // The emptied cell is an edit of the empty text: the table loses the
  // text too, so grid and model agree.
  if (RowHasNo(row) && TableOfRow(row)) WriteBack(row, col, "");
}

void CZ_TblListView::MarkModified() {
  if (CZVRKNode* node = Node()) node->SetModified(1);
}

// ------------------------------------------------------------- commands

bool CZ_TblListView::QueryCommand(int id, CommandState& state) {
  const int32_t r = grid_.GetRow();
  const int32_t rows = grid_.GetRows();
  switch (id) {
    case IDA_LINE_UPP:
    case IDA_LINE_DWN:
    case IDA_LINE_INS:
    case IDA_LINE_DEL: return UpdateLineCommand(id, state);
    // Leaves out the header and the new-row line: with five rows in the grid, rows 1 to 3 can be
    // opened.
    case IDA_SUB_OPEN: state.enabled = r >= 1 && r <= rows - 2; return true;
    case IDA_DB_TBLINS:
    case IDA_DB_TBLDEL:
    case IDA_DB_DEL: state.enabled = r >= 1 && RowHasNo(r) && TableOfRow(r); return true;
    case IDA_SQL__OUT:
    case IDA_DATA_CHK_ALL:
    case IDA_DB_TBLINS_ALL:
    case IDA_DB_TBLDEL_ALL:
    // Enabled whatever the state of the list; OnDbCommand does the checking for the database
    // commands when they run.
    case IDA_DB_DEL_ALL: state.enabled = true; return true;
    default: return CZGridScreen::QueryCommand(id, state);
  }
}

void CZ_TblListView::RunCommand(int id) {
  switch (id) {
    // Up is +1 because MoveRows subtracts the direction from the order numbers and from the
    // current row.
    case IDA_LINE_UPP: MoveRows(+1); return;
    case IDA_LINE_DWN: MoveRows(-1); return;
    case IDA_LINE_INS: OnLineIns(); return;
    case IDA_LINE_DEL: OnLineDel(); return;
    case IDA_SUB_OPEN: OnSubOpen(); return;
    case IDA_DATA_CHK_ALL: OnDataChkAll(); return;
    case IDA_SQL__OUT: OnSqlOut(); return;
    case IDA_DB_TBLINS:
    case IDA_DB_TBLDEL:
    case IDA_DB_DEL:
    case IDA_DB_TBLINS_ALL:
    case IDA_DB_TBLDEL_ALL:
    case IDA_DB_DEL_ALL: OnDbCommand(id); return;
    default: CZGridScreen::RunCommand(id);
  }
}

void CZ_TblListView::OnLineIns() {
  CZVRKTableList* list = GetTableList();
  ProjectPort* project = services_ ? services_->GetProjectPort() : nullptr;
  if (!list || !project) return;
  // On a numbered row the new table takes that row's number and so lands above it; on the new-row
  // line it goes after the last one. With three tables that is number 4.
  int k = list->GetSize() + 1;
  const std::string no = cp932::Trim(grid_.GetCellText(grid_.GetRow(), 0));
  if (!no.empty()) k = std::atoi(no.c_str());
  if (NewTableNumbered(k, false)) FillGrid();
}

// Makes a project node, finds the table belonging to it in the list and gives it number k. Returns
// null, with no table renumbered, when the project, the node or the table is not to be had. Pass
// afterAll only when k is greater than the other numbers, as it skips moving them.
CZVRKTable* CZ_TblListView::NewTableNumbered(int k, bool afterAll) {
  CZVRKTableList* list = GetTableList();
  ProjectPort* project = services_ ? services_->GetProjectPort() : nullptr;
  CZVRKNode* node = (list && project) ? project->NewTableNode(nullptr) : nullptr;
  CZVRKTable* fresh = node ? list->FindByNode(node) : nullptr;
  if (!fresh) return nullptr;
  // A number after every other one moves none of them: no pass over the
  // list for it (a pasted list of tables gives each line such a number).
  for (int i = 0; !afterAll && i < list->GetSize(); ++i) {
    CZVRKTable* t = list->GetAt(i);
    // The new table is already in the list and must be passed over, as its number is set below.
    // With numbers 1, 2, 3 and k = 2 the others become 1, 3, 4 and the new one takes 2.
    if (t != fresh && t->GetSortNo() >= k) t->SetSortNo(t->GetSortNo() + 1);
  }
  fresh->SetSortNo(k);
  list->SortTables();
  node->SetModified(1);
  MarkModified();
  return fresh;
}

void CZ_TblListView::AddTableForRow(int32_t row) {
  CZVRKTableList* list = GetTableList();
  if (!list) return;
  // After the last table, whichever row is current: the rows of a paste
  // are new lines one after the other.
  CZVRKTable* fresh = NewTableNumbered(
      NewLineNumber([list] { return NumberAfterAll(list->GetSize(), [&](int i) { return list->GetAt(i)->GetSortNo(); }); }),
      true);
  if (!fresh) return;
  ShowNewRowObject(row, fresh->GetSortNo(), fresh);
  RefillAfterEdit();
}

void CZ_TblListView::OnLineDel() {
  ProjectPort* project = services_ ? services_->GetProjectPort() : nullptr;
  const GridArea area = SelectedArea();
  if (!project || !area.Valid()) return;
  std::vector<CZVRKNode*> doomed;
  // The lower bound keeps the header out of the selection, and the new-row line drops out because
  // it has no number.
  for (int32_t r = area.maxRow; r >= std::max(area.minRow, 1); --r) {
    CZVRKTable* t = RowHasNo(r) ? TableOfRow(r) : nullptr;
    if (t && t->GetNode()) doomed.push_back(t->GetNode());
  }
  // Each deletion refills the screens: the nodes were taken first.
  for (CZVRKNode* node : doomed) project->DeleteNode(node);
  MarkModified();
}

// Moves the selected block one place past its neighbour by changing node orders. Moving orders 2
// and 3 up past order 1 turns the block into 1 and 2 and gives the neighbour 3. This relies on the
// orders involved being consecutive.
void CZ_TblListView::MoveRows(int direction) {
  const GridArea area = SelectedArea();
  if (!area.Valid()) return;
  const int32_t curRow = grid_.GetRow(), curCol = grid_.GetCol();
  const int a = area.minRow, b = area.maxRow;
  CZVRKTable* neighbour = TableOfRow(direction > 0 ? a - 1 : b + 1);
  // With no table beyond the block there is nothing to change places with, so a block at the end
  // of the list stays put.
  if (!neighbour || !neighbour->GetNode()) return;
  const int folderId = neighbour->GetNode()->GetParentId();
  std::vector<CZVRKNode*> block;
  for (int r = a; r <= b; ++r) {
    CZVRKTable* t = RowHasNo(r) ? TableOfRow(r) : nullptr;
    if (!t || !t->GetNode()) continue;
    // Orders are exchanged among the nodes of one folder. The whole block is checked before any
    // order changes, so a refusal leaves everything as it was.
    if (t->GetNode()->GetParentId() != folderId) {
      Message(kOtherFolder);
      return;
    }
    block.push_back(t->GetNode());
  }
  if (block.empty()) return;
  // Taken before the loop shifts the orders: the neighbour gets the old order of the block's far
  // end.
  const int takes = (direction > 0 ? block.back() : block.front())->GetOrder();
  for (CZVRKNode* node : block) node->SetOrder(node->GetOrder() - direction);
  neighbour->GetNode()->SetOrder(takes);
  if (CZVRKTableList* list = GetTableList()) list->SortTables();
  CZVRKNode* folder = neighbour->GetNode()->GetParent();
  ProjectPort* project = services_ ? services_->GetProjectPort() : nullptr;
  // When the node gives no parent, the folder is looked up by its id, so that the tree's children
  // can still be sorted.
  if (!folder && project && project->GetNodeArray()) folder = project->GetNodeArray()->FindById(folderId);
  if (services_) services_->SortTreeChildren(folder);
  SendHint(5);
  MarkModified();
  // The current cell follows the moved block, one row up or down.
  grid_.SelectCell(curRow - direction, curCol);
}

void CZ_TblListView::OnSubOpen() {
  const int32_t r = grid_.GetRow();
  CZVRKTable* t = RowHasNo(r) ? TableOfRow(r) : nullptr;
  if (!t || !t->GetNode() || !services_) return;
  services_->OpenNodeScreen(t->GetNode());
  MarkModified();
}

void CZ_TblListView::OnDataChkAll() {
  CZDspTblListDoc* doc = GetDoc();
  if (!doc) return;
  std::string failed;
  {
    // The checked copies are written while no other window reads or saves
    // the project; the result is shown once it is let go.
    const files::WriteHold hold = services_ ? services_->HoldProjectFolderForWriting() : files::NoHoldNeeded();
    // Without the hold nothing is checked or written, and no result is shown.
    if (!hold) return;
    failed = doc->CheckAllTables(services_ ? services_->GetProjectFolder() : std::string());
  }
  // Repaints the physical name cells from the records' error state as the check left it.
  FillGrid();
  Message(failed.empty() ? std::string(kCheckPassed) : std::string(kCheckErrors) + failed);
}

void CZ_TblListView::OnSqlOut() {
  CZVRKTableList* list = GetTableList();
  if (!list || !services_) return;
  // Saving and taking the hold are passed as functions, so the SQL writer decides when, and
  // whether, each is done.
  CZFileUtil::WriteAllTableSql(services_->GetDatabaseKind(), services_->GetProjectFolder(), *list,
                               [this] { return services_->SaveProject(); },
                               [this] { return services_->HoldProjectFolderForWriting(); });
}

void CZ_TblListView::OnDbCommand(int id) {
  CZVRKTableList* list = GetTableList();
  CZDataListDBCtrl* db = services_ ? services_->GetDatabase() : nullptr;
  // These three act on the current row's table; the other ids act on the whole list.
  const bool single = id == IDA_DB_TBLINS || id == IDA_DB_TBLDEL || id == IDA_DB_DEL;
  if (single) {
    const int32_t r = grid_.GetRow();
    if (!RowHasNo(r)) {
      Message(kNoRow);
      return;
    }
    CZVRKTable* t = TableOfRow(r);
    if (!t) {
      Message(kNoTable);
      return;
    }
    // Tested after the row, so a missing row or table is reported even when there is no database
    // to work on.
    if (!db) return;
    if (id == IDA_DB_TBLINS) db->CreateTable(t);
    if (id == IDA_DB_TBLDEL) db->DropTable(t);
    if (id == IDA_DB_DEL) db->DeleteTableData(t);
    return;
  }
  if (!list) {
    Message(kNoList);
    return;
  }
  // Only dropping all tables is stopped here for an empty list; the other two commands pass the
  // list on as it is.
  if (id == IDA_DB_TBLDEL_ALL && list->GetSize() == 0) {
    Message(kNoTargets);
    return;
  }
  if (!db) return;
  if (id == IDA_DB_TBLINS_ALL) db->CreateTables(list);
  if (id == IDA_DB_TBLDEL_ALL) db->DropTables(list);
  if (id == IDA_DB_DEL_ALL) db->DeleteTablesData(list);
}

std::vector<ScreenMenuItem> CZ_TblListView::ContextMenuItems() const {
  return {{IDA_LINE_UPP, "上へ"},
          {IDA_LINE_DWN, "下へ"},
          {0, ""},
          {IDA_LINE_INS, "行追加"},
          {IDA_LINE_DEL, "行削除"},
          {0, ""},
          {IDA_DATA_CHK_ALL, "全テーブル 入力チェック"},
          {IDA_GRID_OUT, "テーブル一覧表のみExcel出力"},
          {IDA_ALL__OUT, "定義情報すべてExcel出力"},
          {IDA_SQL__OUT, "SQL出力"},
          {0, ""},
          {IDA_SUB_OPEN, "テーブル定義画面 起動"}};
}

bool CZ_TblListView::ContextItemEnabled(int id) {
  const bool line = id == IDA_LINE_UPP || id == IDA_LINE_DWN || id == IDA_LINE_INS || id == IDA_LINE_DEL;
  if (!LineItemEnabledByRow(id)) return false;
  // The last row is the new-row line, which has no table to open.
  if (id == IDA_SUB_OPEN && grid_.GetRow() == grid_.GetRows() - 1) return false;
  if (line && IsVersionFixed() == 1) return false;
  // Both Excel outputs are held back while one is reported as running.
  if ((id == IDA_GRID_OUT || id == IDA_ALL__OUT) && IsExcelRunning() == 1) return false;
  return true;
}

}  // namespace editors
