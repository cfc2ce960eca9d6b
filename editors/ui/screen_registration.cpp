#include "editors/ui/screen_registration.h"

#include "editors/change_history_screen.h"
#include "editors/code_table_screens.h"
#include "editors/test_data_screens.h"
#include "editors/table_definition_screen.h"
#include "editors/table_list_screen.h"
#include "editors/ui/grid_screen_page.h"
#include "model/project_nodes.h"

namespace editors {

void RegisterScreenPages() {
  RegisterGridScreen<CZCodeArryView>(NODE_CODE);
  RegisterGridScreen<CZCodeListView>(NODE_CODE_LIST);
  RegisterGridScreen<CZ_DListView>(NODE_DATA_LIST);
  RegisterGridScreen<CZ_DTListView>(NODE_DATA_TBL_LIST);
  RegisterGridScreen<CZ_DTAttrView>(NODE_DATA_TBL);
  RegisterGridScreen<CZ_HistoryView>(NODE_HISTORY);
  RegisterGridScreen<CZ_TblAttrView>(NODE_TBL);
  RegisterGridScreen<CZ_TblListView>(NODE_TBL_LIST);
}

}  // namespace editors
