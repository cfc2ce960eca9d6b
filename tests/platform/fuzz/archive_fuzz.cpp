// Reads an arbitrary byte string as a sequence of archive values; every
// malformed input must end in ArchiveError, never in a crash or a huge
// allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Archive in = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    // The first byte picks the order of reads so the fuzzer can reach every
    // reader from any position.
    uint8_t plan = data[0];
    while (!in.AtEnd()) {
      switch (plan & 3) {
        case 0: in.ReadString(); break;
        case 1: in.ReadI32(); break;
        case 2: {
          int32_t n = in.ReadI32();
          in.CheckCount(n, 4);
          for (int32_t i = 0; i < n; ++i) in.ReadI32();
          break;
        }
        default: in.ReadDouble(); break;
      }
      plan = static_cast<uint8_t>((plan >> 2) | (plan << 6));
    }
  } catch (const ArchiveError&) {
  }
  return 0;
}
