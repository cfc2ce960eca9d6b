// ER diagram: reading a 300-table diagram file (15 columns each, 300
// relations) with the re-linking of relation ends, the synchronisation
// with the table definitions and the layout the screen does after it;
// and drawing that diagram at zoom 1.0 into a 1920 x 1080 bitmap through
// the wx canvas; and one paint of the diagram screen while 20 selected
// tables of it are dragged (the back buffer copied, the overlays drawn on
// top). Run under a display (Xvfb) with resources/fonts.conf.
#include <benchmark/benchmark.h>

#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "er/editing_model.h"
#include "er/screen/er_diagram_document.h"
#include "er/screen/er_screen_controller.h"
#include "er/er_services.h"
#include "er/wx/diagram_bitmap.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"

namespace {

constexpr int kTables = 300;
constexpr int kColumns = 15;

struct Project {
  CZVRKProp prop;
  CZVRKTableList tables;
  std::string file;

  Project() {
    prop.ReadLines(
        "[ER_BASIC]\nLINE_STYLE = 0\nLINE_WEIGH = 1\nLINE_COLOR = 0,0,0\nFRWD_COLOR = 0,0,0\n"
        "BACK_COLOR = 255,255,255\nFONT_SIZE = 9\nFONT_NAME = ＭＳ Ｐゴシック\nFONT_STYLE = 0\n"
        "[ER_GRID]\nGRID_SIZE = 10\nTABLE_WIDTH = 150\nTABLE_WOVER = 0\nTEXT_OFFSET_X = 4\nTEXT_OFFSET_Y = 2\n");
    prop.ReadDrawSettings();
    er::SetSettings(&prop);
    er::SetProjectTables(&tables);
    CZER_DC dc;
    CZEREntityArray d;
    std::vector<CZEntity*> elements;
    for (int i = 0; i < kTables; ++i) {
      CZVRKTable* t = tables.AddTable();
      t->SetNodeId(1000 + i);
      t->SetPhysicalName("TABLE_" + std::to_string(i));
      for (int c = 0; c < kColumns; ++c) {
        CZTableAttr* a = t->AddAttr(1);
        a->SetPhysicalName("COLUMN_" + std::to_string(c));
        a->SetAlwaysShown(c < 10 ? 1 : 0);
      }
      elements.push_back(d.AddTableEntity(&dc, t, (i % 20) * 200, (i / 20) * 200));
    }
    for (int i = 0; i < kTables; ++i) {
      CZEntity* from = elements[size_t(i)];
      CZEntity* next = elements[size_t((i + 1) % kTables)];
      CZEntity tool;
      tool.Create(kEntRelation);
      CZEntAttr* a = from->GetTable()->GetRow(i % 10);
      CZEntAttr* b = next->GetTable()->GetRow(0);
      tool.GetRelation()->AttachEnd(1, from->GetTable(), a, a->GetAt(1)->x, a->GetAt(0)->y);
      tool.GetRelation()->AttachEnd(2, next->GetTable(), b, b->GetAt(0)->x, b->GetAt(0)->y);
      tool.GetRelation()->created = 1;
      tool.AddLink(from);
      tool.AddLink(next);
      d.CloneEntity(&tool, 1);
    }
    Archive ar = Archive::ForStore();
    ar.WriteString(CZEntityArray::kFileTag);
    d.SerializeBody(ar);
    file = ar.Bytes();
  }

  // Read, relink (inside the reader), lay out and synchronise.
  void Read(CZEREntityArray& d, const CZER_DC& dc) const {
    Archive ar = Archive::ForLoad(file);
    d.ReadArchive(ar);
    d.RefreshTables(&dc);
    d.SyncWithTableDefs();
  }
};

Project& TheProject() {
  static Project p;
  return p;
}

void BM_ReadDiagram(benchmark::State& state) {
  Project& p = TheProject();
  CZER_DC dc;
  for (auto _ : state) {
    CZEREntityArray d;
    p.Read(d, dc);
    benchmark::DoNotOptimize(d.GetSize());
  }
  state.counters["bytes"] = double(p.file.size());
}
BENCHMARK(BM_ReadDiagram)->Unit(benchmark::kMillisecond);

void BM_RenderDiagram(benchmark::State& state) {
  Project& p = TheProject();
  CZER_DC dc;
  CZEREntityArray d;
  p.Read(d, dc);
  d.SetShowRelationInfo(1);
  erwx::ErFontCache fonts;
  wxBitmap bitmap(1920, 1080, 24);
  for (auto _ : state) erwx::RenderDiagram(d, bitmap, 1.0, {0, 0}, fonts);
}
BENCHMARK(BM_RenderDiagram)->Unit(benchmark::kMillisecond);

// A window of 1920 x 1080 that only counts.
class BenchHost : public ErScreenHost {
 public:
  CZSize GetViewSize() const override { return {1920, 1080}; }
  void RenderBackBuffer() override {}
  void Invalidate() override {}
  void SetScrollBars(const ErScrollAxis&, const ErScrollAxis&) override {}
  void ShowContextMenu(int) override {}
  void ApplyCursor(int) override {}
  bool PutClipboardText(const std::string&) override { return false; }
  bool GetClipboardText(std::string&) override { return false; }
  bool ChooseTables(std::vector<CZVRKTable*>&) override { return false; }
  bool EditProperties(CZEREntityArray&) override { return false; }
  int GetZoomSliderPosition() const override { return -1; }
  void ExportImage(CZPoint, CZPoint) override {}
};

void BM_PaintWhileDragging(benchmark::State& state) {
  Project& p = TheProject();
  CZVRKNode node;
  node.SetName("ER");
  CZEntAryList models;
  CZER_DC plain;
  p.Read(*models.AddEntAry(node.GetId()), plain);
  CZDspERDrowDoc doc;
  doc.AttachNode(&node, &models, "/nonexistent");
  BenchHost host;
  ErScreenController view(doc, host, nullptr);
  erwx::ErFontCache fonts;
  wxBitmap back(1920, 1080, 24);
  wxMemoryDC backDC(back);
  erwx::WxErCanvas backCanvas(backDC, fonts);
  view.GetContext().SetCanvas(&backCanvas);
  view.GetContext().SetVisibleSize(1920, 1080);
  CZEREntityArray* model = doc.GetModel();
  model->RefreshTables(&view.GetContext());
  view.RenderDiagram(view.GetContext(), 0xFFFFFF);
  // 20 tables of the first rows selected, dragged by a press on the first
  // one's title and a move.
  CZEntity* first = nullptr;
  for (int i = 0, n = 0; i < model->GetSize() && n < 20; ++i) {
    if (!model->GetAt(i)->GetTable()) continue;
    model->Select(model->GetAt(i));
    if (!first) first = model->GetAt(i);
    ++n;
  }
  const CZPos corner = first->GetPoints()->GetPos(0);
  view.OnLButtonDown(corner.x + 20, corner.y + 5, kMkLButton);
  view.OnMouseMove(corner.x + 95, corner.y + 65, kMkLButton);
  for (auto _ : state) {
    wxBitmap frame(1920, 1080, 24);
    wxMemoryDC odc(frame);
    odc.Blit(0, 0, 1920, 1080, &backDC, 0, 0);
    erwx::WxErCanvas canvas(odc, fonts);
    CZER_DC dc(&canvas);
    dc.SetVisibleSize(1920, 1080);
    view.DrawOverlays(dc);
    odc.SelectObject(wxNullBitmap);
    benchmark::DoNotOptimize(frame.GetWidth());
  }
  state.counters["selected"] = double(model->GetSelection()->GetSize());
  view.GetContext().SetCanvas(nullptr);
}
BENCHMARK(BM_PaintWhileDragging)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The benchmark library takes its options out first: the toolkit
  // refuses options it does not know.
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
