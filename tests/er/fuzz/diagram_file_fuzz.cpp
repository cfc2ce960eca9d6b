// The diagram file reader, and what a screen does with what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "er_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  erfuzz::Tables();
  Archive ar = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data), size));
  CZEREntityArray d;
  d.ReadArchive(ar);
  erfuzz::Exercise(d);
  return 0;
}
