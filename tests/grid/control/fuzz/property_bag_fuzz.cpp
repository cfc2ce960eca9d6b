// A grid control loading a property bag of any names and values: every
// item loads or keeps its default, without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "grid/control/lattix4_control.h"
#include "grid/control/property_exchange.h"
#include "platform/com_font.h"
#include "platform/com_persist.h"

using namespace com;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ComPtr<MemoryPropertyBag> bag = MemoryPropertyBag::Create();
  const lattix4::PropertyItem* items = lattix4::PropertyItems();
  // Entries of 6 bytes: item, value type, 4 value bytes.
  for (size_t i = 0; i + 6 <= size; i += 6) {
    const int item = data[i] % lattix4::kPropertyItemCount;
    const char* name = items[item].name;
    int32_t v = static_cast<int32_t>(data[i + 2] | (data[i + 3] << 8) | (data[i + 4] << 16) | (uint32_t{data[i + 5]} << 24));
    Variant value;
    // The row and column counts stay small: a huge grid is not what this
    // target is about.
    switch (item < 8 ? 0 : data[i + 1] % 6) {
      case 0: value = Variant::Long(static_cast<int8_t>(v)); break;  // counts stay small
      case 1: value = Variant::ULong(static_cast<uint32_t>(v)); break;
      case 2: value = Variant::Double(v / 7.0); break;
      case 3: value = Variant::Cp932(std::to_string(v % 50)); break;
      case 4: {
        FontDesc d;
        d.name = std::string(static_cast<size_t>(data[i + 2] % 40), 'A');
        d.size = v & 0xFFFFF;
        d.weight = static_cast<int16_t>(data[i + 3] * 4);
        ComPtr<IFont> f;
        CreateStdFont(d, f.Out());
        ComPtr<IDispatch> fd;
        f.As(IID_IDispatch, fd);
        value = Variant::Dispatch(fd.Get());
        break;
      }
      default: value.vt = VT_NULL; break;
    }
    bag->Write(name, &value);
  }
  ComPtr<IPersistPropertyBag> p;
  if (Failed(lattix4::CLattix4Ctrl::Create(IID_IPersistPropertyBag, reinterpret_cast<void**>(p.Out())))) std::abort();
  p->Load(bag.Get(), nullptr);
  ComPtr<MemoryPropertyBag> out = MemoryPropertyBag::Create();
  if (Failed(p->Save(out.Get(), true, true))) std::abort();
  return 0;
}
