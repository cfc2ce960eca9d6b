// The grid's persisted property set: a version, the control's extent and
// stock-property mask, then 86 grid-wide settings in a fixed order (65
// longs, 18 colours, 3 fonts). One exchange both writes and reads it, from
// a byte stream or a text-keyed property bag, and serves a reset to the
// defaults; after every exchange the fonts go to the engine and the grid
// is re-initialised.
//
// The stream holds the values one after another, little-endian, without
// names; a font item is a 0 byte, the standard font object's class id and
// the font's own stream form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com.h"
#include "platform/com_persist.h"

namespace lattix4 {

class CLattix4Ctrl;

constexpr uint32_t kPropertySetVersion = 0x00010000;

enum class ItemKind : uint8_t { kLong, kColor, kFont };
struct PropertyItem {
  const char* name;  // the name in a property bag
  ItemKind kind;
  int32_t defaultValue;  // a long; for a colour, the system colour index
  bool systemColorDefault;
};
// The 86 items in exchange order.
const PropertyItem* PropertyItems();
constexpr int kPropertyItemCount = 86;

// Each returns S_OK, or the failure of the stream or bag; a load that
// fails leaves the values read so far and the defaults for the rest.
com::HRESULT LoadFromStream(CLattix4Ctrl& c, com::IStream* s);
com::HRESULT SaveToStream(CLattix4Ctrl& c, com::IStream* s);
com::HRESULT LoadFromBag(CLattix4Ctrl& c, com::IPropertyBag* bag);
com::HRESULT SaveToBag(CLattix4Ctrl& c, com::IPropertyBag* bag);
void ResetProperties(CLattix4Ctrl& c);

}  // namespace lattix4
