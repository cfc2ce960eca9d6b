// BSTR conversion, variant coercion and copying, the caller's dispatch
// helpers and connection points of our small component layer.
#include <gtest/gtest.h>

#include "platform/com.h"
#include "platform/com_connection.h"
#include "platform/com_dispatch.h"
#include "platform/com_font.h"
#include "platform/com_persist.h"
#include "platform/com_variant.h"

using namespace com;

namespace {

// The first three groups are stored little endian, so 0BE35203 becomes 03 52 E3 0B, while the last
// eight bytes keep their written order.
TEST(Guid, TextAndPersistedBytes) {
  const Guid g = MakeGuid("{0BE35203-8F91-11CE-9DE3-00AA004BB851}");
  EXPECT_EQ(g.ToString(), "{0BE35203-8F91-11CE-9DE3-00AA004BB851}");
  uint8_t b[16];
  g.ToBytes(b);
  const uint8_t want[16] = {0x03, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11,
                            0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51};
  EXPECT_EQ(0, memcmp(b, want, 16));
  EXPECT_EQ(Guid::FromBytes(b), g);
  Guid parsed;
  // Braces are optional and case does not matter, but a last group one digit short or a wrong
  // separator is refused.
  EXPECT_TRUE(Guid::Parse("0be35203-8f91-11ce-9de3-00aa004bb851", parsed));
  EXPECT_EQ(parsed, g);
  EXPECT_FALSE(Guid::Parse("{0BE35203-8F91-11CE-9DE3-00AA004BB85}", parsed));
  EXPECT_FALSE(Guid::Parse("{0BE35203+8F91-11CE-9DE3-00AA004BB851}", parsed));
}

TEST(Bstr, Cp932RoundTripsThroughUtf16) {
  // "表" has 5C as its trail byte; "ｱ" is a single-byte kana.
  const std::string text = "表示ｱ\\A";
  Bstr b = Bstr::FromCp932(text);
  EXPECT_EQ(b.View(), u"表示ｱ\\A");
  std::string back;
  ASSERT_TRUE(Cp932FromBstr(b.Get(), back));
  EXPECT_EQ(back, text);
  // A character without a code page 932 form fails instead of vanishing.
  Bstr emoji(u"a\U0001F600");
  EXPECT_FALSE(Cp932FromBstr(emoji.Get(), back));
  // A lone lead byte is no text.
  BSTR none = nullptr;
  EXPECT_FALSE(BstrFromCp932(std::string("\x95"), none));
  EXPECT_EQ(SysStringLen(nullptr), 0u);
}

TEST(Bstr, DuplicateCodesComeBackAsOneCharacter) {
  // NEC's and IBM's rows hold the same characters twice; both come back
  // in one form of the same length.
  const std::string nec = "\xED\x40", ibm = "\xFA\x5C";  // 纊
  // Two different codes give equal results, so the round trip keeps the character but not
  // necessarily its original bytes.
  std::string a, b;
  ASSERT_TRUE(Cp932FromBstr(Bstr::FromCp932(nec).Get(), a));
  ASSERT_TRUE(Cp932FromBstr(Bstr::FromCp932(ibm).Get(), b));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), 2u);
}

// The value is compared only when hr is S_OK; in failing cases it is a filler.
struct LongCase {
  Variant in;
  HRESULT hr;
  int32_t value;
};

// Values outside the signed range report an overflow instead of wrapping: 0x80000000 is one more
// than the largest long. An empty variant counts as 0 but VT_NULL is a type mismatch, and true
// becomes -1, as VARIANT_TRUE is.
TEST(Variant, CoercionToLong) {
  std::vector<LongCase> cases;
  cases.push_back({Variant::Long(-7), S_OK, -7});
  cases.push_back({Variant::ULong(0xC0C0C0), S_OK, 0xC0C0C0});
  cases.push_back({Variant::ULong(0x80000000u), DISP_E_OVERFLOW, 0});
  cases.push_back({Variant::Int64(int64_t{1} << 40), DISP_E_OVERFLOW, 0});
  cases.push_back({Variant::Double(2.5), S_OK, 2});  // rounds half to even
  cases.push_back({Variant::Double(3.5), S_OK, 4});
  cases.push_back({Variant::Bool(true), S_OK, -1});
  cases.push_back({Variant::Cp932(" 42 "), S_OK, 42});
  cases.push_back({Variant::Cp932("4x"), DISP_E_TYPEMISMATCH, 0});
  cases.push_back({Variant(), S_OK, 0});
  Variant null;
  null.vt = VT_NULL;
  cases.push_back({null, DISP_E_TYPEMISMATCH, 0});
  for (size_t i = 0; i < cases.size(); ++i) {
    int32_t v = 0;
    EXPECT_EQ(ToLong(cases[i].in, v), cases[i].hr) << "case " << i;
    if (cases[i].hr == S_OK) EXPECT_EQ(v, cases[i].value) << "case " << i;
  }
}

// Colours are taken as 32 bits without regard to sign: -2147483643 and 0x80000005 are the same
// pattern. ToLong refuses large unsigned values, so it could not be used here. Only a value
// needing a 33rd bit overflows.
TEST(Variant, ColoursKeepTheirBits) {
  uint32_t c = 0;
  EXPECT_EQ(ToColor(Variant::ULong(0x80000005u), c), S_OK);
  EXPECT_EQ(c, 0x80000005u);
  EXPECT_EQ(ToColor(Variant::Long(-2147483643), c), S_OK);
  EXPECT_EQ(c, 0x80000005u);
  EXPECT_EQ(ToColor(Variant::Int64(0x1'0000'0000LL), c), DISP_E_OVERFLOW);
}

TEST(Variant, ByReferenceValuesAreReadThroughAndCopiesAreDeep) {
  int32_t target = 9;
  Variant ref = Variant::ByRef(VT_I4, &target);
  int32_t v = 0;
  ASSERT_EQ(ToLong(ref, v), S_OK);
  EXPECT_EQ(v, 9);
  BSTR s = SysAllocString(u"x");
  Variant sref = Variant::ByRef(VT_BSTR, &s);
  std::string text;
  ASSERT_EQ(ToCp932(sref, text), S_OK);
  EXPECT_EQ(text, "x");
  // The by-reference variant only points at s and does not own it, so the test frees the string
  // itself.
  SysFreeString(s);

  Variant a = Variant::Cp932("abc");
  Variant b = a;
  // Each variant must own its own buffer, since both free their string when destroyed.
  EXPECT_NE(a.bstrVal, b.bstrVal);
  EXPECT_EQ(BstrView(b.bstrVal), u"abc");
}

// A dispatch sink that records the events it receives and may act on them.
class RecordingSink final : public IDispatch, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    // Both interfaces are answered with the same pointer, the IDispatch base, as COM expects one
    // identity for an object.
    if (iid == IID_IUnknown || iid == IID_IDispatch) return Hand(static_cast<IDispatch*>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetTypeInfoCount(uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const char* const*, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, LCID, uint16_t, DispParams* p, Variant*, ExcepInfo*, uint32_t*) override {
    calls.push_back(id);
    // Adds to the caller's variable through the reference, so a later sink sees what an earlier
    // one did. Events with other arguments are recorded only.
    if (p->cArgs == 1 && p->rgvarg[0].vt == (VT_BYREF | VT_I4)) *p->rgvarg[0].plVal += 1;
    // Runs after the call is recorded, so a callback that disconnects the sink does not lose the
    // event.
    if (onCall) onCall();
    return S_OK;
  }
  std::vector<DISPID> calls;
  std::function<void()> onCall;
};

// A stand-alone owner for the connection point under test; it answers every interface id with its
// own IUnknown.
class Owner final : public IUnknown, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid&, void** out) override { return Hand(static_cast<IUnknown*>(this), out); }
};

TEST(ConnectionPoint, FiresOverACopySoASinkMayUnadviseItself) {
  ComPtr<Owner> owner(new Owner);
  ConnectionPoint cp(owner.Get(), IID_IDispatch);
  ComPtr<RecordingSink> a(new RecordingSink), b(new RecordingSink);
  uint32_t ca = 0, cb = 0;
  ASSERT_EQ(cp.Advise(static_cast<IDispatch*>(a.Get()), &ca), S_OK);
  ASSERT_EQ(cp.Advise(static_cast<IDispatch*>(b.Get()), &cb), S_OK);
  // Disconnects a while the event is still being fired. If the loop ran over the live list, this
  // removal would change it underway and b could be missed.
  a->onCall = [&] { EXPECT_EQ(cp.Unadvise(ca), S_OK); };
  int32_t flag = 0;
  // The argument refers to flag, so each sink that hears event 5 adds 1 and two sinks make 2.
  std::vector<Variant> args{Variant::ByRef(VT_I4, &flag)};
  cp.FireDispatch(5, args);
  // Both heard it; each saw the flag the one before had set.
  EXPECT_EQ(a->calls, std::vector<DISPID>{5});
  EXPECT_EQ(b->calls, std::vector<DISPID>{5});
  EXPECT_EQ(flag, 2);
  // By now a is gone: it stays at one call while b hears 6. Its old cookie is no longer known, so
  // a second Unadvise fails.
  cp.FireDispatch(6, args);
  EXPECT_EQ(a->calls.size(), 1u);
  EXPECT_EQ(b->calls.back(), 6);
  EXPECT_EQ(cp.Unadvise(ca), CONNECT_E_NOCONNECTION);
  // b is still connected at this point, so its connection is dropped here.
  cp.Clear();
}

class NotifySink final : public IPropertyNotifySink, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IPropertyNotifySink) return Hand(static_cast<IPropertyNotifySink*>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT OnChanged(DISPID id) override {
    changed.push_back(id);
    return S_OK;
  }
  // S_OK lets the change go ahead; by the interface's contract S_FALSE would forbid it.
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  std::vector<DISPID> changed;
};

TEST(StdFont, CloneIsIndependentAndChangesAreNotified) {
  FontDesc d;
  d.name = "ＭＳ Ｐゴシック";
  // Sizes are in currency units of 1/10000, so 100000 means 10 points. The same number comes back
  // in cyVal further down.
  d.size = 100000;
  d.charset = 128;
  ComPtr<IFont> font;
  ASSERT_EQ(CreateStdFont(d, font.Out()), S_OK);
  ComPtr<IFont> clone;
  // Cloned before anything changes, so that the last check can show the clone untouched.
  ASSERT_EQ(font->Clone(clone.Out()), S_OK);
  EXPECT_EQ(font->IsEqual(clone.Get()), S_OK);

  // Through dispatch: Bold put, Size read as currency.
  ComPtr<NotifySink> sink(new NotifySink);
  ComPtr<IConnectionPointContainer> cpc;
  ASSERT_EQ(font.As(IID_IConnectionPointContainer, cpc), S_OK);
  ComPtr<IConnectionPoint> cp;
  ASSERT_EQ(cpc->FindConnectionPoint(IID_IPropertyNotifySink, cp.Out()), S_OK);
  uint32_t cookie = 0;
  ASSERT_EQ(cp->Advise(static_cast<IPropertyNotifySink*>(sink.Get()), &cookie), S_OK);
  ComPtr<IDispatch> disp;
  ASSERT_EQ(font.As(IID_IDispatch, disp), S_OK);
  // Bold is kept as a weight: switching it on raises 400 to 700, and the notification names the
  // weight property, not the bold one that was put.
  ASSERT_EQ(InvokePut(disp.Get(), DISPID_FONT_BOLD, {}, Variant::Bool(true)), S_OK);
  Variant size;
  ASSERT_EQ(InvokeGet(disp.Get(), DISPID_FONT_SIZE, {}, size), S_OK);
  EXPECT_EQ(size.vt, VT_CY);
  EXPECT_EQ(size.cyVal, 100000);
  FontDesc now;
  font->GetDesc(&now);
  EXPECT_EQ(now.weight, 700);
  EXPECT_EQ(sink->changed, std::vector<DISPID>{DISPID_FONT_WEIGHT});
  // Putting the same value again changes nothing and tells nobody.
  ASSERT_EQ(InvokePut(disp.Get(), DISPID_FONT_BOLD, {}, Variant::Bool(true)), S_OK);
  EXPECT_EQ(sink->changed.size(), 1u);
  EXPECT_EQ(cp->Unadvise(cookie), S_OK);
  // The original is at 700 by now; 400 shows that the clone shares no state with it.
  clone->GetDesc(&now);
  EXPECT_EQ(now.weight, 400);
}

TEST(StdFont, StreamFormIsTheStandardOne) {
  FontDesc d;
  d.name = "MS UI Gothic";
  d.size = 90000;
  d.charset = 128;
  d.italic = true;
  ComPtr<MemoryStream> s = MemoryStream::Create();
  ASSERT_TRUE(WriteFontStream(s.Get(), d));
  // Version 01, charset 128 as 80 00, 02 for italic, weight 400 as 90 01, size 90000 as 90 5F 01
  // 00, and 0C for the 12 name bytes that follow. All numbers are little endian.
  EXPECT_EQ(s->Bytes(), std::string("\x01\x80\x00\x02\x90\x01\x90\x5F\x01\x00\x0C", 11) + "MS UI Gothic");
  ComPtr<MemoryStream> in = MemoryStream::Create(s->Bytes());
  FontDesc back;
  ASSERT_TRUE(ReadFontStream(in.Get(), back));
  EXPECT_EQ(back, d);
  // 15 bytes are the 11 of the header and 4 of the 12 name bytes; the read must fail and not
  // deliver a shortened name.
  ComPtr<MemoryStream> cut = MemoryStream::Create(s->Bytes().substr(0, 15));
  EXPECT_FALSE(ReadFontStream(cut.Get(), back));
}

}  // namespace
