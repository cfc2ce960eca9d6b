#include "editors/code_table_screens.h"

#include "app/code_documents.h"
#include "app/command_ids.h"
#include "editors/logic/code_table_editing.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "platform/cp932.h"

namespace editors {

namespace {

constexpr int kCodeColumns = 3;

// Set-up shared by both code screens: three columns, the two text columns
// editable, widths 25, 100, 250.
void SetupCodeGrid(CLattix4ctrl1& grid, const std::vector<std::string>& titles) {
  grid.SetCols(kCodeColumns);
  grid.SetRows(1);
  grid.SetFillSpace(1);
  grid.SetAllowUserResize(3);
  grid.SetEditable(0);
  grid.SetColEditable(1, CZGridScreen::kEditableAll);
  grid.SetColEditable(2, CZGridScreen::kEditableAll);
  grid.SetDefaultFontName(CZGridScreen::kFontName);
  grid.SetDefaultFontSize(10);
  grid.SetDefaultColPixels(100);
  grid.SetShowUnderLine(1);
  grid.SetHeaderCols(1);
  grid.SetHeaderRows(1);
  grid.SetHeaderFontSize(10);
  grid.SetHeaderBackColor(CZGridScreen::kHeaderColor);
  const int widths[kCodeColumns] = {25, 100, 250};
  for (int c = 0; c < kCodeColumns; ++c) {
    grid.SetColPixels(c, widths[c]);
    grid.SetCellText(0, c, titles[static_cast<size_t>(c)]);
    grid.SetCellAlignment(0, c, 1);
  }
}

// Editable text columns unless the version is fixed.
void ApplyCodeEditability(CLattix4ctrl1& grid, bool fixed) {
  const int value = fixed ? 0 : CZGridScreen::kEditableAll;
  grid.SetEditable(value);
  grid.SetColEditable(1, value);
  grid.SetColEditable(2, value);
}

}  // namespace

// ====================================================== shared by both

CZCodeScreen::CZCodeScreen(const Context& context, std::vector<std::string> titles, bool opensRows)
    : CZGridScreen(context, kSharedGridOut | kSharedAllOut | kSharedSearch),
      titles_(std::move(titles)),
      opensRows_(opensRows) {}

void CZCodeScreen::SetupGrid() { SetupCodeGrid(grid_, titles_); }

void CZCodeScreen::MarkModified() {
  if (CZVRKNode* node = Node()) node->SetModified(1);
}

int CZCodeScreen::RowNumber(int32_t row) {
  const std::string no = grid_.GetCellText(row, 0);
  return no.empty() ? 0 : cp932::AtoI(no);
}

void CZCodeScreen::FillCodeRows(int count, const std::function<void*(int)>& objectAt,
                                const std::function<std::string(int, int, const void*)>& text) {
  ApplyCodeEditability(grid_, IsVersionFixed() == 1);
  const int32_t rows = count + 2;
  grid_.SetRows(rows);
  ClearRowObjects();
  for (int32_t r = 1; r < rows; ++r) {
    void* object = r <= count ? objectAt(r - 1) : nullptr;
    for (int c = 0; c < kCodeColumns; ++c) grid_.SetCellText(r, c, text(r, c, object));
    grid_.SetCellBackColor(r, 1, kWhite);
    grid_.SetCellBackColor(r, 2, kWhite);
    grid_.SetRowLongData(r, object ? AddRowObject(object) : 0);
  }
}

void CZCodeScreen::HighlightCodeHit(const void* object, int column) {
  if (column < 0) return;
  const int32_t row = RowOfObject(object);
  if (row < 0) return;
  grid_.SetCellBackColor(row, column, kHitColor);
  grid_.Jump(row, column, 1);
}

bool CZCodeScreen::QueryCommand(int id, CommandState& state) {
  switch (id) {
    case IDA_LINE_INS:
    case IDA_LINE_DEL:
    case IDA_LINE_UPP:
    case IDA_LINE_DWN:
    case IDA_SUB_OPEN:
      state.enabled = IsCommandEnabled(id) == 1;
      return id != IDA_SUB_OPEN || opensRows_;
    case IDA_GRID_OUT:
      state.enabled = IsCommandEnabled(id) == 1 && IsExcelRunning() != 1;
      return true;
    default:
      return CZGridScreen::QueryCommand(id, state);
  }
}

void CZCodeScreen::RunCommand(int id) {
  switch (id) {
    case IDA_LINE_INS: OnLineIns(); return;
    case IDA_LINE_DEL: OnLineDel(); return;
    case IDA_LINE_UPP: MoveLines(-1); return;
    case IDA_LINE_DWN: MoveLines(+1); return;
    case IDA_SUB_OPEN: OnSubOpen(); return;
    case IDA_GRID_OUT: OnGridOut(); return;
    default: CZGridScreen::RunCommand(id); return;
  }
}

// ===================================================== code table screen

CZCodeArryView::CZCodeArryView(const Context& context) : CZCodeScreen(context, {"No", "コード", "詳細"}, false) {}

std::vector<int32_t> CZCodeArryView::BoundEvents() const {
  // OnPasteCell: a paste's cells refill once, after the paste; OnPasteExtend:
  // codes pasted at the new-row line make their entries.
  return {kGridValidateEdit, kGridDeleteKey, kGridAfterEdit, kGridRButtonDown, kGridPasteCell, kGridPasteExtend};
}

CZCode_Arry* CZCodeArryView::Arry() const {
  auto* doc = dynamic_cast<CZCodeArryDoc*>(document_);
  return doc ? doc->GetCodeArry() : nullptr;
}

void CZCodeArryView::FillGrid() {
  CZCode_Arry* arry = Arry();
  if (!arry) return;
  FillCodeRows(
      arry->GetSize(), [arry](int i) -> void* { return arry->GetAt(i); },
      [](int r, int c, const void* o) { return CodeItemCellText(r, c, static_cast<const CZCodeItem*>(o)); });
}

void CZCodeArryView::HighlightHit() {
  if (CZCode_Arry* arry = Arry()) HighlightCodeHit(arry->GetAt(arry->GetSearchIndex()), arry->GetSearchColumn());
}

void CZCodeArryView::OnGridValidateEdit(int32_t, int32_t, const std::string&, int32_t*) {
  // Nothing is refused. The entry of a text typed into the trailing row is
  // made once the text is stored: growing the grid now would end the edit
  // before the text arrives.
}

void CZCodeArryView::OnGridAfterEdit(int32_t row, int32_t col) {
  const std::string text = grid_.GetCellText(row, col);
  if (IsNewRowLine(row)) {
    // An empty text in a new-row line makes nothing. The entry is made at
    // once, inside a paste too: the row's next cell goes into it.
    if (text.empty()) return;
    CZCode_Arry* arry = Arry();
    if (!arry) return;
    CZCodeItem* item = AppendCodeItem(*arry, NewLineNumber([arry] { return CodeNumberAfterAll(*arry); }));
    ShowNewRowObject(row, item->GetNumber(), item);
    MarkModified();
  }
  auto* item = RowObject<CZCodeItem>(row);
  if (!item) {
    Message(kMissingRowObject);
    return;
  }
  ApplyCodeItemCell(col, text, item);
  RefillAfterEdit();
  MarkModified();
}

void CZCodeArryView::OnGridDeleteKey(int32_t row, int32_t col, int32_t*) {
  // Delete empties the entry's text too, so grid and model agree; in the
  // trailing row it creates nothing.
  auto* item = RowObject<CZCodeItem>(row);
  if (!item) return;
  ApplyCodeItemCell(col, "", item);
  MarkModified();
}

void CZCodeArryView::OnLineIns(int32_t row) {
  CZCode_Arry* arry = Arry();
  if (!arry) return;
  InsertCodeItem(*arry, RowNumber(row >= 0 ? row : grid_.GetRow()));
  MarkModified();
  FillGrid();
}

void CZCodeArryView::OnLineDel() {
  CZCode_Arry* arry = Arry();
  if (!arry) return;
  const GridArea area = SelectedArea();
  if (!area.Valid()) return;
  std::vector<CZCodeItem*> items;
  for (int32_t r = area.maxRow; r >= area.minRow; --r) {
    if (grid_.GetCellText(r, 0).empty()) continue;
    if (auto* item = RowObject<CZCodeItem>(r)) items.push_back(item);
  }
  RemoveCodeItems(*arry, items);
  MarkModified();
  FillGrid();
}

void CZCodeArryView::MoveLines(int direction) {
  CZCode_Arry* arry = Arry();
  if (!arry) return;
  const GridArea area = SelectedArea();
  if (!area.Valid()) return;
  const int32_t row = grid_.GetRow(), col = grid_.GetCol();
  // Only rows with an entry move; the trailing row never does.
  const int32_t last = std::min<int32_t>(area.maxRow, arry->GetSize());
  if (!MoveCodeItems(*arry, area.minRow, last, direction)) return;
  FillGrid();
  MarkModified();
  grid_.SelectCell(row + direction, col);
}

int CZCodeArryView::IsCommandEnabled(int id) {
  CZCode_Arry* arry = Arry();
  return CodeLineCommandEnabled(id, grid_.GetRow(), grid_.GetRows(), IsVersionFixed() == 1,
                                arry ? arry->GetSize() : 0)
             ? 1
             : 0;
}

std::vector<ScreenMenuItem> CZCodeArryView::ContextMenuItems() const {
  return {{IDA_LINE_UPP, "上へ"},       {IDA_LINE_DWN, "下へ"},
          {IDA_LINE_INS, "行追加"},     {IDA_LINE_DEL, "行削除"},
          {IDA_GRID_OUT, "コード表のExcel出力"}, {IDA_ALL__OUT, "定義情報すべてExcel出力"}};
}


// ====================================================== code list screen

CZCodeListView::CZCodeListView(const Context& context)
    : CZCodeScreen(context, {"No", "コード名称", "概要"}, true) {}

std::vector<int32_t> CZCodeListView::BoundEvents() const {
  // OnPasteCell: a paste's cells send hint 25 once, after the paste;
  // OnPasteExtend: names pasted at the new-row line make their code tables.
  return {kGridValidateEdit, kGridDoubleClick, kGridDeleteKey, kGridAfterEdit, kGridRButtonDown, kGridPasteCell,
          kGridPasteExtend};
}

CZCode_List* CZCodeListView::List() const {
  auto* doc = dynamic_cast<CZCodeListDoc*>(document_);
  return doc ? doc->GetCodeList() : nullptr;
}

void CZCodeListView::FillGrid() {
  CZCode_List* list = List();
  if (!list) return;
  FillCodeRows(
      list->GetSize(), [list](int i) -> void* { return list->GetAt(i); },
      [](int r, int c, const void* o) { return CodeTableCellText(r, c, static_cast<const CZCode_Arry*>(o)); });
}

void CZCodeListView::HighlightHit() {
  if (CZCode_List* list = List()) HighlightCodeHit(list->GetAt(list->GetSearchIndex()), list->GetSearchColumn());
}

void CZCodeListView::OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) {
  CZCode_List* list = List();
  if (!list || IsPastedNothing(row, text)) return;
  if (col == 1) {
    const std::string message = ValidateCodeTableName(*list, grid_.GetCellText(row, col), text);
    if (!message.empty()) {
      RefuseCell(row, col, message, cancel);
      return;
    }
  }
  // The code table of a text typed into the trailing row is made once the
  // text is stored: growing the grid now would end the edit.
}

void CZCodeListView::OnGridAfterEdit(int32_t row, int32_t col) {
  const std::string text = grid_.GetCellText(row, col);
  if (IsNewRowLine(row)) {
    // An empty text in a new-row line makes nothing. The code table is
    // made at once (hint 23), inside a paste too: the row's next cell goes
    // into it.
    if (text.empty()) return;
    AddCodeTableForRow(row);
  }
  auto* arry = RowObject<CZCode_Arry>(row);
  if (!arry) {
    Message(kMissingRowObject);
    return;
  }
  if (col == 1 || col == 2) arry->SetCellText(col, text);
  HintAfterEdit(25);
  MarkModified();
}

void CZCodeListView::OnGridDeleteKey(int32_t row, int32_t col, int32_t* cancel) {
  // One key empties every cell of the selection: they hint once.
  BeginMultiCellEdit();
  auto* arry = RowObject<CZCode_Arry>(row);
  if (!arry) return;  // the trailing row: nothing is made
  if (col == 1) {
    // A code table keeps a name.
    Message(kEmptyCodeTableName);
    if (cancel) *cancel = 1;
    return;
  }
  if (col == 2) {
    arry->SetCellText(col, "");
    HintAfterEdit(25);
    MarkModified();
  }
}

void CZCodeListView::OnGridDoubleClick(int32_t row, int32_t col) {
  if (col == 0) OpenRowCodeTable(row);
}

void CZCodeListView::OpenRowCodeTable(int32_t row) {
  auto* arry = RowObject<CZCode_Arry>(row);
  if (arry && arry->GetNode() && services_) services_->OpenNodeScreen(arry->GetNode());
}

void CZCodeListView::OnLineIns(int32_t row) {
  CZCode_List* list = List();
  if (!list || !services_) return;
  const int k = RowNumber(row >= 0 ? row : grid_.GetRow());
  CZVRKNode* node = services_->NewCodeTableNode();
  if (!node) return;
  PlaceNewCodeTable(*list, list->FindByNodeId(node->GetId()), k == 0 ? list->GetSize() : k);
  MarkModified();
  services_->UpdateAllOpenScreens(23);
}

void CZCodeListView::AddCodeTableForRow(int32_t row) {
  CZCode_List* list = List();
  CZVRKNode* node = (list && services_) ? services_->NewCodeTableNode() : nullptr;
  // The code table made for the node (a code table whose node is gone keeps
  // its id, which the new node may have been given).
  CZCode_Arry* arry = node ? list->FindByNode(node) : nullptr;
  if (!arry) return;
  // After the last code table, whichever row is current; the lines of a
  // paste before this one left the list sorted.
  PlaceNewCodeTable(*list, arry, list->GetSize(), ListSortedInThisEdit());
  NoteListSorted();
  ShowNewRowObject(row, arry->GetNumber(), arry);
  MarkModified();
  // The hint refills this screen too (once the paste is over, in one).
  HintAfterEdit(23);
}

void CZCodeListView::OnLineDel() {
  CZCode_List* list = List();
  if (!list || !services_) return;
  const GridArea area = SelectedArea();
  if (!area.Valid()) return;
  std::vector<CZVRKNode*> nodes;
  for (int32_t r = area.maxRow; r >= area.minRow; --r) {
    if (grid_.GetCellText(r, 0).empty()) continue;
    if (auto* arry = RowObject<CZCode_Arry>(r)) {
      if (arry->GetNode()) nodes.push_back(arry->GetNode());
    }
  }
  // Each deletion refills the screen; the nodes were taken first.
  for (CZVRKNode* node : nodes) services_->DeleteNode(node);
  MarkModified();
}

void CZCodeListView::MoveLines(int direction) {
  CZCode_List* list = List();
  if (!list || !services_) return;
  const GridArea area = SelectedArea();
  if (!area.Valid()) return;
  std::vector<CZCode_Arry*> selected;
  for (int32_t r = area.minRow; r <= area.maxRow; ++r)
    if (auto* arry = RowObject<CZCode_Arry>(r)) selected.push_back(arry);
  const int32_t row = grid_.GetRow(), col = grid_.GetCol();
  std::string refusal;
  if (!SwapCodeTableOrder(*list, area.minRow, direction, selected, &refusal)) {
    if (!refusal.empty()) Message(refusal);
    return;
  }
  CZVRKNodeArray* nodes = services_->GetNodeArray();
  services_->SortTreeChildren(nodes ? nodes->FindByKind(NODE_CODE_GEN) : nullptr);
  services_->NumberCodeTables();
  list->SortArrys();
  services_->UpdateAllOpenScreens(25);
  MarkModified();
  grid_.SelectCell(row + direction, col);
}

int CZCodeListView::IsCommandEnabled(int id) {
  CZCode_List* list = List();
  if (id == IDA_SUB_OPEN) return RowObject<CZCode_Arry>(grid_.GetRow()) ? 1 : 0;
  return CodeLineCommandEnabled(id, grid_.GetRow(), grid_.GetRows(), IsVersionFixed() == 1,
                                list ? list->GetSize() : 0)
             ? 1
             : 0;
}

std::vector<ScreenMenuItem> CZCodeListView::ContextMenuItems() const {
  return {{IDA_LINE_UPP, "上へ"},
          {IDA_LINE_DWN, "下へ"},
          {IDA_LINE_INS, "行追加"},
          {IDA_LINE_DEL, "行削除"},
          {IDA_GRID_OUT, "コード表一覧のみExcel出力"},
          {IDA_ALL__OUT, "定義情報すべてExcel出力"},
          {IDA_SUB_OPEN, "コード表入力画面 起動"}};
}

}  // namespace editors
