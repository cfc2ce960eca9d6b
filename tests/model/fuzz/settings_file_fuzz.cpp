// Parses arbitrary text as a settings file and looks every entry up; loops
// and malformed lines must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CZProp prop;
  prop.ReadLines(std::string(reinterpret_cast<const char*>(data), size));
  prop.ResolveLinks();
  for (const auto& s : prop.Sections()) {
    for (const auto& item : s->m_items) {
      std::string v;
      prop.GetString(s->m_name, item->m_key, v, "ER_BASIC");
      ColorRef c;
      item->GetColor(c);
    }
  }
  return 0;
}
