#include "grid/wx/wx_cell_editors.h"

#include <algorithm>

#include <wx/calctrl.h>
#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "grid/typed_date.h"
#include "platform/cp932.h"

namespace gridwx {

namespace {

// Code page 932 bytes of a toolkit text; false when a character has no
// code page 932 form.
bool ToCp932(const wxString& s, std::string& out) { return cp932::FromUtf8(s.utf8_string(), out); }

// Byte offset of a character position and back, over the text's code page
// 932 form (a character that has none counts as one byte).
int BytesBefore(const wxString& text, long chars) {
  int bytes = 0;
  long i = 0;
  for (auto it = text.begin(); it != text.end() && i < chars; ++it, ++i) {
    std::string one;
    bytes += ToCp932(wxString(*it), one) ? static_cast<int>(one.size()) : 1;
  }
  return bytes;
}

long CharsBefore(const wxString& text, int bytes) {
  long chars = 0;
  int seen = 0;
  for (auto it = text.begin(); it != text.end() && seen < bytes; ++it, ++chars) {
    std::string one;
    seen += ToCp932(wxString(*it), one) ? static_cast<int>(one.size()) : 1;
  }
  return chars;
}

intptr_t Handle(wxWindow* w) { return reinterpret_cast<intptr_t>(w); }

}  // namespace

WxCellEditors::WxCellEditors(wxWindow* gridWindow, grid::CZLattix& engine, FontCache& fonts)
    : grid_(gridWindow), engine_(engine), fonts_(fonts) {
  text_ = new wxTextCtrl(grid_, grid::EditorWindows::kText, wxEmptyString, wxPoint(0, 0), wxSize(10, 10),
                         wxTE_MULTILINE | wxTE_DONTWRAP | wxBORDER_NONE | wxTE_NO_VSCROLL);
  list_ = new DropListField(grid_, grid::EditorWindows::kList, false);
  combo_ = new DropListField(grid_, grid::EditorWindows::kCombo, true);
  date_ = new wxDatePickerCtrl(grid_, grid::EditorWindows::kDate, wxDefaultDateTime, wxPoint(0, 0),
                               wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  for (wxWindow* w : {static_cast<wxWindow*>(text_), static_cast<wxWindow*>(list_),
                      static_cast<wxWindow*>(combo_), static_cast<wxWindow*>(date_)}) {
    w->Hide();
    w->Bind(wxEVT_KILL_FOCUS, [this, w](wxFocusEvent& e) { OnKillFocus(e, w); });
  }
  text_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { GrowToFit(); });
  text_->Bind(wxEVT_CHAR, &WxCellEditors::OnEditorChar, this);
  combo_->Bind(wxEVT_CHAR, &WxCellEditors::OnEditorChar, this);
  text_->Bind(wxEVT_TEXT_PASTE, &WxCellEditors::OnPaste, this);
  combo_->Bind(wxEVT_TEXT_PASTE, &WxCellEditors::OnPaste, this);
  // The combo's text field hands its keys to the combo control first.
  for (DropListField* f : {list_, combo_}) {
    f->Bind(wxEVT_KEY_DOWN, [this, f](wxKeyEvent& e) { OnListKey(e, f); });
    f->List()->onPick = [this, f](int item) { PickFromList(f, item); };
    // A list closing commits when ListCloseAction asks for it.
    f->List()->onClosed = [this, f] { DroppedPartClosed(f); };
  }
  // The date editor's calendar gives no dependable close-up here: a date
  // picked in it commits instead, when ListCloseAction asks for it.
  date_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& e) {
    e.Skip();
    if (!pickedInCalendar_) return;
    pickedInCalendar_ = false;
    ShowDate();
    DroppedPartClosed(date_);
  });
  // The date editor's field takes typed dates: every change of its text
  // is read again at the commit, and a date typed in it moves the picker
  // before the picker's own check at focus loss, which knows only the
  // locale's order of dates and would put the old date back.
  if (wxComboCtrl* box = DateDropDown(); box && box->GetTextCtrl()) {
    box->GetTextCtrl()->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      dateTyped_ = true;
      e.Skip();
    });
    box->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      int y = 0, m = 0, d = 0;
      if (dateTyped_ && !GetDate(y, m, d)) wxBell();
    });
  }
  if (wxWindow* calendar = date_->GetCalendar())
    calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& e) {
      pickedInCalendar_ = true;
      e.Skip();
    });
}

wxWindow* WxCellEditors::Window(Kind kind) const {
  switch (kind) {
    case kText: return text_;
    case kList: return list_;
    case kCombo: return combo_;
    case kDate: return date_;
  }
  return text_;
}

bool WxCellEditors::Owns(const wxWindow* w) const {
  for (; w && w != grid_; w = w->GetParent())
    if (w == text_ || w == list_ || w == combo_ || w == date_) return true;
  return false;
}

// ------------------------------------------------------------- placement

void WxCellEditors::Show(Kind kind, const grid::Rect& r, const grid::LogFont& font) {
  wxWindow* w = Window(kind);
  const wxFont& f = fonts_.Get(font);
  w->SetFont(f);
  if (kind == kText) {
    textFont_ = f;
    w->SetSize(r.left, r.top, r.Width(), r.Height());
  } else {
    // Lists and the date editor take the cell's width and the toolkit's
    // height; a list drops into the rest of the rectangle.
    w->SetSize(r.left, r.top, r.Width(), w->GetBestSize().y);
    if (kind == kList || kind == kCombo) Field(kind)->SetDropHeight(std::max(r.Height() - w->GetSize().y, 0));
  }
  w->Show();
  w->Raise();
}

void WxCellEditors::Move(Kind kind, const grid::Rect& r) {
  wxWindow* w = Window(kind);
  if (kind == kText) w->SetSize(r.left, r.top, r.Width(), r.Height());
  else w->SetSize(r.left, r.top, r.Width(), w->GetSize().y);
}

void WxCellEditors::Hide(Kind kind) {
  wxWindow* w = Window(kind);
  // The edit ends with the list: its closing is no longer news.
  if (kind == kList || kind == kCombo) Field(kind)->List()->Close(true);
  // A day picked in the calendar ends the edit with the calendar still
  // open (one click selects, only a double click closes it): left open it
  // would stand without its editor and swallow the next click.
  if (kind == kDate)
    if (wxComboCtrl* box = DateDropDown(); box && box->IsPopupShown()) box->Dismiss();
  w->Hide();
}

wxComboCtrl* WxCellEditors::DateDropDown() const {
  for (wxWindow* child : date_->GetChildren())
    if (auto* box = dynamic_cast<wxComboCtrl*>(child)) return box;
  return nullptr;
}

void WxCellEditors::Focus(Kind kind) {
  // The list editor's field has no text field of its own, and the toolkit
  // clears its claim to the focus as it is shown: without it the keys would
  // go on reaching the grid and the list keys would be lost.
  if (kind == kList) list_->SetCanFocus(true);
  Window(kind)->SetFocus();
}

// The toolkit draws the editor over the grid's picture in the same frame:
// a refresh from inside the grid's paint would only start another paint
// (see GridWindow::RedrawScrollBars).
void WxCellEditors::Redraw(Kind) {}

void WxCellEditors::SetFieldHeight(Kind, int) {
  // The toolkit sizes the selection field itself.
}

void WxCellEditors::SetGrowthLimits(const grid::Rect& client, const grid::Rect& start) {
  growClient_ = client;
  growStart_ = start;
}

// The text editor grows right and down with its lines, from its starting
// rectangle up to the grid's client area.
void WxCellEditors::GrowToFit() {
  if (!text_->IsShown() || !textFont_.IsOk()) return;
  wxClientDC dc(text_);
  dc.SetFont(textFont_);
  wxStringTokenizer lines(text_->GetValue(), "\n", wxTOKEN_RET_EMPTY_ALL);
  grid::Size size;
  int count = 0;
  while (lines.HasMoreTokens()) {
    const wxString line = lines.GetNextToken();
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(line.empty() ? wxString(" ") : line, &w, &h);
    if (line.empty()) w = 0;
    size.cx = std::max(size.cx, static_cast<int>(w));
    size.cy += h + (count++ > 0 ? 1 : 0);
  }
  const grid::Rect r = grid::CZLattix::GrowEditorRect(growStart_, growClient_, size);
  const wxRect now = text_->GetRect();
  if (now != wxRect(r.left, r.top, r.Width(), r.Height())) {
    text_->SetSize(r.left, r.top, r.Width(), r.Height());
    text_->ShowPosition(text_->GetInsertionPoint());
  }
}

// ------------------------------------------------------------------ texts

std::string WxCellEditors::GetText(Kind kind) {
  std::string out;
  ReadText(kind, out);
  return out;
}

bool WxCellEditors::ReadText(Kind kind, std::string& text) {
  wxString value;
  switch (kind) {
    case kText: value = text_->GetValue(); break;
    case kCombo: value = combo_->GetValue(); break;
    case kList: {
      const int i = list_->List()->Selection();
      if (i >= 0) value = list_->List()->Items()[static_cast<size_t>(i)];
      break;
    }
    case kDate: break;
  }
  text.clear();
  if (ToCp932(value, text)) return true;
  text.clear();
  return false;
}

void WxCellEditors::SetText(Kind kind, const std::string& text) {
  if (kind == kText) text_->SetValue(Text(text));
  else if (kind == kCombo) combo_->SetValue(Text(text));
}

void WxCellEditors::InsertText(Kind kind, const std::string& chars) {
  if (kind == kText) text_->WriteText(Text(chars));
  else if (kind == kCombo) combo_->WriteText(Text(chars));
  else if (kind == kDate) TypeIntoDate(chars, false);
}

// The date field takes what its own keys take: digits and "/". Anything
// else is refused with the bell, as the field refuses it when typed there.
void WxCellEditors::TypeIntoDate(const std::string& chars, bool replace) {
  wxComboCtrl* box = DateDropDown();
  wxTextCtrl* field = box ? box->GetTextCtrl() : nullptr;
  if (!field) return;
  if (chars.empty() || chars.find_first_not_of("0123456789/") != std::string::npos) {
    wxBell();
    return;
  }
  if (replace) {
    field->ChangeValue(Text(chars));
    field->SetInsertionPointEnd();
  } else {
    field->WriteText(Text(chars));
  }
  dateTyped_ = true;
}

void WxCellEditors::GetSelection(Kind kind, int& start, int& end) {
  long from = 0, to = 0;
  wxString value;
  if (kind == kText) {
    text_->GetSelection(&from, &to);
    value = text_->GetValue();
  } else if (kind == kCombo) {
    static_cast<wxTextEntry*>(combo_)->GetSelection(&from, &to);
    value = combo_->GetValue();
  }
  start = BytesBefore(value, from);
  end = BytesBefore(value, to);
}

void WxCellEditors::SetSelection(Kind kind, int start, int end) {
  if (kind == kText) {
    const wxString value = text_->GetValue();
    text_->SetSelection(CharsBefore(value, start), CharsBefore(value, end));
    text_->ShowPosition(CharsBefore(value, end));
  } else if (kind == kCombo) {
    const wxString value = combo_->GetValue();
    static_cast<wxTextEntry*>(combo_)->SetSelection(CharsBefore(value, start), CharsBefore(value, end));
  }
}

// The character under a point of the grid's client area: the line under
// it, then the first character whose middle lies right of it.
int WxCellEditors::CharIndexAt(Kind kind, int x, int y) {
  if (kind != kText || !textFont_.IsOk()) return 0;
  const wxPoint origin = text_->GetPosition();
  wxClientDC dc(text_);
  dc.SetFont(textFont_);
  const int lineHeight = std::max(1, dc.GetCharHeight() + 1);
  const wxString value = text_->GetValue();
  wxArrayString lines = wxStringTokenize(value, "\n", wxTOKEN_RET_EMPTY_ALL);
  if (lines.empty()) return 0;
  const int line = std::clamp((y - origin.y) / lineHeight, 0, static_cast<int>(lines.size()) - 1);
  long chars = 0;
  for (int i = 0; i < line; ++i) chars += static_cast<long>(lines[i].length()) + 1;
  const wxString& text = lines[line];
  wxArrayInt widths;
  dc.GetPartialTextExtents(text, widths);
  const int px = x - origin.x;
  long inLine = static_cast<long>(text.length());
  int previous = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (px < (previous + widths[i]) / 2) {
      inLine = static_cast<long>(i);
      break;
    }
    previous = widths[i];
  }
  return BytesBefore(value, chars + inLine);
}

// ------------------------------------------------------------------ lists

void WxCellEditors::SetItems(Kind kind, const std::vector<std::string>& items) {
  wxArrayString strings;
  for (const std::string& s : items) strings.push_back(Text(s));
  DropListPopup* list = Field(kind)->List();
  list->SetItems(strings);
  if (kind == kList) ShowListChoice(list_);
}

int WxCellEditors::GetCurSel(Kind kind) { return Field(kind)->List()->Selection(); }

// The list editor shows its choice; the combo editor's text is set apart.
void WxCellEditors::SetCurSel(Kind kind, int index) {
  Field(kind)->List()->Select(index);
  if (kind == kList) ShowListChoice(list_);
}

void WxCellEditors::DropDown(Kind kind, bool open) {
  if (kind != kList && kind != kCombo) return;
  // The list drops once its field stands on the screen.
  wxWeakRef<DropListField> field(Field(kind));
  grid_->CallAfter([field, open] {
    if (!field || !field->IsShown()) return;
    if (open) field->Popup();
    else field->Dismiss();
  });
}

void WxCellEditors::ShowListChoice(DropListField* field) {
  const int i = field->List()->Selection();
  if (i < 0 && field == combo_) return;  // the text typed stays
  field->SetValue(i >= 0 ? field->List()->Items()[static_cast<size_t>(i)] : wxString());
  if (field == combo_) field->SelectAll();
}

// The keys the grid leaves to a list or combo editor: the toggle keys drop
// or close the list, the list keys move its choice (the list open or not);
// Home and End stay with the combo's text.
void WxCellEditors::OnListKey(wxKeyEvent& e, DropListField* field) {
  grid::ListKey key;
  if (DropListPopup::IsToggleKey(e)) {
    field->OnButtonClick();
  } else if (DropListPopup::ListKeyOf(e, key) &&
             !(field == combo_ && (key == grid::ListKey::kHome || key == grid::ListKey::kEnd))) {
    if (field->List()->Move(key)) ShowListChoice(field);
  } else {
    e.Skip();
  }
}

// A click on an item chooses it and closes the list, which is what closing
// the toolkit's list on an item did.
void WxCellEditors::PickFromList(DropListField* field, int item) {
  field->List()->Select(item);
  ShowListChoice(field);
  field->Dismiss();
}

void WxCellEditors::DroppedPartClosed(wxWindow* editor) {
  auto ends = [this, editor] {
    return engine_.listCloseAction == 1 && engine_.editing && Window(engine_.editorKind) == editor;
  };
  if (!ends()) return;
  // Once the toolkit has finished closing; by then the same edit must
  // still be open for it to end.
  wxWeakRef<wxWindow> self(grid_);
  grid_->CallAfter([this, self, ends] {
    if (!self || !ends()) return;
    engine_.EndEdit(1);
    grid_->Refresh(false);
  });
}

void WxCellEditors::SendChar(Kind kind, const std::string& chars) {
  if (kind == kCombo) {
    combo_->SetValue(Text(chars));
    combo_->SetInsertionPointEnd();
  } else if (kind == kDate) {
    // The character begins the date from its year, as the first field of
    // a date picker takes it.
    TypeIntoDate(chars, true);
  }
}

void WxCellEditors::Bell() { wxBell(); }

// ------------------------------------------------------------------- date

namespace {

// The order the picker's own checks read dates in: the short date of the
// toolkit's locale, with the century.
wxString PickerFormat() {
  wxString format = wxLocale::GetInfo(wxLOCALE_SHORT_DATE_FMT);
  format.Replace("%y", "%Y");
  return format;
}

}  // namespace

// The picker takes a typed text only when its field loses the focus; until
// then it still holds the date it showed. The field's text is read here:
// as typed from the year on, or in the locale's order of dates, which the
// picker's own checks read.
bool WxCellEditors::GetDate(int& year, int& month, int& day) {
  const wxDateTime d = date_->GetValue();
  if (!d.IsValid()) return false;
  grid::CalendarDate date{d.GetYear(), static_cast<int>(d.GetMonth()) + 1, d.GetDay()};
  wxComboCtrl* box = DateDropDown();
  if (dateTyped_ && box) {
    const wxString text = box->GetValue();
    std::string bytes;
    if (!ToCp932(text, bytes) || !grid::ReadTypedDate(bytes, date, date)) {
      wxDateTime localeOrder;
      wxString::const_iterator end;
      if (!localeOrder.ParseFormat(text, PickerFormat(), d, &end) || end != text.end() ||
          localeOrder.GetYear() < 1900)
        return false;
      date = {localeOrder.GetYear(), static_cast<int>(localeOrder.GetMonth()) + 1, localeOrder.GetDay()};
    }
    SetDate(date.year, date.month, date.day);
  }
  year = date.year;
  month = date.month;
  day = date.day;
  return true;
}

void WxCellEditors::SetDate(int year, int month, int day) {
  date_->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                             static_cast<wxDateTime::Month>(month - 1), year));
  pickedInCalendar_ = false;
  ShowDate();
}

// The field shows the picker's date in the order a date is typed, year
// first, whatever order the toolkit's locale writes dates in.
void WxCellEditors::ShowDate() {
  const wxDateTime d = date_->GetValue();
  if (wxComboCtrl* box = DateDropDown(); box && d.IsValid())
    box->SetText(wxString::Format("%04d/%02d/%02d", d.GetYear(), static_cast<int>(d.GetMonth()) + 1, d.GetDay()));
  dateTyped_ = false;
}

bool WxCellEditors::ChooseColor(grid::Color initial, grid::Color& chosen) {
  wxColourData data;
  data.SetColour(ToWx(initial));
  wxColourDialog dialog(wxGetTopLevelParent(grid_), &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  chosen = FromWx(dialog.GetColourData().GetColour());
  return true;
}

// ------------------------------------------------------------------ input

namespace {

// The character an X key symbol stands for (0: none): Latin-1 symbols are
// their own code, Unicode symbols carry theirs above 0x01000000, and the
// keypad's digits and signs are those characters.
wxChar KeySymCharacter(unsigned long sym) {
  if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) return static_cast<wxChar>(sym);
  if (sym >= 0x01000100 && sym <= 0x0110FFFF) return static_cast<wxChar>(sym - 0x01000000);
  if (sym >= 0xFFB0 && sym <= 0xFFB9) return static_cast<wxChar>('0' + (sym - 0xFFB0));
  switch (sym) {
    case 0xFF80: return ' ';
    case 0xFFAA: return '*';
    case 0xFFAB: return '+';
    case 0xFFAD: return '-';
    case 0xFFAE: return '.';
    case 0xFFAF: return '/';
    default: return 0;
  }
}

}  // namespace

bool WxCellEditors::KeyDownCharacter(const wxKeyEvent& e, std::string& chars) {
  chars.clear();
  if (e.ControlDown() || e.AltDown() || e.MetaDown()) return false;
#ifdef __WXGTK__
  // The key-down's own key code is the unshifted key ("-" for "_"); the raw
  // code is the key symbol the keyboard produced, shift applied.
  const wxChar ch = KeySymCharacter(e.GetRawKeyCode());
#else
  const wxChar ch = e.GetUnicodeKey();
#endif
  if (ch < 0x20 || ch == 0x7F) return false;
  return ToCp932(wxString(ch), chars) && !chars.empty();
}

void WxCellEditors::OnEditorChar(wxKeyEvent& e) {
  const wxChar ch = e.GetUnicodeKey();
  std::string bytes;
  if (ch != WXK_NONE && ch >= 0x20 && !ToCp932(wxString(ch), bytes)) {
    wxBell();  // no code page 932 form: not inserted
    return;
  }
  e.Skip();
}

void WxCellEditors::OnPaste(wxClipboardTextEvent& e) {
  wxString text;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = data.GetText();
    wxTheClipboard->Close();
  }
  std::string bytes;
  if (!ToCp932(text, bytes)) {
    wxBell();
    return;
  }
  e.Skip();
}

// ------------------------------------------------------------- focus loss

void WxCellEditors::OnKillFocus(wxFocusEvent& e, wxWindow* editor) {
  e.Skip();
  if (engine_.ending || !engine_.editing || Window(engine_.editorKind) != editor || !editor->IsShown())
    return;
  wxWindow* target = e.GetWindow();
  if (target && Owns(target)) return;  // into the editor's own field
  // The dropped list goes with the focus, also when the edit stays open
  // (the focus left the program).
  if (editor == list_ || editor == combo_) static_cast<DropListField*>(editor)->List()->Close(true);
  // The end runs once the toolkit has settled the focus: a window named
  // gives mode 0 with it; when none is named, the window that holds the
  // focus then decides (none: mode 2, the edit stays open).
  wxWeakRef<wxWindow> self(grid_), to(target);
  const bool named = target != nullptr;
  grid_->CallAfter([this, self, to, named, editor] {
    if (!self) return;
    wxWindow* focus = named ? to.get() : wxWindow::FindFocus();
    if (named && !focus) focus = wxWindow::FindFocus();
    EndAfterFocusLoss(editor, focus);
  });
}

void WxCellEditors::EndAfterFocusLoss(wxWindow* editor, wxWindow* focus) {
  if (engine_.ending || !engine_.editing || Window(engine_.editorKind) != editor || !editor->IsShown())
    return;
  if (focus && Owns(focus)) return;  // it came back
  const int ended = focus ? engine_.EndEdit(0, Handle(focus)) : engine_.EndEdit(2);
  if (!ended) editor->SetFocus();
  grid_->Refresh(false);
}

}  // namespace gridwx
