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
    // A button with the focus presses itself; a box of many lines that
    // can be typed into takes its own new lines (a read-only one has no
    // use for Enter, which closes the dialog as from anywhere else).
    wxWindow* focus = wxWindow::FindFocus();
    auto* text = dynamic_cast<wxTextCtrl*>(focus);
    // A window that asks for every key (a grid) moves with Enter itself.
    const bool own = dynamic_cast<wxButton*>(focus) || (text && text->IsMultiLine() && text->IsEditable()) ||
                     (focus && focus->HasFlag(wxWANTS_CHARS));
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
