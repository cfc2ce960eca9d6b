/*
 * Shows the change history in a grid whose columns depend on the document's display mode, and
 * passes the user's remarks and ticks back to the records. SetupGrid lays out the columns, then
 * FillGrid turns the history list into rows and stores an object number in each one. Editing and
 * adoption use that number to get from a grid row back to its record. Column positions are looked
 * up through the current mode, so the columns must be set up again when the mode changes. Changes
 * reach the project by marking the node modified, and adoption also notifies the open screens.
 */
#include "editors/change_history_screen.h"

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "editors/logic/history_screen_rows.h"
#include "history/history_list.h"
#include "history/history_record.h"
#include "history/version_list.h"
#include "model/project_nodes.h"
#include "platform/files.h"

namespace editors {

CZ_HistoryView::CZ_HistoryView(const Context& context)
    : CZGridScreen(context, kSharedGridOut | kSharedAllOut | kSharedSearch) {}

std::vector<int32_t> CZ_HistoryView::BoundEvents() const { return {kGridValidateEdit, kGridRButtonDown}; }

// Null when the screen has no document or one of another type; callers test for this before they
// use the history.
CZVRKHistoryList* CZ_HistoryView::List() const {
  auto* doc = dynamic_cast<CZDspTblHistryDoc*>(document_);
  return doc ? doc->GetHistoryList() : nullptr;
}

int CZ_HistoryView::Mode() const {
  auto* doc = dynamic_cast<CZDspTblHistryDoc*>(document_);
  return doc ? doc->GetDisplayMode() : 0;
}

int CZ_HistoryView::MapColumn(int32_t column) const { return HistoryColumnCode(Mode(), column); }

// The reverse of MapColumn. Both read the current mode, so a position found in one mode must not
// be kept for another.
int CZ_HistoryView::GetGridColumn(int code) const { return HistoryGridColumn(Mode(), code); }

// The columns are rebuilt before the base class handles the hint, so that whatever it does meets
// the new layout. Hint 2 without a history list is dropped here.
void CZ_HistoryView::OnUpdate(int hint) {
  // A new display mode brings its own columns.
  if (hint == 30 && IsInitialised()) SetupGrid();
  if (hint == 2 && !List()) return;
  CZGridScreen::OnUpdate(hint);
}

// Leaves only the header row; FillGrid adds the data rows. The grid as a whole is set to not
// editable, then the remarks column and the tick column are opened one by one.
void CZ_HistoryView::SetupGrid() {
  const int mode = Mode();
  const auto& layout = HistoryLayout(mode);
  const int32_t cols = static_cast<int32_t>(layout.size());
  const int32_t remarks = GetGridColumn(kHistColRemarks);
  grid_.SetCols(cols);
  grid_.SetRows(1);
  grid_.SetFillSpace(1);
  grid_.SetAllowUserResize(3);
  grid_.SetEditable(0);
  grid_.SetColEditable(remarks, kEditableAll);
  grid_.SetDefaultFontName(kFontName);
  grid_.SetDefaultFontSize(10);
  grid_.SetDefaultColPixels(100);
  grid_.SetShowUnderLine(1);
  grid_.SetHeaderCols(1);
  grid_.SetHeaderRows(1);
  grid_.SetHeaderFontSize(10);
  grid_.SetHeaderBackColor(kHeaderColor);
  for (int32_t c = 0; c < cols; ++c) {
    grid_.SetColPixels(c, layout[static_cast<size_t>(c)].width);
    grid_.SetCellText(0, c, layout[static_cast<size_t>(c)].title);
  }
  // OnHistAdopt reads its ticks from this same column 1, so the two must stay in step.
  grid_.SetColCheckBox(1, 0);
  grid_.SetColEditable(1, kEditableAll);
  for (int32_t c = 0; c < cols; ++c) grid_.SetCellAlignment(0, c, 1);
}

void CZ_HistoryView::FillGrid() {
  CZVRKHistoryList* list = List();
  if (!list) return;
  auto* doc = dynamic_cast<CZDspTblHistryDoc*>(document_);
  const int mode = Mode();
  const int32_t remarks = GetGridColumn(kHistColRemarks);
  if (IsVersionFixed() == 1) {
    grid_.SetEditable(0);
    grid_.SetColEditable(remarks, 0);
  } else {
    // Needed because an earlier fill may have locked the column while the version was fixed.
    grid_.SetColEditable(remarks, kEditableAll);
  }
  // The document pointer needs no test of its own: List() found the history through the same cast.
  const std::vector<HistoryGridRow> rows = BuildHistoryRows(*list, mode, doc->GetUpperLine(), doc->GetLowerLine());
  const std::vector<int32_t> align = HistoryRowAlignments(mode);
  grid_.SetRows(static_cast<int32_t>(rows.size()) + 1);
  // The old object numbers are discarded before new ones are handed out, and every row below gets
  // its number again.
  ClearRowObjects();
  const CZVRKHistoryData* last = nullptr;
  int32_t object = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const HistoryGridRow& row = rows[i];
    const int32_t r = static_cast<int32_t>(i) + 1;
    // Both lines of a record share its object.
    if (row.record != last) object = AddRowObject(row.record);
    last = row.record;
    for (size_t c = 0; c < row.texts.size(); ++c) {
      grid_.SetCellText(r, static_cast<int32_t>(c), row.texts[c]);
      // Column 0 is the header column and keeps its own colour.
      if (c > 0) grid_.SetCellBackColor(r, static_cast<int32_t>(c), row.back);
      grid_.SetCellAlignment(r, static_cast<int32_t>(c), align[c]);
    }
    grid_.SetRowLongData(r, object);
  }
}

// Refuses nothing. Unchanged text leaves the record alone, but once its changed flag is set, each
// later validation on that record marks the node modified again.
void CZ_HistoryView::OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t*) {
  auto* record = RowObject<CZVRKHistoryData>(row);
  if (!record) return;
  if (MapColumn(col) == kHistColRemarks && record->m_remarks != text) {
    record->m_remarks = text;
    record->m_remarksChanged = 1;
  }
  if (record->m_remarksChanged == 1) {
    if (CZVRKNode* node = Node()) node->SetModified(1);
  }
}

// Collects all ticked records first, then hands them over in one call. The ticks are cleared
// afterwards, so a second run does not pick up the same rows.
void CZ_HistoryView::OnHistAdopt() {
  CZVRKVersionList* versions = services_ ? services_->GetProjectVersionList() : nullptr;
  if (!versions) return;
  std::vector<CZVRKHistoryData*> ticked;
  const int32_t rows = grid_.GetRows();
  for (int32_t r = 1; r < rows; ++r) {
    if (grid_.GetCellCheckBox(r, 1) != 1) continue;
    if (auto* record = RowObject<CZVRKHistoryData>(r)) ticked.push_back(record);
  }
  AdoptRecords(ticked, versions->GetPullHistoryList());
  for (int32_t r = 1; r < rows; ++r) grid_.SetCellCheckBox(r, 1, 0);
  if (!ticked.empty()) {
    if (CZVRKNode* node = Node()) node->SetModified(1);
  }
  // Sent even when nothing was ticked. The services pointer is valid here, since the version list
  // came from it.
  services_->UpdateAllOpenScreens(29);
}

void CZ_HistoryView::OnHistoryOut() {
  if (!services_) return;
  const std::string name = files::Join(services_->GetProjectFolder(), kHistoryExcelName);
  if (!services_->ExportChangeHistory(name)) Message(kHistoryExcelFailed);
}

std::vector<ScreenMenuItem> CZ_HistoryView::ContextMenuItems() const {
  return {{ID_HIST_ADOPT, "履歴編集へ"},
          {0, ""},
          {IDC_HIST_CHG_VER, "バージョン 変更"},
          {IDC_HIST_CREATE, "変更履歴生成"},
          {IDA_GRID_OUT, "履歴一覧 出力"},
          {0, ""},
          {IDA_LINE_INS, "行追加"},
          {ID_HIST_LINE_INS2, "行追加（2行表示）"},
          {IDA_LINE_DEL, "行削除"},
          {0, ""},
          {IDA_LINE_UPP, "上へ"},
          {IDA_LINE_DWN, "下へ"}};
}

bool CZ_HistoryView::ContextItemEnabled(int id) { return HistoryMenuCommandEnabled(id, IsVersionFixed() == 1); }

// Adoption needs a history list and a version that is not fixed; any other command is left to the
// base class.
bool CZ_HistoryView::QueryCommand(int id, CommandState& state) {
  if (id == ID_HIST_ADOPT) {
    state.enabled = List() != nullptr && IsVersionFixed() != 1;
    return true;
  }
  return CZGridScreen::QueryCommand(id, state);
}

void CZ_HistoryView::RunCommand(int id) {
  if (id == ID_HIST_ADOPT) {
    OnHistAdopt();
    return;
  }
  // Caught before the base class, so this command exports the history through the services, under
  // a fixed name in the project folder.
  if (id == IDA_GRID_OUT) {
    OnHistoryOut();
    return;
  }
  CZGridScreen::RunCommand(id);
}

}  // namespace editors
