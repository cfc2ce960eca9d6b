// The drawing-attribute record as a diagram file holds it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/drawing_attributes.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the version the table gives key 9998 (0..2), or
  // no entry at all (3).
  CZVersionTable table;
  if (!bytes.empty()) {
    const int v = static_cast<unsigned char>(bytes[0]) % 4;
    if (v < 3) table[kEntPropVersionKey] = v;
    bytes.erase(0, 1);
  }
  Archive ar = Archive::ForLoad(bytes);
  CZEntPropData d;
  try {
    if (d.Serialize(ar, &table) == 1) {
      (void)d.CreateFont(static_cast<double>(d.m_fontSize) / 7.0);
      Archive out = Archive::ForStore();
      d.Serialize(out, nullptr);
    }
  } catch (const ArchiveError&) {
  }
  return 0;
}
