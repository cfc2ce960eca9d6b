// ER diagram: reading a 300-table diagram file (15 columns each, 300
// relations) with the re-linking of relation ends, the synchronisation
// with the table definitions and the layout the screen does after it;
// and drawing that diagram at zoom 1.0 into a 1920 x 1080 bitmap through
// the wx canvas. Run under a display (Xvfb) with resources/fonts.conf.
#include <benchmark/benchmark.h>

#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "er/editing_model.h"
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
