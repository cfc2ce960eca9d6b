/*
 * Implements a font object over a single FontDesc, reachable through typed calls and through
 * late-bound properties. Property puts are converted and checked in Put and then go through
 * SetDesc, which stores the new description and tells the connected sinks what changed. Two free
 * functions save and load a description as a compact byte record, independent of any font object.
 */
#include "platform/com_font.h"

#include <iterator>
#include <memory>

#include "platform/com_connection.h"
#include "platform/cp932.h"

namespace com {

namespace {

// Serves name lookup and is also the list of ids that Invoke accepts, so a new property needs an
// entry here as well as a case in Invoke and Put.
constexpr NamedId kFontMembers[] = {
    {"Name", DISPID_FONT_NAME},           {"Size", DISPID_FONT_SIZE},
    {"Bold", DISPID_FONT_BOLD},           {"Italic", DISPID_FONT_ITAL},
    {"Underline", DISPID_FONT_UNDER},     {"Strikethrough", DISPID_FONT_STRIKE},
    {"Weight", DISPID_FONT_WEIGHT},       {"Charset", DISPID_FONT_CHARSET},
};

// Each of the three interfaces brings its own IUnknown base, so a cast has to name the interface
// it goes through. All of them share the one count in RefCounted.
class StdFont final : public IFont, public IFontDisp, public IConnectionPointContainer, public RefCounted {
 public:
  explicit StdFont(const FontDesc& d) : desc_(d), notify_(static_cast<IFont*>(this), IID_IPropertyNotifySink) {
    desc_.name = CutName(desc_.name);
  }
  ORV_COM_REFCOUNT

  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IUnknown is answered with the IFont pointer whichever interface is asked, so clients can
    // compare these pointers to tell whether two interfaces belong to the same object.
    if (iid == IID_IUnknown || iid == IID_IFont) return Hand(static_cast<IFont*>(this), out);
    if (iid == IID_IFontDisp || iid == IID_IDispatch) return Hand(static_cast<IFontDisp*>(this), out);
    if (iid == IID_IConnectionPointContainer) return Hand(static_cast<IConnectionPointContainer*>(this), out);
    return E_NOINTERFACE;
  }

  // IFont
  HRESULT GetDesc(FontDesc* out) override {
    if (!out) return E_POINTER;
    *out = desc_;
    return S_OK;
  }
  HRESULT SetDesc(const FontDesc& d) override {
    FontDesc next = d;
    next.name = CutName(next.name);
    FontDesc old = desc_;
    // Stored before any notification, so a sink that reads the font back sees the new values. The
    // comparisons use the local copies because a sink may set the font again while it is being
    // told.
    desc_ = next;
    if (old.name != next.name) Changed(DISPID_FONT_NAME);
    if (old.size != next.size) Changed(DISPID_FONT_SIZE);
    // A put of Bold is reported as a weight change too, since boldness is not stored separately.
    if (old.weight != next.weight) Changed(DISPID_FONT_WEIGHT);
    if (old.italic != next.italic) Changed(DISPID_FONT_ITAL);
    if (old.underline != next.underline) Changed(DISPID_FONT_UNDER);
    if (old.strikethrough != next.strikethrough) Changed(DISPID_FONT_STRIKE);
    if (old.charset != next.charset) Changed(DISPID_FONT_CHARSET);
    return S_OK;
  }
  // The copy takes the description only; sinks connected to this font are not connected to the
  // clone.
  HRESULT Clone(IFont** out) override { return CreateStdFont(desc_, out); }
  HRESULT IsEqual(IFont* other) override {
    if (!other) return E_POINTER;
    FontDesc d;
    other->GetDesc(&d);
    // Both answers are success codes, so a caller has to compare with S_OK rather than use
    // Succeeded.
    return d == desc_ ? S_OK : S_FALSE;
  }

  // IDispatch
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(const char* const* names, uint32_t count, LCID, DISPID* ids) override {
    return IdsOfNames(kFontMembers, std::size(kFontMembers), names, count, ids);
  }
  HRESULT Invoke(DISPID id, LCID, uint16_t flags, DispParams* params, Variant* result, ExcepInfo*,
                 uint32_t*) override {
    if (!params) return E_POINTER;
    bool known = false;
    for (const NamedId& m : kFontMembers) known = known || m.id == id;
    if (!known) return DISP_E_MEMBERNOTFOUND;
    // Puts are tested first, so flags that combine put and get act as a put. A method flag passes
    // only together with get.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      // The new value is itself counted in cArgs, hence one argument for a put and none for a get.
      if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      return Put(id, params->rgvarg[0]);
    }
    if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    if (!result) return S_OK;
    switch (id) {
      case DISPID_FONT_NAME: {
        BSTR b = nullptr;
        if (!BstrFromCp932(desc_.name, b)) return E_FAIL;
        *result = Variant::String(b);
        break;
      }
      case DISPID_FONT_SIZE:
        result->Clear();
        result->vt = VT_CY;
        // Currency counts in ten-thousandths, so a size of 9 is held as 90000.
        result->cyVal = desc_.size;
        break;
      // Derived from the weight: 600 reads as bold, 500 does not.
      case DISPID_FONT_BOLD: *result = Variant::Bool(desc_.weight >= 600); break;
      case DISPID_FONT_ITAL: *result = Variant::Bool(desc_.italic); break;
      case DISPID_FONT_UNDER: *result = Variant::Bool(desc_.underline); break;
      case DISPID_FONT_STRIKE: *result = Variant::Bool(desc_.strikethrough); break;
      case DISPID_FONT_WEIGHT: {
        result->Clear();
        result->vt = VT_I2;
        result->iVal = desc_.weight;
        break;
      }
      case DISPID_FONT_CHARSET: {
        result->Clear();
        result->vt = VT_I2;
        result->iVal = desc_.charset;
        break;
      }
    }
    return S_OK;
  }

  // IConnectionPointContainer
  HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IPropertyNotifySink) return CONNECT_E_NOCONNECTION;
    // The point forwards its references to the font, so a client holding only the point keeps the
    // whole font alive.
    return Hand(static_cast<IConnectionPoint*>(&notify_), reinterpret_cast<void**>(out));
  }

 private:
  static std::string CutName(const std::string& name) {
    // A face name holds at most 31 bytes, never ending inside a character.
    if (name.size() <= 31) return name;
    size_t end = 0;
    while (end < name.size()) {
      // Sixteen two-byte characters make 32 bytes: the fifteenth ends at 30, the next would end at
      // 32, so the name is cut to 30 bytes.
      size_t next = cp932::NextChar(name, end);
      if (next > 31) break;
      end = next;
    }
    return name.substr(0, end);
  }

  HRESULT Put(DISPID id, const Variant& v) {
    // Edits go to a copy, so a value that fails conversion or a range check leaves the font
    // unchanged and notifies nobody.
    FontDesc d = desc_;
    Variant b;
    switch (id) {
      case DISPID_FONT_NAME: {
        std::string name;
        if (HRESULT hr = ToCp932(v, name); Failed(hr)) return hr;
        d.name = name;
        break;
      }
      case DISPID_FONT_SIZE: {
        Variant cy;
        if (HRESULT hr = ChangeType(v, cy, VT_CY); Failed(hr)) return hr;
        if (cy.cyVal <= 0) return E_INVALIDARG;
        d.size = cy.cyVal;
        break;
      }
      case DISPID_FONT_WEIGHT:
      case DISPID_FONT_CHARSET: {
        int32_t n = 0;
        if (HRESULT hr = ToLong(v, n); Failed(hr)) return hr;
        // The limit also guarantees that the cast to 16 bits below loses nothing.
        if (n < 0 || n > 1000) return E_INVALIDARG;
        (id == DISPID_FONT_WEIGHT ? d.weight : d.charset) = static_cast<int16_t>(n);
        break;
      }
      // Invoke has already turned away unknown ids, which leaves the four on/off properties here.
      default: {
        if (HRESULT hr = ChangeType(v, b, VT_BOOL); Failed(hr)) return hr;
        const bool on = b.boolVal != 0;
        // Replaces whatever weight was set: turning Bold on for a font of weight 900 brings it
        // down to 700.
        if (id == DISPID_FONT_BOLD) d.weight = on ? 700 : 400;
        if (id == DISPID_FONT_ITAL) d.italic = on;
        if (id == DISPID_FONT_UNDER) d.underline = on;
        if (id == DISPID_FONT_STRIKE) d.strikethrough = on;
      }
    }
    return SetDesc(d);
  }

  void Changed(DISPID id) {
    // Sinks returns a copy holding references, so a sink may disconnect during its call without
    // upsetting the loop.
    for (const ComPtr<IUnknown>& s : notify_.Sinks()) static_cast<IPropertyNotifySink*>(s.Get())->OnChanged(id);
  }

  // The name in here is never longer than 31 bytes; the constructor and SetDesc both cut it before
  // it can be seen.
  FontDesc desc_;
  ConnectionPoint notify_;
};

}  // namespace

HRESULT CreateStdFont(const FontDesc& desc, IFont** out) {
  if (!out) return E_POINTER;
  // A new object starts with no reference; Hand adds the first, which the caller then owns and
  // must release.
  return Hand(static_cast<IFont*>(new StdFont(desc)), reinterpret_cast<void**>(out));
}

// Writes a leading 1, charset, style flags, weight and size, then a length byte and the name.
// Numbers go low byte first: size 90000 (0x00015F90) becomes 90 5F 01 00.
bool WriteFontStream(IStream* s, const FontDesc& d) {
  uint8_t head[10];
  head[0] = 1;
  head[1] = static_cast<uint8_t>(d.charset);
  head[2] = static_cast<uint8_t>(d.charset >> 8);
  head[3] = static_cast<uint8_t>((d.italic ? 0x02 : 0) | (d.underline ? 0x04 : 0) | (d.strikethrough ? 0x08 : 0));
  head[4] = static_cast<uint8_t>(d.weight);
  head[5] = static_cast<uint8_t>(d.weight >> 8);
  const uint32_t size = static_cast<uint32_t>(d.size);
  for (int i = 0; i < 4; ++i) head[6 + i] = static_cast<uint8_t>(size >> (8 * i));
  // The length has to fit the single byte written ahead of the name.
  const std::string name = d.name.substr(0, 255);
  const uint8_t len = static_cast<uint8_t>(name.size());
  return WriteBytes(s, head, sizeof head) && WriteBytes(s, &len, 1) &&
         WriteBytes(s, name.data(), len);
}

bool ReadFontStream(IStream* s, FontDesc& d) {
  // One byte more than the writer's head, because the name's length byte is read along with it.
  uint8_t head[11];
  if (!ReadBytes(s, head, sizeof head)) return false;
  if (head[0] != 1) return false;
  FontDesc r;
  r.charset = static_cast<int16_t>(head[1] | (head[2] << 8));
  r.italic = (head[3] & 0x02) != 0;
  r.underline = (head[3] & 0x04) != 0;
  r.strikethrough = (head[3] & 0x08) != 0;
  r.weight = static_cast<int16_t>(head[4] | (head[5] << 8));
  uint32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= uint32_t{head[6 + i]} << (8 * i);
  r.size = size;
  std::string name(head[10], '\0');
  if (head[10] && !ReadBytes(s, name.data(), head[10])) return false;
  r.name = name;
  // Assigned only after everything has been read, so a failed load leaves the caller's description
  // as it was, though the stream may have advanced.
  d = r;
  return true;
}

}  // namespace com
