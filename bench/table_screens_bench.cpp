// The table screens through the grid wrapper on the real control: opening
// the definition screens of a 30- and a 300-column table and the table
// list of the generated 1,000-table project, each to its first paint; an
// arrow key and a typed character on a loaded screen to the repaint they
// cause (the paint is asked for at once, so the figure is the work of the
// key and its paint, not the wait for the display's next frame); a key
// opening an editor on the 300-column definition with the paints that
// follow it; Enter committing a remark there and a committed table-list
// edit, each with the refill it causes; blocks of 100, 300 and 600 rows of
// three columns pasted into a definition of as many columns, and column
// lists of as many lines pasted at the new-row line of a new table, to the
// repaint after it. The paints per key (and per paste) are counted as
// well. Needs a display (Xvfb) and the built
// library (LATTIX4_LIBRARY is compiled in):
//
//   bench_table_screens [--benchmark_...]
#include <benchmark/benchmark.h>
#include <limits.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/time.h>

#include "app/display_documents.h"
#include "bench/generated_tables.h"
#include "editors/table_definition_screen.h"
#include "editors/table_list_screen.h"
#include "editors/ui/grid_screen_page.h"
#include "model/project_nodes.h"
#include "bench/control_library.h"
#include "platform/com_dispatch.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"
#include "tests/app/fake_shell_services.h"

namespace {

// The shell's hints reach the documents' screens, as in the program.
class BenchServices : public FakeShellServices {
 public:
  std::vector<CZDspDocument*> docs;
  void UpdateAllOpenScreens(int hint) override {
    for (CZDspDocument* d : docs) d->UpdateAllViews(hint);
  }
};

struct Project {
  CZVRKNodeArray nodes;
  CZVRKTableList tables;
  CZVRKNode* listNode = nullptr;
  CZVRKTable* wide = nullptr;    // 300 columns
  CZVRKTable* narrow = nullptr;  // 30 columns

  CZVRKNode* root = nullptr;

  Project() {
    nodes.CreateDefaultTree();
    root = nodes.FindByKind(NODE_TBL_ROOT);
    listNode = nodes.FindByKind(NODE_TBL_LIST);
    benchgen::TableGenerator gen(tables);
    for (int t = 0; t < benchgen::kTables; ++t) {
      CZVRKNode* node = nodes.AddNode(NODE_TBL, cp932::Format("TBL_%04d", t), nodes.GetNextId(), root->GetId());
      CZVRKTable* table = tables.CreateTableForNode(node);
      gen.Fill(table, t);
      table->SetSortNo(t + 1);
      table->SetLoaded(1);
    }
    wide = AddDefinition(root, "WIDE", 300);
    narrow = AddDefinition(root, "NARROW", 30);
    tables.UpdateSharedFlags();
  }

  // A table of `columns` columns of mixed types, some with a checked Not
  // Null or key box, and two indexes (none without columns).
  CZVRKTable* AddDefinition(CZVRKNode* root, const std::string& name, int columns) {
    CZVRKNode* node = nodes.AddNode(NODE_TBL, name, nodes.GetNextId(), root->GetId());
    CZVRKTable* t = tables.CreateTableForNode(node);
    t->SetPhysicalName("T_" + name);
    t->SetLogicalName("幅広");
    t->SetLoaded(1);
    for (int c = 0; c < columns; ++c) {
      CZTableAttr* a = t->AddAttr(1);
      a->SetNo(c + 1);
      a->SetPhysicalName(cp932::Format("COL_%03d", c));
      a->SetLogicalName(cp932::Format("項目%03d", c));
      a->SetTypeName(1, c % 3 ? "VARCHAR2" : "NUMBER");
      a->SetSize(cp932::Format("%d", 10 + c % 30));
      a->SetCheckFlags(c % 7 ? "0000000000" : "0011000000");
      a->SetNotNull(c % 4 == 0 ? 1 : 0);
      a->SetPrimaryKey(c < 2 ? 1 : 0);
    }
    // A new table (no columns) has no index yet.
    for (int i = 0; i < 2 && i < columns; ++i) {
      CZIdxTable* idx = t->GetIdxTableList().AddIdx();
      idx->SetNo(i + 1);
      idx->AddKey(t->GetAttrAt(i));
    }
    return t;
  }
};

Project& TheProject() {
  static Project p;
  return p;
}

wxNotebook* Book() {
  static wxNotebook* book = [] {
    auto* f = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 700));
    auto* b = new wxNotebook(f, wxID_ANY);
    f->Show();
    return b;
  }();
  return book;
}

BenchServices& Services() {
  static BenchServices s;
  s.tables = &TheProject().tables;
  return s;
}

// One open screen with its document, closed again by Close().
struct OpenScreen {
  std::shared_ptr<CZDspDocument> doc;
  editors::GridScreenPage* page = nullptr;
  int paints = 0;

  template <class Screen>
  void Open(std::shared_ptr<CZDspDocument> d) {
    doc = std::move(d);
    Services().docs = {doc.get()};
    page = new editors::GridScreenPage(Book(), doc, &Services(), [](const editors::CZGridScreen::Context& c) {
      return std::unique_ptr<editors::CZGridScreen>(new Screen(c));
    });
    // The grid's paints are counted for as long as the screen is open.
    if (wxWindow* w = page->Grid()->ControlWindow()) w->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    doc->UpdateAllViews(1);
    // Until the grid has painted once.
    WaitForPaint(paints, 0);
  }
  // Runs the toolkit's events until the counter moves past `before` (at
  // most a second).
  static void WaitForPaint(const int& paints, int before) {
    const wxLongLong end = wxGetLocalTimeMillis() + 1000;
    while (paints == before && wxGetLocalTimeMillis() < end) wxYield();
  }
  void Close() {
    Services().docs.clear();
    const int index = Book()->FindPage(page);
    if (index != wxNOT_FOUND) Book()->DeletePage(static_cast<size_t>(index));
    page = nullptr;
    doc.reset();
  }
};

std::shared_ptr<CZDspDocument> DefinitionDoc(CZVRKTable* table) {
  auto doc = std::make_shared<CZDspTblAttrDoc>();
  doc->AttachNode(table->GetNode(), &TheProject().tables);
  return doc;
}
std::shared_ptr<CZDspDocument> DefinitionDoc() { return DefinitionDoc(TheProject().wide); }
std::shared_ptr<CZDspDocument> NarrowDoc() { return DefinitionDoc(TheProject().narrow); }

std::shared_ptr<CZDspDocument> ListDoc() {
  auto doc = std::make_shared<CZDspTblListDoc>();
  doc->SetNode(TheProject().listNode);
  doc->SetTableList(&TheProject().tables);
  return doc;
}

// Opening a screen on a fresh document, to its first paint.
template <class Screen>
void Opening(benchmark::State& state, std::shared_ptr<CZDspDocument> (*makeDoc)()) {
  for (auto _ : state) {
    OpenScreen s;
    s.Open<Screen>(makeDoc());
    state.PauseTiming();
    s.Close();
    state.ResumeTiming();
  }
}

void BM_OpenDefinition30Columns(benchmark::State& state) { Opening<editors::CZ_TblAttrView>(state, NarrowDoc); }
void BM_OpenDefinition300Columns(benchmark::State& state) { Opening<editors::CZ_TblAttrView>(state, DefinitionDoc); }
void BM_OpenTableList1000Tables(benchmark::State& state) { Opening<editors::CZ_TblListView>(state, ListDoc); }

// Runs what a key left for later, then has the grid paint; the paints
// since `before` are added to `paints`.
void RunToRepaint(OpenScreen& s, int before, double& paints) {
  wxWindow* w = s.page->Grid()->ControlWindow();
  while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
  w->Update();
  if (s.paints == before) OpenScreen::WaitForPaint(s.paints, before);
  paints += s.paints - before;
}

// Sends a key event to the grid window, runs what it left for later and
// has the paint it asks for done at once; the paints it caused are added
// to `paints`.
void PressKey(OpenScreen& s, wxEventType type, int code, double& paints) {
  wxWindow* w = s.page->Grid()->ControlWindow();
  const int before = s.paints;
  wxKeyEvent key(type);
  key.m_keyCode = code;
  if (type == wxEVT_CHAR) key.m_uniChar = static_cast<wxChar>(code);
  key.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(key);
  RunToRepaint(s, before, paints);
}

// An arrow key on the loaded screen's grid to the repaint it causes: the
// current cell goes down and up a column of 20 rows.
template <class Screen>
void ArrowKey(benchmark::State& state, std::shared_ptr<CZDspDocument> doc) {
  OpenScreen s;
  s.Open<Screen>(std::move(doc));
  s.page->Grid()->SelectCell(1, 2);
  OpenScreen::WaitForPaint(s.paints, -1);
  int n = 0;
  double paints = 0;
  for (auto _ : state) PressKey(s, wxEVT_KEY_DOWN, (n++ % 40) < 20 ? WXK_DOWN : WXK_UP, paints);
  state.counters["paints_per_key"] = paints / static_cast<double>(state.iterations());
  s.Close();
}

// A character typed on a cell of the definition screen (the physical
// name): it opens the cell's editor with the character, to the repaint;
// Escape closes it again outside the timing.
void TypedCharacter(benchmark::State& state, std::shared_ptr<CZDspDocument> doc) {
  OpenScreen s;
  s.Open<editors::CZ_TblAttrView>(std::move(doc));
  int n = 0;
  double paints = 0, unused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.page->Grid()->SelectCell(1 + n++ % 20, 2);
    s.page->Grid()->ControlWindow()->Update();
    state.ResumeTiming();
    PressKey(s, wxEVT_CHAR, 'A', paints);
    state.PauseTiming();
    PressKey(s, wxEVT_KEY_DOWN, WXK_ESCAPE, unused);
    state.ResumeTiming();
  }
  state.counters["paints_per_key"] = paints / static_cast<double>(state.iterations());
  s.Close();
}

// A remark typed and committed with Enter on the definition screen: the
// stored edit refills the screen's rows, to the repaint.
void CommittedEdit(benchmark::State& state, std::shared_ptr<CZDspDocument> doc) {
  OpenScreen s;
  s.Open<editors::CZ_TblAttrView>(std::move(doc));
  const int remarks = s.page->Grid()->GetCols() - 1;
  int n = 0;
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.page->Grid()->SelectCell(1 + n % 20, remarks);
    s.page->Grid()->ControlWindow()->Update();
    PressKey(s, wxEVT_CHAR, 'a' + n++ % 26, paints);
    state.ResumeTiming();
    PressKey(s, wxEVT_KEY_DOWN, WXK_RETURN, paints);
  }
  state.counters["paints_per_key"] = paints / static_cast<double>(2 * state.iterations());
  s.Close();
}

// A character typed on a cell of the 300-column definition screen opens
// its editor, and the program then runs on for 300 ms as it does while the
// user reads: the toolkit lays the frame out again, the editor's caret
// blinks and its focus animation plays, each asking the grid under it to
// paint. The figure is the process's CPU time, the work the key caused
// with the paints that follow it, not the wait. Escape closes the editor
// outside the timing.
void KeyOpeningAnEditor(benchmark::State& state, int col, int key) {
  OpenScreen s;
  s.Open<editors::CZ_TblAttrView>(DefinitionDoc());
  int n = 0;
  double paints = 0, unused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.page->Grid()->SelectCell(1 + n++ % 20, col);
    s.page->Grid()->ControlWindow()->Update();
    state.ResumeTiming();
    const int before = s.paints;
    PressKey(s, wxEVT_CHAR, key, unused);
    const wxLongLong end = wxGetLocalTimeMillis() + 300;
    while (wxGetLocalTimeMillis() < end) {
      wxYield();
      wxMilliSleep(2);
    }
    paints += s.paints - before;
    state.PauseTiming();
    PressKey(s, wxEVT_KEY_DOWN, WXK_ESCAPE, unused);
    state.ResumeTiming();
  }
  state.counters["paint_events_per_key"] = paints / static_cast<double>(state.iterations());
  s.Close();
}

void BM_KeyOpeningTheNameEditor300Columns(benchmark::State& state) { KeyOpeningAnEditor(state, 2, 'A'); }
void BM_KeyOpeningTheTypeList300Columns(benchmark::State& state) { KeyOpeningAnEditor(state, 4, 'V'); }

void BM_ArrowKeyOnDefinition30Columns(benchmark::State& state) { ArrowKey<editors::CZ_TblAttrView>(state, NarrowDoc()); }
void BM_ArrowKeyOnDefinition300Columns(benchmark::State& state) { ArrowKey<editors::CZ_TblAttrView>(state, DefinitionDoc()); }
void BM_ArrowKeyOnTableList1000Tables(benchmark::State& state) { ArrowKey<editors::CZ_TblListView>(state, ListDoc()); }
void BM_TypedKeyOnDefinition30Columns(benchmark::State& state) { TypedCharacter(state, NarrowDoc()); }
void BM_TypedKeyOnDefinition300Columns(benchmark::State& state) { TypedCharacter(state, DefinitionDoc()); }
void BM_CommitOnDefinition300Columns(benchmark::State& state) { CommittedEdit(state, DefinitionDoc()); }

// A remarks edit committed on the table list: stored, hint 8, the whole
// list refilled.
void BM_TableListEditWithRefill(benchmark::State& state) {
  OpenScreen s;
  s.Open<editors::CZ_TblListView>(ListDoc());
  auto* screen = static_cast<editors::CZ_TblListView*>(s.page->Screen());
  int n = 0;
  for (auto _ : state) {
    const int row = 1 + n % 20;
    const int before = s.paints;
    s.page->Grid()->SetCellText(row, 3, cp932::Format("備考%d", n++));
    screen->OnGridAfterEdit(row, 3);
    OpenScreen::WaitForPaint(s.paints, before);
  }
  s.Close();
}

// Takes a run's own table (and its node) out of the project again.
void RemoveDefinition(Project& project, CZVRKTable* table) {
  CZVRKNode* node = table->GetNode();
  project.tables.RemoveTable(table);
  project.nodes.RemoveNode(node);
}

// Selects the block of cells as a drag over them would.
void SelectBlock(editors::CLattix4ctrl1& grid, int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
  constexpr com::DISPID kSelectCells = 145;
  com::InvokeMethod(grid.Dispatch(), kSelectCells,
                    {com::Variant::Long(r1), com::Variant::Long(c1), com::Variant::Long(r2), com::Variant::Long(c2),
                     com::Variant::Long(1)});
}

// One multi-cell edit per run over n rows of a definition of the run's
// own (of `columns` columns), from the first row's 物理名 (the new-row line
// of a table without columns), timed from the key to the repaint after it
// (what the key left for later included). Outside the timing,
// `ready(run, table, screen)` puts the clipboard and selection in place,
// `reached(run, table)` tells whether the edit got to the last row, and
// the table is removed again. The paints per edit are counted as well.
template <class Ready, class Edit, class Reached>
void MultiCellEditOnDefinition(benchmark::State& state, const char* tables, const char* paintsCounter, int columns,
                               int cellsPerRow, Ready ready, Edit edit, Reached reached) {
  const int n = static_cast<int>(state.range(0));
  Project& project = TheProject();
  static int run = 0;
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++run;
    CZVRKTable* table = project.AddDefinition(project.root, cp932::Format("%s_%d", tables, run), columns);
    OpenScreen s;
    s.Open<editors::CZ_TblAttrView>(DefinitionDoc(table));
    s.page->Grid()->SelectCell(1, 2);
    ready(run, table, s);
    s.page->Grid()->ControlWindow()->Update();
    const int before = s.paints;
    state.ResumeTiming();
    edit(s, before, paints);
    state.PauseTiming();
    if (!reached(run, table)) state.SkipWithError("the edit did not reach the last row");
    s.Close();
    RemoveDefinition(project, table);
    state.ResumeTiming();
  }
  state.counters[paintsCounter] = paints / static_cast<double>(state.iterations());
  state.counters["cells"] = static_cast<double>(cellsPerRow) * n;
}

// A block of n rows of three columns (物理名, 名称, 型), copied from a
// spreadsheet, pasted from the first physical-name cell through the
// screen's paste command: the system clipboard, the grid's Ctrl+V, the
// write-back of every cell. Each run pastes names no column has yet.
void BM_PasteIntoDefinition(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MultiCellEditOnDefinition(
      state, "PASTE", "paints_per_paste", n, 3,
      [n](int run, CZVRKTable*, OpenScreen&) {
        std::string text;
        for (int i = 0; i < n; ++i)
          text += cp932::Format("P%d_%04d\t貼付項目%d_%04d\t%s\r\n", run, i, run, i, i % 3 ? "VARCHAR2" : "NUMBER");
        benchcontrol::SetClipboard(text);
      },
      [](OpenScreen& s, int before, double& paints) {
        s.page->SendClipboardKey(true);
        RunToRepaint(s, before, paints);
      },
      [n](int run, CZVRKTable* table) {
        return table->GetAttrAt(n - 1)->GetPhysicalName() == cp932::Format("P%d_%04d", run, n - 1);
      });
}

// A column list of n lines (物理名, 名称, 型, サイズ), copied from a
// spreadsheet, pasted at the new-row line of a new table through the
// screen's paste command: the rows added past the last one, a column made
// for every line, one refill. With a second argument of 1 every line has a
// fifth field, "○" in the Not Null column, which the check column refuses:
// every line is then listed in the paste's error lists and the message.
void BM_PasteIntoNewDefinition(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool refused = state.range(1) != 0;
  MultiCellEditOnDefinition(
      state, "NEWPASTE", "paints_per_paste", 0, refused ? 5 : 4,
      [n, refused](int run, CZVRKTable*, OpenScreen&) {
        std::string text;
        for (int i = 0; i < n; ++i)
          text += cp932::Format("N%d_%05d\t新項目%d_%05d\t%s\t%d%s\r\n", run, i, run, i, i % 3 ? "VARCHAR2" : "NUMBER",
                                10 + i % 30, refused ? "\t○" : "");
        benchcontrol::SetClipboard(text);
      },
      [](OpenScreen& s, int before, double& paints) {
        s.page->SendClipboardKey(true);
        RunToRepaint(s, before, paints);
      },
      [n](int run, CZVRKTable* table) {
        return table->GetAttrSize() == n &&
               table->GetAttrAt(n - 1)->GetPhysicalName() == cp932::Format("N%d_%05d", run, n - 1);
      });
}

// The Delete key over the same block: every cell emptied in the grid and
// in the column records.
void BM_DeleteOverDefinition(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MultiCellEditOnDefinition(
      state, "DELETE", "paints_per_key", n, 3,
      [n](int, CZVRKTable*, OpenScreen& s) { SelectBlock(*s.page->Grid(), 1, 2, n, 4); },
      [](OpenScreen& s, int, double& paints) { PressKey(s, wxEVT_KEY_DOWN, WXK_DELETE, paints); },
      [n](int, CZVRKTable* table) {
        return table->GetAttrAt(n - 1)->GetPhysicalName().empty() && table->GetAttrAt(n - 1)->GetLogicalName().empty();
      });
}

// The Delete key over the remarks of the first n tables of the 1,000-table
// list: every remark emptied, to the repaint after it. The remarks are put
// back outside the timing.
void BM_DeleteOverTableList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CZVRKTableList& tables = TheProject().tables;
  OpenScreen s;
  s.Open<editors::CZ_TblListView>(ListDoc());
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) tables.GetAt(i)->SetRemarks(cp932::Format("備考%04d", i));
    s.doc->UpdateAllViews(0);
    s.page->Grid()->SelectCell(1, 3);
    SelectBlock(*s.page->Grid(), 1, 3, n, 3);
    s.page->Grid()->ControlWindow()->Update();
    state.ResumeTiming();
    PressKey(s, wxEVT_KEY_DOWN, WXK_DELETE, paints);
    state.PauseTiming();
    if (!tables.GetAt(n - 1)->GetRemarks().empty()) state.SkipWithError("the Delete key did not reach the last row");
    state.ResumeTiming();
  }
  state.counters["paints_per_key"] = paints / static_cast<double>(state.iterations());
  state.counters["cells"] = n;
  s.Close();
}

// Medians of a few repetitions: the machine is shared.
BENCHMARK(BM_OpenDefinition30Columns)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_OpenDefinition300Columns)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_OpenTableList1000Tables)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_ArrowKeyOnDefinition30Columns)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_ArrowKeyOnDefinition300Columns)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_ArrowKeyOnTableList1000Tables)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_TypedKeyOnDefinition30Columns)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_TypedKeyOnDefinition300Columns)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_KeyOpeningTheNameEditor300Columns)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_KeyOpeningTheTypeList300Columns)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_CommitOnDefinition300Columns)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_PasteIntoDefinition)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
// Column lists of 1,000, 4,000 and 16,000 lines, without and with a refused
// cell on every line: each fourfold size should cost about four times the
// time; and 10,000 lines, the size of a large paste.
BENCHMARK(BM_PasteIntoNewDefinition)
    ->ArgsProduct({{1000, 4000, 10000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_DeleteOverDefinition)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_DeleteOverTableList)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_TableListEditWithRefill)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  if (!benchcontrol::Start(argc, argv)) return 1;
  TheProject();
  return benchcontrol::RunAndEnd(argc, argv, [] {
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->Destroy();
  });
}
