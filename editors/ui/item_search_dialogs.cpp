/*
 * Two modal dialogs, and the function that runs the first of them. CZDlgSearchAttr shows the
 * names, the tables to replace in and the new text. Its handlers pass each input to the ItemSearch
 * it holds and redraw from there, so the ticks belong to the search and the list box only mirrors
 * them. The replacement is given chooseType, which opens CZDlgTypeSizeList on top and hands back
 * the chosen type or null. Text from a control must convert before the logic gets it; if it can't,
 * a message is shown and the dialog stays open.
 */
#include "editors/ui/item_search_dialogs.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialog_keys.h"
#include "app/ui/wx_text.h"
#include "editors/grid_wrapper.h"
#include "editors/table_definition_screen.h"
#include "model/search_condition.h"
#include "platform/prompts.h"

namespace editors {

namespace {
wxStaticText* Label(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, ToWx(text)); }
}  // namespace

// ---------------------------------------------------------- type change

CZDlgTypeSizeList::CZDlgTypeSizeList(wxWindow* parent, std::vector<CZResultTable*> results, const std::string& physical,
                                     const std::string& logical, int dbKind, CZVRKTableList& tables)
    : wxDialog(parent, wxID_ANY, ToWx("型(サイズ)の一括変換"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      list_(std::move(results), dbKind, tables) {
  // Nothing made with new here is deleted by hand: the dialog destroys its child windows, and
  // SetSizerAndFit gives it the top sizer with all the sizers nested in it.
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* names = new wxFlexGridSizer(2, 6, 8);
  names->Add(Label(this, "物理名 ："), 0, wxALIGN_CENTER_VERTICAL);
  names->Add(new wxTextCtrl(this, 1062, ToWxShown(physical), wxDefaultPosition, wxSize(220, -1), wxTE_READONLY), 1);
  names->Add(Label(this, "名称 ："), 0, wxALIGN_CENTER_VERTICAL);
  names->Add(new wxTextCtrl(this, 1063, ToWxShown(logical), wxDefaultPosition, wxSize(220, -1), wxTE_READONLY), 1);
  names->Add(Label(this, "設定する型（サイズ） ："), 0, wxALIGN_CENTER_VERTICAL);
  types_ = new wxChoice(this, 1064);
  // No entry is selected at this point, so the selection text that OnSet reads stays empty until
  // the user picks a type.
  for (const std::string& label : list_.Labels()) types_->Append(ToWxShown(label));
  names->Add(types_, 1, wxEXPAND);
  top->Add(names, 0, wxALL, 10);
  top->Add(Label(this, "他のテーブルでの型（サイズ）"), 0, wxLEFT | wxRIGHT, 10);
  grid_ = new CLattix4ctrl1;
  std::string error;
  // Set-up and rows go in only when the control could be made. Otherwise the wrapper still takes
  // its place in the layout and the rest of the dialog is built as usual.
  if (grid_->Create(this, CLattix4ctrl1::kDialogGridId, wxDefaultPosition, wxSize(340, 180), {}, &error)) {
    // The grid's events are not used here.
    list_.SetupGrid(*grid_);
    list_.FillGrid(*grid_);
  }
  top->Add(grid_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(Label(this, "他テーブルにも同じ内容をセットしたい時はチェックを入れてください"), 0, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* all = new wxButton(this, kCheckAllId, ToWx("全てチェック"));
  auto* none = new wxButton(this, kUncheckAllId, ToWx("全てはずす"));
  buttons->Add(all, 0, wxRIGHT, 6);
  buttons->Add(none, 0, wxRIGHT, 24);
  buttons->AddStretchSpacer();
  auto* set = new wxButton(this, wxID_OK, ToWx("セット"));
  buttons->Add(set, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  // Button clicks are command events and travel up from the button to its parent, so the dialog
  // can catch them here by id.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { list_.TickAll(*grid_, true); }, kCheckAllId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { list_.TickAll(*grid_, false); }, kUncheckAllId);
  // This handler runs before wxDialog's own handling of OK, which would close the dialog at once.
  // OnSet doesn't skip the event, so a refused choice keeps the dialog open.
  Bind(wxEVT_BUTTON, &CZDlgTypeSizeList::OnSet, this, wxID_OK);
  // Enter from the type list sets; the grid keeps its own Enter.
  AcceptOnEnter(this, set);
}

// Converts the selected label, lets list_ apply it to the grid, then takes the resulting type.
// chosen_ is written only on the path that ends with OK, so it is still null after a cancel.
void CZDlgTypeSizeList::OnSet(wxCommandEvent&) {
  std::string label;
  if (!TryFromWx(types_->GetStringSelection(), label)) {
    Prompts().Message(kUnconvertibleInputMessage);
    return;
  }
  if (!list_.Set(*grid_, label)) return;  // the message was shown; the dialog stays
  chosen_ = list_.Chosen();
  EndModal(wxID_OK);
}

// ---------------------------------------------------------- item search

CZDlgSearchAttr::CZDlgSearchAttr(wxWindow* parent, CZSearchCond& condition, CZVRKTableList& tables, int dbKind,
                                 int versionFixed)
    : wxDialog(parent, wxID_ANY, ToWx("項目検索"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      search_(condition, tables, dbKind, versionFixed),
      dbKind_(dbKind),
      list_(tables) {
  // Has to come before the controls are made: the companion name, the names, the selected name and
  // the state of the replace button are all read from search_ while the dialog is built.
  search_.Open();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(Label(this, "名称 ："), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  head->Add(new wxTextCtrl(this, 1052, ToWxShown(search_.Companion()), wxDefaultPosition, wxSize(200, -1), wxTE_READONLY),
            1);
  head->Add(Label(this, "の他に設定されている内容"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  top->Add(head, 0, wxEXPAND | wxALL, 10);
  names_ = new wxListBox(this, kNamesId, wxDefaultPosition, wxSize(-1, 110));
  for (const std::string& n : search_.Names()) names_->Append(ToWxShown(n));
  // The list box is filled in the order of Names(), so one index serves both; a negative index
  // means that no name is selected.
  if (search_.SelectedName() >= 0) names_->SetSelection(search_.SelectedName());
  top->Add(names_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(Label(this, "置換対象テーブル ："), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  tables_ = new wxCheckListBox(this, kTablesId, wxDefaultPosition, wxSize(-1, 130));
  top->Add(tables_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* ticks = new wxBoxSizer(wxHORIZONTAL);
  ticks->Add(new wxButton(this, kCheckAllId, ToWx("すべてチェック")), 0, wxRIGHT, 6);
  ticks->Add(new wxButton(this, kUncheckAllId, ToWx("チェックをはずす")));
  top->Add(ticks, 0, wxALL, 10);
  auto* replace = new wxBoxSizer(wxHORIZONTAL);
  replace->Add(Label(this, "置換後の文字列 ："), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // Without the read-only style the user can either pick one of the existing names or type a new
  // one.
  newName_ = new wxComboBox(this, kNewNameId, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  for (const std::string& n : search_.Names()) newName_->Append(ToWxShown(n));
  replace->Add(newName_, 1);
  top->Add(replace, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  replace_ = new wxButton(this, kReplaceId, ToWx("置換実行"));
  replace_->Enable(search_.ReplaceEnabled());
  buttons->Add(replace_, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_OK, ToWx("閉じる")));
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  ShowTables();
  names_->Bind(wxEVT_LISTBOX, &CZDlgSearchAttr::OnNameChosen, this);
  tables_->Bind(wxEVT_CHECKLISTBOX, &CZDlgSearchAttr::OnTick, this);
  // The ticks are changed in search_ and the list is then rebuilt from it, so the two can't drift
  // apart.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    search_.TickAll(true);
    ShowTables();
  }, kCheckAllId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    search_.TickAll(false);
    ShowTables();
  }, kUncheckAllId);
  Bind(wxEVT_BUTTON, &CZDlgSearchAttr::OnReplace, this, kReplaceId);
  // Opens the type dialog over this one; leaving it by anything but OK gives null. The results
  // vector is copied into that dialog, but the tables it points to are shared. As a public member,
  // the function can be replaced before a replacement runs.
  chooseType = [this](std::vector<CZResultTable*>& results, const std::string& physical,
                      const std::string& logical) -> CZAttrType* {
    CZDlgTypeSizeList dlg(this, results, physical, logical, dbKind_, list_);
    return dlg.ShowModal() == wxID_OK ? dlg.Chosen() : nullptr;
  };
}

// Rebuilds the check list so that item i stands for entry i of search_.Tables(), which OnTick
// relies on. Clearing drops the selection and the scroll position too, hence the step at the end.
void CZDlgSearchAttr::ShowTables() {
  tables_->Clear();
  const auto& entries = search_.Tables();
  for (size_t i = 0; i < entries.size(); ++i) {
    tables_->Append(ToWxShown(entries[i].name));
    tables_->Check(static_cast<unsigned>(i), entries[i].ticked);
  }
  // The table the user came from is selected and shown at the top.
  const int origin = search_.OriginTable();
  // An origin outside the entries leaves the list without a selection: with three entries only 0,
  // 1 and 2 pass.
  if (origin >= 0 && origin < static_cast<int>(entries.size())) {
    tables_->SetSelection(origin);
    tables_->SetFirstItem(origin);
  }
}

void CZDlgSearchAttr::OnNameChosen(wxCommandEvent&) {
  const int index = names_->GetSelection();
  // The list box has already moved to the clicked name when this runs. If search_ refuses it, the
  // highlight goes back to the name the search still holds; SetSelection sends no event, so this
  // handler isn't entered again.
  if (!search_.SelectName(index)) {
    names_->SetSelection(search_.SelectedName());
    return;
  }
  ShowTables();
}

// Carries a single tick from the list box into the search, which the replacement works from. The
// Check calls in ShowTables raise no such event, so a rebuild doesn't come through here.
void CZDlgSearchAttr::OnTick(wxCommandEvent& event) {
  const int i = event.GetInt();
  auto& entries = search_.Tables();
  if (i >= 0 && i < static_cast<int>(entries.size())) entries[i].ticked = tables_->IsChecked(static_cast<unsigned>(i));
}

void CZDlgSearchAttr::OnReplace(wxCommandEvent&) {
  std::string name;
  if (!TryFromWx(newName_->GetValue(), name)) {
    Prompts().Message(kUnconvertibleInputMessage);
    return;
  }
  // Only a successful replacement closes the dialog; otherwise the typed name and the ticks stay
  // for another try.
  if (search_.Replace(name, chooseType)) EndModal(wxID_OK);
}

// Returns once the dialog is closed, and opens nothing when the request lacks its condition or its
// tables. The dialog keeps references to what the request points to, so both must stay alive
// during the call.
void RunItemSearchDialog(wxWindow* parent, ItemSearchRequest& request, int dbKind) {
  if (!request.condition || !request.tables) return;
  CZDlgSearchAttr dlg(parent, *request.condition, *request.tables, dbKind, request.versionFixed);
  dlg.ShowModal();
}

}  // namespace editors
