/*
 * Lets a host fill and read the popup items through automation: a call reaches Invoke by DISPID,
 * is checked, and then works on the shared list or on one item in it. XPopup serves the list and
 * hands out XMenu objects for its items; PopupObjectBase gives both their interface and name
 * lookup. The list owns the items, while the automation objects lock a weak link for the length of
 * one call, so a host holding an object does not keep the data alive.
 */
#include "grid/control/grid_popup.h"

#include <iterator>
#include <utility>

#include "grid/control/lattix4_ids.h"
#include "grid/control/module_lock.h"
#include "platform/com_variant.h"

namespace lattix4 {

using namespace com;

// Built on the first call; later calls return the same object, so the whole module shares one
// lock.
com::ServerLock& ModuleLock() {
  static com::ServerLock lock;
  return lock;
}

// The list and the caller share the new item, which starts enabled and visible. An nId already in
// the list is not looked for, so two items can carry the same one.
std::shared_ptr<CZPopupItem> CZGridPopup::AddItem(int32_t nId, const std::string& text) {
  auto item = std::make_shared<CZPopupItem>();
  item->nId = nId;
  item->text = text;
  items_.push_back(item);
  return item;
}

namespace {

// What both popup objects share: IDispatch over a small member list.
class PopupObjectBase : public IDispatch, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == OwnIid()) return Hand(static_cast<IDispatch*>(this), out);
    return E_NOINTERFACE;
  }
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(const char* const* names, uint32_t count, LCID, DISPID* ids) override {
    const std::pair<const NamedId*, size_t> t = Names();
    return IdsOfNames(t.first, t.second, names, count, ids);
  }

 protected:
  virtual const Guid& OwnIid() const = 0;
  virtual std::pair<const NamedId*, size_t> Names() const = 0;
  ModuleObjectCount count_;
};

class XMenu final : public PopupObjectBase {
 public:
  explicit XMenu(std::weak_ptr<CZPopupItem> item) : item_(std::move(item)) {}
  HRESULT Invoke(DISPID id, LCID, uint16_t flags, DispParams* p, Variant* result, ExcepInfo*, uint32_t*) override {
    if (!p) return E_POINTER;
    if (id != kMenuEnable && id != kMenuVisible) return DISP_E_MEMBERNOTFOUND;
    // The locked pointer keeps the item alive until return, even if the list is cleared meanwhile;
    // flag below refers into it.
    std::shared_ptr<CZPopupItem> item = item_.lock();
    if (!item) return CO_E_OBJNOTCONNECTED;
    int32_t& flag = id == kMenuEnable ? item->enable : item->visible;
    if (flags & DISPATCH_PROPERTYPUT) {
      if (p->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      // Only VARIANT_TRUE itself enables: a 1 (a C++ true) disables, also
      // inside a VT_BOOL, so the value is read as the host passed it. A
      // coercion to a boolean would first turn every non-zero value into
      // VARIANT_TRUE.
      Variant arg;
      if (HRESULT hr = Dereference(p->rgvarg[0], arg); Failed(hr)) return hr;
      if (arg.vt == VT_BOOL) {
        flag = arg.boolVal == VARIANT_TRUE ? 1 : 0;
        return S_OK;
      }
      // Anything else goes to the 16 bits of a VARIANT_BOOL as a number.
      Variant number;
      if (HRESULT hr = ChangeType(arg, number, VT_I2); Failed(hr)) return hr;
      // A VT_I4 of -1 arrives here as VARIANT_TRUE and stores 1; a VT_I4 of 1 stores 0.
      flag = number.iVal == VARIANT_TRUE ? 1 : 0;
      return S_OK;
    }
    // Puts have returned by now. A read is accepted as a get or as a method call, since script
    // hosts may not tell the two apart.
    if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
    if (p->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    if (result) *result = Variant::Bool(flag > 0);
    return S_OK;
  }

 private:
  const Guid& OwnIid() const override { return IID_IXMenu; }
  std::pair<const NamedId*, size_t> Names() const override {
    static constexpr NamedId names[] = {{"Enable", kMenuEnable}, {"Visible", kMenuVisible}};
    return {names, std::size(names)};
  }
  std::weak_ptr<CZPopupItem> item_;
};

class XPopup final : public PopupObjectBase {
 public:
  explicit XPopup(std::weak_ptr<CZGridPopup> list) : list_(std::move(list)) {}
  HRESULT Invoke(DISPID id, LCID, uint16_t flags, DispParams* p, Variant* result, ExcepInfo*, uint32_t* argErr) override {
    if (!p) return E_POINTER;
    // A range test, so the popup ids must stay consecutive from kPopupAdd to kPopupClear.
    if (id < kPopupAdd || id > kPopupClear) return DISP_E_MEMBERNOTFOUND;
    if (flags & DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
    std::shared_ptr<CZGridPopup> list = list_.lock();
    if (!list) return CO_E_OBJNOTCONNECTED;
    const uint32_t positional = p->cArgs - p->cNamedArgs;
    switch (id) {
      case kPopupAdd: {
        if (positional != 3) return DISP_E_BADPARAMCOUNT;
        int32_t nId = 0, menuGet = 0;
        std::string text;
        // All three arguments are converted before AddItem runs, so a bad one leaves the list as
        // it was.
        if (Failed(ToLong(*PositionalArg(*p, 0, 3), nId))) return ArgError(argErr, 0, 3);
        if (Failed(ToCp932(*PositionalArg(*p, 1, 3), text))) return ArgError(argErr, 1, 3);
        if (Failed(ToLong(*PositionalArg(*p, 2, 3), menuGet))) return ArgError(argErr, 2, 3);
        std::shared_ptr<CZPopupItem> item = list->AddItem(nId, text);
        if (result) {
          result->Clear();
          result->vt = VT_DISPATCH;
          // The reference made by NewXMenu passes to the result. With a menuGet other than 1 the
          // host gets a null object, though the item has been added.
          result->pdispVal = menuGet == 1 ? NewXMenu(item) : nullptr;
        }
        return S_OK;
      }
      case kPopupCount:
        if (positional != 0) return DISP_E_BADPARAMCOUNT;
        if (result) *result = Variant::Long(static_cast<int32_t>(list->Count()));
        return S_OK;
      case kPopupItem: {
        if (positional != 1) return DISP_E_BADPARAMCOUNT;
        int32_t index = 0;
        if (Failed(ToLong(*PositionalArg(*p, 0, 1), index))) return ArgError(argErr, 0, 1);
        // Checked here because Item uses at(), which would throw out of a COM call. With two
        // items, 0 and 1 pass and 2 is refused.
        if (index < 0 || static_cast<size_t>(index) >= list->Count()) return E_INVALIDARG;
        if (result) {
          result->Clear();
          result->vt = VT_DISPATCH;
          result->pdispVal = NewXMenu(list->Item(static_cast<size_t>(index)));
        }
        return S_OK;
      }
      // After the range test this can only be kPopupClear.
      default:
        if (positional != 0) return DISP_E_BADPARAMCOUNT;
        list->RemoveAllItems();
        return S_OK;
    }
  }

 private:
  // IDispatch passes arguments last to first, so the index is turned round: of three arguments,
  // index 0 is reported as 2 and index 2 as 0.
  static HRESULT ArgError(uint32_t* argErr, uint32_t index, uint32_t count) {
    if (argErr) *argErr = count - 1 - index;
    return DISP_E_TYPEMISMATCH;
  }
  const Guid& OwnIid() const override { return IID_IXPopup; }
  std::pair<const NamedId*, size_t> Names() const override {
    static constexpr NamedId names[] = {{"Add", kPopupAdd}, {"Count", kPopupCount}, {"Item", kPopupItem}, {"Clear", kPopupClear}};
    return {names, std::size(names)};
  }
  std::weak_ptr<CZGridPopup> list_;
};

}  // namespace

// The AddRef makes the one reference that the caller must release.
IDispatch* NewXPopup(std::weak_ptr<CZGridPopup> list) {
  IDispatch* d = new XPopup(std::move(list));
  d->AddRef();
  return d;
}

IDispatch* NewXMenu(std::weak_ptr<CZPopupItem> item) {
  IDispatch* d = new XMenu(std::move(item));
  d->AddRef();
  return d;
}

// Attach takes over the reference from NewXPopup without adding another, so a refused iid destroys
// the object on return.
HRESULT CreateUnboundXPopup(const Guid& iid, void** out) {
  ComPtr<IDispatch> d = ComPtr<IDispatch>::Attach(NewXPopup({}));
  return d->QueryInterface(iid, out);
}

HRESULT CreateUnboundXMenu(const Guid& iid, void** out) {
  ComPtr<IDispatch> d = ComPtr<IDispatch>::Attach(NewXMenu({}));
  return d->QueryInterface(iid, out);
}

}  // namespace lattix4
