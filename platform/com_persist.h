// Persistence of objects: byte streams and text-keyed property bags, the
// two ways an object saves and loads its state, with an in-memory form of
// each for hosts and tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/com_variant.h"

namespace com {

struct IStream : IUnknown {
  // Reads up to size bytes; *read tells how many (fewer at the end).
  virtual HRESULT Read(void* buffer, uint32_t size, uint32_t* read) = 0;
  virtual HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) = 0;
};
inline constexpr Guid IID_IStream = MakeGuid("{0000000C-0000-0000-C000-000000000046}");

// A stream over bytes in memory; reads go from a cursor, writes append.
class MemoryStream final : public IStream, public RefCounted {
 public:
  static ComPtr<MemoryStream> Create(std::string bytes = {});
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override;
  HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override;
  HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) override;
  const std::string& Bytes() const { return bytes_; }
  size_t Position() const { return pos_; }

 private:
  explicit MemoryStream(std::string b) : bytes_(std::move(b)) {}
  std::string bytes_;
  size_t pos_ = 0;
};

struct IErrorLog;
// Name and value pairs; names in code page 932, compared ignoring ASCII
// case. Read of a missing name fails with E_INVALIDARG.
struct IPropertyBag : IUnknown {
  // *value's type asks for a coercion when it is not VT_EMPTY.
  virtual HRESULT Read(const char* name, Variant* value, IErrorLog* log) = 0;
  virtual HRESULT Write(const char* name, const Variant* value) = 0;
};
inline constexpr Guid IID_IPropertyBag = MakeGuid("{55272A00-42CB-11CE-8135-00AA004BB851}");

class MemoryPropertyBag final : public IPropertyBag, public RefCounted {
 public:
  static ComPtr<MemoryPropertyBag> Create();
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override;
  HRESULT Read(const char* name, Variant* value, IErrorLog* log) override;
  HRESULT Write(const char* name, const Variant* value) override;
  bool Has(const std::string& name) const;
  void Remove(const std::string& name);
  // Names in the order first written.
  std::vector<std::string> Names() const { return order_; }

 private:
  MemoryPropertyBag() = default;
  static std::string Key(const std::string& name);
  std::map<std::string, Variant> values_;
  std::vector<std::string> order_;
};

// An object that saves to and loads from a stream.
struct IPersistStreamInit : IUnknown {
  virtual HRESULT GetClassID(Guid* out) = 0;
  // S_OK when changed since the last save, S_FALSE otherwise.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, bool clearDirty) = 0;
  virtual HRESULT InitNew() = 0;
};
inline constexpr Guid IID_IPersistStreamInit = MakeGuid("{7FD52380-4E07-101B-AE2D-08002B2EC713}");

struct IPersistPropertyBag : IUnknown {
  virtual HRESULT GetClassID(Guid* out) = 0;
  virtual HRESULT InitNew() = 0;
  virtual HRESULT Load(IPropertyBag* bag, IErrorLog* log) = 0;
  virtual HRESULT Save(IPropertyBag* bag, bool clearDirty, bool saveAll) = 0;
};
inline constexpr Guid IID_IPersistPropertyBag = MakeGuid("{37D84F60-42CB-11CE-8135-00AA004BB851}");

// Little-endian helpers over a stream; false when the stream ended early.
bool ReadBytes(IStream* s, void* buffer, uint32_t size);
bool WriteBytes(IStream* s, const void* buffer, uint32_t size);

}  // namespace com
