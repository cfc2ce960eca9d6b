/*
 * Gives each node kind of the definition editors the factory that makes its grid screen.
 */
#include "editors/ui/screen_registration.h"

#include "editors/change_history_screen.h"
#include "editors/code_table_screens.h"
#include "editors/test_data_screens.h"
#include "editors/table_definition_screen.h"
#include "editors/table_list_screen.h"
#include "editors/ui/grid_screen_page.h"
#include "editors/ui/item_search_dialogs.h"

#include <wx/app.h>
#include "model/project_nodes.h"

namespace editors {

void RegisterScreenPages() {
  RegisterGridScreen<CZCodeArryView>(NODE_CODE);
  RegisterGridScreen<CZCodeListView>(NODE_CODE_LIST);
  RegisterGridScreen<CZ_DListView>(NODE_DATA_LIST);
  RegisterGridScreen<CZ_DTListView>(NODE_DATA_TBL_LIST);
  RegisterGridScreen<CZ_DTAttrView>(NODE_DATA_TBL);
  RegisterGridScreen<CZ_HistoryView>(NODE_HISTORY);
  // This screen needs a hook for its item search, hence its own factory. The page passes the
  // context as a temporary, so the hook captures the services and window pointers by value and not
  // c itself. Without a page window the application's top window is the parent; without services
  // the database kind is 1.
  RegisterGridScreenFactory(NODE_TBL, [](const CZGridScreen::Context& c) -> std::unique_ptr<CZGridScreen> {
    auto screen = std::make_unique<CZ_TblAttrView>(c);
    CZShellServices* services = c.services;
    wxWindow* page = dynamic_cast<wxWindow*>(&c.window);
    screen->runItemSearch = [services, page](ItemSearchRequest& request) {
      RunItemSearchDialog(page ? wxGetTopLevelParent(page) : wxTheApp->GetTopWindow(), request,
                          services ? services->GetDatabaseKind() : 1);
    };
    return screen;
  });
  RegisterGridScreen<CZ_TblListView>(NODE_TBL_LIST);
}

}  // namespace editors
