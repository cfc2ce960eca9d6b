// Builds a small ER diagram the way the diagram screen does (two tables
// from table definitions, a relation drawn with the relation tool between
// their rows, a line, the three kinds of rectangle and a framed text),
// saves it as a diagram file, reads the file back and draws what was read
// into a PNG through the wx canvas.
//
//   er_demo [out-folder] [settings-file]   (needs a display; under Xvfb
//                                            with resources/fonts.conf)
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "er/editing_model.h"
#include "er/er_commands.h"
#include "er/er_services.h"
#include "er/wx/diagram_bitmap.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"

namespace {

CZVRKTable* AddDef(CZVRKTableList& list, int node, const char* name,
                   std::initializer_list<std::pair<const char*, int>> cols) {
  CZVRKTable* t = list.AddTable();
  t->SetNodeId(node);
  t->SetPhysicalName(name);
  for (const auto& [col, shown] : cols) {
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName(col);
    a->SetAlwaysShown(shown);
  }
  return t;
}

CZERMouseEvent Event(CZER_DC& dc, int x, int y, unsigned keys) {
  CZERMouseEvent e;
  e.dc = &dc;
  e.point = {x, y};
  e.snapped = dc.SnapToGrid(x, y);
  e.SetKeyFlags(keys);
  return e;
}

// A press, a move and a release of the tool, as the view hands them over.
void Stroke(CZEREntityArray& model, CZEntity& tool, CZER_DC& dc, CZPoint from, CZPoint to) {
  CZERMouseEvent down = Event(dc, from.x, from.y, kMkLButton);
  model.OnLButtonDown(tool, down);
  CZERMouseEvent move = Event(dc, to.x, to.y, kMkLButton);
  move.dragStart = down.snapped;
  model.OnMouseMove(tool, move);
  CZERMouseEvent up = Event(dc, to.x, to.y, 0);
  up.dragStart = down.snapped;
  model.OnLButtonUp(tool, up);
}

// Appends the finished tool figure to the diagram and resets the tool.
void Finish(CZEREntityArray& model, CZEntity& tool) {
  if (tool.IsCreated()) model.CloneEntity(&tool, 1);
  tool.Reset();
}

void Build(CZEREntityArray& model, CZVRKTableList& tables, CZER_DC& dc) {
  CZVRKTable* emp = AddDef(tables, 101, "EMP", {{"EMP_ID", 1}, {"EMP_NAME", 1}, {"DEPT_ID", 1}, {"HIRE_DATE", 0}});
  CZVRKTable* dept = AddDef(tables, 102, "DEPT", {{"DEPT_ID", 1}, {"DEPT_NAME", 1}});
  CZEntity* e = model.AddTableEntity(&dc, emp, 20, 20);
  CZEntity* d = model.AddTableEntity(&dc, dept, 360, 80);
  e->GetTable()->SetDispAll(0);
  e->GetTable()->LayoutRows();

  // The relation tool: release over EMP.DEPT_ID, then over DEPT.DEPT_ID.
  CZEntity tool;
  tool.Create(kEntRelation);
  const CZPos from = e->GetTable()->GetRow(2)->GetPos(0);
  const CZPos to = d->GetTable()->GetRow(0)->GetPos(0);
  Stroke(model, tool, dc, {from.x + 150, from.y + 5}, {from.x + 150, from.y + 5});
  Stroke(model, tool, dc, {to.x + 5, to.y + 5}, {to.x + 5, to.y + 5});
  tool.GetRelation()->SetMode(1, 2);
  Finish(model, tool);

  tool.Create(kEntLine);
  Stroke(model, tool, dc, {20, 200}, {660, 200});
  Finish(model, tool);
  // The filled ones carry attributes of their own: a light blue back.
  CZEntPropData blue = *tool.GetEffectiveEntProp(0);
  blue.m_backColor = 0xF0D8B0;
  const int kinds[] = {IDA_ER_FIGRCT, IDA_ER_FIGSOL, IDA_ER_FIGRCT_SOL};
  for (int i = 0; i < 3; ++i) {
    tool.Create(kinds[i]);
    if (i > 0) tool.SetEntPropPtr(&blue);
    Stroke(model, tool, dc, {360 + i * 110, 220}, {450 + i * 110, 280});
    Finish(model, tool);
  }
  tool.Create(IDA_ER_FIGTXT_RECT_T);
  CZEntFigText* text = tool.GetFigText();
  text->text = "社員と部署の関連\r\n（ER図のサンプル）";
  text->SetRect(20, 220, 300, 280);
  text->created = 1;
  Finish(model, tool);
  model.SetShowRelationInfo(1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const std::string settings = argc > 2 ? argv[2] : ORV_SETTINGS_FILE;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return 2;
  wxInitAllImageHandlers();
  int status = 1;
  {
    CZVRKProp prop;
    prop.LoadPropPath(settings, 1);
    prop.ReadDrawSettings();
    er::SetSettings(&prop);
    CZVRKTableList tables;
    er::SetProjectTables(&tables);

    erwx::ErFontCache fonts;
    wxBitmap measure(1, 1, 24);
    wxMemoryDC mdc(measure);
    erwx::WxErCanvas canvas(mdc, fonts);
    CZER_DC dc(&canvas);
    dc.SetSnapUnit(prop.GetGridSize());

    CZEREntityArray model;
    Build(model, tables, dc);
    const std::string erz = folder + "/demo.ERZ";
    const std::string png = folder + "/demo.png";
    CZEREntityArray read;
    if (!model.SerializeFile(erz, 0)) {
      std::fprintf(stderr, "could not write %s\n", erz.c_str());
    } else if (!read.SerializeFile(erz, 1)) {
      std::fprintf(stderr, "could not read %s back\n", erz.c_str());
    } else {
      // As the screen does on its first display: lay the tables out and
      // bring them in line with the definitions.
      read.RefreshTables(&dc);
      read.SyncWithTableDefs();
      wxBitmap picture(1050, 450, 24);
      erwx::RenderDiagram(read, picture, 1.5, {0, 0}, fonts);
      if (picture.ConvertToImage().SaveFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG)) {
        std::printf("wrote %s (%d elements) and %s\n", erz.c_str(), read.GetSize(), png.c_str());
        status = 0;
      }
    }
    er::SetSettings(nullptr);
    er::SetProjectTables(nullptr);
  }
  wxEntryCleanup();
  return status;
}
