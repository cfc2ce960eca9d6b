/*
 * Keeps two replaceable pointers, the settings and the project's tables, neither of them owned
 * here, and answers the diagram editor's questions through them.
 */
#include "er/er_services.h"

#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"

namespace er {
namespace {

CZVRKProp* g_settings = nullptr;
CZVRKTableList* g_tables = nullptr;

// Built and read on first use and never deleted, so a reference to it stays valid until the
// process ends.
CZVRKProp& DefaultSettings() {
  static CZVRKProp* prop = [] {
    auto* p = new CZVRKProp();
    p->ReadDrawSettings();
    return p;
  }();
  return *prop;
}

}  // namespace

CZVRKProp& Settings() { return g_settings ? *g_settings : DefaultSettings(); }
void SetSettings(CZVRKProp* prop) { g_settings = prop; }

CZVRKTableList* ProjectTables() { return g_tables; }
void SetProjectTables(CZVRKTableList* tables) { g_tables = tables; }

CZVRKTable* FindTableOfNode(int nodeId) { return g_tables ? g_tables->FindByNodeId(nodeId) : nullptr; }

double SelectRange() { return Settings().GetSelectRange(); }

void GridSize(int& x, int& y) {
  Settings().GetGridSizeXY(x, y);
  // A size of zero or less becomes 10, so a caller may divide by it.
  if (x < 1) x = 10;
  if (y < 1) y = 10;
}

void TextOffset(int& x, int& y) { Settings().GetTextOffset(x, y); }

}  // namespace er
