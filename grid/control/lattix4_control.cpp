/*
 * Implements the control's side towards its container: object identity, saving and loading, fonts,
 * window and extent, and the events fired at the host. Window creation, dialogs and windowless
 * drawing go through a ControlUi table shared by all controls, which SetControlUi must fill before
 * those calls can succeed. Fonts sit in three FontHolders, whose sinks report a change back
 * through OnFontChanged, and HandFontsToEngine turns them into the grid's own font records. Events
 * pass through FireEvent, which does nothing without a sink and holds a reference to the control
 * while sinks run.
 */
#include "grid/control/lattix4_control.h"

#include <cmath>

#include "grid/control/lattix4_ids.h"
#include "grid/control/property_exchange.h"
#include "platform/cp932.h"

namespace lattix4 {

using namespace com;

namespace {
ControlUi& Ui() {
  static ControlUi ui;
  return ui;
}

// The holder's change-notice sink: its own small object, so that the font
// holding it keeps no reference to the control. The control cuts the link
// when it goes.
class FontNotifySink final : public IPropertyNotifySink, public RefCounted {
 public:
  // The owner is a plain pointer without a reference, so Detach has to run before the control is
  // gone.
  explicit FontNotifySink(CLattix4Ctrl* owner) : owner_(owner) {}
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IPropertyNotifySink) return Hand(static_cast<IPropertyNotifySink*>(this), out);
    return E_NOINTERFACE;
  }
  HRESULT OnChanged(DISPID) override {
    // Null after Detach: a font that still holds the sink can go on notifying without reaching the
    // control.
    if (owner_) owner_->OnFontChanged();
    return S_OK;
  }
  // S_OK lets the change go ahead; S_FALSE would refuse it.
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  void Detach() { owner_ = nullptr; }

 private:
  CLattix4Ctrl* owner_;
};
}  // namespace

// Replaces the whole table. Controls look it up at each use, so existing ones see the new entries
// too, but a window already created stays as it is.
void SetControlUi(const ControlUi& ui) { Ui() = ui; }
const ControlUi& GetControlUi() { return Ui(); }

// ------------------------------------------------------------ font holder
FontHolder::~FontHolder() { Disconnect(); }

// Expects no live connection, since Advise overwrites cookie_; callers run Disconnect first. A
// font without connection points is still usable, but its changes go unnoticed.
void FontHolder::Connect() {
  if (!font_) return;
  if (!sink_) sink_ = ComPtr<IUnknown>(static_cast<IPropertyNotifySink*>(new FontNotifySink(&owner_)));
  ComPtr<IConnectionPointContainer> cpc;
  if (Failed(font_.As(IID_IConnectionPointContainer, cpc))) return;
  ComPtr<IConnectionPoint> cp;
  if (Failed(cpc->FindConnectionPoint(IID_IPropertyNotifySink, cp.Out()))) return;
  cp->Advise(sink_.Get(), &cookie_);
}

// Can be called at any time, also twice or without a font. It needs the old font still in font_,
// because the connection point to unadvise is found through it.
void FontHolder::Disconnect() {
  if (font_ && cookie_) {
    ComPtr<IConnectionPointContainer> cpc;
    ComPtr<IConnectionPoint> cp;
    if (Succeeded(font_.As(IID_IConnectionPointContainer, cpc)) &&
        Succeeded(cpc->FindConnectionPoint(IID_IPropertyNotifySink, cp.Out())))
      cp->Unadvise(cookie_);
  }
  cookie_ = 0;
  // The casts retrace, in reverse, the path by which Connect stored the sink as IUnknown. Detach
  // is needed even after Unadvise, since someone else may still hold a reference to the sink.
  if (sink_) static_cast<FontNotifySink*>(static_cast<IPropertyNotifySink*>(sink_.Get()))->Detach();
  sink_.Reset();
}

void FontHolder::InitializeFont(const FontDesc& desc) {
  // Must come before the Reset, which drops the font that Disconnect needs.
  Disconnect();
  font_.Reset();
  CreateStdFont(desc, font_.Out());
  Connect();
}

// Keeps a clone, so later changes to the caller's font do not reach this holder. A null font or a
// failed clone leaves the present font connected as it was.
void FontHolder::SetFont(IFont* font) {
  if (!font) return;
  ComPtr<IFont> clone;
  if (Failed(font->Clone(clone.Out()))) return;
  Disconnect();
  font_ = clone;
  Connect();
}

// Without a font the caller gets a default FontDesc.
FontDesc FontHolder::Desc() const {
  FontDesc d;
  if (font_) font_->GetDesc(&d);
  return d;
}

// The pointer carries a reference from QueryInterface, which the caller must release. It is the
// holder's own font and not a clone, so a change the host makes on it comes back through the sink.
IFontDisp* FontHolder::GetFontDispatch() const {
  if (!font_) return nullptr;
  void* p = nullptr;
  if (Failed(font_->QueryInterface(IID_IFontDisp, &p))) return nullptr;
  return static_cast<IFontDisp*>(p);
}

// ---------------------------------------------------------------- control
CLattix4Ctrl::CLattix4Ctrl()
    : extentCx_(PixelsToHimetric(100)),
      extentCy_(PixelsToHimetric(50)),
      fonts_{FontHolder(*this), FontHolder(*this), FontHolder(*this)},
      events_(static_cast<IDispatch*>(this), DIID_DLattix4Events) {}

CLattix4Ctrl::~CLattix4Ctrl() {
  // Goes before the window: an event raised while the window is torn down then stops at the sink
  // test in FireEvent, before that takes a reference on an object already being destroyed.
  events_.Clear();
  window_.reset();
}

CLattix4Ctrl* CLattix4Ctrl::CreateObject() { return new CLattix4Ctrl; }

// The local pointer holds the new control during QueryInterface. If the iid is refused, its
// release on return destroys the control.
HRESULT CLattix4Ctrl::Create(const Guid& iid, void** out) {
  ComPtr<IDispatch> c(static_cast<IDispatch*>(CreateObject()));
  return c->QueryInterface(iid, out);
}

// HIMETRIC is 2540 units to the inch, taken here at a fixed 96 pixels per inch: 96 pixels give
// 2540, and 100 give 2645.83, rounded to 2646.
int32_t CLattix4Ctrl::PixelsToHimetric(int32_t px) {
  return static_cast<int32_t>(std::lround(static_cast<double>(px) * 2540.0 / 96.0));
}

HRESULT CLattix4Ctrl::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The control has several interface bases, and COM identity demands one IUnknown pointer for the
  // object, so IUnknown is answered through the IDispatch base, whichever interface was asked.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DLattix4) return Hand(static_cast<IDispatch*>(this), out);
  if (iid == IID_IConnectionPointContainer) return Hand(static_cast<IConnectionPointContainer*>(this), out);
  if (iid == IID_IPersistStreamInit) return Hand(static_cast<IPersistStreamInit*>(this), out);
  if (iid == IID_IPersistPropertyBag) return Hand(static_cast<IPersistPropertyBag*>(this), out);
  if (iid == IID_IControlObject) return Hand(static_cast<IControlObject*>(this), out);
  if (iid == IID_ISpecifyPropertyPages) return Hand(static_cast<ISpecifyPropertyPages*>(this), out);
  return E_NOINTERFACE;
}

HRESULT CLattix4Ctrl::FindConnectionPoint(const Guid& iid, IConnectionPoint** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The control has a single outgoing interface, its event set; property change notices are not
  // offered.
  if (iid != DIID_DLattix4Events) return CONNECT_E_NOCONNECTION;
  return Hand(static_cast<IConnectionPoint*>(&events_), reinterpret_cast<void**>(out));
}

// ------------------------------------------------------------ persistence
HRESULT CLattix4Ctrl::GetClassID(Guid* out) {
  if (!out) return E_POINTER;
  *out = CLSID_Lattix4;
  return S_OK;
}

HRESULT CLattix4Ctrl::IsDirty() { return modified_ ? S_OK : S_FALSE; }

HRESULT CLattix4Ctrl::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  HRESULT hr = LoadFromStream(*this, stream);
  // Cleared last, so that a modified mark set while the properties are read does not outlive the
  // load.
  modified_ = false;
  return hr;
}

HRESULT CLattix4Ctrl::Save(IStream* stream, bool clearDirty) {
  if (!stream) return E_POINTER;
  HRESULT hr = SaveToStream(*this, stream);
  // The mark stays after a failed save, and also when the container passes clearDirty as false, as
  // it may when it writes a copy.
  if (Succeeded(hr) && clearDirty) modified_ = false;
  return hr;
}

HRESULT CLattix4Ctrl::InitNew() {
  ResetProperties(*this);
  modified_ = false;
  return S_OK;
}

HRESULT CLattix4Ctrl::Load(IPropertyBag* bag, IErrorLog*) {
  if (!bag) return E_POINTER;
  HRESULT hr = LoadFromBag(*this, bag);
  modified_ = false;
  return hr;
}

HRESULT CLattix4Ctrl::Save(IPropertyBag* bag, bool clearDirty, bool) {
  if (!bag) return E_POINTER;
  HRESULT hr = SaveToBag(*this, bag);
  if (Succeeded(hr) && clearDirty) modified_ = false;
  return hr;
}

// Sets the same defaults as InitNew, but on a control already in use, so it counts as a change to
// be saved.
HRESULT CLattix4Ctrl::ResetState() {
  ResetProperties(*this);
  modified_ = true;
  return S_OK;
}

// ----------------------------------------------------------------- fonts
FontDesc CLattix4Ctrl::AmbientFont() const {
  if (site_) {
    ComPtr<IFontDisp> disp;
    // Tests for S_OK itself: S_FALSE is a success code too, but does not count here as having a
    // font.
    if (site_->GetAmbientFont(disp.Out()) == S_OK && disp) {
      ComPtr<IFont> font;
      FontDesc d;
      if (Succeeded(disp.As(IID_IFont, font)) && Succeeded(font->GetDesc(&d))) return d;
    }
  }
  // A container without a font of its own: the grid's Japanese UI font
  // (the font configuration maps the name to a font that is installed).
  FontDesc d;
  d.name = "MS UI Gothic";
  // In ten-thousandths of a point, the unit LogFontOf divides by: 9 points.
  d.size = 90000;
  d.weight = 400;
  d.charset = 128;
  return d;
}

grid::LogFont CLattix4Ctrl::LogFontOf(const FontDesc& d) const {
  grid::LogFont f;
  f.faceName = grid::CutFaceName(d.name);
  // Points to pixels at 72 points to the inch. A negative height asks for the character height
  // without internal leading, as in a Windows LOGFONT. At 96 pixels per inch a size of 90000 gives
  // 9 * 96 / 72 = 12, stored as -12.
  f.height = -static_cast<int32_t>(std::lround(static_cast<double>(d.size) / 10000.0 * PixelsPerInch() / 72.0));
  f.weight = d.weight;
  f.italic = d.italic;
  f.underline = d.underline;
  f.charSet = d.charset;
  return f;
}

// The order of fonts_ is fixed here: default, header, footer.
void CLattix4Ctrl::HandFontsToEngine() {
  SetDefaultFont(LogFontOf(fonts_[0].Desc()));
  SetHeaderFont(LogFontOf(fonts_[1].Desc()));
  SetFooterFont(LogFontOf(fonts_[2].Desc()));
}

void CLattix4Ctrl::OnFontChanged() {
  // A change on a handed-out font object reaches the grid only at the
  // next font put or exchange; the host must save it, though.
  SetModifiedFlag();
  InvalidateControl();
}

// Makes a new XPopup at each call, with a reference the caller must release; all of them work on
// the same list.
IDispatch* CLattix4Ctrl::GetPopup() const { return NewXPopup(popup_); }

// ------------------------------------------------------------- site calls
HRESULT CLattix4Ctrl::SetClientSite(IControlSite* site) {
  // With a null site AmbientFont falls back to its built-in font.
  site_ = site;
  return S_OK;
}

HRESULT CLattix4Ctrl::CreateControlWindow(void* parent, const ControlRect& rect, int32_t id) {
  // One window at a time: a second call fails until DestroyControlWindow has run.
  if (window_) return E_UNEXPECTED;
  if (!parent || !Ui().createWindow) return E_FAIL;
  window_ = Ui().createWindow(*this, parent, rect, id);
  if (!window_) return E_FAIL;
  // The extent follows the rectangle only once the window exists, so a failed creation keeps the
  // old size.
  extentCx_ = PixelsToHimetric(rect.right - rect.left);
  extentCy_ = PixelsToHimetric(rect.bottom - rect.top);
  // A new window: no focus, no editor, no key or event state; first layout.
  focus = editing = shiftDown = ctrlDown = inEvent = 0;
  RecalcLayout(15);
  return S_OK;
}

// Records the new size even without a window, so GetExtent answers with it either way.
HRESULT CLattix4Ctrl::MoveControlWindow(const ControlRect& rect) {
  extentCx_ = PixelsToHimetric(rect.right - rect.left);
  extentCy_ = PixelsToHimetric(rect.bottom - rect.top);
  if (window_) window_->Move(rect);
  return S_OK;
}

HRESULT CLattix4Ctrl::DestroyControlWindow() {
  // Does nothing if there is no window. The extent is kept, and a new window may be created
  // afterwards.
  window_.reset();
  return S_OK;
}

// Having no window is not an error: the handle is then null and the result S_OK.
HRESULT CLattix4Ctrl::GetControlWindow(void** out) {
  if (!out) return E_POINTER;
  *out = window_ ? window_->Handle() : nullptr;
  return S_OK;
}

HRESULT CLattix4Ctrl::GetExtent(int32_t* width, int32_t* height) {
  if (!width || !height) return E_POINTER;
  *width = extentCx_;
  *height = extentCy_;
  return S_OK;
}

// Sizes are in HIMETRIC and must be positive. This changes the recorded extent alone; the window
// is resized through MoveControlWindow.
HRESULT CLattix4Ctrl::SetExtent(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  extentCx_ = width;
  extentCy_ = height;
  return S_OK;
}

HRESULT CLattix4Ctrl::GetMiscStatus(uint32_t* status) {
  if (!status) return E_POINTER;
  *status = kMiscStatus;
  return S_OK;
}

HRESULT CLattix4Ctrl::DoVerb(int32_t verb, void* parentWindow) {
  if (verb != OLEIVERB_PROPERTIES) return E_NOTIMPL;
  if (!Ui().showProperties) return E_FAIL;
  // The container's window is preferred as the parent, then the control's own; with neither, the
  // hook gets null.
  Ui().showProperties(parentWindow ? parentWindow : (window_ ? window_->Handle() : nullptr));
  return S_OK;
}

HRESULT CLattix4Ctrl::Draw(void* dc, const ControlRect& bounds) {
  if (!dc) return S_OK;  // nothing to draw on
  // A live window paints itself and bounds is not used; the hook below draws within bounds when
  // there is no window.
  if (window_) {
    window_->PaintTo(dc);
    return S_OK;
  }
  if (!Ui().drawWithoutWindow) return E_FAIL;
  return Ui().drawWithoutWindow(*this, dc, bounds) ? S_OK : E_FAIL;
}

HRESULT CLattix4Ctrl::GetPages(std::vector<Guid>* pages) {
  if (!pages) return E_POINTER;
  *pages = {CLSID_Lattix4PropPage, CLSID_StockFontPage};
  return S_OK;
}

void CLattix4Ctrl::AboutBox() {
  if (Ui().showAbout) Ui().showAbout(window_ ? window_->Handle() : nullptr);
}

// ----------------------------------------------------------------- events
Variant CLattix4Ctrl::TextArg(const std::string& text) {
  BSTR b = nullptr;
  // Text that cannot be converted is sent as an empty string, so the event still fires with its
  // full argument list. The returned Variant owns the BSTR and frees it.
  if (!BstrFromCp932(text, b)) b = SysAllocString(u"");
  return Variant::String(b);
}

void CLattix4Ctrl::FireEvent(int32_t dispid, std::vector<Variant> args) {
  // Leaves before the control takes a reference on itself, which the destructor relies on.
  if (!events_.HasSinks()) return;
  // Keep the control alive while a sink runs: a sink may release it.
  ComPtr<IDispatch> self(static_cast<IDispatch*>(this));
  events_.FireDispatch(dispid, args);
}

void CLattix4Ctrl::FireRButtonDown(uint32_t keyFlags, int32_t x, int32_t y) {
  int32_t cancel = 0;  // not read afterwards
  // The event's signature has a cancel argument, so sinks must be given a valid address to write
  // to.
  FireEvent(kOnRButtonDown, {Variant::ULong(keyFlags), Variant::Long(x), Variant::Long(y), Variant::ByRef(VT_I4, &cancel)});
}

void CLattix4Ctrl::FireOnBeforeCurChange(int32_t r, int32_t c) { FireEvent(kOnBeforeCurChange, {Variant::Long(r), Variant::Long(c)}); }
void CLattix4Ctrl::FireOnAfterCurChange(int32_t r, int32_t c) { FireEvent(kOnAfterCurChange, {Variant::Long(r), Variant::Long(c)}); }
void CLattix4Ctrl::FireOnAfterSelChange() { FireEvent(kOnAfterSelChange, {}); }
void CLattix4Ctrl::FireOnBeforeTextChange(int32_t r, int32_t c, const std::string& t) {
  FireEvent(kOnBeforeTextChange, {Variant::Long(r), Variant::Long(c), TextArg(t)});
}
void CLattix4Ctrl::FireOnAfterTextChange(int32_t r, int32_t c) { FireEvent(kOnAfterTextChange, {Variant::Long(r), Variant::Long(c)}); }
void CLattix4Ctrl::FireOnClick(int32_t r, int32_t c) { FireEvent(kOnClick, {Variant::Long(r), Variant::Long(c)}); }
void CLattix4Ctrl::FireOnDoubleClick(int32_t r, int32_t c) { FireEvent(kOnDoubleClick, {Variant::Long(r), Variant::Long(c)}); }
// The sink writes straight into the caller's variable, so cancel must be set beforehand and stay
// valid during the call. It keeps its value if no sink is connected or none writes to it.
void CLattix4Ctrl::FireOnStartEdit(int32_t r, int32_t c, int32_t* cancel) {
  FireEvent(kOnStartEdit, {Variant::Long(r), Variant::Long(c), Variant::ByRef(VT_I4, cancel)});
}
void CLattix4Ctrl::FireOnValidateEdit(int32_t r, int32_t c, const std::string& t, int32_t* cancel) {
  FireEvent(kOnValidateEdit, {Variant::Long(r), Variant::Long(c), TextArg(t), Variant::ByRef(VT_I4, cancel)});
}
void CLattix4Ctrl::FireOnEndEdit(int32_t r, int32_t c, const std::string& t) {
  FireEvent(kOnEndEdit, {Variant::Long(r), Variant::Long(c), TextArg(t)});
}
void CLattix4Ctrl::FireOnAfterEdit(int32_t r, int32_t c) { FireEvent(kOnAfterEdit, {Variant::Long(r), Variant::Long(c)}); }
void CLattix4Ctrl::FireOnOpenList(int32_t r, int32_t c, std::string* list, int32_t* cancel) {
  // The host may replace the list text: it crosses as a BSTR by reference
  // and comes back as the grid's text. A sink that replaces it frees the
  // old string first, as for every by-reference string.
  Variant text = TextArg(list ? *list : std::string());
  // A second copy of the pointer, lent to the sinks. Comparing it with the one in text afterwards
  // shows whether a sink has put another string in its place.
  BSTR b = text.bstrVal;
  FireEvent(kOnOpenList, {Variant::Long(r), Variant::Long(c), Variant::ByRef(VT_BSTR, &b), Variant::ByRef(VT_I4, cancel)});
  if (b != text.bstrVal) {
    text.vt = VT_EMPTY;  // freed by the sink that replaced it
    std::string back;
    // If the new text cannot be converted, the caller's list stays as it was.
    if (list && Cp932FromBstr(b, back)) *list = back;
    // The replacement belongs to the control now. If nothing was replaced, this branch is skipped
    // and text frees the original.
    SysFreeString(b);
  }
}
void CLattix4Ctrl::FireOnDeleteKey(int32_t r, int32_t c, int32_t* cancel) {
  FireEvent(kOnDeleteKey, {Variant::Long(r), Variant::Long(c), Variant::ByRef(VT_I4, cancel)});
}
void CLattix4Ctrl::FireOnEditError(int32_t r, int32_t c, const std::string& m) {
  FireEvent(kOnEditError, {Variant::Long(r), Variant::Long(c), TextArg(m)});
}
void CLattix4Ctrl::FireOnCopyError() { FireEvent(kOnCopyError, {}); }
void CLattix4Ctrl::FireOnCopyCell(int32_t* cancel) { FireEvent(kOnCopyCell, {Variant::ByRef(VT_I4, cancel)}); }
// The text goes by value, so a sink can cancel the paste but cannot change what is pasted.
void CLattix4Ctrl::FireOnPasteCell(const std::string& t, int32_t* cancel) {
  FireEvent(kOnPasteCell, {TextArg(t), Variant::ByRef(VT_I4, cancel)});
}
void CLattix4Ctrl::FireOnPasteError(int32_t e) { FireEvent(kOnPasteError, {Variant::Long(e)}); }
void CLattix4Ctrl::FireOnFinishEdit(int32_t r, int32_t c) { FireEvent(kOnFinishEdit, {Variant::Long(r), Variant::Long(c)}); }
void CLattix4Ctrl::FireOnPasteExtend(int32_t r, int32_t n) { FireEvent(kOnPasteExtend, {Variant::Long(r), Variant::Long(n)}); }

}  // namespace lattix4
