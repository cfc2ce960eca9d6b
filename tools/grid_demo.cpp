// Fills a 400 x 300 grid window with a sample of what the grid paints and
// writes the picture, as the grid's own canvas draws it, to a PNG file; then
// selects a block and a whole column of the same sample, as a user would
// with the mouse and Ctrl, and writes that picture too.
//
//   grid_demo [out.png [selection.png]]   (needs a display; under Xvfb with
//                                          the font aliases of
//                                          resources/fonts.conf)
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "grid/lattix.h"
#include "grid/wx/wx_grid_window.h"

namespace {

void Fill(grid::CZLattix& g) {
  g.rows = 30;
  g.cols = 6;
  g.headerRows = 1;
  g.headerCols = 1;
  g.footerRows = 1;
  g.frozenCols = 1;
  g.InitializeGrid();
  g.SetDefaultFontName("ＭＳ Ｐゴシック");
  g.SetDefaultFontSize(9);
  g.PutAlterRowCount(2);
  g.PutBorderStyle(1);
  g.PutBorderWidth(2);
  g.PutBorderColor(grid::Rgb(0, 0, 0));
  g.PutFrozenLineColor(grid::Rgb(0, 0, 255));
  g.PutLineColor(grid::Rgb(192, 192, 192));
  const char* heads[] = {"", "コード", "名称", "数量", "チェック", "備考"};
  for (int c = 1; c < 6; ++c) g.SetCellText(0, c, heads[c]);
  for (int r = 1; r < 29; ++r) {
    g.SetCellText(r, 0, std::to_string(r));
    g.SetCellText(r, 1, "C" + std::to_string(100 + r));
    g.SetCellText(r, 2, "テーブル" + std::to_string(r));
    g.SetCellIntValue(r, 3, r * 7);
  }
  g.PutColAlignment(3, 7);  // right, middle
  g.SetCellText(29, 0, "計");
  g.SetCellText(29, 3, "2842");
  g.SetColCheckBox(4, 0);
  g.SetCellCheckBox(2, 4, 1);
  g.SetCellCheckBox(4, 4, 1);
  g.SetCellText(3, 2, "MERGED");
  g.PutCellAlignment(3, 2, 4);
  g.MergeCells(3, 2, 4, 3, 1);
  g.PutCellBackColor(6, 2, grid::Rgb(255, 0, 0));
  g.PutCellForeColor(6, 2, grid::Rgb(255, 255, 255));
  g.PutColPixels(5, 90);
  g.RecalcLayout(15);
}

// Several areas at once: a whole column (a Ctrl-click on its header) and a
// block of 2 rows by 3 columns added beside it, the current cell on the
// block's corner and its row underlined.
void Select(grid::CZLattix& g) {
  g.PutMultiSelect(2);
  g.PutPackSelect(1);
  g.PutShowUnderLine(1);
  g.SelectCellArea(0, 5, 0, 1);
  g.SelectCells(7, 1, 8, 3, 0);
  g.focus = 1;
}

class DemoApp : public wxApp {
 public:
  bool OnInit() override {
    // A failed toolkit check is reported, never shown as a dialog that
    // would wait for a click.
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                          const wxString& msg) {
      std::fprintf(stderr, "wx check failed: %s:%d %s %s\n", file.utf8_str().data(), line,
                   cond.utf8_str().data(), msg.utf8_str().data());
    });
    wxInitAllImageHandlers();
    const std::string out = argc > 1 ? std::string(argv[1].utf8_str()) : "grid_demo.png";
    const std::string selected =
        argc > 2 ? std::string(argv[2].utf8_str()) : "grid_demo_selection.png";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid demo");
    auto* window = new gridwx::GridWindow(frame, grid_, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    frame->SetClientSize(400, 300);
    window->SetSize(0, 0, 400, 300);
    frame->Show();
    Fill(grid_);
    bool saved = Save(window, out);
    Select(grid_);
    saved = Save(window, selected) && saved;
    status_ = saved ? 0 : 1;
    window->Destroy();  // before the engine it paints
    frame->Destroy();
    return false;  // done: no event loop
  }
  int OnExit() override { return status_; }
  int status_ = 1;
  grid::CZLattix grid_;

 private:
  bool Save(gridwx::GridWindow* window, const std::string& out) {
    wxBitmap picture(400, 300, 24);
    {
      wxMemoryDC dc(picture);
      window->PaintTo(dc);
    }
    const bool saved = picture.ConvertToImage().SaveFile(wxString::FromUTF8(out), wxBITMAP_TYPE_PNG);
    std::printf("%s %s (top row %d, bottom row %d, vertical bar %d, areas %d, current %d,%d)\n",
                saved ? "wrote" : "could not write", out.c_str(), grid_.topRow, grid_.bottomRow,
                grid_.vScrollShown, grid_.GetSelectedAreaCount(), grid_.currentRow, grid_.currentCol);
    return saved;
  }
};

}  // namespace

int main(int argc, char** argv) {
  auto* app = new DemoApp;
  wxApp::SetInstance(app);
  if (!wxEntryStart(argc, argv)) return 2;
  app->CallOnInit();
  int status = app->status_;
  wxEntryCleanup();
  return status;
}
