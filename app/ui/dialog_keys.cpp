#include "app/ui/dialog_keys.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

void AcceptOnEnter(wxDialog* dialog, wxButton* ok) {
  ok->SetDefault();
  dialog->SetAffirmativeId(ok->GetId());
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog, ok](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // A button with the focus presses itself; a box of many lines takes
    // its own new lines.
    wxWindow* focus = wxWindow::FindFocus();
    auto* text = dynamic_cast<wxTextCtrl*>(focus);
    const bool own = dynamic_cast<wxButton*>(focus) || (text && text->IsMultiLine());
    if (!enter || event.HasAnyModifiers() || own || !ok->IsEnabled()) {
      event.Skip();
      return;
    }
    wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
    (void)dialog;
  });
}
