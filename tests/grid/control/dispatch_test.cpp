// The grid's dispatch interface: names and ids, the rules all members
// share, argument coercion and errors, out-parameters, events with their
// cancel flags, and the popup-list objects.
#include <gtest/gtest.h>

#include <set>

#include "grid/control/grid_popup.h"
#include "platform/com_font.h"
#include "tests/grid/control/control_test_support.h"
#include "tests/grid/grid_test_harness.h"

using namespace controltest;

namespace {

// Collects the object's members from its type info. The vector gets its full length first and is
// filled by index, so an entry whose GetMember fails stays default-constructed. The checks are
// EXPECT because ASSERT returns without a value and would not compile in a function that returns a
// vector.
std::vector<MemberDesc> Members(IDispatch* d) {
  ComPtr<ITypeInfo> ti;
  EXPECT_EQ(d->GetTypeInfo(0, 0, ti.Out()), S_OK);
  std::vector<MemberDesc> out(ti->GetMemberCount());
  for (uint32_t i = 0; i < out.size(); ++i) EXPECT_EQ(ti->GetMember(i, &out[i]), S_OK);
  return out;
}

// The three kind counts must add up to the member count, 111 + 71 + 24 = 206, so adding or
// removing a member means changing both the total and one of the kind counts.
TEST(Dispatch, NamesAndIdsAreOneToOneIgnoringCase) {
  ComPtr<IDispatch> c = NewControl();
  std::vector<MemberDesc> members = Members(c.Get());
  ASSERT_EQ(members.size(), 206u);
  std::set<DISPID> ids;
  int props = 0, indexed = 0, methods = 0;
  for (const MemberDesc& m : members) {
    // insert reports false in second when the id is already in the set, which is how two members
    // sharing an id show up.
    EXPECT_TRUE(ids.insert(m.dispid).second) << m.name;
    std::string lower = m.name;
    // The lookup uses a lower-cased copy while the type info keeps the declared spelling, so
    // finding the same id shows that case is ignored.
    for (char& ch : lower) ch = static_cast<char>(tolower(ch));
    const char* name = lower.c_str();
    DISPID id = 0;
    EXPECT_EQ(c->GetIDsOfNames(&name, 1, 0, &id), S_OK);
    EXPECT_EQ(id, m.dispid) << m.name;
    props += m.kind == MemberKind::kProperty;
    indexed += m.kind == MemberKind::kIndexedProperty;
    methods += m.kind == MemberKind::kMethod;
  }
  EXPECT_EQ(props, 111);
  EXPECT_EQ(indexed, 71);
  EXPECT_EQ(methods, 24);
  // With 206 distinct ids, finding 1 to 205 and the about box accounts for the whole set: there is
  // no gap and no stray id.
  for (DISPID id = 1; id <= 205; ++id) EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_TRUE(ids.count(DISPID_ABOUTBOX));
  // A few fixed points of the interface.
  const std::pair<const char*, DISPID> fixed[] = {{"CellText", 29}, {"ABOUTBOX", -552}, {"Popup", 191},
                                                  {"CancelButton", 196}, {"IndentPixels", 204}};
  for (auto [name, want] : fixed) {
    DISPID id = 0;
    EXPECT_EQ(c->GetIDsOfNames(&name, 1, 0, &id), S_OK);
    EXPECT_EQ(id, want) << name;
  }
  // In GetIDsOfNames the first name is the member and the rest are its parameters, whose ids are
  // their zero-based positions; nHeight is therefore 3, the fourth parameter. One unknown name
  // fails the call, yet the names that were found must still have their ids filled in.
  const char* names[] = {"GetGridSize", "nHeight", "nNothing"};
  DISPID got[3];
  EXPECT_EQ(c->GetIDsOfNames(names, 3, 0, got), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(got[0], 186);
  EXPECT_EQ(got[1], 3);
  EXPECT_EQ(got[2], DISPID_UNKNOWN);
}

// A neutral argument of each declared type.
Variant Neutral(uint16_t type, std::vector<int32_t>& outs) {
  // The variant keeps the address of the new element in outs, so outs must outlive the call and
  // must not reallocate while arguments are still being added.
  if (type == (VT_I4 | VT_BYREF)) return Variant::ByRef(VT_I4, &outs.emplace_back(0));
  return Variant::Long(0);
}

// The members run in turn on one control, so a later member may meet a grid that earlier puts of
// zero have changed and must still answer without failing.
TEST(Dispatch, EveryMemberAnswersNeutralArguments) {
  ComPtr<IDispatch> c = NewControl();
  FontDesc fd;
  ComPtr<IFont> font;
  // A put to an object-typed property needs a real object to hand over; this one font serves for
  // all of them.
  CreateStdFont(fd, font.Out());
  ComPtr<IDispatch> fontDisp;
  font.As(IID_IDispatch, fontDisp);
  for (const MemberDesc& m : Members(c.Get())) {
    std::vector<int32_t> outs;
    // Reserving room up front keeps the addresses taken by Neutral valid: growth past the capacity
    // would move the elements and leave earlier by-reference arguments dangling. Eight is thus the
    // most out-parameters a member can have here before this number must rise.
    outs.reserve(8);
    std::vector<Variant> args;
    for (uint16_t t : m.params) args.push_back(Neutral(t, outs));
    // A method has no put half, so a single call covers it.
    if (m.kind == MemberKind::kMethod) {
      Variant r;
      EXPECT_EQ(InvokeMethod(c.Get(), m.dispid, args, &r), S_OK) << m.name;
      continue;
    }
    Variant r;
    ASSERT_EQ(InvokeGet(c.Get(), m.dispid, args, r), S_OK) << m.name;
    // The result must carry exactly the declared type, not merely one that converts to it. A
    // member declared as VARIANT has nothing stored yet and reads as VT_EMPTY.
    EXPECT_EQ(r.vt, m.type == VT_VARIANT ? VT_EMPTY : m.type) << m.name;
    Variant value = m.type == VT_DISPATCH ? Variant::Dispatch(fontDisp.Get())
                    : m.type == VT_BSTR   ? Variant::Cp932("")
                                          : Variant::Long(0);
    ExcepInfo excep;
    const HRESULT hr = InvokePut(c.Get(), m.dispid, args, value, &excep);
    if (m.readOnly)
      EXPECT_EQ(hr, DISP_E_EXCEPTION) << m.name;
    else
      EXPECT_EQ(hr, S_OK) << m.name;
    // A refused put fills excep with a description string that the caller has to free, so it is
    // cleared before the next member.
    excep.Clear();
  }
}

TEST(Dispatch, PutOnAReadOnlyMemberIsASetNotSupportedException) {
  ComPtr<IDispatch> c = NewControl();
  for (DISPID id : {37, 149}) {  // Row; CellDisplayText, read-only though declared with a put
    std::vector<Variant> idx;
    // CellDisplayText is indexed by row and column. Both indexes are supplied so that the refusal
    // comes from the member being read-only and not from a wrong argument count.
    if (id == 149) idx = {Variant::Long(0), Variant::Long(0)};
    ExcepInfo excep;
    EXPECT_EQ(InvokePut(c.Get(), id, idx, Variant::Long(0), &excep), DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, CTL_E_SETNOTSUPPORTED);
    EXPECT_NE(excep.bstrDescription, nullptr);
    excep.Clear();
  }
  // The control is fresh from InitNew, so a dirty mark here could only come from the refused puts.
  EXPECT_FALSE(IsDirty(c.Get()));
}

TEST(Dispatch, CallErrorsAreReported) {
  ComPtr<IDispatch> c = NewControl();
  Variant r;
  EXPECT_EQ(InvokeGet(c.Get(), 999, {}, r), DISP_E_MEMBERNOTFOUND);
  // CellText needs a row and a column, and only one index is given; the method call below leaves
  // out its one argument.
  EXPECT_EQ(InvokeGet(c.Get(), 29, {Variant::Long(0)}, r), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(InvokeMethod(c.Get(), 128, {}), DISP_E_BADPARAMCOUNT);
  // A text where a long belongs: the argument's position comes back.
  Variant args[2] = {Variant::Long(0), Variant::Cp932("x")};  // reversed: nCol, nRow
  // Built by hand because the test needs the raw argument order. DispParams holds arguments last
  // first, so args[1] is nRow and holds the text.
  DispParams p{args, nullptr, 2, 0};
  ExcepInfo excep;
  // Starts at a value that is not a valid position here, so an argErr left unwritten would show.
  uint32_t argErr = 99;
  EXPECT_EQ(c->Invoke(29, 0, DISPATCH_PROPERTYGET, &p, &r, &excep, &argErr), DISP_E_TYPEMISMATCH);
  // The reported position is the index into the reversed array, so the first declared parameter of
  // two comes back as 1, not 0.
  EXPECT_EQ(argErr, 1u);
  // A put without the named value argument.
  Variant v = Variant::Long(3);
  // The last field counts named arguments. With 0 there, the value is not marked as the one to be
  // put, so the call must fail and Rows must keep its default of 1 instead of becoming 3.
  DispParams bare{&v, nullptr, 1, 0};
  EXPECT_EQ(c->Invoke(1, 0, DISPATCH_PROPERTYPUT, &bare, nullptr, &excep, &argErr), DISP_E_PARAMNOTFOUND);
  EXPECT_EQ(GetLong(c.Get(), 1), 1);
}

TEST(Dispatch, IndexOutOfTheGridGivesTheNeutralValueAndMarksNothing) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 3);
  PutLong(c.Get(), 2, {}, 2);
  ComPtr<IPersistStreamInit> p;
  c.As(IID_IPersistStreamInit, p);
  ComPtr<MemoryStream> s = MemoryStream::Create();
  // Saving with true clears the dirty mark left by the two puts above; without it the later check
  // for a clean control would fail. The stream's contents are not used.
  p->Save(s.Get(), true);
  // Rows run from 0 to rows - 1, so with 3 rows the index 3 is the first one outside the grid.
  const int32_t rows = GetLong(c.Get(), 1);
  EXPECT_EQ(GetText(c.Get(), 29, {Variant::Long(rows), Variant::Long(0)}), "");
  // The neutral value depends on the member: an alignment gives -1 where a width gives 0. Column 2
  // in the next line is outside because there are 2 columns.
  EXPECT_EQ(GetLong(c.Get(), 36, {Variant::Long(rows), Variant::Long(0)}), -1);   // CellAlignment
  EXPECT_EQ(GetLong(c.Get(), 61, {Variant::Long(2)}), 0);                           // ColWidth
  // A put outside the grid reports success and is dropped, so a host cannot learn of a bad index
  // from the return code.
  EXPECT_EQ(PutLong(c.Get(), 36, {Variant::Long(rows), Variant::Long(0)}, 4), S_OK);
  EXPECT_EQ(InvokePut(c.Get(), 29, {Variant::Long(rows), Variant::Long(0)}, Variant::Cp932("x")), S_OK);
  EXPECT_FALSE(IsDirty(c.Get()));
  // The same put inside the grid stores and marks.
  EXPECT_EQ(InvokePut(c.Get(), 29, {Variant::Long(rows - 1), Variant::Long(0)}, Variant::Cp932("x")), S_OK);
  EXPECT_TRUE(IsDirty(c.Get()));
}

// A screen filling its grid: each text put from the host leaves its
// relayout owed, a read of the texts leaves it owed, and the first other
// member finds it done once. A put made while the grid notifies (its own
// work under way) is laid out at once.
TEST(Dispatch, TextPutsFromTheHostOweOneLayoutThatTheNextOtherMemberSettles) {
  ComPtr<IDispatch> c = NewControl();
  lattix4::CLattix4Ctrl& e = Engine(c);
  gridtest::FakePorts ports;
  ports.AttachTo(e);
  PutLong(c.Get(), 1, {}, 20);  // Rows
  PutLong(c.Get(), 2, {}, 3);   // Cols
  PutLong(c.Get(), 67, {}, 3);  // AutoResize: sizes follow the texts
  // Settles the layout owed by the setup, so the count taken next is a clean base for the
  // comparisons below.
  e.RecalcLayout(15);
  const int layouts = e.layoutRequests;
  // Row r gets r letters, and each fourth row a second line as well. The longest line is therefore
  // the 19 letters of row 19, which decides the column width checked later.
  for (int r = 1; r < 20; ++r)
    ASSERT_EQ(InvokePut(c.Get(), 29, {Variant::Long(r), Variant::Long(1)},
                        Variant::Cp932(std::string(static_cast<size_t>(r), 'x') + (r % 4 ? "" : "\nline"))),
              S_OK);
  EXPECT_EQ(e.layoutRequests, layouts);
  EXPECT_TRUE(e.LayoutOwed());
  EXPECT_EQ(GetText(c.Get(), 29, {Variant::Long(3), Variant::Long(1)}), "xxx");
  EXPECT_EQ(GetLong(c.Get(), 1), 20);  // Rows
  EXPECT_TRUE(e.LayoutOwed()) << "reading texts and counts needs no layout";
  // TopRow depends on the layout, so reading it settles the debt: nineteen puts end in one layout
  // request.
  EXPECT_EQ(GetLong(c.Get(), 24), 0);  // TopRow
  EXPECT_FALSE(e.LayoutOwed());
  EXPECT_EQ(e.layoutRequests, layouts + 1);
  // The width comes to 19 * 7 + 4 = 137 pixels, which shows that the one layout saw the last text
  // put and not just the first.
  EXPECT_EQ(e.GetColPixelWidth(1), 19 * 7 + 2 * 2) << "the widest text";

  // Setting the counter by hand puts the grid in the state it has while notifying a host, without
  // needing a real event. It must go back to 0 afterwards, or later puts would also be treated as
  // the grid's own work.
  e.inEvent = 1;
  ASSERT_EQ(InvokePut(c.Get(), 29, {Variant::Long(2), Variant::Long(1)}, Variant::Cp932(std::string(30, 'y'))), S_OK);
  e.inEvent = 0;
  EXPECT_FALSE(e.LayoutOwed());
  EXPECT_EQ(e.layoutRequests, layouts + 2);
  // Thirty letters give 30 * 7 + 4 = 214 pixels, wider than the earlier 137, so the new width
  // proves that the layout ran with this text.
  EXPECT_EQ(e.GetColPixelWidth(1), 30 * 7 + 2 * 2);
}

TEST(Dispatch, ColoursAndTheWideCancelButtonKeepTheirBits) {
  ComPtr<IDispatch> c = NewControl();
  ASSERT_EQ(InvokePut(c.Get(), 10, {}, Variant::ULong(0xC0C0C0)), S_OK);
  Variant r;
  ASSERT_EQ(InvokeGet(c.Get(), 10, {}, r), S_OK);
  EXPECT_EQ(r.vt, VT_UI4);
  EXPECT_EQ(r.ulVal, 0xC0C0C0u);
  // The value needs more than 32 bits; passing through a long would cut it to 0x56789ABC.
  ASSERT_EQ(InvokePut(c.Get(), 196, {}, Variant::Int64(0x123456789ABCLL)), S_OK);
  ASSERT_EQ(InvokeGet(c.Get(), 196, {}, r), S_OK);
  EXPECT_EQ(r.vt, VT_I8);
  EXPECT_EQ(r.llVal, 0x123456789ABCLL);
}

// Three layers are in play: the cell's own colour lies over the column's, which lies over the
// grid's. Putting the grid colour on a cell removes its override instead of storing that colour.
TEST(Dispatch, CellColourOverrideClearsWithTheGridColour) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 3);
  PutLong(c.Get(), 2, {}, 3);
  const std::vector<Variant> cell{Variant::Long(1), Variant::Long(1)};
  Variant back;
  ASSERT_EQ(InvokeGet(c.Get(), 14, {}, back), S_OK);  // BackColor
  ASSERT_EQ(InvokePut(c.Get(), 137, {Variant::Long(1)}, Variant::ULong(0x0000FF)), S_OK);  // ColBackColor
  ASSERT_EQ(InvokePut(c.Get(), 45, cell, Variant::ULong(0x00FF00)), S_OK);
  Variant r;
  ASSERT_EQ(InvokeGet(c.Get(), 45, cell, r), S_OK);
  EXPECT_EQ(r.ulVal, 0x00FF00u);
  ASSERT_EQ(InvokePut(c.Get(), 45, cell, back), S_OK);
  ASSERT_EQ(InvokeGet(c.Get(), 45, cell, r), S_OK);
  EXPECT_EQ(r.ulVal, back.ulVal);  // an unset override reads as the grid colour
  // The property cannot tell a cleared override from a stored one equal to the grid colour, since
  // both read the same. The resolved colour can: a stored override would hide the column's
  // 0x0000FF.
  EXPECT_EQ(Engine(c).ResolveBackColor(1, 1), 0x0000FFu);  // the column shows through
}

TEST(Dispatch, JumpAndStructureMethodsMarkNothingAndKeepTheCurrentCell) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 50);
  PutLong(c.Get(), 2, {}, 4);
  ComPtr<IPersistStreamInit> p;
  c.As(IID_IPersistStreamInit, p);
  ComPtr<MemoryStream> s = MemoryStream::Create();
  // Clears the dirty mark set by sizing the grid, so that a mark found at the end would come from
  // the two methods under test.
  p->Save(s.Get(), true);
  const int32_t row = GetLong(c.Get(), 37), col = GetLong(c.Get(), 38);
  ASSERT_EQ(InvokeMethod(c.Get(), 157, {Variant::Long(40), Variant::Long(3), Variant::Long(1)}), S_OK);
  EXPECT_EQ(GetLong(c.Get(), 37), row);
  EXPECT_EQ(GetLong(c.Get(), 38), col);
  // Adds two rows, taking the count from 50 to 52. Changing the structure through a method leaves
  // the control clean, unlike the property puts used for setup.
  ASSERT_EQ(InvokeMethod(c.Get(), 128, {Variant::Long(2)}), S_OK);
  EXPECT_EQ(GetLong(c.Get(), 1), 52);
  EXPECT_FALSE(IsDirty(c.Get()));
}

TEST(Dispatch, SelectedAreasFillASingleLongOrAnArray) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 10);
  PutLong(c.Get(), 2, {}, 10);
  PutLong(c.Get(), 40, {}, 2);  // MultiSelect: Ctrl adds areas
  // The last argument chooses between starting a new selection (1) and adding an area to the
  // present one (0). An ASSERT inside the lambda leaves only the lambda, so the area count checked
  // afterwards also guards against a failed call.
  auto select = [&](int r1, int c1, int r2, int c2, int clear) {
    ASSERT_EQ(InvokeMethod(c.Get(), 145, {Variant::Long(r1), Variant::Long(c1), Variant::Long(r2), Variant::Long(c2),
                                          Variant::Long(clear)}),
              S_OK);
  };
  select(1, 1, 2, 2, 1);
  select(4, 4, 5, 6, 0);
  select(7, 0, 8, 1, 0);
  ASSERT_EQ(GetLong(c.Get(), 172), 3);  // GetSelectedAreaCount
  // Plain longs have room for one area only, so they receive the first: rows 1 to 2, columns 1 to
  // 2.
  int32_t single[5] = {-1, -1, -1, -1, -1};
  std::vector<Variant> args;
  for (int32_t& v : single) args.push_back(Variant::ByRef(VT_I4, &v));
  ASSERT_EQ(InvokeMethod(c.Get(), 173, args), S_OK);
  EXPECT_EQ(std::vector<int32_t>(single, single + 4), (std::vector<int32_t>{1, 1, 2, 2}));

  SafeArray* arrays[5];
  args.clear();
  for (SafeArray*& a : arrays) {
    // The array length matches the area count checked above. The variant refers to the array
    // pointer itself, so the arrays variable has to stay in place during the call.
    a = SafeArrayCreate(VT_I4, 3);
    args.push_back(Variant::ByRef(VT_ARRAY | VT_I4, &a));
  }
  ASSERT_EQ(InvokeMethod(c.Get(), 173, args), S_OK);
  // Array k holds the k-th value of each area, not one area's values: array 0 has the first rows
  // 1, 4, 7 and array 3 the last columns 2, 6, 1.
  auto col = [&](int k) {
    const int32_t* d = static_cast<int32_t*>(arrays[k]->data);
    return std::vector<int32_t>(d, d + 3);
  };
  EXPECT_EQ(col(0), (std::vector<int32_t>{1, 4, 7}));
  EXPECT_EQ(col(3), (std::vector<int32_t>{2, 6, 1}));
  // By-reference arguments do not hand over ownership, so the test frees the arrays it created.
  for (SafeArray* a : arrays) SafeArrayDestroy(a);
}

TEST(Events, SelectionEventsReachEverySinkInOrder) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 5);
  PutLong(c.Get(), 2, {}, 5);
  ComPtr<RecordingSink> a = Connect(c.Get());
  ComPtr<RecordingSink> b = Connect(c.Get());
  ASSERT_EQ(InvokeMethod(c.Get(), 144, {Variant::Long(3), Variant::Long(2)}), S_OK);
  const std::vector<DISPID> want{lattix4::kOnBeforeCurChange, lattix4::kOnAfterCurChange, lattix4::kOnAfterSelChange};
  // The order is checked within each sink; how the calls to the two sinks interleave is left open.
  EXPECT_EQ(a->Ids(), want);
  EXPECT_EQ(b->Ids(), want);
  EXPECT_EQ(a->heard[0].args, "3,2");
}

TEST(Events, CancelFlagsFlowBackIntoTheGrid) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 2);
  PutLong(c.Get(), 2, {}, 3);
  PutLong(c.Get(), 106, {}, 19);  // Editable
  for (int col = 0; col < 3; ++col)
    ASSERT_EQ(InvokePut(c.Get(), 29, {Variant::Long(1), Variant::Long(col)}, Variant::Cp932("v")), S_OK);
  ComPtr<RecordingSink> sink = Connect(c.Get());
  // Keep the middle cell: the host answers 1 for it.
  sink->answer = [](DISPID id, const std::string& args) { return id == lattix4::kOnDeleteKey && args.rfind("1,1,", 0) == 0; };
  PutLong(c.Get(), 40, {}, 1);  // MultiSelect: blocks can be selected
  Engine(c).SelectCells(1, 0, 1, 2, 1);
  // The grid asks about the cells of the block separately, so one cancelled cell keeps its text
  // while its neighbours on both sides are emptied.
  Engine(c).HandleDeleteKey();
  EXPECT_EQ(GetText(c.Get(), 29, {Variant::Long(1), Variant::Long(0)}), "");
  EXPECT_EQ(GetText(c.Get(), 29, {Variant::Long(1), Variant::Long(1)}), "v");
  EXPECT_EQ(GetText(c.Get(), 29, {Variant::Long(1), Variant::Long(2)}), "");
}

TEST(Events, ASinkMayReleaseTheControlWhileItRuns) {
  ComPtr<IDispatch> c = NewControl();
  PutLong(c.Get(), 1, {}, 3);
  ComPtr<RecordingSink> sink = Connect(c.Get());
  // raw holds no reference. Once the sink resets c, the test has none left either, so the control
  // has to keep itself alive until Invoke returns, and raw must not be used after that.
  IDispatch* raw = c.Get();
  sink->onEvent = [&](DISPID) { c.Reset(); };
  EXPECT_EQ(InvokeMethod(raw, 144, {Variant::Long(1), Variant::Long(0)}), S_OK);
  EXPECT_FALSE(c);
  EXPECT_FALSE(sink->heard.empty());
}

// ------------------------------------------------------------ popup list
ComPtr<IDispatch> PopupOf(IDispatch* c) {
  Variant r;
  EXPECT_EQ(InvokeGet(c, 191, {}, r), S_OK);
  EXPECT_EQ(r.vt, VT_DISPATCH);
  return ComPtr<IDispatch>(r.pdispVal);
}

// The property returns a new wrapper for each of the two gets, but both wrappers work on the
// grid's one list: an item added through the first is counted through the second.
TEST(Popup, TwoGetsShareOneList) {
  ComPtr<IDispatch> c = NewControl();
  ComPtr<IDispatch> p1 = PopupOf(c.Get()), p2 = PopupOf(c.Get());
  EXPECT_NE(p1.Get(), p2.Get());
  Variant item;
  // The last argument says whether the caller wants the new item back. With 0 the result is still
  // typed as an object but is null, so a host must check it before use.
  ASSERT_EQ(InvokeMethod(p1.Get(), lattix4::kPopupAdd, {Variant::Long(7), Variant::Cp932("切り取り"), Variant::Long(0)}, &item),
            S_OK);
  EXPECT_EQ(item.vt, VT_DISPATCH);
  EXPECT_EQ(item.pdispVal, nullptr);
  EXPECT_EQ(GetLong(p2.Get(), lattix4::kPopupCount), 1);
  const char* names[] = {"count", "nIndex"};
  DISPID ids[2];
  // The member name matches without regard to case and gets its id, but nIndex is not a parameter
  // of it, so the call as a whole fails.
  EXPECT_EQ(p2->GetIDsOfNames(names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], lattix4::kPopupCount);
  EXPECT_EQ(Engine(c).Popup()->Item(0)->text, "切り取り");
}

TEST(Popup, ItemsReadTrueUntilAPutOfAnythingButVariantTrue) {
  ComPtr<IDispatch> c = NewControl();
  ComPtr<IDispatch> p = PopupOf(c.Get());
  Variant item;
  ASSERT_EQ(InvokeMethod(p.Get(), lattix4::kPopupAdd, {Variant::Long(1), Variant::Cp932("a"), Variant::Long(1)}, &item), S_OK);
  ASSERT_NE(item.pdispVal, nullptr);
  Variant r;
  for (DISPID member : {lattix4::kMenuEnable, lattix4::kMenuVisible}) {
    ASSERT_EQ(InvokeGet(item.pdispVal, member, {}, r), S_OK);
    EXPECT_EQ(r.boolVal, VARIANT_TRUE);
  }
  // A VT_BOOL holding 1 is what a C++ host writing `true` into boolVal
  // sends; it must not pass for VARIANT_TRUE.
  auto boolHolding = [](VARIANT_BOOL raw) {
    Variant v;
    v.vt = VT_BOOL;
    v.boolVal = raw;
    return v;
  };
  // The by-reference case keeps this variable's address, so it must live as long as the table.
  VARIANT_BOOL referenced = 1;
  struct Case {
    const char* what;
    Variant put;
    VARIANT_BOOL reads;
  } cases[] = {
      {"VT_BOOL 1", boolHolding(1), VARIANT_FALSE},
      {"VARIANT_TRUE", Variant::Bool(true), VARIANT_TRUE},
      {"VT_I4 1", Variant::Long(1), VARIANT_FALSE},
      {"VT_I4 -1", Variant::Long(-1), VARIANT_TRUE},
      {"VT_BOOL 1 by reference", Variant::ByRef(VT_BOOL, &referenced), VARIANT_FALSE},
      {"VT_BOOL 2", boolHolding(2), VARIANT_FALSE},
  };
  // What counts is the number -1, which is VARIANT_TRUE, whatever type carries it: a long of -1
  // reads true, while 1 and 2 read false although they are not zero.
  for (DISPID member : {lattix4::kMenuEnable, lattix4::kMenuVisible}) {
    for (const Case& k : cases) {
      // From TRUE each time, so a put that changed nothing shows.
      ASSERT_EQ(InvokePut(item.pdispVal, member, {}, Variant::Bool(true)), S_OK);
      ASSERT_EQ(InvokePut(item.pdispVal, member, {}, k.put), S_OK) << k.what;
      ASSERT_EQ(InvokeGet(item.pdispVal, member, {}, r), S_OK);
      EXPECT_EQ(r.boolVal, k.reads) << k.what << " on member " << member;
    }
  }
  // The last case put was 2, so the grid's own item ends up disabled, which shows that the puts
  // reach the list and not just the wrapper.
  EXPECT_EQ(Engine(c).Popup()->Item(0)->enable, 0);
}

TEST(Popup, BadIndexesFailAndGoneListsAreNotConnected) {
  ComPtr<IDispatch> c = NewControl();
  ComPtr<IDispatch> p = PopupOf(c.Get());
  Variant r;
  // Valid indexes run from 0 to count - 1: an empty list refuses 0, and a list of one refuses 1.
  EXPECT_EQ(InvokeGet(p.Get(), lattix4::kPopupItem, {Variant::Long(0)}, r), E_INVALIDARG);
  ASSERT_EQ(InvokeMethod(p.Get(), lattix4::kPopupAdd, {Variant::Long(1), Variant::Cp932("a"), Variant::Long(0)}), S_OK);
  EXPECT_EQ(InvokeGet(p.Get(), lattix4::kPopupItem, {Variant::Long(1)}, r), E_INVALIDARG);
  Variant item;
  // This reference keeps the wrapper object alive past Clear, so the later call reaches a live
  // object whose list entry is gone.
  ASSERT_EQ(InvokeGet(p.Get(), lattix4::kPopupItem, {Variant::Long(0)}, item), S_OK);
  ASSERT_EQ(InvokeMethod(p.Get(), lattix4::kPopupClear, {}), S_OK);
  EXPECT_EQ(GetLong(p.Get(), lattix4::kPopupCount), 0);
  // The item went with Clear; the list goes with its grid.
  EXPECT_EQ(InvokeGet(item.pdispVal, lattix4::kMenuEnable, {}, r), CO_E_OBJNOTCONNECTED);
  // p keeps only the popup wrapper alive, not the control, so this reset ends the grid and its
  // list.
  c.Reset();
  EXPECT_EQ(InvokeGet(p.Get(), lattix4::kPopupCount, {}, r), CO_E_OBJNOTCONNECTED);
  ComPtr<IDispatch> unbound;
  // A popup created without a grid gives the same error as one whose grid has gone.
  ASSERT_EQ(lattix4::CreateUnboundXPopup(IID_IDispatch, reinterpret_cast<void**>(unbound.Out())), S_OK);
  EXPECT_EQ(InvokeMethod(unbound.Get(), lattix4::kPopupClear, {}), CO_E_OBJNOTCONNECTED);
}

}  // namespace
