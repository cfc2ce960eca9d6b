// A host window as a grid screen makes it: the grid control created by
// class id through the class registry (register liblattix4.so first with
// orv-register), the screens' common set-up, a few rows of a table list and
// the empty last row; then, as asked, the control's About box or its
// property sheet over it. It runs until its window is closed.
//
//   grid_host_demo [about|sheet]   (needs a display; under Xvfb with the
//                                   font aliases of resources/fonts.conf)
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>

#include "editors/grid_wrapper.h"
#include "platform/com.h"
#include "platform/com_control.h"
#include "platform/cp932.h"

namespace {

class DemoApp : public wxApp {
 public:
  bool OnInit() override {
    const std::string mode = argc > 1 ? std::string(argv[1].utf8_string()) : std::string();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("テーブル一覧"), wxPoint(0, 0), wxSize(720, 360));
    auto* grid = new editors::CLattix4ctrl1;
    std::string error;
    if (!grid->Create(frame, editors::CLattix4ctrl1::kScreenGridId, wxPoint(0, 0), frame->GetClientSize(), {}, &error)) {
      std::fprintf(stderr, "%s\n", cp932::ToUtf8OrThrow(error).c_str());
      return false;
    }
    const char* names[][3] = {{"M_CUSTOMER", "顧客マスタ", "得意先と仕入先"},
                              {"M_ITEM", "商品マスタ", ""},
                              {"T_ORDER", "受注", "明細は T_ORDER_LINE"},
                              {"T_ORDER_LINE", "受注明細", ""},
                              {"M_CODE", "コード表", "区分値"}};
    const int n = 5;
    grid->SetCols(4);
    grid->SetRows(n + 2);
    grid->SetFillSpace(1);
    grid->SetAllowUserResize(3);
    grid->SetDefaultFontName("ＭＳ Ｐゴシック");
    grid->SetDefaultFontSize(10);
    grid->SetHeaderFontSize(10);
    grid->SetHeaderRows(1);
    grid->SetHeaderCols(1);
    grid->SetHeaderBackColor(0xC0C0C0);
    grid->SetShowUnderLine(1);
    grid->SetEditable(19);
    grid->SetMultiSelect(1);
    const char* titles[] = {"No", "テーブル物理名", "テーブル論理名", "備考"};
    const int widths[] = {25, 150, 150, 375};
    for (int c = 0; c < 4; ++c) {
      grid->SetCellText(0, c, titles[c]);
      grid->SetCellAlignment(0, c, 1);
      grid->SetMinColPixels(c, widths[c]);
    }
    for (int r = 1; r <= n; ++r) {
      grid->SetCellText(r, 0, std::to_string(r));
      for (int c = 1; c < 4; ++c) grid->SetCellText(r, c, names[r - 1][c - 1]);
      grid->SetRowLongData(r, r);
    }
    for (int c = 1; c < 4; ++c) grid->SetCellBackColor(n + 1, c, 0xFFFFFF);
    grid->SelectCell(3, 2);
    frame->Show();
    grid->ControlWindow()->SetFocus();
    if (mode == "about" || mode == "sheet") {
      // The member AboutBox and the Properties verb, as a host calls them.
      CallAfter([grid, mode] {
        if (mode == "about") {
          com::InvokeMethod(grid->Dispatch(), com::DISPID_ABOUTBOX, {});
        } else {
          com::ComPtr<com::IControlObject> object;
          com::ComPtr<com::IDispatch>(grid->Dispatch()).As(com::IID_IControlObject, object);
          object->DoVerb(com::OLEIVERB_PROPERTIES, grid->ControlWindow());
        }
      });
    }
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(DemoApp);
