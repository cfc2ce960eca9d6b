#include "editors/ui/screen_registration.h"

#include "editors/table_definition_screen.h"
#include "editors/table_list_screen.h"
#include "editors/ui/grid_screen_page.h"
#include "model/project_nodes.h"

namespace editors {

void RegisterScreenPages() {
  RegisterGridScreen<CZ_TblAttrView>(NODE_TBL);
  RegisterGridScreen<CZ_TblListView>(NODE_TBL_LIST);
}

}  // namespace editors
