// CLattix4Ctrl: the grid control object a host creates by class id. It is
// the grid engine (its second base holds every grid state) with the faces
// a host talks to: the dispatch interface of the grid's 206 members, the
// event connection point, stream and property-bag persistence of the
// grid-wide settings, the control's window inside a host window, and its
// identity answers (class id, misc status, property pages).
//
// The engine's nineteen notifications become events fired synchronously
// to every connected sink; the host's answer to a cancel flag flows back
// into the engine.
//
// Headless: the window, the About box, the property sheet and drawing on
// a device context come through ControlUi, which the toolkit side of the
// library fills in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/control/grid_popup.h"
#include "grid/control/module_lock.h"
#include "grid/lattix.h"
#include "platform/com.h"
#include "platform/com_connection.h"
#include "platform/com_control.h"
#include "platform/com_dispatch.h"
#include "platform/com_font.h"
#include "platform/com_persist.h"

namespace lattix4 {

class CLattix4Ctrl;

// The control's window as the toolkit side makes it.
class ControlWindow {
 public:
  virtual ~ControlWindow() = default;
  virtual void* Handle() = 0;  // the wxWindow*
  virtual void Move(const com::ControlRect& r) = 0;
  // Paints the control into a wxDC* (the window exists).
  virtual void PaintTo(void* dc) = 0;
};

struct ControlUi {
  std::function<std::unique_ptr<ControlWindow>(CLattix4Ctrl&, void* parent, const com::ControlRect&, int32_t id)>
      createWindow;
  // Drawing without a window into a wxDC* within the bounds.
  std::function<bool(CLattix4Ctrl&, void* dc, const com::ControlRect&)> drawWithoutWindow;
  std::function<void(void* parent)> showAbout;
  std::function<void(void* parent)> showProperties;
};
void SetControlUi(const ControlUi& ui);
const ControlUi& GetControlUi();

// One of the control's three fonts: an owned standard font object with the
// control's change-notice sink connected to it.
class FontHolder {
 public:
  explicit FontHolder(CLattix4Ctrl& owner) : owner_(owner) {}
  ~FontHolder();
  FontHolder(const FontHolder&) = delete;
  FontHolder& operator=(const FontHolder&) = delete;
  // Holds a new font with the description.
  void InitializeFont(const com::FontDesc& desc);
  // Holds a clone of the font (null keeps the present one).
  void SetFont(com::IFont* font);
  com::FontDesc Desc() const;
  // The font's dispatch face with a reference for the caller.
  com::IFontDisp* GetFontDispatch() const;
  com::IFont* Font() const { return font_.Get(); }

 private:
  void Connect();
  void Disconnect();
  CLattix4Ctrl& owner_;
  com::ComPtr<com::IFont> font_;
  com::ComPtr<com::IUnknown> sink_;
  uint32_t cookie_ = 0;
};

class CLattix4Ctrl final : public grid::CZLattix,
                           public com::IDispatch,
                           public com::IConnectionPointContainer,
                           public com::IPersistStreamInit,
                           public com::IPersistPropertyBag,
                           public com::IControlObject,
                           public com::ISpecifyPropertyPages,
                           public com::RefCounted {
 public:
  // A new control with no reference (the class factory's creator).
  static CLattix4Ctrl* CreateObject();
  static com::HRESULT Create(const com::Guid& iid, void** out);

  ORV_COM_REFCOUNT
  com::HRESULT QueryInterface(const com::Guid& iid, void** out) override;

  // IDispatch: the grid's members.
  com::HRESULT GetTypeInfoCount(uint32_t* count) override;
  com::HRESULT GetTypeInfo(uint32_t index, com::LCID lcid, com::ITypeInfo** out) override;
  com::HRESULT GetIDsOfNames(const char* const* names, uint32_t count, com::LCID lcid,
                             com::DISPID* ids) override;
  com::HRESULT Invoke(com::DISPID id, com::LCID lcid, uint16_t flags, com::DispParams* params,
                      com::Variant* result, com::ExcepInfo* excep, uint32_t* argErr) override;

  // IConnectionPointContainer: the event interface.
  com::HRESULT FindConnectionPoint(const com::Guid& iid, com::IConnectionPoint** out) override;

  // Persistence (stream and property bag).
  com::HRESULT GetClassID(com::Guid* out) override;
  com::HRESULT IsDirty() override;
  com::HRESULT Load(com::IStream* stream) override;
  com::HRESULT Save(com::IStream* stream, bool clearDirty) override;
  com::HRESULT InitNew() override;
  com::HRESULT Load(com::IPropertyBag* bag, com::IErrorLog* log) override;
  com::HRESULT Save(com::IPropertyBag* bag, bool clearDirty, bool saveAll) override;

  // The site calls.
  com::HRESULT SetClientSite(com::IControlSite* site) override;
  com::HRESULT CreateControlWindow(void* parent, const com::ControlRect& rect, int32_t id) override;
  com::HRESULT MoveControlWindow(const com::ControlRect& rect) override;
  com::HRESULT DestroyControlWindow() override;
  com::HRESULT GetControlWindow(void** out) override;
  com::HRESULT GetExtent(int32_t* width, int32_t* height) override;
  com::HRESULT SetExtent(int32_t width, int32_t height) override;
  com::HRESULT GetMiscStatus(uint32_t* status) override;
  com::HRESULT DoVerb(int32_t verb, void* parentWindow) override;
  com::HRESULT Draw(void* dc, const com::ControlRect& bounds) override;
  com::HRESULT ResetState() override;
  com::HRESULT GetPages(std::vector<com::Guid>* pages) override;

  // ------------------------------------------------------------ control
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  bool Modified() const { return modified_; }
  // Repaint without erasing, when there is a window.
  void InvalidateControl() { Repaint(); }
  FontHolder& DefaultFontHolder() { return fonts_[0]; }
  FontHolder& HeaderFontHolder() { return fonts_[1]; }
  FontHolder& FooterFontHolder() { return fonts_[2]; }
  // The engine font made from a holder's description.
  grid::LogFont LogFontOf(const com::FontDesc& desc) const;
  // Hands the three holder fonts to the engine (after every exchange and
  // every font put).
  void HandFontsToEngine();
  // The container's ambient font, or the grid's stand-in when the site
  // has none.
  com::FontDesc AmbientFont() const;
  std::shared_ptr<CZGridPopup> Popup() const { return popup_; }
  // A new popup-list object on the grid's list.
  com::IDispatch* GetPopup() const;
  // Fires an event to every sink; args in their natural order.
  void FireEvent(int32_t dispid, std::vector<com::Variant> args);
  // The right-button outlet of the window: key flags and client point.
  void FireRButtonDown(uint32_t keyFlags, int32_t x, int32_t y);
  // Called by a font holder's sink when the host changed a held font.
  void OnFontChanged();
  bool HasControlWindow() const { return window_ != nullptr; }
  ControlWindow* Window() const { return window_.get(); }
  // Shows the About box (the member AboutBox).
  void AboutBox();
  // Pixel to HIMETRIC at 96 pixels per inch, rounded.
  static int32_t PixelsToHimetric(int32_t px);

  // The member table's view of exceptions and read-only puts.
  com::HRESULT InvokeMember(com::DISPID id, uint16_t flags, com::DispParams& params,
                            com::Variant* result, com::ExcepInfo* excep, uint32_t* argErr);

 protected:
  void FireOnBeforeCurChange(int32_t row, int32_t col) override;
  void FireOnAfterCurChange(int32_t row, int32_t col) override;
  void FireOnAfterSelChange() override;
  void FireOnBeforeTextChange(int32_t row, int32_t col, const std::string& newText) override;
  void FireOnAfterTextChange(int32_t row, int32_t col) override;
  void FireOnClick(int32_t row, int32_t col) override;
  void FireOnDoubleClick(int32_t row, int32_t col) override;
  void FireOnStartEdit(int32_t row, int32_t col, int32_t* cancel) override;
  void FireOnValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  void FireOnEndEdit(int32_t row, int32_t col, const std::string& text) override;
  void FireOnAfterEdit(int32_t row, int32_t col) override;
  void FireOnOpenList(int32_t row, int32_t col, std::string* listText, int32_t* cancel) override;
  void FireOnDeleteKey(int32_t row, int32_t col, int32_t* cancel) override;
  void FireOnEditError(int32_t row, int32_t col, const std::string& message) override;
  void FireOnCopyError() override;
  void FireOnCopyCell(int32_t* cancel) override;
  void FireOnPasteCell(const std::string& text, int32_t* cancel) override;
  void FireOnPasteError(int32_t error) override;
  void FireOnFinishEdit(int32_t row, int32_t col) override;
  void FireOnPasteExtend(int32_t row, int32_t count) override;

 private:
  // Members in progress (a member's events may call members again).
  int invokeDepth_ = 0;
  friend class PropExchangeRunner;
  CLattix4Ctrl();
  ~CLattix4Ctrl() override;

  com::IUnknown* Identity() { return static_cast<com::IDispatch*>(this); }
  // A text argument of an event as a string variant (an invalid text
  // crosses as the empty string rather than failing the event).
  static com::Variant TextArg(const std::string& text);

  bool modified_ = false;
  int32_t extentCx_, extentCy_;
  FontHolder fonts_[3];
  com::ConnectionPoint events_;
  com::ComPtr<com::IControlSite> site_;
  std::unique_ptr<ControlWindow> window_;
  std::shared_ptr<CZGridPopup> popup_ = std::make_shared<CZGridPopup>();
  ModuleObjectCount moduleCount_;
};

}  // namespace lattix4
