// Late-bound calls: IDispatch with its parameter block and exception
// record, the type information an object describes its members with, and
// the caller's helpers for a property get, a property put and a method
// call by dispatch id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/com_variant.h"

namespace com {

// Invoke flags.
enum : uint16_t {
  DISPATCH_METHOD = 1,
  DISPATCH_PROPERTYGET = 2,
  DISPATCH_PROPERTYPUT = 4,
  DISPATCH_PROPERTYPUTREF = 8,
};
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_ABOUTBOX = -552;

// Arguments in reverse order: rgvarg[0] is the last one. A put passes its
// value as the one named argument DISPID_PROPERTYPUT.
struct DispParams {
  Variant* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  uint32_t cArgs = 0;
  uint32_t cNamedArgs = 0;
};

// Filled by a member that fails with DISP_E_EXCEPTION; the caller frees
// the strings (ExcepInfo::Clear).
struct ExcepInfo {
  uint16_t wCode = 0;
  BSTR bstrSource = nullptr;
  BSTR bstrDescription = nullptr;
  HRESULT scode = 0;
  void Clear();
};

// What a member is, as type information describes it.
enum class MemberKind : uint8_t { kProperty, kIndexedProperty, kMethod };
struct MemberDesc {
  DISPID dispid = 0;
  std::string name;
  MemberKind kind = MemberKind::kProperty;
  uint16_t type = VT_EMPTY;             // property type or method result
  std::vector<uint16_t> params;         // index or method parameter types
  std::vector<std::string> paramNames;
  bool readOnly = false;
};

struct ITypeInfo : IUnknown {
  virtual HRESULT GetGuid(Guid* out) = 0;
  virtual uint32_t GetMemberCount() = 0;
  virtual HRESULT GetMember(uint32_t index, MemberDesc* out) = 0;
};

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
  virtual HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo** out) = 0;
  // Names in code page 932; matched without regard to ASCII case.
  virtual HRESULT GetIDsOfNames(const char* const* names, uint32_t count, LCID lcid,
                                DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, LCID lcid, uint16_t flags, DispParams* params,
                         Variant* result, ExcepInfo* excep, uint32_t* argErr) = 0;
};
inline constexpr Guid IID_IDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");
inline constexpr Guid IID_ITypeInfo = MakeGuid("{00020401-0000-0000-C000-000000000046}");

// Caller's side. Arguments are given in their natural order.
HRESULT InvokeGet(IDispatch* d, DISPID id, std::vector<Variant> args, Variant& result,
                  ExcepInfo* excep = nullptr);
HRESULT InvokePut(IDispatch* d, DISPID id, std::vector<Variant> args, Variant value,
                  ExcepInfo* excep = nullptr);
HRESULT InvokeMethod(IDispatch* d, DISPID id, std::vector<Variant> args, Variant* result = nullptr,
                     ExcepInfo* excep = nullptr);

// Implementation side: the argument at a natural position (0 the first),
// whichever way the caller passed it; nullptr when it is missing.
const Variant* PositionalArg(const DispParams& p, uint32_t index, uint32_t positionalCount);

// A dispatch-id lookup by name over a member table, ignoring ASCII case.
// Unknown names give DISPID_UNKNOWN and DISP_E_UNKNOWNNAME.
bool NamesEqualIgnoringCase(const char* a, const char* b);

// GetIDsOfNames over a small member table without parameter names: the
// first name is looked up, every further one is unknown.
struct NamedId {
  const char* name;
  DISPID id;
};
HRESULT IdsOfNames(const NamedId* table, size_t tableSize, const char* const* names, uint32_t count, DISPID* ids);

}  // namespace com
