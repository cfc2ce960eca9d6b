// The grid engine: every grid setting with its default, the table of rows,
// cells and column records, the selection, the merge and radio-group lists,
// the attribute resolvers, the structure operations and the nineteen
// notifications through which the engine reports to its control.
//
// No window and no toolkit here: the engine reaches the screen, the editors
// and the clipboard only through the ports of grid/ports.h.
//
// Rows and columns are numbered from 0 over the whole grid, header and
// footer rows and columns included. Operations that store something return
// 1 (the control then marks itself modified), else 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grid/areas.h"
#include "grid/cell_picture.h"
#include "grid/clipboard_block.h"
#include "grid/format_string.h"
#include "grid/grid_table.h"
#include "grid/grid_types.h"
#include "grid/key_message.h"
#include "grid/text_extent_cache.h"
#include "grid/typed_prefix.h"
#include "grid/ports.h"
#include "grid/user_value.h"

namespace grid {

// `StepDirection`.
enum StepDirection {
  kStepLeft = 0,
  kStepUp = 1,
  kStepRight = 2,
  kStepDown = 3,
  kStepPrevByRow = 4,
  kStepPrevByCol = 5,
  kStepNextByRow = 6,
  kStepNextByCol = 7,
};

// Key flags of mouse messages, as the click rule takes them.
enum MouseKeyFlags { kMkShift = 4, kMkControl = 8 };

// Relayout flags.
enum LayoutFlags { kLayoutBands = 1, kLayoutRightCol = 2, kLayoutBottomRow = 4, kLayoutMeasure = 8 };

class CZLattix {
 public:
  CZLattix();
  virtual ~CZLattix();
  CZLattix(const CZLattix&) = delete;
  CZLattix& operator=(const CZLattix&) = delete;

  void AttachPorts(const GridPorts& ports) {
    // Extents stored from another measurer may not hold for this one.
    if (ports.measurer != ports_.measurer) extents_.Clear();
    ports_ = ports;
  }
  const GridPorts& Ports() const { return ports_; }
  bool HasWindow() const { return ports_.host && ports_.host->HasWindow(); }

  // ------------------------------------------------------------ settings
  // Written directly by the property exchange (then InitializeGrid) and by
  // the appearance properties; the counts change at run time only through
  // the structure operations below.
  int32_t listCloseAction = 0;
  int32_t rows = 1, cols = 1;
  int32_t headerRows = 0, headerCols = 0, footerRows = 0, footerCols = 0;
  int32_t frozenRows = 0, frozenCols = 0;
  int32_t currentRow = -1, currentCol = -1;
  int32_t showUnderLine = 0;
  Color underLineColor;
  int32_t borderStyle = 0;
  Color borderColor = 0;
  int32_t borderWidth = 1;
  int32_t edgeStyle = 0, headerEdgeStyle = 5, footerEdgeStyle = 5;
  Color backgroundColor;
  Color headerBackColor, headerForeColor;
  Color footerBackColor, footerForeColor;
  Color backColor, foreColor;
  Color hilightBackColor, hilightForeColor;
  int32_t hilightColorType = 0;
  int32_t hilightAlways = 1;
  int32_t useUneditableColor = 0;
  Color uneditableBackColor, uneditableForeColor;
  Color alterBackColor;
  int32_t alterRowCount = 0;
  int32_t transparent = 0;
  Color lineColor, headerLineColor = 0, footerLineColor = 0;
  int32_t lineStyle = 0, headerLineStyle = 0, footerLineStyle = 0;
  Color frozenLineColor = 0;
  int32_t frozenLineStyle = 0;
  int32_t lineDraw = 1;
  int32_t scrollBarMode = 1, scrollBarType = 3;
  int32_t leftCol = 0, topRow = 0, rightCol = 0, bottomRow = 0;
  int32_t fillSpace = 0;
  int32_t defaultRowHeight = 1, defaultColWidth = 6;
  int32_t defaultRowPixels = 0, defaultColPixels = 0;
  int32_t defaultMinRowPixels = 0, defaultMaxRowPixels = 0;
  int32_t defaultMinColPixels = 0, defaultMaxColPixels = 0;
  int32_t verticalMargin = 2, horizontalMargin = 2;
  int32_t lineSpace = 1;
  int32_t autoResize = 0;
  int32_t allowUserResize = 0;
  int32_t indentPixels = 12;
  int32_t useHeaderFont = 0, useFooterFont = 0;
  LogFont bodyFont, headerFont, footerFont;
  int32_t defaultAlignment = 1;
  int32_t headerAlignment = -1, footerAlignment = -1;
  int32_t selectMode = 1, multiSelect = 0, packSelect = 0;
  int32_t selectCellType = 4;
  int32_t focusRect = 1;
  int32_t editable = 0;
  int32_t autoEdit = 0;
  int64_t cancelButton = 0;  // a window handle, all 64 bits of it
  int32_t tabKeyAction = 1, enterKeyAction = 5, cyclicMove = 1, skipUneditableCell = 0;
  int32_t enableCopy = 1, copyTextType = 0, copyHeader = 0, copyFooter = 0;
  int32_t enablePaste = 1, extendPaste = 1, pasteErrorMode = 2, pasteHeader = 0, pasteFooter = 0;
  int32_t textChangeEvent = 0;
  int32_t initializeCurrent = 0;

  // ------------------------------------------------------- run-time state
  int32_t focus = 0;      // the grid shows itself focused
  int32_t editing = 0;    // an in-cell editor is open
  int32_t editRow = -1, editCol = -1;
  EditorWindows::Kind editorKind = EditorWindows::kText;
  int32_t inEvent = 0;    // 1 while a notification runs
  uint32_t notifications = 0;  // how many notifications have run
  int32_t shiftDown = 0, ctrlDown = 0;
  int32_t leftButtonDown = 0;
  // The edit protocol: ending is 1 while the grid itself moves the focus or
  // notifies during the end of an edit (the editors' focus-loss handlers
  // then start no second end); editorShown while the open editor stands
  // visible over its cell.
  int32_t ending = 0;
  int32_t editorShown = 0;
  LogFont editorFont;
  // The mouse: the cell the left button went down on, the border under the
  // pointer or being dragged (resizeMode 0 none, 1 a column, 2 a row), the
  // tracking line's position and the resized cell's rectangle when the
  // drag became possible.
  int32_t mouseDownRow = -1, mouseDownCol = -1;
  int32_t resizeMode = 0, resizeRow = -1, resizeCol = -1;
  int32_t trackX = 0, trackY = 0;
  Rect resizeOrigin;
  int32_t hScrollShown = 0, vScrollShown = 0;
  int32_t hScrollHeight = 0, vScrollWidth = 0;

  CZGridTable table;
  CZSelection selection;
  CZMerge merges;
  CZMerge radioGroups;
  std::vector<int32_t> pasteErrorRows, pasteErrorCols;

  // ------------------------------------------------------------ lifecycle
  // Sizes the table to Rows x Cols (after clamping the counts so that the
  // bands fit), puts the view on the first scrollable row and column and
  // makes the first selectable cell current, without notifications.
  void InitializeGrid();

  // ------------------------------------------------------- area indexes
  Band GetBand(int row, int col) const;
  int GetCellArea(int row, int col) const;   // `GridAreaIndex`
  int GetPaintArea(int row, int col) const;  // `PaintAreaIndex`
  bool IsValidCell(int row, int col) const {
    return row >= 0 && row < rows && col >= 0 && col < cols;
  }

  // ------------------------------------------------------------ resolvers
  Color ResolveBackColor(int row, int col) const;
  Color ResolveForeColor(int row, int col) const;
  int ResolveEdgeStyle(int row, int col) const;
  int ResolveAlignment(int row, int col) const;
  Color ResolveLineColor(int row, int col, int side) const;
  int ResolveLineStyle(int row, int col, int side) const;
  int ResolveLineDraw(int row, int col) const;
  int ResolveTransparent(int row, int col) const;
  int GetEffectiveCellType(int row, int col) const;
  // The list of the cell's own type, or else its column's (a list may name
  // every table of a project: read, not copied).
  const std::string& GetCellListText(int row, int col) const;
  CFormatString GetCellFormatString(int row, int col) const;
  std::string FormatCellText(int row, int col) const;
  // Stores FormatCellText in the cell's display text.
  void RefreshDisplayText(int row, int col);
  LogFont CreateCellFont(int row, int col, int pixelsPerInchY) const;
  // The font of a cell at (row, col) holding these attributes.
  LogFont CreateCellFontWith(int row, int col, const CZCellAttrs& cell, int pixelsPerInchY) const;
  static void ApplyFontSpec(const FontSpec& spec, int pixelsPerInchY, LogFont& font);
  int IsCellEditable(int row, int col, int kind) const;
  int IsCellEnabled(int row, int col) const;

  // ---------------------------------------------- current cell and steps
  int IsCellSelectable(int row, int col) const;
  // Selectable and in a shown row and column: what a key step may land on
  // (a hidden row or column is passed over).
  bool IsCellReachable(int row, int col) const;
  // Reachable and, while SkipUneditableCell is set, editable for any edit.
  bool IsCellQualifying(int row, int col) const;
  int IsDataEdgeCell(int row, int col, bool vertical) const;
  int FindNextCell(int row, int col, int direction, int cyclic, int ctrl, int& outRow,
                   int& outCol);
  int FindCellLeft(int row, int col, int ctrl, int& outRow, int& outCol) const;
  int FindCellUp(int row, int col, int ctrl, int& outRow, int& outCol) const;
  int FindCellRight(int row, int col, int ctrl, int& outRow, int& outCol) const;
  int FindCellDown(int row, int col, int ctrl, int& outRow, int& outCol) const;
  int FindPrevCellByRow(int row, int col, int cyclic, int& outRow, int& outCol);
  int FindPrevCellByCol(int row, int col, int cyclic, int& outRow, int& outCol);
  int FindNextCellByRow(int row, int col, int cyclic, int& outRow, int& outCol);
  int FindNextCellByCol(int row, int col, int cyclic, int& outRow, int& outCol);
  int SetCurrentCell(int row, int col);
  void ValidateCurrentCell(int direction, int row, int col);

  // ------------------------------------------------------------ keyboard
  // Sees every keyboard message meant for the grid or its editors before
  // the host translates it; 1 when the grid consumed it. A Tab left to
  // the host may come back with toControl set.
  int PreTranslateMessage(KeyMessage& msg);
  // 1 = consumed, 0 = left to the focused window.
  int HandleLeftKey();
  int HandleRightKey();
  int HandleUpKey();
  int HandleDownKey();
  int HandleEnterKey();
  int HandleTabKey();
  // Empties the editable cells of the selection (no editor open).
  void HandleDeleteKey();
  // One arrow move (directions 0 to 3); with Shift it extends the current
  // area instead.
  void MoveCurrentCell(int direction);
  // The grid's window gained the focus; 1 when it must repaint.
  int OnSetFocus();
  // Opens the text editor on the current cell when AutoEdit asks for it.
  int StartAutoEdit();

  // ------------------------------------------------------- edit protocol
  // Edit kinds are EditKind values. BeginEdit: 1 when an editor opened or
  // one was open already. EndEdit modes: 0 the focus went to another
  // window, 1 commit, 2 the focus went to no window; 1 when the edit ended
  // (or there was none).
  int BeginEdit(int kind, int atPoint, int x, int y, int keepText);
  int EndEdit(int mode, intptr_t focusWindow = 0);
  int ToggleCheckCell();
  // Closes an open editor without storing (OnFinishEdit follows); refocus
  // gives the window the focus, otherwise the focus flag is cleared.
  void CancelEdit(int refocus);
  // Whether the point hits the cell's drop button (combo, list and colour
  // cells, only on the current cell) or its check box.
  int HitCellButton(int row, int col, int x, int y) const;
  // Keeps an open editor over its cell after a scroll; a text editor whose
  // cell left the view is hidden (the edit stays open) and comes back
  // focused when the cell does.
  void MoveEditor();
  // Where the text editor stands for a text whose lines measure `text`
  // (widest line, summed heights): it grows right and down from its
  // starting rectangle, never below it and never past the client area.
  static Rect GrowEditorRect(const Rect& start, const Rect& client, Size text);
  // The editing rectangle of the text editor over a cell rectangle.
  Rect TextEditorRect(const Rect& cell) const;
  // Process-wide: whether any grid of the process has an editor open, and
  // the window of the grid that opened one last (Escape goes there).
  struct EditorSession {
    int32_t open = 0;
    HostWindow* window = nullptr;
  };
  static EditorSession& Session();
  // 1 when the text passes the cell's rule in force (the cell's, else the
  // column's); the text may come back in the rule's normal form. A refusal
  // reports the rule's message through OnEditError when notify is set.
  int CheckRule(int row, int col, std::string& text, int notify);

  // ----------------------------------------------------------- selection
  // The click rule: the band clicked and the selection settings decide the
  // new current cell and the kind of area. keyFlags are MouseKeyFlags.
  // 1 when it selected, 0 when the click selects nothing.
  int SelectCellArea(int row, int col, int keyFlags, int notify);
  void UpdateSelection(int kind, int clear, int extend, int notify, int row, int col);
  void SelectCell(int row, int col);
  void SelectCells(int row1, int col1, int row2, int col2, int clear);
  void Unselect();
  int GetSelectedAreaCount() const { return selection.Count(); }
  // Writes, for the first `capacity` areas in the order they were added,
  // the smaller and larger corner rows and columns and the kind; returns
  // how many areas it wrote.
  int GetSelectedAreas(int32_t* minRow, int32_t* minCol, int32_t* maxRow, int32_t* maxCol,
                       int32_t* flag, int capacity) const;
  int Row() const { return currentRow; }
  int Col() const { return currentCol; }
  int PutSelectMode(int v);
  int PutMultiSelect(int v);
  int PutFocusRect(int v);
  int PutShowUnderLine(int v);
  int PutUnderLineColor(Color c);
  int PutSelectCellType(int v);
  int PutPackSelect(int v);
  int PutInitializeCurrent(int v);

  // ----------------------------------------------------------- clipboard
  void CopyToClipboard();
  // The clipboard text of a rectangle; textType 0 the cells' texts, 1
  // their displayed texts.
  std::string BuildCopyText(int top, int left, int bottom, int right, int textType) const;
  void PasteFromClipboard();
  // Tests (test 1) and/or writes (apply 1) the block into every selected
  // area; refused cells are appended to the two lists. 0 when it stopped
  // at a refused cell (PasteErrorMode 0), else 1.
  int PasteCells(const CClipboard& block, int apply, int test, std::vector<int32_t>& errorRows,
                 std::vector<int32_t>& errorCols);
  int GetPasteErrorCount() const { return static_cast<int>(pasteErrorRows.size()); }
  // Writes the first `capacity` refused cells; returns how many it wrote.
  int GetPasteErrorCells(int32_t* errorRows, int32_t* errorCols, int capacity) const;
  int PutEnableCopy(int v);
  int PutCopyTextType(int v);
  int GetColEnableCopy(int col) const;
  int PutColEnableCopy(int col, int v);
  int PutEnablePaste(int v);
  int GetExtendPaste() const { return 0; }
  int PutExtendPaste(int v);
  int PutPasteErrorMode(int v);
  int PutCopyHeader(int v);
  int PutCopyFooter(int v);
  int PutPasteHeader(int v);
  int PutPasteFooter(int v);

  // ---------------------------------------------------------------- mouse
  // Client coordinates of the control window; keyFlags are MouseKeyFlags.
  // The button and move handlers return 1 when the control must repaint.
  // HitTest: 1 with the cell and border side (-1 none, 0 left, 1 top,
  // 2 right, 3 bottom) under the point, 0 when no cell is there.
  int HitTest(int x, int y, int& row, int& col, int& side) const;
  // 1 when the point lies in the rectangle (right and bottom exclusive),
  // with the border side; later tests win: bottom over top over right over
  // left.
  static int HitTestBorder(int x, int y, const Rect& r, int& side);
  int OnLButtonDown(int keyFlags, int x, int y);
  int OnLButtonUp(int x, int y);
  int OnMouseMove(int x, int y);
  int OnLButtonDblClk(int x, int y);
  // A right press acts as a plain left press and starts no drag; true when
  // the control is then to fire OnRButtonDown (no editor stayed open).
  // `repaint` tells whether the press changed anything.
  bool OnRButtonDown(int x, int y, int& repaint);
  // 1 when the grid scrolled: one row per call, down for a negative delta.
  int OnMouseWheel(int delta);
  // Scroll-bar codes: 0 line up, 1 line down, 2 page up, 3 page down,
  // 4 thumb position, 5 thumb track, 6 top, 7 bottom. 1 when the first
  // visible row (column) changed.
  int OnVScroll(int code, int position);
  int OnHScroll(int code, int position);

  // ------------------------------------------------ editing, layout hooks
  void Repaint();
  // A text or box put from the host outside any of the grid's own work
  // (the control sets `coalesceLayout` around it) leaves the relayout it
  // needs owed instead of running it: a screen filling a thousand rows
  // gets one layout at the end. The owed layout runs before anything can
  // read it: the next other member, the window's next event, the paint.
  int coalesceLayout = 0;
  // Cells read to find a column's automatic width anew (a column read
  // whole counts each of its rows): the work counted for the tests that
  // hold a refill of a long list to one reading of a column.
  uint64_t autoWidthReads = 0;
  int windowBusy = 0;  // the window is handling one of its events (depth)
  // A text put so leaves its measuring owed as well: the texts of a whole
  // fill are measured in one batch when the layout settles.
  void SettleLayout();
  int LayoutOwed() const { return layoutOwed_ || extentsOwed_; }
  int layoutRequests = 0;   // calls of RecalcLayout from outside the layout
  int lastLayoutFlags = 0;

  // --------------------------------------------------------------- layout
  // Layout state: client and inner rectangles (right and bottom of the
  // inner one inclusive), the nine screen areas in `PaintAreaIndex` order,
  // the shown counts of each band, the scroll-bar decision and the scroll
  // ranges.
  Rect clientRect{0, 0, 0, 0};
  int32_t innerLeft = 0, innerTop = 0, innerRight = 0, innerBottom = 0;
  int32_t cellsRight = 0, cellsBottom = 0;
  Rect areaRect[9];
  int32_t areaFlag[9] = {};
  int32_t shownHeaderRows = 0, shownFixedRows = 0, shownFooterRows = 0, shownScrollRows = 0;
  int32_t shownHeaderCols = 0, shownFixedCols = 0, shownFooterCols = 0, shownScrollCols = 0;
  int32_t fixedHeight = 0, footerHeight = 0, scrollHeight = 0;
  int32_t fixedWidth = 0, footerWidth = 0, scrollWidth = 0;
  int32_t rowsFit = 1, colsFit = 1;
  int32_t firstTopRow = 0, maxTopRow = 0, firstLeftCol = 0, maxLeftCol = 0;
  int32_t bottomRowCut = 0, rightColCut = 0;
  int32_t vShift = 0, hShift = 0;

  // The one entry point of the layout; flags are `LayoutFlags` bits.
  void RecalcLayout(int flags);
  void LayoutAreas(int left, int top, int right, int bottom);
  void MeasureAllCells();
  void MeasureCell(int row, int col, int withLineSizes);
  void MeasureCellOnScreen(int row, int col) { MeasureCell(row, col, 0); }
  Size GetMultiLineExtent(const LogFont& font, std::string_view text);
  // One line's extent, from the extent cache or else the measurer.
  Size MeasureLine(const LogFont& font, std::string_view line);
  // Extents are measured when something reads them: a text change (or a
  // full re-measure) while no size is automatic only marks the cell, its
  // row and its column; the cell's extent is taken when an automatic size,
  // the painting or the cell's record asks for it.
  bool MeasuresLazily() const { return autoResize == 0; }
  void MarkExtentStale(int row, int col);
  // Measures the cell's text now if its extent is out of date.
  void SettleExtent(int row, int col);
  // Gives the extent cache room for a line of every cell (within its
  // bound): a long list's texts that did not all fit would have the rest
  // measured one at a time, and the whole cache dropped at the first.
  void KeepRoomForAllTexts();
  // Measures every out-of-date cell and automatic size now: what a grid
  // that measured every text the moment it was set would hold.
  void SettleAllExtents();
  // Measures, in one batch through the measurer, the lines of the cells
  // (all cells when null) that the extent cache does not hold yet: what
  // follows then reads them from it.
  void MeasureInBatch(const std::vector<std::pair<int, int>>* cells);
  int CalcAutoRowHeights(int first, int last);
  int CalcAutoColWidths(int first, int last);
  // What one cell asks of its column's automatic width (0: nothing).
  int CellAutoWidth(int row, int col) const;
  // The column's automatic width after one cell was re-measured, given
  // what the cell asked before: the same result as CalcAutoColWidths over
  // the column, without reading every row unless the widest cell shrank.
  // While widths are not automatic (AutoResize 0 or 2) that rescan waits
  // until the width is read (ColAutoWidth, AutoResize turned on).
  int UpdateAutoColWidth(int row, int col, int before);
  // The column's automatic width, found again first when it is stale.
  int ColAutoWidth(int col);
  // The row's automatic height, found again first when it is stale.
  int RowAutoHeight(int row);
  int GetRowPixelHeight(int row) const;
  // The size a border drag gives the dragged line: for a column (dragKind
  // 1) x less the column's left edge less 1, for a row y less its top edge
  // less 1, then held by the line's limits (the grid's standing in for
  // -1) and never below 0.
  int ClampResizeSize(int dragKind, int index, int x, int y) const;
  int GetColPixelWidth(int col) const;
  void UpdateVScrollBar();
  void UpdateHScrollBar();
  void CalcLastVisibleRow(int start, int top, int& last, int& cut, int& space) const;
  void CalcLastVisibleCol(int start, int left, int& last, int& cut, int& space) const;
  void CalcBottomRow(int top);
  void CalcRightCol(int left);
  int GetMaxTopRow() const;
  int GetMaxLeftCol() const;
  int GetPageUpRow(int row) const;
  int GetPageLeftCol(int col) const;
  void ScrollToTopRow(int row);
  void ScrollToLeftCol(int col);
  void EnsureCellVisible(int row, int col);
  // Cell rectangle in a screen area; right and bottom are the closing
  // lines (inclusive).
  Rect GetCellRect(int area, int row, int col) const;
  Rect GetCurrentCellRect(int area, int row, int col) const;
  Rect GetCheckBoxRect(const Rect& cell, int row, int col) const;
  int IsCellFullyVisible(int row, int col) const;
  // The cell's rectangle (right and bottom one past) in screen
  // coordinates; false without a window or for a bad index.
  bool GetCellScreenRect(int row, int col, Rect& out) const;
  Size GetGridSize(int nRows, int nCols) const;
  // Text sizes come from the measurer; without one (no window) nothing is
  // measured and the sizes stay as they were.
  int PixelsPerInch() const;
  // After a programmatic text change: re-measure, automatic sizes and
  // merges, relayout by AutoResize, repaint.
  void UpdateAfterTextChange(int row, int col);

  // ------------------------------------------------------------- painting
  // Paints the grid; while a border is dragged, only the tracking line over
  // the picture kept from the last paint. Over a kept picture only the
  // rows of pixels whose drawing changed are painted again.
  void DrawGrid(GridCanvas& dc);
  void DrawPicture(GridCanvas& dc);
  // Paints done over the kept picture (only what changed) and in full, and
  // the rows of pixels they painted anew, summed.
  int partialPaints = 0, fullPaints = 0;
  int64_t paintedRows = 0;
  // The rows and columns each band shows (index 0 fixed, 1 scrolling,
  // 2 footer), the partly shown line before the first scrolled one
  // included; what painting draws and the hit test visits.
  void GetShownBands(int rowFrom[3], int rowTo[3], int colFrom[3], int colTo[3]) const;
  void DrawTrackingLine(GridCanvas& dc);
  void DrawCell(GridCanvas& dc, int area, int row, int col);
  void DrawCellText(GridCanvas& dc, int row, int col, const Rect& r);
  void DrawFocusFrame(GridCanvas& dc, const Rect& r);
  void DrawUnderLine(GridCanvas& dc);
  void DrawFrozenLines(GridCanvas& dc);
  void DrawBorder(GridCanvas& dc, const Rect& client);
  int buttonPressed = 0;  // the drop button of the current cell is held down

  // ------------------------------------------- appearance properties
  // Each returns 1 when the control is to be marked modified; repaints and
  // relayouts are requested inside.
  int PutBackgroundColor(Color c);
  int PutHeaderBackColor(Color c);
  int PutHeaderForeColor(Color c);
  int PutFooterBackColor(Color c);
  int PutFooterForeColor(Color c);
  int PutBackColor(Color c);
  int PutForeColor(Color c);
  int PutHilightBackColor(Color c);
  int PutHilightForeColor(Color c);
  int PutHilightColorType(int v);
  int PutHilightAlways(int v);
  int PutUseUneditableColor(int v);
  int PutUneditableBackColor(Color c);
  int PutUneditableForeColor(Color c);
  int SetAlterBackColor(Color c);
  int PutAlterRowCount(int v);
  int PutTransparent(int v);
  int PutTextChangeEvent(int v);
  int PutBorderStyle(int v);
  int PutBorderColor(Color c);
  int PutBorderWidth(int v);
  int PutLineColor(Color c);
  int PutHeaderLineColor(Color c);
  int PutFooterLineColor(Color c);
  int PutLineStyle(int v);
  int PutHeaderLineStyle(int v);
  int PutFooterLineStyle(int v);
  int PutFrozenLineColor(Color c);
  int PutFrozenLineStyle(int v);
  int PutLineDraw(int v);
  int PutEdgeStyle(int v);
  int PutHeaderEdgeStyle(int v);
  int PutFooterEdgeStyle(int v);
  int PutScrollBarMode(int v);
  int PutScrollBarType(int v);
  int SetTopRow(int n);
  int SetLeftCol(int n);
  int PutFillSpace(int v);
  int PutDefaultAlignment(int v);
  int PutHeaderAlignment(int v);
  int PutFooterAlignment(int v);
  int PutDefaultRowHeight(int v);
  int PutDefaultColWidth(int v);
  int PutDefaultRowPixels(int v);
  int PutDefaultColPixels(int v);
  int PutDefaultMinRowPixels(int v);
  int PutDefaultMaxRowPixels(int v);
  int PutDefaultMinColPixels(int v);
  int PutDefaultMaxColPixels(int v);
  int PutVerticalMargin(int v);
  int PutHorizontalMargin(int v);
  int PutLineSpace(int v);
  int PutIndentPixels(int v);
  // Per row, column and cell.
  Color GetCellBackColor(int row, int col) const;
  int PutCellBackColor(int row, int col, Color c);
  Color GetCellForeColor(int row, int col) const;
  int PutCellForeColor(int row, int col, Color c);
  Color GetColBackColor(int col) const;
  int PutColBackColor(int col, Color c);
  Color GetColForeColor(int col) const;
  int PutColForeColor(int col, Color c);
  int GetCellTransparent(int row, int col) const;
  int PutCellTransparent(int row, int col, int v);
  Color GetCellLineColor(int row, int col, int dir) const;
  int SetCellLineColor(int row, int col, int dir, Color c);
  int GetCellLineStyle(int row, int col, int dir) const;
  int PutCellLineStyle(int row, int col, int dir, int v);
  int GetCellLineDraw(int row, int col) const;
  int PutCellLineDraw(int row, int col, int v);
  int GetColEdgeStyle(int col) const;
  int PutColEdgeStyle(int col, int v);
  int GetCellEdgeStyle(int row, int col) const;
  int PutCellEdgeStyle(int row, int col, int v);
  int GetColAlignment(int col) const;
  int PutColAlignment(int col, int v);
  int GetHeaderColAlignment(int col) const;
  int PutHeaderColAlignment(int col, int v);
  int GetFooterColAlignment(int col) const;
  int PutFooterColAlignment(int col, int v);
  int GetCellAlignment(int row, int col) const;
  int PutCellAlignment(int row, int col, int v);
  int GetVerticalText(int row, int col) const;
  int PutVerticalText(int row, int col, int v);
  int GetRowHeight(int row) const;
  int PutRowHeight(int row, int v);
  int GetMinRowPixels(int row) const;
  int PutMinRowPixels(int row, int v);
  int GetMaxRowPixels(int row) const;
  int PutMaxRowPixels(int row, int v);
  int GetRowPixels(int row) const;
  int SetRowPixels(int row, int v);
  int GetColWidth(int col) const;
  int PutColWidth(int col, int v);
  int GetMinColPixels(int col) const;
  int PutMinColPixels(int col, int v);
  int GetMaxColPixels(int col) const;
  int PutMaxColPixels(int col, int v);
  int GetColPixels(int col) const;
  int PutColPixels(int col, int v);
  int GetCellIndent(int row, int col) const;
  int PutCellIndent(int row, int col, int v);
  void Jump(int row, int col, int pos);

  // -------------------------------------------------------------- fonts
  // Band fonts handed over whole (the control's font objects).
  int SetDefaultFont(const LogFont& font);
  int SetHeaderFont(const LogFont& font);
  int SetFooterFont(const LogFont& font);
  std::string GetDefaultFontName() const { return bodyFont.faceName; }
  std::string GetHeaderFontName() const { return headerFont.faceName; }
  std::string GetFooterFontName() const { return footerFont.faceName; }
  int SetDefaultFontName(const std::string& name);
  int SetHeaderFontName(const std::string& name);
  int SetFooterFontName(const std::string& name);
  int GetDefaultFontSize() const;
  int GetHeaderFontSize() const;
  int GetFooterFontSize() const;
  int SetDefaultFontSize(int size);
  int SetHeaderFontSize(int size);
  int SetFooterFontSize(int size);
  int GetDefaultFontBold() const { return bodyFont.weight == 700 ? 1 : 0; }
  int GetHeaderFontBold() const { return headerFont.weight == 700 ? 1 : 0; }
  int GetFooterFontBold() const { return footerFont.weight == 700 ? 1 : 0; }
  int SetDefaultFontBold(int v);
  int SetHeaderFontBold(int v);
  int SetFooterFontBold(int v);
  int GetDefaultFontItalic() const { return bodyFont.italic ? 1 : 0; }
  int GetHeaderFontItalic() const { return headerFont.italic ? 1 : 0; }
  int GetFooterFontItalic() const { return footerFont.italic ? 1 : 0; }
  int SetDefaultFontItalic(int v);
  int SetHeaderFontItalic(int v);
  int SetFooterFontItalic(int v);
  int PutUseHeaderFont(int v);
  int PutUseFooterFont(int v);
  // Overrides: which 0 = column body, 1 = column header, 2 = column footer.
  std::string GetColFontName(int which, int col) const;
  int SetColFontName(int which, int col, const std::string& name);
  int GetColFontSize(int which, int col) const;
  int SetColFontSize(int which, int col, int size);
  int GetColFontBold(int which, int col) const;
  int SetColFontBold(int which, int col, int v);
  int GetColFontItalic(int which, int col) const;
  int SetColFontItalic(int which, int col, int v);
  std::string GetCellFontName(int row, int col) const;
  int SetCellFontName(int row, int col, const std::string& name);
  int GetCellFontSize(int row, int col) const;
  int SetCellFontSize(int row, int col, int size);
  int GetCellFontBold(int row, int col) const;
  int SetCellFontBold(int row, int col, int v);
  int GetCellFontItalic(int row, int col) const;
  int SetCellFontItalic(int row, int col, int v);

  // --------------------------------------------------------- cell content
  std::string GetCellText(int row, int col) const;
  int SetCellText(int row, int col, const std::string& text);
  std::string GetColFormat(int col) const;
  int SetColFormat(int col, const std::string& format);
  std::string GetCellFormat(int row, int col) const;
  int SetCellFormat(int row, int col, const std::string& format);
  std::string GetCellDisplayText(int row, int col) const;
  int GetCellComboIndex(int row, int col) const;
  int SetCellComboIndex(int row, int col, int index);
  int GetCellIntValue(int row, int col) const;
  int SetCellIntValue(int row, int col, int value);
  double GetCellDoubleValue(int row, int col) const;
  int SetCellDoubleValue(int row, int col, double value);
  Color GetCellColorValue(int row, int col) const;
  int SetCellColorValue(int row, int col, Color value);
  // The items of a list text: values, display texts and list texts.
  struct ListItems {
    std::vector<std::string> values, displays, texts;
  };
  static ListItems ParseListSpec(const std::string& listText);
  // The same, kept for as long as the text stays the one asked for last: a
  // paste or a fill writes many cells of one list column, whose list may
  // name every table of a project.
  const ListItems& ParsedListOf(const std::string& listText);
  // The first item of the list ParsedListOf gave last whose value (text
  // type 0) or display text (1) is the text; -1 when none. Looked up, not
  // scanned: a pasted or filled column of table names would otherwise cost
  // each cell a pass over the project's tables.
  int FindParsedListItem(std::string_view text, int textType);
  std::string parsedListText_;
  ListItems parsedList_;
  // Item numbers by value and by display text (views of parsedList_'s
  // texts), made at the first look-up after a parse.
  std::unordered_map<std::string_view, int> parsedValues_, parsedDisplays_;
  bool parsedListIndexed_ = false;
  // The items of the list or combo editor that is open (or opened last).
  ListItems listItems;
  // Characters typed into the open list editor: the prefix that picks its
  // item (reset by every edit that opens a list).
  TypedPrefix listTyping;
  // A character typed into the open list editor at `time` (milliseconds of
  // the key's own time stamp; 0: now): the list moves to the item the
  // prefix picks, or keeps its item and sounds the bell. 1 when a list
  // editor is open to take it.
  int TypeIntoList(const std::string& chars, int64_t time = 0);

  // -------------------------------------------- editability and types
  int PutAutoResize(int v);
  int PutAllowUserResize(int v);
  int PutTabKeyAction(int v);
  int PutEnterKeyAction(int v);
  int PutCyclicMove(int v);
  int PutSkipUneditableCell(int v);
  int PutListCloseAction(int v);
  int PutEditable(int v);
  int GetRowEditable(int row) const;
  int PutRowEditable(int row, int v);
  int GetColEditable(int col) const;
  int PutColEditable(int col, int v);
  int GetCellEditable(int row, int col) const;
  int PutCellEditable(int row, int col, int v);
  int GetColType(int col) const;
  int PutColType(int col, int v);
  int GetCellType(int row, int col) const;
  int PutCellType(int row, int col, int v);
  std::string GetColComboBox(int col) const;
  int SetColComboBox(int col, const std::string& text);
  std::string GetCellComboBox(int row, int col) const;
  int SetCellComboBox(int row, int col, const std::string& text);
  std::string GetColRule(int col) const;
  int SetColRule(int col, const std::string& text);
  std::string GetCellRule(int row, int col) const;
  int SetCellRule(int row, int col, const std::string& text);
  int GetColCheckBox(int col) const;
  int SetColCheckBox(int col, int value);
  int GetCellCheckBox(int row, int col) const;
  int SetCellCheckBox(int row, int col, int value);
  int GetCellEnable(int row, int col) const;
  int PutCellEnable(int row, int col, int v);

  // AutoEdit accepts 0 and 1 only; 1 when it changed.
  int SetAutoEdit(int value);
  // CancelButton crosses the interface as a 64-bit integer and is kept
  // whole: a window handle here is a pointer, whose high bits matter.
  int SetCancelButton(int64_t handle);
  int64_t GetCancelButton() const { return cancelButton; }
  int Editting() const { return editing ? 1 : 0; }

  // ------------------------------------------------------ structure ops
  int SetRows(int n);
  int SetCols(int n);
  int SetHeaderRows(int n);
  int SetHeaderCols(int n);
  int SetFooterRows(int n);
  int SetFooterCols(int n);
  int SetFrozenRows(int n);
  int SetFrozenCols(int n);
  void AddRows(int count);
  void AddCols(int count);
  void InsertRows(int row, int count, int move);
  void InsertCols(int col, int count, int move);
  void RemoveRows(int row, int count, int move);
  void RemoveCols(int col, int count, int move);
  void UpRow(int row, int count);
  void DownRow(int row, int count);
  void MoveLeft(int col, int count);
  void MoveRight(int col, int count);

  // --------------------------------------------- merges and radio groups
  int GetMergeRow(int row) const;
  int SetMergeRow(int row, int mode);
  int GetMergeCol(int col) const;
  int SetMergeCol(int col, int mode);
  void ApplyAutoMerge(int row, int col);
  void MergeRowRuns(int row, int mode, int firstCol, int lastCol);
  void MergeColRuns(int col, int mode, int firstRow, int lastRow);
  // After a cell's display text changed: its row's and column's automatic
  // merges, then those of the following columns while their MergeCol is 2.
  void RebuildMergesAfterTextChange(int row, int col);
  void MergeCells(int row1, int col1, int row2, int col2, int flag);
  void Grouping(int row1, int col1, int row2, int col2);
  // Turning a radio cell on turns off the first other radio cell that is on
  // in the groups holding it (with the text-change notifications).
  void ClearRadioGroup(int row, int col);

  // ------------------------------------------- hidden rows and user data
  int GetRowHidden(int row) const;
  int SetRowHidden(int row, int hidden);
  int GetColHidden(int col) const;
  int SetColHidden(int col, int hidden);
  GridVariant GetRowVariantData(int row) const;
  int SetRowVariantData(int row, const GridVariant& value);
  GridVariant GetColVariantData(int col) const;
  int SetColVariantData(int col, const GridVariant& value);
  GridVariant GetCellVariantData(int row, int col) const;
  int SetCellVariantData(int row, int col, const GridVariant& value);
  int32_t GetRowLongData(int row) const;
  int SetRowLongData(int row, int32_t value);
  int32_t GetColLongData(int col) const;
  int SetColLongData(int col, int32_t value);
  int32_t GetCellLongData(int row, int col) const;
  int SetCellLongData(int row, int col, int32_t value);

 protected:
  // The notification interface, in slot order. The bodies do nothing; the
  // control overrides them to fire its events. The engine calls them only
  // through the Notify* helpers, which set the in-event flag around them
  // and clear every cancel flag to 0 first.
  virtual void FireOnBeforeCurChange(int32_t /*row*/, int32_t /*col*/) {}
  virtual void FireOnAfterCurChange(int32_t /*row*/, int32_t /*col*/) {}
  virtual void FireOnAfterSelChange() {}
  virtual void FireOnBeforeTextChange(int32_t /*row*/, int32_t /*col*/,
                                      const std::string& /*newText*/) {}
  virtual void FireOnAfterTextChange(int32_t /*row*/, int32_t /*col*/) {}
  virtual void FireOnClick(int32_t /*row*/, int32_t /*col*/) {}
  virtual void FireOnDoubleClick(int32_t /*row*/, int32_t /*col*/) {}
  virtual void FireOnStartEdit(int32_t /*row*/, int32_t /*col*/, int32_t* /*cancel*/) {}
  virtual void FireOnValidateEdit(int32_t /*row*/, int32_t /*col*/, const std::string& /*text*/,
                                  int32_t* /*cancel*/) {}
  virtual void FireOnEndEdit(int32_t /*row*/, int32_t /*col*/, const std::string& /*text*/) {}
  virtual void FireOnAfterEdit(int32_t /*row*/, int32_t /*col*/) {}
  virtual void FireOnOpenList(int32_t /*row*/, int32_t /*col*/, std::string* /*listText*/,
                              int32_t* /*cancel*/) {}
  virtual void FireOnDeleteKey(int32_t /*row*/, int32_t /*col*/, int32_t* /*cancel*/) {}
  virtual void FireOnEditError(int32_t /*row*/, int32_t /*col*/, const std::string& /*message*/) {}
  virtual void FireOnCopyError() {}
  virtual void FireOnCopyCell(int32_t* /*cancel*/) {}
  virtual void FireOnPasteCell(const std::string& /*text*/, int32_t* /*cancel*/) {}
  virtual void FireOnPasteError(int32_t /*error*/) {}
  virtual void FireOnFinishEdit(int32_t /*row*/, int32_t /*col*/) {}
  virtual void FireOnPasteExtend(int32_t /*row*/, int32_t /*count*/) {}

 public:
  // Engine-side callers of the notifications. Each returns the cancel flag
  // where the notification has one (0 when the host left it alone).
  void NotifyBeforeCurChange(int row, int col);
  void NotifyAfterCurChange(int row, int col);
  void NotifyAfterSelChange();
  void NotifyBeforeTextChange(int row, int col, const std::string& text);
  void NotifyAfterTextChange(int row, int col);
  void NotifyClick(int row, int col);
  void NotifyDoubleClick(int row, int col);
  int32_t NotifyStartEdit(int row, int col);
  int32_t NotifyValidateEdit(int row, int col, const std::string& text);
  void NotifyEndEdit(int row, int col, const std::string& text);
  void NotifyAfterEdit(int row, int col);
  int32_t NotifyOpenList(int row, int col, std::string& listText);
  int32_t NotifyDeleteKey(int row, int col);
  void NotifyEditError(int row, int col, const std::string& message);
  void NotifyCopyError();
  int32_t NotifyCopyCell();
  int32_t NotifyPasteCell(const std::string& text);
  void NotifyPasteError(int32_t error);
  void NotifyFinishEdit(int row, int col);
  void NotifyPasteExtend(int row, int count);

 private:
  struct Axis;
  Axis RowAxis();
  Axis ColAxis();
  int SetCount(Axis a, int n);
  int SetLeadingBand(Axis a, int n);
  int SetTrailingBand(Axis a, int n);
  int SetFrozen(Axis a, int n);
  void AddLines(Axis a, int count);
  void InsertLines(Axis a, int index, int count, int move);
  void RemoveLines(Axis a, int index, int count, int move);
  void MoveLines(Axis a, int index, int count, bool towardEnd);
  void KeepEditOnItsRecord(const Axis& a, int index, int count, bool inserted);
  int FindAlong(const Axis& a, bool forward, int row, int col, int& outRow, int& outCol) const;
  void MoveCurrentTo(int row, int col);
  void ClipToTable();
  void MergeRuns(bool alongRow, int line, int mode, int first, int last);
  void ApplyLineAutoMerge(bool alongRow, int line);
  int FindArrow(int dRow, int dCol, int row, int col, int ctrl, int& outRow, int& outCol) const;
  int FindLinear(bool byRow, bool forward, int row, int col, int cyclic, int& outRow,
                 int& outCol, bool inSelection = true);
  int Scroll(bool vertical, int code, int position);
  void StoreEditedText(int row, int col, const std::string& text, const std::string& display,
                       bool isList);
  int OpenEditor(int kind, int atPoint, int x, int y, int keepText, int type);
  void RunColorDialog(int row, int col);
  void RefuseEnd();
  int FindInSelection(bool byRow, bool forward, int row, int col, int& outRow,
                      int& outCol);
  // Keyboard: the three message kinds, each a table of keys.
  int OnKeyDownMessage(KeyMessage& msg);
  int OnKeyUpMessage(const KeyMessage& msg);
  int OnCharMessage(const KeyMessage& msg);
  int HandleSideKey(int direction);
  int HandleUpDownKey(int direction);
  bool KeyBelongsToEditor(int direction);
  // After a key step found a cell: move there, replace a single-cell
  // selection (or keep one of several cells), scroll to it.
  void MoveToStepResult(int row, int col, bool keepMultiCell);
  void ReplaceSelectionByCell(int row, int col);
  // The area kind and substitute current cell of a click, or false when
  // the click selects nothing.
  bool ClickKindAndCandidate(int row, int col, int& kind, int& candRow, int& candCol);
  // The rows and columns a paste writes into one area, after the header,
  // footer and widening rules.
  void PasteRange(const CZArea& a, int blockRows, int blockCols, int& r1, int& r2, int& c1,
                  int& c2) const;
  // Whether the areas' paste ranges all lie inside the grid and share no
  // cell. With `rowsPastEnd`, ranges that run past the last row still fit,
  // and it gets the most rows any of them needs beyond it (0 when none).
  bool PasteRangesFit(int blockRows, int blockCols, int* rowsPastEnd = nullptr) const;
  bool PasteOneCell(int row, int col, std::string text, int apply, int test,
                    std::vector<int32_t>& errorRows, std::vector<int32_t>& errorCols);
  // While a paste writes its cells (or the Delete key empties them), each
  // is measured but the automatic row heights and column widths of the
  // lines it touched are recomputed once, at its end, followed by one
  // relayout. The end tells whether a size that the automatic layout
  // follows (AutoResize) moved. With a window, the cells' texts go to the
  // measurer as a fill's do (in batches, to its threads) and the cells
  // are measured from what it gave at the end.
  int deferSizes_ = 0;
  std::vector<char> deferredRows_, deferredCols_;
  std::vector<std::pair<int, int>> deferredCells_;
  void BeginDeferredSizes();
  bool EndDeferredSizes();
  Color BaseBackColor(int row, int col) const;
  Color BaseForeColor(int row, int col) const;
  bool IsHighlighted(int row, int col) const;
  void LayoutBands(int flags);
  void ReadBottomRow();
  void ReadRightCol();
  void PlaceBars();
  int Relayout(int flags);
  void ReformatColumnBody(int col);
  int SetGridFontName(LogFont& f, const std::string& name);
  int SetGridFontSize(LogFont& f, int size);
  int AfterGridFontChange(LogFont& f);
  FontSpec* ColFontSpec(int which, int col);
  const FontSpec* ColFontSpec(int which, int col) const;
  int SetSpecName(FontSpec& s, const std::string& name);
  int SetSpecSize(FontSpec& s, int size);
  int SetSpecBold(FontSpec& s, int v);
  int SetSpecItalic(FontSpec& s, int v);
  int MeasureBodyOfColumn(int col);
  // Probe cache of MeasureCell: the last font and line count measured.
  struct ProbeCache {
    LogFont font;
    int lines = -1, chars = -1;
    Size lineProbe, charProbe;
    bool valid = false;
  } probe_;
  // The measuring round: a cell measured in an earlier one (or never) is
  // out of date. A full re-measure that waits starts a new round.
  uint32_t extentRound_ = 1;
  TextExtentCache extents_;
  void MeasureLineSizes(int row, int col, const LogFont& font);
  // What a cell in the font, of a check type or not, asks of its row for
  // `lines` text lines and of its column for `chars` characters.
  Size LineSizeDemand(const LogFont& font, bool check, int lines, int chars);
  void MeasureAllLineSizes();
  void MeasureExtent(int row, int col, const LogFont& font);

  // What one paint draws, as recorded calls: the frame (background, area
  // clips, frozen lines, the corner and the border) and each cell in
  // painting order; the current-row underline apart, as it moves with
  // the current cell.
  struct PaintFrame {
    Rect client;
    Color background = 0;
    bool cells = false;
    Rect areaClip[9];
    int areaOn[9] = {};
    Rect inner;
    PaintOps frozen, corner, border;
    bool operator==(const PaintFrame&) const = default;
  };
  struct PaintedCell {
    int area = 0, row = 0, col = 0;
    PaintOps ops;
    Span span;
  };
  struct Painting {
    PaintFrame frame;
    std::vector<PaintedCell> cells;
    PaintOps underline;
  };
  void RecordPainting(GridCanvas& dc, Painting& out);
  // The rows of pixels that differ between the last painting and `now`
  // (merged to strips in order); false when the whole picture must be
  // painted.
  bool ChangedStrips(const Painting& now, std::vector<Span>& strips) const;
  void PaintStrip(GridCanvas& dc, const Painting& p, const Span& strip);
  Painting painted_;
  int layoutOwed_ = 0;
  // Texts put while the layout was owed wait unmeasured; the automatic
  // sizes that moved since then tell whether the layout must follow.
  int extentsOwed_ = 0;
  int heightsMoved_ = 0, widthsMoved_ = 0;
  struct OwedCell {
    int row, col;
    int before;  // what the cell asked of its column's width when put
  };
  std::vector<OwedCell> owedCells_;
  // Lines of owed cells not yet handed to the measurer ahead of the
  // settle, by font; a font's lines go once there are enough of them.
  struct AheadLines {
    LogFont font;
    std::vector<std::string> lines;
  };
  std::vector<AheadLines> aheadLines_;
  // Hashes of the lines handed over or waiting, by slot: a repeated text
  // mostly finds its own and goes once. A line that finds another line's
  // hash is left to the settle, which measures what the cache lacks.
  std::vector<size_t> aheadSeen_;
  size_t aheadLast_ = 0;   // the group used last: neighbouring cells share one
  size_t aheadCount_ = 0;  // lines handed over or waiting since the last settle
  void MeasureAheadOfSettle(int row, int col);
  void TakeMeasuredAhead();
  void SettleOwedExtents();
  // RecalcLayout (7) after a size change of a put, or owed while puts are
  // coalesced.
  void RelayoutAfterPut();
  const void* paintedKeeper_ = nullptr;  // whose kept picture holds painted_

  GridPorts ports_;
};

}  // namespace grid
