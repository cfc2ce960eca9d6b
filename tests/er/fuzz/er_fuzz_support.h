// A small project for the diagram fuzz targets: two table definitions
// bound to tree nodes 7 and 8, default settings and a recording canvas,
// so that what a hostile input builds is also laid out, synchronised,
// drawn and written again.
#pragma once

#include "er/editing_model.h"
#include "er/er_services.h"
#include "er/recording_canvas.h"
#include "model/table_definitions.h"

namespace erfuzz {

inline CZVRKTableList& Tables() {
  static CZVRKTableList* tables = [] {
    auto* list = new CZVRKTableList();
    for (int node : {7, 8}) {
      CZVRKTable* t = list->AddTable();
      t->SetNodeId(node);
      t->SetPhysicalName(node == 7 ? "EMP" : "DEPT");
      for (const char* c : {"ID", "NAME", "DEPT_ID"}) t->AddAttr(1)->SetPhysicalName(c);
      t->GetAttrAt(2)->SetAlwaysShown(1);
    }
    er::SetProjectTables(list);
    return list;
  }();
  return *tables;
}

// Everything a screen does with a diagram after reading it.
inline void Exercise(CZEREntityArray& d) {
  RecordingCanvas canvas;
  CZER_DC dc(&canvas);
  dc.SetRelationFlag(1);
  d.RefreshTables(&dc);
  d.DrawAll(dc, 0, 0, 0, 0, 1);
  for (int i = 0; i < d.GetSize(); ++i) d.Select(d.GetAt(i));
  d.MoveSelection(10, 10);
  d.DrawAll(dc, 0, 2, 3, 3, 1);
  (void)d.WriteClipboardXml("fuzz");
  d.SyncWithTableDefs();
  Archive out = Archive::ForStore();
  d.SerializeBody(out);
  for (int i = 0; i < d.GetSize(); ++i) d.Select(d.GetAt(i));
  d.DeleteSelected();
}

}  // namespace erfuzz
