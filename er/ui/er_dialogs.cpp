/*
 * Two modal dialogs: one moves tables between a list of all and a list of chosen ones, the other
 * edits the properties of diagram elements on tabs. The first works on selection_ and refills both
 * list boxes from it after each move. The second works on pages_, where colours, line style,
 * weight and font name are stored as soon as they are picked. Font style, relation modes and text
 * are read from the controls only on OK, by ReadAnswers, and handed to pages_.Apply. Cancel ends
 * either dialog without that last step.
 */
#include "er/ui/er_dialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/time.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <utility>

#include "app/ui/wx_text.h"
#include "er/editing_model.h"
#include "grid/wx/wx_fonts.h"
#include "model/table_definitions.h"

namespace {

// The entry whose text begins with the given one (our own prefix choice,
// as a list box's string search does), -1 when none.
int FindPrefix(const std::vector<std::string>& entries, const std::string& prefix) {
  // An empty prefix would match the first entry, so it counts as not found.
  if (prefix.empty()) return -1;
  // The first match in list order wins, and the comparison is by bytes, so upper and lower case
  // differ.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].compare(0, prefix.size(), prefix) == 0) return int(i);
  return -1;
}

wxArrayString ToWxList(const std::vector<std::string>& entries) {
  wxArrayString out;
  for (const std::string& e : entries) out.Add(ToWx(e));
  return out;
}

// Gives an empty text when the combo box was not made or has no selection. ReadAnswers counts on
// this, as it asks for the relation modes even when there is no relation page.
std::string ComboText(const wxComboBox* combo) {
  std::string text;
  if (combo && combo->GetSelection() != wxNOT_FOUND) TryFromWx(combo->GetString(combo->GetSelection()), text);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- tables

CZDlgSelectTbl::CZDlgSelectTbl(wxWindow* parent, CZVRKTableList* tables)
    : wxDialog(parent, wxID_ANY, ToWx("挿入テーブルの選択")), selection_(tables) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* lists = new wxFlexGridSizer(2, 2, 4, 16);
  lists->Add(new wxStaticText(this, wxID_ANY, ToWx("テーブル一覧")));
  lists->Add(new wxStaticText(this, wxID_ANY, ToWx("挿入するテーブル一覧")));
  all_ = new wxListBox(this, 1086, wxDefaultPosition, wxSize(180, 200), 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
  chosen_ = new wxListBox(this, 1087, wxDefaultPosition, wxSize(180, 200), 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
  lists->Add(all_, 1, wxEXPAND);
  lists->Add(chosen_, 1, wxEXPAND);
  lists->AddGrowableRow(1);
  lists->AddGrowableCol(0);
  lists->AddGrowableCol(1);
  top->Add(lists, 1, wxEXPAND | wxALL, 10);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("複数投入する場合は、クリック＋OKボタン")), 0, wxLEFT | wxRIGHT, 14);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("１つだけ投入する場合は、ダブルクリックでも挿入されます")), 0,
           wxLEFT | wxRIGHT | wxTOP, 14);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  // The dialog already has its size here, so long table names do not widen it.
  Fill();

  // The mouse is read here rather than through the toolkit's selection:
  // after a click moves its table, another one lies under the pointer, and
  // the second press of a double click would select and move that one too.
  // A press moves the table under it; the press and the event that make a
  // double click of it only end the dialog (in the left list).
  all_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnListPress(all_, e, false); });
  all_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { OnListPress(all_, e, true); });
  chosen_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnListPress(chosen_, e, false); });
  chosen_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { OnListPress(chosen_, e, true); });
  // The toolkit selects a row of a list that gets the focus; only the
  // user's own key moves a table.
  for (wxListBox* box : {all_, chosen_}) {
    box->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      // A selection event does not tell what caused it. The key press leaves this mark, and the
      // next selection event uses it up.
      userAction_ = true;
      e.Skip();
    });
  }
  all_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    // The exchange clears the mark at once, so one key press moves at most one table, and
    // selections that come from focus changes find it false.
    if (std::exchange(userAction_, false)) ChooseAt(all_->GetSelection());
  });
  chosen_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    if (std::exchange(userAction_, false)) UnchooseAt(chosen_->GetSelection());
  });
  // The toolkit's activation of a row of the left list (Enter) inserts it,
  // as a double click does.
  all_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    // A press handled by OnListPress may already have ended the dialog, which must not be ended
    // twice.
    if (ending_) return;
    ChooseAt(all_->GetSelection());
    End();
  });
}

void CZDlgSelectTbl::End() {
  // Set before EndModal because mouse and activation events may still arrive while the dialog
  // closes; their handlers test it and do nothing more.
  ending_ = true;
  EndModal(wxID_OK);
}

void CZDlgSelectTbl::OnListPress(wxListBox* box, wxMouseEvent& event, bool doubleClick) {
  if (ending_) return;
  // The mouse event is not skipped, so the list box neither takes the focus nor selects a row by
  // itself. The focus is set here, and the row is found by HitTest below.
  box->SetFocus();
  const bool left = box == all_;
  const wxLongLong now = wxGetUTCTimeMillis();
  // A press counts as the second one when the toolkit says so, or when it follows the last press
  // in the same list within the system's double-click time. If the system reports no such time,
  // GetMetric gives -1 and only the toolkit's word counts.
  const bool secondPress = doubleClick || (lastPressBox_ == box && (now - lastPress_).GetValue() <=
                                                                       wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC));
  // The first press has already moved its table, so this one moves nothing. With a limit of 500
  // ms, a press at 0 moves table A; another at 200 finds table B under the pointer, leaves it
  // alone and ends the dialog with A chosen. In the right list the second press is just swallowed.
  if (secondPress && lastPressMoved_) {
    if (left) End();
    return;
  }
  // Swallowed presses do not get this far, so the time goes on running from the press that moved a
  // table and quick clicking cannot extend it.
  lastPressBox_ = box;
  lastPress_ = now;
  const int index = box->HitTest(event.GetPosition());
  // A press below the last row moves nothing, and recording that lets the next press act even if
  // it comes quickly.
  lastPressMoved_ = index != wxNOT_FOUND;
  if (!lastPressMoved_) return;
  if (left) {
    ChooseAt(index);
    // Reached on a double click whose first press moved nothing, for example one on empty space.
    // This press then does both jobs, moving the table and ending the dialog.
    if (doubleClick) End();
  } else {
    UnchooseAt(index);
  }
}

void CZDlgSelectTbl::ChooseAt(int index) {
  selection_.Choose(index);
  Fill();
}

void CZDlgSelectTbl::UnchooseAt(int index) {
  selection_.Unchoose(index);
  Fill();
}

// Rows are appended in the order of the vectors, so a row's number is also the table's index in
// selection_. ChooseAt and UnchooseAt depend on that: the boxes must stay unsorted and be refilled
// after every move.
void CZDlgSelectTbl::Fill() {
  auto fill = [](wxListBox* box, const std::vector<CZVRKTable*>& tables) {
    box->Freeze();
    box->Clear();
    for (CZVRKTable* t : tables) box->Append(ToWxShown(t->GetPhysicalName()));
    box->Thaw();
  };
  fill(all_, selection_.GetAll());
  fill(chosen_, selection_.GetChosen());
}

bool RunTableSelectDialog(wxWindow* parent, CZVRKTableList* tables, std::vector<CZVRKTable*>& chosen) {
  CZDlgSelectTbl dlg(parent, tables);
  // chosen is written only after OK, so Cancel leaves the caller's vector as it was.
  if (dlg.ShowModal() != wxID_OK) return false;
  chosen = dlg.GetSelection().Result();
  return true;
}

// ---------------------------------------------------------------- properties

CZDlgERProp::CZDlgERProp(wxWindow* parent, CZEREntityArray& model)
    : wxDialog(parent, wxID_ANY, ToWx("プロパティ")), pages_(model.GetCurrent(), model.GetSelection()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  tabs_ = new wxNotebook(this, 1019);
  // Only the pages that pages_ lists are built. The controls of the others do not exist, which is
  // why ReadAnswers and ComboText test the pointers before using them.
  for (ErPropPage page : pages_.GetPages()) {
    wxPanel* panel = nullptr;
    switch (page) {
      case ErPropPage::kText: panel = MakeTextPage(tabs_); break;
      case ErPropPage::kRelation: panel = MakeRelationPage(tabs_); break;
      case ErPropPage::kColour: panel = MakeColourPage(tabs_); break;
      case ErPropPage::kFont: panel = MakeFontPage(tabs_); break;
    }
    tabs_->AddPage(panel, ToWx(ErPropertyPages::Caption(page)));
  }
  top->Add(tabs_, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizer(top);
  SetMinClientSize(wxSize(380, 240));
  Fit();
  // OK by click, Enter or a command sent to the dialog applies the pages.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The event is not skipped, so the toolkit's own handling of OK, with its validation pass,
        // does not run; the answers are applied and the dialog is ended here.
        ApplyPages();
        EndModal(wxID_OK);
      },
      wxID_OK);
}

// The swatch keeps the pointer and writes a picked colour straight through it, so the colour must
// stay valid as long as the dialog is up. The callers pass fields of the style held by pages_.
wxPanel* CZDlgERProp::MakeSwatch(wxWindow* parent, ColorRef* colour) {
  auto* swatch = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(80, 20), wxBORDER_SIMPLE);
  swatch->SetBackgroundColour(gridwx::ToWx(*colour));
  swatch->Bind(wxEVT_LEFT_DCLICK, [this, swatch, colour](wxMouseEvent&) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(gridwx::ToWx(*colour));
    wxColourDialog dlg(this, &data);
    if (dlg.ShowModal() != wxID_OK) return;
    *colour = gridwx::FromWx(dlg.GetColourData().GetColour());
    swatch->SetBackgroundColour(gridwx::ToWx(*colour));
    // A new background colour shows only after a repaint.
    swatch->Refresh();
  });
  return swatch;
}

wxPanel* CZDlgERProp::MakeColourPage(wxWindow* parent) {
  auto* page = new wxPanel(parent);
  // This reference ends with the method, while the handlers below run later. They capture only the
  // dialog and ask pages_ for the style again.
  CZEntPropData& style = pages_.GetStyle();
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(new wxStaticText(page, 1021, ToWx("枠線色")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  lineSwatch_ = MakeSwatch(page, &style.m_lineColor);
  grid->Add(lineSwatch_);
  grid->Add(new wxStaticText(page, 1022, ToWx("背景色")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  backSwatch_ = MakeSwatch(page, &style.m_backColor);
  grid->Add(backSwatch_);
  grid->Add(new wxStaticText(page, 1023, ToWx("線種")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  lineType_ = new wxComboBox(page, 1027, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                             ToWxList(ErPropertyPages::LineTypes()), wxCB_READONLY);
  lineType_->SetSelection(ErPropertyPages::LineTypeIndex(style.m_lineStyle));
  lineType_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    pages_.GetStyle().m_lineStyle = ErPropertyPages::LineStyleOf(ComboText(lineType_), pages_.GetStyle().m_lineStyle);
  });
  grid->Add(lineType_);
  grid->Add(new wxStaticText(page, 1024, ToWx("太さ")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  auto* weightRow = new wxBoxSizer(wxHORIZONTAL);
  weight_ = new wxTextCtrl(page, 1029, wxString::Format("%d", style.m_lineWeight), wxDefaultPosition, wxSize(60, -1),
                           wxTE_RIGHT, wxTextValidator(wxFILTER_DIGITS));
  spin_ = new wxSpinButton(page, 1030, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin_->SetRange(1, 20);
  // The arrows cover 1 to 20, but the field takes up to 1000. A weight of 50 is shown as 50 in the
  // field while the arrows stand at 20.
  spin_->SetValue(std::clamp(style.m_lineWeight, 1, 20));
  weightRow->Add(weight_, 0, wxALIGN_CENTER_VERTICAL);
  weightRow->Add(spin_, 0, wxEXPAND);
  grid->Add(weightRow);
  spin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
    // ChangeValue sends no text event, unlike SetValue, so a step of the arrows does not run the
    // text handler below as well.
    weight_->ChangeValue(wxString::Format("%d", e.GetPosition()));
    pages_.GetStyle().m_lineWeight = e.GetPosition();
  });
  weight_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    long v = 0;
    // A typed number is kept as typed; one out of range keeps the weight.
    if (weight_->GetValue().ToLong(&v) && v >= 1 && v <= 1000) {
      pages_.GetStyle().m_lineWeight = int(v);
      if (v <= 20) spin_->SetValue(int(v));
    }
  });
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(grid, 0, wxALL, 12);
  page->SetSizer(box);
  return page;
}

wxPanel* CZDlgERProp::MakeFontPage(wxWindow* parent) {
  auto* page = new wxPanel(parent);
  CZEntPropData& style = pages_.GetStyle();
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(new wxStaticText(page, 1036, ToWx("文字色")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  textSwatch_ = MakeSwatch(page, &style.m_foreColor);
  grid->Add(textSwatch_);
  grid->Add(new wxStaticText(page, 1037, ToWx("フォント名")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  fontName_ = new wxComboBox(page, 1040, wxEmptyString, wxDefaultPosition, wxSize(180, -1),
                             ToWxList(ErPropertyPages::FontNames()), wxCB_READONLY);
  // The stored name may be just the beginning of a list entry. When nothing matches, the box shows
  // no selection and the style keeps its name until the user picks another.
  const int font = FindPrefix(ErPropertyPages::FontNames(), style.m_fontName);
  if (font >= 0) fontName_->SetSelection(font);
  fontName_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    const std::string name = ComboText(fontName_);
    if (!name.empty()) pages_.GetStyle().m_fontName = name;
  });
  grid->Add(fontName_);
  grid->Add(new wxStaticText(page, 1038, ToWx("フォントスタイル")), 0, wxALIGN_RIGHT);
  auto* boxes = new wxGridSizer(2, 2, 6, 12);
  const char* labels[4] = {"太字", "斜め字", "下線", "取消し線"};
  for (int bit = 0; bit < 4; ++bit) {
    styleBoxes_[bit] = new wxCheckBox(page, 1032 + bit, ToWx(labels[bit]));
    // Box number bit shows that bit of the font style: 5, binary 101, checks the first and third
    // boxes, bold and underline. ReadAnswers puts the bits together in the same order, so the
    // labels must not be rearranged on their own.
    styleBoxes_[bit]->SetValue((style.m_fontStyle >> bit) & 1);
    boxes->Add(styleBoxes_[bit]);
  }
  grid->Add(boxes);
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(grid, 0, wxALL, 12);
  page->SetSizer(box);
  return page;
}

wxPanel* CZDlgERProp::MakeRelationPage(wxWindow* parent) {
  auto* page = new wxPanel(parent);
  auto* grid = new wxFlexGridSizer(2, 8, 16);
  // The grid fills row by row in two columns: table names first, item names below them, then the
  // modes. The left column thus belongs to end 1 and the right one to end 2.
  const std::string names[4] = {pages_.EndTableName(1), pages_.EndTableName(2), pages_.EndItemName(1),
                                pages_.EndItemName(2)};
  const int ids[4] = {1044, 1045, 1046, 1047};
  for (int i = 0; i < 4; ++i) {
    endLabels_[i] = new wxStaticText(page, ids[i], ToWxShown(names[i]), wxDefaultPosition, wxSize(160, -1));
    grid->Add(endLabels_[i]);
  }
  // The order matters, as the selection below is set by position: 0 for one, 1 for many.
  const wxArrayString modes = ToWxList({ErPropertyPages::kOne, ErPropertyPages::kMany});
  for (int end = 1; end <= 2; ++end) {
    modes_[end - 1] = new wxComboBox(page, end == 1 ? 1043 : 1050, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                                     modes, wxCB_READONLY);
    const std::string current = pages_.EndModeText(end);
    // Without a known mode the box stays unselected, and ComboText later returns an empty text for
    // that end.
    if (!current.empty()) modes_[end - 1]->SetSelection(current == ErPropertyPages::kMany ? 1 : 0);
    grid->Add(modes_[end - 1]);
  }
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(grid, 0, wxALL, 12);
  page->SetSizer(box);
  return page;
}

wxPanel* CZDlgERProp::MakeTextPage(wxWindow* parent) {
  auto* page = new wxPanel(parent);
  wxString shown;
  const std::vector<std::string> lines = pages_.TextLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) shown += "\n";
    shown += ToWxShown(lines[i]);
  }
  // The control must not wrap, because ReadAnswers takes the text back line by line and a wrapped
  // line could come back as two.
  text_ = new wxTextCtrl(page, 1048, shown, wxDefaultPosition, wxSize(340, 160),
                         wxTE_MULTILINE | wxHSCROLL | wxTE_DONTWRAP);
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(text_, 1, wxEXPAND | wxALL, 4);
  page->SetSizer(box);
  return page;
}

ErPropertyPages::Answers CZDlgERProp::ReadAnswers() const {
  ErPropertyPages::Answers a;
  // The first box stands for the whole font page, since MakeFontPage makes all four together.
  // Without that page the present style is handed back, so that a missing page does not look like
  // four cleared boxes.
  if (styleBoxes_[0]) {
    for (int bit = 0; bit < 4; ++bit)
      if (styleBoxes_[bit]->GetValue()) a.fontStyle |= 1 << bit;
  } else {
    // The cast only lets this const method read through GetStyle; nothing is changed.
    a.fontStyle = const_cast<ErPropertyPages&>(pages_).GetStyle().m_fontStyle;
  }
  for (int end = 1; end <= 2; ++end) a.modeText[end - 1] = ComboText(modes_[end - 1]);
  if (text_) {
    // Set whenever the text page exists, even if the user changed nothing in it.
    a.textEdited = true;
    // Whole lines, never cut inside a character; a line this program
    // cannot hold is taken as empty.
    for (int i = 0; i < text_->GetNumberOfLines(); ++i) {
      std::string line;
      if (!TryFromWx(text_->GetLineText(i), line)) line.clear();
      // A line that had to be emptied is still added, so the lines after it keep their places. An
      // empty field counts as one line and gives one empty entry.
      a.lines.push_back(line);
    }
  }
  return a;
}

void CZDlgERProp::ApplyPages() { pages_.Apply(ReadAnswers()); }

bool RunElementPropertyDialog(wxWindow* parent, CZEREntityArray& model) {
  CZDlgERProp dlg(parent, model);
  // True means that OK was pressed and the pages have been applied to the elements.
  return dlg.ShowModal() == wxID_OK;
}
