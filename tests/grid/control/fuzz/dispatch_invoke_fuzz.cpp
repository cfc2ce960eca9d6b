// Calls into the grid's dispatch interface with any dispatch ids, flags
// and variants: each call answers with some result code and the control
// stays usable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "grid/control/lattix4_control.h"
#include "platform/com_dispatch.h"

using namespace com;

namespace {

struct Reader {
  const uint8_t* p;
  size_t n;
  uint8_t Byte() {
    if (!n) return 0;
    --n;
    return *p++;
  }
};

// One argument from the bytes. Integer payloads are small (below 12 in
// magnitude), unsigned ones too, so that counts and sizes stay within
// reach: a property set to millions of rows tests only the allocator and
// ends the run out of memory. 64-bit values keep their high bits, which
// no 32-bit property takes.
Variant Arg(Reader& r, std::vector<int32_t>& longs, std::vector<SafeArray*>& arrays, std::vector<Variant>& inner) {
  const uint8_t kind = r.Byte();
  const int8_t small = static_cast<int8_t>(static_cast<int8_t>(r.Byte()) % 12);
  switch (kind % 12) {
    case 0: return Variant::Long(small);
    case 1: return Variant::ULong(static_cast<uint32_t>(small < 0 ? -small : small));
    case 2: return Variant::Double(small / 3.0);
    case 3: return Variant::Cp932(std::string(static_cast<size_t>(small & 7), small & 1 ? '1' : 'a') + "表");
    case 4: return Variant::ByRef(VT_I4, &longs.emplace_back(small));
    case 5: return Variant::Bool(small & 1);
    case 6: return Variant::Int64(static_cast<int64_t>(small) << 40);
    case 7: {
      Variant v;
      v.vt = VT_NULL;
      return v;
    }
    case 8: return Variant::Dispatch(nullptr);
    case 9: {
      arrays.push_back(SafeArrayCreate(VT_I4, static_cast<uint32_t>(small & 3)));
      return Variant::ByRef(VT_ARRAY | VT_I4, &arrays.back());
    }
    case 10: return Variant::ByRef(VT_VARIANT, &inner.emplace_back(Variant::Long(small)));
    default: return Variant();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ComPtr<IDispatch> c;
  if (Failed(lattix4::CLattix4Ctrl::Create(IID_IDispatch, reinterpret_cast<void**>(c.Out())))) std::abort();
  Reader r{data, size};
  for (int call = 0; call < 64 && r.n; ++call) {
    const uint8_t idByte = r.Byte();
    const DISPID id = idByte == 255 ? DISPID_ABOUTBOX : idByte;
    const uint16_t flags = r.Byte() & 0x0F;
    const uint8_t argc = r.Byte() % 7;
    const bool named = r.Byte() & 1;
    std::vector<int32_t> longs;
    longs.reserve(8);
    std::vector<SafeArray*> arrays;
    arrays.reserve(8);
    std::vector<Variant> inner;
    inner.reserve(8);
    std::vector<Variant> args;
    for (uint8_t i = 0; i < argc; ++i) args.push_back(Arg(r, longs, arrays, inner));
    DISPID put = DISPID_PROPERTYPUT;
    DispParams p{args.empty() ? nullptr : args.data(), named && argc ? &put : nullptr, argc,
                 named && argc ? 1u : 0u};
    Variant result;
    ExcepInfo excep;
    uint32_t argErr = 0;
    c->Invoke(id, 0, flags, &p, &result, &excep, &argErr);
    excep.Clear();
    for (SafeArray* a : arrays) SafeArrayDestroy(a);
  }
  // Still a working grid.
  Variant rows;
  if (InvokeGet(c.Get(), 1, {}, rows) != S_OK) std::abort();
  return 0;
}
