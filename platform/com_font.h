// The standard font object: a font description (face, size, weight,
// style, character set) that hosts and controls hand each other, readable
// through its own interface and through dispatch, cloneable, saved in the
// standard font object's stream form, and telling connected property
// sinks of every change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com.h"
#include "platform/com_dispatch.h"
#include "platform/com_persist.h"

namespace com {

// Size in units of 1/10000 point (a currency value).
struct FontDesc {
  std::string name;  // code page 932
  int64_t size = 90000;
  int16_t weight = 400;
  int16_t charset = 1;
  bool italic = false, underline = false, strikethrough = false;
  bool operator==(const FontDesc&) const = default;
};

struct IFont : IUnknown {
  virtual HRESULT GetDesc(FontDesc* out) = 0;
  // Changes every field that differs and notifies each change.
  virtual HRESULT SetDesc(const FontDesc& desc) = 0;
  virtual HRESULT Clone(IFont** out) = 0;
  // S_OK when both describe the same font.
  virtual HRESULT IsEqual(IFont* other) = 0;
};
// The dispatch face of a font: Name (0), Size (2, currency), Bold (3),
// Italic (4), Underline (5), Strikethrough (6), Weight (7), Charset (8).
struct IFontDisp : IDispatch {};
inline constexpr Guid IID_IFont = MakeGuid("{BEF6E002-A874-101A-8BBA-00AA00300CAB}");
inline constexpr Guid IID_IFontDisp = MakeGuid("{BEF6E003-A874-101A-8BBA-00AA00300CAB}");
inline constexpr Guid CLSID_StdFont = MakeGuid("{0BE35203-8F91-11CE-9DE3-00AA004BB851}");

enum : DISPID {
  DISPID_FONT_NAME = 0,
  DISPID_FONT_SIZE = 2,
  DISPID_FONT_BOLD = 3,
  DISPID_FONT_ITAL = 4,
  DISPID_FONT_UNDER = 5,
  DISPID_FONT_STRIKE = 6,
  DISPID_FONT_WEIGHT = 7,
  DISPID_FONT_CHARSET = 8,
};

// A new standard font object (QueryInterface gives IFont, IFontDisp,
// IDispatch, IConnectionPointContainer for IPropertyNotifySink, and the
// stream persistence).
HRESULT CreateStdFont(const FontDesc& desc, IFont** out);

// The font object's own stream form, after its class id: version byte 1,
// character set (16 bits), style flags (0x02 italic, 0x04 underline, 0x08
// strikethrough), weight (16 bits), size (32 bits), name length (one byte)
// and the name's bytes.
bool WriteFontStream(IStream* s, const FontDesc& desc);
bool ReadFontStream(IStream* s, FontDesc& desc);

}  // namespace com
