#include "grid/wx/wx_grid_window.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/time.h>
#include <wx/weakref.h>

#include "grid/wx/wx_grid_canvas.h"
#include "platform/cp932.h"

namespace gridwx {

namespace {

// One filter for the whole application, there while any grid window is:
// keys aimed at a grid or its editors reach the grid's pre-translation
// before the window they are aimed at; Escape pressed anywhere while an
// editor is open goes to the grid that opened it.
class KeyboardFilter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR_HOOK) {
      auto& key = static_cast<wxKeyEvent&>(event);
      const auto& session = grid::CZLattix::Session();
      if (key.GetKeyCode() != WXK_ESCAPE || !session.open || !session.window) return Event_Skip;
      auto* grid = dynamic_cast<GridWindow*>(session.window);
      if (!grid) return Event_Skip;
      grid->QueueEscape();
      return Event_Processed;
    }
    if (type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP && type != wxEVT_CHAR) return Event_Skip;
    GridWindow* grid = GridWindow::Owning(wxDynamicCast(event.GetEventObject(), wxWindow));
    if (!grid) return Event_Skip;
    auto& key = static_cast<wxKeyEvent&>(event);
    if (grid->FilterKey(key)) return Event_Processed;
    if (key.GetEventObject() == grid) grid->MarkFiltered(key);
    return Event_Skip;
  }
};

int gridWindows = 0;
KeyboardFilter* filter = nullptr;

void AddGridWindow() {
  if (gridWindows++ == 0) {
    filter = new KeyboardFilter;
    wxEvtHandler::AddFilter(filter);
  }
}

void RemoveGridWindow() {
  if (--gridWindows == 0 && filter) {
    wxEvtHandler::RemoveFilter(filter);
    delete filter;
    filter = nullptr;
  }
}

// A 32-pixel cursor of a double arrow across a double bar, black with a
// white rim; vertical bar for columns, hot spot on the bar's middle.
wxCursor MakeBorderCursor(bool columnBorder) {
  wxImage image(32, 32);
  image.InitAlpha();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) image.SetAlpha(x, y, 0);
  // Drawn for a column border with the bar at x 4 and the arrows on y 11;
  // the row border's cursor is the same shape mirrored across the diagonal.
  auto put = [&](int x, int y, unsigned char v) {
    if (!columnBorder) std::swap(x, y);
    if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
    image.SetRGB(x, y, v, v, v);
    image.SetAlpha(x, y, 255);
  };
  auto shape = [&](unsigned char v, int grow) {
    for (int y = 3 - grow; y <= 19 + grow; ++y)
      for (int x = 3 - grow; x <= 5 + grow; ++x) put(x, y, v);
    for (int x = -3 - grow; x <= 11 + grow; ++x) put(x + 0, 11, v);
    for (int d = 0; d <= 3 + grow; ++d)
      for (int k = -d; k <= d; ++k) {
        put(-3 + d + 3, 11 + k, v);  // left head, tip at x 0
        put(8 + 3 - d, 11 + k, v);   // right head, tip at x 11
      }
  };
  shape(255, 1);
  shape(0, 0);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, columnBorder ? 4 : 11);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, columnBorder ? 11 : 4);
  return wxCursor(image);
}

}  // namespace

const wxCursor& GridWindow::ColumnBorderCursor() {
  static const wxCursor cursor = MakeBorderCursor(true);
  return cursor;
}

const wxCursor& GridWindow::RowBorderCursor() {
  static const wxCursor cursor = MakeBorderCursor(false);
  return cursor;
}

GridWindow::GridWindow(wxWindow* parent, grid::CZLattix& engine, wxWindowID id, const wxPoint& pos,
                       const wxSize& size)
    : wxWindow(parent, id, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE), engine_(engine) {
  // The engine paints every pixel itself: no erase before a paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  hBar_ = new wxScrollBar(this, 100, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  vBar_ = new wxScrollBar(this, 101, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  hBar_->Hide();
  vBar_->Hide();
  editors_ = std::make_unique<WxCellEditors>(this, engine_, measurer_.Fonts());
  grid::GridPorts ports = engine_.Ports();
  ports.host = this;
  ports.measurer = &measurer_;
  ports.editors = editors_.get();
  if (!ports.clipboard) ports.clipboard = &clipboard_;
  engine_.AttachPorts(ports);
  // A new window has seen no key yet and has no edit open.
  engine_.shiftDown = engine_.ctrlDown = 0;
  engine_.editing = engine_.ending = engine_.editorShown = 0;
  engine_.leftButtonDown = engine_.buttonPressed = engine_.resizeMode = 0;
  AddGridWindow();
  Bind(wxEVT_PAINT, &GridWindow::OnPaint, this);
  Bind(wxEVT_SIZE, &GridWindow::OnSize, this);
  Bind(wxEVT_SET_FOCUS, &GridWindow::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &GridWindow::OnKillFocus, this);
  Bind(wxEVT_LEFT_DOWN, &GridWindow::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &GridWindow::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &GridWindow::OnLeftDClick, this);
  Bind(wxEVT_RIGHT_DOWN, &GridWindow::OnRightDown, this);
  Bind(wxEVT_MOTION, &GridWindow::OnMotion, this);
  Bind(wxEVT_MOUSEWHEEL, &GridWindow::OnWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &GridWindow::OnCaptureLost, this);
  // Key events sent to the window without passing the filter (no event
  // object to find the grid by) get the same treatment here.
  for (const auto& type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
    Bind(type, [this](wxKeyEvent& e) {
      const bool seen = filtered_ == &e;
      filtered_ = nullptr;
      if (!seen) {
        if (!e.GetEventObject()) e.SetEventObject(this);
        if (FilterKey(e)) return;
      }
      e.Skip();
    });
  // A new theme draws its boxes and buttons anew.
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    pictures_.Clear();
    kept_ = wxNullBitmap;  // painted whole again, with the new pictures
    Refresh(false);
    e.Skip();
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    notificationsAtIdle_ = engine_.notifications;
    e.Skip();
  });
  const std::pair<wxEventTypeTag<wxScrollEvent>, int> codes[] = {
      {wxEVT_SCROLL_LINEUP, 0},   {wxEVT_SCROLL_LINEDOWN, 1},    {wxEVT_SCROLL_PAGEUP, 2},
      {wxEVT_SCROLL_PAGEDOWN, 3}, {wxEVT_SCROLL_THUMBRELEASE, 4}, {wxEVT_SCROLL_THUMBTRACK, 5},
      {wxEVT_SCROLL_TOP, 6},      {wxEVT_SCROLL_BOTTOM, 7}};
  for (wxScrollBar* bar : {hBar_, vBar_})
    for (const auto& [type, code] : codes)
      bar->Bind(type, [this, code = code](wxScrollEvent& e) { OnScroll(e, code); });
}

GridWindow::~GridWindow() {
  // A grid destroyed mid-edit leaves no open editor behind it.
  auto& session = grid::CZLattix::Session();
  if (session.window == this) {
    session.window = nullptr;
    session.open = 0;
  }
  if (engine_.editing) {
    engine_.editing = engine_.editorShown = engine_.ending = 0;
  }
  if (HasCapture()) ReleaseMouse();
  RemoveGridWindow();
  grid::GridPorts ports = engine_.Ports();
  if (ports.host == this) ports.host = nullptr;
  if (ports.measurer == &measurer_) ports.measurer = nullptr;
  if (ports.editors == editors_.get()) ports.editors = nullptr;
  if (ports.clipboard == &clipboard_) ports.clipboard = nullptr;
  engine_.AttachPorts(ports);
  // The editors' windows go before the object that serves them.
  DestroyChildren();
}

GridWindow* GridWindow::Owning(wxWindow* w) {
  for (; w; w = w->GetParent()) {
    if (auto* grid = dynamic_cast<GridWindow*>(w)) return grid;
    if (w->IsTopLevel()) break;
  }
  return nullptr;
}

grid::Rect GridWindow::ClientRect() {
  wxSize s = GetClientSize();
  return grid::Rect{0, 0, s.x, s.y};
}

void GridWindow::PaintTo(wxDC& dc) {
  WxGridCanvas canvas(dc, this, measurer_.Fonts(), &kept_, &pictures_);
  engine_.DrawGrid(canvas);
}

namespace {
struct Busy {
  explicit Busy(grid::CZLattix& e) : engine(e) {
    engine.SettleLayout();
    ++engine.windowBusy;
  }
  ~Busy() { --engine.windowBusy; }
  grid::CZLattix& engine;
};
}  // namespace

bool GridWindow::ProcessEvent(wxEvent& event) {
  Busy busy(engine_);
  return wxWindow::ProcessEvent(event);
}

void GridWindow::OnPaint(wxPaintEvent&) {
  const bool asked = repaintQueued_;
  repaintQueued_ = false;
  wxPaintDC dc(this);
  // While an editor is open the toolkit paints the grid again for it: its
  // first showing lays the whole frame out anew, and every typed character,
  // every blink of its caret and every step of its focus animation redraws
  // the grid under and around it. The grid itself has not changed (every
  // change of its own asks for its repaint), so the picture kept from the
  // last paint is put back instead of a new picture of the whole client
  // area, which on a long screen cost tens of milliseconds a key.
  const wxSize client = GetClientSize();
  if (!asked && engine_.editing && kept_.IsOk() && kept_.GetWidth() == client.x && kept_.GetHeight() == client.y) {
    dc.DrawBitmap(kept_, 0, 0);
    return;
  }
  ++paints_;
  PaintTo(dc);
}

// The toolkit lays the whole frame out again whenever a child asks for a
// size, the first showing of an editor included, and sends every window
// its size anew: a size that did not change leaves the grid's layout and
// picture as they are.
void GridWindow::OnSize(wxSizeEvent& e) {
  e.Skip();
  const wxSize now = GetClientSize();
  if (now == laidOut_) return;
  laidOut_ = now;
  engine_.RecalcLayout(7);
  Invalidate();
}

// ------------------------------------------------------------------- keys

grid::KeyMessage GridWindow::ToKeyMessage(const wxKeyEvent& e, grid::KeyMessage::Kind kind) {
  grid::KeyMessage msg;
  if (kind == grid::KeyMessage::kChar) {
    const wxChar ch = e.GetUnicodeKey();
    if (ch == WXK_NONE) return msg;
    std::string chars;
    if (!cp932::FromUtf8(wxString(ch).utf8_string(), chars) || chars.empty()) return msg;
    return grid::KeyMessage::Char(chars, e.GetTimestamp());
  }
  int key = 0;
  switch (e.GetKeyCode()) {
    case WXK_BACK: key = grid::kVkBack; break;
    case WXK_TAB: key = grid::kVkTab; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: key = grid::kVkReturn; break;
    case WXK_SHIFT: key = grid::kVkShift; break;
    case WXK_CONTROL: key = grid::kVkControl; break;
    case WXK_ESCAPE: key = grid::kVkEscape; break;
    case WXK_LEFT: key = grid::kVkLeft; break;
    case WXK_UP: key = grid::kVkUp; break;
    case WXK_RIGHT: key = grid::kVkRight; break;
    case WXK_DOWN: key = grid::kVkDown; break;
    case WXK_DELETE: key = grid::kVkDelete; break;
    case 'C': key = grid::kVkC; break;
    case 'V': key = grid::kVkV; break;
    default: return msg;
  }
  msg.kind = kind;
  msg.key = key;
  msg.time = e.GetTimestamp();
  return msg;
}

bool GridWindow::FilterKey(wxKeyEvent& e) {
  Busy busy(engine_);
  const wxEventType type = e.GetEventType();
  const auto kind = type == wxEVT_KEY_DOWN ? grid::KeyMessage::kKeyDown
                    : type == wxEVT_KEY_UP ? grid::KeyMessage::kKeyUp
                                           : grid::KeyMessage::kChar;
  const wxObject* target = e.GetEventObject();
  // The open list's type-ahead: every character typed into it counts.
  std::string typed;
  if (kind == grid::KeyMessage::kKeyDown && target == editors_->ListEditor() && engine_.editing &&
      engine_.editorKind == grid::EditorWindows::kList && WxCellEditors::KeyDownCharacter(e, typed)) {
    grid::KeyMessage ch = grid::KeyMessage::Char(typed, e.GetTimestamp());
    if (engine_.PreTranslateMessage(ch)) return true;
  }
  grid::KeyMessage msg = ToKeyMessage(e, kind);
  if (msg.kind == grid::KeyMessage::kOther) return false;
  // An input method commits its text as one character event after another,
  // all aimed at the window that had the focus, and keys typed quickly
  // reach it before the focus has moved: the first opens the editor, the
  // rest follow it into the text, combo or date editor, in order (and into
  // a list's type-ahead through the pre-translation).
  if (kind == grid::KeyMessage::kChar && target == this && engine_.editing && engine_.editorShown &&
      engine_.editorKind != grid::EditorWindows::kList &&
      static_cast<unsigned char>(msg.chars[0]) >= 0x20) {
    editors_->InsertText(engine_.editorKind, msg.chars);
    return true;
  }
  if (engine_.PreTranslateMessage(msg)) return true;
  if (msg.toControl) {
    // The Tab the grid does not use moves the focus on, as in a dialog.
    const int flags = e.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward;
    Navigate(flags);
    return true;
  }
  // Ctrl+Enter, which the grid leaves to an open text editor, is a line
  // break there.
  if (kind == grid::KeyMessage::kKeyDown && msg.key == grid::kVkReturn && engine_.editing &&
      engine_.editorKind == grid::EditorWindows::kText && target == editors_->TextEditor()) {
    editors_->TextEditor()->WriteText("\n");
    return true;
  }
  return false;
}

void GridWindow::QueueEscape() {
  wxWeakRef<wxWindow> self(this);
  CallAfter([this, self] {
    if (!self) return;
    grid::KeyMessage esc = grid::KeyMessage::Down(grid::kVkEscape);
    engine_.PreTranslateMessage(esc);
    Invalidate();
  });
}

// ------------------------------------------------------------------ focus

void GridWindow::OnSetFocus(wxFocusEvent& e) {
  // The focus comes back late here: one that follows a notification (a
  // host's message box closing) counts as inside it until the loop is idle.
  const bool late = engine_.notifications != notificationsAtIdle_ && !engine_.inEvent;
  if (late) engine_.inEvent = 1;
  const int repaint = engine_.OnSetFocus();
  if (late) engine_.inEvent = 0;
  if (repaint) Invalidate();
  e.Skip();
}

void GridWindow::OnKillFocus(wxFocusEvent& e) {
  if (!engine_.editing) {
    engine_.focus = 0;
    Invalidate();
  }
  e.Skip();
}

// ------------------------------------------------------------------ mouse

int GridWindow::KeyFlags(const wxMouseEvent& e) {
  int flags = 0;
  if (e.LeftIsDown()) flags |= 1;
  if (e.RightIsDown()) flags |= 2;
  if (e.ShiftDown()) flags |= grid::kMkShift;
  if (e.ControlDown()) flags |= grid::kMkControl;
  if (e.MiddleIsDown()) flags |= 0x10;
  return flags;
}

void GridWindow::OnLeftDown(wxMouseEvent& e) {
  const wxLongLong now = wxGetUTCTimeMillis();
  const int interval = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this);
  const int dx = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_X, this), 4);
  const int dy = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_Y, this), 4);
  const int flags = KeyFlags(e);
  if (lastPressTime_ != 0 && now - lastPressTime_ <= (interval > 0 ? interval : 400) &&
      std::abs(e.GetX() - lastPressPos_.x) <= dx && std::abs(e.GetY() - lastPressPos_.y) <= dy) {
    // Possibly the second press of a double click: the double click, if it
    // follows, stands for it.
    lastPressTime_ = 0;
    pendingPress_ = Press{flags, e.GetX(), e.GetY()};
    wxWeakRef<wxWindow> self(this);
    CallAfter([this, self] {
      if (self) RunPendingPress();
    });
    return;
  }
  lastPressTime_ = now;
  lastPressPos_ = e.GetPosition();
  PressLeft(flags, e.GetX(), e.GetY());
}

void GridWindow::RunPendingPress() {
  if (!pendingPress_) return;
  const Press p = *pendingPress_;
  pendingPress_.reset();
  PressLeft(p.flags, p.x, p.y);
}

void GridWindow::PressLeft(int flags, int x, int y) {
  if (engine_.OnLButtonDown(flags, x, y)) Invalidate();
  if (!engine_.leftButtonDown) return;  // an open edit refused to end: its editor keeps the focus
  if (!HasCapture()) CaptureMouse();
  if (!engine_.editing) SetFocus();
}

void GridWindow::OnLeftUp(wxMouseEvent& e) {
  RunPendingPress();
  if (HasCapture()) ReleaseMouse();
  if (engine_.OnLButtonUp(e.GetX(), e.GetY())) Invalidate();
  UpdateCursor();
}

void GridWindow::OnLeftDClick(wxMouseEvent& e) {
  pendingPress_.reset();
  lastPressTime_ = 0;
  if (engine_.OnLButtonDblClk(e.GetX(), e.GetY())) Invalidate();
  UpdateCursor();
}

void GridWindow::OnRightDown(wxMouseEvent& e) {
  int repaint = 0;
  const bool fire = engine_.OnRButtonDown(e.GetX(), e.GetY(), repaint);
  if (repaint) Invalidate();
  if (!fire) return;
  if (rightButton_) rightButton_(static_cast<unsigned>(KeyFlags(e) | 2), e.GetX(), e.GetY());
  e.Skip();
}

void GridWindow::OnMotion(wxMouseEvent& e) {
  if (engine_.OnMouseMove(e.GetX(), e.GetY())) Invalidate();
  UpdateCursor();
  e.Skip();
}

void GridWindow::UpdateCursor() {
  const int mode = engine_.resizeMode;
  if (mode == shownCursor_) return;
  shownCursor_ = mode;
  SetCursor(mode == 1 ? ColumnBorderCursor() : mode == 2 ? RowBorderCursor() : wxNullCursor);
}

// Smooth scrolling reports small steps: every whole notch (120) counts once;
// horizontal wheels are not the grid's.
void GridWindow::OnWheel(wxMouseEvent& e) {
  if (e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) return;
  wheel_ += e.GetWheelRotation();
  int moved = 0;
  while (wheel_ >= 120) {
    wheel_ -= 120;
    moved |= engine_.OnMouseWheel(120);
  }
  while (wheel_ <= -120) {
    wheel_ += 120;
    moved |= engine_.OnMouseWheel(-120);
  }
  if (moved) Invalidate();
}

// A capture lost mid-drag ends the drag without applying a size.
void GridWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {
  engine_.leftButtonDown = 0;
  engine_.mouseDownRow = engine_.mouseDownCol = -1;
  engine_.resizeMode = 0;
  UpdateCursor();
  Invalidate();
}

void GridWindow::OnScroll(wxScrollEvent& e, int code) {
  const int bar = e.GetOrientation() == wxVERTICAL ? 1 : 0;
  const int position = e.GetPosition() + minimum_[bar];
  const int moved = bar == 1 ? engine_.OnVScroll(code, position) : engine_.OnHScroll(code, position);
  if (moved) Invalidate();
}

// ------------------------------------------------------------ scroll bars

void GridWindow::ShowScrollBar(int bar, bool show) { Bar(bar)->Show(show); }

void GridWindow::SetScrollRange(int bar, int minimum, int maximum, int page, int position) {
  minimum_[bar & 1] = minimum;
  const int range = std::max(0, maximum - minimum + 1);
  Bar(bar)->SetScrollbar(std::max(0, position - minimum), std::max(page, 1), range, std::max(page, 1));
}

void GridWindow::SetScrollPos(int bar, int position) {
  Bar(bar)->SetThumbPosition(std::max(0, position - minimum_[bar & 1]));
}

void GridWindow::EnableScrollBar(int bar, bool enable) { Bar(bar)->Enable(enable); }

void GridWindow::PlaceScrollBar(int bar, const grid::Rect& r) {
  Bar(bar)->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int GridWindow::ScrollBarThickness(int bar) {
  int v = wxSystemSettings::GetMetric(bar == 0 ? wxSYS_HSCROLL_Y : wxSYS_VSCROLL_X, this);
  return v > 0 ? v : 16;
}

// GTK draws every child window over its parent's picture in the same frame,
// so the bars already stand over what was just painted. Asking for their
// redraw from inside the paint would invalidate the grid under them again:
// it would repaint without end and the event loop would never fall idle
// (calls queued for later, such as a withheld Escape, would never run).
void GridWindow::RedrawScrollBars() {}

}  // namespace gridwx
