#include "editors/ui/grid_screen_page.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "app/ui/screen_host.h"
#include "app/ui/screen_pages.h"
#include "app/ui/wx_text.h"

namespace editors {

GridScreenPage::GridScreenPage(wxBookCtrlBase* book, std::shared_ptr<CZDspDocument> doc, CZShellServices* services,
                               const ScreenFactory& makeScreen)
    : wxPanel(book), CZScreenWindow(this, book, std::move(doc)) {
  grid_ = new CLattix4ctrl1;
  const wxSize size = GetClientSize();
  if (!grid_->Create(this, CLattix4ctrl1::kScreenGridId, wxPoint(0, 0), wxSize(std::max(size.x - 4, 1), std::max(size.y - 4, 1)),
                     {}, &gridError_)) {
    // Without the control the page says why instead of staying blank.
    new wxStaticText(this, wxID_ANY, ToWxShown(gridError_), wxPoint(12, 12));
  }
  screen_ = makeScreen(CZGridScreen::Context{*grid_, *this, services, Document()});
  screen_->BindGridEvents();
  Bind(wxEVT_SIZE, &GridScreenPage::OnSizeEvent, this);
  Bind(wxEVT_MENU, &GridScreenPage::OnMenu, this);
  AddToBook();
}

GridScreenPage::~GridScreenPage() {
  // The screen lets go of the grid's events before the grid goes.
  screen_.reset();
  // An edit whose end was still to run goes with the page: so does its
  // busy cursor.
  ShowBusy(false);
}

void GridScreenPage::OnUpdate(int hint) {
  if (screen_) screen_->OnUpdate(hint);
}

bool GridScreenPage::QueryScreenCommand(int id, CommandState& state) {
  return screen_ && screen_->QueryCommand(id, state);
}

bool GridScreenPage::OnScreenCommand(int id) { return screen_ && screen_->OnCommand(id); }

bool GridScreenPage::OnTabClipboardKey(bool paste) {
  // The grid's own keystroke, as the ribbon's コピー and 貼り付け give it.
  if (!grid_->ControlWindow()) return false;
  SendClipboardKey(paste);
  return true;
}

void GridScreenPage::GetViewSize(int* width, int* height) {
  const wxSize s = GetClientSize();
  *width = s.x;
  *height = s.y;
}

void GridScreenPage::MoveGrid(int x, int y, int width, int height) {
  grid_->SetSize(x, y, std::max(width, 0), std::max(height, 0));
  grid_->Refresh();
}

void GridScreenPage::FocusGrid() {
  if (wxWindow* w = grid_->ControlWindow()) {
    w->SetFocus();
  } else {
    grid_->SetFocus();
  }
}

void GridScreenPage::BringToFront() {
  CZScreenWindow::BringToFront();
  if (wxWindow* top = wxGetTopLevelParent(this)) top->Raise();
}

int GridScreenPage::PopupMenu(const std::vector<ScreenMenuItem>& items) {
  wxMenu menu;
  for (const ScreenMenuItem& item : items) {
    if (item.id == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.Append(item.id, ToWxShown(item.label))->Enable(item.enabled);
  }
  const int chosen = GetPopupMenuSelectionFromUser(menu);
  return chosen == wxID_NONE ? 0 : chosen;
}

void GridScreenPage::SendCommand(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
}

void GridScreenPage::SendClipboardKey(bool paste) {
  wxWindow* target = grid_->ControlWindow();
  if (!target) return;
  target->SetFocus();
  // The four key events of the keystroke: Ctrl down, the letter down and
  // up, Ctrl up (the grid copies or pastes when the letter is released
  // while Ctrl is held).
  const int letter = paste ? 'V' : 'C';
  const std::pair<wxEventType, int> strokes[] = {
      {wxEVT_KEY_DOWN, WXK_CONTROL}, {wxEVT_KEY_DOWN, letter}, {wxEVT_KEY_UP, letter}, {wxEVT_KEY_UP, WXK_CONTROL}};
  for (const auto& [type, code] : strokes) {
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.m_controlDown = !(type == wxEVT_KEY_UP && code == WXK_CONTROL);
    key.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(key);
  }
}

// The page's queued calls go with it when it is destroyed first.
void GridScreenPage::RunLater(std::function<void()> function) { CallAfter(std::move(function)); }

void GridScreenPage::ShowBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  // The toolkit shows it at once (the work goes on without a pause for
  // events).
  if (busy) wxBeginBusyCursor();
  else wxEndBusyCursor();
}

bool GridScreenPage::ReadClipboardText(std::string& utf8) {
  if (!wxTheClipboard->Open()) return false;
  wxTextDataObject data;
  const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  if (got) utf8 = data.GetText().utf8_string();
  return got;
}

void GridScreenPage::OnSizeEvent(wxSizeEvent& event) {
  event.Skip();
  if (screen_) screen_->OnSize();
}

void GridScreenPage::OnMenu(wxCommandEvent& event) {
  // The screen takes the commands it knows (a disabled one does nothing);
  // the rest go on to the main window.
  CommandState state;
  if (screen_ && screen_->QueryCommand(event.GetId(), state)) {
    if (state.enabled) screen_->OnCommand(event.GetId());
    return;
  }
  event.Skip();
}

}  // namespace editors

void editors::RegisterGridScreenFactory(int nodeKind, GridScreenPage::ScreenFactory factory) {
  ScreenPageMaker maker;
  maker.window = [factory](CZScreenHost& host, std::shared_ptr<CZDspDocument> doc) -> CZScreenWindow* {
    return new GridScreenPage(host.GetPageBook(), std::move(doc), host.GetShellServices(), factory);
  };
  RegisterScreenPage(nodeKind, std::move(maker));
}
