// The list and combo editors' fields and the list they drop, all the
// program's own.
//
// The toolkit's combo boxes drop their lists as a menu that takes the
// keyboard: typed characters and arrow keys then go to the menu and never
// reach the grid or the combo's text. Here the keyboard focus stays on the field while the
// list is down, so every key passes the grid's pre-translation as it does
// with the list closed (type-ahead, Enter, Escape), and the keys the grid
// leaves to the editor move the list's choice. The list never takes the
// focus; a press outside it while it is down only closes it, as a dropped
// list does elsewhere.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/combo.h>
#include <wx/popupwin.h>
#include <wx/scrolbar.h>

#include "grid/dropped_list.h"

class wxKeyEvent;

namespace gridwx {

class DropListPopup;

// The field with its drop button, read-only (the list editor) or with a
// text field (the combo editor), and the list it drops. The button, a click
// on a read-only field, the toggle keys and the combo control's own
// Popup and Dismiss drop and close the program's list, never the toolkit's.
class DropListField : public wxComboCtrl {
 public:
  DropListField(wxWindow* parent, wxWindowID id, bool editable);
  DropListPopup* List() const { return list_; }
  // The most the dropped list may take, in pixels.
  void SetDropHeight(int height) { dropHeight_ = height; }
  bool IsDropped() const;
  void Popup() override;
  void Dismiss() override;
  void OnButtonClick() override;

 private:
  DropListPopup* list_;
  int dropHeight_ = 200;
};

// The dropped list: the items under the field, the chosen one highlighted
// and kept in view, a scroll bar when they do not all fit.
class DropListPopup : public wxPopupWindow {
 public:
  explicit DropListPopup(wxWindow* field);
  ~DropListPopup() override;

  void SetItems(const wxArrayString& items);
  const wxArrayString& Items() const { return items_; }
  // The chosen item (-1: none), also while the list is closed.
  int Selection() const { return model_.Selection(); }
  void Select(int item);
  // Moves the choice as a list key does; false when it stays.
  bool Move(grid::ListKey key);
  // The first item in view.
  int Top() const { return model_.Top(); }
  int RowsShown() const { return model_.RowsShown(); }
  int RowHeight() const { return rowHeight_; }

  // Drops the list under the field (above it when the screen has no room
  // below), at most `maxHeight` pixels high, in the field's font.
  void Open(int maxHeight);
  // Closes it; `onClosed` is told unless `quietly`.
  void Close(bool quietly);
  bool IsOpen() const { return IsShown(); }

  // An item clicked.
  std::function<void(int item)> onPick;
  // The list closed by a press outside it, by the field's window moving, or
  // by Close without `quietly`.
  std::function<void()> onClosed;

  // The key a dropped list answers (an arrow, a page key, Home, End), as
  // the list's own key; false for any other key.
  static bool ListKeyOf(const wxKeyEvent& e, grid::ListKey& key);
  // Alt+Down, Alt+Up and F4 drop a list or close it.
  static bool IsToggleKey(const wxKeyEvent& e);

 private:
  class OutsideFilter;
  void OnPaint(wxPaintEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnLeftUp(wxMouseEvent& e);
  void OnWheel(wxMouseEvent& e);
  void ScrollRows(int rows);
  void SyncBar();
  bool Inside(const wxWindow* w) const;
  void StopFilteringOutside();

  wxWindow* field_;
  wxScrollBar* bar_;
  wxArrayString items_;
  grid::DroppedList model_;
  int rowHeight_ = 16;
  int pressed_ = -1;
  int wheel_ = 0;
  OutsideFilter* filter_ = nullptr;
};

}  // namespace gridwx
