// The program's entry point; everything else of the program lives in the
// view library so GUI tests link the same code.
#include "app/ui/application.h"

#ifdef ORV_WITH_EDITORS
#include "editors/ui/screen_registration.h"
// The node screens are known to the shell before its window opens one.
static const bool kScreensRegistered = (editors::RegisterScreenPages(), true);
#endif

wxIMPLEMENT_APP(CQuillmarkApp);
