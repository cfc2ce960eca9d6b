/*
 * Drops, paints, scrolls and closes the item list of a combo field. The field asks for it through
 * Popup; Open then measures the items, sizes and places the window and installs a program-wide
 * event filter, which Close takes out again. The choice and the first visible row live in model_,
 * changed by Select, Move, the wheel and the scroll bar and read back by painting, so the choice
 * outlasts a closed list. Picks and closings are reported through onPick and onClosed.
 */
#include "grid/wx/wx_drop_list.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/settings.h>
#include <wx/weakref.h>

namespace gridwx {

namespace {

// The combo control asks for a popup of its own (it paints the field
// through it); this one is never shown, as the button drops the list above.
class FieldOnly : public wxComboPopup {
 public:
  bool Create(wxWindow* parent) override {
    control_ = new wxWindow(parent, wxID_ANY);
    return true;
  }
  wxWindow* GetControl() override { return control_; }
  wxString GetStringValue() const override { return GetComboCtrl()->GetValue(); }

 private:
  wxWindow* control_ = nullptr;
};

constexpr int kBorder = 1;
// The space between an item's text and the list's edges.
constexpr int kTextInset = 3;

}  // namespace

DropListField::DropListField(wxWindow* parent, wxWindowID id, bool editable)
    : wxComboCtrl(parent, id, wxEmptyString, wxPoint(0, 0), wxDefaultSize, editable ? 0 : wxCB_READONLY) {
  SetPopupControl(new FieldOnly);
  // The list is a child window of the field and is destroyed with it, so the field never deletes
  // it.
  list_ = new DropListPopup(this);
}

bool DropListField::IsDropped() const { return list_->IsOpen(); }

void DropListField::Popup() {
  if (IsShown() && !list_->IsOpen()) list_->Open(dropHeight_);
}

void DropListField::Dismiss() { list_->Close(false); }

void DropListField::OnButtonClick() {
  if (list_->IsOpen()) Dismiss();
  else Popup();
}

// ------------------------------------------------------------ the popup

// While the list is down: a press anywhere else in the program closes it
// and goes no further, the wheel scrolls the list wherever the pointer is,
// and the field's window moving (the list would stay behind) closes it.
class DropListPopup::OutsideFilter : public wxEventFilter {
 public:
  explicit OutsideFilter(DropListPopup* popup) : popup_(popup) {}
  // Sees the program's events before their handlers do: Event_Skip lets one go on, Event_Processed
  // ends it here.
  int FilterEvent(wxEvent& event) override {
    const wxEventType t = event.GetEventType();
    const bool press = t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN ||
                       t == wxEVT_LEFT_DCLICK || t == wxEVT_RIGHT_DCLICK || t == wxEVT_MIDDLE_DCLICK;
    if (!press && t != wxEVT_MOUSEWHEEL && t != wxEVT_MOVE) return Event_Skip;
    auto* w = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!w || popup_->Inside(w)) return Event_Skip;
    if (t == wxEVT_MOVE) {
      if (w == wxGetTopLevelParent(popup_->field_)) popup_->Close(false);
      return Event_Skip;
    }
    if (t == wxEVT_MOUSEWHEEL) {
      popup_->OnWheel(static_cast<wxMouseEvent&>(event));
      return Event_Processed;
    }
    // The field's own button and field close the list themselves.
    for (const wxWindow* p = w; p; p = p->GetParent())
      if (p == popup_->field_) return Event_Skip;
    // Close removes and deletes this filter, so no member may be touched after it; only a constant
    // is returned.
    popup_->Close(false);
    return Event_Processed;
  }

 private:
  DropListPopup* popup_;
};

DropListPopup::DropListPopup(wxWindow* field) : wxPopupWindow(field, wxBORDER_NONE), field_(field) {
  // wxAutoBufferedPaintDC needs this style, and OnPaint fills the whole window itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  bar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  bar_->Hide();
  Bind(wxEVT_PAINT, &DropListPopup::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &DropListPopup::OnLeftDown, this);
  // The second press of a quick pair arrives as a double click, not as a button down; unbound, its
  // release would find no pressed item and pick nothing.
  Bind(wxEVT_LEFT_DCLICK, &DropListPopup::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &DropListPopup::OnLeftUp, this);
  Bind(wxEVT_MOUSEWHEEL, &DropListPopup::OnWheel, this);
  for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                           wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                           wxEVT_SCROLL_THUMBRELEASE})
    bar_->Bind(type, [this](wxScrollEvent& e) {
      model_.ScrollTo(e.GetPosition());
      Refresh(false);
    });
}

// The filter holds a pointer to this popup, so it must leave the program's filter list before the
// popup is gone.
DropListPopup::~DropListPopup() { StopFilteringOutside(); }

void DropListPopup::StopFilteringOutside() {
  if (!filter_) return;
  wxEvtHandler::RemoveFilter(filter_);
  delete filter_;
  filter_ = nullptr;
}

bool DropListPopup::Inside(const wxWindow* w) const {
  for (; w; w = w->GetParent())
    if (w == this) return true;
  return false;
}

// Drops the old choice along with the old items. An open list is closed, since its size and row
// count were worked out for the old items, and quietly, so onClosed does not run.
void DropListPopup::SetItems(const wxArrayString& items) {
  items_ = items;
  model_.Reset(static_cast<int>(items_.size()), -1);
  if (IsOpen()) Close(true);
}

void DropListPopup::Select(int item) {
  model_.Select(item);
  if (IsOpen()) {
    SyncBar();
    Refresh(false);
  }
}

bool DropListPopup::Move(grid::ListKey key) {
  if (!model_.Move(key)) return false;
  if (IsOpen()) {
    SyncBar();
    Refresh(false);
  }
  return true;
}

// The steps depend on each other: the font gives the row height, that gives the rows, and the rows
// decide the bar and the size.
void DropListPopup::Open(int maxHeight) {
  SetFont(field_->GetFont());
  int widest = 0;
  {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    rowHeight_ = std::max(dc.GetCharHeight() + 4, 8);
    for (const wxString& item : items_) widest = std::max(widest, dc.GetTextExtent(item).x);
  }
  const int count = static_cast<int>(items_.size());
  // With a character height of 16 a row is 20 high, so a limit of 200 has room for 198 / 20 = 9
  // rows: 30 items show 9 and scroll, 3 items show 3. An empty list still gets one blank row.
  const int room = std::max(1, (maxHeight - 2 * kBorder) / rowHeight_);
  const int rows = std::clamp(count, 1, room);
  model_.SetRowsShown(rows);
  // The list drops with the chosen item on its first row, as far as the
  // items below it fill the rest.
  model_.ScrollTo(std::max(model_.Selection(), 0));
  const bool scrolls = count > rows;
  const int barWidth = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), 8);
  // As wide as the field, and wider where an item would be cut: every item
  // is read whole, up to the width of the screen.
  const int itemsWidth = 2 * kBorder + 2 * kTextInset + widest + (scrolls ? barWidth : 0);
  const int screenWidth = wxDisplay(field_).GetClientArea().width;
  // With a widest text of 120 and a bar of 16 the items need 2 + 6 + 120 + 16 = 144 pixels: a
  // field 100 wide drops a list of 144, one 200 wide a list of 200.
  const wxSize size(std::max(field_->GetSize().x, std::min(itemsWidth, screenWidth)),
                    rows * rowHeight_ + 2 * kBorder);
  SetSize(size);
  if (scrolls) bar_->SetSize(size.x - kBorder - barWidth, kBorder, barWidth, size.y - 2 * kBorder);
  bar_->Show(scrolls);
  // Must follow the bar's Show, as SyncBar does nothing for a hidden bar.
  SyncBar();
  // Comes after SetSize, because the choice between below and above the field depends on the
  // popup's height. The zero width keeps the list in line with the field's left edge.
  Position(field_->GetScreenPosition(), wxSize(0, field_->GetSize().y));
  pressed_ = -1;
  wheel_ = 0;
  if (!filter_) {
    filter_ = new OutsideFilter(this);
    wxEvtHandler::AddFilter(filter_);
  }
  Show();
  Refresh(false);
}

// A second call finds the window hidden and reports nothing, so each closing is told at most once.
// onClosed runs last, when IsOpen is already false.
void DropListPopup::Close(bool quietly) {
  StopFilteringOutside();
  if (!IsShown()) return;
  Hide();
  if (!quietly && onClosed) onClosed();
}

void DropListPopup::SyncBar() {
  if (!bar_->IsShown()) return;
  // A page is one row less than is shown, so paging through 9 rows moves by 8 and keeps one row in
  // sight.
  bar_->SetScrollbar(model_.Top(), model_.RowsShown(), model_.Count(), std::max(1, model_.RowsShown() - 1));
}

void DropListPopup::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME)));
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SetFont(GetFont());
  const int width = size.x - 2 * kBorder - (bar_->IsShown() ? bar_->GetSize().x : 0);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  const wxColour chosen = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxColour chosenText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  // Keeps a text wider than the list off the border and the scroll bar.
  dc.SetClippingRegion(kBorder, kBorder, width, size.y - 2 * kBorder);
  for (int row = 0; row < model_.RowsShown(); ++row) {
    const int item = model_.Top() + row;
    // The blank row of an empty list has no item to read.
    if (item >= model_.Count()) break;
    const wxRect r(kBorder, kBorder + row * rowHeight_, width, rowHeight_);
    if (item == model_.Selection()) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(chosen));
      dc.DrawRectangle(r);
      dc.SetTextForeground(chosenText);
    } else {
      dc.SetTextForeground(text);
    }
    const int h = dc.GetCharHeight();
    dc.DrawText(items_[static_cast<size_t>(item)], r.x + kTextInset, r.y + (rowHeight_ - h) / 2);
  }
  dc.DestroyClippingRegion();
}

void DropListPopup::OnLeftDown(wxMouseEvent& e) {
  pressed_ = model_.ItemAt(e.GetY() - kBorder, rowHeight_);
}

// An item is picked where the button comes up over the item it went down
// on, so that a press that slides off picks nothing.
void DropListPopup::OnLeftUp(wxMouseEvent& e) {
  const int item = model_.ItemAt(e.GetY() - kBorder, rowHeight_);
  const int pressed = pressed_;
  pressed_ = -1;
  if (item < 0 || item != pressed) return;
  // The list is not closed here and the choice is not changed; both are left to the handler.
  if (onPick) onPick(item);
}

// Fine wheels send parts of a notch, so rotation is summed until it makes a whole one: with a
// delta of 120, turns of 50, 50 and 50 give one step and leave 30 for later. Turning up is
// positive and must lower the top row, hence the minus sign. The pointer's position is not used,
// as the filter also passes in events of other windows.
void DropListPopup::OnWheel(wxMouseEvent& e) {
  wheel_ += e.GetWheelRotation();
  const int delta = std::max(1, e.GetWheelDelta());
  const int steps = wheel_ / delta;
  if (steps == 0) return;
  wheel_ -= steps * delta;
  ScrollRows(-steps * std::max(1, e.GetLinesPerAction()));
}

void DropListPopup::ScrollRows(int rows) {
  model_.ScrollBy(rows);
  SyncBar();
  Refresh(false);
}

bool DropListPopup::ListKeyOf(const wxKeyEvent& e, grid::ListKey& key) {
  // Leaves Alt with an arrow to IsToggleKey; Shift is not looked at, so Shift+Down still moves the
  // choice.
  if (e.AltDown() || e.ControlDown() || e.MetaDown()) return false;
  switch (e.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP: key = grid::ListKey::kUp; return true;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: key = grid::ListKey::kDown; return true;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: key = grid::ListKey::kPageUp; return true;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: key = grid::ListKey::kPageDown; return true;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: key = grid::ListKey::kHome; return true;
    case WXK_END:
    case WXK_NUMPAD_END: key = grid::ListKey::kEnd; return true;
    default: return false;
  }
}

bool DropListPopup::IsToggleKey(const wxKeyEvent& e) {
  const int code = e.GetKeyCode();
  // Alt+F4 is kept out, as it commonly closes the window.
  if (code == WXK_F4) return !e.AltDown() && !e.ControlDown();
  return e.AltDown() && (code == WXK_DOWN || code == WXK_UP || code == WXK_NUMPAD_DOWN || code == WXK_NUMPAD_UP);
}

}  // namespace gridwx
