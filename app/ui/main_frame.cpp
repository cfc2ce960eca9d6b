#include "app/ui/main_frame.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <vector>

#include "app/application_looks.h"
#include "app/command_ids.h"
#include "app/display_documents.h"
#include "app/excel_output.h"
#include "app/excel_runner.h"
#include "app/find_window.h"
#include "app/project_ports.h"
#include "app/system_info.h"
#include "app/table_naming.h"
#include "app/ui/about_dialog.h"
#include "app/ui/node_screen_page.h"
#include "app/ui/screen_pages.h"
#include "app/ui/screen_window.h"
#include "app/ui/project_tree_ctrl.h"
#include "app/ui/quick_access_bar.h"
#include "app/ui/ribbon_looks.h"
#include "app/ui/style_menu.h"
#include "app/ui/ribbon_icons.h"
#include "app/ui/system_info_dialog.h"
#include "app/ui/table_name_dialog.h"
#include "app/ui/window_dialog.h"
#include "app/ui/wx_text.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/prompts.h"

namespace {

// The ribbon's zoom slider: 75 pixels wide whatever width the toolkit's
// scale would like or its panel gives it.
class ZoomSlider : public wxSlider {
 public:
  ZoomSlider(wxWindow* parent, int id) : wxSlider(parent, id, 100, 25, 400, wxDefaultPosition, wxSize(kWidth, -1)) {}

 protected:
  wxSize DoGetBestSize() const override { return wxSize(kWidth, wxSlider::DoGetBestSize().y); }
  // The panel stretches its one child over its whole width.
  void DoSetSize(int x, int y, int, int height, int flags) override {
    wxSlider::DoSetSize(x, y, kWidth, height, flags);
  }

 private:
  static constexpr int kWidth = 75;
};

struct RibbonButton {
  int id;
  const char* label;  // null: the command's own label
  bool toggle = false;
  bool dropdown = false;  // a click runs the command, its arrow opens a menu
};
struct RibbonPanelLayout {
  const char* label;
  std::vector<RibbonButton> buttons;
};
struct RibbonCategoryLayout {
  const char* label;
  std::vector<RibbonPanelLayout> panels;
};

const std::vector<RibbonCategoryLayout>& RibbonLayout() {
  static const std::vector<RibbonCategoryLayout> layout = {
      {"ホーム",
       {{"クリップボード", {{ID_EDIT_PASTE, nullptr}, {ID_EDIT_CUT, nullptr}, {ID_EDIT_COPY, nullptr}}},
        {"バージョン管理",
         {{IDC_HIST_FIX_VER, nullptr}, {IDC_HIST_CHG_VER, nullptr}, {IDC_HIST_CREATE, nullptr}, {IDC_SYSINFO, nullptr}}},
        {"ウィンドウ", {{ID_WINDOW_MANAGER, nullptr, false, true}}},
        {"ヘルプ", {{ID_APP_ABOUT, nullptr}}}}},
      {"編集",
       {{"画面遷移", {{IDA_SUB_OPEN, nullptr}}},
        {"追加/削除",
         {{IDA_FOLDER_ADD, nullptr},
          {IDA_ER_NEW, nullptr},
          {IDA_TBL_NEW, nullptr},
          {IDA_CODE_NEW, nullptr},
          {ID_POP_NODE_RENAME, nullptr}}},
        {"行操作",
         {{IDA_LINE_UPP, nullptr},
          {IDA_LINE_DWN, nullptr},
          {IDA_NODE_COPY, nullptr},
          {IDA_LINE_INS, nullptr},
          {IDA_LINE_DEL, nullptr},
          {IDA_INDX_INS, nullptr},
          {IDA_INDX_DEL, nullptr},
          {IDA_LINK_SET, nullptr}}},
        {"編集/検索", {{IDA_SEARCH_STR, nullptr}}}}},
      {"ＥＲ図編集",
       {{"編集",
         {{IDA_ER_ENTCOPY, nullptr},
          {IDA_ER_ENTPASTE, nullptr},
          {IDA_ER_ENTDEL, nullptr},
          {IDA_ER_ENTITY_PROP, nullptr},
          {IDA_ER_RELPROP_DISP, nullptr, true},
          {IDA_ER_BMP_FILE, "イメージ出力"}}},
        {"定義挿入", {{IDA_ER_TBLADD_T, nullptr}, {IDA_ER_RELADD, nullptr}}},
        {"図形挿入",
         {{IDA_ER_FIGLIN, nullptr},
          {IDA_ER_FIGPOL, nullptr},
          {IDA_ER_FIGRCT, nullptr},
          {IDA_ER_FIGSOL, nullptr},
          {IDA_ER_FIGRCT_SOL, nullptr},
          {IDA_ER_FIGTXT_T, nullptr},
          {IDA_ER_FIGTXT_RECT_T, nullptr},
          {IDA_ER_FIGTXT_BK_T, nullptr},
          {IDA_ER_FIGTXT_RECBK_T, nullptr}}},
        {"拡大/縮小",
         {{IDA_ER_ZOOMAL, nullptr}, {IDA_ER_ZOOMUP, nullptr}, {IDA_ER_ZOOMOT, nullptr},
          {ID_POPER_ZOOM_AREA, nullptr}, {ID_POPER_ZOOM_ORG, nullptr}}}}},
      {"履歴管理",
       {{"システム", {{IDC_SYSINFO, nullptr}}},
        {"バージョン管理", {{IDC_HIST_FIX_VER, nullptr}, {IDC_HIST_CHG_VER, nullptr}, {IDC_HIST_CREATE, nullptr}}},
        {"履歴表示",
         {{ID_HIST_DISPNOR, nullptr, true},
          {ID_HIST_DISPSIN, nullptr, true},
          {ID_HIST_DISPDBLBf, nullptr, true},
          {ID_HIST_DISPDBLAf, nullptr, true}}}}},
      {"ツール",
       {{"Excel出力", {{IDA_ALL__OUT, nullptr}, {IDA_GRID_OUT, nullptr}}},
        {"SQL出力", {{IDA_SQL__OUT, nullptr}}},
        {"入力チェック", {{IDA_DATA_CHK, nullptr}, {IDA_DATA_CHK_ALL, nullptr}}},
        {"イメージ出力", {{IDA_ER_BMP_FILE, nullptr}}}}},
      {"DB操作",
       {{"DB環境", {{IDA_DB_CHG, nullptr}}},
        {"DB テーブル操作",
         {{IDA_DB_TBLINS, nullptr}, {IDA_DB_TBLDEL, nullptr}, {IDA_DB_TBLINS_ALL, nullptr}, {IDA_DB_TBLDEL_ALL, nullptr}}},
        {"DB データ操作",
         {{IDA_DB_INS, nullptr}, {IDA_DB_DEL, nullptr}, {IDA_DB_INS_ALL, nullptr}, {IDA_DB_DEL_ALL, nullptr}}}}},
  };
  return layout;
}

// A ribbon shows no mnemonics: "&" marks are dropped, "&&" stays "&".
wxString RibbonLabel(const std::string& label) {
  wxString text = ToWx(label);
  wxString out;
  for (size_t i = 0; i < text.length(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.length() && text[i + 1] == '&') out += '&';
      ++i;
      if (i < text.length() && text[i] != '&') out += text[i];
      continue;
    }
    out += text[i];
  }
  return out;
}

// The size the window is designed for.
const wxSize kPreferredSize(1200, 820);

}  // namespace

wxRect FirstWindowRect(const wxRect& screenArea) {
  wxSize size = kPreferredSize;
  size.DecTo(screenArea.GetSize());
  const wxPoint at(screenArea.x + (screenArea.width - size.x) / 2, screenArea.y + (screenArea.height - size.y) / 2);
  return wxRect(at, size);
}

CMainFrame::CMainFrame(CZExcelRunner* excel, wxFileHistory* history)
    : wxFrame(nullptr, wxID_ANY, "Orvane", wxDefaultPosition, kPreferredSize), excel_(excel), history_(history) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  ribbon_ = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_TOGGLE_BUTTON);
  BuildRibbon();
  // Beside the tabs: the quick-access bar and the "スタイル" menu.
  quickAccess_ = new QuickAccessBar(ribbon_, [this](int id) { SendCommand(id); });
  styleMenu_ = new StyleMenuButton(ribbon_);
  InstallTabRowControls(ribbon_);
  sizer->Add(ribbon_, 0, wxEXPAND);
  splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
  splitter_->SetMinimumPaneSize(40);
  tree_ = new CZVRKTreeCtrl(splitter_, 1085);
  tree_->SetHost(this);
  // Every screen's tab has its close button.
  notebook_ = new wxAuiNotebook(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                    wxAUI_NB_CLOSE_ON_ALL_TABS | wxAUI_NB_MIDDLE_CLICK_CLOSE);
  splitter_->SplitVertically(tree_, notebook_, 200);
  splitter_->SetSashGravity(0.0);
  sizer->Add(splitter_, 1, wxEXPAND);
  SetSizer(sizer);
  activePane_ = tree_;

  Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CMainFrame::OnRibbonButton, this);
  Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CMainFrame::OnRecentDropdown, this);
  Bind(wxEVT_MENU, &CMainFrame::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnPageChanged, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMainFrame::OnPageClose, this);
  // A project file dropped on the window is opened.
  DragAcceptFiles(true);
  Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);

  wxAcceleratorEntry keys[] = {
      {wxACCEL_CTRL, 'N', ID_FILE_NEW},
      {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
      {wxACCEL_CTRL, 'S', ID_FILE_SAVE},
      {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
      {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
      {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},
      {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},
      {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
      {wxACCEL_CTRL, WXK_F4, kCloseScreenCommand},
      {wxACCEL_CTRL, 'F', IDA_SEARCH_STR},
  };
  SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
  ApplyApplicationLook(kLookDefault);
  // The first window fits the screen it opens on.
  const int display = wxDisplay::GetFromWindow(this);
  SetSize(FirstWindowRect(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea()));
  UpdateTitle();
}

wxBookCtrlBase* CMainFrame::GetPageBook() const { return notebook_; }

CMainFrame::~CMainFrame() {
  tree_->SetProject(nullptr);
  tree_->SetHost(nullptr);
}

void CMainFrame::BuildRibbon() {
  auto addButtons = [](wxRibbonPanel* panel, const std::vector<RibbonButton>& buttons) {
    auto* bar = new wxRibbonButtonBar(panel);
    for (const RibbonButton& b : buttons) {
      wxString label = RibbonLabel(b.label ? std::string(b.label) : CommandLabel(b.id));
      if (b.toggle) {
        bar->AddToggleButton(b.id, label, RibbonIcon(b.id));
      } else if (b.dropdown) {
        bar->AddHybridButton(b.id, label, RibbonIcon(b.id));
      } else {
        bar->AddButton(b.id, label, RibbonIcon(b.id));
      }
    }
    return bar;
  };

  // The file commands, where a user of this desktop looks for them.
  auto* file = new wxRibbonPage(ribbon_, wxID_ANY, ToWx("ファイル"));
  auto* filePanel = new wxRibbonPanel(file, wxID_ANY, ToWx("ファイル"));
  addButtons(filePanel, {{ID_FILE_NEW, nullptr},
                         {ID_FILE_OPEN, nullptr},
                         {ID_FILE_SAVE, nullptr},
                         {ID_FILE_SAVE_AS, nullptr},
                         {ID_FILE_CLOSE, nullptr},
                         {ID_APP_EXIT, nullptr}});
  auto* recentPanel = new wxRibbonPanel(file, wxID_ANY, ToWx("最近使ったドキュメント"));
  auto* recentBar = new wxRibbonButtonBar(recentPanel);
  recentBar->AddDropdownButton(ID_FILE_MRU_FILE1, ToWx("最近使ったドキュメント"), RibbonIcon(ID_FILE_MRU_FILE1));

  for (const RibbonCategoryLayout& category : RibbonLayout()) {
    auto* page = new wxRibbonPage(ribbon_, wxID_ANY, ToWx(category.label));
    for (const RibbonPanelLayout& panel : category.panels) {
      addButtons(new wxRibbonPanel(page, wxID_ANY, ToWx(panel.label)), panel.buttons);
      if (std::string(category.label) == "ＥＲ図編集" && std::string(panel.label) == "拡大/縮小") {
        // The diagram's zoom in percent, right of its zoom buttons, in a
        // panel of its own without a label of its own. A panel with one
        // child and no sizer sizes itself by that child's best size (through
        // a sizer the page squeezes it away).
        auto* sliderPanel = new wxRibbonPanel(page, wxID_ANY, wxEmptyString);
        auto* slider = new ZoomSlider(sliderPanel, IDA_ER_ZOOM_SLID);
        slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { SendCommand(IDA_ER_ZOOM_SLID); });
      }
    }
  }
  ribbon_->Realize();
  ribbon_->SetActivePage(1);  // "ホーム"
}

wxRibbonPage* CMainFrame::FindRibbonCategory(const std::string& name) const {
  if (!ribbon_) return nullptr;
  wxString label;
  try {
    label = ToWx(name);
  } catch (const std::exception&) {
    return nullptr;
  }
  for (size_t i = 0; i < ribbon_->GetPageCount(); ++i) {
    wxRibbonPage* page = ribbon_->GetPage(static_cast<int>(i));
    if (page && page->GetLabel() == label) return page;
  }
  return nullptr;
}

int CMainFrame::ActivateRibbonCategory(const std::string& name) {
  wxRibbonPage* page = FindRibbonCategory(name);
  if (page) ribbon_->SetActivePage(page);
  return 0;
}

void CMainFrame::SetProject(ProjectPort* project) {
  project_ = project;
  tree_->SetProject(project);
  tree_->Rebuild();
  UpdateTitle();
}

CommandContext CMainFrame::CurrentContext() const {
  CommandContext c;
  c.projectOpen = project_ && project_->IsProjectOpen() && project_->GetNodeArray();
  CZVRKNode* node = c.projectOpen ? tree_->GetSelectedNode() : nullptr;
  c.selectedKind = node ? node->GetKind() : -1;
  c.versionFixed = project_ && project_->IsVersionFixed();
  c.excelRunning = excel_ && excel_->IsExcelRunning();
  return c;
}

void CMainFrame::SendCommand(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  // A screen that has gone leaves the commands to the tree.
  if (activePane_ != tree_ && notebook_->FindPage(activePane_) == wxNOT_FOUND) activePane_ = tree_;
  wxWindow* pane = activePane_ ? activePane_ : static_cast<wxWindow*>(tree_);
  event.SetEventObject(pane);
  // From the active pane the command travels up through its parents to
  // this frame and on to the application.
  pane->GetEventHandler()->ProcessEvent(event);
}

void CMainFrame::OnRibbonButton(wxRibbonButtonBarEvent& event) { SendCommand(event.GetId()); }

void CMainFrame::OnRecentDropdown(wxRibbonButtonBarEvent& event) {
  if (event.GetId() == ID_WINDOW_MANAGER) {
    wxMenu menu;
    menu.Append(ID_WINDOW_NEW, ToWx("新しいウィンドウを開く(&N)"));
    event.PopupMenu(&menu);
    return;
  }
  if (event.GetId() != ID_FILE_MRU_FILE1 || !history_) return;
  wxMenu menu;
  for (size_t i = 0; i < history_->GetCount(); ++i) {
    menu.Append(ID_FILE_MRU_FILE1 + static_cast<int>(i),
                wxString::Format("&%d %s", static_cast<int>(i + 1), history_->GetHistoryFile(i)));
  }
  if (menu.GetMenuItemCount() == 0) menu.Append(wxID_NONE, ToWx("(なし)"))->Enable(false);
  event.PopupMenu(&menu);
}

CZDspDocument* CMainFrame::ActiveScreenDocument() const {
  if (!activePane_ || activePane_ == tree_ || notebook_->FindPage(activePane_) == wxNOT_FOUND) return nullptr;
  CZScreenWindow* screen = CZScreenWindow::FromPage(activePane_);
  return screen ? screen->Document() : nullptr;
}

CZScreenWindow* CMainFrame::FrontScreen() const {
  if (!activePane_ || activePane_ == tree_ || notebook_->FindPage(activePane_) == wxNOT_FOUND) return nullptr;
  return CZScreenWindow::FromPage(activePane_);
}

void CMainFrame::OnPageChanged(wxBookCtrlEvent& event) {
  ScreenActivated();
  event.Skip();
}

void CMainFrame::OnPageClose(wxAuiNotebookEvent& event) {
  // The page is closed by the frame, once the notebook's event is over.
  event.Veto();
  CloseScreen(notebook_->GetPage(static_cast<size_t>(event.GetSelection())));
}

void CMainFrame::CloseScreen(wxWindow* page) {
  if (!page) return;
  // Not inside the notebook's own event: the page goes once it is over.
  CallAfter([this, page]() { ClosePage(page); });
}

void CMainFrame::ClosePage(wxWindow* page) {
  const int index = notebook_->FindPage(page);
  if (index == wxNOT_FOUND) return;
  if (activePane_ == page) activePane_ = tree_;
  // Only this window goes; the screen's document goes with its last one.
  notebook_->DeletePage(static_cast<size_t>(index));
}

void CMainFrame::EditConnection() {
  if (!holder_) return;
  CZDlgDBInfo dlg(this, holder_->GetDBInfo());
  const bool changed = dlg.ShowModal() == wxID_OK && dlg.Changed();
  if (!project_) return;
  project_->ConnectionEdited();
  if (changed) project_->MarkModified();
}

void CMainFrame::ScreenActivated() {
  wxWindow* page = notebook_->GetCurrentPage();
  if (page) {
    activePane_ = page;
    // A screen makes its own ribbon category the active one.
    CZDspDocument* doc = ActiveScreenDocument();
    CZVRKNode* node = doc ? doc->GetNode() : nullptr;
    if (node) {
      const int kind = node->GetKind();
      ActivateRibbonCategory(kind == NODE_ER ? "ＥＲ図編集" : kind == NODE_HISTORY ? "履歴管理" : "編集");
    }
  }
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
  if (!project_ || event.GetNumberOfFiles() < 1) return;
  // As with the recent files, an open project is closed first by hand.
  if (project_->IsProjectOpen()) {
    Prompts().Message("開いているドキュメントがあります、\n閉じてからファイルを開いてください、");
    return;
  }
  std::string path;
  if (!TryFromWx(event.GetFiles()[0], path)) {
    Prompts().Message("ファイル名にこのシステムで扱えない文字が含まれています。");
    return;
  }
  OpenProjectPath(path);
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event) {
  // The pane that holds the focus receives the ribbon's commands first.
  for (wxWindow* w = event.GetWindow(); w && w != this; w = w->GetParent()) {
    if (w == tree_) {
      activePane_ = tree_;
      break;
    }
    if (w->GetParent() == notebook_) {
      // The notebook's tab strip is its child too: a click on a tab puts
      // the user on that tab's screen, not nowhere (the ribbon would then
      // answer for the tree's node).
      activePane_ = IsTabStrip(w) ? notebook_->GetCurrentPage() : w;
      if (!activePane_) activePane_ = tree_;
      break;
    }
  }
  event.Skip();
}

bool CMainFrame::IsTabStrip(const wxWindow* window) const {
  return window && window->GetParent() == notebook_ &&
         notebook_->FindPage(const_cast<wxWindow*>(window)) == wxNOT_FOUND;
}

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  // The tab strip has no use for them; as the ribbon's commands do there,
  // they count as typed on the screen in front.
  const int code = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_CONTROL && (code == 'C' || code == 'V') && IsTabStrip(wxWindow::FindFocus())) {
    CZScreenWindow* screen = CZScreenWindow::FromPage(notebook_->GetCurrentPage());
    if (screen && screen->OnTabClipboardKey(code == 'V')) return;
  }
  event.Skip();
}

void CMainFrame::QueryCommand(int id, bool* enabled, bool* checked) {
  // The front screen answers for the commands it owns.
  if (CZScreenWindow* screen = FrontScreen()) {
    CommandState state;
    if (screen->QueryScreenCommand(id, state)) {
      *enabled = state.enabled;
      *checked = state.checked;
      return;
    }
  }
  *checked = false;
  // Up, down, delete and copy of the screen in front are its rows'; when
  // it has none, they do not reach over to the tree's node.
  if (FrontScreen() && IsRowCommand(id)) {
    *enabled = false;
    return;
  }
  CommandContext c = CurrentContext();
  *enabled = IsCommandEnabled(id, c);
  // Without a project document there is nothing to create or open yet.
  if (!project_ && (id == ID_FILE_NEW || id == ID_FILE_OPEN || (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)))
    *enabled = false;
  // The change history's screen: its display modes, and system
  // information only while the version is open.
  auto* history = dynamic_cast<CZDspTblHistryDoc*>(ActiveScreenDocument());
  if (id == ID_HIST_DISPNOR || id == ID_HIST_DISPSIN || id == ID_HIST_DISPDBLBf || id == ID_HIST_DISPDBLAf) {
    *enabled = history && history->GetHistoryList();
    *checked = history && history->IsDisplayCommandChecked(id);
  }
  if (id == IDC_SYSINFO && history) *enabled = c.projectOpen && !c.versionFixed;
  // The looks: the current one is checked.
  if (LookOfCommand(id)) {
    *enabled = true;
    *checked = id == look_;
  }
  if (id == ID_WINDOW_NEW) *enabled = ActiveScreenDocument() != nullptr;
  // The find window starts at the front screen: a table list, table
  // definition, code-table list or code table.
  if (id == IDA_SEARCH_STR) {
    CZDspDocument* front = ActiveScreenDocument();
    CZVRKNode* node = front ? front->GetNode() : nullptr;
    const int kind = node ? node->GetKind() : -1;
    *enabled = c.projectOpen && findOwner_ &&
               (kind == NODE_TBL_LIST || kind == NODE_TBL || kind == NODE_CODE_LIST || kind == NODE_CODE);
  }
}

void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
  const int id = event.GetId();
  const bool look = LookOfCommand(id).has_value();
  if (CZScreenWindow* screen = FrontScreen()) {
    CommandState state;
    if (screen->QueryScreenCommand(id, state)) {
      event.Enable(state.enabled);
      if (event.IsCheckable()) event.Check(state.checked);
      return;
    }
  }
  if (!FindCommand(id) && !(id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) && !look && id != ID_WINDOW_NEW) {
    event.Skip();
    return;
  }
  bool enabled = false, checked = false;
  QueryCommand(id, &enabled, &checked);
  event.Enable(enabled);
  if (id == ID_HIST_DISPNOR || id == ID_HIST_DISPSIN || id == ID_HIST_DISPDBLBf || id == ID_HIST_DISPDBLAf ||
      id == IDA_ER_RELPROP_DISP || look)
    event.Check(checked);
}

void CMainFrame::OpenProjectPath(const std::string& path) {
  if (!project_) return;
  project_->OpenProject(path);
  tree_->Rebuild();
  UpdateTitle();
}

void CMainFrame::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id == kCloseScreenCommand) {
    CloseScreen(notebook_->GetCurrentPage());
    return;
  }
  if (id == ID_NEXT_PANE || id == ID_PREV_PANE) {
    // Two panes: the tree and the front screen.
    wxWindow* screen = notebook_->GetCurrentPage();
    if (tree_->HasFocus() && screen) {
      screen->SetFocus();
    } else {
      tree_->SetFocus();
    }
    return;
  }
  if (ApplyApplicationLook(id)) return;
  if (CZScreenWindow* screen = FrontScreen()) {
    CommandState state;
    if (screen->QueryScreenCommand(id, state)) {
      if (state.enabled) screen->OnScreenCommand(id);
      return;
    }
  }
  // A tree command the front screen does not take acts on the tree's
  // node, for which the ribbon shows it enabled (the row commands never:
  // they belong to the screen in front).
  if (!(FrontScreen() && IsRowCommand(id)) && tree_->RunNodeCommand(id)) return;
  bool enabled = false, checked = false;
  QueryCommand(id, &enabled, &checked);
  // An Excel output that reaches the frame while a run is under way (a
  // click before the ribbon greyed the button) is refused aloud.
  if (!enabled && (id == IDA_GRID_OUT || id == IDA_ALL__OUT) && excel_ && excel_->RefuseWhileRunning()) return;
  if (!enabled && id != ID_APP_EXIT) return;
  if (auto* history = dynamic_cast<CZDspTblHistryDoc*>(ActiveScreenDocument())) {
    switch (id) {
      case ID_HIST_DISPNOR: history->SetDisplayMode(0, 0); return;
      case ID_HIST_DISPSIN: history->SetDisplayMode(1, 0); return;
      case ID_HIST_DISPDBLBf: history->SetDisplayMode(2, 1); return;
      case ID_HIST_DISPDBLAf: history->SetDisplayMode(2, 2); return;
      default: break;
    }
  }
  switch (id) {
    case ID_FILE_NEW:
      // The project asks whether an open project may close.
      if (project_) {
        project_->NewProject();
        tree_->Rebuild();
        UpdateTitle();
      }
      return;
    case ID_FILE_OPEN: {
      if (!project_) return;
      std::string path;
      if (Prompts().ChooseOpenFile("開く", "WQP File (*.wqp)|*.wqp||", path)) OpenProjectPath(path);
      return;
    }
    case ID_FILE_SAVE:
      if (project_) project_->SaveProject();
      UpdateTitle();
      return;
    case ID_FILE_SAVE_AS:
      if (project_) project_->SaveProjectAs();
      UpdateTitle();
      return;
    case ID_FILE_CLOSE:
      if (project_ && project_->CheckCloseProject()) {
        project_->CloseProject();
        tree_->Rebuild();
        UpdateTitle();
      }
      return;
    case ID_APP_EXIT:
      Close();
      return;
    case IDA_DB_CHG:
      EditConnection();
      return;
    case IDA_GRID_OUT:
    case IDA_ALL__OUT:
      if (makeExport_ && project_) {
        if (id == IDA_GRID_OUT) {
          // A second run while one is under way is refused.
          ExportNodeToExcel(tree_->GetSelectedNode());
        } else {
          ExportAllTablesToExcel();
        }
        return;
      }
      break;
    case ID_APP_ABOUT: {
      CAboutDlg about(this);
      about.ShowModal();
      return;
    }
    case ID_WINDOW_MANAGER:
      ShowWindowsDialog();
      return;
    case ID_WINDOW_NEW:
      OpenNewWindow();
      return;
    case IDA_SEARCH_STR: {
      // A searchable screen that does not run the command itself.
      CZDspDocument* front = ActiveScreenDocument();
      ShowSearchDialog(1, front ? front->GetNode() : nullptr);
      return;
    }
    default:
      break;
  }
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
    if (project_ && project_->IsProjectOpen()) {
      Prompts().Message("開いているドキュメントがあります、\n閉じてからファイルを開いてください、");
      return;
    }
    size_t index = static_cast<size_t>(id - ID_FILE_MRU_FILE1);
    std::string path;
    if (history_ && index < history_->GetCount() && TryFromWx(history_->GetHistoryFile(index), path))
      OpenProjectPath(path);
    return;
  }
  if (project_ && project_->HandleCommand(id, tree_->GetSelectedNode())) return;
  event.Skip();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (project_ && project_->IsProjectOpen()) {
    if (!project_->CheckCloseProject() && event.CanVeto()) {
      event.Veto();
      return;
    }
    project_->CloseProject();
  }
  // Never left to go with this window: the owner would not know.
  CloseSearchWindow();
  tree_->SetProject(nullptr);
  Destroy();
}

void CMainFrame::HoldUpdates(bool hold) {
  if (hold) {
    if (!updateHolds_.Held()) tree_->HoldUpdates(true);
    updateHolds_.Hold();
    return;
  }
  std::vector<int> hints;
  if (!updateHolds_.Release(hints)) return;
  tree_->HoldUpdates(false);
  for (int hint : hints) UpdateAllOpenScreens(hint);
}

void CMainFrame::UpdateAllOpenScreens(int hint) {
  if (updateHolds_.Keep(hint)) return;
  tree_->OnUpdate(hint);
  // Then, in node order, every open screen.
  CZVRKNodeArray* nodes = project_ ? project_->GetNodeArray() : nullptr;
  if (!nodes) return;
  for (int i = 0; i < nodes->GetSize(); ++i) {
    if (auto* doc = dynamic_cast<CZDspDocument*>(nodes->GetAt(i)->GetDocument())) doc->UpdateAllViews(hint);
  }
}

int CMainFrame::OpenNodeScreen(CZVRKNode* node) {
  if (!node) return 0;
  if (auto* open = dynamic_cast<CZDspDocument*>(node->GetDocument())) {
    open->UpdateAllViews(2);
    ScreenActivated();
    return 1;
  }
  ScreenModels models;
  if (project_) {
    models.tables = project_->GetTableList();
    models.versions = project_->GetVersionList();
    models.data = project_->GetDataList();
    models.codes = project_->GetCodeList();
    models.erModels = project_->GetERList();
    models.projectFolder = project_->GetProjectFolder();
    ProjectPort* project = project_;
    models.holdForReading = [project]() { return project->HoldFolderForReading(); };
  }
  std::string refusal;
  bool needsNone = false;
  const ScreenPageMaker* maker = FindScreenPage(node->GetKind());
  std::unique_ptr<CZDspDocument> doc = maker && maker->document
                                           ? maker->document(node, models, &refusal)
                                           : MakeScreenDocument(node, models, &refusal, &needsNone);
  if (!doc) {
    if (!refusal.empty()) Prompts().Message(refusal);
    return needsNone ? 1 : 0;
  }
  CZDspDocument* bound = doc.get();
  bound->SetDocTitle(node->GetName());
  MakeScreenWindow(std::move(doc));  // the notebook owns it
  bound->UpdateAllViews(1);
  ScreenActivated();
  return 1;
}

int CMainFrame::ShowSearchDialog(int mode, CZVRKNode* node) {
  return findOwner_ ? findOwner_->ShowSearchDialog(mode, node) : 0;
}

void CMainFrame::CloseSearchWindow() { ShowSearchDialog(0, nullptr); }

void CMainFrame::SetDocumentTitle(const std::string& title) {
  documentTitle_ = title;
  UpdateTitle();
}

int CMainFrame::RunSysInputDialog(CZDlgSysInput& holder) { return ::RunSysInputDialog(this, holder); }

int CMainFrame::InputTableName(CZVRKTable* table, int cancelAllowed, int& openEditor) {
  // The project's naming of the table, found through its node.
  CZVRKNode* node = table && project_ ? table->GetNode() : nullptr;
  std::unique_ptr<TableNamingTarget> naming = node ? project_->GetTableNaming(node) : nullptr;
  return RunTableNameDialog(this, naming.get(), cancelAllowed, openEditor);
}

ExcelOutputContext CMainFrame::ExcelContext() const {
  ExcelOutputContext context;
  context.projectFolder = project_->GetProjectFolder();
  context.tables = project_->GetTableList();
  context.codes = project_->GetCodeList();
  context.makeExport = makeExport_;
  return context;
}

int CMainFrame::ExportNodeToExcel(CZVRKNode* node) {
  if (!makeExport_ || !project_) return 0;
  // A second run while one is under way is refused.
  if (excel_ && excel_->RefuseWhileRunning()) return 0;
  return ::ExportNodeToExcel(node, ExcelContext());
}

int CMainFrame::ExportChangeHistory(const std::string& outputPath) {
  if (!makeExport_ || !project_) return 0;
  if (excel_ && excel_->RefuseWhileRunning()) return -1;
  std::unique_ptr<CZExcelExport> run = makeExport_();
  return run && run->ExportChangeHistory(outputPath) ? 1 : 0;
}

int CMainFrame::ExportAllTablesToExcel() {
  if (!makeExport_ || !project_) return 0;
  // A second run while one is under way is refused.
  if (excel_ && excel_->RefuseWhileRunning()) return 0;
  return ::ExportAllTablesToExcel(ExcelContext());
}

void CMainFrame::AddRecentFile(const std::string& path) {
  if (history_) history_->AddFileToHistory(ToWx(path));
}

void CMainFrame::UpdateTitle() {
  // Without a project the window shows the program alone.
  const bool open = project_ && project_->IsProjectOpen();
  std::string title = open ? documentTitle_ : std::string();
  if (title.empty() && open) title = project_->GetProjectTitle();
  SetTitle(title.empty() ? wxString("Orvane") : ToWx(title) + " - Orvane");
}

bool CMainFrame::ApplyApplicationLook(int id) {
  std::optional<ApplicationLook> look = LookOfCommand(id);
  if (!look) return false;
  wxBusyCursor wait;
  look_ = id;
  ApplyLookToWindows(*look, ribbon_, tree_, notebook_);
  // The whole window with its children and frame.
  Layout();
  Refresh(true);
  Update();
  if (lookStore_) lookStore_(id);
  return true;
}

void CMainFrame::ShowWindowsDialog() {
  CZWindowsDialog::Actions actions;
  actions.activate = [this](wxWindow* page) {
    int index = notebook_->FindPage(page);
    if (index == wxNOT_FOUND) return;
    notebook_->SetSelection(static_cast<size_t>(index));
    ScreenActivated();
    page->SetFocus();
  };
  actions.close = [this](wxWindow* page) { ClosePage(page); };
  actions.save = [this]() {
    if (project_) project_->SaveProject();
    UpdateTitle();
  };
  CZWindowsDialog dlg(this, notebook_, actions);
  dlg.ShowModal();
}

CZScreenWindow* CMainFrame::MakeScreenWindow(std::shared_ptr<CZDspDocument> doc) {
  CZVRKNode* node = doc->GetNode();
  const ScreenPageMaker* maker = node ? FindScreenPage(node->GetKind()) : nullptr;
  if (maker && maker->window) return maker->window(*this, std::move(doc));
  return new NodeScreenPage(notebook_, std::move(doc));
}

bool CMainFrame::OpenNewWindow() {
  CZScreenWindow* front = FrontScreen();
  if (!front) return false;
  CZScreenWindow* page = MakeScreenWindow(front->SharedDocument());
  // The new window shows the screen as a first display does.
  page->OnUpdate(1);
  ScreenActivated();
  return true;
}

int CMainFrame::IsExcelRunning() { return excel_ && excel_->IsExcelRunning() ? 1 : 0; }
