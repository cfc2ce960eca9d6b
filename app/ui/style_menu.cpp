/*
 * Draws a flat button in the ribbon's tab row and opens a menu from it. Entering and leaving set
 * the hover flag and repaint; a left press builds the menu anew, pops it up and waits until it
 * closes. The chosen item is not handled here but travels up the window chain as a menu event.
 */
#include "app/ui/style_menu.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "app/application_looks.h"
#include "app/command_ids.h"
#include "app/ui/wx_text.h"

StyleMenuButton::StyleMenuButton(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      label_(ToWx("スタイル") + wxString::FromUTF8(" \xE2\x96\xBE")) {
  // OnPaint covers the whole area itself, and wxAutoBufferedPaintDC requires this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Equal ends make the gradient a plain fill until SetColours brings the row's own colours.
  colours_.top = colours_.bottom = parent->GetBackgroundColour();
  colours_.text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  colours_.highlight = wxColour(255, 223, 114);
  const wxSize text = GetTextExtent(label_);
  // Leaves 8 pixels at each side and 4 above and below: a label of 60 by 16 gives a button of 76
  // by 24.
  const wxSize size(text.x + 16, text.y + 8);
  SetMinSize(size);
  SetSize(size);
  Bind(wxEVT_PAINT, &StyleMenuButton::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &StyleMenuButton::OnMouse, this);
  Bind(wxEVT_LEAVE_WINDOW, &StyleMenuButton::OnMouse, this);
  Bind(wxEVT_LEFT_DOWN, &StyleMenuButton::OnMouse, this);
}

std::unique_ptr<wxMenu> StyleMenuButton::BuildMenu() {
  auto menu = std::make_unique<wxMenu>();
  // The toolkit's radio groups always hold one chosen item, while the
  // looks 205 to 214 have none here: check items that the main window's
  // answer keeps to one (or none) behave as the radio group should.
  for (const StyleMenuLook& look : StyleMenuLooks()) menu->AppendCheckItem(look.id, ToWx(look.label));
  menu->AppendSeparator();
  menu->Append(ID_APP_ABOUT, ToWx(CommandLabel(ID_APP_ABOUT)));
  // Asks for the items' states at once, so the returned menu is right even before it pops up.
  menu->UpdateUI(GetEventHandler());
  return menu;
}

void StyleMenuButton::ShowMenu() {
  std::unique_ptr<wxMenu> menu = BuildMenu();
  PopupMenu(menu.get(), 0, GetClientSize().y);
}

void StyleMenuButton::SetColours(const TabRowColours& colours) {
  colours_ = colours;
  Refresh();
}

void StyleMenuButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  PaintTabRow(dc, size, colours_);
  if (hovered_) {
    // 100 would keep the lightness, so 70 gives a border darker than the fill.
    dc.SetPen(wxPen(colours_.highlight.ChangeLightness(70)));
    dc.SetBrush(wxBrush(colours_.highlight));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, 2);
  }
  dc.SetFont(GetFont());
  dc.SetTextForeground(colours_.text);
  const wxSize text = dc.GetTextExtent(label_);
  dc.DrawText(label_, (size.x - text.x) / 2, (size.y - text.y) / 2);
}

void StyleMenuButton::OnMouse(wxMouseEvent& event) {
  if (event.Entering() || event.Leaving()) {
    hovered_ = event.Entering();
    Refresh();
    return;
  }
  if (event.LeftDown()) ShowMenu();
}
