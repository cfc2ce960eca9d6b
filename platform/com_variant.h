// Automation values: BSTR strings, variants of every type the grid's
// members and events use (by reference too), one-dimensional safe arrays
// and the coercions the dispatch layer applies.
//
// A BSTR is UTF-16, allocated with its byte length in front; a null BSTR
// is the empty string. Texts cross between the program's code page 932
// and UTF-16 only here, through the converter of platform/cp932.h, which
// stays open for the thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com.h"

namespace com {

using BSTR = char16_t*;
using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

BSTR SysAllocString(std::u16string_view text);
void SysFreeString(BSTR s);
uint32_t SysStringLen(BSTR s);
std::u16string_view BstrView(BSTR s);

// Code page 932 to a new BSTR; nullptr (and false) when the text is not
// valid code page 932.
bool BstrFromCp932(std::string_view text, BSTR& out);
// A BSTR as code page 932; false when a character has no code page 932
// form (never an empty result in its place).
bool Cp932FromBstr(BSTR s, std::string& out);

// Owns one BSTR.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::u16string_view text) : s_(SysAllocString(text)) {}
  // From code page 932; throws cp932::ConversionError when it is invalid.
  static Bstr FromCp932(std::string_view text);
  Bstr(const Bstr& o) : s_(o.s_ ? SysAllocString(BstrView(o.s_)) : nullptr) {}
  Bstr(Bstr&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  Bstr& operator=(Bstr o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~Bstr() { SysFreeString(s_); }
  BSTR Get() const { return s_; }
  BSTR Detach() { return std::exchange(s_, nullptr); }
  BSTR* Out() {
    SysFreeString(s_);
    s_ = nullptr;
    return &s_;
  }
  std::u16string_view View() const { return BstrView(s_); }

 private:
  BSTR s_ = nullptr;
};

// Variant type codes.
enum VarType : uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct IDispatch;
struct Variant;

// A one-dimensional array of one element type (VT_I4 or VT_VARIANT here).
struct SafeArray {
  uint16_t elementType = VT_I4;
  uint32_t count = 0;
  void* data = nullptr;
};
SafeArray* SafeArrayCreate(uint16_t elementType, uint32_t count);
void SafeArrayDestroy(SafeArray* a);

// A tagged value. Copying copies the value (strings and arrays deeply,
// interfaces with a reference); by-reference values copy the pointer.
struct Variant {
  uint16_t vt = VT_EMPTY;
  union {
    int8_t cVal;
    uint8_t bVal;
    int16_t iVal;
    uint16_t uiVal;
    int32_t lVal;
    uint32_t ulVal;
    int64_t llVal;
    uint64_t ullVal;
    float fltVal;
    double dblVal;
    int64_t cyVal;  // currency: units of 1/10000
    double date;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SafeArray* parray;
    int32_t* plVal;
    uint32_t* pulVal;
    int16_t* piVal;
    double* pdblVal;
    int64_t* pllVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    IDispatch** ppdispVal;
    SafeArray** pparray;
    Variant* pvarVal;
    void* byref;
  };

  Variant() : llVal(0) {}
  ~Variant() { Clear(); }
  Variant(const Variant& o);
  Variant(Variant&& o) noexcept;
  Variant& operator=(const Variant& o);
  Variant& operator=(Variant&& o) noexcept;

  static Variant Long(int32_t v);
  static Variant ULong(uint32_t v);
  static Variant Int64(int64_t v);
  static Variant Double(double v);
  static Variant Bool(bool v);
  // Takes over the BSTR.
  static Variant String(BSTR owned);
  // Code page 932 text; throws cp932::ConversionError when invalid.
  static Variant Cp932(std::string_view text);
  static Variant Dispatch(IDispatch* p);  // adds a reference
  static Variant Error(HRESULT code);
  static Variant ByRef(uint16_t type, void* target);

  void Clear();
  bool IsByRef() const { return (vt & VT_BYREF) != 0; }
};

// The value a by-reference variant points at, as a plain variant copy
// (one level); a plain variant is copied as it is.
HRESULT Dereference(const Variant& in, Variant& out);

// Coercion to one plain type: the integer kinds, reals, currency, date,
// boolean, string and the interface types. Integers out of the target's
// range fail with DISP_E_OVERFLOW, a string that is no number with
// DISP_E_TYPEMISMATCH.
HRESULT ChangeType(const Variant& in, Variant& out, uint16_t type);
// The grid's value kinds, each after coercion.
HRESULT ToLong(const Variant& v, int32_t& out);
HRESULT ToDouble(const Variant& v, double& out);
HRESULT ToInt64(const Variant& v, int64_t& out);
// A colour: any integer kind, its low 32 bits kept as they are, so that
// 0x80000005 and -2147483643 name the same colour.
HRESULT ToColor(const Variant& v, uint32_t& out);
HRESULT ToCp932(const Variant& v, std::string& out);

}  // namespace com
