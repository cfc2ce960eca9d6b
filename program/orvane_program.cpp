/*
 * Connects the shell's ports to the concrete ER, grid and find code: one function hands the parts
 * over in a ProgramParts value, the other registers the node screens.
 */
#include "program/orvane_program.h"

#include "app/project_diagrams.h"
#include "app/ui/application.h"
#include "editors/find/wx/find_dialog.h"
#include "editors/grid_wrapper.h"
#include "editors/ui/screen_registration.h"
#include "er/er_services.h"
#include "er/screen/er_project_diagrams.h"
#include "er/ui/er_screen_registration.h"

CQuillmarkApp* NewOrvaneApplication(PromptService* prompts) {
  SetProjectDiagramsMaker(&MakeErProjectDiagrams);
  ProgramParts parts;
  parts.requiredClasses = {editors::CLattix4ctrl1::kClassId};
  parts.findWindow = [](wxWindow* parent, CZSearchCond& cond, CZSearchHost& host) -> CZSearchWindowPort* {
    return new CZDlgSearch(parent, cond, host);
  };
  // er::SetSettings gets the address of the caller's settings object, not a copy of it.
  parts.settingsRead = [](CZVRKProp& settings) { er::SetSettings(&settings); };
  return new CQuillmarkApp(prompts, std::move(parts));
}

void RegisterNodeScreens() {
  editors::RegisterScreenPages();
  RegisterErScreen();
}
