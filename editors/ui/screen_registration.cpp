#include "editors/ui/screen_registration.h"

#include "editors/table_definition_screen.h"
#include "editors/ui/grid_screen_page.h"
#include "model/project_nodes.h"

namespace editors {

void RegisterScreenPages() {
  RegisterGridScreen<CZ_TblAttrView>(NODE_TBL);
}

}  // namespace editors
