// The keys every dialog answers the same way: Enter presses the dialog's
// OK button (from any one-line or read-only box and from check boxes,
// whatever the toolkit's own default handling does), Escape its Cancel
// button where it has one.
#pragma once

class wxButton;
class wxDialog;

// Makes ok the dialog's default button and Enter press it; Escape ends
// the dialog through its wxID_CANCEL button when there is one.
void AcceptOnEnter(wxDialog* dialog, wxButton* ok);
