// Tests that make project documents get the diagram editor's diagrams, as
// the program does, without starting the program.
#include "app/project_diagrams.h"
#include "er/screen/er_project_diagrams.h"

namespace {
const bool installed = (SetProjectDiagramsMaker(&MakeErProjectDiagrams), true);
}  // namespace
