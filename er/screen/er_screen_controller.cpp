/*
 * Runs one ER diagram screen: it turns mouse, keyboard, scroll and command input into calls on the
 * document's model and the drawing tool, then has the host repaint. OnUpdate prepares the view
 * once a node and a model exist. A press records the drag start, moves give the drag offset, and
 * the release applies it; a figure finished in the tool is cloned into the model and selected.
 * Zoom and origin live in the screen's device context and serve painting, hit testing and the
 * scroll bars alike, while the shared drawing settings hold a second copy of the zoom that has to
 * follow.
 */
#include "er/screen/er_screen_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/command_ids.h"
#include "er/editing_model.h"
#include "er/er_commands.h"
#include "er/er_services.h"
#include "er/free_figures.h"
#include "er/table_element.h"
#include "er/screen/er_diagram_document.h"
#include "model/er_drawing_settings.h"
#include "model/xml_document.h"
#include "platform/prompts.h"

namespace {

// The hints that re-read the diagram from the table definitions.
bool IsResyncHint(int hint) { return hint == 1 || hint == 5 || hint == 6 || hint == 7 || hint == 8 || hint == 21; }

// Division toward zero of the snap formula (v + g/2) / g × g.
int SnapValue(int v, int g) { return (v + g / 2) / g * g; }

// The drawing tool of a text command of the context menu or the ribbon.
int TextToolOf(int command) {
  switch (command) {
    case ID_POPER_FIGTXT: return IDA_ER_FIGTXT_T;
    case ID_POPER_FIGTXT_RECT: return IDA_ER_FIGTXT_RECT_T;
    case ID_POPER_FIGTXT_BK: return IDA_ER_FIGTXT_BK_T;
    case ID_POPER_FIGTXT_RECBK: return IDA_ER_FIGTXT_RECBK_T;
    default: return command;
  }
}

// The commands that change the diagram: grey while the version is fixed.
bool IsEditCommand(int id) {
  switch (id) {
    case IDA_ER_TBLADD_T: case ID_POPER_TBLADD: case IDA_ER_RELADD: case IDA_ER_ENTDEL:
    case IDA_ER_FIGLIN: case IDA_ER_FIGRCT: case IDA_ER_FIGSOL: case IDA_ER_FIGRCT_SOL: case IDA_ER_FIGPOL:
    case IDA_ER_FIGTXT_T: case IDA_ER_FIGTXT_RECT_T: case IDA_ER_FIGTXT_BK_T: case IDA_ER_FIGTXT_RECBK_T:
    case ID_POPER_FIGTXT: case ID_POPER_FIGTXT_RECT: case ID_POPER_FIGTXT_BK: case ID_POPER_FIGTXT_RECBK:
    case IDA_ER_ENTCOPY: case IDA_ER_ENTPASTE:
      return true;
    default:
      return false;
  }
}

}  // namespace

ErScreenController::ErScreenController(CZDspERDrowDoc& doc, ErScreenHost& host, CZShellServices* services)
    : doc_(doc), host_(host), services_(services) {
  // The shift and control handlers pass the last event on before the mouse may have moved at all,
  // so it needs a device context from the start.
  lastEvent_.dc = &dc_;
}

CZEREntityArray* ErScreenController::GetModel() const { return doc_.GetModel(); }

int ErScreenController::GridSize() const {
  int gx = 10, gy = 10;
  er::GridSize(gx, gy);
  // Callers divide by this value, so anything below 1 falls back to 10.
  return gx < 1 ? 10 : gx;
}

void ErScreenController::MarkNodeModified() {
  if (CZVRKNode* node = doc_.GetNode()) node->SetModified(1);
}

// ---------------------------------------------------------------- hints

void ErScreenController::OnUpdate(int hint) {
  CZVRKNode* node = doc_.GetNode();
  CZEREntityArray* model = GetModel();
  // Leaving here sets no flag, so the next call with a node and a model still counts as the first.
  if (!node || !model) return;
  doc_.SetDocTitle(node->GetName());
  const bool first = !initialised_;
  if (first) {
    dc_.SetRelationFlag(model->GetShowRelationInfo());
    dc_.SetSnapUnit(GridSize());
    initialised_ = 1;
    er::Settings().SetZoom(dc_.GetZoom(), 1);
    UpdateScrollBars();
  }
  if (IsResyncHint(hint)) {
    // A resync is no edit of the user's when the screen opens; every other
    // cause changed the definitions the diagram shows.
    const int modified = model->GetModified();
    model->RefreshTables(&dc_);
    model->SyncWithTableDefs();
    // A relation being drawn from a table the resync deleted has nothing
    // left to start from.
    if (!model->HoldsAllOf(tool_)) ResetTool();
    // The resync can delete elements, so selection, current element and current row are all
    // dropped rather than kept pointing at them.
    model->DeselectAll();
    model->SetCurrent(nullptr);
    model->SetCurrentRow(nullptr);
    if (hint == 1) {
      node->SetModified(0);
      model->SetModified(modified);
    } else {
      node->SetModified(1);
    }
  }
  // Comes after the resync, so the bounds are taken from the refreshed tables.
  if (first) FitAll();
  Refresh();
}

void ErScreenController::Refresh() {
  // Needed when the model, zoom or origin changed. Callers that change only the drag offset or the
  // held keys skip this step and just invalidate, since those show in the overlays.
  host_.RenderBackBuffer();
  host_.Invalidate();
}

void ErScreenController::RenderDiagram(CZER_DC& dc, ColorRef background) {
  CZEREntityArray* model = GetModel();
  // The context passed in may have another zoom than the last one painted, so the shared settings
  // take over its zoom before any pen or element is used.
  er::Settings().SetZoom(dc.GetZoom(), 1);
  if (model) dc.SetRelationFlag(model->GetShowRelationInfo());
  const CZSize size = dc.GetVisibleSize();
  if (dc.GetBackgroundFlag()) dc.FillRect({0, 0, size.cx, size.cy}, background);
  if (dc.GetGridFlag()) {
    std::vector<int> xs, ys;
    GridLines(size.cx, size.cy, xs, ys);
    const CZDrawPen& gp = er::Settings().GetPen(CZVRKProp::kGridStyleSet, 0);
    CZPen pen;
    pen.style = gp.m_style;
    pen.width = gp.m_width < 1 ? 1 : gp.m_width;
    pen.color = gp.m_color;
    // Each line is one segment; the end pixel is drawn by reaching one past.
    for (int x : xs) dc.Polyline({{x, 0}, {x, size.cy}}, pen);
    for (int y : ys) dc.Polyline({{0, y}, {size.cx, y}}, pen);
  }
  if (model) model->DrawAll(dc, 0, 0, 0, 0, 1);
}

void ErScreenController::GridLines(int clipWidth, int clipHeight, std::vector<int>& xs, std::vector<int>& ys) const {
  xs.clear();
  ys.clear();
  const double z = dc_.GetZoom();
  // The loop below advances by zoom times grid. At a tiny zoom that step shrinks towards nothing
  // and the number of lines would explode, so no grid is drawn.
  if (z < kMinZoom) return;
  const int g = GridSize();
  const CZPoint o = dc_.GetOrigin();
  auto lines = [&](int origin, int limit, std::vector<int>& out) {
    // Starts at the grid line at or before the origin and stops after the first line at or past
    // the limit. With zoom 1, grid 10, origin 25 and limit 20, k starts at 2 and the positions are
    // -5, 5, 15 and 25; the outer ones lie outside the visible part.
    long long k = origin / g;
    int v = 0;
    while (v < limit) {
      v = CZER_DC::Trunc(z * double(k) * g - z * origin);
      out.push_back(v);
      ++k;
    }
  };
  lines(o.x, clipWidth, xs);
  lines(o.y, clipHeight, ys);
}

void ErScreenController::DrawOverlays(CZER_DC& dc) {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  // Overlays are drawn without the relation flag; RenderDiagram sets it again from the model on
  // its next run.
  dc.SetRelationFlag(0);
  er::Settings().SetZoom(dc.GetZoom(), 1);
  CZEntityArray* sel = model->GetSelection();
  if (sel->GetSize() > 0) {
    // The selection is drawn twice: once where it stands and once moved by the drag offset, which
    // shows where a drop would put it.
    sel->DrawAll(dc, ctrlDown_, 1, 0, 0, 1);
    sel->DrawAll(dc, ctrlDown_, 2, dragOffset_.x, dragOffset_.y, 0);
  }
  model->GetHighlightAttrs()->DrawAll(dc, 2, dragOffset_.x, dragOffset_.y);
  if (CZEntity* cur = model->GetCurrent()) {
    // An element in edit state 1 shows its grips, moved along with the drag; otherwise the current
    // element is drawn in place.
    if (cur->GetEditState() == 1) {
      cur->DrawGrips(dc, dragOffset_.x, dragOffset_.y);
    } else {
      cur->Draw(dc, 1, 0, 0, 0, 1);
    }
  }
  if (CZEntAttr* row = model->GetCurrentRow()) row->Draw(dc, 1, 0, 0, nullptr);
  tool_.Draw(dc, 1, 0, 0, ctrlDown_, 1);
}

// ---------------------------------------------------------------- zoom

void ErScreenController::SetZoom(double z) {
  // The lower bound holds for whatever comes through here. FitAll sets the zoom directly and so
  // can go below it.
  if (z < kMinZoom) z = kMinZoom;
  dc_.SetZoom(z);
  er::Settings().SetZoom(z, 1);
}

void ErScreenController::ZoomAtCentre(double z) {
  const CZSize view = host_.GetViewSize();
  const int hw = view.cx / 2, hh = view.cy / 2;
  const double z0 = dc_.GetZoom();
  const CZPoint o = dc_.GetOrigin();
  SetZoom(z);
  // Read back because SetZoom may have raised the requested value; the origin has to match the
  // zoom in force.
  const double z1 = dc_.GetZoom();
  // The logical point at the middle of the view stays there. With a view 800 wide, origin 0 and
  // zoom going from 1 to 2, the centre is 400 and the new origin is 400 - 200 = 200.
  const int cx = int(hw / z0) + o.x, cy = int(hh / z0) + o.y;
  dc_.SetOrigin(cx - int(hw / z1), cy - int(hh / z1));
  SetZoom(z1);
  UpdateScrollBars();
  Refresh();
}

void ErScreenController::FitAll() {
  CZEREntityArray* model = GetModel();
  if (!model || model->GetSize() == 0) return;
  CZPoint tl, br;
  if (!model->GetBoundRect(tl, br)) return;
  const CZSize view = host_.GetViewSize();
  const int g = GridSize();
  // Adds one grid step of margin on each side. With grid 10 and x bounds 100 to 1680 the padded
  // width is 1600, so a view 800 wide gives zoom 0.5 unless the height needs less.
  const int l = tl.x - g, t = tl.y - g, r = br.x + g, b = br.y + g;
  const double w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  double z = std::min(view.cx / w, view.cy / h);
  // Small diagrams are shown at their natural size, not enlarged.
  if (z > 1.0) z = 1.0;
  // Fit all may go below the floor of the zoom commands for a large
  // diagram, but never to nothing.
  if (!(z > 0)) z = 0.01;
  dc_.SetZoom(z);
  er::Settings().SetZoom(z, 1);
  // Moving everything to the corner is no change of the user's.
  const int modified = model->GetModified();
  // Passes the present position of the padded corner, so that the corner ends at the origin set
  // below.
  model->MoveAll(l, t);
  model->SetModified(modified);
  dc_.SetOrigin(0, 0);
  UpdateScrollBars();
  Refresh();
}

int ErScreenController::ZoomToRect(const CZERMouseEvent& e) {
  CZEntTmpRect* band = tool_.GetTmpRect();
  // Returns 0 when the tool is not the zoom area band, which leaves the release to the model. A
  // return of 1 means the release belonged to the band, even if its area was empty, and makes
  // OnLButtonUp reset the tool.
  if (!band || band->GetKind() != 1) return 0;
  const CZSize view = host_.GetViewSize();
  zoomAreaEnd_ = e.snapped;
  const int l = std::min(dragStart_.x, zoomAreaEnd_.x), r = std::max(dragStart_.x, zoomAreaEnd_.x);
  const int t = std::min(dragStart_.y, zoomAreaEnd_.y), b = std::max(dragStart_.y, zoomAreaEnd_.y);
  if (r - l <= 0 || b - t <= 0) return 1;
  // The smaller ratio keeps the whole area visible: 400 by 100 in a view of 800 by 600 gives 2 and
  // 6, so zoom 2.
  SetZoom(std::min(view.cx / double(r - l), view.cy / double(b - t)));
  dc_.SetOrigin(l, t);
  UpdateScrollBars();
  return 1;
}

// Works in logical units: a view 800 wide at zoom 0.5 has an extent of 1600. The range spans both
// the diagram and the visible part, so the origin is a valid position even when the view lies
// beyond the elements. Without bounds the diagram counts as the point 0, 0.
ErScrollAxis ErScreenController::ScrollBarOf(bool horizontal) const {
  CZPoint tl, br;
  CZEREntityArray* model = GetModel();
  if (!model || !model->GetBoundRect(tl, br)) tl = br = {0, 0};
  const double k = 1.0 / dc_.GetZoom();
  const CZSize view = host_.GetViewSize();
  const int g = GridSize();
  const CZPoint o = dc_.GetOrigin();
  ErScrollAxis a;
  const int extent = horizontal ? int(view.cx * k) : int(view.cy * k);
  const int origin = horizontal ? o.x : o.y;
  const int low = horizontal ? tl.x : tl.y, high = horizontal ? br.x : br.y;
  a.min = std::min(origin, low - g);
  a.max = std::max(origin + extent, high);
  a.page = std::min(extent, std::abs(a.max - a.min));
  a.pos = origin;
  return a;
}

void ErScreenController::UpdateScrollBars() { host_.SetScrollBars(ScrollBarOf(true), ScrollBarOf(false)); }

void ErScreenController::OnScroll(bool horizontal, ErScrollCode code, int thumb) {
  const ErScrollAxis a = ScrollBarOf(horizontal);
  const int g = GridSize();
  // The new position is not held to the old range. UpdateScrollBars builds the range again from
  // the new origin, so scrolling past the diagram widens it.
  int pos = a.pos;
  switch (code) {
    case ErScrollCode::kLineUp: pos -= g; break;
    case ErScrollCode::kLineDown: pos += g; break;
    case ErScrollCode::kPageUp: pos -= 5 * g; break;
    case ErScrollCode::kPageDown: pos += 5 * g; break;
    case ErScrollCode::kThumb: pos = thumb; break;
    case ErScrollCode::kTop: pos = a.min - g; break;
    case ErScrollCode::kBottom: pos = a.max + g; break;
    case ErScrollCode::kOther: break;
  }
  const CZPoint o = dc_.GetOrigin();
  if (horizontal) {
    dc_.SetOrigin(pos, o.y);
  } else {
    dc_.SetOrigin(o.x, pos);
  }
  UpdateScrollBars();
  Refresh();
}

void ErScreenController::OnWheel(bool up, bool ctrl, bool shift) {
  // Control zooms by 0.05 a step. Otherwise the wheel scrolls five grid steps, with shift turning
  // it into the horizontal direction.
  if (ctrl) {
    ZoomAtCentre(GetZoom() + (up ? 0.05 : -0.05));
  } else {
    OnScroll(shift, up ? ErScrollCode::kPageUp : ErScrollCode::kPageDown);
  }
}

void ErScreenController::OnSize() {
  UpdateScrollBars();
  // Before the first OnUpdate nothing is set up to draw, so only the scroll bars follow the size.
  if (doc_.GetNode() && initialised_) Refresh();
}

// ---------------------------------------------------------------- input

CZERMouseEvent ErScreenController::MakeEvent(int x, int y, unsigned keys) {
  // Carries both the exact and the snapped position. Drag start and offset are left for the caller
  // to fill in.
  CZERMouseEvent e;
  e.dc = &dc_;
  e.point = dc_.DeviceToLogical(x, y);
  e.snapped = dc_.SnapToGrid(e.point.x, e.point.y);
  e.SetKeyFlags(keys);
  return e;
}

// A press starts a drag where it lands (snapped), with no offset yet.
CZERMouseEvent ErScreenController::PressEvent(int x, int y, unsigned keys) {
  pressed_ = true;
  CZERMouseEvent e = MakeEvent(x, y, keys);
  dragStart_ = e.snapped;
  dragOffset_ = {0, 0};
  e.dragStart = dragStart_;
  return e;
}

void ErScreenController::OnLButtonDown(int x, int y, unsigned keys) {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  CZERMouseEvent e = PressEvent(x, y, keys);
  model->OnLButtonDown(tool_, e);
  Refresh();
  // Runs after the model has handled the press, because the press can change the current element
  // and its active grip, which decide the cursor.
  UpdateCursor(-1, e);
  lastEvent_ = e;
}

void ErScreenController::OnLButtonDblClk(int x, int y, unsigned keys) {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  CZERMouseEvent e = PressEvent(x, y, keys);
  model->OnLButtonDblClk(tool_, e);
  // Mark 1 is tested before the created state, so a tool that carries it is discarded and never
  // cloned into the model.
  if (tool_.GetMark() == 1) {
    ResetTool();
  } else if (tool_.IsCreated()) {
    SelectNewElement();
  }
  Refresh();
  UpdateCursor(-1, e);
  lastEvent_ = e;
}

void ErScreenController::OnMouseMove(int x, int y, unsigned keys) {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  // A button held since a press in another window (a dialog closed by
  // that press) drags nothing here.
  if (!pressed_) keys &= ~unsigned(kMkLButton);
  CZERMouseEvent e = MakeEvent(x, y, keys);
  e.dragStart = dragStart_;
  // Cleared first, then replaced by the offset the model works out in the event, so nothing stays
  // from the previous move if the model reports no drag.
  dragOffset_ = {0, 0};
  model->OnMouseMove(tool_, e);
  dragOffset_ = e.delta;
  // Only the overlays follow a drag, so the back buffer is not drawn again on each move.
  host_.Invalidate();
  UpdateCursor(-1, e);
  lastEvent_ = e;
}

void ErScreenController::OnLButtonUp(int x, int y, unsigned keys) {
  CZEREntityArray* model = GetModel();
  // Only the release of a press made here clicks or drops: the release of
  // a double click that closed a dialog arrives here after the dialog has
  // gone, and would otherwise select or move whatever lies under it.
  if (!model || !std::exchange(pressed_, false)) return;
  CZERMouseEvent e = MakeEvent(x, y, keys);
  e.dragStart = dragStart_;
  // Drops by the offset of the last move, the one the user saw drawn, not one measured afresh at
  // the release point.
  e.delta = dragOffset_;
  // Comes before the model sees the release, so the model finds an empty tool and does not take
  // the zoom band for a figure.
  if (ZoomToRect(e) == 1) ResetTool();
  model->OnLButtonUp(tool_, e);
  if (tool_.GetMark() == 1) {
    ResetTool();
  } else if (tool_.IsCreated()) {
    SelectNewElement();
  }
  dragOffset_ = {0, 0};
  Refresh();
  // The drop is done; a leftover offset would make UpdateCursor still see a drag.
  e.delta = {0, 0};
  UpdateCursor(-1, e);
  lastEvent_ = e;
}

void ErScreenController::OnCaptureLost() {
  // The drag ends where it is, without being applied.
  pressed_ = false;
  dragOffset_ = {0, 0};
  // Key handlers reuse this event for the cursor, so it must no longer claim a held button.
  lastEvent_.left = 0;
  lastEvent_.delta = {0, 0};
  if (CZEREntityArray* model = GetModel()) model->ClearHighlightAttrs();
  Refresh();
}

CZPoint ErScreenController::SnapInsertPoint(int deviceX, int deviceY) const {
  const CZPoint p = dc_.DeviceToLogical(deviceX, deviceY);
  const int g = GridSize();
  return {SnapValue(p.x, g), SnapValue(p.y, g)};
}

void ErScreenController::OnRButtonDown(int x, int y) {
  if (!GetModel()) return;
  // Stored before the menu opens, since the menu's insert commands place their tables and texts
  // here. The ribbon's versions overwrite it with the centre of the view.
  insertPoint_ = SnapInsertPoint(x, y);
  ResetTool();
  Refresh();
  host_.ShowContextMenu(ContextSubMenu());
  SetCursorType(-1);
}

int ErScreenController::ContextSubMenu() const {
  CZEREntityArray* model = GetModel();
  if (!model) return 0;
  // Two or more selected elements win over the current one. Otherwise the result is 1 for a
  // relation, 2 for another element and 0 with no current element.
  if (model->GetSelection()->GetSize() >= 2) return 3;
  CZEntity* cur = model->GetCurrent();
  if (!cur) return 0;
  return cur->GetType() == kEntRelation ? 1 : 2;
}

void ErScreenController::OnKeyDown(ErKey key, bool ctrlDown) {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  CZKeyMessage msg;
  msg.message = kWmKeyDown;
  switch (key) {
    case ErKey::kBack:
      msg.key = kVkBack;
      tool_.OnKeyDown(msg);
      if (tool_.GetMark() == 1) ResetTool();
      host_.Invalidate();
      break;
    case ErKey::kReturn:
      msg.key = kVkReturn;
      tool_.OnKeyDown(msg);
      // A tool marked for discarding is reset before the created test, so return adds a figure
      // only if the tool still holds a finished one.
      if (tool_.GetMark() == 1) ResetTool();
      if (tool_.IsCreated()) SelectNewElement();
      Refresh();
      break;
    case ErKey::kShift:
    case ErKey::kControl: {
      int& down = key == ErKey::kShift ? shiftDown_ : ctrlDown_;
      if (down) break;  // the key repeats while held
      down = 1;
      (key == ErKey::kShift ? lastEvent_.shift : lastEvent_.ctrl) = 1;
      // No mouse event comes with a key, so the cursor is worked out again from the last one with
      // its modifier changed.
      UpdateCursor(-1, lastEvent_);
      if (cursorType_ > 0) host_.ApplyCursor(cursorType_);
      host_.Invalidate();
      break;
    }
    case ErKey::kEscape:
      msg.key = kVkEscape;
      tool_.OnKeyDown(msg);
      ResetTool();
      model->ClearSelects();
      model->DeselectAll();
      model->SetCurrent(nullptr);
      model->SetCurrentRow(nullptr);
      Refresh();
      break;
    case ErKey::kDelete:
      // Keys do not pass through QueryCommand, so the fixed version has to be checked here, as it
      // is for pasting below.
      if (IsVersionFixed()) break;
      msg.key = 46;
      tool_.OnKeyDown(msg);
      DeleteSelection();
      break;
    // The latch holds while the key that acted stays down: a held Ctrl+C
    // or Ctrl+V acts once. Copies and pastes by mouse leave it alone, or
    // the next Ctrl+C or Ctrl+V would be lost.
    case ErKey::kC:
      if (!latch_ && ctrlDown && CopyToClipboard()) latch_ = 1;
      break;
    case ErKey::kV:
      if (!IsVersionFixed() && !latch_ && ctrlDown && PasteFromClipboard()) latch_ = 1;
      break;
    case ErKey::kOther:
      break;
  }
}

void ErScreenController::OnKeyUp(ErKey key) {
  if (key == ErKey::kShift || key == ErKey::kControl) {
    int& down = key == ErKey::kShift ? shiftDown_ : ctrlDown_;
    // A key not held does nothing, which lets OnFocusLost release both keys without asking which
    // is down.
    if (!down) return;
    down = 0;
    host_.Invalidate();
    (key == ErKey::kShift ? lastEvent_.shift : lastEvent_.ctrl) = 0;
    UpdateCursor(-1, lastEvent_);
    if (cursorType_ > 0) host_.ApplyCursor(cursorType_);
  } else if (key == ErKey::kC || key == ErKey::kV) {
    latch_ = 0;
  }
}

void ErScreenController::OnFocusLost() {
  // Keys released while another window has the keyboard never come here:
  // what this screen holds as down is up.
  latch_ = 0;
  OnKeyUp(ErKey::kShift);
  OnKeyUp(ErKey::kControl);
}

void ErScreenController::ResetTool() { tool_.Reset(); }

void ErScreenController::SetTool(int typeOrCommand) {
  tool_.Create(typeOrCommand);
  const int type = tool_.GetType();
  // A drawing tool starts from an empty selection. The zoom area band is left out, so zooming
  // keeps what is selected.
  if (type >= 0 && type <= 10 && type != kEntTmpRect) {
    if (CZEREntityArray* model = GetModel()) {
      model->DeselectAll();
      model->SetCurrent(nullptr);
      model->SetCurrentRow(nullptr);
    }
  }
  Refresh();
}

void ErScreenController::SetCursorType(int type) {
  if (type != -1) {
    cursorType_ = type;
    return;
  }
  // With -1 the cursor follows the tool: 2 for the listed types and 0 for the rest.
  const int t = tool_.GetType();
  cursorType_ = (t == 1 || t == 2 || t == 7 || t == 8 || t == 9) ? 2 : 0;
}

void ErScreenController::UpdateCursor(int type, const CZERMouseEvent& e) {
  if (type != -1) {
    cursorType_ = type;
    return;
  }
  // An active tool decides the cursor alone; the model is hit tested only when there is none.
  if (tool_.GetType() != kEntNone) {
    SetCursorType(-1);
    return;
  }
  CZEREntityArray* model = GetModel();
  if (!model) {
    cursorType_ = 0;
    return;
  }
  CZEntity* cur = model->GetCurrent();
  CZEntAttr* row = nullptr;
  CZEntity* hit = model->HitTest(e, row);
  const bool sel = model->HasSelection() != 0;
  // Small shakes of the hand do not count: an offset of 3, 2 sums to 5 and is no drag yet, while
  // 3, 3 sums to 6 and is.
  const bool dragging = e.left && std::abs(e.delta.x) + std::abs(e.delta.y) > 5;
  int t = 0;
  // The order of these tests matters: a drag under way comes before anything under the pointer,
  // and the current element's grips come before its body, which they can overlap.
  if (dragging && cur && cur->GetActiveGrip()) {
    t = 7;
  } else if (dragging && sel) {
    t = e.ctrl ? 6 : 3;
  } else if (cur && (cur->GetActiveGrip() || cur->HitTestGrip(e.point))) {
    t = 7;
  } else if (cur && cur->HitTest(e, row)) {
    if (e.shift) {
      t = cur->GetSelect() == 1 ? 4 : 5;
    } else {
      t = e.ctrl ? 6 : 3;
    }
  } else if (sel && hit) {
    if (e.shift) {
      t = hit->GetSelect() == 1 ? 5 : 4;
    } else {
      t = 3;
    }
  } else if (sel && e.ctrl) {
    t = 6;
  } else if (sel && e.left) {
    t = 3;
  } else {
    t = hit ? 3 : 0;
  }
  cursorType_ = t;
}

// ---------------------------------------------------------------- commands

bool ErScreenController::QueryCommand(int id, CommandState& state) const {
  // The return value tells whether this screen knows the command; whether it may run now is in the
  // state. Edit commands are settled first by the fixed version alone.
  state = CommandState{};
  if (IsEditCommand(id)) {
    state.enabled = IsVersionFixed() == 0;
    return true;
  }
  switch (id) {
    case IDA_GRID_OUT:
      state.enabled = false;
      return true;
    case IDA_ER_RELPROP_DISP:
    case ID_POPER_RELINFO_DISP:
      state.checked = doc_.GetRelInfoDisp() == 1;
      return true;
    case ID_POPER_RELINFO_HIDE:
      state.checked = doc_.GetRelInfoDisp() != 1;
      return true;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case IDA_ER_ZOOMUP:
    case IDA_ER_ZOOMOT:
    case IDA_ER_ZOOMAL:
    case ID_POPER_ZOOM_ORG:
    case ID_POPER_ZOOM_75:
    case ID_POPER_ZOOM_50:
    case ID_POPER_ZOOM_25:
    case ID_POPER_ZOOM_AREA:
    case IDA_ER_ZOOM_SLID:
    case IDA_ER_ENTITY_PROP:
    case IDA_ER_BMP_FILE:
      return true;
    default:
      return false;
  }
}

// Adds the tests that depend on the selection and the clipboard. RunCommand does without them,
// because copying and pasting check the same conditions themselves. The clipboard is read only if
// pasting is still enabled.
bool ErScreenController::QueryMenuCommand(int id, CommandState& state) {
  if (!QueryCommand(id, state)) return false;
  if (id == IDA_ER_ENTCOPY) {
    CZEREntityArray* model = GetModel();
    if (!model || !model->HasSelection()) state.enabled = false;
  } else if (id == IDA_ER_ENTPASTE && state.enabled && !CheckClipboard(nullptr)) {
    state.enabled = false;
  }
  return true;
}

bool ErScreenController::RunCommand(int id) {
  CommandState state;
  if (!QueryCommand(id, state)) return false;
  // A disabled command counts as handled, so the caller gets true though nothing ran.
  if (!state.enabled) return true;
  switch (id) {
    case ID_FILE_SAVE: Save(false); break;
    case ID_FILE_SAVE_AS: Save(true); break;
    case IDA_ER_ZOOMUP: ZoomAtCentre(GetZoom() + 0.05); break;
    case IDA_ER_ZOOMOT: ZoomAtCentre(GetZoom() - 0.05); break;
    case IDA_ER_ZOOMAL: FitAll(); break;
    case ID_POPER_ZOOM_ORG: ZoomAtCentre(1.0); break;
    case ID_POPER_ZOOM_75: ZoomAtCentre(0.75); break;
    case ID_POPER_ZOOM_50: ZoomAtCentre(0.5); break;
    case ID_POPER_ZOOM_25: ZoomAtCentre(0.25); break;
    case IDA_ER_ZOOM_SLID: {
      const int pos = host_.GetZoomSliderPosition();
      // The slider counts in percent, so 75 becomes zoom 0.75; a negative position is ignored.
      if (pos >= 0) ZoomAtCentre(pos / 100.0);
      break;
    }
    case ID_POPER_ZOOM_AREA:
      SetTool(kEntTmpRect);
      // Kind 1 is what ZoomToRect looks for on release, so it must be set after SetTool has
      // created the band.
      if (CZEntTmpRect* band = tool_.GetTmpRect()) band->SetKind(1);
      break;
    case IDA_ER_TBLADD_T:
      // The ribbon has no click position, so the centre of the view is used; the context menu's
      // version keeps the point of the right click.
      SetInsertPointToCentre();
      AddTables();
      break;
    case ID_POPER_TBLADD: AddTables(); break;
    case IDA_ER_RELADD: SetTool(kEntRelation); break;
    case IDA_ER_FIGLIN: SetTool(kEntLine); break;
    case IDA_ER_FIGPOL:
    case IDA_ER_FIGRCT:
    case IDA_ER_FIGSOL:
    case IDA_ER_FIGRCT_SOL:
      SetTool(id);
      break;
    case IDA_ER_FIGTXT_T:
    case IDA_ER_FIGTXT_RECT_T:
    case IDA_ER_FIGTXT_BK_T:
    case IDA_ER_FIGTXT_RECBK_T:
      SetInsertPointToCentre();
      InsertTextFigure(id, insertPoint_.x, insertPoint_.y);
      break;
    case ID_POPER_FIGTXT:
    case ID_POPER_FIGTXT_RECT:
    case ID_POPER_FIGTXT_BK:
    case ID_POPER_FIGTXT_RECBK:
      InsertTextFigure(TextToolOf(id), insertPoint_.x, insertPoint_.y);
      break;
    case IDA_ER_ENTDEL: DeleteSelection(); break;
    case IDA_ER_ENTCOPY: CopyToClipboard(); break;
    case IDA_ER_ENTPASTE: PasteFromClipboard(); break;
    case IDA_ER_ENTITY_PROP: EditProperties(); break;
    case IDA_ER_RELPROP_DISP:
    case ID_POPER_RELINFO_DISP: ToggleRelationSymbols(); break;
    case ID_POPER_RELINFO_HIDE: HideRelationSymbols(); break;
    case IDA_ER_BMP_FILE: ExportImage(); break;
    default: break;
  }
  return true;
}

void ErScreenController::SetInsertPointToCentre() {
  const CZSize view = host_.GetViewSize();
  insertPoint_ = SnapInsertPoint(view.cx / 2, view.cy / 2);
}

CZEntity* ErScreenController::AddToolElement() {
  CZEREntityArray* model = GetModel();
  if (!model || !tool_.IsCreated()) return nullptr;
  // Cloned before the reset, which would clear the figure. The caller gets the model's element,
  // not the tool.
  CZEntity* added = model->CloneEntity(&tool_, 1);
  ResetTool();
  return added;
}

int ErScreenController::SelectNewElement() {
  CZEREntityArray* model = GetModel();
  CZEntity* added = AddToolElement();
  if (!added || !model) return 0;
  model->DeselectAll();
  model->Select(added);
  model->SetCurrent(added);
  model->SetCurrentRow(nullptr);
  // Edit state 1 makes DrawOverlays show the grips, so a new element can be resized at once.
  added->SetEditState(1);
  return 1;
}

void ErScreenController::AddTables() {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  std::vector<CZVRKTable*> chosen;
  if (!host_.ChooseTables(chosen)) return;
  model->DeselectAll();
  CZPoint p = insertPoint_;
  const int g = GridSize();
  int ox = 0, oy = 0;
  er::TextOffset(ox, oy);
  // The table width with its text offsets, rounded down to the grid. Width 150, offset 3 and grid
  // 10 give 156, so 150; with the gap of four grid steps the next table starts 190 further right.
  const int step = (er::Settings().GetTableWidth() + 2 * ox) / g * g;
  for (CZVRKTable* def : chosen) {
    CZEntity* e = model->AddTableEntity(&dc_, def, p.x, p.y);
    // A table that yields no element takes no place in the row.
    if (!e) continue;
    p.x += step + 4 * g;
    model->Select(e);
  }
  host_.RenderBackBuffer();
  tool_.Reset();
  if (!chosen.empty()) {
    model->SetModified(1);
    MarkNodeModified();
  }
  host_.Invalidate();
}

CZSize ErScreenController::TextFrameSize(const std::string& text, const CZEntPropData* style) const {
  int ox = 0, oy = 0;
  er::TextOffset(ox, oy);
  const CZSize measured = dc_.GetZoomedTextSize(text, style);
  const double z = dc_.GetZoom();
  // The text is measured at the current zoom, so dividing by it brings the frame back to logical
  // units: 90 wide with an offset of 5 at zoom 0.5 gives 200.
  const int w = int((measured.cx + 2 * ox) / z), h = int((measured.cy + 2 * oy) / z);
  const int g = GridSize();
  CZPoint s = dc_.SnapToGrid(w, h);
  // Snapping may round down and cut the text, so a grid step is added then: 203 snapped to 200
  // becomes 210.
  if (s.x < w) s.x += g;
  if (s.y < h) s.y += g;
  return {s.x, s.y};
}

void ErScreenController::InsertTextFigure(int command, int x, int y) {
  SetTool(command);
  CZEntFigText* fig = tool_.GetFigText();
  if (!fig) return;
  fig->text = kNewText;
  const CZEntPropData* style = tool_.GetEffectiveEntProp(0);
  // Copied because SelectNewElement resets the tool that the pointer came from, and the style is
  // needed again after the dialog.
  const CZEntPropData styleCopy = style ? *style : CZEntPropData{};
  const CZSize size = TextFrameSize(fig->text, &styleCopy);
  fig->DeleteAll();
  fig->AddPos(x, y);
  fig->AddPos(x + size.cx, y + size.cy);
  // Set by hand since no mouse drag completes this figure; without it SelectNewElement would add
  // nothing.
  fig->created = 1;
  SelectNewElement();
  EditProperties();
  CZEREntityArray* model = GetModel();
  // The tool is empty by now, so the placed figure is reached through the model's current element.
  // Its frame is fitted to the edited text with the first corner kept, and the grips are rebuilt
  // for the new corner.
  CZEntity* cur = model ? model->GetCurrent() : nullptr;
  if (CZEntFigText* placed = cur ? cur->GetFigText() : nullptr) {
    const CZSize fitted = TextFrameSize(placed->text, &styleCopy);
    const CZPos first = placed->GetPos(0);
    placed->SetLastPos(first.x + fitted.cx, first.y + fitted.cy);
    placed->MakeGrips();
  }
  Refresh();
}

void ErScreenController::DeleteSelection() {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  model->DeleteSelected();
  MarkNodeModified();
  // The deleted elements may include the current one or the owner of the current row, so both are
  // cleared before the redraw. The tool is reset too, as it may have started from one of them.
  model->SetCurrent(nullptr);
  model->SetCurrentRow(nullptr);
  ResetTool();
  Refresh();
}

int ErScreenController::CopyToClipboard() {
  CZEREntityArray* model = GetModel();
  if (!model) return 0;
  if (!model->CheckCopy(0)) return 0;
  CZVRKNode* node = doc_.GetNode();
  const std::string text = model->WriteClipboardXml(node ? node->GetName() : std::string());
  // Returns 1 only once the text is on the clipboard. The key handler sets its latch on that
  // result, so a failed Ctrl+C can act again while held.
  if (text.empty()) return 0;
  return host_.PutClipboardText(text) ? 1 : 0;
}

int ErScreenController::CheckClipboard(std::string* out) {
  std::string text;
  if (!host_.GetClipboardText(text)) return 0;
  // Text of some other origin is expected here: a failed load, a missing root, another form value
  // or an exception all mean there is nothing to paste.
  try {
    CZXmlDoc xml;
    if (!xml.Create() || !xml.LoadXml(text)) return 0;
    CZXmlNode root = xml.GetRoot();
    if (!root || xml.GetAttr(root, "XML_FORM") != CZEREntityArray::kXmlForm) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  // Filled only after every test has passed; a null pointer asks for the check alone.
  if (out) *out = std::move(text);
  return 1;
}

int ErScreenController::PasteFromClipboard() {
  CZEREntityArray* model = GetModel();
  if (!model) return 0;
  std::string text;
  if (!CheckClipboard(&text)) return 0;
  // The old selection has to go first, because the steps below work on the selection as the set of
  // pasted elements.
  model->SetCurrentRow(nullptr);
  model->SetCurrent(nullptr);
  model->DeselectAll();
  model->ReadClipboardXml(text);
  // A copied table whose definition was deleted since is not pasted, nor
  // are its relations: nothing could show what it was.
  model->DeleteSelectedWithoutDefinition();
  CZEntityArray* sel = model->GetSelection();
  // Refreshed before the bounds are taken, so that centring uses the tables' present size.
  sel->RefreshTables(&dc_);
  CZPoint tl, br;
  if (sel->GetBoundRect(tl, br)) {
    const CZPoint c{tl.x + (br.x - tl.x) / 2, tl.y + (br.y - tl.y) / 2};
    const CZSize view = host_.GetViewSize();
    const CZPoint v = dc_.DeviceToLogical(view.cx / 2, view.cy / 2);
    // The distance from the middle of the view to the middle of the pasted elements, snapped to
    // the grid. Elements spanning 100 to 300 have their centre at 200; with the view's centre at
    // 500 this is -300.
    const CZPoint d = dc_.SnapToGrid(c.x - v.x, c.y - v.y);
    sel->MoveAll(d.x, d.y);
  }
  model->SetModified(1);
  MarkNodeModified();
  Refresh();
  return 1;
}

void ErScreenController::EditProperties() {
  CZEREntityArray* model = GetModel();
  if (!model) return;
  // Leaves the modified flag alone when the host reports no change, but redraws either way.
  if (host_.EditProperties(*model)) model->SetModified(1);
  Refresh();
}

void ErScreenController::ToggleRelationSymbols() {
  // Any value other than 0 turns to 0. Showing the symbols is part of the diagram, so model and
  // node are marked as changed.
  doc_.SetRelInfoDisp(doc_.GetRelInfoDisp() == 0 ? 1 : 0);
  if (CZEREntityArray* model = GetModel()) model->SetModified(1);
  MarkNodeModified();
  Refresh();
}

void ErScreenController::HideRelationSymbols() {
  doc_.SetRelInfoDisp(0);
  if (CZEREntityArray* model = GetModel()) model->SetModified(1);
  MarkNodeModified();
  Refresh();
}

void ErScreenController::Save(bool asNew) {
  if (!services_) return;
  // Taken before saving and put back after a successful save, so the user keeps the same part of
  // the diagram in view. A failed or cancelled save touches nothing here.
  const CZPoint origin = dc_.GetOrigin();
  const int saved = asNew ? services_->SaveProjectAs() : services_->SaveProject();
  if (!saved) return;
  dc_.SetOrigin(origin.x, origin.y);
  UpdateScrollBars();
  Refresh();
}

void ErScreenController::ExportImage() {
  CZEREntityArray* model = GetModel();
  CZPoint tl, br;
  // An empty diagram and one without bounds get the same message; otherwise the host receives the
  // corners in logical coordinates, not the visible part.
  if (!model || model->GetSize() == 0 || !model->GetBoundRect(tl, br)) {
    Prompts().Message(kNothingToExport);
    return;
  }
  host_.ExportImage(tl, br);
}
