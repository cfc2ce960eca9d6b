// The grid's dispatch interface: its 206 members in one static table
// (dispatch id, name, kind, type, parameters and the thunks onto the
// engine), the coercion of arguments, the rules every member shares and
// the control's type information built from the same table.
//
// Shared rules: a bad value or index is ignored by the engine, and a get
// with a bad index gives the engine's neutral value; a put that stored
// something marks the control modified and repaints it; the methods never
// mark it; a put on a read-only member fails with the control error for a
// property that cannot be set; an exception of the engine reaches the
// caller as an automation exception with its text.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "grid/control/lattix4_control.h"
#include "grid/control/lattix4_ids.h"
#include "platform/cp932.h"

namespace lattix4 {

using namespace com;
using Ctrl = CLattix4Ctrl;

namespace {

// Tells which field of Value carries a member's data and how it converts. ValueFromVariant,
// VariantFromValue and VarTypeOf each switch on it, so a new entry needs a case in all three.
// Otherwise puts fail with a type mismatch, gets return a default Variant and the type information
// shows VT_EMPTY. kVoid deliberately has no case there and marks methods without a result.
enum class VType : uint8_t { kLong, kColor, kText, kDouble, kVariant, kInt64, kFont, kDispatch, kVoid };

// Carrier between the automation variants and the engine thunks. It has no tag of its own:
// Member::type decides which field is meaningful, and the others keep their defaults. A thunk that
// reads a field not matching its row's type therefore sees zero or an empty value instead of the
// caller's data.
struct Value {
  // Used for kLong, which also covers the on/off and enumeration properties, since the table
  // declares those as longs.
  int32_t l = 0;
  // Kept apart from l because colors travel as unsigned: ToColor reads them on a put and
  // Variant::ULong returns them on a get.
  grid::Color color = 0;
  // Text in code page 932, the encoding the thunks exchange with the engine. The change from and
  // to BSTR happens in ValueFromVariant and VariantFromValue, so the thunks never see UTF-16.
  std::string s;
  double d = 0;
  // The engine's own variant type, which keeps the caller's exact scalar type for the row, column
  // and cell data members.
  grid::GridVariant v;
  int64_t i64 = 0;
  // Serves both kFont and kDispatch. The smart pointer holds the reference for as long as the
  // Value lives, which covers the whole put or get in InvokeMember.
  ComPtr<IDispatch> disp;
};

// A method's arguments after coercion: longs by position, and the
// caller's variants for the out-parameters.
struct MethodArgs {
  // Six slots fit the longest declaration in the table, GetCellScreenRect with two longs and four
  // out-parameters. A method declared with more parameters needs both arrays enlarged, as
  // InvokeMember fills them by declared position without a bound check. Slots that belong to
  // out-parameters stay 0.
  int32_t l[6] = {};
  // Shares the position numbering of l: for GetGridSize the outs are at 2 and 3, not at 0 and 1.
  // The pointers refer to the caller's argument array and are valid only during the call. Slots of
  // plain longs stay null.
  const Variant* out[6] = {};
};

using Getter = void (*)(Ctrl&, const int32_t*, Value&);
using Putter = int (*)(Ctrl&, const int32_t*, const Value&);
using Method = HRESULT (*)(Ctrl&, MethodArgs&, Variant*);

// One row of the table. Rows are written as positional initialisers, so reordering or inserting a
// field here means changing all of them. Properties fill get and, unless they are read-only, put;
// methods fill call and leave the other two null.
struct Member {
  // Published to clients, which may store it in compiled code, so an id must not be reassigned.
  // Ids 1 to 205 also fix the row's place in the table, which FindMember uses for its direct
  // lookup.
  DISPID id;
  // Matched without regard to case by GetIDsOfNames, so two rows must not differ in case alone.
  const char* name;
  // Selects the branch in InvokeMember: kMethod goes through call, kIndexedProperty takes as many
  // indexes as params declares, and kProperty takes none.
  MemberKind kind;
  // For a property this drives the conversion of the value. For a method it is only published in
  // the type information, because the method builds its result Variant itself.
  VType type;
  // Reported to clients by GetMember and enforced by InvokeMember, which also refuses a row whose
  // put is null. The rows marked true have a null put as well, so the two agree.
  bool readOnly;
  // Index or method parameters as declared: "long nRow, long* nWidth".
  const char* params;
  // Receives the converted indexes and fills the one Value field that belongs to type. It has no
  // way to report an error except by throwing.
  Getter get;
  // Returns nonzero when the engine stored something. InvokeMember marks the control modified and
  // repaints only then; a zero still ends in S_OK for the caller.
  Putter put;
  // Returns the HRESULT that goes to the caller. Its Variant parameter is a local of InvokeMember
  // and is handed on only if the method succeeds.
  Method call;
};

// ----------------------------------------------------- out-parameters
// Writes a list into one out-parameter: a by-reference long gets the first
// entry, an array (by value or by reference) as many entries as it holds.
HRESULT WriteOut(const Variant* target, const int32_t* values, size_t count) {
  // No argument at all is told apart from an argument of the wrong type, which ends in the type
  // mismatch below.
  if (!target) return DISP_E_PARAMNOTFOUND;
  const Variant* t = target;
  // Script clients commonly pass a variable as a reference to a variant, so one such level is
  // followed before the type is looked at. A second level of nesting is not followed and ends in
  // the type mismatch.
  if (t->vt == (VT_BYREF | VT_VARIANT)) {
    if (!t->pvarVal) return E_POINTER;
    t = t->pvarVal;
  }
  SafeArray* array = nullptr;
  // A single long variable receives only the first entry. With count 0 it keeps its old value and
  // the call still succeeds, so a caller has to learn from the count methods whether there was
  // anything to read.
  if (t->vt == (VT_BYREF | VT_I4)) {
    if (!t->plVal) return E_POINTER;
    if (count > 0) *t->plVal = values[0];
    return S_OK;
  }
  // An array passed by value can be filled too, because the variant carries a pointer to the array
  // and the elements are shared with the caller.
  if (t->vt == (VT_ARRAY | VT_I4)) array = t->parray;
  if (t->vt == (VT_BYREF | VT_ARRAY | VT_I4)) array = t->pparray ? *t->pparray : nullptr;
  // Reached for every other type and also for an array variant whose pointer is null, for example
  // a dynamic array that was never dimensioned.
  if (!array) return DISP_E_TYPEMISMATCH;
  // The smaller size wins, so nothing is written past the array's end. With 5 values and 3
  // elements the first 3 are written; with 2 values and 10 elements, elements 2 to 9 keep what
  // they held.
  const size_t n = std::min<size_t>(count, array->count);
  // The cast relies on the type checks above: only VT_I4 arrays get here, so an element is a
  // 32-bit long. Elements are filled from the start of the data, whatever lower bound the caller's
  // array has.
  for (size_t i = 0; i < n; ++i) static_cast<int32_t*>(array->data)[i] = values[i];
  return S_OK;
}

// How many longs an out-parameter can take (a single long counts one).
size_t OutCapacity(const Variant* t) {
  // Zero capacity makes the list methods ask the engine for no entries. The missing argument
  // itself is then reported by WriteOut.
  if (!t) return 0;
  // Follows the same single level of reference as WriteOut. The two must recognise the same
  // shapes, or the lists would be cut to a size that does not match what is written later.
  if (t->vt == (VT_BYREF | VT_VARIANT) && t->pvarVal) t = t->pvarVal;
  if (t->vt == (VT_ARRAY | VT_I4) && t->parray) return t->parray->count;
  if (t->vt == (VT_BYREF | VT_ARRAY | VT_I4) && t->pparray && *t->pparray) return (*t->pparray)->count;
  // Also the answer for types that WriteOut refuses, so a wrong argument is not silently treated
  // as room for nothing; the error comes when the value is written.
  return 1;
}

// ------------------------------------------------------------ specials
void Get_DefaultFont(Ctrl& c, const int32_t*, Value& v) { v.disp = ComPtr<IDispatch>::Attach(c.DefaultFontHolder().GetFontDispatch()); }
// Attach takes over the reference that GetFontDispatch hands out instead of adding another. Plain
// assignment here would leave one reference too many on each read.
void Get_HeaderFont(Ctrl& c, const int32_t*, Value& v) { v.disp = ComPtr<IDispatch>::Attach(c.HeaderFontHolder().GetFontDispatch()); }
void Get_FooterFont(Ctrl& c, const int32_t*, Value& v) { v.disp = ComPtr<IDispatch>::Attach(c.FooterFontHolder().GetFontDispatch()); }

// A font put keeps a copy of the given object and hands it to the grid.
ComPtr<IFont> FontOf(const Value& v) {
  // Stays empty when the caller passed no object or one without the IFont interface. The three
  // font puts test this pointer, so both cases count as a bad value and are ignored.
  ComPtr<IFont> f;
  if (v.disp) v.disp.As(IID_IFont, f);
  return f;
}
// Works in two steps: the holder takes the caller's font first, then the description read back
// from the holder is turned into the form the grid draws with. The grid is thus set from what the
// holder now contains, not from the caller's object, and a later get returns the same font.
int Put_DefaultFont(Ctrl& c, const int32_t*, const Value& v) {
  ComPtr<IFont> f = FontOf(v);
  // Returning 0 tells InvokeMember that nothing was stored, so the control is neither marked
  // modified nor repainted, and the caller still gets S_OK.
  if (!f) return 0;
  c.DefaultFontHolder().SetFont(f.Get());
  // Must follow SetFont, because Desc describes the font the holder has at this moment. Read
  // earlier, it would hand the grid the previous font.
  c.SetDefaultFont(c.LogFontOf(c.DefaultFontHolder().Desc()));
  return 1;
}
// Follows the same path as Put_DefaultFont through the header's own holder. The header and footer
// puts also mark the control themselves before calling the engine.
int Put_HeaderFont(Ctrl& c, const int32_t*, const Value& v) {
  ComPtr<IFont> f = FontOf(v);
  if (!f) return 0;
  c.HeaderFontHolder().SetFont(f.Get());
  // The flag is raised before the engine is called. If SetHeaderFont throws, the holder has
  // already changed and the control is already marked, whereas the marking in InvokeMember would
  // be skipped.
  c.SetModifiedFlag();
  c.SetHeaderFont(c.LogFontOf(c.HeaderFontHolder().Desc()));
  return 1;
}
// Footer counterpart of Put_HeaderFont, with the same order: holder, modified flag, grid.
int Put_FooterFont(Ctrl& c, const int32_t*, const Value& v) {
  ComPtr<IFont> f = FontOf(v);
  if (!f) return 0;
  c.FooterFontHolder().SetFont(f.Get());
  c.SetModifiedFlag();
  // Reads the description only after the holder has accepted the new font, so holder and grid end
  // with the same one.
  c.SetFooterFont(c.LogFontOf(c.FooterFontHolder().Desc()));
  return 1;
}
// Ownership works as in the font gets: the reference from GetPopup moves into the Value. The table
// lists Popup as read-only, so there is no matching put.
void Get_Popup(Ctrl& c, const int32_t*, Value& v) { v.disp = ComPtr<IDispatch>::Attach(c.GetPopup()); }

// The column font overrides of the three bands (0 body, 1 header, 2 footer).
#define ORV_COL_FONT(Prefix, which)                                                                              \
  void Get_##Prefix##ColFontName(Ctrl& c, const int32_t* i, Value& v) { v.s = c.GetColFontName(which, i[0]); }   \
  int Put_##Prefix##ColFontName(Ctrl& c, const int32_t* i, const Value& v) { return c.SetColFontName(which, i[0], v.s); } \
  void Get_##Prefix##ColFontSize(Ctrl& c, const int32_t* i, Value& v) { v.l = c.GetColFontSize(which, i[0]); }   \
  int Put_##Prefix##ColFontSize(Ctrl& c, const int32_t* i, const Value& v) { return c.SetColFontSize(which, i[0], v.l); } \
  void Get_##Prefix##ColFontBold(Ctrl& c, const int32_t* i, Value& v) { v.l = c.GetColFontBold(which, i[0]); }   \
  int Put_##Prefix##ColFontBold(Ctrl& c, const int32_t* i, const Value& v) { return c.SetColFontBold(which, i[0], v.l); } \
  void Get_##Prefix##ColFontItalic(Ctrl& c, const int32_t* i, Value& v) { v.l = c.GetColFontItalic(which, i[0]); } \
  int Put_##Prefix##ColFontItalic(Ctrl& c, const int32_t* i, const Value& v) { return c.SetColFontItalic(which, i[0], v.l); }
// The empty first argument is intended: with no prefix the macro yields Get_ColFontName,
// Put_ColFontName and so on for the body band. Each use defines eight thunks, and the table refers
// to them by these generated names, so a changed prefix must be changed in the rows too.
ORV_COL_FONT(, 0)
ORV_COL_FONT(Header, 1)
ORV_COL_FONT(Footer, 2)
#undef ORV_COL_FONT

// ------------------------------------------------------------- methods
HRESULT Method_MergeCells(Ctrl& c, MethodArgs& a, Variant*) { c.MergeCells(a.l[0], a.l[1], a.l[2], a.l[3], a.l[4]); return S_OK; }
// Typical of the simple method thunks: the arguments come from a.l in declared order, whatever the
// engine call returns is dropped, and the result is S_OK. A count or index the engine does not
// accept is therefore not visible to the caller.
HRESULT Method_AddRows(Ctrl& c, MethodArgs& a, Variant*) { c.AddRows(a.l[0]); return S_OK; }
HRESULT Method_AddCols(Ctrl& c, MethodArgs& a, Variant*) { c.AddCols(a.l[0]); return S_OK; }
// The three longs are nRow, nCount and nMove, in the order of the declaration in the table.
// Swapping parameters in one place only would pass a row as a count without any error.
HRESULT Method_InsertRows(Ctrl& c, MethodArgs& a, Variant*) { c.InsertRows(a.l[0], a.l[1], a.l[2]); return S_OK; }
HRESULT Method_InsertCols(Ctrl& c, MethodArgs& a, Variant*) { c.InsertCols(a.l[0], a.l[1], a.l[2]); return S_OK; }
// Takes the same argument order as Method_InsertRows: first row, count, move flag.
HRESULT Method_RemoveRows(Ctrl& c, MethodArgs& a, Variant*) { c.RemoveRows(a.l[0], a.l[1], a.l[2]); return S_OK; }
HRESULT Method_RemoveCols(Ctrl& c, MethodArgs& a, Variant*) { c.RemoveCols(a.l[0], a.l[1], a.l[2]); return S_OK; }
HRESULT Method_SelectCell(Ctrl& c, MethodArgs& a, Variant*) { c.SelectCell(a.l[0], a.l[1]); return S_OK; }
// The four corner values come first and nClear last, as declared: row 1, column 1, row 2, column
// 2, clear.
HRESULT Method_SelectCells(Ctrl& c, MethodArgs& a, Variant*) { c.SelectCells(a.l[0], a.l[1], a.l[2], a.l[3], a.l[4]); return S_OK; }
HRESULT Method_Unselect(Ctrl& c, MethodArgs&, Variant*) { c.Unselect(); return S_OK; }
// The third argument is nPos and is passed on unchecked; judging its range is left to the engine.
HRESULT Method_Jump(Ctrl& c, MethodArgs& a, Variant*) { c.Jump(a.l[0], a.l[1], a.l[2]); return S_OK; }
// UpRow, DownRow, MoveLeft and MoveRight share one argument pattern: the row or column to act on,
// then the count.
HRESULT Method_UpRow(Ctrl& c, MethodArgs& a, Variant*) { c.UpRow(a.l[0], a.l[1]); return S_OK; }
HRESULT Method_DownRow(Ctrl& c, MethodArgs& a, Variant*) { c.DownRow(a.l[0], a.l[1]); return S_OK; }
HRESULT Method_MoveLeft(Ctrl& c, MethodArgs& a, Variant*) { c.MoveLeft(a.l[0], a.l[1]); return S_OK; }
HRESULT Method_MoveRight(Ctrl& c, MethodArgs& a, Variant*) { c.MoveRight(a.l[0], a.l[1]); return S_OK; }
HRESULT Method_Grouping(Ctrl& c, MethodArgs& a, Variant*) { c.Grouping(a.l[0], a.l[1], a.l[2], a.l[3]); return S_OK; }
// The engine call takes an argument that the automation method does not expose, so the value is
// fixed here and clients cannot choose another.
HRESULT Method_CancelEdit(Ctrl& c, MethodArgs&, Variant*) { c.CancelEdit(0); return S_OK; }
// Registered under -552, the standard dispatch id for a control's about box, which hosts call
// without looking up the name.
HRESULT Method_AboutBox(Ctrl& c, MethodArgs&, Variant*) { c.AboutBox(); return S_OK; }
// One of the two methods with a result. The null test lets the thunk be called without a result
// slot, although InvokeMember always supplies its own local Variant.
HRESULT Method_GetSelectedAreaCount(Ctrl& c, MethodArgs&, Variant* r) {
  if (r) *r = Variant::Long(c.GetSelectedAreaCount());
  return S_OK;
}
// Gives the number of entries Method_GetPasteErrorCells can deliver, so a client can size its
// arrays before asking for them.
HRESULT Method_GetPasteErrorCount(Ctrl& c, MethodArgs&, Variant* r) {
  if (r) *r = Variant::Long(c.GetPasteErrorCount());
  return S_OK;
}
// Fills five parallel lists, one per out-parameter: entry k of each of them describes the same
// area. All lists are cut to one common length so that no list contains an area that another
// lacks.
HRESULT Method_GetSelectedAreas(Ctrl& c, MethodArgs& a, Variant*) {
  // As many areas as the smallest out-parameter can take.
  size_t capacity = static_cast<size_t>(c.GetSelectedAreaCount());
  // Starts from the number of areas and shrinks to the tightest out-parameter. With 3 areas, four
  // arrays of 10 and a plain long for nFlag the capacity is 1, and all five outs receive only the
  // first area.
  for (int k = 0; k < 5; ++k) capacity = std::min(capacity, OutCapacity(a.out[k]));
  std::array<std::vector<int32_t>, 5> lists;
  // At least one element is allocated even for capacity 0, so data() is a valid pointer to hand to
  // the engine. The capacity passed alongside stays 0.
  for (auto& l : lists) l.assign(capacity ? capacity : 1, 0);
  // The order of the lists is the declared order: minimum row, minimum column, maximum row,
  // maximum column, flag. The returned n, not the capacity, decides how many entries are written
  // back.
  const int n = c.GetSelectedAreas(lists[0].data(), lists[1].data(), lists[2].data(), lists[3].data(), lists[4].data(),
                                   static_cast<int>(capacity));
  // Stops at the first out-parameter that cannot be written. Those before it have already been
  // filled, so a failed call can leave the caller with part of the lists.
  for (int k = 0; k < 5; ++k)
    if (HRESULT hr = WriteOut(a.out[k], lists[k].data(), static_cast<size_t>(n)); Failed(hr)) return hr;
  return S_OK;
}
// Two-list version of Method_GetSelectedAreas: rows and columns of the failed cells, paired by
// position.
HRESULT Method_GetPasteErrorCells(Ctrl& c, MethodArgs& a, Variant*) {
  // The smallest of the three sizes keeps the pairs complete. With 4 errors, a row array of 8 and
  // a column array of 2, two cells are returned.
  size_t capacity = std::min({static_cast<size_t>(c.GetPasteErrorCount()), OutCapacity(a.out[0]), OutCapacity(a.out[1])});
  // As with the selected areas, one spare element keeps the pointers valid when there is nothing
  // to return.
  std::vector<int32_t> rows(capacity ? capacity : 1), cols(capacity ? capacity : 1);
  const int n = c.GetPasteErrorCells(rows.data(), cols.data(), static_cast<int>(capacity));
  // Rows are written first; if the column argument is then refused, the row list has already been
  // changed.
  if (HRESULT hr = WriteOut(a.out[0], rows.data(), static_cast<size_t>(n)); Failed(hr)) return hr;
  return WriteOut(a.out[1], cols.data(), static_cast<size_t>(n));
}
// Positions 0 and 1 of the arguments are the row and column counts given by the caller, and
// positions 2 and 3 receive width and height. The indexes into l and out both follow the
// declaration in the table.
HRESULT Method_GetGridSize(Ctrl& c, MethodArgs& a, Variant*) {
  grid::Size s = c.GetGridSize(a.l[0], a.l[1]);
  // The size member is passed as a list of one entry, so the caller may give a plain long or an
  // array, of which only the first element is set.
  if (HRESULT hr = WriteOut(a.out[2], &s.cx, 1); Failed(hr)) return hr;
  return WriteOut(a.out[3], &s.cy, 1);
}
// Returns S_OK in both cases, so a client cannot tell from the result whether the four outs were
// set. One that needs to know must preset them to a recognisable value.
HRESULT Method_GetCellScreenRect(Ctrl& c, MethodArgs& a, Variant*) {
  grid::Rect r;
  // Without a window there are no screen coordinates: the outs stay.
  if (!c.GetCellScreenRect(a.l[0], a.l[1], r)) return S_OK;
  // The order must match nLeft, nTop, nRight, nBottom in the declaration, because the loop below
  // pairs entry k with out-parameter 2 + k.
  const int32_t v[4] = {r.left, r.top, r.right, r.bottom};
  for (int k = 0; k < 4; ++k)
    if (HRESULT hr = WriteOut(a.out[2 + k], &v[k], 1); Failed(hr)) return hr;
  return S_OK;
}

// --------------------------------------------------------------- table
const Member kMembers[] = {
    {1, "Rows", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.rows; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetRows(v.l); }, nullptr},
    {2, "Cols", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.cols; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCols(v.l); }, nullptr},
    {3, "HeaderRows", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.headerRows; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetHeaderRows(v.l); }, nullptr},
    {4, "HeaderCols", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.headerCols; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetHeaderCols(v.l); }, nullptr},
    {5, "FooterRows", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.footerRows; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFooterRows(v.l); }, nullptr},
    {6, "FooterCols", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.footerCols; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFooterCols(v.l); }, nullptr},
    {7, "FrozenRows", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.frozenRows; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFrozenRows(v.l); }, nullptr},
    {8, "FrozenCols", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.frozenCols; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFrozenCols(v.l); }, nullptr},
    {9, "BackgroundColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.backgroundColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutBackgroundColor(v.color); }, nullptr},
    {10, "HeaderBackColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.headerBackColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHeaderBackColor(v.color); }, nullptr},
    {11, "HeaderForeColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.headerForeColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHeaderForeColor(v.color); }, nullptr},
    {12, "FooterBackColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.footerBackColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFooterBackColor(v.color); }, nullptr},
    {13, "FooterForeColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.footerForeColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFooterForeColor(v.color); }, nullptr},
    {14, "BackColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.backColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutBackColor(v.color); }, nullptr},
    {15, "ForeColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.foreColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutForeColor(v.color); }, nullptr},
    {16, "BorderStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.borderStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutBorderStyle(v.l); }, nullptr},
    {17, "BorderColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.borderColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutBorderColor(v.color); }, nullptr},
    {18, "EdgeStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.edgeStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutEdgeStyle(v.l); }, nullptr},
    {19, "HeaderEdgeStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.headerEdgeStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHeaderEdgeStyle(v.l); }, nullptr},
    {20, "FooterEdgeStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.footerEdgeStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFooterEdgeStyle(v.l); }, nullptr},
    {21, "BorderWidth", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.borderWidth; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutBorderWidth(v.l); }, nullptr},
    {22, "ScrollBarMode", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.scrollBarMode; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutScrollBarMode(v.l); }, nullptr},
    {23, "ScrollBarType", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.scrollBarType; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutScrollBarType(v.l); }, nullptr},
    {24, "TopRow", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.topRow; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetTopRow(v.l); }, nullptr},
    {25, "LeftCol", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.leftCol; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetLeftCol(v.l); }, nullptr},
    {26, "BottomRow", MemberKind::kProperty, VType::kLong, true, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.bottomRow; },
     nullptr, nullptr},
    {27, "RightCol", MemberKind::kProperty, VType::kLong, true, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.rightCol; },
     nullptr, nullptr},
    {28, "FillSpace", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.fillSpace; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFillSpace(v.l); }, nullptr},
    {29, "CellText", MemberKind::kIndexedProperty, VType::kText, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetCellText(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellText(i[0], i[1], v.s); }, nullptr},
    {30, "DefaultAlignment", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultAlignment; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultAlignment(v.l); }, nullptr},
    {31, "HeaderAlignment", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.headerAlignment; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHeaderAlignment(v.l); }, nullptr},
    {32, "FooterAlignment", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.footerAlignment; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFooterAlignment(v.l); }, nullptr},
    {33, "ColAlignment", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColAlignment(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColAlignment(i[0], v.l); }, nullptr},
    {34, "HeaderColAlignment", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetHeaderColAlignment(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHeaderColAlignment(i[0], v.l); }, nullptr},
    {35, "FooterColAlignment", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetFooterColAlignment(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFooterColAlignment(i[0], v.l); }, nullptr},
    {36, "CellAlignment", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellAlignment(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellAlignment(i[0], i[1], v.l); }, nullptr},
    {37, "Row", MemberKind::kProperty, VType::kLong, true, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.Row(); },
     nullptr, nullptr},
    {38, "Col", MemberKind::kProperty, VType::kLong, true, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.Col(); },
     nullptr, nullptr},
    {39, "SelectMode", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.selectMode; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutSelectMode(v.l); }, nullptr},
    {40, "MultiSelect", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.multiSelect; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutMultiSelect(v.l); }, nullptr},
    {41, "FocusRect", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.focusRect; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFocusRect(v.l); }, nullptr},
    {42, "HilightBackColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.hilightBackColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHilightBackColor(v.color); }, nullptr},
    {43, "HilightForeColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.hilightForeColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHilightForeColor(v.color); }, nullptr},
    {44, "HilightColorType", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.hilightColorType; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHilightColorType(v.l); }, nullptr},
    {45, "CellBackColor", MemberKind::kIndexedProperty, VType::kColor, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.GetCellBackColor(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellBackColor(i[0], i[1], v.color); }, nullptr},
    {46, "CellForeColor", MemberKind::kIndexedProperty, VType::kColor, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.GetCellForeColor(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellForeColor(i[0], i[1], v.color); }, nullptr},
    {47, "UseUneditableColor", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.useUneditableColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutUseUneditableColor(v.l); }, nullptr},
    {48, "UneditableBackColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.uneditableBackColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutUneditableBackColor(v.color); }, nullptr},
    {49, "UneditableForeColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.uneditableForeColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutUneditableForeColor(v.color); }, nullptr},
    {50, "AlterBackColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.alterBackColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetAlterBackColor(v.color); }, nullptr},
    {51, "AlterRowCount", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.alterRowCount; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutAlterRowCount(v.l); }, nullptr},
    {52, "DefaultRowHeight", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultRowHeight; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultRowHeight(v.l); }, nullptr},
    {53, "DefaultColWidth", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultColWidth; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultColWidth(v.l); }, nullptr},
    {54, "DefaultMinRowPixels", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultMinRowPixels; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultMinRowPixels(v.l); }, nullptr},
    {55, "DefaultMaxRowPixels", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultMaxRowPixels; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultMaxRowPixels(v.l); }, nullptr},
    {56, "DefaultMinColPixels", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultMinColPixels; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultMinColPixels(v.l); }, nullptr},
    {57, "DefaultMaxColPixels", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultMaxColPixels; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultMaxColPixels(v.l); }, nullptr},
    {58, "RowHeight", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetRowHeight(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutRowHeight(i[0], v.l); }, nullptr},
    {59, "MinRowPixels", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetMinRowPixels(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutMinRowPixels(i[0], v.l); }, nullptr},
    {60, "MaxRowPixels", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetMaxRowPixels(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutMaxRowPixels(i[0], v.l); }, nullptr},
    {61, "ColWidth", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColWidth(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColWidth(i[0], v.l); }, nullptr},
    {62, "MinColPixels", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetMinColPixels(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutMinColPixels(i[0], v.l); }, nullptr},
    {63, "MaxColPixels", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetMaxColPixels(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutMaxColPixels(i[0], v.l); }, nullptr},
    {64, "VerticalMargin", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.verticalMargin; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutVerticalMargin(v.l); }, nullptr},
    {65, "HorizontalMargin", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.horizontalMargin; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHorizontalMargin(v.l); }, nullptr},
    {66, "LineSpace", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.lineSpace; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutLineSpace(v.l); }, nullptr},
    {67, "AutoResize", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.autoResize; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutAutoResize(v.l); }, nullptr},
    {68, "DefaultFont", MemberKind::kProperty, VType::kFont, false, "", &Get_DefaultFont, &Put_DefaultFont, nullptr},
    {69, "HeaderFont", MemberKind::kProperty, VType::kFont, false, "", &Get_HeaderFont, &Put_HeaderFont, nullptr},
    {70, "DefaultFontName", MemberKind::kProperty, VType::kText, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetDefaultFontName(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetDefaultFontName(v.s); }, nullptr},
    {71, "UseHeaderFont", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.useHeaderFont; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutUseHeaderFont(v.l); }, nullptr},
    {72, "UseFooterFont", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.useFooterFont; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutUseFooterFont(v.l); }, nullptr},
    {73, "FooterFont", MemberKind::kProperty, VType::kFont, false, "", &Get_FooterFont, &Put_FooterFont, nullptr},
    {74, "DefaultRowPixels", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultRowPixels; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultRowPixels(v.l); }, nullptr},
    {75, "DefaultColPixels", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.defaultColPixels; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutDefaultColPixels(v.l); }, nullptr},
    {76, "DefaultFontSize", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetDefaultFontSize(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetDefaultFontSize(v.l); }, nullptr},
    {77, "DefaultFontBold", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetDefaultFontBold(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetDefaultFontBold(v.l); }, nullptr},
    {78, "DefaultFontItalic", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetDefaultFontItalic(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetDefaultFontItalic(v.l); }, nullptr},
    {79, "HeaderFontName", MemberKind::kProperty, VType::kText, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetHeaderFontName(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetHeaderFontName(v.s); }, nullptr},
    {80, "HeaderFontSize", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetHeaderFontSize(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetHeaderFontSize(v.l); }, nullptr},
    {81, "HeaderFontBold", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetHeaderFontBold(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetHeaderFontBold(v.l); }, nullptr},
    {82, "HeaderFontItalic", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetHeaderFontItalic(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetHeaderFontItalic(v.l); }, nullptr},
    {83, "FooterFontName", MemberKind::kProperty, VType::kText, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetFooterFontName(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFooterFontName(v.s); }, nullptr},
    {84, "FooterFontSize", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetFooterFontSize(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFooterFontSize(v.l); }, nullptr},
    {85, "FooterFontBold", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetFooterFontBold(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFooterFontBold(v.l); }, nullptr},
    {86, "FooterFontItalic", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetFooterFontItalic(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetFooterFontItalic(v.l); }, nullptr},
    {87, "ColFontName", MemberKind::kIndexedProperty, VType::kText, false, "long nCol", &Get_ColFontName, &Put_ColFontName, nullptr},
    {88, "ColFontSize", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_ColFontSize, &Put_ColFontSize, nullptr},
    {89, "ColFontBold", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_ColFontBold, &Put_ColFontBold, nullptr},
    {90, "ColFontItalic", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_ColFontItalic, &Put_ColFontItalic, nullptr},
    {91, "HeaderColFontName", MemberKind::kIndexedProperty, VType::kText, false, "long nCol", &Get_HeaderColFontName, &Put_HeaderColFontName, nullptr},
    {92, "HeaderColFontSize", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_HeaderColFontSize, &Put_HeaderColFontSize, nullptr},
    {93, "HeaderColFontBold", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_HeaderColFontBold, &Put_HeaderColFontBold, nullptr},
    {94, "HeaderColFontItalic", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_HeaderColFontItalic, &Put_HeaderColFontItalic, nullptr},
    {95, "FooterColFontName", MemberKind::kIndexedProperty, VType::kText, false, "long nCol", &Get_FooterColFontName, &Put_FooterColFontName, nullptr},
    {96, "FooterColFontSize", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_FooterColFontSize, &Put_FooterColFontSize, nullptr},
    {97, "FooterColFontBold", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_FooterColFontBold, &Put_FooterColFontBold, nullptr},
    {98, "FooterColFontItalic", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol", &Get_FooterColFontItalic, &Put_FooterColFontItalic, nullptr},
    {99, "CellFontName", MemberKind::kIndexedProperty, VType::kText, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetCellFontName(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellFontName(i[0], i[1], v.s); }, nullptr},
    {100, "CellFontSize", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellFontSize(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellFontSize(i[0], i[1], v.l); }, nullptr},
    {101, "CellFontBold", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellFontBold(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellFontBold(i[0], i[1], v.l); }, nullptr},
    {102, "CellFontItalic", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellFontItalic(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellFontItalic(i[0], i[1], v.l); }, nullptr},
    {103, "ShowUnderLine", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.showUnderLine; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutShowUnderLine(v.l); }, nullptr},
    {104, "UnderLineColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.underLineColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutUnderLineColor(v.color); }, nullptr},
    {105, "TabKeyAction", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.tabKeyAction; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutTabKeyAction(v.l); }, nullptr},
    {106, "Editable", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.editable; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutEditable(v.l); }, nullptr},
    {107, "ColEditable", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColEditable(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColEditable(i[0], v.l); }, nullptr},
    {108, "CellEditable", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellEditable(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellEditable(i[0], i[1], v.l); }, nullptr},
    {109, "ColRule", MemberKind::kIndexedProperty, VType::kText, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetColRule(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetColRule(i[0], v.s); }, nullptr},
    {110, "CellRule", MemberKind::kIndexedProperty, VType::kText, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetCellRule(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellRule(i[0], i[1], v.s); }, nullptr},
    {111, "LineColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.lineColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutLineColor(v.color); }, nullptr},
    {112, "HeaderLineColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.headerLineColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHeaderLineColor(v.color); }, nullptr},
    {113, "FooterLineColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.footerLineColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFooterLineColor(v.color); }, nullptr},
    {114, "CellLineColor", MemberKind::kIndexedProperty, VType::kColor, false, "long nRow, long nCol, long nDir",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.GetCellLineColor(i[0], i[1], i[2]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellLineColor(i[0], i[1], i[2], v.color); }, nullptr},
    {115, "LineStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.lineStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutLineStyle(v.l); }, nullptr},
    {116, "HeaderLineStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.headerLineStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHeaderLineStyle(v.l); }, nullptr},
    {117, "FooterLineStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.footerLineStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFooterLineStyle(v.l); }, nullptr},
    {118, "CellLineStyle", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol, long nDir",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellLineStyle(i[0], i[1], i[2]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellLineStyle(i[0], i[1], i[2], v.l); }, nullptr},
    {119, "FrozenLineColor", MemberKind::kProperty, VType::kColor, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.frozenLineColor; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFrozenLineColor(v.color); }, nullptr},
    {120, "FrozenLineStyle", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.frozenLineStyle; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutFrozenLineStyle(v.l); }, nullptr},
    {121, "ColComboBox", MemberKind::kIndexedProperty, VType::kText, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetColComboBox(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetColComboBox(i[0], v.s); }, nullptr},
    {122, "ColType", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColType(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColType(i[0], v.l); }, nullptr},
    {123, "MergeRow", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetMergeRow(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetMergeRow(i[0], v.l); }, nullptr},
    {124, "MergeCol", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetMergeCol(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetMergeCol(i[0], v.l); }, nullptr},
    {125, "MergeCells", MemberKind::kMethod, VType::kVoid, false, "long nRow1, long nCol1, long nRow2, long nCol2, long nFlag", nullptr, nullptr, &Method_MergeCells},
    {126, "EnterKeyAction", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.enterKeyAction; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutEnterKeyAction(v.l); }, nullptr},
    {127, "EnableCopy", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.enableCopy; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutEnableCopy(v.l); }, nullptr},
    {128, "AddRows", MemberKind::kMethod, VType::kVoid, false, "long nCount", nullptr, nullptr, &Method_AddRows},
    {129, "AddCols", MemberKind::kMethod, VType::kVoid, false, "long nCount", nullptr, nullptr, &Method_AddCols},
    {130, "InsertRows", MemberKind::kMethod, VType::kVoid, false, "long nRow, long nCount, long nMove", nullptr, nullptr, &Method_InsertRows},
    {131, "InsertCols", MemberKind::kMethod, VType::kVoid, false, "long nCol, long nCount, long nMove", nullptr, nullptr, &Method_InsertCols},
    {132, "RemoveRows", MemberKind::kMethod, VType::kVoid, false, "long nRow, long nCount, long nMove", nullptr, nullptr, &Method_RemoveRows},
    {133, "RemoveCols", MemberKind::kMethod, VType::kVoid, false, "long nCol, long nCount, long nMove", nullptr, nullptr, &Method_RemoveCols},
    {134, "SelectCellType", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.selectCellType; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutSelectCellType(v.l); }, nullptr},
    {135, "ColEdgeStyle", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColEdgeStyle(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColEdgeStyle(i[0], v.l); }, nullptr},
    {136, "CellEdgeStyle", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellEdgeStyle(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellEdgeStyle(i[0], i[1], v.l); }, nullptr},
    {137, "ColBackColor", MemberKind::kIndexedProperty, VType::kColor, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.GetColBackColor(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColBackColor(i[0], v.color); }, nullptr},
    {138, "ColForeColor", MemberKind::kIndexedProperty, VType::kColor, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.GetColForeColor(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColForeColor(i[0], v.color); }, nullptr},
    {139, "AllowUserResize", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.allowUserResize; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutAllowUserResize(v.l); }, nullptr},
    {140, "RowPixels", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetRowPixels(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetRowPixels(i[0], v.l); }, nullptr},
    {141, "ColPixels", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColPixels(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColPixels(i[0], v.l); }, nullptr},
    {142, "VerticalText", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetVerticalText(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutVerticalText(i[0], i[1], v.l); }, nullptr},
    {143, "PackSelect", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.packSelect; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutPackSelect(v.l); }, nullptr},
    {144, "SelectCell", MemberKind::kMethod, VType::kVoid, false, "long nRow, long nCol", nullptr, nullptr, &Method_SelectCell},
    {145, "SelectCells", MemberKind::kMethod, VType::kVoid, false, "long nRow1, long nCol1, long nRow2, long nCol2, long nClear", nullptr, nullptr, &Method_SelectCells},
    {146, "Unselect", MemberKind::kMethod, VType::kVoid, false, "", nullptr, nullptr, &Method_Unselect},
    {147, "ColFormat", MemberKind::kIndexedProperty, VType::kText, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetColFormat(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetColFormat(i[0], v.s); }, nullptr},
    {148, "CellFormat", MemberKind::kIndexedProperty, VType::kText, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetCellFormat(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellFormat(i[0], i[1], v.s); }, nullptr},
    {149, "CellDisplayText", MemberKind::kIndexedProperty, VType::kText, true, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetCellDisplayText(i[0], i[1]); },
     nullptr, nullptr},
    {150, "CellCheckBox", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellCheckBox(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellCheckBox(i[0], i[1], v.l); }, nullptr},
    {151, "CellComboIndex", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellComboIndex(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellComboIndex(i[0], i[1], v.l); }, nullptr},
    {152, "CellIntValue", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellIntValue(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellIntValue(i[0], i[1], v.l); }, nullptr},
    {153, "CellDoubleValue", MemberKind::kIndexedProperty, VType::kDouble, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.d = c.GetCellDoubleValue(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellDoubleValue(i[0], i[1], v.d); }, nullptr},
    {154, "RowEditable", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetRowEditable(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutRowEditable(i[0], v.l); }, nullptr},
    {155, "CellComboBox", MemberKind::kIndexedProperty, VType::kText, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.s = c.GetCellComboBox(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellComboBox(i[0], i[1], v.s); }, nullptr},
    {156, "CellType", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellType(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellType(i[0], i[1], v.l); }, nullptr},
    {157, "Jump", MemberKind::kMethod, VType::kVoid, false, "long nRow, long nCol, long nPos", nullptr, nullptr, &Method_Jump},
    {158, "ColCheckBox", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColCheckBox(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetColCheckBox(i[0], v.l); }, nullptr},
    {159, "CyclicMove", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.cyclicMove; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCyclicMove(v.l); }, nullptr},
    {160, "SkipUneditableCell", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.skipUneditableCell; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutSkipUneditableCell(v.l); }, nullptr},
    {161, "CopyTextType", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.copyTextType; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCopyTextType(v.l); }, nullptr},
    {162, "ColEnableCopy", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColEnableCopy(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutColEnableCopy(i[0], v.l); }, nullptr},
    {163, "EnablePaste", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.enablePaste; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutEnablePaste(v.l); }, nullptr},
    {164, "ExtendPaste", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetExtendPaste(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutExtendPaste(v.l); }, nullptr},
    {165, "PasteErrorMode", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.pasteErrorMode; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutPasteErrorMode(v.l); }, nullptr},
    {166, "CopyHeader", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.copyHeader; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCopyHeader(v.l); }, nullptr},
    {167, "CopyFooter", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.copyFooter; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCopyFooter(v.l); }, nullptr},
    {168, "RowHidden", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetRowHidden(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetRowHidden(i[0], v.l); }, nullptr},
    {169, "ColHidden", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColHidden(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetColHidden(i[0], v.l); }, nullptr},
    {170, "RowVariantData", MemberKind::kIndexedProperty, VType::kVariant, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.v = c.GetRowVariantData(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetRowVariantData(i[0], v.v); }, nullptr},
    {171, "RowLongData", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetRowLongData(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetRowLongData(i[0], v.l); }, nullptr},
    {172, "GetSelectedAreaCount", MemberKind::kMethod, VType::kLong, false, "", nullptr, nullptr, &Method_GetSelectedAreaCount},
    {173, "GetSelectedAreas", MemberKind::kMethod, VType::kVoid, false, "long* nMinRow, long* nMinCol, long* nMaxRow, long* nMaxCol, long* nFlag", nullptr, nullptr, &Method_GetSelectedAreas},
    {174, "UpRow", MemberKind::kMethod, VType::kVoid, false, "long nRow, long nCount", nullptr, nullptr, &Method_UpRow},
    {175, "DownRow", MemberKind::kMethod, VType::kVoid, false, "long nRow, long nCount", nullptr, nullptr, &Method_DownRow},
    {176, "MoveLeft", MemberKind::kMethod, VType::kVoid, false, "long nCol, long nCount", nullptr, nullptr, &Method_MoveLeft},
    {177, "MoveRight", MemberKind::kMethod, VType::kVoid, false, "long nCol, long nCount", nullptr, nullptr, &Method_MoveRight},
    {178, "ColVariantData", MemberKind::kIndexedProperty, VType::kVariant, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.v = c.GetColVariantData(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetColVariantData(i[0], v.v); }, nullptr},
    {179, "ColLongData", MemberKind::kIndexedProperty, VType::kLong, false, "long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetColLongData(i[0]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetColLongData(i[0], v.l); }, nullptr},
    {180, "CellVariantData", MemberKind::kIndexedProperty, VType::kVariant, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.v = c.GetCellVariantData(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellVariantData(i[0], i[1], v.v); }, nullptr},
    {181, "CellLongData", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellLongData(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellLongData(i[0], i[1], v.l); }, nullptr},
    {182, "GetPasteErrorCount", MemberKind::kMethod, VType::kLong, false, "", nullptr, nullptr, &Method_GetPasteErrorCount},
    {183, "GetPasteErrorCells", MemberKind::kMethod, VType::kVoid, false, "long* nRows, long* nCols", nullptr, nullptr, &Method_GetPasteErrorCells},
    {184, "PasteHeader", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.pasteHeader; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutPasteHeader(v.l); }, nullptr},
    {185, "PasteFooter", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.pasteFooter; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutPasteFooter(v.l); }, nullptr},
    {186, "GetGridSize", MemberKind::kMethod, VType::kVoid, false, "long nRows, long nCols, long* nWidth, long* nHeight", nullptr, nullptr, &Method_GetGridSize},
    {187, "GetCellScreenRect", MemberKind::kMethod, VType::kVoid, false, "long nRow, long nCol, long* nLeft, long* nTop, long* nRight, long* nBottom", nullptr, nullptr, &Method_GetCellScreenRect},
    {188, "TextChangeEvent", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.textChangeEvent; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutTextChangeEvent(v.l); }, nullptr},
    {189, "CellEnable", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellEnable(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellEnable(i[0], i[1], v.l); }, nullptr},
    {190, "InitializeCurrent", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.initializeCurrent; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutInitializeCurrent(v.l); }, nullptr},
    {191, "Popup", MemberKind::kProperty, VType::kDispatch, true, "", &Get_Popup, nullptr, nullptr},
    {192, "ListCloseAction", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.listCloseAction; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutListCloseAction(v.l); }, nullptr},
    {193, "HilightAlways", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.hilightAlways; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutHilightAlways(v.l); }, nullptr},
    {194, "AutoEdit", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.autoEdit; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetAutoEdit(v.l); }, nullptr},
    {195, "CancelEdit", MemberKind::kMethod, VType::kVoid, false, "", nullptr, nullptr, &Method_CancelEdit},
    {196, "CancelButton", MemberKind::kProperty, VType::kInt64, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.i64 = c.GetCancelButton(); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCancelButton(v.i64); }, nullptr},
    {197, "LineDraw", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.lineDraw; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutLineDraw(v.l); }, nullptr},
    {198, "CellLineDraw", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellLineDraw(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellLineDraw(i[0], i[1], v.l); }, nullptr},
    {199, "Transparent", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.transparent; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutTransparent(v.l); }, nullptr},
    {200, "CellTransparent", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellTransparent(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellTransparent(i[0], i[1], v.l); }, nullptr},
    {201, "Editting", MemberKind::kProperty, VType::kLong, true, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.Editting(); },
     nullptr, nullptr},
    {202, "Grouping", MemberKind::kMethod, VType::kVoid, false, "long nRow1, long nCol1, long nRow2, long nCol2", nullptr, nullptr, &Method_Grouping},
    {203, "CellColorValue", MemberKind::kIndexedProperty, VType::kColor, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.color = c.GetCellColorValue(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.SetCellColorValue(i[0], i[1], v.color); }, nullptr},
    {204, "IndentPixels", MemberKind::kProperty, VType::kLong, false, "",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.indentPixels; },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutIndentPixels(v.l); }, nullptr},
    {205, "CellIndent", MemberKind::kIndexedProperty, VType::kLong, false, "long nRow, long nCol",
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, Value& v) { v.l = c.GetCellIndent(i[0], i[1]); },
     [](Ctrl& c, [[maybe_unused]] const int32_t* i, const Value& v) { return c.PutCellIndent(i[0], i[1], v.l); }, nullptr},
    {-552, "AboutBox", MemberKind::kMethod, VType::kVoid, false, "", nullptr, nullptr, &Method_AboutBox},
};
// Counts all rows, AboutBox included, and is the number of members the type information reports.
constexpr size_t kMemberCount = sizeof kMembers / sizeof kMembers[0];
// Stops the build when a row is added or lost. Whoever changes this number must also look at the
// id range in FindMember, which states the consecutive part of the table separately.
static_assert(kMemberCount == 206, "the dispatch interface has 206 members");

// Returns a pointer into the static table, valid for the life of the program, or null for an
// unknown id. The pointer must refer to the table itself and not to a copy, because DeclaredParams
// works out the row number from it.
const Member* FindMember(DISPID id) {
  // Dispatch ids 1 to 205 stand in table order; AboutBox comes last.
  if (id >= 1 && id <= 205 && kMembers[id - 1].id == id) return &kMembers[id - 1];
  // Finds AboutBox with its negative id, and would also find a row that is not at its expected
  // place. The direct lookup above is only a shortcut: id 29 goes straight to kMembers[28],
  // CellText, while -552 is found here after passing over the other rows.
  for (const Member& m : kMembers)
    if (m.id == id) return &m;
  // Unknown ids end here, including DISPID_UNKNOWN, which GetIDsOfNames writes for a name it did
  // not find.
  return nullptr;
}

// One declared index or method parameter, taken apart from the text in Member::params.
struct Param {
  // Either VT_I4 or VT_I4 with VT_BYREF. InvokeMember tests the VT_BYREF bit to decide whether an
  // argument is converted or kept as an out-parameter.
  uint16_t type;
  // Used for looking up parameter names and for the type information; arguments themselves are
  // passed by position.
  std::string name;
};
// "long nRow, long* nWidth" as types and names.
std::vector<Param> ParseParams(const char* text) {
  // Cuts the declaration at the commas. For "long nRow, long* nWidth" the first comma is at 9,
  // giving "long nRow"; the rest, trimmed, is "long* nWidth", whose blank at 5 separates the type
  // "long*" from the name "nWidth".
  std::vector<Param> out;
  std::string s = text;
  size_t pos = 0;
  // A declaration without text never enters the loop and gives an empty list, which stands for a
  // member without parameters.
  while (pos < s.size()) {
    size_t end = s.find(',', pos);
    // The last parameter has no comma behind it, so it runs to the end of the text; pos then lies
    // past the end and the loop stops.
    if (end == std::string::npos) end = s.size();
    std::string one = cp932::Trim(s.substr(pos, end - pos));
    pos = end + 1;
    // Searching from the right takes the last word as the name and leaves all words before it in
    // the type.
    size_t space = one.rfind(' ');
    // A piece without a blank has no name and is dropped. In the table this would shift the
    // positions of the parameters after it and lower the expected argument count, so each entry
    // needs both a type and a name.
    if (space == std::string::npos) continue;
    std::string type = one.substr(0, space);
    // Only the exact spelling "long*" makes an out-parameter. Any other type text, "long *"
    // included, is taken as a plain long, so the notation in the table matters.
    out.push_back({static_cast<uint16_t>(type == "long*" ? (VT_I4 | VT_BYREF) : VT_I4), one.substr(space + 1)});
  }
  return out;
}

// The parameters of every member, read from their declarations once.
const std::vector<Param>& DeclaredParams(const Member& m) {
  // Built on the first call and kept for the life of the program; the language guarantees that a
  // function's static is initialised once even if several threads arrive together. This saves
  // parsing the text on each Invoke.
  static const std::vector<std::vector<Param>> all = [] {
    std::vector<std::vector<Param>> v;
    // Entries are added in table order, one per row even when it is empty, so that row numbers and
    // list numbers agree.
    for (const Member& each : kMembers) v.push_back(ParseParams(each.params));
    return v;
  }();
  // The distance from the start of the table is the row number: CellText, at kMembers[28], gives
  // 28. It is meaningful only if m is an element of kMembers.
  return all[static_cast<size_t>(&m - kMembers)];
}

// Gives the automation type published in the type information. It should match what
// VariantFromValue returns for the same VType, since clients rely on the published type when they
// read a property.
uint16_t VarTypeOf(VType t) {
  switch (t) {
    case VType::kLong: return VT_I4;
    case VType::kColor: return VT_UI4;
    case VType::kText: return VT_BSTR;
    case VType::kDouble: return VT_R8;
    // VT_VARIANT tells clients that the type can differ from one read to the next: FromGridVariant
    // returns whichever type is stored.
    case VType::kVariant: return VT_VARIANT;
    case VType::kInt64: return VT_I8;
    // Fonts are published as plain dispatch objects, which is also how the get returns them and
    // the put accepts them.
    case VType::kFont:
    case VType::kDispatch: return VT_DISPATCH;
    // Taken by kVoid, so a method without a result is published with VT_EMPTY.
    default: return VT_EMPTY;
  }
}

// --------------------------------------------------- value conversions
HRESULT ToGridVariant(const Variant& in, grid::GridVariant& out) {
  // Works on a dereferenced copy, so the switch below needs no by-reference cases. On failure the
  // output is left as it was.
  Variant v;
  if (HRESULT hr = Dereference(in, v); Failed(hr)) return hr;
  using GV = grid::GridVariant;
  // Keeps the caller's scalar type instead of widening to one common type, so that FromGridVariant
  // can return data in the form it was given. A type added here needs its counterpart there.
  switch (v.vt) {
    // Empty and null stay two different values, as scripts tell them apart.
    case VT_EMPTY: out = GV::Empty(); return S_OK;
    case VT_NULL: out = GV::Null(); return S_OK;
    case VT_I1: out = GV::FromInteger(GV::kI1, v.cVal); return S_OK;
    case VT_UI1: out = GV::FromInteger(GV::kUI1, v.bVal); return S_OK;
    case VT_I2: out = GV::FromInteger(GV::kI2, v.iVal); return S_OK;
    case VT_UI2: out = GV::FromInteger(GV::kUI2, v.uiVal); return S_OK;
    // VT_INT is stored exactly like VT_I4, and the two can no longer be told apart when the value
    // is read back. VT_UINT and VT_UI4 share a case in the same way.
    case VT_I4: case VT_INT: out = GV::FromLong(v.lVal); return S_OK;
    case VT_UI4: case VT_UINT: out = GV::FromInteger(GV::kUI4, v.ulVal); return S_OK;
    case VT_I8: out = GV::FromInteger(GV::kI8, v.llVal); return S_OK;
    // The engine keeps integers as signed 64-bit values, so only the bit pattern is carried over.
    // The largest value, 18446744073709551615, is held as -1 together with the type kUI8;
    // FromGridVariant casts it back to the original number.
    case VT_UI8: out = GV::FromInteger(GV::kUI8, static_cast<int64_t>(v.ullVal)); return S_OK;
    // A currency variant is an integer scaled by 10000, so 1.5 arrives as 15000. It is stored
    // unscaled under its own type and must not be read as an ordinary integer.
    case VT_CY: out = GV::FromInteger(GV::kCurrency, v.cyVal); return S_OK;
    case VT_R4: out = GV::FromReal(GV::kR4, v.fltVal); return S_OK;
    case VT_R8: out = GV::FromReal(GV::kR8, v.dblVal); return S_OK;
    // Automation dates are a double counting days, so they fit the real storage; only the type tag
    // sets them apart from an ordinary number.
    case VT_DATE: out = GV::FromReal(GV::kDate, v.date); return S_OK;
    // Any nonzero value counts as true. Automation uses -1 for true, and the number itself is not
    // kept.
    case VT_BOOL: out = GV::FromBool(v.boolVal != 0); return S_OK;
    case VT_BSTR: {
      std::string text;
      // Text that cannot be expressed in code page 932 refuses the whole value, where silently
      // storing something else would lose data without the caller noticing.
      if (!Cp932FromBstr(v.bstrVal, text)) return DISP_E_TYPEMISMATCH;
      out = GV::FromString(text);
      return S_OK;
    }
    // Objects, arrays and other types the engine's variant has no form for are refused here, and
    // InvokeMember passes the error on with the position of the value argument.
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Reverse of ToGridVariant, case by case. It cannot fail: it returns the Variant directly, and
// where a conversion does not work a substitute is returned.
Variant FromGridVariant(const grid::GridVariant& g) {
  using GV = grid::GridVariant;
  Variant v;
  switch (g.type()) {
    case GV::kEmpty: return v;
    // The type tag is all a null variant consists of, so no value field is set.
    case GV::kNull: v.vt = VT_NULL; return v;
    case GV::kString: {
      BSTR b = nullptr;
      // There is no error result here, so if the text cannot be converted a newly allocated BSTR
      // takes its place and the get still returns a string variant.
      if (!BstrFromCp932(g.StringValue(), b)) b = SysAllocString(u"");
      return Variant::String(b);
    }
    case GV::kBool: return Variant::Bool(g.BoolValue());
    // The engine hands reals back as double. A value that came in as a float is representable as a
    // float, so narrowing it returns the same number.
    case GV::kR4: v.vt = VT_R4; v.fltVal = static_cast<float>(g.RealValue()); return v;
    case GV::kR8: return Variant::Double(g.RealValue());
    case GV::kDate: v.vt = VT_DATE; v.date = g.RealValue(); return v;
    // Handed back with the 10000 scaling still in it, matching the way ToGridVariant stored it:
    // 15000 goes out and the client sees 1.5.
    case GV::kCurrency: v.vt = VT_CY; v.cyVal = g.IntegerValue(); return v;
    // The engine returns all integers as 64 bits. Values that came in through ToGridVariant with
    // this type fit the narrower width, so for them the casts in these cases change nothing.
    case GV::kI1: v.vt = VT_I1; v.cVal = static_cast<int8_t>(g.IntegerValue()); return v;
    case GV::kUI1: v.vt = VT_UI1; v.bVal = static_cast<uint8_t>(g.IntegerValue()); return v;
    case GV::kI2: v.vt = VT_I2; v.iVal = static_cast<int16_t>(g.IntegerValue()); return v;
    case GV::kUI2: v.vt = VT_UI2; v.uiVal = static_cast<uint16_t>(g.IntegerValue()); return v;
    case GV::kI4: return Variant::Long(static_cast<int32_t>(g.IntegerValue()));
    case GV::kUI4: return Variant::ULong(static_cast<uint32_t>(g.IntegerValue()));
    case GV::kI8: return Variant::Int64(g.IntegerValue());
    // Undoes the signed storage of ToGridVariant: -1 becomes 18446744073709551615 again.
    case GV::kUI8: v.vt = VT_UI8; v.ullVal = static_cast<uint64_t>(g.IntegerValue()); return v;
  }
  // Reached only by a type that has no case above, which is then returned as a default Variant.
  return v;
}

// Converts the value of a put into the one field that t selects, and leaves the others untouched.
// The HRESULT of the helper goes back unchanged, so the caller sees the actual reason, such as a
// type mismatch.
HRESULT ValueFromVariant(VType t, const Variant& in, Value& out) {
  switch (t) {
    case VType::kLong: return ToLong(in, out.l);
    case VType::kColor: return ToColor(in, out.color);
    // The caller's value need not be a string itself; ToCp932 receives the raw variant and
    // delivers the code page 932 text that the engine setters expect.
    case VType::kText: return ToCp932(in, out.s);
    case VType::kDouble: return ToDouble(in, out.d);
    case VType::kVariant: return ToGridVariant(in, out.v);
    case VType::kInt64: return ToInt64(in, out.i64);
    case VType::kFont:
    case VType::kDispatch: {
      Variant d;
      // Lets ChangeType deal with references and other forms an object may arrive in. Whether the
      // object really is a font is not decided here but in FontOf.
      if (HRESULT hr = ChangeType(in, d, VT_DISPATCH); Failed(hr)) return hr;
      // The reference in out must outlive d, which ends with this block, while the put thunk uses
      // the object only after this function has returned.
      out.disp = d.pdispVal;
      return S_OK;
    }
    // Only kVoid comes here. No property in the table has that type, so it is hit only if a row is
    // declared wrongly.
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Builds the result of a get from the field that t selects. Like FromGridVariant it has no error
// result, so text that does not convert is replaced instead of failing the read.
Variant VariantFromValue(VType t, Value& v) {
  switch (t) {
    case VType::kLong: return Variant::Long(v.l);
    // Colors go out as unsigned longs, in agreement with the VT_UI4 that VarTypeOf publishes for
    // them.
    case VType::kColor: return Variant::ULong(v.color);
    case VType::kText: {
      BSTR b = nullptr;
      // Same fallback as in FromGridVariant: the read succeeds with a newly allocated BSTR even if
      // the engine's text cannot be converted.
      if (!BstrFromCp932(v.s, b)) b = SysAllocString(u"");
      return Variant::String(b);
    }
    case VType::kDouble: return Variant::Double(v.d);
    case VType::kVariant: return FromGridVariant(v.v);
    case VType::kInt64: return Variant::Int64(v.i64);
    case VType::kFont:
    // Get only lends the pointer; v.disp keeps its own reference until the Value in InvokeMember
    // is destroyed, so the object stays alive while the result is built.
    case VType::kDispatch: return Variant::Dispatch(v.disp.Get());
    default: return Variant();
  }
}

// Fills the caller's error record and returns the code that tells it to look there. The actual
// error is in scode, not in the returned HRESULT, so callers of this function return its result
// directly.
HRESULT Exception(ExcepInfo* excep, HRESULT scode, const std::string& text) {
  // A client may pass no record; it then learns only that an exception occurred, without code or
  // text.
  if (excep) {
    // Resets the record before the new fields are set, so nothing from an earlier use is mixed
    // with the new error.
    excep->Clear();
    excep->scode = scode;
    BstrFromCp932("Lattix4", excep->bstrSource);
    // The description is always given some BSTR, even when the message cannot be converted, so
    // that a failure to convert the text does not hide the error itself.
    if (!BstrFromCp932(text, excep->bstrDescription)) excep->bstrDescription = SysAllocString(u"");
  }
  return DISP_E_EXCEPTION;
}

// Describes the control's members straight from kMembers, so what clients browse cannot drift from
// what Invoke does. It holds no data besides its reference count and needs no link to the control
// it was obtained from, so it may outlive it.
class ControlTypeInfo final : public ITypeInfo, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The cast picks the interface base explicitly: the class also derives from RefCounted, and
    // the raw this pointer need not be the address of the ITypeInfo part.
    if (iid == IID_IUnknown || iid == IID_ITypeInfo) return Hand(static_cast<ITypeInfo*>(this), out);
    // The output was already set to null, so a caller that overlooks the error does not go on with
    // a stale pointer.
    return E_NOINTERFACE;
  }
  // Identifies the dispatch interface described here, so that a client can match the type
  // information with the interface it knows.
  HRESULT GetGuid(Guid* out) override {
    if (!out) return E_POINTER;
    *out = DIID_DLattix4;
    return S_OK;
  }
  uint32_t GetMemberCount() override { return kMemberCount; }
  // The index is the row in the table, not the dispatch id: index 0 is Rows with id 1, and index
  // 205 is AboutBox with id -552.
  HRESULT GetMember(uint32_t index, MemberDesc* out) override {
    if (!out) return E_POINTER;
    // Unsigned comparison, so one test covers the whole range; the last valid index is 205.
    if (index >= kMemberCount) return TYPE_E_ELEMENTNOTFOUND;
    const Member& m = kMembers[index];
    // The description is put together in a local and moved to the caller at the end. If building a
    // string or list throws, the caller's structure has not been half overwritten.
    MemberDesc d;
    d.dispid = m.id;
    d.name = m.name;
    d.kind = m.kind;
    // For an indexed property this is the type of the value; the types of the indexes are in
    // params.
    d.type = VarTypeOf(m.type);
    d.readOnly = m.readOnly;
    // Types and names go into two lists of equal length, so params[k] and paramNames[k] describe
    // the same parameter. For a property without an index both stay empty.
    for (const Param& p : ParseParams(m.params)) {
      d.params.push_back(p.type);
      d.paramNames.push_back(p.name);
    }
    *out = std::move(d);
    return S_OK;
  }
};

}  // namespace

// ------------------------------------------------------------ IDispatch
HRESULT CLattix4Ctrl::GetTypeInfoCount(uint32_t* count) {
  // One type description is offered, which fits GetTypeInfo accepting index 0 and nothing else.
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

// Hands out the description of the members. The locale is ignored, since names and types are the
// same for all languages.
HRESULT CLattix4Ctrl::GetTypeInfo(uint32_t index, LCID, ITypeInfo** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The output is null by now, so a client asking for a second description gets a clear error and
  // no pointer.
  if (index != 0) return DISP_E_BADINDEX;
  // Each call creates a new object, which is cheap because the object reads everything from the
  // static table. The caller owns the reference it receives and releases it.
  return Hand(static_cast<ITypeInfo*>(new ControlTypeInfo), reinterpret_cast<void**>(out));
}

// Resolves a member name and, after it, names of that member's parameters: names[0] is the member
// and the rest are parameters. All ids are filled even when some names are unknown, so the client
// can see which ones failed.
HRESULT CLattix4Ctrl::GetIDsOfNames(const char* const* names, uint32_t count, LCID, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  // With no names there is also no ids[0] to write, so this test must come before the lookup.
  if (count == 0) return S_OK;
  const Member* found = nullptr;
  // The loop runs through the whole table and keeps the last match. As the names in the table are
  // distinct, this equals the first match; with a duplicate name the later row would win.
  for (const Member& m : kMembers)
    if (names[0] && NamesEqualIgnoringCase(m.name, names[0])) found = &m;
  // Unknown member names are written as DISPID_UNKNOWN besides being reported in the result, so
  // the array never contains leftover values.
  ids[0] = found ? found->id : DISPID_UNKNOWN;
  HRESULT hr = found ? S_OK : DISP_E_UNKNOWNNAME;
  // Without a member there are no parameters to search, so all further names also come out as
  // unknown.
  std::vector<Param> params = found ? ParseParams(found->params) : std::vector<Param>();
  // The id of a parameter is its position in the declaration, counted from 0. For the names
  // InsertRows and nCount the ids are 130 and 1. InvokeMember nevertheless accepts arguments by
  // position only, apart from the value of a put.
  for (uint32_t i = 1; i < count; ++i) {
    // The default stays in place when no parameter matches. DISPID_UNKNOWN is negative and so
    // cannot be confused with a position.
    ids[i] = DISPID_UNKNOWN;
    for (size_t k = 0; k < params.size(); ++k)
      if (names[i] && NamesEqualIgnoringCase(params[k].name.c_str(), names[i])) ids[i] = static_cast<DISPID>(k);
    // One unknown name makes the whole call fail, but the loop goes on so that the remaining ids
    // are still set.
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

// Entry point for automation clients. It checks only that the argument block is consistent in
// itself; whether the arguments suit the member is decided in InvokeMember.
HRESULT CLattix4Ctrl::Invoke(DISPID id, LCID, uint16_t flags, DispParams* params, Variant* result, ExcepInfo* excep,
                             uint32_t* argErr) {
  if (!params) return E_POINTER;
  // A null argument array is acceptable only together with a count of zero, as in reading a plain
  // property.
  if (params->cArgs && !params->rgvarg) return E_POINTER;
  // Named arguments are part of the total count. The comparison guarantees that the subtraction in
  // InvokeMember, which is done in unsigned numbers, cannot wrap around to a huge count.
  if (params->cNamedArgs > params->cArgs || (params->cNamedArgs && !params->rgdispidNamedArgs)) return E_INVALIDARG;
  return InvokeMember(id, flags, *params, result, excep, argErr);
}

// Looks up the row, converts the arguments by its declaration and runs the matching thunk. It
// relies on the checks made in Invoke, so any other caller must pass an argument block that
// satisfies them. The order is lookup, layout, nesting count, then the method, put or get branch.
HRESULT CLattix4Ctrl::InvokeMember(DISPID id, uint16_t flags, DispParams& p, Variant* result, ExcepInfo* excep,
                                   uint32_t* argErr) {
  const Member* m = FindMember(id);
  if (!m) return DISP_E_MEMBERNOTFOUND;
  const std::vector<Param>& declared = DeclaredParams(*m);
  // Arguments without a name. Setting CellText(2, 3) passes three arguments, one of them the named
  // value, which leaves two positional ones for row and column.
  const uint32_t positional = p.cArgs - p.cNamedArgs;
  // Translates a declared position into the index within rgvarg, where named arguments come first
  // and the positional ones follow in reverse order. For CellText(row, column) = value the row,
  // position 0 of 2, is 1 + (2 - 1 - 0) = 2, and the column is at 1.
  auto badArg = [&](uint32_t index, uint32_t count) {
    if (argErr) *argErr = p.cNamedArgs + (count - 1 - index);
    return DISP_E_TYPEMISMATCH;
  };
  // Keep the control alive across a call whose events may release it.
  ComPtr<IDispatch> self(static_cast<IDispatch*>(this));
  // A cell's text or box put from the host alone (no member of the grid at
  // work, no event of its window or notification of its own under way) may
  // leave its relayout owed; every other member, and the reads of what a
  // fill writes, find the layout settled.
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  // Names for the ids that the layout rules below treat specially. They repeat the ids of the
  // table, so a change there must be made here as well; nothing checks this at build time.
  enum : DISPID { kRowsId = 1, kColsId = 2, kCellTextId = 29, kCellAlignmentId = 36, kCellBackColorId = 45,
                  kCellForeColorId = 46, kCellCheckBoxId = 150, kRowLongDataId = 171, kColLongDataId = 179 };
  // All conditions must hold before this call changes any of them: invokeDepth_ is raised only
  // afterwards by Depth. A put made from inside an event handler fails the inEvent test, and one
  // made while another member is running fails the depth test.
  const bool coalesce = put && (id == kCellTextId || id == kCellCheckBoxId) && invokeDepth_ == 0 && windowBusy == 0 &&
                        inEvent == 0;
  // Lists the calls that may run without settling the layout first. The cell and data ids are
  // exempt for put and get alike, CellCheckBox only through coalesce, and Rows and Cols only when
  // read, because setting them needs a settled layout. This keeps a loop that fills many cells
  // from paying for a relayout at every step.
  const bool fillOnly = coalesce || id == kCellTextId || id == kCellAlignmentId || id == kCellBackColorId ||
                        id == kCellForeColorId ||
                        id == kRowLongDataId || id == kColLongDataId ||
                        (!put && (id == kRowsId || id == kColsId));
  // Works off a relayout that earlier puts left owed. It must come before the member runs, since
  // positions and sizes such as BottomRow or GetCellScreenRect depend on it.
  if (!fillOnly) SettleLayout();
  // Scope guard for the two fields that tell the engine a member is at work. The function has many
  // exits, by return and by exception, and the destructor covers them all. A count left too high
  // would switch off coalescing for good.
  struct Depth {
    CLattix4Ctrl& c;
    explicit Depth(CLattix4Ctrl& ctrl, bool coalesce) : c(ctrl) {
      // A counter and not a flag, because an event raised by a member can call back into
      // InvokeMember before the outer call has ended.
      ++c.invokeDepth_;
      // Set for this call only. A nested call is never coalesced, so it writes 0 here, and from
      // then on the outer put continues with 0 as well.
      c.coalesceLayout = coalesce ? 1 : 0;
    }
    ~Depth() {
      --c.invokeDepth_;
      // Cleared rather than restored to an earlier value, so that work done by the control between
      // calls never runs with coalescing on.
      c.coalesceLayout = 0;
    }
  } depth(*this, coalesce);
  // Exceptions of the engine must not pass into the client, which may be written in another
  // language, so the thunks run inside this block and the handlers turn exceptions into HRESULTs.
  try {
    if (m->kind == MemberKind::kMethod) {
      // A method with a result may be read as a property, as clients do.
      if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
      // The parameter ids given by GetIDsOfNames are not accepted for methods; arguments must be
      // passed by position.
      if (p.cNamedArgs) return DISP_E_NONAMEDARGS;
      // The count must match exactly. There are no optional parameters or defaults, and this also
      // ensures that the conversion loop finds an argument for each declared one.
      if (positional != declared.size()) return DISP_E_BADPARAMCOUNT;
      MethodArgs a;
      for (uint32_t k = 0; k < declared.size(); ++k) {
        // k counts in declared order, while the argument array is stored back to front;
        // PositionalArg hides the difference.
        const Variant* arg = PositionalArg(p, k, positional);
        // An out-parameter keeps the caller's variant as it is, because converting it would lose
        // the reference to write through. Its type is examined later, in WriteOut.
        if (declared[k].type & VT_BYREF) {
          a.out[k] = arg;
        } else if (Failed(ToLong(*arg, a.l[k]))) {
          // Reports the first argument that is not convertible to a long. The method has not run
          // yet, so nothing in the grid has changed.
          return badArg(k, positional);
        }
      }
      // The method writes into a local. If it fails, the caller's result variable keeps its value;
      // if it has no result, the caller receives a default Variant.
      Variant r;
      HRESULT hr = m->call(*this, a, &r);
      if (Succeeded(hr) && result) *result = std::move(r);
      return hr;
    }
    // A plain property takes no index. For an indexed one the number of declared parameters is the
    // required count: 1 for ColWidth, 2 for CellText, 3 for CellLineColor.
    const uint32_t indexes = m->kind == MemberKind::kIndexedProperty ? static_cast<uint32_t>(declared.size()) : 0;
    // Three entries are enough for the longest index list in the table, row, column and direction
    // in CellLineColor and CellLineStyle. A property with more indexes needs a larger array.
    // Unused entries are 0.
    int32_t ix[3] = {0, 0, 0};
    if (put) {
      // Automation marks the new value of a put with this special name. Requiring exactly one
      // named argument with it also guarantees that rgvarg[0] exists and is the value. Puts by
      // value and by reference are handled alike.
      if (p.cNamedArgs != 1 || p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_PARAMNOTFOUND;
      // The value has been left out of positional, so this compares only the indexes.
      if (positional != indexes) return DISP_E_BADPARAMCOUNT;
      // Tested after the shape of the call but before the conversions, so a read-only member gives
      // this error even if the indexes or the value are unusable.
      if (m->readOnly || !m->put)
        return Exception(excep, CTL_E_SETNOTSUPPORTED, "このプロパティは設定できません。");
      // Checks only that an index can be read as a long. Whether such a row or column exists is
      // for the engine to decide, which ignores a bad one.
      for (uint32_t k = 0; k < indexes; ++k)
        if (Failed(ToLong(*PositionalArg(p, k, positional), ix[k]))) return badArg(k, positional);
      Value v;
      // Named arguments stand before the positional ones, so the value of the put is always the
      // first entry. The conversion error is returned as it is, unlike that of an index, which
      // becomes a type mismatch.
      if (HRESULT hr = ValueFromVariant(m->type, p.rgvarg[0], v); Failed(hr)) {
        // Zero is the index of the value in the argument array.
        if (argErr) *argErr = 0;
        return hr;
      }
      // The engine's answer tells stored from ignored. A value it does not take leaves the control
      // unmarked and unpainted, and the caller still gets S_OK, so a client can learn of it only
      // by reading the property back.
      if (m->put(*this, ix, v)) {
        SetModifiedFlag();
        InvalidateControl();
      }
      return S_OK;
    }
    // Clients that cannot tell a property with arguments from a method call send DISPATCH_METHOD
    // for both, so either flag is accepted for a read.
    if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
    if (p.cNamedArgs) return DISP_E_NONAMEDARGS;
    if (positional != indexes) return DISP_E_BADPARAMCOUNT;
    // Same conversion as for a put. Without named arguments the reported index is simply counted
    // from the end: for CellText(row, column) a bad row is argument 1 and a bad column argument 0.
    for (uint32_t k = 0; k < indexes; ++k)
      if (Failed(ToLong(*PositionalArg(p, k, positional), ix[k]))) return badArg(k, positional);
    Value v;
    // Runs even when the caller passed no place for the result, so a getter that throws is still
    // reported.
    m->get(*this, ix, v);
    if (result) *result = VariantFromValue(m->type, v);
    return S_OK;
  } catch (const std::bad_alloc&) {
    // This handler must stand before the general one, because bad_alloc derives from
    // std::exception. It also avoids building message strings when memory has run out.
    return E_OUTOFMEMORY;
  } catch (const std::exception& e) {
    // The message passes through two conversions: from UTF-8 to code page 932 here, and to a BSTR
    // in Exception.
    std::string text;
    // A message that does not convert is replaced by a fixed ASCII text, so the client still gets
    // a readable description.
    if (!cp932::FromUtf8(e.what(), text)) text = "grid error";
    return Exception(excep, E_FAIL, text);
  }
}

}  // namespace lattix4
