// The window dialog ("ウィンドウ"): lists the open screens by the titles of
// their tabs, brings the chosen one to the front, closes the chosen ones,
// or saves the project.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <vector>

class wxBookCtrlBase;
class wxListBox;

class CZWindowsDialog : public wxDialog {
 public:
  static constexpr int kActivateId = 1101;
  static constexpr int kSaveId = 1102;
  static constexpr int kCloseWindowsId = 1103;

  // What the buttons do, carried out by the main window.
  struct Actions {
    std::function<void(wxWindow* page)> activate;
    std::function<void(wxWindow* page)> close;
    std::function<void()> save;
  };

  // The screens are the pages of the book.
  CZWindowsDialog(wxWindow* parent, wxBookCtrlBase* screens, Actions actions);

  wxListBox* GetList() const { return list_; }
  // The pages in the list's order.
  const std::vector<wxWindow*>& GetPages() const { return pages_; }
  // Fills the list from the book again, the front screen chosen.
  void Reload();

 private:
  std::vector<wxWindow*> ChosenPages() const;
  void UpdateButtons();
  void OnActivate(wxCommandEvent& event);
  void OnCloseWindows(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);

  wxBookCtrlBase* screens_;
  Actions actions_;
  wxListBox* list_ = nullptr;
  std::vector<wxWindow*> pages_;
};
