/*
 * Loads, saves and resets the control's persisted settings through one shared routine, so the
 * three operations cannot drift apart in item order. A table ties each setting's name to its
 * default and to the engine member that holds it; fonts have no member there and live in the
 * control's font holders. The routine walks a fixed sequence of version, extent, table items and
 * fonts, asking an exchange object to supply or take each value. The stream exchange goes by
 * position and ignores names, the bag exchange goes by name, and the reset exchange supplies
 * nothing, so the defaults apply. The functions at the end differ in which exchange they build.
 */
#include "grid/control/property_exchange.h"

#include <cstring>

#include "grid/control/lattix4_control.h"
#include "grid/grid_types.h"
#include "platform/com_font.h"

namespace lattix4 {

using namespace com;
using grid::CZLattix;

namespace {

// One table row. Exactly one of the two member pointers is set for a number or a colour; both are
// null for a font, which the exchange routine handles apart.
struct ItemField {
  PropertyItem item;
  int32_t CZLattix::*longField;
  grid::Color CZLattix::*colorField;
};

#define L(name, def, field) {{name, ItemKind::kLong, def, false}, &CZLattix::field, nullptr}
#define C(name, def, field) {{name, ItemKind::kColor, def, false}, nullptr, &CZLattix::field}
// The default here is a system colour index, not a colour; the true flag makes DefaultOf look the
// colour up when the default is applied.
#define S(name, index, field) {{name, ItemKind::kColor, grid::index, true}, nullptr, &CZLattix::field}
#define F(name) {{name, ItemKind::kFont, 0, false}, nullptr, nullptr}

// The row order is the stream format, since a stream carries no names: moving, adding or removing
// a row makes older streams load into the wrong members. The row count must match
// kPropertyItemCount, because missing rows would be zero-filled with both member pointers null.
const ItemField kItems[kPropertyItemCount] = {
    L("Rows", 1, rows),
    L("Cols", 1, cols),
    L("HeaderRows", 0, headerRows),
    L("HeaderCols", 0, headerCols),
    L("FooterRows", 0, footerRows),
    L("FooterCols", 0, footerCols),
    L("FrozenRows", 0, frozenRows),
    L("FrozenCols", 0, frozenCols),
    L("BorderStyle", 0, borderStyle),
    C("BorderColor", 0, borderColor),
    L("BorderWidth", 1, borderWidth),
    L("EdgeStyle", 0, edgeStyle),
    L("HeaderEdgeStyle", 5, headerEdgeStyle),
    L("FooterEdgeStyle", 5, footerEdgeStyle),
    S("BackgroundColor", kColorButtonShadow, backgroundColor),
    S("HeaderBackColor", kColorButtonFace, headerBackColor),
    S("HeaderForeColor", kColorWindowText, headerForeColor),
    S("FooterBackColor", kColorButtonFace, footerBackColor),
    S("FooterForeColor", kColorWindowText, footerForeColor),
    S("BackColor", kColorWindow, backColor),
    S("ForeColor", kColorWindowText, foreColor),
    S("HilightBackColor", kColorHighlight, hilightBackColor),
    S("HilightForeColor", kColorHighlightText, hilightForeColor),
    L("HilightColorType", 0, hilightColorType),
    L("UseUneditableColor", 0, useUneditableColor),
    S("UneditableBackColor", kColorButtonFace, uneditableBackColor),
    S("UneditableForeColor", kColorWindowText, uneditableForeColor),
    S("AlterBackColor", kColorButtonFace, alterBackColor),
    L("AlterRowCount", 0, alterRowCount),
    S("LineColor", kColorButtonFace, lineColor),
    C("HeaderLineColor", 0, headerLineColor),
    C("FooterLineColor", 0, footerLineColor),
    L("LineStyle", 0, lineStyle),
    L("HeaderLineStyle", 0, headerLineStyle),
    L("FooterLineStyle", 0, footerLineStyle),
    C("FrozenLineColor", 0, frozenLineColor),
    L("FrozenLineStyle", 0, frozenLineStyle),
    L("DefaultRowHeight", 1, defaultRowHeight),
    L("DefaultColWidth", 6, defaultColWidth),
    L("DefaultRowPixels", 0, defaultRowPixels),
    L("DefaultColPixels", 0, defaultColPixels),
    L("DefaultMinRowPixels", 0, defaultMinRowPixels),
    L("DefaultMaxRowPixels", 0, defaultMaxRowPixels),
    L("DefaultMinColPixels", 0, defaultMinColPixels),
    L("DefaultMaxColPixels", 0, defaultMaxColPixels),
    L("VerticalMargin", 2, verticalMargin),
    L("HorizontalMargin", 2, horizontalMargin),
    L("LineSpace", 1, lineSpace),
    L("AutoResize", 0, autoResize),
    L("AllowUserResize", 0, allowUserResize),
    F("DefaultFont"),
    F("HeaderFont"),
    F("FooterFont"),
    L("UseHeaderFont", 0, useHeaderFont),
    L("UseFooterFont", 0, useFooterFont),
    L("ScrollBarMode", 1, scrollBarMode),
    L("ScrollBarType", 3, scrollBarType),
    L("FillSpace", 0, fillSpace),
    L("DefaultAlignment", 1, defaultAlignment),
    L("HeaderAlignment", -1, headerAlignment),
    L("FooterAlignment", -1, footerAlignment),
    L("SelectMode", 1, selectMode),
    L("MultiSelect", 0, multiSelect),
    L("FocusRect", 1, focusRect),
    L("SelectCellType", 4, selectCellType),
    L("PackSelect", 0, packSelect),
    L("ShowUnderLine", 0, showUnderLine),
    S("UnderLineColor", kColorHighlight, underLineColor),
    L("InitializeCurrent", 0, initializeCurrent),
    L("Editable", 0, editable),
    L("ListCloseAction", 0, listCloseAction),
    L("TabKeyAction", 1, tabKeyAction),
    L("EnterKeyAction", 5, enterKeyAction),
    L("CyclicMove", 1, cyclicMove),
    L("SkipUneditableCell", 0, skipUneditableCell),
    L("EnableCopy", 1, enableCopy),
    L("CopyTextType", 0, copyTextType),
    L("CopyHeader", 0, copyHeader),
    L("CopyFooter", 0, copyFooter),
    L("EnablePaste", 1, enablePaste),
    L("ExtendPaste", 1, extendPaste),
    L("PasteErrorMode", 2, pasteErrorMode),
    L("PasteHeader", 0, pasteHeader),
    L("PasteFooter", 0, pasteFooter),
    L("TextChangeEvent", 0, textChangeEvent),
    L("IndentPixels", 12, indentPixels),
};
#undef L
#undef C
#undef S
#undef F

// Must follow the table: rows 0 to 49 come before DefaultFont, so inserting a row above the fonts
// means raising this number.
constexpr int kFirstFont = 50;  // items 51 to 53, 0-based

// Where the values come from and go to.
class Exchange {
 public:
  // kReset takes the loading path in Run, but a value it does not get is not counted as a failure.
  enum Mode { kLoad, kSave, kReset };
  explicit Exchange(Mode m) : mode(m) {}
  virtual ~Exchange() = default;
  // Each returns false when it failed (a load then keeps the default).
  virtual bool Version(uint32_t& v) = 0;
  // The arguments go both ways: they hold the present values on entry, are written out by a save
  // and are overwritten by a load.
  virtual bool Extent(int32_t& cx, int32_t& cy, uint32_t& mask) = 0;
  virtual bool Long(const char* name, int32_t& v) = 0;
  virtual bool Font(const char* name, FontDesc& d) = 0;
  const Mode mode;
};

// Holds the stream as a plain pointer without taking a reference, so the stream must outlive the
// exchange.
class StreamExchange final : public Exchange {
 public:
  StreamExchange(Mode m, IStream* s) : Exchange(m), s_(s) {}
  bool Version(uint32_t& v) override { return U32(v); }
  bool Extent(int32_t& cx, int32_t& cy, uint32_t& mask) override {
    uint32_t x = static_cast<uint32_t>(cx), y = static_cast<uint32_t>(cy);
    // The three numbers go through unsigned copies, and the extent is handed back after all of
    // them have passed, so a stream ending midway leaves cx and cy as they were.
    if (!U32(x) || !U32(y) || !U32(mask)) return false;
    cx = static_cast<int32_t>(x);
    cy = static_cast<int32_t>(y);
    return true;
  }
  bool Long(const char*, int32_t& v) override {
    uint32_t u = static_cast<uint32_t>(v);
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  // The layout is one byte, 16 class id bytes, then the font's own data. Both directions must keep
  // this order, as nothing in the stream marks where a font starts.
  bool Font(const char*, FontDesc& d) override {
    uint8_t clsid[16];
    if (mode == kSave) {
      const uint8_t present = 0;
      CLSID_StdFont.ToBytes(clsid);
      return WriteBytes(s_, &present, 1) && WriteBytes(s_, clsid, 16) && WriteFontStream(s_, d);
    }
    uint8_t present = 0;
    if (!ReadBytes(s_, &present, 1) || !ReadBytes(s_, clsid, 16)) return false;
    // A null class id marks a font that was not saved: the default stays.
    Guid id = Guid::FromBytes(clsid);
    if (id.IsNull()) return true;
    // The data of another font class has an unknown length, so reading cannot go on past it; the
    // failure stops the load.
    if (id != CLSID_StdFont) return false;
    return ReadFontStream(s_, d);
  }

 private:
  // Carries 32 bits as four bytes, lowest first, whatever the machine's byte order: 0x12345678 is
  // written as 78 56 34 12. On a failed read v is left untouched.
  bool U32(uint32_t& v) {
    uint8_t b[4];
    if (mode == kSave) {
      for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
      return WriteBytes(s_, b, 4);
    }
    if (!ReadBytes(s_, b, 4)) return false;
    v = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    return true;
  }
  IStream* s_;
};

class BagExchange final : public Exchange {
 public:
  BagExchange(Mode m, IPropertyBag* bag) : Exchange(m), bag_(bag) {}
  // The bag keeps names only: no version and no extent of the framework.
  bool Version(uint32_t&) override { return true; }
  bool Extent(int32_t& cx, int32_t& cy, uint32_t&) override {
    int32_t x = cx, y = cy;
    // A bag without the extent is no error when loading, and the present size stays; when saving,
    // a failed write is reported. The copies x and y keep a lone _ExtentX from changing half of
    // the size.
    if (!Long("_ExtentX", x) || !Long("_ExtentY", y)) return mode == kLoad;
    cx = x;
    cy = y;
    return true;
  }
  bool Long(const char* name, int32_t& v) override {
    if (mode == kSave) {
      Variant val = Variant::Long(v);
      return Succeeded(bag_->Write(name, &val));
    }
    Variant val;
    if (Failed(bag_->Read(name, &val, nullptr))) return false;
    // Colours may come back unsigned; any integer keeps its 32 bits.
    uint32_t bits = 0;
    if (Failed(ToColor(val, bits))) return false;
    // The cast brings signed values back: bits 0xFFFFFFFF become -1, which is the default of
    // HeaderAlignment.
    v = static_cast<int32_t>(bits);
    return true;
  }
  bool Font(const char* name, FontDesc& d) override {
    if (mode == kSave) {
      // A bag stores a font as an object, so a new standard font is built from the description and
      // passed by its dispatch face.
      ComPtr<IFont> font;
      if (Failed(CreateStdFont(d, font.Out()))) return false;
      ComPtr<IDispatch> disp;
      font.As(IID_IDispatch, disp);
      Variant val = Variant::Dispatch(disp.Get());
      return Succeeded(bag_->Write(name, &val));
    }
    Variant val;
    if (Failed(bag_->Read(name, &val, nullptr))) return false;
    Variant plain;
    // The bag may answer with a reference to a value, so it is resolved before its type is tested.
    // Both object types are accepted, and a null object counts as no font.
    if (Failed(Dereference(val, plain))) return false;
    if ((plain.vt != VT_DISPATCH && plain.vt != VT_UNKNOWN) || !plain.punkVal) return false;
    ComPtr<IFont> font;
    if (Failed(plain.punkVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(font.Out())))) return false;
    return Succeeded(font->GetDesc(&d));
  }

 private:
  IPropertyBag* bag_;
};

// Returning false for a number or font means "no value here", which makes Run apply the default.
// Version and extent report success, so a reset keeps the present size.
class ResetExchange final : public Exchange {
 public:
  ResetExchange() : Exchange(kReset) {}
  bool Version(uint32_t&) override { return true; }
  bool Extent(int32_t&, int32_t&, uint32_t&) override { return true; }
  bool Long(const char*, int32_t&) override { return false; }
  bool Font(const char*, FontDesc&) override { return false; }
};

int32_t DefaultOf(const PropertyItem& item) {
  return item.systemColorDefault ? static_cast<int32_t>(grid::DefaultSystemColor(item.defaultValue))
                                 : item.defaultValue;
}

}  // namespace

// Copies the descriptive part of the table once, on the first call, leaving out the member
// pointers. The array is static, so the returned pointer stays valid and callers must not free it.
const PropertyItem* PropertyItems() {
  static PropertyItem items[kPropertyItemCount];
  static const bool filled = [] {
    for (int i = 0; i < kPropertyItemCount; ++i) items[i] = kItems[i].item;
    return true;
  }();
  (void)filled;
  return items;
}

// The one exchange of the control's persisted set.
class PropExchangeRunner {
 public:
  // Once ok turns false nothing more is read or written, but the walk goes on: a load still gives
  // the remaining items their defaults, so the control never ends with a mix of new and old
  // settings. If a stream ends at the tenth item, the first nine keep their loaded values, the
  // rest become defaults, and the result is STG_E_READFAULT.
  static HRESULT Run(CLattix4Ctrl& c, Exchange& x) {
    bool ok = true;  // a load stops reading at the first failure
    // True for a reset as well, since it also assigns to the members.
    const bool loading = x.mode != Exchange::kSave;
    uint32_t version = kPropertySetVersion;
    if (!x.Version(version)) ok = false;
    uint32_t mask = 0;
    int32_t cx = c.extentCx_, cy = c.extentCy_;
    if (ok && x.Extent(cx, cy, mask)) {
      if (loading) {
        c.extentCx_ = cx;
        c.extentCy_ = cy;
      }
    } else {
      ok = false;
    }
    auto item = [&](int i) {
      const ItemField& f = kItems[i];
      if (f.item.kind == ItemKind::kFont) return;
      int32_t v = f.longField ? c.*f.longField : static_cast<int32_t>(c.*f.colorField);
      if (!loading) {
        if (ok && !x.Long(f.item.name, v)) ok = false;
        return;
      }
      // After a failure ok short-circuits the read, so got is false and the default is taken
      // without touching the source again.
      const bool got = ok && x.Long(f.item.name, v);
      // A stream that ended stops the load; a bag lacking a name only
      // leaves that item at its default.
      if (!got && x.mode == Exchange::kLoad && dynamic_cast<StreamExchange*>(&x)) ok = false;
      if (!got) v = DefaultOf(f.item);
      if (f.longField)
        c.*f.longField = v;
      else
        c.*f.colorField = static_cast<grid::Color>(v);
    };
    for (int i = 0; i < kFirstFont; ++i) item(i);
    // Taken once, and used as the default for all three fonts in place of a table value.
    const FontDesc ambient = c.AmbientFont();
    for (int k = 0; k < 3; ++k) {
      FontHolder& h = c.fonts_[k];
      const char* name = kItems[kFirstFont + k].item.name;
      if (!loading) {
        FontDesc d = h.Desc();
        if (ok && !x.Font(name, d)) ok = false;
        continue;
      }
      // Starts from the ambient font because a stream may report success for an unsaved font
      // without filling d. On failure d may be partly filled, so ambient itself is used below.
      FontDesc d = ambient;
      const bool got = ok && x.Font(name, d);
      if (!got && x.mode == Exchange::kLoad && dynamic_cast<StreamExchange*>(&x)) ok = false;
      h.InitializeFont(got ? d : ambient);
    }
    // UseHeaderFont and UseFooterFont follow the fonts in the table and are exchanged before the
    // fonts are handed to the engine.
    item(kFirstFont + 3);
    item(kFirstFont + 4);
    c.HandFontsToEngine();
    for (int i = kFirstFont + 5; i < kPropertyItemCount; ++i) item(i);
    c.InitializeGrid();
    if (c.HasWindow()) c.RecalcLayout(15);
    c.Repaint();
    if (ok) return S_OK;
    return x.mode == Exchange::kSave ? STG_E_WRITEFAULT : STG_E_READFAULT;
  }
};

HRESULT LoadFromStream(CLattix4Ctrl& c, IStream* s) {
  StreamExchange x(Exchange::kLoad, s);
  return PropExchangeRunner::Run(c, x);
}

HRESULT SaveToStream(CLattix4Ctrl& c, IStream* s) {
  StreamExchange x(Exchange::kSave, s);
  return PropExchangeRunner::Run(c, x);
}

// Missing names do not fail the load: those items get their defaults and the result is still S_OK,
// unlike a stream that ends early.
HRESULT LoadFromBag(CLattix4Ctrl& c, IPropertyBag* bag) {
  BagExchange x(Exchange::kLoad, bag);
  return PropExchangeRunner::Run(c, x);
}

HRESULT SaveToBag(CLattix4Ctrl& c, IPropertyBag* bag) {
  BagExchange x(Exchange::kSave, bag);
  return PropExchangeRunner::Run(c, x);
}

// The result is dropped because the reset exchange has no path that clears ok.
void ResetProperties(CLattix4Ctrl& c) {
  ResetExchange x;
  PropExchangeRunner::Run(c, x);
}

}  // namespace lattix4
