// The diagram editor's side of a project's diagrams: the loaded models of
// the project's ER diagram nodes, with the editor bound to the project's
// table definitions while they live.
#pragma once

#include <memory>

#include "app/project_diagrams.h"

class CZVRKTableList;

std::unique_ptr<CZProjectDiagrams> MakeErProjectDiagrams(CZVRKTableList& tables);
