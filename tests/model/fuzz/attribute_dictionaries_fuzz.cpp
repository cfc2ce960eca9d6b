// The three dictionary readers. The first byte picks the reader; the rest is
// the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/attribute_dictionaries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no reader to pick, and size - 1 would wrap around.
  if (size < 1) return 0;
  Archive ar = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    // The tag is dropped without a comparison, so input reaches the readers whatever its tag; a
    // damaged one throws and ends the run normally.
    ar.ReadString();  // the tag
    switch (data[0] % 3) {
      case 0: {
        CZAttrBasicList list;
        // Linking and adding run only on a list the reader accepted.
        if (list.SerializeRecord(ar)) {
          list.LinkDuplicates();
          list.FindByName("A");
          list.AddAttr(nullptr);
        }
        break;
      }
      case 1: {
        CZAttrTitleList list;
        if (list.SerializeRecord(ar)) {
          list.LinkDuplicates();
          list.AddTitle(nullptr);
        }
        break;
      }
      default: {
        CZAttrTypeList list;
        if (list.SerializeRecord(ar)) {
          list.LinkDuplicates();
          list.AddType(nullptr);
        }
        break;
      }
    }
  } catch (const ArchiveError&) {
  }
  return 0;
}
