/*
 * Implements the automation values that interfaces pass around: length-prefixed strings, arrays of
 * longs or variants, and the variant with its ownership and conversions. A variant owns its
 * string, array or interface reference unless it is by reference, and clearing, copying and moving
 * all keep to that. Conversion centres on ChangeType, which dereferences its input into a private
 * copy, reads numbers through NumberOf and IntegerOf, checks ranges with FitInteger and writes its
 * output only on success; the To helpers build on it. Text crosses between UTF-16 and code page
 * 932 through per-thread character tables, with the full converter as fallback.
 */
#include "platform/com_variant.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "platform/com_dispatch.h"
#include "platform/cp932.h"

namespace com {

// ----------------------------------------------------------------- BSTR
// Layout: a 32-bit byte count, then the characters and a terminating 0;
// the BSTR points at the first character.
BSTR SysAllocString(std::u16string_view text) {
  const size_t bytes = text.size() * sizeof(char16_t);
  // The cap keeps the count and the whole block within 32 bits. A longer text gives null, whereas
  // a failed allocation throws.
  if (bytes > 0x7FFFFFF0u) return nullptr;
  // For "ab" the block is 4 + 4 + 2 = 10 bytes and the stored count is 4: the terminator is
  // allocated but not counted.
  auto* block = static_cast<char*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(char16_t)));
  if (!block) throw std::bad_alloc();
  const uint32_t count = static_cast<uint32_t>(bytes);
  std::memcpy(block, &count, sizeof count);
  auto* chars = reinterpret_cast<char16_t*>(block + sizeof(uint32_t));
  if (bytes) std::memcpy(chars, text.data(), bytes);
  chars[text.size()] = 0;
  return chars;
}

void SysFreeString(BSTR s) {
  // The allocation starts at the count, four bytes before the pointer callers hold, so that
  // address must go to free.
  if (s) std::free(reinterpret_cast<char*>(s) - sizeof(uint32_t));
}

uint32_t SysStringLen(BSTR s) {
  if (!s) return 0;
  uint32_t bytes;
  // The length comes from the stored count, not from a search for 0, so zeros inside the text
  // count as characters.
  std::memcpy(&bytes, reinterpret_cast<const char*>(s) - sizeof(uint32_t), sizeof bytes);
  return bytes / sizeof(char16_t);
}

std::u16string_view BstrView(BSTR s) { return s ? std::u16string_view(s, SysStringLen(s)) : std::u16string_view(); }

namespace {

// Characters met before, by direction, one table per thread: a program's
// texts repeat few characters, and each is put through the converter
// once. A character the tables cannot take alone (an invalid byte, a
// surrogate, anything that does not map one to one) sends the whole text
// through the converter, which then decides as it always does.
constexpr uint16_t kUnknown = 0xFFFF, kNone = 0xFFFE;

// Each table is indexed directly by a 16-bit value and filled as characters turn up. kUnknown
// marks an entry not tried yet, kNone one that was tried and needs the full converter.
struct CharTables {
  std::vector<uint16_t> unitOf;  // code page 932 code -> UTF-16 unit
  std::vector<uint16_t> codeOf;  // UTF-16 unit -> code (one byte, or lead << 8 | trail)
};

CharTables& Tables() {
  // The two tables take 256 KiB per thread. Callers fetch them at the first non-ASCII character,
  // so a thread that converts only ASCII never allocates them, and being per thread they need no
  // lock.
  thread_local CharTables t{std::vector<uint16_t>(0x10000, kUnknown), std::vector<uint16_t>(0x10000, kUnknown)};
  return t;
}

// Bytes 0xA1 to 0xDF lie between the two ranges because they are single-byte half-width katakana.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// On false, units holds only the part converted so far, and the caller must replace it.
bool FastToUnits(std::string_view text, std::u16string& units) {
  units.clear();
  units.reserve(text.size());
  CharTables* t = nullptr;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {  // the ASCII range stays as it is, 0x5C and 0x7E included
      units.push_back(b);
      continue;
    }
    // A lead byte at the very end has no partner and is looked up alone. The bytes 0x82 0xA0 form
    // code 0x82A0, which maps to unit 0x3042, and the index then skips the second byte.
    const size_t len = IsLeadByte(b) && i + 1 < text.size() ? 2 : 1;
    const uint16_t code = len == 2 ? static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1])) : b;
    if (!t) t = &Tables();
    // A reference into the table, so the result of the lookup below is remembered for the next
    // text.
    uint16_t& unit = t->unitOf[code];
    if (unit == kUnknown) {
      std::string one;
      unit = cp932::ToUtf16LE(text.substr(i, len), one) && one.size() == 2
                 ? static_cast<uint16_t>(static_cast<unsigned char>(one[0]) | static_cast<unsigned char>(one[1]) << 8)
                 : kNone;
    }
    if (unit == kNone) return false;
    units.push_back(unit);
    i += len - 1;
  }
  return true;
}

bool FastFromUnits(std::u16string_view units, std::string& out) {
  out.clear();
  out.reserve(units.size());
  CharTables* t = nullptr;
  for (char16_t u : units) {
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    // Half of a surrogate pair means nothing alone; the converter has to see both halves together.
    if (u >= 0xD800 && u <= 0xDFFF) return false;
    if (!t) t = &Tables();
    uint16_t& code = t->codeOf[u];
    if (code == kUnknown) {
      // The converter expects the low byte first: 0x3042 is passed as 0x42, 0x30.
      const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
      std::string one;
      if (!cp932::FromUtf16LE(std::string_view(bytes, 2), one) || one.empty() || one.size() > 2)
        code = kNone;
      else if (one.size() == 1)
        code = static_cast<unsigned char>(one[0]);
      else
        code = static_cast<uint16_t>(static_cast<unsigned char>(one[0]) << 8 | static_cast<unsigned char>(one[1]));
    }
    if (code == kNone) return false;
    // Codes above 0xFF are lead and trail byte, so 0x82A0 is written as 0x82 then 0xA0; a
    // single-byte code skips this step.
    if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  return true;
}

}  // namespace

bool BstrFromCp932(std::string_view text, BSTR& out) {
  out = nullptr;
  thread_local std::u16string units;  // kept between calls: one allocation per text, the string's
  if (!FastToUnits(text, units)) {
    std::string utf16;
    if (!cp932::ToUtf16LE(text, utf16)) return false;
    // Replaces whatever the fast pass left behind, then rebuilds each unit from its low and high
    // byte.
    units.assign(utf16.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) |
                                       (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
  }
  // The characters are copied into the new string, so the thread's buffer is free for the next
  // call.
  out = SysAllocString(units);
  return true;
}

bool Cp932FromBstr(BSTR s, std::string& out) {
  // A null string gives an empty view, so it converts to empty text and succeeds.
  std::u16string_view v = BstrView(s);
  if (FastFromUnits(v, out)) return true;
  std::string bytes(v.size() * 2, '\0');
  for (size_t i = 0; i < v.size(); ++i) {
    bytes[2 * i] = static_cast<char>(v[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(v[i] >> 8);
  }
  return cp932::FromUtf16LE(bytes, out);
}

Bstr Bstr::FromCp932(std::string_view text) {
  Bstr b;
  if (!BstrFromCp932(text, *b.Out())) throw cp932::ConversionError("text is not valid CP932");
  return b;
}

// ------------------------------------------------------------ safe array
static size_t ElementSize(uint16_t vt) { return vt == VT_VARIANT ? sizeof(Variant) : sizeof(int32_t); }

// Supports only VT_I4 and VT_VARIANT elements and gives null for others. Longs start at zero. A
// count of 0 still requests storage for one element, though count stays 0.
SafeArray* SafeArrayCreate(uint16_t elementType, uint32_t count) {
  if (elementType != VT_I4 && elementType != VT_VARIANT) return nullptr;
  auto* a = new SafeArray;
  a->elementType = elementType;
  a->count = count;
  if (elementType == VT_VARIANT)
    a->data = new Variant[count ? count : 1];
  else
    a->data = std::calloc(count ? count : 1, ElementSize(elementType));
  return a;
}

void SafeArrayDestroy(SafeArray* a) {
  if (!a) return;
  // Release must match the allocation: variants came from new[], so delete[] runs their
  // destructors, while longs came from calloc.
  if (a->elementType == VT_VARIANT)
    delete[] static_cast<Variant*>(a->data);
  else
    std::free(a->data);
  delete a;
}

static SafeArray* SafeArrayCopy(const SafeArray* a) {
  if (!a) return nullptr;
  SafeArray* c = SafeArrayCreate(a->elementType, a->count);
  // Variants are assigned one by one so that each copy gets its own string or reference; a plain
  // memory copy would leave two owners of one.
  if (a->elementType == VT_VARIANT) {
    for (uint32_t i = 0; i < a->count; ++i)
      static_cast<Variant*>(c->data)[i] = static_cast<const Variant*>(a->data)[i];
  } else if (a->count) {
    std::memcpy(c->data, a->data, a->count * ElementSize(a->elementType));
  }
  return c;
}

// --------------------------------------------------------------- variant
void Variant::Clear() {
  // A by-reference variant owns nothing, so only its type and pointer are reset and the target
  // stays as it is.
  if (!IsByRef()) {
    if (vt & VT_ARRAY) {
      SafeArrayDestroy(parray);
    } else {
      switch (vt) {
        case VT_BSTR: SysFreeString(bstrVal); break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
          if (punkVal) punkVal->Release();
          break;
        default: break;
      }
    }
  }
  vt = VT_EMPTY;
  llVal = 0;
}

// Takes over the raw bits first, then replaces what may not be shared: arrays and strings are
// duplicated and interfaces get another reference. A by-reference copy points at the same variable
// as the source.
Variant::Variant(const Variant& o) : vt(o.vt), llVal(o.llVal) {
  if (IsByRef()) return;
  if (vt & VT_ARRAY) {
    parray = SafeArrayCopy(o.parray);
  } else if (vt == VT_BSTR) {
    bstrVal = o.bstrVal ? SysAllocString(BstrView(o.bstrVal)) : nullptr;
  } else if ((vt == VT_DISPATCH || vt == VT_UNKNOWN) && punkVal) {
    punkVal->AddRef();
  }
}

// Ownership passes with the bits; emptying the source keeps it from releasing the same string,
// array or reference.
Variant::Variant(Variant&& o) noexcept : vt(o.vt), llVal(o.llVal) {
  o.vt = VT_EMPTY;
  o.llVal = 0;
}

Variant& Variant::operator=(const Variant& o) {
  if (this != &o) {
    // The copy is complete before the old value is cleared. If copying throws, this variant is
    // unchanged, and the source may even be an element of the array this variant holds.
    Variant copy(o);
    *this = std::move(copy);
  }
  return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept {
  if (this != &o) {
    Clear();
    vt = o.vt;
    llVal = o.llVal;
    o.vt = VT_EMPTY;
    o.llVal = 0;
  }
  return *this;
}

Variant Variant::Long(int32_t v) {
  Variant r;
  r.vt = VT_I4;
  r.lVal = v;
  return r;
}
Variant Variant::ULong(uint32_t v) {
  Variant r;
  r.vt = VT_UI4;
  r.ulVal = v;
  return r;
}
Variant Variant::Int64(int64_t v) {
  Variant r;
  r.vt = VT_I8;
  r.llVal = v;
  return r;
}
Variant Variant::Double(double v) {
  Variant r;
  r.vt = VT_R8;
  r.dblVal = v;
  return r;
}
Variant Variant::Bool(bool v) {
  Variant r;
  r.vt = VT_BOOL;
  // Automation's true is -1, all bits set, not 1.
  r.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return r;
}
Variant Variant::String(BSTR owned) {
  Variant r;
  r.vt = VT_BSTR;
  // Takes over the string without copying it; the caller must not free it afterwards.
  r.bstrVal = owned;
  return r;
}
Variant Variant::Cp932(std::string_view text) { return String(Bstr::FromCp932(text).Detach()); }
Variant Variant::Dispatch(IDispatch* p) {
  Variant r;
  r.vt = VT_DISPATCH;
  r.pdispVal = p;
  // The variant holds a reference of its own, and the caller keeps the one it had.
  if (p) p->AddRef();
  return r;
}
Variant Variant::Error(HRESULT code) {
  Variant r;
  r.vt = VT_ERROR;
  r.scode = code;
  return r;
}
Variant Variant::ByRef(uint16_t type, void* target) {
  Variant r;
  r.vt = static_cast<uint16_t>(type | VT_BYREF);
  // Only the address is kept, so the target must outlive the variant and match the type given.
  r.byref = target;
  return r;
}

HRESULT Dereference(const Variant& in, Variant& out) {
  if (!in.IsByRef()) {
    out = in;
    return S_OK;
  }
  if (!in.byref) return E_POINTER;
  const uint16_t t = in.vt & ~VT_BYREF;
  Variant v;
  if (t & VT_ARRAY) {
    v.vt = t;
    // A deep copy, so the result does not share the caller's array. A null array stays null under
    // its array type.
    v.parray = SafeArrayCopy(*in.pparray);
    out = std::move(v);
    return S_OK;
  }
  switch (t) {
    case VT_VARIANT: out = *in.pvarVal; return S_OK;
    // Types of one width share a case because only bits are copied here; the type set after the
    // switch gives them meaning. A VT_I2 of -1 is fetched as 0xFFFF and reads back as -1 through
    // iVal.
    case VT_I1: case VT_UI1: v.bVal = *static_cast<uint8_t*>(in.byref); break;
    case VT_I2: case VT_UI2: case VT_BOOL: v.uiVal = *static_cast<uint16_t*>(in.byref); break;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: case VT_R4:
      v.ulVal = *static_cast<uint32_t*>(in.byref);
      break;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE:
      v.ullVal = *static_cast<uint64_t*>(in.byref);
      break;
    case VT_BSTR: {
      BSTR s = *in.pbstrVal;
      v.vt = VT_BSTR;
      v.bstrVal = s ? SysAllocString(BstrView(s)) : nullptr;
      out = std::move(v);
      return S_OK;
    }
    case VT_DISPATCH: case VT_UNKNOWN:
      v.punkVal = *static_cast<IUnknown**>(in.byref);
      // The result releases its pointer when cleared, so it needs this reference.
      if (v.punkVal) v.punkVal->AddRef();
      break;
    default: return DISP_E_BADVARTYPE;
  }
  v.vt = t;
  out = std::move(v);
  return S_OK;
}

namespace {

// Tells which output of NumberOf holds the value. kUInt is used for VT_UI8 alone, whose upper half
// does not fit a signed 64-bit integer.
enum class Num { kNone, kInt, kUInt, kReal };

// The numeric value of a plain variant.
Num NumberOf(const Variant& v, int64_t& i, uint64_t& u, double& d) {
  // Sets the output that the returned kind names. An empty variant counts as 0; an object, an
  // error code or a text that is not a number gives kNone.
  switch (v.vt) {
    case VT_EMPTY: i = 0; return Num::kInt;
    case VT_I1: i = v.cVal; return Num::kInt;
    case VT_UI1: i = v.bVal; return Num::kInt;
    case VT_I2: i = v.iVal; return Num::kInt;
    case VT_UI2: i = v.uiVal; return Num::kInt;
    case VT_I4: case VT_INT: i = v.lVal; return Num::kInt;
    case VT_UI4: case VT_UINT: i = v.ulVal; return Num::kInt;
    case VT_I8: i = v.llVal; return Num::kInt;
    case VT_UI8: u = v.ullVal; return Num::kUInt;
    case VT_BOOL: i = v.boolVal ? -1 : 0; return Num::kInt;
    case VT_R4: d = v.fltVal; return Num::kReal;
    case VT_R8: case VT_DATE: d = v.dblVal; return Num::kReal;
    case VT_CY: d = static_cast<double>(v.cyVal) / 10000.0; return Num::kReal;
    case VT_BSTR: {
      std::string text;
      if (!Cp932FromBstr(v.bstrVal, text)) return Num::kNone;
      std::string t = cp932::Trim(text);
      if (t.empty()) return Num::kNone;
      char* end = nullptr;
      errno = 0;
      // Integers are tried first so that all 64 bits survive: "9007199254740993" would lose its
      // last digit as a double. "1.5" stops at the point and an overlong run of digits sets errno,
      // so both go on to be read as reals. errno must be cleared beforehand, since success does
      // not reset it.
      long long ll = std::strtoll(t.c_str(), &end, 10);
      if (end && *end == '\0' && errno == 0) {
        i = ll;
        return Num::kInt;
      }
      double dd = cp932::AtoF(t);
      // Only a text that is a number as a whole converts.
      end = nullptr;
      std::strtod(t.c_str(), &end);
      if (!end || *end != '\0') return Num::kNone;
      d = dd;
      return Num::kReal;
    }
    default: return Num::kNone;
  }
}

// Banker's rounding, as automation rounds reals to integers.
bool RoundToInt64(double d, int64_t& out) {
  // The limits are 2^63, excluded, and -2^63, included; casting a value outside them would be
  // undefined.
  if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) return false;
  // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  out = static_cast<int64_t>(std::nearbyint(d));
  return true;
}

HRESULT IntegerOf(const Variant& v, int64_t& out, bool& unsignedHuge) {
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  unsignedHuge = false;
  switch (NumberOf(v, i, u, d)) {
    case Num::kInt: out = i; return S_OK;
    case Num::kUInt:
      // A value past the signed maximum travels as its bit pattern with the flag set. 2^63 arrives
      // as the lowest int64_t, and without the flag it would pass for a negative number.
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        unsignedHuge = true;
        out = static_cast<int64_t>(u);
        return S_OK;
      }
      out = static_cast<int64_t>(u);
      return S_OK;
    case Num::kReal: return RoundToInt64(d, out) ? S_OK : DISP_E_OVERFLOW;
    default: return DISP_E_TYPEMISMATCH;
  }
}

template <class T>
HRESULT FitInteger(int64_t v, bool huge, T& out) {
  // The upper limit is compared unsigned so that one test serves every T, and v > 0 keeps negative
  // values out of it, where they would wrap to huge ones. For int8_t 127 fits and 128 overflows;
  // for uint8_t -1 fails the lower limit.
  if (huge || v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
      (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
    return DISP_E_OVERFLOW;
  out = static_cast<T>(v);
  return S_OK;
}

}  // namespace

HRESULT ChangeType(const Variant& inRef, Variant& out, uint16_t type) {
  Variant in;
  // Working on a private copy lets out be the same variant as the input.
  if (HRESULT hr = Dereference(inRef, in); Failed(hr)) return hr;
  // An equal type returns before the checks below, so null to null and an array to its own type
  // succeed.
  if (in.vt == type) {
    out = std::move(in);
    return S_OK;
  }
  if (in.vt == VT_NULL || (in.vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
  Variant r;
  int64_t i = 0;
  bool huge = false;
  HRESULT hr = S_OK;
  switch (type) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT:
    case VT_UINT: case VT_I8: case VT_UI8: case VT_BOOL: {
      // Objects are refused outright; no default property is read to find a number.
      if (in.vt == VT_DISPATCH || in.vt == VT_UNKNOWN || in.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
      // Truth is tested against zero without rounding: 0.4 becomes True here, though it converts
      // to the integer 0. The text "0" gives False.
      if (type == VT_BOOL) {
        int64_t b = 0;
        uint64_t u = 0;
        double d = 0;
        Num n = NumberOf(in, b, u, d);
        if (n == Num::kNone) return DISP_E_TYPEMISMATCH;
        r.vt = VT_BOOL;
        r.boolVal = (n == Num::kReal ? d != 0 : n == Num::kUInt ? u != 0 : b != 0) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      }
      hr = IntegerOf(in, i, huge);
      if (Failed(hr)) return hr;
      r.vt = type;
      switch (type) {
        case VT_I1: hr = FitInteger(i, huge, r.cVal); break;
        case VT_UI1: hr = FitInteger(i, huge, r.bVal); break;
        case VT_I2: hr = FitInteger(i, huge, r.iVal); break;
        case VT_UI2: hr = FitInteger(i, huge, r.uiVal); break;
        case VT_I4: case VT_INT: hr = FitInteger(i, huge, r.lVal); break;
        case VT_UI4: case VT_UINT: hr = FitInteger(i, huge, r.ulVal); break;
        case VT_I8: hr = FitInteger(i, huge, r.llVal); break;
        case VT_UI8:
          // A flagged value looks negative in i but is valid, and the cast below restores its
          // bits. Only an unflagged negative is out of range.
          if (!huge && i < 0) return DISP_E_OVERFLOW;
          r.ullVal = static_cast<uint64_t>(i);
          break;
      }
      if (Failed(hr)) return hr;
      break;
    }
    case VT_R4: case VT_R8: case VT_DATE: case VT_CY: {
      int64_t n = 0;
      uint64_t u = 0;
      double d = 0;
      switch (NumberOf(in, n, u, d)) {
        case Num::kInt: d = static_cast<double>(n); break;
        case Num::kUInt: d = static_cast<double>(u); break;
        case Num::kReal: break;
        default: return DISP_E_TYPEMISMATCH;
      }
      r.vt = type;
      if (type == VT_R4) {
        // Infinity and NaN pass through as they are; only a finite value too large for a float
        // overflows.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
        r.fltVal = static_cast<float>(d);
      } else if (type == VT_CY) {
        int64_t cy = 0;
        // Currency counts ten-thousandths, so 1.23456 becomes 12345.6 and is stored as 12346.
        if (!RoundToInt64(d * 10000.0, cy)) return DISP_E_OVERFLOW;
        r.cyVal = cy;
      } else {
        r.dblVal = d;
      }
      break;
    }
    case VT_BSTR: {
      std::string text;
      switch (in.vt) {
        case VT_EMPTY: break;
        case VT_BOOL: text = in.boolVal ? "True" : "False"; break;
        case VT_R4: case VT_R8: case VT_DATE: case VT_CY: {
          double d = in.vt == VT_R4 ? in.fltVal : in.vt == VT_CY ? in.cyVal / 10000.0 : in.dblVal;
          // Fifteen digits hide the binary tail of a double, so 0.1 prints as "0.1", while the
          // float 0.1 shows "0.100000001490116". A date is written as its number.
          text = cp932::Format("%.15g", d);
          break;
        }
        // Needs its own case: through IntegerOf, a value above the signed maximum would print as
        // negative.
        case VT_UI8: text = cp932::Format("%llu", static_cast<unsigned long long>(in.ullVal)); break;
        default: {
          if (Failed(IntegerOf(in, i, huge))) return DISP_E_TYPEMISMATCH;
          text = cp932::Format("%lld", static_cast<long long>(i));
        }
      }
      BSTR b = nullptr;
      if (!BstrFromCp932(text, b)) return DISP_E_TYPEMISMATCH;
      r = Variant::String(b);
      break;
    }
    case VT_DISPATCH: case VT_UNKNOWN: {
      if (in.vt == VT_EMPTY) {
        r.vt = type;
        r.punkVal = nullptr;
        break;
      }
      if (in.vt != VT_DISPATCH && in.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
      if (!in.punkVal) {
        r.vt = type;
        r.punkVal = nullptr;
        break;
      }
      void* p = nullptr;
      // The reference gained here passes to the result, which releases it when cleared. Any
      // refusal is reported as a type mismatch.
      hr = in.punkVal->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p);
      if (Failed(hr)) return DISP_E_TYPEMISMATCH;
      r.vt = type;
      r.punkVal = static_cast<IUnknown*>(p);
      break;
    }
    // Asks for no particular type, so the dereferenced value is handed over unchanged.
    case VT_VARIANT: out = std::move(in); return S_OK;
    default: return DISP_E_BADVARTYPE;
  }
  out = std::move(r);
  return S_OK;
}

HRESULT ToLong(const Variant& v, int32_t& out) {
  Variant r;
  HRESULT hr = ChangeType(v, r, VT_I4);
  if (Succeeded(hr)) out = r.lVal;
  return hr;
}

HRESULT ToDouble(const Variant& v, double& out) {
  Variant r;
  HRESULT hr = ChangeType(v, r, VT_R8);
  if (Succeeded(hr)) out = r.dblVal;
  return hr;
}

HRESULT ToInt64(const Variant& v, int64_t& out) {
  Variant r;
  HRESULT hr = ChangeType(v, r, VT_I8);
  if (Succeeded(hr)) out = r.llVal;
  return hr;
}

HRESULT ToColor(const Variant& vIn, uint32_t& out) {
  Variant v;
  if (HRESULT hr = Dereference(vIn, v); Failed(hr)) return hr;
  switch (v.vt) {
    case VT_UI4: case VT_UINT: out = v.ulVal; return S_OK;
    // Keeps the bits instead of checking the sign, because colours with the top bit set arrive as
    // negative longs: -2147483633 gives 0x8000000F.
    case VT_I4: case VT_INT: out = static_cast<uint32_t>(v.lVal); return S_OK;
    default: {
      Variant r;
      HRESULT hr = ChangeType(v, r, VT_I8);
      if (Failed(hr)) return hr;
      // Accepts both the signed and the unsigned reading of 32 bits, so -1 and 4294967295 both
      // give 0xFFFFFFFF.
      if (r.llVal < std::numeric_limits<int32_t>::min() || r.llVal > 0xFFFFFFFFll) return DISP_E_OVERFLOW;
      out = static_cast<uint32_t>(r.llVal);
      return S_OK;
    }
  }
}

HRESULT ToCp932(const Variant& v, std::string& out) {
  Variant r;
  // Numbers and booleans come out as text too: the long 5 gives "5" and a true boolean "True".
  HRESULT hr = ChangeType(v, r, VT_BSTR);
  if (Failed(hr)) return hr;
  if (!Cp932FromBstr(r.bstrVal, out)) return DISP_E_TYPEMISMATCH;
  return S_OK;
}

}  // namespace com
