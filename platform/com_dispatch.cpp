/*
 * Carries both sides of a late-bound call. The Invoke helpers reverse natural-order arguments and
 * hand them to Call, which builds the parameter block and runs IDispatch::Invoke; PositionalArg
 * undoes the reversal for the object being called. Name lookup over a small member table supplies
 * the ids that such calls take.
 */
#include "platform/com_dispatch.h"

#include <utility>

namespace com {

void ExcepInfo::Clear() {
  SysFreeString(bstrSource);
  SysFreeString(bstrDescription);
  bstrSource = bstrDescription = nullptr;
  wCode = 0;
  scode = 0;
}

namespace {
// The natural-order arguments reversed into the block a callee expects.
HRESULT Call(IDispatch* d, DISPID id, uint16_t flags, std::vector<Variant>& reversed, bool put,
             Variant* result, ExcepInfo* excep) {
  if (!d) return E_POINTER;
  DispParams p;
  DISPID named = DISPID_PROPERTYPUT;
  // The block only points into reversed, which is already in callee order here and must outlive
  // Invoke.
  p.rgvarg = reversed.empty() ? nullptr : reversed.data();
  p.cArgs = static_cast<uint32_t>(reversed.size());
  if (put) {
    p.rgdispidNamedArgs = &named;
    p.cNamedArgs = 1;
  }
  // Used when the caller wants no exception record, so that strings the callee fills in are still
  // freed. A caller's own record is left for the caller to clear.
  ExcepInfo local;
  uint32_t argErr = 0;
  HRESULT hr = d->Invoke(id, 0, flags, &p, result, excep ? excep : &local, &argErr);
  local.Clear();
  return hr;
}
}  // namespace

HRESULT InvokeGet(IDispatch* d, DISPID id, std::vector<Variant> args, Variant& result, ExcepInfo* excep) {
  std::vector<Variant> rev(std::make_move_iterator(args.rbegin()), std::make_move_iterator(args.rend()));
  result.Clear();
  return Call(d, id, DISPATCH_PROPERTYGET, rev, false, &result, excep);
}

// Setting item (1, 2) to 9 builds {9, 2, 1}: the value lands in rgvarg[0], the slot that Call's
// one named id describes.
HRESULT InvokePut(IDispatch* d, DISPID id, std::vector<Variant> args, Variant value, ExcepInfo* excep) {
  std::vector<Variant> rev;
  rev.reserve(args.size() + 1);
  rev.push_back(std::move(value));
  for (auto it = args.rbegin(); it != args.rend(); ++it) rev.push_back(std::move(*it));
  return Call(d, id, DISPATCH_PROPERTYPUT, rev, true, nullptr, excep);
}

HRESULT InvokeMethod(IDispatch* d, DISPID id, std::vector<Variant> args, Variant* result, ExcepInfo* excep) {
  std::vector<Variant> rev(std::make_move_iterator(args.rbegin()), std::make_move_iterator(args.rend()));
  Variant ignored;
  return Call(d, id, DISPATCH_METHOD, rev, false, result ? result : &ignored, excep);
}

// With cArgs 3, cNamedArgs 1 and positionalCount 2, index 0 gives rgvarg[2] and index 1 gives
// rgvarg[1].
const Variant* PositionalArg(const DispParams& p, uint32_t index, uint32_t positionalCount) {
  if (index >= positionalCount || positionalCount > p.cArgs - p.cNamedArgs) return nullptr;
  // Named arguments come first in the block, positional ones reversed after them.
  return &p.rgvarg[p.cNamedArgs + (positionalCount - 1 - index)];
}

bool NamesEqualIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    // Also stops at the end of the shorter name, before anything past its terminator is read.
    if (x != y) return false;
    if (x == 0) return true;
  }
}

HRESULT IdsOfNames(const NamedId* table, size_t tableSize, const char* const* names, uint32_t count, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  HRESULT hr = S_OK;
  for (uint32_t i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    // The search does not stop at a match, so of duplicate names in the table the last one wins.
    for (size_t k = 0; i == 0 && names[0] && k < tableSize; ++k)
      if (NamesEqualIgnoringCase(table[k].name, names[0])) ids[0] = table[k].id;
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

}  // namespace com
