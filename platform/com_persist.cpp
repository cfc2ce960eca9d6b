/*
 * Keeps object state in memory behind the two persistence interfaces. A stream holds one byte
 * string: writes append at its end while reads advance a separate cursor, so what was written can
 * be read back without a seek. A property bag files its values in a map under an ASCII-lowercased
 * key, and a parallel list keeps the spelling and order of first writes. The two free helpers
 * reduce a stream's result and byte count to a plain yes or no.
 */
#include "platform/com_persist.h"

#include <algorithm>
#include <cstring>

#include "platform/com_dispatch.h"

namespace com {

ComPtr<MemoryStream> MemoryStream::Create(std::string bytes) { return ComPtr<MemoryStream>(new MemoryStream(std::move(bytes))); }

HRESULT MemoryStream::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IStream) return Hand(static_cast<IStream*>(this), out);
  return E_NOINTERFACE;
}

HRESULT MemoryStream::Read(void* buffer, uint32_t size, uint32_t* read) {
  // The cursor never passes the end, so the subtraction cannot wrap. With 10 bytes held and the
  // cursor at 8, a request for 4 copies 2 and returns S_FALSE.
  const size_t n = std::min<size_t>(size, bytes_.size() - pos_);
  if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  if (read) *read = static_cast<uint32_t>(n);
  return n == size ? S_OK : S_FALSE;
}

HRESULT MemoryStream::Write(const void* buffer, uint32_t size, uint32_t* written) {
  bytes_.append(static_cast<const char*>(buffer), size);
  if (written) *written = size;
  return S_OK;
}

ComPtr<MemoryPropertyBag> MemoryPropertyBag::Create() { return ComPtr<MemoryPropertyBag>(new MemoryPropertyBag); }

HRESULT MemoryPropertyBag::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IPropertyBag) return Hand(static_cast<IPropertyBag*>(this), out);
  return E_NOINTERFACE;
}

std::string MemoryPropertyBag::Key(const std::string& name) {
  std::string k = name;
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return k;
}

HRESULT MemoryPropertyBag::Read(const char* name, Variant* value, IErrorLog*) {
  if (!name || !value) return E_POINTER;
  auto it = values_.find(Key(name));
  if (it == values_.end()) return E_INVALIDARG;
  if (value->vt == VT_EMPTY) {
    *value = it->second;
    return S_OK;
  }
  // Converting into a local leaves the caller's value, whose type is the request, untouched on
  // failure.
  Variant converted;
  HRESULT hr = ChangeType(it->second, converted, value->vt);
  if (Failed(hr)) return hr;
  *value = std::move(converted);
  return S_OK;
}

HRESULT MemoryPropertyBag::Write(const char* name, const Variant* value) {
  if (!name || !value) return E_POINTER;
  std::string key = Key(name);
  if (!values_.count(key)) order_.push_back(name);
  // The bag keeps the value itself: a by-reference variant would go on pointing at the caller's
  // variable.
  Variant plain;
  HRESULT hr = Dereference(*value, plain);
  if (Failed(hr)) return hr;
  values_[key] = std::move(plain);
  return S_OK;
}

bool MemoryPropertyBag::Has(const std::string& name) const { return values_.count(Key(name)) != 0; }

void MemoryPropertyBag::Remove(const std::string& name) {
  values_.erase(Key(name));
  std::string k = Key(name);
  order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const std::string& n) { return Key(n) == k; }),
               order_.end());
}

bool ReadBytes(IStream* s, void* buffer, uint32_t size) {
  uint32_t got = 0;
  // A short read may come back as S_FALSE, which counts as success, so the byte count has to
  // decide.
  return s && Succeeded(s->Read(buffer, size, &got)) && got == size;
}

bool WriteBytes(IStream* s, const void* buffer, uint32_t size) {
  uint32_t put = 0;
  return s && Succeeded(s->Write(buffer, size, &put)) && put == size;
}

}  // namespace com
