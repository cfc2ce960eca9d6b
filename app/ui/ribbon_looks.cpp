#include "app/ui/ribbon_looks.h"

#include <wx/ribbon/art.h>

#include <algorithm>
#include <wx/ribbon/bar.h>
#include <wx/settings.h>

#include "app/ui/quick_access_bar.h"
#include "app/ui/style_menu.h"

namespace {

// The ribbon keeps the height of its tab row to itself; its own class
// names it for the controls that stand in that row.
struct RibbonTabRow : wxRibbonBar {
  using wxRibbonBar::m_tab_height;
};
constexpr int wxRibbonBar::*kTabHeight = &RibbonTabRow::m_tab_height;

// The room the ribbon keeps at the right of its tab row for its own
// minimize button.
constexpr int kToggleRoom = 26;
constexpr int kGap = 6;

wxColour ToWx(const LookColour& c) { return wxColour(c.r, c.g, c.b); }

template <typename T>
T* ChildOf(wxRibbonBar* ribbon) {
  for (wxWindow* child : ribbon->GetChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

void PlaceTabRowControls(wxRibbonBar* ribbon) {
  auto* quickAccess = ChildOf<QuickAccessBar>(ribbon);
  auto* styleMenu = ChildOf<StyleMenuButton>(ribbon);
  if (!quickAccess || !styleMenu) return;
  const int rowHeight = std::max(ribbon->*kTabHeight, QuickAccessBar::kButtonSize);
  const wxSize bar = quickAccess->GetSize();
  const wxSize style = styleMenu->GetSize();
  quickAccess->Move(kGap, (rowHeight - bar.y) / 2);
  styleMenu->Move(ribbon->GetClientSize().x - kToggleRoom - style.x, (rowHeight - style.y) / 2);
  ribbon->SetTabCtrlMargins(kGap + bar.x + kGap, kToggleRoom + style.x + kGap);
  // The controls take the colours of the row they stand in.
  wxRibbonArtProvider* art = ribbon->GetArtProvider();
  if (!art) return;
  TabRowColours colours;
  colours.top = art->GetColour(wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR);
  colours.bottom = art->GetColour(wxRIBBON_ART_TAB_CTRL_BACKGROUND_GRADIENT_COLOUR);
  colours.text = art->GetColour(wxRIBBON_ART_TAB_LABEL_COLOUR);
  colours.highlight = art->GetColour(wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR);
  colours.rowHeight = rowHeight;
  colours.controlTop = quickAccess->GetPosition().y;
  quickAccess->SetColours(colours);
  colours.controlTop = styleMenu->GetPosition().y;
  styleMenu->SetColours(colours);
}

}  // namespace

wxRibbonArtProvider* MakeRibbonArt(const ApplicationLook& look) {
  wxRibbonArtProvider* art = nullptr;
  switch (look.art) {
    case RibbonArt::kToolkit:
      art = new wxRibbonDefaultArtProvider();
      break;
    case RibbonArt::kGradient:
      art = new wxRibbonMSWArtProvider();
      break;
    case RibbonArt::kFlat:
      art = new wxRibbonAUIArtProvider();
      break;
  }
  if (look.art != RibbonArt::kToolkit)
    art->SetColourScheme(ToWx(look.primary), ToWx(look.secondary), ToWx(look.tertiary));
  // A command that cannot run now shows it: grey label, grey icon.
  art->SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  return art;
}

void InstallTabRowControls(wxRibbonBar* ribbon) {
  ribbon->Bind(wxEVT_SIZE, [ribbon](wxSizeEvent& event) {
    event.Skip();
    PlaceTabRowControls(ribbon);
  });
  PlaceTabRowControls(ribbon);
}

void ApplyLookToWindows(const ApplicationLook& look, wxRibbonBar* ribbon, wxWindow* tree, wxWindow* screens) {
  if (ribbon) {
    ribbon->SetArtProvider(MakeRibbonArt(look));
    ribbon->Realize();
    PlaceTabRowControls(ribbon);
  }
  const wxColour panes = look.panes ? ToWx(*look.panes) : wxNullColour;
  for (wxWindow* w : {tree, screens}) {
    if (!w) continue;
    w->SetBackgroundColour(panes);
    w->Refresh();
  }
}
