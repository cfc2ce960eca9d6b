/*
 * Runs one grid for a screen: sets it up and refills it on update hints, answers the shared
 * commands and the context menu, and treats a paste or a delete over many cells as a single edit.
 * Control enters through OnUpdate, the command calls and the grid's events; derived screens supply
 * the set-up, the refill and the list of events. While a multi-cell edit runs, refills, hints and
 * messages collect in members, and FinishMultiCellEdit, queued by BeginMultiCellEdit, acts on them
 * once and resets that state. Rows refer to model objects by numbers into rowObjects_, so list and
 * numbers have to be rebuilt together.
 */
#include "editors/grid_screen.h"

#include <algorithm>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "editors/logic/pasted_text.h"
#include "platform/cp932.h"
#include "platform/prompts.h"

namespace editors {

namespace {
// A cell as the key of the paste's refused cells: its row in the high half.
int64_t CellKey(int32_t row, int32_t col) { return (int64_t{row} << 32) | static_cast<uint32_t>(col); }
}  // namespace

CZGridScreen::CZGridScreen(const Context& context, unsigned shared)
    : grid_(context.grid),
      window_(context.window),
      services_(context.services),
      document_(context.document),
      shared_(shared) {}

// The grid is held by reference and outlives the screen, so the busy callback, which captures
// this, and the event handler are both taken off it here.
CZGridScreen::~CZGridScreen() {
  grid_.StopWatchingBusy();
  grid_.BindEvents(nullptr, {});
  // An edit whose end was still to run lets the other windows go on.
  HoldUpdates(false);
}

// Only a change of state reaches the shell, so holds and releases stay paired and a second
// release, such as the destructor's after a finished edit, does nothing. Without services the flag
// stays false.
void CZGridScreen::HoldUpdates(bool hold) {
  if (hold == holdingUpdates_ || !services_) return;
  holdingUpdates_ = hold;
  services_->HoldScreenUpdates(hold);
}

// Kept out of the constructor because BoundEvents is pure virtual there; the derived screen must
// be complete before this runs.
void CZGridScreen::BindGridEvents() {
  std::vector<int32_t> events = BoundEvents();
  // Every screen says why a paste did not land.
  if (std::find(events.begin(), events.end(), kGridPasteError) == events.end()) events.push_back(kGridPasteError);
  grid_.BindEvents(this, std::move(events));
}

CZVRKNode* CZGridScreen::Node() const { return document_ ? document_->GetNode() : nullptr; }

// Hint 1 is let through even during a multi-cell edit; any other hint then only leaves a refill
// owed, since FillGrid would replace the rows the grid is still writing to.
void CZGridScreen::OnUpdate(int hint) {
  if (multiCellEdit_ && hint != 1) {
    // A hint that the edit's own cells cause (a new object's) refills once
    // the edit is over: the rows stand as they are until its last cell.
    refillOwed_ = true;
    return;
  }
  if (hint == 1) {
    // Until this is set OnSize leaves the grid alone, so the first fit is made here.
    initialised_ = 1;
    FitGridToView();
    SetupGrid();
    window_.FocusGrid();
  }
  FillGrid();
  // Comes after FillGrid, so that the hit is coloured on the refilled rows and the refill cannot
  // overwrite it.
  if (hint == 31 && SupportsSearch()) {
    HighlightHit();
    window_.BringToFront();
  } else if (hint == 2) {
    window_.BringToFront();
  }
}

void CZGridScreen::OnSize() {
  if (initialised_) FitGridToView();
}

void CZGridScreen::OnActivateView() {
  if (services_) services_->ActivateRibbonCategory(RibbonCategory());
}

void CZGridScreen::FitGridToView() {
  int w = 0, h = 0;
  window_.GetViewSize(&w, &h);
  window_.MoveGrid(0, 0, w - 4, h - 4);
}

bool CZGridScreen::QueryCommand(int id, CommandState& state) {
  if ((id == IDA_GRID_OUT && (shared_ & kSharedGridOut)) || (id == IDA_ALL__OUT && (shared_ & kSharedAllOut))) {
    state.enabled = IsExcelRunning() != 1;
    return true;
  }
  if (id == IDA_SEARCH_STR && (shared_ & kSharedSearch)) {
    state.enabled = true;
    return true;
  }
  return false;
}

// Returns true for a known but disabled command too: it is used up here without running.
// QueryCommand and RunCommand are virtual, so a derived screen's own ids pass through the same
// gate.
bool CZGridScreen::OnCommand(int id) {
  CommandState state;
  if (!QueryCommand(id, state)) return false;
  if (state.enabled) RunCommand(id);
  return true;
}

void CZGridScreen::RunCommand(int id) {
  CommandState state;
  // The qualified call asks this class alone, not an override, so an id that only a derived screen
  // knows ends here without effect.
  if (!CZGridScreen::QueryCommand(id, state) || !state.enabled) return;
  switch (id) {
    case IDA_GRID_OUT: OnGridOut(); break;
    case IDA_ALL__OUT: OnAllOut(); break;
    case IDA_SEARCH_STR: OnSearchStr(); break;
    default: break;
  }
}

// With 5 rows, row 0 is the header, 1 to 3 are data and 4 is the trailing row: row 4 greys all
// four items, row 3 greys IDA_LINE_DWN and row 1 greys IDA_LINE_UPP. Ids other than these four
// always give true.
bool CZGridScreen::LineItemEnabledByRow(int id) {
  const int32_t r = grid_.GetRow(), rows = grid_.GetRows();
  const bool line = id == IDA_LINE_UPP || id == IDA_LINE_DWN || id == IDA_LINE_INS || id == IDA_LINE_DEL;
  if (r == rows - 1 && line) return false;
  if (r == rows - 2 && id == IDA_LINE_DWN) return false;
  if (r == 1 && r != rows - 2 && id == IDA_LINE_UPP) return false;
  return true;
}

void CZGridScreen::OnGridOut() {
  if (services_ && Node()) services_->ExportNodeToExcel(Node());
}

void CZGridScreen::OnAllOut() {
  if (services_) services_->ExportAllTablesToExcel();
}

void CZGridScreen::OnSearchStr() {
  if (services_) services_->ShowSearchDialog(1, Node());
}

bool CZGridScreen::ContextItemEnabled(int id) {
  CommandState state;
  // An id that no QueryCommand knows stays enabled.
  if (!QueryCommand(id, state)) return true;
  return state.enabled;
}

void CZGridScreen::ShowContextMenu() {
  std::vector<ScreenMenuItem> items = ContextMenuItems();
  if (items.empty()) return;
  for (ScreenMenuItem& item : items) {
    if (item.id == 0) continue;
    item.enabled = ContextItemEnabled(item.id);
    // Checked again after ContextItemEnabled, because a screen may override that and leave out the
    // Excel test.
    if ((item.id == IDA_GRID_OUT || item.id == IDA_ALL__OUT) && IsExcelRunning() == 1) item.enabled = false;
  }
  const int chosen = window_.PopupMenu(items);
  if (chosen != 0) window_.SendCommand(chosen);
}

void CZGridScreen::OnGridRButtonDown(uint32_t, int32_t, int32_t, int32_t*) { ShowContextMenu(); }

// ---------------------------------------------------- multi-cell edits

void CZGridScreen::OnGridPasteCell(const std::string&, int32_t*) {
  BeginMultiCellEdit();
  pasting_ = true;
}

void CZGridScreen::OnGridPasteExtend(int32_t row, int32_t count) {
  // Accepts only rows that join directly onto the last one: with 5 rows, row 5 and count 3 give 8
  // rows. Anything else leaves the grid as it is.
  if (count <= 0 || row != grid_.GetRows()) return;
  BeginMultiCellEdit();
  pasting_ = true;
  // New rows show no number and hold no object: new-row lines. Those the
  // paste leaves empty go with the refill after it.
  grid_.SetRows(row + count);
  refillOwed_ = true;
}

void CZGridScreen::OnGridPasteError(int32_t error) {
  std::string text;
  switch (error) {
    case 1: text = NoTextReason(); break;
    case 2: text = kPasteDoesNotFit; break;
    // The text is built now, while refusedCells_ still holds the reasons; FinishMultiCellEdit
    // clears them before it shows the message.
    case 3: text = RefusedCellsText(); break;
    default: return;
  }
  if (multiCellEdit_) pasteRefusal_ = text;
  else Prompts().Message(text, PromptButtons::kOk);
}

std::string CZGridScreen::NoTextReason() {
  std::string utf8;
  UnpastableCharacter found;
  if (window_.ReadClipboardText(utf8) && FindUnpastableCharacter(utf8, found)) return UnpastableCharacterMessage(found);
  return kPasteNoText;
}

std::string CZGridScreen::RefusedCellsText() {
  std::vector<int32_t> rows, cols;
  grid_.GetPasteErrorCells(rows, cols);
  std::string text = cp932::Format(kPasteRefused, static_cast<int>(rows.size()));
  constexpr size_t kNamed = 10;  // a long list says how many more
  // With 13 refused cells, ten are listed and the last line counts the other 3.
  for (size_t i = 0; i < rows.size() && i < kNamed; ++i) {
    // A cell missing from refusedCells_ was refused by the grid, not by the screen, so its reason
    // is worked out from the cell's type.
    auto given = refusedCells_.find(CellKey(rows[i], cols[i]));
    const std::string reason =
        given != refusedCells_.end() ? refusalReasons_[given->second] : GridRefusalReason(rows[i], cols[i]);
    text += "\n" + cp932::Format(kPasteRefusedCell, rows[i], cp932::OneLine(grid_.GetCellText(0, cols[i])).c_str(),
                                  cp932::OneLine(reason).c_str());
  }
  if (rows.size() > kNamed) text += "\n" + cp932::Format("ほか%d個", static_cast<int>(rows.size() - kNamed));
  return text;
}

std::string CZGridScreen::GridRefusalReason(int32_t row, int32_t col) {
  int32_t type = grid_.GetCellType(row, col);
  // A negative cell type means the cell has none of its own, and the column's type decides.
  if (type < 0) type = grid_.GetColType(col);
  switch (type) {
    case 2: return kRefusedListValue;
    case 3:
    case 4: return kRefusedCheckValue;
    default: return kRefusedByRule;
  }
}

void CZGridScreen::RefuseCell(int32_t row, int32_t col, const std::string& reason, int32_t* cancel) {
  if (cancel) *cancel = 1;
  if (!InPaste()) {
    Message(reason);
    return;
  }
  auto known = std::find(refusalReasons_.begin(), refusalReasons_.end(), reason);
  if (known == refusalReasons_.end()) known = refusalReasons_.insert(refusalReasons_.end(), reason);
  // Stores an index rather than an iterator, as later insertions may move the vector. Row 3,
  // column 2 has the key 0x300000002; refusing the same cell again replaces its reason.
  refusedCells_[CellKey(row, col)] = static_cast<size_t>(known - refusalReasons_.begin());
}

void CZGridScreen::ShowBusy(bool busy) {
  if (busy == busyShown_) return;
  busyShown_ = busy;
  window_.ShowBusy(busy);
}

void CZGridScreen::BeginMultiCellEdit() {
  // Later cells of the same edit stop here, so the hold, the busy watch and the queued finish are
  // set up once per edit.
  if (multiCellEdit_) return;
  multiCellEdit_ = true;
  // Every cell and the refill go through the grid's wrapper: one that has
  // run long shows the busy cursor until the edit is over.
  grid_.WatchBusy(kBusyAfterMilliseconds, [this] { ShowBusy(true); });
  // The tree and the other screens follow the objects the edit makes once,
  // after it, not once a line.
  HoldUpdates(true);
  MultiCellEditStarted();
  // The grid writes (or empties) every cell within the key message that
  // started it; what runs later runs after the last cell.
  window_.RunLater([this] { FinishMultiCellEdit(); });
}

void CZGridScreen::RefillAfterEdit() {
  if (multiCellEdit_) refillOwed_ = true;
  else FillGrid();
}

void CZGridScreen::SendHint(int hint) {
  if (services_) services_->UpdateAllOpenScreens(hint);
}

void CZGridScreen::HintAfterEdit(int hint) {
  if (!multiCellEdit_) {
    SendHint(hint);
    return;
  }
  if (std::find(hintsOwed_.begin(), hintsOwed_.end(), hint) == hintsOwed_.end()) hintsOwed_.push_back(hint);
}

// The order matters: the hints and the release of held updates run while multiCellEdit_ is still
// true, so what they ask of this screen sets refillOwed_ instead of refilling. Only then is the
// flag dropped and refillOwed_ read.
void CZGridScreen::FinishMultiCellEdit() {
  MultiCellEditEnded();
  // The hints the edit owes go out with those that the making of its
  // objects gave while the updates were held, each once; this screen, its
  // edit not yet over, only notes the refill they ask of it.
  const std::vector<int> hints = std::move(hintsOwed_);
  hintsOwed_.clear();
  for (int hint : hints) SendHint(hint);
  HoldUpdates(false);
  multiCellEdit_ = false;
  pasting_ = false;
  nextLineNumber_ = 0;
  listSorted_ = false;
  const bool refill = refillOwed_;
  std::string text = std::move(pasteRefusal_);
  // The paste's refusal comes first, then the cells' messages, with a blank line between: "A" with
  // "B" and "C" owed gives A, B, C in three paragraphs.
  for (const std::string& m : messagesOwed_) text += (text.empty() ? "" : "\n\n") + m;
  refillOwed_ = false;
  pasteRefusal_.clear();
  messagesOwed_.clear();
  refusedCells_.clear();
  refusalReasons_.clear();
  // All edit state is reset by now, so a call made from the refill acts as it would outside an
  // edit. The busy watch ends after it, so a slow refill still counts.
  if (refill) FillGrid();
  grid_.StopWatchingBusy();
  ShowBusy(false);
  // After the refill: the message is read over what the edit left.
  if (!text.empty()) Prompts().Message(text, PromptButtons::kOk);
}

bool CZGridScreen::IsNewRowLine(int32_t row) { return cp932::Trim(grid_.GetCellText(row, 0)).empty(); }

int CZGridScreen::NewLineNumber(const std::function<int()>& afterAll) {
  if (!multiCellEdit_) return afterAll();
  // If afterAll gives 8, the edit's new lines get 8, 9 and 10 from a single pass. Zero marks that
  // no pass was made yet, and the finish sets it back.
  if (nextLineNumber_ == 0) nextLineNumber_ = afterAll();
  return nextLineNumber_++;
}

void CZGridScreen::ShowNewRowObject(int32_t row, int number, void* object) {
  // The number in column 0 also makes IsNewRowLine false for this row, so its next cells edit this
  // object rather than make another.
  grid_.SetCellText(row, 0, std::to_string(number));
  grid_.SetRowLongData(row, AddRowObject(object));
}

// ------------------------------------------------------------- helpers

void CZGridScreen::SetupCommon(int cols, int rows, bool layout, bool headerCol) {
  grid_.SetCols(cols);
  grid_.SetRows(rows);
  if (layout) {
    grid_.SetFillSpace(1);
    grid_.SetAllowUserResize(3);
  }
  grid_.SetDefaultFontName(kFontName);
  grid_.SetDefaultFontSize(10);
  grid_.SetHeaderFontSize(10);
  grid_.SetHeaderRows(1);
  if (headerCol) grid_.SetHeaderCols(1);
  grid_.SetHeaderBackColor(kHeaderColor);
  grid_.SetShowUnderLine(1);
}

void CZGridScreen::SetTitles(const std::vector<std::string>& titles) {
  for (size_t c = 0; c < titles.size(); ++c) {
    grid_.SetCellText(0, static_cast<int32_t>(c), titles[c]);
    grid_.SetCellAlignment(0, static_cast<int32_t>(c), 1);
  }
}

int CZGridScreen::ApplyVersionEditability() {
  const int value = IsVersionFixed() == 1 ? 0 : kEditableAll;
  grid_.SetEditable(value);
  return value;
}

void CZGridScreen::ClearTrailingRow(int row) {
  const int32_t cols = grid_.GetCols();
  for (int32_t c = 0; c < cols; ++c) {
    grid_.SetCellText(row, c, "");
    // Column 0 keeps its colour, only its text is emptied.
    if (c > 0) grid_.SetCellBackColor(row, c, kWhite);
  }
  grid_.SetRowLongData(row, 0);
}

int32_t CZGridScreen::AddRowObject(void* object) {
  rowObjects_.push_back(object);
  // The size after the push is the 1-based number: the first object gets 1, which leaves 0 free
  // for "no object". The list does not own the objects.
  return static_cast<int32_t>(rowObjects_.size());
}

// Gives null for a row outside the grid, for user long 0 and for a number beyond the current list,
// so callers must allow for null.
void* CZGridScreen::RowObjectAt(int32_t row) {
  if (row < 0 || row >= grid_.GetRows()) return nullptr;
  const int32_t index = grid_.GetRowLongData(row);
  if (index < 1 || static_cast<size_t>(index) > rowObjects_.size()) return nullptr;
  return rowObjects_[static_cast<size_t>(index - 1)];
}

int32_t CZGridScreen::RowOfObject(const void* object) {
  if (!object) return -1;
  const int32_t rows = grid_.GetRows();
  // Starts below the header row and stops at the first match, reading every row's user long until
  // then.
  for (int32_t r = 1; r < rows; ++r) {
    if (RowObjectAt(r) == object) return r;
  }
  return -1;
}

GridArea CZGridScreen::SelectedArea() {
  GridArea a;
  grid_.GetSelectedAreas(&a.minRow, &a.minCol, &a.maxRow, &a.maxCol, &a.kind);
  return a;
}

bool CZGridScreen::UpdateLineCommand(int id, CommandState& state, bool insertAlways) {
  if (id != IDA_LINE_INS && id != IDA_LINE_DEL && id != IDA_LINE_UPP && id != IDA_LINE_DWN) return false;
  // A fixed version disables the command but still returns true, since the id is known.
  if (IsVersionFixed() == 1) {
    state.enabled = false;
    return true;
  }
  const int32_t row = grid_.GetRow();
  const int32_t rows = grid_.GetRows();
  switch (id) {
    case IDA_LINE_INS: state.enabled = insertAlways || row >= 0; break;
    // With 6 rows, data rows are 1 to 4: delete works on 1 to 4, up on 2 to 4 and down on 1 to 3.
    // The trailing row 5 can be neither moved nor deleted.
    case IDA_LINE_DEL: state.enabled = row >= 1 && row <= rows - 2; break;
    case IDA_LINE_UPP: state.enabled = row > 1 && row <= rows - 2; break;
    case IDA_LINE_DWN: state.enabled = row >= 1 && row <= rows - 3; break;
    default: break;
  }
  return true;
}

void CZGridScreen::Message(const std::string& text) {
  if (!multiCellEdit_) {
    Prompts().Message(text, PromptButtons::kOk);
    return;
  }
  if (std::find(messagesOwed_.begin(), messagesOwed_.end(), text) == messagesOwed_.end()) messagesOwed_.push_back(text);
}

bool CZGridScreen::AskYesNo(const std::string& text, PromptAnswer defaultButton) {
  // Any answer other than yes counts as no.
  return Prompts().Message(text, PromptButtons::kYesNo, defaultButton) == PromptAnswer::kYes;
}

}  // namespace editors
