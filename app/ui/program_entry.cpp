// The program's entry point; everything else of the program lives in the
// view library so GUI tests link the same code.
#include "app/ui/application.h"

wxIMPLEMENT_APP(CQuillmarkApp);
