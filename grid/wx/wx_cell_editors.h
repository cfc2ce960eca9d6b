// The in-cell editors of a grid window as real child windows: the text
// editor (102), the list editor (103) and the combo editor (104), fields
// whose lists are the program's own popups (so that keys typed with a list
// down reach the grid and the combo's text), the date editor (105), and the
// colour dialog. They end the edit themselves when they lose the focus or
// when a list closes, and the text editor grows with its text.
//
// Texts cross the port as code page 932 bytes, caret positions as byte
// offsets into them. A character without a code page 932 form is refused
// as it is typed or pasted (with a bell).
#pragma once

#include <string>
#include <vector>

// The calendar's header first: it names the calendar class the date
// editor's declaration refers to.
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>

#include "grid/lattix.h"
#include "grid/ports.h"
#include "grid/wx/wx_drop_list.h"
#include "grid/wx/wx_fonts.h"

namespace gridwx {

class WxCellEditors : public grid::EditorWindows {
 public:
  // Creates the four editors as hidden children of the grid's window.
  WxCellEditors(wxWindow* gridWindow, grid::CZLattix& engine, FontCache& fonts);

  void Show(Kind kind, const grid::Rect& r, const grid::LogFont& font) override;
  void Move(Kind kind, const grid::Rect& r) override;
  void Hide(Kind kind) override;
  void Focus(Kind kind) override;
  void Redraw(Kind kind) override;
  std::string GetText(Kind kind) override;
  bool ReadText(Kind kind, std::string& text) override;
  void SetText(Kind kind, const std::string& text) override;
  void GetSelection(Kind kind, int& start, int& end) override;
  void SetSelection(Kind kind, int start, int end) override;
  int CharIndexAt(Kind kind, int x, int y) override;
  void SetGrowthLimits(const grid::Rect& client, const grid::Rect& start) override;
  void SetFieldHeight(Kind kind, int height) override;
  void SetItems(Kind kind, const std::vector<std::string>& items) override;
  int GetCurSel(Kind kind) override;
  void SetCurSel(Kind kind, int index) override;
  void DropDown(Kind kind, bool open) override;
  void SendChar(Kind kind, const std::string& chars) override;
  bool GetDate(int& year, int& month, int& day) override;
  void SetDate(int year, int month, int day) override;
  bool ChooseColor(grid::Color initial, grid::Color& chosen) override;
  void Bell() override;

  wxWindow* Window(Kind kind) const;
  wxTextCtrl* TextEditor() const { return text_; }
  DropListField* ListEditor() const { return list_; }
  DropListPopup* ListDropDown() const { return list_->List(); }
  DropListField* ComboEditor() const { return combo_; }
  wxDatePickerCtrl* DateEditor() const { return date_; }
  // The field and drop button inside the date editor, whose popup holds
  // the calendar (null where the toolkit's own date picker has none).
  wxComboCtrl* DateDropDown() const;
  // Whether the window is one of the editors or lies inside one (a
  // combo's entry, the date editor's field).
  bool Owns(const wxWindow* w) const;
  // Characters an input method committed, or typed before the focus
  // reached the open text, combo or date editor, land at its caret.
  void InsertText(Kind kind, const std::string& chars);
  // The character a key-down types, as code page 932 bytes; false for keys
  // that type none (or one without a code page 932 form). The list
  // editor's typed characters are read from its key-downs, each with the
  // key's own time stamp; a key-down used so never becomes a character
  // event as well.
  static bool KeyDownCharacter(const wxKeyEvent& e, std::string& chars);

 private:
  void OnKillFocus(wxFocusEvent& e, wxWindow* editor);
  void EndAfterFocusLoss(wxWindow* editor, wxWindow* target);
  void GrowToFit();
  void OnEditorChar(wxKeyEvent& e);
  void TypeIntoDate(const std::string& chars, bool replace);
  void ShowDate();
  void OnPaste(wxClipboardTextEvent& e);
  // The list and combo editors' own lists: the toggle keys drop or close
  // them, the list keys move the choice, a click picks an item.
  DropListField* Field(Kind kind) const { return kind == kList ? list_ : combo_; }
  void OnListKey(wxKeyEvent& e, DropListField* field);
  void PickFromList(DropListField* field, int item);
  void ShowListChoice(DropListField* field);
  // A list closed, or a date picked in the calendar, while its editor is
  // open: the edit ends when ListCloseAction asks for it.
  void DroppedPartClosed(wxWindow* editor);

  wxWindow* grid_;
  grid::CZLattix& engine_;
  FontCache& fonts_;
  wxTextCtrl* text_;
  DropListField* list_;
  DropListField* combo_;
  wxDatePickerCtrl* date_;
  wxFont textFont_;
  grid::Rect growClient_, growStart_;
  bool pickedInCalendar_ = false;
  bool dateTyped_ = false;  // the date field's text changed since the picker last set it
};

}  // namespace gridwx
