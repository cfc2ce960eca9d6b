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
#include <vector>

#include "grid/areas.h"
#include "grid/format_string.h"
#include "grid/grid_table.h"
#include "grid/grid_types.h"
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

// Relayout flags.
enum LayoutFlags { kLayoutBands = 1, kLayoutRightCol = 2, kLayoutBottomRow = 4, kLayoutMeasure = 8 };

class CZLattix {
 public:
  CZLattix();
  virtual ~CZLattix();
  CZLattix(const CZLattix&) = delete;
  CZLattix& operator=(const CZLattix&) = delete;

  void AttachPorts(const GridPorts& ports) { ports_ = ports; }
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
  int32_t cancelButton = 0;  // a window handle's low 32 bits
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
  int32_t shiftDown = 0, ctrlDown = 0;
  int32_t leftButtonDown = 0;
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
  std::string GetCellListText(int row, int col) const;
  CFormatString GetCellFormatString(int row, int col) const;
  std::string FormatCellText(int row, int col) const;
  // Stores FormatCellText in the cell's display text.
  void RefreshDisplayText(int row, int col);
  LogFont CreateCellFont(int row, int col, int pixelsPerInchY) const;
  static void ApplyFontSpec(const FontSpec& spec, int pixelsPerInchY, LogFont& font);
  int IsCellEditable(int row, int col, int kind) const;
  int IsCellEnabled(int row, int col) const;

  // ---------------------------------------------- current cell and steps
  int IsCellSelectable(int row, int col) const;
  // Selectable and, while SkipUneditableCell is set, editable for any edit.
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

  // ------------------------------------------------ editing, layout hooks
  // Closes an open editor without storing (OnFinishEdit follows); refocus
  // gives the window the focus, otherwise the focus flag is cleared.
  void CancelEdit(int refocus);
  // The layout's entry point. Until the layout is built it keeps TopRow
  // and LeftCol inside the scrollable range and counts the requests.
  void RecalcLayout(int flags);
  int GetMaxTopRow() const;
  int GetMaxLeftCol() const;
  void Repaint();

  // AutoEdit accepts 0 and 1 only; 1 when it changed.
  int SetAutoEdit(int value);
  // CancelButton crosses the interface as a 64-bit integer: its low 32 bits
  // are stored, and read back widened with their sign.
  int SetCancelButton(int64_t handle);
  int64_t GetCancelButton() const { return cancelButton; }
  int Editting() const { return editing ? 1 : 0; }
  int layoutRequests = 0;
  int lastLayoutFlags = 0;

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
                 int& outCol);
  int FindInSelection(bool byRow, bool forward, int row, int col, int& outRow,
                      int& outCol);
  Color BaseBackColor(int row, int col) const;
  Color BaseForeColor(int row, int col) const;
  bool IsHighlighted(int row, int col) const;

  GridPorts ports_;
};

}  // namespace grid
