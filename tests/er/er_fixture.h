// What the diagram tests share: settings of their own (grid 10, text
// offsets 2, table width 120, selection range 10, distinct colours per
// element kind), a project table list, and a drawing context on a
// recording canvas. The services are installed for the test's life.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "er/diagram_element.h"
#include "er/editing_model.h"
#include "er/er_commands.h"
#include "er/er_services.h"
#include "er/recording_canvas.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"

namespace ertest {

inline const char* kSettings =
    "[ER_BASIC]\nLINE_STYLE = 0\nLINE_WEIGH = 1\nLINE_COLOR = 0,0,0\nFRWD_COLOR = 0,0,0\n"
    "BACK_COLOR = 255,255,255\nFONT_SIZE = 10\nFONT_NAME = Sans\nFONT_STYLE = 0\n"
    "[ER_SELECT]\nLINE_STYLE = 0\nLINE_WEIGH = 1\nLINE_COLOR = 0,0,255\nFRWD_COLOR = 0,0,255\n"
    "BACK_COLOR = 200,200,255\nFONT_SIZE = 10\nFONT_NAME = Sans\nFONT_STYLE = 0\n"
    "[ER_RELAT_BASIC]\nLINE_STYLE = 0\nLINE_WEIGH = 1\nLINE_COLOR = 0,128,0\nFRWD_COLOR = 0,128,0\n"
    "BACK_COLOR = 255,255,255\nFONT_SIZE = 10\nFONT_NAME = Sans\nFONT_STYLE = 0\n"
    "[ER_FIGURE_BASIC]\nLINE_STYLE = 0\nLINE_WEIGH = 1\nLINE_COLOR = 128,0,0\nFRWD_COLOR = 128,0,0\n"
    "BACK_COLOR = 240,240,240\nFONT_SIZE = 10\nFONT_NAME = Sans\nFONT_STYLE = 0\n";

// A column: physical name and always-shown flag.
using Col = std::pair<const char*, int>;

class ErFixture : public ::testing::Test {
 protected:
  // The grid section: grid size, table width, width override, text offsets.
  static std::string Grid(int grid, int width, int wover, int ox, int oy) {
    return "[ER_GRID]\nGRID_SIZE = " + std::to_string(grid) + "\nTABLE_WIDTH = " + std::to_string(width) +
           "\nTABLE_WOVER = " + std::to_string(wover) + "\nTEXT_OFFSET_X = " + std::to_string(ox) +
           "\nTEXT_OFFSET_Y = " + std::to_string(oy) + "\nSELECT_RANGE = 10\n";
  }

  explicit ErFixture(const std::string& grid = Grid(10, 120, 0, 2, 2)) {
    prop.ReadLines(std::string(kSettings) + grid);
    prop.ReadDrawSettings();
    er::SetSettings(&prop);
    er::SetProjectTables(&tables);
  }
  ~ErFixture() override {
    er::SetSettings(nullptr);
    er::SetProjectTables(nullptr);
  }

  // A definition bound to a tree node id, with its columns.
  CZVRKTable* AddDef(int nodeId, const char* name, std::initializer_list<Col> cols) {
    CZVRKTable* t = tables.AddTable();
    t->SetNodeId(nodeId);
    t->SetPhysicalName(name);
    for (const Col& c : cols) {
      CZTableAttr* a = t->AddAttr(1);
      a->SetPhysicalName(c.first);
      a->SetAlwaysShown(c.second);
    }
    return t;
  }

  // A table element for the definition at (x, y), laid out.
  CZEntity* AddTableAt(CZEREntityArray& model, CZVRKTable* def, int x, int y) {
    return model.AddTableEntity(&dc, def, x, y);
  }

  // A relation from row `fromRow` of one table element to row `nextRow` of
  // another, attached and linked as the relation tool leaves it.
  CZEntity* Relate(CZEREntityArray& model, CZEntity* from, int fromRow, CZEntity* next, int nextRow) {
    CZEntity tool;
    tool.Create(kEntRelation);
    CZEntRelation* r = tool.GetRelation();
    CZEntAttr* a = from->GetTable()->GetRow(fromRow);
    CZEntAttr* b = next->GetTable()->GetRow(nextRow);
    r->AttachEnd(1, from->GetTable(), a, a->GetAt(1)->x, a->GetAt(0)->y);
    r->AttachEnd(2, next->GetTable(), b, b->GetAt(0)->x, b->GetAt(0)->y);
    r->created = 1;
    tool.AddLink(from);
    tool.AddLink(next);
    return model.CloneEntity(&tool, 1);
  }

  // A mouse event at a logical point (snapped by the context).
  CZERMouseEvent Event(int x, int y, unsigned keys = 0) {
    CZERMouseEvent e;
    e.dc = &dc;
    e.point = {x, y};
    e.snapped = dc.SnapToGrid(x, y);
    e.SetKeyFlags(keys);
    return e;
  }

  CZVRKProp prop;
  CZVRKTableList tables;
  RecordingCanvas canvas;
  CZER_DC dc{&canvas};
};

}  // namespace ertest
