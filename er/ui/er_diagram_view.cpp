/*
 * Joins the diagram's controller to a wxWidgets window. Input events are translated into the
 * controller's own codes and flags, and the controller calls back through the ErScreenHost methods
 * for drawing, scroll bars, menus, clipboard and dialogs. RenderBackBuffer has it draw the diagram
 * into the back buffer, while OnPaint only copies that buffer and adds the overlays through
 * ComposeFrame. The controller's context draws through a canvas that sits on the buffer's DC, so
 * replacing the buffer means detaching that canvas first and attaching a new one afterwards.
 */
#include "er/ui/er_diagram_view.h"

#include <wx/aui/auibook.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/slider.h>

#include "app/command_ids.h"
#include "app/ui/screen_host.h"
#include "app/ui/wx_text.h"
#include "er/editing_model.h"
#include "er/er_commands.h"
#include "er/er_services.h"
#include "er/ui/er_cursors.h"
#include "er/ui/er_dialogs.h"
#include "er/ui/er_image_export.h"
#include "grid/wx/wx_fonts.h"
#include "model/er_drawing_settings.h"
#include "platform/prompts.h"

namespace {

// Key-down events report letters as upper-case codes whatever the Shift state, so 'C' and 'V'
// cover both cases. The keypad's Enter and Delete count as the main ones.
ErKey KeyOf(int code) {
  switch (code) {
    case WXK_BACK: return ErKey::kBack;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return ErKey::kReturn;
    case WXK_SHIFT: return ErKey::kShift;
    case WXK_CONTROL: return ErKey::kControl;
    case WXK_ESCAPE: return ErKey::kEscape;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return ErKey::kDelete;
    case 'C': return ErKey::kC;
    case 'V': return ErKey::kV;
    default: return ErKey::kOther;
  }
}

// One item of the context menu with its command's state applied.
void AddItem(wxMenu& menu, ErScreenController& c, int id, const char* label, bool check = false) {
  wxMenuItem* item = check ? menu.AppendCheckItem(id, ToWx(label)) : menu.Append(id, ToWx(label));
  CommandState state;
  // An id the controller does not answer for stays enabled, as the toolkit made it.
  if (c.QueryMenuCommand(id, state)) {
    item->Enable(state.enabled);
    if (check) item->Check(state.checked);
  }
}

}  // namespace

// Bases are built before members, so the document already sits in CZScreenWindow when controller_
// asks for it through GetErDocument. The parameter doc is moved from by then and must not be used.
CZDspERDrowView::CZDspERDrowView(CZScreenHost& host, std::shared_ptr<CZDspDocument> doc)
    : wxWindow(host.GetPageBook(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      CZScreenWindow(this, host.GetPageBook(), std::move(doc)),
      host_(host),
      controller_(*GetErDocument(), *this, host.GetShellServices()) {
  // OnPaint puts a finished frame on the window; erasing the background beforehand would only make
  // it flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The index in the array is the cursor type itself, and slot 0 stays unused.
  for (int type = 3; type <= 7; ++type) cursors_[size_t(type)] = MakeErCursor(type);
  cursors_[1] = wxCursor(wxCURSOR_WAIT);
  cursors_[2] = wxCursor(wxCURSOR_CROSS);
  // Gives the controller's context its canvas before the first event can ask for drawing.
  InitBackBuffer();

  Bind(wxEVT_PAINT, &CZDspERDrowView::OnPaint, this);
  Bind(wxEVT_SIZE, &CZDspERDrowView::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CZDspERDrowView::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CZDspERDrowView::OnLeftDClick, this);
  Bind(wxEVT_MOTION, &CZDspERDrowView::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CZDspERDrowView::OnLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &CZDspERDrowView::OnRightDown, this);
  Bind(wxEVT_MOUSEWHEEL, &CZDspERDrowView::OnWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CZDspERDrowView::OnCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &CZDspERDrowView::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &CZDspERDrowView::OnKeyUp, this);
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    controller_.OnFocusLost();
    event.Skip();
  });
  Bind(wxEVT_MENU, &CZDspERDrowView::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CZDspERDrowView::OnUpdateMenuItem, this);
  for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                           wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                           wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &CZDspERDrowView::OnScrollWin, this);
  // Done last, so that any event raised by joining the notebook finds the handlers and the buffer
  // ready.
  AddToBook();
}

CZDspERDrowView::~CZDspERDrowView() {
  // wxWidgets does not allow a window to be destroyed while it holds the mouse.
  if (HasCapture()) ReleaseMouse();
  // The model outlives the screen: nothing stays selected in it.
  if (CZEREntityArray* model = controller_.GetModel()) {
    model->DeselectAll();
    model->SetCurrent(nullptr);
    model->SetCurrentRow(nullptr);
  }
  // controller_ is declared before the canvas and so is destroyed after it. Without this call its
  // context would be left pointing at a deleted canvas.
  controller_.GetContext().SetCanvas(nullptr);
  backCanvas_.reset();
  backDC_.SelectObject(wxNullBitmap);
}

wxColour CZDspERDrowView::BackgroundColour() {
  return gridwx::ToWx(er::Settings().GetBrush(CZVRKProp::kGridStyleSet, 0).m_color);
}

void CZDspERDrowView::InitBackBuffer() {
  // The work area's size, and more when the window is larger (else the
  // uncovered part would show stale pixels).
  wxSize size = wxGetClientDisplayRect().GetSize();
  size.IncTo(GetClientSize());
  // A bitmap cannot be 0 wide or high, but the client area of a window not yet laid out can be.
  size.IncTo(wxSize(1, 1));
  // A buffer that is large enough in both directions is kept. On a 1920 x 1040 work area,
  // enlarging the window from 800 x 600 to 1200 x 900 changes nothing here.
  if (backBuffer_.IsOk() && backBuffer_.GetWidth() >= size.x && backBuffer_.GetHeight() >= size.y) return;
  // Taken apart from the user down to the used: context, canvas, DC, bitmap. The bitmap may be
  // recreated only once no DC holds it; the lines after that build up in the opposite order.
  controller_.GetContext().SetCanvas(nullptr);
  backCanvas_.reset();
  backDC_.SelectObject(wxNullBitmap);
  backBuffer_.Create(size, 24);
  backDC_.SelectObject(backBuffer_);
  backCanvas_ = std::make_unique<erwx::WxErCanvas>(backDC_, fonts_);
  controller_.GetContext().SetCanvas(backCanvas_.get());
}

CZSize CZDspERDrowView::GetViewSize() const {
  const wxSize size = GetClientSize();
  return {size.x, size.y};
}

void CZDspERDrowView::RenderBackBuffer() {
  // Comes first because it may replace the canvas that the context draws through.
  InitBackBuffer();
  CZER_DC& dc = controller_.GetContext();
  const wxSize size = GetClientSize();
  dc.SetVisibleSize(std::max(size.x, 1), std::max(size.y, 1));
  controller_.RenderDiagram(dc, gridwx::FromWx(BackgroundColour()));
}

// Asks for a paint without erasing. The back buffer stays as it is, so a changed diagram needs
// RenderBackBuffer as well, while a changed overlay needs only this.
void CZDspERDrowView::Invalidate() { Refresh(false); }

// The overlays are drawn into a bitmap made for this one frame. They therefore stay out of the
// back buffer, and moving a selection or a dragged image does not require rendering the diagram
// again.
wxBitmap CZDspERDrowView::ComposeFrame() {
  wxSize size = GetClientSize();
  size.IncTo(wxSize(1, 1));
  wxBitmap frame(size, 24);
  wxMemoryDC odc(frame);
  odc.Blit(0, 0, size.x, size.y, &backDC_, 0, 0);
  erwx::WxErCanvas canvas(odc, fonts_);
  // A second context with the view's zoom, origin and snap unit, so that the overlays land exactly
  // on the elements in the copied picture. The controller's own context goes on pointing at the
  // back buffer.
  CZER_DC dc(&canvas);
  const CZER_DC& view = controller_.GetContext();
  dc.SetZoom(view.GetZoom());
  dc.SetOrigin(view.GetOrigin().x, view.GetOrigin().y);
  dc.SetSnapUnit(view.GetSnapUnit());
  dc.SetVisibleSize(size.x, size.y);
  controller_.DrawOverlays(dc);
  // The DC has to let go of the bitmap before the bitmap is handed out.
  odc.SelectObject(wxNullBitmap);
  return frame;
}

void CZDspERDrowView::OnPaint(wxPaintEvent&) {
  // Made before the early return on purpose: wxWidgets needs a paint DC in every paint handler, or
  // on Windows the area stays invalid and paint events keep coming.
  wxPaintDC pdc(this);
  if (!Document()->GetNode()) return;
  InitBackBuffer();
  pdc.DrawBitmap(ComposeFrame(), 0, 0);
}

void CZDspERDrowView::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Enlarged first, so that whatever the controller draws for the new size goes into a buffer that
  // covers it.
  InitBackBuffer();
  controller_.OnSize();
}

void CZDspERDrowView::OnUpdate(int hint) {
  controller_.OnUpdate(hint);
  CZScreenWindow::OnUpdate(hint);
}

void CZDspERDrowView::SetScrollBars(const ErScrollAxis& horizontal, const ErScrollAxis& vertical) {
  // OnScrollWin needs the minimum of each axis to turn a toolkit position back into a logical one.
  hbar_ = horizontal;
  vbar_ = vertical;
  // The toolkit's bars start at 0: the logical minimum is their 0.
  auto set = [this](int orient, const ErScrollAxis& a) {
    // An axis with min -200, max 800, page 300 and pos 100 gives range 1000, thumb 300 and
    // position 300. Range and thumb are kept at 1 or more, so an empty axis still makes a valid
    // bar.
    const int range = std::max(a.max - a.min, 1);
    SetScrollbar(orient, a.pos - a.min, std::max(a.page, 1), range, true);
  };
  set(wxHORIZONTAL, horizontal);
  set(wxVERTICAL, vertical);
}

void CZDspERDrowView::OnScrollWin(wxScrollWinEvent& event) {
  const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
  const wxEventType type = event.GetEventType();
  ErScrollCode code = ErScrollCode::kOther;
  if (type == wxEVT_SCROLLWIN_LINEUP) code = ErScrollCode::kLineUp;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) code = ErScrollCode::kLineDown;
  else if (type == wxEVT_SCROLLWIN_PAGEUP) code = ErScrollCode::kPageUp;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) code = ErScrollCode::kPageDown;
  else if (type == wxEVT_SCROLLWIN_TOP) code = ErScrollCode::kTop;
  else if (type == wxEVT_SCROLLWIN_BOTTOM) code = ErScrollCode::kBottom;
  else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE) code = ErScrollCode::kThumb;
  const ErScrollAxis& bar = horizontal ? hbar_ : vbar_;
  // Undoes the shift made in SetScrollBars: a thumb at 300 on an axis that starts at -200 is
  // reported as 100. The toolkit supplies a position with thumb events only; the other moves are
  // told by their code.
  controller_.OnScroll(horizontal, code, event.GetPosition() + bar.min);
}

unsigned CZDspERDrowView::KeyFlags(const wxMouseEvent& event) const {
  unsigned flags = 0;
  if (event.ControlDown()) flags |= kMkControl;
  if (event.ShiftDown()) flags |= kMkShift;
  if (event.LeftIsDown()) flags |= kMkLButton;
  return flags;
}

void CZDspERDrowView::AfterMouse() { ApplyCursor(controller_.GetCursorType()); }

void CZDspERDrowView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  // The capture keeps moves and the release coming when a drag leaves the window. The same window
  // must not capture twice, hence the test.
  if (!HasCapture()) CaptureMouse();
  // The button flag is set by hand because this event is the press itself, whatever button state
  // it reports; OnLeftUp clears the flag in the same way.
  controller_.OnLButtonDown(event.GetX(), event.GetY(), KeyFlags(event) | kMkLButton);
  AfterMouse();
}

void CZDspERDrowView::OnLeftDClick(wxMouseEvent& event) {
  SetFocus();
  // The toolkit sends a double click in place of the second left-down, so focus and capture are
  // taken here too. The release that follows goes through OnLeftUp as usual.
  if (!HasCapture()) CaptureMouse();
  controller_.OnLButtonDblClk(event.GetX(), event.GetY(), KeyFlags(event) | kMkLButton);
  AfterMouse();
}

void CZDspERDrowView::OnMotion(wxMouseEvent& event) {
  controller_.OnMouseMove(event.GetX(), event.GetY(), KeyFlags(event));
  AfterMouse();
}

void CZDspERDrowView::OnLeftUp(wxMouseEvent& event) {
  // Released before the controller runs, so that a menu or dialog opened in answer to the release
  // would not start with the mouse captured.
  if (HasCapture()) ReleaseMouse();
  controller_.OnLButtonUp(event.GetX(), event.GetY(), KeyFlags(event) & ~unsigned(kMkLButton));
  AfterMouse();
}

// The system has taken the capture away, so the button-up may not arrive and the controller has to
// be told. wxWidgets requires a window that captures the mouse to handle this event.
void CZDspERDrowView::OnCaptureLost(wxMouseCaptureLostEvent&) { controller_.OnCaptureLost(); }

void CZDspERDrowView::OnRightDown(wxMouseEvent& event) {
  SetFocus();
  controller_.OnRButtonDown(event.GetX(), event.GetY());
  AfterMouse();
}

void CZDspERDrowView::OnWheel(wxMouseEvent& event) {
  // Smooth-scrolling deltas are summed into whole notches.
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
  wheelRotation_ += event.GetWheelRotation();
  const bool horizontalWheel = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
  // The remainder waits for the next event. With a delta of 120, a first rotation of 80 does
  // nothing; a second makes 160, which gives one notch and leaves 40.
  while (wheelRotation_ >= delta || wheelRotation_ <= -delta) {
    const bool up = wheelRotation_ > 0;
    wheelRotation_ += up ? -delta : delta;
    // A positive rotation means up on the vertical wheel but right on the horizontal one. The
    // horizontal direction is therefore flipped and passed on as if Shift were held.
    controller_.OnWheel(horizontalWheel ? !up : up, event.ControlDown(), event.ShiftDown() || horizontalWheel);
  }
}

void CZDspERDrowView::OnKeyDown(wxKeyEvent& event) {
  controller_.OnKeyDown(KeyOf(event.GetKeyCode()), event.ControlDown());
  // No key is consumed here.
  event.Skip();
}

bool CZDspERDrowView::OnTabClipboardKey(bool paste) {
  // The key's release comes here once the focus is here, and frees the
  // latch that keeps a held key from acting twice.
  SetFocus();
  // Control is passed as held because this stands for the whole Ctrl+C or Ctrl+V shortcut.
  controller_.OnKeyDown(paste ? ErKey::kV : ErKey::kC, true);
  return true;
}

void CZDspERDrowView::OnKeyUp(wxKeyEvent& event) {
  controller_.OnKeyUp(KeyOf(event.GetKeyCode()));
  event.Skip();
}

// A command the controller does not run is skipped and so travels on to the parent windows.
void CZDspERDrowView::OnMenu(wxCommandEvent& event) {
  // The context menu's and the ribbon's commands for this screen.
  if (!controller_.RunCommand(event.GetId())) event.Skip();
}

const wxCursor* CZDspERDrowView::CursorOfType(int type) const {
  // A cursor that could not be made also gives null. ApplyCursor then sets wxNullCursor, which
  // brings back the window's default pointer.
  if (type < 1 || type > 7 || !cursors_[size_t(type)].IsOk()) return nullptr;
  return &cursors_[size_t(type)];
}

void CZDspERDrowView::ApplyCursor(int type) {
  const wxCursor* cursor = CursorOfType(type);
  SetCursor(cursor ? *cursor : wxNullCursor);
}

// The number decides which groups are left out: 0 has no delete and properties, 2 no relation
// symbols, 3 no commands for adding. Any number outside 0 to 3 is treated as 0.
std::unique_ptr<wxMenu> CZDspERDrowView::MakeContextMenu(int subMenu) {
  if (subMenu < 0 || subMenu > 3) subMenu = 0;
  ErScreenController& c = controller_;
  auto menu = std::make_unique<wxMenu>();
  if (subMenu != 3) {
    AddItem(*menu, c, ID_POPER_TBLADD, "テーブル追加");
    AddItem(*menu, c, IDA_ER_RELADD, "リレーション追加");
    // A sub-menu belongs to the menu it is appended to, so only the outermost one is held by a
    // unique_ptr.
    auto* figures = new wxMenu;
    auto* lines = new wxMenu;
    AddItem(*lines, c, IDA_ER_FIGLIN, "一直線");
    AddItem(*lines, c, IDA_ER_FIGPOL, "線分");
    figures->AppendSubMenu(lines, ToWx("線分"));
    auto* rects = new wxMenu;
    AddItem(*rects, c, IDA_ER_FIGRCT, "枠");
    AddItem(*rects, c, IDA_ER_FIGSOL, "背景のみ");
    AddItem(*rects, c, IDA_ER_FIGRCT_SOL, "枠＋背景");
    figures->AppendSubMenu(rects, ToWx("枠"));
    auto* texts = new wxMenu;
    AddItem(*texts, c, ID_POPER_FIGTXT, "文字");
    AddItem(*texts, c, ID_POPER_FIGTXT_RECT, "文字＋枠");
    AddItem(*texts, c, ID_POPER_FIGTXT_BK, "文字＋背景");
    AddItem(*texts, c, ID_POPER_FIGTXT_RECBK, "文字＋枠＋背景");
    figures->AppendSubMenu(texts, ToWx("文字"));
    menu->AppendSubMenu(figures, ToWx("図形追加"));
    menu->AppendSeparator();
  }
  AddItem(*menu, c, IDA_ER_ENTCOPY, "コピー");
  AddItem(*menu, c, IDA_ER_ENTPASTE, "ペースト");
  menu->AppendSeparator();
  if (subMenu != 0) {
    AddItem(*menu, c, IDA_ER_ENTDEL, "削除");
    AddItem(*menu, c, IDA_ER_ENTITY_PROP, "プロパティ");
    menu->AppendSeparator();
  }
  if (subMenu != 2) {
    auto* symbols = new wxMenu;
    AddItem(*symbols, c, ID_POPER_RELINFO_DISP, "表示", true);
    AddItem(*symbols, c, ID_POPER_RELINFO_HIDE, "非表示", true);
    menu->AppendSubMenu(symbols, ToWx("リレーション記号"));
    menu->AppendSeparator();
  }
  AddItem(*menu, c, IDA_ER_ZOOMUP, "拡大");
  AddItem(*menu, c, IDA_ER_ZOOMOT, "縮小");
  auto* scale = new wxMenu;
  AddItem(*scale, c, ID_POPER_ZOOM_ORG, "100%");
  AddItem(*scale, c, ID_POPER_ZOOM_75, "　75%");
  AddItem(*scale, c, ID_POPER_ZOOM_50, "　50%");
  AddItem(*scale, c, ID_POPER_ZOOM_25, "　25%");
  menu->AppendSubMenu(scale, ToWx("倍率"));
  AddItem(*menu, c, ID_POPER_ZOOM_AREA, "範囲拡大");
  AddItem(*menu, c, IDA_ER_ZOOMAL, "全体表示");
  return menu;
}

void CZDspERDrowView::ShowContextMenu(int subMenu) {
  std::unique_ptr<wxMenu> menu = MakeContextMenu(subMenu);
  // PopupMenu returns only when the menu has closed. Until then this pointer tells
  // OnUpdateMenuItem that the menu is up; it is cleared before the menu is deleted at the end of
  // the method.
  shownMenu_ = menu.get();
  PopupMenu(menu.get());
  shownMenu_ = nullptr;
}

void CZDspERDrowView::OnUpdateMenuItem(wxUpdateUIEvent& event) {
  // Before it shows, the toolkit asks for the state of each item of the
  // menu; unanswered here the main window would answer by the ribbon's
  // rules and undo the menu's own greying.
  CommandState state;
  // With no menu up the question concerns some other control, so it is passed on, as is an id the
  // controller does not know.
  if (!shownMenu_ || !controller_.QueryMenuCommand(event.GetId(), state)) {
    event.Skip();
    return;
  }
  event.Enable(state.enabled);
  if (event.IsCheckable()) event.Check(state.checked);
}

bool CZDspERDrowView::PutClipboardText(const std::string& text) {
  wxString converted;
  // Converted before the clipboard is opened, so text that fails to convert leaves the clipboard's
  // contents alone.
  try {
    converted = ToWx(text);
  } catch (const std::exception&) {
    return false;
  }
  wxClipboardLocker lock;
  if (!lock) return false;
  // The clipboard takes ownership of the data object, which must not be deleted here.
  return wxTheClipboard->SetData(new wxTextDataObject(converted));
}

bool CZDspERDrowView::GetClipboardText(std::string& text) {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  // Text this program cannot hold pastes nothing.
  return TryFromWx(data.GetText(), text);
}

bool CZDspERDrowView::ChooseTables(std::vector<CZVRKTable*>& chosen) {
  CZShellServices* services = host_.GetShellServices();
  CZVRKTableList* tables = services ? services->GetProjectTableList() : nullptr;
  // The shell's table list comes first; the list from er::ProjectTables serves when there are no
  // shell services or they have no list.
  return RunTableSelectDialog(this, tables ? tables : er::ProjectTables(), chosen);
}

bool CZDspERDrowView::EditProperties(CZEREntityArray& model) { return RunElementPropertyDialog(this, model); }

int CZDspERDrowView::GetZoomSliderPosition() const {
  // The slider lives under the shell window, not in this view, and may be absent, in which case
  // the answer is -1.
  auto* slider = dynamic_cast<wxSlider*>(wxWindow::FindWindowById(IDA_ER_ZOOM_SLID, host_.GetShellWindow()));
  return slider ? slider->GetValue() : -1;
}

void CZDspERDrowView::ExportImage(CZPoint topLeft, CZPoint bottomRight) {
  // The chooser opens in the project's folder, not wherever the program
  // was started.
  std::string path = GetErDocument()->GetProjectFolder();
  // path carries the folder in and the chosen file out.
  if (!Prompts().ChooseSaveFile("名前を付けて保存",
                                "ｲﾒｰｼﾞﾌｧｲﾙ(*.jpg;*.bmp;*.gif)|*.jpg;*.bmp;*.gif|(*.jpg)|*.jpg|ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|(*.gif)|*.gif||",
                                path))
    return;
  path = WithImageExtension(path);
  CZEREntityArray* model = controller_.GetModel();
  if (!model) return;
  wxImage image = RenderDiagramImage(*model, topLeft, bottomRight);
  // Everything else in the screen draws at the view's zoom again.
  er::Settings().SetZoom(controller_.GetZoom(), 1);
  // Tested only after the zoom has been put back, so a picture that could not be made leaves the
  // settings right too.
  if (!image.IsOk()) {
    Prompts().Message("図が大きすぎるため、イメージを作成できません。");
    return;
  }
  // An empty string means that the file was written.
  const std::string error = WriteDiagramImage(image, path);
  if (!error.empty()) Prompts().Message(error);
}
