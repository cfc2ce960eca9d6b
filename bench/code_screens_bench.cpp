// The code-table list in the real main window (project tree, session,
// shell services, the grid control by class id): a name typed into the
// trailing row and Tab, which makes the new code table with its tree node
// and shows its row, timed from the Tab to the grid's repaint (asked for
// at once, as the table screens' keys are timed); the name itself is typed
// outside the timing. The project holds 1,000 table definitions, as the
// other screens' benchmarks, and 30 code tables, its folders expanded (as
// new nodes are), so the tree is the size of a large project's. Needs a
// display (Xvfb) and the built library (LATTIX4_LIBRARY is compiled in):
//
//   bench_code_screens [--benchmark_...]
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/app/ui/sample_project.h"

namespace {

constexpr int kTables = 1000;
constexpr int kCodeTables = 30;

// Writes the project into `parent`/Codes; its project file, empty when it
// could not be written.
std::string WriteProject(const std::string& parent) {
  ScratchProject project(parent, "Codes", "コード管理", "初版");
  CQuillmarkDoc* doc = project.doc.get();
  if (!doc) return {};
  for (int t = 0; t < kTables; ++t) {
    CZVRKTable* table = doc->GetTableList()->FindByNode(doc->NewTableNode());
    table->SetPhysicalName(cp932::Format("T_%03d", t));
    table->SetLogicalName(cp932::Format("表%03d", t));
    CZTableAttr* a = table->AddAttr(1);
    a->SetPhysicalName("ID");
    a->SetLogicalName("番号");
  }
  for (int c = 0; c < kCodeTables; ++c) {
    CZVRKNode* node = doc->NewCodeTableNode();
    CZCode_Arry* arry = doc->GetCodeList()->FindByNodeId(node->GetId());
    arry->SetCellText(1, cp932::Format("区分%02d", c));
    arry->SetNumber(c + 1);
  }
  return project.Save();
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
    CZVRKNode* list = session->GetNodeArray()->FindByKind(NODE_CODE_LIST);
    if (!list || frame->OpenNodeScreen(list) != 1) return false;
    page = dynamic_cast<editors::GridScreenPage*>(frame->GetNotebook()->GetCurrentPage());
    if (!page || !page->Grid()->HasControl()) return false;
    page->Grid()->ControlWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    WaitForPaint(-1);
    return true;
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

// A code name typed into the trailing row's name cell (outside the timing),
// then Tab: the code table and its node are made, the name stored, and the
// screen shows the new row; timed to the repaint.
void BM_TabMakingANewCodeRow(benchmark::State& state) {
  char tmpl[] = "/tmp/orv-bench-codes-XXXXXX";
  const std::string folder = ::mkdtemp(tmpl);
  const std::string path = WriteProject(folder);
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

// Medians of a few repetitions: the machine is shared.
BENCHMARK(BM_TabMakingANewCodeRow)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  if (!benchcontrol::Start(argc, argv)) return 1;
  return benchcontrol::RunAndEnd(argc, argv);
}
