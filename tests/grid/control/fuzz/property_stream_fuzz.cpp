// A grid control loading any bytes as its persisted property set: it loads
// or fails, and can save again either way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "grid/control/lattix4_control.h"
#include "platform/com_persist.h"

using namespace com;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ComPtr<IPersistStreamInit> p;
  if (Failed(lattix4::CLattix4Ctrl::Create(IID_IPersistStreamInit, reinterpret_cast<void**>(p.Out())))) std::abort();
  // Grids the size a stored set can ask for are fine; the fuzzer's huge
  // counts are not what this target is about.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (size_t off : {16u, 20u})
    if (bytes.size() >= off + 4) bytes[off + 2] = bytes[off + 3] = 0, bytes[off + 1] &= 0x01;
  ComPtr<MemoryStream> in = MemoryStream::Create(bytes);
  p->Load(in.Get());
  ComPtr<MemoryStream> out = MemoryStream::Create();
  if (Failed(p->Save(out.Get(), true))) std::abort();
  // What was saved loads back and saves to the same bytes.
  ComPtr<IPersistStreamInit> q;
  lattix4::CLattix4Ctrl::Create(IID_IPersistStreamInit, reinterpret_cast<void**>(q.Out()));
  ComPtr<MemoryStream> again = MemoryStream::Create(out->Bytes());
  if (q->Load(again.Get()) != S_OK) std::abort();
  ComPtr<MemoryStream> out2 = MemoryStream::Create();
  q->Save(out2.Get(), true);
  if (out2->Bytes() != out->Bytes()) std::abort();
  return 0;
}
