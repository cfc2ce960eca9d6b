// The code screens in the real main window (project tree, session, shell
// services, the grid control by class id). On the code-table list: a name
// typed into the trailing row and Tab, which makes the new code table with
// its tree node and shows its row, timed from the Tab to the grid's
// repaint (asked for at once, as the table screens' keys are timed); the
// name itself is typed outside the timing. The project holds 1,000 table
// definitions, as the other screens' benchmarks, and 30 code tables, its
// folders expanded (as new nodes are), so the tree is the size of a large
// project's. Blocks of 100, 300 and 600 rows of two columns pasted into a
// code table, into the code-table list and into the data tables of a set,
// each to the repaint after it, on a project of 1,000 tables, 600 code
// tables, the first with 600 entries, and a set of 600 data tables. Needs a
// display (Xvfb) and the built library (LATTIX4_LIBRARY is compiled in):
//
//   bench_code_screens [--benchmark_...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/time.h>

#include "app/app_context.h"
#include "app/project_document.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_tree_ctrl.h"
#include "bench/control_library.h"
#include "editors/ui/grid_screen_page.h"
#include "editors/ui/screen_registration.h"
#include "model/code_tables.h"
#include "model/er_drawing_settings.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/app/ui/sample_project.h"

namespace {

constexpr int kTables = 1000;
constexpr int kCodeTables = 30;
// The longest block pasted at a new-row line.
constexpr int kLongestPaste = 16000;

// A new folder named `prefix` and a few random letters; empty when none
// could be made.
std::string NewTempFolder(std::string prefix) {
  prefix += "-XXXXXX";
  const char* made = ::mkdtemp(prefix.data());
  return made ? made : std::string();
}

// Writes the project into `parent`/Codes with `tables` tables (T_000 on),
// `codeTables` code tables, the first holding `entries` entries, and, when
// `dataTables` is not 0, a data set of that many data tables, the first
// bound to each table in turn; its project file, empty when it could not
// be written.
std::string WriteProject(const std::string& parent, int codeTables = kCodeTables, int entries = 0, int dataTables = 0,
                         int tables = kTables) {
  ScratchProject project(parent, "Codes", "コード管理", "初版");
  CQuillmarkDoc* doc = project.doc.get();
  if (!doc) return {};
  // The branches are numbered once, when everything is in.
  doc->HoldBranchNumbering(true);
  for (int t = 0; t < tables; ++t) {
    CZVRKTable* table = doc->GetTableList()->FindByNode(doc->NewTableNode());
    table->SetPhysicalName(cp932::Format("T_%03d", t));
    table->SetLogicalName(cp932::Format("表%03d", t));
    CZTableAttr* a = table->AddAttr(1);
    a->SetPhysicalName("ID");
    a->SetLogicalName("番号");
  }
  for (int c = 0; c < codeTables; ++c) {
    CZVRKNode* node = doc->NewCodeTableNode();
    CZCode_Arry* arry = doc->GetCodeList()->FindByNodeId(node->GetId());
    arry->SetCellText(1, cp932::Format("区分%02d", c));
    arry->SetCellText(2, cp932::Format("概要%02d", c));
    arry->SetNumber(c + 1);
    for (int e = 0; c == 0 && e < entries; ++e) {
      CZCodeItem* item = arry->AddItem();
      item->SetNumber(e + 1);
      item->SetCode(cp932::Format("%03d", e));
      item->SetDetail(cp932::Format("内容%03d", e));
    }
  }
  if (dataTables > 0) {
    CZVRKNode* listNode = doc->NewDataSetNode();
    CZDataTableList* set = doc->GetDataList()->AddSet();
    set->SetNumber(1);
    set->SetNode(listNode);
    CZVRKNode* folder = doc->GetNodeArray()->FindById(listNode->GetParentId());
    for (int d = 0; d < dataTables; ++d) {
      CZDataTable* data = set->AddTable();
      data->SetNumber(d + 1);
      data->SetNode(doc->NewDataTableNode(folder));
      data->SetRowsLoaded(1);
      data->BindTableByName(cp932::Format("T_%03d", d % kTables), *doc->GetTableList());
      data->SetRemarks(cp932::Format("備考%03d", d));
    }
  }
  doc->HoldBranchNumbering(false);
  return project.Save();
}

// The projects of BM_PasteAtNewRowLine, by their number of tables: each
// written once (16,001 tables take a while) into a folder of its own, and
// copied for every run, which may change its copy as it likes.
std::map<int, std::pair<std::string, std::string>>& WrittenProjects() {
  static std::map<int, std::pair<std::string, std::string>> written;  // folder, project file
  return written;
}

// A copy of the project of `tables` tables (WriteProject(_, 1, 0, 1,
// tables)) in `into`; its project file, empty when it could not be had.
std::string CopyOfProject(int tables, const std::string& into) {
  auto& [folder, path] = WrittenProjects()[tables];
  if (path.empty()) {
    folder = NewTempFolder("/tmp/orv-bench-written");
    if (folder.empty()) return {};
    path = WriteProject(folder, 1, 0, 1, tables);
    if (path.empty()) return {};
  }
  std::error_code error;
  std::filesystem::copy(folder, into, std::filesystem::copy_options::recursive, error);
  if (error) return {};
  return into + path.substr(folder.size());
}

void DeleteWrittenProjects() {
  for (auto& [tables, written] : WrittenProjects()) files::DeleteTree(written.first);
  WrittenProjects().clear();
}

// The main window over the open project, as the program builds it.
struct Shell {
  ScriptedPrompts prompts;
  CZAppContext context;
  CZVRKProp prop;
  CMainFrame* frame = nullptr;
  std::unique_ptr<CZProjectSession> session;
  std::unique_ptr<CZAppShellServices> services;
  editors::GridScreenPage* page = nullptr;
  int paints = 0;

  bool Open(const std::string& path) {
    editors::RegisterScreenPages();
    frame = new CMainFrame(nullptr, nullptr);
    frame->SetSize(0, 0, 1200, 820);
    session = std::make_unique<CZProjectSession>(context, frame);
    session->SetProjectTree(frame->GetTree());
    frame->SetHolder(&context.GetSysInput());
    services = std::make_unique<CZAppShellServices>(context, *session, *frame, prop, "/tmp");
    frame->SetShellServices(services.get());
    if (!session->OpenProject(path)) return false;
    frame->SetProject(session.get());
    frame->Show();
    return Show(session->GetNodeArray()->FindByKind(NODE_CODE_LIST));
  }
  // Opens the node's screen (or brings it to the front); its grid's paints
  // are counted from then on.
  bool Show(CZVRKNode* node) {
    if (!node || frame->OpenNodeScreen(node) != 1) return false;
    page = dynamic_cast<editors::GridScreenPage*>(frame->GetNotebook()->GetCurrentPage());
    if (!page || !page->Grid()->HasControl()) return false;
    page->Grid()->ControlWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    WaitForPaint(-1);
    return true;
  }
  // Runs what the key left for later, then has the grid paint; the paints
  // are added to `paintsCaused`.
  void ToRepaint(int before, double& paintsCaused) {
    while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
    page->Grid()->ControlWindow()->Update();
    if (paints == before) WaitForPaint(before);
    paintsCaused += paints - before;
  }
  // Runs the toolkit's events until the grid has painted again (at most a
  // second).
  void WaitForPaint(int before) {
    const wxLongLong end = wxGetLocalTimeMillis() + 1000;
    while (paints == before && wxGetLocalTimeMillis() < end) wxYield();
  }
  void Key(wxEventType type, int code) {
    wxWindow* w = page->Grid()->ControlWindow();
    wxKeyEvent key(type);
    key.m_keyCode = code;
    if (type == wxEVT_CHAR) key.m_uniChar = static_cast<wxChar>(code);
    key.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(key);
  }
  void Close() {
    session->CloseProject();
    session->SetProjectTree(nullptr);
    frame->SetShellServices(nullptr);
    frame->SetProject(nullptr);
    frame->Destroy();
    wxYield();
  }
};

// The project of the paste and Delete benchmarks, written once and opened
// in the main window once; closed when the benchmarks end.
struct PasteProject {
  std::string folder;
  std::string path = folder.empty() ? std::string() : WriteProject(folder, 600, 600, 600);
  std::unique_ptr<Shell> window = std::make_unique<Shell>();  // after the writing: its prompts answer the shell's questions
  Shell& shell;
  bool open = false;
  PasteProject() : folder(NewTempFolder("/tmp/orv-bench-code-pastes")), shell(*window) {
    open = !path.empty() && shell.Open(path);
  }
  void End() {
    // Another window's prompts may have come and gone meanwhile.
    ScriptedPrompts quiet;
    if (open) shell.Close();
    files::DeleteTree(folder);
  }
  CZCode_List& Codes() { return *shell.session->GetCodeList(); }
};

PasteProject* pasteProject = nullptr;
PasteProject& Pastes() {
  if (!pasteProject) pasteProject = new PasteProject;
  return *pasteProject;
}
// Closes the paste project's window, if it was opened.
void EndPastes() {
  if (!pasteProject) return;
  pasteProject->End();
  delete pasteProject;
  pasteProject = nullptr;
}

// A code name typed into the trailing row's name cell (outside the timing),
// then Tab: the code table and its node are made, the name stored, and the
// screen shows the new row; timed to the repaint.
void BM_TabMakingANewCodeRow(benchmark::State& state) {
  // The paste benchmarks' window is not left beside this one.
  EndPastes();
  const std::string folder = NewTempFolder("/tmp/orv-bench-codes");
  const std::string path = folder.empty() ? std::string() : WriteProject(folder);
  Shell shell;  // after the writing: its prompts answer the shell's questions
  if (path.empty() || !shell.Open(path)) {
    state.SkipWithError("the project or its code-table list could not be opened");
    files::DeleteTree(folder);
    return;
  }
  editors::CLattix4ctrl1& grid = *shell.page->Grid();
  int n = 0;
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid.SelectCell(grid.GetRows() - 1, 1);
    grid.ControlWindow()->Update();
    for (char ch : cp932::Format("N%03d", n++)) shell.Key(wxEVT_CHAR, ch);
    wxYield();
    grid.ControlWindow()->Update();
    const int before = shell.paints;
    state.ResumeTiming();
    shell.Key(wxEVT_KEY_DOWN, WXK_TAB);
    grid.ControlWindow()->Update();
    if (shell.paints == before) shell.WaitForPaint(before);
    state.PauseTiming();
    paints += shell.paints - before;
    // The name cell of the new row is left.
    shell.Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    wxYield();
    state.ResumeTiming();
  }
  state.counters["paints_per_key"] = paints / static_cast<double>(state.iterations());
  state.counters["code_tables"] = shell.session->GetCodeList()->GetSize();
  shell.Close();
  files::DeleteTree(folder);
}

// A block of n rows of two columns, copied from a spreadsheet, pasted with
// the screen's paste command from the first data row's second column of
// the node's screen: the system clipboard, the grid's Ctrl+V, the
// write-back of every cell, to the repaint after it (what the paste left
// for later included). `block(run, i)` gives row i of the run's block;
// `reached(run, n)` whether the model holds the block's last row.
void PasteIntoCodeScreen(benchmark::State& state, CZVRKNode* (*node)(PasteProject&),
                         std::string (*block)(int, int), bool (*reached)(PasteProject&, int, int)) {
  const int n = static_cast<int>(state.range(0));
  PasteProject& project = Pastes();
  if (!project.open || !project.shell.Show(node(project))) {
    state.SkipWithError("the project or its screen could not be opened");
    return;
  }
  Shell& shell = project.shell;
  static int run = 0;
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++run;
    std::string text;
    for (int i = 0; i < n; ++i) text += block(run, i);
    benchcontrol::SetClipboard(text);
    shell.page->Grid()->SelectCell(1, 1);
    shell.page->Grid()->ControlWindow()->Update();
    const int before = shell.paints;
    state.ResumeTiming();
    shell.page->SendClipboardKey(true);
    shell.ToRepaint(before, paints);
    state.PauseTiming();
    if (!reached(project, run, n)) state.SkipWithError("the paste did not reach the last row");
    state.ResumeTiming();
  }
  state.counters["paints_per_paste"] = paints / static_cast<double>(state.iterations());
  state.counters["cells"] = 2.0 * n;
}

CZVRKNode* FirstCodeTable(PasteProject& p) { return p.Codes().GetAt(0)->GetNode(); }
CZVRKNode* CodeList(PasteProject& p) { return p.shell.session->GetNodeArray()->FindByKind(NODE_CODE_LIST); }

// Codes and details over the first n entries of the 600-entry code table.
void BM_PasteIntoCodeTable(benchmark::State& state) {
  PasteIntoCodeScreen(
      state, FirstCodeTable, [](int run, int i) { return cp932::Format("C%d_%03d\t内容%d_%03d\r\n", run, i, run, i); },
      [](PasteProject& p, int run, int n) {
        return p.Codes().GetAt(0)->GetAt(n - 1)->GetCode() == cp932::Format("C%d_%03d", run, n - 1);
      });
}

// Names and summaries over the first n of the 600 code tables.
void BM_PasteIntoCodeList(benchmark::State& state) {
  PasteIntoCodeScreen(
      state, CodeList, [](int run, int i) { return cp932::Format("名%d_%03d\t概要%d_%03d\r\n", run, i, run, i); },
      [](PasteProject& p, int run, int n) {
        return p.Codes().GetAt(n - 1)->GetCellText(1) == cp932::Format("名%d_%03d", run, n - 1);
      });
}

CZVRKNode* DataTables(PasteProject& p) { return p.shell.session->GetNodeArray()->FindByKind(NODE_DATA_TBL_LIST); }

// Table names and remarks over the first n of the set's 600 data tables,
// each row's table the one it has (nothing to ask).
void BM_PasteIntoDataTables(benchmark::State& state) {
  PasteIntoCodeScreen(
      state, DataTables,
      [](int run, int i) { return cp932::Format("T_%03d\t備考%d_%03d\r\n", i % kTables, run, i); },
      [](PasteProject& p, int run, int n) {
        CZDataTableList* set = p.shell.session->GetDataList()->GetAt(0);
        return set->GetAt(n - 1)->GetRemarks() == cp932::Format("備考%d_%03d", run, n - 1);
      });
}

// The screens with a new-row line, for the paste at it.
enum NewRowScreen { kTableList, kCodeList, kCodeTable, kDataSets, kDataTables, kRecords, kNewRowScreens };
const char* const kNewRowScreenNames[kNewRowScreens] = {"table list", "code list",   "code table",
                                                        "data sets",  "data tables", "records"};

// The node of the screen in a project written by WriteProject(_, 1, 0, 1):
// its one code table, its one data set with one data table (bound to
// T_000).
CZVRKNode* NewRowScreenNode(Shell& shell, int screen) {
  CZVRKNodeArray& nodes = *shell.session->GetNodeArray();
  switch (screen) {
    case kTableList: return nodes.FindByKind(NODE_TBL_LIST);
    case kCodeList: return nodes.FindByKind(NODE_CODE_LIST);
    case kCodeTable: return shell.session->GetCodeList()->GetAt(0)->GetNode();
    case kDataSets: return nodes.FindByKind(NODE_DATA_LIST);
    case kDataTables: return nodes.FindByKind(NODE_DATA_TBL_LIST);
    default: return shell.session->GetDataList()->GetAt(0)->GetAt(0)->GetNode();
  }
}

// Line i of a block pasted at the screen's new-row line: what a
// spreadsheet holds for it (the data tables name the project's tables
// after T_000, each once).
std::string NewRowLine(int screen, int i) {
  switch (screen) {
    case kTableList: return cp932::Format("P_%05d\t表%05d\t備考%05d\r\n", i, i, i);
    case kCodeList: return cp932::Format("区分%05d\t概要%05d\r\n", i, i);
    case kCodeTable: return cp932::Format("C%05d\t内容%05d\r\n", i, i);
    case kDataSets: return cp932::Format("SET%05d\t備考%05d\r\n", i, i);
    case kDataTables: return cp932::Format("T_%03d\t備考%05d\r\n", i + 1, i);
    default: return cp932::Format("%d\r\n", i);
  }
}

// How many objects the screen's list holds.
int NewRowScreenCount(Shell& shell, int screen) {
  switch (screen) {
    case kTableList: return shell.session->GetTableList()->GetSize();
    case kCodeList: return shell.session->GetCodeList()->GetSize();
    case kCodeTable: return shell.session->GetCodeList()->GetAt(0)->GetSize();
    case kDataSets: return shell.session->GetDataList()->GetSize();
    case kDataTables: return shell.session->GetDataList()->GetAt(0)->GetSize();
    default: return shell.session->GetDataList()->GetAt(0)->GetAt(0)->GetRowSize();
  }
}

// A block of n lines pasted at the new-row line of one of the screens
// with one (its first editable column), in the main window over a project
// of 1,000 tables (16,001 for the data tables), to the repaint
// after it (what the paste left for later
// included): every line makes its object (a table, a code table, a code,
// a data set, a data table, a record) with its tree node where it has
// one. Each run has a copy of the project of its own, opened outside the
// timing; a paste's cost should grow with its lines alone.
void BM_PasteAtNewRowLine(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  state.SetLabel(kNewRowScreenNames[screen]);
  EndPastes();
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string folder = NewTempFolder("/tmp/orv-bench-new-rows");
    // The data tables name n tables after T_000: every size has as many.
    const std::string path =
        folder.empty() ? std::string() : CopyOfProject(screen == kDataTables ? kLongestPaste + 1 : kTables, folder);
    auto shell = std::make_unique<Shell>();
    if (path.empty() || !shell->Open(path) || !shell->Show(NewRowScreenNode(*shell, screen))) {
      state.SkipWithError("the project or its screen could not be opened");
      files::DeleteTree(folder);
      return;
    }
    const int before = NewRowScreenCount(*shell, screen);
    std::string text;
    for (int i = 0; i < n; ++i) text += NewRowLine(screen, i);
    benchcontrol::SetClipboard(text);
    editors::CLattix4ctrl1& grid = *shell->page->Grid();
    grid.SelectCell(grid.GetRows() - 1, 1);
    grid.ControlWindow()->Update();
    const int painted = shell->paints;
    state.ResumeTiming();
    shell->page->SendClipboardKey(true);
    shell->ToRepaint(painted, paints);
    state.PauseTiming();
    if (NewRowScreenCount(*shell, screen) != before + n) state.SkipWithError("the paste did not make every line");
    shell->prompts.Clear();
    shell->Close();
    files::DeleteTree(folder);
    state.ResumeTiming();
  }
  state.counters["paints_per_paste"] = paints / static_cast<double>(state.iterations());
}

// Medians of a few repetitions: the machine is shared.
BENCHMARK(BM_PasteAtNewRowLine)
    ->ArgsProduct({{kTableList, kCodeList, kCodeTable, kDataSets, kDataTables, kRecords}, {1000, 4000, kLongestPaste}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PasteIntoCodeTable)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_PasteIntoCodeList)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_PasteIntoDataTables)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_TabMakingANewCodeRow)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  if (!benchcontrol::Start(argc, argv)) return 1;
  return benchcontrol::RunAndEnd(argc, argv, [] {
    EndPastes();
    DeleteWrittenProjects();
  });
}
