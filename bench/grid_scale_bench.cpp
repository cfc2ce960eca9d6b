// This grid beside wxWidgets' own wxGrid, in one process and the same view:
// 20 columns of 80 px, rows of 21 px, "Sans" 10 pt, a 1200 x 800 window
// with a header row and row numbers down the left. Needs a display (Xvfb):
//
//   FONTCONFIG_FILE=resources/fonts.conf xvfb-run -a -s "-screen 0 1280x1024x24" \
//     build/release/bench/bench_grid_scale [runs]
//
// For 100 and 100,000 rows it times, as medians of `runs` (default 5):
//   - the fill: this grid by SetCellText (row numbers included), the same
//     fill followed by one full relayout, the same fill through the
//     control's wrapper CLattix4ctrl1, wxGrid by CreateGrid + SetCellValue
//     inside a batch, and wxGrid over a virtual table of std::string;
//   - a full repaint, a page down and a jump to the last row, each until
//     the window has painted;
// and reads the heap growth of each fill in a process of its own
// (mallinfo2 before and after), then prints the ratios to wxGrid.
#include <limits.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "bench/grid_control_registration.h"
#include "editors/grid_wrapper.h"
#include "grid/lattix.h"
#include "grid/wx/wx_grid_window.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"
#include "tests/grid/sample_cell_texts.h"

namespace {

constexpr int kCols = 20;
constexpr int kColPixels = 80, kRowPixels = 21;
const wxSize kView(1200, 800);

using gridtest::SampleCellText;

wxFrame* Frame() {
  static wxFrame* frame = [] {
    auto* f = new wxFrame(nullptr, wxID_ANY, "grid scale", wxPoint(0, 0), kView + wxSize(40, 40));
    f->Show();
    wxYield();
    return f;
  }();
  return frame;
}

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Lets the window paint what is pending, synchronously.
void Paint(wxWindow* w) {
  w->Update();
  wxYield();
}

// ---------------------------------------------------------------- grids

// One grid under test: made and filled, then driven.
class Subject {
 public:
  virtual ~Subject() = default;
  virtual void Fill(int rows) = 0;
  virtual wxWindow* Window() = 0;
  virtual void Repaint() {
    Window()->Refresh(false);
    Paint(Window());
  }
  virtual void Top() = 0;
  virtual void PageDown() = 0;
  virtual void JumpToLast() = 0;
};

grid::LogFont SansTen() {
  grid::LogFont f;
  f.faceName = "Sans";
  f.height = -13;  // 10 pt at 96 dpi
  return f;
}

class Engine : public Subject {
 public:
  explicit Engine(bool relayout) : relayout_(relayout) {}
  ~Engine() override {
    if (window_) window_->Destroy();
  }
  void Fill(int rows) override {
    g_.InitializeGrid();
    g_.SetDefaultFont(SansTen());
    g_.SetHeaderFont(SansTen());
    window_ = new gridwx::GridWindow(Frame(), g_, wxID_ANY, wxPoint(0, 0), kView);
    g_.PutDefaultColPixels(kColPixels);
    g_.PutDefaultRowPixels(kRowPixels);
    double t0 = Now();
    g_.SetCols(kCols + 1);
    g_.SetRows(rows + 1);
    g_.SetHeaderRows(1);
    g_.SetHeaderCols(1);
    double t1 = Now();
    for (int r = 1; r <= rows; ++r) {
      g_.SetCellText(r, 0, std::to_string(r));
      for (int c = 1; c <= kCols; ++c) g_.SetCellText(r, c, SampleCellText(r, c));
    }
    double t2 = Now();
    if (relayout_) g_.RecalcLayout(15);
    if (getenv("PHASES")) fprintf(stderr, "rows %.1f texts %.1f relayout %.1f\n", t1 - t0, t2 - t1, Now() - t2);
  }
  wxWindow* Window() override { return window_; }
  void Top() override {
    g_.SetTopRow(1);
    Paint(window_);
  }
  void PageDown() override {
    g_.OnVScroll(3, 0);
    Paint(window_);
  }
  void JumpToLast() override {
    g_.EnsureCellVisible(g_.rows - 1, 1);
    g_.Repaint();
    Paint(window_);
  }

 private:
  grid::CZLattix g_;
  gridwx::GridWindow* window_ = nullptr;
  bool relayout_;
};

class Wrapper : public Subject {
 public:
  ~Wrapper() override {
    if (w_) w_->Destroy();
  }
  void Fill(int rows) override {
    w_ = new editors::CLattix4ctrl1;
    std::string error;
    if (!w_->Create(Frame(), editors::CLattix4ctrl1::kScreenGridId, wxPoint(0, 0), kView, {}, &error)) {
      fprintf(stderr, "the control was not created: %s\n", error.c_str());
      exit(1);
    }
    w_->SetDefaultFontName("Sans");
    w_->SetDefaultFontSize(10);
    w_->SetDefaultColPixels(kColPixels);
    w_->SetCols(kCols + 1);
    w_->SetRows(rows + 1);
    w_->SetHeaderRows(1);
    w_->SetHeaderCols(1);
    for (int r = 1; r <= rows; ++r) {
      w_->SetCellText(r, 0, std::to_string(r));
      for (int c = 1; c <= kCols; ++c) w_->SetCellText(r, c, SampleCellText(r, c));
    }
  }
  wxWindow* Window() override { return w_->ControlWindow(); }
  void Top() override {}
  void PageDown() override {}
  void JumpToLast() override {}

 private:
  editors::CLattix4ctrl1* w_ = nullptr;
};

void StyleWxGrid(wxGrid* g) {
  g->SetDefaultCellFont(wxFont(wxFontInfo(10).FaceName("Sans")));
  g->SetLabelFont(wxFont(wxFontInfo(10).FaceName("Sans")));
  g->SetDefaultColSize(kColPixels, true);
  g->SetDefaultRowSize(kRowPixels, true);
  g->SetColLabelSize(kRowPixels);
}

class WxBatch : public Subject {
 public:
  ~WxBatch() override {
    if (g_) g_->Destroy();
  }
  void Fill(int rows) override {
    g_ = new wxGrid(Frame(), wxID_ANY, wxPoint(0, 0), kView);
    StyleWxGrid(g_);
    g_->BeginBatch();
    g_->CreateGrid(rows, kCols);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < kCols; ++c)
        g_->SetCellValue(r, c, wxString::FromUTF8(cp932::ToUtf8OrThrow(SampleCellText(r + 1, c + 1))));
    g_->EndBatch();
  }
  wxWindow* Window() override { return g_; }
  void Top() override {
    g_->Scroll(0, 0);
    Paint(g_);
  }
  void PageDown() override {
    int x, y;
    g_->GetViewStart(&x, &y);
    const int page = g_->GetGridWindow()->GetClientSize().y / g_->GetScrollLineY();
    g_->Scroll(x, y + page);
    Paint(g_);
  }
  void JumpToLast() override {
    g_->MakeCellVisible(g_->GetNumberRows() - 1, 0);
    Paint(g_);
  }

 protected:
  wxGrid* g_ = nullptr;
};

// The table a program keeps itself, shown through a virtual table.
class StringTable : public wxGridTableBase {
 public:
  StringTable(int rows, int cols) : rows_(rows), cols_(cols), cells_(size_t(rows) * cols) {}
  int GetNumberRows() override { return rows_; }
  int GetNumberCols() override { return cols_; }
  wxString GetValue(int row, int col) override {
    return wxString::FromUTF8(cells_[size_t(row) * cols_ + col]);
  }
  void SetValue(int row, int col, const wxString& v) override {
    cells_[size_t(row) * cols_ + col] = v.utf8_string();
  }
  std::string& At(int row, int col) { return cells_[size_t(row) * cols_ + col]; }

 private:
  int rows_, cols_;
  std::vector<std::string> cells_;
};

class WxVirtual : public WxBatch {
 public:
  void Fill(int rows) override {
    g_ = new wxGrid(Frame(), wxID_ANY, wxPoint(0, 0), kView);
    StyleWxGrid(g_);
    auto* t = new StringTable(rows, kCols);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < kCols; ++c) t->At(r, c) = cp932::ToUtf8OrThrow(SampleCellText(r + 1, c + 1));
    g_->SetTable(t, true);
  }
};

using Maker = std::function<std::unique_ptr<Subject>()>;
struct Kind {
  const char* name;
  Maker make;
  bool drives;  // repaint, page down and jump are timed
};
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"grid", [] { return std::make_unique<Engine>(false); }, true},
      {"grid+relayout", [] { return std::make_unique<Engine>(true); }, false},
      {"wrapper", [] { return std::make_unique<Wrapper>(); }, false},
      {"wxGrid batch", [] { return std::make_unique<WxBatch>(); }, true},
      {"wxGrid virtual", [] { return std::make_unique<WxVirtual>(); }, true},
  };
  return kinds;
}

// ---------------------------------------------------------------- runs

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
  double fill = 0, fillCpu = 0, repaint = 0, page = 0, jump = 0;
  double memory = 0;  // bytes
};

double CpuNow() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Samples {
  std::vector<double> fill, fillCpu, repaint, page, jump;
  Figures Medians() const {
    return Figures{Median(fill), Median(fillCpu), Median(repaint), Median(page), Median(jump), 0};
  }
};

// One run of one grid kind: the fill, then the drives on the filled grid.
void RunOnce(const Kind& kind, int rows, Samples& out) {
  auto s = kind.make();
  // Memory an earlier grid gave back goes to the system first: every fill
  // pays for the pages it touches, whichever grid ran before it.
  malloc_trim(0);
  double t0 = Now(), c0 = CpuNow();
  s->Fill(rows);
  out.fill.push_back(Now() - t0);
  out.fillCpu.push_back(CpuNow() - c0);
  if (!kind.drives) return;
  Paint(s->Window());
  const int drives = getenv("DRIVES") ? atoi(getenv("DRIVES")) : 3;
  for (int k = 0; k < drives; ++k) {  // three of each per grid, all counted
    t0 = Now();
    s->Repaint();
    out.repaint.push_back(Now() - t0);
    s->Top();
    t0 = Now();
    s->PageDown();
    out.page.push_back(Now() - t0);
    s->Top();
    t0 = Now();
    s->JumpToLast();
    out.jump.push_back(Now() - t0);
    s->Top();
  }
  if (const char* hold = getenv("HOLD")) {  // leaves the last rows shown, for a screenshot
    s->JumpToLast();
    for (double end = Now() + atof(hold) * 1000; Now() < end;) {
      wxYield();
      wxMilliSleep(20);
    }
  }
}

// The kinds take turns run by run, so that a busy spell of the machine
// falls on all of them alike.
std::vector<Figures> Time(const std::vector<Kind>& kinds, int rows, int runs) {
  std::vector<Samples> samples(kinds.size());
  for (int i = 0; i < runs; ++i)
    for (size_t k = 0; k < kinds.size(); ++k) RunOnce(kinds[k], rows, samples[k]);
  std::vector<Figures> out;
  for (const Samples& s : samples) out.push_back(s.Medians());
  return out;
}

// In a process of its own: the heap growth of one fill.
double MemoryChild(const Kind& kind, int rows) {
  Frame();
  malloc_trim(0);
  const size_t before = mallinfo2().uordblks;
  auto s = kind.make();
  s->Fill(rows);
  const size_t after = mallinfo2().uordblks;
  return static_cast<double>(after) - static_cast<double>(before);
}

double Memory(const char* self, size_t kindIndex, int rows) {
  std::string cmd = std::string(self) + " --memory " + std::to_string(kindIndex) + " " +
                    std::to_string(rows);
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  double bytes = -1;
  if (fscanf(p, "%lf", &bytes) != 1) bytes = -1;
  pclose(p);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool child = argc == 4 && std::string(argv[1]) == "--memory";
  // The children inherit the store's path.
  if (!child && !RegisterGridControlForBenchmark()) return 1;
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;  // the toolkit sees none of the benchmark's arguments
  if (!wxEntryStart(wxArgc, argv)) return 1;
  wxTheApp->CallOnInit();
  if (child) {
    printf("%.0f\n", MemoryChild(Kinds().at(std::stoul(argv[2])), std::stoi(argv[3])));
    fflush(stdout);
    _exit(0);  // the figure is out; tearing the toolkit down adds nothing
  }
  if (argc == 4 && std::string(argv[1]) == "--one") {  // one grid kind, for a profiler
    const Figures f = Time({Kinds().at(std::stoul(argv[2]))}, std::stoi(argv[3]), 1)[0];
    printf("fill %.2f (cpu %.2f) repaint %.2f page %.2f jump %.2f ms\n", f.fill, f.fillCpu, f.repaint,
           f.page, f.jump);
    return 0;
  }
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const auto& kinds = Kinds();
  for (int rows : {100, 100000}) {
    std::vector<Figures> f = Time(kinds, rows, runs);
    for (size_t k = 0; k < kinds.size(); ++k) f[k].memory = Memory(argv[0], k, rows);
    printf("\n%d rows x %d columns, medians of %d\n", rows, kCols, runs);
    printf("%-16s %12s %12s %12s %10s %10s %10s\n", "", "fill ms", "fill cpu ms", "heap MB",
           "repaint ms", "page ms", "jump ms");
    for (size_t k = 0; k < kinds.size(); ++k) {
      printf("%-16s %12.2f %12.2f %12.2f", kinds[k].name, f[k].fill, f[k].fillCpu, f[k].memory / 1e6);
      if (kinds[k].drives)
        printf(" %10.2f %10.2f %10.2f\n", f[k].repaint, f[k].page, f[k].jump);
      else
        printf("\n");
    }
    const Figures& ours = f[0];
    const Figures& wx = f[3];
    printf("ratios to wxGrid batch: fill %.2f (cpu %.2f), fill+relayout %.2f (cpu %.2f), heap %.2f, "
           "repaint %.2f, page %.2f, jump %.2f\n",
           ours.fill / wx.fill, ours.fillCpu / wx.fillCpu, f[1].fill / wx.fill, f[1].fillCpu / wx.fillCpu,
           ours.memory / wx.memory, ours.repaint / wx.repaint, ours.page / wx.page, ours.jump / wx.jump);
    printf("wrapper fill / engine fill: %.2f (cpu %.2f); heap per cell: grid %.0f B, wxGrid batch %.0f B\n",
           f[2].fill / ours.fill, f[2].fillCpu / ours.fillCpu, ours.memory / (double(rows) * (kCols + 1)),
           wx.memory / (double(rows) * kCols));
    fflush(stdout);
  }
  Frame()->Destroy();
  wxEntryCleanup();
  return 0;
}
