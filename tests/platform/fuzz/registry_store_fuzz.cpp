// The class registry's file reader: any bytes are refused or read; what is
// read writes back to a text that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/registry_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  com::RegistryStore store;
  std::string error;
  if (!store.FromText(std::string(reinterpret_cast<const char*>(data), size), &error)) return 0;
  const std::string text = store.ToText();
  com::RegistryStore again;
  if (!again.FromText(text, &error) || again.ToText() != text) std::abort();
  return 0;
}
