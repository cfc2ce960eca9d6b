// The control's two dialogs: the About box of its AboutBox member and the
// property sheet of its Properties verb, whose one page "全般" holds no
// control bound to a property.
#pragma once

#include <wx/dialog.h>

namespace lattix4wx {

// Made but not shown (the callers show them modally; a screenshot tool
// shows them as they are).
wxDialog* MakeAboutDialog(wxWindow* parent);
wxDialog* MakePropertySheet(wxWindow* parent);

}  // namespace lattix4wx
