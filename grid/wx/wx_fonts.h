// Fonts and colours of the wx backend: the engine's logical fonts made into
// wxFonts (kept, since painting asks for the same few fonts again and
// again) and its 0x00BBGGRR colours as wxColours.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include "grid/grid_types.h"

namespace gridwx {

wxColour ToWx(grid::Color c);
grid::Color FromWx(const wxColour& c);
// Code page 932 text as a wxString (undecodable bytes become "?").
wxString Text(std::string_view cp932);
// The same text as UTF-8 into `utf8`, as it is shown: a text that is not
// code page 932 keeps its ASCII bytes and shows the rest as "?".
void ShownUtf8(std::string_view cp932, std::string& utf8);

class FontCache {
 public:
  // The font for a description; a height of 0 takes the system's size.
  const wxFont& Get(const grid::LogFont& font);

 private:
  std::map<std::string, wxFont> fonts_;
};

}  // namespace gridwx
