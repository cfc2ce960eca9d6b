// The grid's persisted property set: the golden stream of a default
// control, round trips through a stream and a property bag, loads that end
// early, and what an exchange does to the live grid.
#include <gtest/gtest.h>

#include <cstring>

#include "grid/control/property_exchange.h"
#include "platform/com_font.h"
#include "platform/com_persist.h"
#include "tests/grid/control/control_test_support.h"

using namespace controltest;

namespace {

// Builds the value from low byte to high. The cast through unsigned char keeps a byte of 0x80 or
// more from spreading its sign over the higher bits. Bytes 57 29 00 00 give 0x2957, which is
// 10583. Nothing checks the length here, so the caller must know that four bytes follow off.
int32_t I32At(const std::string& b, size_t off) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[off + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// Saving is more than a read: it moves the current cell back to the start and, with clearDirty
// true, drops the dirty flag. A test that cares about either has to look at it before calling
// this.
std::string SaveStream(IDispatch* d, bool clearDirty = true) {
  ComPtr<IPersistStreamInit> p;
  ComPtr<IDispatch>(d).As(IID_IPersistStreamInit, p);
  ComPtr<MemoryStream> s = MemoryStream::Create();
  EXPECT_EQ(p->Save(s.Get(), clearDirty), S_OK);
  return s->Bytes();
}

// Hands the result of Load back unchecked, because the truncation test expects a failure code and
// the round trip expects S_OK.
HRESULT LoadStream(IDispatch* d, const std::string& bytes) {
  ComPtr<IPersistStreamInit> p;
  ComPtr<IDispatch>(d).As(IID_IPersistStreamInit, p);
  ComPtr<MemoryStream> s = MemoryStream::Create(bytes);
  return p->Load(s.Get());
}

void SetPixelExtent(IDispatch* d, int w, int h) {
  ComPtr<IControlObject> o;
  ComPtr<IDispatch>(d).As(IID_IControlObject, o);
  // The control takes its extent in himetric units, so the stored numbers differ from the pixels:
  // 400 pixels become 10583 and 300 become 7938.
  o->SetExtent(lattix4::CLattix4Ctrl::PixelsToHimetric(w), lattix4::CLattix4Ctrl::PixelsToHimetric(h));
}

// A site whose ambient font is the given face.
class FontSite final : public IControlSite, public RefCounted {
 public:
  explicit FontSite(std::string face) : face_(std::move(face)) {}
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IControlSite) return Hand(static_cast<IControlSite*>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Makes a new font on each call. The local pointer drops its own reference on return, so the
  // caller ends up with the one that QueryInterface added and has to release it.
  HRESULT GetAmbientFont(IFontDisp** out) override {
    FontDesc d;
    d.name = face_;
    d.charset = 0;
    ComPtr<IFont> f;
    CreateStdFont(d, f.Out());
    return f->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(out));
  }

 private:
  std::string face_;
};

TEST(PropertySet, DefaultControlSavesTheGoldenStream) {
  ComPtr<IDispatch> c = NewControl();
  SetPixelExtent(c.Get(), 400, 300);
  const std::string b = SaveStream(c.Get());
  // The items start at offset 16, after the header and the extent. There are 86 of them: 83 take
  // four bytes and the 3 fonts take 40 each, so 16 + 332 + 120 = 468. A new or resized item
  // changes this sum and moves every later offset in the test.
  ASSERT_EQ(b.size(), 468u);
  // The length is given because the bytes contain zeros; without it the string would stop at the
  // first one and compare as empty.
  EXPECT_EQ(b.substr(0, 4), std::string("\x00\x00\x01\x00", 4));
  EXPECT_EQ(I32At(b, 4), 10583);
  EXPECT_EQ(I32At(b, 8), 7938);
  EXPECT_EQ(I32At(b, 12), 0);
  const std::pair<size_t, int32_t> longs[] = {{16, 1},  {64, 5},  {168, 6}, {360, -1}, {380, 4},
                                              {412, 5}, {444, 1}, {448, 2}, {464, 12}};
  for (auto [off, v] : longs) EXPECT_EQ(I32At(b, off), v) << "offset " << off;
  // The two byte runs need explicit lengths for their zeros. 17 + 11 + 12 letters of the face make
  // 40 bytes, which is also the distance between the three font offsets.
  const std::string font = std::string("\x00\x03\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51", 17) +
                           std::string("\x01\x80\x00\x00\x90\x01\x90\x5F\x01\x00\x0C", 11) + "MS UI Gothic";
  for (size_t off : {216u, 256u, 296u}) EXPECT_EQ(b.substr(off, 40), font) << "font at " << off;
  // The colours are the system colours of the saving side.
  EXPECT_EQ(static_cast<uint32_t>(I32At(b, 16 + 4 * 19)), grid::DefaultSystemColor(grid::kColorWindow));
}

// A face is stored at its own length. Tahoma has 6 letters where MS UI Gothic has 12, so the three
// fonts save 3 * 6 = 18 bytes and 468 becomes 450. Every item after the first font therefore has
// no fixed offset.
TEST(PropertySet, AnAmbientTahomaMakesTheStreamShorter) {
  ComPtr<IDispatch> c;
  ASSERT_EQ(lattix4::CLattix4Ctrl::Create(IID_IDispatch, reinterpret_cast<void**>(c.Out())), S_OK);
  ComPtr<IControlObject> o;
  c.As(IID_IControlObject, o);
  // The site goes in before InitNew, so that the ambient font can be asked for while the fresh
  // state is set up.
  o->SetClientSite(ComPtr<IControlSite>(new FontSite("Tahoma")).Get());
  ComPtr<IPersistStreamInit> p;
  c.As(IID_IPersistStreamInit, p);
  p->InitNew();
  EXPECT_EQ(SaveStream(c.Get()).size(), 450u);
}

TEST(PropertySet, StreamRoundTripsEveryKindOfItem) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 5);     // Rows
  PutLong(c.Get(), 3, {}, 1);     // HeaderRows
  PutLong(c.Get(), 120, {}, 3);   // FrozenLineStyle
  PutLong(c.Get(), 204, {}, 20);  // IndentPixels
  // The value has to survive as a reference: it is read back below as 0x80000005 and not as the
  // colour it stands for on this machine.
  ASSERT_EQ(InvokePut(c.Get(), 10, {}, Variant::ULong(0x80000005u)), S_OK);  // a system colour reference
  ASSERT_EQ(InvokePut(c.Get(), 70, {}, Variant::Cp932("ＭＳ Ｐゴシック")), S_OK);
  FontDesc bold;
  bold.name = "IPAGothic";
  bold.weight = 700;
  bold.size = 120000;
  ComPtr<IFont> f;
  CreateStdFont(bold, f.Out());
  ComPtr<IDispatch> fd;
  f.As(IID_IDispatch, fd);
  ASSERT_EQ(InvokePut(c.Get(), 69, {}, Variant::Dispatch(fd.Get())), S_OK);  // HeaderFont
  const std::string saved = SaveStream(c.Get());

  ComPtr<IDispatch> d = NewControl();
  ASSERT_EQ(LoadStream(d.Get(), saved), S_OK);
  EXPECT_EQ(GetLong(d.Get(), 1), 5);
  EXPECT_EQ(GetLong(d.Get(), 120), 3);
  EXPECT_EQ(GetLong(d.Get(), 204), 20);
  Variant color;
  ASSERT_EQ(InvokeGet(d.Get(), 10, {}, color), S_OK);
  EXPECT_EQ(color.ulVal, 0x80000005u);
  EXPECT_EQ(GetText(d.Get(), 79), "IPAGothic");  // HeaderFontName
  // Comparing whole streams also covers the items that have no check of their own. This save
  // clears the dirty flag, so the next line tells of the state after saving.
  EXPECT_EQ(SaveStream(d.Get()), saved);
  EXPECT_FALSE(IsDirty(d.Get()));
}

TEST(PropertySet, TruncatedStreamFailsKeepingWhatWasRead) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 7);    // Rows: item 1, at 16
  PutLong(c.Get(), 115, {}, 2);  // LineStyle: item 33, at 144
  PutLong(c.Get(), 204, {}, 20);  // IndentPixels: the last item, at 464
  const std::string saved = SaveStream(c.Get());
  // Each cut ends in a different place: before any byte, inside the first four, among the long
  // items, inside the first font (216 to 255), and one byte short of the end. An item counts as
  // read only when its last byte is there, so Rows at 16 needs a cut of 20 and LineStyle at 144
  // needs 148. A cut of 100 thus gives Rows 7 but LineStyle 0.
  for (size_t cut : {0u, 3u, 100u, 230u, 467u}) {
    ComPtr<IDispatch> d = NewControl();
    EXPECT_EQ(LoadStream(d.Get(), saved.substr(0, cut)), STG_E_READFAULT) << cut;
    EXPECT_EQ(GetLong(d.Get(), 1), cut >= 20 ? 7 : 1) << cut;
    EXPECT_EQ(GetLong(d.Get(), 115), cut >= 148 ? 2 : 0) << cut;
    // What follows the end keeps its default, not a value from the stream.
    EXPECT_EQ(GetLong(d.Get(), 204), 12) << cut;
  }
}

TEST(PropertySet, BagLackingANameLeavesThatItemAtItsDefault) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 117, {}, 2);  // FooterLineStyle
  PutLong(c.Get(), 120, {}, 3);  // FrozenLineStyle
  ComPtr<IPersistPropertyBag> pb;
  c.As(IID_IPersistPropertyBag, pb);
  ComPtr<MemoryPropertyBag> bag = MemoryPropertyBag::Create();
  ASSERT_EQ(pb->Save(bag.Get(), true, true), S_OK);
  EXPECT_EQ(bag->Names().size(), 86u + 2u);  // the items and the extent
  bag->Remove("FrozenLineStyle");
  ComPtr<IDispatch> d = NewControl();
  // Set to 4 first so that the 0 after loading proves a reset to the default; an item that was
  // merely left alone would still read 4.
  PutLong(d.Get(), 120, {}, 4);
  ComPtr<IPersistPropertyBag> db;
  d.As(IID_IPersistPropertyBag, db);
  ASSERT_EQ(db->Load(bag.Get(), nullptr), S_OK);
  EXPECT_EQ(GetLong(d.Get(), 120), 0);
  EXPECT_EQ(GetLong(d.Get(), 117), 2);
}

TEST(PropertySet, RowsAndHeaderRowsLoadWithTheFirstBodyRowCurrent) {
  ComPtr<IDispatch> c = NewControl();
  ComPtr<IPersistPropertyBag> pb;
  c.As(IID_IPersistPropertyBag, pb);
  ComPtr<MemoryPropertyBag> bag = MemoryPropertyBag::Create();
  Variant five = Variant::Long(5), one = Variant::Long(1);
  bag->Write("Rows", &five);
  bag->Write("HeaderRows", &one);
  ASSERT_EQ(pb->Load(bag.Get(), nullptr), S_OK);
  EXPECT_EQ(GetLong(c.Get(), 1), 5);
  // Row 0 is the header, so the current cell lands on row 1, the first one below it.
  EXPECT_EQ(GetLong(c.Get(), 37), 1);  // Row
  EXPECT_EQ(GetLong(c.Get(), 38), 0);  // Col
}

TEST(PropertySet, SavingReinitialisesTheViewWithoutEvents) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 6);
  PutLong(c.Get(), 2, {}, 3);
  ASSERT_EQ(InvokeMethod(c.Get(), 144, {Variant::Long(4), Variant::Long(2)}), S_OK);  // SelectCell
  ASSERT_EQ(GetLong(c.Get(), 37), 4);
  ASSERT_EQ(InvokePut(c.Get(), 29, {Variant::Long(4), Variant::Long(2)}, Variant::Cp932("残る")), S_OK);
  // Connected only after the edits and the selection, so whatever it hears can come only from the
  // save.
  ComPtr<RecordingSink> sink = Connect(c.Get());
  SaveStream(c.Get());
  EXPECT_TRUE(sink->heard.empty());
  // The view goes back to cell (0, 0), yet the text put into (4, 2) stays: a save resets the
  // position and not the contents.
  EXPECT_EQ(GetLong(c.Get(), 37), 0);
  EXPECT_EQ(GetLong(c.Get(), 38), 0);
  EXPECT_EQ(GetText(c.Get(), 29, {Variant::Long(4), Variant::Long(2)}), "残る");
}

TEST(PropertySet, DirtyUntilSavedWithClearing) {
  ComPtr<IDispatch> c = NewControl();
  EXPECT_FALSE(IsDirty(c.Get()));
  ASSERT_EQ(InvokeMethod(c.Get(), 128, {Variant::Long(3)}), S_OK);  // AddRows marks nothing
  EXPECT_FALSE(IsDirty(c.Get()));
  PutLong(c.Get(), 106, {}, 19);  // Editable
  EXPECT_TRUE(IsDirty(c.Get()));
  // Without clearing, a save leaves the control dirty, as a host needs when it writes a copy and
  // not the document itself.
  SaveStream(c.Get(), false);
  EXPECT_TRUE(IsDirty(c.Get()));
  SaveStream(c.Get(), true);
  EXPECT_FALSE(IsDirty(c.Get()));
}

}  // namespace
