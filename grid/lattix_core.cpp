// Construction, initialisation, area indexes, notifications and the hooks
// into editing and layout.
#include <algorithm>

#include "grid/lattix.h"
#include "grid/lattix_axis.h"

namespace grid {

// Sets up the grid's state and answers the small questions other code asks about it. The
// constructor gives default colours and hooks the table to text measuring; InitializeGrid then
// fits counts, merges, radio groups, selection, view and current cell to one another, so it has to
// run after the counts are set. The area functions sort a cell into a three by three scheme that
// layout and painting index by. Host events go out through wrappers that share the inEvent flag
// and the notifications counter.
Color DefaultSystemColor(int index) {
  switch (index) {
    case kColorWindow: return Rgb(255, 255, 255);
    case kColorWindowText: return Rgb(0, 0, 0);
    case kColorHighlight: return Rgb(0, 120, 215);
    case kColorHighlightText: return Rgb(255, 255, 255);
    case kColorButtonFace: return Rgb(240, 240, 240);
    case kColorButtonShadow: return Rgb(160, 160, 160);
    default: return Rgb(0, 0, 0);
  }
}

CZLattix::CZLattix()
    : underLineColor(DefaultSystemColor(kColorHighlight)),
      backgroundColor(DefaultSystemColor(kColorButtonShadow)),
      headerBackColor(DefaultSystemColor(kColorButtonFace)),
      headerForeColor(DefaultSystemColor(kColorWindowText)),
      footerBackColor(DefaultSystemColor(kColorButtonFace)),
      footerForeColor(DefaultSystemColor(kColorWindowText)),
      backColor(DefaultSystemColor(kColorWindow)),
      foreColor(DefaultSystemColor(kColorWindowText)),
      hilightBackColor(DefaultSystemColor(kColorHighlight)),
      hilightForeColor(DefaultSystemColor(kColorHighlightText)),
      uneditableBackColor(DefaultSystemColor(kColorButtonFace)),
      uneditableForeColor(DefaultSystemColor(kColorWindowText)),
      alterBackColor(DefaultSystemColor(kColorButtonFace)),
      lineColor(DefaultSystemColor(kColorButtonFace)) {
  // The table calls back through this hook to have a cell's extent measured on demand. The lambda
  // holds a bare this, so it must not be called once the grid is gone.
  table.settleExtent = [this](int row, int col) { SettleExtent(row, col); };
}

CZLattix::~CZLattix() = default;

// The pointers lead to the live members, so writing through an Axis changes the grid. The
// initialisers follow the field order of Axis, and as most are int32_t*, two swapped ones would
// still compile.
CZLattix::Axis CZLattix::RowAxis() {
  return Axis{true, &rows, &headerRows, &footerRows, &frozenRows, &topRow, &currentRow,
              &useHeaderFont, &useFooterFont};
}

// Both axes point at the same two font flags: a change made through one shows in the other.
CZLattix::Axis CZLattix::ColAxis() {
  return Axis{false, &cols, &headerCols, &footerCols, &frozenCols, &leftCol, &currentCol,
              &useHeaderFont, &useFooterFont};
}

// Header wins over footer and footer over frozen when they don't all fit: with count 5, header 4,
// footer 3 and frozen 2, the bands become 4, 1 and 0.
void CZLattix::InitializeGrid() {
  // Counts from a stored property set are not trusted: the bands must fit
  // the table before anything is sized from them.
  for (Axis a : {RowAxis(), ColAxis()}) {
    *a.count = std::max(*a.count, 0);
    *a.header = std::clamp(*a.header, 0, *a.count);
    *a.footer = std::clamp(*a.footer, 0, *a.count - *a.header);
    *a.frozen = std::clamp(*a.frozen, 0, *a.count - *a.header - *a.footer);
  }
  // The column count lives in the row store and in the column store, and the two must agree.
  table.rows.SetRowCount(rows);
  table.rows.SetColCount(cols);
  table.cols.SetColCount(cols);
  // Areas that pointed into a larger table go with it.
  merges.TruncateRows(rows);
  merges.TruncateCols(cols);
  radioGroups.TruncateRows(rows);
  radioGroups.TruncateCols(cols);
  selection.rowCount = rows;
  selection.colCount = cols;
  // The view starts at the first scrolling line: header 1 and frozen 2 give 3. With no scrolling
  // lines this can equal the count, so readers test the range before using it as an index.
  leftCol = headerCols + frozenCols;
  topRow = headerRows + frozenRows;
  currentRow = currentCol = -1;
  selection.RemoveAllAreas();
  if (rows > 0 && cols > 0) {
    int r = -1, c = -1;
    if (IsCellSelectable(0, 0)) {
      r = c = 0;
    } else if (!FindNextCellByRow(0, 0, 1, r, c)) {
      // A failed search must leave -1 in both, whatever it wrote, since -1 stands for no current
      // cell.
      r = c = -1;
    }
    currentRow = r;
    currentCol = c;
  }
  if (currentRow >= 0) selection.AddArea(kAreaCells, currentRow, currentCol);
  // Index 0 is the horizontal bar and 1 the vertical; without a host the former thicknesses stay.
  if (ports_.host) {
    hScrollHeight = ports_.host->ScrollBarThickness(0);
    vScrollWidth = ports_.host->ScrollBarThickness(1);
  }
  hScrollShown = vScrollShown = 0;
  leftButtonDown = 0;
}

// The header test comes first, so a header row's cell in a footer column counts as header. Frozen
// lines are body here.
Band CZLattix::GetBand(int row, int col) const {
  if (row < headerRows || col < headerCols) return kBandHeader;
  if (row >= rows - footerRows || col >= cols - footerCols) return kBandFooter;
  return kBandBody;
}

// Row band times 3 plus column band: a header row in a footer column gives 0 * 3 + 2 = 2, and the
// body is 4.
int CZLattix::GetCellArea(int row, int col) const {
  int rb = row < headerRows ? 0 : (row >= rows - footerRows ? 2 : 1);
  int cb = col < headerCols ? 0 : (col >= cols - footerCols ? 2 : 1);
  return rb * 3 + cb;
}

// Unlike GetCellArea, frozen lines join the header band because they don't scroll. With one header
// and two frozen rows, row 2 is in band 0 here but in band 1 there. GetCellRect needs this
// numbering.
int CZLattix::GetPaintArea(int row, int col) const {
  int rb = row < headerRows + frozenRows ? 0 : (row >= rows - footerRows ? 2 : 1);
  int cb = col < headerCols + frozenCols ? 0 : (col >= cols - footerCols ? 2 : 1);
  return rb * 3 + cb;
}

// ------------------------------------------------------------ notifications

namespace {
// Sets the in-event flag for exactly the duration of one notification.
struct InEvent {
  InEvent(int32_t& flag, uint32_t& count) : flag_(flag) {
    flag_ = 1;
    ++count;
  }
  // Runs on every way out of the scope, so a handler that throws doesn't leave the flag set.
  ~InEvent() { flag_ = 0; }
  int32_t& flag_;
};
}  // namespace

void CZLattix::NotifyBeforeCurChange(int row, int col) {
  // The guard needs a name: an unnamed temporary would end before the handler runs.
  InEvent g(inEvent, notifications);
  FireOnBeforeCurChange(row, col);
}
void CZLattix::NotifyAfterCurChange(int row, int col) {
  InEvent g(inEvent, notifications);
  FireOnAfterCurChange(row, col);
}
void CZLattix::NotifyAfterSelChange() {
  InEvent g(inEvent, notifications);
  FireOnAfterSelChange();
}
void CZLattix::NotifyBeforeTextChange(int row, int col, const std::string& text) {
  InEvent g(inEvent, notifications);
  FireOnBeforeTextChange(row, col, text);
}
void CZLattix::NotifyAfterTextChange(int row, int col) {
  InEvent g(inEvent, notifications);
  FireOnAfterTextChange(row, col);
}
void CZLattix::NotifyClick(int row, int col) {
  InEvent g(inEvent, notifications);
  FireOnClick(row, col);
}
void CZLattix::NotifyDoubleClick(int row, int col) {
  InEvent g(inEvent, notifications);
  FireOnDoubleClick(row, col);
}
int32_t CZLattix::NotifyStartEdit(int row, int col) {
  // Starts at 0, which is what the caller gets when no handler writes to it.
  int32_t cancel = 0;
  InEvent g(inEvent, notifications);
  FireOnStartEdit(row, col, &cancel);
  return cancel;
}
int32_t CZLattix::NotifyValidateEdit(int row, int col, const std::string& text) {
  int32_t cancel = 0;
  InEvent g(inEvent, notifications);
  FireOnValidateEdit(row, col, text, &cancel);
  return cancel;
}
void CZLattix::NotifyEndEdit(int row, int col, const std::string& text) {
  InEvent g(inEvent, notifications);
  FireOnEndEdit(row, col, text);
}
void CZLattix::NotifyAfterEdit(int row, int col) {
  InEvent g(inEvent, notifications);
  FireOnAfterEdit(row, col);
}
int32_t CZLattix::NotifyOpenList(int row, int col, std::string& listText) {
  int32_t cancel = 0;
  InEvent g(inEvent, notifications);
  // The list text goes by pointer, so a handler can replace the caller's string.
  FireOnOpenList(row, col, &listText, &cancel);
  return cancel;
}
int32_t CZLattix::NotifyDeleteKey(int row, int col) {
  int32_t cancel = 0;
  InEvent g(inEvent, notifications);
  FireOnDeleteKey(row, col, &cancel);
  return cancel;
}
void CZLattix::NotifyEditError(int row, int col, const std::string& message) {
  InEvent g(inEvent, notifications);
  FireOnEditError(row, col, message);
}
void CZLattix::NotifyCopyError() {
  InEvent g(inEvent, notifications);
  FireOnCopyError();
}
int32_t CZLattix::NotifyCopyCell() {
  int32_t cancel = 0;
  InEvent g(inEvent, notifications);
  FireOnCopyCell(&cancel);
  return cancel;
}
int32_t CZLattix::NotifyPasteCell(const std::string& text) {
  int32_t cancel = 0;
  InEvent g(inEvent, notifications);
  FireOnPasteCell(text, &cancel);
  return cancel;
}
void CZLattix::NotifyPasteError(int32_t error) {
  InEvent g(inEvent, notifications);
  FireOnPasteError(error);
}
void CZLattix::NotifyFinishEdit(int row, int col) {
  InEvent g(inEvent, notifications);
  FireOnFinishEdit(row, col);
}
void CZLattix::NotifyPasteExtend(int row, int count) {
  InEvent g(inEvent, notifications);
  FireOnPasteExtend(row, count);
}

// ------------------------------------------------- editing and layout hooks

int CZLattix::SetAutoEdit(int value) {
  // A rejected value and an unchanged one both return 0; 1 means the setting really changed.
  if ((value != 0 && value != 1) || value == autoEdit) return 0;
  autoEdit = value;
  return 1;
}

int CZLattix::SetCancelButton(int64_t handle) {
  if (handle == cancelButton) return 0;
  cancelButton = handle;
  return 1;
}

void CZLattix::Repaint() {
  // Does nothing without a host, so callers needn't test for one.
  if (ports_.host) ports_.host->Invalidate();
}

}  // namespace grid
