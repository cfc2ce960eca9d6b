// What an ER diagram screen does, apart from its window: the view state
// (zoom and scroll origin in the back-buffer context, the drawing tool,
// the drag start and offset, the insertion point, the key states, the
// cursor type), the routing of mouse and key input into the editing model,
// zoom, scrolling and fit all, and the editing commands. The window
// implements ErScreenHost: its size, the back buffer, repainting, the
// scroll bars, the context menu, the clipboard, the dialogs and the image
// file. Coordinates of the host are client pixels.
#pragma once

#include <string>
#include <vector>

#include "app/shell_services.h"
#include "er/diagram_element.h"
#include "er/drawing_context.h"

class CZDspERDrowDoc;
class CZEREntityArray;
class CZVRKTable;

// One scroll bar in logical units: the range may start below 0.
struct ErScrollAxis {
  int min = 0;
  int max = 0;
  int page = 0;
  int pos = 0;
  bool operator==(const ErScrollAxis&) const = default;
};

// The scroll codes of a bar.
enum class ErScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumb, kTop, kBottom, kOther };

// The keys the screen reacts to.
enum class ErKey { kBack, kReturn, kShift, kControl, kEscape, kDelete, kC, kV, kOther };

class ErScreenHost {
 public:
  virtual ~ErScreenHost() = default;
  // The client area without the scroll bars, in pixels.
  virtual CZSize GetViewSize() const = 0;
  // Draws the diagram into the back buffer (ErScreenController::RenderDiagram).
  virtual void RenderBackBuffer() = 0;
  // Repaints the window from the back buffer and the overlays.
  virtual void Invalidate() = 0;
  virtual void SetScrollBars(const ErScrollAxis& horizontal, const ErScrollAxis& vertical) = 0;
  // The context menu's sub-menu (0-3) at the mouse.
  virtual void ShowContextMenu(int subMenu) = 0;
  // The cursor of the type (0 default) now.
  virtual void ApplyCursor(int type) = 0;
  // Text on the clipboard (CP932); false when it could not be placed.
  virtual bool PutClipboardText(const std::string& text) = 0;
  // The clipboard's text (CP932); false without text or when it does not
  // convert.
  virtual bool GetClipboardText(std::string& text) = 0;
  // The table selection dialog; false on Cancel.
  virtual bool ChooseTables(std::vector<CZVRKTable*>& chosen) = 0;
  // The property dialog over the current element and the selection; true
  // on OK.
  virtual bool EditProperties(CZEREntityArray& model) = 0;
  // The ribbon slider's position, -1 when there is none.
  virtual int GetZoomSliderPosition() const = 0;
  // The image export: asks for the file and writes the diagram's bounds
  // (tl, br) into it, reporting its own failures.
  virtual void ExportImage(CZPoint topLeft, CZPoint bottomRight) = 0;
};

class ErScreenController {
 public:
  static constexpr double kMinZoom = 0.25;
  static constexpr const char* kNewText = "プロパティで文字を入力";
  static constexpr const char* kNothingToExport = "出力する要素がありません。";

  ErScreenController(CZDspERDrowDoc& doc, ErScreenHost& host, CZShellServices* services);

  CZDspERDrowDoc& GetDocument() const { return doc_; }
  CZEREntityArray* GetModel() const;
  // The back-buffer context: zoom, origin, flags, snap unit. Its canvas
  // measures texts (the host sets one).
  CZER_DC& GetContext() { return dc_; }
  const CZER_DC& GetContext() const { return dc_; }
  CZEntity& GetTool() { return tool_; }
  int GetToolType() const { return tool_.GetType(); }
  CZPoint GetDragStart() const { return dragStart_; }
  void SetDragStart(int x, int y) { dragStart_ = {x, y}; }
  CZPoint GetDragOffset() const { return dragOffset_; }
  void SetDragOffset(int x, int y) { dragOffset_ = {x, y}; }
  CZPoint GetInsertPoint() const { return insertPoint_; }
  void SetInsertPoint(int x, int y) { insertPoint_ = {x, y}; }
  int GetCursorType() const { return cursorType_; }
  int IsInitialised() const { return initialised_; }

  // ---- update hints and drawing

  void OnUpdate(int hint);
  // The diagram into a context with this view's zoom and origin: the
  // background, the grid, every element plainly (last first).
  void RenderDiagram(CZER_DC& dc, ColorRef background);
  // The overlays of a paint on a context of the view: selection, dragged
  // image, highlighted rows, the current element or its grips, the current
  // row, the tool figure.
  void DrawOverlays(CZER_DC& dc);
  // The grid's line positions in device pixels inside the clip width and
  // height (empty below zoom 0.25).
  void GridLines(int clipWidth, int clipHeight, std::vector<int>& xs, std::vector<int>& ys) const;
  // A render of the back buffer followed by a repaint.
  void Refresh();

  // ---- zoom and scrolling

  double GetZoom() const { return dc_.GetZoom(); }
  void SetZoom(double z);
  CZPoint GetOrigin() const { return dc_.GetOrigin(); }
  void SetOrigin(int x, int y) { dc_.SetOrigin(x, y); }
  void ZoomAtCentre(double z);
  void FitAll();
  // The zoom-to-area check of a release: 1 when the tool is done.
  int ZoomToRect(const CZERMouseEvent& e);
  void UpdateScrollBars();
  ErScrollAxis ScrollBarOf(bool horizontal) const;
  // A scroll bar's code (thumb: the position given).
  void OnScroll(bool horizontal, ErScrollCode code, int thumb = 0);
  // One wheel notch: positive rotation is up.
  void OnWheel(bool up, bool ctrl, bool shift);
  void OnSize();

  // ---- input (client pixels; keys as the kMk... flags)

  void OnLButtonDown(int x, int y, unsigned keys);
  void OnLButtonDblClk(int x, int y, unsigned keys);
  void OnMouseMove(int x, int y, unsigned keys);
  void OnLButtonUp(int x, int y, unsigned keys);
  // A press or drag ended without its release (capture lost).
  void OnCaptureLost();
  void OnRButtonDown(int x, int y);
  // The sub-menu of a right click for the selection now.
  int ContextSubMenu() const;
  // ctrlDown: whether Ctrl is held; autoRepeat: a repeated key-down.
  void OnKeyDown(ErKey key, bool ctrlDown);
  void OnKeyUp(ErKey key);
  // The window lost the keyboard: the keys held are taken as released.
  void OnFocusLost();
  void SetTool(int typeOrCommand);
  void SetCursorType(int type);
  void UpdateCursor(int type, const CZERMouseEvent& e);
  int GetClipboardLatch() const { return latch_; }

  // ---- commands

  // Whether the screen owns the command; its state when it does.
  bool QueryCommand(int id, CommandState& state) const;
  // The state of an item of the context menu: the command's, with copy
  // greyed while nothing is selected and paste unless the clipboard holds
  // copied elements.
  bool QueryMenuCommand(int id, CommandState& state);
  // Runs an owned command; false for others.
  bool RunCommand(int id);

  void SetInsertPointToCentre();
  void AddTables();
  // The text figure of a text command (its kind) at a logical point.
  void InsertTextFigure(int command, int x, int y);
  // The frame size of a text in a style at the current zoom, in whole grid
  // units (logical).
  CZSize TextFrameSize(const std::string& text, const CZEntPropData* style) const;
  void DeleteSelection();
  int CopyToClipboard();
  // 1 when the clipboard holds this program's diagram text (given back).
  int CheckClipboard(std::string* text);
  int PasteFromClipboard();
  void EditProperties();
  void ToggleRelationSymbols();
  void HideRelationSymbols();
  void Save(bool asNew);
  void ExportImage();

  int IsVersionFixed() const { return services_ ? services_->IsVersionFixed() : 0; }

 private:
  CZERMouseEvent MakeEvent(int x, int y, unsigned keys);
  CZERMouseEvent PressEvent(int x, int y, unsigned keys);
  CZEntity* AddToolElement();
  int SelectNewElement();
  void ResetTool();
  void MarkNodeModified();
  int GridSize() const;
  CZPoint SnapInsertPoint(int deviceX, int deviceY) const;

  CZDspERDrowDoc& doc_;
  ErScreenHost& host_;
  CZShellServices* services_;
  CZER_DC dc_;
  int initialised_ = 0;
  CZEntity tool_;
  CZPoint dragStart_;
  CZPoint zoomAreaEnd_;
  CZPoint dragOffset_;
  CZPoint insertPoint_;
  int ctrlDown_ = 0;
  int shiftDown_ = 0;
  int cursorType_ = 0;
  CZERMouseEvent lastEvent_;
  int latch_ = 0;
  // A left press on this screen whose release has not come yet.
  bool pressed_ = false;
};
