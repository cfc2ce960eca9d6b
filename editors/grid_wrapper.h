// CLattix4ctrl1: the main program's window for one hosted grid control. It
// creates the control by class id through the class registry, inside
// itself, and drives it by dispatch id only: one method per grid member
// the screens use. Texts are code page 932; colours are 0x00BBGGRR and
// cross as unsigned values. This side links the platform layer alone,
// never the grid.
//
// Events reach a GridEventHandler through an event sink whose static
// table maps each event's dispatch id to its handler; a screen binds the
// events it wants, and cancel flags flow back to the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/window.h>

#include "editors/grid_events.h"
#include "platform/com.h"
#include "platform/com_control.h"
#include "platform/com_dispatch.h"

namespace editors {

class CLattix4ctrl1 : public wxWindow {
 public:
  static constexpr com::Guid kClassId = com::MakeGuid("{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}");
  static constexpr const char* kProgId = "LATTIX4.Lattix4Ctrl.1";
  // The ids the grid screens and the batch type change dialog give it.
  static constexpr wxWindowID kScreenGridId = 1049;
  static constexpr wxWindowID kDialogGridId = 1065;

  CLattix4ctrl1();
  ~CLattix4ctrl1() override;

  // Creates this window and the control's window inside it, filling it.
  // storedSet: the grid's persisted property set as a stream (empty: a
  // new control with every default). False with the reason in error (the
  // class id when the class is not registered); the window then exists
  // but holds no control.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
              const std::string& storedSet = {}, std::string* error = nullptr);
  // Drives an object that already exists instead (a test's stand-in with
  // the grid's dispatch interface and its event connection point): no
  // window is made. False when the object has no dispatch interface.
  bool Attach(com::IDispatch* grid);
  bool HasControl() const { return static_cast<bool>(grid_); }
  com::IDispatch* Dispatch() const { return grid_.Get(); }
  // The control's own window (inside this one).
  wxWindow* ControlWindow() const;

  // Binds the handler to the listed events (dispatch ids); a later call
  // replaces the binding. nullptr unbinds.
  void BindEvents(GridEventHandler* handler, std::vector<int32_t> events);

  void SetRows(int32_t n);
  int32_t GetRows();
  void SetCols(int32_t n);
  int32_t GetCols();
  void SetHeaderRows(int32_t n);
  void SetHeaderCols(int32_t n);
  void SetHeaderBackColor(uint32_t color);
  void SetFillSpace(int32_t v);
  void SetCellText(int32_t row, int32_t col, const std::string& text);
  std::string GetCellText(int32_t row, int32_t col);
  void SetColAlignment(int32_t col, int32_t v);
  void SetCellAlignment(int32_t row, int32_t col, int32_t v);
  int32_t GetRow();
  int32_t GetCol();
  void SetSelectMode(int32_t v);
  void SetMultiSelect(int32_t v);
  void SetCellBackColor(int32_t row, int32_t col, uint32_t color);
  void SetCellForeColor(int32_t row, int32_t col, uint32_t color);
  void SetMinColPixels(int32_t col, int32_t v);
  void SetAutoResize(int32_t v);
  void SetDefaultFontName(const std::string& name);
  void SetDefaultColPixels(int32_t v);
  void SetDefaultFontSize(int32_t v);
  void SetHeaderFontSize(int32_t v);
  void SetShowUnderLine(int32_t v);
  void SetEditable(int32_t v);
  void SetColEditable(int32_t col, int32_t v);
  void SetColComboBox(int32_t col, const std::string& list);
  void SetColType(int32_t col, int32_t v);
  void InsertRows(int32_t row, int32_t count, int32_t move);
  void InsertCols(int32_t col, int32_t count, int32_t move);
  void RemoveRows(int32_t row, int32_t count, int32_t move);
  void RemoveCols(int32_t col, int32_t count, int32_t move);
  void SetAllowUserResize(int32_t v);
  void SetColPixels(int32_t col, int32_t v);
  void SetPackSelect(int32_t v);
  void SelectCell(int32_t row, int32_t col);
  void SetCellCheckBox(int32_t row, int32_t col, int32_t v);
  int32_t GetCellCheckBox(int32_t row, int32_t col);
  void SetCellComboBox(int32_t row, int32_t col, const std::string& list);
  void SetCellType(int32_t row, int32_t col, int32_t v);
  void Jump(int32_t row, int32_t col, int32_t pos);
  void SetColCheckBox(int32_t col, int32_t v);
  void SetExtendPaste(int32_t v);
  void SetRowLongData(int32_t row, int32_t v);
  int32_t GetRowLongData(int32_t row);
  // The first selected area (the screens keep at most one).
  void GetSelectedAreas(int32_t* minRow, int32_t* minCol, int32_t* maxRow, int32_t* maxCol, int32_t* kind);
  void SetColLongData(int32_t col, int32_t v);
  int32_t GetColLongData(int32_t col);
  // The cells the last paste refused: their rows and columns, in the
  // order refused.
  int32_t GetPasteErrorCount();
  void GetPasteErrorCells(std::vector<int32_t>& rows, std::vector<int32_t>& cols);
  // The type a cell has of its own (-1 for none: its column's holds) and
  // a column's type (0 text, 1 editable combo, 2 list, 3 and 4 check box).
  int32_t GetCellType(int32_t row, int32_t col);
  int32_t GetColType(int32_t col);

  // A watch over long work done through the grid (a paste of many lines,
  // whose cells and refill all pass through here): from WatchBusy until
  // StopWatchingBusy, the first call to the grid, or event from it, that
  // comes `after` or longer after WatchBusy runs `busy`, once. The grid's
  // own work between two of them is not interrupted.
  void WatchBusy(int64_t afterMilliseconds, std::function<void()> busy);
  void StopWatchingBusy();
  // The clock the watch reads, in milliseconds of a steady time base (a
  // test sets its own).
  std::function<int64_t()> clock;

 private:
  class EventSink;
  // By dispatch id; arguments in natural order, then the value of a put.
  void Put(com::DISPID id, std::initializer_list<int32_t> indexes, com::Variant value);
  com::Variant Get(com::DISPID id, std::initializer_list<int32_t> indexes);
  void Call(com::DISPID id, std::vector<com::Variant> args);
  int32_t GetLong(com::DISPID id, std::initializer_list<int32_t> indexes);
  void PutText(com::DISPID id, std::initializer_list<int32_t> indexes, const std::string& text);
  void OnSize(wxSizeEvent& e);
  void Advise();
  // Runs the busy watch's function when its time has come.
  void CheckBusy();

  com::ComPtr<com::IDispatch> grid_;
  com::ComPtr<com::IControlObject> object_;
  com::ComPtr<EventSink> sink_;
  uint32_t cookie_ = 0;
  std::function<void()> busy_;  // while a watch waits
  int64_t busyAt_ = 0;
};

}  // namespace editors
