// Opening two of the larger grid screens on the real control (loaded
// through the class registry, every cell a call by dispatch id): the
// records screen of a data table of 1,000 rows x 30 columns, and the change
// history screen of 2,000 records in the two-line layout. An opening is
// the first display (hint 1): set-up, columns and the whole fill, to the
// grid's first paint (asked for at once, so that the figure is the work and
// not the wait for the display's next frame). Needs a
// display (Xvfb) and the built library:
//
//   bench_data_screens [--benchmark_...]   (LATTIX4_LIBRARY is compiled in)
#include <benchmark/benchmark.h>
#include <limits.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/time.h>

#include "app/app_context.h"
#include "app/display_documents.h"
#include "app/project_document.h"
#include "editors/change_history_screen.h"
#include "editors/grid_wrapper.h"
#include "editors/test_data_screens.h"
#include "history/history_list.h"
#include "history/version_list.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/prompts.h"
#include "platform/registry_store.h"

namespace {

// The window that parents every grid control. It is made on the first call, so that call has to
// come after wxEntryStart in main; later calls return the same pointer, and main destroys it
// before the toolkit ends.
wxFrame* Frame() {
  static wxFrame* frame = [] {
    auto* f = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 700));
    f->Show();
    return f;
  }();
  return frame;
}

// The window side of a screen: the view's size, nothing else.
class BenchWindow : public editors::GridScreenWindow {
 public:
  // The same 980 x 680 as the control OpenScreen creates, so the screen lays out its columns for
  // the size the grid really has.
  void GetViewSize(int* w, int* h) override {
    *w = 980;
    *h = 680;
  }
  void MoveGrid(int, int, int, int) override {}
  void FocusGrid() override {}
  void BringToFront() override {}
  int PopupMenu(const std::vector<editors::ScreenMenuItem>&) override { return 0; }
  void SendCommand(int) override {}
  void SendClipboardKey(bool) override {}
  // Deferred work runs when the event loop next turns, which here means inside one of OpenScreen's
  // wxYield calls.
  void RunLater(std::function<void()> function) override { wxTheApp->CallAfter(std::move(function)); }
};

// Answers the screens' questions from one document and one settings object, neither owned. Both
// pointers must be set before a screen is made, since the getters use them unchecked; the actions
// do nothing and report 0.
class BenchServices : public CZShellServices {
 public:
  CQuillmarkDoc* doc = nullptr;
  CZVRKProp* prop = nullptr;
  void RefreshTableNodeNames(CZVRKTable*) override {}
  void SortTreeChildren(CZVRKNode*) override {}
  void SetNodeItemText(CZVRKNode*, const std::string&) override {}
  void NumberCodeTables() override {}
  int IsVersionFixed() const override { return 0; }
  CZVRKTableList* GetProjectTableList() override { return doc->GetTableList(); }
  CZCode_List* GetProjectCodeList() override { return doc->GetCodeList(); }
  int SaveProject() override { return 0; }
  int SaveProjectAs() override { return 0; }
  CZVRKProp& GetProp() override { return *prop; }
  std::string GetProgramFolder() const override { return "/tmp"; }
  void UpdateAllOpenScreens(int) override {}
  int OpenNodeScreen(CZVRKNode*) override { return 0; }
  int InputTableName(CZVRKTable*, int, int& openEditor) override {
    openEditor = 0;
    return 0;
  }
  int ActivateRibbonCategory(const std::string&) override { return 0; }
  int ExportNodeToExcel(CZVRKNode*) override { return 0; }
  int ExportAllTablesToExcel() override { return 0; }
  CZVRKNodeArray* GetNodeArray() override { return doc->GetNodeArray(); }
  CZDataListDBCtrl* GetDatabase() override { return doc->GetDataList(); }
  CZVRKVersionList* GetProjectVersionList() override { return doc->GetVersionList(); }
};

// A project with T_BIG (30 columns), a data set holding 1,000 rows of it,
// and an automatic history of 2,000 records, every other one two-sided.
struct BigProject {
  // The document is built from this context, so the context is declared first. The services end up
  // pointing at the document and at prop, so the whole object has to stay at one address.
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
  CZDataTable* data = nullptr;
  CZVRKProp prop;
  BenchServices services;

  BigProject() {
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Bench");
    h.SetVersion("1.1");
    h.SetFolder("/tmp/orv-bench-data-screens");
    doc = CQuillmarkDoc::NewProject(app);
    CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
    t->SetPhysicalName("T_BIG");
    t->SetLogicalName("大表");
    for (int c = 1; c <= 30; ++c) {
      CZTableAttr* a = t->AddAttr(1);
      a->SetPhysicalName("COL_" + std::to_string(c));
      a->SetLogicalName("項目" + std::to_string(c));
      a->SetNo(c);
    }
    t->SortAttrs();
    CZVRKNode* listNode = doc->NewDataSetNode();
    CZDataTableList* set = doc->GetDataList()->AddSet();
    set->SetNumber(1);
    set->SetNode(listNode);
    data = set->AddTable();
    data->SetNumber(1);
    // The new node is made with the parent of the data set's node, not with that node itself.
    data->SetNode(doc->NewDataTableNode(doc->GetNodeArray()->FindById(listNode->GetParentId())));
    data->SetRowsLoaded(1);
    // The table is looked up by name, so T_BIG must already be named and in the table list.
    data->BindTableByName("T_BIG", *doc->GetTableList());
    for (int r = 0; r < 1000; ++r) {
      CZDataItemList* row = data->AddRow();
      row->SetNumber(r + 1);
      row->SetStatus(r % 3);
      // Every cell gets its own text: row r, column c holds r * 30 + c, so row 2, column 5 ends in
      // 65 and the last cell in 29999.
      for (int c = 0; c < 30; ++c) row->SetValue(c, "値" + std::to_string(r * 30 + c));
    }
    CZVRKHistoryList& list = doc->GetVersionList()->GetHistoryList();
    for (int i = 0; i < 2000; ++i) {
      auto rec = std::make_unique<CZVRKHistoryData>();
      rec->m_date = "2026/12/17";
      rec->m_versionName = "1.1";
      rec->m_kind = kHistoryColumn;
      rec->m_subKind = i % 2 ? 2 : 1;
      rec->m_tableName = "T_" + std::to_string(i / 10);
      // Ten records in a row share a table: records 10 to 19 belong to T_1, and the 2,000 records
      // spread over T_0 to T_199.
      rec->m_tableLogicalName = "表" + std::to_string(i / 10);
      rec->m_oldItem = rec->m_newItem = "COL_" + std::to_string(i);
      rec->m_oldDetail = "VARCHAR2(10)";
      rec->m_newDetail = "VARCHAR2(20)";
      rec->m_adopted = i % 7 == 0;
      // The list takes the record over; rec is empty afterwards.
      list.Add(std::move(rec));
    }
    list.SetDisplayMode(2, 1);
    services.doc = doc.get();
    services.prop = &prop;
  }
};

// Built once, on the first call, and shared by both benchmarks and all their repetitions. Each
// benchmark calls it before its timing loop, so the building is never measured.
BigProject& Project() {
  static BigProject* project = new BigProject;
  return *project;
}

// Each iteration makes a fresh control and a fresh screen, while the document is reused. Only the
// span from the screen's construction to the grid's first paint is timed.
template <class Screen>
void OpenScreen(benchmark::State& state, CZDspDocument& document) {
  BenchWindow window;
  for (auto _ : state) {
    state.PauseTiming();
    auto* g = new editors::CLattix4ctrl1;
    std::string error;
    if (!g->Create(Frame(), 1049, wxPoint(0, 0), wxSize(980, 680), {}, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    int paints = 0;
    wxWindow* w = g->ControlWindow();
    if (!w) {
      state.SkipWithError("no control window");
      return;
    }
    // Skip passes the event on to the control's own handler; without it the grid would be counted
    // but not drawn.
    w->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    // The empty window's own first paint is not part of the opening.
    for (const wxLongLong end = wxGetLocalTimeMillis() + 300; wxGetLocalTimeMillis() < end;) wxYield();
    // From here a count of 0 means that nothing has been painted since the opening began.
    paints = 0;
    state.ResumeTiming();
    {
      // The screen keeps a reference to the grid, so this block ends its life before g->Destroy().
      Screen screen(editors::CZGridScreen::Context{*g, window, &Project().services, &document});
      screen.BindGridEvents();
      screen.OnUpdate(1);
      // Refresh marks the window as dirty and Update paints it at once; the loop below only waits,
      // up to a second, if that brought no paint.
      w->Refresh();
      w->Update();
      for (const wxLongLong end = wxGetLocalTimeMillis() + 1000; paints == 0 && wxGetLocalTimeMillis() < end;)
        wxYield();
      // Stopped inside the block, so the screen's destructor stays out of the figure.
      state.PauseTiming();
      if (paints == 0) state.SkipWithError("the grid never painted");
    }
    g->Destroy();
    state.ResumeTiming();
  }
}

void BM_OpenRecords1000x30(benchmark::State& state) {
  BigProject& p = Project();
  CZDspDTAttrDoc document;
  document.AttachNode(p.data->GetNode(), p.doc->GetDataList(), "/tmp/orv-bench-data-screens");
  OpenScreen<editors::CZ_DTAttrView>(state, document);
}

void BM_OpenHistory2000TwoLines(benchmark::State& state) {
  BigProject& p = Project();
  CZDspTblHistryDoc document;
  document.SetNode(p.doc->EnsureHistoryNode());
  document.SetVersionList(p.doc->GetVersionList());
  OpenScreen<editors::CZ_HistoryView>(state, document);
}

// The count is fixed because only timed work counts towards the library's own choice of
// iterations, and each one also spends 300 ms untimed.
BENCHMARK(BM_OpenRecords1000x30)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_OpenHistory2000TwoLines)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  char store[] = "/tmp/orv-bench-XXXXXX";
  // mkdtemp writes the folder's final name into store, which is why it is a writable array.
  if (!mkdtemp(store)) return 1;
  // Must precede RegisterServer, so that the registration goes into this run's own file.
  com::RegistryStore::SetPathOverride(std::string(store) + "/classes.reg");
  char resolved[PATH_MAX];
  std::string error;
  if (!realpath(LATTIX4_LIBRARY, resolved) ||
      com::Failed(com::RegisterServer(cp932::FromUtf8OrThrow(resolved), false, &error))) {
    fprintf(stderr, "cannot register the grid library: %s\n", error.c_str());
    return 1;
  }
  // Set before wxEntryStart, which then uses this object. No main loop is run: events are handled
  // only where the benchmarks yield.
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Frame()->Destroy();
  wxEntryCleanup();
  return 0;
}
