// The clipboard text reader (outside input), and what a paste does next.
#include <cstddef>
#include <cstdint>
#include <string>

#include "er_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  erfuzz::Tables();
  CZEREntityArray d;
  d.ReadClipboardXml(std::string(reinterpret_cast<const char*>(data), size));
  erfuzz::Exercise(d);
  return 0;
}
