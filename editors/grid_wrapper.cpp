/*
 * Drives a hosted grid control through COM's IDispatch, by numeric dispatch id. Create builds the
 * control and its window, while Attach takes an object that already exists; both set grid_ and
 * then call Advise, which connects an EventSink to the grid. Outgoing calls pass from the member
 * methods through Put, Get or Call, and these run CheckBusy first. Incoming events reach
 * EventSink::Invoke, which looks them up in kSinkTable and hands them to the bound
 * GridEventHandler. BindEvents has an effect only after Create or Attach has succeeded, because
 * the sink does not exist before.
 */
#include "editors/grid_wrapper.h"

#include "platform/com_connection.h"
#include "platform/com_persist.h"
#include "platform/com_server.h"
#include "platform/com_variant.h"
#include "platform/cp932.h"
#include "platform/folder_transaction.h"

namespace editors {

using namespace com;

namespace {
// Names the grid's event interface on both sides of the connection: Advise and the destructor find
// the connection point by it, and the sink's QueryInterface answers to it.
constexpr Guid kEventsIid = MakeGuid("{D7CDCFFD-A191-474E-A698-888DBB4EF509}");

// The grid's dispatch ids of the members the screens use.
enum : DISPID {
  // Calls go by these numbers without any name lookup, so a wrong value compiles and reaches
  // another member of the grid. One id can serve both directions: kCellText is written by
  // SetCellText and read by GetCellText.
  kRows = 1, kCols = 2, kHeaderRows = 3, kHeaderCols = 4, kHeaderBackColor = 10, kFillSpace = 28,
  kCellText = 29, kColAlignment = 33, kCellAlignment = 36, kRow = 37, kCol = 38, kSelectMode = 39,
  kMultiSelect = 40, kCellBackColor = 45, kCellForeColor = 46, kMinColPixels = 62, kAutoResize = 67,
  kDefaultFontName = 70, kDefaultColPixels = 75, kDefaultFontSize = 76, kHeaderFontSize = 80,
  kShowUnderLine = 103, kEditable = 106, kColEditable = 107, kColComboBox = 121, kColType = 122,
  kInsertRows = 130, kInsertCols = 131, kRemoveRows = 132, kRemoveCols = 133, kAllowUserResize = 139,
  kColPixels = 141, kPackSelect = 143, kSelectCell = 144, kCellCheckBox = 150, kCellComboBox = 155,
  kCellType = 156, kJump = 157, kColCheckBox = 158, kExtendPaste = 164, kRowLongData = 171,
  kGetSelectedAreas = 173, kColLongData = 179, kGetPasteErrorCount = 182, kGetPasteErrorCells = 183,
};

// One event's arguments, by natural position.
struct EventArgs {
  // Borrowed for the length of one Invoke, so a handler that needs an argument later has to keep a
  // copy.
  const DispParams& p;
  // IDispatch passes arguments last first, so natural index 0 sits at the end: with cArgs = 3,
  // At(0) reads rgvarg[2] and At(2) reads rgvarg[0]. Nothing checks the range here; Invoke
  // compares cArgs with the row's argc before the handler runs, and that keeps i below cArgs.
  const Variant& At(uint32_t i) const { return p.rgvarg[p.cArgs - 1 - i]; }
  int32_t L(uint32_t i) const {
    int32_t v = 0;
    ToLong(At(i), v);
    return v;
  }
  uint32_t U(uint32_t i) const {
    uint32_t v = 0;
    ToColor(At(i), v);
    return v;
  }
  // A converted copy, so what a handler does to it never reaches the grid. The kGridOpenList row,
  // whose text may be changed, works on its argument directly instead.
  std::string S(uint32_t i) const {
    std::string s;
    ToCp932(At(i), s);
    return s;
  }
  // A cancel flag: the grid's long, or a scratch one when none was passed.
  int32_t* P(uint32_t i) const {
    const Variant& v = At(i);
    if (v.vt == (VT_BYREF | VT_I4) && v.plVal) return v.plVal;
    // One scratch long per thread serves all calls, so two P arguments in one event could share
    // it; the table's rows use at most one each. It is zeroed each time so that a flag set by an
    // earlier handler is not taken for this event's.
    static thread_local int32_t scratch;
    scratch = 0;
    return &scratch;
  }
};

// One row of the sink's table. argc is matched exactly and must exceed the highest index that
// handle reads. handle is a plain function pointer, so the lambdas that fill it cannot capture and
// take all they need from their two parameters.
struct SinkEntry {
  DISPID id;
  uint32_t argc;
  void (*handle)(GridEventHandler&, const EventArgs&);
};

// The event sink's table: every event of the grid, each to its handler.
const SinkEntry kSinkTable[] = {
    {kGridStartEdit, 3, [](GridEventHandler& h, const EventArgs& a) { h.OnGridStartEdit(a.L(0), a.L(1), a.P(2)); }},
    {kGridEditError, 3, [](GridEventHandler& h, const EventArgs& a) { h.OnGridEditError(a.L(0), a.L(1), a.S(2)); }},
    {kGridOpenList, 4,
     [](GridEventHandler& h, const EventArgs& a) {
       // The list text travels both ways as a by-reference BSTR. The handler edits the decoded
       // copy in list, and before keeps the original for the comparison that decides on writing
       // back. With any other form of argument the handler still runs, on an empty list, and its
       // edits are dropped.
       const Variant& v = a.At(2);
       std::string list, before;
       if (v.vt == (VT_BYREF | VT_BSTR) && v.pbstrVal) Cp932FromBstr(*v.pbstrVal, list);
       before = list;
       h.OnGridOpenList(a.L(0), a.L(1), list, a.P(3));
       BSTR replaced = nullptr;
       // The replacement is made before the old string is freed, so a text that cannot be
       // converted leaves the grid's string as it was. After the swap the new string belongs to
       // the grid.
       if (list != before && v.vt == (VT_BYREF | VT_BSTR) && v.pbstrVal && BstrFromCp932(list, replaced)) {
         SysFreeString(*v.pbstrVal);
         *v.pbstrVal = replaced;
       }
     }},
    {kGridValidateEdit, 4,
     [](GridEventHandler& h, const EventArgs& a) { h.OnGridValidateEdit(a.L(0), a.L(1), a.S(2), a.P(3)); }},
    {kGridEndEdit, 3, [](GridEventHandler& h, const EventArgs& a) { h.OnGridEndEdit(a.L(0), a.L(1), a.S(2)); }},
    {kGridClick, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridClick(a.L(0), a.L(1)); }},
    {kGridDoubleClick, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridDoubleClick(a.L(0), a.L(1)); }},
    {kGridBeforeCurChange, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridBeforeCurChange(a.L(0), a.L(1)); }},
    {kGridAfterSelChange, 0, [](GridEventHandler& h, const EventArgs&) { h.OnGridAfterSelChange(); }},
    {kGridChangeLeftCol, 0, [](GridEventHandler& h, const EventArgs&) { h.OnGridChangeLeftCol(); }},
    {kGridChangeTopRow, 0, [](GridEventHandler& h, const EventArgs&) { h.OnGridChangeTopRow(); }},
    {kGridDeleteKey, 3, [](GridEventHandler& h, const EventArgs& a) { h.OnGridDeleteKey(a.L(0), a.L(1), a.P(2)); }},
    {kGridPasteError, 1, [](GridEventHandler& h, const EventArgs& a) { h.OnGridPasteError(a.L(0)); }},
    {kGridCopyCell, 1, [](GridEventHandler& h, const EventArgs& a) { h.OnGridCopyCell(a.P(0)); }},
    {kGridPasteCell, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridPasteCell(a.S(0), a.P(1)); }},
    {kGridCopyError, 0, [](GridEventHandler& h, const EventArgs&) { h.OnGridCopyError(); }},
    {kGridAfterCurChange, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridAfterCurChange(a.L(0), a.L(1)); }},
    {kGridAfterEdit, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridAfterEdit(a.L(0), a.L(1)); }},
    {kGridBeforeTextChange, 3,
     [](GridEventHandler& h, const EventArgs& a) { h.OnGridBeforeTextChange(a.L(0), a.L(1), a.S(2)); }},
    {kGridAfterTextChange, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridAfterTextChange(a.L(0), a.L(1)); }},
    {kGridRButtonDown, 4,
     [](GridEventHandler& h, const EventArgs& a) { h.OnGridRButtonDown(a.U(0), a.L(1), a.L(2), a.P(3)); }},
    {kGridFinishEdit, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridFinishEdit(a.L(0), a.L(1)); }},
    {kGridPasteExtend, 2, [](GridEventHandler& h, const EventArgs& a) { h.OnGridPasteExtend(a.L(0), a.L(1)); }},
};
}  // namespace

// Receives the grid's events for one CLattix4ctrl1. It is reference counted because the grid may
// hold it longer than the window that made it. owner_ and handler_ are plain pointers that keep
// nothing alive, so Forget has to cut them before the owner goes.
class CLattix4ctrl1::EventSink final : public IDispatch, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The event interface is a dispatch interface without functions of its own, so the same
    // IDispatch pointer answers for all three ids.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kEventsIid) return Hand(static_cast<IDispatch*>(this), out);
    return E_NOINTERFACE;
  }
  HRESULT GetTypeInfoCount(uint32_t* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const char* const*, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, LCID, uint16_t, DispParams* p, Variant*, ExcepInfo*, uint32_t*) override {
    // The busy watch is served before the filters, so even an event that no screen bound gives it
    // a chance to run. handler_ is tested afterwards because the watch's function may itself
    // change the binding.
    if (owner_) owner_->CheckBusy();
    if (!p || !handler_) return S_OK;
    bool bound = false;
    for (int32_t e : events_) bound = bound || e == id;
    // An event the screen did not ask for is answered with success whatever its arguments are; the
    // count check below concerns bound events alone.
    if (!bound) return S_OK;
    for (const SinkEntry& e : kSinkTable) {
      if (e.id != id) continue;
      if (p->cArgs != e.argc) return DISP_E_BADPARAMCOUNT;
      e.handle(*handler_, EventArgs{*p});
      return S_OK;
    }
    // Reached when a screen has bound an id that has no row in kSinkTable.
    return DISP_E_MEMBERNOTFOUND;
  }
  explicit EventSink(CLattix4ctrl1* owner) : owner_(owner) {}
  // Keeps only the pointer, so the handler must stay alive until the next Bind or Forget. An empty
  // event list silences it as well.
  void Bind(GridEventHandler* h, std::vector<int32_t> events) {
    handler_ = h;
    events_ = std::move(events);
  }
  void Forget() {
    Bind(nullptr, {});
    owner_ = nullptr;
  }

 private:
  CLattix4ctrl1* owner_;
  GridEventHandler* handler_ = nullptr;
  std::vector<int32_t> events_;
};

CLattix4ctrl1::CLattix4ctrl1() = default;

CLattix4ctrl1::~CLattix4ctrl1() {
  // cookie_ is 0 when no connection was made, and then there is nothing to undo. Disconnecting
  // comes first, while grid_ is still held.
  if (grid_ && cookie_) {
    ComPtr<IConnectionPointContainer> cpc;
    ComPtr<IConnectionPoint> cp;
    if (Succeeded(grid_.As(IID_IConnectionPointContainer, cpc)) &&
        Succeeded(cpc->FindConnectionPoint(kEventsIid, cp.Out())))
      cp->Unadvise(cookie_);
  }
  // The grid may still hold a reference to the sink. After Forget a late event finds neither owner
  // nor handler, and Invoke returns S_OK without touching this object.
  if (sink_) sink_->Forget();
  // The control's window goes before this one's children are destroyed.
  if (object_) object_->DestroyControlWindow();
  object_.Reset();
  grid_.Reset();
}

bool CLattix4ctrl1::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           const std::string& storedSet, std::string* error) {
  if (!wxWindow::Create(parent, id, pos, size, wxTAB_TRAVERSAL)) {
    if (error) *error = "window creation failed";
    return false;
  }
  // A size event can come before the control exists, or after a failed creation; OnSize tests
  // object_ for that reason.
  Bind(wxEVT_SIZE, &CLattix4ctrl1::OnSize, this);
  ComPtr<IDispatch> grid;
  std::string why;
  if (Failed(CreateInstance(kClassId, IID_IDispatch, reinterpret_cast<void**>(grid.Out()), &why))) {
    if (error) *error = why;
    return false;
  }
  // Locals hold the control until all steps have worked. grid_ and object_ are set only at the
  // end, so after a failure HasControl is false and Put, Get and Call return without doing
  // anything.
  ComPtr<IControlObject> object;
  ComPtr<IPersistStreamInit> persist;
  if (Failed(grid.As(IID_IControlObject, object)) || Failed(grid.As(IID_IPersistStreamInit, persist))) {
    if (error) *error = cp932::Format("クラス %s はグリッド コントロールではありません。", kClassId.ToString().c_str());
    return false;
  }
  // Exactly one of InitNew and Load runs, and it comes before the control's window is made, so the
  // window starts from the initialised properties.
  if (storedSet.empty()) {
    persist->InitNew();
  } else {
    ComPtr<MemoryStream> stream = MemoryStream::Create(storedSet);
    persist->Load(stream.Get());  // a short set leaves the defaults for the rest
  }
  const wxSize client = GetClientSize();
  if (Failed(object->CreateControlWindow(static_cast<wxWindow*>(this), ControlRect{0, 0, client.x, client.y}, id))) {
    if (error) *error = "the grid's window could not be created";
    return false;
  }
  grid_ = grid;
  object_ = object;
  Advise();
  return true;
}

bool CLattix4ctrl1::Attach(IDispatch* grid) {
  // One grid per wrapper: a second call is refused, so the first connection and its cookie_ are
  // not lost. object_ stays null on this path, which leaves ControlWindow returning null and
  // OnSize moving nothing.
  if (!grid || grid_) return false;
  grid_ = ComPtr<IDispatch>(grid);  // adds a reference
  Advise();
  return true;
}

// Needs grid_ to be set already. The sink is made even when the grid offers no such connection
// point; cookie_ then stays 0, which tells the destructor to skip Unadvise.
void CLattix4ctrl1::Advise() {
  sink_ = ComPtr<EventSink>(new EventSink(this));
  ComPtr<IConnectionPointContainer> cpc;
  ComPtr<IConnectionPoint> cp;
  if (Succeeded(grid_.As(IID_IConnectionPointContainer, cpc)) && Succeeded(cpc->FindConnectionPoint(kEventsIid, cp.Out())))
    cp->Advise(static_cast<IDispatch*>(sink_.Get()), &cookie_);
}

wxWindow* CLattix4ctrl1::ControlWindow() const {
  void* w = nullptr;
  if (object_) object_->GetControlWindow(&w);
  // The pointer comes back untyped, so the cast is right only if the control stored a wxWindow*
  // and not the address of a derived type.
  return static_cast<wxWindow*>(w);
}

void CLattix4ctrl1::BindEvents(GridEventHandler* handler, std::vector<int32_t> events) {
  if (sink_) sink_->Bind(handler, std::move(events));
}

void CLattix4ctrl1::OnSize(wxSizeEvent& e) {
  if (object_) {
    const wxSize s = GetClientSize();
    object_->MoveControlWindow(ControlRect{0, 0, s.x, s.y});
  }
  // Lets wxWidgets go on with its own handling of the size event.
  e.Skip();
}

// ---------------------------------------------------------- busy watch
void CLattix4ctrl1::WatchBusy(int64_t afterMilliseconds, std::function<void()> busy) {
  busy_ = std::move(busy);
  // With the clock at 1000 and a delay of 500, busyAt_ is 1500: a call at 1499 does nothing and
  // one at 1500 runs the function. A second WatchBusy replaces the first. The clock must not be
  // exchanged while a watch waits, as both readings have to share one time base.
  busyAt_ = (clock ? clock() : files::SteadyMs()) + afterMilliseconds;
}

void CLattix4ctrl1::StopWatchingBusy() { busy_ = nullptr; }

void CLattix4ctrl1::CheckBusy() {
  if (!busy_ || (clock ? clock() : files::SteadyMs()) < busyAt_) return;
  // The watch is cleared before its function runs. That function may call the grid, which leads
  // back here, and would otherwise start itself again; it may also set a new watch, which nothing
  // afterwards erases.
  std::function<void()> busy = std::move(busy_);
  busy_ = nullptr;
  busy();
}

// ------------------------------------------------------------ dispatch
void CLattix4ctrl1::Put(DISPID id, std::initializer_list<int32_t> indexes, Variant value) {
  if (!grid_) return;
  CheckBusy();
  // Arguments in the callee's order: the value first, the indexes reversed.
  Variant args[4];
  // SetCellText(5, 2, text) gives args[0] = the text, args[1] = 2, args[2] = 5 and n = 3. The
  // array has room for the value and three indexes, so a longer index list needs a larger one.
  uint32_t n = 0;
  args[n++] = std::move(value);
  for (auto it = std::rbegin(indexes); it != std::rend(indexes); ++it) args[n++] = Variant::Long(*it);
  // COM expects the value of a property put as a named argument with this id. Named arguments
  // stand first in the array, which is why the value takes args[0].
  DISPID named = DISPID_PROPERTYPUT;
  DispParams p{args, &named, n, 1};
  ExcepInfo excep;
  uint32_t argErr = 0;
  grid_->Invoke(id, 0, DISPATCH_PROPERTYPUT, &p, nullptr, &excep, &argErr);
  // A failing callee may leave strings in excep, and the caller has to free them. The result code
  // is not passed on, so the setters report nothing.
  excep.Clear();
}

Variant CLattix4ctrl1::Get(DISPID id, std::initializer_list<int32_t> indexes) {
  Variant result;
  if (!grid_) return result;
  CheckBusy();
  // Reversed as in Put, but without a value: GetCellText(5, 2) gives args[0] = 2, args[1] = 5 and
  // n = 2. There is room for three indexes.
  Variant args[3];
  uint32_t n = 0;
  for (auto it = std::rbegin(indexes); it != std::rend(indexes); ++it) args[n++] = Variant::Long(*it);
  DispParams p{n ? args : nullptr, nullptr, n, 0};
  ExcepInfo excep;
  uint32_t argErr = 0;
  grid_->Invoke(id, 0, DISPATCH_PROPERTYGET, &p, &result, &excep, &argErr);
  excep.Clear();
  return result;
}

// Serves the grid's methods, as opposed to its properties. Callers list the arguments in natural
// order, and a return value is dropped.
void CLattix4ctrl1::Call(DISPID id, std::vector<Variant> args) {
  if (!grid_) return;
  CheckBusy();
  InvokeMethod(grid_.Get(), id, std::move(args));
}

int32_t CLattix4ctrl1::GetLong(DISPID id, std::initializer_list<int32_t> indexes) {
  // Starts at 0 so that a result ToLong does not convert never comes back as an uninitialised
  // number.
  int32_t v = 0;
  ToLong(Get(id, indexes), v);
  return v;
}

void CLattix4ctrl1::PutText(DISPID id, std::initializer_list<int32_t> indexes, const std::string& text) {
  BSTR b = nullptr;
  if (!BstrFromCp932(text, b)) return;  // not code page 932: nothing the grid could show
  Put(id, indexes, Variant::String(b));
}

// The setters and getters from here on give their indexes in natural order, row before column, and
// leave the reversing to Put or Get. Colours go out as Variant::ULong and other numbers as
// Variant::Long.
void CLattix4ctrl1::SetRows(int32_t n) { Put(kRows, {}, Variant::Long(n)); }
int32_t CLattix4ctrl1::GetRows() { return GetLong(kRows, {}); }
void CLattix4ctrl1::SetCols(int32_t n) { Put(kCols, {}, Variant::Long(n)); }
int32_t CLattix4ctrl1::GetCols() { return GetLong(kCols, {}); }
void CLattix4ctrl1::SetHeaderRows(int32_t n) { Put(kHeaderRows, {}, Variant::Long(n)); }
void CLattix4ctrl1::SetHeaderCols(int32_t n) { Put(kHeaderCols, {}, Variant::Long(n)); }
void CLattix4ctrl1::SetHeaderBackColor(uint32_t c) { Put(kHeaderBackColor, {}, Variant::ULong(c)); }
void CLattix4ctrl1::SetFillSpace(int32_t v) { Put(kFillSpace, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetCellText(int32_t row, int32_t col, const std::string& text) { PutText(kCellText, {row, col}, text); }
std::string CLattix4ctrl1::GetCellText(int32_t row, int32_t col) {
  std::string text;
  ToCp932(Get(kCellText, {row, col}), text);
  return text;
}
void CLattix4ctrl1::SetColAlignment(int32_t col, int32_t v) { Put(kColAlignment, {col}, Variant::Long(v)); }
void CLattix4ctrl1::SetCellAlignment(int32_t row, int32_t col, int32_t v) { Put(kCellAlignment, {row, col}, Variant::Long(v)); }
int32_t CLattix4ctrl1::GetRow() { return GetLong(kRow, {}); }
int32_t CLattix4ctrl1::GetCol() { return GetLong(kCol, {}); }
void CLattix4ctrl1::SetSelectMode(int32_t v) { Put(kSelectMode, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetMultiSelect(int32_t v) { Put(kMultiSelect, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetCellBackColor(int32_t row, int32_t col, uint32_t c) { Put(kCellBackColor, {row, col}, Variant::ULong(c)); }
void CLattix4ctrl1::SetCellForeColor(int32_t row, int32_t col, uint32_t c) { Put(kCellForeColor, {row, col}, Variant::ULong(c)); }
void CLattix4ctrl1::SetMinColPixels(int32_t col, int32_t v) { Put(kMinColPixels, {col}, Variant::Long(v)); }
void CLattix4ctrl1::SetAutoResize(int32_t v) { Put(kAutoResize, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetDefaultFontName(const std::string& name) { PutText(kDefaultFontName, {}, name); }
void CLattix4ctrl1::SetDefaultColPixels(int32_t v) { Put(kDefaultColPixels, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetDefaultFontSize(int32_t v) { Put(kDefaultFontSize, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetHeaderFontSize(int32_t v) { Put(kHeaderFontSize, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetShowUnderLine(int32_t v) { Put(kShowUnderLine, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetEditable(int32_t v) { Put(kEditable, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetColEditable(int32_t col, int32_t v) { Put(kColEditable, {col}, Variant::Long(v)); }
void CLattix4ctrl1::SetColComboBox(int32_t col, const std::string& list) { PutText(kColComboBox, {col}, list); }
void CLattix4ctrl1::SetColType(int32_t col, int32_t v) { Put(kColType, {col}, Variant::Long(v)); }
void CLattix4ctrl1::InsertRows(int32_t row, int32_t count, int32_t move) {
  Call(kInsertRows, {Variant::Long(row), Variant::Long(count), Variant::Long(move)});
}
void CLattix4ctrl1::InsertCols(int32_t col, int32_t count, int32_t move) {
  Call(kInsertCols, {Variant::Long(col), Variant::Long(count), Variant::Long(move)});
}
void CLattix4ctrl1::RemoveRows(int32_t row, int32_t count, int32_t move) {
  Call(kRemoveRows, {Variant::Long(row), Variant::Long(count), Variant::Long(move)});
}
void CLattix4ctrl1::RemoveCols(int32_t col, int32_t count, int32_t move) {
  Call(kRemoveCols, {Variant::Long(col), Variant::Long(count), Variant::Long(move)});
}
void CLattix4ctrl1::SetAllowUserResize(int32_t v) { Put(kAllowUserResize, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetColPixels(int32_t col, int32_t v) { Put(kColPixels, {col}, Variant::Long(v)); }
void CLattix4ctrl1::SetPackSelect(int32_t v) { Put(kPackSelect, {}, Variant::Long(v)); }
void CLattix4ctrl1::SelectCell(int32_t row, int32_t col) { Call(kSelectCell, {Variant::Long(row), Variant::Long(col)}); }
void CLattix4ctrl1::SetCellCheckBox(int32_t row, int32_t col, int32_t v) { Put(kCellCheckBox, {row, col}, Variant::Long(v)); }
int32_t CLattix4ctrl1::GetCellCheckBox(int32_t row, int32_t col) { return GetLong(kCellCheckBox, {row, col}); }
void CLattix4ctrl1::SetCellComboBox(int32_t row, int32_t col, const std::string& list) { PutText(kCellComboBox, {row, col}, list); }
void CLattix4ctrl1::SetCellType(int32_t row, int32_t col, int32_t v) { Put(kCellType, {row, col}, Variant::Long(v)); }
int32_t CLattix4ctrl1::GetCellType(int32_t row, int32_t col) { return GetLong(kCellType, {row, col}); }
int32_t CLattix4ctrl1::GetColType(int32_t col) { return GetLong(kColType, {col}); }
void CLattix4ctrl1::Jump(int32_t row, int32_t col, int32_t pos) {
  Call(kJump, {Variant::Long(row), Variant::Long(col), Variant::Long(pos)});
}
void CLattix4ctrl1::SetColCheckBox(int32_t col, int32_t v) { Put(kColCheckBox, {col}, Variant::Long(v)); }
void CLattix4ctrl1::SetExtendPaste(int32_t v) { Put(kExtendPaste, {}, Variant::Long(v)); }
void CLattix4ctrl1::SetRowLongData(int32_t row, int32_t v) { Put(kRowLongData, {row}, Variant::Long(v)); }
int32_t CLattix4ctrl1::GetRowLongData(int32_t row) { return GetLong(kRowLongData, {row}); }
void CLattix4ctrl1::GetSelectedAreas(int32_t* minRow, int32_t* minCol, int32_t* maxRow, int32_t* maxCol, int32_t* kind) {
  // The grid writes straight into the caller's variables, so the five pointers must be valid
  // during the call. Without a grid they keep their old values, so callers should set them
  // beforehand.
  Call(kGetSelectedAreas, {Variant::ByRef(VT_I4, minRow), Variant::ByRef(VT_I4, minCol), Variant::ByRef(VT_I4, maxRow),
                           Variant::ByRef(VT_I4, maxCol), Variant::ByRef(VT_I4, kind)});
}
void CLattix4ctrl1::SetColLongData(int32_t col, int32_t v) { Put(kColLongData, {col}, Variant::Long(v)); }
int32_t CLattix4ctrl1::GetColLongData(int32_t col) { return GetLong(kColLongData, {col}); }
int32_t CLattix4ctrl1::GetPasteErrorCount() {
  Variant result;
  // Call drops a method's return value, so this goes to InvokeMethod itself with a place to put
  // the count.
  if (grid_) InvokeMethod(grid_.Get(), kGetPasteErrorCount, {}, &result);
  int32_t n = 0;
  ToLong(result, n);
  return n;
}
void CLattix4ctrl1::GetPasteErrorCells(std::vector<int32_t>& rows, std::vector<int32_t>& cols) {
  rows.clear();
  cols.clear();
  // Both arrays have to be sized before the grid can fill them, so the count is asked for first.
  // Zero or less leaves the two vectors empty.
  const int32_t n = GetPasteErrorCount();
  if (n <= 0) return;
  // The grid writes one element per refused cell into each array.
  SafeArray* lists[2] = {SafeArrayCreate(VT_I4, static_cast<uint32_t>(n)), SafeArrayCreate(VT_I4, static_cast<uint32_t>(n))};
  if (lists[0] && lists[1]) {
    Call(kGetPasteErrorCells, {Variant::ByRef(VT_ARRAY | VT_I4, &lists[0]), Variant::ByRef(VT_ARRAY | VT_I4, &lists[1])});
    // The grid was given the addresses of the array pointers, so data and count are read through
    // lists after the call. Element i of rows and element i of cols belong to the same cell.
    const auto* r = static_cast<const int32_t*>(lists[0]->data);
    const auto* c = static_cast<const int32_t*>(lists[1]->data);
    rows.assign(r, r + lists[0]->count);
    cols.assign(c, c + lists[1]->count);
  }
  // Runs on both paths, so an array that was created is released even when the other one was not.
  for (SafeArray* a : lists) SafeArrayDestroy(a);
}

}  // namespace editors
