// Our small component object model: class and interface ids, result codes,
// reference-counted interfaces and the smart pointer that holds them.
//
// An interface is an abstract class whose first three functions are those
// of IUnknown. Both sides of an interface are built by the same compiler,
// so a pointer to such a class can cross from a program into an in-process
// server loaded with dlopen, and back. Every object counts its references
// and deletes itself when the last one is released.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace com {

using HRESULT = int32_t;
using DISPID = int32_t;
using LCID = uint32_t;

constexpr HRESULT Hr(uint32_t code) { return static_cast<HRESULT>(code); }
inline bool Succeeded(HRESULT hr) { return hr >= 0; }
inline bool Failed(HRESULT hr) { return hr < 0; }

// Result codes (the values every automation client knows).
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = Hr(0x80004001);
constexpr HRESULT E_NOINTERFACE = Hr(0x80004002);
constexpr HRESULT E_POINTER = Hr(0x80004003);
constexpr HRESULT E_FAIL = Hr(0x80004005);
constexpr HRESULT E_UNEXPECTED = Hr(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = Hr(0x8007000E);
constexpr HRESULT E_INVALIDARG = Hr(0x80070057);
constexpr HRESULT STG_E_READFAULT = Hr(0x8003001E);
constexpr HRESULT STG_E_WRITEFAULT = Hr(0x8003001D);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = Hr(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = Hr(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = Hr(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = Hr(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = Hr(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = Hr(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = Hr(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = Hr(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = Hr(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = Hr(0x8002000B);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = Hr(0x8002000F);
constexpr HRESULT DISP_E_BADPARAMCOUNT = Hr(0x8002000E);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = Hr(0x8002802B);
constexpr HRESULT CLASS_E_NOAGGREGATION = Hr(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = Hr(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = Hr(0x80040154);
constexpr HRESULT REGDB_E_WRITEREGDB = Hr(0x80040151);
constexpr HRESULT CO_E_CLASSSTRING = Hr(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = Hr(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = Hr(0x800401F9);
constexpr HRESULT CO_E_OBJNOTCONNECTED = Hr(0x800401FD);
constexpr HRESULT CONNECT_E_NOCONNECTION = Hr(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = Hr(0x80040202);
constexpr HRESULT SELFREG_E_TYPELIB = Hr(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = Hr(0x80040201);
// The control error for a property that cannot be set (error 383).
constexpr HRESULT CTL_E_SETNOTSUPPORTED = Hr(0x800A017F);

// A 128-bit class or interface id.
struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0, data3 = 0;
  uint8_t data4[8] = {};
  bool operator==(const Guid&) const = default;
  bool operator<(const Guid& o) const;
  bool IsNull() const { return *this == Guid{}; }
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
  std::string ToString() const;
  // Accepts the form above with or without braces, either case.
  static bool Parse(const std::string& text, Guid& out);
  // The 16 bytes as they are persisted (the first three fields
  // little-endian).
  void ToBytes(uint8_t out[16]) const;
  static Guid FromBytes(const uint8_t in[16]);
};
namespace detail {
constexpr int HexValue(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : throw "not a hex digit";
}
constexpr uint32_t HexRun(const char* t, int from, int digits) {
  uint32_t v = 0;
  for (int i = 0; i < digits; ++i) v = v * 16 + static_cast<uint32_t>(HexValue(t[from + i]));
  return v;
}
}  // namespace detail
// From "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" at compile time.
constexpr Guid MakeGuid(const char* t) {
  Guid g;
  g.data1 = detail::HexRun(t, 1, 8);
  g.data2 = static_cast<uint16_t>(detail::HexRun(t, 10, 4));
  g.data3 = static_cast<uint16_t>(detail::HexRun(t, 15, 4));
  g.data4[0] = static_cast<uint8_t>(detail::HexRun(t, 20, 2));
  g.data4[1] = static_cast<uint8_t>(detail::HexRun(t, 22, 2));
  for (int i = 0; i < 6; ++i) g.data4[2 + i] = static_cast<uint8_t>(detail::HexRun(t, 25 + 2 * i, 2));
  return g;
}

// ------------------------------------------------------------ interfaces
struct IUnknown {
  virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};
inline constexpr Guid IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");

// A counted pointer to an interface. Attach takes over a reference that
// the caller already holds (a result of QueryInterface or a creator).
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(T* p) : p_(p) {  // NOLINT: adds a reference, as assignment does
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~ComPtr() { Reset(); }
  ComPtr& operator=(const ComPtr& o) {
    ComPtr(o).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& o) noexcept {
    ComPtr(std::move(o)).Swap(*this);
    return *this;
  }
  static ComPtr Attach(T* p) {
    ComPtr c;
    c.p_ = p;
    return c;
  }
  T* Detach() { return std::exchange(p_, nullptr); }
  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  void Swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out-parameters: releases what is held first.
  T** Out() {
    Reset();
    return &p_;
  }
  // QueryInterface into another pointer type.
  template <class U>
  HRESULT As(const Guid& iid, ComPtr<U>& out) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(iid, reinterpret_cast<void**>(out.Out()));
  }

 private:
  T* p_ = nullptr;
};

// Reference counting for an implementation class. The object starts with
// no reference; the first ComPtr or AddRef holds it. Objects live on one
// thread each (apartment model), but the count itself is atomic so that a
// stray release from another thread cannot corrupt it.
class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

 protected:
  virtual ~RefCounted() = default;
  uint32_t DoAddRef() { return ++refs_; }
  uint32_t DoRelease() {
    uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
  }

 private:
  std::atomic<uint32_t> refs_{0};
};

// Shorthand for implementation classes: the AddRef and Release of every
// interface they implement.
#define ORV_COM_REFCOUNT                                           \
  uint32_t AddRef() override { return DoAddRef(); }                \
  uint32_t Release() override { return DoRelease(); }

// The usual QueryInterface answer: *out = p with a reference added.
template <class T>
HRESULT Hand(T* p, void** out) {
  p->AddRef();
  *out = static_cast<void*>(p);
  return S_OK;
}

// ---------------------------------------------------------- class objects
struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
  virtual HRESULT LockServer(bool lock) = 0;
};
inline constexpr Guid IID_IClassFactory = MakeGuid("{00000001-0000-0000-C000-000000000046}");

// The four functions an in-process server exports by name.
extern "C" {
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
}

}  // namespace com
