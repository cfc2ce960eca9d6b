/*
 * Draws a row of command buttons in a single window and turns mouse clicks into command ids. The
 * constructor fills buttons_ once; after that a button's index gives its place, so ButtonAt,
 * OnPaint, hovered_ and pressed_ all work with indexes, -1 meaning none. UpdateWindowUI sets the
 * enabled states, which both the painting and ClickCommand obey. OnMouse passes a press and
 * release on one button to ClickCommand, which calls the callback.
 */
#include "app/ui/quick_access_bar.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "app/command_ids.h"
#include "app/ui/wx_text.h"

namespace {

constexpr int kIcon = 16;

// The icon of a quick-access command; a plain tile without an icon theme.
wxBitmap Icon(const wxArtID& art) {
  wxBitmap bmp = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(kIcon, kIcon));
  if (bmp.IsOk()) return bmp;
  wxBitmap tile(kIcon, kIcon, 24);
  wxMemoryDC dc(tile);
  dc.SetBackground(wxBrush(wxColour(225, 232, 245)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(90, 110, 150)));
  dc.DrawRectangle(2, 2, kIcon - 4, kIcon - 4);
  // The bitmap has to leave the DC before it is returned, as one still selected into a DC must not
  // be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return tile;
}

}  // namespace

QuickAccessBar::QuickAccessBar(wxWindow* parent, std::function<void(int)> onCommand)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      onCommand_(std::move(onCommand)) {
  struct Entry {
    int id;
    wxArtID art;
    const char* tip;
  };
  const Entry entries[] = {
      {ID_FILE_NEW, wxART_NEW, "新規作成"},
      {ID_FILE_OPEN, wxART_FILE_OPEN, "開く"},
      {ID_FILE_SAVE, wxART_FILE_SAVE, "上書き保存"},
      {ID_FILE_PRINT_DIRECT, wxART_PRINT, "クイック印刷"},
      {ID_HELP, wxART_HELP, "ヘルプ"},
  };
  for (const Entry& e : entries) {
    Button b;
    b.id = e.id;
    b.bitmap = Icon(e.art);
    b.disabled = b.bitmap.ConvertToDisabled();
    b.tip = ToWx(e.tip);
    buttons_.push_back(b);
  }
  // The buffered paint DC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Five buttons of 22 pixels make a bar 110 wide and 22 high.
  const wxSize size(kButtonSize * static_cast<int>(buttons_.size()), kButtonSize);
  SetMinSize(size);
  SetSize(size);
  colours_.top = colours_.bottom = parent->GetBackgroundColour();
  colours_.highlight = wxColour(255, 223, 114);
  Bind(wxEVT_PAINT, &QuickAccessBar::OnPaint, this);
  Bind(wxEVT_MOTION, &QuickAccessBar::OnMouse, this);
  Bind(wxEVT_LEFT_DOWN, &QuickAccessBar::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &QuickAccessBar::OnMouse, this);
  Bind(wxEVT_LEAVE_WINDOW, &QuickAccessBar::OnMouse, this);
}

std::vector<int> QuickAccessBar::GetCommands() const {
  std::vector<int> ids;
  for (const Button& b : buttons_) ids.push_back(b.id);
  return ids;
}

bool QuickAccessBar::IsCommandEnabled(int id) const {
  for (const Button& b : buttons_) {
    if (b.id == id) return b.enabled;
  }
  return false;
}

void QuickAccessBar::UpdateWindowUI(long /*flags*/) {
  bool changed = false;
  for (Button& b : buttons_) {
    wxUpdateUIEvent event(b.id);
    event.SetEventObject(this);
    // The question travels up to the main window like the ribbon's.
    const bool answered = GetEventHandler()->ProcessEvent(event);
    // A handler that takes the event without calling Enable leaves GetSetEnabled false, and the
    // button then counts as disabled, just as when nobody answers.
    const bool enabled = answered && event.GetSetEnabled() && event.GetEnabled();
    if (enabled != b.enabled) {
      b.enabled = enabled;
      changed = true;
    }
  }
  // This also runs at idle time, so it repaints only after a real change.
  if (changed) Refresh();
}

void QuickAccessBar::ClickCommand(int id) {
  for (const Button& b : buttons_) {
    if (b.id != id) continue;
    // The command may close the window: nothing after it.
    if (b.enabled && onCommand_) onCommand_(id);
    return;
  }
}

void QuickAccessBar::SetColours(const TabRowColours& colours) {
  colours_ = colours;
  Refresh();
}

int QuickAccessBar::ButtonAt(const wxPoint& p) const {
  // A negative x is refused here because integer division rounds towards zero: -5 / 22 is 0 and
  // would hit the first button. Otherwise x = 50 gives index 2, and x = 110 gives 5, past the last
  // button, so -1.
  if (p.y < 0 || p.y >= GetClientSize().y || p.x < 0) return -1;
  int index = p.x / kButtonSize;
  return index < static_cast<int>(buttons_.size()) ? index : -1;
}

void QuickAccessBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintTabRow(dc, GetClientSize(), colours_);
  const int top = (GetClientSize().y - kButtonSize) / 2;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const Button& b = buttons_[i];
    const wxRect cell(static_cast<int>(i) * kButtonSize, top, kButtonSize, kButtonSize);
    // Only an enabled button lights up under the mouse, with a darker fill while it is also the
    // pressed one.
    if (b.enabled && static_cast<int>(i) == hovered_) {
      const wxColour& light = colours_.highlight;
      dc.SetPen(wxPen(light.ChangeLightness(70)));
      dc.SetBrush(wxBrush(static_cast<int>(i) == pressed_ ? light.ChangeLightness(85) : light));
      dc.DrawRoundedRectangle(wxRect(cell).Deflate(1), 2);
    }
    dc.DrawBitmap(b.enabled ? b.bitmap : b.disabled, cell.x + (kButtonSize - kIcon) / 2,
                  cell.y + (kButtonSize - kIcon) / 2, true);
  }
}

void QuickAccessBar::OnMouse(wxMouseEvent& event) {
  const int at = event.Leaving() ? -1 : ButtonAt(event.GetPosition());
  if (event.LeftDown()) pressed_ = at;
  if (event.LeftUp()) {
    // A click counts only when the release is over the button that was pressed; pressed_ is
    // cleared before the command runs.
    const int pressed = pressed_;
    pressed_ = -1;
    if (pressed >= 0 && pressed == at) ClickCommand(buttons_[static_cast<size_t>(at)].id);
  }
  if (at != hovered_) {
    hovered_ = at;
    if (at >= 0) {
      SetToolTip(buttons_[static_cast<size_t>(at)].tip);
    } else {
      UnsetToolTip();
    }
  }
  Refresh();
}
